// Pictures of the copies one frame draws, for frames whose copies move.
//
// The animations draw hundreds of copies of a detailed tile, each under a
// matrix of its own, and every one costs a software renderer thousands of
// wide smoothed segments.  Within one frame most copies differ only by a
// translation: in a Big Bang every copy that lands with the same turn or
// reflection has turned (or turned over) as far as the others at that
// moment, and the pencil trace draws one state in every copy.  So the first
// copy of each such group is drawn into a texture, pixel for pixel as it
// would land on the screen, and it and the others lay that picture moved by
// whole pixels.  Copies are grouped by where their origin falls within a
// pixel too.  A picture shows a feature narrower than a pixel (a sliver of
// fill between wide lines, a pencil's tip) on the pixels its drawing at
// that very place covers, so a walk whose copies share few places within a
// pixel (the copies of a lattice whose steps are not whole pixels repeat a
// handful of them) is surveyed first and each such group gets a picture
// drawn at each of its copies' own places: every copy then shows exactly
// its drawing's pixels.  Groups whose copies fall everywhere within a pixel
// (copies flying apart) share a picture per sub-pixel bin instead, drawn at
// the bin's middle, so that an edge moves by at most an eighth of a pixel
// (a quarter in a walk not surveyed).  A caller that can widen its lines
// for it lays copies from finer pictures instead (layFine): one picture of
// kFineScale texels a pixel for every group, laid at each copy's very place.
//
// The pictures hold for one walk only: begin() forgets them, so a frame
// never shows what an earlier frame drew.  A copy is drawn directly instead
// (lay answers false) where a picture cannot give its pixels: another
// drawing state than a 2D orthographic projection without blending, depth,
// stencil, alpha test or logic op, polygons not filled, a copy whose points
// leave the depth range, a picture larger than kMaxCopyPictureSide, or more
// groups than the pictures kept.  Everything runs on the GL thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "draw/LaidPolygon.h"
#include "geometry/TilePoint.h"

class MovingCopyPictures {
public:
    MovingCopyPictures() = default;
    MovingCopyPictures(const MovingCopyPictures&) = delete;
    MovingCopyPictures& operator=(const MovingCopyPictures&) = delete;

