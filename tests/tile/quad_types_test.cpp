// The quadrilateral types with translations and half turns: TTTT, CCCC and
// TCTC, as the type factory makes them.
//
// The point-editing operations are not in the tile object yet, so the edits
// below leave the key tile as those operations would: points are written into
// an independent edge with their point types (a C edge grows by two, its
// second half being derived), vertices are moved with the dragged vertex as
// the selected edge, and the geometry is marked changed so that updateTile
// applies the type's vertex rule and derives the dependent edges.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TestSupport.h"
#include "support/TilingCheck.h"
#include "tile/types/CHeeschCCCC.h"
#include "tile/types/CHeeschTCTC.h"
#include "tile/types/CHeeschTTTT.h"
#include "tile/HeeschFactory.h"
#include "tile/TypeTestHelpers.h"

using namespace type_test;

namespace {

// The do-while makes the two checks one statement, so the macro also works in an if without
// braces. The point expression is evaluated once for each coordinate and is printed when a check
// fails.
#define EXPECT_POINT_NEAR(p, x, y)            \
    do {                                      \
        EXPECT_NEAR((p).h, (x), 1e-5) << #p;  \
        EXPECT_NEAR((p).v, (y), 1e-5) << #p;  \
    } while (0)

// ---- edits as the editing operations leave the record ----------------------

// Drags vertex i by (dh, dv) and derives the tile.
void moveVertex(CHeeschBase& tile, int i, float dh, float dv) {
    // Slot 0 of edge i is vertex i, which is also the last point of the edge before it.
    tile.m_masterTile.edges[i][0].h += dh;
    tile.m_masterTile.edges[i][0].v += dv;
    // The vertex rule reads the selected edge to know which vertex was dragged and must stay where
    // it was put, so this is set before updateTile.
    tile.m_selectedEdge = i;
    tile.m_selectedPoint = 0;
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
}

// Inserts p after point `segment` of the independent edge e.
void insertPoint(CHeeschBase& tile, int e, int segment, const TilePoint& p, uint8_t type) {
    CTileGeometry& t = tile.m_masterTile;
    // Points written into a dependent edge would be lost when it is derived from its partner. An
    // edge is independent if its partner's number is not below its own; a C edge is its own
    // partner.
    ASSERT_GE(t.associatedEdge[e], e) << "edge " << e << " is not independent";
    const int count = t.edgePointCount[e];
    // A point on the first half of a C edge has a mirror point on the second, so the count grows
    // by two although one point is written here. With count 2 (vertex and centre) and segment 0,
    // the centre moves to slot 2, which is count / 2 of the new count 4. Slot 3 waits for
    // updateTile.
    const int grow = t.edgeType[e] == k2FoldEdge ? 2 : 1;
    ASSERT_LE(count + grow, MAX_POINTS);
    if (t.edgeType[e] == k2FoldEdge) {
        ASSERT_LT(segment, count / 2) << "second half of a C edge";
    }
    // Runs from the end down, so that no point is overwritten before it has been moved.
    for (int k = count - 1; k > segment; k--) {
        t.edges[e][k + 1] = t.edges[e][k];
        t.pointType[e][k + 1] = t.pointType[e][k];
    }
    t.edges[e][segment + 1] = p;
    t.pointType[e][segment + 1] = type;
    t.edgePointCount[e] = count + grow;
    tile.m_selectedEdge = e;
    tile.m_selectedPoint = segment + 1;
    // The edge is not derived here. Several points can be inserted in a row, but the caller has to
    // see that the tile is updated afterwards.
    tile.m_bGeometryChanged = 1;
}

// Two points on every independent edge: a bump and a dent (both in the first
// half of a C edge).
void shapeEdges(CHeeschBase& tile, uint8_t firstType, uint8_t secondType) {
    // A freshly made C edge has a count of 1, and count / 2 = 0 would make insertPoint refuse even
    // segment 0. Deriving the tile first gives the edge its centre point.
    if (tile.m_bGeometryChanged) tile.updateTile();
    // A reference to the live record, so insertPoint's changes to the counts show up here at once.
    const CTileGeometry& t = tile.m_masterTile;
    for (int e = 0; e < t.numberEdges; e++) {
        if (!isIndependent(t, e)) continue;
        const bool c = t.edgeType[e] == k2FoldEdge;
        // The two offsets have opposite signs, which puts the points on opposite sides of the
        // chord. On a C edge both fractions, 0.2 and 0.38, stay below the centre at 0.5.
        insertPoint(tile, e, 0, chordPoint(tile, e, c ? 0.2f : 0.3f, 0.18f), firstType);
        insertPoint(tile, e, 1, chordPoint(tile, e, c ? 0.38f : 0.65f, -0.12f), secondType);
    }
    tile.updateTile();
}

// n points on every independent edge along a wave, every other one smooth.
void waveEdges(CHeeschBase& tile, int n) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    const CTileGeometry& t = tile.m_masterTile;
    for (int e = 0; e < t.numberEdges; e++) {
        if (!isIndependent(t, e)) continue;
        const bool c = t.edgeType[e] == k2FoldEdge;
        const float span = c ? 0.5f : 1.0f;
        for (int k = 0; k < n; k++) {
            // Dividing by n + 1 keeps the points off both ends: with n = 60 they run from 1/61 to
            // 60/61 of the span, and on a C edge they stop just short of the centre.
            const float f = span * (k + 1) / (n + 1);
            // A C edge gets double the frequency, so that its first half already holds a whole
            // wave.
            const float w = 0.06f * std::sin(f * 6.2831853f * (c ? 2 : 1));
            // Even k are corner points, odd k smooth ones. With n = 60 a translation edge ends at
            // 61 points and a C edge at 2 + 2 * 60 = 122, which insertPoint checks against
            // MAX_POINTS.
            insertPoint(tile, e, k, chordPoint(tile, e, f, w), k % 2 ? kSmoothPoint : kCornerPoint);
        }
    }
    tile.updateTile();
}

