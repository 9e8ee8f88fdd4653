// A picture for the art tests and benchmarks: 256 x 256 pixels of blue,
// green, red, alpha in 32 x 32 cells of 8 pixels, each cell its own colour
// (so a misplaced texel shows), drawn at twice its size over the unit square
// by addBitmapToolFromPixels(0, 1, 256, 256, ...).
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<uint8_t> artCellPicture() {
    std::vector<uint8_t> pixels(256 * 256 * 4);
    for (int r = 0; r < 256; r++)
        for (int c = 0; c < 256; c++) {
            uint8_t* p = &pixels[(r * 256 + c) * 4];
            p[0] = (uint8_t)(40 + 6 * (r / 8));
            p[1] = (uint8_t)(40 + 6 * (c / 8));
            p[2] = (uint8_t)((r / 8) * 7 + (c / 8) * 13);
            p[3] = 255;
        }
    return pixels;
}
