#include "draw/TessellationDrawing.h"

#include <GL/glew.h>

#include "app/Assertion.h"
#include "app/ViewMapping.h"
#include "draw/DrawSettings.h"
#include "draw/TileFill.h"
#include "draw/TileLabels.h"
#include "draw/TileMarkers.h"
#include "draw/TileOutline.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"

namespace {

const char* const kSource = "tile_drawOpenGL";

// The block walk shared by the tessellation drawings.  drawCopy(block, c)
// runs in the copy's frame for every copy that passes the growth test;
// endBlock(block) runs in the block's frame after its copies.  In block 0 a
// copy needs a tile number only when blockZeroNeedsNumber is set.
template <typename DrawCopy, typename EndBlock>
void walkBlocks(CHeeschBase* pHeeschTile, float g, bool blockZeroNeedsNumber, DrawCopy drawCopy,
                EndBlock endBlock) {
    TV_ASSERT(pHeeschTile->m_numTilesNeeded <= 18, kSource);
    refreshChangedTile(pHeeschTile);
    float vect1_h = 0, vect1_v = 0, vect2_h = 0, vect2_v = 0;
    pHeeschTile->getTranslationVectors(vect1_h, vect1_v, vect2_h, vect2_v);
    TV_ASSERT(vect1_h != 0 || vect1_v != 0, kSource);
    TV_ASSERT(vect2_h != 0 || vect2_v != 0, kSource);

    int copies = pHeeschTile->m_numTilesNeeded;
    if (copies > kMaxTileCopies) copies = kMaxTileCopies;
    if (copies < 0) copies = 0;
    const bool noLimit = g == -1;
    if (g > -1) g += 0.0001f;

    int counted = 0;
    auto visitBlock = [&](int block) {
        for (int c = 0; c < copies; c++) {
            const bool numbered = pHeeschTile->m_tileNumber[block][c] >= 0;
            if (numbered) counted++;
            const bool grown = noLimit || pHeeschTile->getSpiralOrder(block, c) <= g;
            const bool draw = grown && (numbered || (block == 0 && !blockZeroNeedsNumber));
            if (!draw) continue;
            if (c > 0) {
                glPushMatrix();
                glMultMatrixf(pHeeschTile->m_copyMatrix[c]);
                drawCopy(block, c);
                glPopMatrix();
            } else {
                drawCopy(block, c);
            }
        }
        endBlock(block);
    };

    glPushMatrix();
    visitBlock(0);
    int block = 0;
    const float steps[4][2] = {
        {-vect1_h, -vect1_v}, {vect2_h, vect2_v}, {vect1_h, vect1_v}, {-vect2_h, -vect2_v}};
    for (int r = 0; r < kNumTileRings; r++) {
        if (counted > pHeeschTile->m_lastTileVisible) break;
        glTranslatef(vect1_h - vect2_h, vect1_v - vect2_v, 0);
        for (int side = 0; side < 4; side++)
            for (int k = 0; k < 2 * (r + 1); k++) {
                block++;
                glTranslatef(steps[side][0], steps[side][1], 0);
                visitBlock(block);
            }
    }
    glPopMatrix();
}

int textureIndex(const CHeeschBase* tile, int copy, bool useCopyColours) {
    if (!useCopyColours) return 0;
    const int k = tile->m_copyColor[copy];
    return (k >= 0 && k < kMaxArtTextures) ? k : 0;
}

}  // namespace

void drawTessellation(CHeeschBase* tile, bool textured, bool wireframe, float growth,
                      const unsigned int textures[], bool useCopyColours, bool drawMarkers,
                      int pencilStyle) {
    (void)pencilStyle;  // for the pencil-trace pictures
    if (!tile) return;
    const int numTextures = tile->m_numberColors;
    TV_ASSERT(numTextures <= 6, kSource);

    prepareTileFillList(tile);
    const bool pencilTrace = tile->m_bPencilTrace != 0;
    const int passes = pencilTrace ? 2 : 1;
    const float thickness = tile->m_borderThickness;

    for (int pass = 0; pass < passes; pass++) {
        auto drawCopy = [&](int block, int c) {
            if (textured && !pencilTrace && textures && tileFillList) {
                glBindTexture(GL_TEXTURE_2D, textures[textureIndex(tile, c, useCopyColours)]);
                glEnable(GL_TEXTURE_2D);
                glCallList(tileFillList);
                glDisable(GL_TEXTURE_2D);
            }
            if (wireframe && tileFillList) {
                glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
                glCallList(tileFillList);
                glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            }
            // Every copy is outlined through the drawing outline the fill was
            // built from (the display outline within a quarter pixel), from
            // one display list.  In pencil-trace state the pencil-trace
            // pictures of the tile animations take the place of the outline.
            if (!pencilTrace && (block == 0 ? thickness != 0 : thickness > 0))
                drawTileDrawingOutline(thickness, tile->m_borderColor);
        };
        auto endBlock = [&](int block) {
            if (!textured) drawCopyNumbers(tile, block);
        };
        walkBlocks(tile, growth, true, drawCopy, endBlock);

        if (pass == 0 && drawMarkers) {
            if (!showSplinePoints) {
                if (!pencilTrace) drawColoredEdges(tile->m_displayTile, tile);
                drawPointMarkers(tile->m_masterTile, tile, hit_tolerance, false, false);
            } else {
                drawPointMarkers(tile->m_displayTile, tile, hit_tolerance, false, false);
            }
        }
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void drawTessellationWithCallback(CHeeschBase* tile, float growth, TessellationCopyFunction f,
                                  void* userData) {
    if (!tile || !f) return;
    walkBlocks(
        tile, growth, false, [&](int block, int c) { f(tile, block, c, userData); }, [](int) {});
}

void drawToolInAllCopies(CHeeschBase* tile, float growth, CDrawTool* tool) {
    if (!tile || !tool) return;
    walkBlocks(
        tile, growth, false, [&](int, int) { tool->draw(false); }, [](int) {});
}

void drawTessellationColoredEdges(CHeeschBase* tile, float growth) {
    if (!tile) return;
    walkBlocks(
        tile, growth, false, [&](int, int) { drawColoredEdges(tile->m_displayTile, tile); },
        [](int) {});
    glLineWidth(1);
}

void drawTessellationPolyGrid(CHeeschBase* tile, float growth, bool edgeColours, bool dashed,
                              float t) {
    if (!tile) return;
    const bool smoothing = glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE;
    if (smoothing) glDisable(GL_LINE_SMOOTH);
    refreshChangedTile(tile);
    if (dashed) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0xCCCC);
        glLineWidth(2);
    } else {
        glLineWidth(3);
    }
    walkBlocks(
        tile, growth, false, [&](int, int) { drawVertexPolygonFraction(tile, edgeColours, t); },
        [](int) {});
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(1);
    if (smoothing) glEnable(GL_LINE_SMOOTH);
}

int findFarthestVertex(const TilePoint& c, CHeeschBase* tile, int copy, const TilePoint& offset) {
    if (!tile) return 0;
    TilePoint vertices[MAX_TILE_EDGES];
    const int n = tile->getCopyVertices(vertices, copy);
    int best = 0;
    float bestDistance = -1;
    for (int i = 0; i < n; i++) {
        const float dh = vertices[i].h + offset.h - c.h, dv = vertices[i].v + offset.v - c.v;
        const float d = dh * dh + dv * dv;
        if (d > bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}
