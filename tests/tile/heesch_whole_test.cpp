// Whole-tile operations: move, centre, scale, turn, flip and clone, and the
// transforms of whole records.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EditTestHelpers.h"
#include "TestTiles.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TestSupport.h"
#include "support/TilingCheck.h"

using namespace edit_test;

namespace {

// Drives whole-tile edits on freshly made tiles and compares the geometry, the returned matrix and
// the undo stack with values worked out by hand. The usual path is to make a tile, call
// updateTile, capture its state, apply one operation, and then compare the new state with the
// captured one or with an independently built transform. Edits that write straight into
// m_masterTile set m_bGeometryChanged before updateTile. Scale steps also count in undo_order,
// which is shared between tiles, so tests that build several tiles in a loop clear it between
// them.
class WholeTileEditing : public EditFixture {};

TEST_F(WholeTileEditing, TurnsOfAGlideTypeGoByEighthsAndStepTheGlideAxis) {
    struct Case {
        int degrees;
        bool turns;
        int applied;
        int glideAfter;
    };
    // 0 -> 3 -> 1 -> 2 -> 0 per eighth.
    const Case cases[] = {{30, true, 45, 3}, {10, false, 0, 0}, {-45, true, 315, 2},
                          {90, true, 90, 1}, {350, true, 360, 0}};
    // The requested angle goes to the nearest eighth: 30 becomes 45, 10 becomes nothing, 350
    // becomes 360. A turn of -45 is applied as 315, which is seven eighths, so the axis code steps
    // 0, 3, 1, 2, 0, 3, 1, 2 and ends at 2. Eight eighths bring it back to 0, yet that full turn
    // still counts as a turn and leaves a task.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        test_tiles::SquareGTGT tile;
        tile.updateTile();
        const TileState before = capture(tile);
        TilePoint centre;
        tile.getCopyCentroid(centre, 0);
        Matrix3x3 m;
        EXPECT_EQ(tile.rotateTile(c.degrees, m, true, false), c.turns);
        EXPECT_EQ(tile.m_mainGlideAxisDirection, c.glideAfter);
        // A turn that rounds to zero is a refusal: the tile stays as captured and no task is
        // pushed, so there is nothing further to check for this case.
        if (!c.turns) {
            EXPECT_TRUE(sameState(capture(tile), before, 0));
            EXPECT_EQ(tile.getEditUndoCount(), 0);
            continue;
        }
        CEditTask task;
        ASSERT_TRUE(tile.getEditTask(0, task));
        EXPECT_EQ(task.desc, 6);
        // The task keeps the rounded angle, not the one asked for, together with the axis code
        // from before the turn. The tile itself already holds the new code here.
        EXPECT_EQ(task.pointNum, c.applied);
        EXPECT_EQ(task.mGldir, 0);
        Matrix3x3 r;
        makeRotation(r, (float)c.applied, centre);
        // The expected place comes from the vertex captured before the turn and from the centroid
        // read before it. Reading either one afterwards would compare the turned tile with itself.
        TilePoint v0 = before.points[0];
        transformPoint(r, v0);
        tile.updateTile();
        EXPECT_NEAR(vertex(tile, 0).h, v0.h, 1e-5);
        EXPECT_NEAR(vertex(tile, 0).v, v0.v, 1e-5);
    }
}

TEST_F(WholeTileEditing, ATypeWithoutAGlideAxisTurnsByTheExactAngle) {
    auto tile = make(4020);
    tile->updateTile();
    TilePoint centre;
    tile->getCopyCentroid(centre, 0);
    const TilePoint v1 = vertex(*tile, 1);
    Matrix3x3 m, r;
    ASSERT_TRUE(tile->rotateTile(17, m, false, false));
    // No rounding takes place here, so the returned matrix has to equal a plain rotation by 17
    // degrees about the centroid read before the turn.
    makeRotation(r, 17, centre);
    TilePoint expected = v1;
    transformPoint(r, expected);
    EXPECT_NEAR(vertex(*tile, 1).h, expected.h, 1e-6);
    EXPECT_NEAR(vertex(*tile, 1).v, expected.v, 1e-6);
    EXPECT_TRUE(matricesNearlyEqual(m, r, 1e-6f));
    EXPECT_EQ(tile->getEditUndoCount(), 0) << "no task asked for";
}

