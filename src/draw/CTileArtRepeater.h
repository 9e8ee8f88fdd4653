// CTileArtRepeater: the paint art in every visited copy of the tessellation.
// Per copy, under the copy's placement: the tile fill in the copy's colour
// (when a fill list is given) with the key tile outlined, the art tool
// stack (clipped to the tile on the key tile's visit) and its mirror copies,
// and one extra tool.
//
// The art is drawn with raster tools left out by default: pictures reach the
// copies through the art textures.  A view without those textures draws
// them with the vectors (setSkipRaster(false)).  Borrows everything.
#pragma once

#include "draw/TileRepeats.h"

class CDrawTool;
class CToolStack;

class CTileArtRepeater : public CTileDrawRepeater {
public:
    static constexpr int kMaxColors = 6;

    // colors holds colorCount RGB triples (at most 6 are copied); fillList
    // is the GL display list of the tile fill, 0 for none.
    CTileArtRepeater(CDrawTool* tool, CToolStack* art, int colorCount, const float (*colors)[3],
                     unsigned int fillList, bool outlineKeyTile);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

    void setSkipRaster(bool skip) { m_bSkipRaster = skip; }

protected:
    CDrawTool* m_pTool;
    CToolStack* m_pArt;
    int m_colorCount;
    unsigned int m_fillList;
    bool m_bOutlineKeyTile;
    float m_colors[kMaxColors][3];
    bool m_bColorsReady;
    bool m_bSkipRaster = true;
};
