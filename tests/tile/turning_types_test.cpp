// The tile types whose edge pairs turn about shared vertices: the
// quadrilaterals C4C4C4C4, C3C3C3C3 and C3C3C6C6, the hexagon
// C3C3C3C3C3C3, the pentagons C4C4C4C4C and CC3C3C6C6 and the pentagon class
// CC5C5C3C3 that no type code creates; together with the triangle types
// (triangle_types_test.cpp) the table tests below cover all ten codes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "support/TestSupport.h"
#include "support/TilingCheck.h"
#include "tile/types/CHeeschCC5C5C3C3.h"
#include "tile/HeeschFactory.h"
#include "tile/RecordTestHelpers.h"
#include "tile/types/TurnGrowthTables.h"
#include "tile/TurningTypesTestHelpers.h"

using namespace turning_test;

namespace {

// What each type's constructor sets, and its default lattice.
struct TypeCase {
    // The key into the factory: make(code) builds the tile, and getTileType must report the same
    // number back.
    int code;
    const char* name;
    int isohedral;
    int edges;
    // Compared up to the edge count alone; a triangle row lists three values and the language
    // fills the rest with zeros that no check reads.
    int types[6];
    // partners[e] is the edge that e is tied to. The relation goes both ways, as in {1, 0, 3, 2},
    // and an edge that is its own partner holds its own index, as edge 2 does in CGG.
    int partners[6];
    int markers[6];  // point type of each vertex once the tile is derived
    int copies;
    // The colour counts the type accepts. Counts that are not in the set are tested as refused, so
    // a row has to list each one.
    std::set<int> allowedColours;
    int colours;
    // Sized for the largest block in the table, the 18 copies of CC3C3C6C6. The constructor test
    // reads the first `copies` entries and ignores the rest.
    int copyColours[18];
    int typeFlag;
    int allowRegular;
    int glide;
    // The vertex where the split diagonal starts. C4C4C4C4 has 1 here, and its diagonal runs from
    // vertex 1 to vertex 3.
    int splitVertex;
    int labelOffset;
    int edgeNumbers[6];
    float vertices[6][2];  // after the first derivation
    // Both vectors must belong to the same block size as `copies`, because their cross product is
    // compared with cellArea.
    float l1[2], l2[2];    // lattice vectors of the derived default
    double cellArea;       // copies times the tile area, as stated
    // Looser for rows whose figures are stated with fewer digits: 1e-4 where the lattice vectors
    // have four decimals, down to 1e-5 for the round numbers of C4C4C4C4.
    double tolerance;      // of the values above, as precise as they are known
};

// The figures of a row depend on one another. For C4C4C4C4 the square has side 0.3 and area 0.09,
// four copies make 0.36, and the lattice vectors (0.6, 0) and (0, 0.6) span the same 0.36.
// Changing a default vertex therefore means changing the lattice and the area with it.
const TypeCase kTypes[] = {
    {4040,
     "C4C4C4C4",
     55,
     4,
     {3, 3, 3, 3},
     {1, 0, 3, 2},
     {3, 5, 3, 5},
     4,
     {1, 2, 4},
     2,
     {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
     1,
     0,
     -1,
     1,
     0,
     {1, 2, 3, 4, 5, 6},
     {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}},
     {0.6f, 0},
     {0, 0.6f},
     0.36,
     1e-5},
    {4110,
     "C3C3C3C3",
     33,
     4,
     {2, 2, 2, 2},
     {1, 0, 3, 2},
     {4, 4, 4, 4},
     3,
     {1, 3},
     3,
     {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2},
     0,
     0,
     -1,
     0,
     0,
     {1, 2, 3, 4, 5, 6},
     {{0.6f, 0.3f}, {0.4f, 0.4f}, {0.213397f, 0.276795f}, {0.413397f, 0.176795f}},
     {-0.213397f, 0.323205f},
     {0.173206f, 0.34641f},
     0.12990,
     2e-5},
    {4120,
     "C3C3C6C6",
     31,
     4,
     {2, 2, 4, 4},
     {1, 0, 3, 2},
     {3, 4, 3, 6},
     6,
     {1, 3, 6},
     3,
     {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2},
     0,
     0,
     -1,
     0,
     0,
     {1, 2, 3, 4, 5, 6},
     {{0.615256f, 0.323634f},
      {0.717158f, 0.500217f},
      {0.615184f, 0.676758f},
      {0.309406f, 0.500134f}},
     {-0.611558f, -0.35325f},
     {-0.611702f, 0.352998f},
     0.43196,
     2e-5},
    {3020,
     "CCC",
     84,
     3,
     {1, 1, 1},
     {0, 1, 2},
     {3, 3, 3},
     2,
     {1, 2},
     2,
     {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
     0,
     1,
     -1,
     0,
     0,
     {1, 2, 3, 4, 5, 6},
     {{0.4f, 0.326795f}, {0.7f, 0.5f}, {0.4f, 0.673205f}},
     {0.3f, 0.173205f},
     {0, 0.34641f},
     0.10392,
     2e-5},
    {3030,
     "CC4C4",
     79,
     3,
     {1, 3, 3},
     {0, 2, 1},
     {5, 5, 5},
     8,
     {1, 2, 4},
     2,
     {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
     0,
     0,
     -1,
     0,
     0,
     {1, 2, 3, 4, 5, 6},
     {{0.3f, 0.3f}, {0.6f, 0.6f}, {0.3f, 0.6f}},
     {0.6f, 0},
     {0, 0.6f},
     0.36,
     2e-5},
    {3040,
     "CGG",
     86,
     3,
     {5, 5, 1},
     {1, 0, 2},
     {3, 3, 3},
     4,
     {1, 2, 4},
     2,
     {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
     0,
     0,
     0,
     0,
     2,
     {1, 2, 3, 4, 5, 6},
     {{0.4f, 0.326795f}, {0.7f, 0.5f}, {0.4f, 0.673205f}},
     {0, 0.34641f},
     {0.6f, 0.34641f},
     0.20785,
     2e-5},
    {3060,
     "CC6C6",
     88,
     3,
     {4, 4, 1},
     {1, 0, 2},
     {4, 6, 4},
     6,
     {1, 2, 6},
     2,
     {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
     0,
     0,
     -1,
     0,
     2,
     {1, 2, 3, 4, 5, 6},
     {{0.4f, 0.326795f}, {0.7f, 0.5f}, {0.4f, 0.673205f}},
     {0.6f, 0},
     {0.3f, 0.519615f},
     0.31177,
     2e-5},
    {3070,
     "CC3C3",
     39,
     3,
     {2, 2, 1},
     {1, 0, 2},
     {6, 4, 6},
     6,
     {1, 6},
     6,
     {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5},
     0,
     0,
     -1,
     0,
     2,
     {2, 1, 3, 4, 5, 6},
     {{0.244f, 0.548f}, {0.5165f, 0.39067f}, {0.789002f, 0.547997f}},
     {0.272498f, -0.471987f},
     {0.545002f, -0.000003f},
     0.25723,
     2e-5},
    {6110,
     "C3C3C3C3C3C3",
     7,
     6,
     {2, 2, 2, 2, 2, 2},
     {1, 0, 3, 2, 5, 4},
     {2, 4, 2, 4, 2, 4},
     3,
     {1, 3},
     3,
     {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2},
     0,
     1,
     -1,
     0,
     0,
     {2, 1, 3, 3, 5, 6},
     {{0.4f, 0.3267949f},
      {0.6f, 0.3267949f},
      {0.7f, 0.5f},
      {0.6f, 0.6732051f},
      {0.4f, 0.6732051f},
      {0.3f, 0.5f}},
     {0.3f, 0.5196f},
     {0.6f, 0},
     3 * 0.1039,
     1e-4},
    {5010,
     "CC4C4C4C4",
     28,
     5,
     {3, 3, 3, 3, 1},
     {1, 0, 3, 2, 4},
     {2, 5, 2, 5, 2},
     4,
     {1, 4},
     4,
     {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1},
     0,
     0,
     -1,
     0,
     4,
     {1, 2, 3, 4, 5, 6},
     {{0.504688f, 0.297656f},
      {0.709766f, 0.450391f},
      {0.557031f, 0.655469f},
      {0.276563f, 0.655469f},
      {0.276562f, 0.375f}},
     {0.6383f, 0.2281f},
     {-0.2281f, 0.6383f},
     4 * 0.1149,
     1e-4},
    {5050,
     "CC3C3C6C6",
     21,
     5,
     {2, 2, 4, 4, 1},
     {1, 0, 3, 2, 4},
     {2, 4, 2, 6, 2},
     18,
     {1, 3, 6},
     3,
     {0, 1, 0, 1, 0, 1, 2, 0, 2, 0, 2, 0, 1, 2, 1, 2, 1, 2},
     0,
     0,
     -1,
     0,
     4,
     {1, 2, 3, 4, 5, 6},
     {{0.68f, 0.45f}, {0.66f, 0.56f}, {0.5547f, 0.5977f}, {0.35f, 0.45f}, {0.5803f, 0.3465f}},
     {0.93f, 0.33f},
     {-0.7508f, 0.6404f},
     18 * 0.0469,
     1e-4},
};

// The stated areas are rounded: the tile area to four decimals where the cell
// is given as copies times it, the cell itself to five decimals otherwise.
bool areaMatches(double actual, double stated, int copies) {
    // The rounding error of one tile area is at most 0.5e-4 and grows with the copies, so 18
    // copies are allowed 0.000905 and 4 copies 0.000205. The last term covers a cell rounded to
    // five decimals.
    return std::fabs(actual - stated) <= copies * 0.5e-4 + 0.5e-5;
}

// Returns a std::string rather than a plain character pointer so that the callers can append to it
// with +.
std::string label(int code) { return CHeeschBase::getTypeCodeName(code); }

}  // namespace

// ---- construction and the factory ----------------------------------------------------

TEST(TurningTypes, FactoryCreatesEachTypeWithItsConstructorValues) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.name);
        auto tile = make(c.code);
        // A null tile would crash the lines below, so this assertion ends the whole test; the
        // remaining rows are then not checked.
        ASSERT_NE(tile, nullptr);
        const CTileGeometry& t = tile->m_masterTile;
        EXPECT_EQ(tile->getTileType(), c.code);
        EXPECT_STREQ(tile->getTypeName(), c.name);
        EXPECT_EQ(tile->getIsohedralNumber(), c.isohedral);
        EXPECT_EQ(findHeeschTypeInfo(c.code)->isohedralNumber, c.isohedral);
        EXPECT_EQ(tile->getTypeFlag(), c.typeFlag);
        // Asserted rather than expected, since the loop below uses the table's edge count to index
        // the tile's arrays.
        ASSERT_EQ(t.numberEdges, c.edges);
        for (int e = 0; e < c.edges; e++) {
            EXPECT_EQ(t.edgeType[e], c.types[e]) << "edge " << e;
            EXPECT_EQ(t.associatedEdge[e], c.partners[e]) << "edge " << e;
            // A fresh tile has a single point per edge, its start vertex. Centre points and copied
            // shapes appear with the first derivation.
            EXPECT_EQ(t.edgePointCount[e], 1) << "edge " << e;
        }
        EXPECT_EQ(tile->m_numTilesNeeded, c.copies);
        // Runs over the refused counts as well: count(n) of a set is 0 or 1, which maps straight
        // onto the flag. For {1, 2, 4} the entries 0, 3 and 5 must be clear.
        for (int n = 0; n < MAX_TILE_EDGES; n++)
            EXPECT_EQ(tile->m_allowedColorCounts[n], c.allowedColours.count(n) ? 1 : 0) << n;
        EXPECT_EQ(tile->m_numberColors, c.colours);
        for (int i = 0; i < c.copies; i++) EXPECT_EQ(tile->m_copyColor[i], c.copyColours[i]) << i;
        EXPECT_EQ(tile->m_bAllowRegularPolygon, c.allowRegular);
        EXPECT_EQ(tile->m_mainGlideAxisDirection, c.glide);
        EXPECT_EQ(tile->m_splitVertex, c.splitVertex);
        EXPECT_EQ(tile->m_labelEdgeOffset, c.labelOffset);
        // Compares all six numbers even for triangles, because the rows give the full array and
        // not just the used part.
        for (int e = 0; e < 6; e++) EXPECT_EQ(tile->getEdgeNumber(e), c.edgeNumbers[e]) << e;
        EXPECT_EQ(tile->m_tileOffset.h, 0.0f);
        EXPECT_EQ(tile->m_tileOffset.v, 0.0f);
        EXPECT_EQ(tile->m_splitOffset.h, 0.0f);
        EXPECT_EQ(tile->m_splitOffset.v, 0.0f);
        // The constructor leaves the tile marked as changed, which is why the tests can call
        // updateTile on a fresh tile without raising the flag themselves.
        EXPECT_EQ(tile->m_bGeometryChanged, 1);
        EXPECT_EQ(tile->m_bClockwiseWinding, 1);
    }
}

TEST(TurningTypes, DerivedDefaultsKeepTheStatedVerticesAndMarkers) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.name);
        auto tile = make(c.code);
        tile->updateTile();
        for (int i = 0; i < c.edges; i++) {
            EXPECT_POINT_NEAR(V(*tile, i), c.vertices[i][0], c.vertices[i][1], c.tolerance);
            EXPECT_EQ(tile->m_masterTile.pointType[i][0], c.markers[i]) << "vertex " << i;
        }
        // Deriving again changes nothing: the defaults keep their rules.
        TilePoint before[6];
        // Copies by value, as the next derivation writes into the same edge arrays.
        for (int i = 0; i < c.edges; i++) before[i] = V(*tile, i);
        // Raised by hand because a finished derivation clears it; the second updateTile then has
        // to work from its own output.
        tile->m_bGeometryChanged = 1;
        tile->updateTile();
        for (int i = 0; i < c.edges; i++) EXPECT_TRUE(near(V(*tile, i), before[i], 1e-6f)) << i;
    }
}

