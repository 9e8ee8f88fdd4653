// The Zuzeve Zuzeviro drawn and clicked: selection by polygon box, tab and
// variant box, the button layout, the tile area's tessellation, the hint,
// the pause key, and the hand-over to the free design screen, which asks
// before it replaces unsaved work.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "app/CommandDispatcher.h"
#include "base/DataFolder.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/CTransformColorMaps.h"
#include "platform/DialogScript.h"
#include "screens/CHeeschExplorerScreen.h"
#include "support/ExplorerFixture.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "ui/CMyButton.h"

using namespace testing_support;
using platform::Answer;
using platform::DialogScript;

namespace {

// Adds two helpers to the shared fixture: one measures what is on the screen, the other clicks
// pane buttons. Neither draws, so a test that wants to see the effect of a button press must call
// draw() before it reads pixels.
class ExplorerDrawing : public ExplorerTest {
protected:
    // Pixels of the tile area that are neither white nor the yellow disc.
    int areaInk() {
        const CRectF& a = explorer.tileArea();
        int n = 0;
        // Samples a grid in world units, 0.01 apart and starting 0.01 inside the border. The
        // result is a number of samples, not of pixels, and only makes sense compared with another
        // call on an area of the same size.
        for (float x = a.left + 0.01f; x < a.right - 0.01f; x += 0.01f)
            for (float y = a.bottom + 0.01f; y < a.top - 0.01f; y += 0.01f) {
                const RGB c = worldPixel(x, y);
                // The disc's colour {1, 1, 0.2} reads back as 255, 255, 51, so full red and green
                // with blue under 100 leaves it out, while another colour with full red and green
                // but stronger blue still counts.
                if (c != kWhite && !(c.r == 255 && c.g == 255 && c.b < 100)) n++;
            }
        return n;
    }
    // Presses and releases at the button's centre through the explorer's own mouse entry points,
    // so the command runs as it would for a user. A failed ASSERT here leaves only this helper;
    // the calling test goes on.
    void pressButton(int i) {
        CMyButton* b = explorer.paneButton(i);
        float x, y;
        b->getOrigin(&x, &y);
        x += b->getWidth() / 2;
        y += b->getHeight() / 2;
        ASSERT_TRUE(explorer.explorerMouseDown(x, y, 0));
        explorer.explorerMouseUp(x, y);
    }
};

}  // namespace

TEST_F(ExplorerDrawing, APolygonResetsColumnAndVariantAndATabResetsTheVariant) {
    draw();
    EXPECT_EQ(explorer.columnCount(), 4);  // the triangle's four tabs
    EXPECT_EQ(explorer.tile()->getTileType(), 3020);
    click(explorer.variantBox(2));
    EXPECT_EQ(explorer.variant(), 2);
    EXPECT_EQ(explorer.tile()->getTileType(), 3060);
    click(explorer.polygonBox(1));
    EXPECT_EQ(explorer.polygon(), 1);
    EXPECT_EQ(explorer.column(), 0);
    EXPECT_EQ(explorer.variant(), 0);
    EXPECT_EQ(explorer.columnCount(), 6);
    EXPECT_EQ(explorer.tile()->getTileType(), 4010);
    click(explorer.columnTab(2));  // "Glide Reflection"
    // Variant 1 is chosen first so that the reset shows: the next tab must give 4020 with variant
    // 0, not keep the 1.
    click(explorer.variantBox(1));
    EXPECT_EQ(explorer.tile()->getTileType(), 4090);
    click(explorer.columnTab(1));
    EXPECT_EQ(explorer.column(), 1);
    EXPECT_EQ(explorer.variant(), 0);
    EXPECT_EQ(explorer.tile()->getTileType(), 4020);
}

