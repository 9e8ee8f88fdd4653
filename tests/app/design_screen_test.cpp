// The design screen's mouse and keys reaching the tile, through the same
// routing the GLUT callbacks use: presses in the tile-editing tool modes
// grab, insert, toggle and delete points, drags move what was grabbed,
// releases record the edit, and Ctrl+Z / Ctrl+Y undo and redo it.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/ShellTestFixture.h"
#include "base/ViewMapping.h"
#include "tile/heesch_base.h"

using testing_support::ShellTest;

namespace {

// Ctrl with a letter arrives as the letter's place in the alphabet: Z is the 26th, so 26, and Y
// the 25th, so 25.
const int kCtrlZ = 26;
const int kCtrlY = 25;

// The start-up tile: C4C4C4C4, the square 0.35..0.65 centred on the view.
const int kSquareType = 4040;

struct WindowPoint {
    int x, y;
};

// The GLUT window position (rows from the top) of a world point.
WindowPoint toWindow(float wx, float wy) {
    // worldToPixel counts py up from the bottom edge while GLUT counts rows down, hence the
    // subtraction: in a window 600 high, py 150 becomes row 450.
    int px, py;
    worldToPixel(wx, wy, &px, &py);
    return WindowPoint{px, window_height - py};
}

// Starts each test with a fresh square tile in the sharp-point mode. The helpers take world
// positions but go through the window's pixels and the program's mouse routing, so hit testing and
// grabbing are exercised as well as the edit itself.
class DesignScreenMouse : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a tile of
        // another type.
        ASSERT_TRUE(setTileType(kSquareType));
        current_tile->updateTile();
        tool_mode = kSharpPointToolMode;
    }

    CHeeschBase& tile() { return *current_tile; }
    // Point 0 of an edge is the vertex it starts from. It is returned by value, so a saved vertex
    // keeps its old position while the tile is reshaped.
    TilePoint vertex(int e) const { return current_tile->m_masterTile.edges[e][0]; }
    // The count includes the starting vertex: a straight edge has 1, and the first point inserted
    // makes it 2 and sits at index 1.
    int points(int e) const { return current_tile->m_masterTile.edgePointCount[e]; }

    void press(float wx, float wy, int modifiers = 0) {
        // The position is rounded to whole pixels here, so a dragged point lands near the world
        // position asked for, not exactly on it. Tests that check where it landed allow 0.002.
        const WindowPoint p = toWindow(wx, wy);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, p.x, p.y, modifiers);
    }
    void moveTo(float wx, float wy) {
        const WindowPoint p = toWindow(wx, wy);
        motionCallback(p.x, p.y);
    }
    void release(float wx, float wy) {
        const WindowPoint p = toWindow(wx, wy);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_UP, p.x, p.y, 0);
    }
    // Ticks until the edit stack's animation has ended (bounded).
    void finishAnimation() {
        // The limit of 1000 ticks turns an animation that never ends into a failure instead of a
        // hang. The ASSERT below leaves only this helper, so a calling test still runs on after it
        // fails.
        for (int i = 0; i < 1000 && tile().isEditStackAnimating(); i++) runAnimationTick();
        ASSERT_FALSE(tile().isEditStackAnimating());
    }
    static bool samePoint(const TilePoint& a, const TilePoint& b) {
        // Exact comparison on purpose: undo has to restore the very same floats, and a tolerance
        // would hide a slow drift.
        return a.h == b.h && a.v == b.v;
    }
};

TEST_F(DesignScreenMouse, DraggingAVertexReshapesTheTileAndTheReleaseRecordsOneEdit) {
    const TilePoint v1 = vertex(1);
    // A copy of the whole geometry, taken before the press, since the drag changes the tile in
    // place.
    const CTileGeometry before = tile().m_masterTile;
    press(v1.h, v1.v);
    EXPECT_EQ(grab_target, kGrabTilePoint);
    // The last step, i = 5, gives offsets of 0.05 and -0.04, the same spot as the release below,
    // so the release itself adds no movement.
    for (int i = 1; i <= 5; i++) moveTo(v1.h + 0.01f * i, v1.v - 0.008f * i);
    EXPECT_FALSE(samePoint(vertex(1), v1)) << "the vertex did not follow the mouse";
    EXPECT_EQ(tile().getEditUndoCount(), 0) << "recorded before the release";
    release(v1.h + 0.05f, v1.v - 0.04f);
    EXPECT_EQ(grab_target, kGrabNothing);
    EXPECT_EQ(tile().getEditUndoCount(), 1);
    // The tile keeps its own edits and undo_order keeps the kind of each step across the program;
    // one drag has to add one entry to both.
    EXPECT_EQ(undo_order.getTop(), 1);
    EXPECT_EQ(undo_order.kindAt(0), CUndoStack::kTileStep);
    EXPECT_TRUE(documentHasUnsavedChanges());

    // Motion after the release moves nothing.
    const TilePoint dropped = vertex(1);
    // The target is far from the dropped vertex, so a grab that outlived the release would show
    // clearly.
    moveTo(0.9f, 0.9f);
    EXPECT_TRUE(samePoint(vertex(1), dropped));

    // Undo brings back the exact shape.
    processCommand(700);
    // The undo moves the points over several ticks; compared earlier, they would still be on their
    // way.
    finishAnimation();
    for (int e = 0; e < before.numberEdges; e++)
        EXPECT_TRUE(samePoint(vertex(e), before.edges[e][0])) << "vertex " << e;
}