// Checks that the copies and the lattice fit together: the cell must have exactly the area of the
// copies in it, or the block would overlap itself or leave gaps.
TEST(TurningTypes, DefaultLatticeVectorsSpanTheBlock) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.name);
        auto tile = make(c.code);
        TilePoint l1, l2;
        latticeVectors(*tile, l1, l2);
        EXPECT_POINT_NEAR(l1, c.l1[0], c.l1[1], c.tolerance);
        EXPECT_POINT_NEAR(l2, c.l2[0], c.l2[1], c.tolerance);
        const double cell = cellArea(*tile);
        EXPECT_TRUE(areaMatches(cell, c.cellArea, c.copies)) << cell << " vs " << c.cellArea;
        // Both sides are computed from the tile here, so the slack for rounded table figures is
        // not needed and 1e-5 is enough.
        EXPECT_NEAR(cell, c.copies * vertexArea(*tile), 1e-5);
    }
}

TEST(TurningTypes, FactoryKnowsNoCodeForTheFiveFoldClass) {
    for (int i = 0; i < getHeeschTypeCount(); i++)
        EXPECT_STRNE(getHeeschTypeInfo(i)->className, "CHeeschCC5C5C3C3");
    // Zero is also what the five-fold class reports as its type, so that value cannot be used to
    // create one.
    EXPECT_EQ(createHeeschTile(0), nullptr);
    // Built directly on the stack, the way the tests of this class further down do it, since the
    // factory offers no route to it.
    CHeeschCC5C5C3C3 tile;
    EXPECT_EQ(tile.getTileType(), 0);
}

