// The shell's window routing without a window: the reshape's size rule and
// view, the arrow keys on the design view, keys and clicks in the design
// screen, the first idle call and the animation tick, the close request.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "app/AppMain.h"
#include "base/Clock.h"
#include "app/CommandDispatcher.h"
#include "base/ViewMapping.h"
#include "app/ShellTestFixture.h"
#include "tile/heesch_base.h"

using testing_support::ShellTest;

// Drives the window callbacks directly and reads the results from the program's globals: view
// extents, pan, clock, redraw counter and current tile. The fixture starts each of its tests at
// zoom 1 in a 1280 by 730 window and records exits instead of ending the process. Tests that need
// another zoom send command 450 first, since the arrow keys pan below zoom 1 and scale the tile at
// zoom 1. The clock rule tests stand outside the fixture and so save and restore the globals they
// change.
class AppRouting : public ShellTest {};

TEST_F(AppRouting, WindowSmallerThanTheMinimumIsSetBackToExactlyTheMinimum) {
    struct Case {
        int w, h, keptW, keptH;
        bool changed;
    } cases[] = {
        {1000, 800, 1024, 710, true},  // too narrow: both dimensions go to the minimum
        {1280, 700, 1024, 710, true},  // too low
        {900, 600, 1024, 710, true},
        {1024, 710, 1024, 710, false},
        {1280, 730, 1280, 730, false},
        {1600, 1000, 1600, 1000, false},
    };
    // clampWindowSize changes w and h in place, so each row works on copies and its own numbers
    // stay available for the failure message.
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        EXPECT_EQ(clampWindowSize(w, h), c.changed) << c.w << "x" << c.h;
        EXPECT_EQ(w, c.keptW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.keptH) << c.w << "x" << c.h;
    }
}

TEST_F(AppRouting, ReshapeTo1000By800EndsAt1024By710WithItsView) {
    // The width alone is too small, yet the height drops from 800 to 710 as well.
    reshapeCallback(1000, 800);
    EXPECT_EQ(window_width, 1024);
    EXPECT_EQ(window_height, 710);
    // hx = (1024 - 512) / 2 = 256, hy = (710 - 512) / 2 = 99.
    EXPECT_FLOAT_EQ(view_left, -0.5f);
    EXPECT_FLOAT_EQ(view_right, 1.5f);
    EXPECT_FLOAT_EQ(view_bottom, 1 + 99 / 512.0f);
    EXPECT_FLOAT_EQ(view_top, 1 + 99 / 512.0f - 710 / 512.0f);
    EXPECT_FLOAT_EQ(pixels_per_unit_x, 512.0f);
    EXPECT_FLOAT_EQ(pixels_per_unit_y, -512.0f);
}

TEST_F(AppRouting, ReshapeAtTheDefaultWindowGivesTheDesignViewExtentsAndScales) {
    reshapeCallback(1280, 730);
    // 512 pixels make one world unit, and the spare pixels are split evenly: (1280 - 512) / 2 =
    // 384 gives 0.75 on each side, (730 - 512) / 2 = 109 gives 0.212890625 above and below.
    EXPECT_FLOAT_EQ(view_left, -0.75f);
    EXPECT_FLOAT_EQ(view_right, 1.75f);
    EXPECT_FLOAT_EQ(view_top, -0.212890625f);
    EXPECT_FLOAT_EQ(view_bottom, 1.212890625f);
    EXPECT_FLOAT_EQ(view_cm_scale, 28.346456692913385f / 512);
    EXPECT_NEAR(view_cm_scale, 0.05536, 1e-5);
    EXPECT_FLOAT_EQ(hit_tolerance, view_cm_scale * 0.1411111111111111f);
    // The unit square's corners land 512 pixels apart, world y downward.
    int px0, py0, px1, py1;
    worldToPixel(0, 0, &px0, &py0);
    worldToPixel(1, 1, &px1, &py1);
    EXPECT_EQ(px1 - px0, 512);
    EXPECT_EQ(py0 - py1, 512);
    float wx, wy;
    windowToWorld(0, 0, &wx, &wy);  // GLUT's top-left corner
    EXPECT_NEAR(wx, view_left, 1e-5);
    EXPECT_NEAR(wy, view_top, 1e-5);
}

