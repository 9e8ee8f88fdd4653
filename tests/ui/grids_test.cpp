// Hit tests, hovering and selection of the grids, and the data of each
// grid kind.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "tools/CDrawTool.h"
#include "geometry/CSnapLattice.h"
#include "ui/CColorGrid.h"
#include "ui/CGrid.h"
#include "ui/CIndividualRectGrid.h"
#include "ui/CLineThicknessGrid.h"
#include "ui/CMenuGrid.h"
#include "ui/CSnapToGridGrid.h"
#include "ui/CToolGrid.h"
#include "ui/WidgetTestHelpers.h"

using widget_tests::WidgetTest;

class Grids : public WidgetTest {};

TEST_F(Grids, PointsMapToCellsWithSharedBordersGoingToTheUpperOrLeftCell) {
    // Cells are 0.1 wide and 0.2 high from (1, 2). Ten items fill rows 0 and 1 and two cells of
    // row 2, so indexes 10 and 11 are surplus.
    CGrid g(3, 4, 10, 1, 2, 0.1f, 0.2f);
    struct Case {
        float x, y;
        int row, column;
    };
    // A surplus cell gives row -1 but keeps its column, while a point outside the grid gives -1
    // for both.
    const Case cases[] = {
        {1.05f, 2.1f, 0, 0},   {1.1f, 2.1f, 0, 0},   // border between columns 0 and 1
        {1.15f, 2.2f, 0, 1},   {1.0f, 2.0f, 0, 0},   // border between rows 0 and 1; the corner
        {1.4f, 2.6f, 2, 3},                          // the far corner belongs to no item (index 11)
        {1.25f, 2.5f, -1, 2},                        // cell (2, 2) is beyond the item count
        {1.35f, 2.5f, -1, 3},  {0.99f, 2.1f, -1, -1}, {1.05f, 2.61f, -1, -1},
    };
    for (const Case& c : cases) {
        // Starts from 9, which no case expects, so an output that cellAt left unset would fail.
        int r = 9, col = 9;
        g.cellAt(c.x, c.y, &r, &col);
        // The table names the cell the corner falls in, but its index is 2 * 4 + 3 = 11, past the
        // ten items, so the row must come back as -1.
        if (c.row == 2 && c.column == 3) {
            EXPECT_EQ(r, -1);
            EXPECT_EQ(col, 3);
            continue;
        }
        EXPECT_EQ(r, c.row) << c.x << "," << c.y;
        EXPECT_EQ(col, c.column) << c.x << "," << c.y;
    }
}

TEST_F(Grids, SurplusCellsAreNeverHoveredOrSelectedByThePointer) {
    CGrid g(3, 4, 10, 0, 0, 1, 1);
    // Column 2 of row 2 is index 10, the first surplus cell; the press at x 1.5 below hits index
    // 9, the last item.
    EXPECT_FALSE(g.mouseDown(2.5f, 2.5f));
    EXPECT_FALSE(g.mouseDown(3.5f, 2.5f));
    EXPECT_TRUE(g.mouseDown(1.5f, 2.5f));
    int r, c;
    g.getHovered(&r, &c);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(g.selectHoveredCell());
    EXPECT_FALSE(g.selectHoveredCell());  // already the selection
    // Motion onto a surplus cell leaves no hovered cell to select.
    EXPECT_TRUE(g.mouseMotion(2.5f, 2.5f));
    // The motion cleared the hover, so there is nothing to select and the earlier selection (2, 1)
    // must survive.
    EXPECT_FALSE(g.selectHoveredCell());
    g.getSelection(&r, &c);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 1);
}

TEST_F(Grids, PressOutsideKeepsTheHoverMotionOutsideClearsItOnce) {
    CGrid g(2, 2, 4, 0, 0, 1, 1);
    ASSERT_TRUE(g.mouseDown(0.5f, 0.5f));
    // A press that misses returns false and leaves the hovered cell as it was, unlike a motion
    // that leaves the grid.
    EXPECT_FALSE(g.mouseDown(5, 5));
    int r, c;
    g.getHovered(&r, &c);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
    // The result tells whether the hover changed: not within the same cell, yes on leaving the
    // grid, and not again while the pointer stays outside.
    EXPECT_FALSE(g.mouseMotion(0.6f, 0.6f));
    EXPECT_TRUE(g.mouseMotion(5, 5));
    EXPECT_FALSE(g.mouseMotion(6, 6));
    g.getHovered(&r, &c);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(c, -1);
}

