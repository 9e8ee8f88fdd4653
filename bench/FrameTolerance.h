// The comparison of two frames of the same size (raw RGB rows) with the
// tolerance that allows an edge to move by a pixel: a pixel that differs
// is within tolerance when the old frame shows its very colour at that
// pixel or at one of its eight neighbours.
#pragma once

#include <cstdlib>
#include <cstring>
#include <vector>

namespace frame_tolerance {

struct Difference {
    long pixels = 0;
    long outOfTolerance = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int largest = 0;
};

// Whether frame `old` shows the colour of frame `now`'s pixel (x, y) at
// (x, y) or at one of its eight neighbours.
inline bool colourWithinOnePixel(const std::vector<unsigned char>& old, const std::vector<unsigned char>& now,
                                 int width, int height, int x, int y) {
    const unsigned char* want = &now[((size_t)y * width + x) * 3];
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            if (std::memcmp(&old[((size_t)ny * width + nx) * 3], want, 3) == 0) return true;
        }
    return false;
}

// Compares the frames within `margin` pixels of their border: the margin
// only lends its colours to the pixels next to it.  Positions are counted
// from the compared part's corner.
inline Difference compareFrames(const std::vector<unsigned char>& old, const std::vector<unsigned char>& now,
                                int width, int height, int margin = 0) {
    Difference d;
    for (int y = margin; y < height - margin; y++)
        for (int x = margin; x < width - margin; x++) {
            const size_t k = ((size_t)y * width + x) * 3;
            int most = 0;
            for (int ch = 0; ch < 3; ch++) {
                const int delta = std::abs((int)old[k + ch] - (int)now[k + ch]);
                if (delta > most) most = delta;
            }
            if (most == 0) continue;
            d.pixels++;
            if (!colourWithinOnePixel(old, now, width, height, x, y)) d.outOfTolerance++;
            if (most > d.largest) d.largest = most;
            if (x - margin < d.x0) d.x0 = x - margin;
            if (y - margin < d.y0) d.y0 = y - margin;
            if (x - margin > d.x1) d.x1 = x - margin;
            if (y - margin > d.y1) d.y1 = y - margin;
        }
    return d;
}

}  // namespace frame_tolerance
