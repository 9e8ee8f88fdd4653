// The repeaters that draw nothing: the copy record (CInverseRepeater) with
// its lookups, and the repeaters that mark copies in an attribute table.
// The geometric checks run over every tile type the factory can make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/RecordingRepeater.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace {

using Visit = testing_support::RepeaterVisit;
// Keeps every visit, for comparing a repeater with what the walk handed out.
using Recorder = testing_support::RecordingRepeater;

// setIdentity comes first because only the two shift entries are written after it. The matrices
// are row-major, so translation(m, 3, 4) leaves {1, 0, 3, 0, 1, 4, 0, 0, 1}.
void translation(Matrix3x3 m, float dx, float dy) {
    setIdentity(m);
    m[2] = dx;
    m[5] = dy;
}

// Every code the factory builds a tile for right now.
std::vector<int> builtTypeCodes() {
    std::vector<int> codes;
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const HeeschTypeInfo* info = getHeeschTypeInfo(i);
        if (!info) continue;
        // The trial tile only shows whether the factory returns one for this code; it is freed at
        // the end of each pass, and the tests build their own.
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(info->code));
        if (tile) codes.push_back(info->code);
    }
    return codes;
}

// Affine only, as the bottom row is not read. The quarter turn {0, -1, 2, 1, 0, -2, 0, 0, 1} takes
// (2, 0) to (0 - 0 + 2, 2 + 0 - 2) = (2, 0), its own centre.
TilePoint apply(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// Projects p onto the line through a and b and clamps the parameter, so that beyond an end the
// distance is to that end. With a = (0, 0), b = (2, 0) and p = (3, 1), t is 6 / 4 = 1.5, clamped
// to 1, and the distance is hypot(-1, -1), about 1.41. A side of zero length takes t = 0 and
// measures to a, which avoids a division by zero.
float segmentDistance(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const float dh = b.h - a.h, dv = b.v - a.v;
    const float len2 = dh * dh + dv * dv;
    float t = len2 > 0 ? ((p.h - a.h) * dh + (p.v - a.v) * dv) / len2 : 0;
    t = std::max(0.0f, std::min(1.0f, t));
    return std::hypot(a.h + t * dh - p.h, a.v + t * dv - p.v);
}

std::vector<TilePoint> displayOutline(CHeeschBase& tile) {
    // The buffer starts at the largest size an outline can need and is then cut to the count that
    // getDisplayOutline returns.
    std::vector<TilePoint> outline(MAX_TILE_EDGES * MAX_POINTS);
    outline.resize(tile.getDisplayOutline(true, outline.data(), (int)outline.size()));
    return outline;
}

// ---- the copy record ---------------------------------------------------------

TEST(InverseRepeater, RecordsEveryVisitInWalkOrderWithItsInverse) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    tile->computeVisibleTiles(-0.5f, -0.5f, 1.5f, 1.5f, false);
    Matrix3x3 base;
    // Half scale and a shift make the base differ from the identity, so a record that dropped the
    // base matrix would fail the comparisons below.
    makeScale(base, 0.5f);
    base[2] = 0.25f;
    Recorder rec;
    CInverseRepeater inv;
    // Both repeaters get the same base and the same visible set, because the loop pairs their
    // entries by index alone.
    tile->tessellate(base, rec);
    tile->tessellate(base, inv);
    ASSERT_GT(rec.visits.size(), 8u);
    ASSERT_EQ(inv.getCount(), (int)rec.visits.size());
    for (int i = 0; i < inv.getCount(); i++) {
        const Visit& v = rec.visits[i];
        // Start values that no visit is expected to carry, so a getter that writes nothing shows
        // up as a mismatch.
        int block = -7, copy = -7;
        inv.getBlockAndTile(i, block, copy);
        EXPECT_EQ(block, v.block) << "visit " << i;
        EXPECT_EQ(copy, v.copy) << "visit " << i;
        Matrix3x3 m, inverse, product, identity;
        setIdentity(identity);
        inv.getCopyMatrix(i, m);
        EXPECT_TRUE(matricesNearlyEqual(m, v.m, 1e-4f)) << "visit " << i;
        inv.getInverseMatrix(i, inverse);
        // The inverse is multiplied with the recorder's matrix and not with the record's own copy,
        // so a wrong pair that happens to agree with itself cannot pass.
        multiplyMatrix(inverse, v.m, product);
        EXPECT_TRUE(matricesNearlyEqual(product, identity, 1e-4f)) << "visit " << i;
        // The lookup can give only one index for a block and copy pair, so this also requires that
        // one walk never visits the same pair twice.
        EXPECT_EQ(inv.findCopyIndex(v.block, v.copy), i);
        inv.getBlockTileMatrix(v.block, v.copy, m);
        EXPECT_TRUE(matricesNearlyEqual(m, v.m, 1e-4f)) << "visit " << i;
    }
}

