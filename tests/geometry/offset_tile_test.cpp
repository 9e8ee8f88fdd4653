// Growing and shrinking outlines through Clipper, and thinning point lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geometry/OffsetTile.h"
#include "support/OutlineChecks.h"

using testing_support::expectOffsetBy;
using testing_support::outlineArea;
using testing_support::tileFromPolygon;

namespace {

// Convex and listed anticlockwise, which the case names below rely on. With no inward corner,
// growing it has to round all five corners.
const std::vector<TilePoint> kPentagon = {{0, 0}, {0.4f, 0}, {0.5f, 0.3f}, {0.2f, 0.5f}, {-0.1f, 0.25f}};
// An L: the corner at (0.15, 0.15) turns inward.
const std::vector<TilePoint> kEll = {{0, 0},         {0.4f, 0},     {0.4f, 0.15f},
                                     {0.15f, 0.15f}, {0.15f, 0.4f}, {0, 0.4f}};

// Takes its argument by value, so the shared constants stay as they are. The result also starts at
// the former last corner, so both the winding and the starting point differ.
std::vector<TilePoint> reversed(std::vector<TilePoint> p) {
    std::reverse(p.begin(), p.end());
    return p;
}

// Lists the corners anticlockwise from the lower left, given a positive side.
std::vector<TilePoint> square(float x0, float y0, float side) {
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

// The member pointer selects which coordinate is scanned, h or v. The list must not be empty,
// because p[0] is read before the loop; the caller asserts that first.
float least(const std::vector<TilePoint>& p, float TilePoint::*c) {
    float m = p[0].*c;
    for (const TilePoint& q : p) m = std::min(m, q.*c);
    return m;
}

float most(const std::vector<TilePoint>& p, float TilePoint::*c) {
    float m = p[0].*c;
    for (const TilePoint& q : p) m = std::max(m, q.*c);
    return m;
}

}  // namespace

// A positive distance has to grow the outline and a negative one shrink it, whether the corners
// run clockwise or anticlockwise. Both the tile and the polygon function are checked, on a convex
// shape and on one with an inward corner.
TEST(OffsetTile, OffsetsLieAtTheDistanceOnTheAskedSideWhicheverTheWinding) {
    struct Shape {
        const char* name;
        std::vector<TilePoint> corners;
    };
    const Shape shapes[] = {{"pentagon anticlockwise", kPentagon},
                            {"pentagon clockwise", reversed(kPentagon)},
                            {"ell anticlockwise", kEll},
                            {"ell clockwise", reversed(kEll)}};
    for (const Shape& s : shapes) {
        for (float d : {0.02f, -0.02f}) {
            SCOPED_TRACE(std::string(s.name) + (d > 0 ? " grown" : " shrunk"));
            // The capture spans both offset calls of one round, and each is expected to print one
            // line. It has to be ended by GetCapturedStdout before the next round starts another,
            // since gtest allows one stdout capture at a time.
            testing::internal::CaptureStdout();
            auto tile = tileFromPolygon(s.corners, 3);
            // The two slacks are three integer units each: 3e-4 for the tile outline in units of
            // 0.0001, and 3e-5 for the polygon in units of 0.00001.
            expectOffsetBy(s.corners, offsetTileOutline(*tile, d), d, 3e-4, kOffsetArcTolerance);
            expectOffsetBy(s.corners, offSetPolyFromPoly(s.corners.data(), (int)s.corners.size(), d), d,
                           3e-5, kOffsetArcTolerance);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "number polys 1\nnumber polys 1\n");
        }
    }
}

// With s = 0.3 and d = 0.05 the grown square has 0.09 for itself, 0.06 for four side strips and
// about 0.00785 for four quarter discs, 0.15785 in all. The inset square has side 0.2 and area
// 0.04.
TEST(OffsetTile, SquareAreasAreThoseOfTheRoundedAndTheInsetSquare) {
    const float s = 0.3f, d = 0.05f;
    const std::vector<TilePoint> sq = square(0.35f, 0.35f, s);
    testing::internal::CaptureStdout();
    const double grown = outlineArea(offSetPolyFromPoly(sq.data(), 4, d));
    const double shrunk = outlineArea(offSetPolyFromPoly(sq.data(), 4, -d));
    testing::internal::GetCapturedStdout();
    // The round corners' chords cut off at most the arc tolerance along the
    // circle's circumference.
    const double rounded = s * s + 4 * s * d + M_PI * d * d;
    // Chords lie inside the arcs they replace, so the area may fall short of the rounded square
    // but not exceed it beyond rounding. The absolute value leaves the winding of the result open.
    EXPECT_LE(std::fabs(grown), rounded + 1e-6);
    EXPECT_GE(std::fabs(grown), rounded - 2 * M_PI * d * kOffsetArcTolerance);
    EXPECT_NEAR(std::fabs(shrunk), (s - 2 * d) * (s - 2 * d), 1e-6);
}

