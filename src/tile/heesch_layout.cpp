// Tiling layout and tessellation walk.
//
// Blocks are cells of the type's translation lattice, each holding
// m_numTilesNeeded copies of the key tile.  Block 0 sits at the origin; the
// others lie on a square spiral around it, ring after ring (ring r holds
// blocks 1 + 4r(r-1) .. 4r(r+1)), 7 rings and 225 blocks in all.  Every walk
// produces the block numbering by moving a cursor: at the start of ring r
// it moves by vect1 - vect2, then four sides of 2r steps each, the steps
// being -vect1, +vect2, +vect1 and -vect2; the translation is accumulated in
// floats by these additions.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CTileRepeater.h"
#include "tile/heesch_base.h"

namespace {
const char* const kSource = "tile source/heesch_base";

// Clamps the tile's copy count to 0..kMaxTileCopies. The loops over copies take their limit from
// here, so a bad m_numTilesNeeded cannot index past the per-copy arrays.
int copiesInUse(int needed) {
    if (needed < 0) return 0;
    return needed < kMaxTileCopies ? needed : kMaxTileCopies;
}

// Visits the blocks of one ring in spiral order.  `visit` receives the block
// number and the cursor's translation; the cursor and the block counter
// carry over from ring to ring.
struct SpiralCursor {
    // The four lattice components must be given when the cursor is created. The members below them
    // start at zero, which places a new cursor on block 0.
    float v1h, v1v, v2h, v2v;
    float th = 0, tv = 0;
    int block = 0;

    // Call with r = 1, 2, 3 and so on, on one cursor: position and block number continue from
    // where the previous ring ended, so a skipped or repeated ring would pair blocks with wrong
    // translations.
    template <typename Visit>
    void walkRing(int r, Visit visit) {
        // This diagonal move lands on the new ring's corner (r, -r) in lattice steps, without a
        // visit. The last step of the fourth side comes back to that corner, and it is visited
        // then, as the ring's highest block. In ring 1 the visits run (0,-1), (-1,-1), (-1,0),
        // (-1,1), (0,1), (1,1), (1,0), (1,-1).
        th += v1h - v2h;
        tv += v1v - v2v;
        const float steps[4][2] = {{-v1h, -v1v}, {v2h, v2v}, {v1h, v1v}, {-v2h, -v2v}};
        for (int side = 0; side < 4; side++)
            for (int k = 0; k < 2 * r; k++) {
                block++;
                th += steps[side][0];
                tv += steps[side][1];
                visit(block, th, tv);
            }
    }
};

// Matrices are 3x3, row by row, so elements 2 and 5 hold the translation.
void translationMatrix(Matrix3x3 m, float th, float tv) {
    setIdentity(m);
    m[2] = th;
    m[5] = tv;
}

// b holds min x, min y, max x, max y of a copy in block 0, and (dx, dy) shifts it to another
// block. The wholly-inside test accepts a box that reaches the border exactly, while the overlap
// test is strict, so a box that merely touches the rectangle does not count.
bool overlaps(const float b[4], float dx, float dy, float x0, float y0, float x1, float y1,
              bool whollyInside) {
    const float minX = b[0] + dx, minY = b[1] + dy, maxX = b[2] + dx, maxY = b[3] + dy;
    if (whollyInside) return minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1;
    return minX < x1 && maxX > x0 && minY < y1 && maxY > y0;
}
}  // namespace

