#include "export/AnchoredLaserSheet.h"

#include <algorithm>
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

const float kUnitsPerInch = 500.0f;
const int kOffsetMax = 5000;
const int kToolOffsetMax = 3000;
const int kSecondOutlineMax = 1000;
const int kCutOffsetMax = 500;
const int kDoveTailRectType = 39;
const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};
const float kGreen[3] = {0, 1, 0};
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

void writeOffsetPath(FILE* file, const std::vector<TilePoint>& points, float distance, int max,
                     const Matrix3x3 m, const char* stroke, float width) {
    if (points.size() < 3) return;
    std::vector<TilePoint> out(max);
    const int n = offSetPolyFromPoly(points.data(), (int)points.size(), distance, out.data(), max);
    writeSvgPath(file, out.data(), n, m, stroke, width, "none");
}

// The display-tile edges of the copies of attribute 1 or 2 (every copy
// without a table), shared edges once, in blue.
std::unique_ptr<CEdgeLists> tileEdgesOf(CHeeschBase* tile, CTessAttributeTable* attributes) {
    std::unique_ptr<CEdgeLists> edges(new CEdgeLists());
    edges->setCurrentColor(0, 0, 1);
    CTileGenEdgeListRepeater collect(edges.get(), attributes, true);
    tile->tessellate(kIdentity, collect);
    return edges;
}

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

void writeBorderToolGroups(FILE* file, CToolStack* tools, const Matrix3x3 fit, float width,
                           float cutOffset) {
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
        writeOffsetPath(file, std::vector<TilePoint>(path.begin(), path.begin() + n), cutOffset,
                        kCutOffsetMax, fit, "#ff00ff", width);
        cPrintf(file, "</g>\n");
    }
}

