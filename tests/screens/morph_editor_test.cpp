// The morph editor's keys, commands, paths and the way in and out, on the
// test clock without a window: the preview t at its bounds, the t slider
// while the tile morphs, the algorithm commands with the options pane, the
// flat paths that steer the turtle morph only when they fit the tile, the
// refused path morph of a crowded tile and the return to the animation
// screen in the mode it had.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "../app/ShellTestFixture.h"
#include "base/Clock.h"
#include "platform/DialogScript.h"
#include "screens/CMorphEditorScreen.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"
#include "ui/CCheckBox.h"
#include "ui/CMyButton.h"
#include "ui/COptionsPane.h"

using platform::DialogScript;
using Editor = CMorphEditorScreen;
using Manager = CMuseumScreenManager;

namespace {

// A point of edge 0 off its chord, so the morph has something to move.
void bendEdgeZero(CHeeschBase* tile) {
    // Edge 0 runs from its own vertex to the first vertex of edge 1. The new point sits over the
    // middle of that chord, moved sideways by 0.15 of the chord's length along the perpendicular
    // (-dy, dx): a chord from (0, 0) to (2, 0) gets its point at (1, 0.3).
    const TilePoint a = tile->m_masterTile.edges[0][0];
    const TilePoint b = tile->m_masterTile.edges[1][0];
    const float dx = b.h - a.h, dy = b.v - a.v;
    tile->insertPointAt(0, 0, (a.h + b.h) / 2 - 0.15f * dy, (a.v + b.v) / 2 + 0.15f * dx, kCornerPoint);
    tile->updateTile();
}

// `count` more points on edge 0, each between vertex 0 and the last one put.
void crowdEdgeZero(CHeeschBase* tile, int count) {
    const TilePoint a = tile->m_masterTile.edges[0][0];
    const TilePoint b = tile->m_masterTile.edges[1][0];
    for (int i = 0; i < count; i++) {
        // The fractions fall from 0.9 towards 0 and stop short of it, so no point lands on vertex
        // 0: a count of 3 gives 0.9, 0.675 and 0.45. Each insertion goes in directly after vertex
        // 0, ahead of the earlier ones, so the falling order keeps the new points in sequence
        // along the chord.
        const float t = 0.9f * (1.0f - (float)i / (count + 1));
        tile->insertPointAt(0, 0, a.h + t * (b.h - a.h), a.v + t * (b.v - a.v), kCornerPoint);
    }
    tile->updateTile();
}

// The manager is a member, so each test builds its own, and a test may open the editor more than
// once on it with a new tile each time.
class MorphEditor : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The clock is a global that outlives a test; a fixed start keeps the timed steps from
        // depending on how far an earlier test ran it.
        animation_clock = 5000;
    }
    void TearDown() override {
        // The editor is left while the base fixture's setup still stands; the manager itself is
        // destroyed later, with the fixture object.
        m.showMainMenu();
        ShellTest::TearDown();
    }
    // A square tile with one bent edge, on the animation screen in the
    // mode asked, then '8' there.
    void openEditor(bool slideShow = false, int extraPoints = 0) {
        // The moving points on edge 0 are the bent one plus extraPoints, so the tests at a limit
        // pass one less than the number they mean. An ASSERT failing here returns from this helper
        // alone, and the calling test carries on.
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        bendEdgeZero(tile);
        if (extraPoints) crowdEdgeZero(tile, extraPoints);
        m.setCurrentTile(tile);
        m.showAnimationScreen(slideShow);
        m.getScreen(Manager::kAnimationScreen)->keyPressed('8', 0, 0, 0);
        ASSERT_EQ(m.getCurrentScreenId(), Manager::kMorphEditorScreen);
    }
    Editor& editor() { return *static_cast<Editor*>(m.getScreen(Manager::kMorphEditorScreen)); }
    CHeeschBase* tile() { return m.getCurrentTile(); }
    int key(int k) { return editor().keyPressed(k, 0, 0, 0); }
    void ticks(int n) {
        for (int i = 0; i < n; i++) {
            // The clock moves before the idle step, so each step sees time passed since the last
            // one.
            advanceClock();
            m.idleStep();
        }
    }
    // The pane is synchronised with the editor first, as the row would otherwise be read as it
    // stood before the last command. A row that is not a check box counts as unticked, so an
    // expectation of false does not prove that the row exists.
    bool ticked(int row) {
        editor().syncOptionsPane();
        CCheckBox* box = dynamic_cast<CCheckBox*>(editor().getOptionsPane()->getButton(row));
        return box && box->isChecked();
    }
    // The bent point of edge 0 (its place on the key tile now).
    TilePoint bentPoint() { return tile()->m_masterTile.edges[0][1]; }

    Manager m;
};

