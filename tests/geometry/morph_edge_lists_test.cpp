// Edge lists whose edges bend between their own shape and their chords, a
// second tile's edges or the tile morphed along paths, by attractor weights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "geometry/TurtleMorph.h"
#include "tile/CMorphEdgeLists.h"
#include "geometry/OffsetTile.h"
#include "support/OutlineChecks.h"
#include "support/TestSupport.h"
#include "tile/TestTiles.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

namespace {

using Points = std::vector<TilePoint>;

int addEdge(CEdgeLists& lists, const Points& points) {
    const int e = lists.createNewEdge();
    for (const TilePoint& p : points) lists.AddPointToEdge(p.h, p.v, 0, e);
    return e;
}

Points morphedPoints(CMorphEdgeLists& lists, int edge) {
    Points out(MAX_EDGE_POINTS);
    out.resize(lists.getMorphedEdgePoints(edge, out.data(), MAX_EDGE_POINTS));
    return out;
}

void expectPoints(const Points& got, const Points& want, float tolerance) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); k++) {
        EXPECT_NEAR(got[k].h, want[k].h, tolerance) << k;
        EXPECT_NEAR(got[k].v, want[k].v, tolerance) << k;
    }
}

void translation(Matrix3x3 m, float dx, float dy) {
    const float t[9] = {1, 0, dx, 0, 1, dy, 0, 0, 1};
    std::memcpy(m, t, sizeof t);
}

// An edge from (0, 0) to (1, 0) bulging up, midpoint of its ends (0.5, 0).
const Points kBent = {{0, 0}, {0.2f, 0.4f}, {1, 0}};

// n points on a wave from (x0, y0) to (x0 + 1, y0).
Points wave(int n, float x0 = 0, float y0 = 0) {
    Points p(n);
    for (int k = 0; k < n; k++) {
        const float s = (float)k / (n - 1);
        p[k] = TilePoint{x0 + s, y0 + 0.1f * (float)std::sin(6.283185 * 3 * s)};
    }
    return p;
}

}  // namespace

