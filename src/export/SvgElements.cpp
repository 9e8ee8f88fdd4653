/*
 * Writes basic SVG shapes as text into an open FILE, along with the page frame that holds them.
 * The polyline writer applies a matrix, point by point through mapSvgPoint; the ellipse and
 * rectangle writers take coordinates that are already mapped. writeSvgPage puts its header before
 * a callback and the closing tag after it, so the shapes of a page are written from inside that
 * callback.
 */
#include "export/SvgElements.h"

#include <algorithm>
#include <cmath>

#include "export/SvgFormat.h"

TilePoint mapSvgPoint(const Matrix3x3 m, float x, float y) {
    return TilePoint{m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5]};
}

void writeSvgPolyline(FILE* file, const TilePoint* points, int count, const Matrix3x3 m,
                      const char* stroke, float width, bool closed) {
    cPrintf(file, "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"%0.1f\" points=\"\n",
            stroke, width);
    // Closing wraps the index back to the start: 4 points give n = 5, and i = 4 reads points[0].
    // With count 0 the loop does not run, so there is no modulo by zero, and the element gets an
    // empty list.
    const int n = count + (closed && count > 0 ? 1 : 0);
    for (int i = 0; i < n; i++) {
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

void svgHexColour(const float rgb[3], char out[8]) {
    int v[3];
    // Clamping keeps each channel to two hex digits, so the text and its terminator fill the 8
    // bytes exactly. A channel of 0.5 gives 127.5, rounds to 128 and prints as 80.
    for (int i = 0; i < 3; i++) v[i] = (int)std::lround(std::min(1.0f, std::max(0.0f, rgb[i])) * 255);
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
    // A negative size becomes the same rectangle measured from its opposite corner: x = 10, w = -4
    // turns into x = 6, w = 4. The corner must move before the sign changes.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    cPrintf(file,
            " <rect x= \"%.2f\" y= \"%0.2f\" width= \"%0.2f\" height = \"%0.2f\" fill=\"%s\" "
            "stroke=\"%s\" stroke-width=\"%0.1f\" />\n",
            x, y, w, h, fill, stroke, width);
}

void writeSvgPage(FILE* file, int widthMm, int heightMm, void (*body)(FILE*, void*), void* data) {
    cPrintf(file, "<?xml version=\"1.0\" standalone=\"no\"?>\n");
    cPrintf(file, "<!-- SVG File created by Tilvano! -->\n");
    cPrintf(file, "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\n");
    cPrintf(file, "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n");
    // The viewBox is cut to whole units, so 210 mm gives 744.09 and is written as 744.
    cPrintf(file, "<svg width=\"%dmm\" height=\"%dmm\" viewBox=\" 0 0 %d %d\"\n", widthMm, heightMm,
            (int)(widthMm * 3.543307), (int)(heightMm * 3.543307));
    cPrintf(file, "xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"\n");
    cPrintf(file, "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n");
    cPrintf(file, "<title>SVG Tile from Tilvano!</title>\n\n");
    if (body) body(file, data);
    cPrintf(file, "</svg>");
}
