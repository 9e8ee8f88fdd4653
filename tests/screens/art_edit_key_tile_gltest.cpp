// The key tile alone ("Key Tile") on the tile edit and art edit screens,
// and the art of the copies drawn without the art textures:
//   - the key-tile view shows the tile's own fill, never the square around
//     it, for sample tiles of several kinds;
//   - after a recolour no pixel of the old colour is left, in the key-tile
//     view nor in the copies;
//   - the copies flying out of the key tile ("Tessellated") do so in the
//     key tile's texture, or drawn in colours in their own colours;
//   - a paint bucket poured beside an oval whose Redo still animates fills
//     around the whole oval, not into the part not drawn yet;
//   - art reaching past the key tile's outline ends there in the key-tile
//     view of the tile edit and art edit screens, as in the copies;
//   - art reaching past the key tile's outline ends at every copy's
//     outline, on the art edit screen's tessellation and on the animation
//     screen's still view, "Tessellating" growth and Big Bang (the copies
//     flying onto their places included), as it does with the textures.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "draw/CAnimationTimer.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileEditScreen.h"
#include "support/GLTestWindow.h"
#include "support/ScreenManagerFixture.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/OvalTools.h"
#include "ui/CDrawToolGrid.h"

using namespace testing_support;

namespace {

using Manager = CMuseumScreenManager;

const float kInterior[3] = {51 / 255.0f, 153 / 255.0f, 102 / 255.0f};
const RGB kInteriorRGB{51, 153, 102};
const float kMagenta[3] = {230 / 255.0f, 51 / 255.0f, 153 / 255.0f};
const RGB kMagentaRGB{230, 51, 153};

bool near(const RGB& a, const RGB& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class KeyTileAndCopies : public ScreenManagerTest {
protected:
    void TearDown() override {
        // The screens live on in the manager: the next test finds them
        // tessellated.
        for (int id : {Manager::kTileEditScreen, Manager::kArtEditScreen}) {
            if (!m().getCurrentTile()) break;
            if (id == Manager::kTileEditScreen)
                m().showTileEditScreenAgain();
            else
                m().showArtEditScreen();
            showKeyTile(false);
        }
        for (int id : {Manager::kTileEditScreen, Manager::kArtEditScreen, Manager::kAnimationScreen})
            if (m().getScreen(id)) m().getScreen(id)->stopAnimation();
        m().setUseArtTextures(texturesBefore);
        ScreenManagerTest::TearDown();
    }
    // A fresh sample tile of the type, its interior in a colour nothing
    // else on the screens takes, on the tile edit screen.
    CHeeschBase* startWith(int code) {
        CHeeschBase* tile = createHeeschTile(code);
        if (!tile) return nullptr;
        tile->updateTile();
        tile->setFillColor(kInterior, 0);
        m().setCurrentTile(tile);
        m().showTileEditScreen();
        m().deleteMenus();
        return tile;
    }
    // The screen's animations run to their end on the test clock.
    void settle() {
        draw();
        for (int i = 0; i < 3000 && m().idleStep(); i++) {
            advanceClock();
            if (i % 25 == 0) draw();
        }
        for (int i = 0; i < 3; i++) {
            advanceClock();
            m().idleStep();
        }
        draw();
    }
    // Whether the current screen shows the key tile alone.
    static bool keyTileShown() {
        if (m().getCurrentScreenId() == Manager::kTileEditScreen)
            return static_cast<CMuseumTileEditScreen*>(m().getScreen(Manager::kTileEditScreen))->getShowOneTile();
        return static_cast<CMuseumArtEditScreen*>(m().getScreen(Manager::kArtEditScreen))->getShowOneTile();
    }
    // "Key Tile" (or "Tessellated") pressed when the view is not the one
    // asked for, and its flight ended.
    void showKeyTile(bool on = true) {
        if (keyTileShown() != on) m().managerKeyPressed('~', 0, 0, 0);
        settle();
        ASSERT_EQ(keyTileShown(), on);
    }
    // A filled oval with a black stroke pushed on the drawing.
    static void pushOval(float x0, float y0, float x1, float y1, const float fill[3]) {
        if (!m().getCurrentDrawing()) m().newDrawing();
        const float black[3] = {0, 0, 0};
        OvalFillStrokePolyTool* oval = new OvalFillStrokePolyTool(x0, y0, true, true, black, fill, 1, false, false);
        oval->dragTo(x1, y1);
        m().getCurrentDrawing()->pushTool(oval);
    }
    // Pixels of the rectangle (world units; the content rectangle for
    // none) within the tolerance of the colour.
    static int countInContent(const RGB& colour, int tolerance, const float* box = nullptr) {
        const float* v = box ? box : m().getContentRect();
        int n = 0;
        for (int y = 0; y < GLTestWindow::kHeight; y++)
            for (int x = 0; x < GLTestWindow::kWidth; x++) {
                float wx = 0, wy = 0;
                pixelToWorld(x, y, &wx, &wy);
                if (wx > v[0] && wx < v[2] && wy > v[1] && wy < v[3] && near(gridPixel(x, y), colour, tolerance))
                    n++;
            }
        return n;
    }
    static RGB gridPixel(int x, int y) { return GLTestWindow::instance().pixel(x, y); }
    // Interior-coloured pixels farther than a few pixels from the key tile
    // (the outline's own width).
    static int interiorOutsideTheTile(CHeeschBase* tile, int* inside) {
        const float margin = 4.0f / worldWidthToPixels(1.0f);
        // The view's own pixels: the interior colour's swatch sits below it.
        const float* v = m().getContentRect();
        int outside = 0;
        *inside = 0;
        for (float x = v[0] + 0.0025f; x < v[2]; x += 0.005f)
            for (float y = v[1] + 0.0025f; y < v[3]; y += 0.005f) {
                if (GLTestWindow::instance().worldPixel(x, y) != kInteriorRGB) continue;
                bool close = tile->isPointInKeyTile(x, y);
                if (close) ++*inside;
                for (float dx : {-margin, 0.0f, margin})
                    for (float dy : {-margin, 0.0f, margin}) close |= tile->isPointInKeyTile(x + dx, y + dy);
                outside += !close;
            }
        return outside;
    }
    bool texturesBefore = m().getUseArtTextures();
};

TEST_F(KeyTileAndCopies, TheKeyTileViewShowsTheTilesOwnFillOnSampleTiles) {
    for (int code : {4040, 4010, 4020, 6010, 6130, 3020}) {
        SCOPED_TRACE(code);
        CHeeschBase* tile = startWith(code);
        ASSERT_NE(tile, nullptr);
        float colours[8][3];
        ASSERT_GT(m().getCurrentTileColors(colours), 0);
        for (int screen : {Manager::kTileEditScreen, Manager::kArtEditScreen}) {
            SCOPED_TRACE(screen == Manager::kTileEditScreen ? "tile edit screen" : "art edit screen");
            if (screen == Manager::kArtEditScreen) m().showArtEditScreen();
            m().deleteMenus();
            showKeyTile();
            int inside = 0;
            EXPECT_EQ(interiorOutsideTheTile(tile, &inside), 0) << "the interior colour outside the outline";
            EXPECT_GT(inside, 100) << "the key tile is not filled";
        }
    }
}

TEST_F(KeyTileAndCopies, ARecolouredToolLeavesNoPixelOfItsOldColour) {
    CHeeschBase* tile = startWith(4040);
    ASSERT_NE(tile, nullptr);
    m().showArtEditScreen();
    m().deleteMenus();
    TilePoint c;
    tile->getCopyCentroid(c, 0);
    pushOval(c.h - 0.06f, c.v - 0.04f, c.h + 0.06f, c.v + 0.04f, kMagenta);
    CMuseumArtEditScreen& art = *static_cast<CMuseumArtEditScreen*>(m().getScreen(Manager::kArtEditScreen));
    art.requestArtRedraw();
    // The key tile shows the art in its own colours (the other copies in
    // their colour variants, which may take any hue).
    float keyTile[4];
    tile->getDisplayCopyBounds(keyTile, 0, 0);
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "key-tile view" : "tessellation");
        showKeyTile(alone);
        m().getCurrentDrawing()->setSelectedIndex(0);
        m().getCurrentDrawing()->getTool(0)->select();
        const float colour[3] = {kMagenta[0], kMagenta[1], kMagenta[2]};
        m().doMenuCommand(482, colour);
        settle();
        ASSERT_GT(countInContent(kMagentaRGB, 12, keyTile), 500) << "the oval is not drawn";
        const float green[3] = {0.1f, 0.7f, 0.2f};
        m().doMenuCommand(482, green);
        settle();
        EXPECT_EQ(countInContent(kMagentaRGB, 60, alone ? nullptr : keyTile), 0)
            << "the old colour is left on the screen";
    }
    // The tile edit screen shows the same art.
    m().showTileEditScreenAgain();
    m().deleteMenus();
    showKeyTile();
    EXPECT_EQ(countInContent(kMagentaRGB, 60), 0) << "the old colour on the tile edit screen's key tile";
}

