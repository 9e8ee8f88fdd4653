// The arithmetic of the laser-cut screen's layout: the material fitted into
// the content area, the tile's area on the material and the zoom that gives
// a wanted area, the stepping of that area by the zoom keys, the zoom
// slider's mapping and the floor of the material size.  Pure functions, so
// the screen and its parameter file share one version of each rule.
#pragma once

// The material rectangle: a rectangle of the material's aspect ratio fitted
// into (x0, y0, x1, y1) less `margin` at the right and the far edge, centred
// on the whole given rectangle.  out = x0, y0, x1, y1.
void fitMaterialRect(float materialWidth, float materialHeight, float x0, float y0, float x1,
                     float y1, float margin, float out[4]);

// Material units per screen unit for a material rectangle `rectWidth` wide.
double materialUnitsPerScreenUnit(float materialWidth, float rectWidth);

// The area one tile covers on the material: |A| x (zoom x k)^2, A the key
// tile's signed vertex area.  A clockwise tile counts as its anticlockwise
// twin.
double materialTileArea(double vertexArea, float zoom, double k);

// The zoom that gives `area` on the material; false (zoom unchanged) when no
// finite positive zoom gives it (a tile of no area, a non-positive area).
bool zoomForTileArea(double area, double vertexArea, double k, float* zoom);

// The area request of the zoom keys: (area + delta) cut down to a multiple
// of `step` hundredths, never below 0.1.
double steppedTileArea(float area, float delta, int step);

// The smallest material side the size keys leave.
constexpr float kMinMaterialSide = 0.25f;
// A material side changed by delta, kept at kMinMaterialSide or more.
float steppedMaterialSide(float side, float delta);

// The status line: the tile count and the cut length, perimeter x 0.75 x
// tiles x zoom.
void formatLaserStatus(char* out, int size, int tiles, float perimeter, float zoom);

// The zoom slider runs 0..2 with zoom 1 at 1: lo..1 on the lower half,
// 1..hi on the upper.
float sliderToZoom(float s, float lo, float hi);
float zoomToSlider(float z, float lo, float hi);