// ---- the table of edits ---------------------------------------------------------

struct Edit {
    // The name goes into the trace of a failing check, so that it tells which edit broke which
    // type.
    const char* name;
    // An edit may end with m_bGeometryChanged still set; whoever reads the records directly after
    // it has to call updateTile first.
    std::function<void(CHeeschBase&)> apply;
};

// Each edit must work on all three types. Edits of single points use edge 0, which is independent
// in each of them.
const Edit kEdits[] = {
    {"default shape", [](CHeeschBase&) {}},
    {"vertex 0 dragged, the neighbour follows",
     [](CHeeschBase& t) { moveVertex(t, 0, 0.05f, 0.03f); }},
    {"vertex 0 dragged, the opposite vertex follows",
     [](CHeeschBase& t) {
         // The flag has to be cleared before the drag, because moveVertex derives the tile at
         // once.
         t.m_bMoveNeighbourVertex = 0;
         moveVertex(t, 0, 0.05f, 0.03f);
     }},
    {"vertex 2 dragged", [](CHeeschBase& t) { moveVertex(t, 2, -0.06f, 0.04f); }},
    {"vertices 1 and 3 dragged",
     [](CHeeschBase& t) {
         // Each drag is derived before the next begins, so the second starts from a tile that
         // already keeps its vertex rule.
         moveVertex(t, 1, 0.04f, -0.05f);
         moveVertex(t, 3, -0.03f, 0.06f);
     }},
    {"corner points on the independent edges",
     [](CHeeschBase& t) { shapeEdges(t, kCornerPoint, kCornerPoint); }},
    {"smooth points on the independent edges",
     [](CHeeschBase& t) { shapeEdges(t, kSmoothPoint, kSmoothPoint); }},
    {"corner and smooth points, then vertices and a point dragged",
     [](CHeeschBase& t) {
         shapeEdges(t, kSmoothPoint, kCornerPoint);
         moveVertex(t, 1, 0.03f, 0.02f);
         moveVertex(t, 3, 0.02f, -0.04f);
         // Point 1 is the first inserted point, as slot 0 is the vertex. The change is left
         // underived on purpose, as by an operation that just marks the tile changed.
         t.m_masterTile.edges[0][1].v -= 0.02f;
         t.m_selectedEdge = 0;
         t.m_selectedPoint = 1;
         t.m_bGeometryChanged = 1;
     }},
    {"a corner point turned smooth",
     [](CHeeschBase& t) {
         shapeEdges(t, kCornerPoint, kCornerPoint);
         // Slot 2 is the second inserted point on either kind of edge; on a C edge the centre
         // comes after it, in slot 3. Only the type changes and the place stays.
         t.m_masterTile.pointType[0][2] = kSmoothPoint;
         t.m_bGeometryChanged = 1;
     }},
    {"sixty points per independent edge, every other smooth",
     [](CHeeschBase& t) { waveEdges(t, 60); }},
};

