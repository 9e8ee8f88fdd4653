/*
 * Writes the sheet for a patch framed by a border polygon, and a companion sheet that labels each
 * morphed edge with its parameter. The bordered sheet measures what stands beside the material
 * before it writes the frame, because the page size depends on it; then come the art-only copies,
 * the morphed pieces, the border with its half-size sample, the copy of the tessellation, the
 * border tools and the caption. The border polygon is built in tile units from the patch's own
 * edges, so it meets the pieces along the same curves, and it reaches the page through the same
 * sheet matrix as they do.
 */
#include "export/BorderedLaserSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "export/ExportRepeaters.h"
#include "export/AnchoredLaserSheet.h"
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
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "geometry/CTurtlePath.h"

namespace {

// These three are limits on point counts, handed on together with the buffers or to the side
// copy's outline; they are not lengths.
const int kTabMax = 300;
const int kGrownBorderMax = 5000;
const int kSideOutlineMax = 1000;
const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// A tab: a display-outline run from the start of edge a to the start of
// edge b, each point mapped by the 2x2 map, moved rigidly so its first
// point lies at `at`.  Its chord length goes to chord.
std::vector<TilePoint> tab(CHeeschBase* tile, int a, int b, const float map[4], float& chord) {
    std::vector<TilePoint> run(kTabMax);
    run.resize(tile->getDisplayOutlineRun(a, b, true, run.data(), kTabMax));
    for (TilePoint& p : run) p = TilePoint{map[0] * p.h + map[1] * p.v, map[2] * p.h + map[3] * p.v};
    // The chord is measured after the mapping, so it is already in the halved size: a run whose
    // ends lie 8 units apart gives 4. An empty run gives 0.
    chord = run.empty() ? 0 : std::hypot(run.back().h - run[0].h, run.back().v - run[0].v);
    return run;
}

// Shifts the run without turning it, so that its first point falls on the given place, and appends
// every point. The run must already have its final direction and size. An empty run adds nothing,
// and the side it was meant for stays straight.
void appendMoved(std::vector<TilePoint>& out, const std::vector<TilePoint>& run, const TilePoint& at) {
    if (run.empty()) return;
    const float dx = at.h - run[0].h, dy = at.v - run[0].v;
    for (const TilePoint& p : run) out.push_back(TilePoint{p.h + dx, p.v + dy});
}

// Gives the point at a distance from the first point towards the second. When the two coincide
// there is no direction to follow, and the first point is returned instead of dividing by zero.
TilePoint along(const TilePoint& from, const TilePoint& to, float distance) {
    const float L = std::hypot(to.h - from.h, to.v - from.v);
    if (!(L > 0)) return from;
    return TilePoint{from.h + (to.h - from.h) / L * distance, from.v + (to.v - from.v) / L * distance};
}

}  // namespace

