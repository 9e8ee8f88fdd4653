// The quadrilateral types with glide reflections: G1G1G2G2, GTGT, GGCC, CGCG
// and G1G2G1G2, as the type factory makes them, edited through their own
// mouse handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TestSupport.h"
#include "support/TilingCheck.h"
#include "tile/types/CHeeschCGCG.h"
#include "tile/HeeschFactory.h"
#include "tile/GlideTypesTestHelpers.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"

using namespace glide_test;

namespace {

// The edit, turn and record tests near the end loop over this list, so a code added here joins
// them. The tests of construction and of single vertex rules name their own codes and need rows of
// their own.
const int kGlideQuadCodes[] = {4050, 4060, 4070, 4080, 4090};

// Wrapped in do/while so that it stays one statement after an if without braces. The point
// expression is evaluated twice, once for each coordinate, so it must have no side effects.
#define EXPECT_POINT_NEAR(p, x, y)            \
    do {                                      \
        EXPECT_NEAR((p).h, (x), 2e-6) << #p;  \
        EXPECT_NEAR((p).v, (y), 2e-6) << #p;  \
    } while (0)

class GlideQuadTypes : public GlideTypesFixture {};

// Every edge the axis code runs along (or across) is parallel to it.
bool along(const TilePoint& d, int code) {
    // A zero cross product means parallel, and a vector pointing the opposite way passes too. The
    // bound is absolute, so a very short d passes whatever its direction; callers should hand in
    // real edge or diagonal vectors.
    float a, b;
    CHeeschBase::glideAxisDirection(code, a, b);
    return std::fabs(cross(d, TilePoint{a, b})) < 1e-5;
}

}  // namespace

// ---- construction ---------------------------------------------------------------