TEST_F(Grids, SetSelectionTakesEachAxisOnlyInRangeAndAdvanceCursorWraps) {
    CGrid g(3, 4, 10, 0, 0, 1, 1);
    g.setSelection(2, 2);
    // Row 5 is out of range and ignored, so row 2 stays, while column 1 is taken.
    g.setSelection(5, 1);
    int r, c;
    g.getSelection(&r, &c);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(g.hasValidSelection());
    g.setSelection(2, 0);
    // From (2, 0), index 8, the cursor moves to 9. The next step would give 10, which equals the
    // item count, so it returns to 0 rather than entering a surplus cell.
    g.advanceCursor();  // index 9, the last item ...
    g.getSelection(&r, &c);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 1);
    g.advanceCursor();  // ... wraps to the first cell
    g.getSelection(&r, &c);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
    // -1 is accepted on both axes and means no selection.
    g.setSelection(-1, -1);
    EXPECT_FALSE(g.hasValidSelection());
    // Column 4 is one past the last, so the column keeps the -1 set just before while row 1 is
    // taken.
    g.setSelection(1, 4);
    g.getSelection(&r, &c);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, -1);
}

TEST_F(Grids, TitleBarHitHoversTheSelectionAndTestsTheBarWithItsBorders) {
    CGrid g(2, 2, 4, 1, 1, 0.5f, 0.5f, 1.0f, 0.25f);
    float x, y;
    g.getOrigin(&x, &y);
    // getOrigin gives the cells' corner, not the bar's: the bar starts at y 1 and is 0.25 high.
    EXPECT_FLOAT_EQ(y, 1.25f);
    g.setSelection(1, 1);
    // Opposite corners of the bar, (1, 1) and (2, 1.25), both count as hits; 2.01 is just past the
    // right edge.
    EXPECT_TRUE(g.titleBarHit(1.0f, 1.0f));
    EXPECT_TRUE(g.titleBarHit(2.0f, 1.25f));
    EXPECT_FALSE(g.titleBarHit(2.01f, 1.1f));
    int r, c;
    g.getHovered(&r, &c);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 1);
    // setOrigin places the title bar, so the cells follow at 3 + 0.25.
    g.setOrigin(3, 3);
    EXPECT_TRUE(g.titleBarHit(3.5f, 3.1f));
    g.getOrigin(&x, &y);
    EXPECT_FLOAT_EQ(y, 3.25f);
}

TEST_F(Grids, ToolGridCellsWithoutAToolStayEmpty) {
    const int types[4] = {16, 7, 26, 99};
    CToolGrid g(1, 4, 0, 0, 0.1f, 0.1f, 0.2f, 0.1f, types);
    EXPECT_NE(g.toolAt(0, 0), nullptr);
    EXPECT_EQ(g.toolAt(0, 1), nullptr);
    EXPECT_NE(g.toolAt(0, 2), nullptr);
    EXPECT_EQ(g.toolAt(0, 3), nullptr);
    // A row outside the grid gives null, just like a cell without a tool.
    EXPECT_EQ(g.toolAt(1, 0), nullptr);
    const int many[6] = {16, 16, 16, 16, 16, 16};
    // Six columns are requested and the grid cuts them to its maximum.
    CToolGrid wide(1, 6, 0, 0, 0.1f, 0.1f, 0.2f, 0.1f, many);
    EXPECT_EQ(wide.getColumns(), CToolGrid::kMaxColumns);
}