TEST_F(WholeTileEditing, AnAnimatedTurnIsCarriedOutByTheStack) {
    auto tile = make(4010);
    tile->updateTile();
    Matrix3x3 m;
    ASSERT_TRUE(tile->rotateTile(90, m, true, false));
    // An immediate turn supplies the reference state. It is then undone, so that the animated turn
    // starts from the same tile and must end in the same place.
    const TileState turned = capture(*tile);
    ASSERT_TRUE(tile->undoEditTask(true));
    ASSERT_TRUE(tile->rotateTile(90, m, true, true));
    EXPECT_EQ(tile->getEditUndoCount(), 1);
    // The undone first turn could have stayed behind as a redo entry. The new turn has to leave
    // one undo task and no redo task, even while the animation is still running.
    EXPECT_EQ(tile->getEditRedoCount(), 0);
    EXPECT_TRUE(tile->isEditStackAnimating()) << "the stack turns the tile again, animated";
    EXPECT_EQ(runAnimation(*tile), 100);
    EXPECT_EQ(tile->getEditUndoCount(), 1);
    EXPECT_TRUE(sameState(capture(*tile), turned));
}

TEST_F(WholeTileEditing, FlippingTwiceRestoresTheTileAndItsWinding) {
    for (bool animate : {false, true}) {
        for (bool vertical : {true, false}) {
            auto tile = make(4040);
            ASSERT_TRUE(tile);
            // A second point on edge 0 makes the flips carry more than the four vertices. Because
            // the record is written directly, the changed flag is set by hand before the update.
            tile->m_masterTile.edgePointCount[0] = 2;
            tile->m_masterTile.edges[0][1] = {0.5f, 0.32f};
            tile->m_bGeometryChanged = 1;
            tile->updateTile();
            const TileState before = capture(*tile);
            Matrix3x3 m;
            tile->flipTile(vertical, m, animate);
            runAnimation(*tile);
            // One reflection reverses the winding, and the second one restores it. The tiling has
            // to be sound in the reversed state too, not only after the return.
            EXPECT_NE(tile->m_bClockwiseWinding, before.winding);
            EXPECT_TRUE(testing_support::tilingIsSound(*tile));
            tile->flipTile(vertical, m, animate);
            runAnimation(*tile);
            EXPECT_TRUE(sameState(capture(*tile), before)) << vertical << animate;
            // The second flip is an edit of its own and does not cancel the first, so two tasks
            // remain although the tile is back where it began.
            EXPECT_EQ(tile->getEditUndoCount(), 2);
        }
    }
}

TEST_F(WholeTileEditing, ScalingThatLeavesTheSquareIsCentredOrRefused) {
    auto tile = make(4010);
    // Vertex 0 at (0.1, 0.1): doubled about the centroid it leaves the square,
    // but the doubled tile (0.6 wide) fits once centred.
    tile->m_masterTile.edges[0][0] = {0.1f, 0.1f};
    tile->m_masterTile.edges[1][0] = {0.4f, 0.1f};
    tile->m_masterTile.edges[2][0] = {0.4f, 0.4f};
    tile->m_masterTile.edges[3][0] = {0.1f, 0.4f};
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    Matrix3x3 m;
    // The centroid is (0.25, 0.25), so doubling in place would run from -0.05 to 0.55 on both
    // axes. Centred, the same tile runs from 0.2 to 0.8 and is accepted.
    ASSERT_TRUE(tile->scaleTile(2, m, false));
    float b[4];
    tile->updateTile();
    tile->getCopyBounds(0, b);
    EXPECT_NEAR(b[2] - b[0], 0.6f, 1e-5);
    EXPECT_NEAR((b[0] + b[2]) / 2, 0.5f, 1e-5);
    EXPECT_NEAR((b[1] + b[3]) / 2, 0.5f, 1e-5);
    // The matrix carries the old tile onto the new one.
    TilePoint v0{0.1f, 0.1f};
    // The matrix has to include the centring shift as well as the scale: (0.1, 0.1) goes to -0.05
    // by scaling and on to 0.2 by the shift of 0.25.
    transformPoint(m, v0);
    EXPECT_NEAR(v0.h, vertex(*tile, 0).h, 1e-5);

    const TileState before = capture(*tile);
    EXPECT_FALSE(tile->scaleTile(2, m, false)) << "1.2 wide does not fit";
    EXPECT_TRUE(sameState(capture(*tile), before, 0));
    // A refused scale must not leave an edit snapshot marked as valid.
    EXPECT_FALSE(tile->m_bSnapshotValid);
}

// ---- scale steps (the arrow keys) ------------------------------------------------

