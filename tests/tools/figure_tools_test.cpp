// The figure tools' settings and the helpers they share: the level bars,
// the hot spot's radii and rim, the snapped three-point angle, the phase
// wrap, the spiral and star point generators, and the hot spot left out of
// written drawings.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/CToolStack.h"
#include "tools/FigureHelpers.h"
#include "tools/FigureTools.h"
#include "tools/ShapeTools.h"
#include "tools/ToolTestHelpers.h"

namespace {

const float kRed[3] = {1, 0, 0};

}  // namespace

TEST(FigureTools, LevelIsClampedAndTheFoldCountsFollowTheClass) {
    powerRectsTool bars(0, 0, kRed, 1, false, false);
    // With no level set the bars start at 0.6, which of 20 bars colours 12.
    EXPECT_FLOAT_EQ(bars.getLevel(), 0.6f);
    EXPECT_EQ(bars.getBarCount(), 20);
    struct Case {
        float set, stored;
    };
    // The range is 0 to 1, and a level outside it is stored as the nearer end, not refused.
    for (const Case& c : {Case{1.0f, 1.0f}, Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.35f, 0.35f}}) {
        bars.setLevel(c.set);
        EXPECT_FLOAT_EQ(bars.getLevel(), c.stored) << c.set;
    }
    EXPECT_EQ(n2FoldTool(0, 0, kRed, 1, false, false).getFoldCount(), 2);
    EXPECT_EQ(n3FoldTool(0, 0, kRed, 1, false, false).getFoldCount(), 3);
    EXPECT_EQ(n4FoldTool(0, 0, kRed, 1, false, false).getFoldCount(), 4);
    EXPECT_EQ(n6FoldTool(0, 0, kRed, 1, false, false).getFoldCount(), 6);
    EXPECT_EQ(n6FoldTool(0, 0, kRed, 1, false, false).getType(), kN6FoldToolType);
}

TEST(FigureTools, HotSpotKeepsItsLargestRadiusAndDarkensItsRim) {
    laserHotSpotTool spot(0.2f, 0.3f, kRed, 1, false, false);
    spot.setRadius(1.0f);
    // A radius of 1.0 leaves both values at 0, so it cannot become the largest that later radii
    // are measured against.
    EXPECT_EQ(spot.getRadius(), 0);
    EXPECT_EQ(spot.getLargestRadius(), 0);
    float rim[4];
    spot.rimColour(rim);
    // The blend checked below gives 0.7 and 0.6 at d = 0, so the 1 and 0.8 here are a separate
    // case for a spot with no largest radius.
    EXPECT_FLOAT_EQ(rim[0], 1);
    EXPECT_FLOAT_EQ(rim[3], 0.8f);
    spot.setRadius(0.3f);
    spot.setRadius(0.1f);
    EXPECT_FLOAT_EQ(spot.getLargestRadius(), 0.3f);
    EXPECT_FLOAT_EQ(spot.getRadius(), 0.1f);
    // The second point follows the largest radius: 0.2 + 0.3 = 0.5, where the current 0.1 would
    // give 0.3.
    EXPECT_FLOAT_EQ(spot.getX2(), 0.5f);
    EXPECT_TRUE(spot.isAt(0.2f, 0.3f));
    // Only the centre counts: 0.01 away is no match, though well inside the radius.
    EXPECT_FALSE(spot.isAt(0.2f, 0.31f));
    spot.rimColour(rim);
    // d is how far the spot has shrunk from its largest: 1 - 0.1 / 0.3 = 2/3. Red is then 0.7 / 3
    // + 0.2, about 0.433.
    const float d = 2.0f / 3;
    EXPECT_NEAR(rim[0], (1 - d) * 0.7f + 0.3f * d, 1e-6);
    EXPECT_NEAR(rim[1], 0.3f * d, 1e-6);
    EXPECT_NEAR(rim[3], (1 - d) * 0.6f + 0.9f * d, 1e-6);
}

TEST(FigureTools, HotSpotsAreLeftOutOfWrittenDrawings) {
    CToolStack stack;
    stack.pushTool(new lineTool(0, 0, kRed, 1, false, false));
    auto* spot = new laserHotSpotTool(0.5f, 0.5f, kRed, 1, false, false);
    // With a size of its own, the spot cannot be missing from the text merely for being empty.
    spot->setRadius(0.2f);
    stack.pushTool(spot);
    const std::string text = tool_tests::sectionOf(stack);
    // The text opens with the number of tools. Two were pushed, so the count must skip the spot as
    // well.
    EXPECT_EQ(text.substr(0, 2), "1\n");
    CToolStack back;
    ASSERT_TRUE(tool_tests::readSection(back, text)) << back.lastReadError();
    EXPECT_EQ(back.getToolCount(), 1);
}

