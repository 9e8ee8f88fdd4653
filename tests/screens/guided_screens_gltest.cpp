// The main menu and the tile choice screens drawn: a main menu without a
// readable slide, the hexagon grid's surplus cell, the selection frame,
// the labels of the base shapes, a resize that reads the cells again, and
// copies of two colours showing the art in two colour variants.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "app/AppMain.h"
#include "app/DesignScreenState.h"
#include "base/Clock.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "draw/CTransformColorMaps.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumBaseTileChoiceScreen.h"
#include "screens/CMuseumMainMenu.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileChoiceScreen.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"
#include "tile/heesch_base.h"
#include "ui/CMyButton.h"
#include "ui/CTileChoiceGrid.h"

using namespace testing_support;

namespace {

const std::string kData = TILVANO_BUILD_DATA_FOLDER;

RGB toRGB(const float c[3]) {
    auto byte = [](float v) { return (unsigned char)std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255); };
    return RGB{byte(c[0]), byte(c[1]), byte(c[2])};
}

class GuidedDrawing : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        platform::DialogScript::enable();
        platform::DialogScript::clear();
        m_savedData = getDataFolder();
        setDataFolder(kData.c_str());
        screen_mode = kScreenManagerMode;
    }
    void TearDown() override {
        setDataFolder(m_savedData.c_str());
        screen_mode = kDesignScreenMode;
        GLTest::TearDown();
    }
    void draw(int width = GLTestWindow::kWidth) {
        window().clearToWhite();
        m.drawCurrentScreen(width, GLTestWindow::kHeight, view_left, view_top, view_right,
                            view_bottom);
        readBack();
    }
    static bool near(const RGB& a, const RGB& b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    }
    CMuseumTileChoiceScreen& choice() {
        return *static_cast<CMuseumTileChoiceScreen*>(m.getScreen(2));
    }
    CMuseumBaseTileChoiceScreen& base() {
        return *static_cast<CMuseumBaseTileChoiceScreen*>(m.getScreen(1));
    }
    // The tile types of the base shape in `column`, drawn.
    void showTileTypes(int column) {
        m.showBaseTileChoiceScreen();
        draw();
        base().getGrid()->setSelection(0, column);
        m.showTileChoiceScreen();
        // The first display lays the screen out for the window, which makes
        // the grid again; the second reads its cells.
        draw();
        draw();
    }
    // The centre of a grid cell, in world units.
    void cellCentre(CTileChoiceGrid* g, int r, int c, float* x, float* y) {
        float gx, gy;
        g->getOrigin(&gx, &gy);
        *x = gx + (c + 0.5f) * g->getCellWidth();
        *y = gy + (r + 0.5f) * g->getCellHeight();
    }

    // The commonest colour of the captured art other than black and white:
    // what the copies of colour 0 show most.
    static RGB commonestArtColour() {
        std::map<unsigned, int> counts;
        const unsigned char* p = artTexturePixels[0];
        for (size_t i = 0; p && i < kArtTextureBytes; i += 4) {
            const unsigned key = (unsigned)p[i + 2] << 16 | (unsigned)p[i + 1] << 8 | p[i];
            if (key != 0xFFFFFF && key != 0) counts[key]++;
        }
        unsigned best = 0;
        int most = 0;
        for (const auto& c : counts)
            if (c.second > most) most = c.second, best = c.first;
        return RGB{(unsigned char)(best >> 16), (unsigned char)(best >> 8), (unsigned char)best};
    }
    // Pixels of the colour inside the world rectangle (left, top, right,
    // bottom; top the smaller y).
    int countIn(const RGB& colour, const float r[4]) {
        int px0, py0, px1, py1;
        worldToPixel(r[0], r[1], &px0, &py0);
        worldToPixel(r[2], r[3], &px1, &py1);
        int n = 0;
        for (int py = std::min(py0, py1); py <= std::max(py0, py1); py++)
            for (int px = std::min(px0, px1); px <= std::max(px0, px1); px++) n += near(pixel(px, py), colour);
        return n;
    }
    // The art's commonest colour and its variant 1 both cover much of the
    // rectangle: copies of colours 0 and 1 show the art in two colours.
    void expectTwoVariants(const float r[4]) {
        ASSERT_TRUE(artTextureHoldsImage(0));
        ASSERT_TRUE(artTextureHoldsImage(1));
        const RGB art = commonestArtColour();
        const float rgb[3] = {art.r / 255.f, art.g / 255.f, art.b / 255.f};
        float v[3];
        colorVariants.getVariantColor(1, rgb, v);
        const RGB variant = toRGB(v);
        ASSERT_GT(std::abs(art.r - variant.r) + std::abs(art.g - variant.g) + std::abs(art.b - variant.b), 30)
            << art << " " << variant;
        EXPECT_GT(countIn(art, r), 2000) << art;
        EXPECT_GT(countIn(variant, r), 2000) << variant;
    }

    CMuseumScreenManager m;
    std::string m_savedData;
};

}  // namespace

