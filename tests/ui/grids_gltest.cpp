// Grids drawn in the window: cell skeleton and lines, palette cells, the
// open menu's highlight and greyed rows, tool and snap cells, the game
// palette's selection frame.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <vector>

#include "base/ViewMapping.h"
#include "support/GLTestWindow.h"
#include "geometry/CSnapLattice.h"
#include "ui/CColorGrid.h"
#include "ui/CGrid.h"
#include "ui/CIndividualRectGrid.h"
#include "ui/CLineThicknessGrid.h"
#include "ui/CMenuGrid.h"
#include "ui/CSnapToGridGrid.h"
#include "ui/CToolGrid.h"
#include "ui/WidgetGLHelpers.h"

using namespace testing_support;
using widget_tests::bitmapsOf;
using widget_tests::near;
using widget_tests::rgbOf;

namespace {

// Records which hooks drawGrid calls and in what order. Its cells paint nothing, so the test sees
// the grid lines on a plain background.
class CountingGrid : public CGrid {
public:
    using CGrid::CGrid;
    void drawCell(int, int, float, float) override { cells++; }
    void beforeCells() override { order.push_back('b'); }
    // Notes the call and then runs the base version, so the title bar is still drawn.
    void drawTitleBar() override {
        order.push_back('t');
        CGrid::drawTitleBar();
    }
    void afterCells() override { order.push_back('a'); }
    // Adds up over successive drawGrid calls and is not reset, so a test must read it before
    // drawing again: a second pass over 12 cells would make it 24.
    int cells = 0;
    std::vector<char> order;
};

}  // namespace

class GridDrawing : public GLTest {
protected:
    float u() const { return view_cm_scale; }
};

TEST_F(GridDrawing, EveryCellIsDrawnAndTheLinesAreGrey) {
    // Three rows of four with 10 items. The title bar, 0.05 high, pushes the cells down from y 0.1
    // to 0.15, so they cover x 0.1 to 0.5 and y 0.15 to 0.45.
    CountingGrid g(3, 4, 10, 0.1f, 0.1f, 0.1f, 0.1f, 0.4f, 0.05f);
    g.drawGrid();
    readBack();
    // All 3 * 4 cells are drawn, including the two beyond the item count of 10.
    EXPECT_EQ(g.cells, 12);
    EXPECT_EQ(g.order, (std::vector<char>{'b', 't', 'a'}));
    const RGB grey = rgbOf(0.4f, 0.4f, 0.4f);
    EXPECT_TRUE(near(worldPixel(0.25f, 0.15f), grey));  // top line of the cells
    EXPECT_TRUE(near(worldPixel(0.3f, 0.2f), grey));    // vertical line x = 0.3
    EXPECT_TRUE(near(worldPixel(0.15f, 0.45f), grey));  // bottom line
    EXPECT_EQ(worldPixel(0.15f, 0.2f), kWhite);
    // With the lines off, the same point on the border at x = 0.3 must turn white, which shows
    // that the grey came from the lines.
    g.m_bGridLines = false;
    window().clearToWhite();
    g.drawGrid();
    readBack();
    EXPECT_EQ(worldPixel(0.3f, 0.2f), kWhite);
    expectDrawingConventions("grid");
}

