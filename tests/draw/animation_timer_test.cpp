// The value timers and the endless plane's pan under the test clock: end
// holds, turns and wraps, integer pauses, one-shot runs, drags with
// momentum and the spring-back, at clocks far from and close to the wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Clock.h"
#include "draw/CAnimationTimer.h"

namespace {

class AnimationTimer : public ::testing::Test {
protected:
    void SetUp() override { m_saved = animation_clock; }
    void TearDown() override { animation_clock = m_saved; }
    unsigned int m_saved = 0;
};

// Clocks to start at: early, mid-range, within the last 100,000,000 ms
// before the wrap (where a new timer must still step at once) and just
// before the wrap (the holds of the runs below cross it).
const unsigned int kStartClocks[] = {1000u, 1u << 24, 1u << 31, 0xFFFFFFFFu - 50000000u,
                                     0xFFFFFFFFu - 100};

// Moves the clock one millisecond at a time until the timer steps; answers
// the milliseconds waited (-1 beyond `limit`).
int waitForStep(CAnimationTimer& timer, int limit = 10000) {
    for (int waited = 0; waited <= limit; waited++) {
        if (timer.tick()) return waited;
        advanceClock(1);
    }
    return -1;
}

struct Step {
    int wait;     // milliseconds until the step
    float value;  // the value after it
};

void expectRun(CAnimationTimer& timer, const std::vector<Step>& steps, unsigned int start) {
    for (size_t i = 0; i < steps.size(); i++) {
        EXPECT_EQ(waitForStep(timer), steps[i].wait) << "step " << i << " from " << start;
        EXPECT_NEAR(timer.getValue(), steps[i].value, 1e-5) << "step " << i << " from " << start;
    }
}

// The ten steps from 0 to 1, the first one due at once.
std::vector<Step> climbToOne() {
    std::vector<Step> steps;
    for (int k = 1; k <= 10; k++) steps.push_back({k == 1 ? 0 : 20, k / 10.0f});
    return steps;
}

TEST_F(AnimationTimer, PingPongHoldsAtTheEndThenTurnsBackWithoutAnotherHold) {
    for (unsigned int start : kStartClocks) {
        animation_clock = start;
        CAnimationTimer timer(0, 1, 0.1f, CAnimationTimer::kPingPong, 20, 2000, true, false, -1);
        std::vector<Step> steps = climbToOne();
        // The hold, the overshoot that turns back onto 1, then down at once.
        steps.insert(steps.end(), {{2000, 1.0f}, {0, 0.9f}, {20, 0.8f}, {20, 0.7f}});
        expectRun(timer, steps, start);
        EXPECT_FALSE(timer.isFinished());
    }
}

TEST_F(AnimationTimer, WrapJumpsToTheOtherEndAndHoldsThere) {
    for (unsigned int start : kStartClocks) {
        animation_clock = start;
        CAnimationTimer timer(0, 1, 0.1f, 1, 20, 2000, true, false, -1);
        std::vector<Step> steps = climbToOne();
        steps.insert(steps.end(), {{2000, 0.0f}, {2000, 0.1f}, {20, 0.2f}});
        expectRun(timer, steps, start);
    }
}

TEST_F(AnimationTimer, PausesNearWholeNumbersBetweenTheEnds) {
    for (unsigned int start : kStartClocks) {
        animation_clock = start;
        CAnimationTimer timer(0, 3, 0.1f, CAnimationTimer::kPingPong, 20, 2000, true, false, 500);
        int previousWait = 0;
        for (int k = 1; k <= 30; k++) {
            const int wait = waitForStep(timer);
            if (k > 1) {
                EXPECT_EQ(wait, previousWait) << "before step " << k << " from " << start;
            }
            const float v = timer.getValue();
            EXPECT_NEAR(v, k / 10.0f, 1e-4) << start;
            // Near 1 and 2 the pause; at 3 the end hold instead.
            previousWait = k == 30 ? 2000 : (k == 10 || k == 20) ? 500 : 20;
        }
        EXPECT_EQ(waitForStep(timer), 2000);
        EXPECT_FLOAT_EQ(timer.getValue(), 3.0f);
    }
}

TEST_F(AnimationTimer, OneShotIsDoneDuringTheEndHoldAndFinishedOneStepLater) {
    for (int mode : {1, CAnimationTimer::kPingPong}) {
        animation_clock = 5000;
        CAnimationTimer timer(0, 1, 0.5f, mode, 20, 300, true, true, -1);
        EXPECT_TRUE(timer.isDone());  // it starts on an end
        ASSERT_EQ(waitForStep(timer), 0);
        EXPECT_FALSE(timer.isDone());
        ASSERT_EQ(waitForStep(timer), 20);
        EXPECT_FLOAT_EQ(timer.getValue(), 1.0f);
        EXPECT_TRUE(timer.isDone()) << mode;
        EXPECT_FALSE(timer.isFinished()) << mode;
        ASSERT_EQ(waitForStep(timer), 300);
        EXPECT_TRUE(timer.isFinished()) << mode;
        EXPECT_TRUE(timer.isDone()) << mode;
    }
}

TEST_F(AnimationTimer, StepsBelowTheLeastBecomeTheLeast) {
    const struct {
        float set, stored;
    } cases[] = {{0.001f, 0.01f}, {0, 0.01f}, {-1, 0.01f}, {0.01f, 0.01f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        animation_clock = 100;
        CAnimationTimer timer(0, 10, 1, 1, 20, 0, true, false, -1);
        timer.setStep(c.set);
        ASSERT_TRUE(timer.tick());
        EXPECT_FLOAT_EQ(timer.getValue(), c.stored) << c.set;
    }
}

TEST_F(AnimationTimer, BackwardTimersStartAtTheTopAndKeepTheirItem) {
    animation_clock = 0;
    CAnimationTimer timer(2, 4, 0.5f, 1, 20, 0, false, false, -1);
    EXPECT_FLOAT_EQ(timer.getValue(), 4.0f);
    EXPECT_FLOAT_EQ(timer.getMax(), 4.0f);
    EXPECT_EQ(timer.getItemIndex(), 0);
    timer.setItemIndex(7);
    ASSERT_TRUE(timer.tick());
    EXPECT_FLOAT_EQ(timer.getValue(), 3.5f);
    EXPECT_FALSE(timer.tick());  // not yet due
    EXPECT_EQ(timer.getItemIndex(), 7);
}

// ---- the endless plane ------------------------------------------------------------

// A lattice cell that holds the offsets the tests drag to, so that wrapping
// leaves them alone.
const TilePoint kCellA{1, 0.5f}, kCellB{0, -1};

CInfinitePlaneTimer makePlane(float vx = 0, float vy = 0) {
    return CInfinitePlaneTimer(0, 1, 0.1f, CAnimationTimer::kPingPong, 20, 0, true, false, kCellA,
                               kCellB, vx, vy);
}

TEST_F(AnimationTimer, ElevenDragsKeepTheLastTenDeltas) {
    animation_clock = 0;
    CInfinitePlaneTimer plane = makePlane();
    plane.startDrag(0, 0);
    EXPECT_TRUE(plane.isDragging());
    // A fast first movement that must drop out, then ten of 0.01.
    plane.dragTo(0.05f, 0);
    for (int k = 1; k <= 10; k++) plane.dragTo(0.05f + 0.01f * k, 0);
    EXPECT_EQ(plane.getDragDeltaCount(), 10);
    float x, y;
    plane.getOffset(x, y);
    EXPECT_NEAR(x, 0.15f, 1e-6);  // the plane followed the pointer
    EXPECT_NEAR(y, 0, 1e-6);
    EXPECT_FALSE(plane.tick());  // the clock does nothing during a drag
    plane.releaseDrag();
    EXPECT_FALSE(plane.isDragging());
    EXPECT_FALSE(plane.isSpringingBack());
    plane.getVelocity(x, y);
    EXPECT_NEAR(x, 0.01f, 1e-6);
    EXPECT_NEAR(y, 0, 1e-6);
    // It drifts on with that velocity, wrapped into the cell.
    float before, after;
    plane.getOffset(before, y);
    ASSERT_TRUE(plane.tick());
    plane.getOffset(after, y);
    EXPECT_NEAR(after - before, 0.01f, 1e-6);
    for (int k = 0; k < 300; k++) {
        advanceClock();
        plane.tick();
    }
    plane.getOffset(x, y);
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 1);
}

TEST_F(AnimationTimer, SpringBackArrivesExactlyAtTheOriginOnEveryAxis) {
    const struct {
        float x, y, vx, vy;
    } cases[] = {{0.2f, -0.1f, -0.01f, 0.005f}, {0.2f, 0, -0.01f, 0}, {0, 0, 0, 0}};
    for (unsigned int start : {5000u, 0xFFFFFFFFu - 200}) {
        for (const auto& c : cases) {
            animation_clock = start;
            CInfinitePlaneTimer plane = makePlane();
            plane.startDrag(0, 0);
            if (c.x != 0 || c.y != 0) plane.dragTo(c.x, c.y);
            plane.releaseDrag();
            float x, y;
            plane.getOffset(x, y);
            ASSERT_NEAR(x, c.x, 1e-6);
            ASSERT_NEAR(y, c.y, 1e-6);
            // A click without movement springs back.
            plane.startDrag(0.5f, 0.5f);
            plane.releaseDrag();
            ASSERT_TRUE(plane.isSpringingBack());
            plane.getVelocity(x, y);
            EXPECT_NEAR(x, c.vx, 1e-6) << c.x << ", " << c.y;
            EXPECT_NEAR(y, c.vy, 1e-6) << c.x << ", " << c.y;
            int ticks = 0;
            while (!plane.isFinished() && ticks < 1000) {
                plane.tick();
                advanceClock();
                ticks++;
            }
            ASSERT_TRUE(plane.isFinished()) << c.x << ", " << c.y << " from " << start;
            EXPECT_LE(ticks, 25) << c.x << ", " << c.y;
            plane.getOffset(x, y);
            EXPECT_EQ(x, 0.0f);
            EXPECT_EQ(y, 0.0f);
            // And it stays there.
            for (int k = 0; k < 50; k++) {
                advanceClock();
                plane.tick();
            }
            plane.getOffset(x, y);
            EXPECT_EQ(x, 0.0f);
            EXPECT_EQ(y, 0.0f);
        }
    }
}

TEST_F(AnimationTimer, PlaneVelocityOutlivesTheTimerAcrossAReload) {
    animation_clock = 0;
    CInfinitePlaneTimer plane = makePlane(0.02f, -0.03f);
    plane.startDrag(0, 0);
    plane.dragTo(0.1f, -0.1f);
    plane.releaseDrag();
    plane.saveVelocity();
    CInfinitePlaneTimer reloaded = makePlane(0, 0);
    reloaded.startDrag(0, 0);
    reloaded.dragTo(0.3f, -0.2f);
    reloaded.releaseDrag();
    reloaded.restoreVelocity();
    float x, y;
    reloaded.getVelocity(x, y);
    EXPECT_NEAR(x, 0.1f, 1e-6);
    EXPECT_NEAR(y, -0.1f, 1e-6);
    reloaded.getOffset(x, y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

}  // namespace