// ---- every edit keeps the tile a tile ---------------------------------------------

const int kTilingCodes[] = {4040, 4110, 4120, 3020, 3030, 3040, 3060, 3070, 6110, 5010, 5050};

TEST(TurningTypes, DependentEdgesFollowTheirPartnersAfterEveryEdit) {
    // A named object, so it lives until the end of the test and covers each tile and edit in the
    // loops.
    PickDistance pick(0.004f);
    for (int code : kTilingCodes)
        for (const Edit& edit : standardEdits()) {
            SCOPED_TRACE(label(code) + ": " + edit.name);
            // Each edit starts from a new default tile. Edits do not build on one another, and a
            // failure can be repeated from its trace label alone.
            auto tile = make(code);
            edit.apply(*tile);
            // An edit may end with the derivation still pending. The partner relation holds after
            // a derivation, so a pending one is run before the check.
            if (tile->m_bGeometryChanged) tile->updateTile();
            EXPECT_TRUE(dependentEdgesFollow(*tile, tile->m_masterTile)) << "key tile";
            // The display geometry is checked separately because it carries spline points that the
            // key tile lacks, and those must obey the partner relation too.
            EXPECT_TRUE(dependentEdgesFollow(*tile, tile->m_displayTile)) << "display copy";
        }
}

TEST(TurningTypes, TileThePlaneAfterEveryEdit) {
    PickDistance pick(0.004f);
    for (int code : kTilingCodes)
        for (const Edit& edit : standardEdits()) {
            SCOPED_TRACE(label(code) + ": " + edit.name);
            auto tile = make(code);
            edit.apply(*tile);
            // Looks at the result in the plane instead of at single edges: a tile whose edges
            // match can still fail here if a copy transform or a lattice vector is wrong.
            EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
        }
}

// A mirrored tile (winding flag clear) turns every relation the other way;
// its block must still tile.
TEST(TurningTypes, TileThePlaneWhenTheWindingIsReversed) {
    PickDistance pick(0.004f);
    for (int code : kTilingCodes) {
        SCOPED_TRACE(label(code));
        auto tile = make(code);
        // Derives first, so that the points which derivation adds are mirrored together with the
        // vertices.
        tile->updateTile();
        // Mirror the key tile in the vertical line x = 0.5, as a flip does.
        CTileGeometry& t = tile->m_masterTile;
        // Replacing h by 1 - h keeps the tile near the middle; in C4C4C4C4, V0 at (0.35, 0.35)
        // goes to (0.65, 0.35). Every point of an edge must move, or the edge shapes would no
        // longer match the mirrored vertices.
        for (int e = 0; e < t.numberEdges; e++)
            for (int j = 0; j < t.edgePointCount[e]; j++) t.edges[e][j].h = 1 - t.edges[e][j].h;
        // Mirroring swaps the sense of every angle. With the flag left set, the vertex rules would
        // turn the dependent vertices to the wrong side and undo the mirror.
        tile->m_bClockwiseWinding = 0;
        // The selection tells the derivation which vertex leads. Edge 0, point 0 makes V0 the
        // leader, so the result does not depend on an earlier selection.
        tile->m_selectedEdge = 0;
        tile->m_selectedPoint = 0;
        tile->m_bGeometryChanged = 1;
        tile->updateTile();
        EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
        // The mirrored default has passed by now; a new point and a vertex drag show that editing
        // also respects the reversed sense.
        EXPECT_TRUE(addPoint(*tile, 0, 0.3f, 0.1f, true));
        EXPECT_TRUE(dragVertex(*tile, 0, 0.01f, 0.012f));
        EXPECT_TRUE(dependentEdgesFollow(*tile, tile->m_masterTile));
        EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
    }
}

// ---- C4C4C4C4 ------------------------------------------------------------------

TEST(C4C4C4C4, AnyVertexDragKeepsASquare) {
    PickDistance pick(0.004f);
    for (int dragged = 0; dragged < 4; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(4040);
        // Taken by value before the drag, since the expected positions are measured from the old
        // ones.
        const TilePoint before[4] = {V(*tile, 0), V(*tile, 1), V(*tile, 2), V(*tile, 3)};
        ASSERT_TRUE(dragVertex(*tile, dragged, 0.03f, -0.02f));
        const TilePoint put{before[dragged].h + 0.03f, before[dragged].v - 0.02f};
        EXPECT_TRUE(near(V(*tile, dragged), put));
        // The leading pair stays where it was: V0 and V1 when edges 0 and 1
        // are dragged, V2 and V3 when a vertex of the second pair is.
        const int keep = dragged >= 2 ? 2 : 0;
        // The partner of the dragged vertex within its leading pair: dragging 2 checks 3, dragging
        // 3 checks 2, dragging 1 checks 0. That vertex must not move, because the square is built
        // on the pair.
        const int other = dragged == keep ? keep + 1 : keep;
        EXPECT_TRUE(near(V(*tile, other), before[other]));
        // Compares neighbouring sides at each corner. Four equal sides with a zero dot product at
        // the corners leave only a square, whatever its size or tilt.
        for (int i = 0; i < 4; i++) {
            const TilePoint a = sub(V(*tile, (i + 1) % 4), V(*tile, i));
            const TilePoint b = sub(V(*tile, (i + 2) % 4), V(*tile, (i + 1) % 4));
            EXPECT_NEAR(length(a), length(b), 1e-5);
            EXPECT_NEAR(dot(a, b), 0, 1e-5);
        }
    }
}

