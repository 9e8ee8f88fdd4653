// The kept pictures an edit screen draws its tessellation from.
//
// Zoomed out, an edit screen shows hundreds of copies of a tile that may
// hold thousands of points; drawn copy by copy, its wide smoothed outlines
// cost a software renderer several ticks a frame.  So, when the view shows
// many copies, their fills are laid from pictures of the pixels a fill
// covers (MovingCopyPictures), each pixel showing the art texture's texel
// that the copy's own fill shows there, each picture laid only within a
// polygon round the outline's convex hull (LaidPolygon), not over the
// whole rectangle with its margins, and every copy's outline is laid
// over all fills from a picture of the outline drawn through the points
// that show at that scale (OutlineDetail), as drawing each copy's outline
// again over the others does.  A growing tessellation, whose outlines are
// not laid again, is laid from pictures of the key tile's copies with their
// outlines (CopyPictures), made again whenever what they show changes; the
// fill, outline and figure pictures are made for each frame.  A view of few
// copies draws them one by one, where pictures would cost more than they
// save.
//
// A frame that shows the copies as the frame before did (the same tile,
// colours, art, visible copies, view and drawing state) lays the window as
// the copies left it then, one picture of the whole window, instead of
// drawing them again: a screen at rest, or one whose change lies over the
// copies (a button's hover), costs a single textured quad for its copies.
// That picture is taken only once two frames in a row showed the same, so a
// drag never pays for it.  The outlines laid over the copies are kept the
// same way when they stay (a point dragged by less than they show), and
// laid again only in the spans of the window that hold their pixels: a
// software renderer pays for every pixel of a quad, even those the alpha
// test drops, and for every quad about as much as for 200 pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "draw/OutlineDetail.h"

class CHeeschBase;
class CTileRepeater;
class CopyPictures;
class KeptPictureRun;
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
    // The first drawing of the frame after its background: a frame that
    // shows the same copies as the one before lays the whole window as the
    // copies left it then.
    void drawCopies(CHeeschBase* tile, float growth, const unsigned int textures[]);
    // The key tile's display outline (as drawTileOutline without a halo)
    // through the points that differ by more than a quarter pixel at the
    // drawn scale.
    void drawKeyTileOutline(CHeeschBase* tile, float width, const float rgb[3]);
    // The key tile's point markers of size s, as drawPointMarkers without
    // the vertices and then drawVertexMarkers draw them: the points' markers
    // in parts of kept pictures, each drawn again only when a point, type or
    // colour in it changed (a drag redraws the parts of the moved points).
    // The parts that show as they did in the frame before are laid together
    // from pictures of their runs (those between the changed parts): a drag
    // lays two pictures and the moved point's part, not forty, and a
    // software renderer pays for every quad and for every pixel under it.
    void drawKeyTileMarkers(CHeeschBase* tile, float size);
    // How many runs of parts were laid from their kept pictures (for tests).
    unsigned long markerRunsLaid() const { return m_markerRunsLaid; }
    // What the repeater draws in every copy the tile's tessellate visits,
    // for a repeater that draws the same figure in each copy's frame (as
    // the marks at a point's partners do), without blending or text: when
    // the view shows many copies, those turned and reflected alike lay one
    // picture of it drawn in this frame (MovingCopyPictures).  `box` is the
    // rectangle (x0, y0, x1, y1) the figure covers in a copy's own frame,
    // its lines' widths left out, taken from the figure's geometry; null
    // draws every copy's figure.  A figure whose drawing lies in parts
    // apart names their rectangles (in the same frame, together covering
    // all it draws): each copy then lays only those rectangles of the
    // picture, not the whole box between them.
    void drawFigureInEveryCopy(CHeeschBase* tile, CTileRepeater& figure, const float box[4],
                               const float (*parts)[4] = nullptr, int partCount = 0);
    // Forgets every picture and outline, so that the next frame makes them
    // afresh.
    void invalidate();
    // How many pictures of copies, fills, outlines and figures were drawn
    // (for tests).
    unsigned long picturesDrawn() const;
    // How many frames laid the window as the copies left it (for tests).
    unsigned long windowsLaid() const { return m_window.laid; }
    // How many copies' fills were laid as polygons (for tests).
    unsigned long fillPolygonsLaid() const;
    // Off, the copies are drawn in every frame (for comparisons).
    static void setWindowKeeping(bool on);