// Closed form of the cursor's walk: block number to (i, j), the multiples of vect1 and vect2. It
// has to stay in step with walkRing. An unknown block answers false with (0, 0), the same pair as
// block 0, so the result must be checked.
bool CHeeschBase::getBlockLatticePosition(int block, int& i, int& j) {
    i = j = 0;
    if (block < 0 || block >= kNumTileBlocks) return false;
    if (block == 0) return true;
    int r = 1;
    while (1 + 4 * r * (r + 1) <= block) r++;
    // s is the place within the ring, side the straight run it falls on, and k the 1-based step
    // along that run. For block 12, r = 2 and s = 12 - 9 = 3, so side = 0 and k = 4, giving (-2,
    // -2). Block 13 has s = 4, side = 1 and k = 1, giving (-2, -1).
    const int s = block - (1 + 4 * r * (r - 1));
    const int side = s / (2 * r);
    const int k = s % (2 * r) + 1;
    switch (side) {
        case 0:
            i = r - k, j = -r;
            break;
        case 1:
            i = -r, j = -r + k;
            break;
        case 2:
            i = -r + k, j = r;
            break;
        default:
            i = r, j = r - k;
            break;
    }
    return true;
}

void CHeeschBase::computeCopyTransforms() {
    // Every type that is used places its own copies.
    TV_ASSERT(false, kSource);
}

// The base answer is false and leaves the corners unwritten, so callers must test the result
// before reading them.
bool CHeeschBase::getRepeatParallelogram(TilePoint[4]) { return false; }

void CHeeschBase::setCopyMatrix(const Matrix3x3 m, int which) {
    if (which < 0 || which >= kMaxTileCopies) return;
    toGLMatrix(m, m_copyMatrix[which]);
}

// Reads back what setCopyMatrix stored. An index outside the slots gives the identity, so out is
// filled in either case.
void CHeeschBase::getCopyTransform(Matrix3x3 out, int which) {
    TV_ASSERT(which < m_numTilesNeeded, kSource);
    if (which < 0 || which >= kMaxTileCopies) {
        setIdentity(out);
        return;
    }
    const float* g = m_copyMatrix[which];
    // The stored form is a 4x4 matrix in column order: x and y axes start at 0 and 4, the
    // translation is in 12 and 13.
    out[0] = g[0], out[1] = g[4], out[2] = g[12];
    out[3] = g[1], out[4] = g[5], out[5] = g[13];
    out[6] = 0, out[7] = 0, out[8] = 1;
}

void CHeeschBase::getEdgeMatrix(Matrix3x3 out, int which) {
    TV_ASSERT(which < m_masterTile.numberEdges, kSource);
    if (which < 0 || which >= 6) {
        setIdentity(out);
        return;
    }
    // Edge transforms are kept as the top two rows alone; the constant bottom row is added here.
    for (int k = 0; k < 6; k++) out[k] = m_edgeTransform[which][k];
    out[6] = 0, out[7] = 0, out[8] = 1;
}

void CHeeschBase::printCopyMatrices() {
    for (int c = 0; c < copiesInUse(m_numTilesNeeded); c++) {
        Matrix3x3 m;
        getCopyTransform(m, c);
        std::printf("Matrix %d\n", c);
        std::printf("| %7.5f %7.5f %7.5f |\n", m[0], m[1], m[2]);
        std::printf("| %7.5f %7.5f %7.5f |\n", m[3], m[4], m[5]);
        std::printf("\n");
    }
    std::printf("\n");
}

void CHeeschBase::printEdgeTransforms() {
    const int n = m_masterTile.numberEdges < 6 ? m_masterTile.numberEdges : 6;
    for (int e = 0; e < n; e++) {
        const float* m = m_edgeTransform[e];
        std::printf("edge %d\n", e);
        std::printf("| %6.3f %6.3f %6.3f |\n", m[0], m[1], m[2]);
        std::printf("| %6.3f %6.3f %6.3f |\n", m[3], m[4], m[5]);
        std::printf("\n");
    }
}

// ---- visible copies and the walk ---------------------------------------------

