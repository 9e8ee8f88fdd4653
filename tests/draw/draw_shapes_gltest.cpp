// Rectangles, markers, polygon fills, discs, ellipses, arcs and sparks.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/DrawDiscs.h"
#include "draw/DrawShapes.h"
#include "support/GLTestWindow.h"

using namespace testing_support;

namespace {

const float kRedRGB[3] = {1, 0, 0};
const float kGreenRGB[3] = {0, 1, 0};
const float kBlueRGB[3] = {0, 0, 1};

// Keeps either the lines or the polygons of a capture, in drawing order, so that a shape's outline
// and its fill can be checked apart.
std::vector<FeedbackRecord> only(const std::vector<FeedbackRecord>& records, bool lines) {
    std::vector<FeedbackRecord> out;
    for (const auto& r : records)
        if (lines ? r.isLine() : r.token == GL_POLYGON_TOKEN) out.push_back(r);
    return out;
}

void expectPoint(const FeedbackVertex& v, float x, float y, const char* what) {
    EXPECT_NEAR(v.x, x, 2e-5) << what;
    EXPECT_NEAR(v.y, y, 2e-5) << what;
}

void expectColour(const FeedbackVertex& v, float r, float g, float b, const char* what) {
    EXPECT_FLOAT_EQ(v.r, r) << what;
    EXPECT_FLOAT_EQ(v.g, g) << what;
    EXPECT_FLOAT_EQ(v.b, b) << what;
}

// The distinct vertices of a line loop or strip, in drawing order.
std::vector<FeedbackVertex> chain(const std::vector<FeedbackRecord>& lines) {
    // Takes the start of each line and the end of the last. This works when each line starts where
    // the one before ended. A closed loop of four sides gives five vertices, the last equal to the
    // first; no lines give none.
    std::vector<FeedbackVertex> out;
    for (const auto& r : lines) out.push_back(r.vertices[0]);
    if (!lines.empty()) out.push_back(lines.back().vertices[1]);
    return out;
}

double angleOf(const FeedbackVertex& v, float cx, float cy) {
    // atan2 answers between -180 and 180, so 306 degrees arrives as -54 and is raised by 360. The
    // limit is -0.5, not 0, so that a point at 0 degrees with a tiny negative rounding error does
    // not become 360.
    double a = std::atan2(v.y - cy, v.x - cx) * 180 / M_PI;
    return a < -0.5 ? a + 360 : a;
}

}  // namespace

class DrawShapes : public GLTest {};

TEST_F(DrawShapes, RectanglesDrawTheirCornersInOrderAndLeaveBlack) {
    auto filled = captureFeedback([] { drawFilledRect(0.1f, 0.2f, 0.5f, 0.4f, kRedRGB); });
    EXPECT_NEAR(polygonArea(filled), 0.4 * 0.2, 1e-5);
    expectColour(filled[0].vertices[0], 1, 0, 0, "fill colour");
    expectDrawingConventions("drawFilledRect");

    auto outline = captureFeedback([] { drawRectOutline(0.1f, 0.2f, 0.5f, 0.4f, kGreenRGB); });
    auto corners = chain(outline);
    ASSERT_EQ(corners.size(), 5u);
    expectPoint(corners[0], 0.1f, 0.4f, "(x0, y1) first");
    expectPoint(corners[1], 0.5f, 0.4f, "(x1, y1)");
    expectPoint(corners[2], 0.5f, 0.2f, "(x1, y0)");
    expectPoint(corners[3], 0.1f, 0.2f, "(x0, y0)");
    expectPoint(corners[4], 0.1f, 0.4f, "closed");
    expectColour(corners[0], 0, 1, 0, "outline colour");
    expectDrawingConventions("drawRectOutline");

    auto crossed = captureFeedback([] { drawCrossedRect(0.1f, 0.2f, 0.5f, 0.4f, kBlueRGB); });
    ASSERT_EQ(countLines(crossed), 6);
    expectPoint(crossed[4].vertices[0], 0.1f, 0.4f, "first diagonal");
    expectPoint(crossed[4].vertices[1], 0.5f, 0.2f, "first diagonal");
    expectPoint(crossed[5].vertices[0], 0.1f, 0.2f, "second diagonal");
    expectPoint(crossed[5].vertices[1], 0.5f, 0.4f, "second diagonal");
    expectDrawingConventions("drawCrossedRect");

    const float rect[4] = {0.1f, 0.2f, 0.5f, 0.4f};
    // Red is made current first, so a black outline shows that the function sets its own colour.
    glColor3f(1, 0, 0);
    auto black = chain(captureFeedback([&] { drawRectOutlineBlack(rect); }));
    ASSERT_EQ(black.size(), 5u);
    // This outline starts at (x0, y0), while drawRectOutline starts at (x0, y1).
    expectPoint(black[0], 0.1f, 0.2f, "(x0, y0) first");
    expectPoint(black[1], 0.5f, 0.2f, "(x1, y0)");
    expectColour(black[0], 0, 0, 0, "black outline");
}

