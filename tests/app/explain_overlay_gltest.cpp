// The Heesch overlay on the design screen (command 413), the explain-labels
// walk of "Build Tile" (501), the hands at a dragged point and its partner,
// and the chopsticks repeater, read back from the window.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/CHeeschOverlay.h"
#include "draw/PartnerRepeaters.h"
#include "draw/PointPartners.h"
#include "draw/TessellationDrawing.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "base/CRectF.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "base/Clock.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using testing_support::RGB;

namespace {

class ExplainOverlay : public testing_support::GLTest {
protected:
    void SetUp() override {
        testing_support::GLTest::SetUp();
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        ASSERT_TRUE(setTileType(4040));
        current_tile->updateTile();
        tool_mode = kPaintEditToolMode;
    }
    void TearDown() override {
        closeHeeschOverlay();
        delete current_tile;
        current_tile = nullptr;
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        testing_support::GLTest::TearDown();
    }

    std::vector<RGB> draw() {
        window().clearToWhite();
        const CRectF view(view_left, view_top, view_right, view_bottom);
        drawDesignScreen(false, view, view);
        readBack();
        std::vector<RGB> out;
        for (int y = 0; y < testing_support::GLTestWindow::kHeight; y += 2)
            for (int x = 0; x < testing_support::GLTestWindow::kWidth; x += 2) out.push_back(pixel(x, y));
        return out;
    }

    void press(float wx, float wy) {
        int px, py;
        worldToPixel(wx, wy, &px, &py);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, px, window_height - py, 0);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_UP, px, window_height - py, 0);
    }
};

// The panel colour (0.5, 0.5, 0.75) at alpha 0.7 over white.
bool isPanel(const RGB& c) {
    return std::abs(c.r - 166) <= 2 && std::abs(c.g - 166) <= 2 && std::abs(c.b - 210) <= 2;
}

