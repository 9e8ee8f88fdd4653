#include "export/LaserCutBoxSheet.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "base/CLocalePrintf.h"
#include "draw/HersheyFont.h"
#include "draw/SvgElements.h"
#include "export/FileChoosers.h"
#include "export/KerfAndOverlays.h"
#include "export/LaserSheets.h"
#include "export/SvgDocument.h"
#include "export/SvgEdgeLists.h"
#include "export/TessellationCopies.h"
#include "geometry/CEdgesList.h"
#include "geometry/ClipToOutline.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "geometry/OffsetTile.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/InteriorTracePoly.h"

namespace {

const float kUnitsPerInch = 500.0f;
const float kSheetMargin = 0.15f;
// Between the face's outline and the copies beside it.
const float kBesideGap = 0.25f;
const float kStroke = 0.4f;
const float kFaceKerf = 0.005f;
const int kInteriorTraceType = 37;

float traceOffset(CToolStack* drawing) {
    if (!drawing || drawing->getToolCount() == 0) return 0;
    CDrawTool* last = drawing->getTool(drawing->getToolCount() - 1);
    if (!last || last->getType() != kInteriorTraceType) return 0;
    return static_cast<InteriorTracePoly*>(last)->getOffset();
}

// A copy edge this close outside the face's outline (box inches) lies on
// it: the placement's rounding, not a cut beyond the face.  A cut this
// close inside a slot's cut lies on it too.
const float kOnTheOutline = 1e-5f;

// One shown copy on the face: its place in the tessellation's walk (block,
// copy), its outline in box inches, and whether it is still shown.
struct PlacedCopy {
    int block, copy;
    std::vector<TilePoint> outline;
    bool shown;
};

// What the walk over the shown copies fills: the placement from world
// units to box inches, and the copies.
struct PlacedCopies {
    const float* place;
    std::vector<PlacedCopy> copies;
};

void notePlacedCopy(CHeeschBase*, const CTileGeometry* geometry, const Matrix3x3 copyMatrix,
                    int block, int copy, float, float, void* userData) {
    PlacedCopies& placed = *static_cast<PlacedCopies*>(userData);
    Matrix3x3 m;
    multiplyMatrix(placed.place, copyMatrix, m);
    PlacedCopy c{block, copy, {}, true};
    for (int e = 0; e < geometry->numberEdges && e < MAX_TILE_EDGES; e++)
        for (int i = 0; i < geometry->edgePointCount[e] && i < MAX_POINTS; i++) {
            TilePoint p = geometry->edges[e][i];
            transformPoint(m, p);
            c.outline.push_back(p);
        }
    placed.copies.push_back(std::move(c));
}

void hideCopy(CHeeschBase* tile, PlacedCopy& c) {
    tile->hideVisibleCopy(c.block, c.copy);
    c.shown = false;
}

// The patch's cuts from the copies shown: an outline for each group of
// copies that meet along edges, and its kerf copy grown by `offset`
// (shrunk when less than nothing).
void cutPatch(CHeeschBase* tile, float offset, BoxFacePatch& out) {
    out.outlines.clear();
    out.kerfCopies.clear();
    std::unique_ptr<CEdgeLists> edges(gatherTessellationEdges(tile, tile->getDisplayTile()));
    if (edges) out.outlines = outsideChains(*edges, false);
    for (const std::vector<TilePoint>& outline : out.outlines)
        // Offset whole, however detailed the patch: a bounded buffer would
        // cut the kerf outline open.
        out.kerfCopies.push_back(offSetPolyFromPoly(outline.data(), (int)outline.size(), offset));
}

// The rectangle (x0, y0, x1, y1, box inches) moved out by d on every side.
std::array<float, 4> grownBy(const std::array<float, 4>& r, float d) {
    return {r[0] - d, r[1] - d, r[2] + d, r[3] + d};
}

// Whether a cut of the patch (the outlines and kerf copies, closed) runs
// through the inside of the slot's cut (box inches), where the face has no
// material.
bool patchCrossesSlot(const BoxFacePatch& patch, const std::array<float, 4>& slot) {
    const std::array<float, 4> r = grownBy(slot, -kOnTheOutline);
    const TilePoint inside[4] = {{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}};
    for (const auto* paths : {&patch.outlines, &patch.kerfCopies})
        for (const std::vector<TilePoint>& path : *paths) {
            if (path.empty()) continue;
            std::vector<TilePoint> line(path);
            line.push_back(line.front());
            for (TilePoint& p : line) transformPoint(patch.place, p);
            if (!clipPolylineToOutline(line.data(), (int)line.size(), inside, 4).empty()) return true;
        }
    return false;
}

// Whether the copy covers part of the rectangle (box inches).
bool copyCovers(const PlacedCopy& c, const std::array<float, 4>& r) {
    for (const std::vector<TilePoint>& piece : clipPolygonToRect(c.outline.data(), (int)c.outline.size(), r.data()))
        if (polygonArea(piece.data(), (int)piece.size()) != 0) return true;
    return false;
}

}  // namespace