TEST_F(GlideQuadTypes, ConstructorValues) {
    // These are the corners of the 0.3 square turned by 45 degrees about (0.5, 0.5). Half its
    // diagonal is 0.3 / sqrt(2) = 0.212132, which gives 0.5 - 0.212132 = 0.287868 and 0.5 +
    // 0.212132 = 0.712132. The area stays 0.09, as for the upright squares from 0.35 to 0.65.
    const float kTurned = 0.287868f, kFar = 0.712132f;
    const struct {
        int code;
        const char* name;
        int isohedral;
        int types[4];
        // An entry equal to its own index marks an edge that is its own partner, such as edges 2
        // and 3 in the 4070 row. The other entries come in pairs that point at each other.
        int partners[4];
        int typeFlag;
        int labelOffset;
        // Expected contents of edge slot 4, the one just past the four real edges. The
        // constructors leave different point counts there, so it is checked apart from the edges.
        int slotType, slotCount;
        float vertices[4][2];
        int marker;
    } cases[] = {
        {4050, "G1G1G2G2", 44, {5, 5, 5, 5}, {3, 2, 1, 0}, 1, 3, kNoEdge, 2,
         {{kTurned, 0.5f}, {0.5f, kTurned}, {kFar, 0.5f}, {0.5f, kFar}}, kVertexPoint},
        {4060, "TGTG", 43, {5, 0, 5, 0}, {2, 3, 0, 1}, 1, 1, kTranslationEdge, 1,
         {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}}, kVertexPoint},
        {4070, "CCGG", 53, {5, 5, 1, 1}, {1, 0, 2, 3}, 0, 2, kTranslationEdge, 1,
         {{0.5f, kTurned}, {kFar, 0.5f}, {0.5f, kFar}, {kTurned, 0.5f}}, kVertexPoint},
        {4080, "CGCG", 51, {5, 1, 5, 1}, {2, 1, 0, 3}, 0, 1, kTranslationEdge, 1,
         {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}}, kVertexPoint},
        {4090, "G1G2G1G2", 52, {5, 5, 5, 5}, {2, 3, 0, 1}, 1, 0, kNoEdge, 1,
         {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}}, k2FoldCentrePoint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tile = make(c.code);
        ASSERT_NE(tile, nullptr);
        // A reference to the live key tile, not a copy, so the vertex checks after updateTile
        // further down read the updated shape.
        const CTileGeometry& t = tile->m_masterTile;
        EXPECT_EQ(tile->getTileType(), c.code);
        EXPECT_STREQ(tile->getTypeName(), c.name);
        EXPECT_EQ(tile->getIsohedralNumber(), c.isohedral);
        EXPECT_EQ(tile->getTypeFlag(), c.typeFlag);
        EXPECT_EQ(tile->m_labelEdgeOffset, c.labelOffset);
        EXPECT_EQ(t.numberEdges, 4);
        for (int e = 0; e < 4; e++) {
            EXPECT_EQ(t.edgeType[e], c.types[e]) << "edge " << e;
            EXPECT_EQ(t.associatedEdge[e], c.partners[e]) << "edge " << e;
            EXPECT_EQ(t.edgePointCount[e], 1) << "edge " << e;
            EXPECT_EQ(t.pointType[e][0], c.marker) << "edge " << e;
            EXPECT_NEAR(t.edges[e][0].h, c.vertices[e][0], 1e-6) << "vertex " << e;
            EXPECT_NEAR(t.edges[e][0].v, c.vertices[e][1], 1e-6) << "vertex " << e;
        }
        EXPECT_EQ(t.edgeType[4], c.slotType);
        // The spare slot is its own partner in each of the five types.
        EXPECT_EQ(t.associatedEdge[4], 4);
        EXPECT_EQ(t.edgePointCount[4], c.slotCount);
        EXPECT_EQ(tile->m_numTilesNeeded, 4);
        EXPECT_EQ(tile->m_numberColors, 2);
        for (int i = 0; i < kMaxTileCopies; i++) EXPECT_EQ(tile->m_copyColor[i], i % 2);
        // The array is indexed by the number of colours itself, so 1, 2 and 4 are allowed while 3,
        // and the unused index 0, are not.
        for (int n = 0; n < MAX_TILE_EDGES; n++)
            EXPECT_EQ(tile->m_allowedColorCounts[n], (n == 1 || n == 2 || n == 4) ? 1 : 0);
        EXPECT_EQ(tile->m_mainGlideAxisDirection, kXEqsZeroGlide);
        EXPECT_EQ(tile->m_bAllowRegularPolygon, 1);
        EXPECT_EQ(tile->m_bMoveNeighbourVertex, 1);
        EXPECT_EQ(tile->m_splitVertex, 0);
        EXPECT_EQ(tile->m_tileOffset.h, 0.0f);
        EXPECT_EQ(tile->m_tileOffset.v, 0.0f);
        EXPECT_EQ(tile->m_bGeometryChanged, 1);
        // The default shape already keeps the vertex rule (s = 0).
        tile->updateTile();
        // An update must leave the shape where the constructor put it. If the default broke the
        // vertex rule, a new tile would jump on its first update.
        for (int e = 0; e < 4; e++) {
            EXPECT_NEAR(t.edges[e][0].h, c.vertices[e][0], 1e-6) << "vertex " << e;
            EXPECT_NEAR(t.edges[e][0].v, c.vertices[e][1], 1e-6) << "vertex " << e;
        }
    }
}

TEST_F(GlideQuadTypes, GGCCBuildsItsOwnGrowthOrderAtOnce) {
    // Its constructor writes the type's table; the others keep the base's
    // until the table is next built through the type.
    auto ggcc = make(4070);
    // The arguments are a block and a tile within it, and the result is that tile's place in the
    // growth order. Here tile 0 of block 5 comes straight after the start, then tile 1 of block 0.
    EXPECT_EQ(ggcc->getSpiralOrder(5, 0), 1);
    EXPECT_EQ(ggcc->getSpiralOrder(0, 1), 2);
    EXPECT_EQ(ggcc->getSpiralOrder(17, 2), 24);
    auto gtgt = make(4060);
    EXPECT_EQ(gtgt->getSpiralOrder(0, 3), 1) << "the base table starts 0.0, 0.3";
}

