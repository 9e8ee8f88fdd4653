// The tile's animation state machines, run under the pseudo clock: every
// step is taken exactly when its deadline comes, so the tests see the waits
// the machines set and never wall time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/Clock.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tile/TestTiles.h"

namespace {

// Sets the global clock and wait multiplier for one test and puts them back when the test's scope
// ends, also when an ASSERT leaves it early. Declare it before changing either global.
struct ClockReset {
    ClockReset() {
        // Starting at 1000 instead of 0 makes a deadline of 0 one that has already passed, which
        // startGrowthOf relies on for its first step.
        animation_clock = 1000;
        waitTimeMultiplier = 1.0f;
    }
    ~ClockReset() {
        animation_clock = 0;
        waitTimeMultiplier = 1.0f;
    }
};

// Moves the clock to the deadline and takes the step; answers the wait the
// step set (its new deadline minus the clock).
unsigned int stepAtDeadline(uint32_t& deadline, const std::function<bool()>& step) {
    // The deadline is taken by reference because the step moves it. A deadline already passed
    // leaves the clock alone, so the clock never runs backward. A step that sets no new wait after
    // the clock was moved gives 0.
    if (!hasClockPassed(deadline)) animation_clock = deadline;
    EXPECT_TRUE(step());
    return deadline - animation_clock;
}

// A tile record with four T edges: a rectangle `length` wide and 1 high,
// edge 0 along y = 0 with a point at every quarter.
void rectangleRecord(CHeeschBase& tile, float length) {
    // The record is written straight into the display copy, which is the one the trace tests read,
    // and the master tile is left untouched.
    CTileGeometry& t = tile.m_displayTile;
    const TilePoint corners[4] = {{0, 0}, {length, 0}, {length, 1}, {0, 1}};
    t.numberEdges = 4;
    for (int i = 0; i < 4; i++) {
        t.edges[i][0] = corners[i];
        t.edgePointCount[i] = 1;
        t.edgeType[i] = kTranslationEdge;
        t.associatedEdge[i] = (i + 2) % 4;
    }
    // The count includes the edge's starting vertex, so three inner points make 4. For a length of
    // 2 they lie at x = 0.5, 1 and 1.5.
    t.edgePointCount[0] = 4;
    for (int j = 1; j < 4; j++) t.edges[0][j] = TilePoint{length * j / 4, 0};
    // Clearing the flag marks the display copy as current, since it was filled by hand and not
    // derived from the master tile.
    tile.m_bGeometryChanged = 0;
}

}  // namespace

// ---- explain labels ------------------------------------------------------------

TEST(ExplainLabels, PairCountsFollowEdgeRelations) {
    struct Case {
        const char* what;
        int types[6];
        int partners[6];
        int edges;
        int pairs;
    };
    // An edge that is its own partner counts as one pair, and two edges that name each other count
    // as one together. The second case has edge 0 alone, 1 with 3 and 2 with 4, which makes 3.
    const Case cases[] = {
        {"TTTT", {0, 0, 0, 0}, {2, 3, 0, 1}, 4, 2},
        {"one C edge and four T edges", {k2FoldEdge, 0, 0, 0, 0}, {0, 3, 4, 1, 2}, 5, 3},
        {"CCCC", {1, 1, 1, 1}, {0, 1, 2, 3}, 4, 4},
    };
    for (const Case& c : cases) {
        CHeeschBase tile;
        tile.m_masterTile.numberEdges = c.edges;
        tile.setEdgeRelations(c.edges, c.types, c.partners);
        EXPECT_EQ(tile.getExplainStepCount(), c.pairs) << c.what;
    }
    // Mirror types: 3, or 4 for the two types whose C edges pair by mirrors.
    const int mirrorCodes[][2] = {{4140, 3}, {6130, 3}, {3160, 4}, {3180, 4}};
    for (const auto& m : mirrorCodes) {
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(m[0]));
        ASSERT_TRUE(tile) << m[0];
        // Makes sure that the code in the table really has mirrors, so that the count below tests
        // the mirror rule and not the pairing rule above.
        ASSERT_GT(tile->getNumberMirrors(), 0) << m[0];
        EXPECT_EQ(tile->getExplainStepCount(), m[1]) << m[0];
    }
}

