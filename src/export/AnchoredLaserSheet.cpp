/*
 * Writes one SVG laser sheet for a tessellation: outlines, art and engraved guides on the
 * material, and beside it a sample of the key tile and a copy of the tessellation. Outlines and
 * art are gathered in tile units and placed by a matrix later, so offsets given in inches are
 * first divided by the inches per tile unit. The page must hold what lies beside the material, so
 * the boxes are measured and laid out before the frame is written. After that each block adds its
 * elements to the same open file, and the frame is closed last.
 */
#include "export/AnchoredLaserSheet.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "export/ExportRepeaters.h"
#include "export/KerfAndOverlays.h"
#include "export/LaserSheets.h"
#include "export/SvgDocument.h"
#include "export/SvgEdgeLists.h"
#include "draw/SvgElements.h"
#include "base/CLocalePrintf.h"
#include "export/TessellationCopies.h"
#include "geometry/CEdgesList.h"
#include "geometry/ClipToOutline.h"
#include "tile/CMorphEdgeLists.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "geometry/OffsetTile.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tools/ClosedShapeTools.h"
#include "tools/CToolStack.h"
#include "tools/OvalTools.h"
#include "tools/polyLineTool.h"

namespace {

// Sheet units per inch of material: 12 by 8 inches become 6000 by 4000.
const float kUnitsPerInch = 500.0f;
// Room, in points, for the offset outlines here and in the next lines: each buffer is allocated at
// its size and the same number is passed to the offset function as the limit.
const int kOffsetMax = 5000;
const int kToolOffsetMax = 3000;
const int kSecondOutlineMax = 1000;
const int kCutOffsetMax = 500;
const int kDoveTailRectType = 39;
const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};
const float kGreen[3] = {0, 1, 0};
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The outline grown (shrunk for a negative distance) and written through m;
// with a sheet rectangle given (x0, y0, x1, y1, sheet units: the
// material), only what of it lies there: a guide grown past the material's
// edge would run off the page, and nothing lies beyond the edge to cut.
void writeOffsetPath(FILE* file, const std::vector<TilePoint>& points, float distance, int max,
                     const Matrix3x3 m, const char* stroke, float width, const float* keptTo = nullptr) {
    if (points.size() < 3) return;
    std::vector<TilePoint> out(max);
    const int n = offSetPolyFromPoly(points.data(), (int)points.size(), distance, out.data(), max);
    if (!keptTo) {
        writeSvgPath(file, out.data(), n, m, stroke, width, "none");
        return;
    }
    // The rectangle is in sheet units, so the points are placed through m before they are clipped.
    // The pieces then go out through the identity, since m again would place them twice.
    for (int i = 0; i < n; i++) transformPoint(m, out[i]);
    for (const std::vector<TilePoint>& piece : clipPolygonToRect(out.data(), n, keptTo))
        writeSvgPath(file, piece.data(), (int)piece.size() - 1, kIdentity, stroke, width, "none");
}

// The display-tile edges of the copies of attribute 1 or 2 (every copy
// without a table), shared edges once, in blue.
std::unique_ptr<CEdgeLists> tileEdgesOf(CHeeschBase* tile, CTessAttributeTable* attributes) {
    std::unique_ptr<CEdgeLists> edges(new CEdgeLists());
    edges->setCurrentColor(0, 0, 1);
    CTileGenEdgeListRepeater collect(edges.get(), attributes, true);
    // Walking with the identity leaves the edges in tile units; callers apply the sheet matrix
    // when they write them.
    tile->tessellate(kIdentity, collect);
    return edges;
}

// Writes the art at the copies whose attribute is value, through m. The art is gathered once in
// tile units and the walk then repeats that one list at each copy. A tidy above 0 is the tolerance
// for dropping duplicate edges and joining the rest first; 0 writes the art as gathered.
void writeArtOf(FILE* file, CHeeschBase* tile, CToolStack* drawing, CTessAttributeTable* attributes,
                int value, const Matrix3x3 m, float width, float tidy) {
    CEdgeLists art;
    gatherArtEdges(tile, drawing, kIdentity, &art, kRed, kBlue);
    if (tidy > 0) {
        art.removeDuplicateEdges(tidy);
        art.joinEdges(tidy);
    }
    CAttributeArtRepeater writer(&art, attributes, value, file, width, "#ff0000", "#ffff00",
                                 nullptr, 0, nullptr);
    tile->tessellate(m, writer);
}

}  // namespace

