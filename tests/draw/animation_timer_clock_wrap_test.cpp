// Timed steps across the clock's wrap at 2^32: the edit stack's animated
// undo and its history replay, which form their deadlines through the
// clock's one deadline helper, keep the same step times wherever on the
// clock they run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/Clock.h"
#include "tile/EditTestHelpers.h"
#include "tile/TestTiles.h"
#include "tile/heesch_base.h"

namespace {

using edit_test::EditFixture;

class ClockWrapTiming : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        m_saved = animation_clock;
    }
    void TearDown() override {
        animation_clock = m_saved;
        EditFixture::TearDown();
    }
    unsigned int m_saved = 0;
};

// Undoes a whole-tile move as an animation, moving the clock one
// millisecond at a time; answers the milliseconds between its steps.
std::vector<unsigned int> undoStepTimes(unsigned int start) {
    animation_clock = start;
    auto tile = edit_test::make(4010);
    tile->updateTile();
    tile->saveEditSnapshot();
    tile->translateTile(&tile->m_masterTile, &tile->m_masterTile, 0.1f, 0);
    tile->pushEditTask(3, 0, 0, -1, 0.35f, 0.35f, 0.1f, 0, 0, nullptr);
    std::vector<unsigned int> gaps;
    if (!tile->undoEditTask(false)) return gaps;
    unsigned int last = getClock();
    for (int ms = 0; ms < 100000 && tile->isEditStackAnimating(); ms++) {
        if (tile->tickUndoAnimation()) {
            gaps.push_back(getClock() - last);
            last = getClock();
        }
        advanceClock(1);
    }
    EXPECT_FALSE(tile->isEditStackAnimating()) << "the undo from " << start << " never ended";
    EXPECT_NEAR(edit_test::vertex(*tile, 0).h, 0.35f, 1e-6) << start;
    return gaps;
}

TEST_F(ClockWrapTiming, AnimatedUndoKeepsItsStepTimesAcrossTheWrap) {
    const std::vector<unsigned int> reference = undoStepTimes(1000);
    ASSERT_GT(reference.size(), 10u);
    // The first step at once, then one every 14 ms.
    EXPECT_EQ(reference.front(), 0u);
    for (size_t i = 1; i + 1 < reference.size(); i++) EXPECT_EQ(reference[i], 14u) << i;
    // The run lasts longer than 300 ms, so the last starts cross the wrap;
    // a tile made there starts with its first step due at once as well.
    for (unsigned int start : {1u << 24, 1u << 31, 0xFFFFFFFFu - 10, 0xFFFFFFFFu - 300})
        EXPECT_EQ(undoStepTimes(start), reference) << start;
}

// Replays the building history of three whole-tile moves, moving the clock
// one millisecond at a time; answers the milliseconds between its steps.
std::vector<unsigned int> replayStepTimes(unsigned int start) {
    animation_clock = start;
    auto tile = edit_test::make(4010);
    tile->updateTile();
    for (int k = 0; k < 3; k++) {
        tile->saveEditSnapshot();
        tile->translateTile(&tile->m_masterTile, &tile->m_masterTile, 0.05f, 0);
        tile->pushEditTask(3, 0, 0, -1, 0.35f, 0.35f, 0.05f, 0, 0, nullptr);
    }
    tile->startEditReplay(false);
    std::vector<unsigned int> gaps;
    unsigned int last = getClock();
    // Back through the three, the hold at the start, forward again.
    for (int ms = 0; ms < 20000 && gaps.size() < 400; ms++) {
        if (tile->stepEditReplay()) {
            gaps.push_back(getClock() - last);
            last = getClock();
        }
        advanceClock(1);
    }
    tile->stopEditReplay();
    return gaps;
}

TEST_F(ClockWrapTiming, HistoryReplayKeepsItsStepTimesAcrossTheWrap) {
    const std::vector<unsigned int> reference = replayStepTimes(1000);
    ASSERT_GT(reference.size(), 20u);
    EXPECT_EQ(reference.front(), 0u);
    for (unsigned int start : {1u << 24, 1u << 31, 0xFFFFFFFFu - 10, 0xFFFFFFFFu - 3000})
        EXPECT_EQ(replayStepTimes(start), reference) << start;
}

// Late in the clock's run, a deadline of 0 lies more than the far-ahead
// limit behind but, counted forward, only 50,000,000 ms ahead: it would not
// pass until the wrap.  Every tile animation starts due at the clock.
TEST_F(ClockWrapTiming, AnimationsStartedLateInTheClocksRunStepAtOnce) {
    const unsigned int late = 0xFFFFFFFFu - 50000000u + 1;
    struct Case {
        const char* name;
        std::function<bool(CHeeschBase&)> startAndStep;
    };
    const Case cases[] = {
        {"growth",
         [](CHeeschBase& t) {
             t.startTessellationGrowth(-1, -1, 2, 2, false, false, 0, true);
             return t.stepTessellationGrowth();
         }},
        {"fade",
         [](CHeeschBase& t) {
             t.startFade(true);
             return t.stepFade();
         }},
        {"explain labels",
         [](CHeeschBase& t) {
             t.startExplainLabels(false);
             return t.stepExplainLabels();
         }},
        {"collect labels",
         [](CHeeschBase& t) {
             t.startCollectLabels();
             return t.stepCollectLabels();
         }},
        {"pencil trace",
         [](CHeeschBase& t) {
             t.startPencilTrace(false, false, 0);
             return t.stepPencilTrace();
         }},
        {"morph",
         [](CHeeschBase& t) {
             t.startMorph(false, false, false);
             return t.stepMorph(nullptr, nullptr);
         }},
        // A tile made late in the run answers at once, started or not.
        {"fade of a new tile", [](CHeeschBase& t) { return t.stepFade(); }},
        {"collect of a new tile", [](CHeeschBase& t) { return t.stepCollectLabels(); }},
    };
    for (const Case& c : cases) {
        animation_clock = late;
        auto tile = std::make_unique<test_tiles::SquareTTTT>();
        tile->updateTile();
        const unsigned int before = getClock();
        EXPECT_TRUE(c.startAndStep(*tile)) << c.name;
        EXPECT_EQ(getClock(), before) << c.name;
    }
}

}  // namespace
