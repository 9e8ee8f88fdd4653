/*
 * Draws one copy of the tile per repeatTile call, holding the copy's matrix for the length of the
 * call and painting from back to front. The base class owns the shared pieces (colour slots, fill
 * list, stencil clip), and the subclasses override repeatTile to show textures instead or to
 * choose by the attribute looked up for block and copy. Block 0, copy 0 is the key tile, which
 * gets extra steps. The stencil is cleared ahead of the first clip, and the repeater remembers
 * that this was done.
 */
#include "draw/CTileArtRepeater.h"

#include <GL/glew.h>

#include <cstring>

#include "draw/ArtTextures.h"
#include "draw/CArtLayer.h"
#include "draw/CDrawnShape.h"
#include "draw/ColourSpace.h"
#include "draw/CopyTransformScope.h"
#include "draw/FillStencilClip.h"
#include "draw/TileOutline.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"

namespace {

// Thickness and colour come from the tile's own border settings, unlike the grey outline of
// CTileArtWithAttributesRepeater, which has a fixed thickness of 1.
void drawCopyOutline(CHeeschBase* tile) {
    drawTileOutline(tile->m_borderThickness, false, tile->m_borderColor, tile, false);
}

}  // namespace

// ---- CTileArtRepeater -----------------------------------------------------------

CTileArtRepeater::CTileArtRepeater(CDrawnShape* tool, CArtLayer* art, int colorCount,
                                   const float (*colors)[3], unsigned int fillList,
                                   bool outlineKeyTile)
    : m_pTool(tool),
      m_pArt(art),
      m_colorCount(colorCount < 0 ? 0 : colorCount > kMaxColors ? kMaxColors : colorCount),
      m_fillList(fillList),
      m_bOutlineKeyTile(outlineKeyTile),
      m_colors{},
      m_bColorsReady(false) {
    // m_colorCount is already clamped to 0..6, so the copy stays inside m_colors even when a
    // larger count is passed. The colors array must hold at least that many triples.
    const int n = m_colorCount;
    if (colors && n > 0) {
        std::memcpy(m_colors, colors, sizeof(float) * 3 * n);
        // Padding gives the unused slots a real colour: with two colours, a copy whose index is 4
        // shows colour 0, not black.
        for (int k = n; k < kMaxColors; k++) std::memcpy(m_colors[k], m_colors[0], sizeof m_colors[0]);
    }
    // Set even when no colours were passed, in which case the slots stay black from m_colors{}.
    // repeatTile calls setupColors only after setColorsReady(false).
    m_bColorsReady = true;
}

// Slots at or past the count stay yellow, and so do all six for a count of 1 or less. A count
// above 6 is cut to 6, which bounds both the writes and the hue step. m_colorCount is left as it
// was.
void CTileArtRepeater::setupColors(int colorCount) {
    const int n = colorCount > kMaxColors ? kMaxColors : colorCount;
    for (int k = 0; k < kMaxColors; k++) {
        m_colors[k][0] = 1;
        m_colors[k][1] = 1;
        m_colors[k][2] = 0;
    }
    // The turns are equal parts of the circle measured from slot 0: with n = 4, slots 1, 2 and 3
    // are turned by 0.25, 0.5 and 0.75.
    for (int i = 1; i < n; i++) shiftColorHSV(m_colors[i], (float)i * (1.0f / n), 0, 0);
    m_bColorsReady = true;
}

// Guards twice: a copy number outside the tile's table reads no entry and gives slot 0, and a
// stored colour outside 0..5 becomes slot 0 too. The result can therefore index m_colors or the
// texture names directly. The tile must not be null; the callers return early on that.
int CTileArtRepeater::copyColourSlot(const CHeeschBase* tile, int copy) {
    return colourSlot(copy >= 0 && copy < kMaxTileCopies ? tile->m_copyColor[copy] : 0);
}

void CTileArtRepeater::fillCopy(const float rgb[3]) const {
    glColor3fv(rgb);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glCallList(m_fillList);
    // Back to black, so that lines drawn next without a colour of their own, as in outlineKeyTile,
    // do not take the copy's colour.
    glColor3f(0, 0, 0);
}

