// Sliding, layout and hover of the panes; presses, drags and releases of
// the dialog panes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "geometry/CSnapLattice.h"
#include "ui/CCheckBox.h"
#include "ui/CMyButton.h"
#include "ui/COptionsGridPane.h"
#include "ui/COptionsGridRotFlipPane.h"
#include "ui/COptionsPane.h"
#include "ui/CSlidingPane.h"
#include "ui/CSnapToGridGrid.h"
#include "ui/WidgetTestHelpers.h"

using widget_tests::CommandRecorder;
using widget_tests::kWindowHeight;
using widget_tests::kWindowWidth;
using widget_tests::WidgetTest;

class SlidingPanes : public WidgetTest {};

TEST_F(SlidingPanes, ANewPaneIsOpenAndClosesIn19StepsAndOpensIn20) {
    CSlidingPane pane(kWindowWidth, kWindowHeight, 0);
    EXPECT_EQ(pane.getOpenFraction(), 1.0f);
    EXPECT_FALSE(pane.isPaneSliding());
    int steps = 0;
    // The limit of 100 turns a pane that never arrives into a failed count instead of an endless
    // loop.
    while (pane.getOpenFraction() != CSlidingPane::kClosed && steps < 100) {
        pane.slidePane(false);
        steps++;
        if (pane.getOpenFraction() != CSlidingPane::kClosed) {
            EXPECT_TRUE(pane.isPaneSliding()) << steps;
        }
    }
    // The counts fit steps of 0.05. Closing from 1.0, the 19th step reaches about 0.05 and settles
    // on 0.0499. Opening from there gives 0.0999 after one step, 0.1499 after two and 0.9999 after
    // 19, so a 20th is needed to end at exactly 1.0.
    EXPECT_EQ(steps, 19);
    EXPECT_FALSE(pane.isPaneSliding());
    // Another closing step on a closed pane must leave the fraction where it is.
    pane.slidePane(false);
    EXPECT_EQ(pane.getOpenFraction(), 0.0499f);
    steps = 0;
    while (pane.getOpenFraction() != 1.0f && steps < 100) {
        pane.slidePane(true);
        steps++;
        // The first two opening steps land on either side of 0.1, which pins down both the start
        // value and the step size.
        if (steps == 1) {
            EXPECT_LE(pane.getOpenFraction(), 0.1f);
        }
        if (steps == 2) {
            EXPECT_GT(pane.getOpenFraction(), 0.1f);
        }
    }
    EXPECT_EQ(steps, 20);
    EXPECT_FALSE(pane.isPaneSliding());
}

TEST_F(SlidingPanes, ColumnsAre200PixelsWideAndTheStrip50PixelsHighAtAnySize) {
    struct Case {
        int w, h;
    };
    const Case sizes[] = {{1280, 730}, {800, 600}, {1920, 1080}};
    for (const Case& s : sizes) {
        // The view mapping is global and the panes take their sizes from it when they are made, so
        // it has to be computed for each window size first.
        computeViewForWindow(s.w, s.h);
        // Side 0 is the left column, 2 the right column and 3 the strip. 7 stands for no side and
        // must give a pane without width.
        CSlidingPane left(s.w, s.h, 0), right(s.w, s.h, 2), strip(s.w, s.h, 3), other(s.w, s.h, 7);
        int px, py;
        worldToPixel(left.m_origin_x, left.m_origin_y, &px, &py);
        EXPECT_NEAR(px, 0, 1);
        // World y and pixel rows run opposite ways here: the column's origin comes out at row h,
        // and the far edge of the strip at row 0. One pixel of slack covers rounding.
        EXPECT_NEAR(py, s.h, 1);
        EXPECT_NEAR(worldWidthToPixels(left.m_width), 200, 1);
        // The absolute value makes the check hold whichever sign the vertical scale has.
        EXPECT_NEAR(std::fabs(left.m_height * pixels_per_unit_y), s.h, 1);
        worldToPixel(right.m_origin_x + right.m_width, right.m_origin_y, &px, &py);
        EXPECT_NEAR(px, s.w, 1);
        EXPECT_NEAR(worldWidthToPixels(right.m_width), 200, 1);
        EXPECT_NEAR(worldWidthToPixels(strip.m_width), s.w, 1);
        EXPECT_NEAR(std::fabs(strip.m_height * pixels_per_unit_y), 50, 1);
        worldToPixel(strip.m_origin_x, strip.m_origin_y + strip.m_height, &px, &py);
        EXPECT_NEAR(py, 0, 1);
        EXPECT_EQ(other.m_width, 0.0f);
    }
}