void writeBoxFaceTitle(FILE* file, const CLaserCutBox& box, const Matrix3x3 m, const char* stroke,
                       float width, int face, const char* text) {
    TilePoint c[4];
    box.getFaceCorners(face, c);
    float scale = 0.006f, y = c[3].v - 0.1f;
    if (face == 5) y -= box.getThickness() - 0.02f;
    if (face == 4) y = c[3].v - 0.04f, scale = 0.006f * 0.8f;
    const float w = hersheyStringWidth(text, scale);
    const float x = c[3].h + (box.getDepth() - w) / 2;
    writeHersheyStringSvg(file, text, x, y, m, stroke, width, scale);
}

bool boxFacePatch(const CLaserCutBox& box, CHeeschBase* tile, CToolStack* drawing,
                  const float* rect, int face, float kerf, BoxFacePatch& out) {
    TilePoint c[4];
    box.getFaceCorners(face, c);
    const float faceW = c[1].h - c[0].h, faceH = c[3].v - c[0].v;
    float x0 = 0, y0 = 0, x1 = 1.6f * faceW + 0.3f, y1 = faceH + 0.3f;
    if (rect) x0 = std::fmin(rect[0], rect[2]), x1 = std::fmax(rect[0], rect[2]),
              y0 = std::fmin(rect[1], rect[3]), y1 = std::fmax(rect[1], rect[3]);
    if (!(x1 - x0 > 0) || !(y1 - y0 > 0)) return false;
    const float s = std::fmax(faceW / (x1 - x0), faceH / (y1 - y0));
    const Matrix3x3 place = {s, 0, c[0].h - s * x0, 0, s, c[0].v - s * y0, 0, 0, 1};
    for (int i = 0; i < 9; i++) out.place[i] = place[i];
    out.outlines.clear();
    out.kerfCopies.clear();
    if (!tile) return true;
    // The patch: the copies that lie whole on the face, so that its
    // outline cuts the face and nothing beyond it.  Those whose box lies on
    // the face's rectangle may still reach into the notches of its finger
    // joints, where there is no material: they are left out too, and where
    // the kerf copy grows the outline, those it would take past the face.
    tile->computeVisibleTiles(x0, y0, x0 + faceW / s, y0 + faceH / s, true);
    const float k = kerf / s;
    const float t = traceOffset(drawing);
    // How far the kerf copy lies outside the patch's outline, box inches.
    const float grows = std::fmax(0.0f, (-k - t) * s);
    PlacedCopies placed{place, {}};
    visitTessellationCopies(tile, tile->getDisplayTile(), notePlacedCopy, &placed);
    TilePoint outline[4 * CLaserCutBox::kMaxEdgePoints];
    const int outlineCount = box.getFaceOutline(outline, face);
    for (PlacedCopy& c : placed.copies)
        if (!polygonWithinOutline(c.outline.data(), (int)c.outline.size(), outline, outlineCount,
                                  kOnTheOutline - grows))
            hideCopy(tile, c);
    cutPatch(tile, -k - t, out);
    // Nor may a cut run through a slot, where there is no material either:
    // while the patch's outline or kerf copy crosses one, the copies that
    // cover it (or come closer to it than the kerf copy grows) are left out,
    // so that the slot lies outside the patch.  Leaving copies out can
    // bring the outline across another slot, so each is looked at again.
    TilePoint slots[CLaserCutBox::kMaxSlots][4];
    std::vector<std::array<float, 4>> slotCuts;  // each slot's cut as the sheet writes it
    for (int i = 0, n = box.getFaceSlots(slots, face); i < n; i++) {
        TilePoint cut[4];
        boxFaceSlotCut(slots[i], kFaceKerf, cut);
        std::array<float, 4> r;
        polygonBounds(cut, 4, r.data());
        slotCuts.push_back(r);
    }
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (size_t i = 0; i < slotCuts.size() && !dropped; i++) {
            if (!patchCrossesSlot(out, slotCuts[i])) continue;
            const std::array<float, 4> near = grownBy(slotCuts[i], grows - kOnTheOutline);
            for (PlacedCopy& c : placed.copies)
                if (c.shown && copyCovers(c, near)) hideCopy(tile, c), dropped = true;
        }
        if (dropped) cutPatch(tile, -k - t, out);
    }
    return true;
}

