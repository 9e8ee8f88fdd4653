// The tile edit screen's presses, keys and commands on real tiles, through
// the screen's own handlers, without a window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "../app/ShellTestFixture.h"
#include "../support/TilingCheck.h"
#include "../tools/ToolTestHelpers.h"
#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileEditScreen.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ClosedShapeTools.h"
#include "ui/CLineThicknessGrid.h"
#include "ui/COptionsPane.h"
#include "ui/CTileToolGrid.h"

namespace {

// The modifiers are bits and may be joined: both keys held give 3, which the screen must tell
// apart from control alone.
const int kShift = 1, kControl = 2;

// The sum runs over the edges of the master tile, so an edit that adds or removes a point on
// several linked edges changes it by more than one.
int pointCount(const CHeeschBase& tile) {
    int n = 0;
    for (int e = 0; e < tile.m_masterTile.numberEdges; e++) n += tile.m_masterTile.edgePointCount[e];
    return n;
}

// The fixture drives the screen's handlers directly, with no window. A test calls give() first,
// then chooses a tool column and sends presses, drags, releases, keys or commands. It judges the
// result by the tile's geometry, the tile's undo count and the manager's mark for unsaved changes,
// which are three separate records.
class TileEditScreen : public testing_support::ShellTest {
protected:
    // Starts a test, or one round of a loop, on a new tile. The assertion on null leaves only this
    // helper and not the calling test.
    void give(int code) {
        CHeeschBase* t = createHeeschTile(code);
        ASSERT_NE(t, nullptr);
        t->updateTile();
        m.setCurrentTile(t);
        m.showTileEditScreen();
        // The view shows tile coordinates as they are; the widgets lie
        // below and right of the unit square.
        s().setViewRect(-1, -1, 2, 2);
        s().layout(1280, 730);
        // The matrices depend on the view rectangle and the layout, so they are computed last;
        // only then do presses land where the tile is shown.
        s().computeViewMatrices();
    }
    CMuseumTileEditScreen& s() { return *static_cast<CMuseumTileEditScreen*>(m.getScreen(3)); }
    // The current tile is looked up at each call, so this stays right after give() puts another
    // tile in place; a reference kept across give() would not.
    CHeeschBase& tile() { return *m.getCurrentTile(); }
    // The first point of edge i is its starting vertex. The result is a copy and does not follow
    // later edits.
    TilePoint vertex(int i) { return tile().m_masterTile.edges[i][0]; }
    // Halfway between vertices 0 and 1, for example (0.5, 0) for ends at (0, 0) and (1, 0). The
    // point lies on edge 0 only as long as that edge runs straight there.
    TilePoint edgeMiddle() {
        const TilePoint a = vertex(0), b = vertex(1);
        return TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
    }
    // The mean of four vertices, which suits the tiles used here with four edges; on these it lies
    // inside, away from edges and points.
    TilePoint centre() {
        TilePoint c{0, 0};
        for (int i = 0; i < 4; i++) c.h += vertex(i).h / 4, c.v += vertex(i).v / 4;
        return c;
    }
    // A corner point put on edge 0 with the sharp cell; the design is then
    // taken as saved.
    TilePoint insertCornerPoint() {
        // The sharp column stays selected afterwards, so callers choose their own. The mark for
        // changes is cleared only after the release, which is what records the insertion; the undo
        // count still includes it.
        const TilePoint p = edgeMiddle();
        s().selectToolColumn(CTileToolGrid::kSharpColumn);
        EXPECT_EQ(s().mouseDown(p.h, p.v, 0), 1);
        s().mouseUp(p.h, p.v);
        m.clearDocumentModified();
        return p;
    }

