// The drawing services every full-window screen shares, seen in the pixels
// of the shared window: the moving outlines of the growth ("Show Tile
// Outlines Moving"), and handles drawn in a zoomed view that keep their size
// on the screen and are taken where they are drawn.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "base/CRectF.h"
#include "base/ViewMapping.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "support/ScreenManagerFixture.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"
#include "ui/CDrawToolGrid.h"

using namespace testing_support;

namespace {

const int kShiftBit = 1;

bool isGrey(const RGB& p) { return p.r == p.g && p.g == p.b && std::abs(p.r - 179) <= 1; }
bool isPureRed(const RGB& p) { return p.r >= 250 && p.g <= 5 && p.b <= 5; }
bool isDark(const RGB& p) { return p.r < 80 && p.g < 80 && p.b < 80; }

class ScreenServices : public RedTileScreenTest {
protected:
    void TearDown() override {
        if (CMuseumScreens* s = m().getScreen(m().getCurrentScreenId())) {
            s->stopAnimation();
            s->resetZoom();
        }
        m().setUseArtTextures(m_texturesBefore);
        RedTileScreenTest::TearDown();
    }
    bool m_texturesBefore = m().getUseArtTextures();
};

}  // namespace

// The growth part way, with a copy flying into place: with the option on,
// every copy's outline shows in grey where the copies are still to come,
// and the whole tiling's outlines in red follow the moving copy.
TEST_F(ScreenServices, ShowTileOutlinesMovingDrawsTheMovingCopiesOutlines) {
    CHeeschBase* tile = m_redTile;
    m().setCurrentTile(tile);
    m().showAnimationScreen(false);
    m().deleteMenus();
    auto& screen = *static_cast<CMuseumAnimationScreen*>(m().getScreen(CMuseumScreenManager::kAnimationScreen));
    for (const bool textured : {false, true}) {
        SCOPED_TRACE(textured ? "art textures" : "art drawn");
        m().setUseArtTextures(textured);
        draw();
        screen.keyPressed('a', 0, 0, 0);  // "Tessellating"
        draw();                           // starts the growth
        ASSERT_TRUE(tile->m_bGrowing);
        ASSERT_GT(tile->m_lastOrderNumber, 4);
        // Copy 3 half way from where it starts to where it belongs.
        tile->m_growthShown = 3.5f;
        int grey[2] = {0, 0}, red[2] = {0, 0};
        for (const bool on : {false, true}) {
            if (on) screen.doCommand(358, nullptr);
            draw();
            grey[on] = countInContent(isGrey);
            red[on] = countInContent(isPureRed);
        }
        screen.doCommand(358, nullptr);
        EXPECT_LT(grey[0], 50) << "no grey outlines with the option off";
        EXPECT_LT(red[0], 50) << "no red outlines with the option off";
        EXPECT_GT(grey[1], grey[0] + 1000) << "the copies still to come are outlined in grey";
        EXPECT_GT(red[1], red[0] + 1000) << "the tiling moved with the copy is outlined in red";
        screen.stopAnimation();
    }
}

