/*
 * Flood fills a picture of the drawing from a seed point and keeps the result as a one-bit mask,
 * which the paint bucket then draws, exports and stores. The mask is the source for everything
 * else: a texture for the screen, border loops for SVG and edge lists, packed hexadecimal text for
 * the file. A tile's outline, when one was taken, clips the drawing and the loops but leaves the
 * mask as it is. A fill can be poured again over a newer picture from the same seed and colour,
 * replacing the tool on the stack when its mask changes. The dashed selection rectangle is drawn
 * here too.
 */
#include "tools/PaintBucketTool.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "draw/DrawDiscs.h"
#include "draw/SvgElements.h"
#include "draw/TextHelpers.h"
#include "geometry/CEdgesList.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/PackedPixels.h"
#include "tools/ToolFactory.h"
#include "draw/DrawShapes.h"

namespace {

int hexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The early form: two hexadecimal digits per byte, nothing between them.
bool readRawHexMask(FILE* file, std::vector<uint8_t>& out) {
    // The caller's vector size sets how many bytes are read. The end of the file also gives a
    // negative digit, so a short mask fails here like a bad character.
    for (uint8_t& b : out) {
        const int hi = hexValue(std::getc(file));
        const int lo = hexValue(std::getc(file));
        if (hi < 0 || lo < 0) return false;
        b = (uint8_t)(hi * 16 + lo);
    }
    return true;
}

const int kSide = kFillPictureSide;

// The pixels xl to xr of row y, both included, whose neighbours in row y + dy are still to be
// examined. The picture's side must fit in 16 bits.
struct FillSpan {
    int16_t y, xl, xr, dy;
};

// Every filled run pushes at most three spans and holds at least one pixel,
// so a fill of the whole picture never needs more than this.
const size_t kMaxSpans = 3 * (size_t)kSide * kSide + 2;

// Allocated on first use and kept for later fills. Calls share this one buffer, so two fills must
// not run at the same time.
FillSpan* spanStack() {
    static std::unique_ptr<FillSpan[]> stack(new FillSpan[kMaxSpans]);
    return stack.get();
}

// Copied rather than read through a cast pointer, since a byte buffer need not be aligned for 32
// bits. The value has the machine's byte order, as fillPixelValue's has, so the two can be
// compared.
inline uint32_t pixelAt(const uint8_t* pixels, int x, int y) {
    uint32_t v;
    std::memcpy(&v, pixels + ((size_t)y * kSide + x) * 4, 4);
    return v;
}

}  // namespace

// The bytes stand in the order blue, green, red, alpha, and fractions are cut off: (1, 0.5, 0)
// gives 0, 127, 255, 255. Components must lie in 0 to 1 to fit a byte.
uint32_t fillPixelValue(const float rgb[3]) {
    const uint8_t bytes[4] = {(uint8_t)(int)(rgb[2] * 255), (uint8_t)(int)(rgb[1] * 255),
                              (uint8_t)(int)(rgb[0] * 255), 255};
    uint32_t v;
    std::memcpy(&v, bytes, 4);
    return v;
}