void CHeeschBase::computeVisibleTiles(float x0, float y0, float x1, float y1, bool whollyInside) {
    // Bounds and translation vectors follow from the geometry, so pending changes are worked in
    // before either is read.
    if (m_bGeometryChanged) updateTile();
    const int copies = copiesInUse(m_numTilesNeeded);
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < copies; c++) m_tileNumber[b][c] = -1;
    // Starting at -1 lets the pre-increments below hand out 0, 1, 2 and so on, leaving
    // m_lastTileVisible at the highest number given, or at -1 when nothing is visible.
    m_lastTileVisible = -1;

    float bounds[kMaxTileCopies][4];
    // Bounds are taken once, for block 0. Other blocks are pure translations of it, so shifting
    // these boxes is enough.
    for (int c = 0; c < copies; c++) getDisplayCopyBounds(bounds[c], 0, c);

    float vect1_h = 0, vect1_v = 0, vect2_h = 0, vect2_v = 0;
    getTranslationVectors(vect1_h, vect1_v, vect2_h, vect2_v);
    TV_ASSERT(vect1_h != 0 || vect1_v != 0, kSource);
    TV_ASSERT(vect2_h != 0 || vect2_v != 0, kSource);
    const bool vect1_zero = vect1_h == 0 && vect1_v == 0;
    const bool vect2_zero = vect2_h == 0 && vect2_v == 0;

    for (int c = 0; c < copies; c++)
        if (overlaps(bounds[c], 0, 0, x0, y0, x1, y1, whollyInside))
            m_tileNumber[0][c] = ++m_lastTileVisible;
    // With a zero lattice vector every block would lie on block 0.
    if (vect1_zero || vect2_zero) return;

    SpiralCursor cursor{vect1_h, vect1_v, vect2_h, vect2_v};
    for (int r = 1; r <= kNumTileRings; r++) {
        bool numbered = false;
        cursor.walkRing(r, [&](int b, float th, float tv) {
            for (int c = 0; c < copies; c++)
                if (overlaps(bounds[c], th, tv, x0, y0, x1, y1, whollyInside)) {
                    m_tileNumber[b][c] = ++m_lastTileVisible;
                    numbered = true;
                }
        });
        // The first ring that numbers nothing ends the search, and blocks further out keep the -1
        // set above.
        if (!numbered) break;
    }
}

void CHeeschBase::hideVisibleCopy(int block, int copy) {
    const int copies = copiesInUse(m_numTilesNeeded);
    if (block < 0 || block >= kNumTileBlocks || copy < 0 || copy >= copies) return;
    const int number = m_tileNumber[block][copy];
    // An already hidden copy must leave here, as its -1 would otherwise shift all visible numbers
    // down.
    if (number < 0) return;
    m_tileNumber[block][copy] = -1;
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < copies; c++)
            if (m_tileNumber[b][c] > number) m_tileNumber[b][c]--;
    m_lastTileVisible--;
}

void CHeeschBase::resetToSingleTile() {
    if (m_bGeometryChanged) updateTile();
    const int copies = copiesInUse(m_numTilesNeeded);
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < copies; c++) m_tileNumber[b][c] = -1;
    m_tileNumber[0][0] = 0;
    m_lastTileVisible = 0;
}