    CMuseumScreenManager m;
};

// The first, second and fourth places name a target on the outline; kNothing stands for the tile's
// centre, where there is no point or edge to hit.
enum Where { kVertex, kEdgeMiddle, kNothing, kInsertedPoint };

TEST_F(TileEditScreen, PressesFollowTheToolColumnAndTheModifiers) {
    const struct {
        int column, modifiers;
        Where where;
        // What mouseDown returns: 1 when the press was taken, 0 when it hit nothing the tool can
        // use.
        int answer;
        bool drags;
        int pointChange;  // -1 fewer points, 0 the same, 1 more
        bool toggles;     // the point under the press changed its type
        bool modified;    // after the release, without any motion
    } cases[] = {
        // The arrow grabs existing points only: no insertion, no whole tile.
        {0, 0, kVertex, 1, true, 0, false, false},
        {0, 0, kEdgeMiddle, 0, false, 0, false, false},
        {0, 0, kInsertedPoint, 1, true, 0, false, false},
        {0, kControl, kVertex, 1, true, 0, false, false},
        // Sharp and curved insert on an edge.
        {1, 0, kEdgeMiddle, 1, true, 1, false, true},
        {2, 0, kEdgeMiddle, 1, true, 1, false, true},
        // Shift toggles the point and then presses with the other kind,
        // which grabs the point just toggled.
        {1, kShift, kInsertedPoint, 1, true, 0, true, true},
        {2, kShift, kInsertedPoint, 1, true, 0, true, true},
        // Control deletes and starts no drag.
        {1, kControl, kInsertedPoint, 1, false, -1, false, true},
        {2, kControl, kInsertedPoint, 1, false, -1, false, true},
        {1, kControl, kNothing, 0, false, 0, false, false},
        // The scissors delete; on nothing they change nothing.
        {3, 0, kInsertedPoint, 1, false, -1, false, true},
        {3, 0, kNothing, 0, false, 0, false, false},
        {3, kControl, kNothing, 0, false, 0, false, false},
        // A plain click on a vertex moves nothing and records nothing.
        {2, 0, kVertex, 1, true, 0, false, false},
    };
    for (int code : {4010, 4040}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << code << " column " << c.column << " modifiers "
                                            << c.modifiers << " where " << c.where);
            // A fresh tile for each case keeps the edits of one row from reaching the next.
            give(code);
            TilePoint p = c.where == kVertex ? vertex(1) : c.where == kEdgeMiddle ? edgeMiddle() : centre();
            // The insertion must come before the counts and the copy below, so that the inserted
            // point belongs to the starting state and only the press under test is measured.
            if (c.where == kInsertedPoint) p = insertCornerPoint();
            int edge = 0, index = 0;
            const bool onPoint = tile().findPointAt(edge, index, p.h, p.v);
            // The edge and index are meaningful only if a point was found; otherwise -1 marks that
            // there is no type to compare.
            const int typeBefore = onPoint ? tile().m_masterTile.pointType[edge][index] : -1;
            // A full copy of the geometry, since the tile's own is edited in place.
            const CTileGeometry before = tile().m_masterTile;
            const int points = pointCount(tile()), tasks = tile().getEditUndoCount();
            s().selectToolColumn(c.column);

            EXPECT_EQ(s().mouseDown(p.h, p.v, c.modifiers), c.answer);
            EXPECT_EQ(s().isDraggingTile(), c.drags);
            // The type is compared only where the number of points stays the same. After an
            // insertion or a deletion the same index could name another point, or none.
            if (onPoint && c.pointChange == 0) {
                EXPECT_EQ(tile().m_masterTile.pointType[edge][index] != typeBefore, c.toggles);
            }
            s().mouseUp(p.h, p.v);
            // A deleted point collapses in an animation; its end removes it.
            tile().finishUndoAnimation();
            const int change = pointCount(tile()) - points;
            // Only the direction of the change counts: two points gained on two linked edges still
            // read as 1.
            EXPECT_EQ(change > 0 ? 1 : change < 0 ? -1 : 0, c.pointChange);
            EXPECT_EQ(m.isDocumentModified(), c.modified);
            if (!c.modified) {
                EXPECT_EQ(tile().getEditUndoCount(), tasks);
                // The comparison is byte for byte, so even a tiny shift of a coordinate fails. It
                // comes before updateTile(), which could otherwise touch the geometry first.
                EXPECT_EQ(std::memcmp(&before, &tile().m_masterTile, sizeof before), 0);
            }
            tile().updateTile();
            // Whatever the press did, the tile must still cover the plane properly; the check runs
            // for the rows that change nothing as well.
            EXPECT_TRUE(testing_support::tilingIsSound(tile()));
        }
    }
}