const int kQuadCodes[] = {4010, 4020, 4030};

}  // namespace

// ---- construction -----------------------------------------------------------------

TEST(QuadTypes, ConstructorValues) {
    // In the partner lists an edge that names itself is a C edge, and a pair such as 0 and 2 names
    // each other. The slot fields describe edge slot 4, the first one behind the four edges of the
    // tile.
    const struct {
        int code;
        const char* name;
        int isohedral;
        int types[4];
        int partners[4];
        int typeFlag;
        int slotType, slotCount;
    } cases[] = {
        {4010, "TTTT", 41, {0, 0, 0, 0}, {2, 3, 0, 1}, 1, kNoEdge, 2},
        {4020, "CCCC", 46, {1, 1, 1, 1}, {0, 1, 2, 3}, 0, kTranslationEdge, 1},
        {4030, "TCTC", 47, {0, 1, 0, 1}, {2, 1, 0, 3}, 0, kTranslationEdge, 1},
    };
    // A square of side 0.3 about (0.5, 0.5). The numbers in the tests below build on it.
    const float square[4][2] = {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tile = make(c.code);
        ASSERT_NE(tile, nullptr);
        const CTileGeometry& t = tile->m_masterTile;
        EXPECT_EQ(tile->getTileType(), c.code);
        EXPECT_STREQ(tile->getTypeName(), c.name);
        EXPECT_EQ(tile->getIsohedralNumber(), c.isohedral);
        EXPECT_EQ(tile->getTypeFlag(), c.typeFlag);
        EXPECT_EQ(t.numberEdges, 4);
        for (int e = 0; e < 4; e++) {
            EXPECT_EQ(t.edgeType[e], c.types[e]) << "edge " << e;
            EXPECT_EQ(t.associatedEdge[e], c.partners[e]) << "edge " << e;
            EXPECT_EQ(t.edgePointCount[e], 1) << "edge " << e;
            EXPECT_EQ(t.pointType[e][0], kVertexPoint) << "edge " << e;
            EXPECT_EQ(t.edges[e][0].h, square[e][0]);
            EXPECT_EQ(t.edges[e][0].v, square[e][1]);
        }
        EXPECT_EQ(t.edgeType[4], c.slotType);
        EXPECT_EQ(t.associatedEdge[4], 4);
        EXPECT_EQ(t.edgePointCount[4], c.slotCount);
        EXPECT_EQ(tile->m_numTilesNeeded, 4);
        EXPECT_EQ(tile->m_numberColors, 2);
        // Colours alternate over all possible copies, not just the four that these types need.
        for (int i = 0; i < kMaxTileCopies; i++) EXPECT_EQ(tile->m_copyColor[i], i % 2);
        // One, two and four colours are allowed, the numbers that divide a block of four copies.
        for (int n = 0; n < MAX_TILE_EDGES; n++)
            EXPECT_EQ(tile->m_allowedColorCounts[n], (n == 1 || n == 2 || n == 4) ? 1 : 0);
        EXPECT_EQ(tile->m_bAllowRegularPolygon, 1);
        EXPECT_EQ(tile->m_bMoveNeighbourVertex, 1);
        EXPECT_EQ(tile->m_mainGlideAxisDirection, kNoGlideAxis);
        EXPECT_EQ(tile->m_labelEdgeOffset, 0);
        EXPECT_EQ(tile->m_splitVertex, 0);
        EXPECT_EQ(tile->m_numberMirrors, 0);
        EXPECT_EQ(tile->m_tileOffset.h, 0.0f);
        EXPECT_EQ(tile->m_tileOffset.v, 0.0f);
        EXPECT_EQ(tile->m_splitOffset.h, 0.0f);
        EXPECT_EQ(tile->m_splitOffset.v, 0.0f);
        // A new tile counts as changed, so its first updateTile really derives it. Some tests
        // below rely on this and do not set the flag.
        EXPECT_EQ(tile->m_bGeometryChanged, 1);
        // The default square already keeps every vertex rule.
        tile->updateTile();
        // Exact equality: the vertex rule must leave a correct square alone, without even a
        // rounding error.
        for (int e = 0; e < 4; e++) {
            EXPECT_EQ(t.edges[e][0].h, square[e][0]);
            EXPECT_EQ(t.edges[e][0].v, square[e][1]);
        }
    }
}