TEST_F(GlideQuadTypes, CGCGResetsToTheDefaultSquare) {
    auto tile = make(4080);
    ASSERT_TRUE(dragVertex(*tile, 2, 0.04f, 0.03f));
    // resetDefaultShape is called through the concrete class, so the cast also proves that the
    // factory made a CHeeschCGCG for code 4080.
    auto* cgcg = dynamic_cast<CHeeschCGCG*>(tile.get());
    ASSERT_NE(cgcg, nullptr);
    cgcg->resetDefaultShape();
    // Vertex 2 was dragged to (0.69, 0.68), so finding it at (0.65, 0.65) shows that the reset
    // undid the drag. Vertex 0 is a corner which that drag leaves alone.
    EXPECT_POINT_NEAR(V(*tile, 0), 0.35f, 0.35f);
    EXPECT_POINT_NEAR(V(*tile, 2), 0.65f, 0.65f);
}

// ---- vertex rules ---------------------------------------------------------------

TEST_F(GlideQuadTypes, G1G1G2G2KeepsAKiteOnTheGlideAxis) {
    // Each vertex takes a turn because the rule corrects different points depending on which one
    // was dragged. The result must be a kite every time: V1V3 vertical, V0 equally far from V1 and
    // V3, and V2 likewise.
    for (int dragged = 0; dragged < 4; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(4050);
        ASSERT_TRUE(dragVertex(*tile, dragged, 0.03f, -0.02f));
        const TilePoint v0 = V(*tile, 0), v1 = V(*tile, 1), v2 = V(*tile, 2), v3 = V(*tile, 3);
        EXPECT_TRUE(along(sub(v3, v1), kXEqsZeroGlide)) << "the diagonal runs along the axis";
        EXPECT_NEAR(length(sub(v1, v0)), length(sub(v3, v0)), 1e-5);
        EXPECT_NEAR(length(sub(v1, v2)), length(sub(v3, v2)), 1e-5);
    }
}

TEST_F(GlideQuadTypes, G1G1G2G2DraggedVertex0CarriesTheDiagonal) {
    // V1 follows as the mirror image of V3 across the horizontal through V0.
    auto tile = make(4050);
    // V0 rises from 0.5 to 0.54, so the heights of V1 and V3 must add up to 1.08. With V3 at
    // 0.712132, V1 has to come to 0.367868.
    ASSERT_TRUE(dragVertex(*tile, 0, 0.0f, 0.04f));
    const TilePoint v0 = V(*tile, 0);
    EXPECT_NEAR(V(*tile, 1).v - v0.v, -(V(*tile, 3).v - v0.v), 1e-6);
    EXPECT_NEAR(V(*tile, 1).h, V(*tile, 3).h, 1e-6);
}

TEST_F(GlideQuadTypes, GTGTVertexRuleFollowsTheNeighbourSwitch) {
    for (int neighbour : {0, 1}) {
        SCOPED_TRACE(neighbour);
        auto tile = make(4060);
        // Set before the drag, because the switch decides how the rule repairs the shape while the
        // drag is handled.
        tile->m_bMoveNeighbourVertex = (uint8_t)neighbour;
        ASSERT_TRUE(dragVertex(*tile, 0, -0.05f, 0.05f));  // to (0.3, 0.4)
        EXPECT_POINT_NEAR(V(*tile, 0), 0.3f, 0.4f);
        EXPECT_POINT_NEAR(V(*tile, 3), 0.35f, 0.65f);
        if (neighbour) {
            // With the switch on, V1 makes the same move as V0, from (0.65, 0.35) by (-0.05,
            // 0.05). The edge keeps its length of 0.3, so V2 can stay where it was.
            EXPECT_POINT_NEAR(V(*tile, 1), 0.6f, 0.4f);
            EXPECT_POINT_NEAR(V(*tile, 2), 0.65f, 0.65f);
        } else {
            // With the switch off, V1 only takes over the height of V0 and keeps its h of 0.65.
            // The edge grows to 0.35, so V2 is rebuilt as V3 + V1 - V0 = (0.35 + 0.65 - 0.3, 0.65)
            // = (0.7, 0.65).
            EXPECT_POINT_NEAR(V(*tile, 1), 0.65f, 0.4f);
            EXPECT_POINT_NEAR(V(*tile, 2), 0.7f, 0.65f);
        }
    }
}

