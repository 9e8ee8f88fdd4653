// GLU-tessellated tile fills, captured primitives and the triangulated fill
// drawn through OpenGL.
#include <GL/glew.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/CGluTessellator.h"
#include "draw/CTileTriangulation.h"
#include "support/GLTestWindow.h"
#include "geometry/TileGeometry.h"

using namespace testing_support;

namespace {

// Builds outlines such as stars, squares and a comb, runs them through the GLU tessellators or
// CTileTriangulation, and judges what comes out. There are two ways to judge: pixels, where the
// shape is drawn in red on white and compared with the outline, and feedback records, which give
// triangle counts, areas and texture coordinates. The pixel checks look at the last picture read
// back, so a test must draw, then call readBack, then check. Tests also capture standard error or
// output around a tessellation, because dropped points and GLU errors are reported there as text.
const RGB kRed{255, 0, 0};

// Counts occurrences of a substring, stepping one character on after each match. Callers pass
// messages with their newline included, so a message cut short is not counted.
int countLinesOf(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) n++;
    return n;
}

// Projects the point onto the line through a and b, then clamps the parameter to 0..1 so that
// beyond either end the distance is to the end point itself. It divides by the squared length, so
// a and b must differ.
double distanceToSegment(double x, double y, const TilePoint& a, const TilePoint& b) {
    const double dx = b.h - a.h, dy = b.v - a.v;
    double t = ((x - a.h) * dx + (y - a.v) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double ex = a.h + t * dx - x, ey = a.v + t * dy - y;
    return std::sqrt(ex * ex + ey * ey);
}

// Even-odd test: counts the sides crossed by a ray running from the point towards larger x, and
// flips the answer at each one.
bool insidePolygon(const std::vector<TilePoint>& p, double x, double y) {
    bool in = false;
    // Here j trails i by one and starts at the last point, so the closing side is tested too. A
    // side counts only when exactly one of its ends has v greater than y; a horizontal side
    // therefore never reaches the division, and a corner level with the ray is not counted twice
    // where the outline passes through it.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].v > y) != (p[j].v > y) &&
            x < (p[j].h - p[i].h) * (y - p[i].v) / (p[j].v - p[i].v) + p[i].h)
            in = !in;
    return in;
}

// Every pixel whose centre lies more than 1.5 pixels inside the polygon must
// be red, every one more than 1.5 pixels outside it white.
void expectFilledExactly(GLTestWindow& w, const std::vector<TilePoint>& corners) {
    // Starts inside out, minimum above maximum, so the first corner sets all four values.
    float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const TilePoint& p : corners) {
        box[0] = std::min(box[0], p.h);
        box[1] = std::min(box[1], p.v);
        box[2] = std::max(box[2], p.h);
        box[3] = std::max(box[3], p.v);
    }
    int x0, y0, x1, y1;
    // The extra 0.02 on every side is about 10 pixels at 512 per unit. Stray fill is looked for
    // only within that border; a test that expects it farther away has to sample there itself.
    worldToPixel(box[0] - 0.02f, box[1] - 0.02f, &x0, &y0);
    worldToPixel(box[2] + 0.02f, box[3] + 0.02f, &x1, &y1);
    // World y grows downward while pixel rows count upward, so the box's smaller y gives the
    // larger row. Without the swap the loop below would not run.
    if (y0 > y1) std::swap(y0, y1);
    const double margin = 1.5 / 512;
    int wrongInside = 0, wrongOutside = 0, inside = 0;
    for (int py = y0; py <= y1; py++)
        for (int px = x0; px <= x1; px++) {
            // Maps the pixel's centre, hence the 0.5, back to world coordinates, where the corners
            // are given.
            const double x = (px + 0.5 - pixel_origin_x) / pixels_per_unit_x;
            const double y = (py + 0.5 - pixel_origin_y) / pixels_per_unit_y;
            double d = 1e9;
            for (size_t i = 0; i < corners.size(); i++)
                d = std::min(d, distanceToSegment(x, y, corners[i], corners[(i + 1) % corners.size()]));
            // Pixels this close to the outline may go either way in rasterization, so they are not
            // judged at all.
            if (d < margin) continue;
            if (insidePolygon(corners, x, y)) {
                inside++;
                if (w.pixel(px, py) != kRed) wrongInside++;
            } else if (w.pixel(px, py) != kWhite) {
                wrongOutside++;
            }
        }
    // Guards against passing with nothing examined. The star covers about 0.273 square units, some
    // 71,000 pixels, so 10,000 is well below what a real comparison reaches.
    EXPECT_GT(inside, 10000);
    EXPECT_EQ(wrongInside, 0) << "interior pixels left unfilled";
    EXPECT_EQ(wrongOutside, 0) << "pixels filled outside the outline";
}

