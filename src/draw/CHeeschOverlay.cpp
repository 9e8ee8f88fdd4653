/*
 * Lays a see-through panel with one tile over a view and tells where a press on it lands. A single
 * panel lives behind heesch_overlay: toggleHeeschOverlay makes it and closeHeeschOverlay deletes
 * it, so a null pointer means closed. Drawing goes from back to front, panel, tile, then close
 * box, while the mouse code reports hits and leaves the closing to its caller.
 */
#include "draw/CHeeschOverlay.h"

#include <GL/glew.h>

#include <algorithm>

#include "base/ViewMapping.h"
#include "draw/DrawSettings.h"
#include "draw/DrawShapes.h"
#include "draw/EdgeExplanations.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "tile/heesch_base.h"

CHeeschOverlay* heesch_overlay = nullptr;

CHeeschOverlay::CHeeschOverlay(CHeeschBase* tile, float left, float top, float right,
                               float bottom)
    : m_tile(tile),
      m_left(left),
      m_top(top),
      m_right(right),
      m_bottom(bottom),
      m_color{0.5f, 0.5f, 0.75f, 0.7f} {
    // With u = 0.04 and the unit square the box spans 0.94 to 0.98 in x and 0.02 to 0.06 in y. A
    // later change of the scale does not move it.
    const float u = view_cm_scale;
    m_closeBox.set(right - 1.5f * u, top + 1.5f * u, right - 0.5f * u, top + 0.5f * u);
}

void CHeeschOverlay::draw() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4fv(m_color);
    glBegin(GL_QUADS);
    glVertex2f(m_left, m_top);
    glVertex2f(m_right, m_top);
    glVertex2f(m_right, m_bottom);
    glVertex2f(m_left, m_bottom);
    glEnd();
    glDisable(GL_BLEND);
    if (m_tile) {
        refreshChangedTile(m_tile);
        const float white[3] = {1, 1, 1}, red[3] = {1, 0, 0};
        fillTileColored(m_tile->m_displayTile, white, prepareTileFillList(m_tile));
        drawEdgeChords(m_tile, m_tile->m_masterTile);
        drawTileOutline(2, false, red, m_tile, false);
        if (m_tile->m_bExplainLabels) animateEdgeRelations(m_tile, m_tile->m_explainProgress, true);
        if (show_morph_algorithm && m_tile->m_bMorphing) drawMorphTarget(m_tile, true, true);
    }
    const CRectF& b = m_closeBox;
    glColor3f(1, 1, 1);
    glRectf(b.left, b.bottom, b.right, b.top);
    glColor3f(0, 0, 0);
    drawRectLoop(b.left, b.bottom, b.right, b.top);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

bool CHeeschOverlay::mouseDown(float x, float y, int modifiers, bool* closeHit) {
    (void)modifiers;
    // closeHit may be null when the caller does not care.
    if (closeHit) *closeHit = m_closeBox.contains(x, y);
    return contains(x, y);
}

bool CHeeschOverlay::contains(float x, float y) const {
    // min and max let the corners come in either order; border points count as inside.
    return x >= std::min(m_left, m_right) && x <= std::max(m_left, m_right) && y >= std::min(m_top, m_bottom) &&
           y <= std::max(m_top, m_bottom);
}

void toggleHeeschOverlay(CHeeschBase* tile) {
    if (heesch_overlay) {
        closeHeeschOverlay();
        return;
    }
    if (tile) heesch_overlay = new CHeeschOverlay(tile, 0, 0, 1, 1);
}

void closeHeeschOverlay() {
    delete heesch_overlay;
    // Without this reset the next toggle would delete the same panel again.
    heesch_overlay = nullptr;
}