// Distance of p from the line through edge 0's ends: the cross product divided by the chord's
// length. With a chord from (0, 0) to (2, 0) and p at (1, 0.3) that is 0.6 / 2 = 0.3. The ends
// come from the morph's source outline, not the master tile, whose points move with the morph. The
// chord must not have zero length.
float chordDistance(CHeeschBase* tile, const TilePoint& p) {
    const TilePoint a = tile->m_morphSource.edges[0][0];
    const TilePoint b = tile->m_morphSource.edges[1][0];
    const float dx = b.h - a.h, dy = b.v - a.v;
    return std::fabs((p.h - a.h) * dy - (p.v - a.v) * dx) / std::sqrt(dx * dx + dy * dy);
}

}  // namespace

TEST_F(MorphEditor, AnimationScreensKeyEightOpensItWithItsTwelveWidgets) {
    openEditor();
    Editor& e = editor();
    EXPECT_EQ(e.getButtonCount(), Editor::kWidgetCount);
    char text[64];
    e.getButton(Editor::kTitleLabel)->getLabel(text, sizeof text);
    EXPECT_STREQ(text, "Morph Editor");
    EXPECT_FALSE(e.getButton(Editor::kIsometryLabel)->isVisible());
    EXPECT_FALSE(e.getOptionsPane()->isVisible());
    EXPECT_EQ(e.getMorphPaths(), nullptr);
    EXPECT_FLOAT_EQ(e.getPreviewT(), 0.0f);
    EXPECT_TRUE(e.getShowInteriorArt());
    e.doCommand(900, nullptr);
    ASSERT_TRUE(e.getOptionsPane()->isVisible());
    EXPECT_TRUE(ticked(7)) << "Linear Morph";
    EXPECT_TRUE(ticked(5)) << "Show Interior Art";
}

TEST_F(MorphEditor, PreviewKeysStopAtTheirBoundsAndTheLabelShowsTwoDecimals) {
    // Keys '1' and '2' step t by 0.01 and stop at 0 and 1, so 0.005 goes to 0 and not to -0.005.
    // Key '3' puts t at -1, outside the range the other two keep.
    openEditor();
    const struct {
        float before;
        int key;
        float after;
        const char* label;
    } cases[] = {
        {0.005f, '1', 0.0f, "t = 0.00"}, {0.5f, '1', 0.49f, "t = 0.49"}, {0.995f, '2', 1.0f, "t = 1.00"},
        {0.5f, '2', 0.51f, "t = 0.51"},  {0.7f, '3', -1.0f, "t = -1.00"}, {1.0f, '2', 1.0f, "t = 1.00"},
    };
    for (const auto& c : cases) {
        editor().setPreviewT(c.before);
        EXPECT_EQ(key(c.key), 1);
        EXPECT_NEAR(editor().getPreviewT(), c.after, 1e-5) << c.before << " " << (char)c.key;
        char label[32];
        editor().formatTLabel(label, sizeof label);
        EXPECT_STREQ(label, c.label);
    }
}

