// Pictures of the key tile's copies, drawn at the scale of the screen and
// laid for every copy of the tessellation.
//
// A detailed tile's copy costs a software renderer thousands of wide line
// segments; hundreds of copies cost it several frames.  Every copy is the
// key tile moved by its isometry, in the colour of its copy.  So the key
// tile is drawn once for each colour into a texture, as the tessellation
// draws it on the screen but at twice its scale, and every copy lays the
// picture of its colour mapped by its isometry, at its very place.  The
// texture is sampled at the nearest texel, so every pixel keeps a colour of
// the drawing, the one a quarter pixel or less from the pixel's centre:
// every copy, moved, turned or reflected, lands within a pixel of the copy
// drawn, and the outlines of neighbouring copies meet where drawn ones meet
// (a picture at the screen's scale laid on whole pixels put them up to a
// pixel apart, and a turned copy's nearest texel up to 0.7 pixels off).  A
// picture too large at twice the scale is drawn at the screen's scale and
// laid as that was.  While a point is dragged, only one picture per colour
// is drawn again in each frame, however many turns the type has, and only
// where its outline moved: the pictures keep the drawing outline they were
// drawn from, and where nothing else changed, the texels that the changed
// sides of each edge reach are cleared and drawn again from every triangle
// of the fill and every side and dot that reaches them (each pixel of a
// picture comes from the primitives over it alone).  Copies
// filled with art of one colour each (the copy colours before anything is
// painted), outlined in black, share one picture filled in white, which
// each copy lays tinted by its colour: a drag then draws one picture a
// frame, however many colours the copies have, and the pixels are those of
// the picture of each colour (the fill takes the texel's colour, and black
// stays black under any tint).
//
// A picture is drawn again whenever anything it shows may have changed: the
// tile, its drawing outline and copy matrices, its border, the texture or
// its contents (artTextureGeneration), the scale of the view or its
// alignment with the pixels, or the drawing state that shapes it.  The fill
// and outline are drawn without blending, as the tessellation draws them;
// the picture's alpha marks every pixel drawn, and the copies are laid with
// the alpha test, so that the later copy covers the earlier where they
// meet, as drawn copies do.
//
// The pictures share one texture, each in a cell of its own, and a walk
// lays every copy in one run of triangles once it ends (finish), in the
// order of the walk: the renderer then validates its state once for the
// whole tessellation instead of once for every copy, and the pictures drawn
// again are all drawn before the first is laid.
//
// A copy's picture is not laid as its whole rectangle: the texels a
// rectangle shows beyond the copy are clear and dropped by the alpha test,
// but a software renderer still shades every pixel under it, and the
// rectangles, with their room for the outline, cover the window about three
// times over.  So each time a copy's picture is drawn, the polygon it is
// laid as is measured from its drawing outline: the outline's convex hull
// grown by the farthest any of its lines, dots and smoothing can reach,
// with a texel's diagonal for the nearest-texel rule and one to spare,
// within the picture's rectangle.  The hull is bounded by a few sides in
// evenly spaced directions (a square, triangle, hexagon, octagon or
// dodecagon) or along its own longest sides (a tile of five corners in a
// pentagon of its own shape rather than a square round it), the one whose
// pixels, sides and triangles cost the renderer least in blocks of 4 x 4
// pixels, cut into the triangles whose shared
// sides are shortest (each block a shared side crosses is shaded twice).
// Its texture coordinates are the rectangle's map, so every pixel inside it
// shows the texel the rectangle showed, and every texel that can hold a
// drawn pixel lies inside it.  A grid picture keeps its rectangle.
//
// Pictures are used only where they give the drawing's picture: a 2D
// orthographic projection, a model-view matrix that only translates, no
// blending, depth, stencil, alpha test or logic op in the caller's use,
// polygons filled, and pictures no larger than kMaxCopyPictureSide texels on a
// side.
// Everything runs on the GL thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "draw/LaidPolygon.h"
#include "geometry/TilePoint.h"

class CHeeschBase;

const int kMaxCopyPictureSide = 2048;