// A span fill over pixels that touch by their sides and equal the seed exactly. Filled pixels are
// overwritten in the picture, which is also how the fill knows where it has been. Mask bits are
// only added, so the caller clears the mask first. Returns the number of pixels filled.
int floodFillBitmap(int seedX, int seedY, uint32_t newValue, uint8_t* pixels, uint8_t* mask) {
    if (!pixels || seedX < 0 || seedX >= kSide || seedY < 0 || seedY >= kSide) return 0;
    const uint32_t old = pixelAt(pixels, seedX, seedY);
    // Filling with the same value would leave pixels looking unfilled, and the loop would visit
    // them again without end.
    if (old == newValue) return 0;
    FillSpan* stack = spanStack();
    size_t top = 0;
    int filled = 0;
    auto push = [&](int y, int xl, int xr, int dy) {
        if (y + dy < 0 || y + dy >= kSide || top >= kMaxSpans) return;
        stack[top++] = FillSpan{(int16_t)y, (int16_t)xl, (int16_t)xr, (int16_t)dy};
    };
    auto isOld = [&](int x, int y) { return pixelAt(pixels, x, y) == old; };
    auto set = [&](int x, int y) {
        std::memcpy(pixels + ((size_t)y * kSide + x) * 4, &newValue, 4);
        // The leftmost pixel is the highest bit: x = 10 sets bit 0x20 of the row's byte 1.
        if (mask) mask[(size_t)y * (kSide / 8) + x / 8] |= (uint8_t)(0x80 >> (x % 8));
        filled++;
    };
    // The second span is popped first and looks back from the row below, so the seed's own row is
    // filled first; the other then carries on into the row after it. For a seed in the last row
    // push drops the first span.
    push(seedY, seedX, seedX, 1);
    push(seedY + 1, seedX, seedX, -1);
    while (top > 0) {
        const FillSpan s = stack[--top];
        const int y = s.y + s.dy, x1 = s.xl, x2 = s.xr, dy = s.dy;
        int x = x1;
        for (; x >= 0 && isOld(x, y); x--) set(x, y);
        int l;
        bool inRun = x < x1;
        if (inRun) {
            l = x + 1;
            // The run reaches further left than the span it came from, so the part sticking out
            // must also look back. From a span 5 to 9, a run starting at 3 pushes 3 to 4 in the
            // opposite direction.
            if (l < x1) push(y, l, x1 - 1, -dy);
            x = x1 + 1;
        } else {
            l = x1;
        }
        for (;;) {
            if (inRun) {
                for (; x < kSide && isOld(x, y); x++) set(x, y);
                push(y, l, x - 1, dy);
                // The same on the right: from a span 5 to 9, a run ending at 12 leaves x at 13 and
                // pushes 10 to 12 backwards.
                if (x > x2 + 1) push(y, x2 + 1, x - 1, -dy);
            }
            // The pixel at x is known not to match, or lies past the edge, so the search for
            // another run under the span starts one further on.
            for (x++; x <= x2 && !isOld(x, y); x++) {
            }
            l = x;
            if (x > x2) break;
            inRun = true;
        }
    }
    return filled;
}

// Given one scene drawn over two different backgrounds, a pixel that differs let the background
// through and gets the background value; one that is equal in all four bytes is kept.
void markFillBackground(const uint8_t* onFirst, const uint8_t* onSecond, uint8_t* out,
                        size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; i++) {
        const size_t at = i * 4;
        if (std::memcmp(onFirst + at, onSecond + at, 4) == 0)
            std::memcpy(out + at, onFirst + at, 4);
        else
            std::memcpy(out + at, &kFillBackgroundValue, 4);
    }
}

// One byte per pixel, 1 inside and 0 outside by the even-odd rule, row 0 being the top row at y =
// 1. The outline is closed from its last point to its first.
std::vector<uint8_t> fillPixelsInside(const std::vector<TilePoint>& outline) {
    const int n = kSide;
    std::vector<uint8_t> inside((size_t)n * n, 0);
    if (outline.size() < 3) return inside;
    // Each row keeps the spans between the outline's crossings of the row's
    // centre line.  Each edge is met only by the rows its height spans (and
    // one more each way for rounding), not by every row: a drag on the art
    // screen measures the tile's outline of thousands of edges every frame.
    std::vector<std::vector<float>> crossings((size_t)n);
    const size_t count = outline.size();
    for (size_t k = 0; k < count; k++) {
        const TilePoint& a = outline[k];
        const TilePoint& b = outline[(k + 1) % count];
        // The rows r whose centre line y = 1 - (r + 0.5) / n lies between
        // the edge's ends lie between these two.
        const float first = (1 - std::max(a.v, b.v)) * n - 0.5f, last = (1 - std::min(a.v, b.v)) * n - 0.5f;
        if (!(last >= -1 && first <= n)) continue;
        // Limits are applied before the casts, as a float outside int's range cannot be converted.
        // For n = 512, an edge from y = 0.75 to 0.5 gives first = 127.5 and last = 255.5, so rows
        // 126 to 256 are tried and 128 to 255 cross it.
        const int r0 = first <= 1 ? 0 : (int)first - 1;
        const int r1 = last >= n - 2 ? n - 1 : (int)last + 1;
        for (int r = r0; r <= r1; r++) {
            const float y = 1 - (r + 0.5f) / n;
            // One strict comparison for both ends counts a corner lying on the centre line once
            // where the outline passes through it. It also leaves out level edges, whose height of
            // 0 would be divided by.
            if ((a.v > y) != (b.v > y))
                crossings[(size_t)r].push_back(a.h + (y - a.v) * (b.h - a.h) / (b.v - a.v));
        }
    }
    for (int r = 0; r < n; r++) {
        std::vector<float>& xs = crossings[(size_t)r];
        std::sort(xs.begin(), xs.end());
        // The crossings left of each pixel centre, counted as the row is walked.
        size_t left = 0;
        for (int c = 0; c < n; c++) {
            const float x = (c + 0.5f) / n;
            while (left < xs.size() && xs[left] < x) left++;
            // With crossings at 0.2 and 0.6, a centre at 0.4 has one to its left and is inside;
            // one at 0.7 has two and is outside.
            inside[(size_t)r * n + c] = left % 2 == 1;
        }
    }
    return inside;
}

