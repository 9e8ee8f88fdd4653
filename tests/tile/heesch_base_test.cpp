/*
 * Checks the base tile class on its own, as the plain TTTT quadrilateral its constructor builds,
 * together with the fixed-size geometry record it stores. Most tests make a fresh tile, write its
 * public fields directly, call one operation and read the fields back. Flags such as
 * m_bGeometryChanged are cleared first where the operation is expected to set them. Refused input
 * is watched through an AssertionRecorder that must be alive during the call. State saved by a
 * snapshot or backup has to be taken before it can be swapped or restored. The one global
 * involved, the morph trail hook, is set and cleared within a single test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "support/TestSupport.h"
#include "tile/CVertexOrder.h"
#include "tile/heesch_base.h"

using testing_support::AssertionRecorder;

namespace {

std::unique_ptr<CHeeschBase> newBase() { return std::unique_ptr<CHeeschBase>(new CHeeschBase); }

// A mirror type as far as the edge colours are concerned.
class MirrorCodeTile : public CHeeschBase {
public:
    // Colour slots for mirror types depend on two things: a mirror count above zero and the code
    // from the virtual getTileType. Setting just these gives the lookup what it needs without
    // building the real type.
    explicit MirrorCodeTile(int code) : m_code(code) { m_numberMirrors = 1; }
    int getTileType() override { return m_code; }
    int m_code;
};

}  // namespace

TEST(TileRecord, IsOneBlockOfFixedLayout) {
    // Seven edge slots of 600 points with two floats each take 33600 bytes, the point types 4200,
    // the three int arrays 84 and the edge count 4, which adds up to 37888. There is no padding
    // left over, and this is what lets the byte comparisons below be exact.
    EXPECT_EQ(sizeof(CTileGeometry), 37888u);
    EXPECT_EQ(MAX_POINTS, 600);
    // Copies are whole: unused slots and unused points travel too.
    std::unique_ptr<CTileGeometry> a(new CTileGeometry{});
    for (int e = 0; e < MAX_TILE_EDGES; e++)
        for (int j = 0; j < MAX_POINTS; j++) {
            // Each slot and point gets its own position, so a copy that stops early or mixes up
            // slots shows. Point 100 of slot 2, for example, is (2.1, -50).
            a->edges[e][j] = TilePoint{e + j * 0.001f, -j * 0.5f};
            a->pointType[e][j] = (uint8_t)(j % 9);
        }
    // All slots are filled, including the one beyond the six edges that numberEdges announces,
    // since a copy must not depend on that count.
    for (int e = 0; e < MAX_TILE_EDGES; e++) {
        a->edgePointCount[e] = 600 - e;
        a->associatedEdge[e] = 6 - e;
        a->edgeType[e] = e;
    }
    a->numberEdges = 6;
    std::unique_ptr<CTileGeometry> b(new CTileGeometry{});
    *b = *a;
    EXPECT_EQ(std::memcmp(a.get(), b.get(), sizeof(CTileGeometry)), 0);
    // The same record copied as raw bytes has to match as well, so code may use either way of
    // copying.
    std::unique_ptr<CTileGeometry> c(new CTileGeometry{});
    std::memcpy(c.get(), a.get(), sizeof(CTileGeometry));
    EXPECT_EQ(std::memcmp(a.get(), c.get(), sizeof(CTileGeometry)), 0);
}

TEST(HeeschBase, NewBaseTileHasTheDocumentedDefaults) {
    auto tile = newBase();
    const CTileGeometry& t = tile->m_masterTile;
    ASSERT_EQ(t.numberEdges, 4);
    // Unlike the glide types' squares inside the unit square, the base tile is centred on the
    // origin with sides of length 2.
    const TilePoint square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(t.edges[i][0].h, square[i].h) << i;
        EXPECT_EQ(t.edges[i][0].v, square[i].v) << i;
        EXPECT_EQ(t.edgePointCount[i], 1) << "edge " << i << " is straight";
        EXPECT_EQ(t.edgeType[i], kTranslationEdge);
        EXPECT_EQ(t.pointType[i][0], kVertexPoint);
        EXPECT_FALSE(tile->isEdgeShaped(i));
    }
    // Each edge is paired with the opposite one, as translation edges of a quadrilateral need: 0
    // with 2 and 1 with 3.
    EXPECT_EQ(t.associatedEdge[0], 2);
    EXPECT_EQ(t.associatedEdge[1], 3);
    EXPECT_EQ(t.associatedEdge[2], 0);
    EXPECT_EQ(t.associatedEdge[3], 1);
    // The unused slots are initialised like straight edges too, so reading one gives defined
    // values.
    for (int i = 4; i < MAX_TILE_EDGES; i++) {
        EXPECT_EQ(t.edgePointCount[i], 1);
        EXPECT_EQ(t.edgeType[i], kTranslationEdge);
        EXPECT_EQ(t.pointType[i][0], kVertexPoint);
    }
    EXPECT_EQ(tile->m_numTilesNeeded, 4);
    EXPECT_EQ(tile->m_numberColors, 2);
    for (int i = 0; i < kMaxTileCopies; i++) EXPECT_EQ(tile->m_copyColor[i], i % 2);
    EXPECT_EQ(tile->getIsohedralNumber(), -1);
    EXPECT_EQ(tile->getTileType(), 4010);
    EXPECT_STREQ(tile->getTypeName(), "TTTT");
    EXPECT_EQ(tile->getTypeFlag(), 0);
    EXPECT_EQ(tile->m_mainGlideAxisDirection, kNoGlideAxis);

    // The rest of the constructor's values.
    EXPECT_EQ(tile->m_bGeometryChanged, 1);
    EXPECT_EQ(tile->m_bClockwiseWinding, 1);
    EXPECT_EQ(tile->m_bMoveNeighbourVertex, 1);
    EXPECT_EQ(tile->m_bUseMirrorForTexture, 1);
    EXPECT_EQ(tile->m_oldFileFlag, 1);
    EXPECT_EQ(tile->m_morphMode, 1);
    EXPECT_EQ(tile->m_numBaseVertices, 4);
    EXPECT_EQ(tile->m_numberMirrors, 0);
    EXPECT_EQ(tile->m_bSplitMode, 0);
    EXPECT_EQ(tile->m_bMorphing, 0);
    EXPECT_EQ(tile->m_bSnapshotValid, 0);
    EXPECT_EQ(tile->m_pVertexOrder, nullptr);
    EXPECT_EQ(tile->m_dotToDotOffsets, nullptr);
    EXPECT_EQ(tile->m_selectedDot, -1);
    EXPECT_EQ(tile->m_selectedEdge, 0);
    EXPECT_EQ(tile->m_editUndoTop, 0);
    EXPECT_EQ(tile->m_editRedoTop, 0);
    EXPECT_FALSE(tile->isEditStackAnimating());
    EXPECT_FALSE(tile->isEditReplaying());
    EXPECT_FALSE(tile->isFading());
    EXPECT_EQ(tile->m_fadeValue, 1.0f);
    EXPECT_EQ(tile->m_growthShown, -1.0f);
    EXPECT_EQ(tile->m_bOrderLocked, 0);
    // The constructor fills the growth order but not the edge labels; the label table still holds
    // zeros at this point.
    EXPECT_EQ(tile->mapBlockTile2Number[0][0], 0) << "the spiral order is built";
    EXPECT_EQ(tile->m_edgeLabels[0][0], 0) << "labels not built yet";
    EXPECT_EQ(tile->m_bVertexSolverOn, 0);
    EXPECT_EQ(tile->m_title[0], 0);
    EXPECT_EQ(tile->m_soundFileName[0], 0);
    EXPECT_EQ(tile->getBorderThickness(), 2.0f);
    const float allowed[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; k++) EXPECT_EQ(tile->m_allowedArea[k], allowed[k]);
    for (int k = 0; k < 4; k++) EXPECT_EQ(tile->m_tessellationBounds[k], 0.0f);
    EXPECT_EQ(tile->m_tileOffset.h, 0.0f);
    EXPECT_EQ(tile->m_splitOffset.v, 0.0f);
    // Edge numbers shown to the outside start at 1, while the index starts at 0.
    for (int i = 0; i < 6; i++) EXPECT_EQ(tile->getEdgeNumber(i), i + 1);
    const bool allowedCounts[7] = {false, true, true, false, true, false, false};
    // The loop starts at 1 because index 0 stands for no colours at all.
    for (int n = 1; n < 7; n++) EXPECT_EQ(tile->m_allowedColorCounts[n] == 1, allowedCounts[n]);
    float rgb[3];
    tile->getFrameColor(rgb);
    EXPECT_FLOAT_EQ(rgb[0], 0.7f);
    EXPECT_FLOAT_EQ(rgb[1], 0.9f);
    EXPECT_FLOAT_EQ(rgb[2], 0.7f);
    for (int i = 0; i < 7; i++) {
        tile->getFillColor(rgb, i);
        EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3.0f) << "fill " << i << " is white";
        EXPECT_EQ(tile->m_bMorphEdge[i], 1);
    }
    EXPECT_FLOAT_EQ(tile->m_edgeColor[3][0], 0.9f);
    EXPECT_FLOAT_EQ(tile->m_edgeColor[6][2], 1.0f);
    // The display copy starts as the key tile.
    EXPECT_EQ(std::memcmp(&tile->m_displayTile, &tile->m_masterTile, sizeof(CTileGeometry)), 0);
}

TEST(HeeschBase, ColourCountsAreAllowedOrRefused) {
    auto tile = newBase();
    // A refused count must change nothing: both the number of colours and the colour of each copy
    // stay as the constructor set them.
    EXPECT_FALSE(tile->setNumberColors(3));
    EXPECT_EQ(tile->m_numberColors, 2);
    for (int i = 0; i < kMaxTileCopies; i++) EXPECT_EQ(tile->m_copyColor[i], i % 2);
    EXPECT_FALSE(tile->setNumberColors(0));
    EXPECT_FALSE(tile->setNumberColors(7));
    EXPECT_TRUE(tile->setNumberColors(4));
    EXPECT_EQ(tile->m_numberColors, 4);
    // An accepted count also recolours the copies in turn, so copies 0 to 3 get colours 0 to 3 and
    // copy 4 starts again at 0.
    for (int i = 0; i < kMaxTileCopies; i++) EXPECT_EQ(tile->m_copyColor[i], i % 4);
}

TEST(HeeschBase, TypeCodeNames) {
    const struct {
        int code;
        const char* name;
    } cases[] = {{3020, "CCC"},         {3180, "C*C*C*C*"},     {4040, "C4C4C4C4"},
                 {4140, "MCMC"},        {5050, "CC3C3C6C6"},    {6110, "C3C3C3C3C3C3"},
                 {6140, "T1T2T3T1T3T2"}, {6060, "TG1G2TG2G1"}};
    for (const auto& c : cases) EXPECT_STREQ(CHeeschBase::getTypeCodeName(c.code), c.name);
    {
        // This recorder lives in its own block so that it is gone before the next one starts. Both
        // lookups return the text "NULL", and only the assertion tells a known code without a
        // class from an unknown one.
        AssertionRecorder rec;
        EXPECT_STREQ(CHeeschBase::getTypeCodeName(4130), "NULL");
        EXPECT_EQ(rec.count(), 0u) << "4130 has a name but no class";
    }
    AssertionRecorder rec;
    EXPECT_STREQ(CHeeschBase::getTypeCodeName(1234), "NULL");
    EXPECT_TRUE(rec.sawExpression("false"));
    EXPECT_EQ(rec.failures()[0].source, "heesch_base.cpp");
}

TEST(HeeschBase, EdgeShapeDependsOnTheEdgeType) {
    auto tile = newBase();
    CTileGeometry& t = tile->m_masterTile;
    // The rows pin down two rules. A 2-fold edge is straight with exactly two points and counts as
    // shaped with 1 or 3. The other types listed are straight with one point and shaped with more.
    const struct {
        int type;
        int count;
        bool shaped;
    } cases[] = {{k2FoldEdge, 2, false}, {k2FoldEdge, 1, true},        {k2FoldEdge, 3, true},
                 {kTranslationEdge, 1, false}, {kTranslationEdge, 2, true}, {kGlideEdge, 1, false},
                 {k4FoldEdge, 5, true}};
    for (const auto& c : cases) {
        t.edgeType[1] = c.type;
        t.edgePointCount[1] = c.count;
        EXPECT_EQ(tile->isEdgeShaped(1), c.shaped) << "type " << c.type << " count " << c.count;
    }
}

TEST(HeeschBase, SwappingTheEditSnapshotTwiceRestoresTheTile) {
    auto tile = newBase();
    // This is the state to be saved. The values written after saveEditSnapshot differ in geometry,
    // point count and offset, so each part of the swap can be seen.
    tile->m_masterTile.edges[0][0] = TilePoint{0.1f, 0.2f};
    tile->m_tileOffset = TilePoint{0.25f, -0.5f};
    tile->saveEditSnapshot();
    EXPECT_EQ(tile->m_bSnapshotValid, 1);
    EXPECT_EQ(tile->m_bSnapshotSwapped, 0);
    tile->m_masterTile.edges[0][0] = TilePoint{0.7f, 0.8f};
    tile->m_masterTile.edgePointCount[2] = 5;
    tile->m_tileOffset = TilePoint{1, 2};
    // A full copy of the edited record on the heap, needed because the first swap replaces the key
    // tile with the saved one.
    std::unique_ptr<CTileGeometry> edited(new CTileGeometry(tile->m_masterTile));

    tile->m_bGeometryChanged = 0;
    // The swap exchanges rather than copies: the edited tile goes into the snapshot as the saved
    // one comes out. That makes a second swap work as redo.
    tile->swapEditSnapshot();
    EXPECT_EQ(tile->m_bSnapshotSwapped, 1);
    EXPECT_EQ(tile->m_bGeometryChanged, 1);
    EXPECT_EQ(tile->m_masterTile.edges[0][0].h, 0.1f);
    EXPECT_EQ(tile->m_tileOffset.v, -0.5f);
    tile->swapEditSnapshot();
    EXPECT_EQ(tile->m_bSnapshotSwapped, 0);
    // Compares the whole record, so unused points must make the round trip as well as the ones
    // changed above.
    EXPECT_EQ(std::memcmp(&tile->m_masterTile, edited.get(), sizeof(CTileGeometry)), 0);
    EXPECT_EQ(tile->m_tileOffset.h, 1.0f);
    EXPECT_EQ(tile->m_tileOffset.v, 2.0f);
    tile->discardEditSnapshot();
    EXPECT_EQ(tile->m_bSnapshotValid, 0);
}

TEST(HeeschBase, TitleKeepsAtMost255Characters) {
    auto tile = newBase();
    std::string longTitle;
    for (int i = 0; i < 300; i++) longTitle += (char)('a' + i % 26);
    tile->setTitle(longTitle.c_str());
    // Exactly 255 characters and the terminating zero fit, which is the longest title the tile
    // keeps.
    char out[256];
    tile->getTitle(out);
    EXPECT_EQ(std::string(out), longTitle.substr(0, 255));
    tile->setTitle("Birds");
    tile->getTitle(out, sizeof out);
    EXPECT_STREQ(out, "Birds");
    char small[4];
    // The size includes the terminating zero, so a buffer of 4 gets three characters.
    tile->getTitle(small, sizeof small);
    EXPECT_STREQ(small, "Bir");
}

TEST(HeeschBase, FillColourIndicesAreChecked) {
    auto tile = newBase();
    const float colours[7][3] = {{0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {0.4f, 0, 0},
                                 {0.5f, 0, 0}, {0.6f, 0, 0}, {0.7f, 0, 0}};
    tile->setFillColors(colours, 3);
    EXPECT_EQ(tile->m_bHasFillColors, 1);
    float out[7][3];
    tile->getFillColors(out, 3);
    EXPECT_FLOAT_EQ(out[2][0], 0.3f);
    {
        AssertionRecorder rec;
        tile->setFillColors(colours, 7);
        EXPECT_TRUE(rec.sawExpression("n < 7"));
        tile->getFillColors(out, 7);
        // The count is still 1, from the setter alone: writing asks for fewer than seven colours,
        // while reading allows all seven.
        EXPECT_EQ(rec.count(), 1u) << "seven colours may be read";
    }
    {
        AssertionRecorder rec;
        // The array has eight rows, so the refused call could not run past its end even if it
        // copied all eight.
        float eight[8][3];
        tile->getFillColors(eight, 8);
        EXPECT_TRUE(rec.sawExpression("n <= 7"));
    }
    const float red[3] = {1, 0, 0};
    tile->setFillColor(red, 7);  // ignored
    tile->setFillColor(red, 6);
    // Minus one is no colour value, so an ignored index is recognised by the buffer staying as it
    // was.
    float rgb[3] = {-1, -1, -1};
    tile->getFillColor(rgb, 7);
    EXPECT_EQ(rgb[0], -1.0f) << "index 7 is ignored";
    tile->getFillColor(rgb, 6);
    EXPECT_EQ(rgb[0], 1.0f);
    EXPECT_EQ(rgb[1], 0.0f);
}

TEST(HeeschBase, EdgeColourSlots) {
    auto tile = newBase();
    // Plain types: the smaller of an edge and its partner, a C edge itself.
    EXPECT_EQ(tile->getEdgeColorIndex(0), 0);
    EXPECT_EQ(tile->getEdgeColorIndex(2), 0);
    EXPECT_EQ(tile->getEdgeColorIndex(3), 1);
    // Type and partner change together, since a 2-fold edge is its own partner. The smaller of 3
    // and 3 then gives the edge a slot of its own, where it shared slot 1 before.
    tile->m_masterTile.edgeType[3] = k2FoldEdge;
    tile->m_masterTile.associatedEdge[3] = 3;
    EXPECT_EQ(tile->getEdgeColorIndex(3), 3);
    float rgb[3];
    tile->getEdgeColor(3, rgb);
    EXPECT_FLOAT_EQ(rgb[0], 0.9f);
    EXPECT_FLOAT_EQ(rgb[1], 0.9f);
    const float grey[3] = {0.5f, 0.5f, 0.5f};
    tile->setEdgeColor(1, grey);
    tile->getEdgeColor(1, rgb);
    EXPECT_EQ(rgb[2], 0.5f);

    // Mirror types take fixed slots from their type code.
    const struct {
        int code;
        int slots[6];
    } cases[] = {{3160, {0, 1, 1, 0, 0, 0}},
                 {4140, {0, 1, 0, 1, 0, 0}},
                 {6120, {0, 1, 2, 0, 2, 1}},
                 {6130, {0, 1, 1, 0, 1, 1}},
                 {3140, {0, 0, 0, 0, 0, 0}}};
    for (const auto& c : cases) {
        std::unique_ptr<MirrorCodeTile> m(new MirrorCodeTile(c.code));
        // Each row lists six slots, while the base tile has only four edges, so the count is
        // raised to cover them all.
        m->m_masterTile.numberEdges = 6;
        for (int e = 0; e < 6; e++) EXPECT_EQ(m->getEdgeColorIndex(e), c.slots[e]) << c.code << " edge " << e;
    }
}

TEST(HeeschBase, QuadrilateralRelations) {
    auto tile = newBase();
    const int types[4] = {k2FoldEdge, kGlideEdge, k2FoldEdge, kGlideEdge};
    const int partners[4] = {0, 3, 2, 1};
    // Gives edge 1 extra points, to show that setting new relations makes every edge straight
    // again.
    tile->m_masterTile.edgePointCount[1] = 7;
    tile->m_bGeometryChanged = 0;
    tile->setQuadrilateralRelations(4, types, partners);
    EXPECT_EQ(tile->m_bGeometryChanged, 1);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(tile->m_masterTile.edgeType[i], types[i]);
        EXPECT_EQ(tile->m_masterTile.associatedEdge[i], partners[i]);
        EXPECT_EQ(tile->m_masterTile.edgePointCount[i], 1);
    }
    AssertionRecorder rec;
    // Any edge count other than four is reported by an assertion.
    tile->setQuadrilateralRelations(3, types, partners);
    EXPECT_TRUE(rec.sawExpression("numEdges == 4"));
}

TEST(HeeschBase, SplitModeAddsTheDiagonal) {
    auto tile = newBase();
    tile->m_tileOffset = TilePoint{0.125f, 0.25f};
    tile->m_bGeometryChanged = 0;
    tile->toggleSplitMode();
    EXPECT_EQ(tile->m_bSplitMode, 1);
    EXPECT_EQ(tile->m_bGeometryChanged, 1);
    EXPECT_EQ(tile->m_splitOffset.h, 0.125f);
    EXPECT_EQ(tile->m_splitOffset.v, 0.25f);
    const CTileGeometry& t = tile->m_masterTile;
    // Slot 4 is not one of the tile's edges; it carries the split line as two points, from vertex
    // 0 to vertex 2. For the base square that is (-1, -1) to (1, 1).
    EXPECT_EQ(t.edgePointCount[4], 2);
    EXPECT_EQ(t.edges[4][0].h, t.edges[0][0].h);
    EXPECT_EQ(t.edges[4][1].h, t.edges[2][0].h);
    EXPECT_EQ(t.edges[4][1].v, t.edges[2][0].v);
    tile->m_bGeometryChanged = 0;
    tile->toggleSplitMode();
    EXPECT_EQ(tile->m_bSplitMode, 0);
    EXPECT_EQ(tile->m_bGeometryChanged, 1);

    auto triangle = newBase();
    // The diagonal from vertex 0 to vertex 2 only splits a shape with four vertices, so a triangle
    // is refused with an assertion.
    triangle->m_masterTile.numberEdges = 3;
    AssertionRecorder rec;
    triangle->toggleSplitMode();
    EXPECT_TRUE(rec.sawExpression("m_masterTile.numberEdges == 4"));
}

namespace {
// The hook is a plain function pointer without an argument, so the count has to live outside the
// function.
int releasedTrails = 0;
void countTrailRelease() { releasedTrails++; }
}  // namespace

TEST(HeeschBase, RestoreMorphSourceOnlyWhileMorphing) {
    auto tile = newBase();
    morphTrailReleaser = countTrailRelease;
    // Reset here because the counter outlives the test, which may be run repeatedly in one
    // process.
    releasedTrails = 0;
    tile->m_bGeometryChanged = 0;
    tile->restoreMorphSource();
    // Without a running morph the call does nothing: no trail is released and no redraw flag is
    // set.
    EXPECT_EQ(releasedTrails, 0);
    EXPECT_EQ(tile->m_bGeometryChanged, 0);

    tile->m_morphSource = tile->m_masterTile;
    tile->m_morphSource.edges[1][0] = TilePoint{0.5f, 0.5f};
    tile->m_morphSourceOffset = TilePoint{0.1f, 0.2f};
    tile->m_bMorphing = 1;
    tile->restoreMorphSource();
    // The hook is global, so it is cleared before later tests can reach this counter through it.
    morphTrailReleaser = nullptr;
    EXPECT_EQ(tile->m_bMorphing, 0);
    EXPECT_EQ(tile->m_bGeometryChanged, 1);
    EXPECT_EQ(tile->m_masterTile.edges[1][0].h, 0.5f);
    EXPECT_EQ(tile->m_tileOffset.v, 0.2f);
    EXPECT_EQ(releasedTrails, 1);
}

TEST(HeeschBase, BackupKeepsTheGlideAxis) {
    auto tile = newBase();
    tile->m_mainGlideAxisDirection = kXEqsYGlide;
    tile->backupKeyTile();
    // Both the shape and the axis are changed after the backup, since a shape restored with the
    // wrong axis would no longer fit its own glide edges.
    tile->m_masterTile.edges[0][0].h = 0.3f;
    tile->m_mainGlideAxisDirection = kYEqsZeroGlide;
    tile->restoreKeyTileBackup();
    EXPECT_EQ(tile->m_masterTile.edges[0][0].h, -1.0f);
    EXPECT_EQ(tile->m_mainGlideAxisDirection, kXEqsYGlide);
}

TEST(HeeschBase, SmallAccessors) {
    auto tile = newBase();
    EXPECT_FLOAT_EQ(CHeeschBase::degreesToRadians(180), 3.14159265f);
    EXPECT_FLOAT_EQ(CHeeschBase::degreesToRadians(-90), -1.5707964f);
    tile->setSpiralOrder(3, 2, 17);
    EXPECT_EQ(tile->getSpiralOrder(3, 2), 17);
    // Setting an entry also records its number as the last one used in the order.
    EXPECT_EQ(tile->m_lastOrderNumber, 17);
    tile->setSpiralOrder(225, 0, 5);  // outside the table: ignored
    // Reading outside the table gives 255 instead of touching memory beyond it.
    EXPECT_EQ(tile->getSpiralOrder(225, 0), 255);
    tile->setTessellationBounds(1, 2, 3, 4);
    float b[4];
    tile->getTessellationBounds(b);
    EXPECT_EQ(b[3], 4.0f);
    tile->m_editUndoTop = 3;
    tile->m_editRedoTop = 5;
    EXPECT_EQ(tile->getEditUndoCount(), 3);
    // Redo entries lie between the two tops, so 5 - 3 = 2.
    EXPECT_EQ(tile->getEditRedoCount(), 2);
    // The tops were set without real stack entries behind them, so they go back to zero before the
    // tile is destroyed.
    tile->m_editUndoTop = tile->m_editRedoTop = 0;
    TilePoint v;
    tile->getVertex(v, 2);
    EXPECT_EQ(v.h, 1.0f);
    EXPECT_EQ(v.v, 1.0f);
    // The three numbers are vertex indices. The line runs from vertex 1 at (1, -1) to vertex 3 at
    // (-1, 1), and the third point is vertex 0 at (-1, -1).
    tile->m_mirrorVertex[0] = 1;
    tile->m_mirrorVertex[1] = 3;
    tile->m_mirrorVertex[2] = 0;
    TilePoint p0, p1, p2;
    tile->getMirrorLine(p0, p1, p2);
    EXPECT_EQ(p0.h, 1.0f);
    EXPECT_EQ(p1.h, -1.0f);
    EXPECT_EQ(p1.v, 1.0f);
    EXPECT_EQ(p2.v, -1.0f);
    tile->getSecondMirrorLine(p0, p1, p2);
    EXPECT_EQ(p0.v, -1.0f);
    EXPECT_TRUE(tile->canEditEdge(2));
    Matrix3x3 m;
    tile->copyEdgeTransform(1, m);
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[2], 0.0f);
}

TEST(HeeschBase, DestructionFreesWhatTheTileOwns) {
    // Under the sanitizer build a leak here fails the run.
    CHeeschBase* tile = new CHeeschBase;
    for (int i = 0; i < 3; i++) {
        // The snapshot and both of its arrays pass to the tile with this entry, so the test must
        // not free them itself.
        CTileSnapshot* s = new CTileSnapshot;
        s->points = new TilePoint[4];
        s->types = new uint8_t[4];
        tile->m_editStack[i].snapshot = s;
    }
    // Entry 0 is now an undo step and entries 1 and 2 are redo steps. A destructor that stopped at
    // the undo top would leak the last two.
    tile->m_editUndoTop = 1;
    tile->m_editRedoTop = 3;  // redo entries own their snapshots too
    tile->m_pVertexOrder = new CVertexOrder(6);
    tile->m_dotToDotOffsets = new TilePoint[12];
    tile->m_numDotToDotOffsets = 12;
    delete tile;
}