TEST_F(GlideQuadTypes, GTGTStaysAParallelogramWithGlideEdgesAcrossTheAxis) {
    for (int neighbour : {0, 1})
        for (int dragged = 0; dragged < 4; dragged++) {
            SCOPED_TRACE(std::to_string(neighbour) + " " + std::to_string(dragged));
            auto tile = make(4060);
            tile->m_bMoveNeighbourVertex = (uint8_t)neighbour;
            ASSERT_TRUE(dragVertex(*tile, dragged, 0.03f, 0.02f));
            // V1 - V0 equal to V2 - V3 is enough for a parallelogram. The next check then covers
            // both glide edges, since they are the same vector.
            EXPECT_TRUE(samePoint(sub(V(*tile, 1), V(*tile, 0)), sub(V(*tile, 2), V(*tile, 3))));
            EXPECT_TRUE(along(sub(V(*tile, 1), V(*tile, 0)), kYEqsZeroGlide));
        }
}

TEST_F(GlideQuadTypes, GGCCKeepsTheGlideChordsEqualAndLeavesVertex3Free) {
    // Only vertices 0 to 2 take part in the rule. V1 must stay equally far from V0 and V2, and
    // V0V2 must stay vertical, which makes an isosceles triangle whose base lies along the glide
    // axis.
    for (int dragged = 0; dragged < 3; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(4070);
        ASSERT_TRUE(dragVertex(*tile, dragged, 0.025f, 0.03f));
        EXPECT_NEAR(length(sub(V(*tile, 1), V(*tile, 0))), length(sub(V(*tile, 1), V(*tile, 2))),
                    1e-5);
        EXPECT_TRUE(along(sub(V(*tile, 2), V(*tile, 0)), kXEqsZeroGlide));
    }
    auto tile = make(4070);
    // Any pending correction is applied before the positions are noted, so that a difference found
    // later can only come from the drag.
    tile->updateTile();
    TilePoint before[4];
    for (int i = 0; i < 4; i++) before[i] = V(*tile, i);
    ASSERT_TRUE(dragVertex(*tile, 3, -0.05f, 0.06f));
    EXPECT_POINT_NEAR(V(*tile, 3), before[3].h - 0.05f, before[3].v + 0.06f);
    // The tolerance of 0 asks for exact equality: a drag of V3 may not even recompute the other
    // three vertices with rounding.
    for (int i = 0; i < 3; i++) EXPECT_TRUE(samePoint(V(*tile, i), before[i], 0)) << i;
}

TEST_F(GlideQuadTypes, CGCGMirrorsTheChordOfEdge0IntoEdge2) {
    for (int dragged = 0; dragged < 4; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(4080);
        ASSERT_TRUE(dragVertex(*tile, dragged, 0.04f, -0.03f));
        // Both chords are taken in the direction of travel round the tile. For the default square
        // they are (0.3, 0) and (-0.3, 0), which already are mirror images across a vertical axis.
        const TilePoint c0 = sub(V(*tile, 1), V(*tile, 0)), c2 = sub(V(*tile, 3), V(*tile, 2));
        EXPECT_NEAR(length(c0), length(c2), 1e-5);
        EXPECT_NEAR(c2.h, -c0.h, 1e-5) << "horizontal components opposite";
        EXPECT_NEAR(c2.v, c0.v, 1e-5) << "vertical components equal";
        // Vertex 0 or 1 dragged moves V3; vertex 2 or 3 dragged moves V1.
        const int moved = dragged < 2 ? 3 : 1;
        const TilePoint square[4] = {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}};
        for (int i = 0; i < 4; i++) {
            if (i != dragged && i != moved) {
                EXPECT_TRUE(samePoint(V(*tile, i), square[i], 0)) << "vertex " << i;
            }
        }
    }
}

