// Point editing: hit tests, canonical and partner points, insertion,
// deletion, toggling and the mirror partners.
#include <gtest/gtest.h>

#include <cmath>

#include "EditTestHelpers.h"
#include "TestTiles.h"
#include "support/TestSupport.h"

using namespace edit_test;

namespace {

// Adds nothing to EditFixture; the empty class gives these tests a suite name of their own.
class PointEditing : public EditFixture {};

// Puts inner points on one edge of a tile (types as given) and derives it.
void setEdgePoints(CHeeschBase& tile, int e, std::initializer_list<TilePoint> pts,
                   std::initializer_list<int> types) {
    // Slot 0 of an edge is its vertex and stays as it is, so the inner points are written from
    // index 1 on.
    CTileGeometry& t = tile.m_masterTile;
    int j = 1;
    auto type = types.begin();
    for (const TilePoint& p : pts) {
        t.edges[e][j] = p;
        // The list of types may be shorter than the list of points; whatever it leaves open
        // becomes a corner point.
        t.pointType[e][j] = (uint8_t)(type != types.end() ? *type++ : kCornerPoint);
        j++;
    }
    // The count includes the vertex: two inner points leave j at 3.
    t.edgePointCount[e] = j;
    // The arrays were written directly, past the tile's own editing methods, so the change has to
    // be flagged by hand before the derivation is asked for.
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
}

// A C edge of `count` points whose point 1 is p; the derivation puts the
// centre at count / 2 and fills the second half.
void setCEdgeFirstHalf(CHeeschBase& tile, int e, int count, TilePoint p) {
    // Only point 1 is written here. With a count of 4 the derivation supplies points 2 and 3. With
    // a count of 5, point 2 belongs to the first half too and starts from whatever its slot held,
    // so a test that needs it must read it back.
    CTileGeometry& t = tile.m_masterTile;
    t.edgePointCount[e] = count;
    t.edges[e][1] = p;
    t.pointType[e][1] = kCornerPoint;
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
}

TEST_F(PointEditing, FindPointAtSkipsVerticesAndPrefersTheLowerEdgeThenIndex) {
    auto tile = make(4010);
    // Edge 0 runs along v = 0.35, edge 1 along h = 0.65: two points of edge 1
    // lie close to one of edge 0.
    setEdgePoints(*tile, 0, {{0.45f, 0.35f}, {0.6f, 0.35f}}, {0, 0});
    // The second call leaves edge 0 alone, so both edges keep their two inner points for the
    // searches below.
    setEdgePoints(*tile, 1, {{0.65f, 0.40f}, {0.65f, 0.45f}}, {0, 0});
    int e = -1, p = -1;
    EXPECT_FALSE(tile->findPointAt(e, p, 0.35f, 0.35f)) << "a vertex is never found";
    EXPECT_FALSE(tile->findPointAt(e, p, 0.65f, 0.35f));
    // The click is 0.03 by 0.04 away from point 2 of edge 0 but only 0.02 by 0.01 from point 1 of
    // edge 1. Both are in reach, and the answer has to be the farther one, because the lower edge
    // goes before the nearer point.
    hit_tolerance = 0.06f;
    ASSERT_TRUE(tile->findPointAt(e, p, 0.63f, 0.39f));
    EXPECT_EQ(e, 0);
    EXPECT_EQ(p, 2);
    // With the smaller tolerance edge 0 is out of reach, 0.06 away in h. Points 1 and 2 of edge 1
    // are both 0.025 away in v, so distance cannot decide and the index has to.
    hit_tolerance = 0.03f;
    ASSERT_TRUE(tile->findPointAt(e, p, 0.66f, 0.425f));
    EXPECT_EQ(e, 1);
    EXPECT_EQ(p, 1) << "the lower index wins within one edge";
    EXPECT_FLOAT_EQ(tile->m_dragOrigin.h, 0.66f) << "the position asked is kept";
}

TEST_F(PointEditing, FindEdgeAtReportsTheKeyTileSegmentBehindSplinePoints) {
    auto tile = make(4010);
    // A smooth point bulging out: the display copy carries spline points
    // between the vertex, the smooth point and the corner point.
    setEdgePoints(*tile, 0, {{0.45f, 0.30f}, {0.55f, 0.35f}}, {kSmoothPoint, kCornerPoint});
    const CTileGeometry& d = tile->m_displayTile;
    int corner = -1;
    // The loop starts behind the vertex and keeps the display index of the corner point, which is
    // point 2 in the key tile.
    for (int j = 1; j < d.edgePointCount[0]; j++)
        if (d.pointType[0][j] == kCornerPoint) corner = j;
    // The display segment before the corner point thus has a number of at least 3, while its key
    // segment is 1. A search that returned the display number unchanged would fail below.
    ASSERT_GT(corner, 3) << "spline points come before the corner point";
    // Just before the corner point on the display outline: key segment 1.
    const TilePoint a = d.edges[0][corner - 1], b = d.edges[0][corner];
    const TilePoint m = midpoint(a, b);
    int e = -1, s = -1;
    // The midpoint lies on the display outline itself, so even this narrow tolerance has to find
    // it.
    hit_tolerance = 0.002f;
    ASSERT_TRUE(tile->findEdgeAt(m.h, m.v, e, s));
    EXPECT_EQ(e, 0);
    EXPECT_EQ(s, 1);
    // After the corner point, towards vertex 1: key segment 2.
    ASSERT_TRUE(tile->findEdgeAt(0.60f, 0.35f, e, s));
    // The position is halfway between key point 2 at h = 0.55 and vertex 1 at h = 0.65. A segment
    // carries the number of the point it starts from, and the last one ends at the next vertex.
    EXPECT_EQ(s, 2);
}

TEST_F(PointEditing, InsertingOnADependentTranslationEdgeGoesIntoItsPartner) {
    auto tile = make(4010);
    // Edge 2 runs against edge 0, so its point 1 is the image of point 2 of edge 0: (0.55, 0.37)
    // moved up by 0.3 to (0.55, 0.67).
    setEdgePoints(*tile, 0, {{0.45f, 0.33f}, {0.55f, 0.37f}}, {0, 0});
    ASSERT_EQ(tile->m_masterTile.edgePointCount[2], 3);
    // Segment 0 of edge 2 runs from vertex 2 to its point 1.
    const TilePoint v2 = vertex(*tile, 2), p1 = point(*tile, 2, 1);
    const TilePoint click = midpoint(v2, p1);
    tile->m_selectedEdge = 2;
    // The click at (0.60, 0.66) goes back by 0.3 to (0.60, 0.36) on edge 0. That is between point
    // 2 and vertex 1, so the new point gets index 3 there, although segment 0 was named on edge 2.
    tile->insertPointAt(2, 0, click.h, click.v, kSmoothPoint);
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 4);
    // The selection has to follow the point to the edge that stores it; edge 2 was selected before
    // the call.
    EXPECT_EQ(tile->m_selectedEdge, 0);
    EXPECT_EQ(tile->m_selectedPoint, 3);
    const TilePoint inserted = point(*tile, 0, 3);
    // Moved by the translation that carries edge 2 back onto edge 0.
    EXPECT_NEAR(inserted.h, click.h + vertex(*tile, 0).h - vertex(*tile, 3).h, 1e-6);
    EXPECT_NEAR(inserted.v, click.v + vertex(*tile, 0).v - vertex(*tile, 3).v, 1e-6);
    EXPECT_EQ(tile->m_masterTile.pointType[0][3], kSmoothPoint);
    EXPECT_TRUE(tile->m_bDragEdited);
    // Edge 2 is derived from edge 0, so its new count is read only after an update.
    tile->updateTile();
    EXPECT_EQ(tile->m_masterTile.edgePointCount[2], 4);
}

