// The pancake paint screen without a window: the griddle fitted into the
// content, the scale of a griddle millimetre, the batter tools of the
// palette, the spiral-filled oval, and the manager's switch to the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../app/ShellTestFixture.h"
#include "base/ViewMapping.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CPancakePaintScreen.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/OvalTools.h"
#include "tools/polyLineTool.h"
#include "ui/CDrawToolGrid.h"
#include "ui/CMyButton.h"

namespace {

class PancakeScreen : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m.showPancakePaintScreen();
        s().layout(1280, 730);
        s().makeToolGrid();
    }
    CPancakePaintScreen& s() { return *static_cast<CPancakePaintScreen*>(m.getScreen(10)); }
    // A tool of the palette column, made at (x, y).
    std::unique_ptr<CDrawTool> toolOf(int column, float x = 100, float y = 100) {
        s().selectToolColumn(column);
        return std::unique_ptr<CDrawTool>(s().createToolAt(0, column, x, y, false, false));
    }

    CMuseumScreenManager m;
};

}  // namespace

TEST_F(PancakeScreen, TheGriddleKeepsItsProportionsCentredAndTheScaleFollowsItsWidth) {
    const struct {
        float l, t, r, b;
        float left, top, right, bottom, perMM;
    } cases[] = {
        // Wider than the griddle: the full height, centred across.
        {0, 0, 1200, 500, 111.11f, 0, 1088.89f, 500, 2.2222f},
        // Narrower: the full width, centred downwards.
        {0, 0, 880, 600, 0, 75, 880, 525, 2.0f},
        // Exactly the griddle's proportions, somewhere else.
        {10, 20, 450, 245, 10, 20, 450, 245, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r - c.l);
        s().fitGriddle(c.l, c.t, c.r, c.b);
        const CRectF& g = s().getGriddleRect();
        EXPECT_NEAR(g.left, c.left, 0.01f);
        EXPECT_NEAR(g.top, c.top, 0.01f);
        EXPECT_NEAR(g.right, c.right, 0.01f);
        EXPECT_NEAR(g.bottom, c.bottom, 0.01f);
        EXPECT_NEAR(s().getPixelsPerMM(), c.perMM, 1e-4f);
        EXPECT_NEAR((g.right - g.left) / (g.bottom - g.top), 440.0f / 225.0f, 1e-4f);
        const CRectF& mm = s().getGriddleMM();
        EXPECT_EQ(mm.left, 0);
        EXPECT_EQ(mm.top, 225);
        EXPECT_EQ(mm.right, 440);
        EXPECT_EQ(mm.bottom, 0);
    }
}

TEST_F(PancakeScreen, EveryToolIsAnOutlineOfBatterWidth) {
    const float w = (float)worldWidthToPixels(view_cm_scale / 4);
    EXPECT_EQ(CPancakePaintScreen::batterWidth(), w);
    EXPECT_EQ(toolOf(CDrawToolGrid::kArrowColumn), nullptr);
    const int columns[] = {CDrawToolGrid::kPolyLineColumn, CDrawToolGrid::kPencilColumn, CDrawToolGrid::kOvalColumn,
                           CDrawToolGrid::kRectColumn, CDrawToolGrid::kBucketColumn};
    for (int column : columns) {
        SCOPED_TRACE(column);
        std::unique_ptr<CDrawTool> tool = toolOf(column);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->getLineWidth(), w);
        EXPECT_FALSE(tool->hasFill());
    }
    // The sixth cell makes no bucket here: the spiral-filled oval.
    std::unique_ptr<CDrawTool> spiral = toolOf(CDrawToolGrid::kBucketColumn);
    EXPECT_NE(dynamic_cast<OvalSpiralFillPolyTool*>(spiral.get()), nullptr);
}

TEST_F(PancakeScreen, TheSpiralsTurnsLieThreeMillimetresApartOnTheGriddle) {
    s().fitGriddle(0, 0, 1200, 500);
    const float step = 3 * s().getPixelsPerMM();  // 6.667
    // A circle of radius 20 steps about (300, 250).
    const float r = 20 * step;
    std::unique_ptr<CDrawTool> tool = toolOf(CDrawToolGrid::kBucketColumn, 300 - r, 250 - r);
    auto* spiral = dynamic_cast<OvalSpiralFillPolyTool*>(tool.get());
    ASSERT_NE(spiral, nullptr);
    spiral->dragTo(300 + r, 250 + r);
    EXPECT_NEAR(spiral->m_spiralSpacing, step, 1e-4f);
    const int n = spiral->getRenderPointCount();
    const int perTurn = spiral->m_numEdgePts;
    ASSERT_GT(n, 20 * perTurn);
    const TilePoint* p = spiral->getRenderPoints();
    // Points one turn apart along the spiral lie one step apart in radius;
    // the spiral takes the last 20 turns of the path, ending in the centre.
    int checked = 0;
    for (int k = n - 1; k - perTurn >= n - 20 * perTurn; k -= perTurn / 4) {
        const float r0 = std::hypot(p[k].h - 300, p[k].v - 250);
        const float r1 = std::hypot(p[k - perTurn].h - 300, p[k - perTurn].v - 250);
        EXPECT_NEAR(r1 - r0, step, 0.05f) << k;
        checked++;
    }
    EXPECT_GT(checked, 40);
}

TEST_F(PancakeScreen, TheSwitchMakesAnEmptyDrawingOnAPlainSquareAndHidesTheStepLabel) {
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kPancakePaintScreen);
    ASSERT_NE(m.getCurrentDrawing(), nullptr);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), 0);
    ASSERT_NE(m.getCurrentTile(), nullptr);
    EXPECT_EQ(m.getCurrentTile()->getTileType(), 4010);
    EXPECT_TRUE(s().getShowOneTile());
    EXPECT_FALSE(s().getButton(CMuseumArtEditScreen::kStepLabel)->isVisible());
    // Every press in the content makes a tool, not only inside the tile.
    m.getCurrentDrawing()->pushTool(toolOf(CDrawToolGrid::kPencilColumn).release());
    m.showPancakePaintScreen();
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), 0);
}
