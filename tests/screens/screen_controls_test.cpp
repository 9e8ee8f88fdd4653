// The screens' palettes and dialog panes: presses, drags and releases
// routed to them, the picks sent as commands, and the pane commands.
#include <gtest/gtest.h>

#include <vector>

#include "../app/ShellTestFixture.h"
#include "base/ViewMapping.h"
#include "draw/CTransformColorMaps.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumScreens.h"
#include "ui/CColorGrid.h"
#include "ui/CColorHuePane.h"
#include "ui/CLineThicknessGrid.h"
#include "ui/COptionsPane.h"

namespace {

struct Sent {
    int id;
    float rgb[3];
};

// A screen that records its palette picks instead of dispatching them.
class ProbeScreen : public CMuseumScreens {
public:
    using CMuseumScreens::CMuseumScreens;
    void setBounds(float l, float t, float r, float b) {
        m_bounds[0] = l, m_bounds[1] = t, m_bounds[2] = r, m_bounds[3] = b;
    }
    std::vector<Sent> sent;

protected:
    void sendGridCommand(int id, const float* rgb) override {
        Sent s{id, {-1, -1, -1}};
        if (rgb)
            for (int k = 0; k < 3; k++) s.rgb[k] = rgb[k];
        sent.push_back(s);
    }
};

// A point in the grid's title bar, found by scanning around its origin.
bool titlePoint(CGrid* grid, float& x, float& y) {
    float ox, oy;
    grid->getOrigin(&ox, &oy);
    for (int i = -200; i <= 200; i++)
        for (int j = -200; j <= 200; j++)
            if (grid->titleBarHit(ox + i * 0.05f, oy + j * 0.05f)) {
                x = ox + i * 0.05f + 0.02f, y = oy + j * 0.05f + 0.02f;
                return grid->titleBarHit(x, y);
            }
    return false;
}

// A point over the cell (row, column).
bool cellPoint(CGrid* grid, int row, int column, float& x, float& y) {
    float ox, oy;
    grid->getOrigin(&ox, &oy);
    for (int i = -200; i <= 200; i++)
        for (int j = -200; j <= 200; j++) {
            int r, c;
            grid->cellAt(ox + i * 0.05f + 0.02f, oy + j * 0.05f + 0.02f, &r, &c);
            if (r == row && c == column) {
                x = ox + i * 0.05f + 0.02f, y = oy + j * 0.05f + 0.02f;
                return true;
            }
        }
    return false;
}

const char* const kLabels[] = {"One", "Two"};
const int kIds[] = {350, 351};

class ScreenControls : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_colours.copySettingsFrom(colorVariants);
    }
    void TearDown() override {
        colorVariants.copySettingsFrom(m_colours);
        ShellTest::TearDown();
    }
    CMuseumScreenManager m;
    CTransformColorMaps m_colours;
};

}  // namespace

const float kWidths[6] = {1, 2, 3, 4, 6, 8};

// Every pick sends what its cell holds, on the selected cell too: the tile
// or the tool it goes to may have another colour or width than the swatch
// shows (a tool selected since, a colour set elsewhere).
TEST_F(ScreenControls, EveryPaletteAndThicknessPickSendsAlsoOnTheSelectedCell) {
    for (int which = 0; which < 3; which++) {
        SCOPED_TRACE(which == 0 ? "fill" : which == 1 ? "border" : "thickness");
        ProbeScreen s(&m);
        CGrid* grid;
        int control, id;
        if (which < 2) {
            CColorGrid* g = new CColorGrid(4, 8, 1, 1, 0.5f, 0.5f, 2, 0.5f);
            if (which == 0)
                s.setFillColorGrid(g), control = 2, id = 482;
            else
                s.setBorderColorGrid(g), control = 3, id = 481;
            grid = g;
        } else {
            grid = new CLineThicknessGrid(1, 6, 1, 1, 0.5f, 0.5f, 2, 0.5f, kWidths);
            s.setThicknessGrid(grid);
            control = 4, id = 480;
        }
        float tx, ty, cx, cy;
        ASSERT_TRUE(titlePoint(grid, tx, ty));
        ASSERT_TRUE(cellPoint(grid, 0, 2, cx, cy));
        int row, column;
        grid->getSelection(&row, &column);
        ASSERT_FALSE(row == 0 && column == 2) << "the first pick is to be a new cell";
        // A new cell, then the same cell again, the selected one now.
        for (size_t round = 1; round <= 2; round++) {
            EXPECT_EQ(s.mouseDown(tx, ty, 0), 1);
            EXPECT_EQ(s.getActiveControl(), control);
            s.mouseDrag(cx, cy);
            s.mouseUp(cx, cy);
            EXPECT_EQ(s.getActiveControl(), 0);
            ASSERT_EQ(s.sent.size(), round);
            EXPECT_EQ(s.sent.back().id, id);
            grid->getSelection(&row, &column);
            EXPECT_EQ(row, 0);
            EXPECT_EQ(column, 2);
            if (which == 2) {
                EXPECT_LT(s.sent.back().rgb[0], 0) << "the thickness pick carries no colour";
            } else {
                float rgb[3];
                static_cast<CColorGrid*>(grid)->getSelectedColor(rgb);
                for (int k = 0; k < 3; k++) EXPECT_FLOAT_EQ(s.sent.back().rgb[k], rgb[k]);
            }
        }
    }
}

