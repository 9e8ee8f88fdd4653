// The paint bucket icon of the art palette ("bucket.txt"): a 48 x 48 picture
// of a grey pail with a black outline and handle, red paint at its rim and a
// drop running down its side.  Drawn pixel by pixel so that the generator
// always writes the same bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"

namespace bucket_picture {

const int kSide = 48;

// Blue, green, red, alpha; row 0 is the picture's bottom row.
inline std::vector<uint8_t> drawBucketPixels() {
    std::vector<uint8_t> p((size_t)kSide * kSide * 4, 255);
    auto set = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) return;
        uint8_t* q = &p[((size_t)y * kSide + x) * 4];
        q[0] = b, q[1] = g, q[2] = r, q[3] = 255;
    };
    // The pail: wider at the top (row 32) than at the bottom (row 4).
    for (int y = 4; y <= 32; y++) {
        const int half = 10 + (y - 4) * 4 / 28;
        for (int x = 24 - half; x <= 24 + half; x++) {
            const bool edge = y <= 5 || x <= 24 - half + 1 || x >= 24 + half - 1;
            const bool paint = y >= 29;
            if (edge)
                set(x, y, 0, 0, 0);
            else if (paint)
                set(x, y, 230, 20, 20);
            else
                set(x, y, 190, 190, 200);
        }
    }
    // The handle: a half ring over the rim.
    for (int y = 32; y < kSide; y++)
        for (int x = 0; x < kSide; x++) {
            const double d = std::hypot(x - 24.0, y - 32.0);
            if (d >= 12.0 && d <= 14.0) set(x, y, 0, 0, 0);
        }
    // A drop running down the right side.
    for (int y = 14; y <= 30; y++) {
        set(37, y, 230, 20, 20);
        set(38, y, 230, 20, 20);
    }
    for (int y = 10; y <= 15; y++)
        for (int x = 35; x <= 40; x++)
            if (std::hypot(x - 37.5, y - 12.5) <= 2.6) set(x, y, 230, 20, 20);
    return p;
}

// Writes "bucket.txt" into the folder (ending with '/'); false when it
// cannot be written.
inline bool writeBucketPicture(const std::string& folder) {
    static const float kBlack[3] = {0, 0, 0};
    const std::vector<uint8_t> pixels = drawBucketPixels();
    bitmapTool picture(0, 0, kBlack, kSide, kSide, pixels.data());
    const std::string path = folder + "bucket.txt";
    return writeToolFile(path.c_str(), &picture, kToolRecordVersion);
}

}  // namespace bucket_picture