TEST_F(MorphEditor, TSliderWhileMorphingSetsTheFrameTileAtOnePolygonAtZero) {
    openEditor();
    // Taken before the morph starts, because bentPoint() reads the master tile, which the morph
    // rewrites.
    const TilePoint bent = bentPoint();
    key('W');
    ASSERT_TRUE(tile()->m_bMorphing);
    // Command 460 has two targets: the tile's morph parameter while the tile morphs, and the
    // editor's preview t otherwise. The values go by address, as doCommand takes a pointer to its
    // argument.
    const float one = 1.0f, zero = 0.0f, half = 0.5f;
    editor().doCommand(460, &one);
    EXPECT_NEAR(tile()->getMorphParameter(), 1.0f, 1e-4);
    EXPECT_NEAR(bentPoint().h, bent.h, 1e-4);
    EXPECT_NEAR(bentPoint().v, bent.v, 1e-4);
    editor().doCommand(460, &zero);
    EXPECT_NEAR(tile()->getMorphParameter(), 0.0f, 1e-4);
    // The polygon: edge 0 is its chord.
    EXPECT_LE(tile()->m_masterTile.edgePointCount[0], 1);
    editor().doCommand(460, &half);
    EXPECT_NEAR(tile()->getMorphParameter(), 0.5f, 0.05f);
    EXPECT_GT(chordDistance(tile(), bentPoint()), 0.01f);
    EXPECT_FLOAT_EQ(editor().getPreviewT(), 0.0f) << "the preview t stays while morphing";
    // The morph off: the slider sets the preview t.
    key('W');
    editor().doCommand(460, &half);
    EXPECT_FLOAT_EQ(editor().getPreviewT(), 0.5f);
}

TEST_F(MorphEditor, AlgorithmCommandsKeepThePathsAndTickTheirRows) {
    openEditor();
    Editor& e = editor();
    e.doCommand(900, nullptr);
    ASSERT_TRUE(e.getOptionsPane()->isVisible());
    e.doCommand(478, nullptr);
    // The pointer is kept to compare after each later command: the same stack must survive a
    // repeated path morph and a switch to the other algorithms. It holds one path, for the tile's
    // one bent point.
    CToolStack* paths = e.getMorphPaths();
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(paths->getToolCount(), 1);
    EXPECT_TRUE(ticked(9)) << "Path Morph";
    EXPECT_FALSE(ticked(7));
    e.doCommand(478, nullptr);
    EXPECT_EQ(e.getMorphPaths(), paths) << "built once per tile";
    e.doCommand(477, nullptr);
    EXPECT_FALSE(e.isPathMorph());
    EXPECT_TRUE(ticked(7)) << "Linear Morph";
    EXPECT_FALSE(ticked(9));
    // Rows 7, 8 and 9 stand for commands 477, 476 and 478, so the first two run in the opposite
    // order to their numbers.
    e.doCommand(476, nullptr);
    EXPECT_TRUE(ticked(8));
    EXPECT_EQ(tile()->m_bTurtleMorph, 1);
    EXPECT_EQ(e.getMorphPaths(), paths) << "the paths wait for the next path morph";
}

TEST_F(MorphEditor, DigitZeroIsTheBasesWhileNotMorphingAndAnEdgeFlagWhileMorphing) {
    openEditor();
    // The flag is compared with its starting value, not with a fixed 0 or 1, so the test holds
    // whichever way the edge starts.
    const int before = tile()->m_bMorphEdge[0];
    key('0');
    EXPECT_EQ(tile()->m_bMorphEdge[0], before);
    EXPECT_FLOAT_EQ(editor().getPreviewT(), 0.0f);
    key('W');
    key('0');
    EXPECT_NE(tile()->m_bMorphEdge[0], before);
    // '1' now toggles edge 1 and leaves the preview t alone.
    editor().setPreviewT(0.5f);
    key('1');
    EXPECT_FLOAT_EQ(editor().getPreviewT(), 0.5f);
}

TEST_F(MorphEditor, AClickInFullWindowOnlyLeavesIt) {
    openEditor();
    editor().doCommand(478, nullptr);
    // Full window is entered after the path morph is on, so that there is a path the click could
    // have grabbed.
    key('k');
    ASSERT_TRUE(editor().isFullWindow());
    // On the path's middle, where a press would otherwise grab it.
    EXPECT_EQ(editor().mouseDown(0, 0, 0), 0);
    EXPECT_FALSE(editor().isFullWindow());
    EXPECT_FALSE(editor().isDraggingPath());
    EXPECT_EQ(m.getCurrentScreenId(), Manager::kMorphEditorScreen);
}

