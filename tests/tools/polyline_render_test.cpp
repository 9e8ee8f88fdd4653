// The polyline's render path: control points with the runs of curve points
// replaced by spline points, its pen flags, extent and lengths, and the
// limits on the control points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tile/heesch_base.h"
#include "tools/polyLineTool.h"

namespace {

// Checks how control points become the render path: which points are kept, how many spline points
// go between them, and the extent, lengths and pen flags that come with it. The path is built on
// demand: a render count of 0 marks it stale, and getRenderPointCount() fills it before the other
// render getters are read. The fixture saves the global spline mode, selects the uniform spline
// and restores the mode afterwards. The remaining tests cover the limit on control points and
// copying them out.
const float kBlack[3] = {0, 0, 0};

// Both vectors must have the same length, since only the number of points is passed on. A refused
// call is recorded as a failure, but the tool is still returned.
std::unique_ptr<polyLineTool> lineThrough(const std::vector<TilePoint>& points,
                                          const std::vector<unsigned char>& flags) {
    std::unique_ptr<polyLineTool> tool(new polyLineTool(0, 0, kBlack, 1, false, false));
    EXPECT_TRUE(tool->setPointsAndFlags((int)points.size(), false, points.data(), flags.data()));
    return tool;
}

// The uniform spline (the adaptive one makes a varying number of points).
class PolyLineRender : public ::testing::Test {
protected:
    void SetUp() override {
        m_adaptive = adaptiveSplineMode;
        adaptiveSplineMode = false;
    }
    void TearDown() override { adaptiveSplineMode = m_adaptive; }
    bool m_adaptive = false;
};

}  // namespace

TEST_F(PolyLineRender, AFreshLineIsTwoCornersAtItsStartPoint) {
    polyLineTool tool(0.25f, 0.75f, kBlack, 2, false, false);
    EXPECT_EQ(tool.getType(), 22);
    EXPECT_TRUE(tool.isSelected());
    EXPECT_TRUE(tool.isVectorTool());
    // The count is read straight from the field because getRenderPointCount() would build the path
    // and hide the stale state.
    EXPECT_EQ(tool.m_numRenderPoints, 0) << "the render path starts stale";
    TilePoint control[polyLineTool::MAX_POINTS];
    ASSERT_EQ(tool.getControlPoints(control), 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(control[i].h, 0.25f);
        EXPECT_EQ(control[i].v, 0.75f);
        EXPECT_EQ(tool.getCurveFlags()[i], 0);
    }
    ASSERT_EQ(tool.getRenderPointCount(), 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(tool.getRenderPoints()[i].h, 0.25f);
        EXPECT_EQ(tool.getRenderTypes()[i], 0);
        EXPECT_EQ(tool.getPenFlags()[i], 1);
    }
    EXPECT_EQ(tool.getPathLength(), 0);
    EXPECT_EQ(tool.m_numClippedPoints, 0);
}

// A segment is splined when at least one of its ends is a curve point. With flags 0 1 0 0 the
// first two segments get ten points each and the last corner adds one: 1 + 20 + 1 = 22. With the
// curve point at the end only the last segment is splined: 3 + 10 = 13.
TEST_F(PolyLineRender, EachSegmentOfACurveRunGetsTenSteps) {
    struct Case {
        const char* name;
        std::vector<unsigned char> flags;
        int renderPoints;
    } cases[] = {
        {"corners only", {0, 0, 0, 0}, 4},
        {"one curve point", {0, 1, 0, 0}, 1 + 2 * 10 + 1},
        {"two curve points", {0, 1, 1, 0}, 1 + 3 * 10},
        {"curve at the end", {0, 0, 0, 1}, 3 + 1 * 10},
    };
    const std::vector<TilePoint> points = {{0, 0}, {0.2f, 0.3f}, {0.4f, 0}, {0.6f, 0.3f}};
    for (const Case& c : cases) {
        auto tool = lineThrough(points, c.flags);
        ASSERT_EQ(tool->getRenderPointCount(), c.renderPoints) << c.name;
        const TilePoint* r = tool->getRenderPoints();
        const unsigned char* types = tool->getRenderTypes();
        // Every control point is kept, in order, with its own flag; the
        // points between are the spline's.
        int next = 0;
        for (int i = 0; i < c.renderPoints; i++) {
            // Type 8 marks a point made by the spline; control points carry their own flag, 0 or
            // 1, so skipping the 8s leaves just the control points.
            if (types[i] == 8) continue;
            // Stops before points and flags would be indexed past their four entries if too many
            // control points came back.
            ASSERT_LT(next, 4) << c.name;
            EXPECT_EQ(r[i].h, points[next].h) << c.name << " point " << i;
            EXPECT_EQ(r[i].v, points[next].v) << c.name << " point " << i;
            EXPECT_EQ(types[i], c.flags[next]) << c.name << " point " << i;
            next++;
        }
        EXPECT_EQ(next, 4) << c.name;
        // The extent covers the render points, the lengths add up.
        float length = 0;
        for (int i = 0; i + 1 < c.renderPoints; i++)
            length += std::hypot(r[i + 1].h - r[i].h, r[i + 1].v - r[i].v);
        EXPECT_NEAR(tool->getPathLength(), length, 1e-5) << c.name;
        // The replay speed is inversely proportional to the path length, so a long line advances
        // by a smaller fraction per step.
        EXPECT_NEAR(tool->getReplaySpeed(), 0.005f / length, 1e-6) << c.name;
        // The extent is ordered min x, max x, min y, max y.
        const float* e = tool->getExtent();
        for (int i = 0; i < c.renderPoints; i++) {
            EXPECT_GE(r[i].h, e[0]);
            EXPECT_LE(r[i].h, e[1]);
            EXPECT_GE(r[i].v, e[2]);
            EXPECT_LE(r[i].v, e[3]);
        }
        EXPECT_EQ(tool->getBox()[0][0], e[0]) << c.name << ": top-left is (min x, max y)";
        EXPECT_EQ(tool->getBox()[0][1], e[3]) << c.name;
    }
}

