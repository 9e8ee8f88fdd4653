/*
 * Writes kerf-offset copies into an SVG file and draws lattice, block and offset outlines with
 * OpenGL. The block outline takes two walks over the copies, one to collect block 0's edges and
 * one to draw the chained result at the blocks. The offset preview and the inset both start from
 * the tile geometry's points, flattened into one list. The drawing functions set the current
 * colour and line width directly, so what they leave behind carries over to whatever is drawn
 * next.
 */
#include "export/KerfAndOverlays.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "base/CLocalePrintf.h"
#include "base/DeveloperFlags.h"
#include "draw/TileRepeats.h"
#include "export/ExportRepeaters.h"
#include "export/SvgEdgeLists.h"
#include "geometry/CEdgesList.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "geometry/OffsetTile.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"

namespace {

const size_t kColourChars = 19;

// Every point of every edge in edge order, no closing point.
std::vector<TilePoint> outlinePoints(const CTileGeometry& t) {
    // The stored counts are clamped to the array bounds before use. An edge whose count is 0 or
    // less still gives its first point, so three edges with counts 4, 0 and 2 yield 4 + 1 + 2 = 7
    // points.
    std::vector<TilePoint> out;
    const int edges = std::max(0, std::min((int)t.numberEdges, MAX_TILE_EDGES));
    for (int e = 0; e < edges; e++) {
        const int n = std::max(1, std::min((int)t.edgePointCount[e], MAX_POINTS));
        out.insert(out.end(), t.edges[e], t.edges[e] + n);
    }
    return out;
}

void lineLoop(const std::vector<TilePoint>& points) {
    glBegin(GL_LINE_LOOP);
    for (const TilePoint& p : points) glVertex2f(p.h, p.v);
    glEnd();
}

// Takes the current colour, so callers set it first.
void line(float x0, float y0, float x1, float y1) {
    glBegin(GL_LINES);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glEnd();
}

}  // namespace

// A null colour text becomes "none" before the std::string is built, since constructing one from a
// null pointer is undefined.
CKerfTilePaintToolsRepeater::CKerfTilePaintToolsRepeater(FILE* file,
                                                         const CTileGeometry* tileGeometry,
                                                         const char* colourText, float width,
                                                         float offset, CToolStack* drawing)
    : m_file(file),
      m_tileGeometry(tileGeometry),
      m_colour(std::string(colourText ? colourText : "none").substr(0, kColourChars)),
      m_width(width),
      m_offset(offset),
      m_drawing(drawing) {}

// The kerf offset applies to the outline alone; the tools go through the same copy matrix and
// stroke width without it. With neither geometry nor drawing, a copy still writes its empty group,
// so the tags stay balanced.
void CKerfTilePaintToolsRepeater::repeatTile(const Matrix3x3 copyMatrix, int, int, CHeeschBase*) {
    if (!m_file) return;
    cPrintf(m_file, "<g>\n");
    if (m_tileGeometry)
        writeOffsetTileOutlineSvg(m_file, *m_tileGeometry, copyMatrix, m_colour.c_str(), m_width,
                                  m_offset);
    if (m_drawing)
        for (int i = 0; i < m_drawing->getToolCount(); i++)
            if (CDrawTool* t = m_drawing->getTool(i))
                t->writeSvg(m_file, copyMatrix, "#ff0000", "#0000ff", m_width);
    cPrintf(m_file, "</g>\n");
}

// Here n counts steps along B and m steps along A. With n = 1 and m = 2 there are 3 * 5 = 15 cells
// of two segments each, 60 vertices in all. Since a cell draws only the two sides leaving its
// corner, sides inside the grid are not drawn twice, and the far sides of the red cell come from
// its neighbours in black.
void drawLatticeGrid(const TilePoint& origin, const TilePoint& A, const TilePoint& B, int n,
                     int m) {
    glBegin(GL_LINES);
    for (int i = -n; i <= n; i++) {
        for (int j = -m; j <= m; j++) {
            // OpenGL allows a colour change between glBegin and glEnd, so one batch holds both
            // colours.
            if (i == 0 && j == 0)
                glColor3f(1, 0, 0);
            else
                glColor3f(0, 0, 0);
            const float px = origin.h + j * A.h + i * B.h, py = origin.v + j * A.v + i * B.v;
            glVertex2f(px, py);
            glVertex2f(px + A.h, py + A.v);
            glVertex2f(px, py);
            glVertex2f(px + B.h, py + B.v);
        }
    }
    glEnd();
    glColor3f(0, 0, 0);
}

void drawBlockOutlines(CHeeschBase* tile) {
    if (!tile) return;
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::unique_ptr<CEdgeLists> block(new CEdgeLists());
    CGenTileBlockEdgeListRepeater collect(block.get());
    // This walk has to finish before the edges are ordered, as the chain is built from what it
    // collects.
    tile->tessellate(identity, collect);
    std::vector<TilePoint> outline;
    // A square block chains to n = 5 points, of which 4 are passed on; a count of 0 or 1 goes
    // through unchanged.
    const int n = orderOutsideEdges(*block, outline, true, false, nullptr, nullptr);
    glLineWidth(3);
    glColor3f(1, 0, 0);
    // The chain ends on its first point again; the line loop closes itself.
    CTileBlockOutlineRepeater draw(n > 1 ? n - 1 : n, outline.data());
    tile->tessellate(identity, draw);
    glColor3f(0, 0, 0);
}

int insetTileOutlinePoints(const CTileGeometry& tileGeometry, float distance,
                           std::vector<TilePoint>& out) {
    const std::vector<TilePoint> points = outlinePoints(tileGeometry);
    // Sized beforehand because insetPolygon writes through a bare pointer. An empty outline leaves
    // `out` empty and answers 0.
    out.assign(points.size(), TilePoint{0, 0});
    if (points.empty()) return 0;
    return insetPolygon(points.data(), out.data(), (int)points.size(), -distance);
}

void drawOffsetOutlinePreview(const CTileGeometry& tileGeometry, float distance) {
    std::vector<TilePoint> offset;
    if (genericTestFlag)
        insetTileOutlinePoints(tileGeometry, distance, offset);
    else
        offset = offsetTileOutline(tileGeometry, distance);
    // An empty offset prints 0 and its loop draws nothing, while the tile's own outline is still
    // drawn.
    std::printf("offset poly count = %d\n", (int)offset.size());
    glLineWidth(1);
    glColor3f(1, 0, 0);
    lineLoop(offset);
    glColor3f(0, 0, 0);
    lineLoop(outlinePoints(tileGeometry));
}

void drawBlackLine(float x0, float y0, float x1, float y1) {
    glColor3f(0, 0, 0);
    line(x0, y0, x1, y1);
}

// Leaves the current colour white, unlike the other drawing functions here, which end on black;
// later drawing that counts on black must set it again.
void drawWhiteLine(float x0, float y0, float x1, float y1) {
    glColor3f(1, 1, 1);
    line(x0, y0, x1, y1);
}
