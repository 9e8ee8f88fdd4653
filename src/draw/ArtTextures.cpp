/*
 * Keeps the plane's art as textures: the unit square is read from the back buffer, colour variants
 * of it are mapped in memory, and the images are uploaded, with what each texture holds tracked
 * beside its name and buffer. Mirror-symmetric art is made by drawing texture 0 reflected over
 * that same back buffer and capturing again. A reflection therefore needs an earlier capture in
 * texture 0, and a second one needs the first captured in between. The geometry at the end
 * (clipping, side test, half turn about a line) serves the reflection across a line of any
 * direction. Everything is file-level state and needs the GL context current.
 */
#include "draw/ArtTextures.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "base/Assertion.h"
#include "base/CheckGLError.h"
#include "base/ViewMapping.h"
#include "draw/CTransformColorMaps.h"
#include "draw/DrawSettings.h"
#include "draw/DrawShapes.h"
#include "draw/FrameCapture.h"
#include "draw/TextHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

// Zero until the first capture that succeeds, which makes the names in one go; zero again after
// freeArtTextures.
unsigned int artTextureNames[kArtTextureCount] = {0, 0, 0, 0, 0, 0};
// Borrowed pointers: entry 0 points into readBack, the others at variantBuffers. An entry is null
// while its texture shows no image, even if a buffer for it is still kept.
unsigned char* artTexturePixels[kArtTextureCount] = {nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr};

namespace {

const char* const kSource = "ArtTextures";

// Buffer 0 is the read-back itself; the variants come from the allocator.
// All six are kept from capture to capture (a capture runs on every tick
// while the hues cycle): fresh megabyte buffers and fresh texture images
// would each be cleared and faulted in again every time.
std::vector<uint8_t> readBack;
// Owns the variants' memory. Entry 0 stays null, since texture 0 uses readBack, and a buffer
// outlives a fall in the number of colours, so it is there when the number rises again.
unsigned char* variantBuffers[kArtTextureCount] = {};
// Set by an upload and cleared by dropArtImage and freeArtTextures, so it tells a texture with a
// name from one that has something to show.
bool holdsImage[kArtTextureCount] = {};
// Texture k has its level-0 image allocated; while it holds no image of the
// current capture its base level is 1, which leaves it incomplete, as a
// texture never given an image is.
bool hasStorage[kArtTextureCount] = {};

// Gives null instead of throwing when memory runs out; the capture then makes do with fewer
// variants.
unsigned char* newBuffer(size_t bytes) { return new (std::nothrow) unsigned char[bytes]; }
ArtBufferAllocator allocateBuffer = newBuffer;

// Goes up with every upload, even of equal pixels, so a changed value means that the textures may
// look different, not that they must.
unsigned long artGeneration = 0;

// Needs the name of texture k made and a full image of kArtTextureBytes. Leaves texture k bound,
// so a caller that cares about the binding restores it.
void uploadArtTexture(int k, const unsigned char* pixels) {
    artGeneration++;
    glBindTexture(GL_TEXTURE_2D, artTextureNames[k]);
    // The unpack settings are global GL state that other drawing may have changed; a row length of
    // 0 means that the rows follow each other without gaps.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL's default filter for shrinking reads mipmaps, and only level 0 is supplied here; with the
    // default the texture would be incomplete and would not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Takes back the base level of 1 that dropArtImage may have set; without this the new image
    // would stay hidden.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    if (hasStorage[k]) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kArtTextureSize, kArtTextureSize, GL_BGRA,
                        GL_UNSIGNED_BYTE, pixels);
    } else {
        // Four 8-bit channels named by format, not by count: a driver free
        // to choose their order stores them as the buffers hold them (blue
        // first), and every upload of a drag frame is a plain copy instead
        // of a swap of bytes in every texel.  A texel samples
        // the same either way.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kArtTextureSize, kArtTextureSize, 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, pixels);
        hasStorage[k] = true;
    }
    holdsImage[k] = true;
}