    // Starts a walk in the current GL state, forgetting the pictures of the
    // last one; false when pictures cannot give the drawing's pixels here.
    // With layLater, the copies laid are kept and laid in one run of quads
    // when the walk ends (or before a copy that must be drawn directly), and
    // every picture the walk needs is drawn before the first copy is laid:
    // the renderer then switches framebuffers once and validates its state
    // once for all the copies.  Only for a caller that draws nothing between
    // its lays but the copies refused.  Such a walk lays the copies of a
    // plain picture (not textured, one texel a pixel) only over the texels
    // it holds, read back once when its copies are laid.
    bool begin(bool layLater = false);
    // Lays the copy that `draw` draws under the current model-view matrix:
    // `points` (in the copy's own coordinates) bound what it draws, grown by
    // marginPixels on the screen; `content` tells apart copies that draw
    // differently under the same matrix (a texture, a colour).  Draws the
    // group's picture first when this is its first copy.  False when the
    // copy must be drawn directly (nothing was drawn then).
    bool lay(uint64_t content, const TilePoint* points, int count, int marginPixels,
             const std::function<void()>& draw);
    // The most parts layParts lays a copy in.
    static constexpr int kMaxParts = 8;
    // The same for a copy whose drawing lies in a few parts apart (the
    // hands at a point and at its partners, a tile apart): `parts` (x0, y0,
    // x1, y1 each, in the copy's own coordinates) bound them, each grown by
    // partMarginPixels (its widest line's reach, which may be less than the
    // picture's margin), and only those rectangles of the picture are laid,
    // not the box between them, which a software renderer pays for pixel
    // by pixel even where the alpha test drops it.  `points` bound them all
    // and group the copies as lay groups them; every copy of one content
    // has the same parts in its own frame.  More than kMaxParts (or none)
    // lay the whole picture.
    bool layParts(uint64_t content, const TilePoint* points, int count, int marginPixels,
                  const float (*parts)[4], int partCount, int partMarginPixels,
                  const std::function<void()>& draw);
    // The same for a copy filled with a texture sampled at its nearest
    // texel: the picture gives only the pixels the copy covers, and each
    // pixel shows the texel at the copy's very place, (s, t) =
    // (st[0] x + st[1] y + st[2], st[3] x + st[4] y + st[5]) of the copy's own
    // point under the pixel's centre, in the texture environment (replace or
    // modulate) and colour current when the copy is laid.  A copy's pixels
    // then show the texels its own fill shows, however finely the texture is
    // detailed, wherever the copy falls within a pixel.  A walk lays such
    // copies texture by texture (for fills that only meet, with their edges
    // drawn over them afterwards).
    // `within`, when given, are points of the copy whose convex hull holds
    // the centre of every pixel its drawing covers (a fill's outline): the
    // picture is then laid as a polygon round that hull (LaidPolygon), not
    // as its whole rectangle.
    bool layTextured(uint64_t content, const TilePoint* points, int count, int marginPixels,
                     const std::function<void()>& draw, unsigned int texture, const float st[6],
                     const TilePoint* within = nullptr, int withinCount = 0);
    // The same for a copy whose picture is drawn at kFineScale texels a
    // window pixel and laid at the copy's very place, each pixel showing the
    // picture's texel nearest its centre (within half a texel), so that one
    // picture serves every copy drawn alike under one 2 x 2 part wherever
    // it falls within a pixel, and no copy is moved.  draw(scale) draws the
    // copy for a picture of that many texels a pixel: its lines and dots
    // widened so that, laid, they cover what they cover drawn on the screen.
    static const int kFineScale = 4;
    // A finer picture at most this many texels a side: a larger copy (a
    // large tile at zoom 1) gets a picture of half as many texels a pixel,
    // down to 2, and only beyond that is laid as lay() lays it, so that a
    // handful of groups still fit the shared texture and no copy is drawn
    // directly.
    static const int kMaxFineSide = 512;
    bool layFine(uint64_t content, const TilePoint* points, int count, int marginPixels,
                 const std::function<void(int scale)>& draw);
    // The pixels of a copy filled as layTextured fills it, under the
    // current model-view, in a texture of width x height texels sampled at
    // its nearest texel, whose centres fall on the edge between texels of
    // different colours (within kTexelEdgeSlack of the edge): there the
    // texel the copy's own fill shows is the one its drawing's rounding
    // picks, which differs from triangle to triangle and from place to
    // place, so that no picture laid elsewhere shows it.  Answers those
    // pixel centres in the copy's own coordinates (null when there are
    // none), the same for every copy under the same 2 x 2 part at the same
    // place within a pixel, which share the search; they hold until the
    // walk ends.  Found only where the texture's steps from pixel to pixel
    // repeat within a few pixels (a copy not turned, or turned by quarters,
    // at a whole number of texels a pixel or the like), where a whole
    // copy's pixel centres share a few places within a texel.  `points`
    // bound what the copy draws; `texels` are the texture's (4 bytes each,
    // by rows), or null when every edge counts.
    const std::vector<TilePoint>* texelEdgePoints(const TilePoint* points, int count,
                                                  const float st[6], int width, int height,
                                                  const unsigned char* texels);
    // Lays the copies kept so far by a walk that lays later, for a caller
    // about to draw a copy directly over them.
    void layKeptNow() { layKept(); }
    // Ends the walk.
    void end();
    // While planning, lay draws the pictures a walk needs and lays nothing
    // (it answers whether the copy has its picture): a walk planned first
    // and walked again draws every picture before the first copy is laid,
    // which a software renderer that works through its drawing in batches
    // does in one batch.
    void setPlanning(bool on);
    bool planning() const { return m_planning || m_surveying; }
    // While surveying (a walk before the planning one, or before the walk
    // that lays), lay only notes where each copy falls within a pixel, draws
    // and lays nothing and answers true; planning() is true meanwhile, so
    // callers draw nothing either.  The groups whose copies share few such
    // places then get a picture at each of them.  A walk not surveyed uses
    // the sub-pixel bins throughout.
    void setSurveying(bool on);
    // How many pictures were drawn since the program started (for tests).
    unsigned long picturesDrawn() const { return m_drawn; }
    // How many copies were laid as polygons (for tests).
    unsigned long polygonsLaid() const { return m_polygonsLaid; }
    // Off, every copy is drawn directly (for tests and comparisons).
    static void setEnabled(bool on);
    // Off, layParts lays every copy's whole picture, as lay does (for
    // tests: the frames must not differ).
    static void setPartsLaid(bool on);
    // Off, a walk that lays later lays its plain pictures whole, as before
    // they were cut to their drawn texels (for tests: the frames must not
    // differ).
    static void setTrimming(bool on);
    // Off, the pictures of copies given the points they lie within are laid
    // as their whole rectangles (for tests: the frames must not differ).
    static void setPolygonsLaid(bool on);
    static bool enabled();

private:
    static const int kMaxPictures = 256;
    // A pixel's centre lies on a texel's edge when its texture coordinate
    // falls this many texels or fewer from the edge: far more than a
    // drawing's rounding moves it (a thousandth of a texel), far less than
    // what tells apart the places copies fall on.
    static constexpr double kTexelEdgeSlack = 1.0 / 64;
    // Sub-pixel bins a side: copies whose origins lie in one bin share a
    // picture drawn at the bin's middle, so a copy lands within half a bin
    // of its place and two copies stand within a bin of where they stood.
    static const int kPhases = 2;
    // The bins of a surveyed group whose copies fall everywhere within a
    // pixel: finer, for the callers that survey their walks.
    static const int kSurveyedPhases = 4;
    // A group surveyed gets a picture at each of its copies' places within
    // a pixel when they are no more than this many and each serves
    // kCopiesPerExactPicture copies on average: more pictures than that
    // would cost nearly as much as drawing the copies.
    static const int kExactPhases = 48;
    static const int kCopiesPerExactPicture = 4;
    // Two copies fall on the same place within a pixel when their origins'
    // fractions differ by no more than this (the rounding of their
    // matrices), far below the renderer's sub-pixel step.
    static constexpr double kSamePhase = 1.0 / 2048;
    // The groups one survey tells apart; copies of a group beyond them use
    // the bins.
    static const int kMaxGroups = 32;
    // All pictures lie in one texture, each in a cell of its own: a software
    // renderer pays more for a change of texture from copy to copy than for
    // laying the copy.
    static const int kAtlasSide = 2048;
    struct Picture {
        int cell[2] = {0, 0};  // its lower left texel in the texture
        int size[2] = {0, 0};
        uint64_t content = 0;
        float linear[4] = {0, 0, 0, 0};  // the model-view's 2 x 2 part it was drawn with
        float reach = 0;                 // the farthest point from the copy's origin
        int phase[2] = {0, 0};           // the sub-pixel bin of the copies it serves
        int bins = 0;                    // of so many bins a side
        bool exact = false;              // drawn at one copy's place, for copies there
        double origin[2] = {0, 0};       // window pixels of the copy's origin then
        double corner[2] = {0, 0};       // the picture's lower left window pixel
        int scale = 1;                   // texels a window pixel
        // The rectangles laid (x0, y0, x1, y1 texels from the cell's
        // corner), or none: the whole picture.
        int parts = 0;
        int part[kMaxParts][4] = {};
        // Laid only where its texels were drawn (a plain picture of a walk
        // that lays later), once they are measured: the rectangle of the
        // drawn texels within the whole picture and within each part
        // (x0, y0, x1, y1 texels of the texture; empty when none is).
        bool trimmed = false;
        bool measured = false;
        int drawn[4] = {0, 0, 0, 0};
        int partDrawn[kMaxParts][4] = {};
        // The polygon it is laid as (texels from the cell's corner), or no
        // corners: its rectangle.
        LaidPolygon laid;
    };
    // Copies that draw alike under one 2 x 2 part, and where they fall
    // within a pixel, as a survey found them.
    struct Group {
        uint64_t content = 0;
        float linear[4] = {0, 0, 0, 0};
        float reach = 0;
        int copies = 0;
        int places = 0;  // kExactPhases + 1: more than the list holds
        double place[kExactPhases][2] = {};
        bool exact = false;
    };
    // What texelEdgePoints found for the copies at one place within a
    // pixel.
    struct TexelEdges {
        const unsigned char* texels = nullptr;
        int width = 0, height = 0;
        float st[6] = {0, 0, 0, 0, 0, 0};
        float linear[4] = {0, 0, 0, 0};
        float reach = 0;
        double phase[2] = {0, 0};
        std::vector<TilePoint> points;
    };
    std::vector<TexelEdges> m_texelEdges;
    // Whether pixel centres at + i stepX + j stepY texels (i, j from 0.5 by
    // whole pixels over a span of pixels) fall on a texel's edge as a rule.
    static bool hasTexelEdgeSteps(double stepX, double stepY, double at, double spanX,
                                  double spanY);
    bool sameLinear(uint64_t content, const float* linear, float reach, uint64_t otherContent,
                    const float* otherLinear, float otherReach) const;
    Group* findGroup(uint64_t content, const float* m, float reach);
    void survey(uint64_t content, const float* m, float reach, double fx, double fy);
    Picture* find(uint64_t content, const float* m, float reach, int scale, bool exact, int bins,
                  const int phase[2], const double place[2]);
    // The window pixels a copy's picture covers under m: the corner and
    // the far corner of its bounding box grown by the margin.
    void pictureBounds(const float* m, const TilePoint* points, int count, int marginPixels,
                       double lo[2], double hi[2]) const;
    bool draw(Picture& p, const float* m, const TilePoint* points, int count, int marginPixels,
              const std::function<void()>& drawCopy, int scale);
    // The rectangles of the picture just drawn under m that the parts
    // cover, grown by the margin (none: the whole picture).
    void measureParts(Picture& p, const float* m, const float (*parts)[4], int partCount,
                      int partMarginPixels) const;
    // lay, layTextured, layFine and layParts: a picture of `scale` texels a
    // pixel, laid in the parts' rectangles when there are any.
    bool layPicture(uint64_t content, const TilePoint* points, int count, int marginPixels,
                    const std::function<void()>& drawCopy, unsigned int texture,
                    const float st[6], int scale, const float (*parts)[4] = nullptr,
                    int partCount = 0, int partMarginPixels = 0, const TilePoint* within = nullptr,
                    int withinCount = 0);
    // The polygon the picture just drawn under m is laid as: round the
    // hull of the points `within` (LaidPolygon), none when it cannot be.
    void measureLaidPolygon(Picture& p, const float* m, const TilePoint* within, int withinCount);
    std::vector<std::array<double, 2>> m_hull;
    LaidPolygonRoom m_laidRoom;
    bool attachTargets();
    void beginMarking();
    // Ends the drawing of the picture in the cell at (x, y); its pixels
    // get their alpha when the pictures are left (markPictures).
    void endMarking(int x, int y, int width, int height);
    void markPictures();
    struct Cell {
        int x, y, width, height;
    };
    std::vector<Cell> m_unmarked;
    void leavePictures();
    // Lays the copies kept (all of a walk that lays later, or the one just
    // laid), in their order.
    void layKept();

