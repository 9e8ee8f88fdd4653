// The paint front end's gestures: the tool modes the design screen's own
// setter refuses, the tool a press makes, what a release pushes and
// records, the kept selection rectangle, the select mode's edits and the
// screen-grab rectangle of a selection.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <memory>

#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "app/ShellTestFixture.h"
#include "base/ViewMapping.h"
#include "draw/FrameCapture.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "app/PaintController.h"
#include "tools/ToolFactory.h"

namespace {

// Drives the paint front end through its press, drag and release entry points and checks what they
// leave behind. Input goes in through globals such as tool_mode, line_width and paint_color;
// results come out in main_tool_stack, undo_order, tool_being_created and kept_selection. Because
// those globals outlive a test, the fixture clears the tools and the kept selection on both sides
// of it. A typical test sets tool_mode first, runs gesture(), then reads the stack, since the mode
// is consulted when the press arrives. The selection rectangle's pixel arithmetic is tested
// without the fixture and needs only a computed view.
class PaintGestures : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        clearPaintTools();
        // The raw pointer owns its tool. Deleting null is harmless, and resetting it afterwards
        // keeps the next press, which drops a kept selection, from freeing it twice.
        delete kept_selection;
        kept_selection = nullptr;
    }
    // The release has to come before the clearing, because it can itself push a tool or set a tool
    // aside as the kept selection.
    void TearDown() override {
        // A press without its release leaves the tool being made.
        toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0, 0);
        clearPaintTools();
        delete kept_selection;
        kept_selection = nullptr;
        ShellTest::TearDown();
    }
    // press, drag in steps, release in the current tool mode.
    static void gesture(float x0, float y0, float x1, float y1, int modifiers = 0) {
        // Modifiers go in with the press alone and the release passes 0, so a case that depends on
        // Shift shows that the press decides the tool.
        toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x0, y0, modifiers);
        // Four equal steps, the last one on the end point: from 0.2 to 0.8 the drags go to 0.35,
        // 0.5, 0.65 and 0.8.
        for (int i = 1; i <= 4; i++)
            toolCreationDrag(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_UP, x1, y1, 0);
    }
};

TEST_F(PaintGestures, SetToolModeRefusesTheModesOnlyThePaneSets) {
    struct Case {
        int mode;
        bool taken;
    };
    const Case cases[] = {{0, false},  {3, false},  {6, false}, {20, false}, {23, false},
                          {-1, false}, {1, true},   {2, true},  {5, true},   {22, true}};
    for (const Case& c : cases) {
        // Mode 7 appears in none of the cases, so a refused call that still changed the mode would
        // show.
        tool_mode = 7;
        EXPECT_EQ(setToolMode(c.mode), c.taken) << c.mode;
        EXPECT_EQ(tool_mode, c.taken ? c.mode : 7) << c.mode;
    }
}

TEST_F(PaintGestures, APressMakesTheModesToolWithTheWidthTruncated) {
    const float rgb[3] = {0, 0, 1};
    struct Case {
        int mode;
        int type;
    };
    // Mode 99 has no tool of its own and falls back to the line.
    const Case cases[] = {{5, kLineToolType},       {6, kPolyLineToolType},
                          {7, kWireRectToolType},   {10, kFilledCircleToolType},
                          {11, kPencilToolType},    {13, kSelectionRectToolType},
                          {15, kSpiralToolType},    {19, kN6FoldToolType},
                          {99, kLineToolType}};
    for (const Case& c : cases) {
        // The caller owns the returned tool. A width of 2.7 must come back as 2, where rounding
        // would give 3.
        std::unique_ptr<CDrawTool> t(createToolForMode(0.5f, 0.5f, c.mode, rgb, 2.7f, false, false));
        ASSERT_TRUE(t) << c.mode;
        EXPECT_EQ(t->getType(), c.type) << c.mode;
        EXPECT_EQ(t->getLineWidth(), 2.0f) << c.mode;
        float got[3];
        t->getColor(got);
        EXPECT_EQ(got[2], 1.0f) << c.mode;
    }
    // The bucket with Shift and Ctrl colours the tile instead.
    EXPECT_EQ(createToolForMode(0.5f, 0.5f, 12, rgb, 1, true, true), nullptr);
}

