// The oval tools' outlines from their box: the ellipse's angle steps, the
// spiral fill, the scalloped oval's ratios, the mirrored polyline, the dot
// G-code and the records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "tools/OvalTools.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"

namespace {

const float kBlack[3] = {0, 0, 0};
const float kRed[3] = {1, 0, 0};
// Scales tile units by 200 and shifts both axes by 10, with no flip of y, so tile point (0.025,
// 0.01) lands at (15, 12).
const Matrix3x3 kGriddle = {200, 0, 10, 0, 200, 10, 0, 0, 1};

// Dividing each offset by its own radius gives the ellipse's parameter angle, not the angle seen
// from the centre. With radii 0.2 and 0.1 the point at parameter 45 would otherwise measure about
// 26.6 degrees. Results run from 0 up to 360, so a first point even a rounding error below the
// centre would read near 360 instead of 0.
double angleOf(const TilePoint& p, float cx, float cy, float rx, float ry) {
    double a = std::atan2((p.v - cy) / ry, (p.h - cx) / rx) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

}  // namespace

// 360 / 7 is 51.43, and the step is cut to whole degrees. Seven points therefore reach only 6 x 51
// = 306, and the closing edge takes the remaining 54.
TEST(OvalTools, SevenEdgePointsStepBy51DegreesAndCloseOver54) {
    OvalPolyTool oval(0, 0, kBlack, 1, false, false);
    oval.m_numEdgePts = 7;
    oval.setP2(0.4f, 0.2f);
    ASSERT_EQ(oval.getRenderPointCount(), 8);
    const TilePoint* p = oval.getRenderPoints();
    for (int i = 0; i < 7; i++) EXPECT_NEAR(angleOf(p[i], 0.2f, 0.1f, 0.2f, 0.1f), 51 * i, 1e-3) << i;
    // Compared without a tolerance: the eighth point has to repeat the first exactly, not sit one
    // more step on at 357 degrees.
    EXPECT_EQ(p[7].h, p[0].h);
    EXPECT_EQ(p[7].v, p[0].v);
    EXPECT_NEAR(360 - angleOf(p[6], 0.2f, 0.1f, 0.2f, 0.1f), 54, 1e-3);
    // The box, not the points, is the selection.
    EXPECT_NEAR(oval.getExtent()[1], 0.4f, 1e-6);
}

TEST(OvalTools, SpiralFillWithoutTurnsIsTheOutlineAlone) {
    struct Case {
        float spacing;
        // 41 is the plain outline, 40 steps and the closing point. A spacing of 0 has to give no
        // turns either.
        int expected;
    };
    // rx = 0.2: a spacing above it has no turn; 0.09 gives two turns of 40.
    for (const Case& c : {Case{0.3f, 41}, Case{0.09f, 41 + 80}, Case{0, 41}}) {
        OvalSpiralFillPolyTool oval(0, 0, true, true, kBlack, kRed, 1, false, false, c.spacing);
        oval.setP2(0.4f, 0.2f);
        EXPECT_EQ(oval.getRenderPointCount(), c.expected) << c.spacing;
    }
    // Written and read back it is a plain fill and stroke oval.
    OvalSpiralFillPolyTool spiral(0, 0, true, true, kBlack, kRed, 1, false, false, 0.05f);
    spiral.setP2(0.4f, 0.2f);
    const std::string text = tool_tests::writeToString([&](FILE* f) { spiral.writeTool(f); });
    std::unique_ptr<CDrawTool> back(tool_tests::readFromString<CDrawTool*>(
        text, [](FILE* f) { return readToolRecord(f, kToolRecordVersion); }));
    ASSERT_TRUE(back) << toolReadError();
    EXPECT_EQ(back->getType(), kOvalFillStrokePolyToolType);
    auto* oval = dynamic_cast<OvalFillStrokePolyTool*>(back.get());
    ASSERT_NE(oval, nullptr);
    // The cast above would also succeed for a class derived from the plain oval, so this one is
    // needed to show that the spiral is gone.
    EXPECT_EQ(dynamic_cast<OvalSpiralFillPolyTool*>(back.get()), nullptr);
    // A spacing of 0.05 against a radius of 0.2 would have added turns of 40 points each.
    EXPECT_EQ(oval->getRenderPointCount(), 41);
}

TEST(OvalTools, ScallopRatiosOneAndAboveOne) {
    struct Case {
        float ratio;
        double largestRadius;  // of the corner points, relative to the ellipse
    };
    for (const Case& c : {Case{1.0f, 1.0}, Case{1.2f, 1.0}, Case{0.94f, 1.0}}) {
        OvalSpecialPolyTool oval(0, 0, kBlack, 1, false, false, 12);
        oval.setShapeRatio(c.ratio);
        oval.setP2(0.4f, 0.4f);
        const int n = oval.getRenderPointCount();
        // More than two points for each of the 12 edge points, so the outline has to hold more
        // than corners and single points between them.
        ASSERT_GT(n, 24);
        double most = 0, least = 1e9;
        for (int i = 0; i < n; i++) {
            const TilePoint& p = oval.getRenderPoints()[i];
            // The box is a 0.4 square from the origin, so one radius of 0.2 about (0.2, 0.2)
            // serves for every direction.
            const double r = std::hypot(p.h - 0.2f, p.v - 0.2f);
            most = std::max(most, r);
            least = std::min(least, r);
        }
        // Everything stays within the box (a little spline overshoot aside).
        EXPECT_LE(most, 0.2 * 1.01) << c.ratio;
        if (c.ratio == 1.0f) {
            EXPECT_NEAR(least, 0.2, 0.002) << "a smooth circle";
        }
        if (c.ratio > 1) {
            // The limit is 0.2 / 1.2 = 0.1667 plus the tolerance, about 0.169.
            EXPECT_LT(least, 0.2 / 1.2 + 0.002) << "the curve points lie inside";
        }
        if (c.ratio < 1) {
            EXPECT_LT(least, 0.2 * 0.95) << "slight inward corners";
        }
    }
}

TEST(OvalTools, EdgePointKeysStayWithinTheRecordsRange) {
    OvalSpecialPolyTool oval(0, 0, kBlack, 1, false, false, 36);
    struct Case {
        int set, kept;
    };
    // Counts are clamped to 3..100. The order matters: the last case leaves 50 on the shared tool,
    // and the outline below is built from that.
    for (const Case& c : {Case{2, 3}, Case{-5, 3}, Case{101, 100}, Case{100, 100}, Case{50, 50}}) {
        oval.setNumEdgePts(c.set);
        EXPECT_EQ(oval.getNumEdgePts(), c.kept) << c.set;
    }
    oval.setP2(0.3f, 0.3f);
    EXPECT_GT(oval.getRenderPointCount(), 100);
}

TEST(OvalTools, MirroredPolylineOfTwoPointsIsNotMirrored) {
    MirrorSpecialPolyTool two(0.5f, 0.1f, kBlack, 1, false, false);
    // The first point's h, 0.5, is the mirror line. The second point is given at 0.7 and has to be
    // pulled back to it.
    two.setP2(0.7f, 0.6f);
    EXPECT_EQ(two.getRenderPointCount(), 2);
    // Both ends go onto the mirror line.
    EXPECT_EQ(two.getRenderPoints()[1].h, 0.5f);

    MirrorSpecialPolyTool three(0.5f, 0.1f, kBlack, 1, false, false);
    const TilePoint pts[3] = {{0.5f, 0.1f}, {0.7f, 0.3f}, {0.5f, 0.6f}};
    ASSERT_TRUE(three.setPointsAndFlags(3, false, pts, nullptr));
    const int n = three.getRenderPointCount();
    ASSERT_EQ(n, 6);
    for (int i = 0; i < 3; i++) {
        // The mirrored half follows in reverse order, so point i pairs with 5 - i. Reflection
        // about 0.5 turns h into 1 - h and keeps v: point 1 at (0.7, 0.3) returns as point 4 at
        // (0.3, 0.3).
        EXPECT_FLOAT_EQ(three.getRenderPoints()[5 - i].h, 1.0f - three.getRenderPoints()[i].h);
        EXPECT_FLOAT_EQ(three.getRenderPoints()[5 - i].v, three.getRenderPoints()[i].v);
    }
}

TEST(OvalTools, MirroredPolylineLongerThanHalfTheRenderArraysIsWhole) {
    MirrorSpecialPolyTool tool(0.5f, 0, kBlack, 1, false, false);
    std::vector<TilePoint> pts(4000);
    // A zigzag between h 0.5 and 0.6 that climbs to v 0.7998.
    for (int i = 0; i < 4000; i++) pts[i] = TilePoint{0.5f + 0.1f * (i % 2), i * 0.0002f};
    ASSERT_TRUE(tool.setPointsAndFlags(4000, false, pts.data(), nullptr));
    const int n = tool.getRenderPointCount();
    ASSERT_EQ(n, 8000);
    // The last two points mirror points 1 and 0, so a copy cut short would show here: v returns to
    // 0, and h 0.6 becomes 0.4.
    EXPECT_FLOAT_EQ(tool.getRenderPoints()[n - 1].v, 0);
    EXPECT_FLOAT_EQ(tool.getRenderPoints()[n - 2].h, 0.4f);
}

TEST(OvalTools, SmallBoxesWriteTheDotGCode) {
    struct Case {
        float w, h;
        bool dot;
    };
    // A side of exactly 0.05 still counts as a dot and the sign of a side does not matter, but one
    // side of 0.06 is enough to rule it out.
    for (const Case& c : {Case{0.05f, 0.05f, true}, Case{-0.05f, 0.02f, true}, Case{0.06f, 0.01f, false}}) {
        // From the origin, so that the box's size is exactly the one given.
        OvalPolyTool oval(0, 0, kBlack, 1, false, false);
        oval.setP2(c.w, c.h);
        const std::string g = tool_tests::writeToString([&](FILE* f) { oval.writeGCode(f, kGriddle, 0); });
        if (!c.dot) {
            EXPECT_EQ(g.find("special for a dot"), std::string::npos) << g;
            continue;
        }
        char first[80];
        // The dot goes at the box's centre after the matrix: a width of 0.05 gives X15.0, and
        // -0.05 gives X5.0.
        std::snprintf(first, sizeof first, "G00 X%0.1f Y%0.1f", 200 * (c.w / 2) + 10, 200 * (c.h / 2) + 10);
        const std::string expected = std::string(first) + " ;special for a dot\n" +
                                     "M106;  Turn the extruder ON \n" +
                                     "G4 P750; give it a chance to start extruding\n" +
                                     "M107;  Turn the extruder OFF \n" + first + "\n" +
                                     "G4 P250; give it a chance to stop extruding\n";
        EXPECT_EQ(g, expected);
    }
}

TEST(OvalTools, ScallopedRecordKeepsItsFormat) {
    OvalSpecialPolyTool oval(0, 0, kRed, 1, false, false, 24);
    oval.setShapeRatio(1.2f);
    oval.setP2(0.3f, 0.2f);
    // Generating the outline first replaces the two box points that the record would otherwise
    // hold.
    oval.getRenderPointCount();
    const std::string text = tool_tests::writeToString([&](FILE* f) { oval.writeTool(f); });
    // The polyline record (its two points, now the first two generated),
    // then the edge point count and the ratio.
    EXPECT_NE(text.find("\n2\n"), std::string::npos) << text;
    // The tail is 3 + 3 + 9 = 15 characters, line ends included.
    EXPECT_EQ(text.substr(text.size() - 15), " 1\n24\n1.200000\n") << text;
    std::unique_ptr<CDrawTool> back(tool_tests::readFromString<CDrawTool*>(
        text, [](FILE* f) { return readToolRecord(f, kToolRecordVersion); }));
    ASSERT_TRUE(back) << toolReadError();
    // Writing the tool again compares the whole record at once, so an edge count or ratio lost in
    // reading would change the text.
    EXPECT_EQ(tool_tests::writeToString([&](FILE* f) { back->writeTool(f); }), text);
}