// Texture k shows no image until it is uploaded again; its storage stays.
void dropArtImage(int k) {
    // A texture that never had an image looks no different after a drop, so it leaves the count
    // alone.
    if (holdsImage[k] || hasStorage[k]) artGeneration++;
    if (hasStorage[k]) {
        glBindTexture(GL_TEXTURE_2D, artTextureNames[k]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 1);
    }
    holdsImage[k] = false;
    // Only the borrowed pointer goes; the buffer stays in variantBuffers for the next capture.
    artTexturePixels[k] = nullptr;
}

int clampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

// Null brings back the default. The buffers are released with delete[], so an allocator has to
// return memory from new unsigned char[], or null for a failure. Buffers already held are kept,
// and the new allocator serves only entries still empty.
void setArtBufferAllocator(ArtBufferAllocator allocator) {
    allocateBuffer = allocator ? allocator : newBuffer;
}

unsigned long artTextureGeneration() { return artGeneration; }

void freeArtTextures() {
    artGeneration++;
    bool any = false;
    for (unsigned int name : artTextureNames) any |= name != 0;
    // Deleting ignores names of 0; the test avoids a GL call when no texture was ever made.
    if (any) glDeleteTextures(kArtTextureCount, artTextureNames);
    for (int k = 0; k < kArtTextureCount; k++) {
        artTextureNames[k] = 0;
        holdsImage[k] = false;
        hasStorage[k] = false;
        delete[] variantBuffers[k];
        variantBuffers[k] = nullptr;
        artTexturePixels[k] = nullptr;
    }
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(readBack);
}

// Sends the present bytes of the buffer behind texture k to GL again, for pixels changed in place
// since the capture. Does nothing for an index out of range or a texture without an image, and
// puts the caller's texture binding back.
void reuploadArtTexture(int k) {
    if (k < 0 || k >= kArtTextureCount || !artTextureNames[k] || !artTexturePixels[k]) return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    uploadArtTexture(k, artTexturePixels[k]);
    glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
}

bool artTextureHoldsImage(int k) { return k >= 0 && k < kArtTextureCount && holdsImage[k]; }

// Falls back to the first name when k is out of range, has no name, or names one of the capture's
// textures that holds no image. After a capture of three colours, index 4 of artTextureNames gives
// texture 0. A name that is not among artTextureNames is returned as it is, since nothing is known
// of its image here.
unsigned int artTextureOrFirst(const unsigned int names[], int k) {
    if (!names) return 0;
    if (k <= 0 || k >= kArtTextureCount || names[k] == 0) return names[0];
    for (int j = 0; j < kArtTextureCount; j++)
        if (artTextureNames[j] == names[k] && !holdsImage[j]) return names[0];
    return names[k];
}