TEST(C4C4C4C4, PointsOfTheSecondPairLeaveItsVerticesToTheFirst) {
    // A point of edge 2 or 3 moved (not a vertex): V2 and V3 follow V0, V1.
    auto tile = make(4040);
    tile->updateTile();
    // Moves V2 from 0.65 to 0.70 without selecting it. The derivation has to put it back, which
    // shows that V2 is dependent here.
    tile->m_masterTile.edges[2][0].h += 0.05f;  // out of square
    tile->m_selectedEdge = 2;
    // Any index but 0 means a point inside the edge. With 0 the second pair would lead and the
    // displaced V2 would be kept.
    tile->m_selectedPoint = 1;
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    EXPECT_POINT_NEAR(V(*tile, 2), 0.65f, 0.65f, 1e-6);
    EXPECT_POINT_NEAR(V(*tile, 3), 0.35f, 0.65f, 1e-6);
}

TEST(C4C4C4C4, ReversedWindingTurnsTheOtherWay) {
    auto tile = make(4040);
    tile->m_bClockwiseWinding = 0;
    tile->updateTile();
    // V2 = V0 turned about V1 by +90 degrees now.
    EXPECT_POINT_NEAR(V(*tile, 2), 0.65f, 0.05f, 1e-6);
    // V3 completes the square on the same side: V0 and V1 keep v = 0.35, and the other two
    // vertices lie 0.3 lower in v instead of 0.3 higher.
    EXPECT_POINT_NEAR(V(*tile, 3), 0.35f, 0.05f, 1e-6);
    Matrix3x3 m;
    tile->getCopyTransform(m, 3);
    // 270 is the same turn as -90, the opposite of the +90 that copy 3 has in the default block.
    EXPECT_NEAR(angleDifference(turningAngle(m), 270), 0, 1e-4);
    // A point that the transform leaves in place is the centre of the turn, so copy 3 still turns
    // about V3 when the winding is reversed.
    EXPECT_TRUE(near(apply(m, V(*tile, 3)), V(*tile, 3)));
}

TEST(C4C4C4C4, DefaultBlockIsTheTileAndItsThreeNeighbours) {
    auto tile = make(4040);
    tile->updateTile();
    const struct {
        float angle;
        TilePoint centre;  // the copy of the tile's centre (0.5, 0.5)
    } copies[4] = {{0, {0.5f, 0.5f}}, {-90, {0.8f, 0.5f}}, {180, {0.8f, 0.8f}}, {90, {0.5f, 0.8f}}};
    // An angle and the image of one point fix a turn completely. Copy 1 takes (0.5, 0.5) about V1
    // (0.65, 0.35) by -90: the offset (-0.15, 0.15) becomes (0.15, 0.15) and the centre lands on
    // (0.8, 0.5). Copies 2 and 3 turn about V2 and V3 in the same way.
    for (int c = 0; c < 4; c++) {
        Matrix3x3 m;
        tile->getCopyTransform(m, c);
        EXPECT_NEAR(angleDifference(turningAngle(m), copies[c].angle), 0, 1e-4) << c;
        EXPECT_TRUE(near(apply(m, TilePoint{0.5f, 0.5f}), copies[c].centre)) << c;
    }
}