TEST_F(TileEditScreen, HitTolerancesKeepTheirSizeOnTheScreenForOnePressOnly) {
    // Both are globals shared with other code. They are noted before any press, so that a value
    // the screen alters during a press and fails to put back shows up in either round.
    const float tolerance = hit_tolerance, unit = view_cm_scale;
    for (float zoom : {1.0f, 2.0f}) {
        SCOPED_TRACE(zoom);
        give(4010);
        s().doCommand(450, &zoom);
        s().computeViewMatrices();
        s().selectToolColumn(CTileToolGrid::kArrowColumn);
        // 0.015 from the vertex on both axes: within the tolerance at zoom 1,
        // twice as far on the screen at zoom 2.
        const TilePoint v = vertex(1);
        // The signs move the press from the vertex towards the centre: with the vertex at (0, 0)
        // and the centre at (0.5, 0.5) it falls at (0.015, 0.015), inside the tile whichever
        // corner vertex 1 is.
        const float d = v.h < centre().h ? 0.015f : -0.015f, e = v.v < centre().v ? 0.015f : -0.015f;
        float p[2];
        s().tileToView(v.h + d, v.v + e, p);
        // At zoom 2 each offset measures 0.03 on the screen and the press misses. If the tolerance
        // grew with the zoom, it would still hit.
        EXPECT_EQ(s().mouseDown(p[0], p[1], 0), zoom == 1.0f ? 1 : 0);
        EXPECT_FLOAT_EQ(hit_tolerance, tolerance);
        EXPECT_FLOAT_EQ(view_cm_scale, unit);
        // At zoom 1 the press has begun a drag, which must end before the scissors are tried.
        s().mouseUp(p[0], p[1]);
        // The scissors on nothing leave by another way.
        s().selectToolColumn(CTileToolGrid::kScissorsColumn);
        s().tileToView(centre().h, centre().v, p);
        EXPECT_EQ(s().mouseDown(p[0], p[1], 0), 0);
        EXPECT_FLOAT_EQ(hit_tolerance, tolerance);
        EXPECT_FLOAT_EQ(view_cm_scale, unit);
    }
}

TEST_F(TileEditScreen, TheArrowCellDragsTheDrawingsToolsAndTheOthersDoNot) {
    give(4010);
    CToolStack* drawing = m.getCurrentDrawing();
    ASSERT_NE(drawing, nullptr);
    tool_tests::BoxTool* box = new tool_tests::BoxTool(0.45f, 0.45f, 0.55f, 0.55f);
    // The box lies over the tile's centre and starts unselected, so the press itself has to find
    // it.
    box->deselect();
    drawing->pushTool(box);
    const TilePoint c = centre();
    s().selectToolColumn(CTileToolGrid::kSharpColumn);
    EXPECT_EQ(s().mouseDown(c.h, c.v, 0), 0);
    EXPECT_FALSE(s().isDraggingArt());
    s().mouseUp(c.h, c.v);
    // The sharp cell must leave the art where it was, which also gives the drag below a known
    // starting place.
    EXPECT_FLOAT_EQ(box->getX1(), 0.45f);

    s().selectToolColumn(CTileToolGrid::kArrowColumn);
    EXPECT_EQ(s().mouseDown(c.h, c.v, 0), 1);
    EXPECT_TRUE(s().isDraggingArt());
    EXPECT_FALSE(s().isDraggingTile());
    EXPECT_EQ(s().mouseDrag(c.h + 0.05f, c.v), 1);
    // The left side moves with the pointer, from 0.45 by 0.05 to 0.5.
    EXPECT_NEAR(box->getX1(), 0.5f, 1e-5);
    EXPECT_EQ(s().mouseUp(c.h + 0.05f, c.v), 1);
    EXPECT_FALSE(s().isDraggingArt());
    // Moving art marks the document as changed but adds nothing to the tile's own history, so
    // neither record can stand in for the other.
    EXPECT_TRUE(m.isDocumentModified());
    EXPECT_EQ(tile().getEditUndoCount(), 0) << "the tile itself did not change";
}

TEST_F(TileEditScreen, AnArrowClickThatOnlySelectsTheArtLeavesTheDesignUnchanged) {
    give(4010);
    CToolStack* drawing = m.getCurrentDrawing();
    ASSERT_NE(drawing, nullptr);
    const float black[3] = {0, 0, 0}, red[3] = {1, 0, 0};
    auto* rect = new strokeFillRectTool(0.45f, 0.45f, true, true, black, red, 2, false, false);
    rect->dragTo(0.55f, 0.55f);
    // The drag gives the rectangle its far corner; its points and then its bounding box are
    // brought up to date from that before a press can be tested against them.
    rect->buildRenderPoints();
    rect->updateBoundingBox();
    rect->deselect();
    drawing->pushTool(rect);
    m.clearDocumentModified();
    const TilePoint c = centre();
    s().selectToolColumn(CTileToolGrid::kArrowColumn);
    // The click comes first and must leave the design clean, as the mark is not cleared between
    // the rounds. The drag then starts on art that is already selected.
    for (bool drags : {false, true}) {
        SCOPED_TRACE(drags ? "a drag" : "a click");
        EXPECT_EQ(s().mouseDown(c.h, c.v, 0), 1);
        ASSERT_TRUE(s().isDraggingArt());
        const float to = drags ? c.h + 0.05f : c.h;
        // Even the click sends a motion, of zero length, so a motion event alone must not count as
        // a change.
        s().mouseDrag(to, c.v);
        EXPECT_EQ(s().mouseUp(to, c.v), 1);
        EXPECT_EQ(drawing->getSelectedTool(), rect);
        EXPECT_EQ(m.isDocumentModified(), drags);
    }
}

