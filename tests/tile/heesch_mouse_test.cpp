// The tile mouse handlers: what a press grabs for each click kind, how the
// motion is applied, and what the release records.
#include <gtest/gtest.h>

#include "EditTestHelpers.h"

using namespace edit_test;

namespace {

class MouseHandlers : public EditFixture {};

// The table covers each kind of grab: result 4 stands for a held vertex or point, 1 for the whole
// tile. Neither the tile's own stack nor the shared undo_order may gain an entry, and a tolerance
// of 0 demands exactly the old coordinates.
TEST_F(MouseHandlers, APressAndReleaseWithoutMotionRecordNothing) {
    auto tile = tileWithPoint({0.5f, 0.33f});
    const TileState before = capture(*tile);
    struct Case {
        const char* what;
        float x, y;
        int kind;
        uint8_t result;
    };
    const Case cases[] = {{"vertex", 0.65f, 0.35f, 0, 4},
                          {"edge point", 0.5f, 0.33f, 1, 4},
                          {"whole tile", 0.5f, 0.5f, 0, 1},
                          {"edge, move kind", 0.425f, 0.34f, 0, 1}};
    for (const Case& c : cases) {
        uint8_t result = 255;
        ASSERT_TRUE(tile->tileMouseDown(c.x, c.y, c.kind, result, true)) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_TRUE(tile->tileMouseUp());
        // A motion that every step refused counts as none.
        ASSERT_TRUE(tile->tileMouseDown(c.x, c.y, c.kind, result, true)) << c.what;
        // A jump of 3 takes any of the grabbed items far out of the allowed area, so the step is
        // refused and the release finds nothing to record.
        tile->tileMouseDrag(c.x + 3, c.y);
        EXPECT_TRUE(tile->tileMouseUp());
        EXPECT_EQ(tile->getEditUndoCount(), 0) << c.what;
        EXPECT_EQ(undo_order.getTop(), 0) << c.what;
        EXPECT_TRUE(sameState(capture(*tile), before, 0)) << c.what;
    }
    EXPECT_TRUE(tile->tileMouseUp()) << "a release without a press";
    EXPECT_EQ(tile->getEditUndoCount(), 0);
}

TEST_F(MouseHandlers, AnInsertionIsRecordedEvenWithoutMotion) {
    auto tile = make(4010);
    tile->updateTile();
    uint8_t result = 255;
    ASSERT_TRUE(tile->tileMouseDown(0.45f, 0.35f, 3, result, false));
    EXPECT_EQ(result, 4);
    tile->tileMouseUp();
    // The insertion has already changed the shape, so the release must record it even though start
    // and end are equal; otherwise the new point could not be undone. The count of 1 after the
    // undo is the edge's own start vertex, which is point 0.
    ASSERT_EQ(tile->getEditUndoCount(), 1);
    CEditTask task;
    tile->getEditTask(0, task);
    EXPECT_EQ(task.desc, 0);
    EXPECT_EQ(task.pType, kSmoothPoint);
    EXPECT_FLOAT_EQ(task.x1, task.x2);
    EXPECT_FLOAT_EQ(task.y1, task.y2);
    ASSERT_TRUE(tile->undoEditTask(true));
    tile->updateTile();
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 1);
}

TEST_F(MouseHandlers, TheReleaseRecordsTheInsertionAndTheDrop) {
    auto tile = make(4010);
    tile->updateTile();
    // One gesture gives one task: x1, y1 hold where the point was inserted and x2, y2 where it was
    // dropped, so a single undo takes back both. Kind 1 inserts a corner, kind 3 a smooth point.
    ASSERT_TRUE(drag(*tile, 0.45f, 0.35f, 0.47f, 0.31f, 1));
    ASSERT_EQ(tile->getEditUndoCount(), 1);
    CEditTask task;
    tile->getEditTask(0, task);
    EXPECT_EQ(task.desc, 0);
    EXPECT_EQ(task.edge, 0);
    EXPECT_EQ(task.pointNum, 1);
    EXPECT_FLOAT_EQ(task.x1, 0.45f);
    EXPECT_FLOAT_EQ(task.y1, 0.35f);
    EXPECT_NEAR(task.x2, 0.47f, 1e-6);
    EXPECT_NEAR(task.y2, 0.31f, 1e-6);
    EXPECT_EQ(task.pType, kCornerPoint);
    // A drag of that point, then of a vertex, records tasks 2 and 1.
    ASSERT_TRUE(drag(*tile, 0.47f, 0.31f, 0.48f, 0.30f, 0));
    ASSERT_TRUE(drag(*tile, 0.35f, 0.65f, 0.34f, 0.66f, 0));
    tile->getEditTask(1, task);
    EXPECT_EQ(task.desc, 2);
    tile->getEditTask(2, task);
    EXPECT_EQ(task.desc, 1);
    // Vertex 3 is recorded as point 0 of edge 3, since an edge's first point is its start vertex.
    EXPECT_EQ(task.edge, 3);
    EXPECT_EQ(task.pointNum, 0);
    EXPECT_EQ(undo_order.getTop(), 3);
}