TEST(QuadTypes, TTTTSplitDiagonalJoinsVertices0And2) {
    auto tile = make(4010);
    const CTileGeometry& t = tile->m_masterTile;
    // The diagonal is in slot 4 from the constructor on; the tile has not been updated yet.
    EXPECT_POINT_NEAR(t.edges[4][0], 0.35f, 0.35f);
    EXPECT_POINT_NEAR(t.edges[4][1], 0.65f, 0.65f);
    tile->toggleSplitMode();
    moveVertex(*tile, 0, 0.02f, 0.01f);
    EXPECT_TRUE(near(t.edges[4][0], V(*tile, 0)));
    // The last point is found through the count, so the check does not depend on how many points
    // the diagonal has in split mode.
    EXPECT_TRUE(near(t.edges[4][t.edgePointCount[4] - 1], V(*tile, 2)));
}

// ---- vertex rules -----------------------------------------------------------------

TEST(QuadTypes, ParallelogramRuleMovesTheNeighbourOrTheOppositeVertex) {
    // CCCC is left out because it has no vertex rule to test.
    for (int code : {4010, 4030}) {
        for (int neighbour : {1, 0}) {
            SCOPED_TRACE(std::string(CHeeschBase::getTypeCodeName(code)) +
                         (neighbour ? " neighbour" : " opposite"));
            auto tile = make(code);
            tile->m_bMoveNeighbourVertex = (uint8_t)neighbour;
            // Vertex 0 goes from h = 0.35 to 0.45, and vertex 3 stays. In neighbour mode vertex 1
            // moves along, 0.65 + 0.1 = 0.75, and vertex 2 stays. Otherwise vertex 1 stays and
            // vertex 2 closes the parallelogram at v1 + v3 - v0 = 0.65 + 0.35 - 0.45 = 0.55.
            moveVertex(*tile, 0, 0.1f, 0);
            EXPECT_POINT_NEAR(V(*tile, 0), 0.45f, 0.35f);
            EXPECT_POINT_NEAR(V(*tile, 3), 0.35f, 0.65f);
            if (neighbour) {
                EXPECT_POINT_NEAR(V(*tile, 1), 0.75f, 0.35f);
                EXPECT_POINT_NEAR(V(*tile, 2), 0.65f, 0.65f);
            } else {
                EXPECT_POINT_NEAR(V(*tile, 1), 0.65f, 0.35f);
                EXPECT_POINT_NEAR(V(*tile, 2), 0.55f, 0.65f);
            }
        }
    }
}

