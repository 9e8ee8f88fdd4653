// The design screen's commands that reach its panes and paint tools:
// entering the screen picks the select mode once the tools pane exists,
// "Build Tile" starts and stops the edge labels, 430 and 480 restyle only
// a selected tool in the select mode, and presses over the panes.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/ShellTestFixture.h"
#include "tile/TypeTestHelpers.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "app/PaintController.h"
#include "ui/CAnimationPane.h"
#include "ui/CToolGrid.h"
#include "ui/CToolsPane.h"

namespace {

class DesignPaneCommands : public testing_support::ShellTest {
protected:
    void TearDown() override {
        delete tools_pane;
        tools_pane = nullptr;
        delete animation_pane;
        animation_pane = nullptr;
        clearPaintTools();
        ShellTest::TearDown();
    }
    void makePanes() {
        tools_pane = new CToolsPane(1280, 730, 0);
        animation_pane = new CAnimationPane(1280, 730, 2);
        // As drawn: their rectangles are where presses find them.
        tools_pane->m_shownRect[0] = tools_pane->m_origin_x;
        tools_pane->m_shownRect[1] = tools_pane->m_origin_y;
        tools_pane->m_shownRect[2] = tools_pane->m_origin_x + tools_pane->m_width;
        tools_pane->m_shownRect[3] = tools_pane->m_origin_y + tools_pane->m_height;
    }
};

TEST_F(DesignPaneCommands, EnteringTheScreenPicksTheSelectModeOnlyOnceThePaneExists) {
    tool_mode = 5;
    processCommand(784);
    EXPECT_EQ(tool_mode, 5);
    makePanes();
    tools_pane->selectToolMode(5);
    processCommand(784);
    EXPECT_EQ(tool_mode, 1);
    int row, col;
    tools_pane->m_toolGrid->getSelection(&row, &col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

TEST_F(DesignPaneCommands, BuildTileStartsAndStopsTheEdgeLabels) {
    ASSERT_TRUE(setTileType(4040));
    processCommand(501);
    EXPECT_TRUE(current_tile->m_bExplainLabels);
    processCommand(501);
    EXPECT_FALSE(current_tile->m_bExplainLabels);
    processCommand(501);
    processCommand(510);  // "Kill All Anims." stops it too
    EXPECT_FALSE(current_tile->m_bExplainLabels);
}

TEST_F(DesignPaneCommands, APressOverAnOpenPaneIsItsAndOverAClosingOneTheDesignAreas) {
    ASSERT_TRUE(setTileType(4040));
    makePanes();
    tool_mode = 5;
    float x, y;
    tools_pane->m_toolGrid->getOrigin(&x, &y);
    struct Case {
        float open;
        bool pane;
    };
    for (const Case& c : {Case{1.0f, true}, Case{0.61f, true}, Case{0.6f, false}, Case{0.3f, false}}) {
        tools_pane->setOpenFraction(c.open);
        tool_mode = 5;  // a release on the open grid picks its cell's mode
        // The tool grid's title bar lies a little above its cells.
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, 30, 50, x + 0.01f, y - 0.01f, 0);
        EXPECT_EQ(grab_target, c.pane ? kGrabToolsPane : kGrabToolOrTile) << c.open;
        EXPECT_EQ(tool_being_created != nullptr, !c.pane) << c.open;
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, 30, 50, x + 0.01f, y - 0.01f, 0);
        EXPECT_EQ(grab_target, kGrabNothing);
    }
    // The closing pane's press made a (short) line, pushed with its step.
    EXPECT_EQ(main_tool_stack.getToolCount(), 2);
}

TEST_F(DesignPaneCommands, ADragInADrawingModeShapesTheToolAndMarksTheArtStale) {
    ASSERT_TRUE(setTileType(4040));
    tool_mode = 7;
    handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, 500, 300, 0.2f, 0.2f, 0);
    ASSERT_NE(tool_being_created, nullptr);
    art_texture_stale = false;
    EXPECT_TRUE(designScreenDrag(0.5f, 0.4f));
    EXPECT_TRUE(art_texture_stale);
    EXPECT_NEAR(tool_being_created->getWidth(), 0.3f, 1e-5f);
    handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, 600, 350, 0.5f, 0.4f, 0);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
    EXPECT_EQ(undo_order.getTop(), 1);
    // Undo takes the tool away as one paint step.
    processCommand(700);
    EXPECT_EQ(main_tool_stack.getToolCount(), 0);
}

TEST_F(DesignPaneCommands, TheBucketWithShiftAndCtrlColoursTheTileAndPushesNothing) {
    ASSERT_TRUE(setTileType(4040));
    current_tile->setNumberColors(2);
    tool_mode = 12;
    paint_color[0] = 0.2f, paint_color[1] = 0.4f, paint_color[2] = 0.6f;
    const int mods = GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL;
    handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, 640, 365, 0.5f, 0.5f, mods);
    handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, 640, 365, 0.5f, 0.5f, 0);
    float rgb[3];
    current_tile->getFillColor(rgb, 0);
    EXPECT_FLOAT_EQ(rgb[0], 0.2f);
    EXPECT_FLOAT_EQ(rgb[1], 0.4f);
    EXPECT_FLOAT_EQ(rgb[2], 0.6f);
    EXPECT_EQ(main_tool_stack.getToolCount(), 0);
    EXPECT_EQ(undo_order.getTop(), 0);
}

TEST_F(DesignPaneCommands, ClearingArtAndHistoryEmptiesAllThree) {
    ASSERT_TRUE(setTileType(4040));
    ASSERT_TRUE(type_test::pressDragRelease(*current_tile, TilePoint{0.65f, 0.35f},
                                            TilePoint{0.72f, 0.28f}));
    tool_mode = 5;
    handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, 500, 300, 0.2f, 0.2f, 0);
    designScreenDrag(0.3f, 0.3f);
    handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, 600, 350, 0.3f, 0.3f, 0);
    ASSERT_EQ(undo_order.getTop(), 2);
    clearArtAndHistory(current_tile);
    EXPECT_EQ(undo_order.getTop(), 0);
    EXPECT_TRUE(main_tool_stack.isEmpty());
    EXPECT_EQ(current_tile->getEditUndoCount(), 0);
    EXPECT_EQ(current_tile->getEditRedoCount(), 0);
}

}  // namespace
