/*
 * Checks how a tile made of four square copies is laid out over the plane and numbered. Blocks
 * take lattice cells in a spiral, computeVisibleTiles numbers the copies that meet a view
 * rectangle in m_tileNumber, and the two tessellate walks hand the matrices of numbered copies or
 * blocks to a recording repeater. The growth-order tests then read mapBlockTile2Number, whose
 * builders depend on that same numbering, so a view has to be computed or reset before a visible
 * or random order is built. In the first table -1 means no number, in the second 255 does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/RecordingRepeater.h"
#include "support/TestSupport.h"
#include "tile/CTileRepeater.h"
#include "tile/TestTiles.h"
#include "tile/heesch_base.h"

using testing_support::AssertionRecorder;
using test_tiles::SquareTTTT;

namespace {

using Recorded = testing_support::RepeaterVisit;
using Recorder = testing_support::RecordingRepeater;

// Hands each test its own tile, already updated once, because the tests go straight on to views,
// matrices and orders that are computed from the tile's geometry.
std::unique_ptr<SquareTTTT> newSquare() {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    tile->updateTile();
    return tile;
}

// Counts straight from the table rather than from m_lastTileVisible, so the two can be checked
// against each other. Only the copies in use are scanned; a hidden copy holds -1 and adds nothing.
int visibleCount(const CHeeschBase& tile) {
    int n = 0;
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < tile.m_numTilesNeeded; c++) n += tile.m_tileNumber[b][c] >= 0;
    return n;
}

}  // namespace

TEST(TilingLayout, BlockSpiral) {
    // Ring 1 in lattice coordinates (i for vect1, j for vect2).
    const int ring1[9][2] = {{0, 0}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
                             {0, 1}, {1, 1},   {1, 0},   {1, -1}};
    for (int b = 0; b < 9; b++) {
        int i, j;
        EXPECT_TRUE(CHeeschBase::getBlockLatticePosition(b, i, j));
        EXPECT_EQ(i, ring1[b][0]) << "block " << b;
        EXPECT_EQ(j, ring1[b][1]) << "block " << b;
    }
    // Every block a different cell; ring r holds the cells with max(|i|,|j|) = r.
    std::set<std::pair<int, int>> cells;
    for (int b = 0; b < kNumTileBlocks; b++) {
        int i, j;
        CHeeschBase::getBlockLatticePosition(b, i, j);
        cells.insert({i, j});
        const int ring = std::max(std::abs(i), std::abs(j));
        // Ring r has 8r cells, so the rings before it hold 1 + 4r(r-1) cells and that sum is its
        // first block number. For ring 2 this gives 1 + 4*2*1 = 9 and a last block of 9 + 16 - 1 =
        // 24; ring 7 runs from 169 to 224.
        const int first = ring == 0 ? 0 : 1 + 4 * ring * (ring - 1);
        EXPECT_GE(b, first);
        EXPECT_LE(b, ring == 0 ? 0 : first + 8 * ring - 1);
    }
    // Rings 0 to 7 fill a 15 by 15 square of cells. A set drops duplicates, so a size of 225
    // proves that no two blocks share a cell.
    EXPECT_EQ(cells.size(), 225u);
    int i, j;
    // Block 224 closes ring 7 at the corner (7, -7), just as block 8 closes ring 1 at (1, -1). The
    // next number is past the table and must be refused.
    EXPECT_TRUE(CHeeschBase::getBlockLatticePosition(224, i, j));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(j, -7);
    EXPECT_FALSE(CHeeschBase::getBlockLatticePosition(225, i, j));
}

TEST(TilingLayout, CopyMatricesRoundTrip) {
    auto tile = newSquare();
    // A rotation with a translation, row by row, so the offsets sit at indices 2 and 5. The
    // unequal values make a swapped row and column, or a lost sign, show up.
    const Matrix3x3 m = {0.5f, -0.8660254f, 0.25f, 0.8660254f, 0.5f, -0.75f, 0, 0, 1};
    for (int which = 0; which < tile->m_numTilesNeeded; which++) {
        tile->setCopyMatrix(m, which);
        Matrix3x3 back;
        tile->getCopyTransform(back, which);
        for (int k = 0; k < 6; k++) EXPECT_EQ(back[k], m[k]) << which << " " << k;
        EXPECT_EQ(back[8], 1.0f);
    }
    // The stored form is a 4x4 matrix kept column by column: the translation moves from indices 2
    // and 5 of the 3x3 form to 12 and 13, and the unused z axis keeps a 1 at index 10.
    const float* g = tile->m_copyMatrix[1];
    EXPECT_EQ(g[12], 0.25f);
    EXPECT_EQ(g[13], -0.75f);
    EXPECT_EQ(g[10], 1.0f);
    EXPECT_EQ(g[15], 1.0f);
    AssertionRecorder rec;
    Matrix3x3 out;
    // Copies and edges are both numbered 0 to 3, so 4 is the first index out of range. The
    // recorder is created only after the valid calls and looks for the text of the failed
    // condition, so rewording either assertion breaks this test.
    tile->getCopyTransform(out, 4);
    EXPECT_TRUE(rec.sawExpression("which < m_numTilesNeeded"));
    tile->getEdgeMatrix(out, 4);
    EXPECT_TRUE(rec.sawExpression("which < m_masterTile.numberEdges"));
    // Edge 2 is edge 0 shifted by the side of the square, from v = 0.35 to v = 0.65, hence the 0.3
    // in the vertical translation.
    tile->getEdgeMatrix(out, 2);
    EXPECT_FLOAT_EQ(out[5], 0.3f);
    EXPECT_EQ(out[8], 1.0f);
}

TEST(TilingLayout, NoCopyInTheView) {
    auto tile = newSquare();
    // The outermost blocks are seven cells of 0.6 away, so the layout ends a little beyond 5 and a
    // view at 50 can meet no copy. With nothing numbered, the last number is -1, which keeps "last
    // + 1" equal to the count.
    tile->computeVisibleTiles(50, 50, 51, 51, false);
    EXPECT_EQ(tile->m_lastTileVisible, -1);
    EXPECT_EQ(visibleCount(*tile), 0);
    Recorder rec;
    Matrix3x3 base;
    setIdentity(base);
    tile->tessellate(base, rec);
    // Even an empty walk sends its start and end events, so a repeater can rely on the pair
    // whether or not anything is visited between them.
    EXPECT_EQ(rec.events, "se");
    Recorder byBlocks;
    tile->tessellateByBlocks(base, byBlocks);
    EXPECT_EQ(byBlocks.events, "se");
}

TEST(TilingLayout, NumberingStopsAfterTheLastRing) {
    auto tile = newSquare();
    tile->computeVisibleTiles(-100, -100, 100, 100, false);
    // The view is larger than the whole layout, so the search has to end at the last block and not
    // at the edge of the view. 225 blocks of 4 copies take the numbers 0 to 899, and the final one
    // falls to the last copy of block 224.
    EXPECT_EQ(tile->m_lastTileVisible, 225 * 4 - 1);
    EXPECT_EQ(tile->m_tileNumber[224][3], 225 * 4 - 1);
    Recorder rec;
    Matrix3x3 base;
    setIdentity(base);
    tile->tessellate(base, rec);
    ASSERT_EQ(rec.visits.size(), 900u);
    // Every copy sits at its block's lattice place (vect1 = (0.6, 0), vect2 = (0, 0.6)).
    const float shift[4][2] = {{0, 0}, {0.3f, 0}, {0.3f, 0.3f}, {0, 0.3f}};
    for (const Recorded& r : rec.visits) {
        int i, j;
        CHeeschBase::getBlockLatticePosition(r.block, i, j);
        // With an identity base, the recorded translation is the block's lattice step plus the
        // copy's own shift. Block 8 is cell (1, -1), so its copy 2 lands at (0.6 + 0.3, -0.6 +
        // 0.3) = (0.9, -0.3).
        EXPECT_NEAR(r.m[2], 0.6f * i + shift[r.copy][0], 1e-5) << r.block << "/" << r.copy;
        EXPECT_NEAR(r.m[5], 0.6f * j + shift[r.copy][1], 1e-5) << r.block << "/" << r.copy;
    }
}

TEST(TilingLayout, WhollyInsideAndTouchingCopies) {
    auto tile = newSquare();
    // Copy 0 spans 0.35..0.65.  Touching the rectangle from inside counts
    // when whole copies are asked for; crossing it does not.
    tile->computeVisibleTiles(0.35f, 0.35f, 0.65f, 0.65f, true);
    EXPECT_EQ(tile->m_tileNumber[0][0], 0);
    EXPECT_EQ(tile->m_lastTileVisible, 0);
    // Numbers are handed out without gaps to the copies that pass, so copy 1 takes number 0 once
    // copy 0 is rejected. A copy's number therefore says nothing about its index.
    tile->computeVisibleTiles(0.36f, 0.35f, 0.96f, 0.65f, true);
    EXPECT_EQ(tile->m_tileNumber[0][0], -1) << "copy 0 crosses the left side";
    EXPECT_EQ(tile->m_tileNumber[0][1], 0) << "copy 1 (0.65..0.95) lies inside";
    EXPECT_EQ(tile->m_lastTileVisible, 0);
    // Overlap is strict: bounds that only touch the rectangle's edge do not
    // count.
    tile->computeVisibleTiles(0.65f, 0.4f, 0.7f, 0.45f, false);
    EXPECT_EQ(tile->m_tileNumber[0][0], -1);
    EXPECT_EQ(tile->m_tileNumber[0][1], 0);
    EXPECT_EQ(tile->m_lastTileVisible, 0);
}

TEST(TilingLayout, RingOneIsAlwaysExamined) {
    auto tile = newSquare();
    // A view inside block 8's copy 0 only (at vect1 - vect2 = (0.6, -0.6)).
    tile->computeVisibleTiles(1.0f, -0.2f, 1.1f, -0.1f, false);
    EXPECT_EQ(tile->m_tileNumber[8][0], 0);
    EXPECT_EQ(tile->m_lastTileVisible, 0);
    Recorder rec;
    Matrix3x3 base;
    setIdentity(base);
    tile->tessellate(base, rec);
    ASSERT_EQ(rec.visits.size(), 1u);
    EXPECT_EQ(rec.visits[0].block, 8);
    EXPECT_NEAR(rec.visits[0].m[2], 0.6f, 1e-6);
    EXPECT_NEAR(rec.visits[0].m[5], -0.6f, 1e-6);
}

TEST(TilingLayout, WalkComposesBaseBlockAndCopy) {
    auto tile = newSquare();
    tile->computeVisibleTiles(-0.3f, -0.3f, 1.3f, 1.3f, false);
    // Scale and offset are combined so that the order of multiplication matters: the base is
    // applied last, and its factor 2 must also stretch the block and copy offsets. Block 7, cell
    // (1, 0), with copy 1 gives 0.5 + 2 * (0.6 + 0.3) = 2.3 for m[2].
    Matrix3x3 base = {2, 0, 0.5f, 0, 2, -0.25f, 0, 0, 1};
    Recorder rec;
    tile->tessellate(base, rec);
    ASSERT_FALSE(rec.visits.empty());
    EXPECT_EQ(rec.events.front(), 's');
    EXPECT_EQ(rec.events.back(), 'e');
    EXPECT_EQ(rec.visits[0].block, 0);
    EXPECT_EQ(rec.visits[0].copy, 0);
    EXPECT_EQ((int)rec.visits.size(), tile->m_lastTileVisible + 1);
    for (const Recorded& r : rec.visits) {
        int i, j;
        CHeeschBase::getBlockLatticePosition(r.block, i, j);
        Matrix3x3 C;
        tile->getCopyTransform(C, r.copy);
        EXPECT_NEAR(r.m[0], 2.0f, 1e-6);
        EXPECT_NEAR(r.m[2], 0.5f + 2 * (0.6f * i + C[2]), 1e-5);
        EXPECT_NEAR(r.m[5], -0.25f + 2 * (0.6f * j + C[5]), 1e-5);
    }
    // The block-wise walk: one visit per block, copy 0, the block translation.
    Recorder byBlocks;
    tile->tessellateByBlocks(base, byBlocks);
    // Dropping repeats of the previous block gives the block list in walk order. It matches the
    // block-wise walk only if the copies of a block are visited one after another; a block that
    // came back later would be listed twice.
    std::vector<int> blocks;
    for (const Recorded& r : rec.visits)
        if (blocks.empty() || blocks.back() != r.block) blocks.push_back(r.block);
    ASSERT_EQ(byBlocks.visits.size(), blocks.size());
    for (size_t k = 0; k < blocks.size(); k++) {
        const Recorded& r = byBlocks.visits[k];
        EXPECT_EQ(r.block, blocks[k]);
        EXPECT_EQ(r.copy, 0);
        int i, j;
        CHeeschBase::getBlockLatticePosition(r.block, i, j);
        EXPECT_NEAR(r.m[2], 0.5f + 2 * 0.6f * i, 1e-5);
        EXPECT_NEAR(r.m[5], -0.25f + 2 * 0.6f * j, 1e-5);
    }
}

TEST(TilingLayout, SingleTile) {
    auto tile = newSquare();
    // The wide view numbers many copies first, so that the reset has old numbers to clear.
    tile->computeVisibleTiles(-5, -5, 5, 5, false);
    tile->resetToSingleTile();
    EXPECT_EQ(visibleCount(*tile), 1);
    Recorder rec;
    Matrix3x3 base = {1, 0, 0.125f, 0, 1, 0, 0, 0, 1};
    tile->tessellate(base, rec);
    ASSERT_EQ(rec.visits.size(), 1u);
    EXPECT_EQ(rec.visits[0].block, 0);
    EXPECT_EQ(rec.visits[0].copy, 0);
    EXPECT_EQ(rec.visits[0].m[2], 0.125f);
    tile->buildRandomTileOrder(0);
    EXPECT_EQ(tile->mapBlockTile2Number[0][0], 0);
    int numbered = 0;
    // Scans the slots past the four copies in use as well, since they too must hold 255 after the
    // order is built.
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < kMaxTileCopies; c++) numbered += tile->mapBlockTile2Number[b][c] != 255;
    EXPECT_EQ(numbered, 1);
    EXPECT_EQ(tile->m_lastOrderNumber, 0);
}

TEST(TilingLayout, ZeroLatticeVectorIsAnError) {
    class FlatTile : public SquareTTTT {
    public:
        void getTranslationVectors(float& a, float& b, float& c, float& d) override {
            // The first vector stays valid and only the second is zero, so exactly one of the two
            // assertions may fire. The walk afterwards must still agree with whatever was
            // numbered.
            a = 0.6f, b = 0, c = 0, d = 0;
        }
    };
    std::unique_ptr<FlatTile> tile(new FlatTile);
    tile->updateTile();
    AssertionRecorder rec;
    tile->computeVisibleTiles(0, 0, 1, 1, false);
    EXPECT_TRUE(rec.sawExpression("vect2_h != 0 || vect2_v != 0"));
    EXPECT_FALSE(rec.sawExpression("vect1_h != 0 || vect1_v != 0"));
    Recorder walk;
    Matrix3x3 base;
    setIdentity(base);
    tile->tessellate(base, walk);
    EXPECT_EQ((int)walk.visits.size(), tile->m_lastTileVisible + 1);
}

TEST(TilingLayout, TooManyCopiesIsAnError) {
    auto tile = newSquare();
    tile->resetToSingleTile();
    // One more than the 18 copies the walk accepts. The real count of 4 is put back before the
    // tile goes out of scope.
    tile->m_numTilesNeeded = 19;
    AssertionRecorder rec;
    Recorder walk;
    Matrix3x3 base;
    setIdentity(base);
    tile->tessellate(base, walk);
    EXPECT_TRUE(rec.sawExpression("this->m_numTilesNeeded <= 18"));
    tile->m_numTilesNeeded = 4;
}

TEST(GrowthOrder, BaseSpiral) {
    auto tile = newSquare();
    tile->buildSpiralOrder(100);
    EXPECT_EQ(tile->m_lastOrderNumber, -1);
    // Indexed by order number, with slot 255 collecting the cells that have none, so 256 slots are
    // needed.
    std::vector<int> holders(256, 0);
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < kMaxTileCopies; c++) holders[tile->mapBlockTile2Number[b][c]]++;
    for (int n = 0; n <= 155; n++) EXPECT_EQ(holders[n], 1) << "number " << n;
    for (int n = 156; n < 255; n++) EXPECT_EQ(holders[n], 0) << "number " << n;
    EXPECT_EQ(tile->mapBlockTile2Number[0][0], 0);
    // The first cells of the walk, and the jumps after cells 16 and 64.
    auto holderOf = [&](int n, int& block, int& copy) {
        for (int b = 0; b < kNumTileBlocks; b++)
            for (int c = 0; c < kMaxTileCopies; c++)
                if (tile->mapBlockTile2Number[b][c] == n) {
                    block = b, copy = c;
                    return;
                }
    };
    int b, c;
    holderOf(1, b, c);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 3);
    holderOf(17, b, c);
    EXPECT_EQ(b, 1);
    holderOf(65, b, c);
    EXPECT_EQ(b, 9);
}

TEST(GrowthOrder, VisibleSpiralClosesUpHiddenCopies) {
    auto tile = newSquare();
    tile->computeVisibleTiles(-100, -100, 100, 100, false);
    tile->buildSpiralOrder(100);
    // Keeps a copy of the base spiral, because buildVisibleSpiralOrder writes its result into the
    // same table.
    std::vector<std::vector<int>> base(kNumTileBlocks, std::vector<int>(4));
    int max = 0;
    for (int bl = 0; bl < kNumTileBlocks; bl++)
        for (int c = 0; c < 4; c++) {
            base[bl][c] = tile->mapBlockTile2Number[bl][c];
            if (base[bl][c] != 255) max = std::max(max, base[bl][c]);
        }
    tile->buildVisibleSpiralOrder();
    // The base number max is not carried over: its holder ends at 255 even though it is visible,
    // and the last number becomes max - 1. The other numbers stay as they were, since no copy is
    // hidden.
    EXPECT_EQ(tile->m_lastOrderNumber, max - 1);
    for (int bl = 0; bl < kNumTileBlocks; bl++)
        for (int c = 0; c < 4; c++) {
            const int expected = (base[bl][c] == 255 || base[bl][c] == max) ? 255 : base[bl][c];
            EXPECT_EQ(tile->mapBlockTile2Number[bl][c], expected) << bl << "/" << c;
        }
    // Hide the copies numbered 1 and 2: the numbers after them close up.
    int hb1 = -1, hc1 = -1, hb2 = -1, hc2 = -1, nb = -1, nc = -1;
    for (int bl = 0; bl < kNumTileBlocks; bl++)
        for (int c = 0; c < 4; c++) {
            if (base[bl][c] == 1) hb1 = bl, hc1 = c;
            if (base[bl][c] == 2) hb2 = bl, hc2 = c;
            if (base[bl][c] == 10) nb = bl, nc = c;
        }
    tile->m_tileNumber[hb1][hc1] = -1;
    tile->m_tileNumber[hb2][hc2] = -1;
    tile->buildVisibleSpiralOrder();
    EXPECT_EQ(tile->mapBlockTile2Number[hb1][hc1], 255);
    // Two hidden copies come before number 10, so it moves down to 8, and the last number drops by
    // the same two, from max - 1 to max - 3.
    EXPECT_EQ(tile->mapBlockTile2Number[nb][nc], 8);
    EXPECT_EQ(tile->m_lastOrderNumber, max - 3);
    // A locked order is left alone.
    tile->m_bOrderLocked = 1;
    // 77 is a marker that a rebuild would overwrite; the visible spiral, for one, would put 8 back
    // here.
    tile->mapBlockTile2Number[nb][nc] = 77;
    tile->buildVisibleSpiralOrder();
    tile->buildRandomTileOrder(0);
    EXPECT_EQ(tile->mapBlockTile2Number[nb][nc], 77);
}

TEST(GrowthOrder, RandomOrderIsAPermutationOfTheVisibleCopies) {
    auto tile = newSquare();
    tile->computeVisibleTiles(-0.5f, -0.5f, 1.5f, 1.5f, false);
    // Order numbers stop at 254 because 255 means "none". Seven columns and seven rows of copies
    // reach into this view, so 49 are visible and last is 48.
    const int last = std::min<int>(tile->m_lastTileVisible, 254);
    ASSERT_GT(last, 10);
    tile->buildRandomTileOrder(0);
    EXPECT_EQ(tile->m_lastOrderNumber, last);
    std::vector<int> seen(256, 0);
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < 4; c++) {
            const int n = tile->mapBlockTile2Number[b][c];
            if (n == 255) continue;
            EXPECT_GE(tile->m_tileNumber[b][c], 0) << "only visible copies get a number";
            seen[n]++;
        }
    for (int n = 0; n <= last; n++) EXPECT_EQ(seen[n], 1) << n;
    // The shuffle keeps copy 0 of block 0 at the start; only the numbers after it may vary between
    // runs.
    EXPECT_EQ(tile->mapBlockTile2Number[0][0], 0);
    // Both ends of the range can be returned, so the result is checked against 3 and 5 inclusive.
    for (int t = 0; t < 200; t++) {
        const int r = randomInRange(3, 5);
        EXPECT_GE(r, 3);
        EXPECT_LE(r, 5);
    }
}

TEST(GrowthOrder, ClearAndDump) {
    auto tile = newSquare();
    tile->resetMapBlockTile2Number();
    tile->setSpiralOrder(0, 1, 1);
    // The arguments are block, copy, number. Number 2 is given to two cells on purpose: clearing
    // it frees only the first one found, block 3, and block 5 keeps it.
    tile->setSpiralOrder(3, 2, 2);
    tile->setSpiralOrder(5, 0, 2);
    tile->clearOrderNumber(2);
    EXPECT_EQ(tile->mapBlockTile2Number[3][2], 255) << "the first holder in block order";
    EXPECT_EQ(tile->mapBlockTile2Number[5][0], 2);
    testing::internal::CaptureStdout();
    tile->dumpMapBlockTile2Number();
    const std::string dump = testing::internal::GetCapturedStdout();
    // Cells holding 255 are left out of the dump. The entry for block 0, copy 0 is there although
    // the test never set it, so the reset itself must give it number 0.
    EXPECT_EQ(dump,
              "mapBlockTile2Number[0][0] =  0;\n"
              "mapBlockTile2Number[ 0][1] =  1;\n"
              "mapBlockTile2Number[ 5][0] =  2;\n");
    tile->resetToSingleTile();
    testing::internal::CaptureStdout();
    tile->dumpTileNumbers();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "m_lastTileVisible = 0\nblock  0    0 \n");
}

TEST(CopyVisibility, TogglesAreRangeChecked) {
    auto tile = newSquare();
    tile->resetCopyVisible();
    for (int c = 0; c < 4; c++) EXPECT_EQ(tile->m_copyVisible[0][c], 1);
    EXPECT_EQ(tile->m_copyVisible[1][0], 0);
    tile->toggleCopyVisible(7, 2);
    EXPECT_EQ(tile->m_copyVisible[7][2], 1);
    tile->toggleCopyVisible(7, 2);
    EXPECT_EQ(tile->m_copyVisible[7][2], 0);
    // The table does have a slot for copy 4, but this tile uses only 0 to 3, so the toggle must be
    // ignored and the slot stay 0. The limit is the copies in use, not the size of the array.
    tile->toggleCopyVisible(7, 4);    // copy not in use
    tile->toggleCopyVisible(225, 0);  // no such block
    tile->toggleCopyVisible(-1, 0);
    EXPECT_EQ(tile->m_copyVisible[7][4], 0);
}

TEST(TilingLayout, DebugPrints) {
    auto tile = newSquare();
    testing::internal::CaptureStdout();
    tile->printCopyMatrices();
    const std::string copies = testing::internal::GetCapturedStdout();
    // A find result of 0 pins the text to the very start of the output, so nothing may be printed
    // before the first matrix.
    EXPECT_EQ(copies.find("Matrix 0\n| 1.00000 0.00000 0.00000 |\n| 0.00000 1.00000 0.00000 "
                          "|\n\nMatrix 1\n"),
              0u)
        << copies;
    EXPECT_EQ(copies.substr(copies.size() - 2), "\n\n");
    testing::internal::CaptureStdout();
    tile->printEdgeTransforms();
    const std::string edges = testing::internal::GetCapturedStdout();
    EXPECT_NE(edges.find("edge 2\n|  1.000  0.000  0.000 |\n|  0.000  1.000  0.300 |\n"),
              std::string::npos)
        << edges;
}
