// The tile animations on the design screen: each started by its command and
// stepped a while changes the picture, and "Kill All Anims." (510) gives back
// the still picture exactly.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "app/TileAnimationCommands.h"
#include "base/ViewMapping.h"
#include "base/CRectF.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"

using testing_support::RGB;

namespace {

// Each test sends commands through the dispatcher to a fresh 4040 tile held in the global
// current_tile. processCommand changes the global switches and the tile's animation state, tick
// moves the clock and steps the animations, and picture renders the result, so a test can compare
// whole frames before, during and after. The switches, undo stack and clock outlive a test, so
// both ends of the fixture reset them.
class TileAnimationsOnTheDesignScreen : public testing_support::GLTest {
protected:
    void SetUp() override {
        testing_support::GLTest::SetUp();
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        ASSERT_TRUE(setTileType(4040));
        current_tile->updateTile();
        animation_clock = 0;
    }
    void TearDown() override {
        // The animations are ended while the tile they run on still exists. The pointer is cleared
        // after the delete because current_tile is a global that the next SetUp would otherwise
        // find dangling.
        processCommand(510);
        delete current_tile;
        current_tile = nullptr;
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        animation_clock = 0;
        testing_support::GLTest::TearDown();
    }

    std::vector<RGB> picture() {
        // The clear keeps an earlier frame from showing through. Pixels are stored row by row, so
        // the same index in two pictures means the same place on the screen.
        window().clearToWhite();
        const CRectF view(view_left, view_top, view_right, view_bottom);
        drawDesignScreen(show_tessellation, view, view);
        readBack();
        std::vector<RGB> pixels;
        pixels.reserve(testing_support::GLTestWindow::kWidth * testing_support::GLTestWindow::kHeight);
        for (int py = 0; py < testing_support::GLTestWindow::kHeight; py++)
            for (int px = 0; px < testing_support::GLTestWindow::kWidth; px++)
                pixels.push_back(pixel(px, py));
        return pixels;
    }

    // The tick's steps for the tile animations, n ticks.
    void tick(int n) {
        for (int i = 0; i < n; i++) {
            advanceClock();
            stepTileFade(current_tile);
            stepTileLabelsAndGrowth(current_tile);
            stepTilePencilTrace(current_tile);
            stepCircularWipe(current_tile);
        }
    }
};

int differingPixels(const std::vector<RGB>& a, const std::vector<RGB>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++) n += a[i] != b[i];
    return n;
}

TEST_F(TileAnimationsOnTheDesignScreen, KillAllAnimsGivesBackTheStillPicture) {
    struct Case {
        int command;
        bool tessellate;
        int ticks;
    };
    const Case cases[] = {
        {703, true, 200},  {703, false, 200}, {705, true, 200}, {704, true, 0},
        {514, true, 200},  {515, false, 200}, {516, true, 200},
    };
    for (const Case& c : cases) {
        show_tessellation = c.tessellate;
        // The still picture is taken with the case's own switch setting. In the second case the
        // tessellation is off and 703 turns it on, so 510 must also put the switch back before the
        // pictures can agree.
        const std::vector<RGB> still = picture();
        if (c.command == 704) processCommand(703);  // a random walk of a running growth
        processCommand(c.command);
        // The 704 case gets 60 ticks this way and the others 260, so each animation is well past
        // its start when its picture is taken.
        tick(c.ticks + 60);
        const std::vector<RGB> moving = picture();
        EXPECT_GT(differingPixels(still, moving), 100) << c.command;
        processCommand(510);
        EXPECT_EQ(show_tessellation, c.tessellate) << c.command;
        EXPECT_EQ(differingPixels(still, picture()), 0) << c.command;
        if (c.command == 704) processCommand(714);  // the spiral order again
    }
}

