// The sentences that explain a tile's edge pairs, the walk over the pairs
// and the step of the label-collecting walk: no drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "draw/EdgeExplanations.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace {

// Null when createHeeschTile makes nothing for the code; the caller owns the tile otherwise.
// updateTile runs here so that a test never reads a tile that has not been updated.
std::unique_ptr<CHeeschBase> makeTile(int code) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
    if (tile) tile->updateTile();
    return tile;
}

// The sentence of pair k, with the walk's progress inside that pair.
std::string sentenceOfPair(CHeeschBase& tile, int k) {
    // The half keeps the progress clear of the whole numbers where one pair gives way to the next:
    // pair 1 is asked for as 1.5. The value stays in the tile, so each call sets it anew.
    tile.m_explainProgress = k + 0.5f;
    return getEdgeRelationText(&tile);
}

// Compared whole with the result of getEdgeRelationText, line break included, so both texts must
// change together. The %s is filled in by longGlide, not by printf.
const char* const kLongGlide =
    "These two sides are related by glide reflection, so they each get labeled with a %s. "
    "\nSince this tile has two pairs of glide edges a subscript is neccessary to distinguish "
    "between the pairs.";

// Puts the label in place of the two characters of the placeholder; the text has just one.
std::string longGlide(const char* label) {
    std::string s = kLongGlide;
    s.replace(s.find("%s"), 2, label);
    return s;
}

// edgeType picks which pairs of the tile are compared, because a type can also have pairs of other
// edge types with other sentences.
struct SentenceCase {
    int code;
    int edgeType;
    std::string text;
};

TEST(EdgeRelationText, EveryEdgeTypeHasItsSentence) {
    const SentenceCase cases[] = {
        {4010, kTranslationEdge,
         "These two sides are related by translation, so they each get labeled with a T."},
        {4020, k2FoldEdge,
         "This side is related to itself by a 1/2 (180 degree) turn, so it is labeled with a C.\n"},
        {4110, k3FoldEdge,
         "These two sides are related by a 1/3 (120 degree) turn, so they each get labeled with a "
         "C3."},
        {4040, k4FoldEdge,
         "These two sides are related by a 1/4 (90 degree) turn, so they each get labeled with a "
         "C4."},
        {3060, k6FoldEdge,
         "These two sides are related by a 1/6 (60 degree) turn, so they each get labeled with a "
         "C6."},
        {4060, kGlideEdge,
         "These two sides are related by glide reflection, so they each get labeled with a G."},
    };
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.code);
        auto tile = makeTile(c.code);
        ASSERT_TRUE(tile);
        // Without this flag a tile that had no pair of the wanted type would skip every comparison
        // and still pass.
        bool found = false;
        for (int k = 0; k < tile->getExplainStepCount(); k++) {
            const int e = explainPairEdge(tile->m_masterTile, k, nullptr);
            ASSERT_GE(e, 0);
            if (tile->m_masterTile.edgeType[e] != c.edgeType) continue;
            EXPECT_EQ(sentenceOfPair(*tile, k), c.text);
            found = true;
        }
        EXPECT_TRUE(found) << "no pair of the edge type";
    }
}

TEST(EdgeRelationText, TwoGlidePairsNameTheirSubscripts) {
    for (int code : {4050, 4090, 6050}) {
        SCOPED_TRACE(code);
        auto tile = makeTile(code);
        std::set<std::string> sentences;
        for (int k = 0; k < tile->getExplainStepCount(); k++) {
            const int e = explainPairEdge(tile->m_masterTile, k, nullptr);
            if (e >= 0 && tile->m_masterTile.edgeType[e] == kGlideEdge)
                sentences.insert(sentenceOfPair(*tile, k));
        }
        // Comparing sets leaves the order of the pairs free, but both subscripts must occur and no
        // other sentence may. Two pairs that both said G1 would collapse into one entry and fail.
        EXPECT_EQ(sentences, (std::set<std::string>{longGlide("G1"), longGlide("G2")}));
    }
}

// A progress past the last pair (a walk's steps counted for another tile)
// finds no pair: no sentence, and the walk stops at the edges.
TEST(EdgeRelationText, ProgressPastTheLastPairGivesNoSentence) {
    for (int code : {3020, 4010, 5020, 6010, 6130}) {
        SCOPED_TRACE(code);
        auto tile = makeTile(code);
        // sentenceOfPair adds its half, so a tile with 2 steps is asked for progress 5.5.
        EXPECT_EQ(sentenceOfPair(*tile, tile->getExplainStepCount() + 3), "");
        EXPECT_EQ(sentenceOfPair(*tile, 40), "");
        EXPECT_EQ(explainPairEdge(tile->m_masterTile, 40, nullptr), -1);
        EXPECT_EQ(explainPairEdge(tile->m_masterTile, -1, nullptr), -1);
    }
}