TEST(ExplainLabels, PairsMoveThenRestAndTheWalkStops) {
    ClockReset clock;
    auto tile = std::make_unique<test_tiles::SquareTTTT>();
    tile->startExplainLabels(false);
    EXPECT_EQ(tile->m_explainSteps, 2.0f);
    EXPECT_EQ(tile->getExplainLabelStep(), 0);  // at rest before pair 1: none yet shown
    // Holds the step numbers at which a rest began, so its size is also the number of the pair
    // that has just arrived, which is what getExplainLabelStep must answer during that rest.
    std::vector<int> restsAt;
    int steps = 0;
    while (tile->m_bExplainLabels && steps < 1000) {
        const unsigned wait = stepAtDeadline(tile->m_explainDeadline, [&] { return tile->stepExplainLabels(); });
        steps++;
        // The step that ends the walk has no following wait to check, so its result is left out of
        // the checks below.
        if (!tile->m_bExplainLabels) break;
        if (wait == 400) {
            restsAt.push_back(steps);
            EXPECT_EQ(tile->getExplainLabelStep(), (int)restsAt.size()) << steps;
        } else {
            EXPECT_EQ(wait, 14u);
            EXPECT_EQ(tile->getExplainLabelStep(), 0) << "moving at step " << steps;
        }
    }
    // Each pair moves for 100 steps and then rests; the next step ends the walk.
    EXPECT_EQ(restsAt, (std::vector<int>{100, 200}));
    EXPECT_EQ(steps, 201);
    EXPECT_FALSE(tile->m_bExplainLabels);
    // A finished walk keeps its progress at 1 but drops its step count to 0. The looping walk in
    // the next test goes back to progress 0 instead.
    EXPECT_EQ(tile->m_explainProgress, 1.0f);
    EXPECT_EQ(tile->m_explainSteps, 0.0f);
    EXPECT_EQ(tile->getExplainLabelStep(), 0);
}

TEST(ExplainLabels, LoopStartsAgainAndStepsWaitForTheirDeadline) {
    ClockReset clock;
    auto tile = std::make_unique<test_tiles::SquareTTTT>();
    tile->startExplainLabels(true);
    // The single walk ends on step 201, so the same number of steps brings a looping walk exactly
    // to its restart. The clock then stands before the new deadline, which the last check uses.
    for (int i = 0; i < 201; i++)
        stepAtDeadline(tile->m_explainDeadline, [&] { return tile->stepExplainLabels(); });
    EXPECT_TRUE(tile->m_bExplainLabels);
    EXPECT_EQ(tile->m_explainProgress, 0.0f);
    EXPECT_EQ(tile->getExplainPairIndex(), 0);
    // Before the deadline a step does nothing.
    EXPECT_FALSE(tile->stepExplainLabels());
}

// ---- growth --------------------------------------------------------------------

namespace {

struct GrowthEvent {
    float shown;
    unsigned wait;
    bool operator==(const GrowthEvent& o) const { return shown == o.shown && wait == o.wait; }
};

// Sets the growth state by hand, so that a test picks the number of copies itself instead of
// getting it from a view. A rate of 0.025 copies a step means 40 steps for each copy, and the
// deadline of 0 makes the first step due at once.
void startGrowthOf(CHeeschBase& tile, int copies, bool playOnce) {
    tile.m_lastOrderNumber = (int16_t)copies;
    tile.m_growthShown = 0;
    tile.m_growthRate = 0.025f;
    tile.m_bGrowing = 1;
    tile.m_bGrowthPlayOnce = playOnce;
    tile.m_bGrowthAccelerate = 1;
    tile.m_growthDeadline = 0;
}

}  // namespace

