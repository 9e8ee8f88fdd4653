#include "draw/EdgeListDrawing.h"

#include <GL/glew.h>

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
                                 const float (*colours)[3], int count, const float fallback[3]) {
    bool filled = false;
    {
        CStencilPolygonFill stencil;
        if (stencil.isAvailable()) {
            std::vector<TilePoint> outline(MAX_BLOCK_OUTLINE_POINTS);
            const int blocks = edges.getNumberOfBlocks();
            for (int b = 0; b < blocks; b++) {
                const int n = edges.getBlockOutline(b, outline.data(), MAX_BLOCK_OUTLINE_POINTS);
                if (n < 1) continue;
                for (int k = 0; k < n; k++) mapInPlace(m, outline[k]);
                stencil.fill(outline.data(), n, blockColour(edges, b, tile, colours, count, fallback));
            }
            filled = true;
        }
    }
    if (filled)
        glColor3f(0, 0, 0);
    else
        fillEdgeListBlocks(m, edges, tile, colours, count, fallback);
}