// The radius is in the units of points, before m: a centroid at (2, 3) with radius 0.5 gives an
// oval with corners (1.5, 2.5) and (2.5, 3.5). Fewer than three points give no circle.
void writeCentroidCircleSvg(FILE* file, float radius, const TilePoint* points, int count,
                            const Matrix3x3 m) {
    if (!points || count < 3) return;
    TilePoint c;
    polygonCentroid(points, count, c);
    OvalFillStrokePolyTool circle(c.h - radius, c.v - radius, true, true, kGreen, kGreen, 1, false,
                                  false);
    circle.setP2(c.h + radius, c.v + radius);
    circle.writeSvg(file, m, "#00ff00", "#00ff00", 1.0f);
}

// Each border tool goes into a group of its own. If the first is a dovetail rectangle and
// cutOffset isn't 0, its three cut paths follow, each with an offset outline kept to materialRect.
// That clip happens before fit is applied, so materialRect must be in the tools' own units, not in
// sheet units as writeOffsetPath's rectangle is.
void writeBorderToolGroups(FILE* file, CToolStack* tools, const Matrix3x3 fit, float width,
                           float cutOffset, const float materialRect[4]) {
    if (!tools) return;
    for (int i = 0; i < tools->getToolCount(); i++)
        if (CDrawTool* t = tools->getTool(i)) {
            cPrintf(file, "<g>\n");
            t->writeSvg(file, fit, "#00ffff", "#00ffff", width);
            cPrintf(file, "</g>\n");
        }
    CDrawTool* first = tools->getToolCount() > 0 ? tools->getTool(0) : nullptr;
    if (cutOffset == 0 || !first || first->getType() != kDoveTailRectType) return;
    strokeDoveTailRectTool* dove = dynamic_cast<strokeDoveTailRectTool*>(first);
    if (!dove) return;
    std::vector<TilePoint> path(strokeDoveTailRectTool::kMaxCutPoints);
    for (int part = 0; part < 3; part++) {
        const int n = dove->getCutPath(path.data(), part);
        cPrintf(file, "<g>\n");
        writeSvgPath(file, path.data(), n, fit, "#0000ff", width, "none");
        std::vector<TilePoint> grown(kCutOffsetMax);
        const int g = n > 2 ? offSetPolyFromPoly(path.data(), n, cutOffset, grown.data(), kCutOffsetMax) : 0;
        for (const std::vector<TilePoint>& piece : clipPolygonToRect(grown.data(), g, materialRect))
            writeSvgPath(file, piece.data(), (int)piece.size() - 1, fit, "#ff00ff", width, "none");
        cPrintf(file, "</g>\n");
    }
}

// The table decides which parameters count. With one, the writer gets an outline offset by grow
// and art cleaned up by tidy, and kerf isn't used; without one, the kerf writer walks the copies
// and grow, maxPoints and tidy have no effect.
void writeLaserSheetSideCopy(FILE* file, CHeeschBase* tile, CToolStack* drawing,
                             CTessAttributeTable* attributes, const Matrix3x3 sheet, float dx,
                             float dy, float width, float grow, int maxPoints, float tidy, float kerf) {
    // Multiplied on the left, the shift acts after the sheet matrix, so dx and dy count in sheet
    // units: 500 moves the copy one inch whatever the layout's scale.
    const Matrix3x3 shift = {1, 0, dx, 0, 1, dy, 0, 0, 1};
    Matrix3x3 Z;
    multiplyMatrix(shift, sheet, Z);
    if (attributes) {
        std::vector<TilePoint> grown(std::max(maxPoints, 1));
        const int g = offsetTileOutline(*tile->getDisplayTile(), grow, grown.data(), maxPoints);
        CEdgeLists art;
        gatherArtEdges(tile, drawing, kIdentity, &art, kRed, kBlue);
        if (tidy > 0) {
            art.removeDuplicateEdges(tidy);
            art.joinEdges(tidy);
        }
        CTileAndArtRepeaterSVG writer(grown.data(), g, &art, attributes, file, width, "#ff0000",
                                      "#ffff00", "#0000ff");
        tile->tessellate(Z, writer);
    } else {
        CKerfTilePaintToolsRepeater writer(file, tile->getDisplayTile(), "#0000ff", width, kerf,
                                           drawing);
        tile->tessellate(Z, writer);
    }
}

