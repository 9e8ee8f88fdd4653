// The explanation drawings captured in feedback mode: the edge moving onto
// its partner for every pair of every type, the two-pair walk resting at
// its end, the label-collecting walk, the title and the rotation-centre
// symbol.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/EdgeExplanations.h"
#include "draw/TileLabels.h"
#include "draw/TileDrawingTestHelpers.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using testing_support::FeedbackRecord;
using testing_support::captureFeedback;
using tile_drawing_test::makeTile;
using tile_drawing_test::makeWavyEdges;
using tile_drawing_test::segmentDistance;

namespace {

class EdgeExplanations : public testing_support::GLTest {};

float onePixel() { return pixelWidthToWorld(1); }

// The edge's points and the next vertex.
std::vector<TilePoint> edgePolyline(const CTileGeometry& r, int e) {
    std::vector<TilePoint> out;
    for (int j = 0; j < r.edgePointCount[e]; j++) out.push_back(r.edges[e][j]);
    out.push_back(r.edges[(e + 1) % r.numberEdges][0]);
    return out;
}

float distanceToPolyline(const TilePoint& p, const std::vector<TilePoint>& line) {
    float best = 1e30f;
    for (size_t k = 0; k + 1 < line.size(); k++)
        best = std::min(best, segmentDistance(p, line[k], line[k + 1]));
    return best;
}

// Every vertex of the line records.
std::vector<TilePoint> lineVertices(const std::vector<FeedbackRecord>& records) {
    std::vector<TilePoint> out;
    for (const FeedbackRecord& r : records)
        if (r.isLine())
            for (const auto& v : r.vertices) out.push_back(TilePoint{v.x, v.y});
    return out;
}

// Raster positions of the bitmaps (one per character), with their colours.
struct Glyph {
    TilePoint at;
    float r, g, b;
};
std::vector<Glyph> glyphs(const std::vector<FeedbackRecord>& records) {
    std::vector<Glyph> out;
    for (const FeedbackRecord& r : records)
        if (r.token == GL_BITMAP_TOKEN && !r.vertices.empty()) {
            const auto& v = r.vertices[0];
            out.push_back(Glyph{TilePoint{v.x, v.y}, v.r, v.g, v.b});
        }
    return out;
}

bool glyphNear(const std::vector<Glyph>& gs, const TilePoint& p, bool white) {
    for (const Glyph& g : gs) {
        const bool isWhite = g.r > 0.99f && g.g > 0.99f && g.b > 0.99f;
        if (isWhite == white && std::hypot(g.at.h - p.h, g.at.v - p.v) <= 1.5f * onePixel())
            return true;
    }
    return false;
}

// For every pair of all 36 types, with wavy edges: the copy moved all the
// way (f = 1) lies on the other edge of the pair, every drawn point within a
// pixel.
TEST_F(EdgeExplanations, MovedCopyLiesOnThePartnerEdgeForEveryPair) {
    int pairsChecked = 0;
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const HeeschTypeInfo* info = getHeeschTypeInfo(i);
        auto tile = makeTile(info->code);
        if (!tile) continue;
        SCOPED_TRACE(info->code);
        makeWavyEdges(*tile, 6, 0.08f);
        const CTileGeometry& r = tile->m_displayTile;
        for (int k = 0; k < tile->getExplainStepCount(); k++) {
            int e, relation, source;
            ASSERT_TRUE(explainPair(tile.get(), k, e, relation, source));
            const int other = relation == 6 ? e : r.associatedEdge[e];
            const auto records = captureFeedback(
                [&] { drawEdgeRelationCopy(tile.get(), r, e, relation, source, 1.0f); });
            const auto points = lineVertices(records);
            ASSERT_FALSE(points.empty()) << "pair " << k;
            const auto target = edgePolyline(r, other);
            float worst = 0;
            for (const TilePoint& p : points) worst = std::max(worst, distanceToPolyline(p, target));
            EXPECT_LE(worst, onePixel()) << "pair " << k << " edge " << e << " onto " << other;
            pairsChecked++;
        }
    }
    EXPECT_GE(pairsChecked, 36 * 2);
    testing_support::expectDrawingConventions("drawEdgeRelationCopy");
}

// TTTT at progress 1.0: the first pair rests in its end position (its copy
// on edge 2) with the labels of edges 0 and 2; the second pair (edges 1 and
// 3) is not shown yet.
TEST_F(EdgeExplanations, TwoPairWalkAtOneShowsTheFirstPairFinished) {
    auto tile = makeTile(4010);
    makeWavyEdges(*tile, 6, 0.08f);
    const CTileGeometry& r = tile->m_displayTile;
    TilePoint label[4];
    for (int e = 0; e < 4; e++) drawEdgeLabel(tile.get(), e, &label[e], false, false);
    const auto records = captureFeedback([&] { animateEdgeRelations(tile.get(), 1.0f, true); });
    const auto gs = glyphs(records);
    EXPECT_TRUE(glyphNear(gs, label[0], false));
    EXPECT_TRUE(glyphNear(gs, label[2], false));
    EXPECT_FALSE(glyphNear(gs, label[1], false));
    EXPECT_FALSE(glyphNear(gs, label[3], false));
    // Some drawn line points lie on edge 2 away from its chord: the copy of
    // edge 0 in its end position (the chords are straight).
    const auto edge2 = edgePolyline(r, 2);
    const TilePoint a = r.edges[2][0], b = r.edges[3][0];
    int onWave = 0;
    for (const TilePoint& p : lineVertices(records))
        if (distanceToPolyline(p, edge2) <= onePixel() && segmentDistance(p, a, b) > 4 * onePixel())
            onWave++;
    EXPECT_GT(onWave, 0);
    testing_support::expectDrawingConventions("animateEdgeRelations");
}