TEST_F(PolyLineRender, AFullAllCurveLineKeepsEverySplinePoint) {
    std::vector<TilePoint> points(polyLineTool::MAX_POINTS);
    std::vector<unsigned char> flags(polyLineTool::MAX_POINTS, 1);
    for (int i = 0; i < polyLineTool::MAX_POINTS; i++)
        points[i] = TilePoint{i * 0.0002f, 0.5f + 0.1f * std::sin(i * 0.01f)};
    auto tool = lineThrough(points, flags);
    // One starting point, then kRenderSteps points for each segment, the last of which is the
    // final control point itself.
    const int expected = 1 + (polyLineTool::MAX_POINTS - 1) * polyLineTool::kRenderSteps;
    ASSERT_EQ(tool->getRenderPointCount(), expected);
    EXPECT_GE(tool->getRenderCapacity(), expected);
    EXPECT_EQ(tool->getRenderPoints()[expected - 1].h, points.back().h);
    EXPECT_EQ(tool->getPenFlags()[expected - 1], 1);

    // The adaptive spline may make more points per segment: they fit too.
    adaptiveSplineMode = true;
    // Changing the global mode does not touch the tool, so the clip is dropped and the count
    // zeroed by hand to force a rebuild with the adaptive spline.
    tool->resetClip();
    tool->m_numRenderPoints = 0;
    const int adaptive = tool->getRenderPointCount();
    // The adaptive number of points varies, so only bounds are checked: no fewer than the control
    // points and no more than the arrays hold.
    EXPECT_GE(adaptive, polyLineTool::MAX_POINTS);
    EXPECT_LE(adaptive, tool->getRenderCapacity());
    EXPECT_EQ(tool->getRenderPoints()[adaptive - 1].h, points.back().h);
}

TEST_F(PolyLineRender, CountsBeyondTheLimitAreRefusedAndChangeNothing) {
    const std::vector<TilePoint> points = {{0, 0}, {0.2f, 0.3f}, {0.4f, 0}};
    auto tool = lineThrough(points, {0, 1, 0});
    std::vector<TilePoint> many(polyLineTool::MAX_POINTS + 1, TilePoint{0.5f, 0.5f});
    struct Case {
        const char* name;
        int count;
        const TilePoint* points;
    } cases[] = {{"one too many", polyLineTool::MAX_POINTS + 1, many.data()},
                 {"negative", -1, many.data()},
                 {"no points", 2, nullptr}};
    for (const Case& c : cases) {
        // Closed is passed as true while the line is open, so isClosed() below would reveal a
        // refused call that had still stored its arguments.
        EXPECT_FALSE(tool->setPointsAndFlags(c.count, true, c.points, nullptr)) << c.name;
        ASSERT_EQ(tool->getNumPoints(), 3) << c.name;
        EXPECT_EQ(tool->getPoints()[1].h, 0.2f) << c.name;
        EXPECT_EQ(tool->getCurveFlags()[1], 1) << c.name;
        EXPECT_FALSE(tool->isClosed()) << c.name;
    }
    // The limit itself is taken, null flags making corners.
    EXPECT_TRUE(tool->setPointsAndFlags(polyLineTool::MAX_POINTS, true, many.data(), nullptr));
    EXPECT_EQ(tool->getNumPoints(), polyLineTool::MAX_POINTS);
    EXPECT_TRUE(tool->isClosed());
    EXPECT_EQ(tool->getCurveFlags()[polyLineTool::MAX_POINTS - 1], 0);
    EXPECT_EQ(tool->m_numRenderPoints, 0) << "new points make the render path stale";
}

TEST_F(PolyLineRender, ControlPointsAreCopiedOut) {
    const std::vector<TilePoint> points = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.25f}};
    auto tool = lineThrough(points, {0, 1, 0});
    // The -1 values lie outside the data used, so an entry that was written too far shows up at
    // index 3.
    std::vector<TilePoint> out(polyLineTool::MAX_POINTS, TilePoint{-1, -1});
    ASSERT_EQ(tool->getControlPoints(out.data()), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(out[i].h, points[i].h);
        EXPECT_EQ(out[i].v, points[i].v);
    }
    EXPECT_EQ(out[3].h, -1) << "nothing beyond the count is written";
    EXPECT_EQ(tool->getControlPoints(nullptr), 0);
}
