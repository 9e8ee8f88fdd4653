/*
 * Checks what a tile reports once its outline is built: placed copies, bounds, centroids, outline
 * runs and lattice repeats, and then the whole-tile move. A typical test writes points straight
 * into m_masterTile, calls updateTile to derive the dependent edges, copy transforms and display
 * tile, and then queries the result. Slot 0 of an edge is its start vertex and is included in the
 * edge's point count, while the end vertex belongs to the next edge. The unmodified square runs
 * from 0.35 to 0.65 both ways, so neighbouring copies lie 0.3 apart.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/TestSupport.h"
#include "tile/TestTiles.h"
#include "tile/heesch_base.h"

using testing_support::AssertionRecorder;
using test_tiles::SquareCCCC;
using test_tiles::SquareGTGT;
using test_tiles::SquareTTTT;

namespace {

// Lattice vectors given by the test.
class FixedLatticeTile : public SquareTTTT {
public:
    // Does not bring the tile up to date, so a test that also reads derived geometry has to call
    // updateTile itself.
    void getTranslationVectors(float& a, float& b, float& c, float& d) override {
        a = t1.h, b = t1.v, c = t2.h, d = t2.v;
    }
    TilePoint t1{0, 0}, t2{0, 0};
};

// Rectangles are ordered low h, low v, high h, high v. The tolerance leaves room for a few float
// roundings near 1.
void expectRect(const float r[4], float x0, float y0, float x1, float y1, const char* what) {
    EXPECT_NEAR(r[0], x0, 1e-6) << what;
    EXPECT_NEAR(r[1], y0, 1e-6) << what;
    EXPECT_NEAR(r[2], x1, 1e-6) << what;
    EXPECT_NEAR(r[3], y1, 1e-6) << what;
}

}  // namespace

TEST(TileCopies, CopyQueriesCheckTheCopyIndex) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    tile->updateTile();
    std::unique_ptr<CTileGeometry> out(new CTileGeometry);
    AssertionRecorder rec;
    // Valid copies run from 0 to m_numTilesNeeded - 1, so this is the first index past the end.
    tile->getCopyTile(*out, tile->m_numTilesNeeded);
    EXPECT_TRUE(rec.sawExpression("which < m_numTilesNeeded"));
    TilePoint v[MAX_TILE_EDGES];
    // Index 4 is also one too many for a block of four. The call still reports the square's four
    // vertices, but raises the second assertion counted below.
    EXPECT_EQ(tile->getCopyVertices(v, 4), 4);
    EXPECT_EQ(rec.count(), 2u);
}

TEST(TileCopies, CopiesOfTheDefaultBlock) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    test_tiles::shapeIndependentEdges(*tile, 3, 0.4f, false);
    tile->updateTile();
    // The key square and its translates by (0.3, 0), (0.3, 0.3), (0, 0.3).
    const float shift[4][2] = {{0, 0}, {0.3f, 0}, {0.3f, 0.3f}, {0, 0.3f}};
    std::unique_ptr<CTileGeometry> copy(new CTileGeometry);
    for (int c = 0; c < 4; c++) {
        tile->getCopyTile(*copy, c);
        const CTileGeometry& key = tile->m_masterTile;
        for (int e = 0; e < 4; e++) {
            // Fatal on a mismatch, because the loop below uses the same index j in both records.
            ASSERT_EQ(copy->edgePointCount[e], key.edgePointCount[e]);
            for (int j = 0; j < key.edgePointCount[e]; j++) {
                // A copy here is a pure translation, so point order is kept and one shift fits the
                // whole outline: copy 2 takes (0.35, 0.35) to (0.65, 0.65).
                EXPECT_NEAR(copy->edges[e][j].h, key.edges[e][j].h + shift[c][0], 1e-6);
                EXPECT_NEAR(copy->edges[e][j].v, key.edges[e][j].v + shift[c][1], 1e-6);
            }
        }
        TilePoint centre;
        tile->getCopyCentroid(centre, c);
        // The key centre is the mean of the corners, (0.35 + 0.65) / 2 = 0.5, so copy 2 is centred
        // on (0.8, 0.8).
        EXPECT_NEAR(centre.h, 0.5f + shift[c][0], 1e-6);
        EXPECT_NEAR(centre.v, 0.5f + shift[c][1], 1e-6);
    }
    TilePoint centre;
    tile->getTileCenter(centre);
    EXPECT_NEAR(centre.h, 0.5f, 1e-6);
    float block[4], bounds[4];
    tile->getBlockBounds(block);
    tile->getTileBounds(bounds);
    // The block is two copies wide and two high: it starts where the key tile starts and ends one
    // 0.3 step beyond it.
    EXPECT_NEAR(block[0], bounds[0], 1e-6);
    EXPECT_NEAR(block[2], bounds[2] + 0.3f, 1e-6);
    EXPECT_NEAR(block[3], bounds[3] + 0.3f, 1e-6);
}

TEST(TileCopies, SizeIsTheBoundsAtTheOrigin) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    CTileGeometry& t = tile->m_masterTile;
    // A 0.4 by 0.3 rectangle is already a parallelogram, so the vertex rule in updateTile leaves
    // these corners where they are.
    const TilePoint v[4] = {{0.3f, 0.2f}, {0.7f, 0.2f}, {0.7f, 0.5f}, {0.3f, 0.5f}};
    for (int i = 0; i < 4; i++) t.edges[i][0] = v[i];
    tile->updateTile();
    float r[4];
    tile->getTileBounds(r);
    expectRect(r, 0.3f, 0.2f, 0.7f, 0.5f, "bounds");
    tile->getTileSize(r);
    expectRect(r, 0, 0, 0.4f, 0.3f, "size");
}

TEST(TileCopies, DisplayBoundsRederiveAndGrow) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    tile->updateTile();
    CTileGeometry& t = tile->m_masterTile;
    t.edgePointCount[1] = 2;
    t.edges[1][1] = TilePoint{0.8f, 0.5f};  // bulges edge 1 to the right
    // Direct writes to m_masterTile do not raise the flag. Unless it is set here, the query would
    // answer from the outline derived before the bulge.
    tile->m_bGeometryChanged = 1;
    float r[4];
    // The key spans h 0.35 to 0.8 and v 0.35 to 0.65. Shifting by 0.3 gives h 0.65 to 1.1, and the
    // 0.01 margin then widens both directions.
    tile->getDisplayCopyBounds(r, 0.01f, 1);
    EXPECT_EQ(tile->m_bGeometryChanged, 0) << "a changed tile is derived first";
    // Copy 1 sits 0.3 to the right; edge 3 (derived) bulges left into the tile.
    expectRect(r, 0.64f, 0.34f, 1.11f, 0.66f, "display bounds of copy 1");
}

TEST(TileCopies, CentroidOfARecordWithoutEdges) {
    // The braces zero the record, so numberEdges is 0. A mean over no vertices would divide by
    // zero; the centre of the unit square is returned instead.
    std::unique_ptr<CTileGeometry> t(new CTileGeometry{});
    TilePoint c = CHeeschBase::getTileCentroid(*t);
    EXPECT_EQ(c.h, 0.5f);
    EXPECT_EQ(c.v, 0.5f);
    // The mean runs over the edges' start points, (0 + 1) / 2 and (1 + 2) / 2, even though both
    // point counts are still 0.
    t->numberEdges = 2;
    t->edges[0][0] = TilePoint{0, 1};
    t->edges[1][0] = TilePoint{1, 2};
    c = CHeeschBase::getTileCentroid(*t);
    EXPECT_EQ(c.h, 0.5f);
    EXPECT_EQ(c.v, 1.5f);
}

TEST(TileCopies, HalfTileBoundsFollowTheMirrorVertex) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    CTileGeometry& t = tile->m_masterTile;
    t.edgePointCount[0] = 2;
    // The bulge reaches down to v = 0.2. Its translate on edge 2 is (0.5, 0.5), inside the square,
    // so only a half containing edge 0 shows it.
    t.edges[0][1] = TilePoint{0.5f, 0.2f};
    tile->updateTile();
    float r[4];
    tile->m_mirrorVertex[0] = 2;  // edges 0 and 1 and vertex 2
    tile->getHalfTileBounds(0, r);
    expectRect(r, 0.35f, 0.2f, 0.65f, 0.65f, "mirror vertex 2");
    tile->m_mirrorVertex[0] = 3;  // edges 3 and 0 and vertex 1, in copy 3
    // Copy 3 is shifted by (0, 0.3), which turns the v range 0.2 to 0.65 into 0.5 to 0.95.
    tile->getHalfTileBounds(3, r);
    expectRect(r, 0.35f, 0.5f, 0.65f, 0.95f, "mirror vertex 3, copy 3");
    // A value with no rule of its own yields an empty rectangle at vertex 0 instead of an error.
    tile->m_mirrorVertex[0] = 5;  // only the start point
    tile->getHalfTileBounds(0, r);
    expectRect(r, 0.35f, 0.35f, 0.35f, 0.35f, "other");
}

TEST(TileCopies, OutlineRuns) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    CTileGeometry& t = tile->m_masterTile;
    t.edgePointCount[0] = 3;
    t.edges[0][1] = TilePoint{0.45f, 0.3f};
    t.edges[0][2] = TilePoint{0.55f, 0.3f};
    tile->updateTile();
    TilePoint out[32];
    EXPECT_EQ(tile->getDisplayOutlineRun(0, 2, true, out, 0), 0);
    // Edge 2 takes its three points from edge 0, while edges 1 and 3 hold just their start
    // vertices, so the closed outline has 8 points.
    EXPECT_EQ(tile->getDisplayOutline(true, out, 32), 3 + 1 + 3 + 1);
    EXPECT_EQ(tile->getDisplayOutline(false, out, 32), 8);
    EXPECT_EQ(out[0].h, tile->m_displayTile.edges[3][0].h) << "backwards from the last point";
    EXPECT_EQ(out[7].h, 0.35f);
    // With too little room the outline is cut off, and the result is the number of points written,
    // not the number needed.
    EXPECT_EQ(tile->getDisplayOutline(true, out, 5), 5);

    // Forward from vertex 0 to vertex 2: edges 0 and 1, then vertex 2.
    int n = tile->getDisplayOutlineRun(0, 2, true, out, 32);
    // The closing vertex is added separately, because the points of edge 1 stop short of its end.
    ASSERT_EQ(n, 3 + 1 + 1);
    EXPECT_EQ(out[1].h, 0.45f);
    EXPECT_EQ(out[4].h, 0.65f);
    EXPECT_EQ(out[4].v, 0.65f);
    // Forward wrapping: edge 3 then vertex 0.
    n = tile->getDisplayOutlineRun(3, 0, true, out, 32);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(out[1].h, 0.35f);
    EXPECT_EQ(out[1].v, 0.35f);
    // Backward from vertex 1 to vertex 0: vertex 1, then edge 0 from its end.
    n = tile->getDisplayOutlineRun(1, 0, false, out, 32);
    // A backward run starts with the vertex itself, then reads edge 0 from its last point down to
    // slot 0: 0.65, 0.55, 0.45, 0.35.
    ASSERT_EQ(n, 1 + 3);
    EXPECT_EQ(out[0].h, 0.65f);
    EXPECT_EQ(out[1].h, 0.55f);
    EXPECT_EQ(out[3].h, 0.35f);
    // Backward through the wrap: from vertex 1 down to vertex 3 (edges 0 and 3).
    n = tile->getDisplayOutlineRun(1, 3, false, out, 32);
    ASSERT_EQ(n, 1 + 3 + 1);
    EXPECT_EQ(out[4].v, 0.65f);
    EXPECT_EQ(tile->getDisplayOutlineRun(1, 3, false, out, 2), 2);
}

TEST(LatticeQueries, BaseRuleForFourEdgedTypes) {
    const struct {
        const char* name;
        std::unique_ptr<CHeeschBase> tile;
    } cases[] = {{"TTTT", std::unique_ptr<CHeeschBase>(new SquareTTTT)},
                 {"CCCC", std::unique_ptr<CHeeschBase>(new SquareCCCC)},
                 {"GTGT", std::unique_ptr<CHeeschBase>(new SquareGTGT)}};
    for (const auto& c : cases) {
        // The starting value 9 matches none of the expected components, so an output left
        // unwritten fails below.
        float a = 9, b = 9, d = 9, e = 9;
        c.tile->getTranslationVectors(a, b, d, e);
        EXPECT_EQ(c.tile->m_bGeometryChanged, 0) << c.name;
        // The base rule repeats the whole two by two block, so the step is 2 x 0.3 = 0.6 for these
        // three types, even where a single tile would already repeat by translation.
        EXPECT_NEAR(a, 0.6f, 1e-6) << c.name;
        EXPECT_NEAR(b, 0.0f, 1e-6) << c.name;
        EXPECT_NEAR(d, 0.0f, 1e-6) << c.name;
        EXPECT_NEAR(e, 0.6f, 1e-6) << c.name;
        float r[4];
        c.tile->getLatticeCellBounds(r);
        expectRect(r, 0, 0, 0.6f, 0.6f, c.name);
        float repeat[4];
        // The repeat is anchored at vertex 0 and ends at 0.35 + 0.6 = 0.95, whereas the lattice
        // cell above starts at the origin.
        EXPECT_TRUE(c.tile->getRectangularRepeat(repeat)) << c.name;
        expectRect(repeat, 0.35f, 0.35f, 0.95f, 0.95f, c.name);
    }
}

TEST(LatticeQueries, LatticeCellStraightensOneVector) {
    std::unique_ptr<FixedLatticeTile> tile(new FixedLatticeTile);
    tile->t1 = TilePoint{0, 1};
    // Twice t2 minus t1 is (1, 0), which is at right angles to t1, so the cell becomes the unit
    // square.
    tile->t2 = TilePoint{0.5f, 0.5f};
    float r[4];
    tile->getLatticeCellBounds(r);
    expectRect(r, 0, 0, 1, 1, "t2 straightened to (1, 0)");
    tile->t1 = TilePoint{0.3f, 0.1f};
    // The cell is now the extent of the parallelogram: 0.3 + 0.1 = 0.4 wide and 0.1 + 0.3 = 0.4
    // high.
    tile->t2 = TilePoint{-0.1f, 0.3f};
    tile->getLatticeCellBounds(r);
    expectRect(r, 0, 0, 0.4f, 0.4f, "no straightening");
}

TEST(LatticeQueries, RectangularRepeatCases) {
    std::unique_ptr<FixedLatticeTile> tile(new FixedLatticeTile);
    tile->updateTile();
    // The sizes follow from combining the vectors. In case 3 the sum is (0.8, 0) and the
    // difference (0, 0.4); in case 5 t2 - t1 is (0.5, 0); in case 7 2 t2 - t1 is (1.0, 0).
    const struct {
        TilePoint t1, t2;
        bool found;
        float w, h;
    } cases[] = {
        {{0, 0.5f}, {0.4f, 0}, true, 0.4f, 0.5f},           // case 1
        {{0.4f, 0}, {0, -0.5f}, true, 0.4f, 0.5f},          // case 2
        {{0.4f, 0.2f}, {0.4f, -0.2f}, true, 0.8f, 0.4f},    // case 3
        {{-0.4f, 0.2f}, {0.4f, 0.2f}, true, 0.8f, 0.4f},    // case 4
        {{0, 0.3f}, {0.5f, 0.3f}, true, 0.5f, 0.3f},        // case 5
        {{0.3f, 0}, {0.3f, 0.4f}, true, 0.3f, 0.4f},        // case 6
        {{0, 0.6f}, {0.5f, 0.3f}, true, 1.0f, 0.6f},        // case 7
        {{0.3f, 0}, {0.15f, 0.4f}, true, 0.3f, 0.8f},       // case 9
        {{0.3f, 0.1f}, {0.1f, 0.3f}, false, 0, 0},          // no case
    };
    for (const auto& c : cases) {
        tile->t1 = c.t1;
        tile->t2 = c.t2;
        float r[4];
        EXPECT_EQ(tile->getRectangularRepeat(r), c.found) << c.t1.h << "," << c.t1.v;
        // The start point is filled in even when no repeat is found; the rectangle then has zero
        // width and height.
        EXPECT_NEAR(r[0], 0.35f, 1e-6);
        EXPECT_NEAR(r[1], 0.35f, 1e-6);
        EXPECT_NEAR(r[2] - r[0], c.w, 1e-5) << c.t1.h << "," << c.t1.v << " " << c.t2.h << "," << c.t2.v;
        EXPECT_NEAR(r[3] - r[1], c.h, 1e-5) << c.t1.h << "," << c.t1.v << " " << c.t2.h << "," << c.t2.v;
        // Passing null asks just whether a repeat exists.
        EXPECT_EQ(tile->getRectangularRepeat(nullptr), c.found);
    }
}

TEST(WholeTile, MoveStaysInsideTheAllowedArea) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    tile->updateTile();
    EXPECT_TRUE(tile->moveTileBy(0.1f, -0.2f));
    EXPECT_EQ(tile->m_bGeometryChanged, 1);
    EXPECT_NEAR(tile->m_masterTile.edges[0][0].h, 0.45f, 1e-6);
    EXPECT_NEAR(tile->m_masterTile.edges[0][0].v, 0.15f, 1e-6);
    tile->updateTile();
    // Cleared by hand, so that the check below proves the refused move raised it. Vertex 2 would
    // land at 0.75 + 0.5 = 1.25, beyond the border at 1.
    tile->m_bLeftAllowedArea = 0;
    EXPECT_FALSE(tile->moveTileBy(0.5f, 0));
    EXPECT_EQ(tile->m_bLeftAllowedArea, 1);
    EXPECT_NEAR(tile->m_masterTile.edges[0][0].h, 0.45f, 1e-6) << "the move is undone";
    EXPECT_NEAR(tile->m_masterTile.edges[2][0].h, 0.75f, 1e-6);
    // Exactly on the border is inside.
    tile->m_masterTile.edges[1][0].h = 1.0f;
    EXPECT_TRUE(tile->isInsideAllowedArea());
    tile->m_masterTile.edges[1][0].h = 1.0001f;
    EXPECT_FALSE(tile->isInsideAllowedArea());
}