TEST_F(GridDrawing, PaletteCellsShowTheirColoursAndTheHoveredCellAFrame) {
    // The palette is shared global data, so it is reset in case an earlier test added colours.
    resetColorPalette();
    const float cell = 0.03f;
    CColorGrid g(16, 16, -0.1f, 0.0f, cell, cell, 0.3f, 0.06f);
    // One and a half cells from the left and half a cell below the title bar's height: row 0,
    // column 1, which is entry 1.
    ASSERT_TRUE(g.mouseDown(-0.1f + 1.5f * cell, 0.06f + 0.5f * cell));
    g.drawGrid();
    readBack();
    float x, y;
    g.getOrigin(&x, &y);
    // Centre of entry i, 16 to a row: entry 100 is column 4, row 6, so its centre lies 4.5 cells
    // right of the origin and 6.5 below it.
    auto centre = [&](int i, float* px, float* py) {
        *px = x + (i % 16 + 0.5f) * cell;
        *py = y + (i / 16 + 0.5f) * cell;
    };
    for (int i : {2, 17, 100, 249, 255}) {
        float px, py;
        centre(i, &px, &py);
        EXPECT_TRUE(near(worldPixel(px, py), RGB{color_palette[i][0], color_palette[i][1], color_palette[i][2]})) << i;
    }
    // Hovered cell 1: a white frame of 3 pixels inside its border (the
    // grid lines are drawn over the border itself).
    EXPECT_EQ(worldPixel(x + cell + pixelWidthToWorld(1) * 1.2f, y + 0.5f * cell), kWhite);
    // The title bar under the cells shows the selected colour (entry 241).
    float bar[4];
    g.getTitleBarRect(bar);
    // The bar's top may not lie above the bottom of the sixteenth row; the 1e-5 allows for float
    // rounding.
    EXPECT_GT(bar[1], y + 16 * cell - 1e-5);
    EXPECT_TRUE(near(worldPixel(bar[0] + 0.05f, (bar[1] + bar[3]) / 2),
                     RGB{color_palette[241][0], color_palette[241][1], color_palette[241][2]}));
    expectDrawingConventions("colour grid");
}

TEST_F(GridDrawing, TheOpenMenuHighlightsItsHoveredRowButNotAGreyedOne) {
    const char labels[2][CMenuGrid::kLabelSlot] = {"Open File...", "Save File"};
    const int ids[2] = {751, 750};
    const float x = 0.1f, y = 0.1f, w = 0.5f, h = 0.08f;
    CMenuGrid menu(2, 1, x, y, w, h, w, h, 2, "File", labels, ids);
    menu.open();
    // The title bar takes the first h below y, so y + 1.5 h is the middle of row 0, "Open
    // File...".
    ASSERT_TRUE(menu.mouseDown(x + 0.4f, y + h + 0.5f * h));
    menu.drawGrid();
    readBack();
    EXPECT_TRUE(near(worldPixel(x + 0.45f, y + 1.5f * h), rgbOf(0.2f, 0.2f, 1)));
    EXPECT_TRUE(near(worldPixel(x + 0.45f, y + 0.5f * h), rgbOf(0.5f, 0.5f, 1)));  // open title bar
    EXPECT_EQ(menu.getHoveredCommand(), 751);

    // Hovering the unavailable row: it stays white and loses the hover.
    menu.mouseMotion(x + 0.4f, y + 2.5f * h);
    std::vector<FeedbackVertex> text;
    window().clearToWhite();
    // OpenGL's feedback mode returns vertices and leaves the framebuffer untouched, so the menu is
    // drawn a second time below for the pixel check.
    text = bitmapsOf(captureFeedback([&] { menu.drawGrid(); }));
    int hr, hc;
    menu.getHovered(&hr, &hc);
    EXPECT_EQ(hr, -1);
    menu.drawGrid();
    readBack();
    EXPECT_EQ(worldPixel(x + 0.45f, y + 2.5f * h), kWhite);
    // The greyed label's characters are grey 0.8, the available one's black.
    ASSERT_GE(text.size(), 4u + 12u + 9u);
    // Characters arrive in drawing order, 4 for the title, 12 and 9 for the labels, 25 in all:
    // index 4 is the first of "Open File..." and the last one ends "Save File".
    EXPECT_NEAR(text.back().r, 0.8f, 1e-3);
    EXPECT_NEAR(text[4].r, 0.0f, 1e-3);
    // Closed, the title bar is shaded grey.
    menu.close();
    window().clearToWhite();
    menu.drawTitleBar();
    readBack();
    const RGB mid = worldPixel(x + 0.45f, y + 0.5f * h);
    // Only a range is checked because the bar is shaded and its grey varies; equal red and blue
    // rule out the open bar's blue tint.
    EXPECT_GT(mid.r, 150);
    EXPECT_LT(mid.r, 210);
    EXPECT_EQ(mid.r, mid.b);
    expectDrawingConventions("menu");
}

