// The start the window tests of the full-window screens share: the dialog
// script on and empty and the screen manager in charge of the shared
// window; the end on the main menu in the design screen's mode.  Their draw
// and grab of the whole window come with it.  The screens outlive a test:
// the end also puts back the view choices a test may leave on them (zoom
// and pan, the data overlay switches, the animation screen's "repeat block
// only" and its lattice) and closes the panes left open, so the next test
// finds them as a fresh program shows them.  `RedTileScreenTest` adds a
// C4C4C4C4 tile filled red for the test to make current.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/AppMain.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace testing_support {

class ScreenManagerTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        platform::DialogScript::enable();
        platform::DialogScript::clear();
        screen_mode = kScreenManagerMode;
    }
    void TearDown() override {
        m().deleteMenus();
        m().showMainMenu();
        // The screens whose view opening a design resets.
        for (int id : {CMuseumScreenManager::kTileEditScreen, CMuseumScreenManager::kArtEditScreen,
                       CMuseumScreenManager::kLaserCutScreen, CMuseumScreenManager::kAnimationScreen})
            if (CMuseumScreens* s = m().getScreen(id))
                if (s->getZoom() != 1.0f || s->getPanX() != 0 || s->getPanY() != 0) s->resetZoom();
        // Panes left open, and the data overlay switches: of them a fresh
        // program shows only the vertex grid (354).
        for (int id = CMuseumScreenManager::kBaseShapeScreen; id <= CMuseumScreenManager::kPancakePaintScreen; id++)
            if (CMuseumScreens* s = m().getScreen(id)) {
                s->closePanes();
                for (int overlay = 350; overlay <= 364; overlay++)
                    if (s->isOverlayOn(overlay) != (overlay == 354)) s->doCommand(overlay, nullptr);
            }
        // The animation screen's view choices a test may leave on.
        if (auto* animation =
                static_cast<CMuseumAnimationScreen*>(m().getScreen(CMuseumScreenManager::kAnimationScreen))) {
            if (animation->getRepeatBlockOnly()) animation->doCommand(365, nullptr);
            if (animation->isFullWindow()) animation->keyPressed('k', 0, 0, 0);
            if (animation->getShowTranslationLattice()) animation->keyPressed('j', 0, 0, 0);
        }
        screen_mode = kDesignScreenMode;
        GLTest::TearDown();
    }
    static CMuseumScreenManager& m() { return screenManager(); }
    // The manager's frame on a white window, read back.
    void draw() {
        window().clearToWhite();
        m().drawCurrentScreen(GLTestWindow::kWidth, GLTestWindow::kHeight, view_left, view_top, view_right,
                              view_bottom);
        readBack();
    }
    // Every pixel of the window, read back.
    std::vector<RGB> grab() { return window().pixels(); }
    // Read-back pixels of the content rectangle (two pixels in from its
    // edges) that pass `test`.
    int countInContent(bool (*test)(const RGB&)) {
        const float* c = m().getContentRect();
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        worldToPixel(c[0], c[1], &x0, &y0);
        worldToPixel(c[2], c[3], &x1, &y1);
        int n = 0;
        for (int y = std::min(y0, y1) + 2; y < std::max(y0, y1) - 2; y++)
            for (int x = std::min(x0, x1) + 2; x < std::max(x0, x1) - 2; x++) n += test(window().pixel(x, y));
        return n;
    }
};

class RedTileScreenTest : public ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        m_redTile = createHeeschTile(4040);
        ASSERT_NE(m_redTile, nullptr);
        m_redTile->updateTile();
        const float red[3] = {0.8f, 0.1f, 0.1f};
        m_redTile->setFillColor(red, 0);
    }
    // Edge 0 of the tile bent off its chord at its middle by `bend` of its
    // length (a point inserted), as an edit leaves it.
    static void bendFirstEdge(CHeeschBase* tile, float bend) {
        const TilePoint a = tile->m_masterTile.edges[0][0];
        const TilePoint b = tile->m_masterTile.edges[1][0];
        const float dx = b.h - a.h, dy = b.v - a.v;
        tile->insertPointAt(0, 0, (a.h + b.h) / 2 - bend * dy, (a.v + b.v) / 2 + bend * dx, kCornerPoint);
        tile->updateTile();
    }

    // The tile SetUp made; the manager's once the test makes it current.
    CHeeschBase* m_redTile = nullptr;
};

}  // namespace testing_support
