// Edits the tile refuses leave it exactly as it was, and edits it takes
// leave an outline that neither crosses nor touches itself.
//
// Several types place some vertices from others, and deriving a tile again
// moves those by a rounding step; a refused edit that derived the old shape
// again could turn an outline that just touched itself into one that
// crossed, after which every drag was refused.  So a refused edit must put
// back the very shape (and display copy) that was checked.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EditTestHelpers.h"

using namespace edit_test;
using type_test::chordPoint;
using type_test::ttttWithEdge0;

namespace {

const int kClickAddCorner = 1, kClickDelete = 2;

class SoundEdits : public EditFixture {};

::testing::AssertionResult sameBits(const CTileGeometry& a, const CTileGeometry& b,
                                    const char* what) {
    if (std::memcmp(&a, &b, sizeof a) == 0) return ::testing::AssertionSuccess();
    for (int e = 0; e < MAX_TILE_EDGES; e++)
        for (int j = 0; j < MAX_POINTS; j++)
            if (std::memcmp(&a.edges[e][j], &b.edges[e][j], sizeof(TilePoint)) != 0)
                return ::testing::AssertionFailure()
                       << what << ": point " << j << " of edge " << e << " moved from "
                       << type_test::str(a.edges[e][j]) << " to " << type_test::str(b.edges[e][j]);
    return ::testing::AssertionFailure() << what << ": counts or types changed";
}

// The first edge whose points are the user's own (not derived from another
// edge, not centrally symmetric).
int firstFreeEdge(const CHeeschBase& tile) {
    const CTileGeometry& t = tile.m_masterTile;
    for (int e = 0; e < t.numberEdges; e++)
        if (t.associatedEdge[e] >= e && t.edgeType[e] != k2FoldEdge) return e;
    return -1;
}

// Gives edge e five corner points in a zigzag (positions along the chord and
// across it, as fractions of the chord): without the second point, the chord
// from the first to the third cuts the segment from the fourth to the fifth.
void putZigzag(CHeeschBase& tile, int e) {
    const float at[5][2] = {
        {0.07f, -0.13f}, {0.43f, 0.18f}, {0.60f, 0.07f}, {0.53f, 0.10f}, {0.77f, -0.13f}};
    CTileGeometry& t = tile.m_masterTile;
    t.edgePointCount[e] = 6;
    for (int j = 0; j < 5; j++) {
        t.edges[e][j + 1] = chordPoint(tile, e, at[j][0], at[j][1]);
        t.pointType[e][j + 1] = kCornerPoint;
    }
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
}

// Types whose vertex rules place some vertices from others (so that deriving
// them again moves those a little), and plainer ones.
const int kZigzagTypes[] = {4010, 4050, 4120, 5010, 5050, 6010, 6050};

class RefusedDeletion : public SoundEdits, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedDeletion, LeavesTheShapeBitForBit) {
    auto tile = make(GetParam());
    tile->updateTile();
    const int e = firstFreeEdge(*tile);
    ASSERT_GE(e, 0);
    putZigzag(*tile, e);
    ASSERT_FALSE(tile->isOutlineSelfIntersecting());
    // A vertex drag left the selection on a vertex whose rule moves others.
    for (int v = 0; v < tile->m_masterTile.numberEdges; v++) {
        tile->m_selectedEdge = v;
        tile->m_selectedPoint = 0;
        const CTileGeometry shape = tile->m_masterTile;
        const CTileGeometry display = tile->m_displayTile;
        const TilePoint second = point(*tile, e, 2);
        uint8_t result = 255;
        EXPECT_FALSE(tile->tileMouseDown(second.h, second.v, kClickDelete, result, false));
        tile->tileMouseUp();
        if (tile->m_bGeometryChanged) tile->updateTile();
        ASSERT_TRUE(sameBits(shape, tile->m_masterTile, "key tile")) << "selected vertex " << v;
        ASSERT_TRUE(sameBits(display, tile->m_displayTile, "display copy"));
        EXPECT_EQ(tile->getEditUndoCount(), 0);
        EXPECT_FALSE(tile->isOutlineSelfIntersecting());
    }
}