TEST(OffsetTile, DistancesAndCoordinatesConvertLikeTheIntegerUnits) {
    // 0.00019 is 1.9 units of 0.0001: the tile outline is truncated to one
    // unit, the polygon (units of 0.00001) rounded half away from zero.  A
    // coordinate goes in as (int)(x * scale + 0.5): -0.3 is -2999 tile
    // units, so the grown square's left side lies at -0.3 exactly; -29999
    // polygon units (-0.3 at 100000) grown by 2 lie at -0.30001.
    struct Case {
        // The flag tile chooses offsetTileOutline when true and offSetPolyFromPoly when false;
        // minX and maxX are the extremes expected from that function.
        float distance;
        bool tile;
        float minX, maxX;
    };
    // The right side, 0.3, goes in as 3000 tile units, so growing by 1 gives 0.3001 and shrinking
    // by 1 gives 0.2999. As polygon units it is 30000, and a distance of 1.9 rounded to 2 gives
    // 0.30002 or 0.29998. Shrinking moves the left side from -2999 to -2998, or from -29999 to
    // -29997.
    const Case cases[] = {
        {0.00019f, true, -0.3f, 0.3001f},
        {-0.00019f, true, -0.2998f, 0.2999f},
        {0.000019f, false, -0.30001f, 0.30002f},
        {-0.000019f, false, -0.29997f, 0.29998f},
    };
    const std::vector<TilePoint> sq = square(-0.3f, -0.3f, 0.6f);
    auto tile = tileFromPolygon(sq);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        testing::internal::CaptureStdout();
        const std::vector<TilePoint> out =
            c.tile ? offsetTileOutline(*tile, c.distance) : offSetPolyFromPoly(sq.data(), 4, c.distance);
        testing::internal::GetCapturedStdout();
        ASSERT_FALSE(out.empty());
        // A float comparison within a few last places is far finer than the smallest unit,
        // 0.00001, so a result one unit off fails here.
        EXPECT_FLOAT_EQ(least(out, &TilePoint::h), c.minX);
        EXPECT_FLOAT_EQ(most(out, &TilePoint::h), c.maxX);
    }
}

// Distance 0 has to bypass the integer units and print nothing, unlike the offsets above, which
// report their polygon count.
TEST(OffsetTile, AtDistanceZeroTheTileOutlineIsItsEdgePointsUntouched) {
    auto tile = tileFromPolygon(kEll, 2);
    // Through the tile units -0.3 would come back as -0.2999, so the exact comparisons below would
    // show a conversion. This is point 3 of the outline, edge 1 contributing points 2 and 3.
    tile->edges[1][1] = TilePoint{-0.3f, 0.07f};  // no rounding to units
    TilePoint out[12];
    testing::internal::CaptureStdout();
    // Six edges of two points make 12, so the buffer is exactly full and must still be accepted.
    ASSERT_EQ(offsetTileOutline(*tile, 0, out, 12), 12);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    int k = 0;
    for (int e = 0; e < 6; e++)
        for (int i = 0; i < 2; i++, k++) {
            EXPECT_EQ(out[k].h, tile->edges[e][i].h) << k;
            EXPECT_EQ(out[k].v, tile->edges[e][i].v) << k;
        }
}

