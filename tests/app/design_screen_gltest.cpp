// The design screen's drawing, read back from the window: the tessellation
// or the key tile alone, the key tile's edit markers in the tile-editing
// tool modes, the vertex-polygon grid under the copies' art, the type name,
// the turn shown while a rotation is undone, and the growth order numbered
// by hand.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "app/GrowthOrderNumbering.h"
#include "app/TileAnimationCommands.h"
#include "base/ViewMapping.h"
#include "base/CRectF.h"
#include "base/Clock.h"
#include "export/TessellationCopies.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ToolFactory.h"
#include "ui/CToolsPane.h"
#include "ui/DesignPaneSettings.h"

using testing_support::RGB;

namespace {

// The start-up tile: C4C4C4C4, the square 0.35..0.65.  Its copies are
// squares of the same size, so copy outlines run along x = 0.05 + 0.3 k and
// y = 0.05 + 0.3 k.
const int kSquareType = 4040;

class DesignScreenDrawing : public testing_support::GLTest {
protected:
    void SetUp() override {
        testing_support::GLTest::SetUp();
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        ASSERT_TRUE(setTileType(kSquareType));
        current_tile->updateTile();
    }
    void TearDown() override {
        delete current_tile;
        current_tile = nullptr;
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        testing_support::GLTest::TearDown();
    }

    void draw(bool tessellate) {
        window().clearToWhite();
        const CRectF view(view_left, view_top, view_right, view_bottom);
        drawDesignScreen(tessellate, view, view);
        readBack();
    }

    // Whether a pixel within two pixels of the world point passes the test.
    bool near(float wx, float wy, const std::function<bool(const RGB&)>& test) const {
        int px, py;
        worldToPixel(wx, wy, &px, &py);
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++)
                if (test(pixel(px + dx, py + dy))) return true;
        return false;
    }
    bool blackNear(float wx, float wy) const {
        return near(wx, wy, [](const RGB& c) { return c.r < 80 && c.g < 80 && c.b < 80; });
    }
    bool drawnNear(float wx, float wy) const {
        return near(wx, wy, [](const RGB& c) { return c != testing_support::kWhite; });
    }
    // Close to the edge colour of edge e (line smoothing blends the rims).
    bool edgeColourNear(int e, float wx, float wy) const {
        float rgb[3];
        current_tile->getEdgeColor(e, rgb);
        return near(wx, wy, [&](const RGB& c) {
            return std::abs(c.r - rgb[0] * 255) < 40 && std::abs(c.g - rgb[1] * 255) < 40 &&
                   std::abs(c.b - rgb[2] * 255) < 40;
        });
    }
    // Puts a point into the middle of edge 0 and pulls it out by `bulge`
    // (towards smaller y), as a press and drag in the sharp-point mode do.
    void bulgeEdge0(float bulge) {
        const int saved = tool_mode;
        tool_mode = kSharpPointToolMode;
        const float x = 0.5f, y = 0.35f;
        int px, py;
        worldToPixel(x, y, &px, &py);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, px, window_height - py, 0);
        int qx, qy;
        worldToPixel(x, y - bulge, &qx, &qy);
        motionCallback(qx, window_height - qy);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_UP, qx, window_height - qy, 0);
        tool_mode = saved;
        ASSERT_EQ(current_tile->m_masterTile.edgePointCount[0], 2);
        ASSERT_NEAR(current_tile->m_masterTile.edges[0][1].v, y - bulge, 0.003f);
    }
};

TEST_F(DesignScreenDrawing, TheTessellationOutlinesEveryCopyAcrossTheView) {
    tool_mode = kPaintEditToolMode;
    draw(true);
    // Copy outlines far from the key tile, in every direction.
    for (float x : {-0.55f, 0.05f, 1.25f, 1.55f}) EXPECT_TRUE(blackNear(x, 0.5f)) << "x " << x;
    for (float y : {0.05f, 0.95f}) EXPECT_TRUE(blackNear(-0.6f, y)) << "y " << y;
    // The key tile is outlined like every copy, without edit markers.
    EXPECT_TRUE(blackNear(0.5f, 0.35f));
    EXPECT_FALSE(edgeColourNear(0, 0.5f, 0.35f));
    // Inside the copies nothing is drawn: there is no art yet.
    EXPECT_FALSE(drawnNear(0.5f, 0.5f));
    EXPECT_FALSE(drawnNear(0.2f, 0.2f));
    testing_support::expectDrawingConventions("tessellation");
}

