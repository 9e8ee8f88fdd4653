// The unique edges of a patch of placed tile copies and the outlines of the
// copies rebuilt from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/CEdgesList.h"
#include "base/CRectF.h"
#include "support/TestSupport.h"
#include "support/TileFixtures.h"
#include "geometry/TileGeometry.h"

namespace {

// A unit square record; edge 0 gets `inner` points between its vertices.
std::unique_ptr<CTileGeometry> square(int inner = 0) {
    // The fixture is a bare record filled in by hand. Zeroing it first means any field that is not
    // set below reads as 0, whatever the constructor left there.
    std::unique_ptr<CTileGeometry> t(new CTileGeometry());
    std::memset(t.get(), 0, sizeof *t);
    // The corners run (0, 0), (1, 0), (1, 1), (0, 1), and edge e goes from corner e to corner (e +
    // 1) % 4. An edge stores its start corner but not its end, which is the first point of the
    // next edge. So a plain edge has a point count of 1 here but 2 once it is placed in a list.
    const TilePoint v[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    t->numberEdges = 4;
    for (int e = 0; e < 4; e++) {
        t->edges[e][0] = v[e];
        t->pointType[e][0] = kVertexPoint;
        t->edgePointCount[e] = 1;
        // Opposite sides are paired: 0 with 2 and 1 with 3.
        t->associatedEdge[e] = (e + 2) % 4;
    }
    // The inner points divide edge 0 evenly and leave out both corners: with `inner` = 3 they lie
    // at 0.25, 0.5 and 0.75. The cast keeps the division from being done in integers, which would
    // put them all at 0.
    for (int i = 1; i <= inner; i++) {
        t->edges[0][i] = TilePoint{(float)i / (inner + 1), 0};
        t->pointType[0][i] = kSmoothPoint;
    }
    // The start corner plus the inner points. The end corner is not counted, as it belongs to edge
    // 1.
    t->edgePointCount[0] = 1 + inner;
    return t;
}

// The matrix is stored row by row, with the shift in the third column.
void translation(Matrix3x3 m, float dx, float dy) {
    const float t[9] = {1, 0, dx, 0, 1, dy, 0, 0, 1};
    std::memcpy(m, t, sizeof t);
}

}  // namespace

// Two squares have 8 sides, and the one in common is stored once, so 7 edges are left: 0 to 3 from
// the first copy and 4 to 6 from the second. The last argument, 3, comes back below as the second
// copy's block number, which is not the same as its record index, 1.
TEST(EdgeLists, NeighbouringSquaresShareOneEdge) {
    auto tile = square();
    CEdgeLists lists;
    testing_support::placeSideBySide(lists, *tile, *tile, 3);
    ASSERT_EQ(lists.getNumberOfEdges(), 7);
    ASSERT_EQ(lists.getNumberOfBlocks(), 2);
    int shared = 0;
    for (int i = 0; i < 7; i++) {
        const CEdgeRecord* e = lists.getEdgeRecord(i);
        EXPECT_EQ(e->pointCount, 2);
        // An edge starts as exterior with its first owner in slot 0. A second owner goes into slot
        // 1 and makes the edge interior; until then slot 1 holds -1.
        if (!e->isExterior) {
            shared++;
            EXPECT_EQ(e->adjacentBlock[0], 0);
            EXPECT_EQ(e->adjacentBlock[1], 3);
            EXPECT_EQ(e->adjacentTile[1], 1);
        } else {
            EXPECT_EQ(e->adjacentBlock[1], -1);
        }
    }
    EXPECT_EQ(shared, 1);
    // The second copy's left edge (its edge 3) is the first copy's right
    // edge (edge 1), run backwards.
    const CEdgeBlockRecord* second = lists.getBlockRecord(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->edgeIndex[3], 1);
    EXPECT_FALSE(second->isForward[3]);
    EXPECT_EQ(lists.getTileNumberOfBlock(1), 1);
    EXPECT_EQ(lists.getBlockNumberOfBlock(1), 3);
    // A record index past the end or below zero answers 0 rather than failing.
    EXPECT_EQ(lists.getTileNumberOfBlock(2), 0);
    EXPECT_EQ(lists.getTileNumberOfBlock(-1), 0);
}

// Two edges with equal ends are taken as one only if their point counts agree too. Here one has 2
// points and the other 4, so both stay in the list.
TEST(EdgeLists, SameEndsButAnotherPointCountAreBothInterior) {
    auto plain = square(0), curved = square(2);
    CEdgeLists lists;
    Matrix3x3 m;
    translation(m, 0, 0);
    lists.addTransformedEdge(*plain, 0, m, 0, 0);
    lists.addTransformedEdge(*curved, 0, m, 1, 0);
    ASSERT_EQ(lists.getNumberOfEdges(), 2);
    for (int i = 0; i < 2; i++) {
        // Both edges are marked interior although neither has a second owner. Code that reads slot
        // 1 of an interior edge must therefore still expect -1.
        EXPECT_FALSE(lists.getEdgeRecord(i)->isExterior);
        EXPECT_EQ(lists.getEdgeRecord(i)->adjacentBlock[1], -1);
    }
    // Two ends and two inner points; index 1 is the first inner one.
    EXPECT_EQ(lists.getEdgeRecord(1)->pointCount, 4);
    EXPECT_EQ(lists.getEdgeRecord(1)->pointKind[1], kSmoothPoint);
}

// The outline goes round the block's edges in order and leaves out the last point of each, since
// the next edge begins with it. The first point is not repeated at the end, so a caller that needs
// a closed line must close it.
TEST(EdgeLists, BlockOutlineHasEveryPointOnceAndIsBounded) {
    auto tile = square(3);
    CEdgeLists lists;
    Matrix3x3 m;
    translation(m, 2, 5);
    lists.addTileEdges(*tile, m, 0, 0);
    TilePoint out[16];
    ASSERT_EQ(lists.getBlockOutline(0, out, 16), 7);  // 4 corners + 3 inner points
    const float expected[7][2] = {{2, 5}, {2.25f, 5}, {2.5f, 5}, {2.75f, 5}, {3, 5}, {3, 6}, {2, 6}};
    for (int i = 0; i < 7; i++) {
        EXPECT_FLOAT_EQ(out[i].h, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(out[i].v, expected[i][1]) << i;
    }
    // One copy was placed, so record 1 does not exist and the answer is 0 points.
    EXPECT_EQ(lists.getBlockOutline(1, out, 16), 0);
    // An outline longer than the caller's room is refused, nothing written.
    TilePoint small[6];
    // No outline point has the coordinate -1, so even a partly written outline would show in the
    // check below.
    for (TilePoint& p : small) p = TilePoint{-1, -1};
    testing::internal::CaptureStdout();
    EXPECT_EQ(lists.getBlockOutline(0, small, 6), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "exceeded max points in CEdgeLists::getBlockOutline\n");
    for (const TilePoint& p : small) EXPECT_EQ(p.h, -1);
}

TEST(EdgeLists, CapacityIsOneThousandEdges) {
    std::vector<TilePoint> line(1001);
    for (int i = 0; i < 1001; i++) line[i] = TilePoint{(float)i, 0};
    Matrix3x3 m;
    translation(m, 0, 0);
    CEdgeLists lists;
    lists.addPolylineEdges(line.data(), 1000, m);  // 999 segments
    EXPECT_EQ(lists.getNumberOfEdges(), 999);
    testing::internal::CaptureStdout();
    // Points 998, 999 and 1000 give two segments. The first, 998 to 999, repeats the last edge
    // already listed and still takes a place of its own, because polyline edges are not matched
    // against those in the list. That brings the count to 1000 and leaves no place for the second.
    lists.addPolylineEdges(line.data() + 998, 3, m);  // two more: the second is refused
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "exceeded edges in CEdgeLists::addPolylineEdges\n");
    EXPECT_EQ(lists.getNumberOfEdges(), 1000);
    const CEdgeRecord* last = lists.getEdgeRecord(999);
    EXPECT_TRUE(last->isExterior);
    EXPECT_EQ(last->pointCount, 2);

    auto tile = square();
    testing::internal::CaptureStdout();
    // The square's bottom side runs from (0, 0) to (1, 0), just as the first polyline segment
    // does, and is refused all the same. In a full list even a side that lies on a listed edge is
    // turned away.
    lists.addTransformedEdge(*tile, 0, m, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "exceeded edges in CEdgeLists::addTransformedEdge\n");
    EXPECT_EQ(lists.getNumberOfEdges(), 1000);
}

TEST(EdgeLists, ThirdOwnerOfAnEdgeIsAnInternalError) {
    auto tile = square();
    CEdgeLists lists;
    Matrix3x3 m;
    translation(m, 0, 0);
    lists.addTransformedEdge(*tile, 1, m, 0, 0);
    lists.addTransformedEdge(*tile, 1, m, 1, 0);
    // The recorder has to exist before the third call, so that the failed assertion is noted and
    // the test can go on to look at the result.
    testing_support::AssertionRecorder rec;
    lists.addTransformedEdge(*tile, 1, m, 2, 5);
    EXPECT_TRUE(rec.sawExpression("Edges[i]->adjacentBlock[1] ==-1"));
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.failures()[0].source, "CEdgesList.cpp");
    // Ignored, the newest owner replaces the second one.
    EXPECT_EQ(lists.getEdgeRecord(0)->adjacentBlock[1], 2);
    EXPECT_EQ(lists.getEdgeRecord(0)->adjacentTile[1], 5);
}

