// The screens' animation toggles and the copy finder, without a window.
#include <gtest/gtest.h>

#include "../app/ShellTestFixture.h"
#include "draw/CAnimationTimer.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumScreens.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace {

// A bare screen whose pause a test can set, as the space key would.
class ProbeScreen : public CMuseumScreens {
public:
    using CMuseumScreens::CMuseumScreens;
    void pause() { m_bPaused = true; }
};

class ScreenAnimation : public testing_support::ShellTest {
protected:
    // Makes the manager's current tile and shows the edit screen. It has to run before anything
    // that dereferences tile(), and a failed ASSERT in it returns only from here, not from the
    // test.
    void giveTile() {
        CHeeschBase* t = createHeeschTile(4040);
        ASSERT_NE(t, nullptr);
        t->updateTile();
        m.setCurrentTile(t);
        m.showTileEditScreen();
    }
    CHeeschBase* tile() { return m.getCurrentTile(); }

    CMuseumScreenManager m;
};

// A point well inside the key tile: the mean of the inside points of a fine
// grid around the origin, kept only when it is inside itself.
bool pointInKeyTile(CHeeschBase* tile, float& x, float& y) {
    // The grid has 81 points a side, from -40 * 0.05 = -2 to 2, so a tile outside that square is
    // not found.
    double sx = 0, sy = 0;
    int n = 0;
    for (int i = -40; i <= 40; i++)
        for (int j = -40; j <= 40; j++)
            if (tile->isPointInKeyTile(i * 0.05f, j * 0.05f)) sx += i * 0.05, sy += j * 0.05, n++;
    if (n == 0) return false;
    x = static_cast<float>(sx / n), y = static_cast<float>(sy / n);
    // The mean of a concave tile's points can fall outside it, so it is tested as well.
    return tile->isPointInKeyTile(x, y);
}

}  // namespace

TEST_F(ScreenAnimation, AnimationTimerToggledTwiceLeavesNoTimerAndTheSecondCallKeepsThePause) {
    ProbeScreen s(&m);
    s.pause();
    s.toggleAnimationTimer(false, CAnimationTimer::kPingPong, true);
    ASSERT_NE(s.getAnimationTimer(), nullptr);
    EXPECT_FLOAT_EQ(s.getAnimationTimer()->getValue(), 0.0f);
    EXPECT_FLOAT_EQ(s.getAnimationTimer()->getMax(), 1.0f);
    EXPECT_FALSE(s.isPaused());  // a new timer runs at once
    // Paused again because the first toggle cleared the flag; only so can the second one be seen
    // to leave it alone.
    s.pause();
    s.toggleAnimationTimer(false, CAnimationTimer::kPingPong, true);
    EXPECT_EQ(s.getAnimationTimer(), nullptr);
    EXPECT_TRUE(s.isPaused());
    EXPECT_TRUE(s.getRedrawArt());
}

TEST_F(ScreenAnimation, BackwardTimerStartsAtItsTopAndStopAnimationFreesIt) {
    ProbeScreen s(&m);
    // The first argument picks the direction: true starts the value at 1, where false in the test
    // above starts it at 0.
    s.toggleAnimationTimer(true, 0, false);
    ASSERT_NE(s.getAnimationTimer(), nullptr);
    EXPECT_FLOAT_EQ(s.getAnimationTimer()->getValue(), 1.0f);
    s.stopAnimation();
    EXPECT_EQ(s.getAnimationTimer(), nullptr);
}

TEST_F(ScreenAnimation, GrowthToggleAsksForAStartThenStopsARunningGrowth) {
    ProbeScreen s(&m);
    // Without a tile only the art is marked for redrawing.
    s.toggleTileGrowth();
    EXPECT_FALSE(s.getStartGrowth());
    giveTile();
    ProbeScreen t(&m);
    t.pause();
    t.toggleTileGrowth();
    // Only a request is raised here, which is why the test itself starts the growth below.
    EXPECT_TRUE(t.getStartGrowth());
    EXPECT_FALSE(t.isPaused());
    // The display would start it; a second toggle stops the running growth.
    tile()->startTessellationGrowth(-2, -2, 2, 2, false, false, 0, false);
    // Without this the last check would pass on a growth that never began.
    ASSERT_TRUE(tile()->m_bGrowing);
    t.toggleTileGrowth();
    EXPECT_FALSE(tile()->m_bGrowing);
}