TEST_F(DesignScreenDrawing, TileEditModesMarkTheKeyTilesEdgesInTheirColours) {
    for (int mode : {kSharpPointToolMode, kCurvedPointToolMode, kDeletePointToolMode}) {
        tool_mode = mode;
        for (bool tessellate : {true, false}) {
            draw(tessellate);
            EXPECT_TRUE(edgeColourNear(0, 0.5f, 0.35f)) << "mode " << mode << " " << tessellate;
            EXPECT_TRUE(edgeColourNear(2, 0.5f, 0.65f)) << "mode " << mode << " " << tessellate;
            // A copy's edge stays black.
            if (tessellate) {
                EXPECT_TRUE(blackNear(0.5f, 0.95f)) << "mode " << mode;
            }
        }
    }
    // The markers also show on request in the paint mode, in the tessellation.
    tool_mode = kPaintEditToolMode;
    show_edit_markers = true;
    draw(true);
    EXPECT_TRUE(edgeColourNear(0, 0.5f, 0.35f));
    testing_support::expectDrawingConventions("edit markers");
}

TEST_F(DesignScreenDrawing, TheSingleTileViewShowsTheKeyTileAlone) {
    for (int mode : {kPaintEditToolMode, kSharpPointToolMode}) {
        tool_mode = mode;
        draw(false);
        EXPECT_TRUE(drawnNear(0.5f, 0.35f)) << "mode " << mode;
        EXPECT_TRUE(drawnNear(0.65f, 0.5f)) << "mode " << mode;
        // No copy.
        EXPECT_FALSE(drawnNear(0.05f, 0.5f)) << "mode " << mode;
        EXPECT_FALSE(drawnNear(0.5f, 0.95f)) << "mode " << mode;
    }
    // Asked for, the other copies of the block show their outlines.
    tool_mode = kPaintEditToolMode;
    show_associated_tiles = true;
    draw(false);
    int copiesOutlined = 0;
    for (const TilePoint& p : {TilePoint{0.05f, 0.5f}, TilePoint{0.95f, 0.5f},
                               TilePoint{0.5f, 0.05f}, TilePoint{0.5f, 0.95f}})
        if (blackNear(p.h, p.v)) copiesOutlined++;
    EXPECT_GE(copiesOutlined, 2);
}

TEST_F(DesignScreenDrawing, TheCopiesArtIsDrawnOverTheVertexPolygonGrid) {
    tool_mode = kPaintEditToolMode;
    bulgeEdge0(0.06f);
    // The chord of the bulged edge lies inside the tessellation's copies:
    // the grid of vertex polygons is drawn there first, and the copy's art
    // (unpainted: the white it was captured on) covers it.
    show_poly_grid = true;
    draw(true);
    EXPECT_FALSE(edgeColourNear(0, 0.45f, 0.35f));
    show_poly_grid = false;
    draw(true);
    EXPECT_FALSE(drawnNear(0.45f, 0.35f));
    // The edge itself is outlined where the drag left it.
    EXPECT_TRUE(blackNear(0.5f, 0.29f));
}

TEST_F(DesignScreenDrawing, TheTypeNameIsWrittenAtTheTopLeft) {
    tool_mode = kPaintEditToolMode;
    show_poly_grid = false;
    draw(true);
    // The name starts a hundredth of the width in and a fiftieth down; the
    // box below it holds no copy outline (they run at x = -0.55, y = -0.1).
    const float x0 = view_left + (view_right - view_left) / 100;
    const float y0 = view_top + (view_bottom - view_top) / 50;
    int px0, py0, px1, py1;
    worldToPixel(x0, y0, &px0, &py0);
    worldToPixel(x0 + 0.15f, y0 - 0.03f, &px1, &py1);
    int drawn = 0;
    for (int py = py0; py <= py1; py++)
        for (int px = px0; px <= px1; px++)
            if (pixel(px, py) != testing_support::kWhite) drawn++;
    EXPECT_GT(drawn, 20);
}

