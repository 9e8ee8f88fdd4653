// The design screen's symmetry drawings, read back in feedback mode: the
// lattice vectors with the associated tiles, the key tile's symbols in the
// tile-editing tool modes, every copy's symbols while the edit history
// replays, and the enclosing circle's switch.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/DrawArrows.h"
#include "draw/EnclosingCircle.h"
#include "draw/SymmetrySymbols.h"
#include "base/CRectF.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"

using namespace testing_support;

namespace {

// Sets global editor state, renders the whole design screen and judges the result from the
// recorded primitives. The tests share the globals current_tile, tool_mode, show_associated_tiles
// and m_bShowEnclosingCircle, so the fixture resets the switches and the undo stack before and
// after a test and builds a new tile in between. A test changes one of these globals, calls
// drawScreen, and passes the records to markFills or hasLine. Expected counts come from drawing
// the same symbols alone, so they follow the drawing code instead of being fixed here.
class SymmetryOnTheDesignScreen : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        resetDesignScreenSwitches();
        m_bShowEnclosingCircle = false;
        undo_order.clearUndoStack();
        // A fatal failure leaves SetUp before current_tile is dereferenced on the next line, and
        // googletest then skips the test body.
        ASSERT_TRUE(setTileType(4040));  // the square 0.35..0.65 with C4 pairs
        current_tile->updateTile();
    }
    void TearDown() override {
        delete current_tile;
        // The pointer is a global that outlives the fixture, so it must not keep the address of
        // the deleted tile.
        current_tile = nullptr;
        m_bShowEnclosingCircle = false;
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        GLTest::TearDown();
    }
    static std::vector<FeedbackRecord> drawScreen(bool tessellate) {
        const CRectF view(view_left, view_top, view_right, view_bottom);
        return captureFeedback([&] { drawDesignScreen(tessellate, view, view); });
    }
};

// Polygons filled at the centre marks' alpha.
int markFills(const std::vector<FeedbackRecord>& records) {
    // Counts polygon records, not marks. One mark may be recorded as more than one polygon, so
    // callers compare with the count for a mark drawn alone.
    int n = 0;
    for (const auto& r : records)
        if (r.token == GL_POLYGON_TOKEN && std::fabs(r.vertices[0].a - 0.3f) < 1e-3f) n++;
    return n;
}

// Direction matters: a line recorded from b to a does not match. Both ends must lie within 1e-4 of
// the given points.
bool hasLine(const std::vector<FeedbackRecord>& records, const TilePoint& a, const TilePoint& b) {
    for (const auto& r : records)
        if (r.isLine() && std::hypot(r.vertices[0].x - a.h, r.vertices[0].y - a.v) < 1e-4 &&
            std::hypot(r.vertices[1].x - b.h, r.vertices[1].y - b.v) < 1e-4)
            return true;
    return false;
}

}  // namespace

TEST_F(SymmetryOnTheDesignScreen, AssociatedTilesShowTheLatticeVectors) {
    tool_mode = kPaintEditToolMode;
    TilePoint v1, v2;
    current_tile->getTranslationVectors(v1.h, v1.v, v2.h, v2.v);
    const TilePoint O = current_tile->m_masterTile.edges[0][0];
    const TilePoint A{O.h + v1.h, O.v + v1.v}, B{O.h + v2.h, O.v + v2.v};
    // The line must be missing while the switch is off; otherwise finding it later would not show
    // that the switch drew it.
    EXPECT_FALSE(hasLine(drawScreen(false), O, A));
    show_associated_tiles = true;
    const auto records = drawScreen(false);
    EXPECT_TRUE(hasLine(records, O, A));
    EXPECT_TRUE(hasLine(records, O, B));
    expectDrawingConventions("drawDesignScreen");
}

TEST_F(SymmetryOnTheDesignScreen, TileEditingModesShowTheKeyTilesSymbols) {
    const struct {
        int mode;
        int marks;
    } cases[] = {{kPaintEditToolMode, 0}, {kSharpPointToolMode, 2}, {kCurvedPointToolMode, 2},
                 {kDeletePointToolMode, 2}, {kColourPickToolMode, 0}};
    // A single fan at alpha 0.3 gives the unit for the counts below. A mode with two marks must
    // then yield 2 * oneMark fills, however many polygons a fan is recorded as.
    const int oneMark = markFills(captureFeedback([] {
        glEnable(GL_BLEND);
        const float fill[4] = {1, 0, 0, 0.3f};
        TilePoint c{0.5f, 0.5f}, s{0.52f, 0.5f};
        const float black[3] = {0, 0, 0};
        drawCircleFan(c, s, 4, black, fill);
        glDisable(GL_BLEND);
    }));
    // With a unit of 0 each expected product would be 0, and a screen without marks would pass.
    ASSERT_GT(oneMark, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        tool_mode = c.mode;
        EXPECT_EQ(markFills(drawScreen(false)), c.marks * oneMark);
        // Not in the tessellation.
        EXPECT_EQ(markFills(drawScreen(true)), 0);
    }
    expectDrawingConventions("drawDesignScreen");
}

TEST_F(SymmetryOnTheDesignScreen, EditReplayShowsTheSymbolsOfEveryCopy) {
    tool_mode = kPaintEditToolMode;
    const size_t still = drawScreen(false).size();
    current_tile->m_bEditReplay = 1;
    const auto replaying = drawScreen(false);
    // Measured while the replay flag is still set and with the same m_growthShown, so it covers
    // the same copies as the screen drawing above.
    const size_t symbols =
        captureFeedback([] { drawTessellationSymmetrySymbols(current_tile, current_tile->m_growthShown); }).size();
    current_tile->m_bEditReplay = 0;
    EXPECT_GT(markFills(replaying), 2);
    // Replay must add exactly the symbol records to the still picture; a symbol drawn twice or
    // left out changes the sum.
    EXPECT_EQ(replaying.size(), still + symbols);
    expectDrawingConventions("drawDesignScreen");
}

TEST_F(SymmetryOnTheDesignScreen, TheCircleCommandSwitchesTheEnclosingCircle) {
    tool_mode = kPaintEditToolMode;
    // The square's half side is 0.15, so its corners lie 0.15 * sqrt(2), about 0.212, from the
    // middle (0.5, 0.5). A line counts when all its recorded vertices are at that distance.
    auto ringLines = [](const std::vector<FeedbackRecord>& records) {
        int n = 0;
        for (const auto& r : records) {
            if (!r.isLine()) continue;
            bool onRing = true;
            for (const auto& v : r.vertices)
                onRing = onRing && std::fabs(std::hypot(v.x - 0.5, v.y - 0.5) - 0.15 * std::sqrt(2.0)) < 1e-4;
            n += onRing;
        }
        return n;
    };
    for (bool tessellate : {false, true}) {
        SCOPED_TRACE(tessellate);
        // The bound is 36 and not 0 because a straight side of the square also has both ends on
        // the ring and would count.
        EXPECT_LT(ringLines(drawScreen(tessellate)), 36);
        processCommand(444);
        EXPECT_TRUE(m_bShowEnclosingCircle);
        EXPECT_GE(ringLines(drawScreen(tessellate)), 36);
        // The command toggles, so the second call turns the circle off again and the next pass of
        // the loop starts from the same state.
        processCommand(444);
        EXPECT_FALSE(m_bShowEnclosingCircle);
    }
    expectDrawingConventions("drawDesignScreen");
}
