// Vertex and point dragging: what a press grabs, the drag mapping per edge
// relation, and the rules that take a motion step back.
#include <gtest/gtest.h>

#include <cmath>

#include "EditTestHelpers.h"
#include "tile/types/CHeeschTTTT.h"
#include "geometry/CSnapLattice.h"

using namespace edit_test;

namespace {

class Dragging : public EditFixture {};

// Appends behind the last point of edge e, so several points must be added in their order along
// the edge. There is no capacity check. The tile is derived again before returning, so dependent
// edges already carry the new point when a test presses on them.
void addPoint(CHeeschBase& tile, int e, TilePoint p) {
    CTileGeometry& t = tile.m_masterTile;
    const int j = t.edgePointCount[e];
    t.edges[e][j] = p;
    t.pointType[e][j] = kCornerPoint;
    t.edgePointCount[e] = j + 1;
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
}

TEST_F(Dragging, AVertexWithinTwiceThePickDistanceWinsOverACloserPoint) {
    auto tile = make(4010);
    addPoint(*tile, 0, {0.36f, 0.35f});
    // 0.012 from vertex 0 (within 2 x 0.008), 0.002 from the point.
    ASSERT_TRUE(tile->startEdit(0.362f, 0.35f, false, false));
    EXPECT_TRUE(tile->m_bDraggingVertex);
    EXPECT_FALSE(tile->m_bDraggingPoint);
    // Point 0 of an edge is its start vertex, so edge 0 with point 0 names vertex 0.
    EXPECT_EQ(tile->m_selectedEdge, 0);
    EXPECT_EQ(tile->m_selectedPoint, 0);
    EXPECT_TRUE(tile->m_bSnapshotValid);
}

TEST_F(Dragging, TheCentreOfACEdgeCarriesTheWholeTile) {
    auto tile = make(4020);
    tile->updateTile();
    // The centre exists only after updateTile has derived it. It is the midpoint of the chord and
    // would be put back there by the next derivation, so it cannot be dragged alone.
    const TilePoint centre = point(*tile, 0, 1);
    ASSERT_EQ(tile->m_masterTile.pointType[0][1], kFixedPoint);
    ASSERT_TRUE(tile->startEdit(centre.h, centre.v, true, false));
    EXPECT_TRUE(tile->m_bDraggingTile);
    EXPECT_FALSE(tile->m_bDraggingPoint);
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 2) << "nothing inserted";
}

TEST_F(Dragging, ADependentPointFollowsTheMouseThroughTheInverseRelation) {
    auto tile = make(4040);
    ASSERT_TRUE(tile);
    // Widened so that the area limit cannot refuse a step and hide the mapping under test.
    tile->setAllowedArea(-10, -10, 10, 10);
    for (float f : {0.25f, 0.5f, 0.75f})
        addPoint(*tile, 0, {0.35f + 0.3f * f, 0.35f - 0.02f});
    ASSERT_EQ(tile->m_masterTile.associatedEdge[1], 0) << "edge 1 is edge 0 turned";
    ASSERT_EQ(tile->m_masterTile.edgePointCount[1], 4);
    for (int winding : {1, 0}) {
        SCOPED_TRACE(winding);
        tile->m_bClockwiseWinding = (uint8_t)winding;
        tile->m_bGeometryChanged = 1;
        tile->updateTile();
        // A turned edge runs backwards along its source, so with four points, point 3 of edge 1 is
        // the image of point 4 - 3 = 1 of edge 0.
        const TilePoint grabbed = point(*tile, 1, 3);
        const TilePoint canonicalBefore = point(*tile, 0, 1);
        ASSERT_TRUE(tile->startEdit(grabbed.h, grabbed.v, false, false));
        // The press selects the source point, not the one under the mouse, because a change made
        // to edge 1 itself would be lost when it is derived again.
        EXPECT_EQ(tile->m_selectedEdge, 0);
        EXPECT_EQ(tile->m_selectedPoint, 1);
        ASSERT_TRUE(tile->dragTo(0.1f, 0));
        const TilePoint canonical = point(*tile, 0, 1);
        // With the winding set, edge 1 is edge 0 turned by -90 degrees. The inverse turn takes the
        // mouse offset (0.1, 0) to (0, 0.1); with the winding clear it becomes (0, -0.1).
        const float sense = winding ? 1.0f : -1.0f;
        EXPECT_NEAR(canonical.h - canonicalBefore.h, 0, 1e-6);
        EXPECT_NEAR(canonical.v - canonicalBefore.v, sense * 0.1f, 1e-6);
        // The grabbed point itself moved with the mouse.
        EXPECT_NEAR(point(*tile, 1, 3).h, grabbed.h + 0.1f, 1e-5);
        EXPECT_NEAR(point(*tile, 1, 3).v, grabbed.v, 1e-5);
        // Offsets count from the press, so (0, 0) restores the starting shape for the next
        // winding.
        ASSERT_TRUE(tile->dragTo(0, 0));
    }
}