    // A copy kept to be laid: its window rectangle (eye units) and its
    // picture's texels.
    struct KeptQuad {
        float x0, y0, x1, y1, s0, t0, s1, t1;
        // A textured copy's texture (0: none) and texture coordinates at
        // the corners (x0, y0), (x1, y0), (x1, y1), (x0, y1).
        unsigned int texture;
        float st[4][2];
        // A quad of a trimmed picture: the picture's index and the part
        // laid (-1: the whole picture), the texels laid (x0, y0, x1, y1 of
        // the texture) and the window pixel of their lower left corner.
        int picture = -1, part = -1;
        int texels[4] = {0, 0, 0, 0};
        double pixel[2] = {0, 0};
        bool empty = false;
        // A quad laid as its picture's polygon: the picture's index (-1:
        // the quad), its texel corner's window pixel in `pixel`, and a
        // textured copy's texture coordinates as a map of the eye's x and
        // y (s = map[0] x + map[1] y + map[2], t likewise with [3..5]).
        int polygon = -1;
        double stMap[6] = {0, 0, 0, 0, 0, 0};
    };
    // The rectangles of drawn texels of the trimmed pictures not yet
    // measured, read back at once (the pictures marked), and every kept
    // quad of a trimmed picture cut to them: a software renderer pays for
    // every pixel of a quad, even those the alpha test drops, and a
    // picture's room for its lines' reach is mostly clear.
    void trimKept();
    // The rectangle of texels with alpha over a half (as the alpha test
    // lays) within r (x0, y0, x1, y1 of the texture), of the texels read
    // back (4 bytes each) from the texel `from`, width a row; empty when
    // none.
    static void drawnWithin(const std::vector<unsigned char>& texels, const int from[2], int width,
                            const int r[4], int out[4]);
    std::vector<unsigned char> m_readBack;
    // env: the caller's texture environment (replace or modulate).
    void layQuads(bool textured, unsigned int texture, int env);
    std::vector<KeptQuad> m_kept;
    bool m_layLater = false;
    std::vector<Picture> m_pictures = std::vector<Picture>(kMaxPictures);
    int m_used = 0;
    bool m_walking = false;
    bool m_planning = false;
    bool m_surveying = false;
    Group m_groups[kMaxGroups];
    int m_groupCount = 0;
    float m_projection[16] = {};
    int m_viewport[4] = {0, 0, 0, 0};
    double m_map[4] = {0, 0, 0, 0};  // window x = m_map[0] * eye x + m_map[1], y likewise
    unsigned int m_framebuffer = 0;
    unsigned int m_atlas = 0;
    unsigned int m_stencil = 0;
    bool m_stencilAttached = false;
    int m_shelf[3] = {0, 0, 0};  // the next cell's x and y, the shelf's height
    // While pictures are drawn one after another, the window's framebuffer
    // state to go back to.
    bool m_inside = false;
    struct {
        int framebuffer = 0, viewport[4] = {0, 0, 0, 0}, scissorBox[4] = {0, 0, 0, 0};
        bool scissor = false;
    } m_saved;
    unsigned long m_drawn = 0;
    unsigned long m_polygonsLaid = 0;
};

// The four corners of the points' bounding box, for lay: what a copy draws
// lies within them as within the points (a picture's edge is the farther
// from its drawing the more it is turned, never nearer).
void boundingCorners(const TilePoint* points, int count, TilePoint corners[4]);

// The pictures the plane animations and the pencil trace lay their copies
// from.
MovingCopyPictures& sharedMovingCopyPictures();
