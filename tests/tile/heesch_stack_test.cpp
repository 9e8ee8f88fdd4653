// The tile edit stack: pushes and their limit, undo and redo at once and
// animated, the animation's frames and pace, snapshots, the history replay,
// and tasks whose edge and point numbers do not fit the tile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "EditTestHelpers.h"
#include "support/TestSupport.h"

using namespace edit_test;

namespace {

class EditStack : public EditFixture {};

// Records a drag of point n on edge 0 without moving anything. The push takes any point number, so
// n can also serve as a label to tell entries apart.
void pushDrag(CHeeschBase& tile, int n) {
    tile.pushEditTask(2, 0, n, -1, 0, 0, 0.1f, 0, 0, nullptr);
}

TEST_F(EditStack, The301stPushDropsTheOldestTask) {
    auto tile = make(4010);
    tile->saveEditSnapshot();
    for (int i = 1; i <= 301; i++) pushDrag(*tile, i);
    EXPECT_EQ(tile->getEditUndoCount(), 300);
    EXPECT_EQ(tile->getEditRedoCount(), 0);
    CEditTask task;
    ASSERT_TRUE(tile->getEditTask(0, task));
    // Index 0 is the oldest entry still held; task 1 was dropped, so the labels now run from 2 to
    // 301.
    EXPECT_EQ(task.pointNum, 2);
    ASSERT_TRUE(tile->getEditTask(299, task));
    EXPECT_EQ(task.pointNum, 301);
    EXPECT_FALSE(tile->getEditTask(300, task));
    // Every push records a tile step; the one of the task let go of goes
    // with it, as the order can no longer undo it.
    EXPECT_EQ(undo_order.getTop(), 300);
    EXPECT_EQ(undo_order.countUndoOfKind(CUndoStack::kTileStep), 300);
}

TEST_F(EditStack, OnlyTheFirstEntryTakesTheEditSnapshotByItself) {
    auto tile = make(4010);
    tile->saveEditSnapshot();
    pushDrag(*tile, 1);
    pushDrag(*tile, 2);
    CEditTask first, second;
    ASSERT_TRUE(tile->getEditTask(0, first));
    ASSERT_TRUE(tile->getEditTask(1, second));
    // The snapshot saved before the first push goes to the first entry; the second was given none
    // and has to do without.
    ASSERT_NE(first.snapshot, nullptr);
    EXPECT_EQ(second.snapshot, nullptr);
    // Independent edges whole, dependent edges by their vertex.
    EXPECT_EQ(first.snapshot->counts[0], 1);
    EXPECT_EQ(first.snapshot->counts[4], 0);
    // Where this snapshot goes depends on the place in the stack. With an undone entry ahead, that
    // entry receives it; at the top it waits for the next push.
    tile->setNextTaskSnapshot(&tile->m_masterTile);
    tile->undoEditTask(true);
    tile->setNextTaskSnapshot(&tile->m_masterTile);
    // The task is fetched again because the local copy was filled before the snapshot was
    // attached.
    ASSERT_TRUE(tile->getEditTask(1, second));
    EXPECT_NE(second.snapshot, nullptr) << "the entry to be redone got one";
    tile->redoEditTask(true);
    // Stored for the next push, which keeps it.
    tile->setNextTaskSnapshot(&tile->m_masterTile);
    pushDrag(*tile, 3);
    CEditTask third;
    ASSERT_TRUE(tile->getEditTask(2, third));
    EXPECT_NE(third.snapshot, nullptr);
}

TEST_F(EditStack, APushAfterAnUndoDropsTheRedoEntries) {
    auto tile = tileWithPoint({0.5f, 0.35f});
    tile->saveEditSnapshot();
    pushDrag(*tile, 1);
    pushDrag(*tile, 1);
    // The drags name point 1, which this tile has, so the undo succeeds; a task that does not fit
    // would return false here.
    ASSERT_TRUE(tile->undoEditTask(true));
    EXPECT_EQ(tile->getEditRedoCount(), 1);
    // Two pushes and one undo leave one entry on each side. The new push takes the place of the
    // undone one, so the counts become 2 and 0 rather than 2 and 1.
    pushDrag(*tile, 1);
    EXPECT_EQ(tile->getEditUndoCount(), 2);
    EXPECT_EQ(tile->getEditRedoCount(), 0);
    EXPECT_FALSE(tile->redoEditTask(true));
}

TEST_F(EditStack, NothingToUndoOrRedoDoesNothing) {
    auto tile = make(4010);
    tile->updateTile();
    // The state is taken after updateTile so that derived geometry is already settled, and it is
    // later compared with a tolerance of 0.
    const TileState before = capture(*tile);
    EXPECT_FALSE(tile->undoEditTask(true));
    EXPECT_FALSE(tile->undoEditTask(false));
    EXPECT_FALSE(tile->redoEditTask(true));
    EXPECT_FALSE(tile->redoEditTask(false));
    EXPECT_FALSE(tile->isEditStackAnimating());
    EXPECT_TRUE(sameState(capture(*tile), before, 0));
    EXPECT_TRUE(tile->isEditStackEmpty());
}

TEST_F(EditStack, AnimationPaceFollowsTheDistanceAndTheSpeed) {
    struct Case {
        float distance, multiplier, step;
    };
    // The steps fit 0.004 / (distance * multiplier), held between 0.004 and 0.2. A distance of 0.1
    // gives 0.04, 0.001 would give 4 and is cut to 0.2, and 2 would give 0.002 and is raised to
    // 0.004. A multiplier of 0 ends at the upper limit.
    const Case cases[] = {{0.1f, 1, 0.04f}, {0.001f, 1, 0.2f}, {2, 1, 0.004f},
                          {0.1f, 2, 0.02f}, {0.1f, 0, 0.2f}};
    auto tile = make(4010);
    for (const Case& c : cases) {
        waitTimeMultiplier = c.multiplier;
        // Both points have v = 0.2, so the distance between them is the h of the second one.
        EXPECT_NEAR(tile->computeUndoStep(0, 0.2f, c.distance, 0.2f), c.step, 1e-6)
            << c.distance << " at " << c.multiplier;
    }
    // The multiplier is a global that the loop leaves at 0, so it goes back to 1 before the last
    // check.
    waitTimeMultiplier = 1;
    EXPECT_NEAR(tile->computeUndoStep(0, 0, NAN, 0), 0.2f, 1e-6) << "not finite: shortest";
}

// Counts the steps of the animation just started, stepping directly.
int countSteps(CHeeschBase& tile) {
    // The call that returns false is not counted. The cap turns an animation that never ends into
    // a wrong count instead of a hanging test.
    int n = 0;
    while (tile.stepUndoAnimation() && n < 100000) n++;
    return n;
}

TEST_F(EditStack, RegionDragsTurnsAndFlipsAnimateInFixedSteps) {
    auto tile = make(4010);
    tile->updateTile();
    // The order matters: the snapshot is saved while the tile still has its old shape, then the
    // shape changes, then the task is pushed.
    tile->saveEditSnapshot();
    tile->translateTile(&tile->m_masterTile, &tile->m_masterTile, 0.1f, 0);
    // The last pair of coordinates is the shift itself, the same 0.1 and 0 given to translateTile,
    // not an end position.
    tile->pushEditTask(3, 0, 0, -1, 0.35f, 0.35f, 0.1f, 0, 0, nullptr);
    ASSERT_TRUE(tile->undoEditTask(false));
    EXPECT_EQ(countSteps(*tile), 40);
    EXPECT_NEAR(vertex(*tile, 0).h, 0.35f, 1e-6);

    Matrix3x3 m;
    // rotateTile and flipTile push their own tasks, so the undo that follows has an entry without
    // a pushEditTask here.
    ASSERT_TRUE(tile->rotateTile(90, m, true, false));
    ASSERT_TRUE(tile->undoEditTask(false));
    EXPECT_EQ(countSteps(*tile), 100);
    tile->flipTile(true, m, false);
    ASSERT_TRUE(tile->undoEditTask(false));
    EXPECT_EQ(countSteps(*tile), 100);
}

TEST_F(EditStack, AnUndoneDeletionReappearsAtItsCollapsePlaceAndMovesOut) {
    auto tile = tileWithPoint({0.5f, 0.30f});
    ASSERT_TRUE(tile->deletePointAt(0.5f, 0.30f));
    // The deletion is animated too, and the point count is read only once that animation has been
    // brought to its end.
    tile->finishUndoAnimation();
    ASSERT_EQ(tile->m_masterTile.edgePointCount[0], 1);
    CEditTask task;
    ASSERT_TRUE(tile->getEditTask(0, task));
    ASSERT_TRUE(tile->undoEditTask(false));
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 1) << "nothing happens before the first step";
    ASSERT_TRUE(tile->stepUndoAnimation());
    ASSERT_EQ(tile->m_masterTile.edgePointCount[0], 2);
    // The deletion task keeps the place where the point collapsed in x1 and y1, and the first step
    // puts the point back exactly there.
    EXPECT_FLOAT_EQ(point(*tile, 0, 1).h, task.x1);
    EXPECT_FLOAT_EQ(point(*tile, 0, 1).v, task.y1);
    int edge = -1, pt = -1;
    tile->getSelectedPoint(edge, pt);
    EXPECT_EQ(edge, 0);
    EXPECT_EQ(pt, 1);
    float lastV = point(*tile, 0, 1).v;
    while (tile->stepUndoAnimation()) {
        // The point lies at a smaller v than its collapse place, so moving out means that v falls;
        // the small margin allows for rounding.
        EXPECT_LE(point(*tile, 0, 1).v, lastV + 1e-7f) << "it moves out towards where it was";
        lastV = point(*tile, 0, 1).v;
    }
    EXPECT_FLOAT_EQ(point(*tile, 0, 1).v, 0.30f);
}

