// The free design screen's controls of its overlays and animations, pressed
// where the panes draw them: the fill triangles, the Heesch overlay, the
// enclosing circle, the mirrored art texture and the turning figure tools
// under the tools pane's tessellate switch; the circular wipe and the
// laser-cutter animation with its pause at the foot of the animation pane.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "app/LaserAnimationCommands.h"
#include "app/PaintController.h"
#include "app/TileAnimationCommands.h"
#include "base/CRectF.h"
#include "base/ViewMapping.h"
#include "draw/CHeeschOverlay.h"
#include "draw/EnclosingCircle.h"
#include "export/CLaserCutAnimation.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ToolFactory.h"
#include "ui/CAnimationPane.h"
#include "ui/CMyButton.h"
#include "ui/CToolsPane.h"

using testing_support::RGB;

namespace {

class DesignPaneControls : public testing_support::GLTest {
protected:
    void SetUp() override {
        testing_support::GLTest::SetUp();
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        useTile(4040);
    }
    void TearDown() override {
        stopDesignAnimations();
        closeHeeschOverlay();
        m_bShowEnclosingCircle = false;
        clearPaintTools();
        delete current_tile;
        current_tile = nullptr;
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        testing_support::GLTest::TearDown();
    }
    void useTile(int type) {
        ASSERT_TRUE(setTileType(type));
        current_tile->updateTile();
    }
    // The design screen with its panes, read back (twice drawn: the pane
    // widgets take their states from the first).
    void draw() {
        for (int i = 0; i < 2; i++) {
            window().clearToWhite();
            const CRectF view(view_left, view_top, view_right, view_bottom);
            drawDesignScreen(false, view, view);
            drawDesignScreenPanes(false);
        }
        readBack();
    }
    // A click at the world point: the pointer rests there first (a pane
    // over the laser's sheet opens under it), then the press and release.
    void clickAt(float x, float y) {
        designScreenHover(x, y);
        draw();
        int px = 0, py = 0;
        worldToPixel(x, y, &px, &py);
        const int gx = px, gy = window_height - py;
        float wx, wy;
        windowToWorld(gx, gy, &wx, &wy);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, gx, gy, wx, wy, 0);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, gx, gy, wx, wy, 0);
    }
    // A click in the middle of the pane's widget that sends `id`.
    void click(CSlidingPane* pane, int id) {
        CMyButton* b = nullptr;
        for (int i = 0; i < pane->getNumButtons() && !b; i++)
            if (pane->getButton(i)->getCommandId() == id) b = pane->getButton(i);
        ASSERT_NE(b, nullptr) << "no widget sends " << id;
        float x = 0, y = 0;
        b->getOrigin(&x, &y);
        clickAt(x + b->getWidth() / 2, y + b->getHeight() / 2);
    }
    // Pixels of the design area between the panes that differ.
    static int differing(const std::vector<RGB>& a, const std::vector<RGB>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); i++) n += a[i] != b[i];
        return n;
    }
    std::vector<RGB> designArea() const {
        std::vector<RGB> out;
        for (int y = 0; y < testing_support::GLTestWindow::kHeight; y += 1)
            for (int x = 220; x < testing_support::GLTestWindow::kWidth - 220; x++) out.push_back(pixel(x, y));
        return out;
    }
};

// Each check box shows its switch, and the tile as drawn changes with it.
// The Heesch overlay takes every press while it shows: its close box
// closes it.
TEST_F(DesignPaneControls, TheOverlayCheckBoxesSwitchWhatTheyNameOnAndOff) {
    struct Case {
        int id;
        bool (*on)();
    } cases[] = {
        {402, [] { return show_triangles; }},
        {413, [] { return heesch_overlay != nullptr; }},
        {444, [] { return m_bShowEnclosingCircle; }},
    };
    draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::vector<RGB> before = designArea();
        click(tools_pane, c.id);
        EXPECT_TRUE(c.on());
        draw();
        EXPECT_GT(differing(before, designArea()), 100) << "drawn over the tile";
        if (c.id == 413) {
            ASSERT_NE(heesch_overlay, nullptr);
            const CRectF box = heesch_overlay->closeBox();
            clickAt((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        } else {
            click(tools_pane, c.id);
        }
        EXPECT_FALSE(c.on());
        draw();
        EXPECT_EQ(differing(before, designArea()), 0) << "gone again";
    }
}

// Only a tile with mirror lines has a mirrored texture to switch.
TEST_F(DesignPaneControls, TheMirrorTextureBoxTurnsTheMirroredArtOnlyOnAMirrorTile) {
    draw();
    const bool square = current_tile->getUseMirrorForTexture();
    click(tools_pane, 415);
    EXPECT_EQ(current_tile->getUseMirrorForTexture(), square);
    useTile(4140);
    ASSERT_GT(current_tile->getNumberMirrors(), 0);
    draw();
    const bool before = current_tile->getUseMirrorForTexture();
    click(tools_pane, 415);
    EXPECT_NE(current_tile->getUseMirrorForTexture(), before);
    EXPECT_TRUE(art_texture_stale);
}

TEST_F(DesignPaneControls, TheFigureToolsTurnWhileTheirBoxIsTicked) {
    const float blue[3] = {0, 0, 1};
    CDrawTool* pinwheel = createToolByType(kN4FoldToolType, 0.5f, 0.5f, blue, 1, false, false);
    ASSERT_NE(pinwheel, nullptr);
    pinwheel->setP2(0.7f, 0.5f);
    main_tool_stack.pushTool(pinwheel);
    draw();
    click(tools_pane, 504);
    EXPECT_TRUE(tool_animations_on);
    EXPECT_TRUE(pinwheel->isAnimating());
    const double phase = pinwheel->getPhase();
    tickToolAnimations();
    EXPECT_NE(pinwheel->getPhase(), phase) << "the pinwheel turns";
    click(tools_pane, 504);
    EXPECT_FALSE(tool_animations_on);
    EXPECT_FALSE(pinwheel->isAnimating());
}

TEST_F(DesignPaneControls, TheCircularWipeStartsFromItsButton) {
    draw();
    click(animation_pane, 419);
    EXPECT_GT(wipeLeadIn(current_tile), 0.0f);
}

// The laser's sheet covers the screen; the panes open over it, and "Pause"
// holds the cut where it is until "Resume".
TEST_F(DesignPaneControls, TheLaserCutterStartsPausesResumesAndStopsFromItsButtons) {
    draw();
    click(animation_pane, 453);
    ASSERT_NE(current_tile->m_laserAnimation, nullptr);
    CLaserCutAnimation* laser = current_tile->m_laserAnimation;
    click(animation_pane, 459);
    EXPECT_TRUE(laser_animation_paused);
    const float held = laser->getProgress();
    for (int i = 0; i < 5; i++) {
        advanceClock(100);
        tickLaserAnimation();
    }
    EXPECT_EQ(laser->getProgress(), held) << "paused";
    click(animation_pane, 459);
    EXPECT_FALSE(laser_animation_paused);
    for (int i = 0; i < 5; i++) {
        advanceClock(100);
        tickLaserAnimation();
    }
    EXPECT_GT(laser->getProgress(), held) << "resumed";
    click(animation_pane, 453);
    EXPECT_EQ(current_tile->m_laserAnimation, nullptr);
}

}  // namespace
