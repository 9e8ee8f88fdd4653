// A tile taken from the tile choice grid to the tile edit screen grows by
// 1.8 (a large one less) and is held inside the unit square the art
// textures are captured from: a
// vertex pulled outward stops at the square's side (the square's dashes
// show while the drag pushes against it), and art painted at the pulled
// vertex still shows in every textured copy.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "screens/CMuseumBaseTileChoiceScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileChoiceScreen.h"
#include "screens/CMuseumTileEditScreen.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"
#include "ui/CTileChoiceGrid.h"

using namespace testing_support;

namespace {

const std::string kData = TILVANO_BUILD_DATA_FOLDER;

class TileEditAllowedArea : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The choice screen looks for the held design's type among its
        // cells as the program does, in the data folder.
        m_oldDataFolder = getDataFolder();
        setDataFolder(kData.c_str());
        // The first frame gives the manager its content rectangle.
        m.showBaseTileChoiceScreen();
        drawManager();
        auto* base = static_cast<CMuseumBaseTileChoiceScreen*>(m.getScreen(1));
        base->buildGrid(0, 0, 5, 1);
        base->getGrid()->setSelection(0, 1);  // the quadrilaterals
        m.showTileChoiceScreen();
        auto* choice = static_cast<CMuseumTileChoiceScreen*>(m.getScreen(2));
        choice->buildGrid(0, 0, 6, 2);
        ASSERT_TRUE(choice->getGrid()->loadCellTile(0, 0, kData.c_str()));
        choice->getGrid()->setSelection(0, 0);
        float before[4];
        choice->getGrid()->getSelectedTile()->getTileBounds(before);
        m_spanBefore = std::max(before[2] - before[0], before[3] - before[1]);
        m.showTileEditScreen();
        tile = m.getCurrentTile();
        ASSERT_NE(tile, nullptr);
        tile->stopTessellationGrowth();
        draw();
    }
    void TearDown() override {
        static_cast<CMuseumTileChoiceScreen*>(m.getScreen(2))->dropGrid();
        static_cast<CMuseumBaseTileChoiceScreen*>(m.getScreen(1))->dropGrid();
        setDataFolder(m_oldDataFolder.c_str());
        GLTest::TearDown();
    }
    CMuseumTileEditScreen& s() { return *static_cast<CMuseumTileEditScreen*>(m.getScreen(3)); }
    void drawManager() {
        window().clearToWhite();
        m.drawCurrentScreen(GLTestWindow::kWidth, GLTestWindow::kHeight, view_left, view_top, view_right,
                            view_bottom);
    }
    // The tile edit screen's frame, read back.
    void draw() {
        drawManager();
        readBack();
    }
    std::vector<RGB> grab() { return window().pixels(); }
    // Dark runs along the middle of one side of the unit square (0 top,
    // 1 left, 2 right; the bottom side lies under the button band).
    int darkRunsAlongSide(int side) {
        int runs = 0;
        bool wasDark = false;
        for (float t = 0.1f; t < 0.9f; t += 1.0f / 512) {
            const float x = side == 0 ? t : side == 1 ? 0.0f : 1.0f, y = side == 0 ? 0.0f : t;
            // The one-pixel line may fall on either row (column) beside.
            bool dark = false;
            for (int k = -1; k <= 1; k++) {
                const float d = k / 512.0f;
                const RGB c = side == 0 ? worldPixel(x, y + d) : worldPixel(x + d, y);
                dark = dark || (c.r < 128 && c.g < 128 && c.b < 128);
            }
            if (dark && !wasDark) runs++;
            wasDark = dark;
        }
        return runs;
    }
    // The key tile's vertex nearest the top of the window.
    int topVertex() const {
        const CTileGeometry& g = tile->m_masterTile;
        int best = 0;
        for (int e = 1; e < g.numberEdges; e++)
            if (g.edges[e][0].v < g.edges[best][0].v) best = e;
        return best;
    }

    CMuseumScreenManager m;
    CHeeschBase* tile = nullptr;
    float m_spanBefore = 0;
    std::string m_oldDataFolder;
};

}  // namespace

TEST_F(TileEditAllowedArea, TheChosenTileGrowsBy18AndSitsInsideTheUnitSquare) {
    float b[4];
    tile->getTileBounds(b);
    ASSERT_GT(m_spanBefore, 0.25f);
    ASSERT_LT(m_spanBefore, 0.45f);  // small enough to grow by the whole factor
    EXPECT_NEAR(std::max(b[2] - b[0], b[3] - b[1]), 1.8f * m_spanBefore, 0.005f);
    EXPECT_GE(b[0], 0.0f);
    EXPECT_GE(b[1], 0.0f);
    EXPECT_LE(b[2], 1.0f);
    EXPECT_LE(b[3], 1.0f);
    const float unit[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; i++) EXPECT_EQ(tile->m_allowedArea[i], unit[i]) << i;
}

