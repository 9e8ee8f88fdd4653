// The triangle types CCC, C4C4C, GGC, C6C6C and C3C3C: their vertex rules,
// blocks, colours, repeat cell and glide axes.  The table tests shared with
// the other turning types (construction, lattice, tiling after edits,
// records) are in turning_types_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/DesignScreenState.h"
#include "support/TilingCheck.h"
#include "tile/TurningTypesTestHelpers.h"

using namespace turning_test;

namespace {

// Sets the generic test flag for the life of the object.
class GenericTestFlag {
public:
    // The old value is saved in the initialiser, before the body overwrites the global; the
    // destructor puts it back even when a failed ASSERT leaves the test early.
    explicit GenericTestFlag(bool on) : saved_(genericTestFlag) { genericTestFlag = on; }
    ~GenericTestFlag() { genericTestFlag = saved_; }

private:
    bool saved_;
};

}  // namespace

// Writes the same triangle once for each selected edge and expects the vertices back with
// tolerance 0: deriving this type moves no vertex, whichever one counts as just edited.
TEST(CCC, AnyTriangleIsACCCTile) {
    auto tile = make(3020);
    const TilePoint triangle[3] = {{0.31f, 0.28f}, {0.72f, 0.41f}, {0.45f, 0.69f}};
    for (int s = 0; s < 3; s++) {
        for (int i = 0; i < 3; i++) tile->m_masterTile.edges[i][0] = triangle[i];
        tile->m_selectedEdge = s;
        tile->m_bGeometryChanged = 1;
        tile->updateTile();
        for (int i = 0; i < 3; i++) EXPECT_TRUE(near(V(*tile, i), triangle[i], 0)) << i;
        EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
    }
}

TEST(CCC, RepeatParallelogramIsHalfTheCellFromV0) {
    PickDistance pick(0.004f);
    auto tile = make(3020);
    ASSERT_TRUE(dragVertex(*tile, 2, 0.03f, -0.02f));
    TilePoint k[4];
    ASSERT_TRUE(tile->getRepeatParallelogram(k));
    TilePoint l1, l2;
    latticeVectors(*tile, l1, l2);
    EXPECT_TRUE(near(k[0], V(*tile, 0), 0));
    EXPECT_TRUE(near(k[1], V(*tile, 1)));
    EXPECT_TRUE(near(sub(k[2], k[1]), TilePoint{l2.h / 2, l2.v / 2}));
    EXPECT_TRUE(near(sub(k[3], k[0]), TilePoint{l2.h / 2, l2.v / 2}));
    // One tile's area: the cell holds two copies.
    EXPECT_NEAR(std::fabs(cross(sub(k[1], k[0]), sub(k[3], k[0]))), vertexArea(*tile), 1e-6);
}

TEST(CCC, LatticeVectorsAreTheSidesFromV0) {
    PickDistance pick(0.004f);
    auto tile = make(3020);
    ASSERT_TRUE(dragVertex(*tile, 1, 0.02f, 0.03f));
    TilePoint l1, l2;
    latticeVectors(*tile, l1, l2);
    EXPECT_TRUE(near(l1, sub(V(*tile, 1), V(*tile, 0)), 0));
    EXPECT_TRUE(near(l2, sub(V(*tile, 2), V(*tile, 0)), 0));
}

// V2 must keep a 90 degree corner with equal legs. One vertex follows the drag and the third stays
// exactly put: dragging V2 moves V1 and leaves V0, while dragging V0 or V1 leaves V2.
TEST(C4C4C, RightAngleStaysAtV2) {
    PickDistance pick(0.004f);
    for (int dragged = 0; dragged < 3; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(3030);
        const TilePoint before[3] = {V(*tile, 0), V(*tile, 1), V(*tile, 2)};
        ASSERT_TRUE(dragVertex(*tile, dragged, 0.02f, -0.015f));
        EXPECT_NEAR(angleAt(V(*tile, 0), V(*tile, 2), V(*tile, 1)), 90, 1e-3);
        EXPECT_NEAR(length(sub(V(*tile, 0), V(*tile, 2))), length(sub(V(*tile, 1), V(*tile, 2))),
                    1e-5);
        // Dragging V1 moves V0; dragging V0 or V2 moves V1.
        const int follower = dragged == 1 ? 0 : 1;
        for (int i = 0; i < 3; i++) {
            if (i != dragged && i != follower) {
                EXPECT_TRUE(near(V(*tile, i), before[i], 0)) << i;
            }
        }
        EXPECT_FALSE(near(V(*tile, follower), before[follower]));
    }
}