// Calls the repeater once for each numbered copy, between startRepeat and endRepeat. It reads
// m_tileNumber and m_lastTileVisible, so computeVisibleTiles or resetToSingleTile has to run
// first. It does not update changed geometry itself.
void CHeeschBase::tessellate(const Matrix3x3 base, CTileRepeater& repeater) {
    TV_ASSERT(this->m_numTilesNeeded <= 18, kSource);
    repeater.startRepeat(this);
    const int copies = copiesInUse(m_numTilesNeeded);
    Matrix3x3 C[kMaxTileCopies];
    for (int c = 0; c < copies; c++) getCopyTransform(C[c], c);

    float vect1_h = 0, vect1_v = 0, vect2_h = 0, vect2_v = 0;
    getTranslationVectors(vect1_h, vect1_v, vect2_h, vect2_v);
    TV_ASSERT(vect1_h != 0 || vect1_v != 0, kSource);
    TV_ASSERT(vect2_h != 0 || vect2_v != 0, kSource);

    int visited = 0;
    Matrix3x3 M;
    for (int c = 0; c < copies; c++) {
        if (m_tileNumber[0][c] < 0) continue;
        multiplyMatrix(base, C[c], M);
        repeater.repeatTile(M, 0, c, this);
        visited++;
    }
    SpiralCursor cursor{vect1_h, vect1_v, vect2_h, vect2_v};
    for (int r = 1; r <= kNumTileRings; r++) {
        // Numbers start at 0, so all visible copies are done once visited reaches
        // m_lastTileVisible + 1. With a last number of 8, the walk stops after the ring that
        // brings visited to 9. A count out of step with the table would end the walk early or run
        // it through all rings.
        if (m_lastTileVisible < visited) break;
        cursor.walkRing(r, [&](int b, float th, float tv) {
            Matrix3x3 T, BT;
            translationMatrix(T, th, tv);
            // The product of base and block translation is the same for all copies of a block, so
            // it is formed once, before the copy loop.
            multiplyMatrix(base, T, BT);
            for (int c = 0; c < copies; c++) {
                if (m_tileNumber[b][c] < 0) continue;
                visited++;
                multiplyMatrix(BT, C[c], M);
                repeater.repeatTile(M, b, c, this);
            }
        });
    }
    repeater.endRepeat(this);
}

// Like tessellate, but with one call per block that has at least one visible copy. The matrix
// holds no copy transform and the copy number passed is 0, so the repeater has to draw the block
// as a unit.
void CHeeschBase::tessellateByBlocks(const Matrix3x3 base, CTileRepeater& repeater) {
    repeater.startRepeat(this);
    const int copies = copiesInUse(m_numTilesNeeded);
    float vect1_h = 0, vect1_v = 0, vect2_h = 0, vect2_v = 0;
    getTranslationVectors(vect1_h, vect1_v, vect2_h, vect2_v);
    TV_ASSERT(vect1_h != 0 || vect1_v != 0, kSource);
    TV_ASSERT(vect2_h != 0 || vect2_v != 0, kSource);

    int visited = 0;
    int inBlock = 0;
    for (int c = 0; c < copies; c++)
        if (m_tileNumber[0][c] >= 0) inBlock++;
    // Copies are counted here, not blocks, because the stop test compares against
    // m_lastTileVisible, which numbers copies.
    visited += inBlock;
    if (inBlock > 0) repeater.repeatTile(base, 0, 0, this);

    SpiralCursor cursor{vect1_h, vect1_v, vect2_h, vect2_v};
    for (int r = 1; r <= kNumTileRings; r++) {
        if (m_lastTileVisible < visited) break;
        cursor.walkRing(r, [&](int b, float th, float tv) {
            int count = 0;
            for (int c = 0; c < copies; c++)
                if (m_tileNumber[b][c] >= 0) count++;
            visited += count;
            if (count == 0) return;
            Matrix3x3 T, BT;
            translationMatrix(T, th, tv);
            multiplyMatrix(base, T, BT);
            repeater.repeatTile(BT, b, 0, this);
        });
    }
    repeater.endRepeat(this);
}

// ---- growth order ------------------------------------------------------------

void CHeeschBase::resetMapBlockTile2Number() {
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < kMaxTileCopies; c++) mapBlockTile2Number[b][c] = 255;
    mapBlockTile2Number[0][0] = 0;
}