TEST_F(PointEditing, CanonicalAndPartnerPointsFollowTheEdgeRelations) {
    auto c4 = make(4040);
    auto cccc = make(4020);
    auto tttt = make(4010);
    test_tiles::SquareGTGT gtgt;
    for (CHeeschBase* t : {c4.get(), cccc.get(), tttt.get(), (CHeeschBase*)&gtgt}) {
        if (!t) continue;
        t->m_masterTile.edgePointCount[0] = 5;
        t->m_masterTile.edgePointCount[1] = 5;
        // The inner points all lie on one spot, since only edge numbers and indices are compared.
        // With five points a reversal turns index i into 5 - i, so 1 pairs with 4 and 2 with 3,
        // and no index is its own image.
        for (int j = 1; j < 5; j++) {
            t->m_masterTile.edges[0][j] = midpoint(vertex(*t, 0), vertex(*t, 1));
            t->m_masterTile.edges[1][j] = midpoint(vertex(*t, 1), vertex(*t, 2));
        }
        t->m_bGeometryChanged = 1;
        t->updateTile();
    }
    // edge and index are the question. The canonical pair is the stored point that an edit has to
    // change, and the partner pair is the other point that moves along with it.
    struct Case {
        CHeeschBase* tile;
        int edge, index, canonicalEdge, canonicalIndex, partnerEdge, partnerIndex;
    };
    const Case cases[] = {
        {tttt.get(), 2, 1, 0, 4, 0, 4},  // dependent T: reversed on the partner
        {tttt.get(), 0, 3, 0, 3, 2, 2},  // independent: itself
        {cccc.get(), 0, 1, 0, 1, 0, 4},  // C edge of 5 points: first half
        {cccc.get(), 0, 4, 0, 1, 0, 1},  // second half folds back
        {&gtgt, 2, 3, 0, 3, 0, 3},       // dependent G keeps the index
        {c4.get(), 1, 1, 0, 4, 0, 4},    // dependent C4: reversed
    };
    for (const Case& c : cases) {
        if (!c.tile) continue;
        int e = -1, p = -1;
        c.tile->canonicalPoint(c.edge, c.index, e, p);
        EXPECT_EQ(e, c.canonicalEdge) << c.tile->getTileType() << " edge " << c.edge;
        EXPECT_EQ(p, c.canonicalIndex) << c.tile->getTileType() << " edge " << c.edge;
        c.tile->getPartnerPoint(c.edge, c.index, e, p);
        EXPECT_EQ(e, c.partnerEdge) << c.tile->getTileType() << " edge " << c.edge;
        EXPECT_EQ(p, c.partnerIndex) << c.tile->getTileType() << " edge " << c.edge;
    }
    // Index 0 is a vertex and has no partner. Both variables start at 0, so the -1 must have been
    // written by the call.
    int e = 0, p = 0;
    tttt->getPartnerPoint(1, 0, e, p);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(p, -1);
}