TEST_F(KeyTileAndCopies, ABucketPouredWhileARedoAnimatesFloodsAroundTheWholeShape) {
    CHeeschBase* tile = startWith(4040);
    ASSERT_NE(tile, nullptr);
    m().showArtEditScreen();
    m().deleteMenus();
    float keyTile[4];
    tile->getDisplayCopyBounds(keyTile, 0, 0);
    const float w = keyTile[2] - keyTile[0], h = keyTile[3] - keyTile[1];
    if (!m().getCurrentDrawing()) m().newDrawing();
    CToolStack& drawing = *m().getCurrentDrawing();
    const float black[3] = {0, 0, 0};
    auto* oval = new OvalFillStrokePolyTool(keyTile[0] + 0.3f * w, keyTile[1] + 0.3f * h, true, true, black,
                                            kMagenta, 4, false, false);
    oval->dragTo(keyTile[0] + 0.7f * w, keyTile[1] + 0.7f * h);
    drawing.pushTool(oval);
    CMuseumArtEditScreen& art = *static_cast<CMuseumArtEditScreen*>(m().getScreen(Manager::kArtEditScreen));
    art.requestArtRedraw();
    settle();
    const int ovalPixels = countInContent(kMagentaRGB, 30, keyTile);
    ASSERT_GT(ovalPixels, 500) << "the oval is not drawn";
    // Undo, then Redo, whose animation draws the oval again bit by bit:
    // the bucket is poured beside the oval before that has ended.
    drawing.undoTool(true);
    drawing.redoTool(false);
    ASSERT_TRUE(drawing.isUndoAnimating());
    art.selectToolColumn(CDrawToolGrid::kBucketColumn);
    CDrawTool* bucket = art.createToolAt(0, 0, keyTile[0] + 0.15f * w, keyTile[1] + 0.5f * h, false, false);
    ASSERT_NE(bucket, nullptr);
    drawing.pushTool(bucket);
    float pour[3];
    bucket->getColor(pour);
    const RGB pourRGB{(unsigned char)(pour[0] * 255 + 0.5f), (unsigned char)(pour[1] * 255 + 0.5f),
                      (unsigned char)(pour[2] * 255 + 0.5f)};
    art.selectToolColumn(CDrawToolGrid::kArrowColumn);
    art.requestArtRedraw();
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "key-tile view" : "tessellation");
        showKeyTile(alone);
        EXPECT_GT(countInContent(pourRGB, 12, keyTile), 2000) << "the bucket did not fill the tile";
        EXPECT_GE(countInContent(kMagentaRGB, 30, keyTile), ovalPixels * 95 / 100)
            << "the bucket's fill covers part of the oval";
    }
}

