// Builders of DIB blocks and BMP files for the platform tests.
#pragma once

#include <cstdint>
#include <vector>

namespace dib_test {

inline void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = (uint8_t)v;
    b[at + 1] = (uint8_t)(v >> 8);
}
inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = (uint8_t)(v >> (8 * i));
}
inline void append32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back((uint8_t)(v >> (8 * i)));
}

// A DIB block: a header of `headerSize` bytes (fields at their places),
// then `afterHeader` (masks, colour table) and `rows`.
struct Dib {
    uint32_t headerSize = 40;
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    std::vector<uint8_t> afterHeader;
    std::vector<uint8_t> rows;

    std::vector<uint8_t> block() const {
        std::vector<uint8_t> b(headerSize < 40 ? 40 : headerSize, 0);
        put32(b, 0, headerSize);
        put32(b, 4, (uint32_t)width);
        put32(b, 8, (uint32_t)height);
        put16(b, 12, 1);
        put16(b, 14, bitCount);
        put32(b, 16, compression);
        put32(b, 32, coloursUsed);
        b.insert(b.end(), afterHeader.begin(), afterHeader.end());
        b.insert(b.end(), rows.begin(), rows.end());
        return b;
    }
};

// A colour table of `n` entries; entry i is (blue i, green 255 - i, red i ^ 0x5a).
inline std::vector<uint8_t> colourTable(int n) {
    std::vector<uint8_t> t;
    for (int i = 0; i < n; i++) {
        t.push_back((uint8_t)i);
        t.push_back((uint8_t)(255 - i));
        t.push_back((uint8_t)(i ^ 0x5a));
        t.push_back(0);
    }
    return t;
}

// A BMP file: 14-byte header with the given pixel offset, then the block.
inline std::vector<uint8_t> bmpFile(const std::vector<uint8_t>& block, uint32_t pixelOffset) {
    std::vector<uint8_t> f(14, 0);
    f[0] = 'B';
    f[1] = 'M';
    put32(f, 2, (uint32_t)(14 + block.size()));
    put32(f, 10, pixelOffset);
    f.insert(f.end(), block.begin(), block.end());
    return f;
}

}  // namespace dib_test