TEST_F(Grids, LineWidthGridSelectsTheNearestWidthAndPlacesAPopUpAboveItsBar) {
    const float widths[4] = {1, 2, 3, 4};
    CLineThicknessGrid g(4, 1, 0, 0, 1, 1, 1, 1, widths);
    // 2.5 is equally far from 2 and 3, and the earlier row wins the tie. A width beyond the list,
    // such as 9, takes the closest end.
    g.selectNearestWidth(2.5f);
    EXPECT_FLOAT_EQ(g.getSelectedWidth(), 2);
    g.selectNearestWidth(9);
    EXPECT_FLOAT_EQ(g.getSelectedWidth(), 4);
    // Without a width list each row stands for its number plus one, so row 2 gives 3.
    CLineThicknessGrid counted(3, 1, 0, 0, 1, 1, 1, 1, nullptr);
    counted.setSelection(2, 0);
    EXPECT_FLOAT_EQ(counted.getSelectedWidth(), 3);

    // As a pop-up, four rows of 0.25 and the 0.3 bar end at y 10: cells from 8.7 to 9.7, bar from
    // 9.7 to 10.
    g.setLayout(4, 1, 1, 10, 0.5f, 0.25f, 0.5f, 0.3f, true);
    float x, y, bar[4];
    g.getOrigin(&x, &y);
    g.getTitleBarRect(bar);
    EXPECT_FLOAT_EQ(y, 10 - 4 * 0.25f - 0.3f);
    EXPECT_FLOAT_EQ(bar[3], 10);
    // Without the pop-up flag the bar still ends at 10 but the cells start there, so the bar stays
    // put and the rows change sides.
    g.setLayout(4, 1, 1, 10, 0.5f, 0.25f, 0.5f, 0.3f, false);
    g.getOrigin(&x, &y);
    g.getTitleBarRect(bar);
    EXPECT_FLOAT_EQ(y, 10);
    EXPECT_FLOAT_EQ(bar[3], 10);
}

namespace {
const char kMenuLabels[3][CMenuGrid::kLabelSlot] = {"Open File...", "Save File", "Exit"};
// Matches kMenuLabels index by index; the two arrays must keep the same order.
const int kMenuIds[3] = {751, 750, 753};
}  // namespace

TEST_F(Grids, MenuRowsOfUnavailableCommandsGiveNoCommand) {
    CMenuGrid menu(3, 1, 0, 0, 1, 0.1f, 0.5f, 0.1f, 3, "File", kMenuLabels, kMenuIds);
    EXPECT_FALSE(menu.isOpen());
    EXPECT_STREQ(menu.m_title, "File");
    EXPECT_STREQ(menu.getItemLabel(2), "Exit");
    struct Case {
        float y;
        int command;
    };
    // 751 and 753 are always available; 750 reports -1 with no screen up.
    const Case cases[] = {{0.15f, 751}, {0.25f, 0}, {0.35f, 753}, {0.5f, 0}};
    // Rows are 0.1 high below a bar of 0.1, so 0.15, 0.25 and 0.35 are the middles of the three
    // rows and 0.5 lies below the menu. An unavailable row and a miss both give 0.
    for (const Case& c : cases) {
        menu.mouseMotion(0.5f, c.y);
        EXPECT_EQ(menu.getHoveredCommand(), c.command) << c.y;
    }
    // A hit on the title bar leaves no row hovered, so it cannot yield the command of the row
    // visited last.
    EXPECT_TRUE(menu.titleBarHit(0.2f, 0.05f));
    int r, col;
    menu.getHovered(&r, &col);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(menu.getHoveredCommand(), 0);
    // More than ten items are cut to ten.
    char many[12][CMenuGrid::kLabelSlot] = {};
    int ids[12] = {};
    // Both arrays really hold twelve entries, so the count passed in matches the data and the cut
    // is the grid's own doing.
    CMenuGrid big(12, 1, 0, 0, 1, 0.1f, 0.5f, 0.1f, 12, "Edit", many, ids);
    EXPECT_EQ(big.getItemCount(), CMenuGrid::kMaxItems);
}

TEST_F(Grids, SnapGridCellsTranslateToAndFromTheLattice) {
    struct Case {
        int row, column, kind, divisions;
    };
    // The row is the lattice kind and the column doubles the divisions: 16, 32, 64 for columns 0,
    // 1, 2.
    const Case cases[] = {{0, 0, 0, 16}, {1, 1, 1, 32}, {2, 2, 2, 64}, {0, 2, 0, 64}, {2, 0, 2, 16}};
    CSnapToGridGrid g(3, 3, 0, 0, 1, 1);
    for (const Case& c : cases) {
        CSnapLattice lattice;
        CSnapToGridGrid::applyToLattice(lattice, c.row, c.column);
        EXPECT_EQ(lattice.getKind(), c.kind);
        EXPECT_EQ(lattice.getDivisions(), c.divisions);
        // Clears the last case's cell, so a setter that skipped an axis would leave -1 instead of
        // a value that happens to match.
        g.setSelection(-1, -1);
        g.setSelectionFromLattice(lattice);
        int r, col;
        g.getSelection(&r, &col);
        EXPECT_EQ(r, c.row);
        EXPECT_EQ(col, c.column);
    }
}