TEST_F(ScreenControls, ShiftControlOnTheFillPalettePinsItsColourAndOpensNothing) {
    ProbeScreen s(&m);
    CColorGrid* grid = new CColorGrid(4, 8, 1, 1, 0.5f, 0.5f, 2, 0.5f);
    s.setFillColorGrid(grid);
    float tx, ty, rgb[3];
    ASSERT_TRUE(titlePoint(grid, tx, ty));
    grid->getSelectedColor(rgb);
    const bool pinned = colorVariants.findFixedColor(rgb) >= 0;
    EXPECT_EQ(s.mouseDown(tx, ty, 3), 1);
    EXPECT_EQ(s.getActiveControl(), 0);
    EXPECT_EQ(colorVariants.findFixedColor(rgb) >= 0, !pinned);
    EXPECT_TRUE(s.getRedrawArt());
    s.mouseDown(tx, ty, 3);
    EXPECT_EQ(colorVariants.findFixedColor(rgb) >= 0, pinned);
    // Shift alone opens the palette.
    s.setViewRect(100, 100, 101, 101);  // not under the press: no pan
    EXPECT_EQ(s.mouseDown(tx, ty, 1), 1);
    EXPECT_EQ(s.getActiveControl(), 2);
}

TEST_F(ScreenControls, AddPaletteColourNeedsAColourAndAFillPalette) {
    ProbeScreen s(&m);
    const float teal[3] = {51 / 255.0f, 102 / 255.0f, 153 / 255.0f};
    EXPECT_EQ(s.doCommand(561, teal), 1);  // no palette: nothing happens
    CColorGrid* grid = new CColorGrid(16, 16, 1, 1, 0.5f, 0.5f, 2, 0.5f);
    s.setFillColorGrid(grid);
    int row, column;
    ASSERT_FALSE(grid->findPaletteColour(teal, &row, &column));
    EXPECT_EQ(s.doCommand(561, nullptr), 1);
    EXPECT_FALSE(grid->findPaletteColour(teal, &row, &column));
    EXPECT_EQ(s.doCommand(561, teal), 1);
    EXPECT_TRUE(grid->findPaletteColour(teal, &row, &column));
    float rgb[3];
    grid->getSelectedColor(rgb);
    EXPECT_NEAR(rgb[0], teal[0], 0.01f);
    EXPECT_NEAR(rgb[1], teal[1], 0.01f);
    resetColorPalette();
}

TEST_F(ScreenControls, ShowingAPaneHidesTheOthersAndItsCommandHidesItAgain) {
    ProbeScreen s(&m);
    CColorHuePane hue(1280, 730, 0);
    s.setColorHuePane(&hue);
    COptionsPane* options = new COptionsPane(kLabels, kIds, false, 2, 1280, 730, 0, 900);
    COptionsPane* data = new COptionsPane(kLabels, kIds, false, 2, 1280, 730, 0, 916);
    s.setOptionsPane(options);
    s.setDataPane(data);
    CMyDialogPane* panes[3] = {&hue, options, data};
    s.closePanes();
    for (CMyDialogPane* p : panes) EXPECT_FALSE(p->isVisible());
    const int ids[3] = {793, 900, 916};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(s.doCommand(ids[i], nullptr), 1);
        for (int k = 0; k < 3; k++) EXPECT_EQ(panes[k]->isVisible(), k == i) << ids[i] << " pane " << k;
    }
    EXPECT_EQ(s.doCommand(916, nullptr), 1);
    for (CMyDialogPane* p : panes) EXPECT_FALSE(p->isVisible());
    // The 'q' key is the options pane's command.
    EXPECT_EQ(s.keyPressed('q', 0, 0, 0), 1);
    EXPECT_TRUE(options->isVisible());
    s.closePanes();
    for (CMyDialogPane* p : panes) EXPECT_FALSE(p->isVisible());
    s.setColorHuePane(nullptr);  // it is the test's
}

TEST_F(ScreenControls, AVisiblePaneTakesThePressAndIsDraggedByItsTitleBar) {
    ProbeScreen s(&m);
    COptionsPane* options = new COptionsPane(kLabels, kIds, false, 2, 1280, 730, 0, 900);
    s.setOptionsPane(options);
    const float u = view_cm_scale;
    s.setBounds(0, 0, 40 * u, 30 * u);
    s.setViewRect(0, 0, 40 * u, 30 * u);
    s.layout(1280, 730);
    s.closePanes();
    EXPECT_FLOAT_EQ(options->m_origin_x, 2 * u);
    EXPECT_FLOAT_EQ(options->m_origin_y, 2 * u);
    const float x = options->m_origin_x + options->m_width / 2;
    const float y = options->m_origin_y + options->getTitleBarHeight() / 2;
    // Hidden, it takes nothing.
    EXPECT_EQ(s.mouseDown(x, y, 0), 0);
    s.doCommand(900, nullptr);
    ASSERT_TRUE(options->containsPoint(x, y));
    EXPECT_EQ(s.mouseDown(x, y, 0), 1);
    EXPECT_TRUE(options->isDragging());
    s.mouseDrag(x + 3 * u, y + 2 * u);
    EXPECT_EQ(s.mouseUp(x + 3 * u, y + 2 * u), 1);
    EXPECT_NEAR(options->m_origin_x, 5 * u, 1e-4f);
    EXPECT_NEAR(options->m_origin_y, 4 * u, 1e-4f);
    EXPECT_FALSE(options->isDragging());
}