TEST_F(ExplainOverlay, ShowsThePanelAndItsCloseBoxGivesThePictureBack) {
    const std::vector<RGB> before = draw();
    processCommand(413);
    ASSERT_NE(heesch_overlay, nullptr);
    draw();
    EXPECT_TRUE(isPanel(worldPixel(0.1f, 0.9f)));   // a corner of the unit square
    EXPECT_EQ(worldPixel(0.5f, 0.5f), testing_support::kWhite);  // the tile in white
    // A press beside the close box is taken by the panel and changes nothing.
    press(0.2f, 0.2f);
    ASSERT_NE(heesch_overlay, nullptr);
    EXPECT_EQ(grab_target, kGrabNothing);
    // One beside the panel is not the panel's: it goes on to the window's
    // other controls (the panes, the check box that shows the panel).
    bool close = true;
    EXPECT_FALSE(heesch_overlay->mouseDown(-0.2f, 0.5f, 0, &close));
    EXPECT_FALSE(close);
    EXPECT_FALSE(heesch_overlay->mouseDown(0.5f, 1.1f, 0, &close));
    EXPECT_TRUE(heesch_overlay->mouseDown(0.9f, 0.9f, 0, &close));
    const CRectF box = heesch_overlay->closeBox();
    press((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    EXPECT_EQ(heesch_overlay, nullptr);
    EXPECT_TRUE(draw() == before) << "the picture from before the panel";
    testing_support::expectDrawingConventions("overlay");
}

// The panel borrows the tile: a new tile closes it, whichever way the tile
// is replaced, and the next drawing reads no freed tile (sanitizer build).
TEST_F(ExplainOverlay, ReplacingTheTileClosesThePanel) {
    processCommand(413);
    current_tile->startExplainLabels(true);
    current_tile->m_explainProgress = 0.5f;
    draw();
    processCommand(4020);  // another type
    EXPECT_EQ(heesch_overlay, nullptr);
    draw();

    processCommand(413);
    ASSERT_TRUE(setCurrentTile(createHeeschTile(4010)));
    EXPECT_EQ(heesch_overlay, nullptr);
    draw();

    // A tile swapped in behind the commands' back (as a file read does).
    processCommand(413);
    CHeeschBase* old = current_tile;
    current_tile = createHeeschTile(6010);
    delete old;
    draw();
    EXPECT_EQ(heesch_overlay, nullptr);
    draw();
}

TEST_F(ExplainOverlay, BuildTileTogglesTheWalkAndKillAllStopsIt) {
    processCommand(501);
    EXPECT_TRUE(current_tile->m_bExplainLabels);
    EXPECT_EQ(current_tile->m_explainSteps, 2.0f);  // C4C4C4C4: two pairs
    EXPECT_TRUE(current_tile->m_bExplainLoop);
    const std::vector<RGB> resting = draw();
    current_tile->m_explainProgress = 0.5f;
    EXPECT_FALSE(draw() == resting) << "the pair moves";
    processCommand(501);
    EXPECT_FALSE(current_tile->m_bExplainLabels);
    processCommand(501);
    processCommand(510);
    EXPECT_FALSE(current_tile->m_bExplainLabels);
}

// While a tile point is dragged with the chopsticks on, hands appear at its
// partner point.
TEST_F(ExplainOverlay, ChopsticksShowTheDraggedPointsPartner) {
    TilePoint P, Q;
    ASSERT_TRUE(pointPartner(current_tile, 0, 0, P, Q));
    current_tile->m_selectedEdge = 0;
    current_tile->m_selectedPoint = 0;
    grab_target = kGrabTilePoint;
    auto drawnAround = [&](const TilePoint& p) {
        int n = 0;
        for (float dx = -0.05f; dx <= 0.05f; dx += 0.005f)
            for (float dy = -0.05f; dy <= 0.05f; dy += 0.005f)
                if (worldPixel(p.h + dx, p.v + dy) != testing_support::kWhite) n++;
        return n;
    };
    draw();
    const int without = drawnAround(Q);
    processCommand(432);
    draw();
    EXPECT_GT(drawnAround(Q), without + 10);
    grab_target = kGrabNothing;
}

// The hands and rulers of a point in every copy the tessellation draws.
TEST_F(ExplainOverlay, TessellationPointPartnersInEveryCopy) {
    current_tile->computeVisibleTiles(0.3f, 0.3f, 0.7f, 0.7f, false);  // all within the window
    int copies = 0;
    drawTessellationWithCallback(
        current_tile, -1, [](CHeeschBase*, int, int, void* n) { ++*static_cast<int*>(n); }, &copies);
    ASSERT_GE(copies, 4);
    const int one = testing_support::countLines(testing_support::captureFeedback(
        [&] { drawPointPartners(current_tile, 0, 0, 1.0f, false, false, true, true); }));
    ASSERT_GT(one, 0);
    const int all = testing_support::countLines(testing_support::captureFeedback(
        [&] { drawTessellationPointPartners(current_tile, -1, 0, 0); }));
    EXPECT_EQ(all, one * copies);
    testing_support::expectDrawingConventions("tessellation point partners");
}

struct ChopsticksCase {
    int edge, point;
    bool draws;
};

// An edge or point past the tile's counts draws nothing (and reads nothing
// past them); a negative one is point 0 of edge 0.
TEST_F(ExplainOverlay, ChopsticksRepeaterKeepsToTheTilesPoints) {
    const ChopsticksCase cases[] = {{0, 0, true}, {-3, -1, true}, {2, 0, true},
                                    {7, 0, false}, {99, 0, false}, {0, 250, false}};
    Matrix3x3 identity;
    setIdentity(identity);
    for (const ChopsticksCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edge << ", " << c.point);
        CTileChopsticksRepeater chopsticks(false, true, true, c.edge, c.point);
        const auto records = testing_support::captureFeedback(
            [&] { chopsticks.repeatTile(identity, 0, 0, current_tile); });
        EXPECT_EQ(!records.empty(), c.draws);
        testing_support::expectDrawingConventions("chopsticks");
    }
}

// The pen of a replayed stroke: a hand at the pen point in every copy, and
// nothing while no stroke is being drawn.
TEST_F(ExplainOverlay, PencilRepeaterHoldsThePenInEveryCopy) {
    CToolStack art;
    const float red[3] = {1, 0, 0};
    polyLineTool* stroke = new polyLineTool(0.4f, 0.4f, red, 2, false, false);
    const TilePoint points[2] = {{0.4f, 0.4f}, {0.6f, 0.45f}};
    ASSERT_TRUE(stroke->setPoints(2, false, points, 0));
    art.pushTool(stroke);
    Matrix3x3 key, other;
    setIdentity(key);
    setIdentity(other);
    other[2] = 0.3f;  // a copy one square to the right
    CTileArtPencilRepeater pencil(&art, true, -1);
    auto drawCopies = [&] {
        pencil.repeatTile(key, 0, 0, current_tile);
        pencil.repeatTile(other, 0, 1, current_tile);
    };
    EXPECT_TRUE(testing_support::captureFeedback(drawCopies).empty()) << "no replay";

    art.startToolReplay(true, true);
    for (int tick = 0; tick < 2000 && art.getReplayPosition() < 0.5f; tick++) {
        advanceClock();
        art.stepToolReplay();
    }
    ASSERT_GT(art.getReplayPosition(), 0.01f);
    ASSERT_LT(art.getReplayPosition(), 0.99f);
    testing_support::captureFeedback([&] { art.drawTools(current_tile, false, 0, nullptr, nullptr); });
    float pen[2];
    ASSERT_TRUE(art.getPenPoint(pen));
    const auto records = testing_support::captureFeedback(drawCopies);
    // Drawing reaches the pen point in both copies.
    auto reaches = [&](float x, float y) {
        for (const auto& r : records)
            for (const auto& v : r.vertices)
                if (std::hypot(v.x - x, v.y - y) < 0.01f) return true;
        return false;
    };
    EXPECT_TRUE(reaches(pen[0], pen[1]));
    EXPECT_TRUE(reaches(pen[0] + 0.3f, pen[1]));
    art.stopToolReplay();
    testing_support::expectDrawingConventions("pencil repeater");
}

}  // namespace
