// Checks of closed outlines as geometry: distance from an outline, sides
// and areas.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TileFixtures.h"

namespace testing_support {

// Least distance from a point to a closed outline's sides; each side's box
// is tested first, so long outlines are measured quickly.
class OutlineDistance {
public:
    explicit OutlineDistance(const std::vector<TilePoint>& outline) {
        const size_t n = outline.size();
        for (size_t i = 0; i < n; i++) {
            const TilePoint& a = outline[i];
            const TilePoint& b = outline[(i + 1) % n];
            m_sides.push_back(Side{a.h, a.v, (double)b.h - a.h, (double)b.v - a.v, std::min(a.h, b.h),
                                   std::max(a.h, b.h), std::min(a.v, b.v), std::max(a.v, b.v)});
        }
    }
    // Points asked in order along a nearby outline are near the same sides:
    // the side nearest the last point asked sets the first bound.
    double operator()(const TilePoint& p) const {
        if (m_sides.empty()) return 1e300;
        double best2 = squaredDistance(m_sides[m_last], p);
        for (size_t i = 0; i < m_sides.size(); i++) {
            const Side& s = m_sides[i];
            const double outX = std::max({0.0, s.x0 - p.h, p.h - s.x1});
            const double outY = std::max({0.0, s.y0 - p.v, p.v - s.y1});
            if (outX * outX + outY * outY >= best2) continue;
            const double d2 = squaredDistance(s, p);
            if (d2 < best2) {
                best2 = d2;
                m_last = i;
            }
        }
        return std::sqrt(best2);
    }
    // Even-odd: whether p lies inside the outline.
    bool inside(const TilePoint& p) const {
        bool in = false;
        for (const Side& s : m_sides) {
            const double by = s.ay + s.dy;
            if ((s.ay > p.v) != (by > p.v) && p.h < s.ax + s.dx * (p.v - s.ay) / s.dy) in = !in;
        }
        return in;
    }

private:
    struct Side {
        double ax, ay, dx, dy, x0, x1, y0, y1;
    };
    static double squaredDistance(const Side& s, const TilePoint& p) {
        const double len2 = s.dx * s.dx + s.dy * s.dy;
        double t = len2 > 0 ? ((p.h - s.ax) * s.dx + (p.v - s.ay) * s.dy) / len2 : 0;
        t = std::max(0.0, std::min(1.0, t));
        const double ex = s.ax + t * s.dx - p.h, ey = s.ay + t * s.dy - p.v;
        return ex * ex + ey * ey;
    }
    std::vector<Side> m_sides;
    mutable size_t m_last = 0;
};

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
    const OutlineDistance distance(outline);
    const size_t n = result.size();
    for (size_t i = 0; i < n; i++) {
        const TilePoint& p = result[i];
        const TilePoint& q = result[(i + 1) % n];
        const TilePoint mid{(p.h + q.h) / 2, (p.v + q.v) / 2};
        EXPECT_NEAR(distance(p), std::fabs(d), tolerance) << "vertex " << i;
        const double m = distance(mid);
        EXPECT_LE(m, std::fabs(d) + tolerance) << "side " << i;
        EXPECT_GE(m, std::fabs(d) - tolerance - arcTolerance) << "side " << i;
        EXPECT_EQ(distance.inside(p), d < 0) << "vertex " << i;
    }
    const double before = std::fabs(outlineArea(outline)), after = std::fabs(outlineArea(result));
    if (d > 0)
        EXPECT_GT(after, before);
    else
        EXPECT_LT(after, before);
}

}  // namespace testing_support