TEST_F(TileAnimationsOnTheDesignScreen, TheCircularWipeRevealsTheTileThenGrowsTheTessellation) {
    show_tessellation = true;
    processCommand(419);
    // The wipe hides the tessellation even though it was on. Its lead-in stays at 0.02 until the
    // first tick and is 1 after it, while the progress goes from 0.02 to 0.03.
    EXPECT_FALSE(show_tessellation);
    EXPECT_EQ(wipeLeadIn(current_tile), 0.02f);
    tick(1);
    EXPECT_EQ(wipeLeadIn(current_tile), 1.0f);
    // The progress starts at 0.02 and grows in the same tick.
    EXPECT_NEAR(wipeProgress(current_tile), 0.03f, 1e-6f);
    tick(10);
    const std::vector<RGB> early = picture();
    tick(30);
    // The disc has grown: more of the grid shows.
    const std::vector<RGB> later = picture();
    EXPECT_GT(differingPixels(early, later), 100);
    // The bound of 1000 ticks keeps a wipe that never ends from hanging the test.
    int ticks = 0;
    while (wipeProgress(current_tile) > 0 && ticks++ < 1000) tick(1);
    EXPECT_EQ(wipeLeadIn(current_tile), 0.0f);
    // The growth takes over, played once, with the tessellation on.
    EXPECT_TRUE(current_tile->m_bGrowing);
    EXPECT_TRUE(current_tile->m_bGrowthPlayOnce);
    EXPECT_TRUE(show_tessellation);
}

TEST_F(TileAnimationsOnTheDesignScreen, PressingTheWipeAgainEndsIt) {
    processCommand(419);
    // One tick gets the wipe under way, so the second press meets a running wipe and has to clear
    // both the lead-in and the progress.
    tick(1);
    processCommand(419);
    EXPECT_EQ(wipeLeadIn(current_tile), 0.0f);
    EXPECT_EQ(wipeProgress(current_tile), 0.0f);
}

TEST_F(TileAnimationsOnTheDesignScreen, ThePolyGridFadesInAndOut) {
    show_tessellation = true;
    show_poly_grid = false;
    processCommand(509);
    EXPECT_TRUE(show_poly_grid);
    EXPECT_TRUE(current_tile->isFading());
    EXPECT_EQ(current_tile->m_fadeValue, 0.0f);
    // The Fade test counts fifty steps for a fade, so sixty ticks leave ten to spare.
    tick(60);
    EXPECT_FALSE(current_tile->isFading());
    EXPECT_EQ(current_tile->m_fadeValue, 1.0f);
    processCommand(509);
    // The switch goes off at once while the fade is still running, so during a fade out
    // show_poly_grid alone does not tell whether the fade has ended.
    EXPECT_FALSE(show_poly_grid);
    EXPECT_TRUE(current_tile->isFading());
    EXPECT_EQ(current_tile->m_fadeValue, 1.0f);
    tick(60);
    EXPECT_EQ(current_tile->m_fadeValue, 0.0f);
}

TEST_F(TileAnimationsOnTheDesignScreen, RandomOrderCommandsSetTheFlag) {
    processCommand(713);
    EXPECT_TRUE(current_tile->m_bGrowthRandom);
    // The second 713 must leave the flag set: the command chooses the random order and does not
    // toggle it.
    processCommand(713);
    EXPECT_TRUE(current_tile->m_bGrowthRandom);
    processCommand(714);
    EXPECT_FALSE(current_tile->m_bGrowthRandom);
    processCommand(704);
    EXPECT_TRUE(current_tile->m_bGrowthRandom);
}

}  // namespace

namespace {

TEST_F(TileAnimationsOnTheDesignScreen, SwitchingTheTessellationOffStopsTheGrowthAndStaysOff) {
    // With the tessellation off beforehand, 703 turns it on for the growth; with it on, the growth
    // leaves it on. 702 must end with it off in both cases.
    for (bool shownBefore : {true, false}) {
        show_tessellation = shownBefore;
        processCommand(703);
        EXPECT_TRUE(show_tessellation);
        EXPECT_TRUE(current_tile->m_bGrowing);
        processCommand(702);
        EXPECT_FALSE(current_tile->m_bGrowing) << shownBefore;
        EXPECT_FALSE(show_tessellation) << shownBefore;
        EXPECT_EQ(current_tile->m_growthShown, -1.0f);
    }
}

}  // namespace