TEST_F(GuidedDrawing, MainMenuWithoutSlidesSaysSoOnceOverAnEmptyView) {
    const std::string empty = testing_support::freshTempFolder("noslides") + "/";
    mkdir((empty + "mainMenuSlides").c_str(), 0755);
    setDataFolder(empty.c_str());
    m.showMainMenu();
    testing::internal::CaptureStdout();
    draw();
    draw();
    draw();
    const std::string out = testing::internal::GetCapturedStdout();
    size_t said = 0;
    for (size_t at = out.find("no readable slide"); at != std::string::npos;
         at = out.find("no readable slide", at + 1))
        said++;
    EXPECT_EQ(said, 1u) << out;
    EXPECT_TRUE(platform::DialogScript::log().empty());
    EXPECT_EQ(m.getCurrentTile(), nullptr);
    const float u = view_cm_scale;
    EXPECT_EQ(worldPixel((view_left + view_right) / 2, view_top + 3 * u), kWhite);
    const std::string cmd = "rm -rf '" + empty + "'";
    (void)std::system(cmd.c_str());
}

TEST_F(GuidedDrawing, MainMenuGrowsItsFirstSlide) {
    m.showMainMenu();
    draw();
    ASSERT_NE(m.getCurrentTile(), nullptr);
    EXPECT_TRUE(m.getCurrentTile()->m_bGrowing);
    EXPECT_EQ(std::string(windowTitle()), "Tilvano");
    EXPECT_TRUE(platform::DialogScript::log().empty());
}

TEST_F(GuidedDrawing, HexagonGridShowsSevenTilesAndASurplusCell) {
    showTileTypes(3);
    CTileChoiceGrid* g = choice().getGrid();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getRows() * 10 + g->getColumns(), 24);
    float x, y;
    cellCentre(g, 1, 3, &x, &y);
    EXPECT_TRUE(near(worldPixel(x, y), RGB{102, 77, 178})) << worldPixel(x, y);
    int tiles = 0;
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 4; c++) tiles += g->getCellTile(r, c) != nullptr;
    EXPECT_EQ(tiles, 7);
    // The selected (first) cell is framed in red, inset by a sixth of u.
    const float u = view_cm_scale;
    float gx, gy;
    g->getOrigin(&gx, &gy);
    EXPECT_EQ(worldPixel(gx + g->getCellWidth() / 2, gy + u / 6), (RGB{255, 0, 0}));
    EXPECT_TRUE(platform::DialogScript::log().empty());
}

TEST_F(GuidedDrawing, BaseShapesKeepTheirLabelsWithTypeNamesOn) {
    m.setShowTypeLabels(true);
    m.showBaseTileChoiceScreen();
    draw();
    EXPECT_FALSE(base().getGrid()->getShowTypeNames());
    EXPECT_TRUE(m.getShowTypeLabels());
    base().getGrid()->setSelection(0, 1);
    m.showTileChoiceScreen();
    // The first display lays the screen out for the window, which makes the
    // grid again; the second reads its cells.
    draw();
    draw();
    EXPECT_TRUE(choice().getGrid()->getShowTypeNames());
}

TEST_F(GuidedDrawing, AResizeReadsTheCellsAgain) {
    showTileTypes(1);
    draw();
    CTileChoiceGrid* before = choice().getGrid();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->getLoadCount(), 11);
    draw(GLTestWindow::kWidth - 100);
    draw(GLTestWindow::kWidth - 100);
    CTileChoiceGrid* after = choice().getGrid();
    ASSERT_NE(after, nullptr);
    // A new grid, whose eleven cells were read from their files again.
    EXPECT_EQ(after->getLoadCount(), 11);
    int tiles = 0;
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 6; c++) tiles += after->getCellTile(r, c) != nullptr;
    EXPECT_EQ(tiles, 11);
}