TEST(InverseRepeater, KeepsTheFirst500VisitsOfALargeWalk) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    tile->computeVisibleTiles(-4.0f, -4.0f, 5.0f, 5.0f, false);
    Matrix3x3 identity;
    setIdentity(identity);
    Recorder rec;
    CInverseRepeater inv;
    tile->tessellate(identity, rec);
    tile->tessellate(identity, inv);
    ASSERT_GT(rec.visits.size(), 500u) << "the view must hold more copies than the record";
    EXPECT_EQ(inv.getCount(), 500);
    // Steps of 7 run from 0 to 497 and so miss the last slot, which is why 499 is checked
    // separately after the loop.
    for (int i = 0; i < 500; i += 7) {
        int block = -1, copy = -1;
        inv.getBlockAndTile(i, block, copy);
        EXPECT_EQ(block, rec.visits[i].block) << "visit " << i;
        EXPECT_EQ(copy, rec.visits[i].copy) << "visit " << i;
    }
    int block = -1, copy = -1;
    inv.getBlockAndTile(499, block, copy);
    EXPECT_EQ(block, rec.visits[499].block);
    EXPECT_EQ(copy, rec.visits[499].copy);
    // A copy first visited after the 500th is not in the record.
    const Visit& late = rec.visits.back();
    EXPECT_EQ(inv.findCopyIndex(late.block, late.copy), -1);
}

TEST(InverseRepeater, GrowsAcrossWalksUntilCleared) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    tile->computeVisibleTiles(0.0f, 0.0f, 1.0f, 1.0f, false);
    Matrix3x3 identity;
    setIdentity(identity);
    CInverseRepeater inv;
    tile->tessellate(identity, inv);
    const int once = inv.getCount();
    ASSERT_GT(once, 0);
    tile->tessellate(identity, inv);
    // A second walk appends its visits even though the record already holds the same copies;
    // nothing is merged or replaced. A caller who wants the record of one walk has to call clear()
    // first.
    EXPECT_EQ(inv.getCount(), 2 * once);
    inv.clear();
    EXPECT_EQ(inv.getCount(), 0);
    EXPECT_EQ(inv.findCopyIndex(0, 0), -1);
}

TEST(InverseRepeater, IndexesOutsideTheRecordWriteNothingAndMatricesFallBackToIdentity) {
    CInverseRepeater inv;
    Matrix3x3 m;
    translation(m, 3, 4);
    // The record can be filled by hand without a walk, and the null tile is accepted here because
    // only the matrix and the two numbers are looked up later.
    inv.repeatTile(m, 0, 0, nullptr);
    ASSERT_EQ(inv.getCount(), 1);

    Matrix3x3 out, identity;
    setIdentity(identity);
    // One entry is recorded, so 1 is the first unused index, 499 the last slot of a full record,
    // 500 the first index past it, and the other two lie far out on either side.
    for (int i : {-1, 1, 499, 500, 100000}) {
        // The filler is set again for each index, so a write made for one of them cannot be
        // mistaken for another's.
        for (float& f : out) f = 42;
        inv.getInverseMatrix(i, out);
        for (float f : out) EXPECT_EQ(f, 42) << "index " << i;
        int block = 42, copy = 42;
        inv.getBlockAndTile(i, block, copy);
        EXPECT_EQ(block, 42);
        EXPECT_EQ(copy, 42);
    }
    inv.getCopyMatrix(-1, out);
    EXPECT_TRUE(matricesNearlyEqual(out, identity, 0));
    {
        // The recorder is confined to this block, which holds the two lookups past the end. The
        // expected text is the asserted expression itself, so renaming the variable or the member
        // in that check means changing it here too.
        testing_support::AssertionRecorder asserts;
        inv.getCopyMatrix(1, out);
        EXPECT_TRUE(asserts.sawExpression("i < m_numRecorded"));
        EXPECT_TRUE(matricesNearlyEqual(out, identity, 0));
        inv.getCopyMatrix(5000, out);
        // One assertion for index 1 and one for 5000; the identity fallback comes on top of the
        // assertion and not instead of it.
        EXPECT_EQ(asserts.count(), 2u);
    }
    inv.getBlockTileMatrix(3, 1, out);  // never recorded
    EXPECT_TRUE(matricesNearlyEqual(out, identity, 0));
    // The one real entry still reads back unchanged after all the failed lookups.
    inv.getCopyMatrix(0, out);
    EXPECT_TRUE(matricesNearlyEqual(out, m, 1e-6f));
}