TEST(C4C4C4C4, ColourCounts) {
    const struct {
        int n;
        bool accepted;
    } cases[] = {{1, true},  {2, true},  {3, false}, {4, true},  {5, false},
                 {6, false}, {0, false}, {7, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        auto tile = make(4040);
        // Cleared by hand because a fresh tile starts with it set; otherwise the flag check below
        // could not tell an accepted count from a refused one.
        tile->m_bGeometryChanged = 0;
        EXPECT_EQ(tile->setNumberColors(c.n), c.accepted);
        EXPECT_EQ(tile->m_numTilesNeeded, 4);
        // A refused count must leave the tile as it was, which here means the default of two
        // colours.
        EXPECT_EQ(tile->m_numberColors, c.accepted ? c.n : 2);
        EXPECT_EQ(tile->m_bGeometryChanged, c.accepted ? 1 : 0);
        // The colours are filled in beyond the four copies of the block, up to kMaxTileCopies, by
        // repeating 0 to n - 1. With 4 colours, copy 5 gets 5 % 4 = 1.
        for (int i = 0; i < kMaxTileCopies; i++)
            EXPECT_EQ(tile->m_copyColor[i], i % (c.accepted ? c.n : 2));
    }
}

TEST(C4C4C4C4, SplitDiagonalJoinsVertices1And3) {
    PickDistance pick(0.004f);
    auto tile = make(4040);
    // The slot after the last real edge is reserved for the split line and stays empty until split
    // mode is on.
    EXPECT_EQ(tile->m_masterTile.edgeType[4], kNoEdge);
    EXPECT_EQ(tile->m_masterTile.associatedEdge[4], 4);
    tile->toggleSplitMode();
    // The drag also brings a derivation, which places the diagonal on the moved vertices.
    ASSERT_TRUE(dragVertex(*tile, 0, 0.02f, 0.01f));
    const CTileGeometry& t = tile->m_masterTile;
    EXPECT_TRUE(near(t.edges[4][0], V(*tile, 1)));
    EXPECT_TRUE(near(t.edges[4][t.edgePointCount[4] - 1], V(*tile, 3)));
}

// ---- C3C3C3C3 and C3C3C6C6 -----------------------------------------------------

TEST(C3C3C3C3, VertexRuleKeepsARhombusWith120DegreesAtV1AndV3) {
    PickDistance pick(0.004f);
    for (int dragged = 0; dragged < 4; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(4110);
        ASSERT_TRUE(dragVertex(*tile, dragged, 0.02f, 0.015f));
        // The side is measured after the drag. The rule fixes the shape of the rhombus and not its
        // size, which changes with the vertex.
        const double side = length(sub(V(*tile, 1), V(*tile, 0)));
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(length(sub(V(*tile, (i + 1) % 4), V(*tile, i))), side, 1e-5);
        EXPECT_NEAR(angleAt(V(*tile, 0), V(*tile, 1), V(*tile, 2)), 120, 1e-3);
        EXPECT_NEAR(angleAt(V(*tile, 2), V(*tile, 3), V(*tile, 0)), 120, 1e-3);
    }
}

TEST(C3C3C3C3, TileSizeIsTheLargestOverTheThreeCopies) {
    auto tile = make(4110);
    tile->updateTile();
    float size[4], own[4];
    tile->getTileSize(size);
    // The qualified name bypasses the override and gives the size of the key tile alone, for the
    // comparison at the end.
    tile->CHeeschBase::getTileSize(own);
    double w = 0, h = 0;
    for (int c = 0; c < 3; c++) {
        float r[4];
        tile->getCopyBounds(c, r);
        // Width and height are maximised separately, so they may come from two different copies.
        w = std::max(w, (double)(r[2] - r[0]));
        h = std::max(h, (double)(r[3] - r[1]));
    }
    EXPECT_EQ(size[0], 0);
    EXPECT_EQ(size[1], 0);
    EXPECT_FLOAT_EQ(size[2], (float)w);
    EXPECT_FLOAT_EQ(size[3], (float)h);
    // The sum is compared because one of the two extents may be the same; it is enough that the
    // other has grown.
    EXPECT_GT(size[2] + size[3], own[2] + own[3]);  // the key tile alone is smaller
}

TEST(C3C3C6C6, VertexRuleKeepsAKite) {
    PickDistance pick(0.004f);
    for (int dragged = 0; dragged < 4; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(4120);
        ASSERT_TRUE(dragVertex(*tile, dragged, -0.02f, 0.015f));
        const TilePoint v0 = V(*tile, 0), v1 = V(*tile, 1), v2 = V(*tile, 2), v3 = V(*tile, 3);
        // Two isosceles triangles on the diagonal from V0 to V2, with apex angles of 120 at V1 and
        // 60 at V3, describe the kite completely.
        EXPECT_NEAR(length(sub(v1, v0)), length(sub(v1, v2)), 1e-5);
        EXPECT_NEAR(angleAt(v0, v1, v2), 120, 1e-3);
        EXPECT_NEAR(length(sub(v3, v0)), length(sub(v3, v2)), 1e-5);
        EXPECT_NEAR(angleAt(v0, v3, v2), 60, 1e-3);
        // The vertex dragged lands where it was put, but for V1 and V3,
        // which the kite places from V0 (and V2).
        if (dragged == 0 || dragged == 2) {
            // The default position plus the drag. For V0 that is (0.615256 - 0.02, 0.323634 +
            // 0.015) = (0.595256, 0.338634).
            const float x = (float)(dragged == 0 ? 0.615256 : 0.615184) - 0.02f;
            const float y = (float)(dragged == 0 ? 0.323634 : 0.676758) + 0.015f;
            EXPECT_POINT_NEAR(V(*tile, dragged), x, y, 1e-5);
        }
    }
}

TEST(C3C3C6C6, DraggedV3PlacesV0AndTheTip) {
    auto tile = make(4120);
    tile->updateTile();
    const TilePoint v2 = V(*tile, 2);
    // Written straight into the geometry instead of through dragVertex, so the selection and the
    // changed flag have to be set by hand as well.
    tile->m_masterTile.edges[3][0] = TilePoint{0.33f, 0.52f};
    tile->m_selectedEdge = 3;
    tile->m_selectedPoint = 0;
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    // V2 stays, V0 is V2 turned by -60 about V3; V3 is then derived again.
    EXPECT_TRUE(near(V(*tile, 2), v2, 2e-5f)) << str(V(*tile, 2));
    EXPECT_TRUE(near(V(*tile, 0), turn(v2, TilePoint{0.33f, 0.52f}, -60), 2e-5f));
    // V0 and V2 are 60 degrees apart as seen from V3, so rebuilding V3 from them returns the same
    // point apart from rounding. That is why the tolerance is not zero.
    EXPECT_POINT_NEAR(V(*tile, 3), 0.33f, 0.52f, 2e-5);
}

TEST(C3C3C6C6, RosetteAboutV3AndCentre) {
    auto tile = make(4120);
    tile->updateTile();
    for (int k = 0; k < 6; k++) {
        Matrix3x3 m;
        tile->getCopyTransform(m, k);
        EXPECT_TRUE(near(apply(m, V(*tile, 3)), V(*tile, 3))) << k;
        // The copies go round in steps of 60: copy 3 is the half turn, copy 5 at -300 equals +60,
        // and a seventh would fall on copy 0.
        EXPECT_NEAR(angleDifference(turningAngle(m), -60.0 * k), 0, 1e-3) << k;
    }
    TilePoint centre;
    tile->getTileCenter(centre);
    // Zero tolerance: the centre has to be V3 itself, not a value computed close to it.
    EXPECT_TRUE(near(centre, V(*tile, 3), 0));
}

TEST(C3C3C6C6, LatticeVectorsNeedSixCopies) {
    auto tile = make(4120);
    tile->updateTile();
    // Puts the tile into a state that the lattice code does not accept, so that its assertion
    // fires.
    tile->m_numTilesNeeded = 4;
    // Must exist before the call below, because it can only record assertions raised during its
    // lifetime.
    testing_support::AssertionRecorder rec;
    float a, b, c, d;
    tile->getTranslationVectors(a, b, c, d);
    // Matches the text of the asserted expression, so rewording that assertion in the class means
    // changing this string too.
    EXPECT_TRUE(rec.sawExpression("m_numTilesNeeded == 6"));
}

// ---- C3C3C3C3C3C3 ------------------------------------------------------------------

TEST(C3C3C3C3C3C3, DraggedV0LeadsAndV5ClosesAt120Degrees) {
    auto tile = make(6110);
    tile->updateTile();
    // V1 and V3 are the turn centres of this chain and must stay exactly in place, hence the zero
    // tolerance below.
    const TilePoint v1 = V(*tile, 1), v3 = V(*tile, 3);
    tile->m_masterTile.edges[0][0] = TilePoint{0.45f, 0.3f};
    tile->m_selectedEdge = 0;
    tile->m_selectedPoint = 0;
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    EXPECT_TRUE(near(V(*tile, 1), v1, 0));
    EXPECT_TRUE(near(V(*tile, 3), v3, 0));
    // The chain runs from V0 about V1 to V2, then about V3 to V4. The dragged V0 has the offset
    // (-0.15, -0.0268) from V1; turned by -120 this becomes about (0.0518, 0.1433), so V2 lands
    // near (0.6518, 0.4701).
    EXPECT_TRUE(near(V(*tile, 2), turn(TilePoint{0.45f, 0.3f}, v1, -120)));
    EXPECT_TRUE(near(V(*tile, 4), turn(V(*tile, 2), v3, -120)));
    // V5 is no longer free once V4 and V0 are known. It is the apex that sees them 120 degrees
    // apart at equal distance, and this closes the hexagon.
    EXPECT_NEAR(angleAt(V(*tile, 4), V(*tile, 5), V(*tile, 0)), 120, 1e-3);
    EXPECT_NEAR(length(sub(V(*tile, 5), V(*tile, 4))), length(sub(V(*tile, 5), V(*tile, 0))), 1e-5);
}

TEST(C3C3C3C3C3C3, DraggedV3LeadsFromV2) {
    auto tile = make(6110);
    tile->updateTile();
    // With V3 dragged the chain starts at V2 instead: V2 and V5 stay, V4 and V0 follow in turn,
    // and V1 is the vertex that closes.
    const TilePoint v2 = V(*tile, 2), v5 = V(*tile, 5);
    const TilePoint v3{0.62f, 0.66f};
    tile->m_masterTile.edges[3][0] = v3;
    tile->m_selectedEdge = 3;
    tile->m_selectedPoint = 0;
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    EXPECT_TRUE(near(V(*tile, 2), v2, 0));
    EXPECT_TRUE(near(V(*tile, 5), v5, 0));
    EXPECT_TRUE(near(V(*tile, 4), turn(v2, v3, -120)));
    EXPECT_TRUE(near(V(*tile, 0), turn(V(*tile, 4), v5, -120)));
    EXPECT_NEAR(angleAt(V(*tile, 0), V(*tile, 1), V(*tile, 2)), 120, 1e-3);
}

TEST(C3C3C3C3C3C3, ColourCounts) {
    auto tile = make(6110);
    EXPECT_FALSE(tile->setNumberColors(2));
    EXPECT_EQ(tile->m_numberColors, 3);
    EXPECT_TRUE(tile->setNumberColors(1));
    for (int c = 0; c < 3; c++) EXPECT_EQ(tile->m_copyColor[c], 0);
    // Changing the colours of this type does not change its block, unlike CC3C3C6C6 further down.
    EXPECT_EQ(tile->m_numTilesNeeded, 3);
}

TEST(C3C3C3C3C3C3, KeepsTheParentsGrowthTableUntilAskedForItsOwn) {
    auto tile = make(6110);
    auto parent = make(4110);
    // Compares the complete tables. The assertion stops at the first difference, as one wrong
    // table would otherwise report almost every entry.
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < kMaxTileCopies; c++)
            ASSERT_EQ(tile->getSpiralOrder(b, c), parent->getSpiralOrder(b, c));
    // From here on the table is the tile's own; the two entries below give the first steps after
    // the key tile.
    tile->buildSpiralOrder(100);
    EXPECT_EQ(tile->getSpiralOrder(0, 1), 1);
    EXPECT_EQ(tile->getSpiralOrder(3, 2), 2);
}

