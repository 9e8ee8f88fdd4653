// The clock knows whether anything still waits for it: the animation ticks
// slow down while nothing moves, but only once every deadline made so far
// has passed, so that no wait takes longer than the clock says.
#include <gtest/gtest.h>

#include "base/Clock.h"

namespace {

class DeadlinePending : public testing::Test {
protected:
    void SetUp() override {
        saved = animation_clock;
        // Every deadline of earlier tests passed.
        for (int i = 0; i < 4 && isDeadlinePending(); i++) advanceClock(kFarAheadMs);
    }
    void TearDown() override { animation_clock = saved; }
    unsigned int saved = 0;
};

TEST_F(DeadlinePending, UntilTheLatestDeadlineIsReached) {
    EXPECT_FALSE(isDeadlinePending());
    deadlineIn(300);
    deadlineAfter(100);  // a nearer one leaves the later standing
    advanceClock(290);
    EXPECT_TRUE(isDeadlinePending());
    advanceClock(10);
    EXPECT_FALSE(isDeadlinePending());
}

TEST_F(DeadlinePending, ADeadlineOfNowIsNoWait) {
    deadlineIn(0);
    EXPECT_FALSE(isDeadlinePending());
}

TEST_F(DeadlinePending, AcrossTheClocksWrap) {
    // On to just before the wrap (no deadline waits on the way).
    unsigned int left = 0xFFFFFFFFu - 50 - animation_clock;
    for (; left > kFarAheadMs; left -= kFarAheadMs) advanceClock(kFarAheadMs);
    advanceClock(left);
    ASSERT_FALSE(isDeadlinePending());
    deadlineIn(100);
    advanceClock(60);
    EXPECT_TRUE(isDeadlinePending());
    advanceClock(40);
    EXPECT_FALSE(isDeadlinePending());
}

}  // namespace