TEST_F(PointEditing, DeletingFromACEdgeRemovesThePairAndKeepsTheCentre) {
    auto tile = make(4020);
    setCEdgeFirstHalf(*tile, 0, 4, {0.42f, 0.33f});
    ASSERT_EQ(tile->m_masterTile.pointType[0][2], kFixedPoint);
    const TileState before = capture(*tile);
    // The centre is its own image under the half turn, so there is no pair to remove and the shape
    // has to stay untouched.
    EXPECT_FALSE(tile->deletePoint(0, 2)) << "point 2 of 4 is the centre";
    EXPECT_TRUE(sameState(capture(*tile), before, 0));

    setCEdgeFirstHalf(*tile, 0, 5, {0.40f, 0.33f});
    // The helper set only point 1, so the place of point 2 is read back here instead of being
    // assumed.
    const TilePoint kept = point(*tile, 0, 2);
    EXPECT_TRUE(tile->deletePoint(0, 1));
    // Indices of a pair add up to the count: 1 and 4 make 5. Both go, and 5 becomes 3.
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 3);
    EXPECT_FLOAT_EQ(point(*tile, 0, 1).h, kept.h) << "points 4 and 1 went, point 2 moved down";
    EXPECT_FLOAT_EQ(point(*tile, 0, 1).v, kept.v);
}

TEST_F(PointEditing, DeletePointRefusesIndicesOutsideTheEdge) {
    auto tile = make(4010);
    setEdgePoints(*tile, 0, {{0.45f, 0.33f}}, {0});
    const TileState before = capture(*tile);
    testing_support::AssertionRecorder rec;
    // The edge has two points, so 1 is the only index that can be deleted: 0 is the vertex, 2 is
    // the count itself, and 7 and -1 lie further out.
    for (int p : {0, 2, 7, -1}) EXPECT_FALSE(tile->deletePoint(0, p)) << p;
    EXPECT_FALSE(tile->deletePoint(6, 1));
    // deletePoint turns bad indices down quietly, while removePointAt below treats the same
    // mistake as an internal error. Both leave the shape alone.
    EXPECT_EQ(rec.count(), 0u);
    EXPECT_TRUE(sameState(capture(*tile), before, 0));
    tile->removePointAt(0, 0);
    EXPECT_TRUE(rec.sawExpression(
        "pointIndex > 0 && pointIndex < m_masterTile.edgePointCount[edgeIndex]"));
    EXPECT_TRUE(sameState(capture(*tile), before, 0));
}