// The press does grab the vertex, but without motion there is no change to record, so a mere click
// must neither add an undo step nor mark the document as changed.
TEST_F(DesignScreenMouse, APressAndReleaseOnAVertexWithoutMotionRecordsNothing) {
    const TilePoint v1 = vertex(1);
    press(v1.h, v1.v);
    release(v1.h, v1.v);
    EXPECT_EQ(tile().getEditUndoCount(), 0);
    EXPECT_TRUE(undo_order.isEmpty());
    EXPECT_FALSE(documentHasUnsavedChanges());
}

TEST_F(DesignScreenMouse, AClickOnAnEdgeInsertsAPointOfTheModesKind) {
    struct Case {
        int mode, modifiers;
        int pointType;
    } cases[] = {
        {kSharpPointToolMode, 0, kCornerPoint},
        {kSharpPointToolMode, GLUT_ACTIVE_SHIFT, kSmoothPoint},
        {kCurvedPointToolMode, 0, kSmoothPoint},
        {kCurvedPointToolMode, GLUT_ACTIVE_SHIFT, kCornerPoint},
    };
    for (const Case& c : cases) {
        // Each case starts from a new tile; the checks for one point before the click and one edit
        // after it depend on nothing being carried over from the case before.
        ASSERT_TRUE(setTileType(kSquareType));
        current_tile->updateTile();
        tool_mode = c.mode;
        const TilePoint a = vertex(0), b = vertex(1);
        // The middle of the edge is as far as possible from both vertices: on the square's side of
        // 0.3 it is 0.15 from each, so the press hits the edge and not a vertex.
        const TilePoint mid{(a.h + b.h) / 2, (a.v + b.v) / 2};
        ASSERT_EQ(points(0), 1);
        press(mid.h, mid.v, c.modifiers);
        // The new point is held at once, so the same press can go on to drag it.
        EXPECT_EQ(grab_target, kGrabTilePoint) << "mode " << c.mode << " modifiers " << c.modifiers;
        release(mid.h, mid.v);
        // Fatal, because the next check reads the type at index 1, which means something only if
        // the point was inserted.
        ASSERT_EQ(points(0), 2) << "mode " << c.mode << " modifiers " << c.modifiers;
        EXPECT_EQ(tile().m_masterTile.pointType[0][1], c.pointType)
            << "mode " << c.mode << " modifiers " << c.modifiers;
        EXPECT_EQ(tile().getEditUndoCount(), 1) << "the insertion is one edit";
    }
}

TEST_F(DesignScreenMouse, DeleteModeAndCtrlInThePointModesDeleteThePointWithoutADrag) {
    struct Case {
        int mode, modifiers;
    } cases[] = {
        {kDeletePointToolMode, 0},
        {kSharpPointToolMode, GLUT_ACTIVE_CTRL},
        {kCurvedPointToolMode, GLUT_ACTIVE_CTRL},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(setTileType(kSquareType));
        current_tile->updateTile();
        // A point to delete, put in with a click on edge 0.
        tool_mode = kSharpPointToolMode;
        const TilePoint a = vertex(0), b = vertex(1);
        const TilePoint mid{(a.h + b.h) / 2, (a.v + b.v) / 2};
        press(mid.h, mid.v);
        release(mid.h, mid.v);
        ASSERT_EQ(points(0), 2);
        // Counted after the insertion, so the final check measures the deletion alone: 1 edit
        // here, 2 at the end.
        const int edits = tile().getEditUndoCount();

        tool_mode = c.mode;
        // Read back from the tile, since the click that made the point was rounded to a pixel and
        // mid may be slightly off.
        const TilePoint p = tile().m_masterTile.edges[0][1];
        press(p.h, p.v, c.modifiers);
        // With nothing grabbed, the motion and release further down have nothing to drag.
        EXPECT_EQ(grab_target, kGrabNothing) << "mode " << c.mode;
        // The point shrinks into the edge, animated.
        finishAnimation();
        EXPECT_EQ(points(0), 1) << "mode " << c.mode;
        // Saved once the shrinking is over, so any later difference can come only from the motion
        // that follows.
        const CTileGeometry afterDelete = tile().m_masterTile;
        moveTo(p.h + 0.05f, p.v - 0.05f);
        release(p.h + 0.05f, p.v - 0.05f);
        for (int e = 0; e < afterDelete.numberEdges; e++)
            EXPECT_TRUE(samePoint(vertex(e), afterDelete.edges[e][0])) << "mode " << c.mode;
        EXPECT_EQ(tile().getEditUndoCount(), edits + 1) << "the deletion is one edit";
    }
}