TEST_F(EditStack, AnimatedDeletionUndoWorksHighUpTheStack) {
    // Near the top of a full stack the animation position is a float near
    // 300, where its spacing exceeds the old first-frame test's margin.
    auto tile = tileWithPoint({0.5f, 0.30f});
    tile->saveEditSnapshot();
    // These 299 toggles only fill the stack and are never undone. Together with the deletion they
    // make 300, which puts the animated entry at the very top, where neighbouring floats are about
    // 0.00003 apart.
    for (int i = 0; i < 299; i++) tile->pushEditTask(5, 0, 1, -1, 0, 0, 0, 0, 1, nullptr);
    ASSERT_TRUE(tile->deletePointAt(0.5f, 0.30f));
    tile->finishUndoAnimation();
    ASSERT_EQ(tile->getEditUndoCount(), 300);
    ASSERT_TRUE(tile->undoEditTask(false));
    runAnimation(*tile);
    ASSERT_EQ(tile->m_masterTile.edgePointCount[0], 2);
    EXPECT_FLOAT_EQ(point(*tile, 0, 1).h, 0.5f);
    EXPECT_FLOAT_EQ(point(*tile, 0, 1).v, 0.30f);
}

TEST_F(EditStack, AFlipAnimationMirrorsTheShapeExactlyOnce) {
    for (bool undo : {true, false}) {
        auto tile = tileWithPoint({0.45f, 0.31f});
        Matrix3x3 m;
        tile->flipTile(false, m, false);
        if (!undo) {
            // An undo at once turns the flip into a redo entry, so that the second pass can
            // animate it forwards.
            ASSERT_TRUE(tile->undoEditTask(true));
        }
        const int winding = tile->m_bClockwiseWinding;
        ASSERT_TRUE(undo ? tile->undoEditTask(false) : tile->redoEditTask(false));
        int toggles = 0, lastWinding = winding, maxAngle = 0;
        while (tile->stepUndoAnimation()) {
            // Each step is compared with the one before. A flip applied again in a later frame
            // would show as a second toggle even if the final shape came out right.
            if (tile->m_bClockwiseWinding != lastWinding) toggles++;
            lastWinding = tile->m_bClockwiseWinding;
            if (tile->m_artTransformKind == 7 && tile->m_artRotationDegrees > maxAngle)
                maxAngle = tile->m_artRotationDegrees;
        }
        EXPECT_EQ(toggles, 1) << (undo ? "undo" : "redo");
        // The turn goes up to the edge-on view at 90 degrees and no further; 88 leaves room for
        // steps that do not land on 90.
        EXPECT_GE(maxAngle, 88);
        EXPECT_LE(maxAngle, 90);
        EXPECT_EQ(tile->m_artTransformKind, 0) << "the transform display ends with the flip";
        EXPECT_EQ(tile->m_artRotationAxis[1], 0) << "a horizontal mirror line turns about x";
    }
}

