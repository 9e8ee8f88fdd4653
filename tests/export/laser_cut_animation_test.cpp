// The laser-cutter animation's state without a window: its end and clock,
// its steps, the cutting order, the burn spots, the power the gauge shows
// for a colour, and the timing it keeps for the edge being cut.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "base/Clock.h"
#include "export/CLaserCutAnimation.h"
#include "export/LaserCutProgress.h"
#include "geometry/CEdgesList.h"
#include "tools/FigureTools.h"

namespace {

// The expected areas and the largest radius below are computed in double with this value, which
// leaves the tolerances to cover only the float radius that a spot reports.
const double kPi = 3.141592653589793;

// A list of `count` straight edges, each of `points` points 0.01 apart,
// one row of edges above the other.
CEdgeLists* straightEdges(int count, int points = 2) {
    // The list is allocated with new and returned bare. Each test either passes it straight to an
    // animation's constructor or keeps it in a unique_ptr and gives the animation nullptr, never
    // both.
    CEdgeLists* lists = new CEdgeLists();
    for (int e = 0; e < count; e++) {
        const int i = lists->createNewEdge();
        // Neighbouring points differ by 0.01 in x alone, so an edge of n points is (n - 1) * 0.01
        // long: 3 points give 0.02 and 40 points give 0.39, totals the timing tests rely on.
        for (int p = 0; p < points; p++) lists->AddPointToEdge(0.01f * p, 0.001f * e, 0, i);
    }
    return lists;
}

// A spot reports a radius, but it grows and shrinks by fixed amounts of area, so the tests convert
// before they compare.
double area(const laserHotSpotTool* spot) { return kPi * spot->getRadius() * spot->getRadius(); }

// The speed multiplier and the animation clock are globals shared with other tests. Each test
// starts at multiplier 1, where a step waits 30 ms, and at clock 5000. The multiplier is put back
// afterwards because a test here changes it.
class LaserCutAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedSpeed = waitTimeMultiplier;
        waitTimeMultiplier = 1;
        animation_clock = 5000;
    }
    void TearDown() override { waitTimeMultiplier = m_savedSpeed; }
    float m_savedSpeed = 1;
};

}  // namespace

TEST_F(LaserCutAnimationTest, EndIsTwiceTheEdgesPlusOneAndFinishesOnlyBackHome) {
    for (int edges : {0, 1, 3, 17, 1000}) {
        SCOPED_TRACE(edges);
        CLaserCutAnimation a(straightEdges(edges), false);
        EXPECT_FLOAT_EQ(a.getEnd(), 2.0f * edges + 1);
        EXPECT_FLOAT_EQ(a.getProgress(), 0);
        EXPECT_FLOAT_EQ(a.getStep(), 0.025f);
        EXPECT_EQ(a.getMode(), 2);
        EXPECT_EQ(a.getGlowSpotCount(), 0);
        // The move back home (phase 2E) has not finished at its last tick
        // before the end; the tick that reaches the end is clamped there.
        a.setProgress(2.0f * edges + 0.99f);
        EXPECT_FALSE(a.isFinished());
        a.setStep(0.5f);
        a.restart();
        // Only 0.01 is left before the end, less than a step, so the equality below holds only if
        // tick() clamps. With one edge, 2.99 plus a step of 0.5 would otherwise give 3.49 instead
        // of 3.
        a.setProgress(2.0f * edges + 0.99f);
        EXPECT_TRUE(a.tick());
        EXPECT_TRUE(a.isFinished());
        EXPECT_FLOAT_EQ(a.getProgress(), a.getEnd());
        // A second is far more than the 30 ms wait, so the false that follows comes from the
        // animation being finished and not from a pending deadline.
        advanceClock(1000);
        EXPECT_FALSE(a.tick()) << "a finished animation stays where it is";
    }
}

