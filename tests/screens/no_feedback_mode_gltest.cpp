// Mesa's software renderer keeps vertex memory from every round trip
// through OpenGL's feedback mode, so the screens never switch into it: the
// partner hands take their rectangle from their own points, while a point
// is dragged and in every frame of the edit-history replay that shows them,
// and the laser layout's texture keeps the art inside the tile's outline,
// which needs no measuring.  The count comes
// from the test binaries' own glRenderMode (GLCallCounts), which every
// call of the program reaches.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include "../../bench/EditScreenScene.h"
#include "base/Clock.h"
#include "screens/CMuseumTileEditScreen.h"
#include "screens/LaserLayoutArt.h"
#include "support/GLCallCounts.h"
#include "support/LaserCutScreenFixture.h"
#include "support/ScreenManagerFixture.h"
#include "tools/CToolStack.h"
#include "tools/OvalTools.h"

using namespace testing_support;

namespace {

class NoFeedbackMode : public ScreenManagerTest {
protected:
    CMuseumTileEditScreen& tileEdit() {
        return *static_cast<CMuseumTileEditScreen*>(m().getScreen(CMuseumScreenManager::kTileEditScreen));
    }
    // Pixels in the hands' skin colour: the hands drawn in many copies.
    int skinPixels() { return window().countPixels(RGB{255, 204, 166}); }
};

const int kFrames = 12;

TEST_F(NoFeedbackMode, NeitherThePointDragNorTheEditReplayWithTheHandsShown) {
    edit_screen_scene::Scene scene(m(), false, design_view_scene::kWaveTile, 0.25f);
    ASSERT_TRUE(scene.ready());
    ASSERT_GE(scene.copies(), 100) << "the view shows many copies";
    CHeeschBase* tile = m().getCurrentTile();
    const unsigned long before = feedbackModeEntries();

    // Drags of a point, each drawn at every step with the hands in every
    // copy; each release leaves a step of the edit history.
    int handFrames = 0;
    for (int drag = 0; drag < 3; drag++) {
        ASSERT_TRUE(scene.press());
        for (int i = 0; i < kFrames / 3; i++) {
            scene.step();
            draw();
            handFrames += skinPixels() > 20 * scene.copies();
        }
        scene.release();
    }
    EXPECT_EQ(handFrames, kFrames) << "every frame of the drags showed the hands in the copies";
    EXPECT_EQ(feedbackModeEntries(), before) << "while a point was dragged";

    // The replay of that history ('j'), frame by frame.
    tileEdit().keyPressed('j', 0, 0, 0);
    ASSERT_TRUE(tile->isEditReplayRunning());
    handFrames = 0;
    for (int frame = 0; frame < 20 * kFrames && handFrames < kFrames && tile->isEditReplayRunning(); frame++) {
        advanceClock();
        tileEdit().idleStep();
        draw();
        handFrames += skinPixels() > 20 * scene.copies();
    }
    EXPECT_EQ(handFrames, kFrames) << "frames of the replay showed the hands in the copies";
    EXPECT_EQ(feedbackModeEntries(), before) << "while the edit history was replayed";
    tileEdit().stopAnimation();
}

class NoFeedbackModeOnTheLaserLayout : public LaserCutScreenFixture {};

TEST_F(NoFeedbackModeOnTheLaserLayout, NorWhileTheLayoutOfPaintedCopiesIsPanned) {
    openScriptedScreen();
    s().setLaserZoom(CMuseumLaserCutScreen::kSliderMinZoom);
    // Every copy painted with the art: an oval across the tile's outline.
    TilePoint c;
    m.getCurrentTile()->getCopyCentroid(c, 0);
    const float red[3] = {1, 0, 0};
    auto* oval = new OvalFillStrokePolyTool(c.h - 0.1f, c.v - 0.05f, true, true, red, red, 2, false, false);
    oval->dragTo(c.h + 0.2f, c.v + 0.05f);
    m.getCurrentDrawing()->pushTool(oval);
    s().getAttributeTable()->fill(1);
    s().getToolGrid()->setSelection(0, 0);
    displayScreen();
    const unsigned long before = feedbackModeEntries();
    int textured = 0;
    for (int pan = 0; pan < kFrames; pan++) {
        const float d = pan % 2 ? -0.05f : 0.05f;
        s().mouseDown(c.h, c.v, 0);
        s().mouseDrag(c.h + d, c.v + d / 2);
        s().mouseUp(c.h + d, c.v + d / 2);
        displayScreen();
        textured += s().getTexturedArtCopies() > 20;
    }
    EXPECT_EQ(textured, kFrames) << "every frame laid the painted copies from the texture";
    EXPECT_EQ(feedbackModeEntries(), before) << "while the layout was panned";
}

}  // namespace