// With the art textures the copies fly out with the key tile's art, in its
// colour, and take their own colours where they land; drawn in colours,
// they fly in their own colours from the start.
TEST_F(KeyTileAndCopies, TheCopiesFlyInTheKeyTilesTextureOrInTheirOwnColours) {
    for (const bool textured : {true, false}) {
        SCOPED_TRACE(textured ? "textured" : "in colours");
        m().setUseArtTextures(textured);
        CHeeschBase* tile = startWith(4040);
        ASSERT_NE(tile, nullptr);
        m().showArtEditScreen();
        m().deleteMenus();
        showKeyTile(false);
        // The colours of the key tile and of its right-hand neighbour at rest.
        float b[4];
        tile->getDisplayCopyBounds(b, 0, 0);
        const float w = b[2] - b[0], midY = (b[1] + b[3]) / 2;
        const RGB key = GLTestWindow::instance().worldPixel(b[0] + w / 2, midY);
        const RGB other = GLTestWindow::instance().worldPixel(b[2] + w / 2, midY);
        ASSERT_FALSE(near(key, other, 30)) << "the neighbour has the key tile's colour";
        const int atRest = countInContent(other, 8);
        ASSERT_GT(atRest, 10000);
        showKeyTile(true);
        // "Tessellated": the copies fly out of the key tile; half way.
        m().managerKeyPressed('~', 0, 0, 0);
        CMuseumArtEditScreen& art = *static_cast<CMuseumArtEditScreen*>(m().getScreen(Manager::kArtEditScreen));
        ASSERT_NE(art.getAnimationTimer(), nullptr);
        for (int i = 0; i < 1000 && art.getAnimationTimer() && art.getAnimationTimer()->getValue() < 0.5f; i++) {
            advanceClock();
            m().idleStep();
        }
        ASSERT_NE(art.getAnimationTimer(), nullptr);
        draw();
        if (textured)
            EXPECT_LT(countInContent(other, 8), atRest / 10) << "the copies fly in the key tile's texture";
        else
            EXPECT_GT(countInContent(other, 8), atRest / 10) << "the copies fly in their own colours";
        // The flight to its end.
        for (int i = 0; i < 3000 && art.getAnimationTimer(); i++) {
            advanceClock();
            m().idleStep();
        }
        ASSERT_EQ(art.getAnimationTimer(), nullptr);
        draw();
        EXPECT_GT(countInContent(other, 8), atRest * 9 / 10) << "landed, each copy has its own colour";
    }
}

