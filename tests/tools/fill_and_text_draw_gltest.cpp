// Drawing the text tool's strokes, the fill path's pen runs and lattice, and
// the scan-line fill's coloured runs.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/DataFolder.h"
#include "draw/HersheyFont.h"
#include "draw/hershey_test_support.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "tools/FillPathTools.h"
#include "tools/TextTool.h"

using namespace testing_support;

namespace {

// Runs tools through OpenGL feedback mode and compares the primitives that come out with the
// tool's own render points and pen flags. A test builds the tool's geometry first, captures one
// draw(false) call, then counts or reads the records in drawing order and finishes with the shared
// drawing conventions check.
const float kInk[3] = {0, 0, 0};

// The result points into records, so the caller's vector must outlive it and stay unchanged.
// Drawing order is kept, which lets front() and back() mean the first and last line drawn.
std::vector<const FeedbackRecord*> lines(const std::vector<FeedbackRecord>& records) {
    std::vector<const FeedbackRecord*> out;
    for (const auto& r : records)
        if (r.isLine()) out.push_back(&r);
    return out;
}

class FillAndTextDrawing : public GLTest {};

}  // namespace

TEST_F(FillAndTextDrawing, TheTextIsOneStripPerStrokeWithNothingBetweenStrokes) {
    hershey_test::ScopedHersheyState fonts;
    setDataFolder(hershey_test::kBuildDataFolder.c_str());
    TextTool text(0.2f, 0.3f, kInk, 1, false, false, "Hello World", 0.004f);
    text.dragTo(0.8f, 0.6f);
    const auto records = captureFeedback([&] { text.draw(false); });
    const int n = text.getRenderPointCount();
    ASSERT_GT(n, 0);
    int drawnSegments = 0;
    // Flag i governs the segment from point i to point i + 1, so the last point's flag is left
    // out. Flags 1, 1, 0, 1, 0 would give three drawn segments out of four.
    for (int i = 0; i + 1 < n; i++) drawnSegments += text.getPenFlags()[i];
    EXPECT_EQ(countLines(records), drawnSegments);
    EXPECT_LT(drawnSegments, n - 1) << "the pen lifts between strokes";
    expectDrawingConventions("text");
}

TEST_F(FillAndTextDrawing, AFillPathDrawsItsPenRunsAndItsLatticeDots) {
    fillPathTool tool(0, 0, kInk, 1, false, false);
    // Two rows of three; the jump between the rows has its pen lifted.
    const TilePoint pts[6] = {{0.1f, 0.1f}, {0.2f, 0.1f}, {0.3f, 0.1f},
                              {0.1f, 0.3f}, {0.2f, 0.3f}, {0.3f, 0.3f}};
    ASSERT_TRUE(tool.setLatticePoints(pts, 6));
    // The tour visits 0, 1, 2, 5, 4, 3. Points 1 and 4 lie inside straight rows and are dropped,
    // leaving 0, 2, 5, 3.
    ASSERT_TRUE(tool.readTSPTourText("6 6\n0 1 1\n1 2 1\n2 5 1\n5 4 1\n4 3 1\n3 0 1\n"));
    ASSERT_EQ(tool.getRenderPointCount(), 4);  // the rows shrink to their ends
    // Lifts the second of the three segments, from point 2 up to point 5, so two lines remain
    // while the six lattice dots are unaffected.
    tool.m_penDown[1] = 0;
    const auto records = captureFeedback([&] { tool.draw(false); });
    EXPECT_EQ(countRecords(records, GL_POINT_TOKEN), 6);
    EXPECT_EQ(countLines(records), 2) << "the bottom row, the right side; the pen is up between";
    expectDrawingConventions("fill path");
}

TEST_F(FillAndTextDrawing, EachScanLineRunHasTheNextColour) {
    // A U: two runs.
    auto tile = std::make_unique<CHeeschBase>();
    const TilePoint u[8] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.6f, 0.9f},
                            {0.6f, 0.4f}, {0.4f, 0.4f}, {0.4f, 0.9f}, {0.1f, 0.9f}};
    for (CTileGeometry* t : {&tile->m_masterTile, &tile->m_displayTile}) {
        t->numberEdges = 4;
        for (int e = 0; e < 4; e++) {
            // The eight corners are shared out two to an edge: edge 1 takes u[2] and u[3]. No
            // corner is stored twice.
            t->edges[e][0] = u[2 * e];
            t->edges[e][1] = u[2 * e + 1];
            t->edgePointCount[e] = 2;
        }
    }
    fillPathToolScanLines scan(0, 0, kInk, 1, false, false);
    ASSERT_TRUE(scan.buildScanLineFill(tile.get(), 0.0625f));
    const auto records = captureFeedback([&] { scan.draw(false); });
    const auto drawn = lines(records);
    ASSERT_FALSE(drawn.empty());
    // The first line drawn belongs to the first run and the last line to the second, so these two
    // vertices are enough to see the colour change.
    const FeedbackVertex& first = drawn.front()->vertices[0];
    const FeedbackVertex& last = drawn.back()->vertices[0];
    EXPECT_FLOAT_EQ(first.r, 1);  // red
    EXPECT_FLOAT_EQ(first.g, 0);
    EXPECT_FLOAT_EQ(last.r, 0);  // green
    EXPECT_FLOAT_EQ(last.g, 1);
    expectDrawingConventions("scan lines");
}