// A seven-pointed star about (0.5, 0.5): corner 2k on the outer circle,
// corner 2k + 1 on the inner one.
std::vector<TilePoint> starCorners() {
    std::vector<TilePoint> c;
    // Even k lies at radius 0.45, odd k at 0.2. Corner 0 is (0.95, 0.5) and corner 1, a fourteenth
    // of a turn on, is about (0.68, 0.587).
    for (int k = 0; k < 14; k++) {
        const double a = 2 * M_PI * k / 14;
        const double r = (k % 2) ? 0.2 : 0.45;
        c.push_back(TilePoint{(float)(0.5 + r * std::cos(a)), (float)(0.5 + r * std::sin(a))});
    }
    return c;
}

// The star as a full tile record: seven edges of MAX_POINTS points each,
// edge k running from outer corner 2k over inner corner 2k + 1 towards outer
// corner 2k + 2.
void fillStarTile(CTileGeometry& tile, const int counts[7]) {
    // Callers reuse static records, so clearing comes first: whatever is not set below is zero and
    // not left over from an earlier fill.
    std::memset(&tile, 0, sizeof tile);
    const std::vector<TilePoint> c = starCorners();
    tile.numberEdges = 7;
    for (int e = 0; e < 7; e++) {
        const int pointsPerEdge = counts[e];
        // The inner corner is point number half of its edge. With 40 points, points 0 to 19 run
        // from the outer corner towards the inner one, point 20 is the inner corner itself and
        // points 21 to 39 go on towards the next outer corner. An edge needs at least 2 points, or
        // its outer corner is lost.
        const int half = pointsPerEdge / 2;
        // The modulo closes the star: edge 6 runs over corners 12 and 13 back to corner 0.
        const TilePoint a = c[2 * e], m = c[2 * e + 1], b = c[(2 * e + 2) % 14];
        for (int i = 0; i < pointsPerEdge; i++) {
            TilePoint p;
            if (i < half) {
                const float t = (float)i / half;
                p = TilePoint{a.h + t * (m.h - a.h), a.v + t * (m.v - a.v)};
            } else {
                // This parameter stays below 1, so the edge stops short of b. That corner is point
                // 0 of the next edge, and writing it here too would repeat it in the joined
                // outline.
                const float t = (float)(i - half) / (pointsPerEdge - half);
                p = TilePoint{m.h + t * (b.h - m.h), m.v + t * (b.v - m.v)};
            }
            tile.edges[e][i] = p;
            // Only the outer corner that starts an edge is a vertex of the tile; the inner corner
            // counts as an ordinary point of the edge.
            tile.pointType[e][i] = i == 0 ? kVertexPoint : kCornerPoint;
        }
        tile.edgePointCount[e] = pointsPerEdge;
        tile.edgeType[e] = kNoEdge;
        tile.associatedEdge[e] = e;
    }
}

void fillStarTile(CTileGeometry& tile, int pointsPerEdge) {
    const int counts[7] = {pointsPerEdge, pointsPerEdge, pointsPerEdge, pointsPerEdge,
                           pointsPerEdge, pointsPerEdge, pointsPerEdge};
    fillStarTile(tile, counts);
}

// Each side begins at its own corner and stops one step before the next, giving 4 * perSide points
// with no corner repeated. With perSide 1 the result is just the four corners.
std::vector<TilePoint> squarePoints(float x0, float y0, float x1, float y1, int perSide) {
    std::vector<TilePoint> p;
    for (int i = 0; i < perSide; i++) p.push_back({x0 + (x1 - x0) * i / perSide, y0});
    for (int i = 0; i < perSide; i++) p.push_back({x1, y0 + (y1 - y0) * i / perSide});
    for (int i = 0; i < perSide; i++) p.push_back({x1 - (x1 - x0) * i / perSide, y1});
    for (int i = 0; i < perSide; i++) p.push_back({x0, y1 - (y1 - y0) * i / perSide});
    return p;
}