namespace {

// A list of two-point edges, one per pair of points.
void addSegments(CEdgeLists& lists, const std::vector<std::vector<TilePoint>>& edges) {
    // Each inner list becomes one edge with all its points, not just two; later tests pass
    // anything from a single point to a full edge. The edge takes the list's current colour, so a
    // test that needs different colours sets them between calls.
    for (const auto& e : edges) {
        const int i = lists.createNewEdge();
        for (const TilePoint& p : e) lists.AddPointToEdge(p.h, p.v, 0, i);
    }
}

// The points are copied out, so the result stays valid while the list is edited. The deduplicate
// case further down relies on this when it adds a copy of an edge to the same list.
std::vector<TilePoint> pointsOf(const CEdgeLists& lists, int edge) {
    const CEdgeRecord* e = lists.getEdgeRecord(edge);
    return std::vector<TilePoint>(e->points, e->points + e->pointCount);
}

// Exact comparison is enough because joining, reversing and removing edges move coordinates
// without computing new ones.
bool samePoint(const TilePoint& a, const TilePoint& b) { return a.h == b.h && a.v == b.v; }

}  // namespace

TEST(EdgeLists, FourSidesOfASquareJoinIntoOneClosedEdgeFromEveryOrderAndDirection) {
    const TilePoint corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The order must start out sorted, or std::next_permutation would stop before it had gone
    // through all 24 orders.
    int order[4] = {0, 1, 2, 3};
    int cases = 0;
    do {
        // Bit k of `flips` reverses the side added k-th: 5, binary 0101, turns round the first and
        // the third. With 16 patterns for each of 24 orders this makes the 384 cases counted at
        // the end.
        for (int flips = 0; flips < 16; flips++, cases++) {
            CEdgeLists lists;
            for (int k = 0; k < 4; k++) {
                const int side = order[k];
                TilePoint a = corner[side], b = corner[(side + 1) % 4];
                if (flips & (1 << k)) std::swap(a, b);
                addSegments(lists, {{a, b}});
            }
            testing::internal::CaptureStdout();
            lists.joinEdges(0.001f);
            const std::string trace = testing::internal::GetCapturedStdout();
            SCOPED_TRACE(trace);
            ASSERT_EQ(lists.getNumberOfEdges(), 1);
            const std::vector<TilePoint> p = pointsOf(lists, 0);
            ASSERT_EQ(p.size(), 5u);
            EXPECT_TRUE(samePoint(p[0], p[4]));
            // Consecutive points are consecutive corners, one way or the other.
            int at = 0;
            while (!samePoint(corner[at], p[0])) at++;
            // A step of 3 is one step back modulo 4. From corner 2 it visits 2, 1, 0, 3 and 2
            // again, which is the square run the other way.
            const int step = samePoint(corner[(at + 1) % 4], p[1]) ? 1 : 3;
            for (int k = 0; k < 5; k++) EXPECT_TRUE(samePoint(p[k], corner[(at + step * k) % 4])) << k;
            // Turning four edges into one takes three joins, and joinEdges prints one line for
            // each.
            EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 3);
        }
    } while (std::next_permutation(order, order + 4));
    EXPECT_EQ(cases, 384);
}

