// The art edit screen drawn: the palette made again after a resize, the
// eyedropper reading a frame drawn for it, the help bubble's close box, the
// selected tool's counter and the bucket filling the key tile.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/ViewMapping.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/PaintBucketTool.h"
#include "tools/ToolFactory.h"
#include "ui/CCheckBox.h"
#include "ui/CColorGrid.h"
#include "ui/CDrawToolGrid.h"
#include "ui/CMyButton.h"
#include "ui/COptionsPane.h"
#include "ui/CTextBubble.h"

using namespace testing_support;

namespace {

const int kShift = 1, kControl = 2;

class ArtEditScreenDrawing : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        m.setCurrentTile(tile);
        m.showTileEditScreen();
        m.showArtEditScreen();
    }
    CMuseumArtEditScreen& s() { return *static_cast<CMuseumArtEditScreen*>(m.getScreen(4)); }
    CToolStack& drawing() { return *m.getCurrentDrawing(); }
    // The screen at its place in a window narrower by `narrower` world units.
    void draw(float narrower = 0) {
        window().clearToWhite();
        const float u = view_cm_scale, r = view_right - narrower;
        const int width = GLTestWindow::kWidth - worldWidthToPixels(narrower);
        s().display(width, GLTestWindow::kHeight, view_left, view_top, r, view_bottom, view_left + 1.2f * u,
                    view_top + 1.3f * u, r - 1.2f * u, view_bottom - 4.25f * u);
        readBack();
    }
    // The key tile's centre (tile and view coordinates agree at zoom 1).
    TilePoint centre() {
        TilePoint c;
        m.getCurrentTile()->getCopyCentroid(c, 0);
        return c;
    }
    void drag(int column, float x0, float y0, float x1, float y1) {
        s().selectToolColumn(column);
        s().mouseDown(x0, y0, 0);
        s().mouseDrag((x0 + x1) / 2, (y0 + y1) / 2);
        s().mouseDrag(x1, y1);
        s().mouseUp(x1, y1);
    }
    int whitePixels(float x, float y, float w, float h) {
        int x0, y0, x1, y1, n = 0;
        worldToPixel(x, y + h, &x0, &y0);
        worldToPixel(x + w, y, &x1, &y1);
        for (int py = y0; py < y1; py++)
            for (int px = x0; px < x1; px++) n += pixel(px, py) == kWhite;
        return n;
    }

    CMuseumScreenManager m;
};

TEST_F(ArtEditScreenDrawing, AResizeMakesThePaletteAgainAtItsNewPlaceOnTheArrow) {
    draw();
    s().selectToolColumn(CDrawToolGrid::kRectColumn);
    draw(0.5f);
    CDrawToolGrid* g = s().getToolGrid();
    ASSERT_NE(g, nullptr);
    float fx, fy;
    s().getButton(CMuseumArtEditScreen::kFillLabel)->getOrigin(&fx, &fy);
    const float u = view_cm_scale;
    EXPECT_NEAR(fx, view_right - 0.5f - 25.68f * u, 1e-4);
    EXPECT_NEAR(g->m_x, fx + 3 * u, 1e-4);
    EXPECT_NEAR(g->m_y, fy - u, 1e-4);
    EXPECT_NEAR(g->m_cellWidth, 2 * u, 1e-5);
    EXPECT_EQ(s().getToolColumn(), CDrawToolGrid::kArrowColumn);
}

TEST_F(ArtEditScreenDrawing, TheEyedropperReadsTheColourUnderThePointerFromAFreshFrame) {
    const TilePoint c = centre();
    const float green[3] = {0.2f, 0.6f, 0.4f};
    draw();
    s().getFillColorGrid()->addPaletteColour(green);
    // A rectangle in the lower half of the key tile: a row counted from the
    // wrong end of the window lands far from it.
    drag(CDrawToolGrid::kRectColumn, c.h - 0.08f, c.v + 0.02f, c.h + 0.08f, c.v + 0.1f);
    ASSERT_EQ(drawing().getToolCount(), 1);
    draw();
    const float red[3] = {1, 0, 0};
    s().getFillColorGrid()->addPaletteColour(red);
    // Whatever the buffers hold now, the pick draws its own frame.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    s().selectToolColumn(CDrawToolGrid::kArrowColumn);
    EXPECT_EQ(s().mouseDown(c.h, c.v + 0.06f, kShift | kControl), 1);
    s().mouseUp(c.h, c.v + 0.06f);
    float picked[3];
    s().getFillColorGrid()->getSelectedColor(picked);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(picked[i], green[i], 1.5f / 255) << i;
    EXPECT_EQ(drawing().getToolCount(), 1);
    EXPECT_EQ(s().getNewTool(), nullptr);
    EXPECT_FALSE(s().isToolGrabbed());
}

