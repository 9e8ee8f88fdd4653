// The art bitmap of the earlier tile programs' files: 256 x 256 indices into
// a fixed palette of 256 colours, stored raw or as run-length pairs, turned
// into a 32-bit picture of the system's pixel format (blue, green, red,
// alpha) with the bottom row first.
//
// In the file the art is an int32 length L (512..65,536) and L bytes: with
// L = 65,536 the indices themselves, row by row; otherwise (value, extra)
// byte pairs, each writing its value 1 + extra times with the values 0 and
// 255 exchanged, which together must give exactly 65,536 indices.
#pragma once

#include <cstdint>
#include <memory>

class CTesselFile;

const int kVellicArtSide = 256;
const int kVellicArtIndices = kVellicArtSide * kVellicArtSide;  // 65,536
const int kVellicArtPictureBytes = kVellicArtIndices * 4;
const int kVellicArtMinLength = 512;

// The palette colour of an index as 0xRRGGBB.
uint32_t vellicPaletteColour(int index);
// The palette index nearest to a colour (squared distance in RGB; the lowest
// index among equals).
int nearestVellicPaletteIndex(uint8_t red, uint8_t green, uint8_t blue);

// Unpacks length div 2 run-length pairs into indices, writing at most
// kVellicArtIndices of them.  Answers the number of indices the pairs
// describe, which may be more or fewer than the buffer holds; only a total
// of exactly kVellicArtIndices fills the picture.
int unpackVellicRunLengths(const uint8_t data[], int length, uint8_t indices[]);
// Packs indices into run-length pairs (runs of at most 256).  Answers the
// bytes written, or -1 when they would not fit in outSize.
int packVellicRunLengths(const uint8_t indices[], uint8_t out[], int outSize);

// The picture of index data: index row r fills picture row 255 - r, every
// pixel (blue, green, red, 255) of its palette colour.  picture holds
// kVellicArtPictureBytes.
void vellicIndicesToPicture(const uint8_t indices[], uint8_t picture[]);
// The reverse: every pixel to its nearest palette index.
void vellicPictureToIndices(const uint8_t picture[], uint8_t indices[]);

// Reads the art that follows an imported tile and answers the picture
// (kVellicArtPictureBytes, owned by the caller), or null when the file is
// truncated, the length or the unpacked total is wrong (values of a file,
// so the caller reports a damaged file, never an internal error), or memory
// runs out.  Never reads or writes past the 65,536-index buffer.
std::unique_ptr<uint8_t[]> readVellicArtBitmap(CTesselFile& file);

// Writes a picture (kVellicArtPictureBytes; null writes a white one) as the
// art of a tile file: run-length pairs, or the raw indices when the pairs
// would take as much room.  False when a write failed.
bool writeVellicArtBitmap(CTesselFile& file, const uint8_t* picture);