TEST(FigureHelpers, ThreePointAnglesSnapToFiveDegrees) {
    const float c[2] = {0, 0}, a[2] = {1, 0};
    struct Case {
        double degrees;
        int expected;
    };
    // The step up comes at 2 degrees past a multiple of five, not at 2.5: 92 gives 95 while 91.9
    // falls back to 90.
    for (const Case& k : {Case{90, 90}, Case{92.0, 95}, Case{91.9, 90}, Case{2.0, 5}, Case{6.9, 5},
                          Case{7.0, 10}, Case{180, 180}, Case{0, 0}}) {
        const double t = k.degrees * M_PI / 180;
        // This arm is 2 long and the other 1, so the angle must not depend on the lengths.
        const float b[2] = {(float)(2 * std::cos(t)), (float)(2 * std::sin(t))};
        EXPECT_EQ(angleFromThreePoints(c, a, b), k.expected) << k.degrees;
    }
    // A handle on the centre has no angle.
    EXPECT_EQ(angleFromThreePoints(c, c, a), 0);
    EXPECT_EQ(angleFromThreePoints(c, a, c), 0);
}

TEST(FigureHelpers, PhaseWrapsWithoutPingPongAndTurnsWithIt) {
    eyeBallTool eye(0, 0, kRed, 1, false, false);
    eye.m_phase = 0.99;
    eye.m_phaseStep = 0.02;
    eye.advancePhase();
    // 0.99 + 0.02 passes 1 and lands on 0 exactly; the 0.01 left over is dropped.
    EXPECT_EQ(eye.getPhase(), 0);
    // The eye's own negative step is made positive at its first wrap.
    eyeBallTool turning(0, 0, kRed, 1, false, false);
    turning.m_phase = 0.01;
    turning.advancePhase();
    EXPECT_EQ(turning.getPhase(), 0);
    EXPECT_GT(turning.m_phaseStep, 0);
    // Away from both ends the phase just moves by the wheel's own step of 0.01.
    nFoldTool wheel(0, 0, kRed, 1, false, false);
    wheel.m_phase = 0.5;
    wheel.advancePhase();
    EXPECT_NEAR(wheel.getPhase(), 0.51, 1e-9);
}

TEST(FigureHelpers, SpiralPointsStopForSpacingsAndTurnCountsThatCannotAdvance) {
    std::vector<TilePoint> out(2000);
    struct Case {
        const char* name;
        int perTurn;
        float spacing;
        int expected;
    };
    const Case cases[] = {
        {"no spacing", 40, 0, 0},
        {"negative spacing", 40, -0.1f, 0},
        {"no points per turn", 0, 0.01f, 0},
        {"more points than degrees", 361, 0.01f, 0},
        {"spacing above the radius", 40, 0.3f, 0},
        {"two turns of 40", 40, 0.09f, 80},
        {"capped", 360, 0.0001f, 1900},
    };
    for (const Case& c : cases) {
        // Half the width, 0.2, holds a spacing of 0.09 twice, hence 2 x 40 = 80 points. A spacing
        // of 0.0001 would need far more than 1900, so the limit stops it in mid-turn, short of the
        // buffer's 2000.
        const int n = spiralPointsInBox(0, 0, 0.4f, 0.2f, c.perTurn, out.data(), 1900, c.spacing);
        EXPECT_EQ(n, c.expected) << c.name;
    }
    // It starts on the ellipse at angle 0 and winds in.
    spiralPointsInBox(0, 0, 0.4f, 0.2f, 40, out.data(), 1900, 0.09f);
    EXPECT_NEAR(out[0].h, 0.4f, 1e-6);
    EXPECT_NEAR(out[0].v, 0.1f, 1e-6);
    // Two spacings of 0.09 fall 0.02 short of the centre, yet the last point must lie within 0.01
    // of it.
    EXPECT_LT(std::hypot(out[79].h - 0.2f, out[79].v - 0.1f), 0.01f);
}

TEST(FigureHelpers, StarPointsAlternateInnerAndOuter) {
    TilePoint out[8];
    // Each star point takes two entries, so the buffer needs twice the count.
    ASSERT_EQ(starPointsInEllipse(0, 0, 2, 1, 0.5f, 4, out), 8);
    // The first entry is an inner point at 45 degrees, and each next one is 45 degrees on: entry 1
    // is the outer top, entry 7 the outer right at 360.
    EXPECT_NEAR(out[0].h, 0.5f * 2 * std::cos(M_PI / 4), 1e-5);
    EXPECT_NEAR(out[0].v, 0.5f * std::sin(M_PI / 4), 1e-5);
    EXPECT_NEAR(out[1].h, 0, 1e-5);
    EXPECT_NEAR(out[1].v, 1, 1e-5);
    EXPECT_NEAR(out[7].h, 2, 1e-5);
    EXPECT_EQ(starPointsInEllipse(0, 0, 2, 1, 0.5f, 0, out), 0);
}

TEST(FigureHelpers, RotatePointAbout) {
    float x = 2, y = 1;
    // The point is changed in place. Its offset (1, 0) from the centre turns to (0, 1), so
    // positive degrees run from x towards y.
    rotatePointAbout(x, y, 1, 1, 90);
    EXPECT_NEAR(x, 1, 1e-6);
    EXPECT_NEAR(y, 2, 1e-6);
}
