// The unique edges of a patch of placed tile copies and the outlines of the
// copies rebuilt from them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "geometry/CEdgesList.h"
#include "support/TestSupport.h"
#include "tile/TileGeometry.h"

namespace {

// A unit square record; edge 0 gets `inner` points between its vertices.
std::unique_ptr<CTileGeometry> square(int inner = 0) {
    std::unique_ptr<CTileGeometry> t(new CTileGeometry());
    std::memset(t.get(), 0, sizeof *t);
    const TilePoint v[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    t->numberEdges = 4;
    for (int e = 0; e < 4; e++) {
        t->edges[e][0] = v[e];
        t->pointType[e][0] = kVertexPoint;
        t->edgePointCount[e] = 1;
        t->associatedEdge[e] = (e + 2) % 4;
    }
    for (int i = 1; i <= inner; i++) {
        t->edges[0][i] = TilePoint{(float)i / (inner + 1), 0};
        t->pointType[0][i] = kSmoothPoint;
    }
    t->edgePointCount[0] = 1 + inner;
    return t;
}

void translation(Matrix3x3 m, float dx, float dy) {
    const float t[9] = {1, 0, dx, 0, 1, dy, 0, 0, 1};
    std::memcpy(m, t, sizeof t);
}

}  // namespace

TEST(EdgeLists, NeighbouringSquaresShareOneEdge) {
    auto tile = square();
    CEdgeLists lists;
    Matrix3x3 m;
    translation(m, 0, 0);
    lists.addTileEdges(*tile, m, 0, 0);
    translation(m, 1, 0);
    lists.addTileEdges(*tile, m, 3, 1);
    ASSERT_EQ(lists.getNumberOfEdges(), 7);
    ASSERT_EQ(lists.getNumberOfBlocks(), 2);
    int shared = 0;
    for (int i = 0; i < 7; i++) {
        const CEdgeRecord* e = lists.getEdgeRecord(i);
        EXPECT_EQ(e->pointCount, 2);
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
    EXPECT_EQ(lists.getTileNumberOfBlock(2), 0);
    EXPECT_EQ(lists.getTileNumberOfBlock(-1), 0);
}

TEST(EdgeLists, SameEndsButAnotherPointCountAreBothInterior) {
    auto plain = square(0), curved = square(2);
    CEdgeLists lists;
    Matrix3x3 m;
    translation(m, 0, 0);
    lists.addTransformedEdge(*plain, 0, m, 0, 0);
    lists.addTransformedEdge(*curved, 0, m, 1, 0);
    ASSERT_EQ(lists.getNumberOfEdges(), 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_FALSE(lists.getEdgeRecord(i)->isExterior);
        EXPECT_EQ(lists.getEdgeRecord(i)->adjacentBlock[1], -1);
    }
    EXPECT_EQ(lists.getEdgeRecord(1)->pointCount, 4);
    EXPECT_EQ(lists.getEdgeRecord(1)->pointKind[1], kSmoothPoint);
}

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
    EXPECT_EQ(lists.getBlockOutline(1, out, 16), 0);
    // An outline longer than the caller's room is refused, nothing written.
    TilePoint small[6];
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
    lists.addPolylineEdges(line.data() + 998, 3, m);  // two more: the second is refused
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "exceeded edges in CEdgeLists::addPolylineEdges\n");
    EXPECT_EQ(lists.getNumberOfEdges(), 1000);
    const CEdgeRecord* last = lists.getEdgeRecord(999);
    EXPECT_TRUE(last->isExterior);
    EXPECT_EQ(last->pointCount, 2);

    auto tile = square();
    testing::internal::CaptureStdout();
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
    testing_support::AssertionRecorder rec;
    lists.addTransformedEdge(*tile, 1, m, 2, 5);
    EXPECT_TRUE(rec.sawExpression("Edges[i]->adjacentBlock[1] ==-1"));
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.failures()[0].source, "CEdgesList.cpp");
    // Ignored, the newest owner replaces the second one.
    EXPECT_EQ(lists.getEdgeRecord(0)->adjacentBlock[1], 2);
    EXPECT_EQ(lists.getEdgeRecord(0)->adjacentTile[1], 5);
}
