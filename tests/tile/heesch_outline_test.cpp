#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "support/TestSupport.h"
#include "tile/CIPoly.h"
#include "tile/heesch_base.h"

using testing_support::AssertionRecorder;

namespace {

// Writes a closed outline into the display copy: one straight edge per
// point (so that every point is a vertex), as far as the edge slots go; the
// last edge takes the points that remain.
void setDisplayOutline(CHeeschBase& tile, const std::vector<TilePoint>& pts) {
    CTileGeometry& d = tile.m_displayTile;
    const int n = (int)pts.size();
    d.numberEdges = n < MAX_TILE_EDGES ? n : MAX_TILE_EDGES;
    for (int i = 0; i < n; i++) {
        const int e = i < d.numberEdges ? i : d.numberEdges - 1;
        const int j = i - e;
        d.edges[e][j] = pts[i];
        d.edgePointCount[e] = j + 1;
    }
}

void setKeyVertices(CHeeschBase& tile, const std::vector<TilePoint>& pts) {
    CTileGeometry& t = tile.m_masterTile;
    t.numberEdges = (int)pts.size();
    for (size_t i = 0; i < pts.size(); i++) {
        t.edges[i][0] = pts[i];
        t.edgePointCount[i] = 1;
    }
}

}  // namespace

TEST(CIPoly, HoldsAtMost200Points) {
    CIPoly poly;
    for (int i = 0; i < 200; i++) poly.addPoint((float)i, (float)-i);
    EXPECT_EQ(poly.m_numPts, 200);
    AssertionRecorder rec;
    poly.addPoint(TilePoint{1000, 1000});
    EXPECT_TRUE(rec.sawExpression("false"));
    EXPECT_EQ(rec.failures()[0].source, "CIPoly.cpp");
    EXPECT_EQ(poly.m_numPts, 200);
    float r[4];
    poly.getBounds(r);
    EXPECT_EQ(r[2], 199.0f) << "the refused point is not in the polygon";
    EXPECT_EQ(r[1], -199.0f);
}

TEST(CIPoly, EmptyBoundsAreAnError) {
    CIPoly poly;
    AssertionRecorder rec;
    float r[4];
    poly.getBounds(r);
    EXPECT_TRUE(rec.sawExpression("m_numPts > 0"));
}

TEST(CIPoly, TranslateAndBounds) {
    CIPoly poly;
    poly.addPoint(0, 0);
    poly.translate(0.1f, 0.2f);
    EXPECT_FLOAT_EQ(poly.points[0].h, 0.1f);
    EXPECT_FLOAT_EQ(poly.points[0].v, 0.2f);
    const TilePoint pts[3] = {{0.5f, 0.3f}, {-0.5f, 0.9f}, {0.2f, -0.1f}};
    poly.setPoints(pts, 3);
    EXPECT_EQ(poly.m_numPts, 3);
    float r[4];
    poly.getBounds(r);
    EXPECT_EQ(r[0], -0.5f);
    EXPECT_EQ(r[1], -0.1f);
    EXPECT_EQ(r[2], 0.5f);
    EXPECT_EQ(r[3], 0.9f);
    poly.clear();
    EXPECT_EQ(poly.m_numPts, 0);
}