TEST_F(MorphEditor, ThePlayerMovesThePreviewTOnTheIdleStep) {
    openEditor();
    key('a');
    ASSERT_TRUE(editor().isAutoPlay());
    ticks(20);
    EXPECT_GT(editor().getPreviewT(), 0.0f);
    EXPECT_LE(editor().getPreviewT(), 1.0f);
    // The second press stops the player; t is read after it, so the five further steps must leave
    // exactly that value.
    key('a');
    const float t = editor().getPreviewT();
    ticks(5);
    EXPECT_FLOAT_EQ(editor().getPreviewT(), t);
}

// ---- the flat paths ------------------------------------------------------------------------

TEST_F(MorphEditor, FlatPathsOnePerIndependentEdgeSteerTheTurtleMorph) {
    openEditor();
    key('4');
    CToolStack* flat = editor().getFlatPaths();
    ASSERT_NE(flat, nullptr);
    int independent[MAX_TILE_EDGES];
    const int edges = tile()->getIndependentEdges(independent);
    EXPECT_EQ(flat->getToolCount(), edges);
    // The stack is handed to the morph as it is, not as a copy, and only while its paths fit the
    // tile's edges.
    EXPECT_EQ(editor().flatPathsForMorph(), flat);
    key('4');
    EXPECT_EQ(editor().getFlatPaths(), nullptr);
}

TEST_F(MorphEditor, FourWhileMorphingThenStepsPassesNoPaths) {
    openEditor();
    key('9');
    key('W');
    ASSERT_TRUE(tile()->m_bMorphing);
    key('4');  // an edge flag while morphing
    EXPECT_EQ(editor().flatPathsForMorph(), nullptr);
    ticks(30);
    // Flat paths made while the tile morphs: the tile gives no edge, so the
    // stack is empty, and the morph steps on without targets.
    editor().buildStraightEdgePaths();
    ASSERT_NE(editor().getFlatPaths(), nullptr);
    EXPECT_EQ(editor().getFlatPaths()->getToolCount(), 0);
    EXPECT_EQ(editor().flatPathsForMorph(), nullptr);
    ticks(60);
    EXPECT_TRUE(tile()->m_bMorphing);
    const float half = 0.5f;
    // The slider is moved with the empty stack still held. Nothing is checked afterwards: the
    // command just has to come through without any targets.
    editor().doCommand(460, &half);
}

TEST_F(MorphEditor, FlatPathsThatNoLongerFitTheEdgesAreNotPassed) {
    openEditor();
    key('4');
    CToolStack* flat = editor().getFlatPaths();
    ASSERT_NE(flat, nullptr);
    ASSERT_GT(flat->getToolCount(), 0);
    polyLineTool* first = dynamic_cast<polyLineTool*>(flat->getTool(0));
    ASSERT_NE(first, nullptr);
    // A path with one point more than its edge.
    TilePoint pts[Editor::kFlatPathRoom + 1];
    const int n = first->getControlPoints(pts);
    // The end point moves up one place and the midpoint of the last span takes its old one, so the
    // path keeps its ends and shape but gains a point. With n = 3, point 2 goes to 3, and the new
    // point 2 lies halfway between 1 and 3. The array has one place beyond kFlatPathRoom for this.
    pts[n] = pts[n - 1];
    pts[n - 1] = TilePoint{(pts[n - 2].h + pts[n].h) / 2, (pts[n - 2].v + pts[n].v) / 2};
    ASSERT_TRUE(first->setPoints(n + 1, false, pts, kCornerPoint));
    EXPECT_EQ(editor().flatPathsForMorph(), nullptr);
    // The misfitting paths are still held while the turtle morph runs, so the steps show that it
    // goes on without them.
    key('9');
    key('W');
    ticks(40);
    EXPECT_TRUE(tile()->m_bMorphing);
}

TEST_F(MorphEditor, AHundredAndFiftyPointEdgeGetsNoFlatPath) {
    openEditor(false, 149);
    // Cleared after the tile is built, so that the single entry counted below can only come from
    // key '4'.
    DialogScript::clear();
    key('4');
    ASSERT_NE(editor().getFlatPaths(), nullptr);
    EXPECT_EQ(editor().getFlatPaths()->getToolCount(), 0) << "no path of more points than the buffer";
    EXPECT_EQ(editor().flatPathsForMorph(), nullptr);
    EXPECT_EQ(DialogScript::log().size(), 1u) << "the tile says why";
    key('9');
    key('W');
    ticks(40);
    EXPECT_TRUE(tile()->m_bMorphing);
    editor().setPreviewT(0.5f);
}