// Builds the sheet inside writeSvgFile's callback and returns what that gives. The second
// tessellation is drawn beside the material only when both secondTile and secondAttributes are
// given. With morphEdges the patch outline, joints and cells are left out and each piece is
// written on its own instead; the key tile's sample and the side copy come in both cases.
bool writeAnchoredLaserSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                             const char* fileName, float layoutScale, float x0, float y0, float x1,
                             float y1, float materialWidth, float materialHeight,
                             float strokeWidth, CToolStack* borderTools, const char* caption,
                             CTessAttributeTable* attributes, CMorphEdgeLists* morphEdges,
                             CHeeschBase* secondTile, CToolStack* secondDrawing,
                             CTessAttributeTable* secondAttributes,
                             const Matrix3x3 secondPlacement) {
    const float W = materialWidth, H = materialHeight;
    const float sw = strokeWidth;
    return writeSvgFile(fileName, [&](FILE* file) {
        // A missing tile or a layout that can't be computed ends the callback before it writes
        // anything to the file.
        LaserSheetLayout l;
        if (!tile || !computeLaserSheetLayout(layoutMatrix, x0, y0, x1, y1, W, H, layoutScale, l))
            return false;
        if (tile->m_bGeometryChanged) tile->updateTile();
        // Dividing by k turns inches into tile units: at k 0.5 the 0.05 inch guide below is 0.1
        // tile units. The kerf d is applied to tile-unit outlines as it stands.
        const float k = l.inchesPerTileUnit, d = l.kerf;
        // Starts as the kerf and, with an attribute table, becomes 0.003 inch before the side
        // copies are written. The second tessellation's outlines and the guides round the morphed
        // groups use that later value too.
        float e = d;
        Matrix3x3 R;
        const bool mirrored = firstMirrorReflection(tile, R);
        // Beside the material, where they cut nothing the screen shows on
        // it: the copy of the tessellation (and of the second one, which
        // moves with it) and the key tile's sample; the page grows to hold
        // them.  On its own place the sample would cut the key copy again.
        const std::vector<TilePoint> keyPoints = keyTileSheetPoints(tile, drawing);
        std::array<float, 4> copies = copiesBox(tile, keyPoints, attributes, l.sheet, kBesideBoxGrow);
        if (secondTile && secondAttributes) {
            if (secondTile->m_bGeometryChanged) secondTile->updateTile();
            Matrix3x3 S2;
            multiplyMatrix(l.sheet, secondPlacement, S2);
            const std::array<float, 4> second =
                copiesBox(secondTile, keyTileSheetPoints(secondTile, secondDrawing), secondAttributes, S2, kBesideBoxGrow);
            // A box whose right edge isn't beyond its left counts as empty and must not stretch
            // the union. Otherwise (0, 0, 100, 100) and (50, -20, 180, 90) join to (0, -20, 180,
            // 100), and one shift moves both tessellations together.
            if (second[2] > second[0])
                copies = copies[2] > copies[0]
                             ? std::array<float, 4>{std::min(copies[0], second[0]), std::min(copies[1], second[1]),
                                                    std::max(copies[2], second[2]), std::max(copies[3], second[3])}
                             : second;
        }
        const float material[4] = {0, 0, kUnitsPerInch * W, kUnitsPerInch * H};
        // The order fixes the indices used later: shift[0] moves the tessellations, shift[1] the
        // key tile's sample.
        const std::vector<std::array<float, 4>> boxes = {copies, boxThrough(keyPoints, l.sheet, kBesideBoxGrow)};
        std::vector<std::array<float, 2>> shift;
        float pageWidth, pageHeight;
        layBesideMaterial(W, H, 8, 4, boxes, shift, pageWidth, pageHeight);
        writeLaserSheetFrame(file, pageWidth, pageHeight, l.fitScale);

        if (!morphEdges) {
            // The plain patch's outline, cut, shrunk by the kerf and grown.
            std::unique_ptr<CEdgeLists> edges;
            if (attributes) edges = tileEdgesOf(tile, attributes);
            else edges.reset(gatherTessellationEdges(tile, tile->getDisplayTile()));
            // Each group of copies that meet along edges has its own outline.
            for (const std::vector<TilePoint>& O : outsideChains(*edges, false)) {
                writeSvgPath(file, O.data(), (int)O.size(), l.sheet, "#000000", sw, "none");
                writeOffsetPath(file, O, -d, kOffsetMax, l.sheet, "#ff00ff", sw);
                writeOffsetPath(file, O, 0.05f / k, kOffsetMax, l.sheet, "#ffff00", sw, material);
                writeCentroidCircleSvg(file, 0.05f, O.data(), (int)O.size(), l.sheet);
            }

            if (attributes) writeArtOf(file, tile, drawing, attributes, 1, l.sheet, sw, 0);

            // A lone polyline tool grown all round; any other tool has no
            // render points to grow.
            if (drawing && drawing->getToolCount() == 1)
                if (polyLineTool* p = dynamic_cast<polyLineTool*>(drawing->getTool(0))) {
                    const int n = p->getRenderPointCount();
                    std::vector<TilePoint> out(kToolOffsetMax);
                    // Growing needs at least three points; with fewer, m is 0. The distance is 2.4
                    // kerfs, so a kerf of 0.01 moves the line by 0.024 tile units.
                    const int m = n > 2 ? offSetPolyFromPoly(p->getRenderPoints(), n, 2.4f * d,
                                                             out.data(), kToolOffsetMax)
                                        : 0;
                    writeSvgPolyline(file, out.data(), m, l.sheet, "#ff00ff", sw, true);
                }

            // Engraved joints: shared edges and the chords of every edge.
            {
                std::unique_ptr<CEdgeLists> joints = tileEdgesOf(tile, attributes);
                cPrintf(file, "<g>\n");
                writeEdgeListsSvg(file, *joints, l.sheet, "#00ff00", "#00ff00", "#00ff00", 1.0f, true);
                cPrintf(file, "</g>\n<g>\n");
                writeEdgeListChordsSvg(file, *joints, l.sheet, "#00ff00", "#00ff00", "#00ff00", 1.0f,
                                       false);
                cPrintf(file, "</g>\n");
            }

            // The translation cells.
            TilePoint corners[4];
            if (tile->getRepeatParallelogram(corners)) {
                const TilePoint cell[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
                CEdgeLists cells;
                CPolyGenEdgeListRepeater collect(&cells, attributes, cell, 5);
                tile->tessellate(kIdentity, collect);
                if (mirrored) tile->tessellate(R, collect);
                // The cells of the copies at the material's edge reach past
                // it: engraved only where the material is.
                cells.transformAllEdges(l.sheet);
                const TilePoint sheetMaterial[4] = {{0, 0}, {material[2], 0}, {material[2], material[3]}, {0, material[3]}};
                // By now the edges and the material's rectangle are both in sheet units, and the
                // result is written through the identity because l.sheet is already in it.
                std::unique_ptr<CEdgeLists> kept = clipEdgesToOutline(cells, sheetMaterial, 4);
                cPrintf(file, "<g>\n");
                writeEdgeListsSvg(file, *kept, kIdentity, "#00ff00", "#00ff00", "#00ff00", 1.0f, false);
                cPrintf(file, "</g>\n");
            }
        }

        // Copies with their art only, their edges engraved.
        if (attributes && attributes->containsValue(3)) {
            std::unique_ptr<CEdgeLists> edges = tileEdgesOf(tile, attributes);
            cPrintf(file, "<g>\n");
            writeEdgeListsSvg(file, *edges, l.sheet, "#00ff00", "#00ff00", "#00ff00", 1.0f, false);
            cPrintf(file, "</g>\n");
            // The art edges hold the mirrored art already: the tessellation
            // walked once more through the reflection would put it on
            // other places, off the copies and off the page.
            writeArtOf(file, tile, drawing, attributes, 3, l.sheet, sw, 0);
        }

        // The key tile's sample, beside the material.
        {
            Matrix3x3 K, KR;
            const Matrix3x3 move = {1, 0, shift[1][0], 0, 1, shift[1][1], 0, 0, 1};
            multiplyMatrix(move, l.sheet, K);
            cPrintf(file, "<g>\n");
            writeOffsetTileOutlineSvg(file, *tile->getDisplayTile(), K, "#ff00ff", sw, -2 * d);
            writeToolPathsSvg(tile, &tile->m_masterTile, drawing, K, file, "#ff0000", "#ffff00", sw, true);
            if (mirrored) {
                // R acts first, in tile units, so the art is reflected in the tile's own plane and
                // then placed with the same matrix as the sample.
                multiplyMatrix(K, R, KR);
                writeToolPathsSvg(tile, &tile->m_masterTile, drawing, KR, file, "#ff0000", "#ffff00", sw, true);
            }
            cPrintf(file, "</g>\n");
        }

        // The tessellation beside the material.
        if (attributes) e = 0.003f / k;
        writeLaserSheetSideCopy(file, tile, drawing, attributes, l.sheet, shift[0][0], shift[0][1], sw, e,
                                kOffsetMax, 0.005f / k, d);
        const Matrix3x3 beside = {1, 0, shift[0][0], 0, 1, shift[0][1], 0, 0, 1};
        Matrix3x3 Z;
        multiplyMatrix(beside, l.sheet, Z);

        // The second tessellation beside the material, in its placement.
        if (secondTile && secondAttributes) {
            if (secondTile->m_bGeometryChanged) secondTile->updateTile();
            Matrix3x3 Z2;
            // secondPlacement acts first and takes the second tile into the first one's units; the
            // sheet matrix and the shift then follow, as they do for the first tessellation.
            multiplyMatrix(Z, secondPlacement, Z2);
            std::vector<TilePoint> grown(kSecondOutlineMax);
            const int g = offsetTileOutline(*secondTile->getDisplayTile(), e, grown.data(),
                                            kSecondOutlineMax);
            CEdgeLists art;
            gatherArtEdges(secondTile, secondDrawing, kIdentity, &art, kRed, kBlue);
            CTileAndArtRepeaterSVG writer(grown.data(), g, &art, secondAttributes, file, sw,
                                          "#ff0000", "#ffff00", "#0000ff");
            secondTile->tessellate(Z2, writer);
        }

        // Every morphed piece on its own, a guide circle at its centre.
        if (morphEdges) {
            // One buffer serves every piece; each outline is copied into P at its own length for
            // writeOffsetPath, which takes a vector.
            std::vector<TilePoint> piece(MAX_BLOCK_OUTLINE_POINTS);
            for (int i = 0; i < morphEdges->getNumberOfBlocks(); i++) {
                const int n = morphEdges->getBlockOutline(i, piece.data(), MAX_BLOCK_OUTLINE_POINTS);
                const std::vector<TilePoint> P(piece.begin(), piece.begin() + n);
                cPrintf(file, "<g>\n");
                writeSvgPath(file, P.data(), n, l.sheet, "#000000", sw, "none");
                // Shrunk by 0.004 inch here, not by the kerf as the plain patch is: 0.008 tile
                // units at k 0.5.
                writeOffsetPath(file, P, -0.004f / k, kOffsetMax, l.sheet, "#ff00ff", sw);
                writeCentroidCircleSvg(file, 0.234f / k, P.data(), n, l.sheet);
                cPrintf(file, "</g>\n");
            }
            // Around each group of pieces its guide, grown by e; the pieces'
            // own outlines hold every edge of the group's outline, which is
            // not cut a second time.
            for (const std::vector<TilePoint>& exterior : outsideChains(*morphEdges, true))
                writeOffsetPath(file, exterior, e, kOffsetMax, l.sheet, "#ffff00", sw, material);
            if (attributes && attributes->containsValue(1))
                writeArtOf(file, tile, drawing, attributes, 1, l.sheet, sw, 0);
            if (secondTile && secondDrawing && secondAttributes && secondAttributes->containsValue(1))
                writeArtOf(file, secondTile, secondDrawing, secondAttributes, 1, l.sheet, sw,
                           0.005f / k);
        }

        writeLaserSheetCaption(file, caption, x0, x1, y1, l.fit, sw);
        // The border tools are placed by l.fit, so their clip rectangle is given in the layout's
        // coordinates and not as material, which is in sheet units.
        const float world[4] = {x0, y0, x1, y1};
        // The kerf is in inches: dividing by k gives tile units, and layoutScale carries them into
        // the layout's. At k 0.5 and a scale of 2 the inch value is multiplied by 4.
        writeBorderToolGroups(file, borderTools, l.fit, sw, kDovetailCutKerfInches / k * layoutScale, world);
        writeSvgFrameEnd(file);
        return true;
    });
}