TEST(Growth, TwelveCopiesGrowHoldShrinkHoldAndGrowAgain) {
    ClockReset clock;
    CHeeschBase tile;
    startGrowthOf(tile, 12, false);
    std::vector<GrowthEvent> events;  // every wait longer than a step
    std::vector<int> stepsBetween;
    int steps = 0;
    // 27 events cover one full cycle and a little more: 12 copies appear, one hold, 12 copies go,
    // one hold, and the first copy appears again.
    while (events.size() < 27) {
        const unsigned wait = stepAtDeadline(tile.m_growthDeadline, [&] { return tile.stepTessellationGrowth(); });
        steps++;
        // 14 is the plain wait between two steps, so any other wait marks a whole copy reached or
        // a turn. The step count starts again there to measure the distance between events.
        if (wait != 14) {
            events.push_back({tile.m_growthShown, wait});
            stepsBetween.push_back(steps);
            steps = 0;
        }
    }
    std::vector<GrowthEvent> expected;
    for (int n = 1; n <= 12; n++) expected.push_back({(float)n, 200});
    // The full count appears twice in a row: reaching 12 rests for 200 like any other copy, and
    // the next step only turns the direction and holds for 2000.
    expected.push_back({12, 2000});
    for (int n = 11; n >= 0; n--) expected.push_back({(float)n, 200});
    expected.push_back({0, 2000});
    expected.push_back({1, 200});
    EXPECT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size() && i < events.size(); i++) {
        EXPECT_EQ(events[i].shown, expected[i].shown) << i;
        EXPECT_EQ(events[i].wait, expected[i].wait) << i;
    }
    // Forty steps per copy; the turn at either end takes one more step.
    for (size_t i = 0; i < stepsBetween.size(); i++) {
        const bool turn = expected[i].wait == 2000;
        EXPECT_EQ(stepsBetween[i], turn ? 1 : 40) << i;
    }
    EXPECT_TRUE(tile.m_bGrowing);
}

TEST(Growth, PlayOnceSpeedsUpFromTheSixthCopyAndStopsAtFullSize) {
    ClockReset clock;
    CHeeschBase tile;
    startGrowthOf(tile, 200, true);
    int steps = 0;
    float maxRate = 0;
    unsigned longestWaitAfterSixth = 0;
    while (tile.m_bGrowing && steps < 100000) {
        // The count is read before the step, so a value above 5 means that the step worked on the
        // sixth copy or a later one. From there on no rest of 200 may come between copies.
        const float before = tile.m_growthShown;
        const unsigned wait = stepAtDeadline(tile.m_growthDeadline, [&] { return tile.stepTessellationGrowth(); });
        steps++;
        if (tile.m_growthRate > maxRate) maxRate = tile.m_growthRate;
        if (tile.m_bGrowing && before > 5) {
            if (wait > longestWaitAfterSixth) longestWaitAfterSixth = wait;
            EXPECT_GE(tile.m_growthRate, 0.025f);
        }
    }
    EXPECT_FALSE(tile.m_bGrowing);
    EXPECT_EQ(tile.m_growthShown, -1.0f);  // everything shown
    // The rate climbs from 0.025 to ten times that and may pass 0.25 only by a little, so it has
    // to stop rising once it gets there.
    EXPECT_GE(maxRate, 0.25f);
    EXPECT_LT(maxRate, 0.2506f);
    EXPECT_EQ(longestWaitAfterSixth, 14u);
    // Far fewer steps than the 40 a copy of the plain growth takes.
    EXPECT_LT(steps, 200 * 40 / 4);
}

TEST(Growth, FractionIsOneWhenNoCopyIsOrdered) {
    CHeeschBase tile;
    tile.m_bGrowing = 1;
    tile.m_growthShown = 0;
    // With -1 or 0 as the last order number there is nothing to divide by, so the fraction must be
    // 1 even while the growth runs. With 8 copies ordered and 2 shown it is 2 / 8 = 0.25.
    for (int last : {-1, 0}) {
        tile.m_lastOrderNumber = (int16_t)last;
        EXPECT_EQ(tile.getGrowthFraction(), 1.0f) << last;
    }
    tile.m_lastOrderNumber = 8;
    tile.m_growthShown = 2;
    EXPECT_EQ(tile.getGrowthFraction(), 0.25f);
    tile.stopTessellationGrowth();
    EXPECT_EQ(tile.getGrowthFraction(), 1.0f);
    EXPECT_EQ(tile.m_growthShown, -1.0f);
}

TEST(Growth, StartOrdersTheCopiesOfTheViewAndWaitsPlainly) {
    ClockReset clock;
    // The multiplier must not touch the growth's starting delay: the deadline below is the clock
    // plus 500, where a scaled wait would give 1500. The pencil trace does scale its waits.
    waitTimeMultiplier = 3;
    auto tile = std::make_unique<test_tiles::SquareTTTT>();
    tile->updateTile();
    tile->startTessellationGrowth(-1, -1, 2, 2, false, false, 500, true);
    EXPECT_TRUE(tile->m_bGrowing);
    EXPECT_EQ(tile->m_growthShown, 0.0f);
    EXPECT_EQ(tile->m_growthRate, 0.025f);
    EXPECT_GT(tile->m_lastOrderNumber, 4);
    EXPECT_EQ(tile->m_growthDeadline, animation_clock + 500);
}