TEST_F(DrawShapes, TranslucentRectBlendsOnlyWhileItDraws) {
    const float rect[4] = {0.1f, 0.1f, 0.3f, 0.3f};
    const float halfRed[4] = {1, 0, 0, 0.5f};
    // Blending shows in pixels and not in feedback records, so this one is drawn to the window and
    // read back.
    drawTranslucentRect(rect, halfRed);
    expectDrawingConventions("drawTranslucentRect");
    readBack();
    const RGB c = worldPixel(0.2f, 0.2f);
    EXPECT_EQ(c.r, 255);
    // Half of red over white leaves red at 255 and brings green and blue to 127.5, which may round
    // either way.
    EXPECT_NEAR(c.g, 128, 1);
    EXPECT_NEAR(c.b, 128, 1);
}

TEST_F(DrawShapes, MarkersAreWhiteOrBlackInsideABlackOutline) {
    auto diamond = captureFeedback([] { drawDiamond(0.5f, 0.5f, 0.1f, 0.05f); });
    auto fill = only(diamond, false);
    ASSERT_FALSE(fill.empty());
    expectColour(fill[0].vertices[0], 1, 1, 1, "diamond fill");
    // The sizes passed are half diagonals, so the area is 2 * 0.1 * 0.05 = 0.01.
    EXPECT_NEAR(polygonArea(diamond), 2 * 0.1 * 0.05, 1e-6);
    auto rim = chain(only(diamond, true));
    // Four sides give five chained vertices, because the loop's first corner comes again at the
    // end.
    ASSERT_EQ(rim.size(), 5u);
    expectPoint(rim[0], 0.4f, 0.5f, "left corner first");
    expectPoint(rim[1], 0.5f, 0.45f, "then (x, y - h)");
    expectColour(rim[0], 0, 0, 0, "diamond outline");
    expectDrawingConventions("drawDiamond");

    for (bool white : {true, false}) {
        auto square = captureFeedback([&] { drawSquareMarker(0.5f, 0.5f, 0.02f, white); });
        auto f = only(square, false);
        ASSERT_FALSE(f.empty());
        const float level = white ? 1.0f : 0.0f;
        expectColour(f[0].vertices[0], level, level, level, "square fill");
        // The size passed is half a side: 0.02 gives a square of side 0.04.
        EXPECT_NEAR(polygonArea(square), 0.04 * 0.04, 1e-6);
        auto loop = chain(only(square, true));
        ASSERT_EQ(loop.size(), 5u);
        expectPoint(loop[0], 0.48f, 0.48f, "(x - s, y - s) first");
        expectPoint(loop[1], 0.52f, 0.48f, "then (x + s, y - s)");
        expectDrawingConventions("drawSquareMarker");
    }
}

