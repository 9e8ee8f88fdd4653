// Checks of closed outlines as geometry: distance from an outline, sides,
// and tile records made from plain polygons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/TileGeometry.h"

namespace testing_support {

// Least distance from p to the closed outline's sides.
inline double distanceToOutline(const TilePoint& p, const std::vector<TilePoint>& outline) {
    double best = 1e30;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; i++) {
        const TilePoint& a = outline[i];
        const TilePoint& b = outline[(i + 1) % n];
        const double dx = (double)b.h - a.h, dy = (double)b.v - a.v;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? (((double)p.h - a.h) * dx + ((double)p.v - a.v) * dy) / len2 : 0;
        t = std::max(0.0, std::min(1.0, t));
        best = std::min(best, std::hypot(a.h + t * dx - p.h, a.v + t * dy - p.v));
    }
    return best;
}

inline double outlineArea(const std::vector<TilePoint>& outline) {
    return polygonArea(outline.data(), (int)outline.size());
}

// The offset `result` of `outline` by d lies at distance |d| from it, on
// the side the sign asks, within `tolerance` (every vertex) and within the
// arc tolerance more (the middle of every side, where a round join's chord
// sags toward the corner).  Fails the running test otherwise.
inline void expectOffsetBy(const std::vector<TilePoint>& outline, const std::vector<TilePoint>& result,
                           float d, double tolerance, double arcTolerance) {
    ASSERT_GE(result.size(), 3u);
    const size_t n = result.size();
    for (size_t i = 0; i < n; i++) {
        const TilePoint& p = result[i];
        const TilePoint& q = result[(i + 1) % n];
        const TilePoint mid{(p.h + q.h) / 2, (p.v + q.v) / 2};
        EXPECT_NEAR(distanceToOutline(p, outline), std::fabs(d), tolerance) << "vertex " << i;
        const double m = distanceToOutline(mid, outline);
        EXPECT_LE(m, std::fabs(d) + tolerance) << "side " << i;
        EXPECT_GE(m, std::fabs(d) - tolerance - arcTolerance) << "side " << i;
        EXPECT_EQ(pointInPolygon(p, outline.data(), (int)outline.size()), d < 0) << "vertex " << i;
    }
    const double before = std::fabs(outlineArea(outline)), after = std::fabs(outlineArea(result));
    if (d > 0)
        EXPECT_GT(after, before);
    else
        EXPECT_LT(after, before);
}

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

}  // namespace testing_support