TEST_F(DesignScreenDrawing, AnUndoneTurnIsShownByTurningTheWholeDrawing) {
    tool_mode = kSharpPointToolMode;
    draw(false);
    ASSERT_TRUE(edgeColourNear(0, 0.5f, 0.35f));
    // What the edit stack sets while it animates the undo of a turn of a
    // tile with a glide axis, here half way round.
    current_tile->m_artTransformKind = 6;
    current_tile->m_artRotationCentre = TilePoint{0.5f, 0.5f};
    current_tile->m_artRotationAxis[0] = 0;
    current_tile->m_artRotationAxis[1] = 0;
    current_tile->m_artRotationAxis[2] = 1;
    current_tile->m_artRotationDegrees = 180;
    draw(false);
    // Edges 0 and 2 (top and bottom, in different colours) swap places.
    EXPECT_FALSE(edgeColourNear(0, 0.5f, 0.35f));
    EXPECT_TRUE(edgeColourNear(2, 0.5f, 0.35f));
    EXPECT_TRUE(edgeColourNear(0, 0.5f, 0.65f));
    current_tile->m_artTransformKind = 0;
    testing_support::expectDrawingConventions("turn");
    // The model-view matrix is back to what it was.
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f);
}

// A demonstration script's look: every copy's edges in their edge colours
// (442), and back to the plain copies (443).
TEST_F(DesignScreenDrawing, ColouredEdgesShowEveryCopysEdgesInTheirColours) {
    tool_mode = kPaintEditToolMode;
    const int edges = current_tile->m_masterTile.numberEdges;
    const auto anyEdgeColourNear = [&](float x, float y) {
        for (int e = 0; e < edges; e++)
            if (edgeColourNear(e, x, y)) return true;
        return false;
    };
    // Copy edges far from the key tile, left, right, above and below.
    const float points[][2] = {{-0.55f, 0.5f}, {1.25f, 0.5f}, {0.5f, 0.05f}, {0.5f, 0.95f}};
    for (const int command : {442, 443}) {
        const bool coloured = command == 442;
        processCommand(command);
        draw(true);
        for (const auto& p : points) {
            EXPECT_EQ(anyEdgeColourNear(p[0], p[1]), coloured) << command << " at " << p[0] << "," << p[1];
            EXPECT_EQ(blackNear(p[0], p[1]), !coloured) << command << " at " << p[0] << "," << p[1];
        }
    }
}

// The circular wipe (419) draws the grid through the view and shows the key
// tile over it with its captured art and its whole outline.
TEST_F(DesignScreenDrawing, TheCircularWipeShowsTheKeyTileWithItsArt) {
    tool_mode = kPaintEditToolMode;
    const float red[3] = {1, 0, 0};
    CDrawTool* art = createToolByType(kFilledRectToolType, 0.4f, 0.4f, red, 1, false, false);
    ASSERT_NE(art, nullptr);
    art->setP2(0.6f, 0.6f);
    main_tool_stack.pushTool(art);
    processCommand(419);
    // Half way the disc of the grid has grown over the key tile.
    for (int i = 0; i < 200 && wipeProgress(current_tile) < 0.5f; i++) stepCircularWipe(current_tile);
    ASSERT_GE(wipeProgress(current_tile), 0.5f);
    draw(false);
    const auto darkIn = [&](float x0, float y0, float x1, float y1) {
        int px0, py0, px1, py1;
        worldToPixel(x0, y0, &px0, &py0);
        worldToPixel(x1, y1, &px1, &py1);
        int n = 0;
        for (int py = std::min(py0, py1); py <= std::max(py0, py1); py++)
            for (int px = std::min(px0, px1); px <= std::max(px0, px1); px++) {
                const RGB c = pixel(px, py);
                n += c.r < 80 && c.g < 80 && c.b < 80;
            }
        return n;
    };
    EXPECT_GT(darkIn(0.75f, 0.2f, 1.2f, 0.8f), 100) << "no grid beside the key tile";
    EXPECT_EQ(worldPixel(0.5f, 0.5f), (RGB{255, 0, 0}));
    EXPECT_EQ(darkIn(0.37f, 0.37f, 0.63f, 0.63f), 0) << "the grid shows through the key tile";
    for (float y : {0.4f, 0.5f, 0.6f}) {
        EXPECT_TRUE(blackNear(0.35f, y)) << "the outline is hidden at y " << y;
        EXPECT_TRUE(blackNear(0.65f, y)) << "the outline is hidden at y " << y;
    }
    wipeLeadIn(current_tile) = wipeProgress(current_tile) = 0;
    main_tool_stack.clearTools();
}