TEST_F(SlidingPanes, HoverIncludesTheBorderOfTheShownRectangle) {
    CSlidingPane pane(kWindowWidth, kWindowHeight, 0);
    // The rectangle is set by hand as x0, y0, x1, y1 with whole numbers, so the points on the
    // border compare exactly in float.
    pane.m_shownRect[0] = 0, pane.m_shownRect[1] = 0, pane.m_shownRect[2] = 1, pane.m_shownRect[3] = 2;
    EXPECT_TRUE(pane.trackHover(0, 0));
    EXPECT_TRUE(pane.trackHover(1, 2));
    EXPECT_TRUE(pane.isMouseOver());
    // A thousandth past the edge is already outside, and the miss must also reset the remembered
    // hover state.
    EXPECT_FALSE(pane.trackHover(1.001f, 1));
    EXPECT_FALSE(pane.isMouseOver());
}

TEST_F(SlidingPanes, HoldsAtMost30ButtonsAndDumpsTwoLinesAndABlankPerButton) {
    CSlidingPane pane(kWindowWidth, kWindowHeight, 0);
    for (int i = 0; i < CSlidingPane::kMaxButtons; i++) {
        // Each button sits a quarter of a unit right of the one before, which gives the second one
        // the 0.25 expected in the dump. Accepted buttons are left to the pane and not deleted
        // here.
        CMyButton* b = new CMyButton(pane.m_origin_x + u() * i / 4, pane.m_origin_y + u(), 2 * u(), u(), i + 1, "b",
                                     nullptr, false);
        // The dump writes offsets from the pane's origin in layout units, so each button has to
        // know that origin.
        b->setPaneOrigin(pane.m_origin_x, pane.m_origin_y);
        ASSERT_TRUE(pane.addButton(b));
    }
    // A local object will do, because a refused button stays with the caller.
    CMyButton extra(0, 0, 1, 1, 99, "x", nullptr, false);
    EXPECT_FALSE(pane.addButton(&extra));
    EXPECT_EQ(pane.getNumButtons(), 30);

    const std::string path = testing_support::tempPath("dump.txt");
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    pane.dumpPaneLayout(f);
    // Closing flushes the text, which is read back through the path next.
    std::fclose(f);
    const std::string text = testing_support::readWholeFile(path);
    // A find result of 0 means that the dump starts with exactly this text. The spelling of the
    // setter names is part of what is compared.
    EXPECT_EQ(text.find("mp_paneButtons[0]->setOrigin(0.00 * view_cm_scale + m_origin_x , 1.00 * view_cm_scale + "
                        "m_origin_y);\nmp_paneButtons[0]->setWidthHeigth(2.00 * view_cm_scale , 1.00 * "
                        "view_cm_scale); \n\nmp_paneButtons[1]->setOrigin(0.25 * view_cm_scale"),
              0u);
    int lines = 0;
    for (char c : text) lines += c == '\n';
    // Three line ends for each button: the origin line, the size line and the blank one, 90 in
    // all.
    EXPECT_EQ(lines, 30 * 3);

    pane.toggleButtonsLayoutEdit();
    // The last slot is checked to show that the switch reaches the whole list.
    EXPECT_TRUE(pane.getButton(29)->isLayoutEdit());
}

class DialogPanes : public WidgetTest {
protected:
    // The returned pointers point into m_labelStore, so they hold only until the next call. The
    // store is filled completely before any pointer is taken, since a growing vector moves its
    // strings and would leave earlier pointers dangling.
    std::vector<const char*> labels(int n) {
        m_labelStore.clear();
        for (int i = 0; i < n; i++) m_labelStore.push_back("Option " + std::to_string(i));
        std::vector<const char*> out;
        for (const auto& s : m_labelStore) out.push_back(s.c_str());
        return out;
    }
    // Consecutive ids, so option k answers with first + k; the default makes option 1 send 601.
    std::vector<int> ids(int n, int first = 600) {
        std::vector<int> out;
        for (int i = 0; i < n; i++) out.push_back(first + i);
        return out;
    }
    std::vector<std::string> m_labelStore;
};