TEST_F(AppRouting, ZoomTwoShowsTwiceTheExtentsAboutTheSameCentreWithoutPan) {
    reshapeCallback(1280, 730);
    const float cx = (view_left + view_right) / 2, cy = (view_top + view_bottom) / 2;
    const float w1 = view_right - view_left, h1 = view_bottom - view_top;
    // A pan is set beforehand so that the checks below show the zoom command clearing it; a pan
    // left in place would move the centre.
    view_pan_x = 0.2f;
    view_pan_y = -0.1f;
    const float two = 2.0f;
    processCommand(450, &two);
    EXPECT_FLOAT_EQ(view_right - view_left, 2 * w1);
    EXPECT_FLOAT_EQ(view_bottom - view_top, 2 * h1);
    EXPECT_FLOAT_EQ((view_left + view_right) / 2, cx);
    EXPECT_FLOAT_EQ((view_top + view_bottom) / 2, cy);
    EXPECT_EQ(view_pan_x, 0.0f);
    EXPECT_EQ(view_pan_y, 0.0f);
    EXPECT_NEAR(view_cm_scale, 2 * 28.346456692913385 / 512, 1e-6);
}

TEST_F(AppRouting, ArrowsPanTheViewByATwentiethBelowZoomOne) {
    const float half = 0.5f;
    processCommand(450, &half);
    const float left0 = view_left, right0 = view_right, top0 = view_top;
    const float width = view_right - view_left, height = view_bottom - view_top;
    // 1280 pixels are 2.5 units at zoom 1 and 1.25 at zoom 0.5, so one arrow step across is
    // 0.0625.
    EXPECT_FLOAT_EQ(width, 1280 / 512.0f / 2);

    dispatchSpecialKey(GLUT_KEY_LEFT, 0, 0);
    EXPECT_FLOAT_EQ(view_pan_x, width / 20);
    EXPECT_FLOAT_EQ(view_left, left0 + width / 20);
    EXPECT_FLOAT_EQ(view_right, right0 + width / 20);

    // The first Right cancels the Left above; the second leaves the view one step to the other
    // side of where it began.
    dispatchSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    dispatchSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_NEAR(view_left, left0 - width / 20, 1e-6);

    dispatchSpecialKey(GLUT_KEY_UP, 0, 0);
    EXPECT_FLOAT_EQ(view_top, top0 + height / 20);
    dispatchSpecialKey(GLUT_KEY_DOWN, 0, 0);
    EXPECT_NEAR(view_top, top0, 1e-6);
}

TEST_F(AppRouting, ArrowsAtZoomOneLeaveTheViewAlone) {
    const float left0 = view_left, top0 = view_top;
    for (int key : {GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_UP, GLUT_KEY_DOWN}) {
        // The key still asks for a redraw at zoom 1, so the counter must rise although the view
        // stays. No tile is made here that the key could scale.
        const unsigned long before = redisplayRequestCount();
        dispatchSpecialKey(key, 0, 0);
        EXPECT_GT(redisplayRequestCount(), before) << key;
    }
    EXPECT_EQ(view_left, left0);
    EXPECT_EQ(view_top, top0);
    EXPECT_EQ(view_pan_x, 0.0f);
}

TEST_F(AppRouting, OtherSpecialKeysAndTheExplorerModeChangeNothing) {
    const float half = 0.5f;
    processCommand(450, &half);
    const float left0 = view_left;
    // Taken after the zoom command, whose own redraw must not count.
    const unsigned long before = redisplayRequestCount();
    dispatchSpecialKey(GLUT_KEY_F1, 0, 0);
    dispatchSpecialKey(GLUT_KEY_PAGE_UP, 0, 0);
    screen_mode = kExplorerMode;
    dispatchSpecialKey(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(view_left, left0);
    EXPECT_EQ(redisplayRequestCount(), before);
}

TEST_F(AppRouting, KeysDoNothingOnTheDesignScreen) {
    const unsigned long before = redisplayRequestCount();
    const bool tess = show_tessellation;
    for (int key : {int('a'), int('z'), int(' '), 13, 27, int('1')}) dispatchKey(key, 10, 10, 0);
    EXPECT_EQ(redisplayRequestCount(), before);
    EXPECT_EQ(show_tessellation, tess);
    EXPECT_EQ(view_zoom, 1.0f);
    // In the screens' mode every key ends in a redraw.
    screen_mode = kScreenManagerMode;
    // The same key that did nothing above now costs exactly one redraw, which shows that the mode
    // decides and not the key.
    dispatchKey('a', 10, 10, 0);
    EXPECT_EQ(redisplayRequestCount(), before + 1);
}

// The right button prints nothing (it printed "right mouse down").
TEST_F(AppRouting, RightPressPrintsNothing) {
    testing::internal::CaptureStdout();
    routeMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 100, 100, 0);
    routeMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 100, 100, 0);
    routeMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100, 0);
    // Text still waiting in stdio's buffer has to reach the capture before it is compared.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(AppRouting, MotionAlwaysRedraws) {
    const unsigned long before = redisplayRequestCount();
    motionCallback(640, 365);
    EXPECT_EQ(redisplayRequestCount(), before + 1);
}