TEST_F(Dragging, AStepOutsideTheAllowedAreaIsTakenBackWithoutDrift) {
    auto tile = make(4010);
    // A bulge of edge 1 out to the right side of the area (its translate on
    // edge 3 bulges into the tile and stays clear of it).
    addPoint(*tile, 1, {0.8f, 0.5f});
    ASSERT_TRUE(tile->startEdit(0.8f, 0.5f, false, false));
    ASSERT_TRUE(tile->m_bDraggingPoint);
    // 0.8 + 0.2 reaches the border at 1.0, which still belongs to the allowed area.
    EXPECT_TRUE(tile->dragTo(0.2f, 0)) << "h = 1.0 exactly is inside";
    EXPECT_FLOAT_EQ(point(*tile, 1, 1).h, 1.0f);
    EXPECT_FALSE(tile->m_bLeftAllowedArea);
    // The refusal falls back to the previous accepted step at h = 1.0, not to the position at the
    // press.
    EXPECT_FALSE(tile->dragTo(0.2001f, 0));
    EXPECT_TRUE(tile->m_bLeftAllowedArea);
    EXPECT_FLOAT_EQ(point(*tile, 1, 1).h, 1.0f) << "the last accepted shape stays";
    EXPECT_TRUE(tile->dragTo(0.1f, 0.02f));
    // Compared exactly: the position is the press position plus one offset, so nothing from the
    // earlier steps, accepted or refused, may remain in it.
    EXPECT_EQ(point(*tile, 1, 1).h, 0.8f + 0.1f);
    EXPECT_EQ(point(*tile, 1, 1).v, 0.5f + 0.02f);
}

TEST_F(Dragging, AVertexStepThatLeavesTooLittleAreaIsRefused) {
    auto tile = make(4020);  // free vertices
    tile->updateTile();
    const TileState before = capture(*tile);
    // Vertex 2 at (0.37, 0.37): a thin arrow that does not cross itself.
    tile->m_masterTile.edges[2][0] = {0.37f, 0.37f};
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    ASSERT_FALSE(tile->isOutlineSelfIntersecting());
    ASSERT_FALSE(tile->hasEnoughArea());
    tile->m_masterTile.edges[2][0] = {0.65f, 0.65f};
    tile->m_bGeometryChanged = 1;
    tile->updateTile();

    ASSERT_TRUE(tile->startEdit(0.65f, 0.65f, false, false));
    ASSERT_TRUE(tile->m_bDraggingVertex);
    // 0.65 - 0.28 = 0.37 is the thin arrow tried above.
    EXPECT_FALSE(tile->dragTo(-0.28f, -0.28f));
    EXPECT_TRUE(sameState(capture(*tile), before, 0));
    // A refused step does not end the drag; the next offset is again taken from the press, giving
    // 0.65 - 0.1 = 0.55.
    EXPECT_TRUE(tile->dragTo(-0.1f, 0));
    EXPECT_FLOAT_EQ(vertex(*tile, 2).h, 0.55f);
}

TEST_F(Dragging, ARefusedVertexStepPutsBackEveryVertexTheRulesMoved) {
    auto tile = make(4010);
    tile->updateTile();
    const TileState before = capture(*tile);
    ASSERT_TRUE(tile->startEdit(0.65f, 0.35f, false, false));
    // Far out of the unit square: the parallelogram rule moved a neighbour too.
    EXPECT_FALSE(tile->dragTo(0.5f, 0.2f));
    // The whole state is compared, since restoring vertex 1 alone would leave the neighbour
    // displaced.
    EXPECT_TRUE(sameState(capture(*tile), before, 0));
}

class FixedVertexTile : public CHeeschTTTT {
public:
    // Edge 1 starts at vertex 1, so refusing this edge pins that vertex while the others stay
    // editable.
    bool canEditEdge(int edge) override { return edge != 1; }
};