// The growth order numbered by hand: "Number Copies" (command 428) shows
// the tessellation, each click on a copy gives it the next number, the
// numbers stand on the copies while numbering, and "Show Tessellating"
// then grows the copies in that order and no others.
class GrowthOrderNumbering : public DesignScreenDrawing {
protected:
    void SetUp() override {
        DesignScreenDrawing::SetUp();
        show_poly_grid = false;  // only the copies' own outlines are drawn
    }
    void TearDown() override {
        endCopyNumbering();
        DesignScreenDrawing::TearDown();
    }
    void draw() { DesignScreenDrawing::draw(show_tessellation); }
    // A left click at a world point, as the window gets it.
    void clickAt(float wx, float wy) {
        int px, py;
        worldToPixel(wx, wy, &px, &py);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, px, window_height - py, 0);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_UP, px, window_height - py, 0);
        draw();
    }
    int orderAt(float wx, float wy) const {
        int block = -1, copy = -1;
        EXPECT_TRUE(findCopyAtPoint(current_tile, wx, wy, &block, &copy)) << wx << " " << wy;
        return current_tile->getSpiralOrder(block, copy);
    }
};

// The centres of three copies around the key tile, in the order clicked,
// and a copy left out.
const float kFirst[2] = {0.8f, 0.5f}, kSecond[2] = {0.2f, 0.2f}, kThird[2] = {0.5f, 0.8f};
const float kLeftOut[2] = {0.2f, 0.5f};

}  // namespace

TEST_F(GrowthOrderNumbering, EachClickGivesTheNextNumberAndTheNumbersShowWhileNumbering) {
    processCommand(428);
    EXPECT_TRUE(isNumberingCopies());
    EXPECT_EQ(tool_mode, kNumberCopiesToolMode);
    EXPECT_TRUE(show_tessellation);
    draw();
    // Before the first number only the key tile's 0 shows.
    EXPECT_TRUE(blackNear(0.5f, 0.5f));
    EXPECT_FALSE(blackNear(kFirst[0], kFirst[1]));
    for (const float* p : {kFirst, kSecond, kThird}) clickAt(p[0], p[1]);
    // A copy numbered already and the key tile keep their numbers.
    clickAt(kFirst[0], kFirst[1]);
    clickAt(0.5f, 0.5f);
    EXPECT_EQ(nextCopyNumber(), 4);
    EXPECT_EQ(orderAt(0.5f, 0.5f), 0);
    EXPECT_EQ(orderAt(kFirst[0], kFirst[1]), 1);
    EXPECT_EQ(orderAt(kSecond[0], kSecond[1]), 2);
    EXPECT_EQ(orderAt(kThird[0], kThird[1]), 3);
    EXPECT_EQ(orderAt(kLeftOut[0], kLeftOut[1]), 255);
    EXPECT_EQ(current_tile->m_lastOrderNumber, 3);
    EXPECT_TRUE(current_tile->m_bOrderLocked);
    // Each numbered copy shows its number at its centre; the others nothing.
    for (const float* p : {kFirst, kSecond, kThird}) EXPECT_TRUE(blackNear(p[0], p[1])) << p[0] << " " << p[1];
    EXPECT_FALSE(blackNear(kLeftOut[0], kLeftOut[1]));
    // Ended, the order stays and no number shows.
    processCommand(428);
    EXPECT_FALSE(isNumberingCopies());
    EXPECT_EQ(tool_mode, kPaintEditToolMode);
    draw();
    for (const float* p : {kFirst, kSecond, kThird}) EXPECT_FALSE(blackNear(p[0], p[1]));
    EXPECT_EQ(orderAt(kThird[0], kThird[1]), 3);
}

