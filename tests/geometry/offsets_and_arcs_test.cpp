/*
 * Checks helpers that offset polygons and corners, snap points to rectangles, grids and lattices,
 * wrap points into a lattice's base cell, and generate arc points. The tests compare results with
 * figures worked out by hand, many of them from a table of cases. Helpers that change a point in
 * place get a fresh copy or a newly set point, so cases do not affect one another. The one shared
 * state is g_snapLattice, which a single test changes and puts back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/MatrixAndGeomUtilities.h"
#include "geometry/CSnapLattice.h"

namespace {

// Compares position by position, so the order and the starting point matter too. Both arrays must
// hold at least n points.
void expectPointsNear(const TilePoint* actual, const TilePoint* expected, int n, float tol) {
    for (int i = 0; i < n; i++) {
        EXPECT_NEAR(actual[i].h, expected[i].h, tol) << "point " << i;
        EXPECT_NEAR(actual[i].v, expected[i].v, tol) << "point " << i;
    }
}

}  // namespace

TEST(PolygonOffsets, UnitSquareGrowsAndShrinks) {
    const TilePoint square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        float d;
        TilePoint expected[4];
    };
    // A positive distance moves the sides outward despite the function's name. Corners stay sharp:
    // (0, 0) goes to (-0.1, -0.1), where the two shifted sides meet, so four points stay four.
    const Case cases[] = {
        {0.1f, {{-0.1f, -0.1f}, {1.1f, -0.1f}, {1.1f, 1.1f}, {-0.1f, 1.1f}}},
        {-0.1f, {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        TilePoint out[4];
        EXPECT_EQ(insetPolygon(square, out, 4, c.d), 4);
        expectPointsNear(out, c.expected, 4, 1e-6f);
    }
}

TEST(PolygonOffsets, CollinearCornerFallsBackToTheIncomingNormal) {
    TilePoint corner;
    // Both sides lie on one line, so their shifted copies are parallel and have no single meeting
    // point. offsetCorner reports this by setting both coordinates to -100000.
    offsetCorner(TilePoint{0, 0}, TilePoint{0.5f, 0}, TilePoint{1, 0}, corner, 0.1f);
    EXPECT_EQ(corner.h, -100000);
    EXPECT_EQ(corner.v, -100000);

    // A square with an extra point in the middle of its bottom edge.
    const TilePoint outline[5] = {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}};
    TilePoint out[5];
    // That marker must not reach the outline. The middle point moves straight out from its side
    // instead, from (0.5, 0) to (0.5, -0.1).
    EXPECT_EQ(insetPolygon(outline, out, 5, 0.1f), 5);
    const TilePoint expected[5] = {{-0.1f, -0.1f}, {0.5f, -0.1f}, {1.1f, -0.1f}, {1.1f, 1.1f},
                                   {-0.1f, 1.1f}};
    expectPointsNear(out, expected, 5, 1e-6f);
}

TEST(PointSnapping, ClampToRect) {
    struct Case {
        float x, y, ex, ey;
    };
    // The coordinates are limited independently, so (5, -5) ends at the corner (1, 0) while (0.5,
    // 2) keeps its x.
    const Case cases[] = {{5, -5, 1, 0}, {0.5f, 2, 0.5f, 1}, {-1, 0.5f, 0, 0.5f}, {0.3f, 0.4f, 0.3f, 0.4f}};
    for (const Case& c : cases) {
        float x = c.x, y = c.y;
        clampToRect(&x, &y, 0, 0, 1, 1);
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
    }
}

TEST(PointSnapping, GridSnapsRoundAndPrint) {
    struct Case {
        float origin, spacing;
        TilePoint in, out;
    };
    // With origin 0.1 and spacing 0.25, the value 0.3 is 0.8 steps from the origin and goes to
    // step 1, at 0.35. The value -0.2 is -1.2 steps away and goes to step -1, at -0.15.
    const Case cases[] = {
        {0.1f, 0.25f, {0.3f, -0.2f}, {0.35f, -0.15f}},
        {0, 0.5f, {0.25f, -0.25f}, {0.5f, -0.5f}},  // halves away from zero
        {0, 0.5f, {0.2f, -0.2f}, {0, 0}},
    };
    for (const Case& c : cases) {
        TilePoint p = c.in;
        testing::internal::CaptureStdout();
        snapPointToGrid(c.origin, c.spacing, p);
        char printed[64];
        // The text shows the point as it was before snapping, hence c.in and not p.
        std::snprintf(printed, sizeof printed, "%f %f \n", c.in.h, c.in.v);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), printed);
        EXPECT_NEAR(p.h, c.out.h, 1e-6);
        EXPECT_NEAR(p.v, c.out.v, 1e-6);
    }

    struct RoundCase {
        float spacing, in, out;
    };
    // Spacing 0.3 gives one third, as if the point were rounded to a whole number of steps per
    // unit, here 3, and not to multiples of 0.3. For -0.3 at spacing 0.25 the sum is -1.2 + 0.5 =
    // -0.7, which truncates to 0.
    const RoundCase rounds[] = {
        {0.25f, 0.3f, 0.25f}, {0.25f, 0.4f, 0.5f}, {0.3f, 0.4f, 0.33333334f},
        {0.25f, -0.3f, 0},  // truncation towards zero after adding a half
    };
    for (const RoundCase& r : rounds) {
        SCOPED_TRACE(testing::Message() << r.spacing << " " << r.in);
        TilePoint p = {r.in, r.in};
        roundPointToGrid(p, r.spacing);
        EXPECT_FLOAT_EQ(p.h, r.out);
        EXPECT_FLOAT_EQ(p.v, r.out);
    }
}

TEST(PointSnapping, LatticeSnapUsesTheGlobalLatticeSpacing) {
    // The lattice is global, so it is copied here and restored at the end. The checks between are
    // EXPECT and not ASSERT, so a failed one still reaches the restoring line.
    const CSnapLattice saved = g_snapLattice;
    // Sixteen steps per unit make a spacing of 0.0625: 0.03 is 0.48 steps and goes to 0, and 0.04
    // is 0.64 steps and goes to 0.0625. With the argument 0.5 as spacing, both would go to 0.
    g_snapLattice.setSquare(16);
    TilePoint p = {0.03f, 0.04f};
    snapPointToLattice(p, 0.5f);  // the argument does not matter
    EXPECT_FLOAT_EQ(p.h, 0);
    EXPECT_FLOAT_EQ(p.v, 0.0625f);
    g_snapLattice.setSquare(4);
    p = {0.2f, 0.3f};
    snapPointToLattice(p, 0.0625f);
    EXPECT_FLOAT_EQ(p.h, 0.25f);
    EXPECT_FLOAT_EQ(p.v, 0.25f);
    g_snapLattice = saved;
}

TEST(LatticeCells, WrapIntoTheBaseCell) {
    const TilePoint U = {1, 0}, V = {0, 1};
    struct Case {
        const char* name;
        TilePoint in;
        bool moved;
        TilePoint out;
    };
    // False covers two situations, a point already in the base cell and a point for which no cell
    // was found, and either way the point stays put. The far point (2.5, -1.5) loses two U and
    // gains two V.
    const Case cases[] = {
        {"far cell", {2.5f, -1.5f}, true, {0.5f, 0.5f}},
        {"base cell", {0.5f, 0.5f}, false, {0.5f, 0.5f}},
        {"beyond the search range", {7.5f, 0.5f}, false, {7.5f, 0.5f}},
        {"on a cell edge", {1, 0.5f}, false, {1, 0.5f}},
        {"edge of the range", {-4.5f, 5.5f}, true, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TilePoint p = c.in;
        EXPECT_EQ(wrapIntoLatticeCell(p, U, V), c.moved);
        EXPECT_FLOAT_EQ(p.h, c.out.h);
        EXPECT_FLOAT_EQ(p.v, c.out.v);
    }
}

// Removing j V first, the point (2, 1.5) has height 1.5, so j = 1 with 0.5 left. Its x without the
// slant is 2 - 0.75 = 1.25, so i = 1. Taking off U + V leaves (0.5, 0.5). The call takes j before
// i.
TEST(LatticeCells, FindCellOfASkewLattice) {
    const TilePoint U = {1, 0}, V = {0.5f, 1};
    int i = 99, j = 99;
    ASSERT_TRUE(findLatticeCell(TilePoint{2.0f, 1.5f}, U, V, j, i));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 1);
    ASSERT_TRUE(findLatticeCell(TilePoint{0.25f, -0.5f}, U, V, j, i));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, -1);
    TilePoint p = {2.0f, 1.5f};
    EXPECT_TRUE(wrapIntoLatticeCell(p, U, V));
    EXPECT_FLOAT_EQ(p.h, 0.5f);
    EXPECT_FLOAT_EQ(p.v, 0.5f);
}

TEST(ArcPoints, QuarterArcWithoutBulge) {
    TilePoint out[5];
    // Five points include both ends, so the steps are 90 / 4 = 22.5 degrees, anticlockwise from
    // the start point.
    EXPECT_EQ(makeArcPoints(TilePoint{0, 0}, TilePoint{1, 0}, out, 5, 0, 90), 5);
    const double r = M_PI / 180;
    const TilePoint expected[5] = {{1, 0},
                                   {float(std::cos(22.5 * r)), float(std::sin(22.5 * r))},
                                   {float(std::cos(45 * r)), float(std::sin(45 * r))},
                                   {float(std::cos(67.5 * r)), float(std::sin(67.5 * r))},
                                   {0, 1}};
    expectPointsNear(out, expected, 5, 1e-6f);
}

TEST(ArcPoints, FullCircleWithBulgeCarriesTenWaves) {
    const int n = 101;
    TilePoint out[n];
    const TilePoint centre = {0.5f, 0.5f};
    EXPECT_EQ(makeArcPoints(centre, TilePoint{1.5f, 0.5f}, out, n, 0.1f, 360), n);
    int peaks = 0;
    // The last point falls on the first again after 360 degrees, so it is left out; otherwise an
    // eleventh crest would be counted.
    for (int i = 0; i < n - 1; i++) {
        const float radius = getDistance(centre, out[i]);
        // Ten waves over 100 steps: a crest every 10 points, a trough between.
        if (i % 10 == 0) {
            EXPECT_NEAR(radius, 1.1f, 1e-5) << i;
            peaks++;
        }
        if (i % 10 == 5) {
            EXPECT_NEAR(radius, 0.9f, 1e-5) << i;
        }
    }
    EXPECT_EQ(peaks, 10);
}

TEST(ArcPoints, RoundedCorner) {
    const TilePoint vertex = {0, 0}, p = {1, 0}, q = {0, -1};
    TilePoint out[5];
    for (TilePoint& o : out) o = TilePoint{-9, -9};
    // A right angle exceeds the maximum of 80 degrees, so the corner is refused and the buffer
    // must keep its filler.
    EXPECT_EQ(makeRoundedCorner(p, vertex, q, 80, out, 0, 0.1f), 0);
    for (const TilePoint& o : out) EXPECT_EQ(o.h, -9);  // nothing written

    EXPECT_EQ(makeRoundedCorner(p, vertex, q, 90, out, 12345, 0.1f), 5);
    const TilePoint centre = {0.1f, -0.1f};
    EXPECT_NEAR(out[0].h, 0.1f, 1e-6);
    EXPECT_NEAR(out[0].v, 0, 1e-6);
    EXPECT_NEAR(out[4].h, 0, 1e-6);
    EXPECT_NEAR(out[4].v, -0.1f, 1e-6);
    // The middle point lies about 0.041 from the vertex and the centre about 0.141, which is what
    // the comparison below relies on.
    for (int i = 0; i < 5; i++) EXPECT_NEAR(getDistance(centre, out[i]), 0.1f, 1e-6) << i;
    // The arc bulges towards the vertex.
    EXPECT_LT(getDistance(vertex, out[2]), getDistance(vertex, centre));

    // An acute corner of 45 degrees stays within the default maximum.
    EXPECT_EQ(makeRoundedCorner(TilePoint{1, 0}, vertex, TilePoint{1, 1}, 80, out, 0, 0.005f), 5);
}
