// The pencil-fun show under the test clock: the parts it runs through, in
// order, with and without art, when it raises its finish flag, and what its
// destructor leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "draw/CAnimationTimer.h"
#include "tile/TestTiles.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ToolTestHelpers.h"

namespace {

using tool_tests::BoxTool;

struct ClockAt {
    explicit ClockAt(unsigned int start) {
        m_saved = animation_clock;
        animation_clock = start;
        waitTimeMultiplier = 1.0f;
    }
    ~ClockAt() { animation_clock = m_saved; }
    unsigned int m_saved;
};

// The part of the show running now, "" between parts.
struct PartWatcher {
    std::string partOf(const CHeeschBase& tile, const CPencilFunTimer& timer,
                       const CToolStack* art) {
        if (tile.m_bPencilTrace)
            return tile.m_bTraceForward ? "trace forward" : "trace backward";
        if (!timer.isReplayingArt()) return "";
        // A forward replay starts at 0, a backward one at the end; between
        // them the direction holds.
        const float pos = art->getReplayPosition();
        if (pos == 0) m_artPart = "art forward";
        if (pos == (float)art->getToolCount()) m_artPart = "art backward";
        return m_artPart;
    }
    std::string m_artPart;
};

struct Part {
    std::string name;
    bool finishFlag;  // as the part began
};

// Ticks the show a millisecond at a time until it has begun `count` parts.
std::vector<Part> runShow(CHeeschBase& tile, CToolStack* art, int count) {
    CPencilFunTimer timer(0, 1, 0.1f, 0, 20, 700, true, false, &tile, art);
    std::vector<Part> parts;
    std::string last;
    PartWatcher watch;
    for (int ms = 0; ms < 2000000 && (int)parts.size() < count; ms++) {
        timer.tick();
        const std::string now = watch.partOf(tile, timer, art);
        if (!now.empty() && now != last) parts.push_back({now, timer.getFinishFlag()});
        if (!now.empty()) last = now;
        advanceClock(1);
    }
    return parts;
}

std::string names(const std::vector<Part>& parts) {
    std::string s;
    for (const Part& p : parts) s += p.name + (p.finishFlag ? " (finished)" : "") + "; ";
    return s;
}

TEST(PencilFunTimer, ShowCyclesThroughItsPartsInOrder) {
    struct Case {
        const char* what;
        int tools;       // -1: no art stack at all
        unsigned start;  // the clock when the show begins
        std::string expected;
    };
    const std::string withArt =
        "trace forward; art forward; art backward (finished); trace backward (finished); "
        "trace forward (finished); art forward (finished); ";
    const std::string withoutArt =
        "trace forward; trace backward (finished); trace forward (finished); "
        "trace backward (finished); ";
    const Case cases[] = {
        {"two art tools", 2, 1000, withArt},
        {"two art tools across the wrap", 2, 0xFFFFFFFFu - 20000, withArt},
        {"an empty art stack", 0, 1000, withoutArt},
        {"no art stack", -1, 1000, withoutArt},
    };
    for (const Case& c : cases) {
        ClockAt clock(c.start);
        test_tiles::SquareTTTT tile;
        tile.updateTile();
        CToolStack stack;
        for (int i = 0; i < c.tools; i++) stack.pushTool(new BoxTool(0.1f * i, 0, 0.1f * i + 0.05f, 0.1f));
        const int parts = c.tools > 0 ? 6 : 4;
        EXPECT_EQ(names(runShow(tile, c.tools < 0 ? nullptr : &stack, parts)), c.expected) << c.what;
    }
}

// A ground laid under the art (the bottom tool, under the replay's floor)
// is there whole from the first step of the art's replay: the replay draws
// the art's own tool from its first step, not the ground; with nothing
// above the ground the show is the two traces and still finishes.
TEST(PencilFunTimer, AGroundUnderTheArtIsWholeFromTheArtsFirstStep) {
    ClockAt clock(1000);
    test_tiles::SquareTTTT tile;
    tile.updateTile();
    CToolStack stack;
    stack.pushTool(new BoxTool(0, 0, 1, 1));
    stack.pushTool(new BoxTool(0.4f, 0.4f, 0.6f, 0.6f));
    stack.setReplayFloor(1);
    CPencilFunTimer timer(0, 1, 0.1f, 0, 20, 700, true, false, &tile, &stack);
    int ms = 0;
    while (!timer.isReplayingArt() && ms++ < 1000000) {
        timer.tick();
        advanceClock(1);
    }
    ASSERT_TRUE(timer.isReplayingArt());
    float lowest = 2;
    while (timer.isReplayingArt() && ms++ < 2000000) {
        lowest = std::min(lowest, stack.getReplayPosition());
        timer.tick();
        advanceClock(1);
    }
    EXPECT_GE(lowest, 1.0f) << "the ground was replayed";

    CToolStack ground;
    ground.pushTool(new BoxTool(0, 0, 1, 1));
    ground.setReplayFloor(1);
    EXPECT_EQ(names(runShow(tile, &ground, 4)),
              "trace forward; trace backward (finished); trace forward (finished); "
              "trace backward (finished); ");
}

TEST(PencilFunTimer, DoneOnlyOnceFlaggedAndTheHoldHasPassed) {
    ClockAt clock(1000);
    test_tiles::SquareTTTT tile;
    tile.updateTile();
    CToolStack stack;
    stack.pushTool(new BoxTool(0, 0, 0.1f, 0.1f));
    CPencilFunTimer timer(0, 1, 0.1f, 0, 20, 700, true, false, &tile, &stack);
    // The value sits on its end, yet the show is not done.
    EXPECT_FALSE(timer.isDone());
    int ms = 0;
    while (!timer.getFinishFlag() && ms++ < 1000000) {
        timer.tick();
        advanceClock(1);
    }
    ASSERT_TRUE(timer.getFinishFlag());
    // The backward art replay starts after the end hold.
    EXPECT_FALSE(timer.isDone());
    advanceClock(700);
    EXPECT_TRUE(timer.isDone());
}

// The owner deletes the timer while the tile and the art still live; the
// timer stops what it started on them.  Run under the sanitizer, a timer
// outliving them would be caught here.
TEST(PencilFunTimer, DeletedBeforeTheTileStopsTraceAndReplay) {
    ClockAt clock(1000);
    auto tile = std::make_unique<test_tiles::SquareTTTT>();
    tile->updateTile();
    auto stack = std::make_unique<CToolStack>();
    stack->pushTool(new BoxTool(0, 0, 0.1f, 0.1f));
    auto timer = std::make_unique<CPencilFunTimer>(0, 1, 0.1f, 0, 20, 700, true, false, tile.get(),
                                                   stack.get());
    EXPECT_TRUE(tile->m_bPencilTrace);
    timer.reset();
    EXPECT_FALSE(tile->m_bPencilTrace);

    timer = std::make_unique<CPencilFunTimer>(0, 1, 0.1f, 0, 20, 700, true, false, tile.get(),
                                              stack.get());
    for (int ms = 0; ms < 1000000 && !timer->isReplayingArt(); ms++) {
        timer->tick();
        advanceClock(1);
    }
    ASSERT_TRUE(stack->isReplaying());
    timer.reset();
    EXPECT_FALSE(stack->isReplaying());
    EXPECT_FALSE(tile->m_bPencilTrace);
    stack.reset();
    tile.reset();
}

}  // namespace
