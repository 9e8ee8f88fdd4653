// The closed shapes' outlines: the rounded rectangle under a negative drag,
// the rectangle's corners and serpentine grid, the dovetail joints and
// cut paths, and the dovetail record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tools/ClosedShapeTools.h"
#include "geometry/CTurtlePath.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"

namespace {

const float kBlack[3] = {0, 0, 0};
const float kRed[3] = {1, 0, 0};

// Returns a copy, so an outline can be compared after its tool has changed or made another one.
std::vector<TilePoint> renderPath(polyLineTool& t) {
    const int n = t.getRenderPointCount();
    return std::vector<TilePoint>(t.getRenderPoints(), t.getRenderPoints() + n);
}

}  // namespace

// Both tools span the same box from opposite corners. The points are compared by index, so the
// start and the direction of the outline must agree too, not just its shape.
TEST(ClosedShapes, RoundedRectangleIsTheSameForANegativeDrag) {
    strokeFillRoundedRectTool forward(0.1f, 0.2f, true, true, kBlack, kRed, 1, false, false);
    forward.setP2(0.5f, 0.4f);
    strokeFillRoundedRectTool backward(0.5f, 0.4f, true, true, kBlack, kRed, 1, false, false);
    backward.setP2(0.1f, 0.2f);
    const auto a = renderPath(forward), b = renderPath(backward);
    // Each corner's arc has 11 points, 0 to 10 for the first one, and a last point closes the
    // outline: 4 * 11 + 1 = 45.
    ASSERT_EQ(forward.getNumPoints(), 45);
    ASSERT_EQ(a.size(), 45u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i++) {
        EXPECT_NEAR(a[i].h, b[i].h, 1e-6) << i;
        EXPECT_NEAR(a[i].v, b[i].v, 1e-6) << i;
    }
    // Starts at the right edge below the top-right corner's arc.
    EXPECT_NEAR(a[0].h, 0.5f, 1e-6);
    // The corner radii are an eighth of each side, 0.4 / 8 = 0.05 across and 0.2 / 8 = 0.025 up,
    // so the arc runs from (0.5, 0.375) to (0.45, 0.4).
    EXPECT_NEAR(a[0].v, 0.4f - 0.2f / 8, 1e-6);
    EXPECT_NEAR(a[10].h, 0.5f - 0.4f / 8, 1e-6);
    EXPECT_NEAR(a[10].v, 0.4f, 1e-6);
    EXPECT_EQ(a[44].h, a[0].h);
    EXPECT_NEAR(forward.getExtent()[0], 0.1f, 1e-6);
    EXPECT_NEAR(forward.getExtent()[3], 0.4f, 1e-6);
}

TEST(ClosedShapes, RectangleCornersAndSerpentineGrid) {
    strokeFillRectTool rect(0.1f, 0.1f, true, true, kBlack, kRed, 1, false, false);
    rect.setP2(0.2f, 0.05f);
    const auto c = renderPath(rect);
    ASSERT_EQ(c.size(), 5u);
    EXPECT_NEAR(c[2].h, 0.2f, 1e-6);
    EXPECT_NEAR(c[2].v, 0.05f, 1e-6);
    EXPECT_EQ(c[4].h, c[0].h);
    struct Case {
        float w, h;
        int rows, cols;
    };
    // Columns follow from the width and rows from the height. The counts fit a cell of 0.01 with
    // rounding to the nearest: 1.6 and 2.4 cells both give 2, and less than half a cell still
    // gives 1.
    for (const Case& k : {Case{0.1f, 0.05f, 5, 10}, Case{0.004f, 0.001f, 1, 1}, Case{0.016f, 0.024f, 2, 2}}) {
        int rows = 0, cols = 0;
        serpentineGrid(k.w, k.h, strokeFillRectTool::kCell, rows, cols);
        EXPECT_EQ(rows, k.rows) << k.w << " x " << k.h;
        EXPECT_EQ(cols, k.cols) << k.w << " x " << k.h;
    }
}