TEST_F(GridDrawing, ToolCellsWithoutAToolStayEmptyAndTheHoveredCellIsYellow) {
    // Types 7 and 99 produce no tool, so columns 1 and 2 have no icon that could cover the sampled
    // centres.
    const int types[4] = {26, 7, 99, 26};
    CToolGrid g(1, 4, 0.1f, 0.1f, 0.1f, 0.1f, 0.3f, 0.1f, types);
    // Column 1, row 0: a cell without a tool can still be hovered.
    ASSERT_TRUE(g.mouseDown(0.25f, 0.25f));
    g.drawGrid();
    readBack();
    EXPECT_EQ(worldPixel(0.25f, 0.25f), (RGB{255, 255, 0}));
    EXPECT_EQ(worldPixel(0.35f, 0.25f), kWhite);
    expectDrawingConventions("tool grid");
}

TEST_F(GridDrawing, LineWidthCellsShowTheirLines) {
    // The title bar ends at y 0.2, so the rows' centres lie at 0.25, 0.35 and 0.45, and x 0.25 is
    // halfway across.
    const float widths[3] = {1, 4, 0};
    CLineThicknessGrid g(3, 1, 0.1f, 0.1f, 0.3f, 0.1f, 0.3f, 0.1f, widths);
    g.drawGrid();
    readBack();
    EXPECT_EQ(worldPixel(0.25f, 0.35f), kBlack);  // row 1, width 4
    EXPECT_EQ(worldPixel(0.25f, 0.45f), kWhite);  // row 2, width 0
    expectDrawingConventions("line widths");
}

TEST_F(GridDrawing, SnapCellsShowTheSelectionWhileTheGridShowsIt) {
    const float cell = 0.12f;
    CSnapToGridGrid g(3, 3, 0.1f, 0.1f, cell, cell);
    g.setSelection(1, 2);
    g.drawGrid();
    readBack();
    // Just inside the corner of row 1, column 2, where the cell's background shows beside its
    // picture.
    EXPECT_EQ(worldPixel(0.1f + 2 * cell + 0.01f, 0.1f + cell + 0.01f), (RGB{255, 255, 0}));
    EXPECT_EQ(worldPixel(0.1f + 0.01f, 0.1f + 0.01f), kWhite);
    // Kept for the comparison below: hiding the selection must take away all black pixels, and
    // that proves something only if there were some before.
    const int shown = window().countPixels(kBlack);
    window().clearToWhite();
    g.setShowSelection(false);
    g.drawGrid();
    readBack();
    EXPECT_EQ(worldPixel(0.1f + 2 * cell + 0.01f, 0.1f + cell + 0.01f), kWhite);
    EXPECT_EQ(window().countPixels(kBlack), 0);
    EXPECT_GT(shown, 9 * 4);
    expectDrawingConventions("snap grid");
}

TEST_F(GridDrawing, GamePaletteFramesTheSelectedCellInRed) {
    float positions[16][2];
    // Four by four cells spaced 0.15 apart and 0.12 wide, which leaves gaps of 0.03. Cell 5 is in
    // column 1, row 1, at (0.25, 0.25).
    for (int i = 0; i < 16; i++) positions[i][0] = 0.1f + (i % 4) * 0.15f, positions[i][1] = 0.1f + (i / 4) * 0.15f;
    CIndividualRectGrid g(16, positions, 0.12f, 0.12f);
    // The cells form one list, so the index is given as the row and the column stays 0.
    g.setSelection(5, 0);
    g.drawGrid();
    readBack();
    const float x = positions[5][0], y = positions[5][1];
    // The frame runs a tenth of the scale inside the cell; this samples its left side at half the
    // cell's height.
    EXPECT_EQ(worldPixel(x + u() / 10, y + 0.06f), (RGB{255, 0, 0}));
    int px, py;
    worldToPixel(x, y + 0.06f, &px, &py);
    // The cell's left edge can round to either of two neighbouring pixels, so a black one in
    // either place is accepted.
    EXPECT_TRUE(pixel(px, py) == kBlack || pixel(px - 1, py) == kBlack);
    EXPECT_EQ(worldPixel(positions[0][0] + u() / 10, positions[0][1] + 0.11f), kWhite);
    expectDrawingConventions("game palette");
}