TEST(MorphEdgeLists, WeightsFollowTheAttractorsAndTheCoefficients) {
    struct Case {
        const char* name;
        Points a, b;
        float minWeight;
        float c0, c1, c2;
        float weight;
    };
    const Case cases[] = {
        {"no attractors, least weight 0", {}, {}, 0, 0, 1, 0, 0},
        {"no attractors, least weight 1", {}, {}, 1, 0, 1, 0, 1},
        {"only set A", {{0.5f, 0}}, {}, 0, 0, 1, 0, 0},
        {"on an A point", {{0.5f, 0}}, {{5, 5}}, 0, 0, 1, 0, 1},
        {"on a B point", {{5, 5}}, {{0.5f, 0}}, 0, 0, 1, 0, 0},
        {"midway", {{0, 0}}, {{1, 0}}, 0, 0, 1, 0, 0.5f},
        {"midway, squared", {{0, 0}}, {{1, 0}}, 0, 1, 0, 0, 0.25f},
        {"midway, at least 0.6", {{0, 0}}, {{1, 0}}, 0.6f, 0, 1, 0, 0.6f},
        {"nearest of several", {{0, 0}, {0.5f, 0.1f}}, {{1, 0}, {0.5f, 0.3f}}, 0, 0, 1, 0, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMorphEdgeLists lists;
        addEdge(lists, kBent);
        for (const TilePoint& p : c.a) lists.addAttractorA(p.h, p.v);
        for (const TilePoint& p : c.b) lists.addAttractorB(p.h, p.v);
        lists.setMinMorphWeight(c.minWeight);
        lists.setMorphCoefficients(c.c0, c.c1, c.c2);
        lists.setMorphMode(1);
        EXPECT_FLOAT_EQ(lists.getEdgeMorphWeight(0), c.weight);
        EXPECT_FLOAT_EQ(lists.getEdgeMorphParameter(0), 1 - c.weight);
        const Points copy = morphedPoints(lists, 0);
        if (c.weight == 0) expectPoints(copy, kBent, 0);
        if (c.weight == 1) expectPoints(copy, {kBent.front(), kBent.back()}, 0);
        if (c.weight > 0 && c.weight < 1) {
            // Straightened toward the chord's foot (0.2, 0) by the weight.
            expectPoints(copy, {{0, 0}, {0.2f, 0.4f * (1 - c.weight)}, {1, 0}}, 1e-6f);
        }
    }
}

TEST(MorphEdgeLists, AttractorSetsHoldOnePointAPlaceAndAtMost256) {
    CMorphEdgeLists lists;
    float d = -1;
    EXPECT_EQ(lists.findNearestAttractorA(0, 0, d), -1);
    lists.addAttractorB(1, 1);
    lists.addAttractorB(2, 2);
    lists.addAttractorA(1, 1.000005f);  // replaces the B point there
    EXPECT_EQ(lists.getNumberOfAttractorsA(), 1);
    EXPECT_EQ(lists.getNumberOfAttractorsB(), 1);
    EXPECT_EQ(lists.findNearestAttractorB(0, 0, d), 0);
    EXPECT_FLOAT_EQ(d, std::sqrt(8.0f));
    lists.addAttractorA(3, 1);
    EXPECT_EQ(lists.findNearestAttractorA(2, 1, d), 0);  // a tie: the first
    EXPECT_FLOAT_EQ(d, 1);
    lists.removeAttractorsAt(3, 1);
    EXPECT_EQ(lists.getNumberOfAttractorsA(), 1);

    for (int k = lists.getNumberOfAttractorsA(); k < MAX_ATTRACTOR_POINTS; k++) lists.addAttractorA(10.0f + k, 0);
    EXPECT_EQ(lists.getNumberOfAttractorsA(), MAX_ATTRACTOR_POINTS);
    lists.addAttractorA(-50, -50);  // the 257th
    EXPECT_EQ(lists.getNumberOfAttractorsA(), MAX_ATTRACTOR_POINTS);
    EXPECT_NE(lists.findNearestAttractorA(-50, -50, d), -1);
    EXPECT_GT(d, 50);
    // A full set ignores the point, so it does not take the B point's place.
    lists.addAttractorA(2, 2);
    EXPECT_EQ(lists.getNumberOfAttractorsB(), 1);
}

TEST(MorphEdgeLists, ParametersOutsideTheListAreMinusOne) {
    CMorphEdgeLists lists;
    addEdge(lists, kBent);
    EXPECT_EQ(lists.getEdgeMorphParameter(-1), -1);
    EXPECT_EQ(lists.getEdgeMorphParameter(1), -1);
    EXPECT_EQ(lists.getEdgeMorphParameter(0), 1);
}

TEST(MorphEdgeLists, ModesBendTowardTheirLinesAndModeThreeIsModeOne) {
    struct Case {
        int mode;
        Points want;  // at weight 0.5
    };
    const Case cases[] = {
        {1, {{0, 0}, {0.2f, 0.2f}, {1, 0}}},    // toward the foot on the chord
        {3, {{0, 0}, {0.2f, 0.2f}, {1, 0}}},    // the same
        {2, {{0, 0}, {0.35f, 0.2f}, {1, 0}}},   // toward the evenly spaced point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CMorphEdgeLists lists;
        addEdge(lists, kBent);
        addEdge(lists, wave(40));
        lists.setMinMorphWeight(0.5f);
        lists.setMorphMode(c.mode);
        expectPoints(morphedPoints(lists, 0), c.want, 1e-6f);
    }
    CMorphEdgeLists one, three;
    for (CMorphEdgeLists* l : {&one, &three}) {
        addEdge(*l, wave(40));
        addEdge(*l, wave(601));
        l->setMinMorphWeight(0.3f);
    }
    one.setMorphMode(1);
    three.setMorphMode(3);
    for (int e = 0; e < 2; e++) expectPoints(morphedPoints(three, e), morphedPoints(one, e), 0);

    // The turning-angle morph keeps the ends and lies between the edge and
    // its chord.
    CMorphEdgeLists turtle;
    addEdge(turtle, kBent);
    turtle.setMinMorphWeight(0.5f);
    turtle.setMorphMode(0);
    const Points p = morphedPoints(turtle, 0);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].h, 0);
    EXPECT_EQ(p[2].h, 1);
    EXPECT_GT(p[1].v, 0.01f);
    EXPECT_LT(p[1].v, 0.39f);
}

