// The data overlay (here its stippled poly grid) during the Big Bang and the
// pencil trace: under the plane, or over it with "data on top"; and the
// single tile of '~' on the animation screen, whose pencil trace grows on
// the partner edge too, since no neighbouring copy shows it there.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "draw/CAnimationTimer.h"
#include "draw/TileDrawingTestHelpers.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/CMuseumAnimationScreen.h"
#include "support/ScreenManagerFixture.h"
#include "tile/heesch_base.h"

using namespace testing_support;

namespace {

// The grid's dashes: grey 0.3 on every channel.
bool isGridGrey(const RGB& p) { return p.r == p.g && p.g == p.b && std::abs(p.r - 77) <= 1; }

class PlaneDataOverlay : public RedTileScreenTest {
protected:
    void TearDown() override {
        screen().stopAnimation();
        if (m_onTop) screen().doCommand(355, nullptr);
        if (screen().isSingleTile()) screen().keyPressed('~', 0, 0, 0);
        m().setUseArtTextures(m_texturesBefore);
        RedTileScreenTest::TearDown();
    }
    CMuseumAnimationScreen& screen() {
        return *static_cast<CMuseumAnimationScreen*>(m().getScreen(CMuseumScreenManager::kAnimationScreen));
    }
    void open(CHeeschBase* tile) {
        m().setCurrentTile(tile);
        m().showAnimationScreen(false);
        m().deleteMenus();
        draw();
    }
    void setOnTop(bool on) {
        if (on != m_onTop) screen().doCommand(355, nullptr);
        m_onTop = on;
    }
    // Pixels within `r` of the tile point that are not white.
    int drawnAround(const TilePoint& p, int r) {
        float v[2];
        screen().tileToView(p.h, p.v, v);
        int px = 0, py = 0;
        worldToPixel(v[0], v[1], &px, &py);
        int n = 0;
        for (int y = py - r; y <= py + r; y++)
            for (int x = px - r; x <= px + r; x++) {
                const RGB c = window().pixel(x, y);
                n += !(c.r > 240 && c.g > 240 && c.b > 240);
            }
        return n;
    }
    bool m_onTop = false;
    bool m_texturesBefore = m().getUseArtTextures();
};

}  // namespace

// The copies half way out of the key tile: under them the grid shows in the
// gaps between the flying copies; on top it shows over them as well.
TEST_F(PlaneDataOverlay, TheBigBangShowsTheOverlayUnderOrOnTop) {
    open(m_redTile);
    for (const bool textured : {false, true}) {
        SCOPED_TRACE(textured ? "art textures" : "art drawn");
        m().setUseArtTextures(textured);
        screen().keyPressed('b', 0, 0, 0);
        ASSERT_NE(screen().getAnimationTimer(), nullptr);
        for (int i = 0; i < 40; i++) screen().getAnimationTimer()->tick(), advanceClock(20);
        int grey[2] = {0, 0};
        for (const bool onTop : {false, true}) {
            setOnTop(onTop);
            draw();
            grey[onTop] = countInContent(isGridGrey);
        }
        setOnTop(false);
        EXPECT_GT(grey[0], 300) << "the grid shows under the flying copies";
        EXPECT_GT(grey[1], grey[0] + 300) << "on top, the grid shows over the copies too";
        screen().stopAnimation();
    }
}

// Edge 0 mostly traced in every copy: under the trace the grid shows where
// nothing is traced yet; on top it shows over the traced edges as well.
TEST_F(PlaneDataOverlay, ThePencilTraceShowsTheOverlayUnderOrOnTop) {
    open(m_redTile);
    screen().togglePencilTrace();
    CHeeschBase* tile = m().getCurrentTile();
    ASSERT_TRUE(tile->m_bPencilTrace);
    int grey[2] = {0, 0};
    for (const bool onTop : {false, true}) {
        setOnTop(onTop);
        tile->m_tracePhase = 2;
        tile->m_traceEdgeFraction = 0.9f;
        draw();
        grey[onTop] = countInContent(isGridGrey);
    }
    setOnTop(false);
    EXPECT_GT(grey[0], 1000) << "the grid shows under the trace";
    EXPECT_GT(grey[1], grey[0] + 100) << "on top, the grid shows over the traced edges";
}

// '~' shows the key copy alone; its pencil trace then grows on edge 0's
// partner edge in step with edge 0, where otherwise a neighbouring copy's
// trace would be seen.
TEST_F(PlaneDataOverlay, TheSingleTileTraceGrowsOnThePartnerEdge) {
    auto tile = tile_drawing_test::makeTile(4010);
    ASSERT_TRUE(tile);
    tile->updateTile();
    CHeeschBase* t = tile.release();
    open(t);
    screen().keyPressed('~', 0, 0, 0);
    ASSERT_TRUE(screen().isSingleTile());
    screen().togglePencilTrace();
    ASSERT_TRUE(t->m_bPencilTrace);
    t->m_tracePhase = 2;
    t->m_traceEdgeFraction = 0.6f;
    draw();
    // A point of edge 0 a third of the way along (traced), its image on the
    // partner edge, and the same point in the next copy along a lattice
    // vector clear of the partner edge.
    const CTileGeometry& key = t->m_masterTile;
    const TilePoint a = key.edges[0][0], b = key.edges[1][0];
    const TilePoint p{a.h + (b.h - a.h) / 3, a.v + (b.v - a.v) / 3};
    const int partner = key.associatedEdge[0];
    ASSERT_NE(partner, 0) << "edge 0 pairs with another edge";
    Matrix3x3 m;
    t->copyEdgeTransform(partner, m);
    TilePoint q = p;
    transformPoint(m, q);
    TilePoint v1, v2;
    t->getTranslationVectors(v1.h, v1.v, v2.h, v2.v);
    TilePoint n{p.h + v1.h, p.v + v1.v};
    if (std::hypot(n.h - q.h, n.v - q.v) < 0.2f) n = TilePoint{p.h + v2.h, p.v + v2.v};
    EXPECT_GT(drawnAround(p, 3), 5) << "edge 0 is traced";
    EXPECT_GT(drawnAround(q, 3), 5) << "the partner edge grows with it";
    EXPECT_EQ(drawnAround(n, 3), 0) << "no neighbouring copy is drawn";
}