TEST_F(PaintGestures, AReleasePushesTheToolAndRecordsOnePaintStep) {
    tool_mode = 5;
    line_width = 2.7f;
    gesture(0.2f, 0.2f, 0.8f, 0.6f);
    ASSERT_EQ(main_tool_stack.getToolCount(), 1);
    EXPECT_EQ(main_tool_stack.getTool(0)->getLineWidth(), 2.0f);
    // The top counts recorded steps, so the first step sits at index 0 when the top is 1.
    EXPECT_EQ(undo_order.getTop(), 1);
    EXPECT_EQ(undo_order.kindAt(0), CUndoStack::kPaintStep);
    EXPECT_EQ(tool_being_created, nullptr);
    EXPECT_FALSE(creating_tool);
    EXPECT_TRUE(documentHasUnsavedChanges());
}

TEST_F(PaintGestures, FiguresClosedShapesTextAndTraceAreDrawnByADrag) {
    struct Case {
        int mode;
        int modifiers;
        int type;  // -1: any
    };
    // Mode 20 is listed twice: a plain press makes text, a press with Shift the interior trace.
    // For mode 21 only the push and the undo step are checked.
    const Case cases[] = {{8, 0, kClosedPolyStrokeFillToolType},
                          {9, 0, kOvalSpecialPolyToolType},
                          {14, 0, kEyeBallToolType},
                          {15, 0, kSpiralToolType},
                          {16, 0, kN2FoldToolType},
                          {17, 0, kN3FoldToolType},
                          {18, 0, kN4FoldToolType},
                          {19, 0, kN6FoldToolType},
                          {20, 0, kTextToolType},
                          {20, GLUT_ACTIVE_SHIFT, kInteriorTraceToolType},
                          {21, 0, -1}};
    // Nothing is cleared between cases, so both counts grow by one each time and the newest tool
    // is at pushed - 1, up to 11 tools at the end.
    int pushed = 0;
    for (const Case& c : cases) {
        tool_mode = c.mode;
        gesture(0.2f, 0.2f, 0.6f, 0.6f, c.modifiers);
        ++pushed;
        ASSERT_EQ(main_tool_stack.getToolCount(), pushed) << c.mode;
        EXPECT_EQ(undo_order.getTop(), pushed) << c.mode;
        if (c.type >= 0) {
            EXPECT_EQ(main_tool_stack.getTool(pushed - 1)->getType(), c.type) << c.mode;
        }
    }
}

TEST_F(PaintGestures, ASelectionRectangleIsKeptAsideAndTheNextPressDropsIt) {
    tool_mode = 13;
    gesture(0.2f, 0.2f, 0.6f, 0.5f);
    ASSERT_NE(kept_selection, nullptr);
    EXPECT_EQ(kept_selection->getType(), kSelectionRectToolType);
    EXPECT_EQ(main_tool_stack.getToolCount(), 0);
    EXPECT_EQ(undo_order.getTop(), 0);
    tool_mode = 5;
    // The press alone drops the selection, before any drag or release. TearDown finishes the tool
    // this leaves open.
    toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0.1f, 0.1f, 0);
    EXPECT_EQ(kept_selection, nullptr);
}

TEST_F(PaintGestures, APressWhileAToolIsBeingMadeReplacesIt) {
    tool_mode = 5;
    toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0.1f, 0.1f, 0);
    toolCreationDrag(0.3f, 0.3f);
    // Compared with null only. After the second press this pointer is stale and must not be
    // followed.
    const CDrawTool* first = tool_being_created;
    ASSERT_NE(first, nullptr);
    // The release was lost: a new press starts afresh (the sanitizer build
    // sees the old tool freed).
    toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0.5f, 0.5f, 0);
    ASSERT_NE(tool_being_created, nullptr);
    // A start at 0.5 rather than 0.1 proves a new tool, not the old one continued.
    EXPECT_EQ(tool_being_created->getX1(), 0.5f);
    toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_UP, 0.7f, 0.7f, 0);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
    // The abandoned tool leaves neither a stack entry nor an undo step.
    EXPECT_EQ(undo_order.getTop(), 1);
}

TEST_F(PaintGestures, OnlyTheLeftButtonActs) {
    tool_mode = 5;
    // The two handlers answer differently for an ignored button: creation returns true although it
    // makes nothing, editing returns false. Creation's result therefore doesn't tell whether a
    // tool exists.
    EXPECT_TRUE(toolCreationMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0.1f, 0.1f, 0));
    EXPECT_EQ(tool_being_created, nullptr);
    EXPECT_FALSE(toolEditMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0.1f, 0.1f, 0));
}