// A hand-made record: the key tile, a translated copy, a quarter turn and a
// second copy with the key tile's (identity) placement.
class MatchingRecord : public ::testing::Test {
protected:
    // The order of these calls is the record order, and the key tile (block 0, copy 0) comes
    // first. The expected results of both tests depend on it.
    void SetUp() override {
        Matrix3x3 m;
        setIdentity(m);
        inv.repeatTile(m, 0, 0, nullptr);
        translation(m, 1, 0);
        inv.repeatTile(m, 3, 1, nullptr);
        // A quarter turn about (2, 0), which is {0, -1, 2, 1, 0, -2, 0, 0, 1}; the tables below
        // spell out the same numbers.
        makeRotation(m, 90, TilePoint{2, 0});
        inv.repeatTile(m, 7, 2, nullptr);
        // This entry has the same linear part as block 3 copy 1, so the two compete for pure
        // translation queries, and only the shift tells them apart.
        translation(m, 0.5f, 0.25f);
        inv.repeatTile(m, 8, 3, nullptr);
    }
    CInverseRepeater inv;
};

TEST_F(MatchingRecord, FindMatchingCopyComparesLinearPartsAndTranslationDistance) {
    // The tolerance limits the distance between the two translation parts; it does not loosen the
    // comparison of the linear parts. The block and copy fields are read only where found is true.
    struct Case {
        const char* what;
        float m[9];
        float tolerance;
        bool found;
        int block, copy;
    };
    // With the shift (0, 0.25), block 8 copy 3 at (0.5, 0.25) is exactly 0.5 away and still
    // matches, so the limit is inclusive. With (0.75, 0), block 3 copy 1 is 0.25 away and block 8
    // copy 3 about 0.35; both are within 0.5 and block 3 is answered. With (1.5, 0) the nearest
    // shift is 0.5 away, just over 0.49. The turn the other way fails even at tolerance 10,
    // because its linear part differs.
    const Case cases[] = {
        // The key tile is never matched; the nearest other translation is.
        {"identity, tolerance 0", {1, 0, 0, 0, 1, 0, 0, 0, 1}, 0.0f, false, 0, 0},
        {"identity, distance exactly 0.5", {1, 0, 0, 0, 1, 0.25f, 0, 0, 1}, 0.5f, true, 8, 3},
        {"identity reaches the first in record order", {1, 0, 0.75f, 0, 1, 0, 0, 0, 1}, 0.5f,
         true, 3, 1},
        {"translation just out of reach", {1, 0, 1.5f, 0, 1, 0, 0, 0, 1}, 0.49f, false, 0, 0},
        {"linear entries 0.00005 off", {1.00005f, 0, 1, 0, 1, 0, 0, 0, 1}, 0.01f, true, 3, 1},
        {"linear entries 0.001 off", {1.001f, 0, 1, 0, 1, 0, 0, 0, 1}, 0.01f, false, 0, 0},
        {"quarter turn", {0, -1, 2, 1, 0, -2, 0, 0, 1}, 0.01f, true, 7, 2},
        {"quarter turn the other way", {0, 1, 2, -1, 0, 2, 0, 0, 1}, 10.0f, false, 0, 0},
    };
    for (const Case& c : cases) {
        Matrix3x3 out;
        for (float& f : out) f = 42;
        int block = -1, copy = -1;
        const bool found = inv.findMatchingCopy(c.m, c.tolerance, out, block, copy);
        EXPECT_EQ(found, c.found) << c.what;
        // A miss must leave the matrix and both numbers untouched. Leaving the loop body here also
        // keeps a wrong answer from being compared with case fields that mean nothing.
        if (!found || !c.found) {
            EXPECT_EQ(block, -1) << c.what;
            EXPECT_EQ(out[0], 42) << c.what;
            continue;
        }
        EXPECT_EQ(block, c.block) << c.what;
        EXPECT_EQ(copy, c.copy) << c.what;
        Matrix3x3 expected;
        // The result must be the recorded placement and not the query. In the 0.5 case the query
        // is shifted by (0, 0.25), but the matrix returned must be shifted by (0.5, 0.25).
        inv.getBlockTileMatrix(c.block, c.copy, expected);
        EXPECT_TRUE(matricesNearlyEqual(out, expected, 1e-5f)) << c.what;
    }
}