// How far on the screen a point a kept picture is drawn through may lie from
// where it lay when the picture was drawn, in window pixels: a point moved
// that little lands on the pixels it landed on, but where the renderer's
// rounding falls between its two places, which moves a line's or a dot's
// edge by a pixel at most.
const double kPlaceDriftPixels = 1.0 / 64;

// The pictures of the current tile's copies, with the framebuffer they are
// drawn in.  One set shows what the copies draw (their fills and outlines),
// another what is drawn under them (the grid of vertex polygons), at the
// screen's scale and laid moved by whole pixels; either lands within half a
// pixel of its place, so that a copy's outline covers its grid within a
// pixel of where drawing them puts them.
class CopyPictures {
public:
    CopyPictures() = default;
    ~CopyPictures();
    CopyPictures(const CopyPictures&) = delete;
    CopyPictures& operator=(const CopyPictures&) = delete;

    // Gets the pictures ready for a walk over the tile's copies in the
    // current GL state: copy c of every block is filled with
    // textures[copyTexture[c]] inside the tile's drawing outline
    // (prepareTileDrawingOutline first): a texture of one colour through the
    // stencil, which fills the pixels the cached fill list fills without
    // the list, one that shows an image from that list (compiled when first
    // needed), and outlined when `outlined`.  False when pictures cannot give the
    // drawing's picture here: then the copies must be drawn.
    bool prepare(CHeeschBase* tile, const unsigned int textures[], const int copyTexture[],
                 bool outlined);
    // The same for the grid under the copies: each copy's vertex polygon as
    // drawTessellationPolyGrid draws it (dashed or solid, in the edge colours
    // or black, the fraction t of each edge).
    bool prepareGrid(CHeeschBase* tile, bool edgeColours, bool dashed, float t);
    // Lays the picture of copy c of the block at blockOffset (a lattice
    // translation) when the walk ends: copies are laid in the order of
    // these calls, each picture drawn first when it is not up to date.
    void lay(int c, const TilePoint& blockOffset);
    // Ends a walk: lays the copies, and restores the state changed.
    void finish();
    // How many pictures were drawn since the program started (for tests).
    unsigned long picturesDrawn() const { return m_drawn; }
    // How many of those were drawn again only where the outline moved.
    unsigned long picturesDrawnInParts() const { return m_drawnInParts; }
    // How many parts those drew again, all told.
    unsigned long partsDrawn() const { return m_partsDrawn; }
    // Forgets every picture, so that the next walk draws them afresh.
    void invalidate();
    // Lays every picture as its whole rectangle, as a polygon cannot
    // (tests compare the two).
    void layWholeRectangles(bool on) { m_wholeRectangles = on; }

private:
    static const int kCopies = 18;
    struct Key {
        const CHeeschBase* tile = nullptr;
        bool grid = false;
        unsigned long outline = 0, art = 0;
        unsigned int texture = 0;
        bool white = false;  // filled in white, laid tinted (shareWhitePicture)
        bool outlined = false, edgeColours = false, dashed = false;
        float t = 0;
        float thickness = 0, border[3] = {0, 0, 0};
        float edgeColour[7][3] = {};
        float vertex[7][2] = {};
        int edges = 0;
        int envMode = 0;
        float colour[4] = {0, 0, 0, 0};
        bool lineSmooth = false, pointSmooth = false;
        float mapping[4] = {0, 0, 0, 0};  // pixels = mapping[0] x + mapping[1], ... y
        float translation[2] = {0, 0};    // the model-view matrix's
        float matrix[16] = {};            // the copy's
        bool operator==(const Key& o) const;
    };
    // The most sides a copy's picture is laid within.
    static constexpr int kLaidDirections = 12;
    // At most one corner more than the rectangle's four for each side.
    static constexpr int kMaxLaidCorners = 4 + kLaidDirections;
    struct Picture {
        int width = 0, height = 0;     // in texels
        int scale = 1;                 // texels across a window pixel
        float rect[4] = {0, 0, 0, 0};  // its world rectangle in block 0
        int cell = -1;                 // its cell of the shared texture
        bool valid = false;
        Key key;
        // The convex polygon it is laid as (world, as rect), with each
        // corner's place in the rectangle (0 to 1 across, 0 to 1 up); no
        // corners lays the whole rectangle.
        int corners = 0;
        float corner[kMaxLaidCorners][2] = {};
        float cornerAt[kMaxLaidCorners][2] = {};
        int triangle[kMaxLaidCorners - 2][3] = {};  // corners - 2 triangles of the polygon
    };
    // A copy to lay: its picture, the copy and its block's lattice offset.
    struct Laid {
        int slot = 0;
        int copy = 0;
        TilePoint blockOffset{0, 0};
    };
    bool prepareKey(CHeeschBase* tile, Key& key);
    // The texels of the picture a key shows: its world rectangle, its
    // scale (texels across a window pixel) and its size; false when it is
    // too large for a picture or shows nothing.
    bool measure(const Key& key, float rect[4], int& scale, int& width, int& height) const;
    // The map from a laid copy's picture's world to the window's
    // model-view-free world (x' = m[0] x + m[2] y + m[4], y' = m[1] x +
    // m[3] y + m[5]), for a picture of that scale.
    void placeLaid(const Laid& laid, int scale, float m[6]) const;
    // Gives every laid picture a cell of the shared texture large enough
    // for it (pictures whose cell changed are no longer valid); false when
    // no texture can hold them.
    bool placePictures(const std::vector<int>& slots, const int size[][2]);
    // Gives every drawn pixel of the picture just drawn in colour full
    // alpha: the pixels marked in the stencil buffer while it was drawn.
    bool beginMarkingDrawnPixels();
    void endMarkingDrawnPixels();
    // Makes copy c's key that of the white picture, with the copy's tint,
    // where laying it tinted gives the picture of the copy's colour.
    void shareWhitePicture(Key& key, int c);
    void sortCopies(CHeeschBase* tile, const Key& key, const unsigned int textures[],
                    const int copyTexture[]);
    // A part of a picture to draw again: a texel rectangle of its cell (x,
    // y, width, height) and the tile's box whose outline reaches into it.
    struct Part {
        int scissor[4] = {0, 0, 0, 0};
        float box[4] = {0, 0, 0, 0};
    };
    // The parts of the picture, as it stands, where the key's drawing
    // differs from the one drawn there: where the drawing outline changed
    // since the pictures were last drawn, when nothing else did (none when
    // the outline was made again the same).  False when the whole picture
    // must be drawn.
    bool changedParts(const Picture& picture, const Key& key, const float rect[4], int scale,
                      int width, int height, std::vector<Part>& parts) const;
    // Draws the picture, or only the parts given (the rest of it stands).
    void draw(Picture& picture, const Key& key, const float rect[4], int scale, int width,
              int height, const std::vector<Part>* parts = nullptr);
    // The polygon the picture just drawn of a copy is laid as: every texel
    // it can have drawn (CopyPictures.cpp), within its rectangle.
    void measureLaidPolygon(Picture& picture, const Key& key) const;
    // Keeps the drawing outline as the pictures are drawn from it now, in
    // the view's mapping (Key::mapping).
    void rememberDrawnOutline(const float mapping[4]);
    void layAll();