bool writeLaserCutSvg(const CLaserCutBox& box, const char* path, CHeeschBase* tile,
                      CToolStack* drawing, const float* rect, int face, const char* title,
                      bool greenArt, bool flip, float kerf) {
    return writeSvgFile(path, [&](FILE* file) {
        TilePoint c[4];
        box.getFaceCorners(face, c);
        const float faceW = c[1].h - c[0].h, faceH = c[3].v - c[0].v;
        float W = 1.6f * faceW + 0.3f, H = faceH + 0.3f;

        Matrix3x3 F = {kUnitsPerInch, 0, kUnitsPerInch * (kSheetMargin - c[0].h),
                       0, kUnitsPerInch, kUnitsPerInch * (kSheetMargin - c[0].v), 0, 0, 1};
        if (flip) {
            TilePoint centre;
            box.getFaceLabelPoint(centre, face);
            const Matrix3x3 mirror = {-1, 0, 2 * centre.h, 0, 1, 0, 0, 0, 1};
            Matrix3x3 flipped;
            multiplyMatrix(F, mirror, flipped);
            for (int i = 0; i < 9; i++) F[i] = flipped[i];
        }
        const char* artColour = greenArt ? "#00ff00" : "#ff00ff";

        BoxFacePatch patch;
        if (!boxFacePatch(box, tile, drawing, rect, face, kerf, patch)) return false;
        Matrix3x3 M;
        multiplyMatrix(F, patch.place, M);
        // Every copy of the patch again, a quarter inch right of the face's
        // outline (its finger tabs included); the page grows to hold them.
        Matrix3x3 beside;
        for (int i = 0; i < 9; i++) beside[i] = M[i];
        beside[2] += kUnitsPerInch * (faceW + box.getThickness() + kBesideGap);
        if (tile) {
            const std::array<float, 4> b = copiesBox(tile, keyTileSheetPoints(tile, drawing), nullptr, beside, 0);
            if (b[2] > b[0]) {
                W = std::fmax(W, b[2] / kUnitsPerInch + kSheetMargin);
                H = std::fmax(H, b[3] / kUnitsPerInch + kSheetMargin);
            }
        }
        writeSvgInchFrame(file, W, H, kLaserSheetTitle);

        writeBoxFaceCornerMarks(file, box, F, "#ff0000", kStroke, face);
        if (tile) {
            for (size_t i = 0; i < patch.outlines.size(); i++) {
                const std::vector<TilePoint>& outline = patch.outlines[i];
                const std::vector<TilePoint>& cut = patch.kerfCopies[i];
                writeSvgPolyline(file, outline.data(), (int)outline.size(), M, "#000000", kStroke, false);
                writeSvgPolyline(file, cut.data(), (int)cut.size(), M, "#ff00ff", kStroke, true);
            }
            CKerfTilePaintToolsRepeater copies(file, tile->getDisplayTile(), artColour, kStroke,
                                               kerf / patch.place[0], drawing);  // the placement's scale
            tile->tessellate(beside, copies);
        }
        cPrintf(file, "<g>\n");
        writeBoxFaceTitle(file, box, F, "#ff0000", kStroke, face, title ? title : "");
        cPrintf(file, "</g>\n");
        writeBoxFaceSlots(file, box, F, "#00ffff", kStroke, face, kFaceKerf);
        writeBoxFaceOutline(file, box, F, "#ff6600", kStroke, face, kFaceKerf);
        writeSvgFrameEnd(file);
        return true;
    });
}

bool exportLaserBoxSvg(CHeeschBase* tile, CToolStack* drawing, const float* rect, int face) {
    std::string path;
    if (!chooseLaserBoxSaveFile(path)) return false;
    const std::string base = path.substr(0, path.size() >= 4 ? path.size() - 4 : 0);
    const CLaserCutBox box(3.75f, 3.75f, 3.75f, 0.16f);
    char title[256] = "";
    if (tile) tile->getTitle(title, sizeof title);
    bool ok = writeLaserCutSvg(box, path.c_str(), tile, drawing, rect, face, title, false, false, 0.003f);
    if (ok && face == 4)
        ok = writeLaserCutSvg(box, (base + "_flipped.svg").c_str(), tile, drawing, rect, face,
                              title, true, true, 0.0045f);
    return ok;
}