std::vector<TilePoint> fillClipOutline(CHeeschBase* tile) {
    std::vector<TilePoint> outline;
    if (!tile) return outline;
    const int most = MAX_TILE_EDGES * MAX_POINTS;
    outline.resize((size_t)most);
    // Cut down to the number of points delivered; a negative count gives an empty outline.
    outline.resize((size_t)std::max(0, tile->getDisplayOutline(true, outline.data(), most)));
    return outline;
}

// Paints the pixels outside the tile with a value unlike the seed's, so that a later fill from
// that seed stops at the outline. It must run before floodFillBitmap, on the same picture and with
// the same seed pixel.
void boundFillByTile(uint8_t* pixels, CHeeschBase* tile, int seedX, int seedY) {
    if (!pixels || !tile || seedX < 0 || seedX >= kSide || seedY < 0 || seedY >= kSide) return;
    const std::vector<TilePoint> outline = fillClipOutline(tile);
    if (outline.size() < 3) return;
    const std::vector<uint8_t> inside = fillPixelsInside(outline);
    // The complement differs from the seed's value in every bit, so it can never match it.
    const uint32_t bound = ~pixelAt(pixels, seedX, seedY);
    for (size_t i = 0; i < inside.size(); i++)
        if (!inside[i]) std::memcpy(pixels + i * 4, &bound, 4);
}

void drawDisc(float cx, float cy, float r, int n) {
    TilePoint points[kMaxDiscSegments];
    const int count = outlinedDiscPoints(cx, cy, r, n, points);
    if (count < 1) return;
    glBegin(GL_POLYGON);
    for (int i = 0; i < count; i++) glVertex2f(points[i].h, points[i].v);
    glEnd();
}

// Makes a bucket without a mask; it draws nothing until setMask or readTool supplies one.
paintBucketTool::paintBucketTool(float x, float y, const float rgb[3], int, int height)
    : CDrawTool(x, y, rgb, 1.0f, false, false), m_width(height), m_height(height) {
    m_type = kPaintBucketToolType;
    m_bSelected = 0;
    m_bRaster = 1;
}

// Pours the fill into the image, which is changed by it. The image must have the side
// floodFillBitmap works with, four bytes a pixel.
paintBucketTool::paintBucketTool(float x, float y, const float rgb[3], int width, int height,
                                 uint8_t* image)
    : paintBucketTool(x, y, rgb, width, height) {
    if (image) {
        m_mask.assign(kMaskBytes, 0);
        // Picture rows run down from y = 1: with a height of 512, the point (0.5, 0.75) is column
        // 256, row 128. A seed outside the picture leaves the mask all zero, which isEmpty
        // reports.
        floodFillBitmap((int)(height * x), (int)((1 - y) * height), fillPixelValue(rgb), image,
                        m_mask.data());
        m_width = m_height = kMaskSide;
    }
    updateBoundingBox();
}