TEST_F(AppRouting, TheFirstIdleCallDoesItsWorkOnceAndArmsTheTimer) {
    // Both flags are set by hand, so the result does not depend on idle calls or ticks made before
    // this test.
    first_idle_pending = true;
    animation_timer_armed = false;
    idleCallback();
    EXPECT_FALSE(first_idle_pending);
    EXPECT_TRUE(animation_timer_armed);
    idleCallback();  // later calls do nothing more
    EXPECT_FALSE(first_idle_pending);
    // A tick that comes first does the idle's one-time work itself.
    first_idle_pending = true;
    runAnimationTick();
    EXPECT_FALSE(first_idle_pending);
}

TEST_F(AppRouting, EveryTickMovesTheClock30MillisecondsAndDeadlinesPassOnIt) {
    const unsigned int start = getClock();
    // Two ticks of 30 ms reach it exactly: after the first, 30 ms remain; after the second, clock
    // and deadline are equal, which counts as passed.
    const unsigned int deadline = start + 60;
    EXPECT_FALSE(hasClockPassed(deadline));
    runAnimationTick();
    EXPECT_EQ(getClock(), start + 30);
    EXPECT_FALSE(hasClockPassed(deadline));
    runAnimationTick();
    EXPECT_TRUE(hasClockPassed(deadline));
}

TEST(ClockRule, DeadlinesKeepTheirWaitAtAnyClockAndAcrossTheWrap) {
    const unsigned int saved = animation_clock;
    const float savedMultiplier = waitTimeMultiplier;
    waitTimeMultiplier = 1;
    // The starts sit where arithmetic tends to break: from 2^24 on a float no longer holds every
    // integer, 2^31 is the sign bit of a 32-bit int, and from 0xFFFFFFF5 a wait of 14 wraps the
    // deadline round to 3.
    for (unsigned int start : {1u << 24, 1u << 31, 0xFFFFFFFFu - 10, 0xFFFFFFFFu - 20}) {
        animation_clock = start;
        const unsigned int d = deadlineAfter(14);
        EXPECT_EQ(d - start, 14u) << start;
        // The wait passes on the first tick at or after it, and no sooner.
        EXPECT_FALSE(hasClockPassed(d)) << start;
        // 13 of the 14 ms go by first, then the last one, to pin the boundary to a single
        // millisecond.
        advanceClock(13);
        EXPECT_FALSE(hasClockPassed(d)) << start;
        advanceClock(1);
        EXPECT_TRUE(hasClockPassed(d)) << start;
        advanceClock(kClockStepPerTick);
        EXPECT_TRUE(hasClockPassed(d)) << start;
    }
    // Waits that are no wait, and waits beyond the limit.
    animation_clock = 1000;
    // A negative or NaN wait gives the clock itself as deadline, which counts as passed at once. A
    // huge one is cut to kFarAheadMs, since a deadline further ahead would be taken for one
    // already behind.
    EXPECT_EQ(deadlineAfter(-5), 1000u);
    EXPECT_EQ(deadlineAfter(std::nanf("")), 1000u);
    EXPECT_EQ(deadlineAfter(1e30f), 1000u + kFarAheadMs);
    waitTimeMultiplier = 2.5f;
    // The multiplier stretches the wait and not the clock: 1000 + 100 * 2.5 = 1250.
    EXPECT_EQ(deadlineAfter(100), 1250u);
    // No fixture resets these two globals, so later tests would otherwise run with the stretched
    // waits and the changed clock.
    waitTimeMultiplier = savedMultiplier;
    animation_clock = saved;
}

