// paintBucketTool: a region of the tile's 512 x 512 picture filled in the
// paint colour, kept as a one-bit mask (rows of 64 bytes, row 0 at the top,
// the leftmost pixel in each byte's most significant bit).
//
// Record extras after the base record: "%d %d\n" the mask size, always
// "512 512"; the mask as packed text without inner line ends (from version
// 14; before it 32,768 raw hexadecimal pairs); "\n".  The reader requires
// that size and exactly 32,768 mask bytes.
//
// A bucket made from a picture floods that picture (512 x 512 pixels of
// four bytes, blue-green-red-alpha, row 0 = world y 1) from the clicked
// pixel with floodFillBitmap, writing the paint colour into the picture, so
// that a later fill sees the earlier ones; the mask keeps what it filled.
//
// selectionRectTool: the dashed rectangle kept aside for screen grabs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/CDrawTool.h"

class CToolStack;

// The side of the picture a fill works on.
constexpr int kFillPictureSide = 512;

// A scanline seed fill of the 512 x 512 picture of 32-bit pixels (compared
// as whole values, alpha included) from column seedX, row seedY: every pixel
// connected (4-neighbours) to the seed that holds the seed's value gets
// newValue and its bit set in the mask (64 bytes a row, most significant bit
// leftmost; null for none).  Nothing for a seed outside the picture or
// already of newValue.  Answers the number of pixels filled.  The fill
// always finishes: its span stack is sized for the worst picture, allocated
// once on the first fill; a fill allocates nothing.
int floodFillBitmap(int seedX, int seedY, uint32_t newValue, uint8_t* pixels, uint8_t* mask);
// The picture's pixel value of an RGB colour (0..1): opaque, each channel
// int(channel x 255), in the blue-green-red-alpha byte order.
uint32_t fillPixelValue(const float rgb[3]);
// The picture a fill floods, from the same boundary drawn twice on two
// different opaque backgrounds (`pixelCount` pixels of four bytes each): a
// pixel that reads the same in both is drawn and keeps its value; one that
// differs shows the background and becomes kFillBackgroundValue.  That value
// is transparent, so no paint colour (always opaque) equals it and no drawn
// colour merges with the background, whatever the paint colour is.
constexpr uint32_t kFillBackgroundValue = 0;
void markFillBackground(const uint8_t* onFirst, const uint8_t* onSecond, uint8_t* out,
                        size_t pixelCount);
// Which pixels of the 512 x 512 picture (row 0 = world y 1) have their
// centre inside the closed outline (tile units), by parity: the pixels a
// fill clipped to that outline keeps.  One byte a pixel, 1 inside.
std::vector<uint8_t> fillPixelsInside(const std::vector<TilePoint>& outline);
// Every pixel of the picture whose centre lies outside the tile's key
// outline takes a value unlike the pixel at (seedX, seedY), so that a fill
// from there stops at the tile's edge, not a pixel short of it at an outline
// drawn into the picture: the fill reaches every pixel the clip to the tile
// keeps, and no rim of the colour before it is left along the edge.
void boundFillByTile(uint8_t* pixels, CHeeschBase* tile, int seedX, int seedY);
// The key outline of the tile a fill is clipped to (the smoothed display outline).
std::vector<TilePoint> fillClipOutline(CHeeschBase* tile);
// Pours live tool `index` of the stack, a fill, again from its own point
// over `picture` (the art under it as it now stands, as a fill is poured
// over); when it comes out otherwise than it is, the new fill replaces it
// within the stack's last change (a move, resize, recolour, restacking or
// removal: CToolStack::replaceInLastChange), clipped to the tile as the old
// one was.  Answers whether it was replaced; nothing for a tool that is no
// fill with a mask.
bool pourFillAgain(CToolStack& stack, int index, uint8_t* picture, CHeeschBase* tile);
// A filled polygon, in the current colour, through the n points of the circle
// at angles k x (360 / n) degrees (360 / n a whole number), k = 0..n-1.
void drawDisc(float cx, float cy, float r, int n);