bool paintBucketTool::isBiggerThan(float) { return true; }

// Also true when there is no mask at all, since none_of holds for an empty range.
bool paintBucketTool::isEmpty() const {
    return std::none_of(m_mask.begin(), m_mask.end(), [](uint8_t b) { return b != 0; });
}

// The box comes from the outermost set pixels, not from a drag. Columns 128 to 255 give x from
// 0.25 to 255/512, and a top row of 128 gives y = 0.75. Without a mask the box stays as it was.
void paintBucketTool::updateBoundingBox() {
    if (m_mask.empty()) return;
    const int rowBytes = kMaskSide / 8;
    int c0 = kMaskSide, c1 = 0, r0 = kMaskSide, r1 = 0;
    for (int r = 0; r < kMaskSide; r++) {
        const uint8_t* row = m_mask.data() + (size_t)r * rowBytes;
        for (int b = 0; b < rowBytes; b++) {
            if (!row[b]) continue;
            for (int bit = 0; bit < 8; bit++) {
                if (!(row[b] & (0x80 >> bit))) continue;
                const int c = b * 8 + bit;
                c0 = std::min(c0, c);
                c1 = std::max(c1, c);
                r0 = std::min(r0, r);
                r1 = std::max(r1, r);
            }
        }
    }
    const float s = (float)kMaskSide;
    setBox(c0 / s, 1 - r0 / s, c1 / s, 1 - r1 / s);
}

// Deleting needs the GL context that made the texture to be current; a name of 0 means none was
// made.
paintBucketTool::MaskTexture::~MaskTexture() {
    if (name) glDeleteTextures(1, &name);
}