// Every point of the key tile relative to the mean of its vertices, divided
// by `size`: the tile's shape whatever its size.
std::vector<TilePoint> shapeOf(CHeeschBase& tile, float size) {
    // The update comes first so that dependent edges are in place before the mean and the points
    // are read.
    tile.updateTile();
    const TilePoint c = CHeeschBase::getTileCentroid(tile.m_masterTile);
    std::vector<TilePoint> out;
    const CTileGeometry& t = tile.m_masterTile;
    for (int e = 0; e < t.numberEdges; e++)
        for (int j = 0; j < t.edgePointCount[e]; j++)
            out.push_back(TilePoint{(t.edges[e][j].h - c.h) / size, (t.edges[e][j].v - c.v) / size});
    return out;
}

// Scale steps until `presses` were tried; answers how many were taken.
int pressScale(CHeeschBase& tile, float factor, int presses) {
    // A refused step does not end the loop. The count therefore gives the steps accepted out of
    // all the presses, not the position of the first refusal.
    int taken = 0;
    for (int i = 0; i < presses; i++)
        if (tile.scaleTileStep(factor)) taken++;
    return taken;
}

TEST_F(WholeTileEditing, ShrinkingStopsAtTheSmallestDragAreaWithTheShapeKeptInEveryType) {
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const int code = getHeeschTypeInfo(i)->code;
        SCOPED_TRACE(code);
        auto tile = make(code);
        ASSERT_TRUE(tile);
        tile->updateTile();
        const std::vector<TilePoint> shape0 = shapeOf(*tile, 1);
        const int taken = pressScale(*tile, 0.96f, 1000);
        EXPECT_GT(taken, 5);
        EXPECT_EQ(tile->getEditUndoCount(), taken) << "one task per step taken";
        EXPECT_EQ(undo_order.getTop(), taken);
        // Small, but not below what a drag may leave; one step more would be.
        EXPECT_TRUE(tile->hasEnoughArea());
        // A step multiplies the area by 0.96 * 0.96 = 0.9216, so a doubled area under 0.02 /
        // 0.9216, about 0.0217, would drop below 0.02 at the next step. A square of side 0.3
        // starts at 0.18, reaches about 0.0215 after 26 steps and would reach 0.0199 with one
        // more.
        EXPECT_LT(std::fabs(tile->getVertexPolygonArea()) * 2, 0.02 / (0.96 * 0.96));
        EXPECT_FALSE(tile->isOutlineSelfIntersecting());
        // The same shape, only smaller.
        const std::vector<TilePoint> shape = shapeOf(*tile, std::pow(0.96f, (float)taken));
        // The sizes must agree before the loop indexes both lists. Scaling may not add or drop
        // points.
        ASSERT_EQ(shape.size(), shape0.size());
        for (size_t k = 0; k < shape.size(); k++) {
            EXPECT_NEAR(shape[k].h, shape0[k].h, 1e-4) << "point " << k;
            EXPECT_NEAR(shape[k].v, shape0[k].v, 1e-4) << "point " << k;
        }
        // The order stack outlives the tile, so without this the next type's comparison of its top
        // with the steps taken would start too high.
        undo_order.clearUndoStack();
    }
}

TEST_F(WholeTileEditing, ScaleStepsAreUndoneExactlyAndRedoneInOrder) {
    struct Case {
        int code;
        float factor;
        int presses;
    };
    // A square, a type with a glide axis, a hexagon; shrinking and growing.
    const Case cases[] = {{4040, 0.96f, 100}, {4010, 1.02f, 100}, {4050, 0.96f, 20},
                          {6010, 0.96f, 100}, {6010, 1.02f, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " x" << c.factor);
        undo_order.clearUndoStack();
        auto tile = make(c.code);
        ASSERT_TRUE(tile);
        // An older edit below the scale steps.
        tile->updateTile();
        Matrix3x3 m;
        // The flip puts a different kind of task under the scale steps. Undoing exactly as many
        // steps as were taken must stop above it, with one task left.
        tile->flipTile(true, m, false);
        const TileState flipped = capture(*tile);
        const int taken = pressScale(*tile, c.factor, c.presses);
        ASSERT_GT(taken, 0);
        const TileState scaled = capture(*tile);
        for (int k = 0; k < taken; k++) ASSERT_TRUE(tile->undoEditTask(false));
        EXPECT_TRUE(sameState(capture(*tile), flipped, 0)) << "the steps undone, the flip not";
        EXPECT_EQ(tile->getEditUndoCount(), 1);
        // Redoing the same number of steps has to lead back through each size to the captured end
        // state.
        for (int k = 0; k < taken; k++) ASSERT_TRUE(tile->redoEditTask(false));
        EXPECT_TRUE(sameState(capture(*tile), scaled));
    }
}

