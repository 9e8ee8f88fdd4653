// The laser-cut layout's copies by attribute (1 filled with art, 2 filled,
// 3 art only, the others at most outlined in grey), drawn from a texture:
// each look the copies have (a fill colour or none, art or not, the outline
// or not) is drawn once per display into a cell of one texture, and each
// copy is then one quad of its look.  A few hundred copies so cost little
// more than a few, where drawing the art and the outline in every copy
// would not fit the animation tick under the software renderer.
//
// The texture is drawn at the layout's own scale (one texel a screen pixel)
// on a clear background, over the tile's outline: the art is kept inside
// the outline through a stencil, as each copy drawn on its own keeps it, so
// that a copy shows the picture its own drawing gives, but for one-pixel
// shifts at the edges, however far the art reaches.  It is made again at
// every display, so a changed drawing shows in the next frame.
//
// The copies are drawn one by one as before when there are fewer than two
// copies a look, when a copy drawn on its own would not keep its art inside
// its outline (no fill list, or no stencil), when the art holds pictures
// (drawn at the window's own pixels), when the texture would pass
// 2048 texels a side (a few large copies, which cost little), or without
// framebuffer objects.
#pragma once

#include <vector>

#include "base/CRectF.h"
#include "draw/CTileArtRepeater.h"
#include "geometry/TilePoint.h"
#include "tile/CTileRepeater.h"
#include "tools/CToolStack.h"

class OutlineDetail;

class CLaserLayoutArtRepeater : public CTileArtWithAttributesRepeater {
public:
    CLaserLayoutArtRepeater(const float frame[4], CToolStack* art, CTessAttributeTable* attributes,
                            bool greyOutline, int colorCount, const float (*colors)[3], unsigned int fillList);
    ~CLaserLayoutArtRepeater() override;
    CLaserLayoutArtRepeater(const CLaserLayoutArtRepeater&) = delete;
    CLaserLayoutArtRepeater& operator=(const CLaserLayoutArtRepeater&) = delete;

    // Draws each look the copies laid out by `layout` have (fill, art,
    // outline) into the texture at texelsPerUnit texels a tile unit; false
    // when the copies are drawn as they are instead.  Call before the walk.
    bool prepareTextures(CHeeschBase* tile, const Matrix3x3 layout, float texelsPerUnit);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

    // Copies drawn from the texture in this walk.
    int getTexturedCopies() const { return m_texturedCopies; }

    // For comparisons and measurements: false draws the art in every copy.
    static void setTextureEnabled(bool on);

private:
    // A copy's look: its fill colour (or none), art or not, outline or not;
    // -1 for a copy that shows nothing.
    static constexpr int kLookCount = (CTileArtRepeater::kMaxColors + 1) * 4;
    int lookOf(CHeeschBase* tile, int block, int copy) const;
    void drawLookContent(CHeeschBase* tile, int look) const;
    void drawLook(int cell);

    // Every look the copies have drawn once into one texture, a cell each
    // (one texture for the whole walk: changing textures from copy to copy
    // costs the software renderer more than the copies themselves).
    unsigned int m_texture = 0;
    float m_region[4] = {0, 0, 0, 0};
    int m_cellOf[kLookCount] = {};
    int m_columns = 1, m_cellWidth = 0, m_cellHeight = 0, m_textureWidth = 0, m_textureHeight = 0;
    int m_texturedCopies = 0;
    // The art as the base's m_pArt, with its tools, which the measuring walks.
    CToolStack* m_toolStack;
};

// Every copy's display outline in red (0.9, 0, 0), clipped to the material
// rectangle, as CTileClippedRepeater draws it, but through the outline's
// level of detail at the layout's scale: the key tile's outline is
// simplified once to within a quarter pixel (every vertex kept), and each
// copy, an isometry of it, draws those points.  A hundred copies of edges of
// hundreds of points each would otherwise cost more than the tick.  The
// detail is the caller's, kept from frame to frame and made again when the
// tile's points or the scale change.  Without a scale (pixelsPerUnit not
// above 0) every point is drawn.
class CLaserClippedOutlineRepeater : public CTileRepeater {
public:
    CLaserClippedOutlineRepeater(const CRectF& clipRect, CHeeschBase* tile, OutlineDetail& detail,
                                 float pixelsPerUnit);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

    // Points one copy draws (for tests and measurements).
    int getPointsPerCopy() const;

private:
    CRectF m_clipRect;
    // Each edge's run from its vertex to the next vertex, one after another.
    std::vector<TilePoint> m_points;
    std::vector<int> m_stripStart;
    bool m_bFullDetail = true;
};