TEST_F(GrowthOrderNumbering, ShowTessellatingGrowsTheCopiesInTheNumberedOrderAndNoOthers) {
    processCommand(428);
    draw();
    for (const float* p : {kFirst, kSecond, kThird}) clickAt(p[0], p[1]);
    processCommand(703);  // "Show Tessellating"
    ASSERT_TRUE(current_tile->m_bGrowing);
    EXPECT_FALSE(isNumberingCopies());  // the growth ends the numbering
    // The growth keeps the order given by hand.
    EXPECT_EQ(orderAt(kFirst[0], kFirst[1]), 1);
    EXPECT_EQ(orderAt(kSecond[0], kSecond[1]), 2);
    EXPECT_EQ(orderAt(kThird[0], kThird[1]), 3);
    EXPECT_EQ(orderAt(kLeftOut[0], kLeftOut[1]), 255);
    EXPECT_EQ(current_tile->m_lastOrderNumber, 3);
    // With two copies grown, the key tile and copies 1 and 2 stand; copy 3
    // and the copy without a number do not.  Each outline is tested where
    // no other copy of the order shares it.
    current_tile->m_growthShown = 2.0f;
    draw();
    EXPECT_TRUE(blackNear(0.95f, 0.5f));   // the first copy's right edge
    EXPECT_TRUE(blackNear(0.05f, 0.2f));   // the second copy's left edge
    EXPECT_FALSE(blackNear(0.5f, 0.95f));  // the third copy's lower edge
    EXPECT_FALSE(blackNear(0.05f, 0.5f));  // the copy left out
    current_tile->m_growthShown = 3.0f;
    draw();
    EXPECT_TRUE(blackNear(0.5f, 0.95f));
    EXPECT_FALSE(blackNear(0.05f, 0.5f));
    // The growth turns at the last number given and comes back.
    current_tile->m_growthShown = 0;
    float highest = 0;
    for (int i = 0; i < 2000 && current_tile->m_bGrowing; i++) {
        advanceClock(250);
        current_tile->stepTessellationGrowth();
        highest = std::max(highest, current_tile->m_growthShown);
        if (current_tile->m_growthRate < 0) break;
    }
    EXPECT_FLOAT_EQ(highest, 3.0f);
    EXPECT_EQ(orderAt(kThird[0], kThird[1]), 3);
}

TEST_F(GrowthOrderNumbering, TheSingleTileOrAnotherToolEndsTheNumbering) {
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"the single tile", [] { processCommand(702); }},
        {"another tool", [] { selectToolModeInPane(kSharpPointToolMode); }},
        {"the design screen entered", [] { processCommand(784); }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        processCommand(428);
        ASSERT_TRUE(isNumberingCopies());
        e.end();
        EXPECT_FALSE(isNumberingCopies());
        if (!show_tessellation) processCommand(702);
        draw();
        clickAt(kFirst[0], kFirst[1]);
        EXPECT_FALSE(current_tile->m_bOrderLocked);  // no copy was numbered
    }
}

// Escape ends the numbering as "End Numbering" does: the same tool mode, the
// order given so far kept, no number shown, and the next click on a copy
// numbers nothing.  Escape while not numbering does not start it.
TEST_F(GrowthOrderNumbering, EscapeEndsTheNumberingAsEndNumberingDoes) {
    const int mode = screen_mode;
    screen_mode = kDesignScreenMode;  // where the keys reach the design screen
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"End Numbering", [] { processCommand(428); }},
        {"Escape", [] { dispatchKey(27, 0, 0, 0); }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        processCommand(428);
        ASSERT_TRUE(isNumberingCopies());
        draw();
        clickAt(kFirst[0], kFirst[1]);
        clickAt(kSecond[0], kSecond[1]);
        e.end();
        EXPECT_FALSE(isNumberingCopies());
        EXPECT_EQ(tool_mode, kPaintEditToolMode);
        EXPECT_TRUE(show_tessellation);
        EXPECT_TRUE(current_tile->m_bOrderLocked);
        EXPECT_EQ(current_tile->m_lastOrderNumber, 2);
        draw();
        for (const float* p : {kFirst, kSecond}) EXPECT_FALSE(blackNear(p[0], p[1])) << p[0] << " " << p[1];
        clickAt(kThird[0], kThird[1]);
        EXPECT_EQ(orderAt(kFirst[0], kFirst[1]), 1);
        EXPECT_EQ(orderAt(kSecond[0], kSecond[1]), 2);
        EXPECT_EQ(orderAt(kThird[0], kThird[1]), 255) << "a click after the end numbered a copy";
        dispatchKey(27, 0, 0, 0);
        EXPECT_FALSE(isNumberingCopies()) << "Escape started the numbering";
    }
    screen_mode = mode;
}