// Builds the polygon in one round: the patch's edges from the first corner on, then the two outer
// corners, which are the last two entries of border. With a tile, a tab made from its outline is
// set into the side leading out to the first outer corner and another into the side leading back.
// The return value is the number of points in out, 0 when there is no polygon. The closing point
// is not repeated.
int buildBorderPolygon(CEdgeLists* edges, std::vector<TilePoint>& out, const TilePoint* border,
                       int n, CHeeschBase* tile) {
    out.clear();
    // Two corners alone enclose nothing (there is no tab segment before
    // them): no polygon, rather than a closed line along the material's edge.
    if (!border || n < 3) return 0;
    out.push_back(border[0]);
    if (edges) {
        std::vector<TilePoint> run(MAX_EDGE_POINTS);
        // The loop stops before the last two corners, which are not on the patch. With n = 5 it
        // follows the edges 0-1 and 1-2, leaving entry 2 as A and entries 3 and 4 as the outer
        // corners. Each edge's first point is skipped because the previous step has already added
        // it.
        for (int q = 0; q + 3 < n; q++) {
            const int got = edges->getEdgePoints(border[q], border[q + 1], run.data(), MAX_EDGE_POINTS);
            for (int j = 1; j < got; j++) out.push_back(run[j]);
        }
    }
    const TilePoint& A = border[n - 3];
    const TilePoint& C1 = border[n - 2];
    const TilePoint& C2 = border[n - 1];
    if (!tile) {
        out.push_back(C1);
        out.push_back(C2);
        return (int)out.size();
    }
    if (tile->m_bGeometryChanged) tile->updateTile();
    // A quarter turn and a halving; then a half turn and a halving.
    static const float kQuarter[4] = {0, -0.5f, 0.5f, 0};
    // As row-major 2x2 maps, the quarter turn takes (2, 0) to (0, 1) and the half turn takes it to
    // (-1, 0). Both halve the length.
    static const float kHalf[4] = {-0.5f, 0, 0, -0.5f};
    float c1 = 0, c2 = 0;
    const std::vector<TilePoint> first = tab(tile, 1, 3, kQuarter, c1);
    const float L = std::hypot(C1.h - A.h, C1.v - A.v);
    // The part of the side that the first tab leaves free. It also places the second tab, so that
    // the two can face each other.
    const float free = L - c1;
    // With a side of 10 and a chord of 4, 6 units are free and the tab starts 2.1 from A. If its
    // chord runs along the side it ends at 6.1, which leaves 3.9 before the outer corner.
    appendMoved(out, first, along(A, C1, 0.35f * free));
    out.push_back(C1);
    out.push_back(C2);
    const std::vector<TilePoint> second = tab(tile, 3, 1, kHalf, c2);
    // This side is walked the other way, hence 0.65 instead of 0.35. In the same example the tab
    // starts 3.9 from the outer corner and, with an equal side and chord, ends 2.1 before the
    // first corner, level with the first tab.
    appendMoved(out, second, along(C2, border[0], 0.65f * free));
    return (int)out.size();
}