TEST(OutlineTests, SelfIntersection) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    const struct {
        const char* name;
        std::vector<TilePoint> pts;
        bool crossing;
    } cases[] = {
        // Neighbouring segments share an end point and nothing more.
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true},
        // The closing segment crosses the first one.
        {"closing", {{0, 0}, {2, 0}, {2, 1}, {1, -1}}, true},
        {"concave", {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, false},
        // Touches count as crossings.  Two points of the chain meet in one
        // place, the outline runs through itself there:
        {"pinched", {{0, 0}, {1, 0}, {0.5f, 0.5f}, {1, 1}, {0, 1}, {0.5f, 0.5f}}, true},
        // a point lies on a segment that is not its own (a bow tie whose
        // crossing is a point of the chain, which a strict test misses):
        {"point on a segment", {{0, 0}, {1, 1}, {1, 0}, {0.5f, 0.5f}, {0, 1}}, true},
        // two segments run along each other:
        {"collinear overlap", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0}, {0.5f, 0}, {0.5f, -1}, {0, -1}},
         true},
        // neighbouring segments turn back along themselves:
        {"folded back", {{0, 0}, {2, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        // near, but clear by far more than a rounding step:
        {"narrow waist", {{0, 0}, {1, 0}, {0.5f, 0.499f}, {1, 1}, {0, 1}, {0.5f, 0.501f}}, false},
        // an inner point on the chord of its own neighbours is no touch:
        {"straight run", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        // nor is a point that repeats the one before it:
        {"repeated point", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
    };
    for (const auto& c : cases) {
        setDisplayOutline(*tile, c.pts);
        EXPECT_EQ(tile->isOutlineSelfIntersecting(), c.crossing) << c.name;
    }
}

TEST(OutlineTests, SelfIntersectionSeesPointsInsideEdges) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    setDisplayOutline(*tile, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    CTileGeometry& d = tile->m_displayTile;
    // An inner point of edge 0 pulled across edge 2.
    d.edgePointCount[0] = 2;
    d.edges[0][1] = TilePoint{0.5f, 1.5f};
    EXPECT_TRUE(tile->isOutlineSelfIntersecting());
    d.edges[0][1] = TilePoint{0.5f, 0.5f};
    EXPECT_FALSE(tile->isOutlineSelfIntersecting());
}

TEST(OutlineTests, NearCoincidentPoints) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    setDisplayOutline(*tile, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_FALSE(tile->hasNearCoincidentPoints());
    CTileGeometry& d = tile->m_displayTile;
    // Neighbours within one edge may lie close together.
    d.edgePointCount[0] = 3;
    d.edges[0][1] = TilePoint{0.5f, 0};
    d.edges[0][2] = TilePoint{0.505f, 0};
    EXPECT_FALSE(tile->hasNearCoincidentPoints());
    // Points two apart in the same edge may not.
    d.edges[0][2] = TilePoint{0.5f, 0.5f};
    d.edgePointCount[0] = 4;
    d.edges[0][3] = TilePoint{0.5071f, 0.0071f};
    EXPECT_FALSE(tile->hasNearCoincidentPoints()) << "0.01004 apart is not below 0.01";
    d.edges[0][3] = TilePoint{0.504f, 0.004f};
    EXPECT_TRUE(tile->hasNearCoincidentPoints());
    // Nor may points of different edges.
    d.edgePointCount[0] = 1;
    d.edges[2][0] = TilePoint{1.005f, 0.002f};
    EXPECT_TRUE(tile->hasNearCoincidentPoints());
}

TEST(OutlineTests, VertexPolygonArea) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    setKeyVertices(*tile, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_DOUBLE_EQ(tile->getVertexPolygonArea(), 1.0);
    setKeyVertices(*tile, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_DOUBLE_EQ(tile->getVertexPolygonArea(), -1.0);
    EXPECT_TRUE(tile->hasEnoughArea());
    // Doubled area from 0.02 on is enough, in either winding.
    setKeyVertices(*tile, {{0, 0}, {0.2f, 0}, {0.2f, 0.0501f}, {0, 0.0501f}});
    EXPECT_TRUE(tile->hasEnoughArea());
    setKeyVertices(*tile, {{0, 0}, {0, 0.0501f}, {0.2f, 0.0501f}, {0.2f, 0}});
    EXPECT_TRUE(tile->hasEnoughArea());
    setKeyVertices(*tile, {{0, 0}, {0.2f, 0}, {0.2f, 0.0499f}, {0, 0.0499f}});
    EXPECT_FALSE(tile->hasEnoughArea());
    setKeyVertices(*tile, {{0, 0}, {0, 0.0499f}, {0.2f, 0.0499f}, {0.2f, 0}});
    EXPECT_FALSE(tile->hasEnoughArea());
}

TEST(OutlineTests, CheckOutlineAcceptsEveryOutline) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    CTileGeometry& t = tile->m_masterTile;
    // More points than the outline polygon holds: the rest are left out
    // quietly.
    t.edgePointCount[0] = 600;
    for (int j = 1; j < 600; j++) t.edges[0][j] = TilePoint{-1 + j / 300.0f, -1};
    tile->m_bOutlineFlag = 1;
    tile->toggleSplitMode();
    EXPECT_FALSE(tile->checkOutline());
    EXPECT_EQ(tile->m_bOutlineFlag, 0);
}

TEST(TileHelpers, NearTests) {
    EXPECT_TRUE(isNearPoint(0, 0, 0.09f, -0.09f, 0.1f));
    EXPECT_FALSE(isNearPoint(0, 0, 0.25f, 0, 0.25f)) << "|dx| equal to the tolerance";
    EXPECT_FALSE(isNearPoint(0, 0, 0, 0.25f, 0.25f));
    EXPECT_TRUE(isNearLine(0.5f, 0.05f, 0, 0, 1, 0, 0.1f));
    EXPECT_TRUE(isNearLine(5, 0.05f, 0, 0, 1, 0, 0.1f)) << "the line goes on beyond the points";
    EXPECT_FALSE(isNearLine(0.5f, 0.25f, 0, 0, 1, 0, 0.25f));
    EXPECT_FALSE(isNearSegment(5, 0.05f, 0, 0, 1, 0, 0.1f));
    EXPECT_TRUE(isNearSegment(1.05f, 0.05f, 0, 0, 1, 0, 0.1f));
    TilePoint foot;
    footOfPerpendicular(0, 0, 2, 2, 2, 0, foot);
    EXPECT_FLOAT_EQ(foot.h, 1);
    EXPECT_FLOAT_EQ(foot.v, 1);
}

TEST(TileHelpers, RegularPolygonStepsByWholeDegrees) {
    TilePoint pts[7];
    makeRegularPolygon(0.5f, 0.5f, 0.2f, 7, pts, 0);
    const int angles[7] = {0, 51, 102, 153, 204, 255, 306};
    for (int i = 0; i < 7; i++) {
        const double a = angles[i] * 3.141592653589793 / 180;
        EXPECT_NEAR(pts[i].h, 0.5 + 0.2 * std::cos(a), 1e-6) << i;
        EXPECT_NEAR(pts[i].v, 0.5 + 0.2 * std::sin(a), 1e-6) << i;
    }
    TilePoint hex[6];
    makeRegularPolygon(0.5f, 0.5f, 0.2f, 6, hex, -120);
    EXPECT_NEAR(hex[0].h, 0.4f, 1e-6);
    EXPECT_NEAR(hex[0].v, 0.3267949f, 1e-6);
    EXPECT_NEAR(hex[2].h, 0.7f, 1e-6);
    EXPECT_NEAR(hex[5].h, 0.3f, 1e-6);
}

TEST(TileHelpers, QuarterTurnsAndGlides) {
    TilePoint p[1] = {{2, 1}};
    quarterTurnPoints(90, 1, 1, p, 1);  // (1, 0) from the centre -> (0, -1)
    EXPECT_FLOAT_EQ(p[0].h, 1);
    EXPECT_FLOAT_EQ(p[0].v, 0);
    quarterTurnPoints(-90, 1, 1, p, 1);
    EXPECT_FLOAT_EQ(p[0].h, 2);
    EXPECT_FLOAT_EQ(p[0].v, 1);
    quarterTurnPoints(270, 1, 1, p, 1);
    EXPECT_FLOAT_EQ(p[0].h, 1);
    EXPECT_FLOAT_EQ(p[0].v, 2);
    {
        AssertionRecorder rec;
        quarterTurnPoints(45, 1, 1, p, 1);
        EXPECT_TRUE(rec.sawExpression("false"));
        EXPECT_FLOAT_EQ(p[0].v, 2) << "an unknown angle moves nothing";
    }
    const struct {
        float dh, dv;
        TilePoint expected;
    } glides[] = {
        {0, 1, {-0.5f, 1.25f}},    // vertical line: h mirrored
        {1, 0, {1.5f, -0.25f}},    // horizontal line: v mirrored
        {1, 1, {1.25f, 1.5f}},     // x = y: swapped
        {-1, 1, {-1.25f, 0.5f}},   // x = -y: negative swap
        {2, 1, {1.75f, 0.5f}},     // any other direction: negative swap
    };
    for (const auto& g : glides) {
        TilePoint q[1] = {{0.5f, 0.25f}};
        glidePoints(0, 0, q, 1, g.dh, g.dv);
        EXPECT_FLOAT_EQ(q[0].h, g.expected.h) << g.dh << "," << g.dv;
        EXPECT_FLOAT_EQ(q[0].v, g.expected.v) << g.dh << "," << g.dv;
    }
}