// Copies come in pairs: 2q turns by 90q degrees about V1, and 2q + 1 adds a half turn about the
// middle of edge 0 before that turn. For q = 1 these are copies 2 and 3, both built on the 90
// degree turn.
TEST(C4C4C, EightCopiesAboutV1) {
    auto tile = make(3030);
    tile->updateTile();
    TilePoint centre;
    tile->getTileCenter(centre);
    EXPECT_TRUE(near(centre, V(*tile, 1), 0));
    for (int q = 0; q < 4; q++) {
        Matrix3x3 turnCopy, withHalfTurn;
        tile->getCopyTransform(turnCopy, 2 * q);
        tile->getCopyTransform(withHalfTurn, 2 * q + 1);
        EXPECT_TRUE(near(apply(turnCopy, V(*tile, 1)), V(*tile, 1)));
        EXPECT_NEAR(angleDifference(turningAngle(turnCopy), 90.0 * q), 0, 1e-3);
        // The odd copy is the even one after the half turn across edge 0.
        const TilePoint c0 = mid(V(*tile, 0), V(*tile, 1));
        EXPECT_TRUE(near(apply(withHalfTurn, V(*tile, 0)), apply(turnCopy, V(*tile, 1))));
        EXPECT_TRUE(near(apply(withHalfTurn, c0), apply(turnCopy, c0)));
    }
}

// Each row lists the colours expected for copies 0 to 7. With four colours the flag changes the
// pattern: off, the colour is copy % 4, so copy 5 gets 1; on, it is 2 * (copy / 4) + copy % 2, so
// copy 5 gets 3. Three colours are refused, and the tile ends with two.
TEST(C4C4C, ColoursWithAndWithoutTheGenericTestFlag) {
    const struct {
        bool flag;
        int n;
        bool accepted;
        int colours[8];
    } cases[] = {
        {false, 4, true, {0, 1, 2, 3, 0, 1, 2, 3}},  {true, 4, true, {0, 1, 0, 1, 2, 3, 2, 3}},
        {false, 3, false, {0, 1, 0, 1, 0, 1, 0, 1}}, {true, 3, false, {0, 1, 0, 1, 0, 1, 0, 1}},
        {true, 2, true, {0, 1, 0, 1, 0, 1, 0, 1}},   {false, 1, true, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + (c.flag ? " flag" : ""));
        // Set before the tile is made, so that construction and colouring both see the flag.
        GenericTestFlag flag(c.flag);
        auto tile = make(3030);
        EXPECT_EQ(tile->setNumberColors(c.n), c.accepted);
        EXPECT_EQ(tile->m_numberColors, c.accepted ? c.n : 2);
        EXPECT_EQ(tile->m_numTilesNeeded, 8);
        for (int i = 0; i < 8; i++) EXPECT_EQ(tile->m_copyColor[i], c.colours[i]) << i;
    }
}

// V0 and V2 share one h, so edge 2 is vertical, and V1 is equally far from both, which puts it on
// the horizontal bisector.
TEST(GGC, BaseLiesAlongTheGlideAxisAndApexOnItsBisector) {
    PickDistance pick(0.004f);
    for (int dragged = 0; dragged < 3; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(3040);
        ASSERT_TRUE(dragVertex(*tile, dragged, 0.02f, 0.017f));
        const TilePoint v0 = V(*tile, 0), v1 = V(*tile, 1), v2 = V(*tile, 2);
        EXPECT_NEAR(v0.h, v2.h, 1e-6);  // glide axis code 0: vertical
        EXPECT_NEAR(length(sub(v1, v0)), length(sub(v1, v2)), 1e-5);
        EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
    }
}