TEST(QuadTypes, ParallelogramRuleHoldsWhicheverVertexIsDragged) {
    for (int code : {4010, 4030})
        for (int neighbour : {1, 0})
            for (int dragged = 0; dragged < 4; dragged++) {
                auto tile = make(code);
                tile->m_bMoveNeighbourVertex = (uint8_t)neighbour;
                moveVertex(*tile, dragged, 0.07f, -0.04f);
                // Side 0-1 and side 3-2 must be the same vector. That makes a parallelogram, so
                // the other pair of sides agrees as well.
                const TilePoint d01 = {V(*tile, 1).h - V(*tile, 0).h, V(*tile, 1).v - V(*tile, 0).v};
                const TilePoint d32 = {V(*tile, 2).h - V(*tile, 3).h, V(*tile, 2).v - V(*tile, 3).v};
                EXPECT_TRUE(near(d01, d32)) << code << " dragged " << dragged;
                // The dragged vertex stays where it was put.
                const TilePoint put = {(dragged == 1 || dragged == 2 ? 0.65f : 0.35f) + 0.07f,
                                       (dragged >= 2 ? 0.65f : 0.35f) - 0.04f};
                // Correcting the dragged vertex would satisfy the parallelogram check too, so its
                // place is checked separately. Dragged vertex 2 must end at (0.72, 0.61).
                EXPECT_TRUE(near(V(*tile, dragged), put)) << code << " dragged " << dragged;
            }
}

TEST(QuadTypes, SelectedEdgeOutsideTheTileCountsAsEdge0) {
    for (int code : {4010, 4030})
        for (int selected : {-1, 4, 7}) {
            // Two equal tiles get the same change, one with a selection outside 0 to 3 and one
            // with edge 0. A tolerance of 0 asks for identical results.
            auto a = make(code);
            auto b = make(code);
            a->m_masterTile.edges[2][0].v += 0.05f;
            b->m_masterTile.edges[2][0].v += 0.05f;
            a->m_selectedEdge = selected;
            b->m_selectedEdge = 0;
            // The changed flag is still set from the constructor, so updateTile applies the rule
            // without its being set here.
            a->updateTile();
            b->updateTile();
            for (int i = 0; i < 4; i++)
                EXPECT_TRUE(near(V(*a, i), V(*b, i), 0)) << code << " selected " << selected;
        }
}

TEST(QuadTypes, CCCCAcceptsAnyQuadrilateral) {
    auto tile = make(4020);
    // Clearly no parallelogram: side 0-1 is (0.41, 0.08) while side 3-2 is (0.24, 0.06). A
    // parallelogram rule would have to move a vertex.
    const TilePoint quad[4] = {{0.3f, 0.32f}, {0.71f, 0.4f}, {0.62f, 0.66f}, {0.38f, 0.6f}};
    for (int s = 0; s < 4; s++) {
        // All four vertices are written again for each selection, so a vertex moved in one pass
        // cannot hide a fault in the next.
        for (int i = 0; i < 4; i++) tile->m_masterTile.edges[i][0] = quad[i];
        tile->m_selectedEdge = s;
        tile->m_bGeometryChanged = 1;
        tile->updateTile();
        for (int i = 0; i < 4; i++) EXPECT_TRUE(near(V(*tile, i), quad[i], 0)) << "vertex " << i;
    }
}

TEST(QuadTypes, FirstReaderAppliesTheVertexRule) {
    auto tile = make(4010);
    tile->m_masterTile.edges[0][0].h += 0.1f;  // not yet derived
    float t1h = 0, t1v = 0, t2h = 0, t2v = 0;
    // updateTile is not called by the test. The query itself has to derive the tile before it
    // answers, and to clear the flag.
    tile->getTranslationVectors(t1h, t1v, t2h, t2v);
    EXPECT_EQ(tile->m_bGeometryChanged, 0);
    // The neighbour rule has run: vertex 1 followed the shift of vertex 0, 0.65 + 0.1 = 0.75.
    EXPECT_POINT_NEAR(V(*tile, 1), 0.75f, 0.35f);
}