// The joints stand 0.02 in from the short sides of a box 0.56 wide, so at x = 0.02 and 0.54. Each
// joint line belongs to the caller.
TEST(ClosedShapes, DovetailJointsOfAWideBoxAreVerticalAndInset) {
    strokeDoveTailRectTool box(0, 0, true, true, kBlack, kRed, 1, false, false);
    box.setP2(0.56f, 0.2f);
    std::unique_ptr<CTurtlePath> first(box.makeJointLine(true));
    std::unique_ptr<CTurtlePath> second(box.makeJointLine(false));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(box.m_bHorizontalJoints, 0);
    struct Case {
        const CTurtlePath* path;
        double x;
    };
    for (const Case& c : {Case{first.get(), 0.02}, Case{second.get(), 0.54}}) {
        // The starting values lie far outside the box, so the first point replaces both.
        double least = 1e9, most = -1e9;
        for (int i = 0; i < c.path->getNumPoints(); i++) {
            least = std::min(least, c.path->getPoint(i).x);
            most = std::max(most, c.path->getPoint(i).x);
        }
        // The line and its sockets, 0.01 deep, to one side of it.
        EXPECT_NEAR(std::min(std::fabs(least - c.x), std::fabs(most - c.x)), 0, 1e-6);
        EXPECT_NEAR(most - least, 0.01, 1e-6);
    }
    // The first runs from the top down, the second from the bottom up.
    EXPECT_NEAR(first->getPoint(0).y, 0.2, 1e-6);
    EXPECT_NEAR(second->getPoint(0).y, 0.0, 1e-6);
    // Four dovetails: beside its two ends, the joint has four times the
    // points of the same joint with one dovetail.
    box.addSteps(-3);
    std::unique_ptr<CTurtlePath> one(box.makeJointLine(true));
    ASSERT_TRUE(one);
    // The first joint was made with four steps and keeps its points after addSteps(-3). Its two
    // end points are left out on both sides, since they do not grow with the steps.
    EXPECT_EQ(first->getNumPoints() - 2, 4 * (one->getNumPoints() - 2));

    TilePoint out[strokeDoveTailRectTool::kMaxCutPoints];
    // Back to four steps, or the cut paths would not match the joints made above.
    box.addSteps(3);
    const int n0 = box.getCutPath(out, 0);
    // Piece 0 is the joint from the top down, then the corners (0, 0) and (0, 0.2), which lead
    // back to the top.
    ASSERT_EQ(n0, first->getNumPoints() + 2);
    EXPECT_EQ(out[n0 - 2].h, 0);
    EXPECT_EQ(out[n0 - 2].v, 0);
    EXPECT_EQ(out[n0 - 1].h, 0);
    EXPECT_FLOAT_EQ(out[n0 - 1].v, 0.2f);
    // The middle piece is bounded by the two joints alone and adds no corner of the box.
    EXPECT_EQ(box.getCutPath(out, 1), first->getNumPoints() + second->getNumPoints());
    const int n2 = box.getCutPath(out, 2);
    EXPECT_FLOAT_EQ(out[n2 - 1].h, 0.56f);
    EXPECT_EQ(out[n2 - 1].v, 0);
    // Only 0, 1 and 2 name a piece; other numbers give no points.
    EXPECT_EQ(box.getCutPath(out, 3), 0);
    EXPECT_EQ(box.getCutPath(out, -1), 0);

    // A tall box has horizontal joints.
    strokeDoveTailRectTool tall(0, 0, true, true, kBlack, kRed, 1, false, false);
    tall.setP2(0.2f, 0.56f);
    // The joint is made before the flag is looked at, as for the wide box.
    std::unique_ptr<CTurtlePath> across(tall.makeJointLine(true));
    EXPECT_EQ(tall.m_bHorizontalJoints, 1);
}

TEST(ClosedShapes, DovetailStepsAndRecord) {
    strokeDoveTailRectTool box(0, 0, true, true, kBlack, kRed, 1, false, false);
    // From the default of 4 this would reach -6, but the count stops at 1. The next call adds to
    // that 1, not to the lost total.
    box.addSteps(-10);
    EXPECT_EQ(box.m_dovetailSteps, 1);
    box.addSteps(3);
    EXPECT_EQ(box.m_dovetailSteps, 4);
    box.setP2(0.3f, 0.2f);
    const std::string text = tool_tests::writeToString([&](FILE* f) { box.writeTool(f); });
    EXPECT_NE(text.find("4 28.000000 80 //steps, fraction, angle\n"), std::string::npos) << text;
    std::unique_ptr<CDrawTool> back(tool_tests::readFromString<CDrawTool*>(
        text, [](FILE* f) { return readToolRecord(f, kToolRecordVersion); }));
    // The type line at the head of the record chooses the class, which the cast below confirms.
    // The words after // in the steps line must not disturb the reading.
    ASSERT_TRUE(back) << toolReadError();
    auto* read = dynamic_cast<strokeDoveTailRectTool*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_dovetailSteps, 4);
    EXPECT_FLOAT_EQ(read->m_dovetailFraction, 28);
    EXPECT_EQ(read->m_dovetailAngle, 80);
}