// Reuses the fill list and lets the polygon mode turn its faces into lines, so no separate outline
// geometry is needed. The mode must go back to GL_FILL, or later polygons would come out as lines
// too.
void CTileArtRepeater::outlineKeyTile(bool keyTile) const {
    if (!m_bOutlineKeyTile || !keyTile || !m_fillList) return;
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glCallList(m_fillList);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

unsigned int CTileArtRepeater::clipList(CHeeschBase* tile) const {
    if (!m_bClipToCopies || !tile) return 0;
    const unsigned int list = m_fillList;
    // Once a walk, before the first copy: whatever the stencil held before
    // would let the art through outside the copy.
    if (list && !m_bStencilCleared) {
        clearFillClipStencil();
        // The flag is mutable because the drawing methods that lead here are const.
        m_bStencilCleared = true;
    }
    return list;
}

// Giving 0 for a missing or empty layer skips the stencil work, the first clear included, when
// there is nothing to clip.
unsigned int CTileArtRepeater::artClipList(CHeeschBase* tile) const {
    return m_pArt && !m_pArt->isEmpty() ? clipList(tile) : 0;
}

void CTileArtRepeater::drawArt(bool clip, CHeeschBase* tile) const {
    if (!m_pArt) return;
    if (clip) m_pArt->clipToolsToTile(tile);
    // Every copy shows the art inside its own outline only, as the textured
    // copies do: a shape reaching past the key tile's outline would
    // otherwise spill over the neighbouring copies.
    FillStencilClip inside(artClipList(tile));
    // The clip object lives until the method returns, so it covers both the tools and their mirror
    // copies.
    m_pArt->drawTools(nullptr, m_bSkipRaster, 0, nullptr, nullptr);
    m_pArt->drawMirrorCopies(tile, m_bSkipRaster);
}

// The tests come first, so a skipped copy touches neither the matrix nor the colours. The fill
// goes down before the art and the extra tool comes last, since later drawing covers earlier
// drawing.
void CTileArtRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                  CHeeschBase* tile) {
    if (!tile || (m_bRepeatBlockOnly && block != 0)) return;
    if (!m_bColorsReady) setupColors(tile->m_numberColors);
    const bool keyTile = block == 0 && copy == 0;
    // The copy's matrix applies until this object goes out of scope, so all drawing for the copy
    // has to follow it within the method.
    CopyTransformScope place(copyMatrix);
    if (m_fillList) {
        fillCopy(m_colors[copyColourSlot(tile, copy)]);
        outlineKeyTile(keyTile);
    }
    drawArt(keyTile, tile);
    if (m_pTool) {
        if (keyTile) m_pTool->clipToTile(tile);
        // Uses clipList and not artClipList, because the tool must stay inside the copy even when
        // the art layer is empty. In that case this is the call that first clears the stencil.
        FillStencilClip inside(clipList(tile));
        m_pTool->draw(false);
    }
}

// ---- CTileArtTextureRepeater ------------------------------------------------------

CTileArtTextureRepeater::CTileArtTextureRepeater(CArtLayer* art, int colorCount,
                                                 const float (*colors)[3],
                                                 const unsigned int texNames[kMaxColors],
                                                 unsigned int fillList, bool outlineKeyTile)
    : CTileArtRepeater(nullptr, art, colorCount, colors, fillList, outlineKeyTile), m_texNames{} {
    // All six names are copied whatever colorCount is, so the array must have six entries. A null
    // array leaves every name 0.
    if (texNames) std::memcpy(m_texNames, texNames, sizeof m_texNames);
}

// The texture is picked by the same slot as a fill colour would be, but m_colors is not used, so
// there is no colour set-up here.
void CTileArtTextureRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                         CHeeschBase* tile) {
    if (!tile || !m_fillList || (m_bRepeatBlockOnly && block != 0)) return;
    CopyTransformScope place(copyMatrix);
    glBindTexture(GL_TEXTURE_2D, artTextureOrFirst(m_texNames, copyColourSlot(tile, copy)));
    glEnable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glCallList(m_fillList);
    // Texturing goes off before the key outline, or its lines would be textured as well.
    glDisable(GL_TEXTURE_2D);
    outlineKeyTile(block == 0 && copy == 0);
}

// ---- CTileArtWithAttributesRepeater -------------------------------------------------

