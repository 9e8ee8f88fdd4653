#include "draw/CTileArtRepeater.h"

#include <GL/glew.h>

#include <cstring>

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"

CTileArtRepeater::CTileArtRepeater(CDrawTool* tool, CToolStack* art, int colorCount,
                                   const float (*colors)[3], unsigned int fillList,
                                   bool outlineKeyTile)
    : m_pTool(tool), m_pArt(art), m_colorCount(colorCount), m_fillList(fillList),
      m_bOutlineKeyTile(outlineKeyTile), m_colors{}, m_bColorsReady(false) {
    const int n = colorCount < 0 ? 0 : colorCount > kMaxColors ? kMaxColors : colorCount;
    if (colors) std::memcpy(m_colors, colors, sizeof(float) * 3 * n);
    m_bColorsReady = true;
}

void CTileArtRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                  CHeeschBase* tile) {
    const bool keyTile = block == 0 && copy == 0;
    GLMatrix4 g;
    toGLMatrix(copyMatrix, g);
    glPushMatrix();
    glMultMatrixf(g);
    if (m_fillList) {
        int colour = copy >= 0 && copy < kMaxTileCopies ? tile->m_copyColor[copy] : 0;
        if (colour < 0 || colour >= kMaxColors) colour = 0;
        glColor3fv(m_colors[colour]);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glCallList(m_fillList);
        glColor3f(0, 0, 0);
        if (m_bOutlineKeyTile && keyTile) {
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glCallList(m_fillList);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        }
    }
    if (m_pArt) {
        if (keyTile) m_pArt->clipToolsToTile(tile);
        m_pArt->drawTools(nullptr, m_bSkipRaster, 0, nullptr, nullptr);
        m_pArt->drawMirrorCopies(tile, m_bSkipRaster);
    }
    if (m_pTool) {
        if (keyTile) m_pTool->clipToTile(tile);
        m_pTool->draw(false);
    }
    glPopMatrix();
}
