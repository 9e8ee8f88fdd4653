/*
 * Checks how smooth edge points become curves, from the bare spline maths up to the tile that is
 * shown. One group solves and evaluates natural splines and predicts point counts, the next runs
 * splineSmoothRuns on small hand-made lists, and the last lets updateTile build m_displayTile from
 * the control points in m_masterTile. The segment count, the adaptive switch and the tolerance are
 * globals, so the tests that smooth run in fixtures that save and restore them. A test that writes
 * points straight into the master tile sets m_bGeometryChanged before it calls updateTile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "support/TestSupport.h"
#include "tile/TestTiles.h"
#include "tile/heesch_base.h"

using test_tiles::SquareCCCC;
using test_tiles::SquareTTTT;

namespace {

// Restores the program-wide spline settings after each test.
class SplineSettings : public ::testing::Test {
protected:
    // Exact counts below, such as 5 + 4 * 5, rest on the default of 6 segments and on adaptive
    // mode being off, so a setting left over from another test would break them.
    void SetUp() override {
        m_segments = splineSegmentsPerInterval;
        m_adaptive = adaptiveSplineMode;
        m_tolerance = adaptiveSplineTolerance;
    }
    void TearDown() override {
        splineSegmentsPerInterval = m_segments;
        adaptiveSplineMode = m_adaptive;
        adaptiveSplineTolerance = m_tolerance;
    }
    int m_segments;
    bool m_adaptive;
    float m_tolerance;
};

class SplineSmoothing : public SplineSettings {};
class SplineDisplayCopy : public SplineSettings {};

// A mirror type stand-in that counts the calls of its mirrored-edge hook.
class CountingMirrorTile : public SquareTTTT {
public:
    // The mirror count makes updateTile treat this square tile as one with mirrored edges, which
    // is what brings the hook into play.
    CountingMirrorTile() { m_numberMirrors = 1; }
    // The hook only counts and leaves the geometry alone, so the edges compared in the test are
    // not changed by it.
    void applySpecialEdges(CTileGeometry&) override { calls++; }
    int calls = 0;
};

// True when `sub` (the control points, by position) appears in `all` in the
// same order with the same types.
bool keepsControlPoints(const TilePoint* key, const uint8_t* keyTypes, int keyCount,
                        const TilePoint* shown, const uint8_t* shownTypes, int shownCount) {
    // j never moves back, so one pass over the shown points is enough. Taking the earliest match
    // for each key point leaves the longest rest for the ones after it. Coordinates are compared
    // exactly, so a control point that was recomputed rather than copied can fail.
    int j = 0;
    for (int i = 0; i < keyCount; i++) {
        while (j < shownCount &&
               !(shown[j].h == key[i].h && shown[j].v == key[i].v && shownTypes[j] == keyTypes[i]))
            j++;
        if (j == shownCount) return false;
        // Stepping past the match means that two equal key points need two shown points.
        j++;
    }
    return true;
}

// An edge of n points along a gentle wave, every other inner point smooth.
void fillWavyEdge(CTileGeometry& t, int e, int n) {
    // An edge stores its start vertex as point 0 but not its end, which is point 0 of the next
    // edge; the modulo leads from the last edge back to edge 0.
    const TilePoint a = t.edges[e][0];
    const TilePoint b = t.edges[(e + 1) % t.numberEdges][0];
    // n includes the start vertex, which stays as it is, so the loop writes n - 1 inner points.
    t.edgePointCount[e] = n;
    for (int j = 1; j < n; j++) {
        const float s = (float)j / n;
        t.edges[e][j] = TilePoint{a.h + s * (b.h - a.h), a.v + s * (b.v - a.v) + 0.01f * std::sin(s * 40)};
        // Odd points are smooth. With an even n the last point is smooth too, so each of the n
        // intervals touches a smooth point and takes part in smoothing.
        t.pointType[e][j] = (j % 2) ? kSmoothPoint : kCornerPoint;
    }
}

}  // namespace

TEST(NaturalSpline, PassesThroughItsPointsWithStraightEnds) {
    const SplinePair s[5] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}, {4, 1}};
    float M[5];
    // The solver takes the index of the last point and the evaluator the number of points, so the
    // same array goes in as 4 here and as 5 below.
    solveNaturalSpline(s, 4, M);
    EXPECT_EQ(M[0], 0.0f);
    EXPECT_EQ(M[4], 0.0f);
    for (int i = 0; i < 5; i++) EXPECT_NEAR(evalNaturalSpline(s, 5, M, s[i].t), s[i].y, 1e-5);
    // Continuity of the first derivative at an inner knot.
    const float e = 1e-3f;
    // One-sided differences over 0.001 stand for the slopes on either side of the knot. The second
    // derivative there is about 7.3, so even a perfect spline gives values about 0.007 apart,
    // which the tolerance of 0.02 allows.
    const float left = (evalNaturalSpline(s, 5, M, 2) - evalNaturalSpline(s, 5, M, 2 - e)) / e;
    const float right = (evalNaturalSpline(s, 5, M, 2 + e) - evalNaturalSpline(s, 5, M, 2)) / e;
    EXPECT_NEAR(left, right, 0.02);
    // Points on a line give the line.
    const SplinePair line[4] = {{0, 1}, {1, 3}, {2, 5}, {3, 7}};
    solveNaturalSpline(line, 3, M);
    // The points lie on y = 2t + 1, which gives 4 at t = 1.5; a line has no curvature, so the
    // inner coefficient is zero as well.
    EXPECT_NEAR(evalNaturalSpline(line, 4, M, 1.5f), 4.0f, 1e-5);
    EXPECT_NEAR(M[1], 0.0f, 1e-5);
    // Two points: straight.
    solveNaturalSpline(line, 1, M);
    EXPECT_NEAR(evalNaturalSpline(line, 2, M, 0.25f), 1.5f, 1e-6);
}

TEST(NaturalSpline, PredictedPointCounts) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    CTileGeometry& t = tile->m_masterTile;
    t.edgePointCount[0] = 5;
    const uint8_t types[5] = {kVertexPoint, kSmoothPoint, kSmoothPoint, kCornerPoint, kSmoothPoint};
    for (int j = 0; j < 5; j++) t.pointType[0][j] = types[j];
    // Smooth point 1 after a vertex: 2; point 2 after a smooth point: 1;
    // point 4 after a corner: 2.  5 intervals.
    EXPECT_EQ(countSplinePoints(t, 0, 6), 5 * 5 + 5);
    // A single segment adds nothing, so the control points alone are counted.
    EXPECT_EQ(countSplinePoints(t, 0, 1), 5);
    EXPECT_EQ(countSplinePoints(t, 1, 6), 1);
}

TEST_F(SplineSmoothing, OneSmoothPointBetweenVertexAndCorner) {
    const TilePoint in[3] = {{0, 0}, {0.5f, 0.25f}, {1, 0}};
    const uint8_t types[3] = {kVertexPoint, kSmoothPoint, kCornerPoint};
    TilePoint out[32];
    uint8_t outTypes[32];
    int n = -1;
    // The last argument is the room in the output arrays. Three points and two intervals of 5 new
    // points make 13, so the control points land at indices 0, 6 and 12. The count comes back both
    // as the result and through n, which starts at -1 to show that it is written.
    EXPECT_EQ(splineSmoothRuns(in, types, 3, out, outTypes, n, 6, 32), 13);
    ASSERT_EQ(n, 13);
    EXPECT_EQ(outTypes[0], kVertexPoint);
    EXPECT_EQ(outTypes[6], kSmoothPoint);
    EXPECT_EQ(outTypes[12], kCornerPoint);
    for (int k : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}) EXPECT_EQ(outTypes[k], kSplinePoint) << k;
    EXPECT_EQ(out[6].h, 0.5f);
    EXPECT_EQ(out[12].h, 1.0f);
    // The curve bulges through the smooth point.
    EXPECT_GT(out[3].v, 0.1f);
}

TEST_F(SplineSmoothing, RunsAndTheirEnds) {
    TilePoint out[64];
    uint8_t outTypes[64];
    int n = 0;
    {
        // A run ending at the last point: the spline ends there although it
        // is smooth.
        const TilePoint in[3] = {{0, 0}, {1, 1}, {2, 0}};
        const uint8_t types[3] = {kCornerPoint, kSmoothPoint, kSmoothPoint};
        splineSmoothRuns(in, types, 3, out, outTypes, n, 4, 64);
        // Both intervals are smoothed with 4 segments: 3 + 2 * 3 = 9.
        EXPECT_EQ(n, 9);
        EXPECT_EQ(out[n - 1].h, 2.0f);
        EXPECT_EQ(outTypes[n - 1], kSmoothPoint);
    }
    {
        // Two runs share the corner between them; it appears once.
        const TilePoint in[5] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}};
        const uint8_t types[5] = {kCornerPoint, kSmoothPoint, kCornerPoint, kSmoothPoint,
                                  kCornerPoint};
        splineSmoothRuns(in, types, 5, out, outTypes, n, 3, 64);
        // Five points and four intervals with 2 new points each make 13; a corner written by both
        // runs would make 14.
        EXPECT_EQ(n, 13);
        int corners = 0;
        for (int k = 0; k < n; k++)
            if (out[k].h == 2.0f && outTypes[k] == kCornerPoint) corners++;
        EXPECT_EQ(corners, 1);
    }
    {
        // Without smooth points the list passes unchanged; a smooth last
        // point makes a run with the point before it.
        const TilePoint in[3] = {{0, 0}, {1, 1}, {2, 0}};
        uint8_t types[3] = {kCornerPoint, kCornerPoint, kCornerPoint};
        splineSmoothRuns(in, types, 3, out, outTypes, n, 6, 64);
        EXPECT_EQ(n, 3);
        types[2] = kSmoothPoint;
        splineSmoothRuns(in, types, 3, out, outTypes, n, 6, 64);
        // Only the interval from point 1 to point 2 is smoothed, so 5 points join the 3 given
        // ones, while the first interval stays straight.
        EXPECT_EQ(n, 2 + 6);
    }
}

TEST_F(SplineSmoothing, KeepsEveryInputPointWhenTheOutputIsSmall) {
    const TilePoint in[5] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}};
    const uint8_t types[5] = {kVertexPoint, kSmoothPoint, kSmoothPoint, kSmoothPoint, kCornerPoint};
    TilePoint out[9];
    uint8_t outTypes[9];
    int n = 0;
    // Ten segments would need 5 + 4 * 9 = 41 slots, but 9 leave room for only 4 new points beside
    // the 5 given ones.
    splineSmoothRuns(in, types, 5, out, outTypes, n, 10, 9);
    EXPECT_EQ(n, 9);
    EXPECT_TRUE(keepsControlPoints(in, types, 5, out, outTypes, n));
    adaptiveSplineMode = true;
    splineSmoothRuns(in, types, 5, out, outTypes, n, 10, 9);
    // Even the adaptive minimum of 3 points per interval would need 5 + 4 * 3 = 17 slots, so here
    // too the limit has to win without costing a control point.
    EXPECT_LE(n, 9);
    EXPECT_TRUE(keepsControlPoints(in, types, 5, out, outTypes, n));
}

TEST_F(SplineSmoothing, AdaptiveIntervalsHoldThreeToThirtyOnePoints) {
    const TilePoint in[3] = {{0, 0}, {0.5f, 0.4f}, {1, 0}};
    const uint8_t types[3] = {kVertexPoint, kSmoothPoint, kCornerPoint};
    TilePoint out[128];
    uint8_t outTypes[128];
    int n = 0;
    adaptiveSplineMode = true;
    adaptiveSplineTolerance = 10;  // never split beyond the first level
    splineSmoothRuns(in, types, 3, out, outTypes, n, 6, 128);
    // Three points cut an interval into 4 parts and 31 points into 32, the two ends of the
    // adaptive range. The segment argument of 6 plays no part here, as it would give 13 points
    // rather than 9 or 65.
    EXPECT_EQ(n, 3 + 2 * 3);
    adaptiveSplineTolerance = 0.0001f;  // split to the full depth
    splineSmoothRuns(in, types, 3, out, outTypes, n, 6, 128);
    EXPECT_EQ(n, 3 + 2 * 31);
    EXPECT_TRUE(keepsControlPoints(in, types, 3, out, outTypes, n));
    // The generated points run along the curve in order.
    for (int k = 1; k < n; k++) EXPECT_GT(out[k].h, out[k - 1].h) << k;
}

TEST_F(SplineDisplayCopy, WithoutSmoothPointsTheDisplayIsTheKeyTile) {
    std::unique_ptr<CountingMirrorTile> tile(new CountingMirrorTile);
    test_tiles::shapeIndependentEdges(*tile, 5, 0.5f, false);
    tile->updateTile();
    // Comparing the raw bytes takes in the unused point slots as well, so the display tile has to
    // be a copy of the whole structure.
    EXPECT_EQ(std::memcmp(&tile->m_displayTile, &tile->m_masterTile, sizeof(CTileGeometry)), 0);
    EXPECT_EQ(tile->calls, 0) << "nothing is derived again";
    test_tiles::shapeIndependentEdges(*tile, 5, 0.5f, true);
    tile->updateTile();
    EXPECT_EQ(tile->calls, 1) << "the mirrored edges are rebuilt on the smoothed copy";
    EXPECT_GT(tile->m_displayTile.edgePointCount[0], tile->m_masterTile.edgePointCount[0]);
}

TEST_F(SplineDisplayCopy, DependentEdgesFollowTheSmoothedEdge) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    test_tiles::shapeIndependentEdges(*tile, 4, 0.5f, true);
    tile->updateTile();
    const CTileGeometry& d = tile->m_displayTile;
    const CTileGeometry& key = tile->m_masterTile;
    EXPECT_EQ(key.edgePointCount[0], 5) << "the key tile keeps its control points only";
    // 4 inner points, smooth at 1 and 3: all 4 intervals are in runs and
    // gain 5 spline points each.
    EXPECT_EQ(d.edgePointCount[0], 5 + 4 * 5);
    EXPECT_EQ(d.edgePointCount[2], d.edgePointCount[0]);
    const int n = d.edgePointCount[0];
    // Edge 2 is edge 0 moved by 0.3 in v and walked the other way, so with 25 points index 1 pairs
    // with 24. Index 0 is left out because each edge holds its own start vertex there, and n - 0
    // would lie past the end.
    for (int i = 1; i < n; i++) {
        EXPECT_NEAR(d.edges[2][n - i].h, d.edges[0][i].h, 1e-6);
        EXPECT_NEAR(d.edges[2][n - i].v, d.edges[0][i].v + 0.3f, 1e-6);
    }
    EXPECT_TRUE(keepsControlPoints(key.edges[0], key.pointType[0], key.edgePointCount[0],
                                   d.edges[0], d.pointType[0], n));
}

TEST_F(SplineDisplayCopy, CEdgeSmoothsItsFirstHalfOnly) {
    std::unique_ptr<SquareCCCC> tile(new SquareCCCC);
    CTileGeometry& t = tile->m_masterTile;
    // Of the five points the centre is index 2. The test sets points 1 and 2 only, since the
    // second half is derived from the first.
    t.edgePointCount[0] = 5;
    t.edges[0][1] = TilePoint{0.42f, 0.3f};
    t.edges[0][2] = TilePoint{0.5f, 0.35f};
    t.pointType[0][1] = kSmoothPoint;
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    const CTileGeometry& d = tile->m_displayTile;
    // The start vertex, 5 spline points, point 1, 5 more and the centre fill indices 0 to 12, and
    // the half turn adds 11 more.
    EXPECT_EQ(d.edgePointCount[0], 24);
    EXPECT_EQ(d.pointType[0][12], kFixedPoint) << "the centre sits in the middle";
    EXPECT_FLOAT_EQ(d.edges[0][12].h, 0.5f);
    // The second half is the half turn of the first.
    for (int j = 13; j < 24; j++) {
        // A half turn about the centre (0.5, 0.35) takes (h, v) to (1 - h, 0.7 - v). It pairs 13
        // with 11 and 23 with 1.
        EXPECT_NEAR(d.edges[0][j].h, 1.0f - d.edges[0][24 - j].h, 1e-6);
        EXPECT_NEAR(d.edges[0][j].v, 0.7f - d.edges[0][24 - j].v, 1e-6);
    }
}

TEST_F(SplineDisplayCopy, LongEdgesUseFewerSegments) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    fillWavyEdge(tile->m_masterTile, 0, 150);
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    const CTileGeometry& key = tile->m_masterTile;
    // Six segments would need 150 + 150 * 5 = 900 points. Within 599 there is room for 449 new
    // ones, one short of three per interval.
    ASSERT_GT(countSplinePoints(key, 0, 6), 599);
    const CTileGeometry& d = tile->m_displayTile;
    EXPECT_LE(d.edgePointCount[0], 599);
    int spline = 0;
    for (int j = 0; j < d.edgePointCount[0]; j++) spline += d.pointType[0][j] == kSplinePoint;
    EXPECT_GT(spline, 0) << "still smoothed, with fewer points per interval";
    EXPECT_TRUE(keepsControlPoints(key.edges[0], key.pointType[0], key.edgePointCount[0],
                                   d.edges[0], d.pointType[0], d.edgePointCount[0]));
}

TEST_F(SplineDisplayCopy, FullEdgeKeepsAllItsPoints) {
    // 600 points with smooth ones cannot get spline points within 600; the
    // edge is shown through its control points rather than losing any.
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    fillWavyEdge(tile->m_masterTile, 0, MAX_POINTS);
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    const CTileGeometry& key = tile->m_masterTile;
    const CTileGeometry& d = tile->m_displayTile;
    EXPECT_EQ(d.edgePointCount[0], MAX_POINTS);
    EXPECT_EQ(std::memcmp(d.edges[0], key.edges[0], sizeof(TilePoint) * MAX_POINTS), 0);
    EXPECT_EQ(d.edgePointCount[2], MAX_POINTS);
}

TEST_F(SplineDisplayCopy, AdaptiveModeStaysWithinTheEdge) {
    adaptiveSplineMode = true;
    adaptiveSplineTolerance = 0.001f;
    for (int n : {20, 100, 300, MAX_POINTS}) {
        // New tiles for each n keep the points of a longer or shorter edge from carrying over.
        std::unique_ptr<SquareCCCC> cTile(new SquareCCCC);
        std::unique_ptr<SquareTTTT> tTile(new SquareTTTT);
        for (CHeeschBase* tile : {(CHeeschBase*)cTile.get(), (CHeeschBase*)tTile.get()}) {
            fillWavyEdge(tile->m_masterTile, 0, n);
            tile->m_bGeometryChanged = 1;
            tile->updateTile();
            const CTileGeometry& key = tile->m_masterTile;
            const CTileGeometry& d = tile->m_displayTile;
            EXPECT_LE(d.edgePointCount[0], MAX_POINTS) << n;
            // On a 2-fold edge only the points up to and including the centre are smoothed, so
            // just those are looked for: with 20 points, indices 0 to 10.
            const int half = key.edgeType[0] == k2FoldEdge ? key.edgePointCount[0] / 2 + 1
                                                           : key.edgePointCount[0];
            EXPECT_TRUE(keepsControlPoints(key.edges[0], key.pointType[0], half, d.edges[0],
                                           d.pointType[0], d.edgePointCount[0]))
                << "type " << tile->getTileType() << " with " << n << " points";
        }
    }
}

TEST_F(SplineDisplayCopy, StatsArePrinted) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    test_tiles::shapeIndependentEdges(*tile, 4, 0.5f, true);
    tile->updateTile();
    testing::internal::CaptureStdout();
    tile->printSplineStats();
    const std::string text = testing::internal::GetCapturedStdout();
    // The three classes add up to 24 because the start vertex counts in the total only. The text
    // must match down to the padding of its columns.
    EXPECT_NE(text.find(" Edge = 0, total =  25, Sharp =   2, Smooth =   2, Spline =  20,"),
              std::string::npos)
        << text;
}
