// Lines cut to a closed outline: the runs inside, in the line's order and
// direction, through a concave outline, dots kept inside only, a loop
// inside kept whole, the edges' colour and width kept; and closed polygons
// cut to a rectangle; whether a polygon lies whole in a concave outline.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/CEdgesList.h"
#include "geometry/ClipToOutline.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

// A U: the square (0, 0)-(3, 3) less the notch (1, 1)-(2, 3).
const TilePoint kU[8] = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

bool near(const TilePoint& a, const TilePoint& b) { return std::fabs(a.h - b.h) < 1e-4f && std::fabs(a.v - b.v) < 1e-4f; }

TEST(ClipToOutline, RunsInsideInTheLinesOrderAndDirection) {
    struct Case {
        std::vector<TilePoint> line;
        std::vector<std::vector<TilePoint>> runs;
    } cases[] = {
        // Across both arms of the U, right to left: two runs, right arm first.
        {{{4, 2}, {-1, 2}}, {{{3, 2}, {2, 2}}, {{1, 2}, {0, 2}}}},
        // Along the U's foot, wholly inside: kept whole.
        {{{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}}, {{{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}}}},
        // Wholly in the notch or outside: nothing.
        {{{1.2f, 2}, {1.8f, 2.5f}}, {}},
        {{{5, 5}, {6, 6}}, {}},
        // A dot inside, a dot outside.
        {{{0.5f, 2}, {0.5f, 2}}, {{{0.5f, 2}}}},
        {{{1.5f, 2}}, {}},
    };
    for (const Case& c : cases) {
        const auto runs = clipPolylineToOutline(c.line.data(), (int)c.line.size(), kU, 8);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.line[0].h << " " << c.line[0].v;
        for (size_t r = 0; r < runs.size(); r++) {
            ASSERT_EQ(runs[r].size(), c.runs[r].size()) << r;
            for (size_t i = 0; i < runs[r].size(); i++) EXPECT_TRUE(near(runs[r][i], c.runs[r][i])) << r << " " << i;
        }
    }
    // A closed loop inside the foot stays one closed run.
    const TilePoint loop[5] = {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}, {0.2f, 0.2f}};
    const auto runs = clipPolylineToOutline(loop, 5, kU, 8);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].size(), 5u);
    EXPECT_TRUE(near(runs[0].front(), runs[0].back()));
    // No outline to cut by: nothing.
    EXPECT_TRUE(clipPolylineToOutline(loop, 5, kU, 2).empty());
}

TEST(ClipToOutline, EdgesKeepTheirColourAndWidth) {
    CEdgeLists lists;
    lists.setCurrentColor(0, 0, 1);
    lists.setCurrentLineWidth(2);
    const int e = lists.createNewEdge();
    for (const TilePoint& p : {TilePoint{4, 2}, TilePoint{-1, 2}}) lists.AddPointToEdge(p.h, p.v, 0, e);
    lists.setCurrentColor(1, 0, 0);
    lists.setCurrentLineWidth(1);
    const int outside = lists.createNewEdge();
    for (const TilePoint& p : {TilePoint{5, 5}, TilePoint{6, 5}}) lists.AddPointToEdge(p.h, p.v, 0, outside);
    const auto cut = clipEdgesToOutline(lists, kU, 8);
    ASSERT_EQ(cut->getNumberOfEdges(), 2);
    const TilePoint ends[2][2] = {{{3, 2}, {2, 2}}, {{1, 2}, {0, 2}}};
    for (int i = 0; i < 2; i++) {
        float rgb[3];
        cut->getEdgeColor(rgb, i);
        EXPECT_EQ(rgb[0], 0.0f);
        EXPECT_EQ(rgb[2], 1.0f);
        const CEdgeRecord* r = cut->getEdgeRecord(i);
        EXPECT_EQ(r->lineWidth, 2.0f);
        ASSERT_EQ(r->pointCount, 2);
        EXPECT_TRUE(near(r->points[0], ends[i][0]) && near(r->points[1], ends[i][1])) << i;
    }
}

TEST(ClipToOutline, PolygonsCutToARectangle) {
    // A square reaching past the rectangle's left and top edges.
    const TilePoint square[4] = {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}};
    const float rect[4] = {4, 3, 0, 0};  // corners in either order
    const auto pieces = clipPolygonToRect(square, 4, rect);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(near(pieces[0].front(), pieces[0].back()));
    double area = 0;
    for (size_t i = 0; i + 1 < pieces[0].size(); i++) {
        const TilePoint& p = pieces[0][i];
        EXPECT_GE(p.h, 0);
        EXPECT_LE(p.h, 2);
        EXPECT_GE(p.v, 0);
        EXPECT_LE(p.v, 2);
        area += (double)p.h * pieces[0][i + 1].v - (double)pieces[0][i + 1].h * p.v;
    }
    EXPECT_NEAR(std::fabs(area) / 2, 4.0, 1e-4);
    // Wholly outside: nothing; too few points: nothing.
    const TilePoint far[3] = {{10, 10}, {11, 10}, {10, 11}};
    EXPECT_TRUE(clipPolygonToRect(far, 3, rect).empty());
    EXPECT_TRUE(clipPolygonToRect(square, 2, rect).empty());
}

// A polygon lies in the U only where the U has area: not in its notch,
// although the notch lies inside the U's box; on its boundary counts as in;
// the outline moved in or out by `reach` first.  Either winding.
TEST(ClipToOutline, PolygonWithinAConcaveOutline) {
    struct Case {
        float x0, y0, x1, y1, reach;
        bool within;
    };
    const Case cases[] = {
        {0.1f, 0.1f, 0.9f, 0.9f, 0, true},      // in the left arm
        {0, 0, 1, 1, 0, true},                  // on the U's corner, edges on its outline
        {0.5f, 0.5f, 2.5f, 0.9f, 0, true},      // along the bottom, under the notch
        {0.5f, 0.5f, 1.5f, 1.5f, 0, false},     // into the notch
        {0, 0, 1, 1, -0.05f, false},            // the outline moved in: its edges now outside
        {0.1f, 0.1f, 0.9f, 0.9f, -0.05f, true},
        {0.5f, 0.5f, 1.5f, 1.04f, 0.05f, true},  // the outline moved out, into the notch
        {0.5f, 0.5f, 1.5f, 1.1f, 0.05f, false},
        {-1, -1, 4, 4, 0, false},               // around the whole U
    };
    for (const Case& c : cases) {
        const TilePoint square[4] = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}};
        const TilePoint reversed[4] = {square[3], square[2], square[1], square[0]};
        EXPECT_EQ(polygonWithinOutline(square, 4, kU, 8, c.reach), c.within)
            << c.x0 << " " << c.y0 << " " << c.x1 << " " << c.y1 << " reach " << c.reach;
        EXPECT_EQ(polygonWithinOutline(reversed, 4, kU, 8, c.reach), c.within) << "clockwise";
    }
    const TilePoint inside[3] = {{0.1f, 0.1f}, {0.5f, 0.1f}, {0.1f, 0.5f}};
    EXPECT_FALSE(polygonWithinOutline(inside, 2, kU, 8, 0));    // too few points
    EXPECT_FALSE(polygonWithinOutline(inside, 3, kU, 8, -2));   // nothing left of the outline
}

}  // namespace