TEST(EdgeRelationText, PairsWalkTheIndependentEdges) {
    auto tile = makeTile(4010);  // TTTT: pairs 0-2 and 1-3
    EXPECT_EQ(explainPairEdge(tile->m_masterTile, 0, nullptr), 0);
    EXPECT_EQ(explainPairEdge(tile->m_masterTile, 1, nullptr), 1);
    // Edges 2 and 3 are the partners of 0 and 1, so they start no pair of their own and the third
    // request finds none.
    EXPECT_EQ(explainPairEdge(tile->m_masterTile, 2, nullptr), -1);
}

// p is the progress of the whole walk and n the number of labels; s and g are the expected
// results. For p 0.5 and n 5 the walk is at 2.5 labels, so s is 2 and g is 0.5.
struct CollectCase {
    float p;
    int n;
    int s;
    float g;
};

// s labels collected, the next one g of its way: never a label past the
// last, even where 1 / (1 / n) rounds to n.
TEST(CollectLabelStep, StaysWithinTheLabels) {
    const CollectCase cases[] = {
        {0, 3, 0, 0},   {0.5f, 3, 1, 0.5f}, {1, 3, 2, 1},   {0, 4, 0, 0},   {0.5f, 4, 2, 0},
        {1, 4, 3, 1},   {0, 5, 0, 0},       {0.5f, 5, 2, 0.5f}, {1, 5, 4, 1}, {0, 6, 0, 0},
        {0.5f, 6, 3, 0}, {1, 6, 5, 1},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "p " << c.p << " n " << c.n);
        // Starting values that no case expects, so an output left unwritten shows up.
        int s = -1;
        float g = -1;
        collectLabelStep(c.p, c.n, s, g);
        EXPECT_EQ(s, c.s);
        EXPECT_NEAR(g, c.g, 1e-4f);
        EXPECT_LT(s, c.n);
    }
}

// The motion of every pair of every type carries its edge's points onto
// the other edge of the pair.
TEST(EdgeMotion, EveryPairLandsOnItsPartner) {
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const HeeschTypeInfo* info = getHeeschTypeInfo(i);
        auto tile = makeTile(info->code);
        if (!tile) continue;
        SCOPED_TRACE(info->code);
        const CTileGeometry& r = tile->m_displayTile;
        const int pairs = tile->getExplainStepCount();
        for (int k = 0; k < pairs; k++) {
            int e, relation, source;
            ASSERT_TRUE(explainPair(tile.get(), k, e, relation, source)) << "pair " << k;
            // For relation 6 the motion runs from the source edge onto e; for the others it runs
            // from e onto its associated edge.
            const int from = relation == 6 ? source : e;
            const int to = relation == 6 ? e : r.associatedEdge[e];
            const bool reversing = relation == 6 || relation == kGlideEdge;
            EdgeMotion m;
            ASSERT_TRUE(edgeRelationMotion(r, from, to, reversing, relation == kGlideEdge, m));
            Matrix3x3 M;
            // Progress 1 is the end of the motion, the only position in which the edge has to meet
            // its partner.
            edgeMotionMatrix(m, 1, M);
            const int n = r.numberEdges;
            // The chord's ends land on the other chord's ends.
            for (int end = 0; end < 2; end++) {
                TilePoint p = r.edges[(from + end) % n][0];
                // The matrix is stored row by row with the shift in elements 2 and 5; the last row
                // is not needed for a plane point.
                const float x = M[0] * p.h + M[1] * p.v + M[2], y = M[3] * p.h + M[4] * p.v + M[5];
                const TilePoint a = r.edges[to][0], b = r.edges[(to + 1) % n][0];
                // Either end of the target chord will do, since a motion may carry the edge's
                // start onto the partner's start or onto its end.
                const float da = std::hypot(x - a.h, y - a.v), db = std::hypot(x - b.h, y - b.v);
                EXPECT_LT(std::min(da, db), 1e-4f) << "pair " << k << " end " << end;
            }
        }
    }
}

}  // namespace
