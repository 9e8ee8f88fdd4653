// The tile's paint art as OpenGL textures.
//
// The art is drawn once at 512 window pixels per world unit, read back from
// the back buffer and kept as six 512 x 512 textures: texture 0 holds the art
// as painted, texture k (1..5) the art in colour variant k for the copies of
// tile colour k.  Texel column c, row r (row 0 read back first) shows the
// world point (c / 512, 1 - r / 512); a world point (x, y) has the texture
// coordinates (x, 1 - y), so the art covers the world unit square.
//
// For tiles with mirror lines the art can be made mirror-symmetric: the art
// on the keep side of each mirror line is drawn reflected over the other
// side, from texture 0, over the art still in the back buffer, and captured
// again.
//
// Everything here runs on the GLUT thread with the GL context current.
#pragma once

#include <cstddef>
#include <functional>

#include "geometry/TilePoint.h"

class CHeeschBase;

const int kArtTextureCount = 6;
const int kArtTextureSize = 512;
const size_t kArtTextureBytes = (size_t)kArtTextureSize * kArtTextureSize * 4;

// The six texture names, generated together by each capture (0 = none).
extern unsigned int artTextureNames[kArtTextureCount];
// The six pixel buffers (blue, green, red, fourth byte; rows bottom-up):
// buffer 0 the read-back art, buffers 1..n-1 its variants; null when absent.
extern unsigned char* artTexturePixels[kArtTextureCount];

// Reads the art from the back buffer and rebuilds the textures.  The caller
// has drawn the art at zoom 1 and finished drawing.  With variants (and the
// global colour-variant switch on), textures 1..n-1 get the colour variants
// of the tile's n colours; with restrictToTileBounds only the pixels inside
// the key tile's bounds are mapped.  A failed read-back leaves no texture.
// `beforeUpload`, when given, may change the images' pixels in place once
// the variants are made and before any is uploaded (the art first, then its
// variants, `count` in all): the textures are uploaded once, with the change.
typedef std::function<void(unsigned char* const images[], int count)> ArtImagesChange;
void captureArtTextures(CHeeschBase* tile, bool restrictToTileBounds, bool withColourVariants,
                        const ArtImagesChange& beforeUpload = nullptr);
// Deletes the six textures and frees the six buffers.
void freeArtTextures();
// Counts every change of the art textures (an upload, a deletion), so that
// pictures made from them know when they are out of date.
unsigned long artTextureGeneration();
// Uploads buffer k to texture k again after its pixels were changed in
// place (counted as a change of the art).
void reuploadArtTexture(int k);
// True when texture k of the last capture holds an image.
bool artTextureHoldsImage(int k);
// names[k], or names[0] when names[k] is 0 or is an art texture that holds
// no image (a capture without variants fills texture 0 only).  k outside
// 0..5 gives names[0].
unsigned int artTextureOrFirst(const unsigned int names[], int k);

// Where variant buffers come from: operator new by default.  A seam for the
// allocation failures no test can provoke otherwise; null restores it.
typedef unsigned char* (*ArtBufferAllocator)(size_t bytes);
void setArtBufferAllocator(ArtBufferAllocator allocator);

// The key tile alone, filled with the texture, then outlined in the tile's
// border thickness and colour unless that thickness is 0.
void drawTexturedTile(CHeeschBase* tile, unsigned int textureName);
// Texture names[index] upright on the quad from (x, y) to (x + width,
// y + height); with outlined, the quad's edges in the current colour.
void drawTextureQuad(float x, float y, float height, float width, int index,
                     const unsigned int names[], bool outlined);

// Mirror-symmetric art, right after a capture without variants while the
// art is still in the back buffer at zoom 1.  The rotated form mirrors
// across the tile's mirror lines turned with the tile's art rotation.
void mirrorArtTexture(CHeeschBase* tile);
void mirrorArtTextureRotated(CHeeschBase* tile);

// ---- building blocks ----------------------------------------------------

// The reflection across x = x0 (band half-width min(x0, 1 - x0)): the strip
// on the kept side drawn reflected onto the other side.
void mirrorAcrossVertical(float x0, bool keepLesserSide);
void mirrorAcrossHorizontal(float y0, bool keepGreaterSide);
// Across a line of slope +1 or -1 (any slope other than +1 counts as -1).
void mirrorAcrossDiagonal(const TilePoint& p1, const TilePoint& p2, const TilePoint& keep);
// Across any line crossing the unit square: the keep side shown reflected
// over the other.  Nothing when the line misses the square.
void mirrorAcrossLine(const TilePoint& p1, const TilePoint& p2, const TilePoint& keep);
// The construction of mirrorAcrossLine, untextured, for looking at.
void drawMirrorAcrossLineDiagram(const TilePoint& p1, const TilePoint& p2, const TilePoint& keep);

// Liang-Barsky: clips P-Q to the rectangle; false when nothing is left.
bool clipSegmentToRect(float xmin, float xmax, float ymin, float ymax, const TilePoint& P,
                       const TilePoint& Q, TilePoint& S, TilePoint& E);
// True when k lies right of the directed line p1 -> p2.
bool isRightOfLine(const TilePoint& p1, const TilePoint& p2, const TilePoint& k);
// Row-major 4 x 4 turn by `degrees` about the axis through a and b in the
// drawing plane (a half turn reflects the plane across the line a-b).
void axisRotationMatrix(const TilePoint& a, const TilePoint& b, float degrees, float m[4][4]);
// out[i] = sum over j of m[i][j] v[j].
void transformVector4(const float m[4][4], const float v[4], float out[4]);