TEST_F(ExplorerDrawing, AReleaseOutsideThePressedItemSelectsNothing) {
    draw();
    // Each target differs from the starting selection of 0, 0, 0, so a press that wrongly selected
    // something would change one of the three indices checked below.
    const CRectF targets[] = {explorer.polygonBox(2), explorer.columnTab(1), explorer.variantBox(1)};
    for (const CRectF& r : targets) {
        float x, y;
        centre(r, x, y);
        ASSERT_TRUE(explorer.explorerMouseDown(x, y, 0));
        // The pointer leaves the pressed item for the view's top left corner, just inside the
        // view, before the button is let go.
        explorer.explorerMouseDrag(view_left + 0.001f, view_top + 0.001f);
        explorer.explorerMouseUp(view_left + 0.001f, view_top + 0.001f);
        draw();
        EXPECT_EQ(explorer.polygon(), 0);
        EXPECT_EQ(explorer.column(), 0);
        EXPECT_EQ(explorer.variant(), 0);
    }
    // The tabs beyond the triangle's four take no press.
    float x, y;
    centre(explorer.columnTab(5), x, y);
    EXPECT_FALSE(explorer.explorerMouseDown(x, y, 0));
}

TEST_F(ExplorerDrawing, APressedPolygonBoxMorphsItsExampleTowardTheTileAndBack) {
    CHeeschBase* example = explorer.exampleTile(2);
    ASSERT_TRUE(example);
    const float atPolygon = example->getMorphParameter();
    float x, y;
    centre(explorer.polygonBox(2), x, y);
    ASSERT_TRUE(explorer.explorerMouseDown(x, y, 0));
    for (int i = 0; i < 20; i++) {
        // The morph advances only as the test clock moves and the idle handler runs, so both are
        // stepped together: 20 steps of 100 here, 40 on the way back.
        advanceClock(100);
        explorer.explorerIdle();
    }
    const float pressed = example->getMorphParameter();
    EXPECT_GT(pressed, atPolygon);  // on its way to the tile
    explorer.explorerMouseUp(view_left + 0.001f, view_top + 0.001f);  // released outside
    EXPECT_EQ(explorer.polygon(), 0);
    for (int i = 0; i < 40; i++) {
        advanceClock(100);
        explorer.explorerIdle();
    }
    // Compared with the value at release, not with atPolygon: the test asks only that the morph
    // has turned round, not that it has arrived.
    EXPECT_LT(example->getMorphParameter(), pressed);  // back toward the polygon
}

TEST_F(ExplorerDrawing, ButtonsArePlacedAgainOnlyWhenTheRectangleChanges) {
    draw();
    const float u = view_cm_scale;
    CMyButton* menu = explorer.paneButton(3);
    float x, y;
    menu->getOrigin(&x, &y);
    EXPECT_NEAR(x, explorer.tileArea().right + 0.39f * u, 1e-5f);
    EXPECT_NEAR(y, explorer.tileArea().bottom - 0.02f * u, 1e-5f);
    EXPECT_NEAR(explorer.paneButton(5)->getHeight(), 2 * u, 1e-5f);
    // Shifting by a whole unit marks the button: if the next draw laid the buttons out again, x
    // would return to its computed place.
    menu->setOrigin(x + 1, y);  // moved by hand (the layout-edit mode)
    draw();
    float x2, y2;
    menu->getOrigin(&x2, &y2);
    EXPECT_EQ(x2, x + 1);  // an unchanged rectangle keeps it
    window().clearToWhite();
    // A right edge 0.1 further in is a new rectangle, so this call must lay the buttons out again
    // and drop the manual shift. The expected x is taken from tileArea() afterwards, because the
    // area may move with the rectangle.
    explorer.displayExplorer(view_left, view_top, view_right - 0.1f, view_bottom);
    menu->getOrigin(&x2, &y2);
    EXPECT_NEAR(x2, explorer.tileArea().right + 0.39f * u, 1e-5f);
    EXPECT_FALSE(explorer.isLayoutPending());
}

