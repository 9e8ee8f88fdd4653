// Drawing the polyline's render path.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <vector>

#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "tools/polyLineTool.h"

using namespace testing_support;

namespace {

// Draws polylines in OpenGL feedback mode and checks the primitives that come back: segment
// counts, filled area, colours and end positions. The helper flattens the captured records into
// either the line vertices or the polygon vertices, so outline and fill can be checked apart. The
// fixture switches the global adaptive spline off for each test and puts it back afterwards,
// because the expected counts hold only for the uniform spline's fixed number of steps.
std::vector<FeedbackVertex> vertices(const std::vector<FeedbackRecord>& records, bool lines) {
    std::vector<FeedbackVertex> out;
    for (const auto& r : records)
        if (r.isLine() == lines && (lines || r.token == GL_POLYGON_TOKEN))
            out.insert(out.end(), r.vertices.begin(), r.vertices.end());
    return out;
}

class PolyLineDrawing : public GLTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the spline mode changes only
        // inside its lifetime.
        GLTest::SetUp();
        m_adaptive = adaptiveSplineMode;
        adaptiveSplineMode = false;
    }
    void TearDown() override {
        adaptiveSplineMode = m_adaptive;
        GLTest::TearDown();
    }
    bool m_adaptive = false;
};

const float kRed[3] = {1, 0, 0};

}  // namespace

TEST_F(PolyLineDrawing, AnOpenLineIsOneStripThroughTheRenderPoints) {
    polyLineTool tool(0, 0, kRed, 2, false, false);
    const TilePoint points[3] = {{0.1f, 0.1f}, {0.3f, 0.4f}, {0.5f, 0.1f}};
    const unsigned char flags[3] = {0, 1, 0};
    ASSERT_TRUE(tool.setPointsAndFlags(3, false, points, flags));
    const auto records = captureFeedback([&] { tool.draw(false); });
    EXPECT_EQ(vertices(records, false).size(), 0u);
    const int n = tool.getRenderPointCount();
    // The curve point in the middle affects both segments, and each gets ten steps: 1 + 2 * 10 =
    // 21 points.
    ASSERT_EQ(n, 21);
    EXPECT_EQ(countLines(records), n - 1);
    for (const FeedbackVertex& v : vertices(records, true)) {
        EXPECT_FLOAT_EQ(v.r, 1);
        EXPECT_FLOAT_EQ(v.g, 0);
    }
    const auto line = vertices(records, true);
    ASSERT_FALSE(line.empty());
    EXPECT_NEAR(line.front().x, 0.1f, 1e-4);
    EXPECT_NEAR(line.back().x, 0.5f, 1e-4);
    expectDrawingConventions("polyline");
}

TEST_F(PolyLineDrawing, AClosedLineIsFilledThenOutlinedInBlack) {
    polyLineTool tool(0, 0, kRed, 1, false, false);
    const TilePoint points[4] = {{0.1f, 0.1f}, {0.4f, 0.1f}, {0.4f, 0.4f}, {0.1f, 0.4f}};
    ASSERT_TRUE(tool.setPointsAndFlags(4, true, points, nullptr));
    const auto records = captureFeedback([&] { tool.draw(false); });
    // The square's side is 0.4 - 0.1 = 0.3, so the fill covers 0.09.
    EXPECT_NEAR(polygonArea(records), 0.09, 1e-4);
    for (const FeedbackVertex& v : vertices(records, false)) EXPECT_FLOAT_EQ(v.r, 1);
    EXPECT_EQ(countLines(records), 3) << "the outline is an open strip";
    // Fill and outline are told apart by the red component: 1 in the red fill, 0 in the black
    // outline.
    for (const FeedbackVertex& v : vertices(records, true)) EXPECT_FLOAT_EQ(v.r, 0);
}

TEST_F(PolyLineDrawing, AFullAllCurveLineIsDrawnWhole) {
    polyLineTool tool(0, 0, kRed, 1, false, false);
    std::vector<TilePoint> points(polyLineTool::MAX_POINTS);
    std::vector<unsigned char> flags(polyLineTool::MAX_POINTS, 1);
    for (int i = 0; i < polyLineTool::MAX_POINTS; i++)
        points[i] = TilePoint{0.05f + i * 0.0002f, 0.3f + (i % 2) * 0.01f};
    ASSERT_TRUE(tool.setPointsAndFlags(polyLineTool::MAX_POINTS, false, points.data(), flags.data()));
    const auto records = captureFeedback([&] { tool.draw(false); });
    // With every point a curve point, each of the MAX_POINTS - 1 segments yields kRenderSteps
    // lines; a smaller count would mean the path was cut short.
    EXPECT_EQ(countLines(records), (polyLineTool::MAX_POINTS - 1) * polyLineTool::kRenderSteps);
}