TEST_F(MatchingRecord, FindCopyByMatrixNeedsTheWholePlacementAndSkipsTheKeyTile) {
    struct Case {
        const char* what;
        float m[9];
        bool found;
        int block, copy;
    };
    // This lookup takes no tolerance from the caller. The cases pin its own limit from both sides:
    // shifts off by 0.0005 still match, and one off by 0.01 does not.
    const Case cases[] = {
        {"identity (the key tile's)", {1, 0, 0, 0, 1, 0, 0, 0, 1}, false, 0, 0},
        {"the translated copy", {1, 0, 1, 0, 1, 0, 0, 0, 1}, true, 3, 1},
        {"within 0.001", {1, 0, 1.0005f, 0, 1, -0.0005f, 0, 0, 1}, true, 3, 1},
        {"0.01 away", {1, 0, 1.01f, 0, 1, 0, 0, 0, 1}, false, 0, 0},
        {"the quarter turn", {0, -1, 2, 1, 0, -2, 0, 0, 1}, true, 7, 2},
        {"the last copy", {1, 0, 0.5f, 0, 1, 0.25f, 0, 0, 1}, true, 8, 3},
    };
    for (const Case& c : cases) {
        int block = -1, copy = -1;
        EXPECT_EQ(inv.findCopyByMatrix(c.m, block, copy), c.found) << c.what;
        // On a miss both numbers keep the -1 they were given.
        EXPECT_EQ(block, c.found ? c.block : -1) << c.what;
        EXPECT_EQ(copy, c.found ? c.copy : -1) << c.what;
    }
}

// For a grid of points over the tessellation of every tile type, the lookup
// answers the first copy in walk order that holds the point by the plain
// point-in-polygon test of the display outline under the copy's inverse
// matrix (-1 where none does).  Points near an outline are left out.
TEST(InverseRepeater, FindCopyAtPointAgreesWithPointInPolygonForEveryType) {
    const std::vector<int> codes = builtTypeCodes();
    ASSERT_FALSE(codes.empty());
    const float view[4] = {-0.5f, -0.5f, 1.5f, 1.5f};
    // 53 samples each way give 2809 points for each tile type.
    const int samples = 53;
    const float tolerance = 1e-3f;
    Matrix3x3 identity;
    setIdentity(identity);
    for (int code : codes) {
        SCOPED_TRACE("type " + std::to_string(code));
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
        tile->computeVisibleTiles(view[0], view[1], view[2], view[3], false);
        Recorder rec;
        tile->tessellate(identity, rec);
        // Strictly below the limit, so the record has dropped no visit and its indexes match those
        // of the recorder.
        ASSERT_LT(rec.visits.size(), (size_t)kMaxRecordedCopies);
        CInverseRepeater inv;
        tile->tessellate(identity, inv);
        ASSERT_EQ(inv.getCount(), (int)rec.visits.size());

        const std::vector<TilePoint> outline = displayOutline(*tile);
        ASSERT_GE(outline.size(), 3u);
        // The inverse brings a sample back into the tile's own coordinates for the polygon test.
        // The placed outline and its box (least h, least v, greatest h, greatest v) serve only to
        // find samples that lie too close to an edge.
        struct Placed {
            Matrix3x3 inverse;
            std::vector<TilePoint> world;
            float box[4];
        };
        std::vector<Placed> placed(rec.visits.size());
        for (size_t k = 0; k < rec.visits.size(); k++) {
            // The inverse is worked out from the recorder's matrix, so the expected answer takes
            // nothing from the record under test.
            invertMatrix(rec.visits[k].m, placed[k].inverse);
            for (const TilePoint& p : outline) placed[k].world.push_back(apply(rec.visits[k].m, p));
            polygonBounds(placed[k].world.data(), (int)placed[k].world.size(), placed[k].box);
        }

        int tested = 0, inside = 0, mismatches = 0;
        for (int sy = 0; sy < samples; sy++)
            for (int sx = 0; sx < samples; sx++) {
                // Odd steps and offsets keep the samples off the tiles' round
                // coordinates.
                const TilePoint s{view[0] + 0.0137f + (view[2] - view[0] - 0.03f) * sx / samples,
                                  view[1] + 0.0211f + (view[3] - view[1] - 0.04f) * sy / samples};
                bool nearOutline = false;
                for (const Placed& p : placed) {
                    // The box is widened by the tolerance, so a sample just outside a copy is
                    // still measured against its sides. Without the early skip, every sample would
                    // be measured against every side of every copy.
                    if (s.h < p.box[0] - tolerance || s.h > p.box[2] + tolerance ||
                        s.v < p.box[1] - tolerance || s.v > p.box[3] + tolerance)
                        continue;
                    for (size_t k = 0; k < p.world.size() && !nearOutline; k++)
                        nearOutline = segmentDistance(s, p.world[k],
                                                      p.world[(k + 1) % p.world.size()]) < tolerance;
                    if (nearOutline) break;
                }
                // Within the tolerance of an edge, float rounding may put the point on either
                // side, so neither answer could be called wrong.
                if (nearOutline) continue;
                tested++;
                int expected = -1;
                // The loop stops at the first copy that holds the point, which gives the lowest
                // index in walk order, the same rule the lookup has to follow.
                for (size_t k = 0; k < placed.size() && expected < 0; k++)
                    if (pointInPolygon(apply(placed[k].inverse, s), outline.data(),
                                       (int)outline.size()))
                        expected = (int)k;
                const int found = inv.findCopyAtPoint(s.h, s.v, tile.get());
                if (expected >= 0) inside++;
                // The counter goes up only on a mismatch, since the left side is tested first. All
                // mismatches are counted, but only the first five for a type are printed.
                if (found != expected && mismatches++ < 5)
                    ADD_FAILURE() << "sample (" << s.h << ", " << s.v << "): lookup " << found
                                  << ", point in polygon " << expected;
            }
        EXPECT_EQ(mismatches, 0);
        // At least 1405 of the 2809 samples must survive the edge filter; otherwise the comparison
        // could pass with hardly any points tested.
        EXPECT_GT(tested, samples * samples / 2);
        // The copies cover the inner part of the view.
        EXPECT_GT(inside, tested / 2);
    }
}