TEST(EdgeLists, JoinTwoEdgesTakesTheEndsInOrderAndRefusesWhatWouldNotFit) {
    struct Case {
        const char* name;
        std::vector<TilePoint> i, j;
        bool joins;
        std::vector<TilePoint> joined;
    };
    const TilePoint a{0, 0}, b{1, 0}, c{2, 0}, d{3, 0};
    // Edge i always comes first in the result. If it meets j with its first point, i is turned
    // round: {b, c} and {a, b} give c, b, a. Edge j is turned as needed to follow on. The meeting
    // point is kept once, as i has it, so in the tolerance case the result holds 1 and not 1.05.
    const Case cases[] = {
        {"last meets first", {a, b}, {b, c}, true, {a, b, c}},
        {"last meets last", {a, b}, {c, b}, true, {a, b, c}},
        {"first meets last", {b, c}, {a, b}, true, {c, b, a}},
        {"first meets first", {b, c}, {b, a}, true, {c, b, a}},
        {"within the tolerance", {a, b}, {{1.05f, 0}, c}, true, {a, b, c}},
        {"apart", {a, b}, {c, d}, false, {a, b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CEdgeLists lists;
        lists.setCurrentColor(1, 0, 0);
        addSegments(lists, {k.i});
        lists.setCurrentColor(0, 1, 0);
        addSegments(lists, {k.j});
        // The joined points end up in edge 0 and edge 1 leaves the list; a refused join changes
        // neither.
        EXPECT_EQ(lists.joinTwoEdges(0, 1, 0.1f), k.joins);
        ASSERT_EQ(lists.getNumberOfEdges(), k.joins ? 1 : 2);
        const std::vector<TilePoint> p = pointsOf(lists, 0);
        ASSERT_EQ(p.size(), k.joined.size());
        for (size_t n = 0; n < p.size(); n++) EXPECT_TRUE(samePoint(p[n], k.joined[n])) << n;
        EXPECT_EQ(lists.getEdgeRecord(0)->color[0], 1.0f);  // edge i's own colour stays
    }

    // 1000 + 1001 points would not fit one edge.
    CEdgeLists lists;
    // Both lines contain the point at 999. The limit is tested on the plain sum of the counts,
    // before the shared point is dropped: 1000 + 1001 = 2001 is refused although 2000 points would
    // remain.
    std::vector<TilePoint> left(1000), right(1001);
    for (int k = 0; k < 1000; k++) left[k] = TilePoint{(float)k, 0};
    for (int k = 0; k < 1001; k++) right[k] = TilePoint{(float)(999 + k), 0};
    addSegments(lists, {left, right});
    EXPECT_FALSE(lists.joinTwoEdges(0, 1, 0.1f));
    EXPECT_EQ(lists.getNumberOfEdges(), 2);
    EXPECT_EQ(lists.getEdgeRecord(0)->pointCount, 1000);
    // An inner point is deleted so that the end at 999 still meets the other edge. The sum is now
    // 2000, which is accepted, and the joined edge has 1999 points.
    lists.deletePointFromEdge(1, 1);
    EXPECT_TRUE(lists.joinTwoEdges(0, 1, 0.1f));
    EXPECT_EQ(lists.getEdgeRecord(0)->pointCount, MAX_EDGE_POINTS - 1);
}

TEST(EdgeLists, DuplicatesForwardsOrBackwardsWithinTheToleranceAreRemoved) {
    struct Case {
        const char* name;
        std::vector<std::vector<TilePoint>> edges;
        std::vector<int> kept;  // the indices of the input that stay
    };
    const std::vector<TilePoint> e{{0, 0}, {0.5f, 0.2f}, {1, 0}};
    const std::vector<TilePoint> reversed{{1, 0}, {0.5f, 0.2f}, {0, 0}};
    const std::vector<TilePoint> near{{0, 0.005f}, {0.5f, 0.2f}, {1, 0}};
    const std::vector<TilePoint> far{{0, 0.02f}, {0.5f, 0.2f}, {1, 0}};
    const std::vector<TilePoint> shorter{{0, 0}, {1, 0}};
    const std::vector<TilePoint> other{{5, 5}, {6, 6}, {7, 5}};
    // The first of several matching edges is the one that stays. In the last case edges 2 and 4
    // match edge 1, and edge 3 matches edge 0, so the search has to work for edges that are not
    // neighbours.
    const Case cases[] = {
        {"three equal edges", {e, e, e}, {0}},
        {"an edge and its reverse", {e, reversed}, {0}},
        {"within the tolerance", {e, near}, {0}},
        {"beyond the tolerance", {e, far}, {0, 1}},
        {"another point count", {e, shorter}, {0, 1}},
        {"pairs among others", {other, e, reversed, other, e}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEdgeLists lists;
        addSegments(lists, c.edges);
        lists.removeDuplicateEdges(0.01f);
        ASSERT_EQ(lists.getNumberOfEdges(), (int)c.kept.size());
        for (size_t k = 0; k < c.kept.size(); k++) {
            const std::vector<TilePoint> p = pointsOf(lists, (int)k);
            ASSERT_EQ(p.size(), c.edges[c.kept[k]].size());
            // The first point tells which edge survived: it would be (1, 0) if the reverse had
            // been kept, and (0, 0.005) if the near copy had.
            EXPECT_TRUE(samePoint(p[0], c.edges[c.kept[k]][0]));
        }
        for (int i = 0; i < lists.getNumberOfEdges(); i++)
            for (int j = i + 1; j < lists.getNumberOfEdges(); j++) EXPECT_FALSE(lists.edgesMatch(i, j, 0.01f));
    }
}

TEST(EdgeLists, PointEditsKeepTheEndsAndReportBadIndices) {
    const std::vector<TilePoint> line{{0, 0}, {1, 0}, {1.05f, 0}, {1.1f, 0}, {3, 0}, {3.01f, 0}};
    struct Case {
        const char* name;
        int index;
        int edge;
        const char* message;
        int count;
    };
    // The first point may be deleted, after which the edge begins at the next one. The last point
    // may not, nor may either point of a two-point edge. A bad point index prints an error, while
    // a bad edge index is ignored without a message.
    const Case deletions[] = {
        {"an inner point", 2, 0, "", 5},
        {"the first point", 0, 0, "", 5},
        {"the last point", 5, 0, "CEdgeLists::deletePointFromEdge -- error \n", 6},
        {"beyond the edge", 9, 0, "CEdgeLists::deletePointFromEdge -- error \n", 6},
        {"a negative index", -1, 0, "CEdgeLists::deletePointFromEdge -- error \n", 6},
        {"a two-point edge", 0, 1, "CEdgeLists::deletePointFromEdge -- error \n", 2},
        {"an edge outside the list", 1, 2, "", 6},
    };
    for (const Case& c : deletions) {
        SCOPED_TRACE(c.name);
        CEdgeLists lists;
        addSegments(lists, {line, {{0, 0}, {1, 1}}});
        testing::internal::CaptureStdout();
        lists.deletePointFromEdge(c.index, c.edge);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        // For the edge outside the list, edge 0 is looked at instead, to show that it was left
        // alone.
        EXPECT_EQ(lists.getEdgeRecord(c.edge == 1 ? 1 : 0)->pointCount, c.count);
    }

    // Short segments: (1, 0) -> (1.05, 0) and (1.1, 0) go, the last point
    // stays although it is close to the one before.
    CEdgeLists lists;
    addSegments(lists, {line, {{0, 0}, {0.01f, 0}}});
    lists.removeShortSegments(0.15f);
    const std::vector<TilePoint> p = pointsOf(lists, 0);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1].h, 1.0f);
    EXPECT_EQ(p[2].h, 3.0f);
    EXPECT_EQ(p[3].h, 3.01f);
    // Both ends stay even when the whole edge, 0.01 long, is shorter than the limit, so it keeps
    // its two points.
    EXPECT_EQ(lists.getEdgeRecord(1)->pointCount, 2);
}

TEST(EdgeLists, SplitLastSegmentInsertsAPointAtTheLengthBeforeTheEnd) {
    struct Case {
        const char* name;
        std::vector<TilePoint> edge;
        float length;
        std::vector<TilePoint> expected;
    };
    std::vector<TilePoint> full(MAX_EDGE_POINTS);
    for (int k = 0; k < MAX_EDGE_POINTS; k++) full[k] = TilePoint{(float)k, 0};
    // In the first case the last segment, (0, 1) to (4, 4), is 5 long. One unit back from its end
    // is (4 - 4/5, 4 - 3/5) = (3.2, 3.4). The segment must be longer than the length asked for: an
    // equal one is not split, as that would double its start point.
    const Case cases[] = {
        {"long last segment", {{0, 0}, {0, 1}, {4, 4}}, 1, {{0, 0}, {0, 1}, {3.2f, 3.4f}, {4, 4}}},
        {"shorter than the length", {{0, 0}, {0, 1}, {0.5f, 1}}, 1, {{0, 0}, {0, 1}, {0.5f, 1}}},
        {"exactly the length", {{0, 0}, {0, 1}}, 1, {{0, 0}, {0, 1}}},
        {"a single point", {{2, 2}}, 0.1f, {{2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEdgeLists lists;
        addSegments(lists, {c.edge, full});
        // The call works on every edge in the list. The full edge's last segment is 1 long, so at
        // length 1 it would stay whole anyway; it is the case with 0.1 that shows the point limit
        // at work.
        lists.splitLastSegment(c.length);
        const std::vector<TilePoint> p = pointsOf(lists, 0);
        ASSERT_EQ(p.size(), c.expected.size());
        for (size_t k = 0; k < p.size(); k++) {
            EXPECT_FLOAT_EQ(p[k].h, c.expected[k].h) << k;
            EXPECT_FLOAT_EQ(p[k].v, c.expected[k].v) << k;
        }
        EXPECT_EQ(lists.getEdgeRecord(1)->pointCount, MAX_EDGE_POINTS);  // no room: left alone
    }
}

TEST(EdgeLists, TheThousandAndFirstEdgeAndTheTwoThousandAndFirstPointAreRefused) {
    CEdgeLists lists;
    for (int i = 0; i < MAX_EDGES; i++) ASSERT_EQ(lists.createNewEdge(), i);
    testing::internal::CaptureStdout();
    EXPECT_EQ(lists.createNewEdge(), -1);
    // An index of -1 is ignored without a message, so a caller can go on adding points after a
    // refusal. The captured text holds the one line from createNewEdge.
    lists.AddPointToEdge(1, 1, 0, -1);  // a tool's later points on the refused edge
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "exceeded edges in CEdgeLists::createNewEdge\n");
    EXPECT_EQ(lists.getNumberOfEdges(), MAX_EDGES);

    for (int k = 0; k < MAX_EDGE_POINTS; k++) lists.AddPointToEdge((float)k, 0, 3, 7);
    testing::internal::CaptureStdout();
    // The refused point lies apart from the others, so the check on the last point shows that it
    // was not overwritten.
    lists.AddPointToEdge(-1, -1, 3, 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CEdgeLists::AddPointToEdge -- exceeding max points \n");
    const CEdgeRecord* e = lists.getEdgeRecord(7);
    EXPECT_EQ(e->pointCount, MAX_EDGE_POINTS);
    EXPECT_EQ(e->points[MAX_EDGE_POINTS - 1].h, (float)(MAX_EDGE_POINTS - 1));
}

TEST(EdgeLists, CopiesRefusedAtTheEdgeLimitGetNoBlockRecordAndKeptRecordsGiveTrueOutlines) {
    // Fill the list to 990 edges, then place a row of unit squares: the
    // first takes 4 edges, each later one 3 (its left edge is shared).  The
    // third square finds room for 2 of its 3 new edges and is refused; the
    // ones after it find room for none.
    std::vector<TilePoint> line(991);
    // The filler line lies at v = -10, well away from the squares, so no side of theirs can match
    // one of its edges.
    for (int i = 0; i <= 990; i++) line[i] = TilePoint{(float)i, -10};
    Matrix3x3 m;
    translation(m, 0, 0);
    CEdgeLists lists;
    lists.addPolylineEdges(line.data(), 991, m);
    ASSERT_EQ(lists.getNumberOfEdges(), 990);
    auto tile = square(2);
    testing::internal::CaptureStdout();
    for (int c = 0; c < 5; c++) {
        translation(m, (float)c, 0);
        lists.addTileEdges(*tile, m, 0, c);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lists.getNumberOfEdges(), MAX_EDGES);
    EXPECT_NE(out.find("exceeded edges in CEdgeLists::addTransformedEdge\n"), std::string::npos);
    // After two squares the list holds 990 + 4 + 3 = 997 edges, yet it ends up full with only two
    // block records. Edges that a refused copy had already added stay in the list, belonging to no
    // record.
    ASSERT_EQ(lists.getNumberOfBlocks(), 2);
    for (int b = 0; b < 2; b++) {
        SCOPED_TRACE(b);
        EXPECT_EQ(lists.getTileNumberOfBlock(b), b);
        TilePoint outline[16];
        // Four corners and two inner points. For the second square this also follows the shared
        // edge, which is stored in the first square's direction.
        ASSERT_EQ(lists.getBlockOutline(b, outline, 16), 6);
        const float x = (float)b;
        const TilePoint expected[6] = {{x, 0}, {x + 1 / 3.0f, 0}, {x + 2 / 3.0f, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}};
        for (int k = 0; k < 6; k++) {
            EXPECT_NEAR(outline[k].h, expected[k].h, 1e-6) << k;
            EXPECT_NEAR(outline[k].v, expected[k].v, 1e-6) << k;
        }
    }
}

TEST(EdgeLists, BlockRecordsFollowAReversedEdgeAndGoWhenEdgesAreRemovedOrJoined) {
    auto tile = square(1);
    auto twoSquares = [&](CEdgeLists& lists) { testing_support::placeSideBySide(lists, *tile); };
    TilePoint before[8], after[8];
    {
        CEdgeLists lists;
        twoSquares(lists);
        ASSERT_EQ(lists.getBlockOutline(1, before, 8), 5);
        // Block records hold an edge index and a direction, so reversing an edge must also flip
        // that direction in every block that uses it. Edge 1 belongs to both squares, and edge 4
        // has an inner point; with a stale flag the outline would come out in another order.
        lists.reverseEdge(1);  // the shared edge
        lists.reverseEdge(4);  // the second square's bottom
        ASSERT_EQ(lists.getBlockOutline(1, after, 8), 5);
        for (int k = 0; k < 5; k++) EXPECT_TRUE(samePoint(before[k], after[k])) << k;
    }
    struct Case {
        const char* name;
        std::function<void(CEdgeLists&)> edit;
    };
    // Removing or joining edges shifts the indices that the block records refer to, so the records
    // are dropped rather than left pointing at other edges. The second case first adds a copy of
    // edge 2, to have a duplicate to remove.
    const Case cases[] = {
        {"remove", [](CEdgeLists& l) { l.removeEdge(6); }},
        {"deduplicate", [](CEdgeLists& l) { addSegments(l, {pointsOf(l, 2)}); l.removeDuplicateEdges(0.001f); }},
        {"join", [](CEdgeLists& l) { l.joinEdges(0.001f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEdgeLists lists;
        twoSquares(lists);
        ASSERT_EQ(lists.getNumberOfBlocks(), 2);
        testing::internal::CaptureStdout();
        c.edit(lists);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(lists.getNumberOfBlocks(), 0);
        EXPECT_EQ(lists.getBlockOutline(0, after, 8), 0);
        EXPECT_EQ(lists.getBlockRecord(0), nullptr);
    }
}

TEST(EdgeLists, QueriesOfPointsColoursAndBounds) {
    CEdgeLists lists;
    float x0, y0, x1, y1;
    // An empty list has an extent of zeros, not an inverted or unset one.
    lists.getExtent(x0, y0, x1, y1);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y1, 0);

    lists.setCurrentColor(0.25f, 0.5f, 0.75f);
    const int e = lists.createNewEdge();
    lists.AddPointToEdge(1, 2, 4, e);
    lists.AddPointToEdge(-3, 5, 5, e);
    lists.AddPointToEdge(2, -1, 6, e);
    lists.setCurrentColor(1, 0, 0);
    addSegments(lists, {{{10, 10}, {11, 12}}});

    float rgb[3];
    lists.getEdgeColor(rgb, 0);
    EXPECT_EQ(rgb[1], 0.5f);
    lists.getEdgeColor(rgb, 2);  // beyond the list: the current colour
    EXPECT_EQ(rgb[0], 1.0f);
    float mx, my;
    lists.getEdgeMidpoint(0, mx, my);
    // The midpoint is halfway between the two end points, (1, 2) and (2, -1); the inner point (-3,
    // 5) plays no part.
    EXPECT_FLOAT_EQ(mx, 1.5f);
    EXPECT_FLOAT_EQ(my, 0.5f);
    CRectF r;
    lists.getEdgeBounds(r, 0);
    EXPECT_EQ(r.left, -3);
    // Here top is the largest v and bottom the smallest, whereas getExtent gives the smallest v
    // first.
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 2);
    EXPECT_EQ(r.bottom, -1);
    lists.getExtent(x0, y0, x1, y1);
    EXPECT_EQ(x0, -3);
    EXPECT_EQ(y0, -1);
    EXPECT_EQ(x1, 11);
    EXPECT_EQ(y1, 12);

    double pairs[3][2];
    unsigned char kinds[3];
    ASSERT_EQ(lists.getEdgePointsAndKinds(0, pairs, kinds, 3), 3);
    EXPECT_EQ(pairs[1][0], -3.0);
    EXPECT_EQ(kinds[2], 6);
    testing::internal::CaptureStdout();
    EXPECT_EQ(lists.getEdgePointsAndKinds(0, pairs, kinds, 2), 0);
    TilePoint two[2] = {{7, 7}, {7, 7}};
    EXPECT_EQ(lists.getEdgeByIndex(0, two, 2), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "exceeded max points in CEdgeLists::getEdgePointsAndKinds\n"
              "exceeded max points in CEdgeLists::getEdgeByIndex\n");
    EXPECT_EQ(two[0].h, 7);

    // By end points, in the order asked for.
    TilePoint out[4];
    // The edge is stored from (1, 2) to (2, -1). Asked for the other way round, it is returned
    // reversed; two points that are not the ends of one edge give 0.
    ASSERT_EQ(lists.getEdgePoints(TilePoint{2, -1}, TilePoint{1, 2}, out, 4), 3);
    EXPECT_EQ(out[0].h, 2);
    EXPECT_EQ(out[2].h, 1);
    ASSERT_EQ(lists.getEdgePoints(TilePoint{1, 2}, TilePoint{2, -1}, out, 4), 3);
    EXPECT_EQ(out[0].h, 1);
    EXPECT_EQ(lists.getEdgePoints(TilePoint{1, 2}, TilePoint{10, 10}, out, 4), 0);

    // This maps h to 2h + 1 and v to v - 1, so -3 becomes -5 and 12 becomes 11.
    const Matrix3x3 move = {2, 0, 1, 0, 1, -1, 0, 0, 1};
    lists.transformAllEdges(move);
    EXPECT_EQ(lists.getEdgeRecord(0)->points[1].h, -5);
    EXPECT_EQ(lists.getEdgeRecord(1)->points[1].v, 11);
}

TEST(EdgeLists, InteriorAndExteriorCopies) {
    auto tile = square(1);
    CEdgeLists lists;
    lists.setCurrentColor(1, 0, 0);
    testing_support::placeSideBySide(lists, *tile);
    // The seven edges divide into the one shared side and the six outer ones. A copied edge starts
    // afresh in its new list: it counts as exterior, has no second owner and takes that list's
    // colour instead of the red set above. Its points and their kinds are carried over.
    std::unique_ptr<CEdgeLists> inner = lists.newInteriorEdgeLists();
    std::unique_ptr<CEdgeLists> outer = lists.newExteriorEdgeLists();
    ASSERT_EQ(inner->getNumberOfEdges(), 1);
    ASSERT_EQ(outer->getNumberOfEdges(), 6);
    const CEdgeRecord* shared = inner->getEdgeRecord(0);
    EXPECT_EQ(shared->pointCount, 2);
    EXPECT_EQ(shared->points[0].h, 1);
    EXPECT_EQ(shared->points[1].v, 1);
    EXPECT_TRUE(shared->isExterior);
    EXPECT_EQ(shared->color[0], 0.0f);  // the new list's own colour
    EXPECT_EQ(shared->adjacentBlock[1], -1);
    EXPECT_EQ(outer->getEdgeRecord(0)->pointCount, 3);
    EXPECT_EQ(outer->getEdgeRecord(0)->pointKind[1], kSmoothPoint);
}