void writeLaserSheetSideCopy(FILE* file, CHeeschBase* tile, CToolStack* drawing,
                             CTessAttributeTable* attributes, const Matrix3x3 sheet,
                             float besideInches, float width, float grow, int maxPoints,
                             float tidy, float kerf) {
    const Matrix3x3 shift = {1, 0, kUnitsPerInch * besideInches, 0, 1, 0, 0, 0, 1};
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
        LaserSheetLayout l;
        if (!tile || !computeLaserSheetLayout(layoutMatrix, x0, y0, x1, y1, W, H, layoutScale, l))
            return false;
        if (tile->m_bGeometryChanged) tile->updateTile();
        const float k = l.inchesPerTileUnit, d = l.kerf;
        float e = d;
        Matrix3x3 R, SR;
        const bool mirrored = firstMirrorReflection(tile, R);
        if (mirrored) multiplyMatrix(l.sheet, R, SR);
        // The page holds the material and, beside it, the tessellation's copy.
        writeLaserSheetFrame(file, std::max(2 * W, 8.0f), std::max(H, 4.0f), l.fitScale);

        if (!morphEdges) {
            // The plain patch's outline, cut, shrunk by the kerf and grown.
            std::unique_ptr<CEdgeLists> edges;
            if (attributes) edges = tileEdgesOf(tile, attributes);
            else edges.reset(gatherTessellationEdges(tile, tile->getDisplayTile()));
            std::vector<TilePoint> O;
            orderOutsideEdges(*edges, O, false, false, nullptr, nullptr);
            writeSvgPath(file, O.data(), (int)O.size(), l.sheet, "#000000", sw, "none");
            writeOffsetPath(file, O, -d, kOffsetMax, l.sheet, "#ff00ff", sw);
            writeOffsetPath(file, O, 0.05f / k, kOffsetMax, l.sheet, "#ffff00", sw);
            writeCentroidCircleSvg(file, 0.05f, O.data(), (int)O.size(), l.sheet);

            if (attributes) writeArtOf(file, tile, drawing, attributes, 1, l.sheet, sw, 0);

            // A lone polyline tool grown all round; any other tool has no
            // render points to grow.
            if (drawing && drawing->getToolCount() == 1)
                if (polyLineTool* p = dynamic_cast<polyLineTool*>(drawing->getTool(0))) {
                    const int n = p->getRenderPointCount();
                    std::vector<TilePoint> out(kToolOffsetMax);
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
                cPrintf(file, "<g>\n");
                writeEdgeListsSvg(file, cells, l.sheet, "#00ff00", "#00ff00", "#00ff00", 1.0f, false);
                cPrintf(file, "</g>\n");
            }
        }

        // Copies with their art only, their edges engraved.
        if (attributes && attributes->containsValue(3)) {
            std::unique_ptr<CEdgeLists> edges = tileEdgesOf(tile, attributes);
            cPrintf(file, "<g>\n");
            writeEdgeListsSvg(file, *edges, l.sheet, "#00ff00", "#00ff00", "#00ff00", 1.0f, false);
            cPrintf(file, "</g>\n");
            writeArtOf(file, tile, drawing, attributes, 3, l.sheet, sw, 0);
            if (mirrored) writeArtOf(file, tile, drawing, attributes, 3, SR, sw, 0);
        }

        // The key tile at its own place.
        cPrintf(file, "<g>\n");
        writeOffsetTileOutlineSvg(file, *tile->getDisplayTile(), l.sheet, "#ff00ff", sw, -2 * d);
        writeToolPathsSvg(tile, &tile->m_masterTile, drawing, l.sheet, file, "#ff0000", "#ffff00",
                          sw, true);
        if (mirrored)
            writeToolPathsSvg(tile, &tile->m_masterTile, drawing, SR, file, "#ff0000", "#ffff00",
                              sw, true);
        cPrintf(file, "</g>\n");

        // The tessellation beside the material.
        if (attributes) e = 0.003f / k;
        writeLaserSheetSideCopy(file, tile, drawing, attributes, l.sheet, W, sw, e, kOffsetMax,
                                0.005f / k, d);
        const Matrix3x3 shift = {1, 0, kUnitsPerInch * W, 0, 1, 0, 0, 0, 1};
        Matrix3x3 Z;
        multiplyMatrix(shift, l.sheet, Z);

        // The second tessellation beside the material, in its placement.
        if (secondTile && secondAttributes) {
            if (secondTile->m_bGeometryChanged) secondTile->updateTile();
            Matrix3x3 Z2;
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
            std::vector<TilePoint> piece(MAX_BLOCK_OUTLINE_POINTS);
            for (int i = 0; i < morphEdges->getNumberOfBlocks(); i++) {
                const int n = morphEdges->getBlockOutline(i, piece.data(), MAX_BLOCK_OUTLINE_POINTS);
                const std::vector<TilePoint> P(piece.begin(), piece.begin() + n);
                cPrintf(file, "<g>\n");
                writeSvgPath(file, P.data(), n, l.sheet, "#000000", sw, "none");
                writeOffsetPath(file, P, -0.004f / k, kOffsetMax, l.sheet, "#ff00ff", sw);
                writeCentroidCircleSvg(file, 0.234f / k, P.data(), n, l.sheet);
                cPrintf(file, "</g>\n");
            }
            std::vector<TilePoint> exterior;
            orderOutsideEdges(*morphEdges, exterior, false, true, nullptr, nullptr);
            writeSvgPath(file, exterior.data(), (int)exterior.size(), l.sheet, "#000000", sw, "none");
            writeOffsetPath(file, exterior, -e, kOffsetMax, l.sheet, "#ff00ff", sw);
            writeOffsetPath(file, exterior, e, kOffsetMax, l.sheet, "#ffff00", sw);
            if (attributes && attributes->containsValue(1))
                writeArtOf(file, tile, drawing, attributes, 1, l.sheet, sw, 0);
            if (secondTile && secondDrawing && secondAttributes && secondAttributes->containsValue(1))
                writeArtOf(file, secondTile, secondDrawing, secondAttributes, 1, l.sheet, sw,
                           0.005f / k);
        }

        writeLaserSheetCaption(file, caption, x0, x1, y1, l.fit, sw);
        writeBorderToolGroups(file, borderTools, l.fit, sw, 0.004f / k * layoutScale);
        writeSvgFrameEnd(file);
        return true;
    });
}