TEST(InverseRepeater, FindCopyAtPointWithoutTileOrRecordAnswersMinusOne) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    CInverseRepeater inv;
    // An empty record with a valid tile; the second lookup below has an entry but no tile to take
    // an outline from.
    EXPECT_EQ(inv.findCopyAtPoint(0.5f, 0.5f, tile.get()), -1);
    Matrix3x3 identity;
    setIdentity(identity);
    inv.repeatTile(identity, 0, 0, tile.get());
    EXPECT_EQ(inv.findCopyAtPoint(0.5f, 0.5f, nullptr), -1);
}

// ---- marking copies inside and across a frame ---------------------------------

// The placed display bounds of every copy of a block, by block lattice
// position and copy transform.
void placedCopyBounds(CHeeschBase& tile, int block, int copy, float box[4]) {
    float v1h, v1v, v2h, v2v;
    tile.getTranslationVectors(v1h, v1v, v2h, v2v);
    int i = 0, j = 0;
    CHeeschBase::getBlockLatticePosition(block, i, j);
    Matrix3x3 T, C, M;
    translation(T, i * v1h + j * v2h, i * v1v + j * v2v);
    tile.getCopyTransform(C, copy);
    // The copy transform is applied first and the block's shift second. The shift is i times the
    // first translation vector plus j times the second, so block position (2, -1) with vectors (1,
    // 0) and (0, 1) moves the copy by (2, -1).
    multiplyMatrix(T, C, M);
    std::vector<TilePoint> outline = displayOutline(tile);
    // The outline points are moved before the bounds are taken. Moving the corners of the unplaced
    // box instead would give a box that is too large for turned copies.
    for (TilePoint& p : outline) p = apply(M, p);
    polygonBounds(outline.data(), (int)outline.size(), box);
}

