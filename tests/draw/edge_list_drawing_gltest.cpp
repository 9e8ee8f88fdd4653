// The laser-cut preview's drawing of edge lists: edges as line strips and
// placed copies filled in their colours.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "draw/EdgeListDrawing.h"
#include "geometry/CEdgesList.h"
#include "tile/CMorphEdgeLists.h"
#include "support/GLTestWindow.h"
#include "support/TileFixtures.h"
#include "tile/heesch_base.h"

using namespace testing_support;

namespace {

const RGB kRed{255, 0, 0};
const RGB kBlue{0, 0, 255};
const RGB kCyan{0, 255, 255};

// A unit square record; edge 0 gets `inner` points between its vertices.
std::unique_ptr<CTileGeometry> square(int inner = 0) {
    // The record is cleared as raw memory, so all counts and points not set below are zero. An
    // edge holds its first vertex and its inner points but not its end, which is the next edge's
    // first vertex: a count of 1 is a straight edge, and inner 3 gives a count of 4 with points at
    // x 0.25, 0.5 and 0.75.
    std::unique_ptr<CTileGeometry> t(new CTileGeometry());
    std::memset(t.get(), 0, sizeof *t);
    const TilePoint v[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    t->numberEdges = 4;
    for (int e = 0; e < 4; e++) {
        t->edges[e][0] = v[e];
        t->edgePointCount[e] = 1;
    }
    for (int i = 1; i <= inner; i++) t->edges[0][i] = TilePoint{(float)i / (inner + 1), 0};
    t->edgePointCount[0] = 1 + inner;
    return t;
}

// Row by row, with the shift in elements 2 and 5, the layout addTileEdges is given throughout
// these tests.
void translation(Matrix3x3 m, float dx, float dy) {
    const float t[9] = {1, 0, dx, 0, 1, dy, 0, 0, 1};
    std::memcpy(m, t, sizeof t);
}

// Copies at (0, 0) and (1, 0), copy numbers 0 and 1, shown through a map
// that scales by 0.25 and moves to (0.1, 0.3).
const float kPage[6] = {0.25f, 0, 0.1f, 0, 0.25f, 0.3f};

}  // namespace

// Two colours, with copy 0 using the first and copy 1 the second. No fill colours are set here, so
// a test that wants them calls setFillColors itself.
class EdgeListDrawing : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        tile.reset(new CHeeschBase());
        tile->m_numberColors = 2;
        tile->m_copyColor[0] = 0;
        tile->m_copyColor[1] = 1;
    }
    std::unique_ptr<CHeeschBase> tile;
};

TEST_F(EdgeListDrawing, CopiesAreFilledInTheirCopyColours) {
    auto sq = square(5);
    CEdgeLists lists;
    placeSideBySide(lists, *sq);
    const float colours[2][3] = {{1, 0, 0}, {0, 0, 1}};
    tile->setFillColors(colours, 2);
    fillEdgeListBlocks(kPage, lists, *tile);
    expectDrawingConventions("fillEdgeListBlocks");
    readBack();
    // The centre (0.5, 0.5) of the first copy maps to 0.25 * 0.5 + 0.1 = 0.225 and 0.25 * 0.5 +
    // 0.3 = 0.425, and the second copy's centre lies 0.25 further right. The copies end at x 0.6
    // and y 0.55, so the last two samples are outside them.
    EXPECT_EQ(worldPixel(0.225f, 0.425f), kRed);
    EXPECT_EQ(worldPixel(0.475f, 0.425f), kBlue);
    EXPECT_EQ(worldPixel(0.7f, 0.425f), kWhite);
    EXPECT_EQ(worldPixel(0.225f, 0.6f), kWhite);
}

TEST_F(EdgeListDrawing, WithoutFillColoursBlackWithoutColourCountCyan) {
    auto sq = square();
    CEdgeLists lists;
    Matrix3x3 m;
    translation(m, 0, 0);
    lists.addTileEdges(*sq, m, 0, 0);
    fillEdgeListBlocks(kPage, lists, *tile);
    readBack();
    EXPECT_EQ(worldPixel(0.225f, 0.425f), kBlack);
    // The second fill covers the same square without clearing, so cyan has to replace the black
    // already there.
    tile->m_numberColors = 0;
    fillEdgeListBlocks(kPage, lists, *tile);
    readBack();
    EXPECT_EQ(worldPixel(0.225f, 0.425f), kCyan);
    expectDrawingConventions("fillEdgeListBlocks");
}