TEST_F(DialogPanes, AnOptionsPaneOfNOptionsIs1Point2TimesNPlusOnePlusOneUnitsHigh) {
    // With 3 options the height is 1.2 * 4 + 1 = 5.8 units. With none, the pane still holds its
    // close box and is 2.2 units high, and the two data pointers may be null.
    for (int n : {0, 1, 3, 10}) {
        auto l = labels(n);
        auto i = ids(n);
        COptionsPane pane(l.data(), i.data(), true, n, kWindowWidth, kWindowHeight, 0, 795);
        EXPECT_NEAR(pane.m_height / u(), 1.2f * (n + 1) + 1, 1e-4) << n;
        EXPECT_NEAR(pane.m_width / u(), 9, 1e-4);
        EXPECT_NEAR(pane.getTitleBarHeight() / u(), 0.7f, 1e-5);
        EXPECT_EQ(pane.getNumItems(), n + 1);
        // The close box comes right after the options, so its slot equals their number.
        EXPECT_EQ(pane.getCloseBoxIndex(), n);
        EXPECT_TRUE(pane.isVisible());
        EXPECT_EQ(pane.getButton(n)->getCommandId(), 795);
    }
}

TEST_F(DialogPanes, ACloseBoxStartsTickedAndShowingTheDialogUnticksIt) {
    auto l = labels(2);
    auto i = ids(2);
    COptionsPane pane(l.data(), i.data(), false, 2, kWindowWidth, kWindowHeight, 0, 795);
    auto* close = dynamic_cast<CCheckBox*>(pane.getButton(2));
    ASSERT_TRUE(close);
    EXPECT_TRUE(close->isChecked());
    EXPECT_FALSE(dynamic_cast<CCheckBox*>(pane.getButton(0))->isChecked());
    // Hiding leaves the tick alone; it is the change to visible that takes it away.
    pane.setVisible(false);
    EXPECT_TRUE(close->isChecked());
    pane.setVisible(true);
    EXPECT_FALSE(close->isChecked());
}

TEST_F(DialogPanes, SetButtonStatesTouchesOnlyTheButtonsThatExist) {
    auto l = labels(2);
    auto i = ids(2);
    COptionsPane pane(l.data(), i.data(), false, 2, kWindowWidth, kWindowHeight, 0, 795);
    // Three buttons exist: two options and the close box, which starts ticked. Its false in slot 2
    // must untick it, and the five trues after it have no button to go to.
    const bool bytes[8] = {true, false, false, true, true, true, true, true};
    pane.setButtonStates(bytes, 8);
    EXPECT_TRUE(dynamic_cast<CCheckBox*>(pane.getButton(0))->isChecked());
    EXPECT_FALSE(dynamic_cast<CCheckBox*>(pane.getButton(1))->isChecked());
    EXPECT_FALSE(dynamic_cast<CCheckBox*>(pane.getButton(2))->isChecked());
}

TEST_F(DialogPanes, ATitleBarPressDragsOnlyWithBoundsAndTheDialogStaysInside) {
    auto l = labels(2);
    auto i = ids(2);
    COptionsPane pane(l.data(), i.data(), false, 2, kWindowWidth, kWindowHeight, 0, 795);
    // With the origin at zero the expected origins in the table below are simply the distances
    // dragged, unless a bound cuts in.
    pane.m_origin_x = 0;
    pane.m_origin_y = 0;
    pane.layoutPane(0, 0);
    const float w = pane.m_width, h = pane.m_height;
    const float inBar[2] = {w / 2, 0.3f * u()};
    EXPECT_TRUE(pane.containsPoint(inBar[0], inBar[1]));
    EXPECT_FALSE(pane.containsPoint(0, inBar[1]));  // strictly inside
    // Without bounds a press on the title bar is not taken, and the motion after it is not either.
    EXPECT_FALSE(pane.mouseDown(inBar[0], inBar[1], 0, nullptr));
    EXPECT_FALSE(pane.isDragging());
    EXPECT_FALSE(pane.mouseMotion(inBar[0] + 1, inBar[1]));

    struct Case {
        const char* name;
        float bounds[4];
        float dx, dy;
        float x, y;  // expected origin
    };
    // In the last two rows the requested place decides which bound counts. Asking for -1, under
    // the low bound 0.1, gives 0.1. Asking for 0.05, which is above the low bound -0.1, leaves
    // only the far edge outside, so the origin becomes 0.1 - w even though that lies below the low
    // bound. Clamping to both bounds in turn would break one of these rows.
    const Case cases[] = {
        {"free move", {-5, -5, 5, 5}, 0.5f, 0.25f, 0.5f, 0.25f},
        {"past the right bound", {-5, -5, 1, 5}, 3, 0, 1 - w, 0},
        {"past the left and top bounds", {-1, -0.5f, 5, 5}, -3, -3, -1, -0.5f},
        {"past the bottom bound", {-5, -5, 5, 0.2f + h}, 0, 1, 0, 0.2f},
        {"larger than the bounds: the low bound wins", {0.1f, 0.1f, 0.2f, 0.2f}, -1, -1, 0.1f, 0.1f},
        {"larger than the bounds: far edge on the high bound", {-0.1f, -0.1f, 0.1f, 0.1f}, 0.05f, 0.05f, 0.1f - w,
         0.1f - h},
    };
    for (const Case& c : cases) {
        // The case before has moved the dialog, so each one starts again from zero with its
        // controls laid out there.
        pane.m_origin_x = 0;
        pane.m_origin_y = 0;
        pane.layoutPane(0, 0);
        // The bounds are given with the press; the motion calls carry only the pointer.
        ASSERT_TRUE(pane.mouseDown(inBar[0], inBar[1], 0, c.bounds)) << c.name;
        EXPECT_TRUE(pane.isDragging());
        EXPECT_TRUE(pane.mouseMotion(inBar[0] + c.dx, inBar[1] + c.dy));
        EXPECT_NEAR(pane.m_origin_x, c.x, 1e-5) << c.name;
        EXPECT_NEAR(pane.m_origin_y, c.y, 1e-5) << c.name;
        // The controls moved with the dialog.
        float bx, by;
        pane.getButton(0)->getOrigin(&bx, &by);
        EXPECT_NEAR(bx, pane.m_origin_x + 0.5f * u(), 1e-5) << c.name;
        EXPECT_EQ(pane.mouseUp(inBar[0] + c.dx, inBar[1] + c.dy), 0);
        EXPECT_FALSE(pane.isDragging());
    }
    // A press below the title bar outside every control starts nothing.
    EXPECT_FALSE(pane.mouseDown(pane.m_origin_x + 8 * u(), pane.m_origin_y + 2 * u(), 0, cases[0].bounds));
}