TEST_F(EditStack, TheTimerStepsOnlyWhenItsDeadlineHasPassed) {
    auto tile = tileWithPoint({0.5f, 0.35f});
    tile->saveEditSnapshot();
    tile->m_masterTile.edges[0][1].v = 0.25f;
    tile->pushEditTask(2, 0, 1, -1, 0.5f, 0.35f, 0.5f, 0.25f, 0, nullptr);
    ASSERT_TRUE(tile->undoEditTask(false));
    advanceClock();
    // The first tick steps and sets the next deadline. The clock does not move before the second
    // tick, so that one must do nothing.
    EXPECT_TRUE(tile->tickUndoAnimation());
    EXPECT_FALSE(tile->tickUndoAnimation()) << "14 ms must pass first";
    advanceClock(14);
    EXPECT_TRUE(tile->tickUndoAnimation());
    tile->finishUndoAnimation();
    // Once the animation is finished, a tick has nothing to step and returns false.
    EXPECT_FALSE(tile->tickUndoAnimation());
    EXPECT_FLOAT_EQ(point(*tile, 0, 1).v, 0.35f);
}

TEST_F(EditStack, UndoingADragLeavesTheTaskAsRecorded) {
    // A replay must not rewrite the history it replays: the drag's end
    // stays the recorded one, and a redo puts the point there.
    auto tile = tileWithPoint({0.5f, 0.35f});
    tile->saveEditSnapshot();
    tile->m_masterTile.edges[0][1].v = 0.30f;
    tile->pushEditTask(2, 0, 1, -1, 0.5f, 0.35f, 0.5f, 0.30f, 0, nullptr);
    // This is the next float above 0.30f. If the undo stored the current position in the task, y2
    // would take on this value.
    tile->m_masterTile.edges[0][1].v = 0.30000003f;  // an undo's rounding since
    for (const bool immediate : {true, false}) {
        ASSERT_TRUE(tile->undoEditTask(immediate));
        tile->finishUndoAnimation();
        EXPECT_FLOAT_EQ(point(*tile, 0, 1).v, 0.35f);
        // The comparison is exact on purpose: EXPECT_FLOAT_EQ accepts values up to 4 float steps
        // apart and would miss a change of one.
        EXPECT_EQ(tile->m_editStack[0].y2, 0.30f);
        ASSERT_TRUE(tile->redoEditTask(immediate));
        tile->finishUndoAnimation();
        EXPECT_EQ(point(*tile, 0, 1).v, 0.30f);
    }
}

