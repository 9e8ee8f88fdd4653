// Helpers of the tests of the turning types (three-, four- and six-fold
// turns), the triangle types and the pentagon and hexagon types with
// rotation centres: edits made through the tile's own mouse handlers, the
// check that every dependent edge follows its partner, and turning angles.
// The helpers of every type test (TypeTestHelpers.h) come with them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TilingCheck.h"
#include "tile/HeeschFactory.h"
#include "tile/TypeTestHelpers.h"
#include "tile/heesch_base.h"

namespace turning_test {

using namespace type_test;

#define EXPECT_POINT_NEAR(p, x, y, tol)       \
    do {                                      \
        EXPECT_NEAR((p).h, (x), (tol)) << #p; \
        EXPECT_NEAR((p).v, (y), (tol)) << #p; \
    } while (0)

inline void latticeVectors(CHeeschBase& tile, TilePoint& l1, TilePoint& l2) {
    tile.getTranslationVectors(l1.h, l1.v, l2.h, l2.v);
}

inline double cellArea(CHeeschBase& tile) {
    TilePoint l1{0, 0}, l2{0, 0};
    latticeVectors(tile, l1, l2);
    return std::fabs(cross(l1, l2));
}

// ---- edits through the tile's own mouse handlers ------------------------------

// Sets the pick distance of the editing operations for the test's life.
class PickDistance {
public:
    explicit PickDistance(float tolerance) : saved_(hit_tolerance) { hit_tolerance = tolerance; }
    ~PickDistance() { hit_tolerance = saved_; }

private:
    float saved_;
};

// Drags vertex i by (dh, dv).
inline ::testing::AssertionResult dragVertex(CHeeschBase& tile, int i, float dh, float dv) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    const TilePoint v = add(V(tile, i), tile.m_tileOffset);
    if (!pressDragRelease(tile, v, TilePoint{v.h + dh, v.v + dv}, 0))
        return ::testing::AssertionFailure() << "vertex " << i << " was not dragged";
    if (tile.m_bGeometryChanged) tile.updateTile();
    return ::testing::AssertionSuccess();
}

// Presses on the display outline of edge e at fraction f of its length,
// which inserts a corner or smooth point there, and drags the new point
// sideways by w times the chord.  Succeeds when a point was inserted (a drag
// step the tile refuses leaves the point where it was inserted).
inline ::testing::AssertionResult addPoint(CHeeschBase& tile, int e, float f, float w,
                                           bool smooth) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    const CTileGeometry& d = tile.m_displayTile;
    const int n = d.numberEdges;
    const int count = d.edgePointCount[e];
    TilePoint run[MAX_POINTS + 1];
    for (int j = 0; j < count; j++) run[j] = d.edges[e][j];
    run[count] = d.edges[(e + 1) % n][0];
    double total = 0;
    for (int j = 0; j < count; j++) total += length(sub(run[j + 1], run[j]));
    // The point at fraction g of the edge's length.
    auto at = [&](float g) {
        double left = g * total;
        for (int j = 0; j < count; j++) {
            const double l = length(sub(run[j + 1], run[j]));
            if (left <= l || j == count - 1) {
                const float r = l > 0 ? (float)(left / l) : 0;
                return TilePoint{run[j].h + r * (run[j + 1].h - run[j].h),
                                 run[j].v + r * (run[j + 1].v - run[j].v)};
            }
            left -= l;
        }
        return run[0];
    };
    // Pressing on an existing point would grab it instead: step along until
    // the press is clear of every point of the key tile.
    auto clear = [&](const TilePoint& p) {
        const float keep = 2.2f * hit_tolerance;
        const CTileGeometry& k = tile.m_masterTile;
        for (int i = 0; i < k.numberEdges; i++)
            for (int j = 0; j < k.edgePointCount[i]; j++)
                if (std::fabs(k.edges[i][j].h - p.h) < keep &&
                    std::fabs(k.edges[i][j].v - p.v) < keep)
                    return false;
        return true;
    };
    TilePoint press = at(f);
    for (int tries = 0; tries < 20 && !clear(press); tries++) {
        f += 0.013f;
        if (f > 0.95f) f -= 0.9f;
        press = at(f);
    }
    press = add(press, tile.m_tileOffset);
    const TilePoint chord = sub(V(tile, (e + 1) % n), V(tile, e));
    const TilePoint to{press.h - w * chord.v, press.v + w * chord.h};
    const int before = keyPointCount(tile);
    uint8_t result = 255;
    const bool pressed = tile.tileMouseDown(press.h, press.v, smooth ? 3 : 1, result, false);
    const int grabbedEdge = tile.m_selectedEdge, grabbedPoint = tile.m_selectedPoint;
    const int afterPress = keyPointCount(tile);
    if (pressed) tile.tileMouseDrag(to.h, to.v);
    tile.tileMouseUp();
    if (tile.m_bGeometryChanged) tile.updateTile();
    if (keyPointCount(tile) <= before)
        return ::testing::AssertionFailure()
               << "no point added on edge " << e << " at " << str(press) << " (press " << pressed
               << ", result " << (int)result << ", grabbed " << grabbedEdge << "." << grabbedPoint
               << ", points " << before << " -> " << afterPress << ")";
    return ::testing::AssertionSuccess();
}

