// The pancake paint screen drawn: the white griddle in the frame colour of
// the content, the drawing on it without tile or copies, and the
// spiral-filled oval traced as one outline without a fill pass.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <memory>

#include "base/ViewMapping.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CPancakePaintScreen.h"
#include "support/GLTestWindow.h"
#include "tools/CDrawTool.h"
#include "geometry/CSnapLattice.h"
#include "tools/CToolStack.h"
#include "ui/CDrawToolGrid.h"

using namespace testing_support;

namespace {

class PancakeScreenDrawing : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        m_savedLattice = g_snapLattice;
        m.showPancakePaintScreen();
    }
    void TearDown() override {
        g_snapLattice = m_savedLattice;
        GLTest::TearDown();
    }
    CPancakePaintScreen& s() { return *static_cast<CPancakePaintScreen*>(m.getScreen(10)); }
    // The content as the manager gives it: inset 1.2u at the sides, 1.3u at
    // the top and 4.25u at the bottom.
    void draw() {
        window().clearToWhite();
        const float u = view_cm_scale;
        s().display(GLTestWindow::kWidth, GLTestWindow::kHeight, view_left, view_top, view_right, view_bottom,
                    view_left + 1.2f * u, view_top + 1.3f * u, view_right - 1.2f * u, view_bottom - 4.25f * u);
        readBack();
    }
    void drag(int column, float x0, float y0, float x1, float y1) {
        s().selectToolColumn(column);
        s().mouseDown(x0, y0, 0);
        s().mouseDrag((x0 + x1) / 2, (y0 + y1) / 2);
        s().mouseDrag(x1, y1);
        s().mouseUp(x1, y1);
    }

    CMuseumScreenManager m;
    CSnapLattice m_savedLattice;
};

}  // namespace

TEST_F(PancakeScreenDrawing, TheGriddleIsWhiteInTheFrameColourAndSetsTheSnapLattice) {
    draw();
    const CRectF& g = s().getGriddleRect();
    // The content is wider than the griddle: frame colour left and right.
    ASSERT_GT(g.left, view_left + 1.3f * view_cm_scale);
    EXPECT_EQ(worldPixel((g.left + g.right) / 2, (g.top + g.bottom) / 2), kWhite);
    const RGB frame{102, 77, 178};  // (0.4, 0.3, 0.7)
    const RGB beside = worldPixel(g.left - view_cm_scale / 4, (g.top + g.bottom) / 2);
    EXPECT_NEAR(beside.r, frame.r, 2);
    EXPECT_NEAR(beside.g, frame.g, 2);
    EXPECT_NEAR(beside.b, frame.b, 2);
    // The lattice steps 20 griddle millimetres.
    EXPECT_NEAR(g_snapLattice.getSpacing(), 20 * s().getPixelsPerMM(), 1e-5);
    EXPECT_NEAR(s().getPixelsPerMM(), (g.right - g.left) / 440, 1e-6f);
    expectDrawingConventions("pancake screen");
}

TEST_F(PancakeScreenDrawing, ASpiralOvalIsOneOutlineWithoutAFillPass) {
    draw();
    const CRectF& g = s().getGriddleRect();
    const float cx = (g.left + g.right) / 2, cy = (g.top + g.bottom) / 2, r = 0.2f;
    drag(CDrawToolGrid::kBucketColumn, cx - r, cy - r, cx + r, cy + r);
    ASSERT_EQ(m.getCurrentDrawing()->getToolCount(), 1);
    CDrawTool* spiral = m.getCurrentDrawing()->getTool(0);
    const auto records = captureFeedback([&] { spiral->draw(true); });
    EXPECT_EQ(countRecords(records, GL_POLYGON_TOKEN), 0);
    EXPECT_GT(countRecords(records, GL_LINE_TOKEN) + countRecords(records, GL_LINE_RESET_TOKEN), 100);
    // On the screen the spiral covers the oval's middle with batter.
    draw();
    int inked = 0;
    for (int k = -20; k <= 20; k++)
        if (worldPixel(cx + k * r / 25, cy) != kWhite) inked++;
    EXPECT_GT(inked, 10);
    expectDrawingConventions("pancake screen");
}