// These tests change the global palette, so it is reset before and after each one to keep the
// added colours from reaching other tests.
class Palette : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        resetColorPalette();
    }
    void TearDown() override { resetColorPalette(); }
    // Packs an entry as 0xRRGGBB, so the channels a6, ca, f0 read as 0xa6caf0 and can be compared
    // with the listed values.
    static unsigned int entry(int i) {
        return (unsigned)color_palette[i][0] << 16 | (unsigned)color_palette[i][1] << 8 | color_palette[i][2];
    }
};

TEST_F(Palette, ListedEntriesAreKeptAndAllEntriesAreDistinct) {
    const std::pair<int, unsigned> listed[] = {{0, 0xffffff},  {1, 0x800000},  {9, 0xa6caf0},  {10, 0x141414},
                                               {13, 0x636262}, {19, 0xe6e6e6}, {20, 0xdd8d01}, {24, 0xfffeaf},
                                               {246, 0xfffbf0}, {248, 0x808080}, {255, 0x000000}};
    for (const auto& l : listed) EXPECT_EQ(entry(l.first), l.second) << l.first;
    // 7 and 248 are both 808080 in the listed palette; every other entry differs.
    std::set<unsigned> seen;
    for (int i = 0; i < kPaletteSize; i++)
        if (i != 248) {
            // insert reports false in `second` when the colour is already in the set, which names
            // the later entry of a duplicate pair.
            EXPECT_TRUE(seen.insert(entry(i)).second) << i;
        }
}

TEST_F(Palette, TheFirstSelectionIsBroughtIntoTheGridAndIndexesStayInThePalette) {
    // With 40 rows, as below, the selection starts at row 31, column 1. Sixteen rows limit the row
    // to 15 and keep the column, which gives entry 15 * 16 + 1 = 241.
    CColorGrid g(16, 16, 0, 0, 0.1f, 0.1f, 0.4f, 0.1f);
    int r, c;
    g.getSelection(&r, &c);
    EXPECT_EQ(r, 15);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(g.paletteIndex(r, c), 241);
    float rgb[3];
    g.getSelectedColor(rgb);
    EXPECT_FLOAT_EQ(rgb[0], color_palette[241][0] / 255.0f);

    // 40 * 8 = 320 cells exceed the 256 entries. Cell (31, 1) is entry 249, but (32, 0) would be
    // 256 and gets -1.
    CColorGrid tall(40, 8, 0, 0, 0.1f, 0.1f, 0.4f, 0.1f);
    tall.getSelection(&r, &c);
    EXPECT_EQ(r, 31);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(tall.paletteIndex(31, 1), 249);
    EXPECT_EQ(tall.paletteIndex(32, 0), -1);
    // Cell 319 is a legal selection with no entry behind it; its colour is reported as black.
    tall.setSelection(39, 7);
    tall.getSelectedColor(rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0.0f);
}

TEST_F(Palette, AddedColoursFillEntries20To200ThenWrapTo20) {
    CColorGrid g(16, 16, 0, 0, 0.1f, 0.1f, 0.4f, 0.1f);
    // Slots 20 to 200 are 181 places, so the 182nd colour is the first to overwrite an added one.
    for (int k = 0; k < 182; k++) {
        // Colours no listed entry holds: blue 1..182, red and green 3.
        const float rgb[3] = {3 / 255.0f, 3 / 255.0f, (float)(k + 1) / 255.0f};
        // Storing a colour also selects its cell. The blues differ by 1/255, about 0.004, which is
        // more than the matching tolerance, so each call takes a new slot.
        g.addPaletteColour(rgb);
        const int slot = k < 181 ? 20 + k : 20;
        int r, c;
        g.getSelection(&r, &c);
        ASSERT_EQ(r * 16 + c, slot) << k;
        ASSERT_EQ(color_palette[slot][2], k + 1) << k;
    }
    EXPECT_EQ(g.getNextUserSlot(), 21);
    // Slot 200 holds blue 181, from k = 180, and slot 21 still holds the 2 of the first round,
    // since only slot 20 has been rewritten.
    EXPECT_EQ(color_palette[200][2], 181);
    EXPECT_EQ(color_palette[21][2], 2);
}