// The list is expected to draw in the current colour, so red is set before the call. Black is put
// back afterwards, ready for the check of the drawing conventions.
void callListInRed(unsigned int list) {
    glColor3f(1, 0, 0);
    glCallList(list);
    glColor3f(0, 0, 0);
}

}  // namespace

class GluTessellation : public GLTest {};

TEST_F(GluTessellation, WholeDisplayOutlineOf4200PointsFillsCompletely) {
    // Static storage keeps this large record off the stack.
    static CTileGeometry tile;
    fillStarTile(tile, MAX_POINTS);
    CGluTessellator tess;
    testing::internal::CaptureStderr();
    const unsigned int list = tess.tessellateSinglePolygon(tile);
    const std::string err = testing::internal::GetCapturedStderr();
    // List 0 is what OpenGL returns when it has none to give, and calling it would draw nothing,
    // so the test stops here.
    ASSERT_NE(list, 0u);
    EXPECT_EQ(list, tess.getListId());
    EXPECT_EQ(err.find("exceeded"), std::string::npos) << err.substr(0, 200);
    callListInRed(list);
    readBack();
    // The points between corners lie on the star's straight sides, so the 14 corners alone
    // describe the expected shape.
    expectFilledExactly(window(), starCorners());
    expectDrawingConventions("tile fill list");
    glDeleteLists(list, 1);
}

TEST_F(GluTessellation, RecordOf650PointsIsFilledWhole) {
    // 650 points in all used to be cut at 600: now every one is taken.
    static CTileGeometry tile;
    // 4 * 92 + 3 * 94 = 650, with uneven counts so that the edges' own point counts have to be
    // honoured.
    const int counts[7] = {92, 92, 92, 92, 94, 94, 94};
    fillStarTile(tile, counts);
    int total = 0;
    for (int e = 0; e < 7; e++) total += tile.edgePointCount[e];
    ASSERT_EQ(total, 650);
    CGluTessellator tess;
    testing::internal::CaptureStderr();
    const unsigned int list = tess.tessellateSinglePolygon(tile);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    callListInRed(list);
    readBack();
    expectFilledExactly(window(), starCorners());
    glDeleteLists(list, 1);
}

TEST_F(GluTessellation, PointsBeyondTheBoundAreLeftOutWithOneLineEach) {
    // Fills the bound exactly, so every point added later is one too many. The assertion below
    // also catches a bound that is not a multiple of four, which the division would round down.
    std::vector<TilePoint> points = squarePoints(0.2f, 0.2f, 0.8f, 0.8f, kMaxTessellationPoints / 4);
    ASSERT_EQ((int)points.size(), kMaxTessellationPoints);
    // 50 more points far to the right would pull the fill out there.
    for (int i = 0; i < 50; i++) points.push_back(TilePoint{1.6f, 0.3f + i * 0.01f});
    CGluTessellator tess;
    testing::internal::CaptureStderr();
    const unsigned int list = tess.tessellatePointsToList(points.data(), (int)points.size());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLinesOf(err, "exceeded max points in tessellateSinglePolygon\n"), 50);
    // Together with the count above, the total length proves that the 50 messages are the whole of
    // the output.
    EXPECT_EQ(err.size(), 50 * std::strlen("exceeded max points in tessellateSinglePolygon\n"));
    callListInRed(list);
    readBack();
    expectFilledExactly(window(), {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}});
    // The fill check stops at about x = 0.82. This sample lies between the square and the extra
    // points at x = 1.6, where a fill reaching out to them would show.
    EXPECT_EQ(worldPixel(1.2f, 0.5f), kWhite);
    glDeleteLists(list, 1);
}