INSTANTIATE_TEST_SUITE_P(Types, RefusedDeletion, ::testing::ValuesIn(kZigzagTypes));

// Every type: a vertex step and a point step that leave the allowed area are
// refused and leave the tile as it was, bit for bit.
class RefusedStep : public SoundEdits, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedStep, LeavesTheShapeBitForBit) {
    const int code = GetParam();
    auto tile = make(code);
    if (!tile) GTEST_SKIP() << "no type " << code;
    tile->updateTile();
    const int n = tile->m_masterTile.numberEdges;
    int refused = 0;
    for (int v = 0; v < n; v++) {
        if (!tile->canEditEdge(v)) continue;
        const TilePoint at = vertex(*tile, v);
        uint8_t result = 255;
        ASSERT_TRUE(tile->tileMouseDown(at.h, at.v, 0, result, false));
        ASSERT_TRUE(tile->m_bDraggingVertex) << "vertex " << v;
        // A small step first, so that the shape put back is one the drag
        // made, then far out in each direction in turn (a type's rule may
        // keep the vertex on a line, and so in the area, in some of them).
        tile->tileMouseDrag(at.h + 0.003f, at.v + 0.002f);
        const float out[4][2] = {{1.9f, 1.9f}, {-1.9f, 1.9f}, {1.9f, -1.9f}, {-1.9f, -1.9f}};
        for (const auto& d : out) {
            if (tile->m_bGeometryChanged) tile->updateTile();
            const CTileGeometry shape = tile->m_masterTile;
            const CTileGeometry display = tile->m_displayTile;
            if (tile->tileMouseDrag(at.h + d[0], at.v + d[1])) break;
            refused++;
            if (tile->m_bGeometryChanged) tile->updateTile();
            ASSERT_TRUE(sameBits(shape, tile->m_masterTile, "key tile")) << "vertex " << v;
            ASSERT_TRUE(sameBits(display, tile->m_displayTile, "display copy")) << "vertex " << v;
        }
        tile->tileMouseUp();
    }
    EXPECT_GT(refused, 0);
    // A new point in the middle of the first segment of edge 0 on the
    // screen, dragged a little, then out of the area.
    const CTileGeometry& d = tile->m_displayTile;
    const TilePoint a = d.edges[0][0], b = d.edgePointCount[0] > 1 ? d.edges[0][1] : d.edges[1][0];
    const TilePoint mid = midpoint(a, b);
    uint8_t result = 255;
    ASSERT_TRUE(tile->tileMouseDown(mid.h, mid.v, kClickAddCorner, result, false));
    tile->tileMouseDrag(mid.h + 0.002f, mid.v - 0.002f);
    if (tile->m_bGeometryChanged) tile->updateTile();
    const CTileGeometry shape = tile->m_masterTile;
    const CTileGeometry display = tile->m_displayTile;
    EXPECT_FALSE(tile->tileMouseDrag(mid.h + 1.9f, mid.v - 1.9f));
    if (tile->m_bGeometryChanged) tile->updateTile();
    EXPECT_TRUE(sameBits(shape, tile->m_masterTile, "key tile"));
    EXPECT_TRUE(sameBits(display, tile->m_displayTile, "display copy"));
    tile->tileMouseUp();
}

