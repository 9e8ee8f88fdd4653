/*
 * Draws one frame of a wipe for a given progress. Both wipes first have the tile's fill list
 * prepared, then paint the background through a stencilled shape or, once the progress reaches 1,
 * without one. The shared ending puts the key tile and its outline on last, so that the background
 * can't cover them.
 */
#include "draw/TileWipes.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "draw/DrawShapes.h"
#include "draw/SymmetrySymbols.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "tile/heesch_base.h"

namespace {

// Rings of blocks the wipes' poly grid covers.
const int kWipeGridRings = 5;

// The key tile shows its art as captured, over the grid the wipe drew
// through it, and its outline over that, as every copy of the tessellation
// has.  Texture name 0 is no capture: the grid stays visible then.
void keyTileAndOutline(CHeeschBase* tile, const unsigned int textures[]) {
    if (textures && textures[0] && tileFillList) {
        glColor3f(1, 1, 1);
        glBindTexture(GL_TEXTURE_2D, textures[0]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_TEXTURE_2D);
        glCallList(tileFillList);
        glDisable(GL_TEXTURE_2D);
    }
    drawTileOutline(tile->m_borderThickness, false, tile->m_borderColor, tile, false);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

}  // namespace

void drawCircularWipe(CHeeschBase* tile, float x0, float y0, float x1, float y1, float p,
                      const unsigned int textures[]) {
    if (!tile) return;
    prepareTileFillList(tile);
    const float ch = (x0 + x1) / 2, cv = (y0 + y1) / 2;
    // Half the longer side at full progress: a view of 8 by 6 at p 0.5 gives a radius of 2. At p 1
    // a radius of 4 would still miss the corners, 5 from the centre, so that case draws the grid
    // unclipped.
    const float radius = p * std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) / 2;
    if (p < 1) {
        stencilShape(
            [&] {
                glBegin(GL_TRIANGLE_FAN);
                glVertex2f(ch, cv);
                // The last step repeats the first rim point, which closes the fan.
                for (int i = 0; i <= kWipeDiscSegments; i++) {
                    const double a = 2 * M_PI * i / kWipeDiscSegments;
                    glVertex2f(ch + radius * (float)std::cos(a), cv + radius * (float)std::sin(a));
                }
                glEnd();
            },
            true);
        drawPolyGridByOrder(tile, kWipeGridRings, p * tile->m_lastOrderNumber);
        glDisable(GL_STENCIL_TEST);
    } else {
        drawPolyGrid(tile, kWipeGridRings);
    }
    keyTileAndOutline(tile, textures);
}

void drawSquareWipe(CHeeschBase* tile, float x0, float y0, float x1, float y1, float p,
                    const unsigned int textures[]) {
    if (!tile) return;
    prepareTileFillList(tile);
    const float ch = (x0 + x1) / 2, cv = (y0 + y1) / 2;
    // Half the side of the square left open: a view of 8 by 6 gives 3 at p 0 and 1.5 at p 0.5. At
    // p 1 it is 0 and the whole view is painted white.
    const float g = (1 - p) * std::min(std::fabs(x1 - x0), std::fabs(y1 - y0)) / 2;
    glColor3f(1, 1, 1);
    if (g > 0) {
        stencilShape([&] { drawRectQuad(ch - g, cv - g, ch + g, cv + g); }, false);
        glColor3f(1, 1, 1);
        drawRectQuad(x0, y0, x1, y1);
        glDisable(GL_STENCIL_TEST);
    } else {
        drawRectQuad(x0, y0, x1, y1);
    }
    keyTileAndOutline(tile, textures);
}
