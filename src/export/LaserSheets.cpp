/*
 * Writes a tiling as an SVG sheet for a laser cutter, with the art, the tile edges, two samples of
 * the key tile, a caption and the material's border. Three coordinate systems meet here: tile
 * units, the view rectangle x0..y1, and sheet units at 500 to the inch. computeLaserSheetLayout
 * links them: its fit takes the view to the sheet, and its sheet matrix takes tile units there as
 * well. writeSimpleLaserSheet gets the layout and the page size first, because the frame must be
 * written before any drawing, then writes each group in turn. The remaining functions measure
 * boxes, place samples or gather art for such a sheet.
 */
#include "export/LaserSheets.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "export/ExportRepeaters.h"
#include "draw/HersheyFont.h"
#include "export/SvgDocument.h"
#include "export/SvgEdgeLists.h"
#include "draw/SvgElements.h"
#include "base/CLocalePrintf.h"
#include "base/CRectF.h"
#include "export/TessellationCopies.h"
#include "geometry/CEdgesList.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"

namespace {

// Sheet coordinates are in these units, while page and material sizes are passed around in inches.
// The kerf of 0.0025 inch is thus 1.25 units.
const float kUnitsPerInch = 500.0f;
const double kKerfInches = 0.0025;
const float kCaptionSize = 0.0018f;
const double kCaptionDrop = 0.03;
const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};

// The room between the material and the samples beside it, and around
// them: a quarter inch.
const float kSampleGap = 0.25f * kUnitsPerInch;

// The shift comes after m, so dx and dy are in the units m maps to, here sheet units.
void translated(float dx, float dy, const Matrix3x3 m, Matrix3x3 out) {
    const Matrix3x3 t = {1, 0, dx, 0, 1, dy, 0, 0, 1};
    multiplyMatrix(t, m, out);
}

}  // namespace

// Returns points in tile units, to be put through a matrix later by boxThrough or copiesBox. It
// reads the display tile as it stands, so a changed tile must be updated first. A null tile gives
// no points.
std::vector<TilePoint> keyTileSheetPoints(CHeeschBase* tile, CToolStack* drawing) {
    std::vector<TilePoint> points;
    if (!tile) return points;
    const CTileGeometry& d = *tile->getDisplayTile();
    for (int e = 0; e < d.numberEdges && e < MAX_TILE_EDGES; e++)
        for (int i = 0; i < d.edgePointCount[e] && i < MAX_POINTS; i++) points.push_back(d.edges[e][i]);
    // The art may reach past the outline.
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    CEdgeLists art;
    gatherArtEdges(tile, drawing, identity, &art, kRed, kBlue);
    for (int e = 0; e < art.getNumberOfEdges(); e++) {
        // The corners of an edge's bounds stand in for its points. After any affine map their box
        // still encloses the edge, though it may be somewhat larger than needed.
        CRectF r;
        art.getEdgeBounds(r, e);
        for (const TilePoint& p : {TilePoint{r.left, r.top}, TilePoint{r.right, r.top},
                                   TilePoint{r.right, r.bottom}, TilePoint{r.left, r.bottom}})
            points.push_back(p);
    }
    return points;
}

// The points (0, 0) and (10, 4) under the identity with grow 1 give {-1, -1, 11, 5}. With no
// points the starting values stay inverted, and the result is an all-zero box without the margin.
std::array<float, 4> boxThrough(const std::vector<TilePoint>& points, const Matrix3x3 m, float grow) {
    std::array<float, 4> box = {1e30f, 1e30f, -1e30f, -1e30f};
    // Taken by value, since transformPoint changes its argument in place.
    for (TilePoint p : points) {
        transformPoint(m, p);
        box[0] = std::min(box[0], p.h), box[1] = std::min(box[1], p.v);
        box[2] = std::max(box[2], p.h), box[3] = std::max(box[3], p.v);
    }
    if (box[0] > box[2]) return {0, 0, 0, 0};
    return {box[0] - grow, box[1] - grow, box[2] + grow, box[3] + grow};
}

// The same kind of box as boxThrough, but around the points of the copies that tessellate
// produces. The tile must not be null here.
std::array<float, 4> copiesBox(CHeeschBase* tile, const std::vector<TilePoint>& points,
                               CTessAttributeTable* attributes, const Matrix3x3 m, float grow) {
    CCopyBoxRepeater copies(points, attributes);
    tile->tessellate(m, copies);
    const float* b = copies.getBox();
    if (b[0] > b[2]) return {0, 0, 0, 0};
    return {b[0] - grow, b[1] - grow, b[2] + grow, b[3] + grow};
}