struct CollectCase {
    int code;  // 3, 4, 5 and 6 edges
    float p;
    int collected;      // labels at the letters of the type name
    bool movingAtBox;   // the moving label has not left its box yet
};

// The label-collecting walk: at p the first s labels sit at their letters
// of the type name (p = 1: all of them, the walk resting), the rest in their
// boxes; nothing is drawn at a letter past the last label.
TEST_F(EdgeExplanations, CollectLabelsPutsTheLabelsOnTheirLetters) {
    const CollectCase cases[] = {
        {3020, 0, 0, true},  {3020, 0.5f, 1, false}, {3020, 1, 3, false},
        {4010, 0, 0, true},  {4010, 0.5f, 2, true},  {4010, 1, 4, false},
        {5020, 0, 0, true},  {5020, 0.5f, 2, false}, {5020, 1, 5, false},
        {6010, 0, 0, true},  {6010, 0.5f, 3, true},  {6010, 1, 6, false},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " p " << c.p);
        auto tile = makeTile(c.code);
        const int n = tile->m_masterTile.numberEdges;
        const float x = 0.5f, y = 0.9f;
        TilePoint letters[7];
        captureFeedback(
            [&] { drawTypeNameLabel(tile->getTypeName(), x, y, 0, letters, nullptr); });
        TilePoint boxes[MAX_TILE_EDGES];
        captureFeedback([&] { drawEdgeLabels(tile.get(), boxes, n); });
        const auto gs =
            glyphs(captureFeedback([&] { drawCollectLabels(tile.get(), c.p, x, y); }));
        for (int j = 0; j < n; j++) {
            EXPECT_TRUE(glyphNear(gs, letters[j], true)) << "type name letter " << j;
            EXPECT_EQ(glyphNear(gs, letters[j], false), j < c.collected) << "label at letter " << j;
            // The labels not yet collected are in their boxes (the moving one
            // too at the start of its way).
            const bool inBox = j > c.collected || (j == c.collected && c.movingAtBox);
            EXPECT_EQ(glyphNear(gs, boxes[j], false), inBox) << "label in box " << j;
        }
        testing_support::expectDrawingConventions("drawCollectLabels");
    }
}

TEST_F(EdgeExplanations, TitleDrawsOnlyWhenThereIsOne) {
    struct {
        const char* title;
        bool drawn;
    } cases[] = {{"", false}, {"Bird", true}};
    for (const auto& c : cases) {
        auto tile = makeTile(4010);
        tile->setTitle(c.title);
        const auto records = captureFeedback([&] { drawTileTitle(tile.get(), 0, 0, 1, 1, true); });
        EXPECT_EQ(!records.empty(), c.drawn) << '"' << c.title << '"';
        if (c.drawn) {
            EXPECT_EQ(testing_support::countRecords(records, GL_BITMAP_TOKEN), 4);
        }
    }
    testing_support::expectDrawingConventions("drawTileTitle");
}

// Each line of a caption starts at x + u/4; the first at y + 0.9u, each
// further one 0.6u lower.
TEST_F(EdgeExplanations, ButtonCaptionBreaksItsLines) {
    const float u = view_cm_scale, x = 0.2f, y = 0.3f;
    const auto gs = glyphs(
        captureFeedback([&] { drawButtonCaption("Ab\nC", x, y, GLUT_BITMAP_HELVETICA_12); }));
    ASSERT_EQ(gs.size(), 3u);
    EXPECT_NEAR(gs[0].at.h, x + u / 4, onePixel());
    EXPECT_NEAR(gs[0].at.v, y + 0.9f * u, onePixel());
    EXPECT_GT(gs[1].at.h, gs[0].at.h);
    EXPECT_NEAR(gs[2].at.h, x + u / 4, onePixel());
    EXPECT_NEAR(gs[2].at.v, y + 1.5f * u, onePixel());
}

// n half-circle arcs of 12 segments each over the same disc: five-fold too.
TEST_F(EdgeExplanations, RotationCentreHasOneArcPerFold) {
    int lines[7] = {};
    for (int n = 2; n <= 6; n++)
        lines[n] = testing_support::countLines(
            captureFeedback([&] { drawRotationCentres(0.5f, 0.5f, n, 0.01f, 0.05f); }));
    for (int n = 2; n <= 6; n++) {
        SCOPED_TRACE(n);
        EXPECT_EQ(lines[n] - 12 * n, lines[2] - 24) << "the disc's outline is the rest";
        EXPECT_GT(lines[n], 12 * n);
    }
    testing_support::expectDrawingConventions("drawRotationCentres");
}

}  // namespace