TEST_F(TileEditScreen, AFinishedDragIsOneTaskThatUndoAndRedoTakeBack) {
    give(4010);
    const CTileGeometry start = tile().m_masterTile;
    const TilePoint v = vertex(1);
    s().selectToolColumn(CTileToolGrid::kArrowColumn);
    ASSERT_EQ(s().mouseDown(v.h, v.v, 0), 1);
    // Five motions reach from 0.01 to 0.05, yet the release must record them as a single task.
    for (int i = 1; i <= 5; i++) s().mouseDrag(v.h + 0.01f * i, v.v - 0.01f * i);
    EXPECT_FALSE(m.isDocumentModified()) << "nothing is recorded before the release";
    s().mouseUp(v.h + 0.05f, v.v - 0.05f);
    EXPECT_EQ(tile().getEditUndoCount(), 1);
    EXPECT_TRUE(m.isDocumentModified());
    EXPECT_EQ(s().isCommandEnabled(700), 1);
    // Redo is off until something has been undone; the check after Ctrl+Z expects it on.
    EXPECT_EQ(s().isCommandEnabled(701), 0);
    const CTileGeometry dragged = tile().m_masterTile;

    s().keyPressed('a', 0, 0, 0);  // undo at once
    EXPECT_FALSE(s().getAnimateUndo());
    // Ctrl+Z and Ctrl+Y are taken only with the control key alone.
    s().keyPressed(26, 0, 0, kControl | kShift);
    EXPECT_EQ(tile().getEditUndoCount(), 1);
    s().keyPressed(26, 0, 0, kControl);
    EXPECT_EQ(tile().getEditUndoCount(), 0);
    // The tile is brought up to date before its vertices are compared, and small rounding
    // differences are allowed.
    tile().updateTile();
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(tile().m_masterTile.edges[i][0].h, start.edges[i][0].h, 1e-5f);
        EXPECT_NEAR(tile().m_masterTile.edges[i][0].v, start.edges[i][0].v, 1e-5f);
    }
    EXPECT_EQ(s().isCommandEnabled(701), 1);
    s().keyPressed(25, 0, 0, kControl);
    tile().updateTile();
    EXPECT_EQ(tile().getEditUndoCount(), 1);
    EXPECT_NEAR(tile().m_masterTile.edges[1][0].h, dragged.edges[1][0].h, 1e-5f);
    EXPECT_TRUE(testing_support::tilingIsSound(tile()));
}

TEST_F(TileEditScreen, APressDuringTheEditReplayOnlyStopsIt) {
    give(4040);
    insertCornerPoint();
    insertCornerPoint();
    // The second insertion presses the very spot where the first left a point, so only one task is
    // certain.
    ASSERT_GE(tile().getEditUndoCount(), 1);
    s().keyPressed('j', 0, 0, 0);
    ASSERT_TRUE(s().isAnimating());
    // The counts are taken with the replay already running and no idle step follows, so any
    // difference after the press would come from the press.
    const int points = pointCount(tile()), tasks = tile().getEditUndoCount();
    m.clearDocumentModified();
    const TilePoint p = edgeMiddle();
    s().selectToolColumn(CTileToolGrid::kSharpColumn);
    // The press is answered with 1 because it stopped the replay; with the sharp cell on this spot
    // it would otherwise begin a drag.
    EXPECT_EQ(s().mouseDown(p.h, p.v, 0), 1);
    EXPECT_FALSE(s().isAnimating());
    EXPECT_FALSE(s().isDraggingTile());
    EXPECT_EQ(pointCount(tile()), points);
    EXPECT_EQ(tile().getEditUndoCount(), tasks);
    s().mouseUp(p.h, p.v);
    EXPECT_FALSE(m.isDocumentModified());
}

