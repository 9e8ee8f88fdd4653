// The tile edit or the art edit screen of the screen manager showing a
// detailed TTTT tile (design_view_scene's wave or jagged edges) at a zoom,
// for the frame benchmark and the frame comparison, and a drag on it: on
// the tile edit screen the key tile's edge point nearest a quarter into the
// content moved outward and back by motion events, on the art edit screen an
// oval drawn from the key tile's centre.
#pragma once

#include "DesignViewScene.h"
#include "base/ViewMapping.h"
#include "ScreenManagerFrame.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileEditScreen.h"
#include "tile/heesch_base.h"
#include "ui/CDrawToolGrid.h"
#include "ui/CTileToolGrid.h"

namespace edit_screen_scene {

class Scene {
public:
    Scene(CMuseumScreenManager& manager, bool artEdit, int tileKind, float zoom)
        : m_manager(manager), m_artEdit(artEdit) {
        // The window's view and projection, as its reshape sets them.
        design_view_scene::setView(1);
        std::unique_ptr<CHeeschBase> made = design_view_scene::makeTile(4010, tileKind);
        if (!made) return;
        m_tile = made.get();
        manager.setCurrentTile(made.release());
        if (artEdit)
            manager.showArtEditScreen();
        else
            manager.showTileEditScreen();
        m_screen = manager.getScreen(artEdit ? CMuseumScreenManager::kArtEditScreen
                                             : CMuseumScreenManager::kTileEditScreen);
        if (!m_screen) return;
        drawScreenManagerFrame(manager);
        m_screen->stopAnimation();
        m_screen->doCommand(450, &zoom);
        m_screen->stopAnimation();
        drawScreenManagerFrame(manager);
        m_screen->computeViewMatrices();
    }
    ~Scene() { m_manager.showMainMenu(); }

    bool ready() const { return m_tile && m_screen; }
    CMuseumScreens* screen() const { return m_screen; }
    int copies() const { return m_tile ? m_tile->m_lastTileVisible + 1 : 0; }

    // The press that starts the drag; false when it grabbed nothing.
    bool press() {
        if (!ready()) return false;
        if (m_artEdit) {
            auto* art = static_cast<CMuseumArtEditScreen*>(m_screen);
            if (art->getToolGrid()) art->getToolGrid()->setSelection(0, CDrawToolGrid::kOvalColumn);
            TilePoint c;
            m_tile->getCopyCentroid(c, 0);
            m_screen->tileToView(c.h, c.v, m_at);
            m_screen->mouseDown(m_at[0], m_at[1], 0);
            return true;
        }
        // The arrow drags a point; another tool left selected would add,
        // cut or sharpen one instead.
        auto* edit = static_cast<CMuseumTileEditScreen*>(m_screen);
        if (edit->getToolGrid()) edit->getToolGrid()->setSelection(0, CTileToolGrid::kArrowColumn);
        nearestPointToPress(m_at);
        m_screen->mouseDown(m_at[0], m_at[1], 0);
        return edit->isDraggingTile();
    }
    // One motion event of the drag.
    void step() {
        // A point moves out by a tenth or a fifth of a pixel, in turn; an
        // oval grows and shrinks by a pixel.
        const float pixel = (view_right - view_left) / design_view_scene::kWidth;
        m_far = !m_far;
        const float d = m_artEdit ? (m_far ? 40 : 39) * pixel : (m_far ? 0.2f : 0.1f) * pixel;
        m_screen->mouseDrag(m_at[0] + d, m_at[1] + d);
    }
    void release() { m_screen->mouseUp(m_at[0], m_at[1]); }

private:
    // The key tile's edge point drawn nearest a point a quarter into the
    // content (the window less its frame and the band of buttons), away
    // from the help bubble at the tile's centre, in the middle half of its
    // edge.
    void nearestPointToPress(float out[2]) const {
        const float u = view_cm_scale;
        const float l = view_left + 1.2f * u, r = view_right - 1.2f * u;
        const float t = view_top + 1.3f * u, b = view_bottom - 4.25f * u;
        const float mx = l + (r - l) / 4, my = t + (b - t) / 4;
        const CTileGeometry& g = m_tile->m_masterTile;
        float best = -1;
        for (int e = 0; e < g.numberEdges; e++)
            // Points of an edge's middle half, away from the vertices,
            // whose markers a press takes first.
            for (int j = g.edgePointCount[e] / 4; j < 3 * g.edgePointCount[e] / 4; j++) {
                float p[2];
                m_screen->tileToView(g.edges[e][j].h, g.edges[e][j].v, p);
                if (p[0] < l || p[0] > r || p[1] < t || p[1] > b) continue;
                const float d = (p[0] - mx) * (p[0] - mx) + (p[1] - my) * (p[1] - my);
                if (best < 0 || d < best) best = d, out[0] = p[0], out[1] = p[1];
            }
    }

    CMuseumScreenManager& m_manager;
    bool m_artEdit;
    CHeeschBase* m_tile = nullptr;
    CMuseumScreens* m_screen = nullptr;
    float m_at[2] = {0, 0};
    bool m_far = false;
};

}  // namespace edit_screen_scene
