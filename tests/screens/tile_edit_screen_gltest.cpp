// The tile edit screen drawn: the tool grid's icons and red frame, the grid
// made again after a resize, the undo count and animate button that follow
// the tile's history, and the key tile's edges in their colours from the
// start ('K' turns them off and on; ']' colours every copy's edges).
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileEditScreen.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/ToolFactory.h"
#include "ui/CMyButton.h"
#include "ui/CTileToolGrid.h"
#include "ui/WidgetGLHelpers.h"

using namespace testing_support;

namespace {

// The key tile's edge whose colour the coloured-edge tests look for.
const int kEdge = 0;

// The fixture puts a tile of type 4040 on the edit screen in a real GL window. A test changes
// something through the screen's handlers, calls draw(), and then counts pixels in the picture
// read back, so a count describes the last draw() and not a change made since. gtest builds a new
// fixture for each test, and with it a new manager.
class TileEditScreenDrawing : public GLTest {
protected:
    // The base class goes first, since the drawing needs its window. A fatal failure here makes
    // gtest skip the test body, so no test runs on a null tile.
    void SetUp() override {
        GLTest::SetUp();
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        m.setCurrentTile(tile);
        m.showTileEditScreen();
    }
    // The cast is unchecked, so 3 must stay the number under which the manager keeps the tile edit
    // screen.
    CMuseumTileEditScreen& s() { return *static_cast<CMuseumTileEditScreen*>(m.getScreen(3)); }
    // The screen at its place in a window narrower by `narrower` world units.
    void draw(float narrower = 0) {
        window().clearToWhite();
        const float u = view_cm_scale, r = view_right - narrower;
        // The pixel width and the world's right edge shrink by the same amount, so the scale stays
        // the same and only the right side moves in, as in a window made narrower.
        const int width = GLTestWindow::kWidth - worldWidthToPixels(narrower);
        // The last four arguments are the content rectangle: 1.2 units in from the left and right,
        // 1.3 from the top and 4.25 from the bottom. edgeColourPixels() repeats these margins for
        // the full width, so a change here must be made there too, and that count does not fit a
        // narrower draw.
        s().display(width, GLTestWindow::kHeight, view_left, view_top, r, view_bottom, view_left + 1.2f * u,
                    view_top + 1.3f * u, r - 1.2f * u, view_bottom - 4.25f * u);
        readBack();
    }
    // The grid is fetched at each call and not kept, because a resize replaces it.
    void countCell(int c, int& red, int& drawn) {
        widget_tests::countPaletteCell(window(), *s().getToolGrid(), c, red, drawn);
    }
    // Black pixels of the few rows above the count's baseline, at the
    // Undo button's right end, where its label does not reach.
    int countPixelsOnUndo() {
        CMyButton* undo = s().getButton(CMuseumTileEditScreen::kUndoButton);
        float x, y;
        undo->getOrigin(&x, &y);
        int px, py;
        // The corner of the box lies an eighth of a unit in from the button's right and lower
        // edges. The loops look at 9 by 4 pixels left of it, 36 at most, and count pure black
        // only, so smoothed grey rims are left out. The tests therefore ask just for none or some.
        worldToPixel(x + undo->getWidth() - view_cm_scale / 8, y + undo->getHeight() - view_cm_scale / 8, &px,
                     &py);
        int n = 0;
        for (int yy = py; yy < py + 4; yy++)
            for (int xx = px - 9; xx < px; xx++)
                if (pixel(xx, yy) == (RGB{0, 0, 0})) n++;
        return n;
    }
    // Pixels of the tile view (the content rectangle, clear of the
    // widgets) within 24 of the colour of the key tile's edge 0 on every
    // channel.
    int edgeColourPixels() {
        float rgb[3];
        m.getCurrentTile()->getEdgeColor(kEdge, rgb);
        // Colours come as fractions, so a channel of 0.5 becomes 128 after scaling by 255 and
        // rounding.
        const int r = (int)std::lround(rgb[0] * 255), g = (int)std::lround(rgb[1] * 255),
                  b = (int)std::lround(rgb[2] * 255);
        const float u = view_cm_scale;
        int x0, y0, x1, y1;
        worldToPixel(view_left + 1.2f * u, view_top + 1.3f * u, &x0, &y0);
        worldToPixel(view_right - 1.2f * u, view_bottom - 4.25f * u, &x1, &y1);
        int n = 0;
        // The two corners may come in either vertical order, since pixel rows can run against
        // world coordinates; min and max make the loop work both ways. Two pixels are left off on
        // each side to stay clear of the rectangle's rim.
        for (int y = std::min(y0, y1) + 2; y < std::max(y0, y1) - 2; y++)
            for (int x = std::min(x0, x1) + 2; x < std::max(x0, x1) - 2; x++) {
                const RGB c = pixel(x, y);
                // The test is strict: for a channel of 200, values from 177 to 223 pass. This
                // takes in line pixels slightly blended with what lies under them.
                if (std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24) n++;
            }
        return n;
    }