TEST_F(DrawShapes, CrossUsesTheCurrentColour) {
    // drawCross takes no colour argument, so the blue set here has to show up in the captured
    // vertices.
    glColor3f(0, 0, 1);
    auto cross = captureFeedback([] { drawCross(0.5f, 0.5f, 0.1f); });
    ASSERT_EQ(countLines(cross), 2);
    expectPoint(cross[0].vertices[0], 0.4f, 0.5f, "horizontal");
    expectPoint(cross[1].vertices[1], 0.5f, 0.6f, "vertical");
    expectColour(cross[0].vertices[0], 0, 0, 1, "current colour");
}

TEST_F(DrawShapes, PolygonFillsAndTheTriangulatedFillOfAConcaveOutline) {
    // A concave arrow shape: a plain GL_POLYGON cannot fill it correctly.
    const TilePoint shape[7] = {{0.1f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.2f}, {0.9f, 0.5f},
                                {0.5f, 0.8f}, {0.5f, 0.6f}, {0.1f, 0.6f}};
    // The fill is checked in pixels because the number and shape of the triangles are the
    // tessellator's choice. What matters is which points are covered.
    fillPolygonTriangulated(7, shape, kRedRGB);
    expectDrawingConventions("fillPolygonTriangulated");
    readBack();
    const RGB red{255, 0, 0};
    EXPECT_EQ(worldPixel(0.2f, 0.5f), red);   // the shaft
    EXPECT_EQ(worldPixel(0.7f, 0.5f), red);   // the head
    EXPECT_EQ(worldPixel(0.55f, 0.3f), red);  // a barb
    // This point and the next lie beside the shaft, behind the two barbs, where a fill that
    // ignored the concave corners could spill over.
    EXPECT_EQ(worldPixel(0.3f, 0.3f), kWhite);
    EXPECT_EQ(worldPixel(0.3f, 0.7f), kWhite);

    window().clearToWhite();
    const TilePoint triangle[3] = {{0.1f, 0.1f}, {0.3f, 0.1f}, {0.1f, 0.3f}};
    auto convex = captureFeedback([&] { fillPolygon(3, triangle, kGreenRGB); });
    // A right triangle with legs of 0.2 has area 0.02.
    EXPECT_NEAR(polygonArea(convex), 0.02, 1e-6);
    expectColour(convex[0].vertices[0], 0, 1, 0, "fillPolygon colour");
    expectDrawingConventions("fillPolygon");
}