TEST_F(Palette, AColourWithinAThousandthOfAnEntrySelectsIt) {
    CColorGrid g(16, 16, 0, 0, 0.1f, 0.1f, 0.4f, 0.1f);
    // Off from pure red by at most 0.0009 in a channel, so entry 249 is selected and the next free
    // slot stays 20.
    const float nearRed[3] = {1.0f - 0.0009f, 0.0005f, 0};
    g.addPaletteColour(nearRed);
    int r, c;
    g.getSelection(&r, &c);
    EXPECT_EQ(r * 16 + c, 249);
    EXPECT_EQ(g.getNextUserSlot(), 20);
    const float farRed[3] = {1.0f - 0.0012f, 0, 0};
    EXPECT_FALSE(g.findPaletteColour(farRed, &r, &c));
    // Out-of-range channels are stored clamped.
    const float wild[3] = {2.0f, -1.0f, NAN};
    // 2 becomes 255, and -1 and NaN become 0. Although the result equals entry 249, it lands in
    // slot 20, so the search compares the values as given, before clamping.
    g.addPaletteColour(wild);
    EXPECT_EQ(entry(20), 0xff0000u);
}

TEST_F(Palette, TitleBarIsCentredUnderTheCellsAndFollowsTheLayout) {
    // Four columns of 0.5 are 2 wide and the bar is 1, so it starts half a unit in, at x 1.5.
    CColorGrid g(2, 4, 1, 1, 0.5f, 0.5f, 1.0f, 0.25f);
    float bar[4], x, y;
    g.getTitleBarRect(bar);
    g.getOrigin(&x, &y);
    EXPECT_FLOAT_EQ(bar[0], 1 + (4 * 0.5f - 1.0f) / 2);
    EXPECT_FLOAT_EQ(bar[3], y + 2 * 0.5f + 0.25f);
    // As a pop-up, the two rows end at y 5 and the bar starts there. The given y is the bar's top,
    // whereas in the line width grid it is the bar's bottom.
    g.setLayout(2, 4, 1, 5, 0.5f, 0.5f, 1.0f, 0.25f, true);
    g.getOrigin(&x, &y);
    EXPECT_FLOAT_EQ(y, 4);
    g.getTitleBarRect(bar);
    EXPECT_FLOAT_EQ(bar[1], 5);
}

TEST_F(Grids, GamePaletteGivesAPointInOverlappingCellsToTheLaterCell) {
    // Cells 0 and 1 overlap between 0.5 and 1 on both axes, so (0.75, 0.75) lies in both and goes
    // to cell 1.
    const float positions[3][2] = {{0, 0}, {0.5f, 0.5f}, {3, 3}};
    CIndividualRectGrid g(3, positions, 1, 1);
    struct Case {
        float x, y;
        int row;
    };
    const Case cases[] = {{0.25f, 0.25f, 0}, {0.75f, 0.75f, 1}, {1.25f, 1.25f, 1}, {3.5f, 3.5f, 2}, {2, 2, -1}};
    for (const Case& c : cases) {
        int r, col;
        g.cellAt(c.x, c.y, &r, &col);
        EXPECT_EQ(r, c.row) << c.x;
        // There is a single column, and it is reported as 0 even when the row is -1 for a miss.
        EXPECT_EQ(col, 0);
    }
    float xy[2];
    ASSERT_TRUE(g.getCellPosition(2, xy));
    EXPECT_FLOAT_EQ(xy[0], 3);
    EXPECT_FALSE(g.getCellPosition(3, xy));
    // Before any angles are set, the fourth axis is at 135 degrees; setAxisAngles then replaces
    // all four in order.
    EXPECT_EQ(g.getAxisAngle(3), 135);
    g.setAxisAngles(10, 20, 30, 40);
    EXPECT_EQ(g.getAxisAngle(2), 30);
}
