/*
 * Draws the edges of an edge list as line strips and fills its blocks with colours, by
 * triangulation or through the stencil buffer. Both fills take a block's outline, map it by the
 * 2x3 matrix and pick its colour with blockColour; the stencil route hands over to triangulation
 * when it cannot start. EdgeListDetail holds the edges flattened into one array, optionally
 * simplified, and make must run before anything is drawn or filled from it.
 */
#include "draw/EdgeListDrawing.h"

#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <exception>
#include <functional>
#include <vector>

#include "draw/CTileTriangulation.h"
#include "draw/OutlineDetail.h"
#include "draw/StencilPolygonFill.h"
#include "geometry/CEdgesList.h"
#include "tile/heesch_base.h"

namespace {

// Both old coordinates are read first, because the second row still needs the x that the first
// assignment overwrites.
void mapInPlace(const float m[6], TilePoint& p) {
    const float x = p.h, y = p.v;
    p.h = m[0] * x + m[1] * y + m[2];
    p.v = m[3] * x + m[4] * y + m[5];
}

// The fill colour of block b: its copy's colour index into colours, or
// the fallback without colours.
const float* blockColour(CEdgeLists& edges, int b, const CHeeschBase& tile, const float (*colours)[3], int count,
                         const float fallback[3]) {
    // The result points at a row of colours or at fallback itself, not at a copy.
    // fillBlocksByStencil groups blocks by comparing these addresses, so two rows holding equal
    // colours still count as two.
    if (count <= 0 || !colours) return fallback;
    const int copy = edges.getTileNumberOfBlock(b);
    int index = copy >= 0 && copy < kMaxTileCopies ? tile.m_copyColor[copy] : 0;
    if (index < 0 || index >= count) index = 0;
    return colours[index];
}

// The most window pixels one unit of the current modelview's space spans
// in any direction (at least; the root of the sum of the squares of the
// two axes' spans), 0 when the mapping cannot be read.
float windowPixelsPerUnit() {
    GLint viewport[4];
    GLdouble model[16], projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    double o[3], x[3], y[3];
    if (!gluProject(0, 0, 0, model, projection, viewport, &o[0], &o[1], &o[2]) ||
        !gluProject(1, 0, 0, model, projection, viewport, &x[0], &x[1], &x[2]) ||
        !gluProject(0, 1, 0, model, projection, viewport, &y[0], &y[1], &y[2]))
        return 0;
    // Subtracting the projected origin removes the translation. Axis spans of 30 and 40 pixels
    // give 50, which without perspective is never less than the true stretch in any direction, so
    // a pixel margin divided by it does not come out too wide.
    const double span = std::sqrt((x[0] - o[0]) * (x[0] - o[0]) + (x[1] - o[1]) * (x[1] - o[1]) +
                                  (y[0] - o[0]) * (y[0] - o[0]) + (y[1] - o[1]) * (y[1] - o[1]));
    return std::isfinite(span) ? (float)span : 0;
}

}  // namespace

void drawEdgeLists(const float m[6], CEdgeLists& edges) {
    EdgeListDetail every;
    every.make(edges, 0);
    drawEdgeLists(m, every);
}

void fillEdgeListBlocks(const float m[6], CEdgeLists& edges, const CHeeschBase& tile) {
    float colours[MAX_TILE_EDGES][3] = {};
    if (tile.m_bHasFillColors) tile.getFillColors(colours, MAX_TILE_EDGES);
    const float cyan[3] = {0, 1, 1};
    fillEdgeListBlocks(m, edges, tile, colours, tile.m_numberColors != 0 ? MAX_TILE_EDGES : 0, cyan);
}