// ---- collecting labels and the fade ------------------------------------------------

TEST(CollectLabels, CreepsToOneAndKeepsRunning) {
    ClockReset clock;
    // The wait stays 30 although the multiplier is 2, so this animation ignores the speed setting.
    waitTimeMultiplier = 2;  // plain waits
    CHeeschBase tile;
    tile.startCollectLabels();
    int steps = 0;
    while (tile.m_collectProgress < 1 && steps < 1000) {
        EXPECT_EQ(stepAtDeadline(tile.m_collectDeadline, [&] { return tile.stepCollectLabels(); }), 30u);
        steps++;
    }
    // About 200 steps from 0 to 1 is 0.005 a step. One step either way is allowed because the
    // rounding of the summed floats decides when 1 is reached.
    EXPECT_NEAR(steps, 200, 1);
    // One more step after the end must still be taken but leave the progress at exactly 1. The
    // labels stay on until stopCollectLabels is called.
    stepAtDeadline(tile.m_collectDeadline, [&] { return tile.stepCollectLabels(); });
    EXPECT_EQ(tile.m_collectProgress, 1.0f);
    EXPECT_TRUE(tile.m_bCollectLabels);
    tile.stopCollectLabels();
    EXPECT_FALSE(tile.m_bCollectLabels);
}

TEST(Fade, FiftyStepsEachWay) {
    ClockReset clock;
    CHeeschBase tile;
    for (bool in : {true, false}) {
        tile.startFade(in);
        EXPECT_EQ(tile.m_fadeValue, in ? 0.0f : 1.0f);
        int steps = 0;
        while (tile.isFading() && steps < 1000) {
            EXPECT_EQ(stepAtDeadline(tile.m_fadeDeadline, [&] { return tile.stepFade(); }), 14u);
            steps++;
        }
        EXPECT_EQ(steps, 50) << in;
        // The comparison is exact, so the last of the fifty steps has to land on the end value
        // itself, with no rounding left over from the steps before.
        EXPECT_EQ(tile.m_fadeValue, in ? 1.0f : 0.0f);
    }
}

// ---- pencil trace ----------------------------------------------------------------------

TEST(PencilTrace, StepSizeFollowsEdgeLengthAndSpeed) {
    ClockReset clock;
    struct Case {
        float length, multiplier, step;
    };
    // About 0.004 world units per step, at least five steps, and never a
    // step below 0.001 (that becomes 0.002).
    const Case cases[] = {{0.01f, 1, 0.2f},  {0.01f, 2, 0.2f},  {4, 1, 0.001f},
                          {4, 2, 0.002f},    {8, 1, 0.002f},    {8, 2, 0.002f},
                          {0.4f, 1, 0.01f},  {0.4f, 2, 0.005f}};
    for (const Case& c : cases) {
        waitTimeMultiplier = c.multiplier;
        CHeeschBase tile;
        rectangleRecord(tile, c.length);
        tile.m_tracePhase = 2;
        tile.m_traceEdgeFraction = 0.5f;
        PencilTracePosition pos;
        // Asking for the position also sets m_traceStep for the edge the pencil is on, so the call
        // must come before the step is checked.
        ASSERT_TRUE(tile.getPencilTracePosition(pos));
        EXPECT_FLOAT_EQ(tile.m_traceStep, c.step) << c.length << " x" << c.multiplier;
        EXPECT_NEAR(pos.x, c.length / 2, 1e-5f);
        EXPECT_EQ(pos.y, 0.0f);
    }
}