TEST_F(GlideQuadTypes, G1G2G1G2StaysARectangleAlongTheAxis) {
    for (int axis : {kXEqsZeroGlide, kXEqsYGlide})
        for (int dragged = 0; dragged < 4; dragged++) {
            SCOPED_TRACE(std::to_string(axis) + " " + std::to_string(dragged));
            auto tile = make(4090);
            // The axis is written straight into the tile, so the upright default square has to be
            // brought onto it by updateTile before the drag. The selection is set to a real edge
            // because constrainVertices refuses one outside the tile, as the next test shows.
            tile->m_mainGlideAxisDirection = axis;
            tile->m_selectedEdge = 0;
            tile->m_bGeometryChanged = 1;
            tile->updateTile();
            ASSERT_TRUE(dragVertex(*tile, dragged, 0.02f, 0.03f));
            // The two axis codes of a pair are at right angles. Edges 0 and 2 run across the glide
            // axis and edges 1 and 3 along it, which together force a rectangle.
            const int across = CHeeschBase::swapGlideAxis(axis);
            EXPECT_TRUE(along(sub(V(*tile, 1), V(*tile, 0)), across));
            EXPECT_TRUE(along(sub(V(*tile, 2), V(*tile, 3)), across));
            EXPECT_TRUE(along(sub(V(*tile, 3), V(*tile, 0)), axis));
            EXPECT_TRUE(along(sub(V(*tile, 2), V(*tile, 1)), axis));
            EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
        }
}

TEST_F(GlideQuadTypes, G1G2G1G2RefusesASelectionOutsideItsEdges) {
    auto tile = make(4090);
    tile->updateTile();
    // Spoils the rectangle on purpose. On a shape that already kept the rule, a correction would
    // change nothing and the test could not tell a refusal from a normal run.
    tile->m_masterTile.edges[2][0].h += 0.05f;
    const CTileGeometry before = tile->m_masterTile;
    tile->m_selectedEdge = 5;
    // Must exist before the call, so that the assertion raised by constrainVertices is recorded
    // for sawExpression.
    testing_support::AssertionRecorder rec;
    tile->constrainVertices();
    EXPECT_TRUE(rec.sawExpression("false"));
    for (int i = 0; i < 4; i++) EXPECT_TRUE(samePoint(V(*tile, i), before.edges[i][0], 0));
}

// ---- copies, lattice, axes ---------------------------------------------------------

