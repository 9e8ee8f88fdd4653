// The hexagon types with translations, half turns and glide reflections
// (TTTTTT, TCCTCC, TGGTCC, TG1G1TG2G2, TG1G2TG2G1, G1CG2G1G2C) and the
// pentagon types derived from them or built alike (TCCTC, TGGTC,
// G1G2G1G2C), as the type factory makes them, edited through their own
// mouse handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TestSupport.h"
#include "support/TilingCheck.h"
#include "tile/types/CHeeschTCCTC.h"
#include "tile/types/CHeeschTCCTCC.h"
#include "tile/types/CHeeschTGGTC.h"
#include "tile/types/CHeeschTGGTCC.h"
#include "tile/CVertexOrder.h"
#include "tile/GlideTypesTestHelpers.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"

using namespace glide_test;

namespace {

// Makes each hexagon and pentagon type through the factory, edits it with mouse drags and checks
// that its vertex rules, lattice, colours and tiling still hold. The early tests pin down
// constructor values and single drags with exact numbers, and the later ones run every code in
// this list through shared edits, turns, colourings, random sequences and a trip through the tile
// record. Vertex rules are written as relations between edge vectors: a translated pair has equal
// vectors when one edge is read backwards, and a glide pair has vectors mirrored in the axis.
// Expected positions are captured after updateTile, because the first update may itself move
// vertices.
const int kHexPentCodes[] = {6010, 6020, 6030, 6040, 6050, 6060, 5020, 5030, 5040};

class HexPentTypes : public GlideTypesFixture {};

// The regular hexagon of radius 0.2 about (0.5, 0.5), vertex 0 at -120 deg.
const float kHexagon[6][2] = {{0.4f, 0.3267949f}, {0.6f, 0.3267949f}, {0.7f, 0.5f},
                              {0.6f, 0.6732051f}, {0.4f, 0.6732051f}, {0.3f, 0.5f}};

// Holds one point per edge, the vertex that starts it. Intermediate points are left out, so
// comparisons built on this list say nothing about them.
std::vector<TilePoint> vertices(const CHeeschBase& tile) {
    std::vector<TilePoint> v;
    for (int i = 0; i < tile.m_masterTile.numberEdges; i++) v.push_back(V(tile, i));
    return v;
}

// Only the listed vertices differ from `before`, each by its own vector.
::testing::AssertionResult movedBy(const CHeeschBase& tile, const std::vector<TilePoint>& before,
                                   std::vector<std::pair<int, TilePoint>> moves) {
    // Every vertex is checked, and one without an entry gets a zero vector, so a vertex that moves
    // unexpectedly fails the comparison. An empty list of moves therefore means that nothing may
    // move. If an index is listed twice, the last entry counts.
    for (int i = 0; i < (int)before.size(); i++) {
        TilePoint d{0, 0};
        for (const auto& m : moves)
            if (m.first == i) d = m.second;
        const TilePoint expected = add(before[i], d);
        if (!near(V(tile, i), expected, 2e-6f))
            return ::testing::AssertionFailure() << "vertex " << i << " is " << str(V(tile, i))
                                                 << ", expected " << str(expected);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// ---- construction -------------------------------------------------------------------

TEST_F(HexPentTypes, ConstructorValues) {
    // Edge types 0, 1 and 5 stand where the name has T, C and G, reading from edge labelOffset on.
    // For 6030 the types {0, 5, 5, 0, 1, 1} read from edge 3 give T C C T G G, which is the name
    // it answers. In the partner lists an edge that names itself has no other partner, while two
    // paired edges name each other, such as 0 and 3 of TCCTCC.
    const struct {
        int code;
        const char* name;
        int isohedral, edges;
        int types[6], partners[6];
        int labelOffset, glide, copies;
        std::vector<int> allowed;
        bool neighbour, regular;
        std::vector<int> halfTurnVertices;
    } cases[] = {
        {6010, "TTTTTT", 1, 6, {0, 0, 0, 0, 0, 0}, {3, 4, 5, 0, 1, 2}, 0, -1, 3, {1, 3}, false, true, {}},
        {6020, "TCCTCC", 4, 6, {0, 1, 1, 0, 1, 1}, {3, 1, 2, 0, 4, 5}, 0, -1, 6, {1, 3, 6}, true, true, {}},
        {6030, "TCCTGG", 5, 6, {0, 5, 5, 0, 1, 1}, {3, 2, 1, 0, 4, 5}, 3, 0, 12, {1, 3, 6}, true, true, {}},
        {6040, "CG1CG2G1G2", 6, 6, {5, 1, 5, 5, 5, 1}, {3, 1, 4, 0, 2, 5}, 5, 0, 12, {1, 2, 3, 4, 6}, true, true, {}},
        {6050, "TG1G1TG2G2", 2, 6, {0, 5, 5, 0, 5, 5}, {3, 2, 1, 0, 5, 4}, 0, 0, 6, {1, 3, 6}, true, true, {}},
        {6060, "TG1G2TG2G1", 3, 6, {0, 5, 5, 0, 5, 5}, {3, 5, 4, 0, 2, 1}, 0, 1, 6, {1, 3, 6}, true, true, {}},
        {5020, "TCCTC", 23, 5, {0, 1, 1, 0, 1, 1}, {3, 1, 2, 0, 4, 5}, 0, -1, 6, {1, 3, 6}, true, true, {0, 4}},
        {5030, "TCTGG", 25, 5, {0, 5, 5, 0, 1, 1}, {3, 2, 1, 0, 4, 5}, 3, 0, 12, {1, 3, 6}, true, true, {0, 4}},
        {5040, "CG1G2G1G2", 27, 5, {5, 5, 5, 5, 1, 0}, {2, 3, 0, 1, 4, 5}, 4, 0, 12, {1, 3, 4, 6}, true, false, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tile = make(c.code);
        ASSERT_NE(tile, nullptr);
        const CTileGeometry& t = tile->m_masterTile;
        EXPECT_EQ(tile->getTileType(), c.code);
        EXPECT_STREQ(tile->getTypeName(), c.name);
        EXPECT_EQ(tile->getIsohedralNumber(), c.isohedral);
        EXPECT_EQ(tile->getTypeFlag(), 0);
        EXPECT_EQ(t.numberEdges, c.edges);
        // The pentagons derived from hexagons keep the sixth slot as their
        // parent left it.
        const int slots = c.code == 5040 ? 5 : 6;
        // For 5040 only five slots are compared, so the sixth values in its row above merely fill
        // the array.
        for (int e = 0; e < slots; e++) {
            EXPECT_EQ(t.edgeType[e], c.types[e]) << "edge " << e;
            EXPECT_EQ(t.associatedEdge[e], c.partners[e]) << "edge " << e;
        }
        for (int e = 0; e < c.edges; e++) {
            EXPECT_EQ(t.edgePointCount[e], 1) << "edge " << e;
            // The type constructor has to mark half-turn vertices with their own point type; the
            // other vertices stay plain. The hexagon rows list none, so each of their vertices is
            // expected to be plain.
            bool centre = false;
            for (int v : c.halfTurnVertices) centre = centre || v == e;
            EXPECT_EQ(t.pointType[e][0], centre ? k2FoldCentrePoint : kVertexPoint) << "vertex " << e;
        }
        EXPECT_EQ(tile->m_labelEdgeOffset, c.labelOffset);
        EXPECT_EQ(tile->m_mainGlideAxisDirection, c.glide);
        EXPECT_EQ(tile->m_numTilesNeeded, c.copies);
        EXPECT_EQ(tile->m_numberColors, 3);
        // The whole array is checked, not only the allowed entries, so a count that is switched on
        // by mistake is found as well.
        for (int n = 0; n < MAX_TILE_EDGES; n++) {
            bool allowed = false;
            for (int a : c.allowed) allowed = allowed || a == n;
            EXPECT_EQ(tile->m_allowedColorCounts[n], allowed ? 1 : 0) << n << " colours";
        }
        EXPECT_EQ(tile->m_bMoveNeighbourVertex, c.neighbour ? 1 : 0);
        EXPECT_EQ(tile->m_bAllowRegularPolygon, c.regular ? 1 : 0);
        EXPECT_EQ(tile->m_tileOffset.h, 0.0f);
        EXPECT_EQ(tile->m_tileOffset.v, 0.0f);
        EXPECT_EQ(tile->m_splitVertex, 0);
        // A new tile starts out marked as changed, so its first update has work to do.
        EXPECT_EQ(tile->m_bGeometryChanged, 1);
    }
}

TEST_F(HexPentTypes, DefaultVertices) {
    // The hexagons and TCCTC start on the regular hexagon.
    for (int code : {6010, 6020, 6030, 6040, 6050, 6060, 5020}) {
        SCOPED_TRACE(code);
        auto tile = make(code);
        for (int i = 0; i < tile->m_masterTile.numberEdges; i++)
            EXPECT_TRUE(samePoint(V(*tile, i), TilePoint{kHexagon[i][0], kHexagon[i][1]}, 1e-6f)) << i;
    }
    auto tggtcc = make(6030);
    // The base vertices must be the very same values as the starting vertices, which is why the
    // tolerance is zero.
    for (int k = 0; k < 6; k++) EXPECT_TRUE(samePoint(tggtcc->m_baseVertices[k], V(*tggtcc, k), 0));
    const float tggtc[5][2] = {{0.3775786f, 0.3507814f}, {0.5818748f, 0.3507814f},
                               {0.6803132f, 0.4999995f}, {0.5818748f, 0.6472645f},
                               {0.3775786f, 0.6472645f}};
    auto pentagon = make(5030);
    for (int k = 0; k < 5; k++) {
        EXPECT_TRUE(samePoint(V(*pentagon, k), TilePoint{tggtc[k][0], tggtc[k][1]}, 0)) << k;
        EXPECT_TRUE(samePoint(pentagon->m_baseVertices[k], V(*pentagon, k), 0));
    }
    const float g1g2[6][2] = {{0.25f, 0.25f},           {0.4852941f, 0.28921568f},
                              {0.43039215f, 0.4852941f}, {0.4852941f, 0.5637255f},
                              {0.25f, 0.5637255f},       {0.13235295f, 0.40686274f}};
    auto g = make(5040);
    // Six base vertices are kept although the tile has five edges. The sixth is compared here
    // only, and the loop below stops at the five real vertices.
    for (int k = 0; k < 6; k++)
        EXPECT_TRUE(samePoint(g->m_baseVertices[k], TilePoint{g1g2[k][0], g1g2[k][1]}, 0)) << k;
    for (int k = 0; k < 5; k++)
        EXPECT_TRUE(samePoint(V(*g, k), TilePoint{g1g2[k][0], g1g2[k][1]}, 0)) << k;
}

TEST_F(HexPentTypes, FirstUpdatePutsTheDefaultsOnTheirRules) {
    // The hexagons and TCCTC already keep their rules.
    for (int code : {6010, 6020, 6030, 6040, 6050, 6060, 5020}) {
        auto tile = make(code);
        const std::vector<TilePoint> before = vertices(*tile);
        tile->updateTile();
        // An empty list of moves means the update must leave each vertex where the constructor put
        // it.
        EXPECT_TRUE(movedBy(*tile, before, {})) << code;
    }
    {  // TGGTC: V3 and V4 go down to 0.6492176.
        auto tile = make(5030);
        tile->updateTile();
        // The glide pair needs edge 2 to rise as much as edge 1 does: 0.4999995 - 0.3507814 =
        // 0.1492181, added to V2 gives 0.6492176. V4 goes to the same height so that edges 0 and 3
        // stay translates.
        EXPECT_TRUE(samePoint(V(*tile, 3), TilePoint{0.5818748f, 0.6492176f}, 1e-6f));
        EXPECT_TRUE(samePoint(V(*tile, 4), TilePoint{0.3775786f, 0.6492176f}, 1e-6f));
        EXPECT_TRUE(samePoint(V(*tile, 2), TilePoint{0.6803132f, 0.4999995f}, 0));
    }
    {  // G1G2G1G2C: V3 and V4 re-placed by the two glides.
        auto tile = make(5040);
        const std::vector<TilePoint> before = vertices(*tile);
        tile->updateTile();
        // V3 is V2 plus edge 0 with its horizontal part reversed: 0.4304 - 0.2353 = 0.1951 and
        // 0.4853 + 0.0392 = 0.5245. V4 is then V3 plus edge 1 with its vertical part reversed:
        // 0.1951 - 0.0549 = 0.1402 and 0.5245 - 0.1961 = 0.3284. V3 has to be placed before V4,
        // and V0 to V2 are the inputs that stay fixed.
        EXPECT_TRUE(samePoint(V(*tile, 3), TilePoint{0.1951f, 0.5245f}, 6e-5f));
        EXPECT_TRUE(samePoint(V(*tile, 4), TilePoint{0.1402f, 0.3284f}, 6e-5f));
        for (int i = 0; i < 3; i++) EXPECT_TRUE(samePoint(V(*tile, i), before[i], 0)) << i;
    }
}

TEST_F(HexPentTypes, PentagonsDeriveFromTheirHexagons) {
    auto tccctc = make(5020);
    EXPECT_NE(dynamic_cast<CHeeschTCCTCC*>(tccctc.get()), nullptr);
    auto tggtc = make(5030);
    EXPECT_NE(dynamic_cast<CHeeschTGGTCC*>(tggtc.get()), nullptr);
    auto g = make(5040);
    // 5040 is built alike but stands apart: it must not inherit from either hexagon class, whose
    // vertex rules differ from its own.
    EXPECT_EQ(dynamic_cast<CHeeschTGGTCC*>(g.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CHeeschTCCTCC*>(g.get()), nullptr);
    // The further operation of TGGTC's table exists and does nothing.
    auto* pentagon = dynamic_cast<CHeeschTGGTC*>(tggtc.get());
    ASSERT_NE(pentagon, nullptr);
    const CTileGeometry before = tggtc->m_masterTile;
    pentagon->reservedPentagonHook(1, 2, 3, 4, 5, 6, 7);
    for (int i = 0; i < 5; i++) EXPECT_TRUE(samePoint(V(*tggtc, i), before.edges[i][0], 0));
}

TEST_F(HexPentTypes, OnlyTTTTTTWritesItsGrowthOrderWhenMade) {
    auto tttttt = make(6010);
    EXPECT_EQ(tttttt->getSpiralOrder(0, 1), 1);
    EXPECT_EQ(tttttt->getSpiralOrder(1, 2), 2);
    for (int code : {6020, 6030, 6040, 6050, 6060, 5020, 5030, 5040}) {
        auto tile = make(code);
        EXPECT_EQ(tile->getSpiralOrder(0, 3), 1) << code << ": the base table until rebuilt";
    }
    auto tcctcc = make(6020);
    // The rebuild has to replace the base table. Entry (0, 3) is 1 before it and 6 after it, so a
    // rebuild that did nothing would be noticed.
    tcctcc->buildSpiralOrder(100);
    EXPECT_EQ(tcctcc->getSpiralOrder(0, 4), 1);
    EXPECT_EQ(tcctcc->getSpiralOrder(0, 3), 6);
}

// ---- vertex rules ---------------------------------------------------------------------

TEST_F(HexPentTypes, TTTTTTMovesTheOppositeVertexOrTwoNeighbours) {
    const TilePoint d{0.05f, 0};
    const TilePoint minus{-0.05f, 0};
    {  // As made: the vertex opposite moves the other way.
        auto tile = make(6010);
        tile->updateTile();
        const auto before = vertices(*tile);
        ASSERT_TRUE(dragVertex(*tile, 1, d.h, d.v));
        // Edge 0 and edge 3 read backwards must stay equal, V1 - V0 = V3 - V4. Adding d to V1 and
        // taking it from V4 changes both sides by d, and the same holds for edges 1 and 4, so no
        // other vertex has to move.
        EXPECT_TRUE(movedBy(*tile, before, {{1, d}, {4, minus}}));
    }
    {  // With the switch set, V3 and V5 move along with V1.
        auto tile = make(6010);
        tile->m_bMoveNeighbourVertex = 1;
        tile->updateTile();
        const auto before = vertices(*tile);
        ASSERT_TRUE(dragVertex(*tile, 1, d.h, d.v));
        // Moving V1, V3 and V5 together also keeps the three pairs equal: each edge joins a moved
        // vertex to a fixed one, and opposite edges change by the same vector.
        EXPECT_TRUE(movedBy(*tile, before, {{1, d}, {3, d}, {5, d}}));
    }
    {  // ...but not for vertices 3 to 5: dragging V4 still moves V1 back.
        auto tile = make(6010);
        // The switch is set before the drag, since it decides which other vertices follow.
        tile->m_bMoveNeighbourVertex = 1;
        tile->updateTile();
        const auto before = vertices(*tile);
        ASSERT_TRUE(dragVertex(*tile, 4, d.h, d.v));
        EXPECT_TRUE(movedBy(*tile, before, {{4, d}, {1, minus}}));
    }
}

TEST_F(HexPentTypes, TTTTTTConstraintSolverRunsFirstWhenSwitchedOn) {
    auto tile = make(6010);
    ASSERT_NE(tile->m_pVertexOrder, nullptr);
    // The order holds one entry for each vertex of the hexagon. The solver uses it to choose which
    // vertices it may move.
    EXPECT_EQ(tile->m_pVertexOrder->count(), 6);
    tile->updateTile();
    const auto before = vertices(*tile);
    tile->m_bVertexSolverOn = 1;
    // Dragging V1 puts it last in the order; the two vertices touched
    // longest ago, V0 and V2, are solved for and follow it.
    const TilePoint d{0.03f, -0.02f};
    ASSERT_TRUE(dragVertex(*tile, 1, d.h, d.v));
    // Moving V0, V1 and V2 as a block leaves edges 0 and 1 unchanged and alters edges 2 and 5 by
    // the same vector, so the opposite pairs still match. Without the solver V4 would have moved
    // instead, as in the test above.
    EXPECT_TRUE(movedBy(*tile, before, {{0, d}, {1, d}, {2, d}}));
    // Opposite edges run in opposite directions round the tile, so the second one is taken from
    // its end to its start. The remainder wraps vertex 6 to vertex 0 for the pair 2 and 5.
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(samePoint(sub(V(*tile, i + 1), V(*tile, i)),
                              sub(V(*tile, i + 3), V(*tile, (i + 4) % 6))))
            << "edges " << i << " and " << i + 3 << " are opposite translates";
    EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
}

TEST_F(HexPentTypes, TCCTCCKeepsItsTranslationPair) {
    const TilePoint d{0.02f, 0.03f};
    const TilePoint minus{-0.02f, -0.03f};
    // Per dragged vertex: the vertex that follows with the switch set
    // (same displacement) and with it clear (opposite displacement).
    const struct {
        // The rows follow from V1 - V0 = V3 - V4. If V0 moves by d, either V1 moves by d too and
        // the left side is unchanged, or V3 moves by -d and both sides lose d. The other rows are
        // solved in the same way.
        int dragged, follower, opposite;
    } cases[] = {{0, 1, 3}, {1, 3, 4}, {3, 4, 0}, {4, 0, 1}};
    for (int code : {6020, 5020})
        for (const auto& c : cases)
            for (int flag : {1, 0}) {
                SCOPED_TRACE(std::to_string(code) + " vertex " + std::to_string(c.dragged) +
                             " flag " + std::to_string(flag));
                // Each combination starts from a new tile, so one drag cannot shift the starting
                // point of the next.
                auto tile = make(code);
                tile->m_bMoveNeighbourVertex = (uint8_t)flag;
                tile->updateTile();
                const auto before = vertices(*tile);
                ASSERT_TRUE(dragVertex(*tile, c.dragged, d.h, d.v));
                if (flag)
                    EXPECT_TRUE(movedBy(*tile, before, {{c.dragged, d}, {c.follower, d}}));
                else
                    EXPECT_TRUE(movedBy(*tile, before, {{c.dragged, d}, {c.opposite, minus}}));
            }
    // V2 (and V5 of the hexagon) are free.
    for (int code : {6020, 5020}) {
        auto tile = make(code);
        tile->updateTile();
        const auto before = vertices(*tile);
        // V2 lies between the two centre edges and takes no part in the translated pair, so moving
        // it must not disturb any other vertex.
        ASSERT_TRUE(dragVertex(*tile, 2, d.h, d.v));
        EXPECT_TRUE(movedBy(*tile, before, {{2, d}})) << code;
    }
}

TEST_F(HexPentTypes, TGGTCCMirrorsEdge1IntoEdge2AndKeepsItsTranslationPair) {
    for (int code : {6030, 5030})
        for (int dragged = 0; dragged < (code == 6030 ? 6 : 5); dragged++) {
            SCOPED_TRACE(std::to_string(code) + " vertex " + std::to_string(dragged));
            auto tile = make(code);
            ASSERT_TRUE(dragVertex(*tile, dragged, 0.02f, -0.015f));
            // Only relations are checked, not positions, so the rule may choose which vertices
            // give way. Edge 2 has to be edge 1 with its horizontal part reversed, and edge 0 has
            // to equal edge 3 read backwards, whichever vertex was dragged.
            EXPECT_TRUE(samePoint(sub(V(*tile, 3), V(*tile, 2)),
                                  reflect(kXEqsZeroGlide, sub(V(*tile, 2), V(*tile, 1)))));
            EXPECT_TRUE(samePoint(sub(V(*tile, 1), V(*tile, 0)), sub(V(*tile, 3), V(*tile, 4))));
        }
}

TEST_F(HexPentTypes, TG1G1TG2G2DraggedGlideApex) {
    // V2 dragged to (0.75, 0.55).
    {
        auto tile = make(6050);
        tile->updateTile();
        const auto before = vertices(*tile);
        ASSERT_TRUE(dragVertex(*tile, 2, 0.05f, 0.05f));
        // With the switch set, as made, the vertical part of the drag is dropped. V2 stays level
        // with the middle of V1 and V3, (0.3267949 + 0.6732051) / 2 = 0.5, and only its distance
        // from them changes. The other vertices can then stay where they are.
        EXPECT_TRUE(samePoint(V(*tile, 2), TilePoint{0.75f, 0.5f}, 2e-6f));
        EXPECT_TRUE(samePoint(V(*tile, 3), TilePoint{0.6f, 0.6732051f}, 2e-6f));
        for (int i : {0, 1, 4, 5}) EXPECT_TRUE(samePoint(V(*tile, i), before[i], 2e-6f)) << i;
    }
    {
        auto tile = make(6050);
        tile->m_bMoveNeighbourVertex = 0;
        tile->updateTile();
        ASSERT_TRUE(dragVertex(*tile, 2, 0.05f, 0.05f));
        EXPECT_TRUE(samePoint(V(*tile, 2), TilePoint{0.75f, 0.55f}, 2e-6f));
        // With the switch clear V2 keeps the full drag and the rest adapts. V2 is now 0.2232051
        // below V1, so V3 goes the same distance further, to 0.7732051. V4 moves with V3 to keep
        // the translation, and V5 goes to the new middle between V4 and V0, 0.55.
        EXPECT_TRUE(samePoint(V(*tile, 3), TilePoint{0.6f, 0.7732051f}, 2e-6f));
        EXPECT_TRUE(samePoint(V(*tile, 4), TilePoint{0.4f, 0.7732051f}, 2e-6f));
        EXPECT_TRUE(samePoint(V(*tile, 5), TilePoint{0.3f, 0.55f}, 2e-6f));
    }
}

TEST_F(HexPentTypes, TG1G1TG2G2KeepsItsRelationsAfterAnyDrag) {
    for (int flag : {1, 0})
        for (int dragged = 0; dragged < 6; dragged++) {
            SCOPED_TRACE(std::to_string(flag) + " vertex " + std::to_string(dragged));
            auto tile = make(6050);
            tile->m_bMoveNeighbourVertex = (uint8_t)flag;
            ASSERT_TRUE(dragVertex(*tile, dragged, 0.02f, 0.025f));
            const TilePoint t = sub(V(*tile, 3), V(*tile, 1));
            // The translation from edge 0 to edge 3 has to be the same at both ends. If V3 - V1
            // and V4 - V0 differed, the two edges would no longer be translates.
            EXPECT_TRUE(samePoint(t, sub(V(*tile, 4), V(*tile, 0))));
            EXPECT_NEAR(t.h, 0, 1e-6) << "the translation runs along the axis";
            // The two edges of a glide pair are compared by length only, which does not depend on
            // the direction in which the edges are read.
            EXPECT_NEAR(length(sub(V(*tile, 2), V(*tile, 1))), length(sub(V(*tile, 3), V(*tile, 2))), 1e-5);
            EXPECT_NEAR(length(sub(V(*tile, 5), V(*tile, 4))), length(sub(V(*tile, 0), V(*tile, 5))), 1e-5);
        }
}

TEST_F(HexPentTypes, TG1G2TG2G1KeepsItsRelationsAfterAnyDrag) {
    for (int flag : {1, 0})
        for (int dragged : {0, 1, 3, 4}) {
            SCOPED_TRACE(std::to_string(flag) + " vertex " + std::to_string(dragged));
            auto tile = make(6060);
            tile->m_bMoveNeighbourVertex = (uint8_t)flag;
            ASSERT_TRUE(dragVertex(*tile, dragged, 0.015f, 0.02f));
            // The same vector has to carry V1 to V3 and V0 to V4, and it must have no horizontal
            // part.
            const TilePoint t = sub(V(*tile, 3), V(*tile, 1));
            EXPECT_TRUE(samePoint(t, sub(V(*tile, 4), V(*tile, 0))));
            EXPECT_NEAR(t.h, 0, 1e-6) << "the translation runs across the horizontal glides";
            // The glide pairs cross over in this type: edge 5 mirrors edge 1, and edge 2 mirrors
            // edge 4, each with the vertical part reversed. In TG1G1TG2G2 the paired edges are
            // neighbours instead.
            EXPECT_TRUE(samePoint(sub(V(*tile, 0), V(*tile, 5)),
                                  reflect(kYEqsZeroGlide, sub(V(*tile, 2), V(*tile, 1)))));
            EXPECT_TRUE(samePoint(sub(V(*tile, 3), V(*tile, 2)),
                                  reflect(kYEqsZeroGlide, sub(V(*tile, 5), V(*tile, 4)))));
        }
}

TEST_F(HexPentTypes, G1CG2G1G2CKeepsBothGlidePairs) {
    for (int dragged = 0; dragged < 6; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(6040);
        ASSERT_TRUE(dragVertex(*tile, dragged, 0.02f, -0.02f));
        // The two pairs use different axes: edge 3 is edge 0 with its horizontal part reversed,
        // and edge 4 is edge 2 with its vertical part reversed. Edges 1 and 5 are their own
        // partners and take whatever vector remains between their ends.
        EXPECT_TRUE(samePoint(sub(V(*tile, 4), V(*tile, 3)),
                              reflect(kXEqsZeroGlide, sub(V(*tile, 1), V(*tile, 0)))));
        EXPECT_TRUE(samePoint(sub(V(*tile, 5), V(*tile, 4)),
                              reflect(kYEqsZeroGlide, sub(V(*tile, 3), V(*tile, 2)))));
    }
}

TEST_F(HexPentTypes, G1G2G1G2CKeepsBothGlidePairs) {
    for (int dragged = 0; dragged < 5; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(5040);
        ASSERT_TRUE(dragVertex(*tile, dragged, 0.015f, 0.01f));
        // V3 depends on edge 0 and V4 on edge 1, and both relations pass through V3, so a rule
        // that repairs one pair has to keep the other. The closing edge from V4 to V0 has no
        // partner and takes up the difference.
        EXPECT_TRUE(samePoint(sub(V(*tile, 3), V(*tile, 2)),
                              reflect(kXEqsZeroGlide, sub(V(*tile, 1), V(*tile, 0)))));
        EXPECT_TRUE(samePoint(sub(V(*tile, 4), V(*tile, 3)),
                              reflect(kYEqsZeroGlide, sub(V(*tile, 2), V(*tile, 1)))));
    }
}

TEST_F(HexPentTypes, G1G2G1G2CWithoutASelectedEdgeRestoresTheSecondPair) {
    auto tile = make(5040);
    tile->updateTile();
    tile->m_masterTile.edges[4][0].h += 0.03f;
    // The pentagon's edges are numbered 0 to 4, so 6 selects none of them. The rule then has no
    // dragged vertex to respect and has to repair the pair by itself.
    tile->m_selectedEdge = 6;
    tile->constrainVertices();
    EXPECT_TRUE(samePoint(sub(V(*tile, 4), V(*tile, 3)),
                          reflect(kYEqsZeroGlide, sub(V(*tile, 2), V(*tile, 1)))));
    // An axis code outside 0..3 is an internal error and changes nothing.
    tile->m_mainGlideAxisDirection = 7;
    tile->m_masterTile.edges[4][0].h += 0.03f;
    // V4 is read after the second shift. The check is that it stays at the shifted place and is
    // not pulled back onto its rule.
    const TilePoint v4 = V(*tile, 4);
    testing_support::AssertionRecorder rec;
    tile->constrainVertices();
    EXPECT_TRUE(rec.sawExpression("false"));
    EXPECT_TRUE(samePoint(V(*tile, 4), v4, 0));
}

// ---- copies, lattice, colours ------------------------------------------------------------

TEST_F(HexPentTypes, DefaultLatticeVectorsSpanTheBlock) {
    const struct {
        int code;
        float l1[2], l2[2];
    } cases[] = {
        {6010, {0.6f, 0}, {0.3f, 0.5196152f}},  {6020, {0.6f, 0}, {0, 1.0392305f}},
        {6030, {1.2f, 0}, {0, 1.0392305f}},     {6040, {-0.6f, 0}, {0, 2.0784609f}},
        {6050, {-0.6f, 0}, {0, 1.0392305f}},    {6060, {-0.6f, 0}, {0, 1.0392305f}},
        {5020, {0.5f, 0.1732051f}, {0, -1.0392305f}}, {5030, {1.0141, 0}, {0, 0.8953}},
        {5040, {-0.5804f, 0}, {0, 1.4118f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto tile = make(c.code);
        const Lattice l = lattice(*tile);
        // The expected values of these two pentagons are written to about four decimals, so they
        // need a wider tolerance than the others.
        const float tol = (c.code == 5030 || c.code == 5040) ? 1e-4f : 2e-6f;
        EXPECT_NEAR(l.l1.h, c.l1[0], tol);
        EXPECT_NEAR(l.l1.v, c.l1[1], tol);
        EXPECT_NEAR(l.l2.h, c.l2[0], tol);
        EXPECT_NEAR(l.l2.v, c.l2[1], tol);
        // The lattice parallelogram has to cover exactly the copies of one block. For 6010 that is
        // 0.6 * 0.5196152 = 0.3117691, three hexagons of 0.1039230. The absolute value is needed
        // because the pair of vectors may turn either way; for 5020 the second one points in the
        // negative direction.
        EXPECT_NEAR(std::fabs(cross(l.l1, l.l2)), tile->m_numTilesNeeded * vertexArea(*tile), 1e-5);
    }
}

TEST_F(HexPentTypes, LatticeQueriesCheckTheBlockSize) {
    const struct {
        int code;
        const char* expression;
    } cases[] = {{6030, "m_numTilesNeeded == 12"},
                 {6040, "m_numTilesNeeded == 12"},
                 {6050, "m_numTilesNeeded == 6"},
                 {5040, "m_numTilesNeeded == 12"}};
    for (const auto& c : cases) {
        auto tile = make(c.code);
        tile->updateTile();
        // The block size is made wrong on purpose, after the update, so that the query itself has
        // to notice it. The recorder takes the assertion, so the test can look at its text.
        tile->m_numTilesNeeded = 4;
        testing_support::AssertionRecorder rec;
        float a = 0, b = 0, d = 0, e = 0;
        tile->getTranslationVectors(a, b, d, e);
        EXPECT_TRUE(rec.sawExpression(c.expression)) << c.code;
    }
}

TEST_F(HexPentTypes, ColourCounts) {
    const std::vector<int> all0(12, 0);
    const struct {
        int code;
        std::vector<std::vector<int>> byCount;  // index n: the copy colours, empty: refused
    } cases[] = {
        {6010, {{}, {0, 0, 0}, {}, {0, 1, 2}, {}, {}, {}}},
        {6020, {{}, {0, 0, 0, 0, 0, 0}, {}, {0, 1, 0, 2, 1, 2}, {}, {}, {0, 1, 2, 3, 4, 5}}},
        {6030, {{}, all0, {}, {0, 1, 2, 1, 2, 1, 0, 1, 2, 0, 2, 0}, {}, {},
                {0, 3, 2, 1, 2, 1, 0, 3, 2, 4, 5, 4}}},
        {6040, {{}, all0, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
                {0, 1, 2, 1, 0, 2, 1, 0, 2, 0, 1, 2}, {0, 1, 0, 3, 2, 3, 2, 3, 2, 1, 0, 1}, {},
                {0, 1, 2, 3, 4, 5, 3, 4, 5, 0, 1, 2}}},
        {6050, {{}, {0, 0, 0, 0, 0, 0}, {}, {0, 1, 0, 2, 1, 2}, {}, {}, {0, 1, 2, 3, 4, 5}}},
        {6060, {{}, {0, 0, 0, 0, 0, 0}, {}, {0, 1, 0, 2, 1, 2}, {}, {}, {0, 1, 2, 3, 4, 5}}},
        {5020, {{}, {0, 0, 0, 0, 0, 0}, {}, {0, 1, 0, 2, 1, 2}, {}, {}, {0, 1, 2, 3, 4, 5}}},
        {5030, {{}, all0, {}, {0, 1, 2, 1, 0, 1, 0, 2, 2, 1, 2, 0}, {}, {},
                {0, 3, 2, 1, 2, 1, 0, 3, 2, 4, 5, 4}}},
        {5040, {{}, all0, {}, {0, 1, 2, 0, 2, 1, 0, 2, 1, 0, 1, 2},
                {0, 1, 0, 3, 2, 3, 2, 3, 2, 1, 0, 1}, {}, {0, 1, 2, 3, 4, 5, 3, 4, 5, 0, 1, 2}}},
    };
    for (const auto& c : cases) {
        auto fresh = make(c.code);
        const int copies = fresh->m_numTilesNeeded;
        // As made: three colours.
        for (int i = 0; i < copies; i++)
            EXPECT_EQ(fresh->m_copyColor[i], c.byCount[3][i]) << c.code << " copy " << i;
        for (int n = 0; n <= 6; n++) {
            SCOPED_TRACE(std::to_string(c.code) + ": " + std::to_string(n) + " colours");
            auto tile = make(c.code);
            // The update clears the changed flag, so a refused colour count can be seen to leave
            // it clear.
            tile->updateTile();
            const int before = tile->m_numberColors;
            const bool ok = tile->setNumberColors(n);
            // An empty table entry marks a refused count. Zero colours is refused for every type
            // here, and so are the counts that the type does not allow.
            EXPECT_EQ(ok, !c.byCount[n].empty());
            EXPECT_EQ(tile->m_numTilesNeeded, copies) << "the block keeps its size";
            if (!ok) {
                EXPECT_EQ(tile->m_numberColors, before);
                EXPECT_EQ(tile->m_bGeometryChanged, 0);
                continue;
            }
            EXPECT_EQ(tile->m_numberColors, n);
            for (int i = 0; i < copies; i++) EXPECT_EQ(tile->m_copyColor[i], c.byCount[n][i]) << i;
        }
    }
}

TEST_F(HexPentTypes, HalfTurnVerticesAreHalfTurnCentresOfTheTiling) {
    const struct {
        int code;
        int a, b;
    } cases[] = {{5020, 0, 4}, {5030, 0, 4}, {5040, 1, 3}};
    for (const auto& c : cases)
        for (int edited : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.code) + (edited ? " edited" : " default"));
            auto tile = make(c.code);
            if (edited) {
                // The same entry of the shared edit list is used for each type, so the centres are
                // tested on a changed outline too and not only on the default one.
                ASSERT_TRUE(edits()[6].apply(*tile));
            }
            tile->updateTile();
            // A vertex with the half-turn mark must be a centre for the whole tiling, not merely a
            // point with a special type. Both ends are tested, because each of them can break
            // separately when a vertex rule goes wrong.
            EXPECT_TRUE(isHalfTurnCentre(*tile, V(*tile, c.a)));
            EXPECT_TRUE(isHalfTurnCentre(*tile, V(*tile, c.b)));
        }
}

TEST_F(HexPentTypes, RepeatParallelogramsHoldOneTile) {
    for (int code : kHexPentCodes)
        for (int edited : {0, 1}) {
            SCOPED_TRACE(std::to_string(code) + (edited ? " edited" : " default"));
            auto tile = make(code);
            if (edited) {
                ASSERT_TRUE(dragVertex(*tile, 1, 0.02f, 0.015f));
            }
            // The value 9 lies far from the tile's own coordinates, so any corner written by a
            // call that answers false is noticed below.
            TilePoint k[4] = {{9, 9}, {9, 9}, {9, 9}, {9, 9}};
            const bool has = tile->getRepeatParallelogram(k);
            const bool expected = code != 6030 && code != 6050 && code != 5040;
            ASSERT_EQ(has, expected);
            if (!has) {
                for (int i = 0; i < 4; i++) EXPECT_TRUE(samePoint(k[i], TilePoint{9, 9}, 0));
                continue;
            }
            // The corners go round the figure, so the side from 0 to 1 has to equal the side from
            // 3 to 2.
            EXPECT_TRUE(samePoint(sub(k[1], k[0]), sub(k[2], k[3]), 2e-5f)) << "a parallelogram";
            tile->updateTile();
            // Its area is that of one tile, while the lattice parallelogram holds a whole block.
            // The absolute value allows the corners to run in either direction.
            EXPECT_NEAR(std::fabs(polygonArea(k, 4)), vertexArea(*tile), 2e-5);
        }
}

TEST_F(HexPentTypes, RepeatParallelogramCorners) {
    {  // TTTTTT: from V5 along the translations of edges 4 and 5.
        auto tile = make(6010);
        TilePoint k[4];
        ASSERT_TRUE(tile->getRepeatParallelogram(k));
        EXPECT_TRUE(samePoint(k[0], V(*tile, 5), 0));
        // The sides from V5 are (0, -0.3464102) and (0.3, 0.1732051), which span 0.3 * 0.3464102 =
        // 0.1039230, the area of the hexagon.
        EXPECT_TRUE(samePoint(k[1], TilePoint{0.3f, 0.1535898f}, 2e-6f));
        EXPECT_TRUE(samePoint(k[3], TilePoint{0.6f, 0.6732051f}, 2e-6f));
    }
    {  // TCCTCC: half-turn centres, the centres of edges 2 and 5 first.
        auto tile = make(6020);
        TilePoint k[4];
        ASSERT_TRUE(tile->getRepeatParallelogram(k));
        EXPECT_TRUE(samePoint(k[0], mid(V(*tile, 2), V(*tile, 3))));
        EXPECT_TRUE(samePoint(k[2], mid(V(*tile, 5), V(*tile, 0))));
        // The figure must have a half-turn centre at each corner, not only at the two named above.
        for (int i = 0; i < 4; i++) EXPECT_TRUE(isHalfTurnCentre(*tile, k[i])) << i;
    }
    {  // TCCTC: V0, V4 and the two moved by half the first lattice vector.
        auto tile = make(5020);
        TilePoint k[4];
        ASSERT_TRUE(tile->getRepeatParallelogram(k));
        const Lattice l = lattice(*tile);
        EXPECT_TRUE(samePoint(k[0], V(*tile, 0), 0));
        // Half of the first lattice vector is (0.25, 0.0866025), and V4 - V0 is (0, 0.3464102).
        // They span 0.0866025, the area of one pentagon, where the full vector would give two.
        EXPECT_TRUE(samePoint(k[1], add(V(*tile, 0), scale(l.l1, 0.5f))));
        EXPECT_TRUE(samePoint(k[3], V(*tile, 4), 0));
    }
}

TEST_F(HexPentTypes, GlideAxes) {
    const struct {
        int code;
        int count;
        bool halfLattice;  // the offset is the part of L1 / 2 across the axis, else of (V4 - V0) / 2
    } cases[] = {{6030, 2, true}, {5030, 2, true}, {6040, 2, true}, {6050, 1, true},
                 {6060, 1, false}, {5040, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto tile = make(c.code);
        ASSERT_TRUE(dragVertex(*tile, 1, 0.01f, 0.02f));
        TilePoint bs[2], be[2], bo[2], s[2], e[2], o[2];
        // The qualified call runs the base version whatever the type overrides. It gives the
        // reference for the first axis, whose ends the type has to keep.
        const int base = tile->CHeeschBase::getGlideAxes(bs, be, bo);
        ASSERT_EQ(tile->getGlideAxes(s, e, o), c.count);
        EXPECT_TRUE(samePoint(s[0], bs[0], 0));
        EXPECT_TRUE(samePoint(e[0], be[0], 0));
        const TilePoint w = sub(be[0], bs[0]);
        const Lattice l = lattice(*tile);
        // In most types the axis repeats by half of the first lattice vector; TG1G2TG2G1 uses half
        // of the step from V0 to V4. Only the part across the axis matters, since a shift along
        // the axis gives the same line.
        const TilePoint h = c.halfLattice ? scale(l.l1, 0.5f) : scale(sub(V(*tile, 4), V(*tile, 0)), 0.5f);
        EXPECT_NEAR(o[0].h * w.h + o[0].v * w.v, 0, 1e-6) << "the offset is across the axis";
        // The two checks together fix the offset: the scalar product says it has no part along the
        // axis, and equal cross products with w say its part across the axis is that of h.
        EXPECT_NEAR(cross(w, o[0]), cross(w, h), 1e-6);
        if (c.code == 6030 || c.code == 5030) {
            // A second axis through the middle of V0 and its image in copy 6.
            TilePoint c6[MAX_TILE_EDGES];
            // The midpoint between a point and its glide image lies on the glide axis, so V0 and
            // its image in copy 6 give a point on the second axis. That axis runs in the direction
            // of the first one's offset and repeats along the first axis.
            tile->getCopyVertices(c6, 6);
            EXPECT_TRUE(samePoint(s[1], mid(V(*tile, 0), c6[0])));
            EXPECT_TRUE(samePoint(e[1], add(s[1], o[0])));
            EXPECT_TRUE(samePoint(o[1], w));
        } else if (c.count == 2) {
            // The base's second axis, repeating along the first.
            EXPECT_EQ(base, 2);
            EXPECT_TRUE(samePoint(s[1], bs[1], 0));
            EXPECT_TRUE(samePoint(o[1], w));
        }
    }
}

// ---- every edit keeps the tile a tile ------------------------------------------------------

TEST_F(HexPentTypes, DependentEdgesFollowTheirPartnersAfterEveryEdit) {
    for (int code : kHexPentCodes)
        for (const Edit& edit : edits()) {
            SCOPED_TRACE(std::string(CHeeschBase::getTypeCodeName(code)) + ": " + edit.name);
            auto tile = make(code);
            ASSERT_TRUE(edit.apply(*tile));
            // Some edits may leave the tile already updated, so the update runs only if the flag
            // says that work is left.
            if (tile->m_bGeometryChanged) tile->updateTile();
            EXPECT_TRUE(dependentEdgesFollow(*tile, tile->m_masterTile, 2e-5f)) << "key tile";
            // The display copy is tested separately, because a correct key tile does not prove
            // that the copy made from it was brought up to date.
            EXPECT_TRUE(dependentEdgesFollow(*tile, *tile->getDisplayTile(), 2e-5f))
                << "display copy";
        }
}

TEST_F(HexPentTypes, TileThePlaneAfterEveryEdit) {
    for (int code : kHexPentCodes)
        for (const Edit& edit : edits()) {
            SCOPED_TRACE(std::string(CHeeschBase::getTypeCodeName(code)) + ": " + edit.name);
            auto tile = make(code);
            ASSERT_TRUE(edit.apply(*tile));
            EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
        }
}

TEST_F(HexPentTypes, TileThePlaneWhenTurned) {
    for (int code : kHexPentCodes)
        for (int degrees : {45, 90, 180}) {
            SCOPED_TRACE(std::string(CHeeschBase::getTypeCodeName(code)) + " " +
                         std::to_string(degrees));
            auto tile = make(code);
            ASSERT_TRUE(addPointsEverywhere(*tile, 0.12f, false));
            Matrix3x3 m;
            ASSERT_TRUE(tile->rotateTile(degrees, m, false, false));
            // The drag comes after the turn so that the vertex rules have to work with the turned
            // axis. A rule that assumed the original axis would pass before the turn and fail
            // here.
            ASSERT_TRUE(dragVertex(*tile, 1, 0.01f, 0.015f));
            EXPECT_TRUE(dependentEdgesFollow(*tile, tile->m_masterTile, 2e-5f));
            EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
        }
}

TEST_F(HexPentTypes, TileThePlaneInEveryColouring) {
    for (int code : kHexPentCodes)
        for (int n = 1; n <= 6; n++) {
            auto tile = make(code);
            // Counts that the type refuses are skipped, since the test for the colour counts
            // already covers which ones those are.
            if (!tile->setNumberColors(n)) continue;
            // The drag follows the change of colours, so a sound result also shows that editing
            // works with that number of colours set.
            ASSERT_TRUE(dragVertex(*tile, 0, 0.01f, 0.01f));
            EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid())) << code << " " << n;
        }
}

TEST_F(HexPentTypes, TileThePlaneAfterLongEditSequences) {
    for (int code : kHexPentCodes)
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(CHeeschBase::getTypeCodeName(code)) + " seed " +
                         std::to_string(seed));
            auto tile = make(code);
            for (int round = 0; round < 3; round++) {
                // The seeds never repeat: seed 1 gives 7 to 9, seed 2 gives 14 to 16 and seed 3
                // gives 21 to 23. The tile is kept between rounds, so small errors may add up over
                // 36 attempted edits. At least 4 of each 12 must be accepted, or the round would
                // prove little.
                EXPECT_GE(randomEdits(*tile, seed * 7 + round, 12), 4) << "most edits are taken";
                EXPECT_TRUE(dependentEdgesFollow(*tile, tile->m_masterTile, 2e-5f));
                EXPECT_TRUE(dependentEdgesFollow(*tile, *tile->getDisplayTile(), 2e-5f));
                EXPECT_TRUE(testing_support::tilingIsSound(*tile, wideView(true)));
            }
        }
}

// ---- the tile record ------------------------------------------------------------------------

TEST_F(HexPentTypes, EditedTilesSurviveTheirRecord) {
    for (int code : kHexPentCodes) {
        SCOPED_TRACE(code);
        auto tile = make(code);
        ASSERT_TRUE(edits()[6].apply(*tile));
        // Six colours give each type that allows them a less simple colour table to carry through
        // the record. TTTTTT does not allow six and uses one.
        const int colours = tile->m_allowedColorCounts[6] ? 6 : 1;
        ASSERT_TRUE(tile->setNumberColors(colours));
        tile->updateTile();
        TileReadReport report;
        std::unique_ptr<CHeeschBase> back = throughRecord(*tile, report);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getTileType(), code);
        // The tile read back is updated as the original was, so that both have their dependent
        // edges rebuilt before they are compared.
        back->updateTile();
        // A fatal failure inside the helper would only leave the helper, so the macro is needed to
        // stop this test as well.
        ASSERT_NO_FATAL_FAILURE(expectSameEdges(tile->m_masterTile, back->m_masterTile, 1e-6f));
        EXPECT_EQ(back->m_numberColors, colours);
        EXPECT_EQ(back->m_numTilesNeeded, tile->m_numTilesNeeded);
        for (int i = 0; i < tile->m_numTilesNeeded; i++)
            EXPECT_EQ(back->m_copyColor[i], tile->m_copyColor[i]);
        EXPECT_TRUE(testing_support::tilingIsSound(*back, viewOffTheGrid()));
    }
}