TEST_F(TileEditScreen, HashPrintsTheAngleAtEveryVertexFromVertexOne) {
    give(4010);
    testing::internal::CaptureStdout();
    s().keyPressed('#', 0, 0, 0);
    // This tile starts with four right angles, so the output cannot show which vertex comes first;
    // the sheared tile below settles that.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "angle = 90.00\nangle = 90.00\nangle = 90.00\nangle = 90.00\n");
    EXPECT_TRUE(s().getShowPointCoords());
    // A sheared tile: the first line is the angle at vertex 1.
    const TilePoint v = vertex(1);
    s().selectToolColumn(CTileToolGrid::kArrowColumn);
    ASSERT_EQ(s().mouseDown(v.h, v.v, 0), 1);
    s().mouseDrag(v.h + 0.05f, v.v);
    s().mouseUp(v.h + 0.05f, v.v);
    tile().updateTile();
    char expected[64];
    // The angle is the one at the middle argument, vertex 1. It is computed after the drag and the
    // update, from the vertices as they now stand.
    std::snprintf(expected, sizeof expected, "angle = %0.2f\n", angleBetween(vertex(0), vertex(1), vertex(2)));
    testing::internal::CaptureStdout();
    s().keyPressed('#', 0, 0, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // Only the first line is kept, with its line break, since the other vertices have angles of
    // their own.
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), expected);
    // The key is a toggle: the second press hides the coordinates that the first one showed.
    EXPECT_FALSE(s().getShowPointCoords());
}

TEST_F(TileEditScreen, CommandStateFollowsTheHistoryAndTheChanges) {
    give(4010);
    EXPECT_EQ(s().isCommandEnabled(700), 0);
    EXPECT_EQ(s().isCommandEnabled(752), 1);
    EXPECT_EQ(s().isCommandEnabled(750), 0);
    EXPECT_EQ(m.isCommandEnabled(750), 0);
    // Picking a width or colour changes the design; the same pick again
    // changes nothing: no step, and the design stays as saved.
    auto pickTwice = [&](int id, const float* rgb) {
        SCOPED_TRACE(id);
        m.clearDocumentModified();
        // Read before the first pick and compared after the second, so neither pick may add a step
        // to the undo order, though the first does mark the design as changed.
        const int steps = m.getUndoOrder().getTop();
        EXPECT_EQ(s().doCommand(id, rgb), 1);
        EXPECT_TRUE(m.isDocumentModified());
        EXPECT_EQ(m.isCommandEnabled(750), 1);
        // Clearing the mark between the picks lets the second be judged alone.
        m.clearDocumentModified();
        EXPECT_EQ(s().doCommand(id, rgb), 1);
        EXPECT_FALSE(m.isDocumentModified()) << "the same pick again";
        EXPECT_EQ(m.isCommandEnabled(750), 0);
        EXPECT_EQ(m.getUndoOrder().getTop(), steps);
    };
    const float red[3] = {1, 0, 0};
    pickTwice(481, red);
    EXPECT_FLOAT_EQ(tile().m_borderColor[0], 1);
    pickTwice(482, red);
    float colours[6][3];
    const int n = m.getCurrentTileColors(colours);
    ASSERT_GE(n, 1);
    EXPECT_FLOAT_EQ(colours[0][0], 1);
    EXPECT_FLOAT_EQ(colours[0][1], 0);
    // The layout offers six widths; the last one is 6.
    CLineThicknessGrid* widths = s().getThicknessGrid();
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths->getRows(), 6);
    // Rows count from zero, so 5 is the last of the six.
    widths->setSelection(5, 0);
    EXPECT_FLOAT_EQ(widths->getSelectedWidth(), 6);
    // No value is passed for a width: the command takes it from the grid's selection, which must
    // therefore be set first.
    pickTwice(480, nullptr);
    EXPECT_FLOAT_EQ(tile().getBorderThickness(), 6);
    // A tile change selects the nearest width and hides the help.
    s().setShowHelp(true);
    s().tileChanged();
    EXPECT_FALSE(s().getShowHelp());
    EXPECT_FLOAT_EQ(widths->getSelectedWidth(), 6);
}

TEST_F(TileEditScreen, TheScreenComesBackWithTheDesignAsItIs) {
    give(4010);
    insertCornerPoint();
    CHeeschBase* t = m.getCurrentTile();
    m.showMainMenu();
    // The tile is replaced while the main menu is showing, so the screen has to return with the
    // manager's current tile and not the one it showed last.
    m.setCurrentTile(createHeeschTile(4010));
    t = m.getCurrentTile();
    // The pane is opened on purpose; otherwise finding it hidden at the end would prove nothing.
    s().getOptionsPane()->setVisible(true);
    m.showTileEditScreenAgain();
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileEditScreen);
    EXPECT_EQ(m.getCurrentTile(), t);
    EXPECT_FALSE(s().getOptionsPane()->isVisible());
}

}  // namespace