CTileArtWithAttributesRepeater::CTileArtWithAttributesRepeater(
    const float frame[4], CArtLayer* art, CTessAttributeTable* attributes, bool greyOutline,
    int colorCount, const float (*colors)[3], unsigned int fillList, bool artOnly)
    : CTileArtRepeater(nullptr, art, colorCount, colors, fillList, false),
      m_pAttributes(attributes),
      m_bGreyOutline(greyOutline),
      m_attributeFillList(fillList),
      m_bUseColors(colorCount > 0),
      m_bArtOnly(artOnly),
      m_frame{} {
    if (frame) std::memcpy(m_frame, frame, sizeof m_frame);
}

// The attribute picks the layers: 1 gets fill, art and border outline; 2 fill and border outline;
// 3 art, then the grey outline if that is on; 8 nothing; others at most the grey outline. Without
// a table the attribute is -1 and falls in the last group. m_bArtOnly drops the fills and both
// kinds of outline.
void CTileArtWithAttributesRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                                CHeeschBase* tile) {
    if (!tile) return;
    const int a = m_pAttributes ? m_pAttributes->getAttribute(block, copy) : -1;
    CopyTransformScope place(copyMatrix);
    // Attribute 2 is filled even when no colours were given, while 1 needs them. A null art layer
    // stops the fill here, so the two subclasses that pass one do their own filling.
    if (((a == 1 && m_bUseColors) || a == 2) && !m_bArtOnly && m_fillList && m_pArt)
        fillCopy(m_colors[copyColourSlot(tile, copy)]);
    // Passing true cuts the clipping tools to the tile on each copy marked 1 or 3, not just on the
    // key tile's visit.
    if ((a == 1 || a == 3) && m_pArt) drawArt(true, tile);
    if ((a == 1 || a == 2) && !m_bArtOnly) {
        drawCopyOutline(tile);
    } else if (a != 8 && m_bGreyOutline && !m_bArtOnly) {
        const float grey[3] = {0.9f, 0.9f, 0.9f};
        drawTileOutline(1.0f, false, grey, tile, false);
    }
}

// ---- CFramePartialTiles, CFillFullGameTiles -------------------------------------------

CFramePartialTiles::CFramePartialTiles(const float frame[4], CTessAttributeTable* attributes,
                                       const float fixedColor[3], int colorCount,
                                       const float (*colors)[3], unsigned int fillList)
    : CTileArtWithAttributesRepeater(frame, nullptr, attributes, false, colorCount, colors,
                                     fillList, false),
      m_fixedColor{} {
    if (fixedColor) std::memcpy(m_fixedColor, fixedColor, sizeof m_fixedColor);
}

void CFramePartialTiles::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                    CHeeschBase* tile) {
    if (!tile || !m_fillList || !m_pAttributes) return;
    // Tested before the matrix is set, so copies with another attribute cost only the lookup.
    if (m_pAttributes->getAttribute(block, copy) != 8) return;
    CopyTransformScope place(copyMatrix);
    // A colorCount above 0 selects the colour by copy; otherwise the fixed colour is used, which
    // is black when none was passed.
    fillCopy(m_bUseColors ? m_colors[copyColourSlot(tile, copy)] : m_fixedColor);
}

CFillFullGameTiles::CFillFullGameTiles(const float frame[4], CTessAttributeTable* attributes,
                                       const float fixedColor[3], int colorCount,
                                       const float (*colors)[3], unsigned int fillList,
                                       bool outlineOnly)
    : CTileArtWithAttributesRepeater(frame, nullptr, attributes, false, colorCount, colors,
                                     fillList, false),
      m_fixedColor{},
      m_bOutlineOnly(outlineOnly) {
    if (fixedColor) std::memcpy(m_fixedColor, fixedColor, sizeof m_fixedColor);
}

void CFillFullGameTiles::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                    CHeeschBase* tile) {
    // The fill list is not required here, because the outline branch works from the tile and needs
    // none.
    if (!tile || !m_pAttributes) return;
    const int a = m_pAttributes->getAttribute(block, copy);
    if (a != 9 && a != 1) return;
    CopyTransformScope place(copyMatrix);
    if (m_bOutlineOnly) {
        // The outline takes the fixed colour even when colours by copy were given.
        drawTileOutline(1.0f, false, m_fixedColor, tile, false);
    } else if (m_fillList) {
        fillCopy(m_bUseColors ? m_colors[copyColourSlot(tile, copy)] : m_fixedColor);
    }
}
