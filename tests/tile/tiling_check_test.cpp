/*
 * Tests the tiling checker itself, from both sides. Square tiles that cover the plane, with plain
 * or reshaped edges, must come back without failures, while deliberately broken ones must be
 * reported for the right reason. Each broken tile overrides one method of a sound tile, so the
 * fault reaches the checker through the ordinary tile interface. Failures are recognised by the
 * kind that opens their text, or by a phrase anywhere in the report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TilingCheck.h"
#include "tile/TestTiles.h"
#include "tile/heesch_base.h"

using testing_support::checkTiling;
using testing_support::tilingIsSound;
using testing_support::TilingCheckOptions;
using testing_support::TilingCheckResult;
using test_tiles::SquareCCCC;
using test_tiles::SquareGTGT;
using test_tiles::SquareTTTT;

namespace {

// Copy 3 one step too far: a row of the tiling slides over the next.
class OverlappingTTTT : public SquareTTTT {
public:
    void computeCopyTransforms() override {
        // The base call comes first so that copy 3 is replaced afterwards; the other copies keep
        // the matrices the base gave them.
        SquareTTTT::computeCopyTransforms();
        Matrix3x3 c3;
        test_tiles::translation(c3, 0.05f, 0.3f);
        setCopyMatrix(c3, 3);
    }
};

// Lattice vectors that leave gaps between the blocks.
class GappyTTTT : public SquareTTTT {
public:
    void getTranslationVectors(float& a, float& b, float& c, float& d) override {
        SquareTTTT::getTranslationVectors(a, b, c, d);
        // Only one of the four components grows, so the copies within a block stay right and just
        // the step between blocks is wrong.
        a += 0.1f;
    }
};

// Compares only the start of each failure, so a kind named later in the text does not count; a
// failure shorter than the kind simply does not match.
bool mentions(const TilingCheckResult& r, const std::string& kind) {
    for (const std::string& f : r.failures)
        if (f.compare(0, kind.size(), kind) == 0) return true;
    return false;
}

}  // namespace

TEST(TilingCheck, PlainSquareTypesTile) {
    std::unique_ptr<SquareTTTT> ttTT(new SquareTTTT);
    std::unique_ptr<SquareCCCC> cccc(new SquareCCCC);
    std::unique_ptr<SquareGTGT> gtgt(new SquareGTGT);
    // The casts give the braced list one element type; three different pointer types could not be
    // deduced.
    for (CHeeschBase* tile : {(CHeeschBase*)ttTT.get(), (CHeeschBase*)cccc.get(),
                              (CHeeschBase*)gtgt.get()}) {
        TilingCheckResult r = checkTiling(*tile);
        EXPECT_TRUE(r.ok()) << tile->getTypeName() << "\n" << r.report();
        EXPECT_GT(r.samplesTested, 1000);
        EXPECT_GT(r.innerCopies, 4);
        // All four edges of every inner copy must find a partner, so 5 inner copies need exactly
        // 20 matches.
        EXPECT_EQ(r.edgesMatched, 4 * r.innerCopies);
    }
}

TEST(TilingCheck, ShapedAndSmoothedEdgesStillTile) {
    std::unique_ptr<SquareTTTT> ttTT(new SquareTTTT);
    std::unique_ptr<SquareCCCC> cccc(new SquareCCCC);
    std::unique_ptr<SquareGTGT> gtgt(new SquareGTGT);
    for (CHeeschBase* tile : {(CHeeschBase*)ttTT.get(), (CHeeschBase*)cccc.get(),
                              (CHeeschBase*)gtgt.get()}) {
        test_tiles::shapeIndependentEdges(*tile, 7, 0.5f, true);
        tile->updateTile();
        ASSERT_FALSE(tile->isOutlineSelfIntersecting()) << tile->getTypeName();
        EXPECT_TRUE(tilingIsSound(*tile)) << tile->getTypeName();
        // A far larger, zoomed-out view walks all seven rings.
        TilingCheckOptions wide;
        wide.view[0] = -2.5f, wide.view[1] = -2.5f, wide.view[2] = 3.5f, wide.view[3] = 3.5f;
        wide.samplesPerSide = 31;
        EXPECT_TRUE(tilingIsSound(*tile, wide)) << tile->getTypeName();
    }
}

TEST(TilingCheck, ReportsOverlapsAndUnmatchedEdges) {
    std::unique_ptr<OverlappingTTTT> tile(new OverlappingTTTT);
    TilingCheckResult r = checkTiling(*tile);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(mentions(r, "cover (overlap)")) << r.report();
    EXPECT_TRUE(mentions(r, "edges")) << r.report();
    EXPECT_NE(r.report().find("lies in 2 copies"), std::string::npos) << r.report();
    EXPECT_FALSE(tilingIsSound(*tile));
}

TEST(TilingCheck, ReportsGapsAndAWrongLatticeCell) {
    std::unique_ptr<GappyTTTT> tile(new GappyTTTT);
    TilingCheckResult r = checkTiling(*tile);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(mentions(r, "cover (gap)")) << r.report();
    EXPECT_TRUE(mentions(r, "lattice")) << r.report();
    EXPECT_NE(r.report().find("lies in 0 copies"), std::string::npos) << r.report();
}

TEST(TilingCheck, ReportsAViewWithoutInnerCopies) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    TilingCheckOptions tiny;
    // The view is only 0.2 on a side, too small to hold a whole copy whose edges could be matched.
    tiny.view[0] = 0.4f, tiny.view[1] = 0.4f, tiny.view[2] = 0.6f, tiny.view[3] = 0.6f;
    TilingCheckResult r = checkTiling(*tile, tiny);
    EXPECT_TRUE(mentions(r, "edges")) << r.report();
    EXPECT_NE(r.report().find("use a larger view"), std::string::npos);
}
