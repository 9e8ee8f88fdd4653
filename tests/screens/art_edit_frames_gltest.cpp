// The art edit screen's pictures after every kind of edit: drawing a tool,
// moving, recolouring and resizing it, Undo and Redo.  Whatever the screen
// keeps between frames (the art textures, an undo animation, a partially
// drawn tool) must leave the next frame equal to one drawn from scratch;
// and the key-tile view shows the tile's own fill, not its square.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "ui/CDrawToolGrid.h"

using namespace testing_support;

namespace {

class ArtEditFrames : public GLTest {
public:
    void SetUp() override {
        GLTest::SetUp();
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        m.setCurrentTile(tile);
        m.showTileEditScreen();
        m.showArtEditScreen();
        m.getCurrentTile()->getCopyCentroid(c, 0);
    }
    CMuseumArtEditScreen& s() { return *static_cast<CMuseumArtEditScreen*>(m.getScreen(4)); }
    CToolStack& drawing() { return *m.getCurrentDrawing(); }
    // One frame of the screen at its usual place.
    void show() {
        window().clearToWhite();
        const float u = view_cm_scale;
        s().display(GLTestWindow::kWidth, GLTestWindow::kHeight, view_left, view_top, view_right, view_bottom,
                    view_left + 1.2f * u, view_top + 1.3f * u, view_right - 1.2f * u, view_bottom - 4.25f * u);
    }
    // The frame, read back whole.
    std::vector<RGB> frame() {
        show();
        readBack();
        return window().pixels();
    }
    // The animations an edit starts run to their end, a frame drawn after
    // every tick as the program does.
    void settle() {
        show();
        for (int i = 0; i < 2000 && s().idleStep(); i++) show();
    }
    void drag(float x0, float y0, float x1, float y1) {
        s().mouseDown(x0, y0, 0);
        s().mouseDrag((x0 + x1) / 2, (y0 + y1) / 2);
        s().mouseDrag(x1, y1);
        s().mouseUp(x1, y1);
    }
    void selectOval() {
        drawing().setSelectedIndex(0);
        drawing().getTool(0)->select();
    }

    CMuseumScreenManager m;
    TilePoint c;
};

struct Step {
    const char* name;
    std::function<void(ArtEditFrames&)> run;
};

// A thick-stroked filled oval drawn, dragged down with the arrow, recoloured
// and stretched by a handle, each edit undone and redone.
const Step kSteps[] = {
    {"draw",
     [](ArtEditFrames& t) {
         t.s().selectToolColumn(CDrawToolGrid::kOvalColumn);
         t.drag(t.c.h - 0.07f, t.c.v - 0.05f, t.c.h + 0.07f, t.c.v + 0.05f);
     }},
    {"move",
     [](ArtEditFrames& t) {
         t.s().selectToolColumn(CDrawToolGrid::kArrowColumn);
         t.drag(t.c.h, t.c.v, t.c.h, t.c.v + 0.06f);
     }},
    {"undo move", [](ArtEditFrames& t) { t.s().doCommand(709, nullptr); }},
    {"redo move", [](ArtEditFrames& t) { t.s().doCommand(710, nullptr); }},
    {"recolour",
     [](ArtEditFrames& t) {
         t.selectOval();
         const float green[3] = {0, 0.8f, 0.2f};
         t.s().doCommand(482, green);
     }},
    {"undo recolour", [](ArtEditFrames& t) { t.s().doCommand(709, nullptr); }},
    {"redo recolour", [](ArtEditFrames& t) { t.s().doCommand(710, nullptr); }},
    {"resize",
     [](ArtEditFrames& t) {
         t.selectOval();
         t.s().selectToolColumn(CDrawToolGrid::kArrowColumn);
         const float* h = t.drawing().getTool(0)->getHandles()[4];
         t.drag(h[0], h[1], h[0] + 0.04f, h[1] + 0.03f);
     }},
    {"undo resize", [](ArtEditFrames& t) { t.s().doCommand(709, nullptr); }},
    {"redo resize", [](ArtEditFrames& t) { t.s().doCommand(710, nullptr); }},
    {"undo all", [](ArtEditFrames& t) {
         for (int i = 0; i < 4; i++) t.s().doCommand(709, nullptr);
     }},
    {"redo all", [](ArtEditFrames& t) {
         for (int i = 0; i < 4; i++) t.s().doCommand(710, nullptr);
     }},
};

void expectFramesAsFreshOnes(ArtEditFrames& t, bool keyTile, int tileCode = 4040) {
    if (tileCode != 4040) {
        CHeeschBase* tile = createHeeschTile(tileCode);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        t.m.setCurrentTile(tile);
        tile->getCopyCentroid(t.c, 0);
    }
    ASSERT_TRUE(t.s().getAnimateUndo());
    t.s().setShowOneTile(keyTile);
    t.frame();
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.run(t);
        t.settle();
        const std::vector<RGB> kept = t.frame();
        t.s().requestArtRedraw();
        freeArtTextures();
        const std::vector<RGB> fresh = t.frame();
        int differing = 0;
        for (size_t i = 0; i < kept.size(); i++) differing += kept[i] != fresh[i];
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ArtEditFrames, TheTessellationAfterEveryEditEqualsOneDrawnFromScratch) {
    expectFramesAsFreshOnes(*this, false);
}

TEST_F(ArtEditFrames, TheKeyTileAfterEveryEditEqualsOneDrawnFromScratch) {
    expectFramesAsFreshOnes(*this, true);
}

TEST_F(ArtEditFrames, TheUntexturedTessellationAfterEveryEditEqualsOneDrawnFromScratch) {
    m.setUseArtTextures(false);
    expectFramesAsFreshOnes(*this, false);
}

// The art of a tile with a mirror line is drawn with its mirror image.
TEST_F(ArtEditFrames, AMirrorTilesTessellationAfterEveryEditEqualsOneDrawnFromScratch) {
    expectFramesAsFreshOnes(*this, false, 4140);
}

TEST_F(ArtEditFrames, TheKeyTileViewShowsTheTilesOwnFillOnly) {
    // An interior colour nothing else on the screen takes.
    const float green[3] = {51 / 255.0f, 153 / 255.0f, 102 / 255.0f};
    m.getCurrentTile()->setFillColor(green, 0);
    float colours[8][3];
    ASSERT_GT(m.getCurrentTileColors(colours), 0);
    const RGB interior{(unsigned char)(colours[0][0] * 255 + 0.5f), (unsigned char)(colours[0][1] * 255 + 0.5f),
                       (unsigned char)(colours[0][2] * 255 + 0.5f)};
    s().setShowOneTile(true);
    frame();
    CHeeschBase* tile = m.getCurrentTile();
    int inside = 0, outside = 0;
    // The view shows the unit square at zoom 1; a margin of a few pixels
    // about the outline is the outline's own.
    const float margin = 4.0f / worldWidthToPixels(1.0f);
    for (float x = 0.005f; x < 1; x += 0.01f)
        for (float y = 0.005f; y < 1; y += 0.01f) {
            if (worldPixel(x, y) != interior) continue;
            if (tile->isPointInKeyTile(x, y)) {
                inside++;
                continue;
            }
            bool nearOutline = false;
            for (float dx : {-margin, margin})
                for (float dy : {-margin, margin}) nearOutline |= tile->isPointInKeyTile(x + dx, y + dy);
            if (!nearOutline && outside++ == 0)
                ADD_FAILURE() << "interior colour outside the outline at " << x << ", " << y;
        }
    EXPECT_GT(inside, 100) << worldPixel(c.h, c.v);
    EXPECT_EQ(outside, 0);
}

}  // namespace
