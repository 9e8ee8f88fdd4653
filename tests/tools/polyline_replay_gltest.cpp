// Drawing a clipped polyline's pen runs, and replay: the first part of the
// path's length, ending at the point reached.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <vector>

#include "base/ViewMapping.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "tools/PencilTools.h"
#include "tools/polyline_test_support.h"

using namespace testing_support;
using polyline_tests::makeSquareTile;

namespace {

// Captures what polylines draw when they are clipped, replayed in part or shown with their point
// handles. The replay checks count the line segments and compare the reported end position with a
// point worked out from the path's length. The handle checks compare polygon counts between tools,
// so they do not depend on how many polygons a single marker takes. The captures need the GL
// context of the GLTest fixture, and the handle test also sets the global view scale and restores
// it at its end.
const float kRed[3] = {1, 0, 0};
const float kGreen[3] = {0, 1, 0};

// Gathers the vertices of all line records in drawing order; polygons and other records are left
// out.
std::vector<FeedbackVertex> lineVertices(const std::vector<FeedbackRecord>& records) {
    std::vector<FeedbackVertex> out;
    for (const auto& r : records)
        if (r.isLine()) out.insert(out.end(), r.vertices.begin(), r.vertices.end());
    return out;
}

}  // namespace

TEST_F(GLTest, AClippedStrokeDrawsOnlyItsInsideRuns) {
    CHeeschBase tile;
    makeSquareTile(tile);
    polyLineTool tool(0, 0, kRed, 2, false, false);
    // The stroke leaves the square at x 0.75 on y 0.5 and comes back at x 0.75 on y 0.625. Each
    // inside run is a single segment, hence two lines.
    const TilePoint stroke[4] = {{0.5f, 0.5f}, {0.9f, 0.5f}, {0.9f, 0.625f}, {0.5f, 0.625f}};
    ASSERT_TRUE(tool.setPointsAndFlags(4, false, stroke, nullptr));
    tool.clipToTile(&tile);
    for (int pass = 0; pass < 2; pass++) {
        SCOPED_TRACE(pass ? "replayed whole" : "drawn");
        // A replay fraction of 1 must give the same two lines as an ordinary draw. The end
        // position is optional, so null is passed here.
        const auto records =
            captureFeedback([&] { pass ? tool.drawPartial(1.0f, nullptr) : tool.draw(false); });
        EXPECT_EQ(countLines(records), 2);
        for (const FeedbackVertex& v : lineVertices(records)) {
            EXPECT_LE(v.x, 0.75f + 1e-5f) << "nothing outside the tile";
            EXPECT_FLOAT_EQ(v.r, 1);
        }
    }
    expectDrawingConventions("clipped polyline");
}

TEST_F(GLTest, ReplayDrawsAFractionOfThePathLength) {
    struct Case {
        float t;
        int lines;
        TilePoint end;
    };
    // Corners (0, 0.1), (0.4, 0.1), (0.4, 0.5): 0.8 long.
    const Case cases[] = {{0.0f, 0, {0.0f, 0.1f}},
                          {0.25f, 1, {0.2f, 0.1f}},
                          {0.5f, 1, {0.4f, 0.1f}},
                          {0.75f, 2, {0.4f, 0.3f}},
                          {1.0f, 2, {0.4f, 0.5f}}};
    polyLineTool tool(0, 0, kRed, 3, false, false);
    const TilePoint points[3] = {{0.0f, 0.1f}, {0.4f, 0.1f}, {0.4f, 0.5f}};
    ASSERT_TRUE(tool.setPointsAndFlags(3, false, points, nullptr));
    tool.m_bOutline = 1;
    tool.setOutlineColour(kGreen);
    tool.setColor(kRed);  // the outline colour stays green
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // The -1 values show that the end is written even at fraction 0, where no line is drawn.
        float end[2] = {-1, -1};
        const auto records = captureFeedback([&] { tool.drawPartial(c.t, end); });
        EXPECT_EQ(countLines(records), c.lines);
        EXPECT_NEAR(end[0], c.end.h, 1e-5);
        EXPECT_NEAR(end[1], c.end.v, 1e-5);
        for (const FeedbackVertex& v : lineVertices(records)) EXPECT_FLOAT_EQ(v.g, 1);
    }
    EXPECT_NEAR(tool.getPathLength(), 0.8f, 1e-6);
    EXPECT_NEAR(tool.getReplaySpeed(), 0.005f / 0.8f, 1e-6);
    expectDrawingConventions("replay");

    // A fresh line has no length: replay walks through to its last point.
    polyLineTool fresh(0.3f, 0.2f, kRed, 1, false, false);
    float end[2] = {-1, -1};
    captureFeedback([&] { fresh.drawPartial(0.5f, end); });
    EXPECT_EQ(end[0], 0.3f);
    EXPECT_EQ(end[1], 0.2f);
    EXPECT_EQ(fresh.getPathLength(), 0);
}

