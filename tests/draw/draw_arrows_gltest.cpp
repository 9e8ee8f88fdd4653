// Arrow heads, block arrows, highlighted lines, sectors, fans and the ruler
// band.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/DrawArrows.h"
#include "support/GLTestWindow.h"

using namespace testing_support;

namespace {

const float kRedRGB[3] = {1, 0, 0};
const float kTranslucentBlue[4] = {0, 0, 1, 0.5f};

// Keeps either the lines or the polygons, in the order they were drawn. The tests index into the
// result, so they depend on that order as well as on the counts.
std::vector<FeedbackRecord> only(const std::vector<FeedbackRecord>& records, bool lines) {
    std::vector<FeedbackRecord> out;
    for (const auto& r : records)
        if (lines ? r.isLine() : r.token == GL_POLYGON_TOKEN) out.push_back(r);
    return out;
}

// The captured coordinates are compared in world units, with a small allowance for float rounding
// on the way through the feedback buffer.
void expectPoint(const FeedbackVertex& v, double x, double y, const char* what) {
    EXPECT_NEAR(v.x, x, 3e-5) << what;
    EXPECT_NEAR(v.y, y, 3e-5) << what;
}

double length(const FeedbackVertex& a, const FeedbackVertex& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

class DrawArrows : public GLTest {};

TEST_F(DrawArrows, ArrowHeadCornersLie25DegreesEitherSideOfTheShaft) {
    glColor3f(0, 0, 1);
    const TilePoint from{0.2f, 0.5f}, tip{0.6f, 0.5f};
    auto head = captureFeedback([&] { drawArrowHead(from, tip, 0.1f, true); });
    ASSERT_EQ(countRecords(head, GL_POLYGON_TOKEN), 1);
    const auto& v = head[0].vertices;
    // The head comes back as corner, tip, corner. Later tests rely on this too when they read
    // vertex 1 of a head as its tip.
    expectPoint(v[1], 0.6, 0.5, "tip in the middle");
    // Corner 1: the vector back to `from` turned by -25 degrees, corner 2 by +25.
    expectPoint(v[0], 0.6 - 0.1 * std::cos(25 * M_PI / 180), 0.5 + 0.1 * std::sin(25 * M_PI / 180), "corner -25");
    // The vector from the tip back to `from` is (-1, 0). Turned by +25 degrees it is (-0.906,
    // -0.423), which at size 0.1 puts this corner near (0.509, 0.458).
    expectPoint(v[2], 0.6 - 0.1 * std::cos(25 * M_PI / 180), 0.5 - 0.1 * std::sin(25 * M_PI / 180), "corner +25");
    EXPECT_EQ(v[0].b, 1.0f);  // the current colour
    auto open = captureFeedback([&] { drawArrowHead(from, tip, 0.1f, false); });
    // The open head is a stroke on each side of the tip, with no third line to close the triangle.
    EXPECT_EQ(countLines(open), 2);
    glColor3f(0, 0, 0);
}

TEST_F(DrawArrows, GlideArrowHeadStandsOnOneSide) {
    const TilePoint from{0.2f, 0.5f}, tip{0.6f, 0.5f};
    for (int side : {1, 0}) {
        auto head = captureFeedback([&] { drawGlideArrowHead(from, tip, 0.1f, true, side); });
        ASSERT_EQ(countRecords(head, GL_POLYGON_TOKEN), 1);
        const auto& v = head[0].vertices;
        const double sign = side == 1 ? -1 : 1;  // +110 turns (-1, 0) towards -y
        // With side 1 the turned vector is (0.342, -0.940), so this corner is near (0.634, 0.406),
        // a little beyond the tip. Side 0 mirrors it to y = 0.594.
        expectPoint(v[0], 0.6 + 0.1 * 0.34202015, 0.5 + sign * 0.1 * 0.9396926, "first corner");
        expectPoint(v[1], 0.6, 0.5, "tip");
        // This corner is the same vector turned by 70 degrees, not 110, so the two corners lie 40
        // degrees apart on one side of the shaft.
        expectPoint(v[2], 0.6 - 0.1 * 0.34202015, 0.5 + sign * 0.1 * 0.9396926, "second corner");
    }
}

TEST_F(DrawArrows, BlockArrowHeadAndShaft) {
    const TilePoint tip{0.8f, 0.5f}, tail{0.2f, 0.5f};
    // L = 0.6: head from 0.5 L, 0.4 L wide; shaft 0.2 L wide.
    auto filled = captureFeedback([&] { drawBlockArrow(tip, tail, 0.5f, 0.4f, true); });
    // The head is a triangle 0.3 long and 0.24 wide, area 0.036. The shaft is 0.3 long and 0.12
    // wide, also 0.036, so 0.072 in all.
    EXPECT_NEAR(polygonArea(filled), 0.5 * 0.24 * 0.3 + 0.3 * 0.12, 1e-5);
    auto outline = captureFeedback([&] { drawBlockArrow(tip, tail, 0.5f, 0.4f, false); });
    // Three corners of the head and four of the shaft make a closed loop of seven sides, with no
    // line where the shaft meets the head.
    ASSERT_EQ(countLines(outline), 7);
    // The head starts 0.3 behind the tip, at x = 0.5, and its corner is half of 0.24 above the
    // axis, at y = 0.62.
    expectPoint(outline[0].vertices[0], 0.5, 0.62, "head corner first");
    expectPoint(outline[0].vertices[1], 0.8, 0.5, "then the tip");
}

TEST_F(DrawArrows, HighlightedLineIsAGreenBandUnderADashedBlackLine) {
    const TilePoint a{0.1f, 0.5f}, b{0.9f, 0.5f};
    auto lines = captureFeedback([&] { drawHighlightedLine(a, b); });
    ASSERT_GE(countLines(lines), 2);
    // Order matters here: the translucent green band is captured first and the black line last, so
    // the dashes end up on top.
    EXPECT_FLOAT_EQ(lines[0].vertices[0].g, 1.0f);
    EXPECT_FLOAT_EQ(lines[0].vertices[0].a, 0.5f);
    EXPECT_FLOAT_EQ(lines.back().vertices[0].g, 0.0f);
    expectDrawingConventions("drawHighlightedLine");

    // Feedback mode rasterizes nothing, so the line is drawn a second time to get pixels to read.
    drawHighlightedLine(a, b);
    readBack();
    // Along the line the dashes alternate with the blended band.
    int black = 0, band = 0;
    int px0, px1, py;
    worldToPixel(0.1f, 0.5f, &px0, &py);
    worldToPixel(0.9f, 0.5f, &px1, &py);
    // Two pixels are left out at each end, so the count does not depend on how the line's ends are
    // rasterized.
    for (int px = px0 + 2; px < px1 - 2; px++) {
        const RGB c = pixel(px, py);
        if (c == kBlack) black++;
        // At alpha 0.5 over white, a channel of 0.5 becomes 0.75, or 191 of 255, while full green
        // stays 255.
        if (std::abs(c.r - 191) <= 2 && c.g == 255 && std::abs(c.b - 191) <= 2) band++;  // half over white
    }
    EXPECT_GT(black, 100);
    EXPECT_GT(band, 100);
    // The band is 7 pixels wide.
    int tinted = 0;
    // The scan covers 21 rows around the line, so a band wider than 7 pixels would be noticed as
    // well as a narrower one.
    for (int row = py - 10; row <= py + 10; row++) {
        const RGB c = pixel((px0 + px1) / 2 + 4, row);  // between two dashes
        if (c != kWhite) tinted++;
    }
    EXPECT_EQ(tinted, 7);
}

TEST_F(DrawArrows, HighlightedArrowEndsInAHead) {
    const TilePoint a{0.1f, 0.5f}, b{0.9f, 0.5f};
    auto records = captureFeedback([&] { drawHighlightedArrow(a, b); });
    auto heads = only(records, false);
    ASSERT_EQ(heads.size(), 1u);
    expectPoint(heads[0].vertices[1], 0.9, 0.5, "head at b");
    // The head's side is measured from corner to tip. It is half of view_cm_scale here, against a
    // whole one for the isometry arrow.
    EXPECT_NEAR(length(heads[0].vertices[0], heads[0].vertices[1]), view_cm_scale / 2, 1e-4);
    expectDrawingConventions("drawHighlightedArrow");
}

TEST_F(DrawArrows, ExtendedLineReachesJustPastTheRectangleOnTheLatticeOfSteps) {
    const float rect[4] = {0.05f, 0.05f, 0.95f, 0.95f};
    const TilePoint a{0.4f, 0.5f}, b{0.5f, 0.5f};
    // The step is b - a = 0.1 along x. Forward from 0.5, the point 0.9 is still inside 0.95, so
    // the line goes on to 1.0. Backward from 0.4, 0.1 is still inside 0.05, so it ends at 0.0.
    auto lines = captureFeedback([&] { drawExtendedHighlightedLine(a, b, rect); });
    ASSERT_GE(countLines(lines), 1);
    // Steps of 0.1 from b forward and from a back, until outside (strictly).
    expectPoint(lines[0].vertices[0], 0.0, 0.5, "back end");
    expectPoint(lines[0].vertices[1], 1.0, 0.5, "front end");
    // Points as close as a fifth of view_cm_scale give no line at all, where a pair 0.1 apart was
    // extended to the rectangle.
    const TilePoint c{0.5f + view_cm_scale / 5, 0.5f};
    EXPECT_TRUE(captureFeedback([&] { drawExtendedHighlightedLine(b, c, rect); }).empty());
    expectDrawingConventions("drawExtendedHighlightedLine");
}

TEST_F(DrawArrows, IsometryArrowDrawsUpToTheFraction) {
    const float u = view_cm_scale;
    const TilePoint a{0.2f, 0.5f}, b{0.8f, 0.5f};
    auto records = captureFeedback([&] { drawIsometryArrow(a, b, 0.5f, false); });
    auto lines = only(records, true);
    ASSERT_GE(lines.size(), 2u);
    // P is the point at the fraction: 0.2 + 0.5 * 0.6 = 0.5. The solid line is drawn after the
    // other lines, so it is the last one captured.
    expectPoint(lines.back().vertices[1], 0.5, 0.5, "solid line to P");
    auto head = only(records, false);
    ASSERT_EQ(head.size(), 1u);
    expectPoint(head[0].vertices[1], 0.5, 0.5, "head at P");
    EXPECT_NEAR(length(head[0].vertices[0], head[0].vertices[1]), u, 1e-4);
    expectDrawingConventions("drawIsometryArrow");

    // With the flip the head turns over: at t = 0.5 it has no width.
    auto flipped = captureFeedback([&] { drawIsometryArrow(a, b, 0.5f, true); });
    auto polys = only(flipped, false);
    ASSERT_FALSE(polys.empty());
    expectDrawingConventions("flipping drawIsometryArrow");
}

TEST_F(DrawArrows, FlippingHeadNarrowsToNothingHalfWayAndLeavesARibbon) {
    const float h = 0.1f;
    const TilePoint a{0.2f, 0.5f}, b{0.8f, 0.5f};
    // t = 0: full head, no ribbon.
    auto start = captureFeedback([&] { drawFlippingArrowHead(a, b, h, false, 0); });
    ASSERT_EQ(countLines(start), 2);
    // At t = 0 the tip is at a. The corners lie h = 0.1 behind it and h / 2 = 0.05 to either side,
    // hence (0.1, 0.45).
    expectPoint(start[0].vertices[0], 0.1, 0.45, "right corner at half width");
    expectPoint(start[0].vertices[1], 0.2, 0.5, "tip");
    // The head is shaded along its length, from 0.2 in the red channel at the corner to 0.8 at the
    // tip.
    EXPECT_NEAR(start[0].vertices[0].r, 0.2f, 1e-6);
    EXPECT_NEAR(start[0].vertices[1].r, 0.8f, 1e-6);
    expectDrawingConventions("drawFlippingArrowHead");
    // t = 0.25: a ribbon of 25 quads, the head narrowed by cos(pi / 4).
    auto quarter = captureFeedback([&] { drawFlippingArrowHead(a, b, h, false, 0.25f); });
    auto ribbon = only(quarter, false);
    // A lower bound, not an exact count, leaves room for a quad that comes back as more than one
    // polygon.
    EXPECT_GE(ribbon.size(), 25u);
    auto head = only(quarter, true);
    ASSERT_EQ(head.size(), 2u);
    // The tip has moved to 0.2 + 0.25 * 0.6 = 0.35. The half width 0.05 shrinks by cos(45 degrees)
    // to about 0.035, so the right corner is near (0.25, 0.465).
    const double w = h / 2 * std::cos(M_PI * 0.25);
    expectPoint(head[0].vertices[0], 0.35 - h, 0.5 - w, "narrowed right corner");
    // t = 0.5: the head is a line.
    auto half = captureFeedback([&] { drawFlippingArrowHead(a, b, h, true, 0.5f); });
    // The ribbon's polygons are captured along with the head. The head is picked out as a triangle
    // whose middle vertex is at the tip, x = 0.5; there cos(90 degrees) = 0 brings both corners to
    // the same y.
    for (const auto& r : only(half, false)) {
        if (r.vertices.size() == 3 && std::fabs(r.vertices[1].x - 0.5) < 1e-5) {
            EXPECT_NEAR(r.vertices[0].y, r.vertices[2].y, 1e-5);
        }
    }
}

TEST_F(DrawArrows, AngleSectorIsAProtractorOfFifteenDegreeSteps) {
    const TilePoint c{0.5f, 0.5f}, s{0.7f, 0.5f};
    int answer = 0;
    auto records = captureFeedback([&] { answer = drawAngleSector(c, s, -90, kRedRGB, kTranslucentBlue, 2); });
    // The sweep is passed as -90, but the answer is its size without the sign.
    EXPECT_EQ(answer, 90);
    auto lines = only(records, true);
    // Loop through C, P0 .. P6 (8 sides), then 5 ticks.
    ASSERT_EQ(lines.size(), 8u + 5u);
    for (int i = 1; i <= 6; i++) {
        const auto& p = lines[i].vertices[1];
        const double a = std::atan2(p.y - 0.5, p.x - 0.5) * 180 / M_PI;
        EXPECT_NEAR(a, -15.0 * i, 1e-3) << "P" << i;
    }
    // Ticks stand at the inner steps only. Odd steps reach in to 0.8 of the radius and even ones
    // to 0.6, so with radius 0.2 they are 0.04 and 0.08 long.
    const double fractions[5] = {0.8, 0.6, 0.8, 0.6, 0.8};
    for (int i = 0; i < 5; i++) {
        const auto& tick = lines[8 + i];
        EXPECT_NEAR(length(tick.vertices[0], tick.vertices[1]), 0.2 * (1 - fractions[i]), 1e-5) << "tick " << i + 1;
    }
    EXPECT_EQ(countRecords(records, GL_POLYGON_TOKEN), 0);  // mode 2: not filled
    expectDrawingConventions("drawAngleSector");

    auto filled = captureFeedback([&] { drawAngleSector(c, s, 180, kRedRGB, kTranslucentBlue, 1); });
    EXPECT_EQ(countRecords(filled, GL_POLYGON_TOKEN), 12);
    // Each of the 12 triangles has area 0.5 * r * r * sin(15 degrees), with r * r = 0.04, which
    // makes about 0.062 together.
    EXPECT_NEAR(polygonArea(filled), 12 * 0.5 * 0.04 * std::sin(M_PI / 12), 1e-5);
    // Ticks at 90 degrees (i = 6) reach in to 0.2 of the radius.
    auto ticks = only(filled, true);
    // A sweep of 180 has points P0 to P12. With C they close a loop of 14 sides, and the 11 inner
    // steps carry ticks.
    ASSERT_EQ(ticks.size(), 14u + 11u);
    EXPECT_NEAR(length(ticks[14 + 5].vertices[0], ticks[14 + 5].vertices[1]), 0.2 * 0.8, 1e-5);
    // Index 14 + 3 is step 4, at 60 degrees. It reaches in to 0.4 of the radius, where step 4 of
    // the 90 degree sweep stopped at 0.6, so a tick's length does not follow from its step number
    // alone.
    EXPECT_NEAR(length(ticks[14 + 3].vertices[0], ticks[14 + 3].vertices[1]), 0.2 * 0.6, 1e-5);

    auto plain = captureFeedback([&] { drawAngleSector(c, s, 120, kRedRGB, kTranslucentBlue, 0); });
    // Mode 0 has no ticks: 8 steps give 9 points, and with C a loop of 10 sides.
    EXPECT_EQ(countLines(plain), 10);
}

TEST_F(DrawArrows, TurnSectorHasArrowHeadsAtBothEnds) {
    const TilePoint c{0.5f, 0.5f}, s{0.7f, 0.5f};
    auto records = captureFeedback([&] { drawTurnSector(c, s, 60, kRedRGB); });
    // Four steps of 15 degrees give 5 points, and with C a loop of 6 sides. No ticks are drawn.
    EXPECT_EQ(countLines(records), 6);
    auto heads = only(records, false);
    ASSERT_EQ(heads.size(), 2u);
    expectPoint(heads[0].vertices[1], 0.7, 0.5, "head at the start");
    expectPoint(heads[1].vertices[1], 0.5 + 0.2 * std::cos(M_PI / 3), 0.5 + 0.2 * std::sin(M_PI / 3),
                "head at the end");
    expectDrawingConventions("drawTurnSector");
    // Below 15 degrees there is no step: the outline only, no heads.
    auto small = captureFeedback([&] { drawTurnSector(c, s, 10, kRedRGB); });
    EXPECT_EQ(countRecords(small, GL_POLYGON_TOKEN), 0);
}

TEST_F(DrawArrows, FansFollowAnEllipseOrACircleThroughThePoint) {
    const TilePoint c{0.5f, 0.5f}, p{0.7f, 0.5f};
    auto ellipse = captureFeedback([&] { drawEllipseFan(c, p, 4, kRedRGB, kTranslucentBlue); });
    auto rim = only(ellipse, true);
    ASSERT_EQ(rim.size(), 5u);
    expectPoint(rim[0].vertices[0], 0.7, 0.5, "P0 = P");
    // The second radius is 0.6 * 0.2 = 0.12, so a quarter turn from P reaches (0.5, 0.62).
    expectPoint(rim[0].vertices[1], 0.5, 0.5 + 0.6 * 0.2, "quarter turn at 0.6 of the radius");
    // The four triangles of the fan each have area 0.5 * 0.2 * 0.12 = 0.012.
    EXPECT_NEAR(polygonArea(ellipse), 2 * 0.2 * 0.12, 1e-5);
    expectDrawingConventions("drawEllipseFan");
    auto circle = captureFeedback([&] { drawCircleFan(c, p, 36, kRedRGB, kTranslucentBlue); });
    for (const auto& r : only(circle, true)) EXPECT_NEAR(std::hypot(r.vertices[0].x - 0.5, r.vertices[0].y - 0.5), 0.2, 1e-5);
    expectDrawingConventions("drawCircleFan");
}

TEST_F(DrawArrows, RulerBandLiesOnTheSameSideWhicheverWayTheEndsAreGiven) {
    const float u = view_cm_scale;
    const TilePoint a{0.2f, 0.5f}, b{0.6f, 0.7f};
    auto forward = captureFeedback([&] { drawRulerBand(a, b, 0.05f, 0.01f, 0, kRedRGB, kTranslucentBlue, true, 1, false); });
    auto backward = captureFeedback([&] { drawRulerBand(b, a, 0.05f, 0.01f, 0, kRedRGB, kTranslucentBlue, true, 1, false); });
    // Averages the polygon vertices to find the band's middle. For a rectangle this holds even if
    // it arrives as two triangles, since the doubled corners are opposite each other.
    auto quadOf = [](const std::vector<FeedbackRecord>& r) {
        double cx = 0, cy = 0;
        int n = 0;
        for (const auto& q : only(r, false))
            for (const auto& v : q.vertices) cx += v.x, cy += v.y, n++;
        return std::make_pair(cx / n, cy / n);
    };
    EXPECT_NEAR(quadOf(forward).first, quadOf(backward).first, 1e-4);
    EXPECT_NEAR(quadOf(forward).second, quadOf(backward).second, 1e-4);
    // The band runs 0.01 past each end: 0.447 + 0.02 long and 0.05 wide, about 0.0234 in area.
    EXPECT_NEAR(polygonArea(forward), 0.05 * (std::hypot(0.4, 0.2) + 0.02), 1e-5);
    // Ticks every u / 2, alternately half and a quarter of the band wide.
    const int m = (int)(std::hypot(0.4f, 0.2f) / (u / 2));
    auto lines = only(forward, true);
    // Four sides of the band come first, then m + 1 ticks, because the one at the starting end
    // counts too.
    ASSERT_EQ(lines.size(), 4u + m + 1);
    expectPoint(lines[4].vertices[0], 0.6, 0.7, "ticks start at B with direction 1");
    EXPECT_NEAR(length(lines[4].vertices[0], lines[4].vertices[1]), 0.025, 1e-5);
    EXPECT_NEAR(length(lines[5].vertices[0], lines[5].vertices[1]), 0.0125, 1e-5);
    expectDrawingConventions("drawRulerBand");
    // Centring changes the position only: the middle of the band moves onto the middle of AB,
    // (0.4, 0.6), instead of lying to one side of it.
    auto centred = captureFeedback([&] { drawRulerBand(a, b, 0.05f, 0.01f, 0, kRedRGB, kTranslucentBlue, true, 0, true); });
    auto c = quadOf(centred);
    EXPECT_NEAR(c.first, 0.4, 1e-4);  // the band straddles the segment's middle
    EXPECT_NEAR(c.second, 0.6, 1e-4);
    expectPoint(only(centred, true)[4].vertices[0], 0.2, 0.5, "direction 0 starts at A");
}