TEST(MorphEdgeLists, EdgesLongerThanTheMorphsTakeAreResampledWithoutAnAssertion) {
    struct Case {
        int mode;
        bool toTile2;
        int points;
        float weight;
        int expected;
    };
    const Case cases[] = {
        {0, false, 601, 0.5f, turtle_morph::MAX_N},  {1, false, 601, 0.5f, turtle_morph::MAX_N},
        {2, false, 2000, 0.5f, turtle_morph::MAX_N}, {0, true, 601, 0.5f, turtle_morph::MAX_N},
        {0, true, 2000, 0.25f, turtle_morph::MAX_N}, {0, false, 601, 0, 601},
        {0, false, 601, 1, 2},                       {0, true, 601, 1, 601},
        {0, false, 500, 0.5f, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.toTile2 ? " tile2 " : " ") + std::to_string(c.points));
        testing_support::AssertionRecorder rec;
        CMorphEdgeLists lists;
        const Points edge = wave(c.points);
        addEdge(lists, edge);
        if (c.toTile2) {
            std::unique_ptr<CMorphEdgeLists> second(new CMorphEdgeLists());
            Points flat = edge;
            for (TilePoint& p : flat) p.v = -p.v;
            addEdge(*second, flat);
            lists.setTile2EdgeList(std::move(second));
        }
        lists.setMinMorphWeight(c.weight);
        lists.setMorphMode(c.mode);
        const Points p = morphedPoints(lists, 0);
        EXPECT_EQ(rec.count(), 0u);
        ASSERT_EQ((int)p.size(), c.expected);
        EXPECT_NEAR(p.front().h, 0, 1e-6);
        EXPECT_NEAR(p.back().h, 1, 1e-6);
        EXPECT_NEAR(p.back().v, edge.back().v, 1e-6);
        for (const TilePoint& q : p) EXPECT_TRUE(std::isfinite(q.h) && std::isfinite(q.v) && std::fabs(q.v) < 0.2f);
    }
}

