#include "draw/EdgeListDrawing.h"

#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <exception>
#include <vector>

#include "draw/CTileTriangulation.h"
#include "draw/StencilPolygonFill.h"
#include "geometry/CEdgesList.h"
#include "tile/heesch_base.h"

namespace {

void mapInPlace(const float m[6], TilePoint& p) {
    const float x = p.h, y = p.v;
    p.h = m[0] * x + m[1] * y + m[2];
    p.v = m[3] * x + m[4] * y + m[5];
}

// The fill colour of block b: its copy's colour index into colours, or
// the fallback without colours.
const float* blockColour(CEdgeLists& edges, int b, const CHeeschBase& tile, const float (*colours)[3], int count,
                         const float fallback[3]) {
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
    const double span = std::sqrt((x[0] - o[0]) * (x[0] - o[0]) + (x[1] - o[1]) * (x[1] - o[1]) +
                                  (y[0] - o[0]) * (y[0] - o[0]) + (y[1] - o[1]) * (y[1] - o[1]));
    return std::isfinite(span) ? (float)span : 0;
}

}  // namespace

void drawEdgeLists(const float m[6], CEdgeLists& edges) {
    std::vector<TilePoint> points(MAX_EDGE_POINTS);
    const int count = edges.getNumberOfEdges();
    for (int i = 0; i < count; i++) {
        const int n = edges.getEdgeByIndex(i, points.data(), MAX_EDGE_POINTS);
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
        try {
            CTileTriangulation triangulation(outline.data(), n);
            triangulation.drawFilled(colour);
        } catch (const std::exception& e) {
            std::printf("An exception occurred. %s\n", e.what());
        }
    }
    glColor3f(0, 0, 0);
}

void fillEdgeListBlocksByStencil(const float m[6], CEdgeLists& edges, const CHeeschBase& tile,
                                 const float (*colours)[3], int count, const float fallback[3], float hiddenPixels) {
    bool filled = false;
    {
        CStencilPolygonFill stencil;
        if (stencil.isAvailable()) {
            if (hiddenPixels > 0) stencil.setHiddenWithin(hiddenPixels / windowPixelsPerUnit());
            // The copies of one colour share a stencil slot and one cover;
            // the colours take turns when they outnumber the slots.
            const int blocks = edges.getNumberOfBlocks();
            std::vector<const float*> used;
            std::vector<int> colourOf(blocks);
            for (int b = 0; b < blocks; b++) {
                const float* colour = blockColour(edges, b, tile, colours, count, fallback);
                auto at = std::find(used.begin(), used.end(), colour);
                colourOf[b] = (int)(at - used.begin());
                if (at == used.end()) used.push_back(colour);
            }
            std::vector<TilePoint> outline(MAX_BLOCK_OUTLINE_POINTS);
            const int slots = stencil.slotCount();
            for (size_t first = 0; first < used.size(); first += slots) {
                const size_t last = std::min(used.size(), first + slots);
                for (int b = 0; b < blocks; b++) {
                    if (colourOf[b] < (int)first || colourOf[b] >= (int)last) continue;
                    const int n = edges.getBlockOutline(b, outline.data(), MAX_BLOCK_OUTLINE_POINTS);
                    if (n < 1) continue;
                    for (int k = 0; k < n; k++) mapInPlace(m, outline[k]);
                    stencil.mark(outline.data(), n, colourOf[b] - (int)first);
                }
                for (size_t c = first; c < last; c++) stencil.cover((int)(c - first), used[c]);
            }
            filled = true;
        }
    }
    if (filled)
        glColor3f(0, 0, 0);
    else
        fillEdgeListBlocks(m, edges, tile, colours, count, fallback);
}