TEST_F(ScreenAnimation, StartingOneAnimationStopsTheOthers) {
    giveTile();
    ProbeScreen s(&m);
    s.toggleAnimationTimer(false, 0, true);
    s.togglePencilTrace();
    EXPECT_EQ(s.getAnimationTimer(), nullptr);
    EXPECT_TRUE(tile()->m_bPencilTrace);
    // Started on the tile directly, past the screen's own toggles, so that the next toggle is what
    // has to end it along with the trace.
    tile()->startTessellationGrowth(-2, -2, 2, 2, false, false, 0, false);
    s.toggleAnimationTimer(false, 0, true);
    EXPECT_NE(s.getAnimationTimer(), nullptr);
    EXPECT_FALSE(tile()->m_bPencilTrace);
    EXPECT_FALSE(tile()->m_bGrowing);
    // The trace toggled again stops.
    s.togglePencilTrace();
    ASSERT_TRUE(tile()->m_bPencilTrace);
    s.togglePencilTrace();
    EXPECT_FALSE(tile()->m_bPencilTrace);
}

TEST_F(ScreenAnimation, RestartStopsARunningGrowthAndAsksForANewStart) {
    giveTile();
    ProbeScreen s(&m);
    s.restartAnimation();  // nothing runs: nothing asked
    EXPECT_FALSE(s.getStartGrowth());
    tile()->startTessellationGrowth(-2, -2, 2, 2, false, false, 0, false);
    // Growth is stopped and a start requested, not begun again at once, so m_bGrowing is false
    // while getStartGrowth() is true.
    s.restartAnimation();
    EXPECT_FALSE(tile()->m_bGrowing);
    EXPECT_TRUE(s.getStartGrowth());
}

TEST_F(ScreenAnimation, WholeTilesChoiceRestartsARunningGrowth) {
    giveTile();
    CMuseumScreens& s = *m.getScreen(m.getCurrentScreenId());
    tile()->startTessellationGrowth(-2, -2, 2, 2, false, false, 0, false);
    EXPECT_EQ(s.doCommand(449, nullptr), 1);
    EXPECT_FALSE(tile()->m_bGrowing);
    EXPECT_TRUE(s.getStartGrowth());
}

TEST_F(ScreenAnimation, CopyAtPointIsTheFirstRecordedCopyHoldingIt) {
    giveTile();
    float x = 0, y = 0;
    ASSERT_TRUE(pointInKeyTile(tile(), x, y));
    CInverseRepeater rep;
    // In these nine numbers the third is the shift in x and the sixth the shift in y. Shifts of 50
    // and 100 dwarf the tile, so only the two unshifted copies overlap.
    Matrix3x3 far = {1, 0, 100, 0, 1, 100, 0, 0, 1};
    Matrix3x3 id = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Matrix3x3 shifted = {1, 0, 50, 0, 1, 0, 0, 0, 1};
    rep.repeatTile(far, 0, 0, tile());
    rep.repeatTile(id, 1, 0, tile());
    rep.repeatTile(id, 2, 0, tile());  // overlaps the one before
    rep.repeatTile(shifted, 3, 0, tile());
    const struct {
        float x, y;
        int expected;
    } cases[] = {{x, y, 1}, {x + 50, y, 3}, {x + 100, y + 100, 0}, {x - 500, y - 500, -1}};
    // The point (x, y) lies in copies 1 and 2 and gives 1, the earlier; x + 50 lands in copy 3,
    // and (x - 500, y - 500) in none, which gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(CMuseumScreens::findCopyAtPoint(c.x, c.y, tile(), &rep), c.expected) << c.x << "," << c.y;
    // A null tile or repeater is answered like a point in no copy.
    EXPECT_EQ(CMuseumScreens::findCopyAtPoint(x, y, nullptr, &rep), -1);
    EXPECT_EQ(CMuseumScreens::findCopyAtPoint(x, y, tile(), nullptr), -1);
}
