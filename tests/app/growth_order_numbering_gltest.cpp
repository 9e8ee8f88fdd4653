// The growth order numbered by hand on the free design screen: "Number
// Copies" (command 428) shows the tessellation, each click on a copy gives
// it the next number, the numbers stand on the copies while numbering, and
// "Show Tessellating" then grows the copies in that order and no others.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "app/GrowthOrderNumbering.h"
#include "base/Clock.h"
#include "base/CRectF.h"
#include "base/ViewMapping.h"
#include "export/TessellationCopies.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "ui/CToolsPane.h"
#include "ui/DesignPaneSettings.h"

using testing_support::RGB;

namespace {

// The start-up tile C4C4C4C4: the square 0.35..0.65, its copies squares of
// the same size centred on 0.2 + 0.3 k.
const int kSquareType = 4040;

struct Copy {
    int block, copy;
};

class GrowthOrderNumbering : public testing_support::GLTest {
protected:
    void SetUp() override {
        testing_support::GLTest::SetUp();
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        ASSERT_TRUE(setTileType(kSquareType));
        current_tile->updateTile();
        show_poly_grid = false;  // only the copies' own outlines are drawn
    }
    void TearDown() override {
        endCopyNumbering();
        delete current_tile;
        current_tile = nullptr;
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        testing_support::GLTest::TearDown();
    }
    void draw() {
        window().clearToWhite();
        const CRectF view(view_left, view_top, view_right, view_bottom);
        drawDesignScreen(show_tessellation, view, view);
        readBack();
    }
    // A left click at a world point, as the window gets it.
    void clickAt(float wx, float wy) {
        int px, py;
        worldToPixel(wx, wy, &px, &py);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, px, window_height - py, 0);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_UP, px, window_height - py, 0);
        draw();
    }
    static Copy copyAt(float wx, float wy) {
        Copy c{-1, -1};
        EXPECT_TRUE(findCopyAtPoint(current_tile, wx, wy, &c.block, &c.copy)) << wx << " " << wy;
        return c;
    }
    int orderAt(float wx, float wy) const {
        const Copy c = copyAt(wx, wy);
        return current_tile->getSpiralOrder(c.block, c.copy);
    }
    bool near(float wx, float wy, const std::function<bool(const RGB&)>& test) const {
        int px, py;
        worldToPixel(wx, wy, &px, &py);
        for (int dy = -3; dy <= 3; dy++)
            for (int dx = -3; dx <= 3; dx++)
                if (test(pixel(px + dx, py + dy))) return true;
        return false;
    }
    bool blackNear(float wx, float wy) const {
        return near(wx, wy, [](const RGB& c) { return c.r < 80 && c.g < 80 && c.b < 80; });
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