TEST_F(DesignScreenMouse, ShiftOnAPointTogglesItsTypeAndGrabsIt) {
    const TilePoint a = vertex(0), b = vertex(1);
    const TilePoint mid{(a.h + b.h) / 2, (a.v + b.v) / 2};
    press(mid.h, mid.v);
    release(mid.h, mid.v);
    ASSERT_EQ(tile().m_masterTile.pointType[0][1], kCornerPoint);
    // On an edge Shift would insert a smooth point; on an existing point it changes that point's
    // type instead, here from corner to smooth, and adds none.
    press(mid.h, mid.v, GLUT_ACTIVE_SHIFT);
    EXPECT_EQ(tile().m_masterTile.pointType[0][1], kSmoothPoint);
    EXPECT_EQ(grab_target, kGrabTilePoint);
    moveTo(mid.h, mid.v - 0.05f);
    release(mid.h, mid.v - 0.05f);
    EXPECT_EQ(points(0), 2) << "the grabbed point moved; nothing was inserted";
    EXPECT_NEAR(tile().m_masterTile.edges[0][1].v, mid.v - 0.05f, 0.002f);
}

TEST_F(DesignScreenMouse, APressInsideTheTileDragsTheWholeTile) {
    const TilePoint v0 = vertex(0);
    // The centre of the square is 0.15 from every side, out of reach of points and edges, so the
    // press takes the tile as a whole.
    press(0.5f, 0.5f);
    EXPECT_EQ(grab_target, kGrabToolOrTile);
    moveTo(0.52f, 0.47f);
    release(0.52f, 0.47f);
    // The vertex has to move by the mouse's own offset, 0.52 - 0.5 = 0.02 across and 0.47 - 0.5 =
    // -0.03 in the other direction, within the pixel rounding.
    EXPECT_NEAR(vertex(0).h, v0.h + 0.02f, 0.002f);
    EXPECT_NEAR(vertex(0).v, v0.v - 0.03f, 0.002f);
    EXPECT_EQ(tile().getEditUndoCount(), 1);
}

TEST_F(DesignScreenMouse, OtherToolModesAndReplaysLeaveTheTileAlone) {
    const TilePoint v1 = vertex(1);
    // Each drag starts from the vertex's original position, which stays right only as long as none
    // of the earlier drags moved it.
    auto dragVertex = [&] {
        press(v1.h, v1.v);
        moveTo(v1.h + 0.05f, v1.v);
        release(v1.h + 0.05f, v1.v);
    };
    for (int mode : {kPaintEditToolMode, kFirstCreateToolMode, kLastCreateToolMode}) {
        tool_mode = mode;
        dragVertex();
        EXPECT_TRUE(samePoint(vertex(1), v1)) << "mode " << mode;
        EXPECT_EQ(grab_target, kGrabNothing) << "mode " << mode;
    }
    // While the tile's edit history replays, presses are ignored.
    tool_mode = kSharpPointToolMode;
    // The flag is set by hand to stand for a running replay, and cleared before the checks so that
    // the screen-mode cases below are not blocked by it too.
    current_tile->m_bEditReplay = 1;
    EXPECT_TRUE(isAnyReplayRunning(false));
    dragVertex();
    current_tile->m_bEditReplay = 0;
    EXPECT_TRUE(samePoint(vertex(1), v1));
    // So in the screens' mode and the explorer's.
    for (int mode : {kScreenManagerMode, kExplorerMode}) {
        // The tool mode is still the sharp-point one, which would grab the vertex, so only the
        // screen mode can be what stops the drag.
        screen_mode = mode;
        dragVertex();
        EXPECT_TRUE(samePoint(vertex(1), v1)) << "screen mode " << mode;
    }
    EXPECT_EQ(tile().getEditUndoCount(), 0);
}

