// The isometry game's replay on the test clock: the controls, the order in
// which the placements come back, their sounds and the running score, pause
// and single step, and a list that shrinks under a running replay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../app/ShellTestFixture.h"
#include "../sound/RecordingSoundOutput.h"
#include "IsometryGameFixture.h"
#include "IsometryGamePlay.h"
#include "app/AppMain.h"
#include "base/Clock.h"
#include "base/DataFolder.h"
#include "draw/CAnimationTimer.h"
#include "draw/CIsometryTool.h"
#include "platform/DialogScript.h"
#include "screens/CPlacementList.h"
#include "sound/CSoundPlayer.h"
#include "tile/heesch_base.h"

using namespace isometry_play;
using platform::DialogScript;

namespace {

class IsometryReplay : public IsometryGameFixture {
protected:
    void SetUp() override {
        IsometryGameFixture::SetUp();
        ASSERT_TRUE(g().loadLevelList(levelFolder()));
        refresh();
        // The samples of the pop and the screech, to tell them apart.
        sound_player.playSound(CSoundPlayer::kPop);
        sound_player.playSound(CSoundPlayer::kHawkScreech);
        g().playLevelSound();
        ASSERT_EQ(m_sounds.size(), 3u);
        m_pop = m_sounds[0].samples, m_screech = m_sounds[1].samples, m_level = m_sounds[2].samples;
        m_sounds.clear();
    }
    // One animation tick: what a frame starts, the idle step, the clock on.
    void tick() {
        g().startReplayEffects();
        g().idleStep();
        advanceClock();
    }
    void placeOnTarget(size_t k = 0) {
        auto targets = cellsWith(*g().getTargetTable(), 9);
        ASSERT_GT(targets.size(), k);
        play(g(), moveFor(g(), *m.getCurrentTile(), targets[k].first, targets[k].second),
             [this] { refresh(); });
    }
    void discardACopy() {
        auto targets = cellsWith(*g().getTargetTable(), 9);
        ASSERT_FALSE(targets.empty());
        Move mv = moveFor(g(), *m.getCurrentTile(), targets[0].first, targets[0].second);
        pickCell(g(), mv.cell);
        g().mouseDown(mv.from[0], mv.from[1], 0);
        ASSERT_NE(g().getToolInHand(), nullptr);
        g().keyPressed('k', 0, 0, 0);
        for (int i = 0; i < 200 && g().getPenaltyTimer(); i++) tick();
        ASSERT_EQ(g().getPenaltyTimer(), nullptr);
    }
    // Ticks until nothing animates (at most `limit`); false when it still does.
    bool runToEnd(int limit = 5000) {
        for (int i = 0; i < limit; i++) {
            if (!g().getReplayTimer() && !g().getToolAnimTimer() && !g().getPenaltyTimer() &&
                !g().getSnapTimer())
                return true;
            tick();
        }
        return false;
    }
    std::string soundName(const RecordedSound& s) const {
        return s.samples == m_pop ? "pop" : s.samples == m_screech ? "screech"
                                          : s.samples == m_level   ? "level" : "other";
    }