bool writeBorderedLaserSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                             const char* fileName, float layoutScale, float x0, float y0, float x1,
                             float y1, float materialWidth, float materialHeight,
                             float strokeWidth, CToolStack* borderTools, const char* caption,
                             CTessAttributeTable* attributes, const TilePoint* borderPoints,
                             int borderCount, CMorphEdgeLists* morphEdges) {
    const float W = materialWidth, H = materialHeight;
    const float sw = strokeWidth;
    return writeSvgFile(fileName, [&](FILE* file) {
        LaserSheetLayout l;
        if (!tile || !computeLaserSheetLayout(layoutMatrix, x0, y0, x1, y1, W, H, layoutScale, l))
            return false;
        if (tile->m_bGeometryChanged) tile->updateTile();
        const float d = l.kerf;
        // The copy of the tessellation and the half-size sample stand beside
        // the material, where they cut nothing the screen shows on it; the
        // page grows to hold them.
        const std::vector<TilePoint> keyPoints = keyTileSheetPoints(tile, drawing);
        // The order of the boxes fixes the indices of the shifts: 0 is the copy of the
        // tessellation, 1 the half-size sample. The second exists only with a border, so its shift
        // may be read only under the same condition.
        std::vector<std::array<float, 4>> boxes = {copiesBox(tile, keyPoints, attributes, l.sheet, kBesideBoxGrow)};
        const Matrix3x3 half = {0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 1};
        Matrix3x3 Hm;
        // The halving is applied after the sheet matrix, so the sample's position is halved along
        // with its size. Its box is measured at that unshifted place, and the shift is added
        // later.
        multiplyMatrix(half, l.sheet, Hm);
        if (borderCount > 0) boxes.push_back(boxThrough(keyPoints, Hm, kBesideBoxGrow));
        std::vector<std::array<float, 2>> shift;
        float pageWidth, pageHeight;
        layBesideMaterial(W, H, W, H, boxes, shift, pageWidth, pageHeight);
        writeLaserSheetFrame(file, pageWidth, pageHeight, l.fitScale);

        // The tile edges: the border polygon's source without morph lists.
        std::unique_ptr<CEdgeLists> tileEdges;
        // Both ways collect in the tile's own frame, which is the frame the border corners are
        // looked up in. With a table the repeater picks the copies by attribute. The unique_ptr
        // frees the list in either case.
        if (attributes) {
            tileEdges.reset(new CEdgeLists());
            CTileGenEdgeListRepeater collect(tileEdges.get(), attributes, true);
            tile->tessellate(kIdentity, collect);
        } else {
            tileEdges.reset(gatherTessellationEdges(tile, tile->getDisplayTile()));
        }

        // Copies that get their art only.
        if (attributes && attributes->containsValue(3)) {
            CEdgeLists art;
            gatherArtEdges(tile, drawing, kIdentity, &art, kRed, kBlue);
            CAttributeArtRepeater writer(&art, attributes, 3, file, sw, "#ff0000", "#ffff00",
                                         nullptr, 0, nullptr);
            tile->tessellate(l.sheet, writer);
        }

        // The morphed pieces, each cut once.
        if (morphEdges) {
            std::vector<TilePoint> outline(MAX_BLOCK_OUTLINE_POINTS);
            for (int i = 0; i < morphEdges->getNumberOfBlocks(); i++) {
                const int n = morphEdges->getBlockOutline(i, outline.data(), MAX_BLOCK_OUTLINE_POINTS);
                cPrintf(file, "<g>\n");
                writeSvgPath(file, outline.data(), n, l.sheet, "#000000", sw, "none");
                cPrintf(file, "</g>\n");
            }
            // The patch's outline is no cut of its own: the pieces' outlines
            // hold every edge of it, and a second cut along them would cut
            // each piece twice.
        }

        if (borderCount > 0) {
            std::vector<TilePoint> B;
            // The border has to follow the edges that are really cut: the morphed ones when there
            // are morph lists, otherwise the plain tile edges.
            CEdgeLists* source = morphEdges ? static_cast<CEdgeLists*>(morphEdges) : tileEdges.get();
            const int n = buildBorderPolygon(source, B, borderPoints, borderCount, tile);
            writeSvgPath(file, B.data(), n, l.sheet, "#000000", sw, "none");
            std::vector<TilePoint> grown(kGrownBorderMax);
            // Fewer than three corners give an empty polygon, and there is then nothing to grow.
            // The growing is done before the sheet matrix, so the kerf applies in the same units
            // as the polygon.
            const int g = n > 2 ? offSetPolyFromPoly(B.data(), n, d, grown.data(), kGrownBorderMax) : 0;
            writeSvgPath(file, grown.data(), g, l.sheet, "#ff00ff", sw, "none");

            // The key tile at half size, its art (again mirrored) with it.
            Hm[2] += shift[1][0];
            Hm[5] += shift[1][1];
            cPrintf(file, "<g>\n");
            writeOffsetTileOutlineSvg(file, *tile->getDisplayTile(), Hm, "#ff00ff", sw, d);
            writeToolPathsSvg(tile, &tile->m_masterTile, drawing, Hm, file, "#ff0000", "#0000ff", sw,
                              true);
            Matrix3x3 R, HR;
            if (firstMirrorReflection(tile, R)) {
                // The reflection stands on the right and so acts first, in the tile's own frame;
                // the half-size placement follows. The mirrored art therefore lands on the same
                // sample. A tile without a mirror copy gets its art once.
                multiplyMatrix(Hm, R, HR);
                writeToolPathsSvg(tile, &tile->m_masterTile, drawing, HR, file, "#ff0000",
                                  "#0000ff", sw, true);
            }
            cPrintf(file, "</g>\n");
        }

        // The copy of the tessellation beside the material, and the border.
        writeLaserSheetSideCopy(file, tile, drawing, attributes, l.sheet, shift[0][0], shift[0][1], sw, d,
                                kSideOutlineMax, 0, d);
        const float material[4] = {x0, y0, x1, y1};
        // The offset is turned from inches into tile units and then into world units, the units of
        // the material rectangle. With 0.5 inch per tile unit and a layout scale of 2, 0.004 inch
        // becomes 0.008 and then 0.016.
        writeBorderToolGroups(file, borderTools, l.fit, sw,
                              kDovetailCutKerfInches / l.inchesPerTileUnit * layoutScale, material);

        writeLaserSheetCaption(file, caption, x0, x1, y1, l.fit, sw);
        writeSvgFrameEnd(file);
        return true;
    });
}