// ---- C4C4C4C4C ---------------------------------------------------------------------

TEST(C4C4C4C4C, DraggedV4SwingsV0ThroughTheCentreOfEdge4) {
    PickDistance pick(0.004f);
    auto tile = make(5010);
    // Edge 4 gets its centre point from this derivation, so without it the drag would have no
    // centre to swing about.
    tile->updateTile();
    const CTileGeometry& t = tile->m_masterTile;
    // A copy, while t is a reference: after the drag t shows the new geometry and this still holds
    // the old centre.
    const TilePoint centre = t.edges[4][t.edgePointCount[4] / 2];
    ASSERT_TRUE(dragVertex(*tile, 4, -0.02f, 0.01f));
    EXPECT_TRUE(near(t.edges[4][t.edgePointCount[4] / 2], centre));
    // A half turn about the centre, V0 = 2 * centre - V4. Moving V4 by (-0.02, 0.01) therefore
    // moves V0 by (0.02, -0.01).
    EXPECT_TRUE(near(V(*tile, 0), sub(add(centre, centre), V(*tile, 4)))) << str(V(*tile, 0));
    EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
}

TEST(C4C4C4C4C, APointOfEdge4LeavesV0) {
    PickDistance pick(0.004f);
    auto tile = make(5010);
    ASSERT_TRUE(addPoint(*tile, 4, 0.25f, 0.1f, false));
    // Read after the point has been added, so the comparison covers the drag alone.
    const TilePoint v0 = V(*tile, 0);
    ASSERT_TRUE(dragPoint(*tile, 4, 1, 0.01f, 0.01f));
    EXPECT_TRUE(near(V(*tile, 0), v0, 0));
}

TEST(C4C4C4C4C, V4DraggedOnAFreshTileDoesNotCollapseIt) {
    // Before the first derivation edge 4 has no centre point yet: the chord
    // midpoint stands in for it, so V0 stays rather than landing on V4.
    auto tile = make(5010);
    const TilePoint v0 = V(*tile, 0);
    // Moves V4 before any updateTile. The changed flag is still set by the constructor and need
    // not be raised here.
    tile->m_masterTile.edges[4][0].h -= 0.02f;
    tile->m_selectedEdge = 4;
    tile->m_selectedPoint = 0;
    tile->updateTile();
    // With the chord midpoint m = (V0 + V4) / 2, the half turn gives 2 * m - V4 = V0, so V0 keeps
    // its place wherever V4 went.
    EXPECT_TRUE(near(V(*tile, 0), v0));
    // The default tile has an area of about 0.1149; a tile folded flat onto edge 4 would fall
    // below the limit.
    EXPECT_GT(vertexArea(*tile), 0.1);
}

TEST(C4C4C4C4C, CopiesAreTheFourTurnsAboutV1) {
    for (int winding : {1, 0}) {
        auto tile = make(5010);
        tile->m_bClockwiseWinding = (uint8_t)winding;
        tile->updateTile();
        // One list serves both windings: the copy order does not follow the flag, although the
        // vertices do.
        const double angles[4] = {0, -90, 180, 90};
        for (int c = 0; c < 4; c++) {
            Matrix3x3 m;
            tile->getCopyTransform(m, c);
            EXPECT_TRUE(near(apply(m, V(*tile, 1)), V(*tile, 1)));
            EXPECT_NEAR(angleDifference(turningAngle(m), angles[c]), 0, 1e-3)
                << winding << " copy " << c;
        }
    }
}