TEST_F(MouseHandlers, APointDragIsClampedButAWholeTileDragIsNot) {
    auto tile = tileWithPoint({0.5f, 0.33f});
    // The area is made wide so that it refuses neither drag, which leaves the limit of -2 on the
    // point as the only thing that can hold it back.
    tile->setAllowedArea(-10, -10, 10, 10);
    uint8_t result;
    ASSERT_TRUE(tile->tileMouseDown(0.5f, 0.33f, 0, result, false));
    ASSERT_TRUE(tile->tileMouseDrag(0.5f, -5));
    EXPECT_NEAR(point(*tile, 0, 1).v, -2.0f, 1e-6) << "as if the mouse were at -2";
    tile->tileMouseUp();

    auto whole = make(4010);
    whole->setAllowedArea(-10, -10, 10, 10);
    whole->updateTile();
    ASSERT_TRUE(whole->tileMouseDown(0.5f, 0.5f, 0, result, false));
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(whole->tileMouseDrag(5.5f, 0.5f));
    // The mouse moved by 5, and the whole offset reaches the tile: 0.35 + 5 = 5.35.
    EXPECT_NEAR(vertex(*whole, 0).h, 5.35f, 1e-5);
    whole->tileMouseUp();
    EXPECT_EQ(tile->getEditUndoCount(), 1);
    EXPECT_EQ(whole->getEditUndoCount(), 1);
}

TEST_F(MouseHandlers, ARefusedWholeTileStepKeepsTheLastAcceptedOffset) {
    auto tile = make(4010);
    tile->updateTile();
    uint8_t result;
    ASSERT_TRUE(tile->tileMouseDown(0.5f, 0.5f, 0, result, true));
    EXPECT_TRUE(tile->tileMouseDrag(0.6f, 0.55f));
    // Measured from the press, this would be an offset of 0.4 and put the right side at 0.65 + 0.4
    // = 1.05. The step is dropped as a whole, and the tile stays at the offset (0.1, 0.05)
    // accepted before it.
    EXPECT_FALSE(tile->tileMouseDrag(0.9f, 0.55f)) << "0.3 further leaves the square";
    EXPECT_TRUE(tile->m_bLeftAllowedArea);
    EXPECT_NEAR(vertex(*tile, 0).h, 0.45f, 1e-6);
    EXPECT_TRUE(tile->tileMouseUp());
    EXPECT_FALSE(tile->m_bLeftAllowedArea);
    CEditTask task;
    ASSERT_TRUE(tile->getEditTask(0, task));
    EXPECT_EQ(task.desc, 3);
    // For a whole-tile task x2, y2 hold the offset, not a position, while x1 holds where the
    // reference vertex was at the press.
    EXPECT_NEAR(task.x2, 0.1f, 1e-6);
    EXPECT_NEAR(task.y2, 0.05f, 1e-6);
    EXPECT_FLOAT_EQ(task.x1, 0.35f) << "the grabbed reference: vertex 0";
    ASSERT_TRUE(tile->undoEditTask(true));
    EXPECT_NEAR(vertex(*tile, 0).h, 0.35f, 1e-6);
}

