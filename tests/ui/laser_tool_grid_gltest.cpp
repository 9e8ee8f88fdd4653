// The laser-cut screen's tool palette as OpenGL draws it: the six pictures
// of the data folder, each recognised by its colours; the factory pictures
// that stand in when the folder has none; the red frame of the selected
// cell only, inside the cell by a tenth of `view_cm_scale`; and the one
// scissors picture in both this palette and the tile edit screen's.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"
#include "tools/PaletteTools.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"
#include "ui/CLaserToolGrid.h"
#include "ui/CTileToolGrid.h"
#include "ui/WidgetGLHelpers.h"

using namespace testing_support;

namespace {

// What a cell shows, counted over its inside (the frame's band left out).
struct CellColours {
    // Each non-white pixel goes into exactly one of these counts; white ones are skipped.
    int yellow = 0, blue = 0, dark = 0, red = 0, other = 0;
};

class LaserToolGridDrawing : public DataFolderGLTest {
protected:
    std::unique_ptr<CLaserToolGrid> makeGrid(const std::string& folder) {
        setDataFolder(folder.c_str());
        const float u = view_cm_scale;
        return std::unique_ptr<CLaserToolGrid>(
            new CLaserToolGrid(1, CLaserToolGrid::kColumns, view_left + 3 * u, view_top + 3 * u, 2 * u, 2 * u));
    }
    void draw(CLaserToolGrid& g) {
        window().clearToWhite();
        g.drawGrid();
        readBack();
    }
    // The cell's pixel rectangle, rows from the bottom.
    void cellPixels(const CLaserToolGrid& g, int c, int& x0, int& y0, int& x1, int& y1) {
        // World y grows downwards while pixel rows count upwards, so the cell's lower edge gives
        // the first row, y0, and its upper edge gives y1.
        worldToPixel(g.m_x + c * g.m_cellWidth, g.m_y + g.m_cellHeight, &x0, &y0);
        worldToPixel(g.m_x + (c + 1) * g.m_cellWidth, g.m_y, &x1, &y1);
    }
    CellColours colours(const CLaserToolGrid& g, int c) {
        int x0, y0, x1, y1;
        cellPixels(g, c, x0, y0, x1, y1);
        CellColours n;
        // Skips 7 pixels at the low side and 6 at the high side, which leaves out the selection
        // frame and the border. A cell W pixels wide contributes W - 13 columns.
        for (int y = y0 + 7; y < y1 - 6; y++)
            for (int x = x0 + 7; x < x1 - 6; x++) {
                const RGB p = pixel(x, y);
                if (p == kWhite) continue;
                // The four colour classes do not overlap, so the order of the tests does not
                // matter. A mid grey of 120 is dark, while a light grey of 200 fits none and
                // counts as other.
                if (p.r >= 200 && p.g >= 170 && p.b <= 90)
                    n.yellow++;
                else if (p.b >= 150 && p.r <= 80 && p.g <= 110)
                    n.blue++;
                else if (p.r <= 140 && p.g <= 140 && p.b <= 140)
                    n.dark++;
                else if (p.r >= 200 && p.g <= 40 && p.b <= 40)
                    n.red++;
                else
                    n.other++;
            }
        return n;
    }
};

}  // namespace

TEST_F(LaserToolGridDrawing, EachPictureComesFromItsFileAndShowsWhatItMeans) {
    auto g = makeGrid(TILVANO_BUILD_DATA_FOLDER);
    EXPECT_NE(dynamic_cast<ArrowTool*>(g->toolAt(0)), nullptr);
    EXPECT_FALSE(g->isPictureIcon(0));
    for (int c = 1; c < CLaserToolGrid::kColumns; c++) {
        EXPECT_TRUE(g->isPictureIcon(c)) << c;
        // Has to be an ASSERT: the static_cast to bitmapTool after the draw relies on it.
        ASSERT_NE(dynamic_cast<bitmapTool*>(g->toolAt(c)), nullptr) << c;
    }
    // Puts the frame on the last column, whose red count must still be 0 below, because the
    // frame's band is left out of the count.
    g->setSelection(0, 6);
    draw(*g);
    // Asked after drawing, so a texture created by the draw itself would be noticed.
    for (int c = 1; c < CLaserToolGrid::kColumns; c++)
        EXPECT_EQ(static_cast<bitmapTool*>(g->toolAt(c))->getTextureSide(), 0)
            << "a palette picture draws without a texture, column " << c;
    // Per column: the tile (yellow), the art (blue), black or grey strokes.
    const struct {
        int column;
        bool tile, art, strokes;
    } cases[] = {{1, true, true, true},   {2, true, false, true},  {3, false, true, false},
                 {4, false, false, true}, {5, false, false, true}, {6, false, false, true}};
    for (const auto& k : cases) {
        const CellColours n = colours(*g, k.column);
        // Comparing two truth values checks presence and absence alike: a tile needs more than 40
        // yellow pixels, and a column without one must not have that many.
        EXPECT_EQ(n.yellow > 40, k.tile) << "column " << k.column << ": " << n.yellow;
        EXPECT_EQ(n.blue > 20, k.art) << "column " << k.column << ": " << n.blue;
        EXPECT_EQ(n.dark > 20, k.strokes) << "column " << k.column << ": " << n.dark;
        EXPECT_EQ(n.red, 0) << "column " << k.column;
    }
    // The two anchor cells differ by their digit.
    int same = 0, x0, y0, x1, y1, x2, y2, x3, y3;
    // Both cells share the same rows and size, so shifting x by x2 - x0 pairs each pixel of column
    // 5 with its counterpart in column 6.
    cellPixels(*g, 5, x0, y0, x1, y1);
    cellPixels(*g, 6, x2, y2, x3, y3);
    for (int y = y0 + 7; y < y1 - 6; y++)
        for (int x = x0 + 7; x < x1 - 6; x++) same += pixel(x, y) == pixel(x + (x2 - x0), y);
    // The product is the number of pixels compared, with the same 13 left out each way; more than
    // 40 of them must differ.
    EXPECT_LT(same, (x1 - x0 - 13) * (y1 - y0 - 13) - 40);
}