TEST_F(GLTest, APencilStrokeIsDrawnAsOneOpenStrip) {
    pencilTool pencil(0.1f, 0.1f, kRed, 2, false, false, false);
    // Set beforehand so that the check after drawing shows the pencil clears it; a closed outline
    // would add a third line.
    pencil.m_bClosedOutline = 1;
    pencil.dragTo(0.3f, 0.1f);
    pencil.dragTo(0.3f, 0.3f);
    const auto records = captureFeedback([&] { pencil.draw(false); });
    EXPECT_EQ(countLines(records), 2);
    EXPECT_EQ(pencil.m_bClosedOutline, 0);
}

TEST_F(GLTest, PointMarkersWithAndWithoutTheBoxHandles) {
    const float scale = view_cm_scale;
    view_cm_scale = 0.08f;
    auto polygons = [](CDrawTool& t) {
        return countRecords(captureFeedback([&] { t.drawHandles(); }), GL_POLYGON_TOKEN);
    };
    const TilePoint points[3] = {{0.1f, 0.1f}, {0.5f, 0.5f}, {0.9f, 0.1f}};
    polyLineTool line(0, 0, kRed, 1, false, false);
    ASSERT_TRUE(line.setPointsAndFlags(3, false, points, nullptr));
    // Builds the render path first, as the extent and the box come from it.
    line.getRenderPointCount();
    const int withBox = polygons(line);
    // The qualified call bypasses the polyline's override and counts the box handles alone.
    const int box = countRecords(captureFeedback([&] { line.CDrawTool::drawHandles(); }), GL_POLYGON_TOKEN);
    ASSERT_GT(box, 0);
    ASSERT_TRUE(line.mouseDown(0.5f, 0.5f, false, false));
    const int pointsOnly = polygons(line);
    EXPECT_EQ(withBox - pointsOnly, box) << "the box handles only while no point is grabbed";
    EXPECT_GT(pointsOnly, 0);
    line.mouseUp(0, 0);

    // The morph path leaves out its last point; the flat polyline shows all
    // seven and no box.
    morphPathPoly path(0, 0, kRed, 1, false, false);
    const TilePoint four[4] = {{0.1f, 0.1f}, {0.5f, 0.5f}, {0.9f, 0.1f}, {0.9f, 0.9f}};
    ASSERT_TRUE(path.setPointsAndFlags(4, false, four, nullptr));
    // Four points less the last leave three markers, as many as the three-point line shows while a
    // point is grabbed.
    EXPECT_EQ(polygons(path), pointsOnly);
    flatPolytool flat(0, 0, kRed, 1, false, false);
    flat.dragTo(0.6f, 0);
    // A third of pointsOnly is the polygon count of one marker, and the flat polyline has seven of
    // them.
    EXPECT_EQ(polygons(flat), pointsOnly / 3 * 7);
    view_cm_scale = scale;
}
