// Reading back what OpenGL has drawn, and saving it as BMP or TGA.
#pragma once

#include <cstdint>
#include <vector>

#include "draw/BitmapFiles.h"

// A rectangle in window pixels (rows count from the bottom of the window).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The rectangle of the colour buffer `buffer` (GL_FRONT or GL_BACK) as
// width x height pixels of blue, green, red, alpha, rows bottom-up.  Empty
// when the rectangle is empty or too large to hold.  The read buffer and
// the pack state are left as they were.
std::vector<uint8_t> readBufferPixels(const PixelRect& rect, unsigned int buffer);
// The same into `pixels`, which keeps its storage when it has the size
// already, so that a read repeated every frame allocates nothing.  False
// (pixels empty) when the rectangle is empty or too large to hold.
bool readBufferPixelsInto(const PixelRect& rect, unsigned int buffer, std::vector<uint8_t>& pixels);

// The rectangle as 24-bit BMP pixels (blue, green, red; rows bottom-up and
// padded to 4 bytes) and the header that describes them: 40 bytes, 1 plane,
// 24 bits, no compression, biSizeImage = padded row x height, 2952 pixels
// per metre across and 2592 down.  Empty when it cannot be held.
std::vector<uint8_t> readBufferAsBmp(BmpInfoHeader& header, const PixelRect& rect,
                                     unsigned int buffer);

// The rectangle of the front buffer written as a 24-bit BMP file: 0 on
// success, -1 when nothing could be read or written.
int saveBufferAsBmp(const char* path, const PixelRect& rect);

// The whole viewport of the front buffer written as a 24-bit TGA file: 1 on
// success, 0 when the pixels cannot be held or the file not written.
int saveScreenAsTga(const char* path);