TEST_F(LaserToolGridDrawing, WithoutThePictureFilesTheFactoryPicturesStandIn) {
    const std::string folder = testing_support::freshTempFolder("no_laser_pictures") + "/";
    auto g = makeGrid(folder);
    const int types[CLaserToolGrid::kColumns] = {-1, -1, -1, kCurvedTackToolType, kScissorsToolType,
                                                 kPlaceHolderToolType, kPlaceHolderToolType};
    for (int c = 0; c < CLaserToolGrid::kColumns; c++) {
        ASSERT_NE(g->toolAt(c), nullptr) << c;
        EXPECT_FALSE(g->isPictureIcon(c)) << c;
        if (types[c] < 0)
            EXPECT_NE(dynamic_cast<ArrowTool*>(g->toolAt(c)), nullptr) << c;
        else
            EXPECT_EQ(g->toolAt(c)->getType(), types[c]) << c;
    }
    // The first column is selected; every cell shows its stand-in.
    int row = -1, column = -1;
    g->getSelection(&row, &column);
    EXPECT_EQ(column, 0);
    draw(*g);
    for (int c = 0; c < CLaserToolGrid::kColumns; c++) {
        int red, drawn;
        widget_tests::countPaletteCell(window(), *g, c, red, drawn);
        EXPECT_GT(drawn, 20) << "no picture in cell " << c;
        EXPECT_EQ(red > 0, c == 0) << c;
    }
    rmdir(folder.c_str());
}

TEST_F(LaserToolGridDrawing, OnlyTheSelectedCellHasTheRedFrameAndItStaysInsideTheCell) {
    auto g = makeGrid(TILVANO_BUILD_DATA_FOLDER);
    const float d = view_cm_scale / 10;
    // The first, a middle and the last column, so the frame is tested at both ends of the palette.
    for (int selected : {0, 3, 6}) {
        g->setSelection(0, selected);
        draw(*g);
        for (int c = 0; c < CLaserToolGrid::kColumns; c++) {
            int x0, y0, x1, y1;
            cellPixels(*g, c, x0, y0, x1, y1);
            int red = 0, redOutsideFrame = 0;
            // Covers the whole cell up to its edges, unlike `colours`, because a misplaced frame
            // could lie in the very band that one skips.
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++) {
                    const RGB p = pixel(x, y);
                    if (!(p.r >= 200 && p.g <= 40 && p.b <= 40)) continue;
                    red++;
                    // In the two-pixel band a tenth of the scale in from the edge.
                    float wx, wy;
                    pixelToWorld(x, y, &wx, &wy);
                    // Distance to the nearer of the left and right edges; with the same for top
                    // and bottom, the smaller of the two is the pixel's depth inside the cell.
                    const float inX = std::min(wx - g->m_x - c * g->m_cellWidth, g->m_x + (c + 1) * g->m_cellWidth - wx);
                    const float inY = std::min(wy - g->m_y, g->m_y + g->m_cellHeight - wy);
                    const float in = std::min(inX, inY);
                    float ax, ay, bx, by;
                    pixelToWorld(0, 0, &ax, &ay);
                    pixelToWorld(1, 0, &bx, &by);
                    // World size of one pixel, taken from two neighbouring pixels, so the
                    // tolerance follows the window's scale.
                    const float pixelSize = std::abs(bx - ax);
                    // The frame should lie at depth d. Two and a half pixels either way allow for
                    // its line width and for rounding.
                    if (in < d - 2.5f * pixelSize || in > d + 2.5f * pixelSize) redOutsideFrame++;
                }
            if (c == selected)
                EXPECT_GT(red, 40) << selected;
            else
                EXPECT_EQ(red, 0) << "selected " << selected << ", cell " << c;
            EXPECT_EQ(redOutsideFrame, 0) << "selected " << selected << ", cell " << c;
        }
    }
}

TEST_F(LaserToolGridDrawing, TheScissorsPictureServesTheTileEditPaletteToo) {
    auto g = makeGrid(TILVANO_BUILD_DATA_FOLDER);
    // Selects the arrow, so no red frame falls into the scissors cell that is compared.
    g->setSelection(0, 0);
    draw(*g);
    int x0, y0, x1, y1;
    cellPixels(*g, 4, x0, y0, x1, y1);
    std::vector<RGB> laser;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) laser.push_back(pixel(x, y));
    // The tile edit palette's scissors cell drawn where the laser one was.
    const float u = view_cm_scale;
    // Scissors are column 4 here and column 3 in the tile palette. Starting that palette 4 - 3 = 1
    // cell further right puts both scissors cells on the same pixels.
    CTileToolGrid tileTools(1, CTileToolGrid::kToolCount, g->m_x + 4 * g->m_cellWidth - 3 * 2 * u, g->m_y, 2 * u,
                            2 * u);
    EXPECT_TRUE(tileTools.isPictureIcon(CTileToolGrid::kScissorsColumn));
    // The selection is again column 0, away from the scissors, because a frame in just one of the
    // two pictures would break the match.
    tileTools.setSelection(0, 0);
    window().clearToWhite();
    tileTools.drawGrid();
    readBack();
    size_t k = 0, same = 0;
    // Must walk the pixels in the same order as the loop that filled `laser`, since k simply
    // counts along; every pixel has to be identical.
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) same += pixel(x, y) == laser[k++];
    EXPECT_EQ(same, laser.size());
}
