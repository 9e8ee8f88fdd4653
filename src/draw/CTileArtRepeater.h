// CTileArtRepeater: the paint art in every visited copy of the tessellation.
// Per copy, under the copy's placement: the tile fill in the copy's colour
// (when a fill list is given) with the key tile outlined, the art tool
// stack and its mirror copies, and one extra tool, all kept inside the
// copy's outline (the clipping tools also cut to the tile on the key tile's
// visit).
//
// The art is drawn with raster tools left out by default: pictures reach the
// copies through the art textures.  A view without those textures draws
// them with the vectors (setSkipRaster(false)).  Borrows everything.
//
// Its subclasses draw the art from the art textures, or only the copies an
// attribute table marks.
#pragma once

#include "draw/TileRepeats.h"

class CDrawnShape;
class CArtLayer;
class CTessAttributeTable;

class CTileArtRepeater : public CTileDrawRepeater {
public:
    static constexpr int kMaxColors = 6;

    // colors holds colorCount RGB triples (at most 6 are copied; the
    // colours beyond the count repeat colour 0); fillList is the GL display
    // list of the tile fill, 0 for none.
    CTileArtRepeater(CDrawnShape* tool, CArtLayer* art, int colorCount, const float (*colors)[3],
                     unsigned int fillList, bool outlineKeyTile);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

    // Colour 0 yellow, colour i (1..n-1) yellow turned in hue by i / n.
    virtual void setupColors(int colorCount);
    // A repeater whose colours are not ready sets them up from the tile's
    // colour count on its first visit.
    void setColorsReady(bool ready) { m_bColorsReady = ready; }
    const float* color(int k) const { return m_colors[colourSlot(k)]; }

    void setSkipRaster(bool skip) { m_bSkipRaster = skip; }
    // The art of every copy kept inside that copy's outline, the shape of
    // the fill list (on by default; without a fill list or a stencil buffer
    // the art is drawn unclipped).
    void setClipToCopies(bool clip) { m_bClipToCopies = clip; }

protected:
    // A copy's colour index kept inside the six colours (0 for any other).
    static int colourSlot(int k) { return k >= 0 && k < kMaxColors ? k : 0; }
    static int copyColourSlot(const CHeeschBase* tile, int copy);
    // The fill list in the copy's colour (under the copy's matrix).
    void fillCopy(const float rgb[3]) const;
    // The fill list once more as lines, on the key tile's visit.
    void outlineKeyTile(bool keyTile) const;
    // The art and its mirror copies, inside the copy's outline; with clip
    // the clipping tools cut to the tile too (the key tile's visit).
    void drawArt(bool clip, CHeeschBase* tile) const;
    // The fill list the art is clipped to, 0 for none; clears the stencil
    // before the walk's first clip.
    unsigned int clipList(CHeeschBase* tile) const;
    // The same for the art: 0 without art to draw.
    unsigned int artClipList(CHeeschBase* tile) const;

    CDrawnShape* m_pTool;
    CArtLayer* m_pArt;
    int m_colorCount;
    unsigned int m_fillList;
    bool m_bOutlineKeyTile;
    float m_colors[kMaxColors][3];
    bool m_bColorsReady;
    bool m_bSkipRaster = true;
    bool m_bClipToCopies = true;
    mutable bool m_bStencilCleared = false;
};

// The art textures in every copy: copy c shows texture names[m_copyColor[c]]
// through the fill list, or texture 0 when that one holds no image.
class CTileArtTextureRepeater : public CTileArtRepeater {
public:
    CTileArtTextureRepeater(CArtLayer* art, int colorCount, const float (*colors)[3],
                            const unsigned int texNames[kMaxColors], unsigned int fillList,
                            bool outlineKeyTile);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    unsigned int m_texNames[kMaxColors];
};

// The copies an attribute table marks (1 filled with art, 2 filled, 3 art
// only), each in its way; the others at most outlined in grey.
class CTileArtWithAttributesRepeater : public CTileArtRepeater {
public:
    CTileArtWithAttributesRepeater(const float frame[4], CArtLayer* art,
                                   CTessAttributeTable* attributes, bool greyOutline,
                                   int colorCount, const float (*colors)[3], unsigned int fillList,
                                   bool artOnly);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    CTessAttributeTable* m_pAttributes;
    bool m_bGreyOutline;
    unsigned int m_attributeFillList;
    bool m_bUseColors;
    bool m_bArtOnly;
    float m_frame[4];
};

// The copies cut by the frame (attribute 8), filled in their colours or in
// one fixed colour.
class CFramePartialTiles : public CTileArtWithAttributesRepeater {
public:
    CFramePartialTiles(const float frame[4], CTessAttributeTable* attributes,
                       const float fixedColor[3], int colorCount, const float (*colors)[3],
                       unsigned int fillList);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    float m_fixedColor[3];
};

// The whole copies (attributes 9 and 1), filled as CFramePartialTiles does or
// only outlined in the fixed colour.
class CFillFullGameTiles : public CTileArtWithAttributesRepeater {
public:
    CFillFullGameTiles(const float frame[4], CTessAttributeTable* attributes,
                       const float fixedColor[3], int colorCount, const float (*colors)[3],
                       unsigned int fillList, bool outlineOnly);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    float m_fixedColor[3];
    bool m_bOutlineOnly;
};