// ---- copies of a block, lattice, repeat cells -------------------------------------

TEST(QuadTypes, DefaultTTTTBlockIsTwoByTwoTranslates) {
    auto tile = make(4010);
    tile->updateTile();
    // Copies go around the block, not row by row: right, diagonal, up in v. Each step is one side,
    // 0.3.
    const float shifts[4][2] = {{0, 0}, {0.3f, 0}, {0.3f, 0.3f}, {0, 0.3f}};
    for (int c = 0; c < 4; c++) {
        Matrix3x3 m;
        tile->getCopyTransform(m, c);
        EXPECT_NEAR(m[0], 1, 1e-6);
        EXPECT_NEAR(m[1], 0, 1e-6);
        EXPECT_NEAR(m[3], 0, 1e-6);
        EXPECT_NEAR(m[4], 1, 1e-6);
        // Elements 2 and 5 hold the shift, and 0, 1, 3 and 4 the turning part, which is the
        // identity for a pure translation.
        EXPECT_NEAR(m[2], shifts[c][0], 1e-6) << "copy " << c;
        EXPECT_NEAR(m[5], shifts[c][1], 1e-6) << "copy " << c;
    }
    float t1h, t1v, t2h, t2v;
    tile->getTranslationVectors(t1h, t1v, t2h, t2v);
    // The block is two tiles wide and two high, so the lattice vectors are 2 * 0.3 = 0.6 long.
    EXPECT_NEAR(t1h, 0.6f, 1e-6);
    EXPECT_NEAR(t1v, 0, 1e-6);
    EXPECT_NEAR(t2h, 0, 1e-6);
    EXPECT_NEAR(t2v, 0.6f, 1e-6);
}

TEST(QuadTypes, DefaultHalfTurnBlocks) {
    // Each copy as the point it sends (0, 0) to and whether it is a half turn.
    const struct {
        // A half turn about a point c sends (0, 0) to 2c, so the turn about (0.65, 0.5) gives
        // (1.3, 1.0). Copy 2 of TCTC adds the translation (0, 0.3) to it, which gives (1.3, 1.3).
        int code;
        float image[4][2];
        bool halfTurn[4];
    } cases[] = {
        // CCCC: half turns about (0.65, 0.5) and (0.5, 0.65), a translation
        // by (0.3, 0.3).
        {4020, {{0, 0}, {1.3f, 1.0f}, {0.3f, 0.3f}, {1.0f, 1.3f}}, {false, true, false, true}},
        // TCTC: the half turn about (0.65, 0.5), the translation by (0, 0.3)
        // and their product.
        {4030, {{0, 0}, {1.3f, 1.0f}, {1.3f, 1.3f}, {0, 0.3f}}, {false, true, true, false}},
    };
    for (const auto& c : cases) {
        auto tile = make(c.code);
        tile->updateTile();
        for (int k = 0; k < 4; k++) {
            Matrix3x3 m;
            tile->getCopyTransform(m, k);
            // A half turn has -1 twice on the diagonal and a translation 1; the other two elements
            // are 0 for both.
            const float s = c.halfTurn[k] ? -1.0f : 1.0f;
            EXPECT_NEAR(m[0], s, 1e-6) << c.code << " copy " << k;
            EXPECT_NEAR(m[4], s, 1e-6) << c.code << " copy " << k;
            EXPECT_NEAR(m[1], 0, 1e-6);
            EXPECT_NEAR(m[3], 0, 1e-6);
            EXPECT_NEAR(m[2], c.image[k][0], 1e-6) << c.code << " copy " << k;
            EXPECT_NEAR(m[5], c.image[k][1], 1e-6) << c.code << " copy " << k;
        }
        // The block covers the square (0.35, 0.35)..(0.95, 0.95).
        float r[4];
        // The bounds come as least h, least v, greatest h, greatest v. The square starts at 0.35
        // and two tiles of 0.3 reach 0.95.
        tile->getBlockBounds(r);
        EXPECT_NEAR(r[0], 0.35f, 1e-6);
        EXPECT_NEAR(r[1], 0.35f, 1e-6);
        EXPECT_NEAR(r[2], 0.95f, 1e-6);
        EXPECT_NEAR(r[3], 0.95f, 1e-6);
        float t1h, t1v, t2h, t2v;
        tile->getTranslationVectors(t1h, t1v, t2h, t2v);
        EXPECT_NEAR(t1h, 0.6f, 1e-6);
        EXPECT_NEAR(t1v, 0, 1e-6);
        EXPECT_NEAR(t2h, 0, 1e-6);
        EXPECT_NEAR(t2v, 0.6f, 1e-6);
    }
}

