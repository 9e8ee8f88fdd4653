/*
 * Writes two cut sheets in which a per-copy attribute table decides what each copy of the tile
 * receives. Both functions compute the layout first and give up before anything is written if that
 * fails, then refresh a changed tile, write the page frame and gather the drawing's art once in
 * the tile's own frame. The copies are then walked with that one art list, and the sheet matrix
 * puts each on the page. Both leave one group open for the shared closing helper, which adds the
 * art-only copies and the border tools and ends the file, so it has to come last.
 */
#include "export/AttributeLaserSheets.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "export/ExportRepeaters.h"
#include "draw/TileRepeats.h"
#include "export/AnchoredLaserSheet.h"
#include "export/LaserSheets.h"
#include "export/SvgDocument.h"
#include "export/SvgEdgeLists.h"
#include "draw/SvgElements.h"
#include "base/CLocalePrintf.h"
#include "export/SvgTilePaths.h"
#include "geometry/CEdgesList.h"
#include "tile/CMorphEdgeLists.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "geometry/OffsetTile.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"

namespace {

const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const int kOutlineMax = 5000;

// Walks the copies of one tile and lets the repeater write the art for those whose attribute
// equals value. The art list must be in the tile's own frame, since the walk supplies the
// placement, starting from m.
void writeArtCopies(FILE* file, CHeeschBase* walked, CEdgeLists* art,
                    CTessAttributeTable* attributes, int value, const Matrix3x3 m, float w,
                    const char* stroke, const char* fill) {
    CAttributeArtRepeater writer(art, attributes, value, file, w, stroke, fill, nullptr, 0, nullptr);
    walked->tessellate(m, writer);
}

// The copies that get their art only, the border tools, the end of the
// sheet group and of the file.
void writeArtOnlyCopiesAndClose(FILE* file, CHeeschBase* tile, CEdgeLists* art,
                                CTessAttributeTable* attributes, CToolStack* borderTools,
                                const LaserSheetLayout& l, float w) {
    // Without a table no copy counts as art-only, and a table that holds no 3 spares the walk.
    if (attributes && attributes->containsValue(3))
        writeArtCopies(file, tile, art, attributes, 3, l.sheet, w, "#ff0000", "#ffff00");
    // The cut offset of 0 leaves out the dovetail cut paths, so no material rectangle has to be
    // passed to keep them in bounds.
    writeBorderToolGroups(file, borderTools, l.fit, w, 0, nullptr);
    // Closes the group each caller opened right after the frame. A caller must have closed its
    // inner groups by now, or the nesting of the file breaks.
    cPrintf(file, "</g>\n");
    writeSvgFrameEnd(file);
}

}  // namespace

// One point gives about 6.944 units and two points about 13.889, because 0.0138888 is 1/72 inch
// per point and the page has 500 units to the inch.
float attributeSheetStrokeUnits(float points) { return (float)(points * 0.0138888 * 500); }