    // Copy pictures in [0, 18), grid pictures in [18, 36).
    Picture m_pictures[2 * kCopies];
    Key m_wanted[kCopies];
    int m_kind[kCopies] = {};     // the copy of block 0 whose place a copy's picture has
    int m_picture[kCopies] = {};  // the picture copy c lays
    bool m_turned[kCopies] = {};  // copy c's picture is laid through its whole matrix
    bool m_tinted[kCopies] = {};  // copy c lays the white picture in m_tint[c]
    unsigned char m_tint[kCopies][3] = {};
    float m_matrix[kCopies][16] = {};  // copy c's matrix
    float m_place[kCopies][2] = {};  // copy c's translation in block 0
    bool m_grid = false;
    float m_translation[2] = {0, 0};
    int m_savedEnvMode = 0;
    int m_savedTexture = 0;
    unsigned int m_framebuffer = 0;
    unsigned int m_stencil = 0;  // the framebuffer's stencil, as large as the shared texture
    int m_stencilSize[2] = {0, 0};
    // The shared texture: m_cellCount cells of m_cellSize in rows of
    // m_columns, a gap of clear texels between them.
    unsigned int m_atlas = 0;
    int m_atlasSize[2] = {0, 0};
    int m_cellSize[2] = {0, 0};
    int m_columns = 0, m_cellCount = 0;
    std::vector<Laid> m_laid;
    // The drawing outline the pictures were last drawn from, with where each
    // edge's points begin, and its generation (0 none).
    std::vector<TilePoint> m_drawnOutline;
    std::vector<int> m_drawnEdgeStart;
    unsigned long m_drawnOutlineGeneration = 0;
    float m_drawnMapping[4] = {0, 0, 0, 0};
    std::vector<Part> m_parts;
    // A corner of a laid copy: where it lies, its texel, its tint (white
    // leaves the texels as they are).
    struct LaidVertex {
        float x = 0, y = 0, s = 0, t = 0;
        unsigned char colour[4] = {255, 255, 255, 255};
    };
    std::vector<LaidVertex> m_laidVertices;
    // measureLaidPolygon's room: the outline's convex hull and its sides.
    mutable std::vector<std::array<double, 2>> m_hull;
    mutable LaidPolygonRoom m_laidRoom;
    unsigned long m_drawn = 0, m_drawnInParts = 0, m_partsDrawn = 0;
    bool m_laying = false;
    bool m_wholeRectangles = false;
};

