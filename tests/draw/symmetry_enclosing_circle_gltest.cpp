// Drawing the smallest enclosing circle: the circle outline, the triangle
// overlay with its labels and iteration count, and the circle of a tile's
// outline.
#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/EnclosingCircle.h"
#include "draw/TileDrawingTestHelpers.h"
#include "support/GLTestWindow.h"

using namespace testing_support;

// Captures what the circle drawing functions emit and compares it with hand-worked geometry or
// with a direct call of the search. Line records are sorted by position and vertex colour, and
// text is counted as one bitmap record per character. The output arguments start with values that
// no correct result would give, which shows whether a call wrote to them. Each test ends by
// checking the drawing conventions for the function it exercised.
class EnclosingCircleDrawing : public GLTest {};

TEST_F(EnclosingCircleDrawing, CircleOutlineTakesAWholeDegreeStepWithNFrom3To360) {
    // n is held to 3..360 and the step is 360 / n cut to whole degrees. For n = 7 the step is 51,
    // so points fall at 0, 51, ... 357, which makes 8 and not 7; 1000 becomes 360 with a step of
    // 1.
    const struct {
        int n, points;
    } cases[] = {{0, 3}, {-4, 3}, {2, 3}, {36, 36}, {7, 8}, {360, 360}, {1000, 360}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        auto records = captureFeedback([&] { drawCircleOutline(0.5f, 0.5f, 0.2f, c.n); });
        EXPECT_EQ(countLines(records), c.points);
        for (const auto& r : records)
            for (const auto& v : r.vertices) EXPECT_NEAR(std::hypot(v.x - 0.5, v.y - 0.5), 0.2, 1e-4);
        // Guards the index into records[0], since an empty capture would pass the loop above
        // unnoticed.
        ASSERT_FALSE(records.empty());
        EXPECT_NEAR(records[0].vertices[0].x, 0.7, 1e-4);  // angle 0 first
    }
    expectDrawingConventions("drawCircleOutline");
}

TEST_F(EnclosingCircleDrawing, OverlayShowsTheTriangleLabelsIterationsAndCircle) {
    // The base runs from 0.3 to 1.3 and the apex is 0.25 above its middle, inside the circle on
    // the base as diameter. The result is therefore centre (0.8, 0.5) and radius 0.5.
    const TilePoint points[] = {{0.3f, 0.5f}, {1.3f, 0.5f}, {0.8f, 0.75f}};
    TilePoint centre{-1, -1};
    float radius = -1;
    auto records = captureFeedback([&] {
        EXPECT_TRUE(smallestEnclosingCircle(points, 3, centre, radius, 100));
    });
    expectDrawingConventions("smallestEnclosingCircle");
    EXPECT_NEAR(centre.h, 0.8, 1e-6);
    EXPECT_NEAR(centre.v, 0.5, 1e-6);
    EXPECT_NEAR(radius, 0.5, 1e-6);
    int circle = 0, red = 0, green = 0, blue = 0;
    for (const auto& r : records) {
        if (!r.isLine()) continue;
        const auto& v = r.vertices[0];
        // A black first vertex marks a piece of the circle; the three sides of the triangle are
        // told apart below by the colour of their first vertex.
        if (v.r == 0 && v.g == 0 && v.b == 0) {
            circle++;
            EXPECT_NEAR(std::hypot(v.x - 0.8, v.y - 0.5), 0.5, 1e-4);
        }
        red += v.r == 1 && v.g == 0;
        green += v.g == 1 && v.r == 0;
        blue += v.b == 1 && v.r == 0;
    }
    EXPECT_EQ(circle, 36);
    EXPECT_EQ(red, 1);
    EXPECT_EQ(green, 1);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(countRecords(records, GL_BITMAP_TOKEN), 3) << "P, Q and R";

    // The iteration count is written far up and left, at (-5, -4.9): seen
    // through a projection wide enough to hold it.
    glMatrixMode(GL_PROJECTION);
    // The projection is saved and put back after the capture, so the wide view does not leak into
    // later drawing.
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(-6, 2, 2, -6);
    glMatrixMode(GL_MODELVIEW);
    auto wide = captureFeedback([&] { smallestEnclosingCircle(points, 3, centre, radius, 100); });
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // "Iterations = 1" has 14 characters including spaces, so with the three labels 17 bitmaps are
    // expected.
    EXPECT_EQ(countRecords(wide, GL_BITMAP_TOKEN), 3 + (int)std::string("Iterations = 1").size());
}

TEST_F(EnclosingCircleDrawing, NoCircleLeavesTheRadiusAlone) {
    // The first triangle has an obtuse corner to replace: one iteration is
    // not enough.
    const TilePoint points[] = {{0.1f, 0.2f}, {0.6f, 0.2f}, {1.1f, 0.25f}};
    // Values the search would not produce here, so an output written in spite of the failure shows
    // up.
    TilePoint centre{7, 7};
    float radius = 9;
    auto records = captureFeedback([&] { EXPECT_FALSE(smallestEnclosingCircle(points, 3, centre, radius, 1)); });
    EXPECT_EQ(radius, 9);
    EXPECT_EQ(centre.h, 7);
    EXPECT_EQ(countRecords(records, GL_BITMAP_TOKEN), 3);  // the triangle's labels only
    float none = 5;
    captureFeedback([&] { EXPECT_FALSE(drawEnclosingCircle(nullptr, none)); });
    EXPECT_EQ(none, 5);
    expectDrawingConventions("smallestEnclosingCircle");
}

TEST_F(EnclosingCircleDrawing, TileOutlineIsJudgedByItsFirst600Points) {
    auto tile = tile_drawing_test::makeTile(4010);
    ASSERT_TRUE(tile);
    tile_drawing_test::makeWavyEdges(*tile, 200, 0.05f);
    // The last edge bulges far out; nothing re-derives it from the others.
    CTileGeometry& key = tile->m_masterTile;
    key.edges[3][100].h -= 0.3f;
    tile->m_bGeometryChanged = 0;
    std::vector<TilePoint> all;
    // Points are gathered edge by edge with 200 on each, so the first 600 are edges 0 to 2 and the
    // moved point sits at index 700.
    for (int e = 0; e < key.numberEdges; e++)
        for (int k = 0; k < key.edgePointCount[e]; k++) all.push_back(key.edges[e][k]);
    ASSERT_EQ(all.size(), 800u);
    const EnclosingCircle first = findEnclosingCircle(all.data(), 600, 100);
    const EnclosingCircle whole = findEnclosingCircle(all.data(), 800, 100);
    ASSERT_TRUE(first.found && whole.found);
    // If both circles had the same radius, the comparison below could not tell a 600-point search
    // from one over the full outline.
    ASSERT_GT(std::fabs(whole.radius - first.radius), 1e-3) << "the last edge must matter";
    float radius = 0;
    captureFeedback([&] { EXPECT_TRUE(drawEnclosingCircle(tile.get(), radius)); });
    // Compared exactly, because the drawing must arrive at the same float as the direct search
    // over those 600 points.
    EXPECT_EQ(radius, first.radius);
    expectDrawingConventions("drawEnclosingCircle");
}