// ---- the path morph's limit ------------------------------------------------------------------

TEST_F(MorphEditor, FiveHundredMovingPointsMakePathsTiedToTheirSegments) {
    // 499 extra points and the bent one make 500, the largest number the path morph accepts; the
    // next test goes one beyond it.
    openEditor(false, 499);
    editor().doCommand(478, nullptr);
    ASSERT_NE(editor().getMorphPaths(), nullptr);
    EXPECT_EQ(editor().getMorphPaths()->getToolCount(), 500);
    ASSERT_GT(editor().getNumMorphSegments(), 0);
    // All the moving points lie on edge 0, so every path is expected to start its segment at the
    // same point, that of segment 0.
    const MorphSegment& seg = editor().getMorphSegment(0);
    for (int i = 0; i < 500; i++) {
        morphPathPoly* p = dynamic_cast<morphPathPoly*>(editor().getMorphPaths()->getTool(i));
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->m_segmentA.h, seg.p[0][0]) << i;
    }
}

TEST_F(MorphEditor, FiveHundredAndOneMovingPointsRefuseThePathMorphWithAMessage) {
    openEditor(false, 500);
    DialogScript::clear();
    editor().doCommand(478, nullptr);
    // The refusal is complete: no stack, no segments and no change of mode are left behind, not a
    // set of paths cut off at the limit.
    EXPECT_EQ(editor().getMorphPaths(), nullptr);
    EXPECT_FALSE(editor().isPathMorph());
    EXPECT_EQ(editor().getNumMorphSegments(), 0);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].kind, "message");
}

// ---- tile changes and the way back -------------------------------------------------------------

TEST_F(MorphEditor, ANewTileDropsThePathsAndAsksForANewFill) {
    openEditor();
    editor().doCommand(478, nullptr);
    // Both kinds of path exist before the tile changes, so the null checks below show them dropped
    // rather than never made.
    key('4');
    ASSERT_NE(editor().getMorphPaths(), nullptr);
    CHeeschBase* next = createHeeschTile(4040);
    next->updateTile();
    // Cleared after updateTile, so the flag found set at the end comes from the change of tile and
    // not from building it.
    next->m_bDisplayDirty = 0;
    m.setCurrentTile(next);
    editor().tileChanged();
    EXPECT_EQ(editor().getMorphPaths(), nullptr);
    EXPECT_EQ(editor().getFlatPaths(), nullptr);
    EXPECT_FALSE(editor().isPathMorph());
    EXPECT_EQ(editor().getNumMorphSegments(), 0);
    EXPECT_TRUE(editor().isTileListDirty());
    EXPECT_TRUE(tile()->m_bDisplayDirty);
}

TEST_F(MorphEditor, BackToTheAnimationScreenInTheModeItHad) {
    for (const bool slideShow : {false, true}) {
        for (const int back : {(int)'p', 128}) {
            // Every pass opens the editor again on a new tile, through the same manager, so the
            // mode of the pass before must not carry over.
            openEditor(slideShow);
            CHeeschBase* before = tile();
            // A copy of the outline, since the same tile pointer would not reveal a design altered
            // in place.
            const CTileGeometry kept = before->m_masterTile;
            key(back);
            ASSERT_EQ(m.getCurrentScreenId(), Manager::kAnimationScreen);
            auto* a = static_cast<CMuseumAnimationScreen*>(m.getScreen(Manager::kAnimationScreen));
            EXPECT_EQ(a->isSlideShowMode(), slideShow) << back;
            if (!slideShow) {
                // No slide replaces the design: several idle steps later it is still there.
                ticks(50);
                EXPECT_EQ(tile(), before);
                EXPECT_EQ(std::memcmp(&tile()->m_masterTile, &kept, sizeof kept), 0);
                EXPECT_FALSE(a->isSlideShowRunning());
            }
        }
    }
}