    std::string m_pop, m_screech, m_level;
};

TEST_F(IsometryReplay, PlacementsComeBackOneByOneTheDiscardFallsAndTheScoreCountsUp) {
    placeOnTarget();
    discardACopy();
    CPlacementList* list = g().getPlacementList();
    ASSERT_EQ(list->getCount(), 2);
    m_sounds.clear();
    g().keyPressed('a', 0, 0, 0);
    ASSERT_NE(g().getReplayTimer(), nullptr);
    EXPECT_EQ(g().getReplayShownCount(), 0);  // the key tile alone first
    std::vector<int> shown{0}, scores{0};
    std::vector<std::string> sounds;
    int replayedItem = -1, fallItem = -1;
    for (int i = 0; i < 5000 && g().getReplayTimer(); i++) {
        tick();
        const int n = g().getReplayShownCount();
        if (g().getReplayTimer() && n != shown.back()) {
            shown.push_back(n);
            ScoreTally tally;
            scores.push_back(tallyIsometryScore(n, *list, tally));
        }
        if (g().getToolAnimTimer()) replayedItem = std::max(replayedItem, g().getToolAnimTimer()->getItemIndex());
        if (g().getPenaltyTimer()) fallItem = g().getPenaltyTimer()->getItemIndex();
    }
    EXPECT_EQ(g().getReplayTimer(), nullptr);  // it ended by itself
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(scores, (std::vector<int>{0, 5, 0}));
    EXPECT_EQ(replayedItem, 1);
    EXPECT_EQ(fallItem, 1);
    for (const auto& s : m_sounds) sounds.push_back(soundName(s));
    EXPECT_EQ(sounds, (std::vector<std::string>{"pop", "screech"}));
    EXPECT_EQ(list->getCount(), 2);  // the replay changes nothing
}

TEST_F(IsometryReplay, ACompleteLevelsReplayEndsWithTheLevelSound) {
    const size_t targets = cellsWith(*g().getTargetTable(), 9).size();
    for (size_t k = 0; k < targets; k++) placeOnTarget();
    ASSERT_TRUE(g().isLevelComplete());
    ASSERT_TRUE(runToEnd());
    m_sounds.clear();
    g().keyPressed('a', 0, 0, 0);
    ASSERT_TRUE(runToEnd());
    // A pop for each landing whose cell is free of the last pulse (a pulse
    // still running swallows the next one), then the level's sound.
    ASSERT_GE(m_sounds.size(), 2u);
    ASSERT_LE(m_sounds.size(), targets + 1);
    for (size_t k = 0; k + 1 < m_sounds.size(); k++) EXPECT_EQ(soundName(m_sounds[k]), "pop") << k;
    EXPECT_EQ(soundName(m_sounds.back()), "level");
}

TEST_F(IsometryReplay, ReplayKeyWithAndWithoutACopyInHandAndAgainToStop) {
    placeOnTarget();
    // With a copy in hand its own isometry plays again, slowly.
    auto targets = cellsWith(*g().getTargetTable(), 9);
    Move mv = moveFor(g(), *m.getCurrentTile(), targets[0].first, targets[0].second);
    pickCell(g(), mv.cell);
    g().mouseDown(mv.from[0], mv.from[1], 0);
    ASSERT_NE(g().getToolInHand(), nullptr);
    struct Case {
        bool copyInHand;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copyInHand);
        if (!c.copyInHand) g().keyPressed('d', 0, 0, 0);
        ASSERT_EQ(g().getToolInHand() != nullptr, c.copyInHand);
        ASSERT_TRUE(runToEnd());
        g().keyPressed(' ', 0, 0, 0);  // the control clears a pause
        g().keyPressed('a', 0, 0, 0);
        EXPECT_FALSE(g().isPaused());
        if (c.copyInHand) {
            ASSERT_NE(g().getToolAnimTimer(), nullptr);
            EXPECT_EQ(g().getToolAnimTimer()->getItemIndex(), -1);
            EXPECT_EQ(g().getReplayTimer(), nullptr);
        } else {
            EXPECT_NE(g().getReplayTimer(), nullptr);
        }
        for (int i = 0; i < 40; i++) tick();
        EXPECT_TRUE(g().isAnimating());
        g().keyPressed('a', 0, 0, 0);  // "Stop"
        EXPECT_EQ(g().getReplayTimer(), nullptr);
        EXPECT_EQ(g().getToolAnimTimer(), nullptr);
        EXPECT_EQ(g().getSnapTimer(), nullptr);
    }
    // With nothing placed and nothing in hand there is nothing to replay.
    g().keyPressed('U', 0, 0, 0);
    g().keyPressed('a', 0, 0, 0);
    EXPECT_EQ(g().getReplayTimer(), nullptr);
}

TEST_F(IsometryReplay, PausedTheReplayStandsStillAndPlusStepsOnce) {
    placeOnTarget();
    placeOnTarget();
    ASSERT_TRUE(runToEnd());
    g().keyPressed('a', 0, 0, 0);
    for (int i = 0; i < 1000 && !(g().getToolAnimTimer() && g().getToolAnimTimer()->getValue() > 0); i++)
        tick();
    ASSERT_NE(g().getToolAnimTimer(), nullptr);
    g().keyPressed(' ', 0, 0, 0);
    ASSERT_TRUE(g().isPaused());
    const float replayAt = g().getReplayTimer()->getValue();
    float at = g().getToolAnimTimer()->getValue();
    for (int i = 0; i < 50; i++) tick();
    ASSERT_NE(g().getToolAnimTimer(), nullptr);
    EXPECT_EQ(g().getToolAnimTimer()->getValue(), at);
    EXPECT_EQ(g().getReplayTimer()->getValue(), replayAt);
    EXPECT_TRUE(g().isPaused());
    for (int step = 0; step < 3; step++) {
        g().keyPressed('+', 0, 0, 0);
        for (int i = 0; i < 10; i++) tick();  // one step, however many ticks
        ASSERT_NE(g().getToolAnimTimer(), nullptr);
        EXPECT_GT(g().getToolAnimTimer()->getValue(), at);
        const float next = g().getToolAnimTimer()->getValue();
        EXPECT_NEAR(next - at, g().getPlacementList()->getItem(0)->getAnimationStep(), 1e-4);
        at = next;
    }
    g().keyPressed(' ', 0, 0, 0);
    EXPECT_TRUE(runToEnd());
}