TEST(PencilTrace, PositionWalksTheEdgeSegments) {
    CHeeschBase tile;
    rectangleRecord(tile, 2);
    struct Case {
        int phase;
        float fraction;
        float x, y;
        int passed;
        bool shown;
        int edge, lastDrawn;
    };
    // The phase divided by 4 gives the edge and the remainder its stage: 0 resting at the start, 1
    // about to draw, 2 moving, 3 complete. The last phase, 8, stays on edge 1 because edges 2 and
    // 3 are partners of 0 and 1. In the third case 0.375 of length 2 is x = 0.75, between point 1
    // at 0.5 and point 2 at 1, so point 1 was passed.
    const Case cases[] = {
        {0, 0, 0, 0, -1, false, 0, -1},       // before the first edge
        {1, 0, 0, 0, -1, true, 0, -1},        // about to draw edge 0
        {2, 0.375f, 0.75f, 0, 1, true, 0, -1},  // inside the second segment
        {2, 0.9999995f, 2, 0, -1, true, 0, -1},  // at the end
        {3, 1, 2, 0, -1, true, 0, 0},         // edge 0 complete
        {4, 0, 2, 0, -1, true, 1, 0},         // resting at edge 1's start
        {6, 0.5f, 2, 0.5f, 0, true, 1, 0},    // half way up edge 1
        {8, 0, 2, 1, -1, false, 1, 1},        // after the last edge
    };
    for (const Case& c : cases) {
        tile.m_tracePhase = c.phase;
        tile.m_traceEdgeFraction = c.fraction;
        PencilTracePosition pos;
        ASSERT_TRUE(tile.getPencilTracePosition(pos));
        EXPECT_EQ(pos.edge, c.edge) << c.phase;
        EXPECT_EQ(pos.lastDrawn, c.lastDrawn) << c.phase;
        EXPECT_EQ(pos.shown, c.shown) << c.phase;
        // After the last edge the pencil is not shown, so its position and passed point are not
        // checked there.
        if (c.phase < 8) {
            EXPECT_NEAR(pos.x, c.x, 1e-5f) << c.phase;
            EXPECT_NEAR(pos.y, c.y, 1e-5f) << c.phase;
            EXPECT_EQ(pos.passedPoint, c.passed) << c.phase;
        }
    }
}