// Places the boxes in a row to the right of the material. Boxes and shifts are in sheet units,
// while the material, the minimum and the resulting page are in inches. For material 6 by 4, a
// minimum of 8 by 4 and two boxes of 1000 by 1000, the boxes start at 3125 and 4250. The right
// edge becomes 5250 + 125 = 5375, so the page is 10.75 inches wide and stays 4 high.
void layBesideMaterial(float materialWidth, float materialHeight, float minWidth, float minHeight,
                       const std::vector<std::array<float, 4>>& boxes,
                       std::vector<std::array<float, 2>>& shifts, float& pageWidth, float& pageHeight) {
    float x = kUnitsPerInch * materialWidth + kSampleGap;
    float right = kUnitsPerInch * std::max(materialWidth, minWidth);
    float bottom = kUnitsPerInch * std::max(materialHeight, minHeight);
    shifts.clear();
    for (const std::array<float, 4>& b : boxes) {
        // Takes the box's own corner off first, so its low x and y edges land at x and at the gap
        // wherever the box lay before.
        shifts.push_back({x - b[0], kSampleGap - b[1]});
        x += b[2] - b[0];
        right = std::max(right, x + kSampleGap);
        bottom = std::max(bottom, kSampleGap + (b[3] - b[1]) + kSampleGap);
        x += kSampleGap;
    }
    pageWidth = right / kUnitsPerInch;
    pageHeight = bottom / kUnitsPerInch;
}

// When it returns false, out is left unset, so callers must test the result before using the
// matrix.
bool firstMirrorReflection(CHeeschBase* tile, Matrix3x3 out) {
    if (!tile || tile->getNumberMirrors() == 0) return false;
    TilePoint p0, p1, p2;
    tile->getMirrorLine(p0, p1, p2);
    makeReflection(out, p0, p1);
    return true;
}

// Fills out only on success; on failure the caller's layout keeps its old contents.
bool computeLaserSheetLayout(const Matrix3x3 layoutMatrix, float x0, float y0, float x1, float y1,
                             float materialWidth, float materialHeight, float layoutScale,
                             LaserSheetLayout& out) {
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float w = kUnitsPerInch * materialWidth, h = kUnitsPerInch * materialHeight;
    LaserSheetLayout l{};
    if (!computeSheetFit(x0, y0, x1, y1, 0, 0, w, h, identity, l.fit, &l.fitScale)) return false;
    multiplyMatrix(l.fit, layoutMatrix, l.sheet);
    // Material 10 inches wide over a view of 5 units at layout scale 1 gives 2 inches per tile
    // unit, so the kerf is 0.0025 / 2 = 0.00125 tile units.
    l.inchesPerTileUnit = materialWidth / (x1 - x0) * layoutScale;
    const double kerf = kKerfInches / l.inchesPerTileUnit;
    // Catches a view of zero width, a layout scale of zero and material of zero width, which would
    // otherwise put infinities or NaN into the SVG.
    if (!std::isfinite(kerf) || !std::isfinite(l.inchesPerTileUnit) || l.inchesPerTileUnit == 0)
        return false;
    l.kerf = (float)kerf;
    for (float v : l.sheet)
        if (!std::isfinite(v)) return false;
    out = l;
    return true;
}

void writeLaserSheetFrame(FILE* file, float pageWidth, float pageHeight, float fitScale) {
    writeSvgInchFrame(file, pageWidth, pageHeight, kLaserSheetTitle);
    // A negative scale means there is no fit to report, and the comment is left out.
    if (fitScale >= 0) writeSvgFitComment(file, fitScale);
}

void writeLaserSheetCaption(FILE* file, const char* caption, float x0, float x1, float y1,
                            const Matrix3x3 fit, float strokeWidth) {
    if (!caption) return;
    const float w = hersheyStringWidth(caption, kCaptionSize);
    // Centres the text in the view: between 0 and 4, a caption 1 wide starts at 1.5. The position
    // is in view units, which is why the fit matrix is used for it and not the sheet matrix.
    const float x = (x0 + x1 - w) / 2;
    const float y = (float)(y1 - kCaptionDrop);
    cPrintf(file, "<g>\n");
    writeHersheyStringSvg(file, caption, x, y, fit, "#00ff00", strokeWidth, kCaptionSize);
    cPrintf(file, "</g>\n");
}

// Adds the tools' edges to the list and, for a tile with a mirror, their reflected half too.
// Nothing is cleared or merged, so edges already in the list stay.
void gatherArtEdges(CHeeschBase* tile, CToolStack* drawing, const Matrix3x3 matrix,
                    CEdgeLists* edges, const float colourA[3], const float colourB[3]) {
    if (!drawing || !edges) return;
    Matrix3x3 R, MR;
    const bool mirrored = firstMirrorReflection(tile, R);
    // The reflection is given in tile units, so it has to act before the matrix that leaves them.
    if (mirrored) multiplyMatrix(matrix, R, MR);
    for (int i = 0; i < drawing->getToolCount(); i++) {
        CDrawTool* t = drawing->getTool(i);
        if (!t) continue;
        t->addToEdgeLists(edges, matrix, colourA, colourB);
        if (mirrored) t->addToEdgeLists(edges, MR, colourA, colourB);
    }
}