// Writes the point directly, so the expected numbers follow from V1 at (0.72, 0.46). V0 keeps v =
// 0.326795 and V2 mirrors it to 0.92 - 0.326795 = 0.593205; their mean is 0.46, so V1 keeps its
// place.
TEST(GGC, DraggedApexSwingsV2AcrossTheAxisThroughIt) {
    auto tile = make(3040);
    tile->updateTile();
    tile->m_masterTile.edges[1][0] = TilePoint{0.72f, 0.46f};
    tile->m_selectedEdge = 1;
    tile->m_selectedPoint = 0;
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    // V2 first mirrors V0 in the horizontal line through V1 (the axis
    // across the glide direction), then V0 comes onto V2's vertical line and
    // V1 onto the bisector.
    EXPECT_POINT_NEAR(V(*tile, 2), 0.4f, 2 * 0.46f - 0.326795f, 1e-5);
    EXPECT_POINT_NEAR(V(*tile, 0), 0.4f, 0.326795f, 1e-5);
    EXPECT_NEAR(V(*tile, 1).v, (V(*tile, 0).v + V(*tile, 2).v) / 2, 1e-5);
    EXPECT_NEAR(V(*tile, 1).h, 0.72f, 1e-6);
}

// The axes are perpendicular, and the offset of each equals the run of the other. With V0 at (0.4,
// 0.33) and V1 at (0.72, 0.46), axis 0 would lie at h = 0.56, run 0.13 in v and have the offset
// (0.32, 0).
TEST(GGC, TwoGlideAxes) {
    PickDistance pick(0.004f);
    auto tile = make(3040);
    ASSERT_TRUE(dragVertex(*tile, 1, 0.03f, 0.01f));
    TilePoint starts[4], ends[4], offsets[4];
    ASSERT_EQ(tile->getGlideAxes(starts, ends, offsets), 2);
    const TilePoint v0 = V(*tile, 0), v1 = V(*tile, 1), v2 = V(*tile, 2);
    // Axis 0 runs vertically, halfway between V0 and V1.
    EXPECT_NEAR(starts[0].h, (v0.h + v1.h) / 2, 1e-5);
    EXPECT_NEAR(ends[0].h, starts[0].h, 1e-6);
    EXPECT_NEAR(ends[0].v - starts[0].v, v1.v - v0.v, 1e-5);
    // Its offset is the part of V1 - V0 across the axis.
    EXPECT_POINT_NEAR(offsets[0], v1.h - v0.h, 0.0f, 1e-5);
    // Axis 1 crosses it from a quarter of the way up edge 2.
    EXPECT_POINT_NEAR(starts[1], v0.h + (v2.h - v0.h) / 4, v0.v + (v2.v - v0.v) / 4, 1e-6);
    EXPECT_TRUE(near(sub(ends[1], starts[1]), offsets[0]));
    EXPECT_TRUE(near(offsets[1], sub(ends[0], starts[0])));
}

// The dragged vertex lands where it was put, and the others give way to keep three equal sides. V1
// stays a fixed point of all six copies, even when it was the vertex dragged.
TEST(C6C6C, StaysEquilateralWithSixCopiesAboutV1) {
    PickDistance pick(0.004f);
    for (int dragged = 0; dragged < 3; dragged++) {
        SCOPED_TRACE(dragged);
        auto tile = make(3060);
        const TilePoint before = V(*tile, dragged);
        ASSERT_TRUE(dragVertex(*tile, dragged, -0.02f, 0.015f));
        const double side = length(sub(V(*tile, 1), V(*tile, 0)));
        EXPECT_NEAR(length(sub(V(*tile, 2), V(*tile, 1))), side, 1e-5);
        EXPECT_NEAR(length(sub(V(*tile, 0), V(*tile, 2))), side, 1e-5);
        EXPECT_TRUE(near(V(*tile, dragged), TilePoint{before.h - 0.02f, before.v + 0.015f}));
        TilePoint centre;
        tile->getTileCenter(centre);
        EXPECT_TRUE(near(centre, V(*tile, 1), 0));
        for (int k = 0; k < 6; k++) {
            Matrix3x3 m;
            tile->getCopyTransform(m, k);
            EXPECT_TRUE(near(apply(m, V(*tile, 1)), V(*tile, 1)));
        }
    }
}