TEST_F(MouseHandlers, TheMoveKindGrabsTheTileThroughSelectAtAndInsertsNothing) {
    auto tile = make(4010);
    tile->updateTile();
    uint8_t result = 255;
    // On an edge, away from any point: nothing is inserted, the tile is grabbed.
    ASSERT_TRUE(tile->tileMouseDown(0.45f, 0.35f, 0, result, false));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(tile->m_bDraggingTile);
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 1);
    tile->tileMouseUp();
    // Inside the tile, for a kind that does not ask selectAt, only when the
    // screen allows whole-tile drags.
    EXPECT_FALSE(tile->tileMouseDown(0.5f, 0.5f, 1, result, false));
    EXPECT_TRUE(tile->tileMouseDown(0.5f, 0.5f, 1, result, true));
    EXPECT_EQ(result, 1);
    tile->tileMouseUp();
    EXPECT_FALSE(tile->tileMouseDown(0.9f, 0.9f, 0, result, true)) << "outside the tile";
}

TEST_F(MouseHandlers, TheDeleteKindDeletesThroughTheStack) {
    auto tile = tileWithPoint({0.5f, 0.33f});
    uint8_t result = 255;
    EXPECT_FALSE(tile->tileMouseDown(0.5f, 0.5f, 2, result, true));
    EXPECT_EQ(result, 255);
    ASSERT_TRUE(tile->tileMouseDown(0.5f, 0.33f, 2, result, true));
    // Nothing is held after a deletion, so the result is 0 and the release has nothing to add. A
    // press that finds no point to delete leaves the result as the caller set it.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(tile->tileMouseUp());
    EXPECT_EQ(tile->getEditUndoCount(), 1) << "the deletion's own task only";
    // The next press finishes the deletion's animation first.
    tile->tileMouseDown(0.9f, 0.9f, 0, result, false);
    EXPECT_FALSE(tile->isEditStackAnimating());
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 1);
}

TEST_F(MouseHandlers, PointTypesAreSetByKind) {
    auto tile = tileWithPoint({0.5f, 0.33f});
    EXPECT_FALSE(tile->tileMouseSetPointType(0.5f, 0.33f, 0));
    // Setting the type a point already has is reported as no change and records no task. Only the
    // switch to smooth and the toggle back count, which makes the 2 at the end.
    EXPECT_FALSE(tile->tileMouseSetPointType(0.5f, 0.33f, 1)) << "already a corner";
    EXPECT_TRUE(tile->tileMouseSetPointType(0.5f, 0.33f, 3));
    EXPECT_EQ(tile->m_masterTile.pointType[0][1], kSmoothPoint);
    EXPECT_TRUE(tile->tileMouseTogglePoint(0.5f, 0.33f));
    EXPECT_EQ(tile->m_masterTile.pointType[0][1], kCornerPoint);
    EXPECT_EQ(tile->getEditUndoCount(), 2);
}

TEST_F(MouseHandlers, AToggleOnAnEmptyStackUndoesToTheShapeItFound) {
    // The tile's shape came from elsewhere (as from a file), so the edit
    // snapshot of an earlier press is not its shape.
    auto tile = tileWithPoint({0.5f, 0.33f});
    uint8_t result;
    tile->tileMouseDown(0.9f, 0.9f, 0, result, false);  // grabs nothing
    // Changes the shape directly, with no task on the stack. If the toggle relied on the snapshot
    // of the press above, its undo would bring the point back to (0.5, 0.33) instead of (0.45,
    // 0.31).
    tile->m_masterTile.edges[0][1] = {0.45f, 0.31f};
    tile->m_masterTile.edges[2][0].v = 0.67f;
    tile->m_bGeometryChanged = 1;
    const TileState found = capture(*tile);
    ASSERT_TRUE(tile->tileMouseTogglePoint(0.45f, 0.31f));
    ASSERT_TRUE(tile->undoEditTask(true));
    EXPECT_TRUE(sameState(capture(*tile), found, 0));
}