TEST_F(WholeTileEditing, GrowingStopsAtTheAllowedAreaAndARefusedStepChangesNothing) {
    auto tile = make(4040);
    tile->updateTile();
    const int taken = pressScale(*tile, 1.02f, 1000);
    EXPECT_GT(taken, 0);
    EXPECT_TRUE(tile->isInsideAllowedArea());
    const TileState grown = capture(*tile);
    const int undoTop = undo_order.getTop();
    // After 1000 presses the tile is at its limit, so this step must fail without touching the
    // tile, the undo order or the snapshot flag.
    EXPECT_FALSE(tile->scaleTileStep(1.02f));
    EXPECT_TRUE(sameState(capture(*tile), grown, 0));
    EXPECT_EQ(undo_order.getTop(), undoTop);
    EXPECT_FALSE(tile->m_bSnapshotValid);
    // Factors that cannot give a usable step are refused: zero, a negative value, NaN and
    // infinity, and also 1, which would leave the size unchanged.
    for (float bad : {0.0f, -0.5f, 1.0f, std::nanf(""), INFINITY}) {
        EXPECT_FALSE(tile->scaleTileStep(bad)) << bad;
        EXPECT_TRUE(sameState(capture(*tile), grown, 0)) << bad;
    }
    EXPECT_EQ(undo_order.getTop(), undoTop);
}

TEST_F(WholeTileEditing, AScaleTaskWithoutItsSnapshotIsPassedOver) {
    auto tile = make(4040);
    tile->updateTile();
    ASSERT_TRUE(tile->scaleTileStep(0.96f));
    ASSERT_TRUE(tile->scaleTileStep(0.96f));
    const TileState twice = capture(*tile);
    tile->freeTaskSnapshots(1, 2);
    // Both calls still answer true, so the stack moves past the task, but the tile keeps the size
    // it had after the two steps.
    EXPECT_TRUE(tile->undoEditTask(false));
    EXPECT_TRUE(sameState(capture(*tile), twice, 0));
    EXPECT_TRUE(tile->redoEditTask(false));
    EXPECT_TRUE(sameState(capture(*tile), twice, 0));
}

TEST_F(WholeTileEditing, MovingIsRefusedOutsideTheAllowedArea) {
    auto tile = make(4010);
    tile->updateTile();
    // Vertex 1 starts at 0.65, so this move puts it exactly on 1.0. The border itself is allowed,
    // and a further 0.01 is not.
    EXPECT_TRUE(tile->moveTileBy(0.35f, 0));
    EXPECT_NEAR(vertex(*tile, 1).h, 1.0f, 1e-6);
    const TileState before = capture(*tile);
    EXPECT_FALSE(tile->moveTileBy(0.01f, 0));
    EXPECT_TRUE(sameState(capture(*tile), before));
}

TEST_F(WholeTileEditing, CentringAsATaskIsAnimatedAndUndoneToTheShapeBeforeIt) {
    // A tile whose shape came from elsewhere (as from a file): the edit
    // snapshot still holds the constructor's square.
    auto tile = make(4010);
    tile->saveEditSnapshot();
    tile->discardEditSnapshot();
    // Source and destination are the same record, so the shift has to work in place.
    tile->translateTile(&tile->m_masterTile, &tile->m_masterTile, 0.2f, 0.1f);
    tile->m_masterTile.edges[2][0].h += 0.05f;
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    const TileState loaded = capture(*tile);
    const float unit[4] = {0, 0, 1, 1};
    TilePoint shift;
    tile->centerTileInRect(unit, shift, true);
    // Moving vertex 2 by 0.05 widens the bounds on one side only, which shifts their middle by
    // another 0.025 beyond the 0.2 of the translation.
    EXPECT_NEAR(shift.h, -0.2f - 0.025f, 1e-5);
    EXPECT_NEAR(shift.v, -0.1f, 1e-5);
    // The number of animation steps is the length of the shift times 250, cut to an integer: about
    // 0.2462 * 250 = 61.6 gives 61.
    EXPECT_EQ(runAnimation(*tile), (int)(std::sqrt(shift.h * shift.h + shift.v * shift.v) * 250));
    float b[4];
    tile->updateTile();
    tile->getCopyBounds(0, b);
    EXPECT_NEAR((b[0] + b[2]) / 2, 0.5f, 1e-5);
    ASSERT_TRUE(tile->undoEditTask(true));
    // The undo has to return to the loaded shape. Falling back on the stale snapshot would bring
    // up the constructor's square instead.
    EXPECT_TRUE(sameState(capture(*tile), loaded));
}