TEST_F(PointEditing, DeletionIsAnimatedByTheStackAndCollapsesOntoTheChord) {
    for (bool generic : {false, true}) {
        SCOPED_TRACE(generic ? "generic test flag" : "plain");
        genericTestFlag = generic;
        // The undo order is shared by all tiles and would still hold the entry of the first pass,
        // which would spoil the check for a top of 1.
        undo_order.clearUndoStack();
        auto tile = make(4010);
        setEdgePoints(*tile, 0, {{0.40f, 0.35f}, {0.45f, 0.30f}}, {0, kSmoothPoint});
        const TilePoint gone = point(*tile, 0, 2);
        EXPECT_TRUE(tile->deletePointAt(gone.h, gone.v));
        EXPECT_EQ(tile->getEditUndoCount(), 1);
        EXPECT_EQ(undo_order.getTop(), 1);
        EXPECT_TRUE(tile->isEditStackAnimating()) << "the stack carries the deletion out";
        CEditTask task;
        ASSERT_TRUE(tile->getEditTask(0, task));
        EXPECT_EQ(task.desc, 4);
        EXPECT_EQ(task.edge, 0);
        EXPECT_EQ(task.pointNum, 2);
        EXPECT_EQ(task.pType, kSmoothPoint);
        // x2 keeps where the point was, and x1 and y1 the spot on the chord it moves to.
        EXPECT_FLOAT_EQ(task.x2, gone.h);
        // Neighbours (0.40, 0.35) and vertex 1 (0.65, 0.35).
        TilePoint chord;
        pointAlongChord(0.40f, 0.35f, 0.65f, 0.35f, gone.h, gone.v, chord);
        // The flag selects the plain middle of the chord, (0.40 + 0.65) / 2 = 0.525. Otherwise the
        // chord is divided by distance: about 0.071 to the left neighbour and 0.206 to the right
        // one give h of about 0.464.
        const float expectH = generic ? 0.525f : chord.h;
        EXPECT_NEAR(task.x1, expectH, 1e-6);
        EXPECT_NEAR(task.y1, 0.35f, 1e-6);
        // The point leaves the edge in the course of the animation, so the count is checked only
        // after it has run.
        runAnimation(*tile);
        EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 2);
        EXPECT_EQ(tile->m_savedSelection[0], -1);
    }
    auto tile = make(4010);
    EXPECT_FALSE(tile->deletePointAt(0.5f, 0.5f));
    EXPECT_EQ(tile->getEditUndoCount(), 0);
}

TEST_F(PointEditing, PointAlongChordDividesInTheRatioOfTheDistances) {
    TilePoint out;
    pointAlongChord(0, 0, 4, 0, 1, 1, out);  // d0 = sqrt 2, d1 = sqrt 10
    // t is about 1.414 / 4.576 = 0.309, which puts the result at h = 1.236, nearer to the end that
    // is closer to the point.
    const float t = std::sqrt(2.0f) / (std::sqrt(2.0f) + std::sqrt(10.0f));
    EXPECT_NEAR(out.h, 4 * t, 1e-6);
    EXPECT_NEAR(out.v, 0, 1e-6);
    // All three points coincide, so both distances are 0 and the ratio would be 0 / 0; the result
    // must still be finite.
    pointAlongChord(2, 3, 2, 3, 2, 3, out);
    EXPECT_TRUE(std::isfinite(out.h) && std::isfinite(out.v));
    EXPECT_FLOAT_EQ(out.h, 2);
}

TEST_F(PointEditing, TogglingSwitchesCornerAndSmoothAndRecordsTheOldType) {
    auto tile = make(4020);
    setCEdgeFirstHalf(*tile, 0, 4, {0.40f, 0.33f});
    const TilePoint p = point(*tile, 0, 1);
    ASSERT_TRUE(tile->togglePointType(p.h, p.v));
    EXPECT_EQ(tile->m_masterTile.pointType[0][1], kSmoothPoint);
    CEditTask task;
    ASSERT_TRUE(tile->getEditTask(0, task));
    EXPECT_EQ(task.desc, 5);
    // The task stores the type from before the toggle, since that is what an undo has to bring
    // back.
    EXPECT_EQ(task.pType, kCornerPoint);
    // The centre point of the C edge keeps its type, yet the task is pushed.
    const TilePoint centre = point(*tile, 0, 2);
    ASSERT_EQ(tile->m_masterTile.pointType[0][2], kFixedPoint);
    ASSERT_TRUE(tile->togglePointType(centre.h, centre.v));
    EXPECT_EQ(tile->m_masterTile.pointType[0][2], kFixedPoint);
    EXPECT_EQ(tile->getEditUndoCount(), 2);
    EXPECT_FALSE(tile->togglePointType(0.9f, 0.9f));
}

TEST_F(PointEditing, SetPointTypeIsRefusedWhenThePointHasItAlready) {
    auto tile = make(4010);
    setEdgePoints(*tile, 0, {{0.45f, 0.33f}}, {kSmoothPoint});
    const TilePoint p = point(*tile, 0, 1);
    EXPECT_FALSE(tile->setPointTypeAt(p.h, p.v, kSmoothPoint));
    EXPECT_EQ(tile->getEditUndoCount(), 0);
    EXPECT_TRUE(tile->setPointTypeAt(p.h, p.v, kCornerPoint));
    EXPECT_EQ(tile->m_masterTile.pointType[0][1], kCornerPoint);
    // The old type is back as soon as the call returns; no animation has to run first.
    ASSERT_TRUE(tile->undoEditTask(true));
    EXPECT_EQ(tile->m_masterTile.pointType[0][1], kSmoothPoint);
}