TEST_F(MouseHandlers, VertexAndOutlineHitTests) {
    auto tile = tileWithPoint({0.5f, 0.33f});
    EXPECT_EQ(tile->findVertexNear(0.651f, 0.649f, 0.01f), 2);
    EXPECT_EQ(tile->findVertexNear(0.5f, 0.5f, 0.01f), -1);
    EXPECT_TRUE(tile->hitTestPointOrEdge(0.5f, 0.33f, true));
    EXPECT_TRUE(tile->hitTestPointOrEdge(0.65f, 0.5f, false)) << "on edge 1";
    EXPECT_FALSE(tile->hitTestPointOrEdge(0.5f, 0.5f, false));
    // Without a refresh the rectangle of the last refresh still applies.
    auto small = make(4010);
    // Scaling by 0.2 about the centre leaves a square from 0.47 to 0.53, so the tested point is
    // its lower left vertex.
    small->scaleTileAbout(0.2f, 0.5f, 0.5f);
    small->updateTile();
    EXPECT_TRUE(small->hitTestPointOrEdge(0.47f, 0.53f, false));
    // The order matters: this call refreshes the rectangle, which the tiles share. The larger
    // tile's edge at 0.65 was hit before but now falls outside 0.47 to 0.53.
    EXPECT_TRUE(small->hitTestPointOrEdge(0.47f, 0.53f, true));
    EXPECT_FALSE(tile->hitTestPointOrEdge(0.65f, 0.5f, false)) << "outside the small tile's";
}

TEST_F(MouseHandlers, DotToDotLabelsArePickedAndDragged) {
    auto tile = tileWithPoint({0.5f, 0.33f});
    EXPECT_FALSE(tile->pickDotToDotOffset(0.5f, 0.33f, 0.03f)) << "no offsets";
    const int n = 1 + 2 + 1 + 2;  // points of edges 0..3 (edge 2 derived)
    tile->m_dotToDotOffsets = new TilePoint[n]();
    tile->m_numDotToDotOffsets = n;
    for (int i = 0; i < n; i++) tile->m_dotToDotOffsets[i] = {0.02f, 0};
    // Label of point 1 (edge 0 point 1) at (0.5 + 0.02 + 0.01, 0.33 - 0.01).
    ASSERT_TRUE(tile->pickDotToDotOffset(0.53f, 0.32f, 0.01f));
    EXPECT_EQ(tile->m_selectedDot, 1);
    // The mouse moves by (0.02, -0.02) from where the label was picked, and that is added to the
    // old offset: (0.02, 0) becomes (0.04, -0.02). Once the drag has ended, further motion is
    // refused.
    ASSERT_TRUE(tile->dragDotToDotOffset(0.55f, 0.30f));
    EXPECT_NEAR(tile->m_dotToDotOffsets[1].h, 0.04f, 1e-6);
    EXPECT_NEAR(tile->m_dotToDotOffsets[1].v, -0.02f, 1e-6);
    tile->endDotToDotDrag();
    EXPECT_FALSE(tile->dragDotToDotOffset(0.6f, 0.3f));
    EXPECT_FALSE(tile->pickDotToDotOffset(0.9f, 0.9f, 0.01f));
}

}  // namespace

namespace {

TEST_F(MouseHandlers, TheShellFormsForwardToTheHandlers) {
    auto tile = tileWithPoint({0.5f, 0.33f});
    // An arbitrary start value that is none of the grab results used here, so an unwanted write
    // would show.
    uint8_t grab = 7;
    EXPECT_FALSE(tile->tileMouseDown(0.9f, 0.9f, 0, 1, &grab, false));
    EXPECT_EQ(grab, 7) << "left alone when nothing is taken";
    ASSERT_TRUE(tile->tileMouseDown(0.5f, 0.33f, 0, 1, &grab, true));
    EXPECT_EQ(grab, 4);
    EXPECT_TRUE(tile->tileMouseDrag(0.5f, 0.31f, 0));
    EXPECT_TRUE(tile->tileMouseUp(0.5f, 0.31f, 0));
    EXPECT_EQ(tile->getEditUndoCount(), 1);
    // The point must be looked for at 0.31, where the drag left it. It was a corner, so one toggle
    // makes it smooth.
    EXPECT_TRUE(tile->tileMouseTogglePoint(0.5f, 0.31f, 0, 2, &grab));
    EXPECT_EQ(tile->m_masterTile.pointType[0][1], kSmoothPoint);
}

}  // namespace