TEST_F(WholeTileEditing, CloneIsANewTileOfTheSameTypeAndShape) {
    auto tile = make(4030);
    tile->m_masterTile.edges[1][0].h += 0.02f;
    tile->m_tileOffset = {0.1f, 0.2f};
    tile->m_bGeometryChanged = 1;
    std::unique_ptr<CHeeschBase> copy(tile->cloneTile());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), tile.get());
    EXPECT_EQ(copy->getTileType(), 4030);
    EXPECT_TRUE(sameState(capture(*copy), capture(*tile), 0));
    test_tiles::SquareGTGT unknownToTheFactory;
    std::unique_ptr<CHeeschBase> none(unknownToTheFactory.cloneTile());
    std::unique_ptr<CHeeschBase> built(createHeeschTile(4060));
    // Only agreement is asked for: the clone is null exactly when the factory gives null for type
    // 4060, so the check holds whether or not that type can be made.
    EXPECT_EQ(none == nullptr, built == nullptr) << "made through the factory";
}

TEST_F(WholeTileEditing, DisplacementsSnapToEightDirections) {
    struct Case {
        float dh, dv, h, v;
    };
    // In the diagonal rows both parts get the length 1.2 and keep their signs. At a ratio of 1.6
    // the result is already vertical, and at 0.4 it is horizontal. The last two rows have a
    // horizontal part of zero or almost zero, where a ratio of the parts would be undefined or
    // huge.
    const Case cases[] = {{1, 1.2f, 1.2f, 1.2f}, {1, 1.6f, 0, 1.6f}, {1, 0.4f, 1, 0},
                          {-1, 1.2f, -1.2f, 1.2f}, {0, 0.3f, 0, 0.3f}, {5e-7f, 0.3f, 0, 0.3f}};
    auto tile = make(4010);
    for (const Case& c : cases) {
        TilePoint p{2 + c.dh, 3 + c.dv};
        tile->snapToEightDirections(2, 3, p);
        EXPECT_NEAR(p.h - 2, c.h, 1e-5) << c.dh << ", " << c.dv;
        EXPECT_NEAR(p.v - 3, c.v, 1e-5) << c.dh << ", " << c.dv;
    }
}

TEST_F(WholeTileEditing, DisplacementsAreConstrainedAcrossTheGlideAxis) {
    struct Case {
        int axis;
        float dh, dv, h, v;
    };
    // Axis 0 keeps the horizontal part and axis 1 the vertical one. Axes 3 and 2 give diagonals
    // with equal and opposite signs, and the part larger in size sets the length: on axis 2, (0.4,
    // 0.1) becomes (0.4, -0.4).
    const Case cases[] = {{0, 0.2f, 0.3f, 0.2f, 0},    {1, 0.2f, 0.3f, 0, 0.3f},
                          {3, 0.2f, 0.3f, 0.3f, 0.3f}, {3, 0.4f, -0.1f, 0.4f, 0.4f},
                          {2, 0.2f, 0.3f, -0.3f, 0.3f}, {2, 0.4f, 0.1f, 0.4f, -0.4f}};
    auto tile = make(4010);
    for (const Case& c : cases) {
        tile->m_mainGlideAxisDirection = c.axis;
        TilePoint p{1 + c.dh, 1 + c.dv};
        tile->constrainToGlideDirection(1, 1, p);
        EXPECT_NEAR(p.h - 1, c.h, 1e-6) << c.axis;
        EXPECT_NEAR(p.v - 1, c.v, 1e-6) << c.axis;
    }
    testing_support::AssertionRecorder rec;
    tile->m_mainGlideAxisDirection = kNoGlideAxis;
    TilePoint p{0.8f, 0.7f};
    tile->constrainToGlideDirection(1, 1, p);
    EXPECT_TRUE(rec.sawExpression("false"));
    // Without an axis the assertion fires and the displacement (-0.2, -0.3) comes out negated, so
    // the point lands at (1.2, 1.3).
    EXPECT_NEAR(p.h, 1.2f, 1e-6);
    EXPECT_NEAR(p.v, 1.3f, 1e-6);
}