TEST_F(KeyTileAndCopies, TheKeyTileViewEndsTheArtAtTheOutline) {
    CHeeschBase* tile = startWith(4040);
    ASSERT_NE(tile, nullptr);
    float b[4];
    tile->getDisplayCopyBounds(b, 0, 0);
    const float midY = (b[1] + b[3]) / 2;
    // An oval sticking out of the key tile's right side by 0.06.
    pushOval(b[2] - 0.08f, midY - 0.03f, b[2] + 0.06f, midY + 0.03f, kMagenta);
    const float inside[4] = {b[2] - 0.07f, midY - 0.02f, b[2] - 0.01f, midY + 0.02f};
    const float outside[4] = {b[2] + 0.01f, midY - 0.02f, b[2] + 0.05f, midY + 0.02f};
    for (int screen : {Manager::kTileEditScreen, Manager::kArtEditScreen}) {
        SCOPED_TRACE(screen == Manager::kTileEditScreen ? "tile edit screen" : "art edit screen");
        if (screen == Manager::kArtEditScreen) m().showArtEditScreen();
        m().deleteMenus();
        showKeyTile();
        EXPECT_GT(countInContent(kMagentaRGB, 30, inside), 50);
        EXPECT_EQ(countInContent(kMagentaRGB, 30, outside), 0);
    }
}

