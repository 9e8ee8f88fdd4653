// The design screen's tools pane and animation pane and the slide view's
// control strip: the tool grid and the other pickers, the buttons the
// colour-variant panel covers, the states shown from the histories, the
// sliders' mapped values and the strip's fixed layout.
#include <gtest/gtest.h>

#include <memory>

#include "app/CUndoStack.h"
#include "app/DesignScreenState.h"
#include "draw/CTransformColorMaps.h"
#include "tile/heesch_base.h"
#include "tile/HeeschFactory.h"
#include "tools/CToolStack.h"
#include "app/PaintController.h"
#include "ui/CAnimationPane.h"
#include "ui/CSlideControlsPane.h"
#include "ui/CColorGrid.h"
#include "ui/CLineThicknessGrid.h"
#include "ui/CMyButton.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/CToolGrid.h"
#include "ui/CToolsPane.h"
#include "ui/PaneTable.h"
#include "ui/WidgetTestHelpers.h"

using widget_tests::CommandRecorder;
using widget_tests::kWindowHeight;
using widget_tests::kWindowWidth;
using widget_tests::WidgetTest;

namespace {

// A square tile, the smallest to set the panes' states from.
const int kSquareType = 4040;

// Builds the panes against the program's global state and drives them as the window would:
// mouseEvent with second argument 0 presses, with 1 releases, and mouseMotion comes between.
// Results are read from three places: the globals a pick writes, such as tool_mode, line_width and
// paint_color; the command ids a CommandRecorder collects; and the pane's own members. Buttons
// that mirror the histories or the view are brought up to date by updateControlStates, so a test
// changes the state first, calls that, and then looks.
class DesignPanes : public WidgetTest {
protected:
    // The switches, histories and paint tools are global and outlive a test. Clearing them here
    // lets a test rely on empty histories whatever ran before it.
    void SetUp() override {
        WidgetTest::SetUp();
        resetDesignScreenSwitches();
        pane_event_modifiers = 0;
        undo_order.clearUndoStack();
        clearPaintTools();
    }
    void TearDown() override {
        // Some tests leave the modifier set to 1 after their last pick; a later click would then
        // count as a shifted one.
        pane_event_modifiers = 0;
        resetDesignScreenSwitches();
    }
    // The middle of widget i.
    static void middle(const CSlidingPane& pane, int i, float* x, float* y) {
        // getOrigin writes the corner straight into the results, and half the size is then added.
        const CMyButton* b = pane.getButton(i);
        b->getOrigin(x, y);
        *x += b->getWidth() / 2;
        *y += b->getHeight() / 2;
    }
    // The middle of a grid cell.
    static void cellMiddle(const CGrid& g, int row, int col, float* x, float* y) {
        *x = g.m_x + (col + 0.5f) * g.m_cellWidth;
        *y = g.m_y + (row + 0.5f) * g.m_cellHeight;
    }
    static void titleMiddle(const CGrid& g, float* x, float* y) {
        // Two opposite corners as x, y, x, y, so the middle is the mean of each pair.
        float r[4];
        g.getTitleBarRect(r);
        *x = (r[0] + r[2]) / 2;
        *y = (r[1] + r[3]) / 2;
    }
    // Opens a grid by its title bar, moves to the cell and releases there.
    static void pickCell(CToolsPane& pane, const CGrid& g, int row, int col) {
        // The motion between press and release matters: it moves the choice to the cell before the
        // release takes it. The release itself is expected to return false. A failed ASSERT here
        // leaves only this helper; the calling test carries on.
        float x, y;
        titleMiddle(g, &x, &y);
        ASSERT_TRUE(pane.mouseEvent(0, 0, x, y));
        cellMiddle(g, row, col, &x, &y);
        pane.mouseMotion(x, y);
        EXPECT_FALSE(pane.mouseEvent(0, 1, x, y));
    }
};

TEST_F(DesignPanes, TheToolGridOpensOnItsTitleBarAndPicksTheModeOfTheCell) {
    CToolsPane pane(kWindowWidth, kWindowHeight, 0);
    float x, y;
    titleMiddle(*pane.m_toolGrid, &x, &y);
    ASSERT_TRUE(pane.mouseEvent(0, 0, x, y));
    EXPECT_EQ(pane.m_activePart, CToolsPane::kToolGridOpen);
    // The grid has two columns, so row 3, column 1 is cell 3 * 2 + 1 = 7 and stands for mode 8.
    cellMiddle(*pane.m_toolGrid, 3, 1, &x, &y);
    pane.mouseMotion(x, y);
    pane.mouseEvent(0, 1, x, y);
    EXPECT_EQ(tool_mode, 8);
    EXPECT_EQ(pane.m_activePart, CToolsPane::kNothing);
    // Every cell i stands for mode i + 1, its tool the palette's type.
    for (int i = 0; i < kToolPaletteSize; i++) {
        // Turns the cell number into row and column: i = 7 gives 7 / 2 = 3 and 7 % 2 = 1.
        pickCell(pane, *pane.m_toolGrid, i / 2, i % 2);
        EXPECT_EQ(tool_mode, i + 1);
    }
}

TEST_F(DesignPanes, SelectToolModeSelectsTheCellAndNoCellOutsideTheGrid) {
    CToolsPane pane(kWindowWidth, kWindowHeight, 0);
    struct Case {
        int mode, row, col;
    };
    // Mode 0 would give column -1 and index before the grid's cells.
    const Case cases[] = {{8, 3, 1}, {1, 0, 0}, {22, 10, 1}, {0, -1, -1}, {23, -1, -1}, {-5, -1, -1}};
    for (const Case& c : cases) {
        pane.selectToolMode(c.mode);
        // The mode is stored even when no cell matches it; only the grid's selection is dropped,
        // to row and column -1.
        EXPECT_EQ(tool_mode, c.mode);
        int row, col;
        pane.m_toolGrid->getSelection(&row, &col);
        EXPECT_EQ(row, c.row) << c.mode;
        EXPECT_EQ(col, c.col) << c.mode;
        EXPECT_EQ(pane.m_toolGrid->hasValidSelection(), c.row >= 0) << c.mode;
    }
}

TEST_F(DesignPanes, TheWidthGridSetsTheWidthAndInTheSelectModeSends480) {
    CToolsPane pane(kWindowWidth, kWindowHeight, 0);
    CommandRecorder rec;
    struct Case {
        int mode, modifiers, row;
        float width;
        std::vector<int> sent;
    };
    // Row r stands for width r + 1, and the width is set in every case. What is sent depends on
    // the mode: 480 in mode 1, 410 in mode 2 with the modifier, nothing in mode 2 without it or in
    // mode 5.
    const Case cases[] = {{1, 0, 2, 3.0f, {480}},
                          {5, 0, 3, 4.0f, {}},
                          {2, 1, 1, 2.0f, {410}},
                          {2, 0, 0, 1.0f, {}}};
    for (const Case& c : cases) {
        // One recorder serves all the cases, so ids from the case before have to go first.
        rec.clear();
        tool_mode = c.mode;
        // mouseEvent is given only button, state and point, so the modifier reaches the pane
        // through this global.
        pane_event_modifiers = c.modifiers;
        pickCell(pane, *pane.m_lineWidthGrid, c.row, 0);
        EXPECT_EQ(line_width, c.width);
        EXPECT_EQ(rec.ids(), c.sent) << c.mode;
    }
}

TEST_F(DesignPanes, AColourPickWithShiftSetsTheFillColourInstead) {
    CToolsPane pane(kWindowWidth, kWindowHeight, 0);
    CommandRecorder rec;
    tool_mode = 1;
    pickCell(pane, *pane.m_colorGrid, 0, 3);
    float expected[3];
    pane.m_colorGrid->getSelectedColor(expected);
    // Exact comparison works because the colour is copied from the grid, not computed again.
    EXPECT_EQ(paint_color[0], expected[0]);
    EXPECT_EQ(paint_color[1], expected[1]);
    EXPECT_EQ(paint_color[2], expected[2]);
    EXPECT_EQ(rec.ids(), std::vector<int>{430});
    rec.clear();
    // A copy, because paint_color is a global array that the second pick could overwrite.
    const float before[3] = {paint_color[0], paint_color[1], paint_color[2]};
    pane_event_modifiers = 1;
    tool_mode = 5;
    // With the modifier the pick goes to fill_color, paint_color stays as it was, and in mode 5 no
    // command follows.
    pickCell(pane, *pane.m_colorGrid, 1, 2);
    pane.m_colorGrid->getSelectedColor(expected);
    EXPECT_EQ(fill_color[0], expected[0]);
    EXPECT_EQ(fill_color[2], expected[2]);
    EXPECT_EQ(paint_color[0], before[0]);
    EXPECT_EQ(paint_color[2], before[2]);
    EXPECT_TRUE(rec.ids().empty());
}

TEST_F(DesignPanes, ThePaletteDropsDownInsideTheWindow) {
    CToolsPane pane(kWindowWidth, kWindowHeight, 0);
    float r[4];
    pane.m_colorGrid->getTitleBarRect(r);
    EXPECT_GE(r[1], pane.m_origin_y);
    // The 32 rows of cells start at m_y, so this is the lower edge of the opened palette. It has
    // to stay within the pane's height.
    const float cellsBottom = pane.m_colorGrid->m_y + 32 * pane.m_colorGrid->m_cellHeight;
    EXPECT_LE(cellsBottom, pane.m_origin_y + pane.m_height);
}

TEST_F(DesignPanes, TheHuePanelCoversTheHistoryButtonsAndUncoversTheSliders) {
    // With three maps variants 1 and 2 are in use, so the second slider, pressed at the end, can
    // be dragged.
    colorVariants.setNumPixelMaps(3);
    CToolsPane pane(kWindowWidth, kWindowHeight, 0);
    CommandRecorder rec;
    float x, y;
    // Closed: a press on slider 1's knob row presses what lies beneath, never the slider.
    middle(pane, CToolsPane::kFirstHueSlider, &x, &y);
    pane.mouseEvent(0, 0, x, y);
    EXPECT_NE(pane.m_pressedButton, CToolsPane::kFirstHueSlider);
    // Released far outside, the button beneath doesn't carry out its command, and the next press
    // starts with nothing held.
    pane.mouseEvent(0, 1, -100, -100);
    // Open it with the "Hue" box.
    rec.clear();
    middle(pane, CToolsPane::kHueBox, &x, &y);
    ASSERT_TRUE(pane.mouseEvent(0, 0, x, y));
    pane.mouseEvent(0, 1, x, y);
    EXPECT_TRUE(pane.m_bHuePanelOpen);
    EXPECT_TRUE(rec.ids().empty());  // 427 stays in the pane
    for (int i : {0, 1, 8, 9, 10, 11, 12, 13}) {
        // Enabled first, so that only the open panel, not a greyed button, can be what keeps the
        // press away.
        pane.getButton(i)->setEnabled(true);
        middle(pane, i, &x, &y);
        // Cleared so that the check sees this press and not an index left by an earlier one.
        pane.m_pressedButton = -1;
        pane.mouseEvent(0, 0, x, y);
        EXPECT_NE(pane.m_pressedButton, i) << i;
        pane.mouseEvent(0, 1, -100, -100);
    }
    // A slider in use takes the press and sends its id on every motion.
    rec.clear();
    const CMyButton* slider = pane.getButton(CToolsPane::kFirstHueSlider + 1);
    float sx, sy;
    slider->getOrigin(&sx, &sy);
    // A tenth of the height lies in the hue row, the lowest third of the slider, where a press at
    // any x starts a drag.
    ASSERT_TRUE(pane.mouseEvent(0, 0, sx + slider->getWidth() / 2, sy + 0.1f * slider->getHeight()));
    EXPECT_EQ(pane.m_pressedButton, CToolsPane::kFirstHueSlider + 1);
    pane.mouseMotion(sx + slider->getWidth() / 2 + 0.01f, sy);
    pane.mouseMotion(sx + slider->getWidth() / 2 + 0.02f, sy);
    // One id for each of the two motions and none for the press.
    EXPECT_EQ(rec.ids(), (std::vector<int>{302, 302}));
    pane.mouseEvent(0, 1, -100, -100);
    colorVariants.setNumPixelMaps(2);
}

TEST_F(DesignPanes, TheHistoryButtonsFollowTheThreeHistories) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(kSquareType));
    ASSERT_TRUE(tile);
    CToolsPane pane(kWindowWidth, kWindowHeight, 0);
    pane.updateControlStates(tile.get());
    // SetUp emptied the paint history and the undo order, and the tile is new, so nothing can be
    // undone, redone or replayed.
    for (int i : {CToolsPane::kUndo, CToolsPane::kRedo, CToolsPane::kUndoTile, CToolsPane::kRedoTile,
                  CToolsPane::kTileReplay, CToolsPane::kUndoPaint, CToolsPane::kRedoPaint,
                  CToolsPane::kPaintReplay, CToolsPane::kHistoryReplay})
        EXPECT_FALSE(pane.getButton(i)->isEnabled()) << i;
    // One paint step: paint undo, its replay and the undo order's buttons.
    tool_mode = 5;
    // Press, drag and release in mode 5 finish one paint step. Without the release the tool would
    // still be under construction.
    toolCreationMouse(0, 0, 0.2f, 0.2f, 0);
    toolCreationDrag(0.5f, 0.5f);
    toolCreationMouse(0, 1, 0.5f, 0.5f, 0);
    pane.updateControlStates(tile.get());
    EXPECT_TRUE(pane.getButton(CToolsPane::kUndoPaint)->isEnabled());
    // Nothing has been undone yet, so there is nothing to redo.
    EXPECT_FALSE(pane.getButton(CToolsPane::kRedoPaint)->isEnabled());
    EXPECT_TRUE(pane.getButton(CToolsPane::kPaintReplay)->isEnabled());
    EXPECT_TRUE(pane.getButton(CToolsPane::kUndo)->isEnabled());
    EXPECT_TRUE(pane.getButton(CToolsPane::kHistoryReplay)->isEnabled());
    // The step belongs to the paint history and the common order; the tile's own history is still
    // empty.
    EXPECT_FALSE(pane.getButton(CToolsPane::kUndoTile)->isEnabled());
    show_tessellation = true;
    pane.updateControlStates(tile.get());
    EXPECT_EQ(pane.getButton(CToolsPane::kTessellate)->getLabelState(), 1);
    clearPaintTools();
}