TEST_F(DialogPanes, AReleasedOptionSendsItsIdAndFlipsItsBox) {
    CommandRecorder recorder;
    auto l = labels(2);
    auto i = ids(2);
    COptionsPane pane(l.data(), i.data(), false, 2, kWindowWidth, kWindowHeight, 0, 795);
    float bx, by;
    pane.getButton(1)->getOrigin(&bx, &by);
    // One unit right and half a unit down from the origin of a box is well inside it.
    ASSERT_TRUE(pane.mouseDown(bx + u(), by + u() / 2, 0, nullptr));
    EXPECT_EQ(pane.m_pressedButton, 1);
    EXPECT_TRUE(pane.mouseMotion(bx + u(), by + u() / 2));
    EXPECT_EQ(pane.mouseUp(bx + u(), by + u() / 2), 0);
    EXPECT_EQ(recorder.ids(), std::vector<int>{601});
    EXPECT_TRUE(dynamic_cast<CCheckBox*>(pane.getButton(1))->isChecked());
    // Released off the box: no command.
    ASSERT_TRUE(pane.mouseDown(bx + u(), by + u() / 2, 0, nullptr));
    // 20 units to the right is outside the whole dialog. The count stays at the one command from
    // the first release.
    pane.mouseUp(bx + 20 * u(), by);
    EXPECT_EQ(recorder.ids().size(), 1u);
}

TEST_F(DialogPanes, PressingASnapCellSetsTheLatticeAtOnceAndTheReleaseSends914) {
    CommandRecorder recorder;
    // Pressing a cell writes this global lattice, so it is kept here and put back on the last line
    // for the tests that follow.
    const CSnapLattice saved = g_snapLattice;
    auto l = labels(2);
    auto i = ids(2);
    COptionsGridPane pane(l.data(), i.data(), true, 2, kWindowWidth, kWindowHeight, 0);
    EXPECT_EQ(pane.getButton(2)->getCommandId(), 900);
    CSnapToGridGrid* grid = pane.getSnapGrid();
    ASSERT_TRUE(grid);
    float gx, gy;
    grid->getOrigin(&gx, &gy);
    // The grid lies inside the pane, under the boxes.
    EXPECT_GT(gy, pane.m_origin_y + 1.2f * u() * 2);
    EXPECT_LT(gy + 3 * grid->getCellHeight(), pane.m_origin_y + pane.m_height);
    const float cell = grid->getCellWidth();
    // 2.5 cells across and 1.5 down is the middle of column 2 in row 1. That cell stands for kind
    // 1 with 64 divisions.
    ASSERT_TRUE(pane.mouseDown(gx + 2.5f * cell, gy + 1.5f * cell, 0, nullptr));
    EXPECT_EQ(g_snapLattice.getKind(), 1);
    EXPECT_EQ(g_snapLattice.getDivisions(), 64);
    EXPECT_TRUE(recorder.ids().empty());
    // The pointer goes to column 0 before the release, yet the lattice keeps the pressed cell, as
    // the selection taken from it below shows. The release answers 1 here, where an option's
    // release answers 0.
    EXPECT_TRUE(pane.mouseMotion(gx + 0.5f * cell, gy + 1.5f * cell));
    EXPECT_EQ(pane.mouseUp(gx + 0.5f * cell, gy + 1.5f * cell), 1);
    EXPECT_EQ(recorder.ids(), std::vector<int>{914});

    // Every layout makes the grid anew with cell (0, 0); the owner sets it again.
    pane.layoutPane(0, 0);
    int r, c;
    // The grid is fetched again because the layout has replaced the one that the local pointer
    // refers to.
    pane.getSnapGrid()->getSelection(&r, &c);
    // Row and column folded into one number, which is 0 only for the first cell.
    EXPECT_EQ(r * 3 + c, 0);
    pane.selectSnapCell(g_snapLattice);
    pane.getSnapGrid()->getSelection(&r, &c);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 2);
    g_snapLattice = saved;
}