TEST(PartialFillRepeater, MarksWholeCopies9AndCopiesAcrossTheFrame8ForEveryType) {
    const std::vector<int> codes = builtTypeCodes();
    ASSERT_FALSE(codes.empty());
    const float frame[4] = {0.1f, 0.15f, 0.93f, 0.8f};
    const float slack = 1e-4f;
    Matrix3x3 identity;
    setIdentity(identity);
    int wholeOverAllTypes = 0;
    for (int code : codes) {
        SCOPED_TRACE("type " + std::to_string(code));
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
        tile->computeVisibleTiles(frame[0], frame[1], frame[2], frame[3], false);
        CTessAttributeTable table;
        CTileFillPartialTileRepeater fill(frame[0], frame[1], frame[2], frame[3], &table);
        tile->tessellateByBlocks(identity, fill);

        const int copies = tile->m_numTilesNeeded;
        int whole = 0, partial = 0, grazing = 0;
        for (int b = 0; b < kNumTileBlocks; b++) {
            bool visited = false;
            // The walk goes by blocks: one numbered copy is enough for the whole block to be
            // walked, and then all its copies up to m_numTilesNeeded are marked, including those
            // without a number.
            for (int c = 0; c < copies; c++) visited = visited || tile->m_tileNumber[b][c] >= 0;
            for (int c = 0; c < kMaxTileCopies; c++) {
                const int a = table.getAttribute(b, c);
                if (!visited || c >= copies) {
                    EXPECT_EQ(a, 0) << "block " << b << " copy " << c << " is not walked";
                    continue;
                }
                float box[4];
                placedCopyBounds(*tile, b, c, box);
                // Three outcomes, with the left frame edge at 0.1 and a slack of 0.0001. A box
                // starting at 0.0998 is outside and must be partial, and one starting at 0.2 that
                // clears the other edges too must be whole. One starting at 0.10005 is inside by
                // less than the slack, so it falls to the last branch, where either mark passes.
                const bool in = box[0] >= frame[0] - slack && box[2] <= frame[2] + slack &&
                                box[1] >= frame[1] - slack && box[3] <= frame[3] + slack;
                const bool out = box[0] < frame[0] - slack || box[2] > frame[2] + slack ||
                                 box[1] < frame[1] - slack || box[3] > frame[3] + slack;
                if (in && !out && box[0] > frame[0] + slack && box[2] < frame[2] - slack &&
                    box[1] > frame[1] + slack && box[3] < frame[3] - slack) {
                    EXPECT_EQ(a, kAttributeWhole) << "block " << b << " copy " << c;
                    whole++;
                } else if (out) {
                    EXPECT_EQ(a, kAttributePartial) << "block " << b << " copy " << c;
                    partial++;
                } else {
                    // Within float rounding of the frame: either mark will do.
                    EXPECT_TRUE(a == kAttributeWhole || a == kAttributePartial)
                        << "block " << b << " copy " << c << " has " << a;
                    grazing++;
                }
            }
        }
        EXPECT_GT(partial, 0);
        // Whole copies are summed over the types and not required of each one, since a type with
        // large tiles may fit none into this small frame.
        wholeOverAllTypes += whole;
        EXPECT_GE(table.countValue(kAttributeWhole), whole);
        EXPECT_GE(table.countValue(kAttributePartial), partial);
        // The marks in the table must equal the copies judged above, so none can sit on a copy
        // that was not counted.
        EXPECT_EQ(table.countValue(kAttributeWhole) + table.countValue(kAttributePartial),
                  whole + partial + grazing);
    }
    EXPECT_GT(wholeOverAllTypes, (int)codes.size());
}