// Numbers copies along a square spiral of single tiles, for blocks of four copies in a 2 by 2
// arrangement. The tables give, for the current copy and direction d, the next copy and whether
// the step enters the next block. The first numbers 0, 1, 2, 3 go to copies 0, 3, 2, 1 of block 0,
// and 4 goes to copy 2 of block 1.
void CHeeschBase::buildSpiralOrder(int) {
    static const int nextCopy[4][4] = {{3, 1, 3, 1}, {2, 0, 2, 0}, {1, 3, 1, 3}, {0, 2, 0, 2}};
    static const int blockStep[4][4] = {{0, 0, 1, 1}, {0, 1, 1, 0}, {1, 1, 0, 0}, {1, 0, 0, 1}};
    resetMapBlockTile2Number();
    int n = 0, copy = 0, block = 0, run = 1;
    for (int lap = 0; lap <= 5; lap++) {
        for (int d = 0; d <= 3; d++) {
            for (int k = 0; k < run; k++) {
                if (block >= 0 && block < kNumTileBlocks && copy >= 0 && copy < kMaxTileCopies)
                    mapBlockTile2Number[block][copy] = (uint8_t)n;
                block += blockStep[copy][d];
                // The spiral of tiles goes round a ring of blocks twice, first over its inner
                // copies and then its outer ones. Number 16 falls in block 8, so the step would
                // run on to block 9; the block goes back to 1 for the second round. After 64 it
                // goes back to 9, where ring 2 begins.
                if (n == 16) block = 1;
                if (n == 64) block = 9;
                copy = nextCopy[copy][d];
                n++;
            }
            // Run lengths go 1, 1, 2, 2, up to 12, 12, which makes 156 numbers, 0..155. They fit
            // the byte table without meeting the 255 marker.
            if (d == 1 || d == 3) run++;
        }
    }
    m_lastOrderNumber = (int16_t)(copy - 1);
}

// Takes the full spiral order and closes up the numbers of hidden copies. It needs a current
// m_tileNumber. A locked order is left untouched.
void CHeeschBase::buildVisibleSpiralOrder() {
    if (m_bOrderLocked) return;
    buildSpiralOrder(100);
    const int copies = copiesInUse(m_numTilesNeeded);
    // The inverse of the map, from order number to block and copy. It must be filled before the
    // reset below wipes the map.
    int holderBlock[255], holderCopy[255];
    for (int n = 0; n < 255; n++) holderBlock[n] = holderCopy[n] = -1;
    int max = -1;
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < copies; c++) {
            const int n = mapBlockTile2Number[b][c];
            if (n > 254) continue;
            holderBlock[n] = b;
            holderCopy[n] = c;
            if (n > max) max = n;
        }
    resetMapBlockTile2Number();
    int skipped = 0;
    for (int n = 0; n < max; n++) {
        // A number that no copy in use holds closes up like a hidden copy.
        if (holderBlock[n] < 0 || m_tileNumber[holderBlock[n]][holderCopy[n]] < 0) {
            skipped++;
            continue;
        }
        // Each number moves down by the hidden ones before it: with 2 hidden, 3 becomes 2 and 4
        // becomes 3.
        mapBlockTile2Number[holderBlock[n]][holderCopy[n]] = (uint8_t)(n - skipped);
    }
    m_lastOrderNumber = (int16_t)(max - skipped - 1);
}

// Gives the visible copies a random growth order. Tile number 0 is left out of the draw, and block
// 0, copy 0 keeps order number 0 from the reset.
void CHeeschBase::buildRandomTileOrder(int) {
    if (m_bOrderLocked) return;
    resetMapBlockTile2Number();
    const int copies = copiesInUse(m_numTilesNeeded);
    int entryBlock[255], entryCopy[255];
    bool used[255];
    for (int t = 0; t < 255; t++) {
        entryBlock[t] = entryCopy[t] = -1;
        used[t] = false;
    }
    bool done = false;
    for (int b = 0; b < kNumTileBlocks && !done; b++)
        for (int c = 0; c < copies && !done; c++) {
            const int t = m_tileNumber[b][c];
            if (t < 0) continue;
            if (t <= 254) {
                entryBlock[t] = b;
                entryCopy[t] = c;
            }
            // Tile numbers rise in block and copy order, so the highest one is the last to be
            // found and the search can end there.
            if (t == m_lastTileVisible) done = true;
        }
    // Order numbers stop at 254 because 255 means none; visible tiles beyond that get no order
    // number.
    int last = m_lastTileVisible < 254 ? m_lastTileVisible : 254;
    // Every tile number up to the last is held by one copy; stop at a gap.
    for (int t = 1; t <= last; t++)
        if (entryBlock[t] < 0) {
            last = t - 1;
            break;
        }
    m_lastOrderNumber = (int16_t)last;
    resetMapBlockTile2Number();
    int prev = 0;
    // Draws until an unused tile turns up. This ends, since there are as many tiles 1..last as
    // rounds and each round uses up one.
    for (int n = 1; n <= last; n++) {
        int t;
        do {
            t = randomInRange(1, last);
        } while (used[t]);
        // A tile with the same copy number as the one before is drawn again, once. The second draw
        // stands even if it matches too, so equal neighbours become rarer but remain possible;
        // insisting on a different copy could loop forever when none is left.
        if (entryCopy[t] == prev) {
            do {
                t = randomInRange(1, last);
            } while (used[t]);
        }
        mapBlockTile2Number[entryBlock[t]][entryCopy[t]] = (uint8_t)n;
        prev = entryCopy[t];
        used[t] = true;
    }
}