TEST(OffsetTile, AResultThatDoesNotFitIsRefusedWhole) {
    auto tile = tileFromPolygon(kPentagon);
    testing::internal::CaptureStdout();
    // The vector forms supply the full results, whose sizes then set the room for the buffer
    // forms: one point too few, and exactly enough.
    const std::vector<TilePoint> tileWhole = offsetTileOutline(*tile, 0.05f);
    const std::vector<TilePoint> polyWhole = offSetPolyFromPoly(kPentagon.data(), 5, 0.05f);
    testing::internal::GetCapturedStdout();
    // Rounded corners add points, so a count of five would mean that no arcs were made.
    ASSERT_GT(tileWhole.size(), 5u);
    ASSERT_GT(polyWhole.size(), 5u);

    // An empty message marks a case that fits. The field whole is the size of the full result, and
    // room is what the function is told it may fill.
    struct Case {
        bool tile;
        int room;
        size_t whole;
        std::string message;
    };
    const Case cases[] = {
        {true, (int)tileWhole.size() - 1, tileWhole.size(),
         "too many points (" + std::to_string(tileWhole.size()) + ") in offsetTileOutline\n"},
        {true, (int)tileWhole.size(), tileWhole.size(), ""},
        {false, (int)polyWhole.size() - 1, polyWhole.size(),
         "too many points (" + std::to_string(polyWhole.size()) + ") in offSetPolyFromPoly\n"},
        {false, (int)polyWhole.size(), polyWhole.size(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        // The buffer always holds the full result, even when room claims one less, so a stray
        // write stays within memory and shows up. The filler 9 is far outside the grown pentagon,
        // whose coordinates stay below 1.
        std::vector<TilePoint> out(c.whole, TilePoint{9, 9});
        testing::internal::CaptureStdout();
        const int n = c.tile ? offsetTileOutline(*tile, 0.05f, out.data(), c.room)
                             : offSetPolyFromPoly(kPentagon.data(), 5, 0.05f, out.data(), c.room);
        // The polygon count comes before the refusal, so the offset has been computed by the time
        // the room is checked.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "number polys 1\n" + c.message);
        if (c.message.empty()) {
            EXPECT_EQ(n, (int)c.whole);
            const std::vector<TilePoint>& whole = c.tile ? tileWhole : polyWhole;
            for (size_t i = 0; i < c.whole; i++) EXPECT_EQ(out[i].h, whole[i].h);
        } else {
            EXPECT_EQ(n, 0);
            for (const TilePoint& p : out) EXPECT_EQ(p.h, 9);
        }
    }
}

// The arms of the L are 0.15 wide, and an inset of 0.1 from both sides would need 0.2. The room of
// 100 and the absence of a "too many points" line show that these zeros do not come from a full
// buffer.
TEST(OffsetTile, AnInsetThatLeavesNothingAnswersNoPoints) {
    auto tile = tileFromPolygon(kEll);
    TilePoint out[100];
    testing::internal::CaptureStdout();
    EXPECT_EQ(offsetTileOutline(*tile, -0.1f, out, 100), 0);
    EXPECT_EQ(offSetPolyFromPoly(kEll.data(), 6, -0.1f, out, 100), 0);
    // Two points make no outline, and a coordinate that is not a number
    // gives no offset.
    EXPECT_EQ(offSetPolyFromPoly(kEll.data(), 2, 0.1f, out, 100), 0);
    std::vector<TilePoint> bad = kEll;
    bad[2].h = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(offSetPolyFromPoly(bad.data(), 6, 0.1f, out, 100), 0);
    EXPECT_EQ(offSetPolyFromPoly(kEll.data(), 6, std::numeric_limits<float>::infinity(), out, 100), 0);
    // Five calls give three lines, so two of them answer 0 before anything is printed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "number polys 0\nnumber polys 0\nnumber polys 0\n");
}

TEST(OffsetTile, PolygonOffsetKeepsThePieceWithMostPointsAndIgnoresTheWinding) {
    // A big square joined by a thin bridge to a small hundred-sided shape: the
    // inset cuts the bridge, and the small piece has more points.
    std::vector<TilePoint> shape = {{0, 0}, {1, 0}, {1, 0.45f}};
    const TilePoint centre{1.4f, 0.5f};
    for (int k = 0; k < 100; k++) {
        // The arc starts and ends where the circle of radius 0.3 is 0.05 below and above its
        // centre, at heights 0.45 and 0.55. These meet the bridge's two sides, so the bridge is
        // 0.1 wide and an inset of 0.1 closes it.
        const double a = M_PI + std::asin(0.05 / 0.3) + (2 * M_PI - 2 * std::asin(0.05 / 0.3)) * k / 99;
        shape.push_back(TilePoint{centre.h + 0.3f * (float)std::cos(a), centre.v + 0.3f * (float)std::sin(a)});
    }
    shape.push_back({1, 0.55f});
    shape.push_back({1, 1});
    shape.push_back({0, 1});
    // A positive area means anticlockwise, so the reversed copy below is certain to be clockwise.
    ASSERT_GT(polygonArea(shape.data(), (int)shape.size()), 0);
    testing::internal::CaptureStdout();
    const std::vector<TilePoint> a = offSetPolyFromPoly(shape.data(), (int)shape.size(), -0.1f);
    const std::vector<TilePoint> reversedShape = reversed(shape);
    const std::vector<TilePoint> b = offSetPolyFromPoly(reversedShape.data(), (int)shape.size(), -0.1f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "number polys 2\nnumber polys 2\n");
    ASSERT_GE(a.size(), 90u);
    // What remains of the big square ends near x = 0.91, while the small piece begins around 1.2,
    // so 1.05 tells them apart.
    for (const TilePoint& p : a) EXPECT_GT(p.h, 1.05f);  // the small piece
    ASSERT_EQ(a.size(), b.size());
    // The two results may start at different points or run in different directions. Ordering both
    // by h and then v compares them as sets of points.
    auto key = [](const TilePoint& p, const TilePoint& q) { return p.h < q.h || (p.h == q.h && p.v < q.v); };
    std::vector<TilePoint> sa = a, sb = b;
    std::sort(sa.begin(), sa.end(), key);
    std::sort(sb.begin(), sb.end(), key);
    for (size_t i = 0; i < sa.size(); i++) {
        EXPECT_EQ(sa[i].h, sb[i].h);
        EXPECT_EQ(sa[i].v, sb[i].v);
    }
}

TEST(OffsetTile, RemoveClosePoints) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<TilePoint> in;
        float distance;
        std::vector<TilePoint> expected;
    };
    std::vector<TilePoint> run;
    // The expected list takes its points from run itself, so the exact comparison does not depend
    // on how i * 0.1f rounds.
    for (int i = 0; i <= 10; i++) run.push_back(TilePoint{i * 0.1f, 0});
    // Distance is measured from the last point kept, and the last kept point then gives way to the
    // first so that the outline closes. In the run, 0, 0.3, 0.6 and 0.9 are kept and 0.9 becomes
    // (0, 0); in the dropped closing point case, (1, 1) is replaced likewise.
    const Case cases[] = {
        {"distance 0 keeps all", {{0, 0}, {0, 0}, {1, 0}, {0, 0}}, 0, {{0, 0}, {0, 0}, {1, 0}, {0, 0}}},
        {"every third of a run", run, 0.25f, {{0, 0}, run[3], run[6], {0, 0}}},
        {"at exactly the distance", {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}}, 0.5f,
         {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}}},
        {"closing point dropped", {{0, 0}, {1, 0}, {1, 1}, {0.9f, 1}}, 0.5f, {{0, 0}, {1, 0}, {0, 0}}},
        {"not a number", {{0, 0}, {nan, 0}, {1, 0}, {0, 0}}, 0.5f, {{0, 0}, {1, 0}, {0, 0}}},
        {"one point", {{3, 4}}, 1, {{3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The function compacts the array in place and returns the new count, so it works on a
        // copy of the constant case.
        std::vector<TilePoint> p = c.in;
        ASSERT_EQ(removeClosePoints(p.data(), (int)p.size(), c.distance), (int)c.expected.size());
        for (size_t i = 0; i < c.expected.size(); i++) {
            EXPECT_EQ(p[i].h, c.expected[i].h) << i;
            EXPECT_EQ(p[i].v, c.expected[i].v) << i;
        }
    }
    EXPECT_EQ(removeClosePoints(nullptr, 0, 1), 0);
}

TEST(OffsetTile, RemoveClosePointsTakesMoreThanFiveThousandPoints) {
    std::vector<TilePoint> circle(6001);
    for (int i = 0; i <= 6000; i++)
        circle[i] = TilePoint{(float)std::cos(2 * M_PI * i / 6000), (float)std::sin(2 * M_PI * i / 6000)};
    // Steps of about 0.00105: every second point goes.
    const int n = removeClosePoints(circle.data(), 6001, 0.0015f);
    EXPECT_EQ(n, 3001);
    // Point 6000 was kept, but its computed sine is a tiny non-zero number. The exact 0 expected
    // for v shows that the first point was copied over it.
    EXPECT_EQ(circle[n - 1].h, 1.0f);
    EXPECT_EQ(circle[n - 1].v, 0.0f);
    // Kept point k was input point 2k, so index 1500 holds input 3000, half way round the circle.
    EXPECT_NEAR(circle[1500].h, -1.0f, 1e-6);
}