TEST(C4C4C4C4C, RepeatSquareHasTheTurnCentresAtItsCorners) {
    PickDistance pick(0.004f);
    for (int winding : {1, 0}) {
        SCOPED_TRACE(winding);
        auto tile = make(5010);
        if (!winding) {
            tile->m_bClockwiseWinding = 0;
            CTileGeometry& t = tile->m_masterTile;
            // Mirroring the five start points is enough here, since a fresh tile has no other
            // points on its edges.
            for (int i = 0; i < 5; i++) t.edges[i][0].h = 1 - t.edges[i][0].h;
            tile->m_bGeometryChanged = 1;
        }
        ASSERT_TRUE(dragVertex(*tile, 1, 0.01f, -0.015f));
        TilePoint k[4];
        ASSERT_TRUE(tile->getRepeatParallelogram(k));
        const CTileGeometry& t = tile->m_masterTile;
        // Three corners are checked as exact points of the tile: V3, the centre of edge 4 and V1.
        // The fourth follows from the side checks below.
        EXPECT_TRUE(near(k[0], V(*tile, 3), 0));
        EXPECT_TRUE(near(k[1], t.edges[4][t.edgePointCount[4] / 2], 0));
        EXPECT_TRUE(near(k[2], V(*tile, 1), 0));
        // A square of one tile's area (a quarter of the four-copy cell).
        const TilePoint s1 = sub(k[1], k[0]), s2 = sub(k[2], k[1]), s3 = sub(k[3], k[2]),
                        s4 = sub(k[0], k[3]);
        EXPECT_NEAR(length(s1), length(s2), 1e-5);
        EXPECT_NEAR(dot(s1, s2), 0, 1e-5);
        EXPECT_TRUE(near(add(s1, s3), TilePoint{0, 0}));
        EXPECT_TRUE(near(add(s2, s4), TilePoint{0, 0}));
        // The absolute value makes the check independent of the winding. For the undragged default
        // the diagonal from V3 to V1 is (0.4332, -0.2051), its square 0.2297, and half of that is
        // the tile area of 0.1149.
        EXPECT_NEAR(std::fabs(cross(s1, s2)), cellArea(*tile) / 4, 1e-5);
    }
}

// ---- CC3C3C6C6 -----------------------------------------------------------------------

TEST(CC3C3C6C6, BlocksOfSixAndEighteenCopiesTile) {
    // The number of colours chooses the block: three colours need 18 copies to repeat, while one
    // or six repeat after 6.
    const struct {
        int colours;
        int copies;
        int growthNumbers;
        int copyColours[18];
    } cases[] = {
        {3, 18, 255, {0, 1, 0, 1, 0, 1, 2, 0, 2, 0, 2, 0, 1, 2, 1, 2, 1, 2}},
        {6, 6, 170, {0, 1, 2, 3, 4, 5}},
        {1, 6, 170, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colours);
        auto tile = make(5050);
        tile->updateTile();
        ASSERT_TRUE(tile->setNumberColors(c.colours));
        EXPECT_EQ(tile->m_numTilesNeeded, c.copies);
        EXPECT_EQ(tile->m_numberColors, c.colours);
        // The row for one colour lists just {0}; the language sets the other entries to zero,
        // which is the expected colour of every copy.
        for (int i = 0; i < c.copies; i++) EXPECT_EQ(tile->m_copyColor[i], c.copyColours[i]) << i;
        EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
        EXPECT_NEAR(cellArea(*tile), c.copies * vertexArea(*tile), 1e-5);
        // The area of the tile itself must not change with the block; only the number of copies in
        // a cell does.
        EXPECT_NEAR(vertexArea(*tile), 0.0469, 1e-4);
        tile->buildSpiralOrder(100);
        // Counts the slots that received a growth number. In the table 255 marks a slot without
        // one; the 255 expected for the 18-copy block is a plain count and has nothing to do with
        // that marker.
        int numbered = 0;
        for (int b = 0; b < kNumTileBlocks; b++)
            for (int k = 0; k < kMaxTileCopies; k++) numbered += tile->getSpiralOrder(b, k) != 255;
        EXPECT_EQ(numbered, c.growthNumbers);
    }
    auto tile = make(5050);
    EXPECT_FALSE(tile->setNumberColors(2));
    // The refused count must not switch the block either, so the default of 18 copies remains.
    EXPECT_EQ(tile->m_numTilesNeeded, 18);
}

TEST(CC3C3C6C6, SixCopyLatticeOfTheDefault) {
    auto tile = make(5050);
    ASSERT_TRUE(tile->setNumberColors(6));
    TilePoint l1, l2;
    latticeVectors(*tile, l1, l2);
    // The two vectors span 0.5603 * 0.4335 + 0.1035 * 0.3697, about 0.2812, which is six tiles of
    // 0.0469. The 18-copy cell in the table above is three times as large.
    EXPECT_POINT_NEAR(l1, 0.5603f, -0.1035f, 1e-4);
    EXPECT_POINT_NEAR(l2, 0.3697f, 0.4335f, 1e-4);
}

TEST(CC3C3C6C6, VertexRules) {
    PickDistance pick(0.004f);
    for (int dragged = 0; dragged < 5; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(5050);
        ASSERT_TRUE(dragVertex(*tile, dragged, 0.012f, -0.01f));
        const TilePoint v[5] = {V(*tile, 0), V(*tile, 1), V(*tile, 2), V(*tile, 3), V(*tile, 4)};
        // Both relations must hold whichever vertex was dragged; the drag decides which vertices
        // give way, never the angles.
        EXPECT_TRUE(near(v[2], turn(v[0], v[1], -120)));
        EXPECT_TRUE(near(v[4], turn(v[2], v[3], -60)));
    }
    // A dragged V4 swings V0 through the centre of edge 4.
    auto tile = make(5050);
    tile->updateTile();
    const CTileGeometry& t = tile->m_masterTile;
    const TilePoint centre = t.edges[4][t.edgePointCount[4] / 2];
    ASSERT_TRUE(dragVertex(*tile, 4, 0.01f, 0.01f));
    EXPECT_TRUE(near(V(*tile, 0), sub(add(centre, centre), V(*tile, 4))));
}

// ---- CC5C5C3C3 -----------------------------------------------------------------------

TEST(CC5C5C3C3, ConstructorValues) {
    CHeeschCC5C5C3C3 tile;
    const CTileGeometry& t = tile.m_masterTile;
    EXPECT_EQ(t.numberEdges, 5);
    // Both turning pairs carry type 2, the number that the table above uses for 120-degree pairs.
    // The 72 degrees of the first pair cannot be read from it and are tested separately below.
    const int types[5] = {2, 2, 2, 2, 1}, partners[5] = {1, 0, 3, 2, 4};
    for (int e = 0; e < 5; e++) {
        EXPECT_EQ(t.edgeType[e], types[e]);
        EXPECT_EQ(t.associatedEdge[e], partners[e]);
    }
    EXPECT_EQ(tile.getIsohedralNumber(), 33);
    EXPECT_EQ(tile.m_numTilesNeeded, 5);
    EXPECT_EQ(tile.m_numberColors, 5);
    // The colour list continues past the five copies of the block, so six entries are compared.
    for (int c = 0; c < 6; c++) EXPECT_EQ(tile.m_copyColor[c], c);
    EXPECT_EQ(tile.m_allowedColorCounts[1], 1);
    EXPECT_EQ(tile.m_allowedColorCounts[6], 1);
    EXPECT_EQ(tile.m_allowedColorCounts[3], 0);
    EXPECT_EQ(tile.getEdgeNumber(0), 2);
    EXPECT_EQ(tile.getEdgeNumber(1), 1);
    EXPECT_EQ(tile.m_labelEdgeOffset, 2);
    EXPECT_EQ(t.pointType[0][0], 6);
    EXPECT_EQ(t.pointType[1][0], 4);
    EXPECT_EQ(t.pointType[2][0], 6);
    EXPECT_EQ(tile.getTypeFlag(), 0);
    // Its growth order is the one of the triangle type C3C3C.
    for (int n = 0; n < kGrowthC3C3C.count; n++)
        EXPECT_EQ(tile.getSpiralOrder(kGrowthC3C3C.steps[n].block, kGrowthC3C3C.steps[n].copy), n);
}