TEST_F(EdgeListDrawing, LongOutlinesAreFilledWhole) {
    // Copies whose outlines take 4 x 300 and 4 x 600 points.
    CEdgeLists lists;
    Matrix3x3 m;
    for (int copy = 0; copy < 2; copy++) {
        auto big = square();
        // The count includes the edge's first vertex, so the loop below adds n - 1 inner points
        // and stops short of the next vertex.
        const int n = copy == 0 ? 300 : MAX_POINTS;
        for (int e = 0; e < 4; e++) {
            const TilePoint a = big->edges[e][0];
            const TilePoint b = big->edges[(e + 1) % 4][0];
            for (int i = 1; i < n; i++)
                big->edges[e][i] = TilePoint{a.h + (b.h - a.h) * i / n, a.v + (b.v - a.v) * i / n};
            big->edgePointCount[e] = n;
        }
        translation(m, (float)copy, 0);
        lists.addTileEdges(*big, m, 0, copy);
    }
    tile->m_numberColors = 0;
    // A refused outline is reported on stdout, so empty output means that both long outlines were
    // accepted.
    testing::internal::CaptureStdout();
    fillEdgeListBlocks(kPage, lists, *tile);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    readBack();
    EXPECT_EQ(worldPixel(0.225f, 0.425f), kCyan);
    EXPECT_EQ(worldPixel(0.475f, 0.425f), kCyan);
    expectDrawingConventions("fillEdgeListBlocks");
}

TEST_F(EdgeListDrawing, MorphListsAreDrawnAndFilledInTheirMorphedShapes) {
    // A square whose bottom edge dips to y = -0.3: at weight 0 the dip is
    // filled and drawn as four segments, at weight 1 the edge is its chord.
    auto sq = square(3);
    sq->edges[0][2] = TilePoint{0.5f, -0.3f};
    // Halfway down the dip below x 0.5: y -0.15 maps to 0.3 - 0.0375 = 0.2625. The dip is the
    // triangle from (0.25, 0) over (0.5, -0.3) to (0.75, 0), so the sample is well inside it.
    const float insideDip[2] = {0.225f, 0.3f - 0.25f * 0.15f};
    struct Case {
        float weight;
        RGB dip;
        int lines;
    };
    // At weight 0 the dipped edge gives four segments and the other edges three; at weight 1 each
    // of the four edges is one segment.
    const Case cases[] = {{0, kCyan, 4 + 3}, {1, kWhite, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        // Without clearing, the cyan dip of the first case would still be there when the second
        // expects white.
        window().clearToWhite();
        CMorphEdgeLists lists;
        Matrix3x3 m;
        translation(m, 0, 0);
        lists.addTileEdges(*sq, m, 0, 0);
        lists.setMinMorphWeight(c.weight);
        tile->m_numberColors = 0;
        fillEdgeListBlocks(kPage, lists, *tile);
        readBack();
        EXPECT_EQ(worldPixel(insideDip[0], insideDip[1]), c.dip);
        EXPECT_EQ(worldPixel(0.225f, 0.425f), kCyan);
        auto records = captureFeedback([&] { drawEdgeLists(kPage, lists); });
        EXPECT_EQ(countLines(records), c.lines);
    }
    expectDrawingConventions("fillEdgeListBlocks");
}

TEST_F(EdgeListDrawing, RefusedOutlineIsReportedAndTheNextCopyDrawn) {
    // Two points at the same place on the first copy's edge.
    auto bad = square(2);
    // Both inner points now lie at x 1/3, which makes a side of zero length.
    bad->edges[0][2] = bad->edges[0][1];
    auto good = square();
    CEdgeLists lists;
    placeSideBySide(lists, *bad, *good);
    tile->m_numberColors = 0;
    testing::internal::CaptureStdout();
    fillEdgeListBlocks(kPage, lists, *tile);
    const std::string out = testing::internal::GetCapturedStdout();
    // Finding the text at position 0 tests only how the message begins; what follows it is left
    // free.
    EXPECT_EQ(out.rfind("An exception occurred. ", 0), 0u) << out;
    readBack();
    EXPECT_EQ(worldPixel(0.225f, 0.425f), kWhite);
    EXPECT_EQ(worldPixel(0.475f, 0.425f), kCyan);
}

TEST_F(EdgeListDrawing, EdgesAreLineStripsThroughTheMatrix) {
    auto sq = square(3);
    CEdgeLists lists;
    placeSideBySide(lists, *sq);
    // Two squares have eight edges, but the side where they touch is held once.
    ASSERT_EQ(lists.getNumberOfEdges(), 7);
    glColor3f(1, 0, 1);
    auto records = captureFeedback([&] { drawEdgeLists(kPage, lists); });
    // Two edges of five points (four segments each) and five straight edges.
    EXPECT_EQ(countLines(records), 2 * 4 + 5);
    EXPECT_NEAR(records[0].vertices[0].x, 0.1f, 2e-5);
    EXPECT_NEAR(records[0].vertices[0].y, 0.3f, 2e-5);
    // The first inner point, x 0.25, maps to 0.25 * 0.25 + 0.1 = 0.1625.
    EXPECT_NEAR(records[0].vertices[1].x, 0.1625f, 2e-5);
    EXPECT_EQ(records[0].vertices[0].g, 0.0f);  // the current colour
    EXPECT_EQ(records[0].vertices[0].b, 1.0f);
    // The current colour is state of the GL context and outlasts the drawing, so it is set back to
    // black.
    glColor3f(0, 0, 0);
}