void fillEdgeListBlocks(const float m[6], CEdgeLists& edges, const CHeeschBase& tile, const float (*colours)[3],
                        int count, const float fallback[3]) {
    std::vector<TilePoint> outline(MAX_BLOCK_OUTLINE_POINTS);
    const int blocks = edges.getNumberOfBlocks();
    for (int b = 0; b < blocks; b++) {
        const int n = edges.getBlockOutline(b, outline.data(), MAX_BLOCK_OUTLINE_POINTS);
        if (n < 1) continue;
        for (int k = 0; k < n; k++) mapInPlace(m, outline[k]);
        const float* colour = blockColour(edges, b, tile, colours, count, fallback);
        // The try sits inside the loop, so an outline that makes the triangulation throw loses
        // only its own fill and later blocks are still painted.
        try {
            CTileTriangulation triangulation(outline.data(), n);
            triangulation.drawFilled(colour);
        } catch (const std::exception& e) {
            std::printf("An exception occurred. %s\n", e.what());
        }
    }
    glColor3f(0, 0, 0);
}

namespace {

// The stencil fill of every block whose outline `outline` writes (block,
// room for MAX_BLOCK_OUTLINE_POINTS, unmapped points; gives the count);
// false without a free stencil buffer.
bool fillBlocksByStencil(const float m[6], CEdgeLists& edges, const CHeeschBase& tile, const float (*colours)[3],
                         int count, const float fallback[3], float hiddenPixels,
                         const std::function<int(int, TilePoint*)>& outlineOf) {
    CStencilPolygonFill stencil;
    if (!stencil.isAvailable()) return false;
    // The outlines are mapped into the modelview's space before marking, so the pixel margin is
    // turned into those units: 1 pixel at 50 pixels per unit becomes 0.02.
    if (hiddenPixels > 0) stencil.setHiddenWithin(hiddenPixels / windowPixelsPerUnit());
    // The copies of one colour share a stencil slot and one cover;
    // the colours take turns when they outnumber the slots.
    const int blocks = edges.getNumberOfBlocks();
    std::vector<const float*> used;
    std::vector<int> colourOf(blocks);
    for (int b = 0; b < blocks; b++) {
        const float* colour = blockColour(edges, b, tile, colours, count, fallback);
        auto at = std::find(used.begin(), used.end(), colour);
        // For a colour not met before, the search stops at used.end(), whose offset is the index
        // the push will give it. The offset is taken first because push_back may invalidate the
        // iterator.
        colourOf[b] = (int)(at - used.begin());
        if (at == used.end()) used.push_back(colour);
    }
    std::vector<TilePoint> outline(MAX_BLOCK_OUTLINE_POINTS);
    const int slots = stencil.slotCount();
    for (size_t first = 0; first < used.size(); first += slots) {
        const size_t last = std::min(used.size(), first + slots);
        for (int b = 0; b < blocks; b++) {
            if (colourOf[b] < (int)first || colourOf[b] >= (int)last) continue;
            const int n = outlineOf(b, outline.data());
            if (n < 1) continue;
            for (int k = 0; k < n; k++) mapInPlace(m, outline[k]);
            // Slots count from the start of the pass. With 3 slots, 7 colours go as 0 to 2, 3 to 5
            // and 6, and colour 4 uses slot 1.
            stencil.mark(outline.data(), n, colourOf[b] - (int)first);
        }
        // Covering waits until every block of the pass is marked, so one cover paints all copies
        // of a colour.
        for (size_t c = first; c < last; c++) stencil.cover((int)(c - first), used[c]);
    }
    return true;
}

}  // namespace

void fillEdgeListBlocksByStencil(const float m[6], CEdgeLists& edges, const CHeeschBase& tile,
                                 const float (*colours)[3], int count, const float fallback[3], float hiddenPixels) {
    const auto outlineOf = [&](int b, TilePoint* out) {
        return edges.getBlockOutline(b, out, MAX_BLOCK_OUTLINE_POINTS);
    };
    if (fillBlocksByStencil(m, edges, tile, colours, count, fallback, hiddenPixels, outlineOf))
        glColor3f(0, 0, 0);
    else
        fillEdgeListBlocks(m, edges, tile, colours, count, fallback);
}