TEST_F(DrawShapes, RefusedPolygonIsReportedAndLeftUnfilled) {
    // The sides from (0.1, 0.1) to (0.5, 0.5) and from (0.5, 0.1) to (0.1, 0.5) cross at (0.3,
    // 0.3), where the outline has no vertex.
    const TilePoint bowTie[4] = {{0.1f, 0.1f}, {0.5f, 0.5f}, {0.5f, 0.1f}, {0.1f, 0.5f}};
    // The refusal is reported on standard output, so the capture has to start before the call and
    // is ended by fetching the text.
    testing::internal::CaptureStdout();
    auto records = captureFeedback([&] { fillPolygonTriangulated(4, bowTie, kRedRGB); });
    const std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the output begins with the message.
    EXPECT_EQ(out.rfind("An exception occurred. ", 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
    // The polygon is refused as a whole: no part of it is drawn before the crossing is noticed.
    EXPECT_TRUE(records.empty());
    expectDrawingConventions("refused fillPolygonTriangulated");
}

TEST_F(DrawShapes, TableGridDrawsEveryRowAndColumnLine) {
    const float xs[4] = {0.1f, 0.2f, 0.35f, 0.5f};
    const float ys[3] = {0.1f, 0.2f, 0.3f};
    // Two rows need three y values and three columns need four x values, one more than the counts
    // passed, because the arrays hold the lines and not the cells.
    auto grid = captureFeedback([&] { drawTableGrid(xs, ys, 3, 2, kBlueRGB, 3); });
    ASSERT_EQ(countLines(grid), 3 + 4);
    expectPoint(grid[1].vertices[0], 0.1f, 0.2f, "row 1 from x[0]");
    expectPoint(grid[1].vertices[1], 0.5f, 0.2f, "row 1 to x[nc]");
    expectPoint(grid[5].vertices[0], 0.35f, 0.1f, "column 2 from y[0]");
    expectPoint(grid[5].vertices[1], 0.35f, 0.3f, "column 2 to y[nr]");
    expectDrawingConventions("drawTableGrid");
}

class DrawDiscs : public GLTest {};

TEST_F(DrawDiscs, SevenSegmentDiscStepsByWholeDegrees) {
    auto disc = captureFeedback([] { drawOutlinedDisc(0.5f, 0.5f, 0.2f, 7, true); });
    auto rim = chain(only(disc, true));
    // Seven points, and the first one again where the loop closes.
    ASSERT_EQ(rim.size(), 8u);
    for (int i = 0; i < 7; i++) {
        // 360 / 7 is cut to 51 whole degrees, so the points stand at 0, 51, 102 and so on.
        EXPECT_NEAR(angleOf(rim[i], 0.5f, 0.5f), 51.0 * i, 1e-3) << "point " << i;
        EXPECT_NEAR(std::hypot(rim[i].x - 0.5, rim[i].y - 0.5), 0.2, 1e-5);
    }
    // The loop closes from 306 degrees back to 0: a longer last side.
    const double side = std::hypot(rim[1].x - rim[0].x, rim[1].y - rim[0].y);
    const double last = std::hypot(rim[7].x - rim[6].x, rim[7].y - rim[6].y);
    // The closing side spans 54 degrees against 51 for the others: about 0.1816 against 0.1722, a
    // ratio of 1.054. Equal steps of 360 / 7 would fail this check.
    EXPECT_GT(last, side * 1.05);
    auto fill = only(disc, false);
    ASSERT_FALSE(fill.empty());
    expectColour(fill[0].vertices[0], 1, 1, 1, "white fill");
    expectColour(rim[0], 0, 0, 0, "black outline");
    expectDrawingConventions("drawOutlinedDisc");
}

TEST_F(DrawDiscs, CirclePointsAreCachedPerCountAndRadius) {
    const float rgba[4] = {0, 0, 1, 1};
    // Pairs each table's counter with a call that uses that table. The segment count is fixed at
    // 12 in every call, so the radius is all that varies.
    struct Case {
        DiscCache cache;
        std::function<void(float r)> draw;
    };
    const std::vector<Case> cases = {
        {kOutlinedDiscCache, [](float r) { drawOutlinedDisc(0.5f, 0.5f, r, 12, false); }},
        {kColoredDiscCache, [](float r) { drawColoredDisc(0.5f, 0.5f, r, 12, kRedRGB, kGreenRGB); }},
        {kRGBADiscCache, [&](float r) { drawDiscRGBA(0.5f, 0.5f, r, 12, rgba); }},
        {kShadedDiscCache, [&](float r) { drawShadedDisc(0.5f, 0.5f, r, 12, rgba, rgba); }},
    };
    for (const Case& c : cases) {
        // The first draw fills the table before the counter is read, so the result does not depend
        // on what earlier tests drew.
        c.draw(0.123f);
        const int before = getDiscCacheComputations(c.cache);
        c.draw(0.123f);
        EXPECT_EQ(getDiscCacheComputations(c.cache), before) << "same count and radius reuse the table";
        c.draw(0.124f);
        EXPECT_EQ(getDiscCacheComputations(c.cache), before + 1) << "another radius recomputes";
        expectDrawingConventions("disc");
    }
    // The tables are separate: the outlined disc's table did not change
    // while the others were drawn.
    const int outlined = getDiscCacheComputations(kOutlinedDiscCache);
    drawOutlinedDisc(0.5f, 0.5f, 0.124f, 12, false);
    EXPECT_EQ(getDiscCacheComputations(kOutlinedDiscCache), outlined);
}

TEST_F(DrawDiscs, ColouredDiscsStartHalfAStepAroundAndStopAt36Segments) {
    auto disc = captureFeedback([] { drawColoredDisc(0.5f, 0.5f, 0.2f, 4, kRedRGB, kGreenRGB); });
    auto rim = chain(only(disc, true));
    ASSERT_EQ(rim.size(), 5u);
    // Four segments make a step of 90 degrees, and half of that is 45, so the square stands with
    // its sides level.
    EXPECT_NEAR(angleOf(rim[0], 0.5f, 0.5f), 45, 1e-3);
    expectColour(rim[0], 1, 0, 0, "outline colour");
    auto fill = only(disc, false);
    ASSERT_FALSE(fill.empty());
    expectColour(fill[0].vertices[0], 0, 1, 0, "fill colour");
    EXPECT_NEAR(polygonArea(disc), 2 * 0.2 * 0.2, 1e-5);  // a square of diagonal 0.4
    expectDrawingConventions("drawColoredDisc");

    auto many = captureFeedback([] { drawColoredDisc(0.5f, 0.5f, 0.2f, 100, kRedRGB, kGreenRGB); });
    // A request for 100 segments is held at 36.
    EXPECT_EQ(countLines(many), 36);
    // With no segments, neither the fill nor the outline is drawn.
    EXPECT_TRUE(captureFeedback([] { drawColoredDisc(0.5f, 0.5f, 0.2f, 0, kRedRGB, kGreenRGB); }).empty());
}

TEST_F(DrawDiscs, ShadedDiscFansFromTheCentreColourAndCloses) {
    const float rim[4] = {0, 0, 1, 1};
    const float centre[4] = {1, 1, 0, 1};
    auto fan = captureFeedback([&] { drawShadedDisc(0.5f, 0.5f, 0.2f, 6, rim, centre); });
    // Six rim points make six triangles only if the first point is given again at the end; without
    // it there would be five.
    ASSERT_EQ(countRecords(fan, GL_POLYGON_TOKEN), 6);  // closed by the first rim point
    const FeedbackVertex& c = fan[0].vertices[0];
    expectPoint(c, 0.5f, 0.5f, "fan centre");
    expectColour(c, 1, 1, 0, "centre colour");
    expectColour(fan[0].vertices[1], 0, 0, 1, "rim colour");
    // The last triangle ends exactly where the first one began on the rim, so no gap is left.
    expectPoint(fan[5].vertices[2], fan[0].vertices[1].x, fan[0].vertices[1].y, "closing point");
    expectDrawingConventions("drawShadedDisc");
}

TEST_F(DrawDiscs, EllipsesAndOvalMarkers) {
    glColor3f(0, 0, 1);
    auto ring = chain(captureFeedback([] { drawEllipseAt(0.5f, 0.5f, 0.2f, 0.1f, 4, false); }));
    ASSERT_EQ(ring.size(), 5u);
    expectPoint(ring[0], 0.7f, 0.5f, "a = 0");
    // With four segments, the second point is a quarter turn on and shows the second radius, 0.1.
    expectPoint(ring[1], 0.5f, 0.6f, "a = 90");
    expectColour(ring[0], 0, 0, 1, "current colour");

    auto oval = captureFeedback([] { drawOvalMarker(0.5f, 0.5f, 0.2f, 0.1f, true); });
    // No segment count is passed to the marker: it has 12 sides of its own accord.
    EXPECT_EQ(countLines(oval), 12);
    auto fill = only(oval, false);
    ASSERT_FALSE(fill.empty());
    expectColour(fill[0].vertices[0], 1, 1, 1, "white oval");
    expectDrawingConventions("drawOvalMarker");
}

TEST_F(DrawDiscs, ArcStepsByWholeDegreesUpToTheSweep) {
    glColor3f(1, 0, 0);
    // 90 / 4 = 22 degrees: points at 0, 22, 44, 66 and 88.
    auto arc = chain(captureFeedback([] { drawArc(0.5f, 0.5f, 0.2f, 4, false, 0, 90); }));
    // The next step would be 110, past the sweep, so the arc stops at 88 and not at 90.
    ASSERT_EQ(arc.size(), 5u);
    for (int i = 0; i < 5; i++) EXPECT_NEAR(angleOf(arc[i], 0.5f, 0.5f), 22.0 * i, 1e-3);
    // More segments than degrees still ends (one-degree steps).
    auto fine = chain(captureFeedback([] { drawArc(0.5f, 0.5f, 0.2f, 10, false, 0, 3); }));
    // 3 / 10 is 0 in whole degrees, and a step of 0 would never reach the end. With a step of one
    // degree the points are 0, 1, 2 and 3.
    EXPECT_EQ(fine.size(), 4u);
    glColor3f(0, 0, 0);
}

TEST_F(DrawDiscs, ArcArrowGoesClockwiseOnScreenAndEndsInAHead) {
    const float u = view_cm_scale;
    // Blue is made current to show that the arc comes out black all the same, unlike drawArc,
    // which is given no colour.
    glColor3f(0, 0, 1);
    auto records = captureFeedback([] { drawArcArrow(0.5f, 0.5f, 0.2f, 3, false, 0, 90); });
    auto lines = only(records, true);
    ASSERT_EQ(lines.size(), 3u);  // 0, 30, 60, 90 degrees
    // (x + r cos a, y - r sin a): 90 degrees is above the centre in world y.
    expectPoint(lines[2].vertices[1], 0.5f, 0.3f, "end of the arc");
    expectColour(lines[0].vertices[0], 0, 0, 0, "black arc");
    auto head = only(records, false);
    ASSERT_EQ(head.size(), 1u);
    expectPoint(head[0].vertices[1], 0.5f, 0.3f, "head at the end");
    const double size = std::hypot(head[0].vertices[0].x - 0.5, head[0].vertices[0].y - 0.3);
    // The head's side, from the tip to a corner, is half of view_cm_scale whatever the arc's
    // radius.
    EXPECT_NEAR(size, u / 2, 1e-4);
    expectDrawingConventions("drawArcArrow");

    // At most 99 points.
    auto dense = captureFeedback([] { drawArcArrow(0.5f, 0.5f, 0.2f, 1000, false, 0, 360); });
    // 99 points joined in a strip make 98 lines, far fewer than the 1000 segments asked for.
    EXPECT_EQ(countLines(dense), 98);
    // A step that is not positive becomes 2 degrees: 0, 2, ..., 10.
    auto fallback = captureFeedback([] { drawArcArrow(0.5f, 0.5f, 0.2f, -5, false, 0, 10); });
    // Six points, from 0 to 10 degrees, make five lines.
    EXPECT_EQ(countLines(fallback), 5);
}

TEST_F(DrawDiscs, SparksRunFromAroundTheCentreToIt) {
    const float rgba[4] = {1, 0.5f, 0, 1};
    auto sparks = captureFeedback([&] { drawSparks(0.5f, 0.5f, 0.2f, 25, rgba); });
    ASSERT_EQ(countLines(sparks), 25);
    for (const auto& r : sparks) {
        expectPoint(r.vertices[1], 0.5f, 0.5f, "spark ends at the centre");
        const double length = std::hypot(r.vertices[0].x - 0.5, r.vertices[0].y - 0.5);
        // The outer ends are held to a range and not to fixed places: each spark starts between
        // half the radius and the whole of it, 0.1 to 0.2 from the centre.
        EXPECT_GE(length, 0.1 - 1e-5);
        EXPECT_LE(length, 0.2 + 1e-5);
        expectColour(r.vertices[0], 1, 0.5f, 0, "spark colour");
    }
    expectDrawingConventions("drawSparks");
}