TEST_F(EditStack, TasksThatDoNotFitTheTileArePassedOver) {
    // As a file might hold them: edge and point numbers within the record's
    // slots but not within this tile.
    struct Case {
        int desc, edge, point;
    };
    // Edge 0 has just two points, so 7, 9 and 40 lie past its end. Point 0 is the vertex, which
    // can be neither deleted nor toggled, and negative numbers must not be used as indices.
    const Case cases[] = {{0, 0, 7},  {0, 3, 2},  {1, 5, 0},   {1, -1, 0}, {2, 0, 9},
                          {2, 6, 1},  {4, 0, 0},  {4, 0, 40},  {5, 3, 4},  {5, 0, 0},
                          {2, 0, -3}, {4, 9, 1},  {0, -2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "task " << c.desc << " edge " << c.edge << " point "
                                        << c.point);
        auto tile = tileWithPoint({0.5f, 0.33f});
        tile->saveEditSnapshot();
        pushDrag(*tile, 1);  // a first entry that fits
        tile->pushEditTask(c.desc, c.edge, c.point, -1, 0.4f, 0.4f, 0.45f, 0.45f, 0, nullptr);
        // The pushes record tasks without changing the shape, so this state must hold through all
        // the undos and redos below.
        const TileState before = capture(*tile);
        testing_support::AssertionRecorder rec;
        for (bool immediate : {true, false}) {
            // The result is false because nothing was changed, yet the position moves from 2 to 1.
            // Otherwise such an entry would block all the ones below it.
            EXPECT_FALSE(tile->undoEditTask(immediate));
            EXPECT_EQ(tile->getEditUndoCount(), 1) << "the stack still moves";
            EXPECT_TRUE(sameState(capture(*tile), before, 0));
            EXPECT_FALSE(tile->redoEditTask(immediate));
            EXPECT_EQ(tile->getEditUndoCount(), 2);
            EXPECT_TRUE(sameState(capture(*tile), before, 0));
        }
        // Numbers that do not fit count as bad data and raise no assertion, unlike the unknown
        // task code in the next test.
        EXPECT_EQ(rec.count(), 0u);
    }
}