// The order of the checks matters: make leaves V2 at its stored (0.7, 0.6), and asking for the
// lattice vectors is what moves it to its derived place.
TEST(C3C3C, FirstDerivationPlacesV2) {
    auto tile = make(3070);
    EXPECT_POINT_NEAR(V(*tile, 2), 0.7f, 0.6f, 0);
    TilePoint l1, l2;
    latticeVectors(*tile, l1, l2);  // the first reader derives the tile
    EXPECT_POINT_NEAR(V(*tile, 2), 0.789002f, 0.547997f, 2e-6);
    EXPECT_NEAR(length(sub(V(*tile, 0), V(*tile, 1))), length(sub(V(*tile, 2), V(*tile, 1))), 1e-6);
    EXPECT_NEAR(angleAt(V(*tile, 0), V(*tile, 1), V(*tile, 2)), 120, 1e-3);
}

TEST(C3C3C, DraggedV2MovesV0) {
    PickDistance pick(0.004f);
    auto tile = make(3070);
    // Derives the tile first, so that V1 is recorded and the drag begins from settled vertices.
    tile->updateTile();
    const TilePoint v1 = V(*tile, 1);
    ASSERT_TRUE(dragVertex(*tile, 2, 0.01f, 0.02f));
    EXPECT_TRUE(near(V(*tile, 1), v1, 0));
    EXPECT_TRUE(near(V(*tile, 0), turn(V(*tile, 2), v1, 120)));
}

// Reversing the winding flips sigma and with it every turn except the half turn: copy 1 turns by
// -120 degrees when clockwise and by 120 otherwise. The corner at V1 is 120 degrees, so copies 1
// and 2 close the circle there with the tile itself.
TEST(C3C3C, CopiesTurnAboutTheThreeVerticesAndAcrossEdge2) {
    for (int winding : {1, 0}) {
        SCOPED_TRACE(winding);
        auto tile = make(3070);
        tile->m_bClockwiseWinding = (uint8_t)winding;
        tile->updateTile();
        const int sigma = winding ? -1 : 1;
        const struct {
            int copy;
            int centre;  // vertex fixed by the copy, -1 for the half turn
            double angle;
        } cases[] = {{1, 1, sigma * 120.0},
                     {2, 1, -sigma * 120.0},
                     {3, 2, -sigma * 60.0},
                     {4, 0, sigma * 60.0},
                     {5, -1, 180}};
        for (const auto& c : cases) {
            Matrix3x3 m;
            tile->getCopyTransform(m, c.copy);
            // A half turn fixes the midpoint of edge 2 instead of a vertex; the fixed point and
            // the angle together determine each turn.
            const TilePoint fixed =
                c.centre >= 0 ? V(*tile, c.centre) : mid(V(*tile, 2), V(*tile, 0));
            EXPECT_TRUE(near(apply(m, fixed), fixed)) << c.copy;
            EXPECT_NEAR(angleDifference(turningAngle(m), c.angle), 0, 1e-3) << c.copy;
        }
        EXPECT_TRUE(testing_support::tilingIsSound(*tile, viewOffTheGrid()));
    }
}

TEST(C3C3C, OnlyOneOrSixColours) {
    // Tries counts on both sides of the accepted ones, with a new tile each time so that an
    // earlier count cannot affect the next answer.
    for (int n = 0; n <= 7; n++) {
        auto tile = make(3070);
        EXPECT_EQ(tile->setNumberColors(n), n == 1 || n == 6) << n;
    }
}