TEST_F(KeyTileAndCopies, ArtDrawnWithoutTexturesEndsAtEveryCopysOutline) {
    CHeeschBase* tile = startWith(4040);
    ASSERT_NE(tile, nullptr);
    // One colour: every copy shows the art in its own colours, with the
    // textures as without them.
    tile->m_numberColors = 1;
    for (int& colour : tile->m_copyColor) colour = 0;
    float b[4];
    tile->getDisplayCopyBounds(b, 0, 0);
    const float midY = (b[1] + b[3]) / 2;
    // An oval sticking out of the key tile's right side by 0.04: every copy
    // reaches over a neighbour, and the neighbours drawn before it keep
    // what it leaves there unless it is clipped.
    pushOval(b[2] - 0.08f, midY - 0.03f, b[2] + 0.04f, midY + 0.03f, kMagenta);
    // The art-coloured pixels of the view.
    auto artMask = [](int tolerance) {
        std::vector<bool> mask((size_t)GLTestWindow::kWidth * GLTestWindow::kHeight, false);
        const float* v = m().getContentRect();
        for (int y = 0; y < GLTestWindow::kHeight; y++)
            for (int x = 0; x < GLTestWindow::kWidth; x++) {
                float wx = 0, wy = 0;
                pixelToWorld(x, y, &wx, &wy);
                mask[(size_t)y * GLTestWindow::kWidth + x] = wx > v[0] + 0.02f && wx < v[2] - 0.02f &&
                                                             wy > v[1] + 0.02f && wy < v[3] - 0.02f &&
                                                             near(gridPixel(x, y), kMagentaRGB, tolerance);
            }
        return mask;
    };
    // The art pixels drawn without the textures farther than two pixels
    // from any the textured copies show.
    auto spilled = [](const std::vector<bool>& drawn, const std::vector<bool>& textured) {
        int n = 0;
        for (int y = 2; y < GLTestWindow::kHeight - 2; y++)
            for (int x = 2; x < GLTestWindow::kWidth - 2; x++) {
                if (!drawn[(size_t)y * GLTestWindow::kWidth + x]) continue;
                bool close = false;
                for (int dy = -2; dy <= 2 && !close; dy++)
                    for (int dx = -2; dx <= 2 && !close; dx++)
                        close = textured[(size_t)(y + dy) * GLTestWindow::kWidth + x + dx];
                n += !close;
            }
        return n;
    };
    // "Tessellating" started afresh and run until the growth shows `shown`
    // copies (a negative one: all of them).
    auto growTo = [&](float shown) {
        CMuseumAnimationScreen& animation =
            *static_cast<CMuseumAnimationScreen*>(m().getScreen(Manager::kAnimationScreen));
        animation.stopAnimation();
        animation.keyPressed('a', 0, 0, 0);
        draw();
        ASSERT_TRUE(tile->m_bGrowing);
        const float goal = shown < 0 ? (float)tile->m_lastOrderNumber : shown;
        for (int i = 0; i < 100000 && tile->m_growthShown < goal - 0.001f; i++) {
            advanceClock(250);
            animation.idleStep();
        }
        draw();
    };
    struct View {
        const char* name;
        std::function<void()> show;
    };
    const View views[] = {
        {"art edit screen",
         [&] {
             m().showArtEditScreen();
             m().deleteMenus();
             static_cast<CMuseumArtEditScreen*>(m().getScreen(Manager::kArtEditScreen))->requestArtRedraw();
             draw();
         }},
        {"still view",
         [&] {
             m().showAnimationScreen(false);
             m().deleteMenus();
             // Every copy, not the first block's only.
             auto& animation = *static_cast<CMuseumAnimationScreen*>(m().getScreen(Manager::kAnimationScreen));
             if (animation.getRepeatBlockOnly()) animation.doCommand(365, nullptr);
             m().getScreen(Manager::kAnimationScreen)->requestArtRedraw();
             draw();
             draw();
         }},
        {"\"Tessellating\" at its end", [&] { growTo(-1); }},
        // Copy 5 half way along its move onto its place, over the placed ones.
        {"\"Tessellating\" mid-growth", [&] { growTo(4.5f); }},
        // Every copy half way out of the key tile.
        {"Big Bang mid-flight",
         [&] {
             CMuseumAnimationScreen& animation =
                 *static_cast<CMuseumAnimationScreen*>(m().getScreen(Manager::kAnimationScreen));
             animation.stopAnimation();
             animation.keyPressed('b', 0, 0, 0);
             ASSERT_NE(animation.getAnimationTimer(), nullptr);
             for (int i = 0; i < 100000 && animation.getAnimationTimer()->getValue() < 0.5f; i++) {
                 advanceClock(20);
                 animation.idleStep();
             }
             draw();
         }},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        m().setUseArtTextures(true);
        view.show();
        const std::vector<bool> textured = artMask(60);
        m().setUseArtTextures(false);
        view.show();
        const std::vector<bool> drawn = artMask(12);
        int shown = 0;
        for (bool d : drawn) shown += d;
        EXPECT_GT(shown, 1000) << "the art is not drawn";
        EXPECT_EQ(spilled(drawn, textured), 0) << "art over a neighbouring copy";
    }
}

}  // namespace