TEST_F(Dragging, AVertexThatMayNotMoveCarriesTheWholeTileUnderTheMouse) {
    FixedVertexTile tile;
    tile.updateTile();
    uint8_t result = 255;
    ASSERT_TRUE(tile.tileMouseDown(0.65f, 0.35f, 0, result, false));
    EXPECT_TRUE(tile.m_bDraggingTile);
    // Takes the mouse position itself, unlike dragTo, which takes an offset. The mouse has moved
    // by (0.05, 0.05), so vertex 3 goes from 0.35 to 0.40 as well.
    ASSERT_TRUE(tile.tileMouseDrag(0.70f, 0.40f));
    EXPECT_NEAR(vertex(tile, 1).h, 0.70f, 1e-6);
    EXPECT_NEAR(vertex(tile, 1).v, 0.40f, 1e-6);
    EXPECT_NEAR(vertex(tile, 3).h, 0.40f, 1e-6) << "translated, not reshaped";
    tile.tileMouseUp();

    // The vertex rule's own fallback: the vertex lands under the mouse.
    FixedVertexTile other;
    other.updateTile();
    // moveVertex is called without a press, so the selection and the press position it works from
    // are set by hand.
    other.m_selectedEdge = 1;
    other.m_mouseDownPosition = {0.65f, 0.35f};
    ASSERT_TRUE(other.moveVertex(-0.1f, 0.05f));
    EXPECT_NEAR(vertex(other, 1).h, 0.55f, 1e-6);
    EXPECT_NEAR(vertex(other, 1).v, 0.40f, 1e-6);
    EXPECT_FALSE(other.moveVertex(0.5f, 0)) << "it may not leave the allowed area";
    EXPECT_NEAR(vertex(other, 1).h, 0.55f, 1e-6);
}

TEST_F(Dragging, SnappingPutsTheDraggedPointOnTheLattice) {
    // The lattice is a global object outside the tile, so both it and the tile's own snap switch
    // have to be set.
    g_snapLattice.setSquare(16);
    auto tile = make(4010);
    addPoint(*tile, 0, {0.5f, 0.35f});
    tile->setSnapToGrid(true);
    ASSERT_TRUE(tile->startEdit(0.5f, 0.35f, false, false));
    ASSERT_TRUE(tile->dragTo(0.03f, -0.04f));
    const TilePoint p = point(*tile, 0, 1);
    // Multiples of 1/16 are exact in binary floats, so the remainder comes out as 0 and not just
    // below 1.
    EXPECT_NEAR(std::fmod(p.h * 16, 1.0f), 0, 1e-4);
    EXPECT_NEAR(std::fmod(p.v * 16, 1.0f), 0, 1e-4);
}

TEST_F(Dragging, NothingIsGrabbedWhileAMorphHoldsTheTile) {
    auto tile = make(4010);
    tile->m_bMorphing = 1;
    EXPECT_FALSE(tile->startEdit(0.35f, 0.35f, true, false));
    EXPECT_FALSE(tile->m_bDraggingVertex);
}

TEST_F(Dragging, CornerHandlesScaleAboutTheOppositeCorner) {
    auto tile = make(4010);
    tile->setAllowedArea(-20, -20, 20, 20);
    // Without this, the horizontal drag below could not change the width alone.
    tile->m_bKeepAspect = 0;
    tile->updateTile();
    EXPECT_FALSE(tile->hitRegionHandle(0.35f, 0.35f));
    // The handle of corner 2 lies 5 units outside (0.65, 0.65).
    ASSERT_TRUE(tile->hitRegionHandle(5.65f, 5.65f));
    // The anchor is the opposite corner, and the stored handle is the corner of the tile at 0.65,
    // not the pressed spot at 5.65.
    EXPECT_FLOAT_EQ(tile->m_regionAnchor.h, 0.35f);
    EXPECT_FLOAT_EQ(tile->m_regionHandle.h, 0.65f);
    // Dragging the corner by (0.3, 0) doubles the width.
    ASSERT_TRUE(tile->scaleByRegionHandle(0.3f, 0));
    float b[4];
    tile->getCopyBounds(0, b);
    EXPECT_NEAR(b[2] - b[0], 0.6f, 1e-5);
    EXPECT_NEAR(b[3] - b[1], 0.3f, 1e-5);
    // These bounds leave out the tile offset, so it must be added to find where the anchor lies.
    EXPECT_NEAR(b[0] + tile->m_tileOffset.h, 0.35f, 1e-5) << "the anchor stays";
    // Squashing it to nothing is refused.
    EXPECT_FALSE(tile->scaleByRegionHandle(-0.3f, 0));
    tile->getCopyBounds(0, b);
    EXPECT_NEAR(b[2] - b[0], 0.6f, 1e-5);
}

}  // namespace