void fillEdgeListBlocksByStencil(const float m[6], CEdgeLists& edges, const EdgeListDetail& detail,
                                 const CHeeschBase& tile, const float (*colours)[3], int count,
                                 const float fallback[3], float hiddenPixels) {
    const auto outlineOf = [&](int b, TilePoint* out) {
        return detail.blockOutline(edges, b, out, MAX_BLOCK_OUTLINE_POINTS);
    };
    if (fillBlocksByStencil(m, edges, tile, colours, count, fallback, hiddenPixels, outlineOf))
        glColor3f(0, 0, 0);
    else
        fillEdgeListBlocks(m, edges, tile, colours, count, fallback);
}

// ---- level of detail ------------------------------------------------------------------

void EdgeListDetail::make(CEdgeLists& edges, float pixelsPerUnit) {
    const int count = edges.getNumberOfEdges();
    const bool simplify = pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit);
    const float tolerance = simplify ? outlineDetailTolerance(pixelsPerUnit) : 0;
    std::vector<TilePoint> points(MAX_EDGE_POINTS);
    m_points.clear();
    // m_start holds one offset more than there are edges: edge i runs from m_start[i] up to
    // m_start[i + 1]. Edges of 3 and 5 points give 0, 3, 8.
    m_start.assign(1, 0);
    for (int i = 0; i < count; i++) {
        // A negative count becomes 0, and the edge still gets its offset below, so later edges
        // keep their list index.
        const int n = std::max(0, edges.getEdgeByIndex(i, points.data(), MAX_EDGE_POINTS));
        const size_t at = m_points.size();
        m_points.resize(at + (size_t)n);
        if (simplify && n > 2) {
            const int ends[2] = {0, n - 1};
            // The simplified points go straight into the room just made for n points, and the
            // outer resize then cuts off what was not used.
            m_points.resize(at + (size_t)simplifyOutline(points.data(), n, false, ends, 2, tolerance, &m_points[at]));
        } else {
            std::copy(points.begin(), points.begin() + n, m_points.begin() + (long)at);
        }
        m_start.push_back((int)m_points.size());
    }
}

const TilePoint* EdgeListDetail::edge(int i, int& count) const {
    count = 0;
    if (i < 0 || i >= edgeCount()) return nullptr;
    count = m_start[(size_t)i + 1] - m_start[(size_t)i];
    return m_points.data() + m_start[(size_t)i];
}

int EdgeListDetail::blockOutline(const CEdgeLists& edges, int block, TilePoint* out, int maxPoints) const {
    const CEdgeBlockRecord* b = edges.getBlockRecord(block);
    if (!b) return 0;
    // This first pass only checks and counts, so out is untouched when an edge is missing or the
    // points do not fit.
    int total = 0;
    for (int k = 0; k < b->numTileEdges; k++) {
        int c = 0;
        if (!edge(b->edgeIndex[k], c)) return 0;
        // An edge's last point is left to the next edge, which starts there, so four edges of 5
        // points give 16.
        if (c > 1) total += c - 1;
    }
    if (total > maxPoints) return 0;
    int n = 0;
    for (int k = 0; k < b->numTileEdges; k++) {
        int c = 0;
        const TilePoint* e = edge(b->edgeIndex[k], c);
        // With 4 points a forward edge writes 0, 1, 2 and a reversed one 3, 2, 1. Edges of one
        // point or none write nothing, which agrees with the total above.
        if (b->isForward[k])
            for (int j = 0; j <= c - 2; j++) out[n++] = e[j];
        else
            for (int j = c - 1; j >= 1; j--) out[n++] = e[j];
    }
    return n;
}

void drawEdgeLists(const float m[6], const EdgeListDetail& detail) {
    for (int i = 0; i < detail.edgeCount(); i++) {
        int n = 0;
        const TilePoint* points = detail.edge(i, n);
        if (n < 1) continue;
        glBegin(GL_LINE_STRIP);
        for (int k = 0; k < n; k++) {
            TilePoint p = points[k];
            mapInPlace(m, p);
            glVertex2f(p.h, p.v);
        }
        glEnd();
    }
}