TEST_F(DialogPanes, ThirtyWidgetsFitAndAThirtyFirstIsRefused) {
    struct Case {
        bool rotFlip;
        int n;
        int buttons;
        int items;
    };
    // A plain pane holds its options and a close box: 29 + 1 = 30. The other kind needs five more
    // slots for rotate and flip, so 24 + 1 + 5 = 30 is full and asking for 25 options changes
    // nothing. With no options it still has 1 + 5 = 6 buttons.
    const Case cases[] = {{false, 29, 30, 30}, {false, 30, 30, 30}, {false, 50, 30, 30},
                          {true, 24, 30, 25},  {true, 25, 30, 25},  {true, 0, 6, 1}};
    for (const Case& c : cases) {
        auto l = labels(c.n);
        auto i = ids(c.n);
        CSlidingPane* pane;
        if (c.rotFlip)
            pane = new COptionsGridRotFlipPane(l.data(), i.data(), false, c.n, kWindowWidth, kWindowHeight, 0);
        else
            pane = new COptionsPane(l.data(), i.data(), false, c.n, kWindowWidth, kWindowHeight, 0, 795);
        EXPECT_EQ(pane->getNumButtons(), c.buttons) << c.n;
        EXPECT_EQ(static_cast<COptionsPane*>(pane)->getNumItems(), c.items) << c.n;
        // Refused widgets must not leave empty slots within the count.
        for (int k = 0; k < pane->getNumButtons(); k++) ASSERT_NE(pane->getButton(k), nullptr);
        if (c.rotFlip) {
            // The five extra buttons follow the items directly, so they start at slot
            // getNumItems().
            EXPECT_EQ(pane->getButton(c.items)->getCommandId(), 251);
            EXPECT_EQ(pane->getButton(c.items + 4)->getCommandId(), 262);
        }
        delete pane;
    }
}

TEST_F(DialogPanes, TheRotateAndFlipButtonsSitCentredUnderTheGrid) {
    auto l = labels(2);
    auto i = ids(2);
    COptionsGridRotFlipPane pane(l.data(), i.data(), false, 2, kWindowWidth, kWindowHeight, 0);
    // One unit, three rows of 1.2 units for two options and the close box, the grid at 2.5
    // quarters of the width, and one more unit. For a pane 9 units wide that is 1 + 3.6 + 5.625 +
    // 1 = 11.225 units. The six added below are five button rows of 1.2.
    const float gridPaneHeight = u() + 1.2f * u() * 3 + 2.5f * (pane.m_width / 4) + u();
    EXPECT_NEAR(pane.m_height, gridPaneHeight + 6 * u(), 1e-5);
    for (int k = 0; k < 5; k++) {
        float x, y;
        pane.getButton(3 + k)->getOrigin(&x, &y);
        // Centred means equal margins: (9 - 5.5) / 2 = 1.75 units on either side.
        EXPECT_NEAR(x - pane.m_origin_x, (pane.m_width - 5.5f * u()) / 2, 1e-5);
        EXPECT_NEAR(y - pane.m_origin_y, gridPaneHeight + 1.2f * u() * k, 1e-5);
        EXPECT_NEAR(pane.getButton(3 + k)->getWidth(), 5.5f * u(), 1e-5);
    }
    float gx, gy;
    pane.getSnapGrid()->getOrigin(&gx, &gy);
    // The last grid row must end above the first button.
    EXPECT_LT(gy + 3 * pane.getSnapGrid()->getCellHeight(), pane.m_origin_y + gridPaneHeight);
}
