// Tile records for the edge-list, offset and morph tests and benchmarks:
// plain polygons, and a square of long wavy edges that tiles by translation.
#pragma once

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "geometry/CEdgesList.h"
#include "geometry/TileGeometry.h"

namespace testing_support {

// A tile record whose vertices are the polygon's corners, each side split
// into `perSide` equal steps (perSide - 1 inner points); at most
// MAX_TILE_EDGES corners.
inline std::unique_ptr<CTileGeometry> tileFromPolygon(const std::vector<TilePoint>& corners,
                                                      int perSide = 1) {
    std::unique_ptr<CTileGeometry> t(new CTileGeometry());
    std::memset(t.get(), 0, sizeof *t);
    const int n = (int)corners.size();
    t->numberEdges = n;
    for (int e = 0; e < n; e++) {
        const TilePoint a = corners[e], b = corners[(e + 1) % n];
        for (int i = 0; i < perSide; i++)
            t->edges[e][i] = TilePoint{a.h + (b.h - a.h) * i / perSide, a.v + (b.v - a.v) * i / perSide};
        t->edgePointCount[e] = perSide;
        t->associatedEdge[e] = e;
    }
    return t;
}

// A unit square whose four edges are waves of 600 points each, opposite
// edges translates of each other, so copies placed on the unit grid share
// their edges.
inline std::unique_ptr<CTileGeometry> waveSquare() {
    std::unique_ptr<CTileGeometry> t(new CTileGeometry());
    std::memset(t.get(), 0, sizeof *t);
    t->numberEdges = 4;
    const int n = MAX_POINTS;
    auto across = [](float s) { return 0.05f * (float)std::sin(6.283185 * 3 * s); };
    auto up = [](float s) { return 0.05f * (float)std::sin(6.283185 * 2 * s); };
    for (int j = 0; j < n; j++) {
        const float s = (float)j / n, r = 1 - s;
        t->edges[0][j] = TilePoint{s, across(s)};
        t->edges[1][j] = TilePoint{1 + up(s), s};
        t->edges[2][j] = TilePoint{r, 1 + across(r)};
        t->edges[3][j] = TilePoint{up(r), r};
    }
    for (int e = 0; e < 4; e++) t->edgePointCount[e] = n;
    return t;
}

// A tile record of `edges` edges on a circle, each with `perEdge` points,
// every point a corner; the radius waves by `wave` (40 waves round).
inline std::unique_ptr<CTileGeometry> roundTile(int edges, int perEdge, double wave = 0.05) {
    std::unique_ptr<CTileGeometry> t(new CTileGeometry());
    std::memset(t.get(), 0, sizeof *t);
    t->numberEdges = edges;
    const int total = edges * perEdge;
    for (int e = 0; e < edges; e++) {
        for (int j = 0; j < perEdge; j++) {
            const double a = 2 * M_PI * (e * perEdge + j) / total;
            const double r = 1 + wave * std::sin(40 * a);
            t->edges[e][j] = TilePoint{(float)(r * std::cos(a)), (float)(r * std::sin(a))};
            t->pointType[e][j] = j == 0 ? kVertexPoint : kCornerPoint;
        }
        t->edgePointCount[e] = perEdge;
        t->associatedEdge[e] = e;
    }
    return t;
}

// Copy 0 of `left` at (0, 0) in block 0 and copy 1 of `right` at (1, 0) in
// block rightBlock: unit squares there share one edge.
inline void placeSideBySide(CEdgeLists& lists, const CTileGeometry& left, const CTileGeometry& right,
                            int rightBlock = 0) {
    Matrix3x3 m = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    lists.addTileEdges(left, m, 0, 0);
    m[2] = 1;
    lists.addTileEdges(right, m, rightBlock, 1);
}

inline void placeSideBySide(CEdgeLists& lists, const CTileGeometry& tile) {
    placeSideBySide(lists, tile, tile);
}

}  // namespace testing_support