namespace {

struct TraceRun {
    std::vector<int> phases;  // each phase entered, in order
    bool finished = false;
};

// Runs the trace with a fixed step of a quarter edge until it finishes or
// has entered `limit` phases.
TraceRun runTrace(CHeeschBase& tile, bool playOnce, bool backward, size_t limit) {
    tile.startPencilTrace(playOnce, backward, 0);
    TraceRun run;
    run.phases.push_back(tile.m_tracePhase);
    for (int guard = 0; guard < 10000 && run.phases.size() < limit; guard++) {
        // Set again before every step, because the tile works out its own step from the edge
        // length. A quarter makes the movement along an edge a few steps long, whatever the tile's
        // size.
        tile.m_traceStep = 0.25f;
        const unsigned wait = stepAtDeadline(tile.m_traceDeadline, [&] { return tile.stepPencilTrace(); });
        const int q = tile.m_tracePhase;
        // The wait follows the phase entered.
        const int r = q % 4;
        // Finishing takes a step of its own after the last phase has been recorded, so leaving the
        // loop here loses no phase.
        if (tile.m_bTraceFinished) {
            run.finished = true;
            EXPECT_EQ(wait, 500u);
            break;
        }
        if (r == 1 || r == 3) {
            EXPECT_EQ(wait, 400u) << q;
        }
        // Entering the movement forward keeps the short wait of the start
        // of the edge; entering it backward sets none.
        if (r == 2 && q != run.phases.back()) {
            if (tile.m_bTraceForward) {
                EXPECT_EQ(wait, 17u) << q;
            } else {
                EXPECT_TRUE(hasClockPassed(tile.m_traceDeadline)) << q;
            }
        }
        if (r == 0 && q != run.phases.back()) {
            // In a bouncing trace the far end waits 2000, the start 500 and the vertices between
            // edges 200. A trace played once waits 500 at all of them.
            const unsigned expected = q + 1 == tile.m_tracePhaseCount ? 2000u : q == 0 ? 500u : 200u;
            EXPECT_EQ(wait, playOnce ? 500u : expected) << q;
        }
        // A movement phase lasts several steps but is listed once, when it is entered.
        if (q != run.phases.back()) run.phases.push_back(q);
    }
    return run;
}

std::vector<int> countUp(int from, int to) {
    std::vector<int> v;
    for (int q = from; q <= to; q++) v.push_back(q);
    return v;
}

std::vector<int> countDown(int from, int to) {
    std::vector<int> v;
    for (int q = from; q >= to; q--) v.push_back(q);
    return v;
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(PencilTrace, PhaseSequencesForwardBackwardAndOnce) {
    ClockReset clock;
    struct Case {
        const char* what;
        int independentEdges;
        std::function<CHeeschBase*()> make;
    };
    const Case cases[] = {
        {"TTTT", 2, [] { return new test_tiles::SquareTTTT; }},
        {"CCCC", 4, [] { return new test_tiles::SquareCCCC; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CHeeschBase> tile(c.make());
        // Each independent edge takes four phases and one more closes the trace: TTTT ends at
        // phase 8 with 9 phases, CCCC at 16 with 17.
        const int last = 4 * c.independentEdges;
        TraceRun once = runTrace(*tile, true, false, 100);
        EXPECT_EQ(tile->m_tracePhaseCount, last + 1) << c.what;
        EXPECT_TRUE(once.finished) << c.what;
        EXPECT_EQ(once.phases, countUp(0, last)) << c.what;
        EXPECT_TRUE(tile->m_bTraceFinished);
        EXPECT_FALSE(tile->isPencilTraceFinished());  // its last wait is still running
        animation_clock = tile->m_traceDeadline;
        EXPECT_TRUE(tile->isPencilTraceFinished());
        EXPECT_FALSE(tile->stepPencilTrace());

        TraceRun backOnce = runTrace(*tile, true, true, 100);
        EXPECT_TRUE(backOnce.finished) << c.what;
        EXPECT_EQ(backOnce.phases, countDown(last, 0)) << c.what;

        // Bouncing: forward to the end, back to the start, forward again.
        TraceRun bounce = runTrace(*tile, false, false, 2 * last + 2);
        EXPECT_FALSE(bounce.finished);
        EXPECT_EQ(bounce.phases, joined(joined(countUp(0, last), countDown(last - 1, 0)), countUp(1, 1)))
            << c.what;
        TraceRun back = runTrace(*tile, false, true, last + 2);
        EXPECT_EQ(back.phases, joined(countDown(last, 0), countUp(1, 1))) << c.what;
        tile->stopPencilTrace();
        EXPECT_FALSE(tile->m_bPencilTrace);
    }
}

TEST(PencilTrace, SpeedMultiplierDoublesEveryWait) {
    ClockReset clock;
    test_tiles::SquareTTTT tile;
    waitTimeMultiplier = 2;
    tile.startPencilTrace(false, false, 1000);
    EXPECT_EQ(tile.m_traceDeadline, animation_clock + 2000);
    // The first step enters phase 1, whose plain wait of 400 is doubled as the starting delay was.
    stepAtDeadline(tile.m_traceDeadline, [&] { return tile.stepPencilTrace(); });
    EXPECT_EQ(tile.m_tracePhase, 1);
    EXPECT_EQ(tile.m_traceDeadline - animation_clock, 800u);
}

TEST(PencilTrace, ThickBorderGoesBackFaster) {
    ClockReset clock;
    // Counts the steps of one backward trace at a fixed step of 0.01, so that only the border
    // thickness can make the two counts differ.
    auto countBackSteps = [](float thickness) {
        test_tiles::SquareTTTT tile;
        tile.setBorderThickness(thickness);
        tile.startPencilTrace(true, true, 0);
        int steps = 0;
        while (!tile.m_bTraceFinished && steps < 100000) {
            tile.m_traceStep = 0.01f;
            stepAtDeadline(tile.m_traceDeadline, [&] { return tile.stepPencilTrace(); });
            // The pencil never runs against the trace's direction.
            if (tile.m_tracePhase % 4 == 2) {
                EXPECT_LE(tile.m_traceEdgeFraction, 1.0f);
            }
            steps++;
        }
        EXPECT_TRUE(tile.m_bTraceFinished);
        return steps;
    };
    const int thin = countBackSteps(2), thick = countBackSteps(3);
    // Every eighth backward step covers four: eleven steps' way in eight.
    EXPECT_LT(thick, thin * 4 / 5);
}

TEST(PencilTrace, ARecordWithoutEdgesDoesNotStep) {
    ClockReset clock;
    CHeeschBase tile;
    tile.m_displayTile.numberEdges = 0;
    tile.m_bGeometryChanged = 0;
    tile.startPencilTrace(false, false, 0);
    // With no edges only the closing phase is left, 4 * 0 + 1. The step is called directly because
    // stepAtDeadline expects a step to be taken.
    EXPECT_EQ(tile.m_tracePhaseCount, 1);
    EXPECT_FALSE(tile.stepPencilTrace());
    PencilTracePosition pos;
    EXPECT_FALSE(tile.getPencilTracePosition(pos));
    EXPECT_FALSE(pos.shown);
}
