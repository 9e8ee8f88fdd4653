// The art palette as OpenGL draws it: six white cells with their tools'
// icons, the bucket's picture from the data folder (a white cell without
// it), and the red frame on the selected cell only.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "draw/hershey_test_support.h"
#include "support/TestSupport.h"
#include "support/GLTestWindow.h"
#include "tools/PaletteTools.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"
#include "ui/CDrawToolGrid.h"
#include "ui/WidgetGLHelpers.h"

using namespace testing_support;
using hershey_test::makeTempFolder;
using hershey_test::runProgram;

namespace {

class DrawToolGridDrawing : public DataFolderGLTest {
protected:
    // Sets the data folder before the grid is constructed, so the bucket's picture is looked up in
    // `folder`. Cells are 2 scaled units square, so the six of them span 12 units, starting 3
    // units in from the view's corner.
    std::unique_ptr<CDrawToolGrid> makeGrid(const std::string& folder) {
        setDataFolder(folder.c_str());
        const float u = view_cm_scale;
        return std::unique_ptr<CDrawToolGrid>(
            new CDrawToolGrid(1, 6, view_left + 3 * u, view_top + 3 * u, 2 * u, 2 * u));
    }
    // Clears first, so a frame left by an earlier selection cannot be counted again; the pixel
    // counts that follow depend on the read-back at the end.
    void draw(CDrawToolGrid& g) {
        window().clearToWhite();
        g.drawGrid();
        readBack();
    }
    // `red` and `drawn` are outputs and are counted apart: a selected cell with no picture gives
    // many red pixels and a `drawn` of 0.
    void countCell(const CDrawToolGrid& g, int c, int& red, int& drawn) {
        widget_tests::countPaletteCell(window(), g, c, red, drawn);
    }
};

}  // namespace

TEST_F(DrawToolGridDrawing, EveryCellShowsItsToolsIconAndTheBucketItsPicture) {
    auto g = makeGrid(TILVANO_BUILD_DATA_FOLDER);
    // The arrow is a palette tool, which keeps no type id of its own.
    EXPECT_NE(dynamic_cast<ArrowTool*>(g->toolAt(CDrawToolGrid::kArrowColumn)), nullptr);
    // Indexed by column. The -1 for the arrow is a filler that is not compared, since the loop
    // starts at 1, and the bucket's column is checked by its class instead.
    const int types[5] = {-1, kLineToolType, kPencilToolType, kOvalFillStrokePolyToolType,
                          kStrokeFillRectToolType};
    for (int c = 1; c < 5; c++) {
        ASSERT_NE(g->toolAt(c), nullptr) << c;
        EXPECT_EQ(g->toolAt(c)->getType(), types[c]) << c;
    }
    ASSERT_NE(dynamic_cast<bitmapTool*>(g->toolAt(CDrawToolGrid::kBucketColumn)), nullptr);
    g->setSelection(0, 3);
    draw(*g);
    for (int c = 0; c < 6; c++) {
        int red, drawn;
        countCell(*g, c, red, drawn);
        EXPECT_GT(drawn, 20) << "no icon in cell " << c;
    }
    expectDrawingConventions("CDrawToolGrid::drawGrid");
}

TEST_F(DrawToolGridDrawing, WithoutTheBucketPictureItsCellIsWhiteAndCanStillBeSelected) {
    // The slash is added because file names are appended directly to a data folder's path, as with
    // "bucket.txt" in the generator test.
    const std::string folder = testing_support::freshTempFolder("no_bucket") + "/";
    auto g = makeGrid(folder);
    EXPECT_EQ(g->toolAt(CDrawToolGrid::kBucketColumn), nullptr);
    draw(*g);
    int red, drawn;
    countCell(*g, CDrawToolGrid::kBucketColumn, red, drawn);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(red, 0);
    // A press and release on the cell select it; its frame is then drawn.
    EXPECT_TRUE(g->mouseDown(g->m_x + 5.5f * g->m_cellWidth, g->m_y + g->m_cellHeight / 2));
    // The press has only hovered the cell, 5.5 cell widths in and so column 5. This call moves the
    // selection there from the arrow and returns true because it changed.
    EXPECT_TRUE(g->selectHoveredCell());
    EXPECT_EQ(g->getSelectedColumn(), CDrawToolGrid::kBucketColumn);
    draw(*g);
    countCell(*g, CDrawToolGrid::kBucketColumn, red, drawn);
    EXPECT_GT(red, 20);
    EXPECT_EQ(drawn, 0);
    // rmdir removes a folder only while it is empty, so nothing in this test may write into it.
    rmdir(folder.c_str());
}

TEST_F(DrawToolGridDrawing, TheRedFrameFollowsTheSelection) {
    auto g = makeGrid(TILVANO_BUILD_DATA_FOLDER);
    // A new grid starts on the arrow.
    EXPECT_EQ(g->getSelectedColumn(), CDrawToolGrid::kArrowColumn);
    // Starts with the cell that is already selected, then jumps right and back left, so a frame
    // that lagged behind would be caught.
    for (int selected : {0, 2, 5, 1}) {
        g->setSelection(0, selected);
        draw(*g);
        for (int c = 0; c < 6; c++) {
            int red, drawn;
            countCell(*g, c, red, drawn);
            // The gap between 8 and 40 tolerates a few stray red pixels in an unselected cell
            // without mistaking them for a frame.
            if (c == selected)
                EXPECT_GT(red, 40) << "selected " << selected << ", cell " << c;
            else
                EXPECT_LT(red, 8) << "selected " << selected << ", cell " << c;
        }
    }
}

TEST_F(DrawToolGridDrawing, TheGeneratorDrawsTheSameBucketPictureOnEveryRun) {
    // Separate folders keep the second run from passing on a file the first one left behind.
    const std::string first = makeTempFolder("bucket_first"), second = makeTempFolder("bucket_second");
    ASSERT_EQ(runProgram({DATA_GENERATOR, "--out", first}).status, 0);
    ASSERT_EQ(runProgram({DATA_GENERATOR, "--out", second}).status, 0);
    const std::string text = readWholeFile(first + "bucket.txt");
    // Two empty texts would compare equal, so this check gives the comparisons below their
    // meaning.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text, readWholeFile(second + "bucket.txt"));
    // The copy in the build's data folder must match as well, so one left over from a differently
    // drawing generator fails here.
    EXPECT_EQ(text, readWholeFile(std::string(TILVANO_BUILD_DATA_FOLDER) + "bucket.txt"));
    // The unique_ptr owns the tool that was read; `picture` merely points into it and is null if
    // the file held another kind of tool.
    std::unique_ptr<CDrawTool> tool(readToolFile((first + "bucket.txt").c_str()));
    bitmapTool* picture = dynamic_cast<bitmapTool*>(tool.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixelWidth(), 48);
    EXPECT_EQ(picture->getPixelHeight(), 48);
}