TEST_F(DesignScreenMouse, EveryPressAndReleaseRedraws) {
    unsigned long before = redisplayRequestCount();
    press(0.0f, 0.0f);  // grabs nothing
    EXPECT_GT(redisplayRequestCount(), before);
    // Taken again so that the release has to ask for a redraw of its own and cannot pass on the
    // press's request.
    before = redisplayRequestCount();
    release(0.0f, 0.0f);
    EXPECT_GT(redisplayRequestCount(), before);
}

// ---- keys ----------------------------------------------------------------------

class DesignScreenKeys : public DesignScreenMouse {
protected:
    // Drags vertex 1 by (dh, dv) with the mouse.
    void dragVertex1(float dh, float dv) {
        // Read once before the press, so both motions are offsets from the start and do not add
        // up; the second ends where the release happens.
        const TilePoint v = vertex(1);
        press(v.h, v.v);
        moveTo(v.h + dh / 2, v.v + dv / 2);
        moveTo(v.h + dh, v.v + dv);
        release(v.h + dh, v.v + dv);
    }
};

TEST_F(DesignScreenKeys, CtrlZUndoesAndCtrlYRedoesTheLastEdit) {
    const TilePoint start = vertex(1);
    dragVertex1(0.04f, -0.03f);
    // Taken from the tile, not computed from the offsets, because the redo is compared exactly and
    // the drag was rounded to pixels.
    const TilePoint edited = vertex(1);
    ASSERT_FALSE(samePoint(edited, start));

    dispatchKey(kCtrlZ, 0, 0, GLUT_ACTIVE_CTRL);
    EXPECT_TRUE(tile().isEditStackAnimating()) << "the undo is animated";
    finishAnimation();
    EXPECT_TRUE(samePoint(vertex(1), start));
    // Undo moves the edit from one count to the other, undo 1 to 0 and redo 0 to 1, and the redo
    // below moves it back.
    EXPECT_EQ(tile().getEditUndoCount(), 0);
    EXPECT_EQ(tile().getEditRedoCount(), 1);

    dispatchKey(kCtrlY, 0, 0, GLUT_ACTIVE_CTRL);
    finishAnimation();
    EXPECT_TRUE(samePoint(vertex(1), edited));
    EXPECT_EQ(tile().getEditUndoCount(), 1);
}

TEST_F(DesignScreenKeys, OnlyCtrlZAndCtrlYWithCtrlHeldActOnTheHistory) {
    dragVertex1(0.04f, -0.03f);
    const TilePoint edited = vertex(1);
    // Taken after the drag, whose own redraws would otherwise be counted; the keys below must not
    // request even one.
    const unsigned long before = redisplayRequestCount();
    struct Case {
        int key, modifiers;
    } cases[] = {
        {kCtrlZ, 0},                  // the control character without Ctrl
        {'z', GLUT_ACTIVE_CTRL},      // a plain letter
        {'Z', GLUT_ACTIVE_CTRL},
        {'y', GLUT_ACTIVE_CTRL},
        {kCtrlY, GLUT_ACTIVE_CTRL},   // nothing to redo
        {kCtrlZ, GLUT_ACTIVE_ALT},
        {'z', 0},
    };
    for (const Case& c : cases) {
        dispatchKey(c.key, 0, 0, c.modifiers);
        EXPECT_FALSE(tile().isEditStackAnimating()) << c.key << " / " << c.modifiers;
        EXPECT_EQ(tile().getEditUndoCount(), 1) << c.key << " / " << c.modifiers;
    }
    EXPECT_TRUE(samePoint(vertex(1), edited));
    EXPECT_EQ(redisplayRequestCount(), before);
    // Ctrl with Shift is still Ctrl+Z.
    dispatchKey(kCtrlZ, 0, 0, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT);
    // The count drops with the key itself, so there is no need to wait for the animation here.
    EXPECT_EQ(tile().getEditUndoCount(), 0);
}

TEST_F(DesignScreenKeys, UndoWaitsWhileADragIsHeld) {
    dragVertex1(0.04f, -0.03f);
    const TilePoint v = vertex(1);
    press(v.h, v.v);
    moveTo(v.h + 0.02f, v.v);
    dispatchKey(kCtrlZ, 0, 0, GLUT_ACTIVE_CTRL);
    EXPECT_FALSE(tile().isEditStackAnimating());
    // The held drag is not recorded yet, so only the first one is listed; an undo now would take
    // that away from under the mouse.
    EXPECT_EQ(undo_order.getTop(), 1);
    release(v.h + 0.02f, v.v);
    EXPECT_EQ(tile().getEditUndoCount(), 2);
    // After the release both edits undo in turn, back to the start.
    dispatchKey(kCtrlZ, 0, 0, GLUT_ACTIVE_CTRL);
    finishAnimation();
    // The first undo takes back only the second drag, so the vertex returns to where that drag
    // began and the first edit remains.
    EXPECT_TRUE(samePoint(vertex(1), v));
    EXPECT_EQ(tile().getEditUndoCount(), 1);
}