TEST_F(PaintGestures, AFlatPolylineReleaseSwitchesToTheSelectMode) {
    tool_mode = 6;
    // Both ends share y = 0.5, which makes the polyline flat.
    gesture(0.2f, 0.5f, 0.8f, 0.5f);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
    EXPECT_EQ(tool_mode, kPaintEditToolMode);
}

TEST_F(PaintGestures, TheSelectModeMovesRecoloursAndWidensTheToolUnderThePress) {
    tool_mode = 7;
    gesture(0.2f, 0.2f, 0.4f, 0.4f);
    ASSERT_EQ(main_tool_stack.getToolCount(), 1);
    CDrawTool* rect = main_tool_stack.getTool(0);
    // Not in the select mode: the selected tool keeps its colour.
    paint_color[0] = 0, paint_color[1] = 0, paint_color[2] = 1;
    // The mode is still 7 here, so the colour is refused; command 430 applies the same colour once
    // the select mode is on.
    EXPECT_FALSE(applyColorToSelectedTool());
    tool_mode = kPaintEditToolMode;
    ASSERT_TRUE(toolEditMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0.3f, 0.3f, 0));
    // Read after the press and before the drags, so the difference below is the drags' work: 0.05
    // + 0.05 = 0.1.
    const float x0 = rect->getLeft();
    toolEditDrag(0.35f, 0.3f);
    toolEditDrag(0.4f, 0.3f);
    toolEditMouse(GLUT_LEFT_BUTTON, GLUT_UP, 0.4f, 0.3f, 0);
    EXPECT_NEAR(rect->getLeft() - x0, 0.1f, 1e-4f);
    // The release ends the move but keeps the selection, which this command and the width command
    // rely on.
    processCommand(430);
    float rgb[3];
    rect->getColor(rgb);
    EXPECT_EQ(rgb[0], 0.0f);
    EXPECT_EQ(rgb[2], 1.0f);
    line_width = 4;
    processCommand(480);
    EXPECT_EQ(rect->getLineWidth(), 4.0f);
}

TEST(SelectionGrabRect, InsideTheDashesClippedToTheWindowAndNothingUnderTwoPixels) {
    // The view must match the window size passed to selectionGrabRect, since world corners are
    // turned into pixels through it.
    computeViewForWindow(1280, 730);
    const float px = 1.0f / 512;
    const float rgb[3] = {0, 0, 0};
    struct Case {
        float x0, y0, x1, y1;  // world corners
        bool ok;
        int w, h;
    };
    // A width of 100 pixels loses one on each side and gives 98. The case starting at -2 reaches
    // 1024 pixels left of zero and would be 1122 wide uncut; the window's edge leaves 483.
    const Case cases[] = {
        {0, 0, 100 * px, 50 * px, true, 98, 49},      // one pixel in on each side
        {0, 0, 1.5f * px, 1.5f * px, false, 0, 0},    // under 2 pixels
        {0, 0, 0, 0, false, 0, 0},                    // a click
        {-2, 0, 100 * px, 50 * px, true, 483, 49},    // cut at the window's left edge
        {3, 3, 3.5f, 3.5f, false, 0, 0},              // outside the window
    };
    for (const Case& c : cases) {
        CDrawTool* t = createToolByType(kSelectionRectToolType, c.x0, c.y0, rgb, 1, false, false);
        ASSERT_NE(t, nullptr);
        t->dragTo(c.x1, c.y1);
        PixelRect r;
        EXPECT_EQ(selectionGrabRect(*t, 1280, 730, &r), c.ok) << c.x1;
        // The rectangle is read only after a success; a refusal promises nothing about its
        // contents.
        if (c.ok) {
            EXPECT_EQ(r.width, c.w) << c.x0;
            EXPECT_EQ(r.height, c.h) << c.x0;
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, 1280);
            EXPECT_LE(r.y + r.height, 730);
        }
        delete t;
    }
}

TEST_F(PaintGestures, AGrabWithoutASelectionPutsNothingOnTheClipboard) {
    // SetUp left no kept selection, so this is the refusal for a missing one. The second call
    // below has a selection, but one only a pixel across, under the two-pixel minimum.
    EXPECT_FALSE(grabScreenRect());
    tool_mode = 13;
    gesture(0.2f, 0.2f, 0.2f + 1.0f / 512, 0.2f + 1.0f / 512);
    ASSERT_NE(kept_selection, nullptr);
    EXPECT_FALSE(grabScreenRect());  // refused before any read
}

}  // namespace