TEST_F(GluTessellation, EveryVertexCarriesTextureCoordinateXOneMinusY) {
    // A texture whose texel (i, j) holds red i and green j shows, wherever
    // the fill is drawn, the texture coordinate that reached that pixel.
    std::vector<unsigned char> texels(256 * 256 * 3);
    for (int j = 0; j < 256; j++)
        for (int i = 0; i < 256; i++) {
            // A coordinate s lands in texel floor(256 * s). At world (0.375, 0.375) the expected s
            // is 0.375 and t is 0.625, so the pixel should read red 96 and green 160.
            texels[(j * 256 + i) * 3] = (unsigned char)i;
            texels[(j * 256 + i) * 3 + 1] = (unsigned char)j;
            texels[(j * 256 + i) * 3 + 2] = 0;
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Without this the default minifying filter would ask for mipmaps that are never supplied,
    // leaving the texture incomplete. Nearest sampling also keeps each texel's value unblended, so
    // that it can be read back as a coordinate.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 256, 256, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    // Replace mode takes the colour from the texel alone; the current colour would otherwise scale
    // it.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

    const std::vector<TilePoint> corners = starCorners();
    CGluTessellator tess;
    const unsigned int list = tess.tessellatePointsToList(corners.data(), (int)corners.size());
    glEnable(GL_TEXTURE_2D);
    glCallList(list);
    glDisable(GL_TEXTURE_2D);
    readBack();
    int checked = 0;
    for (float y = 0.1f; y < 0.9f; y += 0.01f)
        for (float x = 0.1f; x < 0.9f; x += 0.01f) {
            // The inner corners, at radius 0.2, are the outline's nearest points to the centre. A
            // limit of 0.19 keeps samples about 5 pixels clear of them.
            if (std::hypot(x - 0.5f, y - 0.5f) > 0.19f) continue;  // inside the star's inner circle
            const RGB c = worldPixel(x, y);
            // A texel is two pixels wide here, so the 2.5 leaves room for sampling at a pixel's
            // centre and for rounding to a neighbouring texel.
            EXPECT_NEAR(c.r, x * 256, 2.5) << "s at " << x << ", " << y;
            EXPECT_NEAR(c.g, (1 - y) * 256, 2.5) << "t at " << x << ", " << y;
            checked++;
        }
    // The samples are 0.01 apart, so a circle of radius 0.19 holds about 1,134 of them.
    EXPECT_GT(checked, 1000);
    glDeleteTextures(1, &texture);
    glDeleteLists(list, 1);
    expectDrawingConventions("textured fill list");
}

TEST_F(GluTessellation, CornerTextureCoordinateIsXOneMinusY) {
    // The point (0.25, 0.75) of a convex outline gets (0.25, 0.25).  A convex
    // outline comes out of GLU as a single primitive, which feedback reads
    // back reliably even from a display list.
    const TilePoint points[4] = {{0.25f, 0.75f}, {0.5f, 0.3f}, {0.75f, 0.5f}, {0.7f, 0.8f}};
    CGluTessellator tess;
    const unsigned int list = tess.tessellatePointsToList(points, 4);
    auto records = captureFeedback([&] { glCallList(list); });
    // Four points of a convex outline make two triangles, whichever primitive GLU picks.
    ASSERT_EQ(countRecords(records, GL_POLYGON_TOKEN), 2);
    bool sawCorner = false;
    // The corner may belong to one triangle or to both, so each vertex at that place is checked
    // and the flag makes sure there was at least one.
    for (const auto& r : records)
        for (const auto& v : r.vertices)
            if (std::fabs(v.x - 0.25f) < 1e-4 && std::fabs(v.y - 0.75f) < 1e-4) {
                sawCorner = true;
                EXPECT_NEAR(v.s, 0.25f, 1e-6);
                EXPECT_NEAR(v.t, 0.25f, 1e-6);
            }
    EXPECT_TRUE(sawCorner);
    glDeleteLists(list, 1);
}

TEST_F(GluTessellation, RecompilingReusesTheSameList) {
    CGluTessellator tess;
    const std::vector<TilePoint> a = squarePoints(0.1f, 0.1f, 0.3f, 0.3f, 1);
    const std::vector<TilePoint> b = squarePoints(0.6f, 0.6f, 0.9f, 0.9f, 1);
    const unsigned int first = tess.tessellatePointsToList(a.data(), 4);
    const unsigned int second = tess.tessellatePointsToList(b.data(), 4);
    EXPECT_EQ(first, second);
    callListInRed(second);
    readBack();
    // The first square lay here. White shows that the second compilation replaced the list's
    // contents and did not add to them.
    EXPECT_EQ(worldPixel(0.2f, 0.2f), kWhite);
    EXPECT_EQ(worldPixel(0.75f, 0.75f), kRed);
    glDeleteLists(second, 1);
}

TEST_F(GluTessellation, CombineStoreIsBoundedForHeavilySelfCrossingOutlines) {
    // The star polygon {101/6} crosses itself 505 times: more new vertices
    // than the combine store holds.
    std::vector<TilePoint> points;
    // Steps six points at a time around 101 places on the circle. As 6 and 101 share no factor,
    // the walk visits each place once before it closes; the crossings number 101 * (6 - 1) = 505.
    for (int i = 0; i < 101; i++) {
        const double a = 2 * M_PI * ((i * 6) % 101) / 101;
        points.push_back(TilePoint{(float)(0.5 + 0.4 * std::cos(a)), (float)(0.5 + 0.4 * std::sin(a))});
    }
    const char* kMessage = "exceeded max combine points in tessellateSinglePolygon\n";
    CGluTessellator tess;
    testing::internal::CaptureStderr();
    const unsigned int list = tess.tessellatePointsToList(points.data(), (int)points.size());
    std::string err = testing::internal::GetCapturedStderr();
    // Only the presence of the message is checked, as the number of combine calls depends on how
    // GLU resolves the crossings.
    EXPECT_GT(countLinesOf(err, kMessage), 0);
    callListInRed(list);
    readBack();
    // The fill need not be complete once vertices are dropped; it must still draw something and
    // stay out of the corner sampled below, which is about 0.64 from the centre.
    EXPECT_GT(window().countPixels(kRed), 1000);
    EXPECT_EQ(worldPixel(0.05f, 0.05f), kWhite);

    // The capture shares the store: every vertex it saw is a real point of
    // the figure, none comes from beyond the store.
    CGluCaptureTessellator capture;
    testing::internal::CaptureStderr();
    auto prims = capture.tessellatePointsToPrimitives(points.data(), (int)points.size());
    err = testing::internal::GetCapturedStderr();
    EXPECT_GT(countLinesOf(err, kMessage), 0);
    ASSERT_TRUE(prims);
    ASSERT_GT(prims->getVertexCount(), 0);
    for (int i = 0; i < prims->getVertexCount(); i++) {
        const TessVertex& v = prims->getVertex(i);
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        // Chords of a circle cross inside it, so no genuine vertex is farther out than 0.4; the
        // rest is rounding.
        EXPECT_LE(std::hypot(v.x - 0.5, v.y - 0.5), 0.4001);
    }

    // The next tessellation starts with an empty store again.
    const std::vector<TilePoint> square = squarePoints(0.2f, 0.2f, 0.8f, 0.8f, 1);
    testing::internal::CaptureStderr();
    // This is the same tessellator that ran out of room above. The returned id can be ignored
    // because recompiling reuses the list, so the one deletion below is enough.
    tess.tessellatePointsToList(square.data(), 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    glDeleteLists(list, 1);
}

TEST_F(GluTessellation, CapturedPrimitivesReplayWhatGluEmitted) {
    const std::vector<TilePoint> corners = starCorners();
    CGluCaptureTessellator capture;
    std::unique_ptr<CTessPrimitives> prims =
        capture.tessellatePointsToPrimitives(corners.data(), (int)corners.size());
    ASSERT_TRUE(prims);
    const int runs = prims->getRunCount();
    // With a single run, the split at recorded first indices below would go untested.
    ASSERT_GT(runs, 1);
    EXPECT_EQ(prims->getRun(0).firstVertex, 0);
    // An index one past the last run gives -1 as its first vertex, not a read beyond the table.
    EXPECT_EQ(prims->getRun(runs).firstVertex, -1);

    // The triangles each run stands for, split at the recorded first indices.
    std::vector<std::array<int, 3>> expected;
    // A run stores only where it begins; it ends where the next one begins, or at the vertex count
    // for the last. Five vertices starting at 10 stand for {10,11,12}, {10,12,13}, {10,13,14} as a
    // fan, and for {10,11,12}, {11,12,13}, {12,13,14} as a strip.
    for (int r = 0; r < runs; r++) {
        const int first = prims->getRun(r).firstVertex;
        const int last = r + 1 < runs ? prims->getRun(r + 1).firstVertex : prims->getVertexCount();
        const int type = prims->getRun(r).primitiveType;
        ASSERT_GT(last, first);
        if (type == GL_TRIANGLES)
            for (int k = first; k + 2 < last; k += 3) expected.push_back({k, k + 1, k + 2});
        else if (type == GL_TRIANGLE_FAN)
            for (int k = first + 1; k + 1 < last; k++) expected.push_back({first, k, k + 1});
        else if (type == GL_TRIANGLE_STRIP)
            for (int k = first; k + 2 < last; k++) expected.push_back({k, k + 1, k + 2});
        else
            ADD_FAILURE() << "unexpected primitive type " << type;
    }
    auto replayed = captureFeedback([&] { prims->drawCapturedPrimitives(); });
    ASSERT_EQ(countRecords(replayed, GL_POLYGON_TOKEN), (int)expected.size());
    // Triangles are compared by position in the sequence, so the replay has to keep the order of
    // the runs and of the triangles within them.
    for (size_t i = 0; i < expected.size(); i++) {
        ASSERT_EQ(replayed[i].vertices.size(), 3u);
        // Same corners, in whatever order OpenGL reports them.
        for (int k = 0; k < 3; k++) {
            const TessVertex& v = prims->getVertex(expected[i][k]);
            bool found = false;
            for (const FeedbackVertex& f : replayed[i].vertices)
                if (std::fabs(f.x - v.x) < 1e-5 && std::fabs(f.y - v.y) < 1e-5) found = true;
            EXPECT_TRUE(found) << "triangle " << i << " corner " << k;
        }
    }
    // The star is 14 triangles around its centre, each with sides 0.45 and 0.2 enclosing a
    // fourteenth of a turn, about 0.2733 in all. A missing or doubled triangle would change the
    // sum.
    EXPECT_NEAR(polygonArea(replayed), 14 * 0.5 * 0.45 * 0.2 * std::sin(2 * M_PI / 14), 1e-5);

    // Drawn, the replay and the display list of the same outline give the
    // same picture.
    CGluTessellator tess;
    const unsigned int list = tess.tessellatePointsToList(corners.data(), (int)corners.size());
    callListInRed(list);
    readBack();
    std::vector<RGB> fromList;
    // Keeps every second pixel in both directions. The loop further down must visit them in the
    // same order, as it finds its partner only by counting.
    for (int py = 0; py < GLTestWindow::kHeight; py += 2)
        for (int px = 0; px < GLTestWindow::kWidth; px += 2) fromList.push_back(pixel(px, py));
    // Without clearing, the first picture would still be there and hide whatever the replay fails
    // to draw.
    window().clearToWhite();
    glColor3f(1, 0, 0);
    prims->drawCapturedPrimitives();
    glColor3f(0, 0, 0);
    readBack();
    size_t i = 0, differ = 0;
    for (int py = 0; py < GLTestWindow::kHeight; py += 2)
        for (int px = 0; px < GLTestWindow::kWidth; px += 2)
            if (pixel(px, py) != fromList[i++]) differ++;
    EXPECT_EQ(differ, 0u);
    // Equal pictures could both be wrong, so the replay is also held against the outline itself.
    expectFilledExactly(window(), corners);
    glDeleteLists(list, 1);
}

TEST_F(GluTessellation, CaptureDropsRunsAndVerticesBeyondItsTables) {
    // A comb of 200 teeth needs far more than 500 vertices.
    std::vector<TilePoint> comb;
    // Each tooth adds a point at y = 0.5 and one at y = 0.2; with the three closing points the
    // outline has 403.
    for (int i = 0; i < 200; i++) {
        comb.push_back(TilePoint{0.1f + i * 0.004f, 0.5f});
        comb.push_back(TilePoint{0.1f + i * 0.004f + 0.002f, 0.2f});
    }
    comb.push_back(TilePoint{0.9f, 0.5f});
    comb.push_back(TilePoint{0.9f, 0.8f});
    comb.push_back(TilePoint{0.1f, 0.8f});
    CGluCaptureTessellator capture;
    auto prims = capture.tessellatePointsToPrimitives(comb.data(), (int)comb.size());
    ASSERT_TRUE(prims);
    // The count stops exactly at the table's size, which shows both that the table filled up and
    // that the surplus was dropped.
    EXPECT_EQ(prims->getVertexCount(), kMaxCapturedVertices);
    EXPECT_LE(prims->getRunCount(), kMaxCapturedRuns);
    auto replayed = captureFeedback([&] { prims->drawCapturedPrimitives(); });
    // A truncated capture has to remain drawable: the runs that were kept must still replay.
    EXPECT_GT(countRecords(replayed, GL_POLYGON_TOKEN), 0);
}

TEST_F(GluTessellation, EmptyCaptureDrawsNothing) {
    CTessPrimitives empty(nullptr, 0, nullptr, 0);
    auto records = captureFeedback([&] { empty.drawCapturedPrimitives(); });
    EXPECT_TRUE(records.empty());
    // With no runs at all, index 0 is already past the end and gives the same -1.
    EXPECT_EQ(empty.getRun(0).firstVertex, -1);
}

TEST_F(GluTessellation, GluErrorsArePrintedOnStandardOutput) {
    // GLU refuses coordinates beyond its range (an infinite point here).
    const TilePoint points[4] = {{0.2f, 0.2f}, {0.8f, 0.2f}, {INFINITY, 0.8f}, {0.2f, 0.8f}};
    CGluTessellator tess;
    // GLU's errors go to standard output, unlike the messages about exceeded bounds, which the
    // other tests capture from standard error.
    testing::internal::CaptureStdout();
    const unsigned int list = tess.tessellatePointsToList(points, 4);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string expected =
        std::string("[ERROR]: ") + (const char*)gluErrorString(GLU_TESS_COORD_TOO_LARGE) + "\n";
    // Searches for the line and does not compare the whole output, so further errors from the same
    // outline do not matter.
    EXPECT_NE(out.find(expected), std::string::npos) << out;
    // A list is returned even after the error, so the caller still has one to delete.
    EXPECT_NE(list, 0u);
    glDeleteLists(list, 1);
}

class TriangulatedFill : public GLTest {};

TEST_F(TriangulatedFill, SquareDrawsTwoTrianglesInItsColour) {
    const TilePoint square[4] = {{0.2f, 0.2f}, {0.6f, 0.2f}, {0.6f, 0.6f}, {0.2f, 0.6f}};
    CTileTriangulation t(square, 4);
    const float red[3] = {1, 0, 0};
    auto records = captureFeedback([&] { t.drawFilled(red); });
    EXPECT_EQ(countRecords(records, GL_POLYGON_TOKEN), 2);
    EXPECT_NEAR(polygonArea(records), 0.16, 1e-5);
    EXPECT_EQ(records[0].vertices[0].r, 1.0f);
    auto wire = captureFeedback([&] { t.drawWireframe(red); });
    // Each triangle is outlined on its own, three lines apiece, so the shared diagonal is drawn
    // twice.
    EXPECT_EQ(countLines(wire), 6);
}

TEST_F(TriangulatedFill, TriangleIsOnePolygonAndHasNoWireframe) {
    const TilePoint triangle[3] = {{0.2f, 0.2f}, {0.6f, 0.2f}, {0.2f, 0.6f}};
    CTileTriangulation t(triangle, 3);
    const float blue[3] = {0, 0, 1};
    auto records = captureFeedback([&] { t.drawFilled(blue); });
    ASSERT_EQ(countRecords(records, GL_POLYGON_TOKEN), 1);
    EXPECT_NEAR(polygonArea(records), 0.08, 1e-5);
    // Three points are already one triangle with no inner sides to show, and the wireframe draws
    // nothing for them, not even the outline.
    EXPECT_TRUE(captureFeedback([&] { t.drawWireframe(blue); }).empty());
}

TEST_F(TriangulatedFill, ConcaveTileRecordFillsExactlyAndTexturedListCarriesXOneMinusY) {
    static CTileGeometry tile;
    fillStarTile(tile, 40);
    CTileTriangulation t(tile);
    // Seven edges of 40 points; every point of the record is taken, including those in the middle
    // of straight sides.
    EXPECT_EQ(t.getNumberOfPoints(), 280);
    const float red[3] = {1, 0, 0};
    t.drawFilled(red);
    glColor3f(0, 0, 0);
    readBack();
    expectFilledExactly(window(), starCorners());

    // The textured list holds one GL_TRIANGLES block, which feedback reads
    // back reliably from a display list.
    const unsigned int list = t.compileTexturedList();
    ASSERT_NE(list, 0u);
    EXPECT_EQ(t.compileTexturedList(), list);  // one list shared by every triangulation
    auto records = captureFeedback([&] { glCallList(list); });
    // A simple polygon of n points splits into n - 2 triangles: 280 - 2 = 278.
    EXPECT_EQ(countRecords(records, GL_POLYGON_TOKEN), 278);
    for (const auto& r : records)
        for (const auto& v : r.vertices) {
            EXPECT_NEAR(v.s, v.x, 1e-4);
            EXPECT_NEAR(v.t, 1 - v.y, 1e-4);
        }
    auto immediate = captureFeedback([&] { t.drawTextured(); });
    // Compares only the number of records, so it shows that immediate drawing emits as many
    // triangles as the list, not that their vertices agree.
    EXPECT_EQ(immediate.size(), records.size());
}