TEST_F(LaserCutAnimationTest, TicksOnceTheDeadlineHasPassed) {
    CLaserCutAnimation a(straightEdges(2), false);
    a.restart();
    // The first tick after a restart is due at once, without the clock moving.
    ASSERT_TRUE(a.tick());
    EXPECT_FLOAT_EQ(a.getProgress(), 0.025f);
    EXPECT_FALSE(a.tick()) << "the next step waits 30 ms";
    advanceClock(29);
    EXPECT_FALSE(a.tick());
    advanceClock(1);
    EXPECT_TRUE(a.tick());
    EXPECT_FLOAT_EQ(a.getProgress(), 0.05f);
    // At twice the speed multiplier a step waits 60 ms.
    waitTimeMultiplier = 2;
    // The running wait was fixed by the previous tick at multiplier 1, so 30 ms still end it. The
    // tick that follows is the first to set a deadline of 60 ms.
    advanceClock(30);
    ASSERT_TRUE(a.tick());
    advanceClock(59);
    EXPECT_FALSE(a.tick());
    advanceClock(1);
    EXPECT_TRUE(a.tick());
}

TEST_F(LaserCutAnimationTest, StepsOutsideTheirRangeBecomeAHalf) {
    struct Case {
        float asked, kept;
    };
    // The upper bound 1 is itself outside the range, and the lower limit lies between 0.0000001
    // and 0.00001. NAN must be replaced too, although every ordered comparison with it is false.
    const Case cases[] = {{0.25f, 0.25f}, {0.999f, 0.999f}, {0.00001f, 0.00001f}, {1, 0.5f},
                          {2, 0.5f},      {0.0000001f, 0.5f}, {0, 0.5f},          {-0.1f, 0.5f},
                          {NAN, 0.5f}};
    CLaserCutAnimation a(nullptr, false);
    for (const Case& c : cases) {
        a.setStep(c.asked);
        EXPECT_FLOAT_EQ(a.getStep(), c.kept) << c.asked;
    }
}

TEST_F(LaserCutAnimationTest, NextEdgeSkipsToTheNextWholePhaseAtMostTheEnd) {
    struct Case {
        float from, to;
    };
    // A progress already on a whole number moves on a full phase, as 3 to 4, while 7 stays because
    // it is the end for three edges (2 * 3 + 1).
    const Case cases[] = {{0, 1}, {0.3f, 1}, {2.99f, 3}, {3, 4}, {6.5f, 7}, {7, 7}};
    CLaserCutAnimation a(straightEdges(3), false);  // end 7
    for (const Case& c : cases) {
        a.setProgress(c.from);
        a.nextEdge();
        EXPECT_FLOAT_EQ(a.getProgress(), c.to) << c.from;
    }
}

TEST_F(LaserCutAnimationTest, RandomOrderCutsEveryEdgeOnce) {
    for (int edges : {1, 2, 50, 1000}) {
        CLaserCutAnimation a(straightEdges(edges), true);
        // The set drops repeats, so a size equal to the edge count, with each entry in range,
        // proves the order is a permutation.
        std::set<int> seen;
        for (int k = 0; k < edges; k++) {
            const int e = a.getEdgeOrder(k);
            EXPECT_GE(e, 0);
            EXPECT_LT(e, edges);
            seen.insert(e);
        }
        EXPECT_EQ((int)seen.size(), edges);
    }
    CLaserCutAnimation plain(straightEdges(5), false);
    // Without shuffling the whole table is the identity, even past the five edges of this list. An
    // index outside the table gives -1.
    for (int k = 0; k < kLaserEdgeOrderSize; k++) EXPECT_EQ(plain.getEdgeOrder(k), k);
    EXPECT_EQ(plain.getEdgeOrder(-1), -1);
    EXPECT_EQ(plain.getEdgeOrder(kLaserEdgeOrderSize), -1);
}