TEST(PartialFillRepeater, NeverTurnsAMarkIntoWholeButAnyMarkIntoPartial) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    const float frame[4] = {-0.6f, -0.6f, 1.6f, 1.6f};
    tile->computeVisibleTiles(frame[0], frame[1], frame[2], frame[3], false);
    Matrix3x3 identity;
    setIdentity(identity);

    // First the plain marks, to learn which copies are whole and which not.
    CTessAttributeTable plain;
    {
        CTileFillPartialTileRepeater fill(frame[0], frame[1], frame[2], frame[3], &plain);
        tile->tessellateByBlocks(identity, fill);
    }
    // More than one of each kind is needed: one is given a special start value below, and at least
    // one other has to remain with the mark 3.
    ASSERT_GT(plain.countValue(kAttributeWhole), 1);
    ASSERT_GT(plain.countValue(kAttributePartial), 1);

    // Then over a table that already holds marks: 3 on every copy, except
    // one whole copy left at 0 and one partial copy at -5.
    CTessAttributeTable marked;
    marked.fill(3);
    int wholeBlock = -1, wholeCopy = -1, partBlock = -1, partCopy = -1;
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < kMaxTileCopies; c++) {
            if (plain.getAttribute(b, c) == kAttributeWhole && wholeBlock < 0) {
                wholeBlock = b;
                wholeCopy = c;
            }
            if (plain.getAttribute(b, c) == kAttributePartial && partBlock < 0) {
                partBlock = b;
                partCopy = c;
            }
        }
    marked.setAttribute(wholeBlock, wholeCopy, 0);
    marked.setAttribute(partBlock, partCopy, -5);
    // The frame and the visible set are the same as for the plain marks, so each copy gets the
    // same verdict and only the start values differ.
    CTileFillPartialTileRepeater fill(frame[0], frame[1], frame[2], frame[3], &marked);
    tile->tessellateByBlocks(identity, fill);
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < kMaxTileCopies; c++) {
            const int p = plain.getAttribute(b, c);
            const int m = marked.getAttribute(b, c);
            // Partial overwrites 3 and -5 alike, while whole is written only over 0. The last
            // branch covers whole copies already marked 3 as well as copies the walk does not
            // reach; both keep their 3.
            if (p == kAttributePartial)
                EXPECT_EQ(m, kAttributePartial) << "block " << b << " copy " << c;
            else if (b == wholeBlock && c == wholeCopy)
                EXPECT_EQ(m, kAttributeWhole);
            else
                EXPECT_EQ(m, 3) << "block " << b << " copy " << c;
        }
}

TEST(PartialFillRepeater, TakesTheCopyBoundsOnTheFirstVisitOnly) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    tile->resetToSingleTile();
    float box[4];
    tile->getDisplayCopyBounds(box, 0, 0);
    // A frame that just holds copy 0 of block 0.
    CTessAttributeTable table;
    // The frame equals the copy's bounds exactly, so touching all four edges still has to count as
    // whole.
    CTileFillPartialTileRepeater fill(box[0], box[1], box[2], box[3], &table);
    Matrix3x3 identity;
    setIdentity(identity);
    tile->tessellateByBlocks(identity, fill);
    EXPECT_EQ(table.getAttribute(0, 0), kAttributeWhole);
    // The tile moves; the repeater still judges by the bounds it took.
    ASSERT_TRUE(tile->moveTileBy(0.2f, 0));
    tile->updateTile();
    // Whole is written only over 0, so the table is emptied first; a mark left from the first walk
    // would also pass the check without the repeater doing anything.
    table.fill(0);
    tile->tessellateByBlocks(identity, fill);
    EXPECT_EQ(table.getAttribute(0, 0), kAttributeWhole);
    // A new repeater sees the new place.
    CTileFillPartialTileRepeater fresh(box[0], box[1], box[2], box[3], &table);
    table.fill(0);
    // The moved copy sticks out of the old frame by 0.2, so the fresh repeater marks it partial.
    // The earlier one would have done the same had it read the bounds again.
    tile->tessellateByBlocks(identity, fresh);
    EXPECT_EQ(table.getAttribute(0, 0), kAttributePartial);
}

TEST(VisibleFillRepeater, SetsTheValueOnExactlyTheVisitedCopies) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    tile->computeVisibleTiles(0.0f, 0.0f, 1.2f, 0.9f, false);
    CTessAttributeTable table;
    // A mark set beforehand on one copy. If the walk does not visit that copy it must keep its 2,
    // which shows that the repeater does not clear the rest of the table.
    table.setAttribute(224, 3, 2);
    CTileFillVisibleTileRepeater fill(&table, -3);
    Matrix3x3 identity;
    setIdentity(identity);
    tile->tessellate(identity, fill);
    int visible = 0;
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < kMaxTileCopies; c++) {
            // Here the copy itself must have a tile number; unlike in the walk by blocks, a
            // visible neighbour in the same block is not enough.
            const bool shown = c < tile->m_numTilesNeeded && tile->m_tileNumber[b][c] >= 0;
            visible += shown;
            const int expected = shown ? -3 : (b == 224 && c == 3 ? 2 : 0);
            EXPECT_EQ(table.getAttribute(b, c), expected) << "block " << b << " copy " << c;
        }
    // m_lastTileVisible is an index counted from 0, so the number of visible copies is one more.
    EXPECT_EQ(visible, tile->m_lastTileVisible + 1);
}

}  // namespace