// The back buffer must hold the finished art when this is called. Ends with no texture bound, and
// with every texture either showing this capture or dropped.
void captureArtTextures(CHeeschBase* tile, bool restrictToTileBounds, bool withColourVariants,
                        const ArtImagesChange& beforeUpload) {
    // World (0, 1) is the square's top left corner. Pixel rows run downwards from it, so row 0 of
    // the buffers is the top edge of the art.
    int ox = 0, oy = 0;
    worldToPixel(0, 1, &ox, &oy);
    const PixelRect rect{ox, oy, kArtTextureSize, kArtTextureSize};
    int n = tile ? tile->m_numberColors : 1;
    n = clampInt(n, 1, kArtTextureCount);
    // Takes an error flag left by earlier drawing, so that it is not reported as an error of the
    // read-back.
    glGetError();
    const bool read = readBufferPixelsInto(rect, GL_BACK, readBack);
    checkGLError();
    // After a failed or short read nothing is kept, so no texture goes on showing older art; the
    // next capture starts from nothing.
    if (!read || readBack.size() != kArtTextureBytes) {
        freeArtTextures();
        return;
    }
    // The names are made together, so the first one answers for all of them.
    if (!artTextureNames[0]) glGenTextures(kArtTextureCount, artTextureNames);
    artTexturePixels[0] = readBack.data();
    // Without a change texture 0 shows the art as read back: the variants'
    // mapping below clears the fourth byte of the pixels it reads.
    if (!beforeUpload) {
        uploadArtTexture(0, artTexturePixels[0]);
        checkGLError();
    }

    // The number of complete images counted from 0; 1 means that there is only the art itself.
    int mapped = 1;
    if (color_variants_enabled && withColourVariants && n >= 2) {
        for (int k = 1; k < n; k++) {
            // A buffer that could not be had earlier is still null, so each capture tries for it
            // again.
            if (variantBuffers[k]) continue;
            variantBuffers[k] = allocateBuffer(kArtTextureBytes);
            if (!variantBuffers[k])
                std::fprintf(stderr, " Unable to allocate memory for texture bitmap\n");
        }
        // The mapping writes every buffer 1..n-1; with one missing it maps
        // only the variants before the gap, which are complete images by
        // themselves.
        mapped = n;
        for (int k = 1; k < n; k++)
            if (!variantBuffers[k]) {
                // With four colours and buffer 2 missing, mapped becomes 2: texture 1 is made, and
                // textures 2 and up are dropped although buffer 3 exists.
                mapped = k;
                break;
            }
    }
    if (mapped >= 2) {
        unsigned char* images[kArtTextureCount] = {readBack.data()};
        for (int k = 1; k < mapped; k++) images[k] = variantBuffers[k];
        if (restrictToTileBounds && tile) {
            float b[4];  // least x, least y, greatest x, greatest y
            tile->getDisplayCopyBounds(b, 0, 0);
            int px0 = 0, py0 = 0, px1 = 0, py1 = 0;
            // Pixel y grows downwards, so the box's top left pixel comes from the least x and the
            // greatest y, and its bottom right pixel from the greatest x and the least y.
            worldToPixel(b[0], b[3], &px0, &py0);
            worldToPixel(b[2], b[1], &px1, &py1);
            // A tile reaching past the unit square is mapped where it meets
            // the buffers only.
            const int x0 = clampInt(px0 - ox, 0, kArtTextureSize);
            const int y0 = clampInt(py0 - oy, 0, kArtTextureSize);
            const int x1 = clampInt(px1 - ox, 0, kArtTextureSize);
            const int y1 = clampInt(py1 - oy, 0, kArtTextureSize);
            if (x1 > x0 && y1 > y0)
                colorVariants.applyColourMapsInRect(images, mapped, kArtTextureSize,
                                                    kArtTextureSize, color_variants_hsv, x0, y0,
                                                    x1 - x0, y1 - y0);
        } else {
            colorVariants.applyColourMaps(images, mapped, kArtTextureSize, kArtTextureSize,
                                          color_variants_hsv);
        }
    }
    if (beforeUpload) {
        unsigned char* images[kArtTextureCount] = {readBack.data()};
        for (int k = 1; k < mapped; k++) images[k] = variantBuffers[k];
        // The callback gets the buffers themselves, not copies: what it writes into images 0 to
        // mapped - 1 is what is uploaded here and in the loop below. Texture 0 has to wait until
        // after it for that reason.
        beforeUpload(images, mapped);
        uploadArtTexture(0, artTexturePixels[0]);
        checkGLError();
    }
    // Goes through the textures beyond mapped too, so variants of an earlier capture do not
    // linger: going from four colours to two drops textures 2 to 5.
    for (int k = 1; k < kArtTextureCount; k++) {
        if (k < mapped) {
            artTexturePixels[k] = variantBuffers[k];
            uploadArtTexture(k, artTexturePixels[k]);
        } else {
            dropArtImage(k);
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Without a fill list only the border is drawn. The border comes after texturing is switched off,
// so that it shows in its own colour and not in texels of the art.
void drawTexturedTile(CHeeschBase* tile, unsigned int textureName) {
    if (!tile) return;
    const unsigned int fill = prepareTileFillList(tile);
    if (fill) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glBindTexture(GL_TEXTURE_2D, textureName);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_TEXTURE_2D);
        glCallList(fill);
        glDisable(GL_TEXTURE_2D);
    }
    if (tile->getBorderThickness() != 0)
        drawTileOutline(tile->getBorderThickness(), false, tile->m_borderColor, tile, false);
}

// Note the order of the parameters, height before width. The texture's t runs down the art, so the
// edge at y gets t = 1 and the edge at y + height gets t = 0. With no names or an index out of
// range only the outline can appear.
void drawTextureQuad(float x, float y, float height, float width, int index,
                     const unsigned int names[], bool outlined) {
    if (names && index >= 0 && index < kArtTextureCount) {
        glBindTexture(GL_TEXTURE_2D, names[index]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 1);
        glVertex2f(x, y);
        glTexCoord2f(1, 1);
        glVertex2f(x + width, y);
        glTexCoord2f(1, 0);
        glVertex2f(x + width, y + height);
        glTexCoord2f(0, 0);
        glVertex2f(x, y + height);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }
    if (outlined) {
        drawRectLoop(x, y, x + width, y + height);
    }
}

// ---- mirror-symmetric art ---------------------------------------------------

namespace {

// A vertex at `at` showing the art of the world point `from`.
void mappedVertex(const TilePoint& at, const TilePoint& from) {
    // Row 0 of the image is the top of the square, hence the flip: world (0.25, 0.75) is read at s
    // = 0.25, t = 0.25.
    glTexCoord2f(from.h, 1 - from.v);
    glVertex2f(at.h, at.v);
}

// Draws with texture 0 of the current capture over the back buffer.
struct ArtTextureOn {
    // The texture is a copy made by the last capture, so what is drawn over the back buffer cannot
    // change what is being sampled, even where source and destination overlap.
    ArtTextureOn() {
        glBindTexture(GL_TEXTURE_2D, artTextureNames[0]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_TEXTURE_2D);
    }
    // Runs at the end of the enclosing scope. The binding becomes 0, not what it was before, and
    // the polygon mode stays at fill.
    ~ArtTextureOn() {
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
};

// A reflection is affine, so giving it at three vertices makes it exact over the whole triangle.
void mappedTriangle(const TilePoint at[3], const TilePoint from[3]) {
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 3; i++) mappedVertex(at[i], from[i]);
    glEnd();
}

// Anticlockwise from the origin, so that side i of sideOf runs from corner i to corner i + 1 (mod
// 4). constructLineMirror finds the kept corners by this numbering; change both together or
// neither.
const TilePoint kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The side of the unit square a point lies on (0 y = 0, 1 x = 1, 2 y = 1,
// 3 x = 0), or -1.
int sideOf(const TilePoint& p) {
    // The tolerance takes up rounding from the clipping. A corner lies on two sides and gets the
    // one tested first: (1, 0) gives 0 and (1, 1) gives 1.
    if (std::fabs(p.v - 0) < 0.0001f) return 0;
    if (std::fabs(p.h - 1) < 0.0001f) return 1;
    if (std::fabs(p.v - 1) < 0.0001f) return 2;
    if (std::fabs(p.h - 0) < 0.0001f) return 3;
    return -1;
}

// The construction of mirrorAcrossLine: S and E where the line crosses the
// square, the corners' reflections, and the triangles to draw as (at,
// from) vertex pairs.  False when the line misses the square.
struct LineMirror {
    TilePoint S{}, E{};
    TilePoint mirrored[4]{};
    int startSide = -1, endSide = -1;
    int triangles = 0;
    TilePoint at[3][3]{}, from[3][3]{};
};

bool constructLineMirror(TilePoint p1, TilePoint p2, const TilePoint& keep, LineMirror& out) {
    // Turns the line so that the kept side is on its left; the choice of corners below depends on
    // it.
    if (isRightOfLine(p1, p2, keep)) std::swap(p1, p2);
    const TilePoint d{p2.h - p1.h, p2.v - p1.v};
    // p1 and p2 may lie close together inside the square, so the line is stretched to a hundred
    // times their distance both ways before it is clipped.
    const TilePoint P{p1.h - 100 * d.h, p1.v - 100 * d.v};
    const TilePoint Q{p1.h + 100 * d.h, p1.v + 100 * d.v};
    if (!clipSegmentToRect(0, 1, 0, 1, P, Q, out.S, out.E)) return false;
    float M[4][4];
    // A half turn in space about a line in the plane carries the plane onto itself as the
    // reflection in that line, so z stays 0 and only x and y are used.
    axisRotationMatrix(out.S, out.E, 180, M);
    for (int i = 0; i < 4; i++) {
        const float c[4] = {kCorners[i].h, kCorners[i].v, 0, 1};
        float m[4];
        transformVector4(M, c, m);
        out.mirrored[i] = TilePoint{m[0], m[1]};
    }
    const int startEdge = sideOf(out.S);
    const int endEdge = sideOf(out.E);
    TV_ASSERT(startEdge != -1, kSource);
    TV_ASSERT(endEdge != -1, kSource);
    if (startEdge == -1 || endEdge == -1) return false;
    out.startSide = startEdge;
    out.endSide = endEdge;
    // Going anticlockwise from E to S passes the kept corners, 4 - q of them for q from 1 to 3,
    // the first being the far end of E's side. For the upright line x = 0.75 with the left kept, S
    // is on side 0 and E on side 2, so q = 2 and the kept corners are 3 and 0.
    const int q = ((out.endSide - out.startSide) % 4 + 4) % 4;
    const int a = (out.endSide + 1) % 4, b = (out.endSide + 2) % 4, c = (out.endSide + 3) % 4;
    // Adds one more triangle of the fan around S that covers the kept part; `from` is the piece
    // itself and `at` its reflection.
    auto add = [&](const TilePoint& at1, const TilePoint& f1, int k1, int k2) {
        TilePoint* at = out.at[out.triangles];
        TilePoint* from = out.from[out.triangles];
        at[0] = at1;
        from[0] = f1;
        at[1] = out.mirrored[k1];
        from[1] = kCorners[k1];
        at[2] = out.mirrored[k2];
        from[2] = kCorners[k2];
        out.triangles++;
    };
    // (S, E, ma): E lies on the line, so its own reflection is E.
    {
        TilePoint* at = out.at[0];
        TilePoint* from = out.from[0];
        at[0] = from[0] = out.S;
        at[1] = from[1] = out.E;
        at[2] = out.mirrored[a];
        from[2] = kCorners[a];
        out.triangles = 1;
    }
    if (q <= 2) add(out.S, out.S, a, b);
    if (q <= 1) add(out.S, out.S, b, c);
    return true;
}

}  // namespace

// The strip is as wide as the narrower side, so source and destination both stay inside the
// square; x0 must lie in 0..1. With x0 = 0.7 and the lesser side kept, the strip 0.7 to 1 shows
// the art from 0.7 back to 0.4. With x0 = 0.3 it ends at 0.6, and the art beyond stays as it was.
void mirrorAcrossVertical(float x0, bool keepLesserSide) {
    const float w = std::min(x0, 1 - x0);
    // Destination strip [d0, d1] shows the source strip reflected.
    const float d0 = keepLesserSide ? x0 : x0 - w;
    const float d1 = keepLesserSide ? x0 + w : x0;
    ArtTextureOn textured;
    glBegin(GL_QUADS);
    mappedVertex({d0, 0}, {2 * x0 - d0, 0});
    mappedVertex({d1, 0}, {2 * x0 - d1, 0});
    mappedVertex({d1, 1}, {2 * x0 - d1, 1});
    mappedVertex({d0, 1}, {2 * x0 - d0, 1});
    glEnd();
}

// The flag has the opposite sense to that of mirrorAcrossVertical. With y0 = 0.4 and the greater
// side kept, the strip from 0 to 0.4 shows the art from 0.8 down to 0.4.
void mirrorAcrossHorizontal(float y0, bool keepGreaterSide) {
    const float w = std::min(y0, 1 - y0);
    const float d0 = keepGreaterSide ? y0 - w : y0;
    const float d1 = keepGreaterSide ? y0 : y0 + w;
    ArtTextureOn textured;
    glBegin(GL_QUADS);
    mappedVertex({0, d0}, {0, 2 * y0 - d0});
    mappedVertex({1, d0}, {1, 2 * y0 - d0});
    mappedVertex({1, d1}, {1, 2 * y0 - d1});
    mappedVertex({0, d1}, {0, 2 * y0 - d1});
    glEnd();
}

// For lines of slope 1 or -1 only: any slope other than 1 is handled as -1. The line cuts a
// triangle off one corner of the square, and that triangle and its reflection, which also lies in
// the square, are the two areas exchanged. Whichever of them is on the side of `keep` is the
// source.
void mirrorAcrossDiagonal(const TilePoint& p1, const TilePoint& p2, const TilePoint& keep) {
    const float dx = p2.h - p1.h;
    TV_ASSERT(dx != 0, kSource);
    if (dx == 0) return;
    const double m = (double)(p2.v - p1.v) / dx;
    const bool keepLesser = keep.v <= p1.v - m * p1.h + m * keep.h;
    TilePoint corner{}, a{}, b{}, image{};
    if (std::fabs(m - 1) < 1e-9) {
        const float c = (float)(p1.v - p1.h);  // y = x + c
        if (p1.h < p1.v) {
            corner = {0, 1};
            a = {0, c};
            b = {1 - c, 1};
            image = {1 - c, c};
        } else {
            corner = {1, 0};
            a = {-c, 0};
            b = {1, 1 + c};
            image = {-c, 1 + c};
        }
    } else {
        // For the line from (0.5, 0) to (0, 0.5), c is 0.5: the corner is (0, 0), its reflection
        // (0.5, 0.5), and with `keep` at (0.1, 0.1) the corner's art is drawn over the reflected
        // triangle.
        const float c = p1.h + p1.v;  // x + y = c
        if (p1.v > 1 - p1.h) {
            corner = {1, 1};
            a = {1, c - 1};
            b = {c - 1, 1};
            image = {c - 1, c - 1};
        } else {
            corner = {0, 0};
            a = {0, c};
            b = {c, 0};
            image = {c, c};
        }
    }
    // The height of the line at the corner's x, to tell whether the corner is on the lesser side,
    // as was done for `keep`.
    const double lineAtCorner = p1.v + (std::fabs(m - 1) < 1e-9 ? 1 : -1) * (corner.h - p1.h);
    const bool cornerLesser = corner.v <= lineAtCorner;
    const TilePoint cornerTriangle[3] = {a, b, corner};
    const TilePoint imageTriangle[3] = {a, b, image};
    ArtTextureOn textured;
    if (keepLesser == cornerLesser)
        mappedTriangle(imageTriangle, cornerTriangle);
    else
        mappedTriangle(cornerTriangle, imageTriangle);
}

// Takes a line of any direction and draws the whole kept part reflected. The reflection may reach
// past the unit square, but a capture reads only the square. Nothing is drawn when the
// construction fails.
void mirrorAcrossLine(const TilePoint& p1, const TilePoint& p2, const TilePoint& keep) {
    LineMirror lm;
    if (!constructLineMirror(p1, p2, keep, lm)) return;
    ArtTextureOn textured;
    for (int t = 0; t < lm.triangles; t++) mappedTriangle(lm.at[t], lm.from[t]);
}

// Shows the construction for checking by eye: each kept piece in a full colour and its reflection
// in the pale shade of it, with the corner numbers and the numbers of the sides where the line
// enters and leaves. When the construction fails only the numbered square appears.
void drawMirrorAcrossLineDiagram(const TilePoint& p1, const TilePoint& p2, const TilePoint& keep) {
    LineMirror lm;
    const bool crossed = constructLineMirror(p1, p2, keep, lm);
    glColor3f(0, 0, 0);
    glBegin(GL_LINE_LOOP);
    for (const TilePoint& c : kCorners) glVertex2f(c.h, c.v);
    glEnd();
    for (int i = 0; i < 4; i++) drawInt(i, kCorners[i].h, kCorners[i].v, 12);
    if (!crossed) return;
    glBegin(GL_LINES);
    glVertex2f(lm.S.h, lm.S.v);
    glVertex2f(lm.E.h, lm.E.v);
    glEnd();
    drawInt(lm.startSide, lm.S.h, lm.S.v, 12);
    drawInt(lm.endSide, lm.E.h, lm.E.v, 12);
    const float pieces[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float images[3][3] = {{1, 0.6f, 0.6f}, {0.6f, 1, 0.6f}, {0.6f, 0.6f, 1}};
    for (int t = 0; t < lm.triangles; t++) {
        glColor3fv(pieces[t]);
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < 3; i++) glVertex2f(lm.from[t][i].h, lm.from[t][i].v);
        glEnd();
        glColor3fv(images[t]);
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < 3; i++) glVertex2f(lm.at[t][i].h, lm.at[t][i].v);
        glEnd();
    }
    glColor3f(0, 0, 0);
    glPointSize(6);
    glBegin(GL_POINTS);
    glVertex2f(lm.S.h, lm.S.v);
    glVertex2f(p1.h, p1.v);
    glEnd();
    glPointSize(1);
}

namespace {

// Upright lines have to be sorted out first, since mirrorAcrossDiagonal divides by the difference
// in x. What is neither upright nor level must have slope 1 or -1.
void mirrorAcrossTileLine(const TilePoint& p1, const TilePoint& p2, const TilePoint& keep) {
    if (std::fabs(p2.h - p1.h) < 1e-6f)
        mirrorAcrossVertical(p1.h, p1.h > keep.h);
    else if (std::fabs(p2.v - p1.v) < 1e-6f)
        mirrorAcrossHorizontal(p1.v, keep.v > p1.v);
    else
        mirrorAcrossDiagonal(p1, p2, keep);
}

}  // namespace

void mirrorArtTexture(CHeeschBase* tile) {
    if (!tile) return;
    TilePoint p1{}, p2{}, k{};
    tile->getMirrorLine(p1, p2, k);
    mirrorAcrossTileLine(p1, p2, k);
    // This capture puts the first reflection into texture 0, from which the second one draws. When
    // a second follows, the colour variants are left to its capture, as they would be mapped again
    // at once.
    captureArtTextures(tile, false, tile->getNumberMirrors() == 1);
    if (tile->getNumberMirrors() == 2) {
        tile->getSecondMirrorLine(p1, p2, k);
        mirrorAcrossTileLine(p1, p2, k);
        captureArtTextures(tile, false, true);
    }
}

// Does the same for art that was turned: the mirror lines are turned by the art's angle about its
// centre and may then have any slope, hence mirrorAcrossLine.
void mirrorArtTextureRotated(CHeeschBase* tile) {
    if (!tile) return;
    const TilePoint c = tile->m_artRotationCentre;
    const int degrees = tile->m_artRotationDegrees;
    for (int line = 0; line < 2 && line < tile->getNumberMirrors(); line++) {
        TilePoint p[3];
        if (line == 0)
            tile->getMirrorLine(p[0], p[1], p[2]);
        else
            tile->getSecondMirrorLine(p[0], p[1], p[2]);
        // The point marking the kept side turns with the line, so the same half of the art is
        // kept.
        for (TilePoint& q : p) rotatePointAboutXY(c.h, c.v, q, degrees);
        mirrorAcrossLine(p[0], p[1], p[2]);
        captureArtTextures(tile, false, true);
    }
}

// ---- geometry -----------------------------------------------------------------

bool clipSegmentToRect(float xmin, float xmax, float ymin, float ymax, const TilePoint& P,
                       const TilePoint& Q, TilePoint& S, TilePoint& E) {
    // S and E come out in the direction from P to Q, which constructLineMirror relies on. An
    // upright or level segment gives its full chord across the rectangle, however short it is.
    const float x0 = P.h, y0 = P.v, x1 = Q.h, y1 = Q.v;
    if (std::fabs(x1 - x0) < 1e-7f) {
        S = {x0, y1 > y0 ? ymin : ymax};
        E = {x0, y1 > y0 ? ymax : ymin};
        return true;
    }
    if (std::fabs(y1 - y0) < 1e-7f) {
        S = {x1 > x0 ? xmin : xmax, y0};
        E = {x1 > x0 ? xmax : xmin, y1};
        return true;
    }
    const float dx = x1 - x0, dy = y1 - y0;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {x0 - xmin, xmax - x0, y0 - ymin, ymax - y0};
    // The part inside runs from t0 to t1 along P to Q: a negative p is a side being entered and
    // raises t0, a positive one a side being left and lowers t1. In the unit square, (-1, -0.5) to
    // (3, 1.5) enters at t = 0.25 and leaves at 0.5, giving (0, 0) and (1, 0.5).
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 4; i++) {
        if (std::fabs(p[i]) <= 1e-9f) {
            if (q[i] < 0) return false;
            continue;
        }
        const float r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    S = {x0 + t0 * dx, y0 + t0 * dy};
    E = {x0 + t1 * dx, y0 + t1 * dy};
    return true;
}

// The sign of the cross product, with y upwards; a point on the line itself does not count as
// right of it.
bool isRightOfLine(const TilePoint& p1, const TilePoint& p2, const TilePoint& k) {
    return (p2.h - p1.h) * (k.v - p1.v) - (p2.v - p1.v) * (k.h - p1.h) < 0;
}

// The matrix is stored by rows for column vectors, as transformVector4 multiplies; GL's own calls
// take columns. Two equal points give no axis and leave the identity.
void axisRotationMatrix(const TilePoint& a, const TilePoint& b, float degrees, float m[4][4]) {
    const double dx = b.h - a.h, dy = b.v - a.v;
    const double temp = std::sqrt(dx * dx + dy * dy);
    TV_ASSERT(temp > 0, kSource);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) m[i][j] = i == j ? 1.0f : 0.0f;
    if (!(temp > 0)) return;
    const double ux = dx / temp, uy = dy / temp;
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    const double m00 = cs + ux * ux * (1 - cs), m01 = ux * uy * (1 - cs);
    const double m10 = ux * uy * (1 - cs), m11 = cs + uy * uy * (1 - cs);
    const double m20 = -uy * sn, m21 = ux * sn;
    m[0][0] = (float)m00;
    m[0][1] = (float)m01;
    m[0][2] = (float)(uy * sn);
    // The last column holds a minus its rotated self, which keeps the axis in place. For the
    // upright axis x = 0.5 and 180 degrees, m00 is -1 and this term is 1, so x becomes 1 - x.
    m[0][3] = (float)(a.h - (a.h * m00 + a.v * m01));
    m[1][0] = (float)m10;
    m[1][1] = (float)m11;
    m[1][2] = (float)(-ux * sn);
    m[1][3] = (float)(a.v - (a.h * m10 + a.v * m11));
    m[2][0] = (float)m20;
    m[2][1] = (float)m21;
    m[2][2] = (float)cs;
    m[2][3] = (float)(-(a.h * m20 + a.v * m21));
}

// `out` must not be the same array as `v`, whose entries are still read after the first result is
// written.
void transformVector4(const float m[4][4], const float v[4], float out[4]) {
    for (int i = 0; i < 4; i++) {
        double s = 0;
        for (int j = 0; j < 4; j++) s += (double)m[i][j] * v[j];
        out[i] = (float)s;
    }
}
