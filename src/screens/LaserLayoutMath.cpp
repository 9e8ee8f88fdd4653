/*
 * Fits the material rectangle, converts between zoom and tile area on the material, steps sizes
 * and maps the zoom slider. The functions share no state; with the same k, the two area
 * conversions undo each other up to rounding.
 */
#include "screens/LaserLayoutMath.h"

#include <cmath>
#include <cstdio>

void fitMaterialRect(float materialWidth, float materialHeight, float x0, float y0, float x1,
                     float y1, float margin, float out[4]) {
    // Material 8 by 4 in 0, 0, 10, 10 with margin 1: w = h = 9 and r = 0.5, so the width limits,
    // the height is 4.5 and centring gives 0.5, 2.75, 9.5, 7.25.
    const float w = (x1 - margin) - x0, h = (y1 - margin) - y0;
    const float r = materialHeight / materialWidth;
    float width = w, height = h;
    if (r > h / w)
        width = h / r;
    else
        height = r * w;
    // Centred on the full rectangle, not on the one less the margin.
    const float dx = (x0 + x1) / 2 - (x0 + width / 2);
    const float dy = (y0 + y1) / 2 - (y0 + height / 2);
    out[0] = x0 + dx;
    out[1] = y0 + dy;
    out[2] = x0 + width + dx;
    out[3] = y0 + height + dy;
}

double materialUnitsPerScreenUnit(float materialWidth, float rectWidth) {
    return static_cast<double>(materialWidth / rectWidth);
}

double materialTileArea(double vertexArea, float zoom, double k) {
    const double zk = zoom * k;
    return zk * (zk * std::fabs(vertexArea));
}

bool zoomForTileArea(double area, double vertexArea, double k, float* zoom) {
    const double q = area / (k * (k * std::fabs(vertexArea)));
    // A tile of no area makes q infinite or NaN. The second test below catches a root that leaves
    // the range of float.
    if (!(area > 0) || !std::isfinite(q) || !(q > 0)) return false;
    const float z = static_cast<float>(std::sqrt(q));
    if (!std::isfinite(z) || !(z > 0)) return false;
    *zoom = z;
    return true;
}

double steppedTileArea(float area, float delta, int step) {
    // The 0.001 keeps a product just under a whole number from losing one in the cast. With step
    // 5, 1.05 stays 105 and 1.07 is cut to 105.
    int n = static_cast<int>((area + delta) * 100 + 0.001);
    if (step > 0) n = (n / step) * step;
    double request = n / 100.0;
    if (request < 0.1) request = 0.1;
    return request;
}

float steppedMaterialSide(float side, float delta) {
    const float s = side + delta;
    return s < kMinMaterialSide ? kMinMaterialSide : s;
}

void formatLaserStatus(char* out, int size, int tiles, float perimeter, float zoom) {
    const float cut = perimeter * 0.75f * tiles * zoom;
    std::snprintf(out, size, "Tiles %d, total cut length = %.1f", tiles, cut);
}

float sliderToZoom(float s, float lo, float hi) {
    // With lo 0.5 and hi 4, s = 0.5 gives 0.75 and s = 1.5 gives 2.5.
    if (s < 1) return lo + s * (1 - lo);
    if (s > 1) return 1 + (s - 1) * (hi - 1);
    return 1;
}

float zoomToSlider(float z, float lo, float hi) {
    if (z < 1) return (z - lo) / (1 - lo);
    if (z > 1) return 1 + (z - 1) / (hi - 1);
    return 1;
}