private:
    // The key tile's display outline simplified at the scale, made again
    // when the tile or the scale changes.
    const std::vector<TilePoint>& keyTileOutline(CHeeschBase* tile, float scale);
    // Every copy's outline laid again over all fills (each copy's picture
    // covers its neighbours' outlines in part), from pictures of this frame,
    // or from the layer kept when the frame before laid the same outlines.
    void layOutlinesAgain(CHeeschBase* tile);

    void drawCopiesNow(CHeeschBase* tile, float growth, const unsigned int textures[]);
    // What the copies' frame shows, summed up: 0 when the window cannot be
    // kept in this state (another framebuffer, a growth, a list compiling).
    uint64_t windowKey(CHeeschBase* tile, float growth, const unsigned int textures[]) const;
    // A picture of the window's size, laid texel on pixel.
    struct KeptLayer {
        unsigned int texture = 0, framebuffer = 0;
        int size[2] = {0, 0};
        uint64_t key = 0, lastKey = 0;
        bool valid = false;
        unsigned long laid = 0;
        // The rectangles (x0, y0, x1, y1 pixels) that hold every pixel
        // drawn into it, when they were found (spans).
        std::vector<int> spans;
        bool spansFound = false;
    };
    // Lays the layer when it shows what the key sums up: all of it, or
    // (onlyDrawn) the pixels drawn into it, in its spans when they were
    // found.
    bool layKeptLayer(KeptLayer& layer, uint64_t key, bool onlyDrawn);
    // Finds the spans of the layer just drawn into (its framebuffer bound
    // for drawing): runs of cells along each band of rows that hold a
    // pixel drawn, read back once from the layer.
    static void findSpans(KeptLayer& layer);
    // Its texture, as large as the viewport.
    bool readyLayer(KeptLayer& layer);
    // Keeps the window as the copies just left it, once two frames in a row
    // showed the same.
    void keepWindow(uint64_t key);
    // Draws into the layer, cleared, what draw draws on the window; with
    // spans, finds the layer's spans too.
    bool drawIntoLayer(KeptLayer& layer, uint64_t key, const std::function<void()>& draw,
                       bool spans = false);
    // What the outlines laid again over the copies show, summed up.
    uint64_t outlineLayerKey(CHeeschBase* tile, const std::vector<TilePoint>& points, float width) const;

    KeptLayer m_window;
    KeptLayer m_outlineLayer;
    std::unique_ptr<CopyPictures> m_copies;
    // The key tile's point markers, in parts, and the runs of parts that
    // stayed as they were, each in the picture of its place among the runs.
    std::unique_ptr<KeptPictureRun> m_markers;
    std::unique_ptr<KeptPictureRun> m_markerRuns;
    struct MarkerPart {
        uint64_t key;
        float box[4];
        int from, to;  // the points, counted along the whole outline
    };
    std::vector<MarkerPart> m_markerParts;
    // What each part showed in the frame before, and in what view; the
    // frame each part was last shown on the window in (counted by
    // m_markerFrame).
    std::vector<uint64_t> m_lastMarkerKeys;
    uint64_t m_lastMarkerView = 0;
    std::vector<unsigned long> m_markerShown;
    unsigned long m_markerFrame = 0;
    unsigned long m_markerRunsLaid = 0;
    std::unique_ptr<MovingCopyPictures> m_figures;
    OutlineDetail m_outline;
    // The drawing outline's generation the copies' fills last stood for.
    unsigned long m_fillGeneration = 0;
    // The corners of the drawing outline's convex hull (the points given),
    // found again when the tile or its outline's generation changes.
    const std::vector<TilePoint>& fillHull(const CHeeschBase* tile, const TilePoint* points,
                                           int count);
    std::vector<TilePoint> m_fillHull;
    const CHeeschBase* m_fillHullTile = nullptr;
    unsigned long m_fillHullGeneration = 0;
};