TEST(MorphEdgeLists, TowardASecondTileTheWholePartnerIsFoundByItsEnds) {
    // Edge 0 runs (0, 0) -> (1, 0), edge 1 (1, 0) -> (1, 1).  The second
    // list is shorter and in another order, so only end points can pair
    // them.
    const Points e0 = {{0, 0}, {0.5f, 0.2f}, {1, 0}};
    const Points e1 = {{1, 0}, {1.2f, 0.5f}, {1, 1}};
    const Points partner0 = {{0, 0}, {0.5f, -0.2f}, {1, 0}};
    const Points partner1Reversed = {{1, 1}, {0.8f, 0.5f}, {1, 0}};
    const Points partner1Reoriented = {{1, 0}, {0.8f, 0.5f}, {1, 1}};
    struct Case {
        const char* name;
        std::vector<Points> second;
        float weight;
        Points want0, want1;
        float parameter0, parameter1;
    };
    const Case cases[] = {
        {"partners in place", {partner0, partner1Reoriented}, 1, partner0, partner1Reoriented, 0, 0},
        {"only the second edge's partner, stored backwards", {partner1Reversed}, 1, e0, partner1Reoriented, 1, 0},
        {"a partner of another point count", {{{0, 0}, {1, 0}}, partner1Reversed}, 1, e0, partner1Reoriented, 1, 0},
        {"weight 0", {partner0, partner1Reversed}, 0, e0, e1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMorphEdgeLists lists;
        addEdge(lists, e0);
        addEdge(lists, e1);
        std::unique_ptr<CMorphEdgeLists> second(new CMorphEdgeLists());
        for (const Points& p : c.second) addEdge(*second, p);
        lists.setTile2EdgeList(std::move(second));
        lists.setMinMorphWeight(c.weight);
        expectPoints(morphedPoints(lists, 0), c.want0, 1e-6f);
        expectPoints(morphedPoints(lists, 1), c.want1, 1e-6f);
        EXPECT_FLOAT_EQ(lists.getEdgeMorphParameter(0), c.parameter0);
        EXPECT_FLOAT_EQ(lists.getEdgeMorphParameter(1), c.parameter1);
    }

    // Halfway toward a partner stored backwards: the copy runs the edge's
    // way and its middle lies between the two middles.
    CMorphEdgeLists lists;
    addEdge(lists, e1);
    std::unique_ptr<CMorphEdgeLists> second(new CMorphEdgeLists());
    addEdge(*second, partner1Reversed);
    lists.setTile2EdgeList(std::move(second));
    lists.setMinMorphWeight(0.5f);
    const Points p = morphedPoints(lists, 0);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NEAR(p[0].v, 0, 1e-6);
    EXPECT_NEAR(p[2].v, 1, 1e-6);
    EXPECT_NEAR(p[1].h, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(lists.getEdgeMorphParameter(0), 0.5f);
}

TEST(MorphEdgeLists, TheReadersOfEdgeListsAnswerFromTheMorphedCopies) {
    // Two squares whose bottom edges bulge; at weight 1 every edge is its
    // chord.
    auto tile = testing_support::tileFromPolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1);
    tile->edges[0][1] = TilePoint{0.5f, -0.3f};
    tile->edgePointCount[0] = 2;
    CMorphEdgeLists lists;
    testing_support::placeSideBySide(lists, *tile);
    lists.setMinMorphWeight(1);

    TilePoint out[16];
    ASSERT_EQ(lists.getBlockOutline(1, out, 16), 4);
    expectPoints(Points(out, out + 4), {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, 0);
    ASSERT_EQ(lists.getEdgeByIndex(0, out, 16), 2);
    ASSERT_EQ(lists.getEdgePoints(TilePoint{1, 0}, TilePoint{0, 0}, out, 16), 2);
    EXPECT_EQ(out[0].h, 1);
    EXPECT_EQ(out[1].h, 0);
    EXPECT_EQ(lists.getEdgePoints(TilePoint{0, 0}, TilePoint{2, 2}, out, 16), 0);
    std::unique_ptr<CEdgeLists> inner = lists.newInteriorEdgeLists(), outer = lists.newExteriorEdgeLists();
    ASSERT_EQ(inner->getNumberOfEdges(), 1);
    ASSERT_EQ(outer->getNumberOfEdges(), 6);
    for (int e = 0; e < 6; e++) EXPECT_EQ(outer->getEdgeRecord(e)->pointCount, 2);

    // transformEdge moves the copy only.
    const Matrix3x3 up = {1, 0, 0, 0, 1, 5, 0, 0, 1};
    lists.transformAllEdges(up);
    ASSERT_EQ(lists.getEdgeByIndex(0, out, 16), 2);
    EXPECT_EQ(out[0].v, 5);
    EXPECT_EQ(lists.getEdgeRecord(0)->points[0].v, 0);

    // A new least weight makes them afresh, from the edges themselves.
    lists.setMinMorphWeight(0);
    ASSERT_EQ(lists.getEdgeByIndex(0, out, 16), 3);
    EXPECT_EQ(out[1].v, -0.3f);
    // So does adding an edge, which gets its copy too.
    lists.setMinMorphWeight(1);
    EXPECT_EQ(lists.getEdgeByIndex(0, out, 16), 2);
    addEdge(lists, kBent);
    EXPECT_EQ(lists.getEdgeByIndex(0, out, 16), 2);
    EXPECT_EQ(lists.getEdgeByIndex(7, out, 16), 2);
    lists.removeEdge(0);
    EXPECT_EQ(lists.getEdgeByIndex(0, out, 16), 2);
    EXPECT_FLOAT_EQ(lists.getEdgeMorphParameter(6), 0);
    EXPECT_EQ(lists.getEdgeMorphParameter(7), -1);
}

TEST(MorphEdgeLists, AlongPathsEachEdgeIsItsEdgeOfTheMorphedTileThroughItsPlacement) {
    // A square of the translation type with one inner point on each of its
    // two independent edges; path i leads inner point i.
    test_tiles::SquareTTTT tile;
    test_tiles::shapeIndependentEdges(tile, 1, 0.4f, false);
    tile.updateTile();
    const CTileGeometry& shown = *tile.getDisplayTile();
    ASSERT_EQ(shown.edgePointCount[0], 2);
    const float black[3] = {0, 0, 0};
    CToolStack paths;
    const TilePoint path0[2] = {{0.5f, 0.3f}, {0.5f, 0.1f}}, path1[2] = {{0.7f, 0.5f}, {0.9f, 0.5f}};
    for (const TilePoint* p : {path0, path1}) {
        auto* tool = new polyLineTool(0, 0, black, 1, false, false);
        tool->setPointsAndFlags(2, false, p, nullptr);
        paths.pushTool(tool);
    }

    CMorphEdgeLists lists;
    Matrix3x3 m;
    translation(m, 0, 0);
    lists.addTileEdges(shown, m, 0, 0);
    translation(m, 0.3f, 0);  // the neighbour across edge 1
    lists.addTileEdges(shown, m, 0, 1);
    ASSERT_EQ(lists.getNumberOfEdges(), 7);
    const int scratch = addEdge(lists, kBent);  // not from a tile edge
    lists.setMinMorphWeight(0.75f);             // s = 0.25 everywhere
    lists.computeMorphedEdgesAlongPaths(&paths, tile);

    // Edge 0 of the first copy: the inner point a quarter along path 0; the
    // second copy's edge 2 (opposite edge 0, one square up) likewise.
    expectPoints(morphedPoints(lists, 0), {{0.35f, 0.35f}, {0.5f, 0.25f}, {0.65f, 0.35f}}, 1e-5f);
    EXPECT_FLOAT_EQ(lists.getEdgeMorphParameter(0), 0.25f);
    bool forward = false;
    const int top = lists.findEdge(TilePoint{0.95f, 0.65f}, TilePoint{0.65f, 0.65f}, -1, forward, false);
    ASSERT_GE(top, 0);
    expectPoints(morphedPoints(lists, top), {{0.95f, 0.65f}, {0.8f, 0.55f}, {0.65f, 0.65f}}, 1e-5f);
    // The shared edge 1 of the first copy: its inner point a quarter along path 1.
    expectPoints(morphedPoints(lists, 1), {{0.65f, 0.35f}, {0.75f, 0.5f}, {0.65f, 0.65f}}, 1e-5f);
    expectPoints(morphedPoints(lists, scratch), kBent, 0);
    EXPECT_FLOAT_EQ(lists.getEdgeMorphParameter(scratch), 1);
    // The tile is left as it was.
    EXPECT_EQ(std::memcmp(tile.getDisplayTile(), &shown, sizeof shown), 0);
}

namespace {

// Places copy c + 5 r at (c, r) for the first `copies` copies of a 5-wide grid.
void placeGrid(CEdgeLists& lists, const CTileGeometry& tile, int copies) {
    Matrix3x3 m;
    for (int k = 0; k < copies; k++) {
        translation(m, (float)(k % 5), (float)(k / 5));
        lists.addTileEdges(tile, m, 0, k);
    }
}

// Every kept block's outline runs through its copy's four corners, one
// morphed edge apart, and encloses the unit area the copies tile with.
void expectTrueOutlines(CEdgeLists& lists, int perEdge) {
    std::vector<TilePoint> outline(4 * MAX_EDGE_POINTS);
    for (int b = 0; b < lists.getNumberOfBlocks(); b++) {
        SCOPED_TRACE(b);
        const int copy = lists.getTileNumberOfBlock(b);
        const float x = (float)(copy % 5), y = (float)(copy / 5);
        const int n = lists.getBlockOutline(b, outline.data(), (int)outline.size());
        ASSERT_EQ(n, 4 * (perEdge - 1));
        const TilePoint corners[4] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
        for (int k = 0; k < 4; k++) {
            EXPECT_NEAR(outline[k * (perEdge - 1)].h, corners[k].h, 1e-5) << k;
            EXPECT_NEAR(outline[k * (perEdge - 1)].v, corners[k].v, 1e-5) << k;
        }
        EXPECT_NEAR(polygonArea(outline.data(), n), 1.0, 0.01);
    }
}

}  // namespace

TEST(MorphEdgeLists, APatchOfTwentyCopiesWithLongEdgesIsGatheredMorphedAndOffset) {
    testing_support::AssertionRecorder rec;
    auto tile = testing_support::waveSquare();
    CMorphEdgeLists lists;
    placeGrid(lists, *tile, 20);
    ASSERT_EQ(lists.getNumberOfEdges(), 49);
    ASSERT_EQ(lists.getNumberOfBlocks(), 20);
    std::unique_ptr<CEdgeLists> inner = lists.newInteriorEdgeLists();
    EXPECT_EQ(inner->getNumberOfEdges(), 31);
    EXPECT_EQ(inner->getEdgeRecord(0)->pointCount, MAX_POINTS + 1);  // weight 0: the edges themselves

    lists.setMinMorphWeight(0.5f);
    lists.setMorphMode(0);
    expectTrueOutlines(lists, turtle_morph::MAX_N);
    for (int e = 0; e < lists.getNumberOfEdges(); e++) EXPECT_FLOAT_EQ(lists.getEdgeMorphParameter(e), 0.5f);

    // Kerf outlines of copies at two corners and in the middle, and of the
    // tile itself, at 0.02 each way.
    std::vector<TilePoint> outline(4 * MAX_EDGE_POINTS);
    testing::internal::CaptureStdout();
    for (int b : {0, 13, 19}) {
        const int n = lists.getBlockOutline(b, outline.data(), (int)outline.size());
        const std::vector<TilePoint> copy(outline.begin(), outline.begin() + n);
        for (float d : {0.02f, -0.02f})
            testing_support::expectOffsetBy(copy, offSetPolyFromPoly(copy.data(), n, d), d, 3e-5, kOffsetArcTolerance);
    }
    std::vector<TilePoint> own;
    for (int e = 0; e < 4; e++) own.insert(own.end(), tile->edges[e], tile->edges[e] + MAX_POINTS);
    for (float d : {0.02f, -0.02f}) {
        const std::vector<TilePoint> kerf = offsetTileOutline(*tile, d);
        testing_support::expectOffsetBy(own, kerf, d, 3e-4, kOffsetArcTolerance);
        std::vector<TilePoint> room(kerf.size());
        EXPECT_EQ(offsetTileOutline(*tile, d, room.data(), (int)room.size()), (int)kerf.size());
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rec.count(), 0u);
}

TEST(MorphEdgeLists, ARefusedCopyLeavesTrueOutlinesForEveryKeptBlock) {
    // 960 edges first: the three rows of five copies take 16 + 11 + 11 more
    // edges, and the fourth row finds room for only two of the edges its
    // first copy needs; no copy of that row gets a record.
    auto tile = testing_support::waveSquare();
    std::vector<TilePoint> line(961);
    for (int i = 0; i <= 960; i++) line[i] = TilePoint{(float)i, -10};
    Matrix3x3 m;
    translation(m, 0, 0);
    for (bool morph : {false, true}) {
        SCOPED_TRACE(morph ? "morphed" : "plain");
        testing_support::AssertionRecorder rec;
        std::unique_ptr<CEdgeLists> lists(morph ? new CMorphEdgeLists() : new CEdgeLists());
        lists->addPolylineEdges(line.data(), 961, m);
        testing::internal::CaptureStdout();
        placeGrid(*lists, *tile, 20);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(lists->getNumberOfEdges(), MAX_EDGES);
        ASSERT_EQ(lists->getNumberOfBlocks(), 15);
        for (int b = 0; b < 15; b++) EXPECT_EQ(lists->getTileNumberOfBlock(b), b);
        if (morph) static_cast<CMorphEdgeLists&>(*lists).setMinMorphWeight(0.5f);
        expectTrueOutlines(*lists, morph ? turtle_morph::MAX_N : MAX_POINTS + 1);
        EXPECT_EQ(rec.count(), 0u);
    }
}

namespace {

// Forty wavy edges side by side between attractor A on the left and B on
// the right, so that their weights spread between 0 and 1.
void addSpreadWaves(CMorphEdgeLists& lists) {
    for (int e = 0; e < 40; e++) addEdge(lists, wave(120, (float)e, 0));
    lists.addAttractorA(-1, 0);
    lists.addAttractorB(41, 0);
}

}  // namespace

TEST(MorphEdgeLists, AMovedMinimumGivesTheCopiesAFreshListMakes) {
    // Copies kept from the weight before and copies made again (on several
    // threads: forty edges) must be those of a list that never had another
    // minimum; a copy moved by transformEdge is never kept.
    CMorphEdgeLists animated;
    addSpreadWaves(animated);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        animated.setMorphMode(mode);
        animated.computeMorphedEdges();
        Matrix3x3 shift;
        translation(shift, 0, 5);
        animated.transformEdge(shift, 39);
        for (float minimum : {0.0f, 0.3f, 0.62f, 0.3f, 1.0f}) {
            SCOPED_TRACE(minimum);
            animated.setMinMorphWeight(minimum);
            CMorphEdgeLists fresh;
            addSpreadWaves(fresh);
            fresh.setMorphMode(mode);
            fresh.setMinMorphWeight(minimum);
            for (int e = 0; e < 40; e++) {
                EXPECT_EQ(animated.getEdgeMorphParameter(e), fresh.getEdgeMorphParameter(e)) << e;
                expectPoints(morphedPoints(animated, e), morphedPoints(fresh, e), 0);
            }
        }
    }
}