TEST_F(WholeTileEditing, RecordTransformsMapEveryPoint) {
    auto tile = make(4010);
    tile->m_masterTile.edgePointCount[0] = 2;
    tile->m_masterTile.edges[0][1] = {0.5f, 0.3f};
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    // This is a copy, so the source stays fixed while each transform below overwrites dst. The
    // lambda refers to dst and therefore reads the latest result.
    const CTileGeometry src = tile->m_masterTile;
    CTileGeometry dst;
    auto at = [&](int e, int j) { return dst.edges[e][j]; };

    tile->halfTurnTile(&src, &dst, 0.5f, 0.5f);
    EXPECT_NEAR(at(0, 1).h, 0.5f, 1e-6);
    EXPECT_NEAR(at(0, 1).v, 0.7f, 1e-6);
    tile->quarterTurnTile(&src, &dst, 0.5f, 0.5f, 90);  // clockwise winding: (h, v) -> (c + dv, c - dh)
    EXPECT_NEAR(at(0, 1).h, 0.3f, 1e-6);
    EXPECT_NEAR(at(0, 1).v, 0.5f, 1e-6);
    tile->rotateTileByAngle(&src, &dst, 0.5f, 0.5f, 90);
    EXPECT_NEAR(at(0, 1).h, 0.3f, 1e-6);
    EXPECT_NEAR(at(0, 1).v, 0.5f, 1e-6);
    tile->reflectTileInLine(&src, &dst, 0, 0, 1, 1);
    EXPECT_NEAR(at(0, 1).h, 0.3f, 1e-6);
    EXPECT_NEAR(at(0, 1).v, 0.5f, 1e-6);
    // The line from (0, 0) to (0, 0.25) is both mirror and glide length: h changes sign to -0.5,
    // and v becomes 0.3 + 0.25.
    tile->glideTileAlongLine(&src, &dst, 0, 0, 0, 0.25f);
    EXPECT_NEAR(at(0, 1).h, -0.5f, 1e-6);
    EXPECT_NEAR(at(0, 1).v, 0.55f, 1e-6);
    {
        testing_support::AssertionRecorder rec;
        // Angles that are not quarter turns, and mirror lines with a slope such as 1 : 2, are
        // reported as internal errors.
        tile->quarterTurnTile(&src, &dst, 0.5f, 0.5f, 45);
        EXPECT_TRUE(rec.sawExpression("false"));
        tile->reflectTileInLine(&src, &dst, 0, 0, 1, 2);
        EXPECT_TRUE(rec.sawExpression("dh == -dv"));
    }
    dst = src;
    // This scales the given record in place. The centroid is at 0.5, so v goes from 0.3 to 0.5 - 2
    // * 0.2 = 0.1.
    tile->scaleTileAboutCentroid(2, &dst);
    EXPECT_NEAR(at(0, 1).h, 0.5f, 1e-6);
    EXPECT_NEAR(at(0, 1).v, 0.1f, 1e-6);
    // This one works on the tile's own record. Vertex 0 lies on the fixed point (0.35, 0.35) and
    // stays there, which is why the division by 256 below starts from 0.35.
    tile->scaleTileAbout(0.5f, 0.35f, 0.35f);
    EXPECT_NEAR(point(*tile, 0, 1).h, 0.425f, 1e-6);
    tile->scaleDownFrom256();
    EXPECT_NEAR(vertex(*tile, 0).h, 0.35f / 256, 1e-8);
}

TEST_F(WholeTileEditing, EdgesBecomeMonotoneAlongTheirMainAxis) {
    auto tile = make(4010);
    CTileGeometry& t = tile->m_masterTile;
    // Edge 0 runs left to right; its points are out of order and overshoot.
    t.edgePointCount[0] = 4;
    t.edges[0][1] = {0.55f, 0.30f};
    t.edges[0][2] = {0.30f, 0.32f};
    t.edges[0][3] = {0.70f, 0.34f};
    t.pointType[0][1] = kSmoothPoint;
    // The values 0.55, 0.30, 0.70 are limited to the edge's range of 0.35 to 0.65 and put in
    // ascending order, giving 0.35, 0.55, 0.65. The smooth point moves from index 1 to index 2
    // with its type.
    tile->makeEdgesMonotone(&t);
    EXPECT_FLOAT_EQ(t.edges[0][1].h, 0.35f);
    EXPECT_FLOAT_EQ(t.edges[0][2].h, 0.55f);
    EXPECT_EQ(t.pointType[0][2], kSmoothPoint) << "a point keeps its type";
    EXPECT_FLOAT_EQ(t.edges[0][3].h, 0.65f);
}

}  // namespace