bool writeAttributeLaserSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                              const char* fileName, float /*layoutScale*/, float x0, float y0,
                              float x1, float y1, float materialWidth, float materialHeight,
                              float strokePoints, CToolStack* borderTools,
                              CTessAttributeTable* attributes, int piecesFlag,
                              CMorphEdgeLists* morphEdges, const CInverseRepeater* copyRecord,
                              CHeeschBase* secondTile, CToolStack* secondDrawing,
                              CTessAttributeTable* secondAttributes) {
    const float W = materialWidth, H = materialHeight;
    return writeSvgFile(fileName, [&](FILE* file) {
        LaserSheetLayout l;
        // The layout scale is not read: only F and S serve here.
        if (!tile || !computeLaserSheetLayout(layoutMatrix, x0, y0, x1, y1, W, H, 1, l))
            return false;
        // The refresh has to precede the gathering of art and the walk over the copies, since both
        // read the tile's geometry.
        if (tile->m_bGeometryChanged) tile->updateTile();
        // The page is at least 4 by 4 inches, so a 3 x 6 inch material gets a 4 x 6 page. The -1
        // in place of a fit scale leaves out the fit comment.
        writeLaserSheetFrame(file, std::max(W, 4.0f), std::max(H, 4.0f), -1);
        CEdgeLists art;
        gatherArtEdges(tile, drawing, kIdentity, &art, kRed, kBlue);
        cPrintf(file, "<g>\n");
        const float w = attributeSheetStrokeUnits(strokePoints);
        const bool second = secondDrawing && secondAttributes;

        // Exactly 1 selects shared edges here; any other flag value cuts piece by piece. Without
        // morph lists neither branch runs, and the sheet holds just what the closing helper
        // writes.
        if (morphEdges && piecesFlag == 1) {
            cPrintf(file, "<g>\n");
            writeEdgeListsSvg(file, *morphEdges, l.sheet, "#000000", "#000000", "#000000", w, false);
            cPrintf(file, "</g>\n");
            if (attributes && attributes->containsValue(1))
                writeArtCopies(file, tile, &art, attributes, 1, l.sheet, w, "#ff0000", "#ffff00");
            if (second && secondAttributes->containsValue(1)) {
                CEdgeLists secondArt;
                gatherArtEdges(secondTile, secondDrawing, kIdentity, &secondArt, kRed, kBlue);
                // The second drawing's art is gathered from the second tile but repeated over the
                // first tile's copies, with the second table choosing which of them receive it.
                writeArtCopies(file, tile, &secondArt, secondAttributes, 1, l.sheet, w, "#ff0000",
                               "#ffff00");
            }
        } else if (morphEdges) {
            cPrintf(file, "<g>\n");
            std::vector<TilePoint> piece(MAX_BLOCK_OUTLINE_POINTS);
            for (int i = 0; i < morphEdges->getNumberOfBlocks(); i++) {
                const int n = morphEdges->getBlockOutline(i, piece.data(), MAX_BLOCK_OUTLINE_POINTS);
                // The index i counts the pieces of the morph lists, while t and b identify the
                // tile copy a piece belongs to. The copy record and both attribute tables are
                // looked up by that pair, not by i.
                const int t = morphEdges->getTileNumberOfBlock(i);
                const int b = morphEdges->getBlockNumberOfBlock(i);
                Matrix3x3 recorded, placed;
                if (copyRecord) copyRecord->getBlockTileMatrix(b, t, recorded);
                else setIdentity(recorded);
                // The art goes through the fit times the recorded matrix of its copy, whereas the
                // outline below goes through the sheet matrix. Without a record the identity
                // stands in, and the fit alone places the art.
                multiplyMatrix(l.fit, recorded, placed);
                cPrintf(file, "<g>\n");
                writeSvgPath(file, piece.data(), n, l.sheet, "#000000", w, "none");
                cPrintf(file, "<g>\n");
                // The outline above is written for every piece; the attribute decides only about
                // the art. A piece whose copy is not 1 in either table is cut blank.
                if (attributes && attributes->getAttribute(b, t) == 1)
                    writeEdgeListsSvg(file, art, placed, "#ff0000", "#ff00ff", "#ff00ff", w, false);
                if (second && secondAttributes->getAttribute(b, t) == 1) {
                    CEdgeLists secondArt;
                    gatherArtEdges(secondTile, secondDrawing, kIdentity, &secondArt, kRed, kBlue);
                    writeEdgeListsSvg(file, secondArt, placed, "#ff0000", "#ff00ff", "#ff00ff", w,
                                      false);
                }
                cPrintf(file, "</g>\n</g>\n");
            }
            cPrintf(file, "</g>\n");
            // The exterior comes after the pieces and in its own colour, one path per chain, so a
            // patch with several separate boundaries gets several paths.
            for (const std::vector<TilePoint>& exterior : outsideChains(*morphEdges, true))
                writeSvgPath(file, exterior.data(), (int)exterior.size(), l.sheet, "#ff00ff", w, "none");
        }

        writeArtOnlyCopiesAndClose(file, tile, &art, attributes, borderTools, l, w);
        return true;
    });
}