TEST_F(ExplorerDrawing, TessellateFillsTheTileArea) {
    click(explorer.polygonBox(1));  // the square: TTTT
    const int single = areaInk();
    pressButton(0);
    EXPECT_TRUE(explorer.isTessellating());
    draw();
    const int tessellated = areaInk();
    // Copies in the first colour are the same yellow that areaInk leaves out, so the threefold
    // growth has to come from the rest of the picture, such as copies in the variant colour.
    EXPECT_GT(tessellated, single * 3);
    // The copies show the captured art (the yellow disc the square lies
    // in), in the first colour or its variant, all over the area.
    const float yellow[3] = {1, 1, 0.2f};
    float v[3];
    colorVariants.getVariantColor(1, yellow, v);
    const RGB art{255, 255, 51};
    // Rounded to bytes as the read-back holds them, because the samples below are compared for
    // exact equality, with no tolerance.
    const RGB variant{(unsigned char)std::lround(v[0] * 255), (unsigned char)std::lround(v[1] * 255),
                      (unsigned char)std::lround(v[2] * 255)};
    const CRectF& area = explorer.tileArea();
    int filled = 0, samples = 0;
    for (float x = area.left + 0.02f; x < area.right - 0.02f; x += 0.02f)
        for (float y = area.bottom + 0.02f; y < area.top - 0.02f; y += 0.02f, samples++) {
            const RGB c = worldPixel(x, y);
            filled += c == art || c == variant;
        }
    // More than 60 percent must match: of 10000 samples, at least 6001. The remainder leaves room
    // for outlines and blended edge pixels, which equal neither colour.
    EXPECT_GT(filled, samples * 6 / 10);
    // Nothing is drawn outside the area by the tessellation: left of it
    // the panel's colour stays.
    const CRectF& a = explorer.tileArea();
    const RGB panel = worldPixel(a.left - view_cm_scale / 4, (a.top + a.bottom) / 2);
    EXPECT_NE(panel, kWhite);
    pressButton(0);
    EXPECT_FALSE(explorer.isTessellating());
    expectDrawingConventions("explorer");
}

TEST_F(ExplorerDrawing, TheHintGoesAfterADragAControlClickAndAShiftClick) {
    click(explorer.polygonBox(1));
    CHeeschBase* t = explorer.tile();
    ASSERT_TRUE(t);
    EXPECT_TRUE(explorer.isHintShown());
    const CTileGeometry& g = t->m_masterTile;
    const TilePoint a = g.edges[0][0], b = g.edges[1][0];
    // The midpoint of two neighbouring vertices lies on edge 0 only while that edge is still
    // straight, so it is computed before any edit.
    const TilePoint mid{(a.h + b.h) / 2, (a.v + b.v) / 2};
    // A plain drag of the edge's middle.
    ASSERT_TRUE(explorer.explorerMouseDown(mid.h, mid.v, 0));
    explorer.explorerMouseDrag(mid.h + 0.02f, mid.v + 0.03f);
    explorer.explorerMouseUp(mid.h + 0.02f, mid.v + 0.03f);
    draw();
    // One of the three gestures alone must not remove the hint; the undo count below proves that
    // the drag really was an edit.
    EXPECT_TRUE(explorer.isHintShown());
    EXPECT_GT(t->getEditUndoCount(), 0);
    // A control-click on a point (deletes it) and a shift-click on a vertex.
    t->updateTile();
    // Index 0 is the edge's vertex, so index 1 is the first point along it, which exists here
    // because the drag bent the edge. The positions are read again after updateTile, since the
    // edit changed the record.
    const TilePoint p = t->m_masterTile.edges[0][1];
    EXPECT_TRUE(explorer.explorerMouseDown(p.h, p.v, 2));
    explorer.explorerMouseUp(p.h, p.v);
    draw();
    const TilePoint v = t->m_masterTile.edges[2][0];
    EXPECT_TRUE(explorer.explorerMouseDown(v.h, v.v, 1));
    explorer.explorerMouseUp(v.h, v.v);
    EXPECT_FALSE(explorer.isHintShown());
}

TEST_F(ExplorerDrawing, EditsOfTheShownTileLeaveTheDesignsUndoOrderAlone) {
    undo_order.pushUndoKind(CUndoStack::kPaintStep);
    // Cleared so that a modified flag found at the end could only come from the explorer's edits.
    clearDocumentModified();
    const unsigned long pushes = undo_order.getPushCount();
    click(explorer.polygonBox(1));
    CHeeschBase* t = explorer.tile();
    const TilePoint a = t->m_masterTile.edges[0][0], b = t->m_masterTile.edges[1][0];
    const TilePoint mid{(a.h + b.h) / 2, (a.v + b.v) / 2};
    ASSERT_TRUE(explorer.explorerMouseDown(mid.h, mid.v, 0));
    explorer.explorerMouseDrag(mid.h + 0.02f, mid.v + 0.03f);
    explorer.explorerMouseUp(mid.h + 0.02f, mid.v + 0.03f);
    explorer.explorerKeyboard('A', 0, 0);
    for (int i = 0; i < 40; i++) {
        advanceClock();
        explorer.explorerIdle();
    }
    // Shows that the edits were really recorded; otherwise the unchanged design history below
    // would prove nothing.
    EXPECT_GE(t->getEditUndoCount(), 2);  // the tile has its own history
    EXPECT_EQ(undo_order.getTop(), 1);
    // The push count is checked as well as the top, since a push followed by a pop would leave the
    // top as it was.
    EXPECT_EQ(undo_order.getPushCount(), pushes);
    EXPECT_FALSE(documentHasUnsavedChanges());
}