bool writeMorphLabelSheet(const Matrix3x3 layoutMatrix, const char* fileName, float x0, float y0,
                          float x1, float y1, float materialWidth, float materialHeight,
                          float strokeWidth, CMorphEdgeLists* morphEdges, CHeeschBase* tile,
                          CToolStack* drawing, CTessAttributeTable* attributes,
                          CToolStack* borderTools) {
    const float W = materialWidth, H = materialHeight;
    const float sw = strokeWidth;
    return writeSvgFile(fileName, [&](FILE* file) {
        LaserSheetLayout l;
        // The layout scale plays no part here: only F and S are used.
        // Without a tile there is no layout to show.
        if (!tile || !computeLaserSheetLayout(layoutMatrix, x0, y0, x1, y1, W, H, 1, l))
            return false;
        writeLaserSheetFrame(file, W, H, l.fitScale);

        std::vector<TilePoint> points(MAX_EDGE_POINTS);
        bool dovetailed = false;
        // Without morph lists the count is 0, and the sheet keeps only its frame, the art and the
        // border tools.
        const int edges = morphEdges ? morphEdges->getNumberOfEdges() : 0;
        for (int i = 0; i < edges; i++) {
            const int n = morphEdges->getMorphedEdgePoints(i, points.data(), MAX_EDGE_POINTS);
            cPrintf(file, "<g>\n");
            writeSvgPolyline(file, points.data(), n, l.sheet, "#0000ff", sw, false);
            cPrintf(file, "</g>\n");
            // An edge of just two points is a straight one. The first such edge also shows a
            // dovetail between its ends, and the flag is set before the path is made, so there is
            // a single attempt even if no path comes back.
            if (n == 2 && !dovetailed) {
                dovetailed = true;
                const double a[2] = {points[0].h, points[0].v}, b[2] = {points[1].h, points[1].v};
                std::unique_ptr<CTurtlePath> path(makeDoveTail(a, b, 0.05, 1, 85));
                if (path) {
                    // At least one element is allocated, so the buffer handed on is valid even for
                    // a path without points.
                    std::vector<TilePoint> tail(std::max(path->getNumPoints(), 1));
                    const int m = path->getPoints(tail.data());
                    cPrintf(file, "<g>\n");
                    writeSvgPolyline(file, tail.data(), m, l.sheet, "#000000", sw, true);
                    cPrintf(file, "</g>\n");
                }
            }
        }

        cPrintf(file, "<g>\n");
        // The labels follow in a second loop, after all the edges, so that no line is painted over
        // a number; the index i means the same edge in both loops.
        for (int i = 0; i < edges; i++) {
            float mx, my;
            morphEdges->getEdgeMidpoint(i, mx, my);
            // Only the midpoint is mapped to the page. The text itself is not transformed, so the
            // numbers stay upright and equally large whatever the layout's rotation or scale.
            const TilePoint p = mapSvgPoint(l.sheet, mx, my);
            cPrintf(file,
                    "<text x=\"%0.3f\"  y=\"%0.3f\" font-family =\"Times\" font-size = \"50\" "
                    "fill = \"black\">%0.2f </text>\n",
                    p.h, p.v, morphEdges->getEdgeMorphParameter(i));
        }
        cPrintf(file, "</g>\n");

        if (attributes && tile) {
            if (tile->m_bGeometryChanged) tile->updateTile();
            cPrintf(file, "<g>\n");
            CEdgeLists art;
            gatherArtEdges(tile, drawing, kIdentity, &art, kRed, kBlue);
            // The outline passed is empty, as the morphed edges are already drawn above; the
            // writer has just the art to place on the copies.
            CTileAndArtRepeaterSVG writer(nullptr, 0, &art, attributes, file, sw, "#ff0000",
                                          "#ffff00", "#0000ff");
            tile->tessellate(l.sheet, writer);
            cPrintf(file, "</g>\n");
        }
        writeBorderToolGroups(file, borderTools, l.fit, sw, 0, nullptr);
        writeSvgFrameEnd(file);
        return true;
    });
}

std::string morphLabelSheetName(const std::string& fileName) {
    // The last four characters are dropped without looking at them: "sheet.svg" becomes
    // "sheet_morph.svg". A name shorter than four characters is dropped whole and gives
    // "_morph.svg", which also keeps the subtraction from wrapping around.
    const size_t keep = fileName.size() >= 4 ? fileName.size() - 4 : 0;
    return fileName.substr(0, keep) + "_morph.svg";
}