TEST_F(LaserCutAnimationTest, APausedHeadGrowsOneSpotThatShrinksToAMarkAfterwards) {
    CLaserCutAnimation a(nullptr, false);
    a.updateGlowSpots(0.3f, 0.4f, true);
    ASSERT_EQ(a.getGlowSpotCount(), 1);
    EXPECT_FLOAT_EQ(a.getGlowSpot(0)->getRadius(), 0.005f);
    // Each paused frame at the same place adds 0.0005 of area.
    double expected = area(a.getGlowSpot(0));
    for (int frame = 0; frame < 20; frame++) {
        a.updateGlowSpots(0.3f, 0.4f, true);
        expected += 0.0005;
        ASSERT_EQ(a.getGlowSpotCount(), 1);
        EXPECT_NEAR(area(a.getGlowSpot(0)), expected, 1e-6) << frame;
    }
    // Running again, each frame takes 0.001 of area away until less than
    // 0.001 is left; then the mark stays.
    int frames = 0;
    while (area(a.getGlowSpot(0)) >= 0.001 && frames < 100) {
        const double before = area(a.getGlowSpot(0));
        a.updateGlowSpots(-1, -1, false);
        EXPECT_NEAR(area(a.getGlowSpot(0)), before - 0.001, 1e-6);
        frames++;
    }
    // The area starts at pi * 0.005 * 0.005, about 0.0000785, and 20 paused frames bring it to
    // 0.0100785. Nine frames leave 0.0010785, still enough to shrink, and the tenth leaves
    // 0.0000785, the mark.
    EXPECT_EQ(frames, 10);
    const float mark = a.getGlowSpot(0)->getRadius();
    EXPECT_GT(mark, 0);
    for (int i = 0; i < 5; i++) a.updateGlowSpots(-1, -1, false);
    EXPECT_FLOAT_EQ(a.getGlowSpot(0)->getRadius(), mark);
    // The largest radius is that of the peak area, about 0.0566, and shrinking does not lower it.
    EXPECT_FLOAT_EQ(a.getGlowSpot(0)->getLargestRadius(),
                    (float)std::sqrt((kPi * 0.005 * 0.005 + 20 * 0.0005) / kPi));
}

TEST_F(LaserCutAnimationTest, TheTwoHundredAndFiftyFirstPlaceGrowsTheLastSpot) {
    CLaserCutAnimation a(nullptr, false);
    // Each call burns at a new x, 0.001 from the last, so each adds a spot until the table is
    // full.
    for (int i = 0; i < MAX_GLOW_SPOTS; i++) a.updateGlowSpots(0.001f * i, 0.5f, true);
    ASSERT_EQ(a.getGlowSpotCount(), MAX_GLOW_SPOTS);
    const double lastBefore = area(a.getGlowSpot(MAX_GLOW_SPOTS - 1));
    const double firstBefore = area(a.getGlowSpot(0));
    a.updateGlowSpots(0.9f, 0.9f, true);
    EXPECT_EQ(a.getGlowSpotCount(), MAX_GLOW_SPOTS) << "no 251st spot";
    // The last spot takes the added area but keeps its own position.
    EXPECT_FALSE(a.getGlowSpot(MAX_GLOW_SPOTS - 1)->isAt(0.9f, 0.9f));
    EXPECT_NEAR(area(a.getGlowSpot(MAX_GLOW_SPOTS - 1)), lastBefore + 0.0005, 1e-7);
    // The others are not burning: a new spot's area is below 0.001, so they
    // keep their radius.
    EXPECT_NEAR(area(a.getGlowSpot(0)), firstBefore, 1e-9);
}