// Every point of the key tile, in order.
std::vector<TilePoint> keyPoints(CHeeschBase& tile) {
    // Brings the points up to date with the latest edit before they are read, which is why the
    // tile is not passed as const.
    tile.updateTile();
    std::vector<TilePoint> out;
    const CTileGeometry& t = tile.m_masterTile;
    for (int e = 0; e < t.numberEdges; e++)
        for (int j = 0; j < t.edgePointCount[e]; j++) out.push_back(t.edges[e][j]);
    return out;
}

bool samePoints(const std::vector<TilePoint>& a, const std::vector<TilePoint>& b) {
    // Checked first, as the loop indexes both lists by the length of a.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].h != b[i].h || a[i].v != b[i].v) return false;
    return true;
}

TEST_F(DesignScreenKeys, ArrowScalingIsUndoneStepByStepBeforeTheOlderDrag) {
    dragVertex1(0.04f, -0.03f);
    const std::vector<TilePoint> dragged = keyPoints(tile());
    // Far more presses than the tile can shrink; those past the limit must leave no step behind,
    // or the step count would reach 1000.
    for (int i = 0; i < 1000; i++) dispatchSpecialKey(GLUT_KEY_DOWN, 0, 0);
    // Less one for the drag that came before the arrows.
    const int steps = tile().getEditUndoCount() - 1;
    ASSERT_GT(steps, 5);
    EXPECT_LT(steps, 1000) << "shrinking stops";
    EXPECT_TRUE(tile().hasEnoughArea());
    EXPECT_EQ(undo_order.getTop(), steps + 1);
    for (int i = 0; i < steps; i++) {
        dispatchKey(kCtrlZ, 0, 0, GLUT_ACTIVE_CTRL);
        // Each undo runs to its end before the next key, so the steps are taken back one at a
        // time.
        finishAnimation();
    }
    EXPECT_TRUE(samePoints(keyPoints(tile()), dragged)) << "exactly the dragged tile";
    EXPECT_EQ(tile().getEditUndoCount(), 1) << "the drag is still there";
    // The redo brings the arrow steps back in order.
    dispatchKey(kCtrlY, 0, 0, GLUT_ACTIVE_CTRL);
    EXPECT_EQ(tile().getEditUndoCount(), 2);
    EXPECT_FALSE(samePoints(keyPoints(tile()), dragged));
}

TEST_F(DesignScreenKeys, ArrowsDoNotScaleWhileADragIsHeldOrTheHistoryReplays) {
    dragVertex1(0.04f, -0.03f);
    const TilePoint v = vertex(1);
    press(v.h, v.v);
    moveTo(v.h + 0.02f, v.v);
    dispatchSpecialKey(GLUT_KEY_DOWN, 0, 0);
    // The arrow pressed in mid-drag adds no step, so the first drag is still the only entry.
    EXPECT_EQ(undo_order.getTop(), 1);
    release(v.h + 0.02f, v.v);
    ASSERT_EQ(tile().getEditUndoCount(), 2);
    const std::vector<TilePoint> before = keyPoints(tile());
    processCommand(507);  // the history replay
    ASSERT_TRUE(tile().isEditReplayRunning());
    dispatchSpecialKey(GLUT_KEY_UP, 0, 0);
    // The same command goes out again after the arrow; by then the tile must have exactly the
    // points it had before the replay, with no scaling among its edits.
    processCommand(507);
    EXPECT_EQ(tile().getEditUndoCount(), 2);
    EXPECT_TRUE(samePoints(keyPoints(tile()), before));
}

TEST_F(DesignScreenKeys, UndoKeysDoNothingOutsideTheDesignScreen) {
    // The drag has to come first, while the design screen is showing, since presses in the other
    // screen modes do not move the tile and there would be no edit to protect.
    dragVertex1(0.04f, -0.03f);
    for (int mode : {kScreenManagerMode, kExplorerMode}) {
        screen_mode = mode;
        dispatchKey(kCtrlZ, 0, 0, GLUT_ACTIVE_CTRL);
        EXPECT_EQ(tile().getEditUndoCount(), 1) << "screen mode " << mode;
    }
}

}  // namespace