    CMuseumScreenManager m;
};

TEST_F(TileEditScreenDrawing, TheToolGridShowsTheFactoryIconsWithoutPictures) {
    draw();
    CTileToolGrid* g = s().getToolGrid();
    ASSERT_NE(g, nullptr);
    const int types[4] = {kArrowToolType, kTackToolType, kCurvedTackToolType, kScissorsToolType};
    for (int c = 0; c < 4; c++) {
        ASSERT_NE(g->toolAt(c), nullptr) << c;
        // With no picture in use, the more than 20 pixels asked for below must come from the
        // icon's own drawing.
        EXPECT_FALSE(g->isPictureIcon(c)) << c;
        EXPECT_EQ(g->toolAt(c)->getType(), types[c]) << c;
        int red, drawn;
        countCell(c, red, drawn);
        EXPECT_GT(drawn, 20) << "no icon in cell " << c;
    }
}

TEST_F(TileEditScreenDrawing, OnlyTheSelectedCellHasRedFramePixels) {
    draw();
    // The order moves the frame back and forth between cells, so a frame left behind in the cell
    // selected before would fail the zero check.
    for (int selected : {2, 0, 3}) {
        s().selectToolColumn(selected);
        draw();
        for (int c = 0; c < 4; c++) {
            int red, drawn;
            countCell(c, red, drawn);
            if (c == selected)
                EXPECT_GT(red, 100) << "cell " << c;
            else
                EXPECT_EQ(red, 0) << "cell " << c << " with " << selected << " selected";
        }
    }
}

TEST_F(TileEditScreenDrawing, AResizeMakesTheGridAgainBesideTheMovedUndoButton) {
    draw();
    // Scissors is chosen because it differs from the column a new grid starts with; the fall back
    // to the curved column below then proves that the grid was really made again.
    s().selectToolColumn(CTileToolGrid::kScissorsColumn);
    draw(0.5f);
    // The pointer is taken after the second draw, as one taken before would belong to the replaced
    // grid.
    CTileToolGrid* g = s().getToolGrid();
    ASSERT_NE(g, nullptr);
    float ux, uy;
    s().getButton(CMuseumTileEditScreen::kUndoButton)->getOrigin(&ux, &uy);
    EXPECT_NEAR(ux, view_right - 0.5f - 10.43f * view_cm_scale, 1e-4);
    // The grid starts 9 units left of the Undo button, which itself starts 10.43 units left of the
    // narrowed right edge, so the grid lies 19.43 units from that edge.
    EXPECT_NEAR(g->m_x, ux - 9 * view_cm_scale, 1e-4);
    EXPECT_NEAR(g->m_y, uy, 1e-4);
    EXPECT_EQ(s().getToolColumn(), CTileToolGrid::kCurvedColumn);
    int red, drawn;
    countCell(CTileToolGrid::kCurvedColumn, red, drawn);
    EXPECT_GT(red, 100);
    countCell(CTileToolGrid::kScissorsColumn, red, drawn);
    EXPECT_EQ(red, 0);
}

TEST_F(TileEditScreenDrawing, CountsAndTheAnimateButtonFollowTheHistory) {
    draw();
    CMyButton* animate = s().getButton(CMuseumTileEditScreen::kAnimateButton);
    EXPECT_FALSE(animate->isEnabled());
    EXPECT_FALSE(s().getButton(CMuseumTileEditScreen::kUndoButton)->isEnabled());
    EXPECT_EQ(countPixelsOnUndo(), 0);
    // One drag of a vertex, in the screen's own coordinates.
    CHeeschBase* tile = m.getCurrentTile();
    s().selectToolColumn(CTileToolGrid::kArrowColumn);
    // This is a copy, so the end point of the drag is reckoned from where the vertex stood at
    // first, whatever the press does to the tile.
    const TilePoint v = tile->m_masterTile.edges[1][0];
    float a[2], b[2];
    // The mouse handlers take view coordinates, so both ends of the drag, given on the tile, are
    // converted first.
    s().tileToView(v.h, v.v, a);
    s().tileToView(v.h + 0.04f, v.v - 0.03f, b);
    ASSERT_EQ(s().mouseDown(a[0], a[1], 0), 1);
    s().mouseDrag(b[0], b[1]);
    s().mouseUp(b[0], b[1]);
    ASSERT_EQ(tile->getEditUndoCount(), 1);
    draw();
    EXPECT_TRUE(animate->isEnabled());
    EXPECT_GT(countPixelsOnUndo(), 0);
    s().doCommand(512, nullptr);  // at once
    // Undo comes after the switch to undoing at once; an animated undo could still be under way in
    // the single frame drawn next.
    s().doCommand(700, nullptr);
    draw();
    EXPECT_FALSE(animate->isEnabled());
    EXPECT_EQ(countPixelsOnUndo(), 0);
}

TEST_F(TileEditScreenDrawing, SaveFollowsTheChangesAndSaveAsAsksForAName) {
    platform::DialogScript::enable();
    platform::DialogScript::clear();
    draw();
    CMyButton* save = s().getButton(CMuseumTileEditScreen::kSaveButton);
    CMyButton* saveAs = s().getButton(CMuseumTileEditScreen::kSaveAsButton);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(saveAs->isEnabled());
    const float red[3] = {1, 0, 0};
    // A new border colour is enough to count as a change, without any edit of the tile's shape.
    s().doCommand(481, red);
    draw();
    EXPECT_TRUE(save->isEnabled());
    // The button issues the manager's Save As: the file chooser is asked.
    platform::DialogScript::push(platform::Answer::Cancel);
    float x, y;
    saveAs->getOrigin(&x, &y);
    // The press goes to the middle of the button, and the release at the same spot completes the
    // click.
    x += saveAs->getWidth() / 2;
    y += saveAs->getHeight() / 2;
    ASSERT_EQ(s().mouseDown(x, y, 0), 1);
    s().mouseUp(x, y);
    // Exactly one dialog must have been asked for; the assertion also guards the access to the
    // first entry below.
    ASSERT_EQ(platform::DialogScript::log().size(), 1u);
    EXPECT_EQ(platform::DialogScript::log()[0].kind, "save");
    EXPECT_TRUE(m.isDocumentModified()) << "a cancelled Save As keeps the changes marked";
    // The script is shared by the whole program, so its log is emptied for the tests that follow.
    platform::DialogScript::clear();
}

TEST_F(TileEditScreenDrawing, EveryViewLeavesTheDrawingStateAsItFoundIt) {
    CHeeschBase* tile = m.getCurrentTile();
    const struct {
        const char* what;
        int key;      // a key of the screen, or 0
        int command;  // a command of the screen, or 0
    } steps[] = {
        {"tessellated", 0, 0},
        {"key tile", '~', 0},
        {"tessellated again", '~', 0},
        {"point coordinates", '#', 0},
        {"lattice vectors", 'v', 0},
        {"snap points", 0, 901},
        {"tile matrices", 0, 352},
        {"tile blocks", 0, 356},
        {"growth", 0, 0},
        {"edit replay", 'j', 0},
    };
    // The steps build on one another: what one turns on stays on for the next unless a key turns
    // it off again, as the second '~' does. Later steps therefore check several overlays drawn
    // together.
    for (const auto& st : steps) {
        SCOPED_TRACE(st.what);
        // Some keys print, as '#' does with the angles; the text is caught and dropped to keep the
        // test's output readable.
        testing::internal::CaptureStdout();
        if (st.key) s().keyPressed(st.key, 0, 0, 0);
        if (st.command) s().doCommand(st.command, nullptr);
        testing::internal::GetCapturedStdout();
        // Growth has neither key nor command in the table, so it is started by its name here.
        if (std::string(st.what) == "growth") s().requestGrowthStart();
        // Three frames with an idle step before each let a running animation move on, so that more
        // than its first picture is checked.
        for (int frame = 0; frame < 3; frame++) {
            s().idleStep();
            draw();
            expectDrawingConventions(st.what);
        }
    }
    EXPECT_TRUE(tile->m_bSnapToGrid);
    // Stopping the animation must also end the replay that 'j' started in the last step.
    s().stopAnimation();
    EXPECT_FALSE(tile->isEditReplayRunning());
}

TEST_F(TileEditScreenDrawing, TheDataOverlayOutlinesTheTranslationBlocksInRed) {
    s().doCommand(352, nullptr);
    draw();
    // The selected tool cell already has a red frame, so the outlines are judged by the increase
    // over this count and not by the total.
    const int before = window().countPixels(RGB{255, 0, 0});
    s().doCommand(356, nullptr);
    draw();
    EXPECT_GT(window().countPixels(RGB{255, 0, 0}), before + 200);
    expectDrawingConventions("block outlines");
}

TEST_F(TileEditScreenDrawing, TheKeyTilesEdgesAreColouredUntilK) {
    float rgb[3];
    m.getCurrentTile()->getEdgeColor(kEdge, rgb);
    // With three equal channels the colour would be a grey, and ordinary lines or smoothed rims
    // could be counted as the edge.
    ASSERT_FALSE(rgb[0] == rgb[1] && rgb[1] == rgb[2]) << "the edge has a colour of its own";
    for (const char* view : {"tessellated", "key tile"}) {
        SCOPED_TRACE(view);
        if (std::string(view) == "key tile") {
            s().keyPressed('~', 0, 0, 0);
            // The tessellation flies into the key tile: to its end.
            for (int i = 0; i < 400; i++) {
                // The 400 rounds advance the clock by 20000 in all, and each needs its idle step
                // for the flight to follow the clock.
                advanceClock(50);
                s().idleStep();
            }
        }
        draw();
        const int coloured = edgeColourPixels();
        EXPECT_TRUE(s().keyPressed('K', 0, 0, 0));
        draw();
        const int plain = edgeColourPixels();
        // The key tile's two edges of that colour, some 150 pixels long.
        EXPECT_GT(coloured, plain + 250);
        // The second 'K' must bring back exactly the first count, and it also leaves the colours
        // on for the next view of the loop.
        s().keyPressed('K', 0, 0, 0);
        draw();
        EXPECT_EQ(edgeColourPixels(), coloured);
        expectDrawingConventions(view);
    }
}

TEST_F(TileEditScreenDrawing, BracketColoursEveryCopysEdges) {
    s().keyPressed('K', 0, 0, 0);  // the key tile's own colours off
    draw();
    const int plain = edgeColourPixels();
    EXPECT_TRUE(s().keyPressed(']', 0, 0, 0));
    draw();
    const int copies = edgeColourPixels();
    EXPECT_GT(copies, plain + 1000);
    s().keyPressed(']', 0, 0, 0);
    draw();
    // A few pixels may still match by chance, so the limit is loose: with 100 plain and 3000
    // coloured pixels, fewer than 410 may remain.
    EXPECT_LT(edgeColourPixels(), copies / 10 + plain + 10);
    expectDrawingConventions("every copy's edges");
}

}  // namespace
