// The bounds of each copy of the display outline, which the visible-copy
// numbering asks for every copy of every frame, against the bounds of every
// display point mapped by the copy's matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "draw/TileDrawingTestHelpers.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace {

// The bounds of every display point mapped by the copy's transform.
void everyPointBounds(CHeeschBase& tile, int copy, float r[4]) {
    Matrix3x3 m;
    tile.getCopyTransform(m, copy);
    bool any = false;
    const CTileGeometry& t = tile.m_displayTile;
    for (int e = 0; e < t.numberEdges; e++)
        for (int j = 0; j < t.edgePointCount[e]; j++) {
            const TilePoint& p = t.edges[e][j];
            const float x = m[0] * p.h + m[1] * p.v + m[2], y = m[3] * p.h + m[4] * p.v + m[5];
            if (!any) {
                r[0] = r[2] = x;
                r[1] = r[3] = y;
                any = true;
            }
            r[0] = std::min(r[0], x);
            r[1] = std::min(r[1], y);
            r[2] = std::max(r[2], x);
            r[3] = std::max(r[3], y);
        }
}

void expectSameBounds(CHeeschBase& tile, float margin, const std::string& what) {
    for (int c = 0; c < tile.m_numTilesNeeded; c++) {
        float got[4], want[4];
        tile.getDisplayCopyBounds(got, margin, c);
        everyPointBounds(tile, c, want);
        for (int k = 0; k < 4; k++)
            EXPECT_NEAR(got[k], want[k] + (k < 2 ? -margin : margin), 2e-6)
                << what << " copy " << c << " side " << k;
    }
}

}  // namespace

TEST(DisplayCopyBounds, EqualTheBoundsOfEveryMappedPointForEveryTypeAndEdgeShape) {
    struct Shape {
        const char* name;
        int points, waves;
        float amplitude;
    } shapes[] = {{"own edges", 1, 1, 0}, {"one wave", 600, 1, 0.05f}, {"jagged", 600, 100, 0.01f}};
    int types = 0;
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const HeeschTypeInfo* info = getHeeschTypeInfo(i);
        for (const Shape& s : shapes) {
            std::unique_ptr<CHeeschBase> tile = tile_drawing_test::makeTile(info->code);
            if (!tile) continue;
            if (s.points > 1) tile_drawing_test::makeWavyEdges(*tile, s.points, s.amplitude, s.waves);
            expectSameBounds(*tile, 0, std::string(info->className) + " " + s.name);
            expectSameBounds(*tile, 0.01f, std::string(info->className) + " " + s.name + " margin");
            if (s.points == 1) types++;
        }
    }
    EXPECT_GE(types, 30);
}

TEST(DisplayCopyBounds, FollowTheDisplayOutlineWhenItChanges) {
    // Two tiles asked in turn, and a display point moved behind the tile's
    // back: every answer is that of the outline as it is now.
    std::unique_ptr<CHeeschBase> a = tile_drawing_test::makeTile(4010);
    std::unique_ptr<CHeeschBase> b = tile_drawing_test::makeTile(6010);
    ASSERT_TRUE(a && b);
    tile_drawing_test::makeWavyEdges(*a, 300, 0.05f);
    for (int round = 0; round < 2; round++) {
        expectSameBounds(*a, 0, "first tile");
        expectSameBounds(*b, 0, "second tile");
    }
    CTileGeometry& t = a->m_displayTile;
    const TilePoint before = t.edges[1][t.edgePointCount[1] / 2];
    t.edges[1][t.edgePointCount[1] / 2] = TilePoint{before.h + 2, before.v};
    float moved[4];
    a->getDisplayCopyBounds(moved, 0, 0);
    EXPECT_NEAR(moved[2], before.h + 2, 1e-6) << "the moved point sets the right side";
    expectSameBounds(*a, 0, "moved point");
    // A point fewer on an edge, the rest unchanged.
    t.edgePointCount[1]--;
    expectSameBounds(*a, 0, "shorter edge");
    // An edit of the key tile re-derives the display copy first.
    a->m_masterTile.edges[0][a->m_masterTile.edgePointCount[0] / 3].v += 0.2f;
    a->m_bGeometryChanged = 1;
    float edited[4];
    a->getDisplayCopyBounds(edited, 0, 0);
    EXPECT_EQ(a->m_bGeometryChanged, 0);
    expectSameBounds(*a, 0, "edited key tile");
}

TEST(DisplayCopyBounds, AnOutlineWithAPointThatIsNotANumberIsBoundedPointByPoint) {
    std::unique_ptr<CHeeschBase> tile = tile_drawing_test::makeTile(4010);
    ASSERT_TRUE(tile);
    tile_drawing_test::makeWavyEdges(*tile, 50, 0.05f);
    tile->m_displayTile.edges[2][7] = TilePoint{std::nanf(""), 0.5f};
    expectSameBounds(*tile, 0, "one point not a number");
}