// The pictures of the design screen's tessellation.
CopyPictures& sharedCopyPictures();

// What is drawn over the copies of a still picture (the key tile's edges and
// point markers), kept as a picture of the window pixels it covers and laid
// again while it shows the same.  `content` sums up everything the drawing
// shows (the caller's hash of the records, colours and sizes it draws);
// together with the view's mapping and the drawing state it decides whether
// the picture holds.  A drawing that changes from frame to frame (a drag) is
// drawn directly; one that shows the same as in the frame before is drawn
// once into the picture (with a depth buffer, as the window has) and laid
// from then on, pixel for pixel where it was drawn.
//
// A drawing may also name the points it is drawn through (`places`, world
// units) apart from `content`: the picture then holds while each of them
// lies within kPlaceDriftPixels on the screen of where it lay when the
// picture was drawn.  A drag recomputes points it does not move (a point
// found again as the midpoint of two that moved) a rounding error away,
// and those would otherwise draw their markers again in every frame.  Each
// place is compared with the one the picture was drawn from, not with the
// last frame's, so a drift that goes on never adds up past the tolerance.
class KeptPicture {
public:
    KeptPicture() = default;
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Draws or lays what draw() draws within the world rectangle x0..x1,
    // y0..y1 (grown by marginPixels on the screen), through the `count`
    // places given.  With whileChanging, that draws the same pixels on the
    // window, whatever the picture is not laid for is drawn by it instead,
    // and draw() only draws the picture.
    void show(uint64_t content, float x0, float y0, float x1, float y1, int marginPixels,
              const std::function<void()>& draw, const TilePoint* places = nullptr,
              size_t count = 0, const std::function<void()>* whileChanging = nullptr);
    // Lays the picture in the current state, as show() lays it, while it
    // is kept (false when it is not): for a drawing into another picture
    // of the same view, made just after show() showed this one for the
    // same content.
    bool layKept();
    // Pictures drawn (to be laid), and drawings made straight on the
    // target while what they show changed from frame to frame.
    unsigned long picturesDrawn() const { return m_drawn; }
    unsigned long drawnDirectly() const { return m_direct; }
    void invalidate() { m_valid = false; }

private:
    bool drawPicture(const std::function<void()>& draw);
    // Whether every place lies within kPlaceDriftPixels of its kept one on
    // the screen (a and c the view's pixels per world unit across and up).
    static bool placesHold(const std::vector<TilePoint>& kept, const TilePoint* places,
                           size_t count, double a, double c);
    uint64_t m_key = 0, m_lastKey = 0;
    // The places the picture was drawn through, and those of the last
    // drawing made straight on the target.
    std::vector<TilePoint> m_places, m_lastPlaces;
    bool m_valid = false;
    unsigned int m_texture = 0, m_depth = 0, m_framebuffer = 0;
    int m_width = 0, m_height = 0;
    float m_rect[4] = {0, 0, 0, 0};
    unsigned long m_drawn = 0, m_direct = 0;
};