TEST_F(LaserCutAnimationTest, GaugePowerFollowsTheColourCut) {
    struct Case {
        float rgb[3];
        float level;
    };
    // Red and blue give power only when the other channels are zero: 0.01 of another one already
    // drops the level to 0, as for black and the greys.
    const Case cases[] = {{{1, 0, 0}, 0.4f},      {{0, 0, 1}, 1.0f},   {{0.1f, 0.1f, 0.1f}, 0},
                          {{0, 0, 0}, 0},         {{1, 0, 0.01f}, 0},  {{0, 0.01f, 1}, 0},
                          {{0.5f, 0.5f, 0.5f}, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(laserPowerLevel(c.rgb), c.level) << c.rgb[0] << " " << c.rgb[1] << " " << c.rgb[2];
}

TEST_F(LaserCutAnimationTest, LengthsOfTheLongestEdgeFitTheTable) {
    std::unique_ptr<CEdgeLists> lists(straightEdges(1, MAX_EDGE_POINTS));
    const CEdgeRecord* e = lists->getEdgeRecord(0);
    ASSERT_EQ(e->pointCount, MAX_EDGE_POINTS);
    CLaserCutAnimation a(nullptr, false);
    ASSERT_TRUE(a.takeCutKey(0, e->points, e->pointCount));
    EXPECT_NEAR(a.segmentTotal(), 0.01 * (MAX_EDGE_POINTS - 1), 1e-3);
    // A polyline of n points has n - 1 segments, so the last length sits at index MAX_EDGE_POINTS
    // - 2.
    EXPECT_NEAR(a.segmentLengths()[MAX_EDGE_POINTS - 2], 0.01, 1e-5);
    EXPECT_FALSE(a.takeCutKey(0, e->points, e->pointCount)) << "computed once per edge";
}

TEST_F(LaserCutAnimationTest, RestartForgetsTheEdgeAndMoveBeingTimed) {
    // A run that ended on edge 4 keeps its key and lengths; a restarted run
    // (or a new one) whose first edge is edge 4 of other points computes
    // them afresh.
    std::unique_ptr<CEdgeLists> shortEdge(straightEdges(1, 3));
    std::unique_ptr<CEdgeLists> longEdge(straightEdges(1, 40));
    CLaserCutAnimation a(nullptr, false);
    ASSERT_TRUE(a.takeCutKey(4, shortEdge->getEdgeRecord(0)->points, 3));
    EXPECT_TRUE(a.takeMoveKey(4));
    EXPECT_NEAR(a.segmentTotal(), 0.02, 1e-6);
    a.restart();
    EXPECT_EQ(a.cutKey(), -1);
    EXPECT_EQ(a.moveKey(), -1);
    // The key is 4 again but the points differ. Had restart() kept the key, this call would return
    // false and the total would stay 0.02.
    EXPECT_TRUE(a.takeCutKey(4, longEdge->getEdgeRecord(0)->points, 40));
    EXPECT_NEAR(a.segmentTotal(), 0.39, 1e-5);
    EXPECT_TRUE(a.takeMoveKey(4));
    CLaserCutAnimation fresh(nullptr, false);
    EXPECT_EQ(fresh.cutKey(), -1);
    EXPECT_TRUE(fresh.takeCutKey(4, shortEdge->getEdgeRecord(0)->points, 3));
    EXPECT_NEAR(fresh.segmentTotal(), 0.02, 1e-6);
}

TEST_F(LaserCutAnimationTest, PointAlongThePolylineByLength) {
    const TilePoint pts[4] = {{0, 0}, {0.1f, 0}, {0.1f, 0.3f}, {0.2f, 0.3f}};
    float lengths[3];
    const float total = computeSegmentLengths(pts, 4, lengths);
    ASSERT_NEAR(total, 0.5f, 1e-6);
    struct Case {
        float f;
        float x, y;
        int whole;
    };
    // The fraction is of total length, not of point count. The segments are 0.1, 0.3 and 0.1 long,
    // so 0.5 means 0.25 along: one whole segment, then 0.15 up the second, at (0.1, 0.15). Landing
    // exactly on a corner counts the segment before it as whole, as 0.2 and 1 show.
    const Case cases[] = {{0, 0, 0, 0},          {0.1f, 0.05f, 0, 0}, {0.2f, 0.1f, 0, 1},
                          {0.5f, 0.1f, 0.15f, 1}, {0.9f, 0.15f, 0.3f, 2}, {1, 0.2f, 0.3f, 3}};
    for (const Case& c : cases) {
        // No case expects -1, so a call that left the count unset would fail.
        int whole = -1;
        const TilePoint p = pointAlongPolyline(pts, 4, lengths, total, c.f, &whole);
        EXPECT_NEAR(p.h, c.x, 1e-5) << c.f;
        EXPECT_NEAR(p.v, c.y, 1e-5) << c.f;
        EXPECT_EQ(whole, c.whole) << c.f;
    }
}