unsigned int paintBucketTool::maskTexture() {
    // Made again only when the mask changed since it was made.
    if (m_texture.name && m_texture.madeFrom == m_mask) return m_texture.name;
    std::vector<uint8_t> alpha((size_t)kMaskSide * kMaskSide, 0);
    // Spreads each mask bit to a whole alpha byte, so unset pixels have alpha 0 and fail
    // drawShape's alpha test.
    for (size_t i = 0; i < alpha.size() && i / 8 < m_mask.size(); i++)
        if (m_mask[i / 8] & (0x80 >> (i % 8))) alpha[i] = 0xFF;
    GLint oldTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
    if (!m_texture.name) glGenTextures(1, &m_texture.name);
    glBindTexture(GL_TEXTURE_2D, m_texture.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The rows are tightly packed bytes, so alignment and row length are set for that; the push
    // keeps the caller's own unpacking settings intact.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, kMaskSide, kMaskSide, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, (GLuint)oldTexture);
    // A full copy of the mask is the key for reuse, so code that changes m_mask need not mark the
    // texture stale.
    m_texture.madeFrom = m_mask;
    return m_texture.name;
}

// Takes a copy of the outline as it is now, so a tile changed later needs another call. A null
// tile removes the clip.
void paintBucketTool::clipToTile(CHeeschBase* tile) { m_clip = fillClipOutline(tile); }

void paintBucketTool::drawShape() {
    if (m_mask.empty()) return;
    // The mask lies on the unit square as a texture whose unset texels the
    // alpha test drops: it takes the placement of the copy it is drawn in
    // (scaled, turned, mirrored), at one texel a pixel where the unit
    // square is 512 pixels wide.
    const unsigned int texture = maskTexture();
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_STENCIL_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Clipped to the tile's outline (a fill may run past it) through the
    // stencil's lowest bit, filled by parity so that any outline clips;
    // not while the stencil is in use already (the replay's reveal).
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (m_clip.size() >= 3 && stencilBits > 0 && !glIsEnabled(GL_STENCIL_TEST)) {
        glEnable(GL_STENCIL_TEST);
        // Limits both the clear and the inversion to the lowest bit, leaving the other stencil
        // bits alone.
        glStencilMask(1);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_ALWAYS, 0, 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // A fan over a hollow outline covers some pixels outside it, but an even number of times.
        // Each triangle flips the bit, so it ends at 1 only where the cover is odd, which is the
        // inside.
        glBegin(GL_TRIANGLE_FAN);
        for (const TilePoint& p : m_clip) glVertex2f(p.h, p.v);
        glEnd();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_EQUAL, 1, 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    // An alpha-only texture leaves the current colour's red, green and blue unchanged, so the
    // caller's glColor decides the fill's colour. That colour's alpha must be above 0.5 to pass
    // the test below.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    // Texel row 0 is the mask's top row, at y = 1.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1), glVertex2f(0, 0);
    glTexCoord2f(1, 1), glVertex2f(1, 0);
    glTexCoord2f(1, 0), glVertex2f(1, 1);
    glTexCoord2f(0, 0), glVertex2f(0, 1);
    glEnd();
    glPopAttrib();
}

// Traces the borders of the set pixels as closed loops on the unit square. Holes become loops of
// their own, running the other way round from outer borders.
std::vector<std::vector<TilePoint>> paintBucketTool::outlineLoops() const {
    std::vector<std::vector<TilePoint>> loops;
    if (m_mask.size() != kMaskBytes) return loops;
    const int n = kMaskSide;
    std::vector<uint8_t> set((size_t)n * n, 0);
    for (size_t i = 0; i < set.size(); i++) set[i] = (m_mask[i / 8] & (0x80 >> (i % 8))) ? 1 : 0;
    // Inside the clip only.
    if (m_clip.size() >= 3) {
        const std::vector<uint8_t> inside = fillPixelsInside(m_clip);
        for (size_t i = 0; i < set.size(); i++) set[i] &= inside[i];
    }
    auto at = [&](int c, int r) { return c >= 0 && r >= 0 && c < n && r < n && set[(size_t)r * n + c]; };
    // The set pixels' sides that face an unset pixel, each directed with
    // the pixel on its right; a corner has at most two sides leaving it.
    const int side = n + 1;
    // Indexed by pixel corner, row * side + column, holding the corner each side leads to or -1.
    // The second slot is for corners where two set pixels touch only diagonally, so that two sides
    // leave the same point.
    std::vector<int> out[2] = {std::vector<int>((size_t)side * side, -1), std::vector<int>((size_t)side * side, -1)};
    auto addSide = [&](int c0, int r0, int c1, int r1) {
        const int from = r0 * side + c0, to = r1 * side + c1;
        out[out[0][from] < 0 ? 0 : 1][from] = to;
    };
    for (int r = 0; r < n; r++)
        for (int c = 0; c < n; c++) {
            if (!at(c, r)) continue;
            if (!at(c, r - 1)) addSide(c, r, c + 1, r);
            if (!at(c + 1, r)) addSide(c + 1, r, c + 1, r + 1);
            if (!at(c, r + 1)) addSide(c + 1, r + 1, c, r + 1);
            if (!at(c - 1, r)) addSide(c, r + 1, c, r);
        }
    // With side = 513, corner 515 is column 2 of row 1, so x = 2/512 and y = 1 - 1/512.
    auto corner = [&](int v) { return TilePoint{(float)(v % side) / n, 1 - (float)(v / side) / n}; };
    for (int start = 0; start < side * side; start++) {
        // Following a side clears its entry, so each is used once. As many sides enter a corner as
        // leave it, so a walk comes back to its start; the loop repeats for a corner where a
        // second border begins.
        while (out[0][start] >= 0 || out[1][start] >= 0) {
            std::vector<int> loop;
            int v = start;
            do {
                loop.push_back(v);
                const int k = out[0][v] >= 0 ? 0 : 1;
                const int next = out[k][v];
                out[k][v] = -1;
                v = next;
            } while (v != start && v >= 0);
            // Corners on a straight run are left out.
            std::vector<TilePoint> points;
            const size_t m = loop.size();
            for (size_t i = 0; i < m; i++) {
                const int a = loop[(i + m - 1) % m], b = loop[i], c = loop[(i + 1) % m];
                // Sides are one pixel long, so equal differences mean the same direction. A block
                // of 3 x 1 pixels has 8 sides but keeps only 4 corners.
                const int d1x = b % side - a % side, d1y = b / side - a / side;
                const int d2x = c % side - b % side, d2y = c / side - b / side;
                if (d1x != d2x || d1y != d2y) points.push_back(corner(b));
            }
            if (points.size() >= 3) loops.push_back(std::move(points));
        }
    }
    return loops;
}

// Adds one closed edge per loop, in the colour given or else the lists' current one, and puts the
// current colour back afterwards.
void paintBucketTool::addOutlineEdges(CEdgeLists* lists, const Matrix3x3 m, const float colour[3]) {
    if (!lists) return;
    float r, g, b;
    lists->getCurrentColor(&r, &g, &b);
    if (colour) lists->setCurrentColor(colour[0], colour[1], colour[2]);
    for (const std::vector<TilePoint>& loop : outlineLoops()) {
        const int edge = lists->createNewEdge();
        // Leaves the loop rather than the method, so that the colour is still restored.
        if (edge < 0) break;
        // Goes one past the end to repeat the first point: 4 corners give 5 points.
        for (size_t i = 0; i <= loop.size(); i++) {
            TilePoint p = loop[i % loop.size()];
            transformPoint(m, p);
            lists->AddPointToEdge(p.h, p.v, 0, edge);
        }
    }
    lists->setCurrentColor(r, g, b);
}

void paintBucketTool::writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char*,
                               float) {
    char own[8];
    svgHexColour(m_color, own);
    // The fill stops at the pixels the strokes it met covered on the screen,
    // wider than those strokes are drawn in the file: its border runs a
    // pixel further out, so that no rim of what lies under it shows there.
    const float pixel = std::sqrt(std::fabs(m[0] * m[4] - m[1] * m[3])) / kMaskSide;
    // The scale is the root of the matrix's area factor: 300 each way gives 300 / 512, about 0.59
    // for a pixel. An SVG stroke is centred on its path, so a width of two pixels reaches one
    // pixel outwards.
    writeSvgFilledLoops(file, outlineLoops(), m, strokeColour ? strokeColour : own, 2 * pixel);
}

void paintBucketTool::addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                                     const float*) {
    addOutlineEdges(lists, m, colour);
}

