// Demonstration scripts under the test clock: which commands go out in one
// step, where a script waits, how long a wait lasts, and the shell's
// commands that start and stop a script.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "app/CDemoScript.h"
#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"

namespace {

class DemoScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedSpeed = waitTimeMultiplier;
        animation_clock = 1000;
        tile.reset(createHeeschTile(4010));
        ASSERT_TRUE(tile);
        tile->updateTile();
    }
    void TearDown() override { waitTimeMultiplier = m_savedSpeed; }

    // A script whose commands are recorded instead of dispatched.
    std::unique_ptr<CDemoScript> recorded(int number) {
        std::unique_ptr<CDemoScript> s(new CDemoScript(number));
        s->setCommandSink([this](int id) { issued.push_back(id); });
        return s;
    }
    bool step(CDemoScript& s) { return s.stepDemoScript(tile.get(), tools, order); }

    float m_savedSpeed = 1;
    std::unique_ptr<CHeeschBase> tile;
    CToolStack tools;
    CUndoStack order;
    std::vector<int> issued;
};

}  // namespace

TEST_F(DemoScriptTest, Script3IssuesFourCommandsInOneStepAndWaitsForTheHistoryReplay) {
    // Two paint steps on the order, replayed: the replay starts at the bottom.
    order.appendUndoKinds(CUndoStack::kPaintStep, 2);
    std::unique_ptr<CDemoScript> s = recorded(3);
    ASSERT_TRUE(step(*s));
    EXPECT_EQ(issued, (std::vector<int>{456, 448, 433, 706, 513}));
    order.startHistoryReplay(tile.get(), &tools, true);
    ASSERT_FALSE(order.isReplayAtTop());
    for (int i = 0; i < 5; i++) {
        advanceClock();
        EXPECT_FALSE(step(*s));
    }
    EXPECT_EQ(s->getCurrentIndex(), 4);
    EXPECT_FALSE(s->isFinished());
    order.stopHistoryReplay(tile.get(), &tools);
    ASSERT_TRUE(order.isReplayAtTop());
    EXPECT_TRUE(step(*s));
    EXPECT_TRUE(s->isFinished());
    EXPECT_EQ(issued.size(), 5u);  // the end issues nothing more
    EXPECT_FALSE(step(*s));
}

TEST_F(DemoScriptTest, AMediumWaitAtHalfSpeedLastsOneSecond) {
    waitTimeMultiplier = 0.5f;
    // Script 2 ends: ..., 6791, 705, 6790.
    std::unique_ptr<CDemoScript> s = recorded(2);
    ASSERT_TRUE(step(*s));
    ASSERT_EQ(s->getCommand(s->getCurrentIndex()), CDemoScript::kWaitShort);
    advanceClock(500);  // 1000 ms x 0.5
    ASSERT_TRUE(step(*s));
    ASSERT_EQ(s->getCommand(s->getCurrentIndex()), CDemoScript::kWaitMedium);
    const unsigned int waitStart = getClock();
    advanceClock(999);
    EXPECT_FALSE(step(*s));
    advanceClock(1);
    EXPECT_EQ(getClock() - waitStart, 1000u);
    EXPECT_TRUE(step(*s));
    EXPECT_TRUE(s->isFinished());
    // The waits are never dispatched.
    for (int id : issued) EXPECT_LT(id, 6789);
}

TEST_F(DemoScriptTest, Script9KeepsItsNumberAndLoadsOneOfScripts1To7) {
    std::set<int> counts;
    for (int i = 0; i < 40; i++) {
        CDemoScript s(9);
        EXPECT_EQ(s.getScriptNumber(), 9);
        counts.insert(s.getCommandCount());
        bool matches = false;
        for (int n = 1; n <= 7 && !matches; n++) {
            CDemoScript other(n);
            if (other.getCommandCount() != s.getCommandCount()) continue;
            matches = true;
            for (int k = 0; k < s.getCommandCount(); k++) {
                const int a = s.getCommand(k), b = other.getCommand(k);
                // Script 4's random growth order may differ.
                if (a != b && !(n == 4 && (a == 713 || a == 714) && (b == 713 || b == 714)))
                    matches = false;
            }
        }
        EXPECT_TRUE(matches);
    }
    // The lists of scripts 1..7 have 14, 11, 5, 16, 21, 24 and 13 commands.
    for (int c : counts) EXPECT_TRUE(std::set<int>({14, 11, 5, 16, 21, 24, 13}).count(c)) << c;
    EXPECT_GT(counts.size(), 1u);
}

TEST_F(DemoScriptTest, TheScriptTableHasItsStatedLengths) {
    const int lengths[] = {6, 14, 11, 5, 16, 21, 24, 13, 2};
    for (int n = 0; n < 9; n++) {
        CDemoScript s(n);
        EXPECT_EQ(s.getCommandCount(), lengths[n]) << n;
        EXPECT_EQ(s.getCurrentIndex(), -1);
        EXPECT_FALSE(s.isFinished());
    }
}

TEST_F(DemoScriptTest, AStepWaitsAtTheCommandsThatTakeTime) {
    struct Case {
        int script;
        int stopsAt;  // the command the first step waits at
    };
    // Scripts 0 and 7 pass the edit replay's 523 (nothing to replay) and
    // wait at the pencil trace, which has not run; script 8 stays at 453,
    // the laser-cutter animation this program does not have.
    const Case cases[] = {{0, 515}, {8, 453}, {7, 515}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        issued.clear();
        std::unique_ptr<CDemoScript> s = recorded(c.script);
        ASSERT_TRUE(step(*s));
        EXPECT_EQ(s->getCommand(s->getCurrentIndex()), c.stopsAt);
    }
}

// The shell: 520 starts the chosen script at once, 525 ends it.
TEST(DemoScriptShell, StartAndStopCommands) {
    resetDesignScreenSwitches();
    processCommand(603);
    EXPECT_EQ(demo_script_number, 3);
    const unsigned long started = demoScriptsStarted();
    processCommand(520);
    ASSERT_NE(demo_script, nullptr);
    EXPECT_EQ(demoScriptsStarted(), started + 1);
    EXPECT_GT(keptAtDemoScriptStartKilobytes(), 0);  // read as the script started
    EXPECT_EQ(demo_script->getScriptNumber(), 3);
    EXPECT_GE(demo_script->getCurrentIndex(), 0);  // the first step ran
    EXPECT_TRUE(show_tessellation);                 // 706
    EXPECT_FALSE(hide_paint_tools);
    processCommand(525);
    EXPECT_EQ(demo_script, nullptr);
    processCommand(525);  // without a script: nothing
    EXPECT_EQ(demo_script, nullptr);
    EXPECT_EQ(demoScriptsStarted(), started + 1);  // stopping starts none
    resetDesignScreenSwitches();
}