TEST_F(ExplorerDrawing, SpaceResumesAPauseAndPausesAgain) {
    draw();
    explorer.explorerCommand(762);  // the explanation starts paused
    EXPECT_TRUE(explorer.isPaused());
    EXPECT_TRUE(explorer.explorerKeyboard(' ', 0, 0));
    EXPECT_FALSE(explorer.isPaused());
    advanceClock(3000);
    EXPECT_TRUE(explorer.explorerIdle());  // the explanation moves
    EXPECT_TRUE(explorer.explorerKeyboard(' ', 0, 0));
    EXPECT_TRUE(explorer.isPaused());
    const CTileGeometry before = explorer.tile()->m_masterTile;
    explorer.explorerKeyboard('a', 0, 0);  // the morph starts: it clears the pause
    EXPECT_FALSE(explorer.isPaused());
    // Starting the morph cleared the pause, so it has to be set again before the clock moves. The
    // vertex is then compared exactly, as no morph step may have run.
    explorer.explorerKeyboard(' ', 0, 0);
    advanceClock(3000);
    explorer.explorerIdle();  // paused: the morph stands
    EXPECT_EQ(explorer.tile()->m_masterTile.edges[0][0].h, before.edges[0][0].h);
    explorer.explorerKeyboard('a', 0, 0);
}

TEST_F(ExplorerDrawing, EditThisTileAsksBeforeReplacingUnsavedWorkAndNoKeepsBoth) {
    // The design's type, 4040, differs from the 6010 shown in the explorer, and the pointer is
    // kept so that a replacement would be noticed.
    current_tile = createHeeschTile(4040);
    CHeeschBase* design = current_tile;
    markDocumentModified();
    click(explorer.polygonBox(3));
    CHeeschBase* shown = explorer.tile();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getTileType(), 6010);
    for (int button : {4, 5}) {  // "Edit This Tile", "Create Tile"
        SCOPED_TRACE(button);
        // The answer is queued before the press because the question is asked while the press is
        // being handled.
        DialogScript::push(Answer::No);
        pressButton(button);
        EXPECT_EQ(current_tile, design);
        EXPECT_EQ(explorer.tile(), shown);
        EXPECT_EQ(screen_mode, kExplorerMode);
        EXPECT_TRUE(documentHasUnsavedChanges());
    }
    // One question for each of the two refused presses; a No is not remembered for the next
    // button.
    EXPECT_EQ(DialogScript::log().size(), 2u);
    DialogScript::push(Answer::Yes);
    pressButton(4);
    // The same pointer moves over and the explorer's own becomes null, so the tile is never held
    // by both screens.
    EXPECT_EQ(current_tile, shown);  // this very tile, with its shape
    EXPECT_EQ(explorer.tile(), nullptr);
    EXPECT_EQ(screen_mode, kDesignScreenMode);
}

TEST_F(ExplorerDrawing, CreateTileMakesAFreshTileOfTheShownType) {
    click(explorer.polygonBox(2));
    ASSERT_TRUE(explorer.tile());
    EXPECT_EQ(explorer.polygon(), 2);
    EXPECT_EQ(explorer.tile()->getTileType(), 5010);
    // No answer is queued here, as a design without unsaved changes must be replaced without
    // asking; the empty log confirms it.
    pressButton(5);
    ASSERT_TRUE(current_tile);
    EXPECT_EQ(current_tile->getTileType(), 5010);
    EXPECT_EQ(screen_mode, kDesignScreenMode);
    EXPECT_TRUE(DialogScript::log().empty());  // nothing unsaved: no question
}