bool writeSimpleLaserSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                           const char* fileName, float x0, float y0, float x1, float y1,
                           float materialWidth, float materialHeight, float strokeWidth,
                           const char* caption, CTessAttributeTable* attributes,
                           float layoutScale) {
    const float W = materialWidth, H = materialHeight;
    return writeSvgFile(fileName, [&](FILE* file) {
        LaserSheetLayout l;
        // Tested before anything is written to the file.
        if (!tile || !computeLaserSheetLayout(layoutMatrix, x0, y0, x1, y1, W, H, layoutScale, l))
            return false;
        // Must precede the measuring and drawing below, which read the tile's geometry.
        if (tile->m_bGeometryChanged) tile->updateTile();
        const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        // The two samples of the key tile stand beside the material, side
        // by side; the page grows to hold them.
        const std::array<float, 4> key =
            boxThrough(keyTileSheetPoints(tile, drawing), l.sheet, (float)kKerfInches * kUnitsPerInch + 1);
        // Both samples reserve the same box. Its margin, 0.0025 * 500 + 1 = 2.25 units, leaves
        // room for the outline that is grown by the kerf.
        std::vector<std::array<float, 2>> shift;
        float pageWidth, pageHeight;
        layBesideMaterial(W, H, 8, 4, {key, key}, shift, pageWidth, pageHeight);
        writeLaserSheetFrame(file, pageWidth, pageHeight, l.fitScale);

        // The art of every copy, its pen runs joined where they meet.
        if (drawing) {
            // The runs are gathered once in tile units and repeated for each copy by tessellate
            // below, which applies the sheet matrix.
            std::unique_ptr<CEdgeLists> art(new CEdgeLists());
            for (int i = 0; i < drawing->getToolCount(); i++)
                if (CDrawTool* t = drawing->getTool(i))
                    t->addPenRunsToEdgeLists(art.get(), identity, kRed, kBlue);
            Matrix3x3 R;
            if (firstMirrorReflection(tile, R))
                for (int i = 0; i < drawing->getToolCount(); i++)
                    if (CDrawTool* t = drawing->getTool(i))
                        t->addPenRunsToEdgeLists(art.get(), R, kRed, kBlue);
            // Art lying on the mirror line can arrive twice, once directly and once reflected.
            // Repeats are removed before joining, while the runs are still separate pieces that
            // can be compared. Both limits are in tile units.
            art->removeDuplicateEdges(0.0001f);
            art->joinEdges(0.001f);
            CTileArtWriteEdgeListRepeater writer(art.get(), attributes, file, strokeWidth,
                                                 "#ff0000", "#0000ff", "#ffff00");
            tile->tessellate(l.sheet, writer);
        }

        // The tile edges, each shared edge once.
        {
            // Unlike the art, the edges of all copies go into one list before writing, because
            // neighbouring copies share them. They are collected in tile units, and the sheet
            // matrix is applied on writing.
            std::unique_ptr<CEdgeLists> edges(new CEdgeLists());
            edges->setCurrentColor(0, 0, 1);
            CTileGenEdgeListRepeater collect(edges.get(), attributes, true);
            tile->tessellate(identity, collect);
            cPrintf(file, "<g>\n");
            writeEdgeListsSvg(file, *edges, l.sheet, "#ff00ff", "#ff00ff", "#00ffff", strokeWidth,
                              false);
            cPrintf(file, "</g>\n");
        }

        // The key tile shrunk and grown by the kerf, beside the material.
        const float sampleOffset[2] = {-l.kerf, l.kerf};
        for (int s = 0; s < 2; s++) {
            Matrix3x3 T;
            // The sample gets the same scale as the tiles on the material and is then moved to its
            // place beside it. The kerf offset is in tile units too, so it is scaled along with
            // the outline.
            translated(shift[s][0], shift[s][1], l.sheet, T);
            cPrintf(file, "<g>\n");
            writeOffsetTileOutlineSvg(file, *tile->getDisplayTile(), T, "#ff00ff", strokeWidth,
                                      sampleOffset[s]);
            // The art is the same in both samples; only the outline is offset.
            writeToolPathsSvg(tile, &tile->m_masterTile, drawing, T, file, "#ff0000", "#ffff00",
                              strokeWidth, true);
            cPrintf(file, "</g>\n");
        }

        writeLaserSheetCaption(file, caption, x0, x1, y1, l.fit, strokeWidth);

        // The material's own border, not the enlarged page's.
        const TilePoint border[5] = {{0, 0},
                                     {kUnitsPerInch * W, 0},
                                     {kUnitsPerInch * W, kUnitsPerInch * H},
                                     {0, kUnitsPerInch * H},
                                     {0, 0}};
        cPrintf(file, "<g>\n");
        // The corners are in sheet units already, hence the identity.
        writeSvgPolyline(file, border, 5, identity, "#ff6600", strokeWidth, false);
        cPrintf(file, "</g>\n");
        // Closes the frame that writeLaserSheetFrame opened, so it has to come after the last
        // group.
        writeSvgFrameEnd(file);
        return true;
    });
}