TEST(QuadTypes, TCTCShapedHalfTurnEdgeTurnsAboutItsChordMidpoint) {
    auto tile = make(4030);
    // The C edge needs its centre point before points can be inserted on its first half.
    tile->updateTile();
    // An uneven edge 1: two points on its first half.
    insertPoint(*tile, 1, 0, chordPoint(*tile, 1, 0.15f, 0.2f), kCornerPoint);
    insertPoint(*tile, 1, 1, chordPoint(*tile, 1, 0.3f, -0.05f), kSmoothPoint);
    // This drag also derives the two points inserted above, since insertPoint leaves that to its
    // caller.
    moveVertex(*tile, 1, 0.04f, 0.02f);
    // The centre follows from the two vertices alone; the uneven points on the edge must not pull
    // it away.
    const TilePoint mid{(V(*tile, 1).h + V(*tile, 2).h) / 2, (V(*tile, 1).v + V(*tile, 2).v) / 2};
    Matrix3x3 m;
    tile->getCopyTransform(m, 1);
    EXPECT_NEAR(m[0], -1, 1e-6);
    EXPECT_NEAR(m[4], -1, 1e-6);
    // A half turn leaves just its centre in place, so if the midpoint maps to itself it is the
    // centre.
    EXPECT_TRUE(near(apply(m, mid), mid)) << str(apply(m, mid)) << " vs " << str(mid);
}

TEST(QuadTypes, TranslationTypesHaveTwiceTheSidesAsLatticeVectors) {
    for (int code : {4010, 4030}) {
        auto tile = make(code);
        // The two drags make a slanted parallelogram, so both components of the lattice vectors
        // are tested and not just the lengths along the axes.
        moveVertex(*tile, 1, 0.05f, 0.04f);
        moveVertex(*tile, 3, -0.03f, 0.02f);
        float t1h, t1v, t2h, t2v;
        tile->getTranslationVectors(t1h, t1v, t2h, t2v);
        // Two copies lie along each side, so a lattice vector is twice the side from vertex 0 to
        // vertex 1 or to vertex 3.
        EXPECT_NEAR(t1h, 2 * (V(*tile, 1).h - V(*tile, 0).h), 1e-5) << code;
        EXPECT_NEAR(t1v, 2 * (V(*tile, 1).v - V(*tile, 0).v), 1e-5) << code;
        EXPECT_NEAR(t2h, 2 * (V(*tile, 3).h - V(*tile, 0).h), 1e-5) << code;
        EXPECT_NEAR(t2v, 2 * (V(*tile, 3).v - V(*tile, 0).v), 1e-5) << code;
    }
}