TEST(CC5C5C3C3, OnlyEdges013AreEditableUnlessAnyVertexMayBeDragged) {
    CHeeschCC5C5C3C3 tile;
    // Edges 2 and 4 are closed by default and open only through the drag-any-vertex setting below.
    const bool expected[5] = {true, true, false, true, false};
    for (int e = 0; e < 5; e++) EXPECT_EQ(tile.canEditEdge(e), expected[e]) << e;
    tile.setDragAnyVertex(true);
    for (int e = 0; e < 5; e++) EXPECT_TRUE(tile.canEditEdge(e)) << e;
}

TEST(CC5C5C3C3, FirstPairTurnsBy72Degrees) {
    for (int winding : {1, 0}) {
        SCOPED_TRACE(winding);
        CHeeschCC5C5C3C3 tile;
        tile.m_bClockwiseWinding = (uint8_t)winding;
        // Negative angles belong to the set winding flag, as in the -120 and -60 turns of the
        // other types; the sign applies to both pairs of this tile.
        const double sense = winding ? -1 : 1;
        // Shape edge 0 with a smooth and a corner point, then derive.
        CTileGeometry& t = tile.m_masterTile;
        tile.updateTile();
        // The count includes the start vertex, so 3 means the vertex and the two points written
        // below. Edge 1 is left alone, as the derivation has to fill it.
        t.edgePointCount[0] = 3;
        t.edges[0][1] = TilePoint{0.33f, 0.16f};
        t.pointType[0][1] = kSmoothPoint;
        t.edges[0][2] = TilePoint{0.42f, 0.15f};
        t.pointType[0][2] = kCornerPoint;
        tile.m_bGeometryChanged = 1;
        tile.updateTile();
        EXPECT_EQ(tile.m_bGeometryChanged, 0);
        const TilePoint v[5] = {V(tile, 0), V(tile, 1), V(tile, 2), V(tile, 3), V(tile, 4)};
        EXPECT_TRUE(near(v[2], turn(v[0], v[1], 72 * sense)));
        EXPECT_TRUE(near(v[4], turn(v[2], v[3], 120 * sense)));
        // The constructor sets 4 here; the derivation replaces it, so the marker has to be read
        // after updateTile.
        EXPECT_EQ(t.pointType[1][0], 6);
        EXPECT_EQ(t.edgePointCount[1], 3);
        // The partner runs the other way: edge 0 leads towards V1 and edge 1 away from it. Point 1
        // of edge 0 therefore matches point 2 of edge 1, and point 2 matches point 1.
        for (int i = 1; i < 3; i++)
            EXPECT_TRUE(near(t.edges[1][3 - i], turn(t.edges[0][i], v[1], 72 * sense)));
        Matrix3x3 e1;
        // Asks the class for the transform itself, so the angle is confirmed apart from the points
        // it has produced.
        tile.copyEdgeTransform(1, e1);
        EXPECT_NEAR(turningAngle(e1), 72 * sense, 1e-4);
        EXPECT_TRUE(dependentEdgesFollow(tile, t));
        // The display copy keeps the same 72-degree relation through its
        // spline points.
        EXPECT_TRUE(dependentEdgesFollow(tile, tile.m_displayTile));
        // More than the three key points, because the smooth point is expanded into spline points
        // for display.
        EXPECT_GT(tile.m_displayTile.edgePointCount[0], 3);
        EXPECT_EQ(tile.m_bDisplayDirty, 1);
    }
}

// ---- records --------------------------------------------------------------------------

TEST(TurningTypes, RecordsSurviveWriteAndRead) {
    PickDistance pick(0.004f);
    for (int code : kTilingCodes)
        for (int colours : {0, 1, 6}) {
            SCOPED_TRACE(label(code) + " colours " + std::to_string(colours));
            auto tile = make(code);
            // Types that refuse the count are passed over. Six, for instance, is accepted by 4120,
            // 3060, 3070 and 5050, and one by all the codes in the list.
            if (colours && !tile->setNumberColors(colours)) continue;
            // Picks an edit by its position, so reordering standardEdits changes what is recorded
            // here.
            const Edit& edit = standardEdits()[5];
            edit.apply(*tile);
            const std::string first = record_test::writeTileText(*tile);
            int version = 0;
            TileReadReport report;
            std::unique_ptr<CHeeschBase> back = record_test::readTileText(first, version, &report);
            ASSERT_TRUE(back);
            EXPECT_EQ(report.status, kTileReadOk);
            EXPECT_EQ(back->getTileType(), code);
            // Writing the tile that was read must give the same text again, which catches any
            // value that is lost or changed on the way.
            EXPECT_EQ(record_test::writeTileText(*back), first);
            if (back->m_bGeometryChanged) back->updateTile();
            // Follows from the colours for CC3C3C6C6: with 1 or 6 colours the tile read back must
            // have 6 copies and not its constructor's 18.
            EXPECT_EQ(back->m_numTilesNeeded, tile->m_numTilesNeeded);
            EXPECT_EQ(back->m_numberColors, tile->m_numberColors);
            const CTileGeometry& a = tile->m_masterTile;
            const CTileGeometry& b = back->m_masterTile;
            ASSERT_EQ(a.numberEdges, b.numberEdges);
            for (int e = 0; e < a.numberEdges; e++) {
                // Asserted because the inner loop indexes both tiles with the point count of the
                // first.
                ASSERT_EQ(a.edgePointCount[e], b.edgePointCount[e]);
                for (int j = 0; j < a.edgePointCount[e]; j++) {
                    EXPECT_TRUE(near(a.edges[e][j], b.edges[e][j], 1e-6f)) << e << "." << j;
                    EXPECT_EQ(a.pointType[e][j], b.pointType[e][j]) << e << "." << j;
                }
            }
            // The stored fields agree at this point; tiling with the tile read back shows that the
            // state derived from them works as well.
            EXPECT_TRUE(testing_support::tilingIsSound(*back, viewOffTheGrid()));
        }
}
