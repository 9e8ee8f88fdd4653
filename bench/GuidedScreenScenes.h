// The animated frames of the guided screens that the benchmarks time and
// the frame comparison keeps: the animation screen's Big Bang, the laser-cut
// screen's morph layout and the pencil trace, each on a tile whose edges
// hold 600 points.  Set up through the screens' public interface only.
#pragma once

#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>

#include <functional>
#include <memory>

#include "DesignViewScene.h"
#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "draw/CAnimationTimer.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"

namespace guided_screen_scene {

// The animation screen in full window at the zoom, on a TTTT tile of wave
// edges with five red ovals of art, from the art textures.
inline CMuseumAnimationScreen* openAnimationScreen(CMuseumScreenManager& m, float zoom) {
    auto made = tile_drawing_test::makeTile(4010);
    if (!made) return nullptr;
    tile_drawing_test::makeWavyEdges(*made, 600, 0.05f);
    m.setCurrentTile(made.release());
    const float red[3] = {0.9f, 0.2f, 0.2f};
    for (int i = 0; i < 5; i++) {
        filledCircleTool* oval = new filledCircleTool(0.1f + 0.1f * i, 0.2f, red, 2, false, false);
        oval->setP2(0.2f + 0.1f * i, 0.35f);
        m.getCurrentDrawing()->pushTool(oval);
    }
    m.setUseArtTextures(true);
    m.showAnimationScreen(false);
    auto* screen = static_cast<CMuseumAnimationScreen*>(m.getScreen(CMuseumScreenManager::kAnimationScreen));
    design_view_scene::setView(1);
    screen->keyPressed('k', 0, 0, 0);
    screen->doCommand(450, &zoom);
    return screen;
}

// The Big Bang started and run for `ticks` ticks of 20 ms.
inline void runBigBang(CMuseumAnimationScreen& screen, int ticks) {
    screen.keyPressed('b', 0, 0, 0);
    for (int i = 0; i < ticks; i++) screen.getAnimationTimer()->tick(), advanceClock(20);
}

// The growth ("Tessellating") started and shown half grown, its next copy
// half way to its place; `frame` draws a frame (the display starts it).
inline void growHalfWay(CMuseumScreenManager& m, CMuseumAnimationScreen& screen,
                        const std::function<void()>& frame) {
    screen.keyPressed('a', 0, 0, 0);
    frame();
    CHeeschBase* tile = m.getCurrentTile();
    tile->m_growthShown = tile->m_lastOrderNumber / 2.0f + 0.5f;
}

// The copy of the laser-cut layout whose centre lies nearest the point.
inline int copyNear(CMuseumLaserCutScreen& s, CHeeschBase& tile, float x, float y) {
    TilePoint c;
    tile.getCopyCentroid(c, 0);
    int best = -1;
    float bestD = 0;
    for (int i = 0; i < s.getCopyRecord()->getCount(); i++) {
        Matrix3x3 m;
        s.getCopyRecord()->getCopyMatrix(i, m);
        TilePoint p = c;
        transformPoint(m, p);
        const float d = (p.h - x) * (p.h - x) + (p.v - y) * (p.v - y);
        if (best < 0 || d < bestD) best = i, bestD = d;
    }
    return best;
}

// The laser-cut screen with about a hundred cut copies of a C4C4C4C4 tile of
// wave edges on the material and one anchor in each set, so that the display
// draws the morph preview; `frame` draws a frame.
inline CMuseumLaserCutScreen* openMorphLayout(CMuseumScreenManager& m, const std::function<void()>& frame) {
    CHeeschBase* tile = createHeeschTile(4040);
    if (!tile) return nullptr;
    tile_drawing_test::makeWavyEdges(*tile, 600, 0.05f);
    m.setCurrentTile(tile);
    m.showLaserCutScreen();
    auto* s = static_cast<CMuseumLaserCutScreen*>(m.getScreen(CMuseumScreenManager::kLaserCutScreen));
    frame();
    for (float zoom = 1; zoom > 0.05f; zoom *= 0.9f) {
        s->setLaserZoom(zoom);
        frame();
        if (s->getCopyRecord()->getCount() >= 100) break;
    }
    s->getAttributeTable()->fill(1);
    frame();
    const float* r = s->getMaterialRect();
    s->toggleAnchor(copyNear(*s, *tile, r[0] + (r[2] - r[0]) / 4, (r[1] + r[3]) / 2), 0);
    s->toggleAnchor(copyNear(*s, *tile, r[2] - (r[2] - r[0]) / 4, (r[1] + r[3]) / 2), 1);
    frame();
    return s;
}

// A TTTT tile of wave edges traced half way along its first edge, over the
// whole window at zoom 1.
inline std::unique_ptr<CHeeschBase> makeTracedTile() {
    auto tile = tile_drawing_test::makeTile(4010);
    if (!tile) return tile;
    tile_drawing_test::makeWavyEdges(*tile, 600, 0.05f);
    design_view_scene::setView(1);
    tile->updateTile();
    tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    tile->startPencilTrace(false, false, 0);
    tile->m_tracePhase = 2;
    tile->m_traceEdgeFraction = 0.5f;
    return tile;
}

// The trace in every copy on white, as the design screen draws it.
inline void drawPencilTraceFrame(CHeeschBase* tile, bool twoColours) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawTessellationPencilTrace(tile, -1, 1, true, twoColours);
    glFinish();
}

}  // namespace guided_screen_scene
