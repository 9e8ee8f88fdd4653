// The animation ticks' pace in real time: how many ticks a timer callback
// runs, given when it comes.
#include <gtest/gtest.h>

#include <vector>

#include "app/TickPacer.h"

namespace {

const unsigned int kPeriod = 17;
const int kCap = 8;

struct Callback {
    uint64_t now;
    int ticks;          // the ticks it runs
    unsigned int wait;  // then the milliseconds to the next tick due
};

struct PaceCase {
    const char* name;
    std::vector<Callback> callbacks;  // after a first callback at 1000
};

class TickPacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(TickPacing, RunsTheTicksFallenDue) {
    TickPacer pacer(kPeriod, kCap);
    ASSERT_EQ(pacer.ticksDue(1000), 1) << "the first callback";
    ASSERT_EQ(pacer.msUntilNextTick(1000), kPeriod);
    for (const Callback& c : GetParam().callbacks) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(pacer.ticksDue(c.now), c.ticks);
        EXPECT_EQ(pacer.msUntilNextTick(c.now), c.wait);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickPacing,
    ::testing::Values(
        // Each callback when its tick falls due, or a little after.
        PaceCase{"OnTime", {{1017, 1, 17}, {1034, 1, 17}, {1052, 1, 16}, {1068, 1, 17}}},
        // A frame of 60 ms after a tick: the three ticks that fell due meanwhile, and the
        // phase kept (the next falls due at 1085).
        PaceCase{"LateBySeveralTicks", {{1017, 1, 17}, {1077, 3, 8}, {1085, 1, 17}, {1102, 1, 17}}},
        // Frames of 100 ms: some six ticks each, on average one a period.
        PaceCase{"SlowFramesKeepThePace", {{1100, 5, 2}, {1200, 6, 4}, {1300, 6, 6}, {1400, 6, 8}}},
        // A frame of two seconds: the cap, the rest dropped, and the next
        // tick due a period later.
        PaceCase{"VeryLateRunsTheCap", {{3000, kCap, 17}, {3017, 1, 17}, {3100, 4, 2}}},
        // One tick more than the cap fell due: the cap runs and one is
        // dropped; then as many as the cap: all run.
        PaceCase{"AtTheCap", {{1017 + kCap * 17, kCap, 17}, {1170 + (kCap - 1) * 17, kCap, 17}}},
        // The clock where it was, or behind: one tick, and the pace starts
        // again from there.
        PaceCase{"ClockEqualOrBackwards", {{1000, 1, 17}, {990, 1, 17}, {500, 1, 17}, {517, 1, 17}}},
        // A callback before its tick falls due (a timer rounded short).
        PaceCase{"Early", {{1010, 1, 17}, {1027, 1, 17}}}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return info.param.name; });

TEST(TickPacer, AfterARestTheNextCallbackRunsOneTick) {
    TickPacer pacer(kPeriod, kCap);
    pacer.ticksDue(1000);
    pacer.ticksDue(1017);
    // The slow ticks of a still window (a second apart), or a dialog up for
    // minutes: no tick is missed.
    for (uint64_t now : {2017u, 3017u, 200000u}) {
        pacer.rest();
        EXPECT_EQ(pacer.msUntilNextTick(now - 1000), kPeriod);
        EXPECT_EQ(pacer.ticksDue(now), 1) << now;
    }
    // Awake again, the pace counts from the tick after the rest.
    EXPECT_EQ(pacer.ticksDue(200000 + 3 * kPeriod), 3);
}

}  // namespace