TEST(ClockRule, DeadlinesPassAtTheClockOrWhenMoreThan100000000Ahead) {
    const unsigned int saved = animation_clock;
    struct Case {
        unsigned int clock, deadline;
        bool passed;
    } cases[] = {
        {5000, 5000, true},
        {5000, 5001, false},
        {5000, 4999, true},
        {5000, 5000 + 100000000u, false},
        {5000, 5000 + 100000001u, true},
        {0, 0xFFFFFFFFu, true},  // absurdly far ahead
        // Near the top of the range a deadline a moment ahead stays ahead,
        // also one that wrapped past zero.
        {0xFFFFFF00u, 0xFFFFFF80u, false},
        {0xFFFFFF00u, 0x00000010u, false},
        {0xFFFFFF00u, 0xFFFFFF00u, true},
        {0xFFFFFF80u, 0xFFFFFF00u, true},  // just behind
        // After the clock wraps, deadlines set before it lie far "ahead".
        {0x00000010u, 0xFFFFFF80u, true},
        {0x00000010u, 0x00000020u, false},
    };
    // One rule yields the whole table: take deadline minus clock modulo 2^32; the deadline has
    // passed when that is 0 or above 100000000. From 0xFFFFFF00 to 0x10 it is 272, still ahead;
    // from 5000 to 4999 it is 0xFFFFFFFF, long past.
    for (const Case& c : cases) {
        animation_clock = c.clock;
        EXPECT_EQ(hasClockPassed(c.deadline), c.passed) << c.clock << " / " << c.deadline;
    }
    animation_clock = saved;
}

TEST_F(AppRouting, WindowCloseRequestGoesThroughExit) {
    // Nothing unsaved: the program ends at once, without a question.
    requestWindowClose();
    // The recorded handler returns, unlike a real exit, so the test can go on to look at the
    // dialog log and the pending flag.
    ASSERT_EQ(exits().size(), 1u);
    EXPECT_EQ(exits()[0], 0);
    EXPECT_TRUE(platform::DialogScript::log().empty());
    EXPECT_FALSE(isWindowCloseRequestPending());
}

namespace {
// Measures between the first points of two edges, a length that changes when the tile is scaled
// but not when it is moved.
float vertexDistance(const CHeeschBase& t, int a, int b) {
    const TilePoint& p = t.m_masterTile.edges[a][0];
    const TilePoint& q = t.m_masterTile.edges[b][0];
    return std::hypot(p.h - q.h, p.v - q.v);
}
// Averages the first points of the edges. Scaling about this point leaves it where it is, which
// the arrow key test relies on.
TilePoint vertexMean(const CHeeschBase& t) {
    TilePoint c = {0, 0};
    const int n = t.m_masterTile.numberEdges;
    for (int e = 0; e < n; e++) {
        c.h += t.m_masterTile.edges[e][0].h / n;
        c.v += t.m_masterTile.edges[e][0].v / n;
    }
    return c;
}
}  // namespace

TEST_F(AppRouting, UpThenDownAtZoomOneLeavesTheTileAt0Point9792OfItsSize) {
    ASSERT_TRUE(setTileType(4010));
    const float size0 = vertexDistance(*current_tile, 0, 2);
    const TilePoint c0 = vertexMean(*current_tile);
    // Cleared first, so that the flag found set below must come from the key.
    current_tile->m_bGeometryChanged = 0;
    dispatchSpecialKey(GLUT_KEY_UP, 0, 0);
    EXPECT_NEAR(vertexDistance(*current_tile, 0, 2), size0 * 1.02f, 1e-5);
    EXPECT_TRUE(current_tile->m_bGeometryChanged);
    EXPECT_TRUE(documentHasUnsavedChanges());
    dispatchSpecialKey(GLUT_KEY_DOWN, 0, 0);
    // Up multiplies by 1.02 and Down by 0.96, so the pair is no round trip: 1.02 * 0.96 = 0.9792.
    EXPECT_NEAR(vertexDistance(*current_tile, 0, 2), size0 * 0.9792f, 1e-5);
    const TilePoint c1 = vertexMean(*current_tile);
    EXPECT_NEAR(c1.h, c0.h, 1e-5);
    EXPECT_NEAR(c1.v, c0.v, 1e-5);
}

TEST_F(AppRouting, ArrowsBelowZoomOnePanInsteadOfScalingTheTile) {
    ASSERT_TRUE(setTileType(4010));
    const float size0 = vertexDistance(*current_tile, 0, 2);
    const float half = 0.5f;
    processCommand(450, &half);
    dispatchSpecialKey(GLUT_KEY_UP, 0, 0);
    EXPECT_FLOAT_EQ(vertexDistance(*current_tile, 0, 2), size0);
    // Panning changes the view and not the design, so there is nothing to save.
    EXPECT_FALSE(documentHasUnsavedChanges());
}
