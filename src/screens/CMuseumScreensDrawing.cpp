// The drawing services of the screen base: the key tile alone in the unit
// square and the outline of its repeat parallelogram.
#include <GL/gl.h>

#include "draw/TextHelpers.h"
#include "draw/TileMoveDrawing.h"
#include "draw/TileOutline.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumScreens.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"

void CMuseumScreens::drawRepeatParallelogram(CHeeschBase* tile, const float rgb[3]) {
    if (!tile) return;
    // The tile fills four corners; the outline closes on the first one.
    TilePoint corners[4];
    if (!tile->getRepeatParallelogram(corners)) return;
    glLineWidth(1);
    glColor3f(rgb[0], rgb[1], rgb[2]);
    glBegin(GL_LINE_LOOP);
    for (const TilePoint& p : corners) glVertex2f(p.h, p.v);
    glEnd();
    glColor3f(0, 0, 0);
}

void CMuseumScreens::drawPausedMessage(float x, float y) {
    drawStringBox("Animation paused, press space bar to resume.", x, y, 8, true);
}

void CMuseumScreens::drawTileView() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    if (n > 0) {
        glColor3f(colors[0][0], colors[0][1], colors[0][2]);
        glRectf(0, 0, 1, 1);
    }
    glColor3f(0, 0, 0);
    if (CToolStack* drawing = m_manager->getCurrentDrawing()) drawing->drawToolsWithMirrors(tile, nullptr);
    glColor3f(0, 0, 0);
    if (n == 0) drawDashedOutline();
    drawTileOutline(tile->getBorderThickness(), false, tile->m_borderColor, tile, false);
    drawRepeatParallelogram(tile, tile->m_borderColor);
}