std::vector<int> allTypeCodes() {
    std::vector<int> codes;
    for (int i = 0; i < getHeeschTypeCount(); i++) codes.push_back(getHeeschTypeInfo(i)->code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(EveryType, RefusedStep, ::testing::ValuesIn(allTypeCodes()));

TEST_F(SoundEdits, ADeletionMustLeaveASoundOutlineEvenFromAnUnsoundOne) {
    // Edge 0 loops over itself: the outline crosses itself already (a shape
    // read from a file, say).  Without its second point the loop stays,
    // without its first it is gone.
    auto tile = ttttWithEdge0({{0.50f, 0.45f}, {0.50f, 0.30f}, {0.42f, 0.42f}});
    ASSERT_TRUE(tile->isOutlineSelfIntersecting());
    const CTileGeometry before = tile->m_masterTile;
    uint8_t result = 255;
    EXPECT_FALSE(tile->tileMouseDown(0.50f, 0.30f, kClickDelete, result, false));
    tile->tileMouseUp();
    if (tile->m_bGeometryChanged) tile->updateTile();
    EXPECT_TRUE(sameBits(before, tile->m_masterTile, "key tile"));
    EXPECT_EQ(tile->getEditUndoCount(), 0);

    EXPECT_TRUE(tile->tileMouseDown(0.50f, 0.45f, kClickDelete, result, false));
    tile->tileMouseUp();
    runAnimation(*tile);
    tile->updateTile();
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 3);
    EXPECT_FALSE(tile->isOutlineSelfIntersecting());
    EXPECT_EQ(tile->getEditUndoCount(), 1);
}

TEST_F(SoundEdits, AnInsertionOntoANeighbouringEdgeIsTakenBack) {
    // Edge 0 leaves vertex 0 steeply, within the pick distance of edge 3
    // (x = 0.35).  A click on edge 3 finds edge 0 first and puts the new
    // point there, exactly on edge 3: edge 0 would then run along edge 3.
    auto tile = ttttWithEdge0({{0.356f, 0.5f}});
    ASSERT_FALSE(tile->isOutlineSelfIntersecting());
    const CTileGeometry before = tile->m_masterTile;
    uint8_t result = 255;
    ASSERT_TRUE(tile->tileMouseDown(0.35f, 0.45f, kClickAddCorner, result, false));
    ASSERT_EQ(tile->m_masterTile.edgePointCount[0], 3) << "the press put the point into edge 0";
    EXPECT_EQ(point(*tile, 0, 1).h, 0.35f);
    tile->updateTile();
    EXPECT_TRUE(tile->isOutlineSelfIntersecting()) << "the new point lies on edge 3";
    tile->tileMouseUp();
    if (tile->m_bGeometryChanged) tile->updateTile();
    EXPECT_TRUE(sameBits(before, tile->m_masterTile, "key tile"));
    EXPECT_EQ(tile->getEditUndoCount(), 0);
    EXPECT_FALSE(tile->isOutlineSelfIntersecting());

    // Dragged off edge 3 into the tile, the same point stays.
    ASSERT_TRUE(tile->tileMouseDown(0.35f, 0.45f, kClickAddCorner, result, false));
    EXPECT_TRUE(tile->tileMouseDrag(0.37f, 0.45f));
    tile->tileMouseUp();
    if (tile->m_bGeometryChanged) tile->updateTile();
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 3);
    EXPECT_EQ(tile->getEditUndoCount(), 1);
    EXPECT_FALSE(tile->isOutlineSelfIntersecting());
}

TEST_F(SoundEdits, AToggleOrPointTypeThatWouldCrossIsRefusedExactly) {
    // The fourth point, a corner just before the sharp turn at the fifth,
    // made smooth would bend the spline past that turn, across the segment
    // after it.
    auto tile = ttttWithEdge0(
        {{0.43f, 0.43f}, {0.46f, 0.24f}, {0.53f, 0.46f}, {0.582f, 0.30f}, {0.59f, 0.27f},
         {0.58f, 0.31f}});
    ASSERT_FALSE(tile->isOutlineSelfIntersecting());
    const CTileGeometry shape = tile->m_masterTile;
    const CTileGeometry display = tile->m_displayTile;
    EXPECT_FALSE(tile->tileMouseTogglePoint(0.582f, 0.30f));
    EXPECT_TRUE(sameBits(shape, tile->m_masterTile, "key tile after the toggle"));
    EXPECT_TRUE(sameBits(display, tile->m_displayTile, "display copy after the toggle"));
    EXPECT_FALSE(tile->tileMouseSetPointType(0.582f, 0.30f, 3));
    if (tile->m_bGeometryChanged) tile->updateTile();
    EXPECT_TRUE(sameBits(shape, tile->m_masterTile, "key tile after setting the type"));
    EXPECT_EQ(tile->getEditUndoCount(), 0);
    EXPECT_FALSE(tile->isOutlineSelfIntersecting());
}

}  // namespace