TEST_F(EditStack, AnUnknownTaskCodeIsAnInternalError) {
    auto tile = make(4010);
    tile->saveEditSnapshot();
    // The push accepts the code as it is; it is the undo that meets a code it has no case for.
    tile->pushEditTask(10, 0, 0, -1, 0, 0, 0, 0, 0, nullptr);
    testing_support::AssertionRecorder rec;
    EXPECT_FALSE(tile->undoEditTask(true));
    EXPECT_TRUE(rec.sawExpression("false"));
    ASSERT_EQ(rec.failures().size(), 1u);
    EXPECT_EQ(rec.failures()[0].source, "heesch_stack.cpp");
}

TEST_F(EditStack, SnapshotsKeepIndependentEdgesAndRestoreTheTile) {
    auto tile = make(4020);
    CTileGeometry& t = tile->m_masterTile;
    t.edgePointCount[1] = 4;
    t.edges[1][1] = {0.66f, 0.4f};
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    const TileState shaped = capture(*tile);
    // The caller owns this snapshot and frees it with destroyTileSnapshot. Restoring does not use
    // it up, so it is freed only afterwards.
    CTileSnapshot* s = makeTileSnapshot(t);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->counts[1], 4) << "a C edge is its own partner: stored whole";
    tile->straightenAllEdges();
    tile->updateTile();
    restoreTileSnapshot(s, t);
    // The snapshot holds dependent edges by their vertex only, so the tile is marked as changed
    // for the rest to be derived again.
    tile->m_bGeometryChanged = 1;
    EXPECT_TRUE(sameState(capture(*tile), shaped, 0));
    destroyTileSnapshot(s);
    restoreTileSnapshot(nullptr, t);
    CTileSnapshot empty;
    restoreTileSnapshot(&empty, t);  // no arrays: nothing restored
    EXPECT_TRUE(sameState(capture(*tile), shaped, 0));

    // The first call stores the shape and the second brings it back, undoing the straightening in
    // between.
    tile->toggleScratchSnapshot();
    tile->straightenAllEdges();
    tile->toggleScratchSnapshot();
    EXPECT_TRUE(sameState(capture(*tile), shaped, 0));
}

