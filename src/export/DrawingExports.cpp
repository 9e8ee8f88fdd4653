/*
 * Writes drawings and tiles as SVG pages measured in millimetres, and a pancake drawing also as
 * G-code. Each page writer first computes the matrix that fits a world rectangle into the page and
 * gives up before its first output if there is none; then it writes the frame, the content through
 * that matrix, and the frame's end. The export functions wrap these writers in callbacks for the
 * file helpers, so a writer's false answer reaches the helper as a failed write.
 */
#include "export/DrawingExports.h"

#include <cmath>
#include <cstdio>
#include <sys/stat.h>

#include "base/CLocalePrintf.h"
#include "base/FileHelpers.h"
#include "base/FileNames.h"
#include "export/FileChoosers.h"
#include "export/PancakeGCode.h"
#include "export/SvgDocument.h"
#include "export/SvgTilePaths.h"
#include "platform/PlatformDialogs.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"

namespace {

const float kUnitsPerMm = 3.543307f;

// The tools are written in stack order, so later ones lie over earlier ones. Without a drawing the
// outer group is still written, empty, and the page stays well formed.
void writeDrawingGroup(FILE* file, CToolStack* drawing, const Matrix3x3 m) {
    cPrintf(file, "<g>\n");
    if (drawing) {
        cPrintf(file, "<g>\n");
        for (int i = 0; i < drawing->getToolCount(); i++)
            // A fill path belongs to the output screen's sheets, not to the art.
            if (CDrawTool* tool = drawing->getTool(i); tool && !tool->isLayoutPath())
                tool->writeSvg(file, m, nullptr, nullptr, 0);
        cPrintf(file, "</g>\n");
    }
    cPrintf(file, "</g>\n");
}

bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

bool writeTileOutlineSvg(CToolStack* drawing, FILE* file, const Matrix3x3 view, float x0, float y0,
                         float x1, float y1, float widthCm, float heightCm) {
    // Tested before the casts, because turning a float too large for an int into one is undefined.
    // The negated form also turns away a size that is not a number.
    if (!(widthCm * 10 < 1e6f) || !(heightCm * 10 < 1e6f)) return false;
    const int wmm = static_cast<int>(widthCm * 10), hmm = static_cast<int>(heightCm * 10);
    if (wmm <= 0 || hmm <= 0) return false;
    // For the pancake griddle of 44 x 22.5 cm this gives 440 x 225 mm, so a panel is about 1559.1
    // x 797.2 units and the page 440 x 450 mm.
    const float W = wmm * kUnitsPerMm, H = hmm * kUnitsPerMm;
    Matrix3x3 P;
    if (!computeSheetFit(x0, y0, x1, y1, 0, 0, W, H, view, P, nullptr)) return false;
    writeSvgMillimetreFrame(file, wmm, 2 * hmm);
    cPrintf(file,
            "<text x=\"20\" y=\"25\" font-family=\"Verdana\" font-size=\"18\" fill=\"black\" > "
            "Tilvano tile outline as SVG polygon </text>\n");
    writeDrawingGroup(file, drawing, P);
    cPrintf(file,
            "<text x=\"20\" y=\"%d\" font-family=\"Verdana\" font-size=\"18\" fill=\"black\" > "
            "Tilvano tile outline as SVG polylines </text>\n",
            static_cast<int>(H) + 25);
    Matrix3x3 below;
    for (int i = 0; i < 9; i++) below[i] = P[i];
    // Element 5 is the vertical shift of the matrix, so the second panel is the first moved down
    // by exactly one panel height.
    below[5] += H;
    writeDrawingGroup(file, drawing, below);
    writeSvgFrameEnd(file);
    return true;
}

int exportPancakeDrawing(CToolStack* drawing, float x0, float y0, float x1, float y1,
                         const std::string& svgPath) {
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int written = 0;
    // A failed SVG does not stop the G-code: the two files are written and counted independently.
    if (writeSvgFile(svgPath.c_str(), [&](FILE* f) {
            return writeTileOutlineSvg(drawing, f, identity, x0, y0, x1, y1,
                                       kPancakeGriddleWidthCm, kPancakeGriddleHeightCm);
        }))
        written++;

    const std::string gcodePath = replaceExtension3(svgPath, "txt");
    // Asked before anything is opened for writing. Any answer but Yes leaves the file alone and
    // returns the count so far, 1 if the SVG was written.
    if (fileExists(gcodePath)) {
        const std::string ask = "The file\n" + gcodePath +
                                "\nalready exists. Replace it with the G-code of the drawing?";
        if (platform::messageBox("Export G-code", ask.c_str(), platform::Buttons::YesNo) !=
            platform::Answer::Yes)
            return written;
    }
    // Set inside the callback to tell a refusal by the G-code writer from a file error, since both
    // come back as a non-empty reason and need different messages.
    bool refused = false;
    const std::string why = writeFileReplacing(gcodePath.c_str(), [&](FILE* f) {
        const bool ok = writeTessellationGCode(nullptr, drawing, f, identity, 1.0f, x0, y0, x1, y1,
                                               kPancakeGriddleWidthCm, kPancakeGriddleHeightCm,
                                               nullptr, nullptr);
        refused = !ok;
        return ok;
    });
    if (why.empty()) return written + 1;
    const std::string text =
        refused ? "No G-code was written: a stroke of the drawing lies off the griddle, "
                  "or the griddle has no size.\n" + gcodePath
                : "The G-code file could not be written to\n" + gcodePath + "\n(" + why +
                      ").\nA file that was there is unchanged.";
    showMessage("Export Error", text.c_str());
    return written;
}

namespace {
const int kTilePageMm = 200;
const int kTilePageMarginMm = 10;
}  // namespace

bool writeTileSvgPage(CHeeschBase* tile, CToolStack* drawing, FILE* file) {
    if (!tile) return false;
    float r[4];
    tile->getTileBounds(r);
    // World y runs downwards on the screens as on the page: the tile keeps
    // the way up the screens and the laser sheets show it.
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The page is about 708.7 units wide and the margin 35.4, which leaves the tile a square of
    // 180 mm.
    const float size = kTilePageMm * kUnitsPerMm, margin = kTilePageMarginMm * kUnitsPerMm;
    Matrix3x3 P;
    if (!computeSheetFit(r[0], r[1], r[2], r[3], margin, margin, size - margin, size - margin,
                         identity, P, nullptr))
        return false;
    // The key tile is filled in its own (first) colour, as the screens fill it.
    float rgb[3] = {1, 1, 1};
    tile->getFillColor(rgb, 0);
    // Clamping keeps each channel within 0 to 255, thus two hex digits, so the text always fits
    // the 8 bytes with its end mark. For example 0.5 gives 127.5, rounded to 128 and written as
    // 80.
    auto channel = [](float v) { return (int)std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255); };
    char fill[8];
    std::snprintf(fill, sizeof fill, "#%02x%02x%02x", channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
    writeSvgMillimetreFrame(file, kTilePageMm, kTilePageMm);
    // As the screens show it: the fill, the art over it ending at the
    // tile's edge (a paint-bucket fill in its own colour), the outline on top.
    writeTileClipPath(tile, P, file, "tileClip");
    writeTileOutlinePath(tile, P, file, 1.0f, "none", fill);
    cPrintf(file, "<g clip-path=\"url(#tileClip)\">\n");
    writeDrawingGroup(file, drawing, P);
    cPrintf(file, "</g>\n");
    writeTileOutlinePath(tile, P, file, 1.0f, "#000000", "none");
    writeSvgFrameEnd(file);
    return true;
}

bool exportTileSvgPage(CHeeschBase* tile, CToolStack* drawing) {
    std::string path;
    // Cancel ends here without a message, as nothing has been attempted yet.
    if (!chooseSvgSaveFile(path)) return false;
    return writeSvgFile(path.c_str(), [&](FILE* f) { return writeTileSvgPage(tile, drawing, f); });
}