// Where a copy's picture is laid so that its texels land on whole pixels:
// the translation t (the copy matrix's own plus its block's, world units)
// moved by less than a pixel.  That holds for copies whose matrix m (column-
// major 4 x 4) only moves, turns by quarter turns or reflects about an axis
// or a diagonal (on square pixels); those lay the very pixels of the picture,
// and their grid lines move with them.  Other copies keep t.  mapping is
// the view's (window x = mapping[0] (x + translation[0]) + mapping[1], y
// likewise with [2], [3]), translation the model-view's.
TilePoint alignedCopyTranslation(const float m[16], const TilePoint& t, const float mapping[4],
                                 const float translation[2]);

// Binds the texture and gives it room for w x h RGBA pixels (from pixels,
// or undefined when null), sampled nearest and clamped: a picture laid
// texel on pixel.
void allocatePictureTexture(unsigned int texture, int w, int h, const void* pixels = nullptr);

// Draws what draw() draws twice over the same pixels of the picture being
// drawn: its colours (alpha left alone), then each of those pixels at full
// alpha whatever its colour, the mark a picture is laid by with the alpha
// test.  Both passes start from the current colour, line width and point
// size, which are left as they were.
void drawColoursThenAlphaMarks(const std::function<void()>& draw);

// Whether what is drawn now writes its own colours into the pixels it
// covers, whatever the target shows there: no blending, logic op, alpha,
// depth, stencil or scissor test, texture, generated texture coordinates,
// polygon stipple or face culling in use, and every colour channel written.
bool drawsOwnPixels();

// Lays window rectangle r (x, y of its lower left pixel, width, height) from
// a picture texture that covers window rectangle `picture` (the same
// form), texel on pixel, over what the window shows there; with onlyDrawn
// only the texels whose alpha is above one half.  A textured quad joins the
// frame's drawing, where a blit would make a software renderer finish the
// frame first.  The caller's state is kept.
void layPictureOnWindow(unsigned int texture, const int picture[4], const int r[4], bool onlyDrawn);
// The same for `count` rectangles of that form, four ints each, in one run
// of quads: the parts of a picture that hold what it shows.
void layPictureOnWindow(unsigned int texture, const int picture[4], const int* rects, size_t count,
                        bool onlyDrawn);

// The mapping of a 2D orthographic projection P (column-major) and viewport
// vp to window pixels: window x = map[0] x + map[1], y = map[2] y + map[3]
// for eye x and y.  Worked in T, as the pictures' keys and layouts keep it.
template <typename T>
void orthographicPixelMapping(const float P[16], const int vp[4], T map[4]) {
    map[0] = P[0] * vp[2] / T(2);
    map[1] = vp[0] + (P[12] + 1) * vp[2] / T(2);
    map[2] = P[5] * vp[3] / T(2);
    map[3] = vp[1] + (P[13] + 1) * vp[3] / T(2);
}

// Kept pictures laid one after another, as the drawings they keep follow
// one another: a long run of markers kept in parts, so that when a point
// moves only the part that shows it is drawn again, and the others are laid
// as they were.  Each part is a KeptPicture of its own.
class KeptPictureRun {
public:
    KeptPictureRun() = default;
    KeptPictureRun(const KeptPictureRun&) = delete;
    KeptPictureRun& operator=(const KeptPictureRun&) = delete;

    // Part i, made on first use.
    KeptPicture& part(int i);
    unsigned long picturesDrawn() const;
    unsigned long drawnDirectly() const;
    void invalidate();

private:
    std::vector<std::unique_ptr<KeptPicture>> m_parts;
};

// Adds the bytes to a running 64-bit FNV-1a hash.
uint64_t hashBytes(uint64_t hash, const void* bytes, size_t count);
// Adds the view a drawing is made in to the hash: the projection P, the
// model-view M and the viewport vp given (as read from GL), and the line
// and point widths and smoothing now set.
uint64_t hashDrawingView(uint64_t hash, const float P[16], const float M[16], const int vp[4]);

// The picture of the design screen's key tile edges (under its markers).
KeptPicture& sharedMarkerPicture();
// The pictures of the design screen's key tile point markers, in parts.
KeptPictureRun& sharedMarkerPictures();