TEST_F(EditStack, QuickReplayRedoesAllButVertexDragsTurnsAndFlipsAtOnce) {
    auto tile = tileWithPoint({0.5f, 0.35f});
    tile->saveEditSnapshot();
    tile->m_masterTile.edges[0][1].v = 0.3f;
    tile->pushEditTask(2, 0, 1, -1, 0.5f, 0.35f, 0.5f, 0.3f, 0, nullptr);
    tile->m_masterTile.edges[0][0] = {0.33f, 0.34f};
    tile->pushEditTask(1, 0, 0, -1, 0.35f, 0.35f, 0.33f, 0.34f, 2, nullptr);
    // Starting the replay rewinds the tile to before the first task, so both entries are waiting
    // to be redone.
    tile->startQuickEditReplay(true);
    EXPECT_EQ(tile->getEditUndoCount(), 0);
    EXPECT_TRUE(tile->isEditReplaying());
    // The argument asks for an animation, but the quick replay overrides it for this kind of task.
    ASSERT_TRUE(tile->redoEditTask(false));
    EXPECT_FALSE(tile->isEditStackAnimating()) << "a point drag is redone at once";
    ASSERT_TRUE(tile->redoEditTask(false));
    EXPECT_TRUE(tile->isEditStackAnimating()) << "a vertex drag is shown";
    // Stopping carries the running vertex drag through to its end instead of taking it back, so
    // both tasks count as done and the vertex is at 0.33.
    tile->stopEditReplay();
    EXPECT_FALSE(tile->isEditReplaying());
    EXPECT_FALSE(tile->isEditStackAnimating());
    EXPECT_EQ(tile->getEditUndoCount(), 2);
    EXPECT_FLOAT_EQ(vertex(*tile, 0).h, 0.33f);
}

TEST_F(EditStack, ClearingFreesEverythingAndStopsTheAnimation) {
    auto tile = tileWithPoint({0.5f, 0.35f});
    tile->saveEditSnapshot();
    for (int i = 0; i < 5; i++) pushDrag(*tile, 1);
    // The animated undo is left running, so clearing happens while an animation still refers to an
    // entry that is about to go.
    tile->undoEditTask(false);
    tile->clearEditStack();
    EXPECT_TRUE(tile->isEditStackEmpty());
    EXPECT_EQ(tile->getEditRedoCount(), 0);
    EXPECT_FALSE(tile->isEditStackAnimating());
    EXPECT_FALSE(tile->stepUndoAnimation());
}

TEST_F(EditStack, SelectedPointAndTaskNames) {
    auto tile = make(4010);
    int e = -1, p = -1;
    EXPECT_TRUE(tile->getSelectedPoint(e, p));
    EXPECT_EQ(e, 0);
    EXPECT_EQ(p, 0);
    // The saved selection holds the edge and then the point. A point number past the end of the
    // edge falls back to its vertex, point 0.
    tile->m_savedSelection[0] = 3;
    tile->m_savedSelection[1] = 9;
    tile->getSelectedPoint(e, p);
    EXPECT_EQ(e, 3);
    EXPECT_EQ(p, 0) << "edge 3 has one point";
    // Codes 7, 8 and 10 have no name of their own. The strings are compared character by
    // character, including the two spaces in the first.
    const char* names[] = {"add  point",   "drag vertex point", "drag edge point",
                           "drag region",  "delete point",      "toggle point",
                           "rotate tile",  "unknow task???",    "unknow task???",
                           "scale tile",   "unknow task???"};
    for (int i = 0; i < 11; i++) {
        // The caller provides the buffer; the longest name here has 17 characters and its
        // terminator.
        char name[32];
        CHeeschBase::editTaskName(i, name);
        EXPECT_STREQ(name, names[i]);
    }
}

}  // namespace