// Removes the first copy found with number n. Unlike hideVisibleCopy it leaves a gap: later
// numbers and m_lastOrderNumber stay as they are.
void CHeeschBase::clearOrderNumber(int n) {
    const int copies = copiesInUse(m_numTilesNeeded);
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < copies; c++)
            if (mapBlockTile2Number[b][c] == n) {
                mapBlockTile2Number[b][c] = 255;
                return;
            }
}

// Prints the order as assignment statements, ending at the first number no copy holds, so a gap
// left by clearOrderNumber cuts the list short. The line for number 0 is fixed text and is not
// read from the map.
void CHeeschBase::dumpMapBlockTile2Number() {
    const int copies = copiesInUse(m_numTilesNeeded);
    std::printf("mapBlockTile2Number[0][0] =  0;\n");
    for (int n = 1; n <= 254; n++) {
        bool found = false;
        for (int b = 0; b < kNumTileBlocks && !found; b++)
            for (int c = 0; c < copies && !found; c++)
                if (mapBlockTile2Number[b][c] == n) {
                    std::printf("mapBlockTile2Number[%2d][%d] = %2d;\n", b, c, n);
                    found = true;
                }
        if (!found) break;
    }
}

void CHeeschBase::dumpTileNumbers() {
    const int copies = copiesInUse(m_numTilesNeeded);
    std::printf("m_lastTileVisible = %d\n", m_lastTileVisible);
    for (int b = 0; b < kNumTileBlocks; b++) {
        std::printf("block %2d ", b);
        for (int c = 0; c < copies; c++) {
            std::printf("%4d ", m_tileNumber[b][c]);
            // Stops after the highest tile number. With nothing visible that is -1, which the
            // first entry already matches, so the print ends there.
            if (m_tileNumber[b][c] == m_lastTileVisible) {
                std::printf("\n");
                return;
            }
        }
        std::printf("\n");
    }
}

// ---- visibility toggles --------------------------------------------------------

void CHeeschBase::toggleCopyVisible(int block, int copy) {
    if (block < 0 || block > 224 || copy < 0 || copy >= copiesInUse(m_numTilesNeeded)) return;
    m_copyVisible[block][copy] = m_copyVisible[block][copy] ? 0 : 1;
}

// Leaves block 0 shown and all other blocks off, for the copies in use.
void CHeeschBase::resetCopyVisible() {
    const int copies = copiesInUse(m_numTilesNeeded);
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < copies; c++) m_copyVisible[b][c] = 0;
    for (int c = 0; c < copies; c++) m_copyVisible[0][c] = 1;
}

// Both ends are included: a = 1, b = 6 gives 1..6. Callers must keep a <= b, since b = a - 1 would
// divide by zero. The generator is seeded from the clock on the first call, which also reseeds
// std::rand for the rest of the program.
int randomInRange(int a, int b) {
    static bool seeded = false;
    if (!seeded) {
        std::srand((unsigned)std::time(nullptr));
        seeded = true;
    }
    return a + std::rand() % (b - a + 1);
}
