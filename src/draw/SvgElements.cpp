/*
 * Writes SVG elements as text into an open file. Polylines, paths and filled loops send their
 * points through mapSvgPoint as they are written, while ellipses and rectangles expect coordinates
 * that are already mapped. Stroke widths go out as given, whatever the scale of the matrix, so a
 * caller whose strokes should follow the scale has to scale them itself. Nothing is kept between
 * calls.
 */
#include "draw/SvgElements.h"

#include <algorithm>
#include <cmath>

#include "base/CLocalePrintf.h"

TilePoint mapSvgPoint(const Matrix3x3 m, float x, float y) {
    return TilePoint{m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5]};
}

void writeSvgPolyline(FILE* file, const TilePoint* points, int count, const Matrix3x3 m,
                      const char* stroke, float width, bool closed) {
    writeSvgPolylineElement(file, points, count, m, stroke, width, 1, closed);
}

void writeSvgPolylineElement(FILE* file, const TilePoint* points, int count, const Matrix3x3 m,
                             const char* stroke, float width, int widthDecimals, bool closed) {
    // Also keeps the modulo below from dividing by zero: a closed outline without points would
    // still make n = 1.
    if (!points || count <= 0) return;
    cPrintf(file, "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"%0.*f\" points=\"\n",
            stroke, widthDecimals, width);
    const int n = count + (closed ? 1 : 0);
    for (int i = 0; i < n; i++) {
        // The wrap repeats the first point of a closed outline: with 3 points n is 4, and i = 3
        // reads point 0 again.
        const TilePoint p = mapSvgPoint(m, points[i % count].h, points[i % count].v);
        cPrintf(file, " %0.2f, %0.2f ", p.h, p.v);
    }
    cPrintf(file, "\" />\n");
}

void writeSvgEllipse(FILE* file, float cx, float cy, float rx, float ry, const char* fill,
                     const char* stroke, float width) {
    cPrintf(file,
            " <ellipse cx= \"%.1f\" cy= \"%0.1f\" rx= \"%0.1f\" ry= \"%0.1f\" fill=\"%s\" "
            "stroke=\"%s\" stroke-width=\"%0.1f\" />\n",
            cx, cy, rx, ry, fill, stroke, width);
}

void writeSvgPath(FILE* file, const TilePoint* points, int count, const Matrix3x3 m,
                  const char* stroke, float width, const char* fill) {
    if (!points || count <= 0) return;
    cPrintf(file, "<path d=\"M ");
    for (int i = 0; i < count; i++) {
        const TilePoint p = mapSvgPoint(m, points[i].h, points[i].v);
        cPrintf(file, " %0.2f, %0.2f ", p.h, p.v);
    }
    cPrintf(file, " z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%0.3f\" />\n", fill, stroke,
            width);
}

void writeSvgFilledLoops(FILE* file, const std::vector<std::vector<TilePoint>>& loops,
                         const Matrix3x3 m, const char* fill, float edgeWidth) {
    // Asked before the opening tag goes out, because a started element has to be finished. Short
    // loops among longer ones are skipped further down.
    const bool any = std::any_of(loops.begin(), loops.end(), [](const std::vector<TilePoint>& l) { return l.size() >= 3; });
    if (!any) return;
    if (edgeWidth > 0)
        cPrintf(file, "<path fill=\"%s\" fill-rule=\"evenodd\" stroke=\"%s\" stroke-width=\"%0.3f\" d=\"",
                fill, fill, edgeWidth);
    else
        cPrintf(file, "<path fill=\"%s\" fill-rule=\"evenodd\" stroke=\"none\" d=\"", fill);
    for (const std::vector<TilePoint>& loop : loops) {
        if (loop.size() < 3) continue;
        for (size_t i = 0; i < loop.size(); i++) {
            const TilePoint p = mapSvgPoint(m, loop[i].h, loop[i].v);
            // Each loop starts with its own M; an L there would draw a line from the loop before.
            cPrintf(file, i == 0 ? " M%0.2f,%0.2f " : " L%0.2f,%0.2f ", p.h, p.v);
        }
        cPrintf(file, " z\n");
    }
    cPrintf(file, "\" />\n");
}

void colorToHexString(const float rgb[3], char out[8]) {
    // Held to 0..1 first: a part outside it would wrap round the byte.
    int v[3];
    for (int i = 0; i < 3; i++) {
        // NaN is caught separately, as turning one into an int is undefined.
        const float c = std::isnan(rgb[i]) ? 0.0f : std::min(1.0f, std::max(0.0f, rgb[i]));
        v[i] = (int)(c * 255 + 0.5f);
    }
    // Seven characters and the terminator fill the 8 bytes exactly, which holds only while each
    // part stays within two hex digits.
    std::snprintf(out, 8, "#%02X%02X%02X", v[0], v[1], v[2]);
}

void writeSvgToolEllipse(FILE* file, float cx, float cy, float rx, float ry, const char* fill,
                         const char* stroke, float width) {
    cPrintf(file,
            " <ellipse cx= \"%.2f\" cy= \"%0.2f\" rx= \"%0.2f\" ry= \"%0.2f\" fill=\"%s\" "
            "stroke=\"%s\" stroke-width=\"%0.1f\" />\n",
            cx, cy, std::fabs(rx), std::fabs(ry), fill, stroke, width);
}

void writeSvgRect(FILE* file, float x, float y, float w, float h, const char* fill,
                  const char* stroke, float width) {
    // The corner moves before the sign changes: x = 10, w = -4 gives x = 6, w = 4. The other order
    // would give x = 14.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    cPrintf(file,
            " <rect x= \"%.2f\" y= \"%0.2f\" width= \"%0.2f\" height = \"%0.2f\" fill=\"%s\" "
            "stroke=\"%s\" stroke-width=\"%0.1f\" />\n",
            x, y, w, h, fill, stroke, width);
}