// A selected tool's handles on the art edit screen at three zooms: the same
// size on the screen, and a press near the outer corner of the drawn
// top-left handle takes that handle (a resize, not a move or a miss).
TEST_F(ScreenServices, ZoomedHandlesKeepTheirScreenSizeAndAreTakenWhereDrawn) {
    m().setCurrentTile(m_redTile);
    m().showTileEditScreen();
    m().showArtEditScreen();
    m().deleteMenus();
    auto& screen = *static_cast<CMuseumArtEditScreen*>(m().getScreen(CMuseumScreenManager::kArtEditScreen));
    screen.selectToolColumn(CDrawToolGrid::kArrowColumn);
    draw();
    // Zoom turns about the content's centre: a shift-drag pans the key
    // tile's centre there, and the tool sits in the middle of the key tile,
    // clear of the outlines, in sight at every zoom.
    const float* c = m().getContentRect();
    const float cx = (c[0] + c[2]) / 2, cy = (c[1] + c[3]) / 2;
    TilePoint centre;
    m_redTile->getCopyCentroid(centre, 0);
    screen.mouseDown(cx, cy, kShiftBit);
    screen.mouseDrag(cx + (cx - centre.h), cy + (cy - centre.v));
    screen.mouseUp(cx + (cx - centre.h), cy + (cy - centre.v));
    const float tx = centre.h, ty = centre.v;
    const float blue[3] = {0.1f, 0.2f, 0.9f};
    filledRectTool* rect = new filledRectTool(tx - 0.09f, ty - 0.08f, blue, 1, false, false);
    rect->setP2(tx + 0.09f, ty + 0.08f);
    CToolStack* drawing = m().getCurrentDrawing();
    ASSERT_NE(drawing, nullptr);
    drawing->pushTool(rect);
    drawing->setSelectedIndex(drawing->getToolCount() - 1);
    draw();  // the handles placed about the tool at zoom 1
    const int expected = worldWidthToPixels(view_cm_scale / 4);
    ASSERT_GE(expected, 6);
    for (const float zoom : {0.25f, 1.0f, 4.0f}) {
        SCOPED_TRACE(zoom);
        screen.doCommand(450, &zoom);
        draw();
        draw();
        float h[2];
        rect->getTopLeftHandle(h);
        float v[2];
        screen.tileToView(h[0], h[1], v);
        int px = 0, py = 0;
        worldToPixel(v[0], v[1], &px, &py);
        ASSERT_TRUE(isDark(window().pixel(px, py))) << "the handle is drawn at its place";
        // The dark run through the handle's centre, across and down.
        int run[2] = {1, 1};
        for (int axis = 0; axis < 2; axis++)
            for (int dir : {-1, 1})
                for (int k = 1; k < 200; k++) {
                    const RGB p = axis == 0 ? window().pixel(px + dir * k, py) : window().pixel(px, py + dir * k);
                    if (!isDark(p)) break;
                    run[axis]++;
                }
        EXPECT_NEAR(run[0], expected, 2) << "width on the screen";
        EXPECT_NEAR(run[1], expected, 2) << "height on the screen";
        // A press inside the drawn square, near its corner away from the
        // tool (a press on the tool itself would move it).
        const float* box = rect->getCentre();
        float b[2];
        screen.tileToView(box[0], box[1], b);
        int bx = 0, by = 0;
        worldToPixel(b[0], b[1], &bx, &by);
        const int reach = (int)std::floor(run[0] / 2.0 * 0.7);
        float wx = 0, wy = 0;
        pixelToWorld(px + (px > bx ? reach : -reach), py + (py > by ? reach : -reach), &wx, &wy);
        ASSERT_EQ(drawing->getSelectedTool(), rect);
        screen.mouseDown(wx, wy, 0);
        EXPECT_EQ(rect->getDragMode(), 2) << "the top-left handle is taken";
        screen.mouseUp(wx, wy);
        drawing->setSelectedIndex(drawing->getToolCount() - 1);
    }
}

// The view rectangle as a rectangle record, its larger y as the top.
TEST_F(ScreenServices, RectFromCornersPutsTheLargerYOnTop) {
    draw();
    CMuseumScreens& screen = *m().getScreen(m().getCurrentScreenId());
    CRectF r;
    screen.rectFromCorners(r);
    const float* c = m().getContentRect();
    EXPECT_FLOAT_EQ(r.left, c[0]);
    EXPECT_FLOAT_EQ(r.right, c[2]);
    EXPECT_FLOAT_EQ(r.top, std::max(c[1], c[3]));
    EXPECT_FLOAT_EQ(r.bottom, std::min(c[1], c[3]));
    EXPECT_TRUE(r.contains((c[0] + c[2]) / 2, (c[1] + c[3]) / 2));
}