class paintBucketTool : public CDrawTool {
public:
    static constexpr int kMaskSide = 512;
    static constexpr size_t kMaskBytes = (size_t)kMaskSide * kMaskSide / 8;

    // A bucket without a mask (the form a reader fills from the record);
    // the mask's sides are both `height`.
    paintBucketTool(float x, float y, const float rgb[3], int width, int height);
    // The fill of `image` (a 512 x 512 picture, changed by the fill; null
    // for none, which makes a bucket without a mask) from the world point
    // (x, y) in the colour: column int(height x), row int((1 - y) height).
    paintBucketTool(float x, float y, const float rgb[3], int width, int height, uint8_t* image);

    bool isBiggerThan(float size) override;
    // The box of the mask's set bits; an empty mask gives the inverted box
    // from (1, 0) to (0, 1); nothing without a mask.
    void updateBoundingBox() override;
    // The mask over the unit square (row 0 at the top) in the current colour.
    void drawShape() override;
    // The fill revealed as a disc growing from the clicked point: radius t
    // times the distance to the unit square's farthest corner, through the
    // stencil buffer.  The pen point is the clicked point.
    void drawPartial(float t, float* endOut) override;
    void drawIcon(float x, float y, float w, float h) override;
    // The fill is drawn inside the tile's outline only, until resetClip.
    void clipToTile(CHeeschBase* tile) override;
    void resetClip() override { m_clip.clear(); }
    bool isClipped() const { return !m_clip.empty(); }
    // The fill's border (inside the clip when there is one), each closed
    // run of pixel sides a path through the matrix in the colour: what a
    // cutter engraves of the fill.
    void addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                        const float altColour[3]) override;
    void addPenRunsToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                               const float altColour[3]) override;
    // The fill's border as closed loops of pixel corners in tile units.
    std::vector<std::vector<TilePoint>> outlineLoops() const;
    // The radius of the revealed disc at fraction t.
    float revealRadius(float t) const;

    // The fill's border loops (inside the clip when there is one) as one
    // path filled in the stroke text given, else in the fill's colour,
    // grown by a pixel of the mask.
    void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                  float strokeWidth) override;
    void writeTool(FILE* file) override;
    bool readTool(FILE* file, int version) override;

    bool hasMask() const { return !m_mask.empty(); }
    // No mask, or a mask without a set bit: the fill coloured nothing.
    bool isEmpty() const;
    const std::vector<uint8_t>& getMask() const { return m_mask; }
    // A mask of kMaskBytes bytes (other sizes are refused); the box follows it.
    bool setMask(const std::vector<uint8_t>& mask);
    int getMaskWidth() const { return m_width; }
    int getMaskHeight() const { return m_height; }

protected:
    // The fill in its own colour, no line.
    unsigned shownParts() const override { return kOwnColourFill; }

private:
    // The mask as an alpha texture, made on first need in the context that
    // draws; a copied tool makes its own.
    struct MaskTexture {
        unsigned int name = 0;
        std::vector<uint8_t> madeFrom;
        MaskTexture() = default;
        MaskTexture(const MaskTexture&) {}
        MaskTexture& operator=(const MaskTexture&) { return *this; }
        ~MaskTexture();
    };
    unsigned int maskTexture();
    void addOutlineEdges(CEdgeLists* lists, const Matrix3x3 m, const float colour[3]);

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_mask;
    MaskTexture m_texture;
    // The tile's outline the fill is clipped to; empty for none.
    std::vector<TilePoint> m_clip;
};

class selectionRectTool : public CDrawTool {
public:
    selectionRectTool(float x, float y, const float rgb[3], float width, bool constrain,
                      bool fromCentre);
    // rectFromDrag's rectangle, white under a black 0x0F0F dash.
    void drawShape() override;
};