// A tile over half the square wide would grow past it: it grows only until
// its larger side spans 0.9 of the square.
TEST_F(TileEditAllowedArea, ALargeTileGrowsOnlyToNineTenthsOfTheSquare) {
    m.showTileChoiceScreen();
    auto* choice = static_cast<CMuseumTileChoiceScreen*>(m.getScreen(2));
    if (!choice->getGrid()) choice->buildGrid(0, 0, 6, 2);
    ASSERT_NE(choice->getGrid(), nullptr);
    // Another cell than the design held from the fixture, which the choice
    // screen would otherwise go back to unchanged.
    ASSERT_TRUE(choice->getGrid()->loadCellTile(0, 1, kData.c_str()));
    choice->getGrid()->setSelection(0, 1);
    CHeeschBase* large = choice->getGrid()->getSelectedTile();
    ASSERT_NE(large, nullptr);
    float before[4];
    large->getTileBounds(before);
    large->scaleTileAboutFirstVertex(0.6f / std::max(before[2] - before[0], before[3] - before[1]));
    m.showTileEditScreen();
    CHeeschBase* shown = m.getCurrentTile();
    ASSERT_EQ(shown, large);
    shown->updateTile();
    float b[4];
    shown->getTileBounds(b);
    EXPECT_NEAR(std::max(b[2] - b[0], b[3] - b[1]), 0.9f, 0.005f);
    EXPECT_GE(b[0], 0.0f);
    EXPECT_GE(b[1], 0.0f);
    EXPECT_LE(b[2], 1.0f);
    EXPECT_LE(b[3], 1.0f);
}

TEST_F(TileEditAllowedArea, ArtAtAVertexPulledOutwardShowsInTheTexturedCopies) {
    // Pull the top vertex straight up, past the unit square's top side.
    const int v = topVertex();
    const TilePoint start = tile->m_masterTile.edges[v][0];
    ASSERT_EQ(s().mouseDown(start.h, start.v, 0), 1);
    int runsBefore[3], runsAgainst[3];
    draw();
    for (int side = 0; side < 3; side++) runsBefore[side] = darkRunsAlongSide(side);
    float y = start.v;
    for (; y > -0.13f; y -= 0.01f) s().mouseDrag(start.h, y);
    draw();
    for (int side = 0; side < 3; side++) runsAgainst[side] = darkRunsAlongSide(side);
    s().mouseUp(start.h, y);
    // The square's dashes (4 pixels every 8) while the drag pushes against it.
    for (int side = 0; side < 3; side++) {
        EXPECT_LT(runsBefore[side], 15) << "side " << side;
        EXPECT_GT(runsAgainst[side], 30) << "side " << side;
    }
    const TilePoint pulled = tile->m_masterTile.edges[v][0];
    EXPECT_LT(pulled.v, start.v - 0.05f) << "the vertex did not follow the drag";
    EXPECT_GE(pulled.v, 0.0f) << "the vertex left the unit square";

    // Art painted at the pulled vertex, just inside the tile.
    TilePoint c;
    tile->getCopyCentroid(c, 0);
    const float dh = c.h - pulled.h, dv = c.v - pulled.v, len = std::hypot(dh, dv);
    const TilePoint art{pulled.h + 0.035f * dh / len, pulled.v + 0.035f * dv / len};
    s().requestArtRedraw();
    draw();
    const std::vector<RGB> plain = grab();
    const float green[3] = {0, 0.8f, 0};
    filledRectTool* square = new filledRectTool(art.h - 0.012f, art.v - 0.012f, green, 1, false, false);
    square->setP2(art.h + 0.012f, art.v + 0.012f);
    square->updateBoundingBox();
    m.getCurrentDrawing()->pushTool(square);
    s().requestArtRedraw();
    draw();
    const std::vector<RGB> painted = grab();

    // Every translated copy of that spot in the content shows the art.
    float t[4];
    tile->getTranslationVectors(t[0], t[1], t[2], t[3]);
    const float* r = m.getContentRect();
    int copies = 0;
    for (int i = -1; i <= 1; i++)
        for (int j = -1; j <= 1; j++) {
            if (i == 0 && j == 0) continue;
            const float x = art.h + i * t[0] + j * t[2], yy = art.v + i * t[1] + j * t[3];
            if (x < r[0] + 0.05f || x > r[2] - 0.05f || yy < r[1] + 0.05f || yy > r[3] - 0.05f) continue;
            copies++;
            int px = 0, py = 0, changed = 0;
            worldToPixel(x, yy, &px, &py);
            for (int yy2 = py - 8; yy2 <= py + 8; yy2++)
                for (int xx = px - 8; xx <= px + 8; xx++)
                    changed += painted[yy2 * GLTestWindow::kWidth + xx] != plain[yy2 * GLTestWindow::kWidth + xx];
            EXPECT_GT(changed, 40) << "no art in the copy " << i << ", " << j;
        }
    EXPECT_GE(copies, 1);
}