TEST_F(PointEditing, MirrorPartnersFollowTheMirrorVertices) {
    // Edge 0 has 5 points, every other edge 3.
    struct Case {
        int mirrors, m0, m1, edge, index;
        bool hasPoint;
        int pointEdge, pointIndex;
        bool hasIndex;
        int indexEdge, indexIndex;
        bool mirrorEdge;
    };
    // The two lookups have separate columns because their answers differ: for edge 3, index 1 they
    // give indices 4 and 3 on edge 0. Where there is no partner, both return false and hand back
    // the edge and index they were asked about.
    const Case cases[] = {
        {1, 0, 2, 2, 1, true, 1, 2, true, 0, 1, true},
        {1, 0, 2, 3, 1, true, 0, 4, true, 0, 3, true},
        {1, 0, 2, 1, 1, false, 1, 1, false, 1, 1, false},
        {1, 3, 1, 1, 1, true, 0, 4, true, 0, 3, true},
        {1, 3, 1, 2, 2, true, 3, 1, true, 0, 2, true},
        {1, 3, 1, 3, 1, false, 3, 1, false, 3, 1, false},
        {2, 0, 2, 3, 1, true, 0, 4, true, 0, 3, true},
        {2, 0, 2, 2, 1, true, 0, 1, true, 0, 1, true},
        {0, 0, 2, 2, 1, false, 2, 1, false, 2, 1, false},
    };
    for (const Case& c : cases) {
        test_tiles::SquareTTTT tile;
        tile.m_numberMirrors = c.mirrors;
        tile.m_mirrorVertex[0] = c.m0;
        tile.m_mirrorVertex[1] = c.m1;
        // No update follows, because the derivation would give edge 2 the count of its translation
        // partner, edge 0, and the unequal counts are what the index arithmetic is tested with.
        for (int e = 0; e < 4; e++) tile.m_masterTile.edgePointCount[e] = e == 0 ? 5 : 3;
        int e = -1, p = -1;
        SCOPED_TRACE(testing::Message() << c.mirrors << " mirrors (" << c.m0 << ", " << c.m1
                                        << ") edge " << c.edge);
        EXPECT_EQ(tile.getMirrorPartnerPoint(c.edge, c.index, e, p), c.hasPoint);
        EXPECT_EQ(e, c.pointEdge);
        EXPECT_EQ(p, c.pointIndex);
        EXPECT_EQ(tile.getMirrorPartnerIndex(c.edge, c.index, e, p), c.hasIndex);
        EXPECT_EQ(e, c.indexEdge);
        EXPECT_EQ(p, c.indexIndex);
        EXPECT_EQ(tile.isMirrorEdge(c.edge), c.mirrorEdge);
    }
    test_tiles::SquareTTTT tile;
    tile.m_numberMirrors = 2;
    // The start values tell an entry that was filled in from one that was not. Edge 2 names edge 1
    // as its source, and edge 1 in turn names edge 0.
    int kind[4] = {0, 0, 0, 0}, source[4] = {-1, -1, -1, -1};
    tile.getMirrorEdgePairs(kind, source);
    EXPECT_EQ(kind[0], 0);
    EXPECT_EQ(kind[1], 6);
    EXPECT_EQ(source[1], 0);
    EXPECT_EQ(source[2], 1);
    EXPECT_EQ(source[3], 0);
}

TEST_F(PointEditing, ChordMidpointAndStraighteningWorkOnEdgesInUse) {
    auto tile = make(4010);
    TilePoint m;
    // Edge 3 closes the tile, so its chord ends at vertex 0: the middle of (0.35, 0.65) and (0.35,
    // 0.35).
    ASSERT_TRUE(tile->getEdgeChordMidpoint(m, 3));
    EXPECT_FLOAT_EQ(m.h, 0.35f);
    EXPECT_FLOAT_EQ(m.v, 0.5f);
    EXPECT_FALSE(tile->getEdgeChordMidpoint(m, 4));
    setEdgePoints(*tile, 0, {{0.45f, 0.33f}}, {0});
    tile->straightenAllEdges();
    tile->updateTile();
    // A count of 1 means that only the vertex is left, which is a straight edge.
    for (int e = 0; e < 4; e++) EXPECT_EQ(tile->m_masterTile.edgePointCount[e], 1);
}

}  // namespace