TEST(QuadTypes, RepeatParallelograms) {
    {  // TTTT: the vertices themselves.
        auto tile = make(4010);
        // The drag is derived by moveVertex, so the corners can be compared with the vertices at
        // tolerance 0.
        moveVertex(*tile, 2, 0.05f, 0.03f);
        TilePoint k[4];
        EXPECT_TRUE(tile->getRepeatParallelogram(k));
        for (int i = 0; i < 4; i++) EXPECT_TRUE(near(k[i], V(*tile, i), 0)) << "corner " << i;
    }
    {  // CCCC, default square: the square itself.
        auto tile = make(4020);
        TilePoint k[4];
        EXPECT_TRUE(tile->getRepeatParallelogram(k));
        const float square[4][2] = {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}};
        for (int i = 0; i < 4; i++) EXPECT_POINT_NEAR(k[i], square[i][0], square[i][1]);
    }
    {  // CCCC, any quadrilateral with shaped edges: a parallelogram of the
       // tile's area, its side K0-K3 centred on the centre point of edge 3.
        auto tile = make(4020);
        // The vertices are moved before the edges are shaped, so the new points are placed along
        // the final chords.
        moveVertex(*tile, 1, 0.06f, -0.03f);
        moveVertex(*tile, 3, 0.04f, 0.05f);
        shapeEdges(*tile, kCornerPoint, kSmoothPoint);
        TilePoint k[4];
        EXPECT_TRUE(tile->getRepeatParallelogram(k));
        EXPECT_TRUE(near(TilePoint{k[1].h - k[0].h, k[1].v - k[0].v},
                         TilePoint{k[2].h - k[3].h, k[2].v - k[3].v}));
        TilePoint vertices[4];
        for (int i = 0; i < 4; i++) vertices[i] = V(*tile, i);
        // The sign of the area depends on the direction in which the corners run, so the sizes are
        // compared.
        EXPECT_NEAR(std::fabs(polygonArea(k, 4)), std::fabs(polygonArea(vertices, 4)), 1e-5);
        const CTileGeometry& t = tile->m_masterTile;
        // The centre point of a C edge sits at count / 2. With two points on each half the edge
        // has 6 points, and the centre is number 3.
        const TilePoint centre3 = t.edges[3][t.edgePointCount[3] / 2];
        EXPECT_TRUE(near(TilePoint{(k[0].h + k[3].h) / 2, (k[0].v + k[3].v) / 2}, centre3));
    }
    {  // TCTC has none and writes nothing.
        auto tile = make(4030);
        // The nines are marks that must survive a call that returns false.
        TilePoint k[4] = {{9, 9}, {9, 9}, {9, 9}, {9, 9}};
        EXPECT_FALSE(tile->getRepeatParallelogram(k));
        for (int i = 0; i < 4; i++) EXPECT_TRUE(near(k[i], TilePoint{9, 9}, 0));
    }
}

// ---- every edit keeps the tile a tile ------------------------------------------

TEST(QuadTypes, DependentEdgesFollowTheirPartnersAfterEveryEdit) {
    for (int code : kQuadCodes)
        for (const Edit& edit : kEdits) {
            SCOPED_TRACE(std::string(CHeeschBase::getTypeCodeName(code)) + ": " + edit.name);
            auto tile = make(code);
            edit.apply(*tile);
            // Some edits end without deriving the tile. The checks read the records directly, and
            // no query would update them first.
            if (tile->m_bGeometryChanged) tile->updateTile();
            EXPECT_TRUE(dependentEdgesFollow(*tile, tile->m_masterTile)) << "key tile";
            // The display copy is a record of its own, so it is checked as well as the key tile.
            EXPECT_TRUE(dependentEdgesFollow(*tile, tile->m_displayTile)) << "display copy";
        }
}

TEST(QuadTypes, TileThePlaneAfterEveryEdit) {
    for (int code : kQuadCodes)
        for (const Edit& edit : kEdits) {
            SCOPED_TRACE(std::string(CHeeschBase::getTypeCodeName(code)) + ": " + edit.name);
            auto tile = make(code);
            // Edits that leave the tile marked as changed are passed on as they are, without an
            // updateTile in between.
            edit.apply(*tile);
            EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
        }
}