// Grabs point p of edge e (any edge, its partner moves with it) and drags it.
inline ::testing::AssertionResult dragPoint(CHeeschBase& tile, int e, int p, float dh, float dv) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    const TilePoint at = add(tile.m_masterTile.edges[e][p], tile.m_tileOffset);
    if (!pressDragRelease(tile, at, TilePoint{at.h + dh, at.v + dv}, 0))
        return ::testing::AssertionFailure() << "point " << p << " of edge " << e << " not dragged";
    if (tile.m_bGeometryChanged) tile.updateTile();
    return ::testing::AssertionSuccess();
}

struct Edit {
    const char* name;
    std::function<void(CHeeschBase&)> apply;
};

// Each edit leaves the tile as the user's mouse would: through tileMouseDown,
// tileMouseDrag and tileMouseUp.  Every edge gets its points, dependent
// edges included (the handlers put them on the independent partner).
inline const std::vector<Edit>& standardEdits() {
    static const std::vector<Edit> edits = {
        {"default shape", [](CHeeschBase&) {}},
        {"vertex 0 dragged", [](CHeeschBase& t) { EXPECT_TRUE(dragVertex(t, 0, 0.025f, 0.015f)); }},
        {"every vertex dragged in turn",
         [](CHeeschBase& t) {
             for (int i = 0; i < t.m_masterTile.numberEdges; i++)
                 EXPECT_TRUE(dragVertex(t, i, i % 2 ? -0.012f : 0.01f, 0.014f)) << i;
         }},
        {"a corner point on every edge",
         [](CHeeschBase& t) {
             for (int e = 0; e < t.m_masterTile.numberEdges; e++)
                 EXPECT_TRUE(addPoint(t, e, 0.3f, 0.12f, false)) << e;
         }},
        {"smooth points on every edge",
         [](CHeeschBase& t) {
             for (int e = 0; e < t.m_masterTile.numberEdges; e++) {
                 EXPECT_TRUE(addPoint(t, e, 0.2f, 0.1f, true)) << e;
                 EXPECT_TRUE(addPoint(t, e, 0.75f, -0.08f, true)) << e;
             }
         }},
        {"points added, then vertices and a point dragged",
         [](CHeeschBase& t) {
             for (int e = 0; e < t.m_masterTile.numberEdges; e++)
                 EXPECT_TRUE(addPoint(t, e, 0.35f, e % 2 ? 0.1f : -0.1f, e % 2 == 0)) << e;
             EXPECT_TRUE(dragVertex(t, 1, 0.012f, -0.01f));
             const int last = t.m_masterTile.numberEdges - 1;
             EXPECT_TRUE(dragVertex(t, last, -0.01f, 0.012f));
             EXPECT_TRUE(dragPoint(t, last, 1, 0.008f, 0.006f));
         }},
        {"a point turned smooth",
         [](CHeeschBase& t) {
             for (int e = 0; e < t.m_masterTile.numberEdges; e++)
                 EXPECT_TRUE(addPoint(t, e, 0.4f, 0.1f, false)) << e;
             const TilePoint p = t.m_masterTile.edges[0][1];
             EXPECT_TRUE(t.tileMouseTogglePoint(p.h, p.v));
         }},
        {"many points on the first edge",
         [](CHeeschBase& t) {
             for (int k = 0; k < 8; k++)
                 EXPECT_TRUE(addPoint(t, 0, 0.1f + 0.1f * k, 0.03f * std::sin(k * 1.3f), k % 2))
                     << k;
         }},
    };
    return edits;
}

// The isometry's turning angle in degrees (counter-clockwise), from its
// linear part; mirrors are not expected here.
inline double turningAngle(const Matrix3x3 m) { return std::atan2(m[3], m[0]) * 180.0 / M_PI; }

// How far apart two angles are, in degrees, ignoring whole turns.
inline double angleDifference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace turning_test