TEST_F(GlideQuadTypes, DefaultLatticeVectors) {
    // The numbers follow from the default squares: 0.6 is two sides of 0.3, and 0.424264 is the
    // diagonal of such a square. 0.848528 is two diagonals.
    const struct {
        int code;
        float l1[2], l2[2];
    } cases[] = {
        {4050, {0.424264f, -0.424264f}, {0.424264f, 0.424264f}},
        {4060, {0.6f, 0}, {0, 0.6f}},
        {4070, {0.848528f, 0.848528f}, {0, 0.424264f}},
        {4080, {0.6f, 0}, {0, 0.6f}},
        {4090, {0.6f, 0}, {0, 0.6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto tile = make(c.code);
        const Lattice l = lattice(*tile);
        EXPECT_NEAR(l.l1.h, c.l1[0], 2e-6);
        EXPECT_NEAR(l.l1.v, c.l1[1], 2e-6);
        EXPECT_NEAR(l.l2.h, c.l2[0], 2e-6);
        EXPECT_NEAR(l.l2.v, c.l2[1], 2e-6);
        // The absolute value makes the order of the two vectors irrelevant. For 4070 the product
        // is 0.848528 * 0.424264 = 0.36, the same as 0.6 * 0.6 for the upright types.
        EXPECT_NEAR(std::fabs(cross(l.l1, l.l2)), 0.36, 1e-5) << "four tiles of area 0.09";
    }
}

TEST_F(GlideQuadTypes, FirstEdgeLevelling) {
    {  // G1G1G2G2: -45 degrees, with the rounded divisor 1.414.
        auto tile = make(4050);
        tile->levelFirstEdge();
        // The edge is 0.3 long, and 0.3 / 1.414 = 0.212164, not 0.212132. Added to the h of V0 and
        // taken from its v, this gives (0.500032, 0.287836). The difference of 0.00003 is above
        // the tolerance, so a more exact divisor would fail here.
        EXPECT_POINT_NEAR(V(*tile, 1), 0.500032f, 0.287836f);
        EXPECT_POINT_NEAR(V(*tile, 0), 0.287868f, 0.5f);
    }
    {  // GGCC: +45 degrees, and the axis back to vertical.
        auto tile = make(4070);
        ASSERT_TRUE(dragVertex(*tile, 1, 0.03f, 0.0f));
        tile->m_mainGlideAxisDirection = kXEqsYGlide;
        // V0 is the fixed end of the edge, so it and the length are read before levelling moves
        // V1.
        const TilePoint v0 = V(*tile, 0);
        const double d = length(sub(V(*tile, 1), v0)) / 1.414;
        tile->levelFirstEdge();
        EXPECT_NEAR(V(*tile, 1).h, v0.h + d, 1e-6);
        EXPECT_NEAR(V(*tile, 1).v, v0.v + d, 1e-6);
        EXPECT_EQ(tile->m_mainGlideAxisDirection, kXEqsZeroGlide);
    }
}

TEST_F(GlideQuadTypes, GlideAxesStartFromTheBaseAxes) {
    TilePoint bs[2], be[2], bo[2], s[2], e[2], o[2];
    {  // G1G1G2G2: both axes repeat along V2 - V0.
        auto tile = make(4050);
        ASSERT_TRUE(dragVertex(*tile, 2, 0.03f, 0.01f));
        // The qualified name bypasses the virtual call and gives the plain base result, which the
        // type's own override is then compared with.
        const int base = tile->CHeeschBase::getGlideAxes(bs, be, bo);
        ASSERT_EQ(base, 2);
        ASSERT_EQ(tile->getGlideAxes(s, e, o), 2);
        for (int i = 0; i < 2; i++) {
            EXPECT_TRUE(samePoint(s[i], bs[i], 0));
            EXPECT_TRUE(samePoint(e[i], be[i], 0));
            EXPECT_TRUE(samePoint(o[i], sub(V(*tile, 2), V(*tile, 0))));
        }
    }
    {  // GTGT: the first offset halved.
        auto tile = make(4060);
        const int base = tile->CHeeschBase::getGlideAxes(bs, be, bo);
        ASSERT_EQ(base, 1);
        ASSERT_EQ(tile->getGlideAxes(s, e, o), 1);
        // Only the repeat offset differs from the base; the start of the axis must be taken over
        // exactly.
        EXPECT_TRUE(samePoint(o[0], scale(bo[0], 0.5f)));
        EXPECT_TRUE(samePoint(s[0], bs[0], 0));
    }
    {  // G1G2G1G2: the base axes unchanged.
        auto tile = make(4090);
        const int base = tile->CHeeschBase::getGlideAxes(bs, be, bo);
        ASSERT_EQ(tile->getGlideAxes(s, e, o), base);
        EXPECT_EQ(base, 2);
        for (int i = 0; i < base; i++) EXPECT_TRUE(samePoint(o[i], bo[i], 0));
    }
    // GGCC and CGCG: a second axis across the first through the middle of a
    // diagonal or chord, repeating along the first.
    const struct {
        // The two vertices whose difference is split: the diagonal V3V1 for GGCC and the chord of
        // edge 0 for CGCG. Their midpoint is also where the second axis starts.
        int code;
        int a, b;  // the offset is the part of Va - Vb across the axis
    } twoAxes[] = {{4070, 1, 3}, {4080, 1, 0}};
    for (const auto& c : twoAxes) {
        SCOPED_TRACE(c.code);
        auto tile = make(c.code);
        // In the default shapes this vector is already at right angles to the axis, so taking its
        // cross part would change nothing. The drag tilts it: for CGCG, V1 follows to (0.63,
        // 0.38), the vector becomes (0.28, 0.03) and the offset must be (0.28, 0).
        ASSERT_TRUE(dragVertex(*tile, 3, 0.02f, 0.03f));
        ASSERT_EQ(tile->CHeeschBase::getGlideAxes(bs, be, bo), 1);
        ASSERT_EQ(tile->getGlideAxes(s, e, o), 2);
        const TilePoint dir = sub(be[0], bs[0]);
        const TilePoint w = sub(V(*tile, c.a), V(*tile, c.b));
        // Together with the next check this fixes the offset completely. A zero dot product leaves
        // no part along the axis, and equal cross products fix the length and the side.
        EXPECT_NEAR(o[0].h * dir.h + o[0].v * dir.v, 0, 1e-6) << "the offset is across the axis";
        EXPECT_NEAR(cross(dir, o[0]), cross(dir, w), 1e-6) << "by the part of the vector across it";
        EXPECT_TRUE(samePoint(s[1], mid(V(*tile, c.a), V(*tile, c.b))));
        EXPECT_TRUE(samePoint(e[1], add(s[1], o[0])));
        // The two axes trade roles: the second one spans the first one's offset and repeats by the
        // first one's direction.
        EXPECT_TRUE(samePoint(o[1], dir));
    }
}

TEST_F(GlideQuadTypes, GGCCRepeatParallelogramIsAHalfTurnCellOfTheTilesArea) {
    auto tile = make(4070);
    TilePoint k[4];
    ASSERT_TRUE(tile->getRepeatParallelogram(k));
    // For the undisturbed square the cell is the tile itself, corner for corner.
    for (int i = 0; i < 4; i++) EXPECT_TRUE(samePoint(k[i], V(*tile, i), 2e-6)) << i;

    // Both vertices are moved so that the tile is no longer a parallelogram. The cell must still
    // be one, and must keep the area of the tile's vertex polygon.
    ASSERT_TRUE(dragVertex(*tile, 3, -0.04f, 0.05f));
    ASSERT_TRUE(dragVertex(*tile, 1, 0.02f, 0.01f));
    ASSERT_TRUE(tile->getRepeatParallelogram(k));
    EXPECT_TRUE(samePoint(sub(k[1], k[0]), sub(k[2], k[3])));
    EXPECT_NEAR(std::fabs(polygonArea(k, 4)), vertexArea(*tile), 1e-5);
}

TEST_F(GlideQuadTypes, GGCCRepeatParallelogramTurnsWithTheTile) {
    // The cell is built from the part of V3 - V1 across the diagonal V0V2; a
    // turned or reversed diagonal must give the turned cell, not one made
    // of mixed components.
    for (int degrees : {45, 90, 180, 270}) {
        SCOPED_TRACE(degrees);
        auto tile = make(4070);
        // By default V3 - V1 has no part along V0V2. This drag gives it one, which the cell has to
        // leave out at any angle.
        ASSERT_TRUE(dragVertex(*tile, 3, -0.03f, 0.04f));
        TilePoint before[4];
        ASSERT_TRUE(tile->getRepeatParallelogram(before));
        Matrix3x3 m;
        // The matrix handed back describes the turn that was made, so it can carry the old corners
        // to where the new ones must lie.
        ASSERT_TRUE(tile->rotateTile(degrees, m, false, false));
        TilePoint after[4];
        ASSERT_TRUE(tile->getRepeatParallelogram(after));
        for (int i = 0; i < 4; i++)
            EXPECT_TRUE(samePoint(after[i], apply(m, before[i]), 2e-5)) << "corner " << i;
    }
}

TEST_F(GlideQuadTypes, OnlyGGCCHasARepeatParallelogram) {
    for (int code : {4050, 4060, 4080, 4090}) {
        auto tile = make(code);
        // The value 9 lies far from any real corner, so it shows whether a refused call wrote into
        // the caller's array.
        TilePoint k[4] = {{9, 9}, {9, 9}, {9, 9}, {9, 9}};
        EXPECT_FALSE(tile->getRepeatParallelogram(k)) << code;
        for (int i = 0; i < 4; i++) EXPECT_TRUE(samePoint(k[i], TilePoint{9, 9}, 0));
    }
}

// ---- every edit keeps the tile a tile ------------------------------------------------

TEST_F(GlideQuadTypes, DependentEdgesFollowTheirPartnersAfterEveryEdit) {
    for (int code : kGlideQuadCodes)
        for (const Edit& edit : edits()) {
            SCOPED_TRACE(std::string(CHeeschBase::getTypeCodeName(code)) + ": " + edit.name);
            // A fresh tile for each edit keeps the cases independent; one failing edit cannot
            // spoil those after it.
            auto tile = make(code);
            ASSERT_TRUE(edit.apply(*tile));
            // An edit may leave its changes pending. The dependent edges can be compared with
            // their partners only after the update.
            if (tile->m_bGeometryChanged) tile->updateTile();
            EXPECT_TRUE(dependentEdgesFollow(*tile, tile->m_masterTile, 2e-5f)) << "key tile";
            EXPECT_TRUE(dependentEdgesFollow(*tile, *tile->getDisplayTile(), 2e-5f))
                << "display copy";
        }
}

TEST_F(GlideQuadTypes, TileThePlaneAfterEveryEdit) {
    // Edges that agree with their partners do not yet show that the copies fit together, so the
    // same edits also go through the check of the whole tiling.
    for (int code : kGlideQuadCodes)
        for (const Edit& edit : edits()) {
            SCOPED_TRACE(std::string(CHeeschBase::getTypeCodeName(code)) + ": " + edit.name);
            auto tile = make(code);
            ASSERT_TRUE(edit.apply(*tile));
            EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
        }
}

TEST_F(GlideQuadTypes, TileThePlaneWhenTurned) {
    // A turn by an eighth moves the glide axis onto a diagonal code.
    for (int code : kGlideQuadCodes)
        for (int degrees : {45, 90, 135, 180}) {
            SCOPED_TRACE(std::string(CHeeschBase::getTypeCodeName(code)) + " " +
                         std::to_string(degrees));
            auto tile = make(code);
            ASSERT_TRUE(addPointsEverywhere(*tile, 0.12f, false));
            Matrix3x3 m;
            ASSERT_TRUE(tile->rotateTile(degrees, m, false, false));
            // The drag comes after the turn on purpose, because the vertex rule then has to work
            // along the turned axis, with shaped edges already in place.
            ASSERT_TRUE(dragVertex(*tile, 2, 0.01f, 0.015f));
            EXPECT_TRUE(dependentEdgesFollow(*tile, tile->m_masterTile, 2e-5f));
            EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
        }
}

TEST_F(GlideQuadTypes, TileThePlaneAfterLongEditSequences) {
    for (int code : kGlideQuadCodes)
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(CHeeschBase::getTypeCodeName(code)) + " seed " +
                         std::to_string(seed));
            auto tile = make(code);
            // The tile is kept through the three rounds, so later edits start from an already
            // distorted shape. The seeds never repeat: seed 1 gives 7 to 9, seed 2 gives 14 to 16
            // and seed 3 gives 21 to 23.
            for (int round = 0; round < 3; round++) {
                // At least 4 of the 12 edits must succeed, or the checks below would say little
                // about edited tiles.
                EXPECT_GE(randomEdits(*tile, seed * 7 + round, 12), 4) << "most edits are taken";
                EXPECT_TRUE(dependentEdgesFollow(*tile, tile->m_masterTile, 2e-5f));
                EXPECT_TRUE(dependentEdgesFollow(*tile, *tile->getDisplayTile(), 2e-5f));
                EXPECT_TRUE(testing_support::tilingIsSound(*tile, wideView(false)));
            }
        }
}

// ---- the tile record -------------------------------------------------------------------

TEST_F(GlideQuadTypes, EditedTilesSurviveTheirRecord) {
    for (int code : kGlideQuadCodes) {
        SCOPED_TRACE(code);
        auto tile = make(code);
        // Chosen by position, so reordering the shared list of edits changes what this test
        // covers.
        ASSERT_TRUE(edits()[6].apply(*tile));
        tile->updateTile();
        TileReadReport report;
        std::unique_ptr<CHeeschBase> back = throughRecord(*tile, report);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getTileType(), code);
        back->updateTile();
        ASSERT_EQ(back->m_masterTile.numberEdges, 4);
        // A fatal failure inside a helper only leaves the helper. The wrapper stops this test as
        // well, so the checks after it do not run on a tile already known to differ.
        ASSERT_NO_FATAL_FAILURE(expectSameEdges(tile->m_masterTile, back->m_masterTile, 1e-6f));
        EXPECT_EQ(back->m_mainGlideAxisDirection, tile->m_mainGlideAxisDirection);
        EXPECT_TRUE(testing_support::tilingIsSound(*back, viewOffTheGrid()));
    }
}