TEST_F(DesignPanes, TheAnimationSlidersSendTheirMappedValues) {
    CAnimationPane pane(kWindowWidth, kWindowHeight, 2);
    CommandRecorder rec;
    auto* zoom = static_cast<CSlidingButtonControl*>(pane.getButton(CAnimationPane::kZoomSlider));
    auto* speed = static_cast<CSlidingButtonControl*>(pane.getButton(CAnimationPane::kSpeedSlider));
    struct Case {
        CSlidingButtonControl* slider;
        int id;
        float knob;  // 0 left end, 0.5 centre, 1 right end
        float value;
    };
    // Both sliders fall from left to right with 1 at the centre, and each half has its own scale:
    // zoom goes from 3 to 1 over the left half and from 1 to 0.1 over the right.
    const Case cases[] = {{zoom, 450, 0.5f, 1.0f}, {zoom, 450, 0.0f, 3.0f}, {zoom, 450, 1.0f, 0.1f},
                          {speed, 508, 1.0f, 0.0f}, {speed, 508, 0.0f, 5.0f}, {speed, 508, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        // Value 1 puts the knob at the centre, which is where the press below has to find it.
        c.slider->setValue(1.0f);
        float x, y;
        c.slider->getOrigin(&x, &y);
        const float kx = x + c.slider->getWidth() / 2;
        rec.clear();
        ASSERT_TRUE(pane.mouseEvent(0, 0, kx, y)) << c.id;
        pane.mouseMotion(x + c.knob * c.slider->getWidth(), y);
        // The press alone sends nothing; the single id comes from the motion.
        EXPECT_EQ(rec.ids(), std::vector<int>{c.id});
        EXPECT_FLOAT_EQ(lastUICommandValue(), c.value) << c.id << " " << c.knob;
        pane.mouseEvent(0, 1, x + c.knob * c.slider->getWidth(), y);
        // The release must not change the value the motion arrived at.
        EXPECT_FLOAT_EQ(lastUICommandValue(), c.value);
    }
}

TEST_F(DesignPanes, AReleaseOutsideThePressedButtonSendsNothingButZero) {
    CAnimationPane pane(kWindowWidth, kWindowHeight, 2);
    CommandRecorder rec;
    float x, y;
    middle(pane, CAnimationPane::kKillAll, &x, &y);
    ASSERT_TRUE(pane.mouseEvent(0, 0, x, y));
    // The point is far outside the button, so the release sends 0 instead of 510 and returns
    // false.
    EXPECT_FALSE(pane.mouseEvent(0, 1, x + 100, y));
    EXPECT_EQ(rec.ids(), std::vector<int>{0});
    rec.clear();
    pane.mouseEvent(0, 0, x, y);
    pane.mouseEvent(0, 1, x, y);
    EXPECT_EQ(rec.ids(), std::vector<int>{510});
    // Nothing pressed: motion is not taken by the strip, and the labels take no press.
    CSlideControlsPane strip(kWindowWidth, kWindowHeight, 3);
    EXPECT_FALSE(strip.mouseMotion(x, y));
    middle(pane, 3, &x, &y);  // "Zoom"
    rec.clear();
    EXPECT_FALSE(pane.mouseEvent(0, 0, x, y));
}

TEST_F(DesignPanes, AtZoomOneTheZoomKnobReturnsToTheCentre) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(kSquareType));
    CAnimationPane pane(kWindowWidth, kWindowHeight, 2);
    auto* zoom = static_cast<CSlidingButtonControl*>(pane.getButton(CAnimationPane::kZoomSlider));
    // Any value other than 1 would do: it shows whether an update moves the knob.
    zoom->setValue(0.3f);
    view_zoom = 2.0f;
    pane.updateControlStates(tile.get());
    // At any zoom but 1 the update leaves the knob where the user put it.
    EXPECT_EQ(zoom->getValue(), 0.3f);
    view_zoom = 1.0f;
    pane.updateControlStates(tile.get());
    // Value 1 is the centre of the slider.
    EXPECT_EQ(zoom->getValue(), 1.0f);
}

TEST_F(DesignPanes, TheStripsWidgetsKeepTheirOffsetsFromItsLeftEnd) {
    const float u = view_cm_scale;
    for (int width : {1280, 1600}) {
        // The view comes before the strip, since the strip is laid out in view units. The scale is
        // read again in each pass because it belongs to the current view.
        computeViewForWindow(width, kWindowHeight);
        CSlideControlsPane strip(width, kWindowHeight, 3);
        float x, y;
        strip.getButton(0)->getOrigin(&x, &y);  // "Main Menu"
        // Measured from the strip's own left end, so the same 36.5 units must come out at both
        // window widths.
        EXPECT_NEAR(x - strip.m_origin_x, 36.5f * view_cm_scale, 1e-5f) << width;
        strip.getButton(CSlideControlsPane::kRunButton)->getOrigin(&x, &y);
        EXPECT_NEAR(x - strip.m_origin_x, 21 * view_cm_scale, 1e-5f) << width;
    }
    (void)u;
    // The view is global, and the last pass left it set for a window 1600 wide.
    widget_tests::useDefaultView();
}

}  // namespace