bool writeTileAttributeLaserSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile,
                                  CToolStack* drawing, const char* fileName, float layoutScale,
                                  float x0, float y0, float x1, float y1, float materialWidth,
                                  float materialHeight, float strokePoints,
                                  CToolStack* borderTools, CTessAttributeTable* attributes,
                                  int piecesFlag, CDrawTool* centreCircle) {
    const float W = materialWidth, H = materialHeight;
    return writeSvgFile(fileName, [&](FILE* file) {
        LaserSheetLayout l;
        // Unlike the morph sheet, this one passes the real layout scale, because the inches per
        // tile unit from the layout are needed below to turn a tolerance in inches into tile
        // units.
        if (!tile || !computeLaserSheetLayout(layoutMatrix, x0, y0, x1, y1, W, H, layoutScale, l))
            return false;
        if (tile->m_bGeometryChanged) tile->updateTile();
        const float k = l.inchesPerTileUnit;
        writeLaserSheetFrame(file, std::max(W, 4.0f), std::max(H, 4.0f), -1);
        cPrintf(file, "<g>\n");

        // The key tile record's own edges of every cut copy, shared once.
        CEdgeLists edges;
        // Collected through the identity, so the edges stay in tile units and the sheet matrix is
        // applied once, when they are written. Both branches below use this list: one writes it
        // whole, the other extracts its exterior.
        CTileGenEdgeListRepeater collect(&edges, attributes, false);
        tile->tessellate(kIdentity, collect);
        CEdgeLists art;
        gatherArtEdges(tile, drawing, kIdentity, &art, kRed, kBlue);
        // The tolerance is 0.005 inch expressed in tile units: at 0.5 inch per unit it is 0.01.
        // Duplicates go first, so that the joining works on single edges.
        art.removeDuplicateEdges(0.005f / k);
        art.joinEdges(0.005f / k);
        const float w = attributeSheetStrokeUnits(strokePoints);

        if (piecesFlag) {
            cPrintf(file, "<g>\n<g>\n");
            writeArtCopies(file, tile, &art, attributes, 1, l.sheet, w, "#ff0000", "#ffff00");
            cPrintf(file, "</g>\n");
            if (centreCircle) {
                // The circle gets a list of its own, so that it can be written in green and in a
                // separate group, yet it is repeated over the same attribute-1 copies as the art.
                CEdgeLists circle;
                centreCircle->addToEdgeLists(&circle, kIdentity, kRed, kRed);
                cPrintf(file, "<g>\n");
                writeArtCopies(file, tile, &circle, attributes, 1, l.sheet, w, "#00ff00", "#ffff00");
                cPrintf(file, "</g>\n");
            }
            cPrintf(file, "<g>\n");
            writeEdgeListsPathSvg(file, edges, l.sheet, "#0000ff", "#0000ff", "#0000ff", w, false);
            cPrintf(file, "</g>\n</g>\n");
        } else {
            // Whole outlines however many points the tile has.
            std::vector<TilePoint> outline(kOutlineMax);
            // An offset of 0 gives the display outline itself, not grown by a kerf.
            const int n = offsetTileOutline(*tile->getDisplayTile(), 0, outline.data(), kOutlineMax);
            cPrintf(file, "<g>\n");
            CTileAndArtRepeaterSVG writer(outline.data(), n, &art, attributes, file, w, "#ff0000",
                                          "#ffff00", "#0000ff");
            tile->tessellate(l.sheet, writer);
            cPrintf(file, "</g>\n");

            // Each exterior chain closed, with as many chains as there are.
            std::vector<TilePoint> points;
            std::vector<unsigned char> kinds;
            std::vector<int> chainEnds;
            orderOutsideEdges(edges, points, false, false, &kinds, &chainEnds);
            int from = 0;
            // Each entry is the index just past a chain's last point, and the next chain starts
            // there. Ends of 4 and 9 give points 0 to 3 and then 4 to 8. An end that does not
            // advance, or that lies past the points, stops the loop before anything is read out of
            // range.
            for (int end : chainEnds) {
                if (end <= from || end > (int)points.size()) break;
                std::vector<double> xy;
                std::vector<unsigned char> k2;
                for (int i = from; i < end; i++) {
                    xy.push_back(points[i].h), xy.push_back(points[i].v);
                    k2.push_back(i < (int)kinds.size() ? kinds[i] : 0);
                }
                // The first point is repeated with its kind to close the chain, so a chain of 4
                // points is written as 5. The coordinates lie flat as h, v pairs, two doubles for
                // each kind, which is what the cast below relies on.
                xy.push_back(points[from].h), xy.push_back(points[from].v);
                k2.push_back(k2.empty() ? 0 : k2[0]);
                writeTilePathGroup(reinterpret_cast<const double(*)[2]>(xy.data()), k2.data(),
                                   (int)k2.size(), l.sheet, file, w, "#ff00ff", "none", true);
                from = end;
            }
        }

        writeArtOnlyCopiesAndClose(file, tile, &art, attributes, borderTools, l, w);
        return true;
    });
}
