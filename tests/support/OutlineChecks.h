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

// Least distance from a point to a closed outline's sides, and the
// even-odd inside test.  The sides are binned on a grid over the outline's
// bounds, so long outlines are measured quickly: the search widens ring by
// ring around the point's cell until no nearer side can lie further out.
class OutlineDistance {
public:
    explicit OutlineDistance(const std::vector<TilePoint>& outline) {
        const size_t n = outline.size();
        if (n == 0) return;
        float box[4];
        polygonBounds(outline.data(), (int)n, box);
        m_x0 = box[0];
        m_y0 = box[1];
        m_cell = std::max({(double)box[2] - box[0], (double)box[3] - box[1], 1e-9}) / kCells;
        m_bins.assign(kCells * kCells, {});
        m_rows.assign(kCells, {});
        for (size_t i = 0; i < n; i++) {
            const TilePoint& a = outline[i];
            const TilePoint& b = outline[(i + 1) % n];
            m_sides.push_back(Side{a.h, a.v, (double)b.h - a.h, (double)b.v - a.v});
            const int c0 = column(std::min(a.h, b.h)), c1 = column(std::max(a.h, b.h));
            const int r0 = row(std::min(a.v, b.v)), r1 = row(std::max(a.v, b.v));
            for (int r = r0; r <= r1; r++) {
                m_rows[r].push_back((int)i);
                for (int c = c0; c <= c1; c++) m_bins[r * kCells + c].push_back((int)i);
            }
        }
    }
    double operator()(const TilePoint& p) const {
        double best2 = 1e300;
        const int pc = column(p.h), pr = row(p.v);
        for (int ring = 0; ring <= kCells; ring++) {
            for (int r = pr - ring; r <= pr + ring; r++) {
                if (r < 0 || r >= kCells) continue;
                const bool edgeRow = r == pr - ring || r == pr + ring;
                for (int c = pc - ring; c <= pc + ring; c += edgeRow ? 1 : 2 * std::max(ring, 1)) {
                    if (c < 0 || c >= kCells) continue;
                    for (int i : m_bins[r * kCells + c]) best2 = std::min(best2, squaredDistance(m_sides[i], p));
                }
            }
            // Sides not yet seen lie in cells at least `ring` cells away.
            const double reach = ring * m_cell;
            if (best2 <= reach * reach) break;
        }
        return std::sqrt(best2);
    }
    bool inside(const TilePoint& p) const {
        bool in = false;
        if (m_rows.empty()) return in;
        for (int i : m_rows[row(p.v)]) {
            const Side& s = m_sides[i];
            const double by = s.ay + s.dy;
            if ((s.ay > p.v) != (by > p.v) && p.h < s.ax + s.dx * (p.v - s.ay) / s.dy) in = !in;
        }
        return in;
    }

private:
    static const int kCells = 64;
    struct Side {
        double ax, ay, dx, dy;
    };
    static double squaredDistance(const Side& s, const TilePoint& p) {
        const double len2 = s.dx * s.dx + s.dy * s.dy;
        double t = len2 > 0 ? ((p.h - s.ax) * s.dx + (p.v - s.ay) * s.dy) / len2 : 0;
        t = std::max(0.0, std::min(1.0, t));
        const double ex = s.ax + t * s.dx - p.h, ey = s.ay + t * s.dy - p.v;
        return ex * ex + ey * ey;
    }
    int bin(double v, double origin) const {
        return (int)std::max(0.0, std::min((double)kCells - 1, std::floor((v - origin) / m_cell)));
    }
    int column(double x) const { return bin(x, m_x0); }
    int row(double y) const { return bin(y, m_y0); }

    double m_x0 = 0, m_y0 = 0, m_cell = 1;
    std::vector<Side> m_sides;
    std::vector<std::vector<int>> m_bins;
    std::vector<std::vector<int>> m_rows;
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
