// The free design screen's painting read back from the window: the colour
// pick of tool mode 22 reads the pixel under the pointer (redrawn first,
// the right row), the panes are drawn in their columns, the tool grid whole
// while it is open, and the hue sliders only with their panel open.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "base/CRectF.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "app/PaintController.h"
#include "ui/CToolsPane.h"

using testing_support::RGB;

namespace {

const int kSquareType = 4040;
const int W = testing_support::GLTestWindow::kWidth;
const int H = testing_support::GLTestWindow::kHeight;

class DesignPainting : public testing_support::GLTest {
protected:
    void SetUp() override {
        testing_support::GLTest::SetUp();
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        ASSERT_TRUE(setTileType(kSquareType));
        current_tile->updateTile();
    }
    void TearDown() override {
        clearPaintTools();
        delete current_tile;
        current_tile = nullptr;
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        testing_support::GLTest::TearDown();
    }
    void draw() {
        window().clearToWhite();
        const CRectF view(view_left, view_top, view_right, view_bottom);
        drawDesignScreen(false, view, view);
        drawDesignScreenPanes(false);
        readBack();
    }
    // Whether a rectangle of window pixels (rows from the bottom) holds a
    // pixel that differs between two read-backs.
    static int differing(const std::vector<RGB>& a, const std::vector<RGB>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); i++) n += a[i] != b[i];
        return n;
    }
    std::vector<RGB> region(int x0, int y0, int w, int h) const {
        std::vector<RGB> out;
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++) out.push_back(pixel(x, y));
        return out;
    }
    void press(int x, int y) {
        float wx, wy;
        windowToWorld(x, y, &wx, &wy);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y, wx, wy, 0);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, x, y, wx, wy, 0);
    }
};

TEST_F(DesignPainting, TheColourPickReadsTheRowUnderThePointerFromAFreshFrame) {
    // One row of blue pixels in the paint layer, with no handles over it
    // (they show in the select mode only).
    std::vector<uint8_t> blue(40 * 4, 0);
    for (int i = 0; i < 40; i++) blue[i * 4] = 255, blue[i * 4 + 3] = 255;
    ASSERT_TRUE(addBitmapToolFromPixels(0.45f, 0.5f, 40, 1, blue.data()));
    tool_mode = kColourPickToolMode;
    draw();
    int bx = -1, by = -1;
    for (int y = 0; y < H && by < 0; y++)
        for (int x = 200; x < W - 200; x++)
            if (pixel(x, y) == RGB{0, 0, 255}) {
                bx = x + 20, by = y;
                break;
            }
    ASSERT_GE(by, 0) << "no blue row drawn";
    ASSERT_NE(pixel(bx, by + 1), (RGB{0, 0, 255}));  // a single row
    struct Case {
        int x, y;  // GLUT position, rows from the top
        float r, g, b;
    };
    const Case cases[] = {
        {bx, H - 1 - by, 0, 0, 1},  // on the blue row
        {bx, H - 2 - by, 1, 1, 1},  // the row above it
        {640, 0, 1, 1, 1},          // the top row of the window
        {640, H - 1, 1, 1, 1},      // its bottom row
    };
    for (const Case& c : cases) {
        // The back buffer holds black: the pick must draw its own frame.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(1, 1, 1, 1);
        paint_color[0] = paint_color[1] = paint_color[2] = 0.5f;
        press(c.x, c.y);
        EXPECT_EQ(paint_color[0], c.r) << c.x << ", " << c.y;
        EXPECT_EQ(paint_color[1], c.g) << c.x << ", " << c.y;
        EXPECT_EQ(paint_color[2], c.b) << c.x << ", " << c.y;
        EXPECT_EQ(grab_target, kGrabNothing);
    }
    // Outside the window nothing is read.
    paint_color[0] = 0.5f;
    press(640, H + 3);
    press(-1, 10);
    EXPECT_EQ(paint_color[0], 0.5f);
}

TEST_F(DesignPainting, ThePanesFillTheirColumnsOverTheSingleTile) {
    for (int i = 0; i < 30; i++) draw();  // open fully
    ASSERT_NE(tools_pane, nullptr);
    const RGB left = pixel(100, 5), right = pixel(W - 100, 5), middle = pixel(640, 5);
    EXPECT_NE(left, testing_support::kWhite);
    EXPECT_EQ(left, right);
    EXPECT_EQ(middle, testing_support::kWhite);
    EXPECT_EQ(pixel(195, 5), left);
    EXPECT_EQ(pixel(205, 5), testing_support::kWhite);
}

TEST_F(DesignPainting, TheToolGridIsDrawnWholeOnlyWhileOpen) {
    draw();
    ASSERT_NE(tools_pane, nullptr);
    // The tool grid's cells below its title bar, rows 4 to 9.
    const int u = 28;
    const std::vector<RGB> closed = region(20, H - 10 * u, 100, 5 * u);
    tools_pane->m_activePart = CToolsPane::kToolGridOpen;
    draw();
    const std::vector<RGB> open = region(20, H - 10 * u, 100, 5 * u);
    tools_pane->m_activePart = CToolsPane::kNothing;
    EXPECT_GT(differing(closed, open), 2000);
    draw();
    EXPECT_EQ(differing(closed, region(20, H - 10 * u, 100, 5 * u)), 0);
}

TEST_F(DesignPainting, TheHueSlidersShowOnlyWithTheirPanelOpen) {
    draw();
    ASSERT_NE(tools_pane, nullptr);
    // "Color 1" .. "Color 3" lie between 5.5 and 12 units from the top.
    const int u = 28;
    const std::vector<RGB> closed = region(10, H - 12 * u, 180, 6 * u);
    tools_pane->m_bHuePanelOpen = true;
    draw();
    const std::vector<RGB> open = region(10, H - 12 * u, 180, 6 * u);
    tools_pane->m_bHuePanelOpen = false;
    EXPECT_GT(differing(closed, open), 2000);
}

TEST_F(DesignPainting, AScreenGrabIsTakenOnceAtTheNextCapture) {
    processCommand(780);
    EXPECT_TRUE(grab_screen_pending);
    draw();
    EXPECT_FALSE(grab_screen_pending);  // not captured again on every frame
}

}  // namespace