TEST_F(GuidedDrawing, APickGrowsThePreviewAndTheTimerBurstsIt) {
    showTileTypes(1);
    CTileChoiceGrid* g = choice().getGrid();
    float x, y;
    cellCentre(g, 0, 2, &x, &y);
    EXPECT_EQ(m.mouseDown(x, y, 0), 1);
    m.mouseUp(x, y);
    ASSERT_NE(g->getCellTile(0, 2), nullptr);
    ASSERT_EQ(m.getCurrentTile(), g->getCellTile(0, 2));
    draw();
    EXPECT_TRUE(m.getCurrentTile()->m_bGrowing);
    // The preview (above the grid) shows copies.
    const float* p = choice().getPreviewRect();
    EXPECT_GT(window().countPixels(kWhite), 0);
    int drawn = 0;
    for (int i = 1; i < 10; i++)
        drawn += worldPixel(p[0] + (p[2] - p[0]) * i / 10, (p[1] + p[3]) / 2) != kWhite;
    EXPECT_GT(drawn, 0);
    // After ']' a pick bursts into place instead.
    m.managerKeyPressed(']', 0, 0, 0);
    cellCentre(g, 0, 3, &x, &y);
    m.mouseDown(x, y, 0);
    m.mouseUp(x, y);
    EXPECT_NE(choice().getAnimationTimer(), nullptr);
    draw();
    EXPECT_FALSE(m.getCurrentTile()->m_bGrowing);
}

TEST_F(GuidedDrawing, MovingCopysMatrixAndIsometryShowWithTheirOptions) {
    showTileTypes(1);
    m.managerKeyPressed('9', 0, 0, 0);
    draw();
    CHeeschBase* tile = m.getCurrentTile();
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->m_bGrowing);
    for (int i = 0; i < 200 && tile->getGrowthFraction() < 0.3f; i++) {
        advanceClock();
        tile->stepTessellationGrowth();
    }
    CMyButton* matrix = choice().getButton(CMuseumTileChoiceScreen::kMatrixLabel);
    CMyButton* isometry = choice().getButton(CMuseumTileChoiceScreen::kIsometryLabel);
    draw();
    EXPECT_FALSE(matrix->isVisible());
    EXPECT_FALSE(isometry->isVisible());
    m.doMenuCommand(359, nullptr);
    m.doMenuCommand(360, nullptr);
    draw();
    EXPECT_TRUE(matrix->isVisible());
    EXPECT_TRUE(isometry->isVisible());
    char text[128];
    isometry->getLabel(text, sizeof text);
    EXPECT_STRNE(text, "Translate");
    EXPECT_STRNE(text, "");
}

// The main menu's slides and the tile choice preview draw every copy with
// the art textures: copies of two tile colours show the art in two colour
// variants, as on the design screen.
TEST_F(GuidedDrawing, MainMenuSlideCopiesShowTheArtInTheirColourVariants) {
    ASSERT_TRUE(m.getUseArtTextures());
    m.showMainMenu();
    art_texture_stale = false;
    draw();
    CHeeschBase* tile = m.getCurrentTile();
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->m_bGrowing);
    EXPECT_TRUE(art_texture_stale) << "the design screen captures its own art again";
    for (int i = 0; i < 4000 && tile->m_bGrowing && tile->getGrowthFraction() < 0.6f; i++) {
        advanceClock();
        tile->stepTessellationGrowth();
    }
    draw();
    const float window[4] = {view_left, view_top, view_right, view_bottom};
    expectTwoVariants(window);
    expectDrawingConventions("main menu");
}

TEST_F(GuidedDrawing, TileChoicePreviewCopiesShowTheirColourVariants) {
    ASSERT_TRUE(m.getUseArtTextures());
    showTileTypes(1);  // the quadrilaterals
    ASSERT_NE(m.getCurrentTile(), nullptr);
    // The still plane, then the growth after a pick.
    const float* p = choice().getPreviewRect();
    ASSERT_FALSE(m.getCurrentTile()->m_bGrowing);
    expectTwoVariants(p);
    m.managerKeyPressed('9', 0, 0, 0);
    draw();
    CHeeschBase* tile = m.getCurrentTile();
    ASSERT_TRUE(tile->m_bGrowing);
    for (int i = 0; i < 4000 && tile->m_bGrowing && tile->getGrowthFraction() < 0.6f; i++) {
        advanceClock();
        tile->stepTessellationGrowth();
    }
    draw();
    expectTwoVariants(p);
    expectDrawingConventions("tile choice");
}