TEST_F(ArtEditScreenDrawing, TheBubblesCloseBoxTurnsThePaintInstructionsOff) {
    const TilePoint c = centre();
    drag(CDrawToolGrid::kPolyLineColumn, c.h - 0.05f, c.v - 0.05f, c.h + 0.05f, c.v + 0.05f);
    drawing().setSelectedIndex(0);
    drawing().getTool(0)->select();
    draw();
    CTextBubble* bubble = s().getHelpBubble();
    EXPECT_STREQ(bubble->getText(), CMuseumArtEditScreen::kPolylineHelp);
    const float* box = bubble->getCloseBox();
    const float x = (box[0] + box[2]) / 2, y = (box[1] + box[3]) / 2;
    // With no tool selected the bubble is gone, and its old close box takes
    // no press.
    drawing().setSelectedIndex(-1);
    draw();
    s().mouseDown(x, y, 0);
    s().mouseUp(x, y);
    EXPECT_TRUE(s().getShowInstructions());
    drawing().setSelectedIndex(0);
    drawing().getTool(0)->select();
    draw();
    EXPECT_EQ(s().mouseDown(x, y, 0), 1);
    EXPECT_EQ(s().mouseUp(x, y), 1);
    EXPECT_FALSE(s().getShowInstructions());
    // The options pane shows the option unchecked, the others as they are.
    s().doCommand(900, nullptr);
    ASSERT_TRUE(s().getOptionsPane()->isVisible());
    draw();
    const bool expected[5] = {true, true, true, false, false};
    for (int i = 0; i < 5; i++) {
        CCheckBox* box = dynamic_cast<CCheckBox*>(s().getOptionsPane()->getButton(i));
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(box->isChecked(), expected[i]) << i;
    }
}

TEST_F(ArtEditScreenDrawing, TheCounterShowsWhileATwoOfFiveIsSelected) {
    const TilePoint c = centre();
    for (int i = 0; i < 5; i++)
        drag(CDrawToolGrid::kRectColumn, c.h - 0.02f * (i + 1), c.v - 0.02f, c.h + 0.02f * (i + 1), c.v + 0.02f);
    ASSERT_EQ(drawing().getToolCount(), 5);
    drawing().setSelectedIndex(-1);
    draw();
    CDrawToolGrid* g = s().getToolGrid();
    const float u = view_cm_scale;
    // The counter's baseline lies 3u below the palette's top, in the frame.
    const float bx = g->m_x, by = g->m_y + 3 * u - 0.5f * u, bw = 2 * u, bh = 0.6f * u;
    EXPECT_EQ(whitePixels(bx, by, bw, bh), 0);
    drawing().setSelectedIndex(1);
    drawing().getTool(1)->select();
    EXPECT_EQ(s().selectedToolCounter(), "2/5");
    draw();
    EXPECT_GT(whitePixels(bx, by, bw, bh), 20);
}

TEST_F(ArtEditScreenDrawing, TheBucketFillsTheKeyTileInTheFillColour) {
    const TilePoint c = centre();
    draw();
    s().selectToolColumn(CDrawToolGrid::kBucketColumn);
    EXPECT_EQ(s().mouseDown(c.h, c.v, 0), 1);
    EXPECT_EQ(s().mouseUp(c.h, c.v), 1);
    ASSERT_EQ(drawing().getToolCount(), 1);
    paintBucketTool* bucket = dynamic_cast<paintBucketTool*>(drawing().getTool(0));
    ASSERT_NE(bucket, nullptr);
    ASSERT_TRUE(bucket->hasMask());
    // The key tile's centre is in the mask; a point outside the key tile
    // (beyond its outline) is not.
    auto bit = [&](float x, float y) {
        const int col = (int)(512 * x), row = (int)(512 * (1 - y));
        return (bucket->getMask()[(size_t)row * 64 + col / 8] & (0x80 >> (col % 8))) != 0;
    };
    EXPECT_TRUE(bit(c.h, c.v));
    int outside = 0;
    for (float x = 0.02f; x < 1; x += 0.05f)
        for (float y = 0.02f; y < 1; y += 0.05f)
            if (!m.getCurrentTile()->isPointInKeyTile(x, y)) {
                outside++;
                EXPECT_FALSE(bit(x, y)) << x << ", " << y;
            }
    EXPECT_GT(outside, 0);
    EXPECT_TRUE(m.isDocumentModified());
    draw();
    EXPECT_EQ(worldPixel(c.h, c.v), (RGB{255, 0, 0}));
}

}  // namespace