TEST_F(IsometryReplay, AListThatShrinksUnderARunningReplayIsNeverReadPastItsEnd) {
    placeOnTarget();
    discardACopy();
    placeOnTarget();
    ASSERT_TRUE(runToEnd());
    CPlacementList* list = g().getPlacementList();
    ASSERT_EQ(list->getCount(), 3);
    g().keyPressed('a', 0, 0, 0);

    // Into the last placement's animation, then the list loses two.
    for (int i = 0; i < 5000 && !(g().getToolAnimTimer() && g().getToolAnimTimer()->getItemIndex() == 2); i++) {
        tick();
    }
    ASSERT_NE(g().getToolAnimTimer(), nullptr);
    delete list->removeLast();
    delete list->removeLast();
    bool bounded = true;
    for (int i = 0; i < 5000 && g().getReplayTimer(); i++) {
        tick();
        bounded &= g().getReplayShownCount() <= list->getCount();
    }
    EXPECT_TRUE(bounded);
    EXPECT_TRUE(runToEnd());
    EXPECT_EQ(list->getCount(), 1);
}

// The key tile's edges, point by point.
std::vector<float> edgePoints(const CTileGeometry& t) {
    std::vector<float> out;
    for (int e = 0; e < t.numberEdges; e++)
        for (int i = 0; i < t.edgePointCount[e]; i++) {
            out.push_back(t.edges[e][i].h);
            out.push_back(t.edges[e][i].v);
        }
    return out;
}

// ';' shows the tile's polygon at once, then morphs through every frame
// until pressed again, and stopping the animations ends it too; the tile
// comes back exactly.  'Q' traces the tile's edges once after a second.
TEST_F(IsometryReplay, MorphAndTraceKeys) {
    CHeeschBase* tile = m.getCurrentTile();
    const std::vector<float> shape = edgePoints(tile->m_masterTile);
    struct Case {
        const char* name;
        int stop;  // the key that ends it
    } cases[] = {{"again", ';'}, {"stop", 'd'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned long redraws = redisplayRequestCount();
        g().keyPressed(';', 0, 0, 0);
        EXPECT_GT(redisplayRequestCount(), redraws);
        ASSERT_TRUE(tile->m_bMorphing);
        EXPECT_FALSE(tile->m_bMorphTowardTile);
        EXPECT_EQ(tile->m_morphFrameCount, 200);  // all frames
        EXPECT_EQ(tile->m_morphFrame, 100);       // the polygon
        for (int e = 0; e < tile->m_masterTile.numberEdges; e++)
            EXPECT_EQ(tile->m_masterTile.edgePointCount[e], 1) << "edge " << e;
        for (int i = 0; i < 20; i++) tick();
        EXPECT_TRUE(tile->m_bMorphing);  // not played once
        EXPECT_GT(tile->m_morphFrame, 100);
        redraws = redisplayRequestCount();
        g().keyPressed(c.stop, 0, 0, 0);
        EXPECT_GT(redisplayRequestCount(), redraws);
        EXPECT_FALSE(tile->m_bMorphing);
        EXPECT_EQ(edgePoints(tile->m_masterTile), shape);
    }
    g().keyPressed('Q', 0, 0, 0);
    EXPECT_TRUE(tile->m_bPencilTrace);
    EXPECT_TRUE(g().isAnimating());
    for (int i = 0; i < 5000 && tile->m_bPencilTrace; i++) tick();
    EXPECT_FALSE(tile->m_bPencilTrace);
    EXPECT_FALSE(g().isAnimating());
}

// With the outlines on ('G') a replayed discard falls twice as far.
TEST_F(IsometryReplay, WithOutlinesAReplayedDiscardFallsTwiceAsFar) {
    discardACopy();
    struct Case {
        bool toggleOutlines;
        float factor;
    } cases[] = {{false, 1}, {true, 2}};
    float ends[2] = {0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        if (c.toggleOutlines) g().keyPressed('G', 0, 0, 0);
        EXPECT_EQ(g().isAltMode(), !c.toggleOutlines);
        g().keyPressed('a', 0, 0, 0);
        float last = 0;
        bool fell = false;
        for (int i = 0; i < 5000 && g().getReplayTimer(); i++) {
            tick();
            if (g().getPenaltyTimer()) {
                fell = true;
                EXPECT_EQ(g().getPenaltyTimer()->getItemIndex(), 0);
                last = std::max(last, g().getPenaltyFallDistance());
            }
        }
        EXPECT_TRUE(fell);
        ends[c.toggleOutlines ? 1 : 0] = last;
        ASSERT_TRUE(runToEnd());
    }
    EXPECT_GT(ends[0], 0);
    EXPECT_NEAR(ends[1], 2 * ends[0], 1e-3f * ends[0]);
}

}  // namespace
