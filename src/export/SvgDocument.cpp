/*
 * Writes the opening and closing of SVG documents around content supplied by the caller, and
 * computes the uniform, centred fit of a rectangle onto a sheet. A frame function must come first,
 * then the elements, then the closing tag; writeSvgPage runs that order for a millimetre page.
 * Whole files go through a callback, and a failure is reported to the user with its reason.
 */
#include "export/SvgDocument.h"

#include <cmath>
#include <cstdio>

#include "base/FileHelpers.h"
#include "base/CLocalePrintf.h"
#include "export/SvgTilePaths.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/PlatformDialogs.h"

const char* const kLaserSheetTitle = "Laser Cut Tile Trial";

namespace {

const float kUnitsPerInch = 500.0f;
const double kUnitsPerMillimetre = 3.543307;

void writePrologue(FILE* file, const char* comment) {
    resetTileGroupIds();
    cPrintf(file, "<?xml version=\"1.0\" standalone=\"no\"?>\n");
    cPrintf(file, "<!-- %s -->\n", comment);
    cPrintf(file, "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\n");
    cPrintf(file, "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n");
}

}  // namespace

void writeSvgInchFrame(FILE* file, float widthIn, float heightIn, const char* title) {
    writePrologue(file, "Experimental SVG File created by Tilvano");
    // The printed size is rounded to two decimals while the viewBox is truncated to whole units:
    // 8.503 inches gives "8.50in" and 4251 units.
    cPrintf(file, "<svg width=\"%0.2fin\" height=\"%0.2fin\" viewBox=\" 0 0 %d %d\"\n", widthIn,
            heightIn, (int)(widthIn * kUnitsPerInch), (int)(heightIn * kUnitsPerInch));
    cPrintf(file, "xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n");
    // The title is written without escaping, so it must not hold characters such as & or <. Null
    // gives an empty title.
    cPrintf(file, "<title>%s</title>\n\n", title ? title : "");
}

void writeSvgFitComment(FILE* file, float scale) {
    cPrintf(file, "<!-- x_scale: %.7f, y_scale %.7f -->\n", scale, scale);
}

void writeSvgMillimetreFrame(FILE* file, int widthMm, int heightMm) {
    writePrologue(file, "SVG File created by Tilvano");
    // Truncated as well: a 210 by 297 mm page gets a viewBox of 744 by 1052.
    cPrintf(file, "<svg width=\"%dmm\" height=\"%dmm\" viewBox=\" 0 0 %d %d\"\n", widthMm, heightMm,
            (int)(widthMm * kUnitsPerMillimetre), (int)(heightMm * kUnitsPerMillimetre));
    cPrintf(file, "xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"\n");
    cPrintf(file, "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n");
    cPrintf(file, "<title>SVG Tile from Tilvano</title>\n\n");
}

void writeSvgFrameEnd(FILE* file) { cPrintf(file, "</svg>"); }

bool computeSheetFit(float x0, float y0, float x1, float y1, float left, float bottom, float right,
                     float top, const Matrix3x3 view, Matrix3x3 out, float* scale) {
    const float v[8] = {x0, y0, x1, y1, left, bottom, right, top};
    for (float f : v)
        if (!std::isfinite(f)) return false;
    const float worldW = std::fabs(x1 - x0), worldH = std::fabs(y1 - y0);
    const float sheetW = std::fabs(right - left), sheetH = std::fabs(top - bottom);
    if (!(worldW > 0) || !(worldH > 0) || !(sheetW > 0) || !(sheetH > 0)) return false;
    // For a 10 by 5 world on a 500 by 500 sheet, s = min(50, 100) = 50. The world becomes 250
    // units high, and mapping centre onto centre leaves 125 units above and below.
    const float s = std::fmin(sheetW / worldW, sheetH / worldH);
    // Finite corners can still give an overflowing difference or quotient, so the scale is tested
    // again before out is touched.
    if (!std::isfinite(s) || !(s > 0)) return false;
    const float tx = (left + right) / 2 - s * (x0 + x1) / 2;
    const float ty = (bottom + top) / 2 - s * (y0 + y1) / 2;
    const Matrix3x3 fit = {s, 0, tx, 0, s, ty, 0, 0, 1};
    multiplyMatrix(fit, view, out);
    if (scale) *scale = s;
    return true;
}

bool writeSvgFile(const char* path, const std::function<bool(FILE*)>& write) {
    // An empty string means success; anything else is the reason shown in the message box. With a
    // null path, write is not called.
    const std::string why = path ? writeFileReplacing(path, write) : "there is no file name";
    if (why.empty()) return true;
    std::printf("unable to open file: %s\n", path ? path : "");
    const std::string text = "The SVG file could not be written to\n" +
                             std::string(path ? path : "") + "\n(" + why +
                             ").\nA file that was there is unchanged.";
    showMessage("Export Error", text.c_str());
    return false;
}

void writeSvgPage(FILE* file, int widthMm, int heightMm, void (*body)(FILE*, void*), void* data) {
    writeSvgMillimetreFrame(file, widthMm, heightMm);
    if (body) body(file, data);
    writeSvgFrameEnd(file);
}