// A fill has no separate pen strokes, so its runs are the same loops addToEdgeLists gives.
void paintBucketTool::addPenRunsToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                                            const float*) {
    addOutlineEdges(lists, m, colour);
}

// At t = 1 the disc reaches the farthest corner of the unit square. From (0.25, 0.5) that is the
// root of 0.75² + 0.5², about 0.90, so t = 0.5 gives 0.45.
float paintBucketTool::revealRadius(float t) const {
    const float dx = std::max(m_p1[0], 1 - m_p1[0]), dy = std::max(m_p1[1], 1 - m_p1[1]);
    return t * std::sqrt(dx * dx + dy * dy);
}

// Shows the part of the fill inside a disc growing from m_p1. The disc goes into the stencil
// alone, then the mask is drawn where the stencil is 1. Afterwards the stencil test is off and the
// colour black, whatever they were before.
void paintBucketTool::drawPartial(float t, float* endOut) {
    if (m_mask.empty()) return;
    if (endOut) {
        endOut[0] = m_p1[0];
        endOut[1] = m_p1[1];
    }
    glEnable(GL_STENCIL_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawDisc(m_p1[0], m_p1[1], revealRadius(t), 36);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColor3fv(m_color);
    // With the stencil test on, drawShape leaves out its tile clip, which would clear the disc
    // from the same bit.
    drawShape();
    glDisable(GL_STENCIL_TEST);
    glColor3f(0, 0, 0);
}

void paintBucketTool::drawIcon(float x, float y, float w, float h) {
    glColor3f(0, 0, 0);
    drawString12("Bucket", x + w / 6, y + h / 2);
}

// Replaces the mask and its box, refusing one of another size. The clip is kept, and the texture
// is renewed at the next drawing.
bool paintBucketTool::setMask(const std::vector<uint8_t>& mask) {
    if (mask.size() != kMaskBytes) return false;
    m_mask = mask;
    m_width = m_height = kMaskSide;
    updateBoundingBox();
    return true;
}

void paintBucketTool::writeTool(FILE* file) {
    CDrawTool::writeTool(file);
    // Every bucket is drawn from a 512 x 512 mask; one without a mask is
    // written as an empty one, which draws the same (nothing).
    std::fprintf(file, "%d %d\n", kMaskSide, kMaskSide);
    const std::vector<uint8_t> empty(m_mask.empty() ? kMaskBytes : 0, 0);
    if (!stuffHexBitsBuffer(file, m_mask.empty() ? empty.data() : m_mask.data(), kMaskBytes,
                            nullptr))
        setToolWriteError("a paint bucket's mask could not be compressed");
    // stuffHexBitsBuffer ends without a line end, and readTool expects one after the digits.
    std::fprintf(file, "\n");
}

bool paintBucketTool::readTool(FILE* file, int version) {
    if (!readBaseRecord(file, version)) return false;
    int w = 0, h = 0;
    if (std::fscanf(file, "%d %d", &w, &h) != 2)
        return setToolReadError("a paint bucket record is cut short before its mask size");
    if (w != kMaskSide || h != kMaskSide)
        return setToolReadError("a paint bucket mask is not 512 x 512 pixels");
    if (!skipLineEnd(file)) return setToolReadError("a paint bucket record has a bad line end");
    std::vector<uint8_t> mask(kMaskBytes, 0);
    // Records before version 14 hold bare digits with no stream length, so the two forms cannot be
    // read by the same routine.
    if (version < 14) {
        if (!readRawHexMask(file, mask))
            return setToolReadError("a paint bucket mask is cut short or holds a non-hex digit");
    } else if (!readPackedBytes(file, kMaskBytes, mask)) {
        return false;
    }
    if (!skipLineEnd(file)) return setToolReadError("a paint bucket record has a bad line end");
    m_width = w;
    m_height = h;
    // The new mask moves in only after the whole record was read, so a failure leaves the old one
    // in place.
    m_mask.swap(mask);
    m_bSelected = 0;
    return true;
}

selectionRectTool::selectionRectTool(float x, float y, const float rgb[3], float width,
                                     bool constrain, bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    m_type = kSelectionRectToolType;
}

void selectionRectTool::drawShape() {
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    const GLboolean smooth = glIsEnabled(GL_LINE_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    // Black dashes over a solid white line stay visible on light and dark drawings alike. The
    // pattern 0x0F0F gives four pixels on and four off.
    glColor3f(1, 1, 1);
    drawRectLoop(x, y, x + w, y + h);
    glColor3f(0, 0, 0);
    glLineWidth(1);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x0F0F);
    drawRectLoop(x, y, x + w, y + h);
    glDisable(GL_LINE_STIPPLE);
    if (smooth) glEnable(GL_LINE_SMOOTH);
}

// Repeats a fill on the given picture, which the pour changes. True only when the tool on the
// stack was replaced; an unchanged mask returns false and leaves the stack as it was.
bool pourFillAgain(CToolStack& stack, int index, uint8_t* picture, CHeeschBase* tile) {
    CDrawTool* tool = stack.getTool(index);
    if (!picture || !tool || tool->getType() != kPaintBucketToolType) return false;
    const paintBucketTool* fill = static_cast<const paintBucketTool*>(tool);
    if (!fill->hasMask()) return false;
    float rgb[3];
    fill->getColor(rgb);
    const paintBucketTool poured(fill->getX1(), fill->getY1(), rgb, kFillPictureSide, kFillPictureSide,
                                 picture);
    if (poured.getMask() == fill->getMask()) return false;
    CDrawTool* copy = stack.copyTool(index);
    paintBucketTool* again =
        copy && copy->getType() == kPaintBucketToolType ? static_cast<paintBucketTool*>(copy) : nullptr;
    // The clip is taken afresh from the tile given, and only when the earlier fill had one.
    if (again && again->setMask(poured.getMask()) && fill->isClipped()) again->clipToTile(tile);
    // The copy belongs to this function until the stack accepts it, so it is deleted here on
    // failure.
    if (!again || !stack.replaceInLastChange(index, again)) {
        delete copy;
        return false;
    }
    return true;
}
