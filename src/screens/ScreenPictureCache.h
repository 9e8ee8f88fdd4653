// The kept pictures an edit screen draws its tessellation from.
//
// Zoomed out, an edit screen shows hundreds of copies of a tile that may
// hold thousands of points; drawn copy by copy, its wide smoothed outlines
// cost a software renderer several ticks a frame.  So, when the view shows
// many copies, they are laid from pictures of the key tile's copies drawn
// at the screen's scale (CopyPictures), each screen with pictures of its
// own, and every copy's outline is laid again over all fills from a picture
// of the outline drawn through the points that show at that scale
// (OutlineDetail), as drawing each copy's outline again over the others
// does.  The copy pictures are made again whenever what they show changes
// (the tile, its colours, its art, the zoom or the pan); the outline and
// figure pictures are made for each frame.  A view of few copies draws them
// one by one, where pictures would cost more than they save.
#pragma once

#include <memory>
#include <vector>

#include "draw/OutlineDetail.h"

class CHeeschBase;
class CTileRepeater;
class CopyPictures;
class MovingCopyPictures;

class ScreenPictureCache {
public:
    ScreenPictureCache();
    ~ScreenPictureCache();
    ScreenPictureCache(const ScreenPictureCache&) = delete;
    ScreenPictureCache& operator=(const ScreenPictureCache&) = delete;

    // Every visible copy of the tile up to the growth value (-1: all),
    // filled with the art texture of its colour and outlined in its border,
    // under the current view transform (a scale and a translation), as
    // drawTessellation draws it with every copy outlined again over the
    // others; each copy within a pixel along its edges of the one drawn.
    void drawCopies(CHeeschBase* tile, float growth, const unsigned int textures[]);
    // The key tile's display outline (as drawTileOutline without a halo)
    // through the points that differ by more than a quarter pixel at the
    // drawn scale.
    void drawKeyTileOutline(CHeeschBase* tile, float width, const float rgb[3]);
    // What the repeater draws in every copy the tile's tessellate visits,
    // for a repeater that draws the same figure in each copy's frame (as
    // the marks at a point's partners do), without blending or text: when
    // the view shows many copies, those turned and reflected alike lay one
    // picture of it drawn in this frame (MovingCopyPictures), as large as
    // what it draws for the key tile.
    void drawFigureInEveryCopy(CHeeschBase* tile, CTileRepeater& figure);
    // Forgets every picture and outline, so that the next frame makes them
    // afresh.
    void invalidate();
    // How many copy pictures were drawn (for tests).
    unsigned long picturesDrawn() const;

private:
    // The key tile's display outline simplified at the scale, made again
    // when the tile or the scale changes.
    const std::vector<TilePoint>& keyTileOutline(CHeeschBase* tile, float scale);
    // Every copy's outline laid again over all fills (each copy's picture
    // covers its neighbours' outlines in part), from pictures of this frame.
    void layOutlinesAgain(CHeeschBase* tile);

    std::unique_ptr<CopyPictures> m_copies;
    std::unique_ptr<MovingCopyPictures> m_figures;
    OutlineDetail m_outline;
};
