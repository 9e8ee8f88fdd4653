// Hand-built tile files of the earlier tile programs for the import tests:
// the bytes are laid out here field by field, independently of the
// exporter, so the reader is checked against the format itself.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

namespace vellic_test {

// Little-endian bytes.
struct ByteWriter {
    std::string bytes;
    ByteWriter& i16(int v) {
        bytes.push_back((char)(v & 0xFF));
        bytes.push_back((char)((v >> 8) & 0xFF));
        return *this;
    }
    ByteWriter& i32(int32_t v) {
        const uint32_t u = (uint32_t)v;
        for (int k = 0; k < 4; k++) bytes.push_back((char)((u >> (8 * k)) & 0xFF));
        return *this;
    }
    ByteWriter& byte(int b) {
        bytes.push_back((char)(b & 0xFF));
        return *this;
    }
    ByteWriter& text(const std::string& s) {
        bytes += s;
        return *this;
    }
    ByteWriter& fill(size_t n, int b) {
        bytes.append(n, (char)(b & 0xFF));
        return *this;
    }
};

struct FileEdge {
    int type;
    int partner;
    std::vector<std::pair<int, int>> points;  // whole file units
};

struct FileTile {
    int version = 12;
    std::string magic = "Vellicor File";
    int terminator = 0;
    int code = 4010;
    std::vector<FileEdge> edges;
    bool spoilEdgeCount = false;  // write numberEdges instead of the edges given
    int numberEdges = 0;
    int offsetH = 0, offsetV = 0;
    int glide = -1;
    std::string title;
    bool titleTerminated = true;
    int colours = 2;
    int flag = 1;
};

// A TTTT square (64, 64)..(192, 192) in file units, edge 0 bent by one
// inner point and edge 2 its translated partner.
inline FileTile squareTTTT() {
    FileTile t;
    t.edges = {
        {0, 2, {{64, 64}, {128, 40}}},
        {0, 3, {{192, 64}}},
        {0, 0, {{192, 192}, {128, 168}}},
        {0, 1, {{64, 192}}},
    };
    t.offsetH = 32;
    t.offsetV = 48;
    t.title = "Bent square";
    return t;
}

// Header and body in the layout of the tile's version.
inline std::string headerAndBody(const FileTile& t) {
    ByteWriter w;
    w.i16(t.version);
    if (t.version > 9) w.text(t.magic).byte(t.terminator);
    w.i16(t.code);
    w.i16(t.spoilEdgeCount ? t.numberEdges : (int)t.edges.size());
    for (const FileEdge& e : t.edges) {
        w.i16(e.type).i16(e.partner).i16((int)e.points.size());
        for (const auto& p : e.points) w.i16(p.first).i16(p.second);
    }
    w.i16(t.offsetH).i16(t.offsetV);
    w.i16(t.glide);
    w.text(t.title);
    if (t.titleTerminated) w.byte(0);
    w.i16(t.colours);
    w.fill(256, 0x5A);
    if (t.version > 10) w.i16(0);
    if (t.version > 7) w.i16(0).i16(0).i16(0);
    if (t.version > 11) w.i16(t.flag);
    return w.bytes;
}

// Run-length art from (value, extra) pairs, length = 2 x pairs.
inline std::string runLengthArt(const std::vector<std::pair<int, int>>& pairs) {
    ByteWriter w;
    w.i32((int32_t)(2 * pairs.size()));
    for (const auto& p : pairs) w.byte(p.first).byte(p.second);
    return w.bytes;
}

// A white picture: index 0 stored exchanged as 255, 256 runs of 256.
inline std::string whiteArt() {
    return runLengthArt(std::vector<std::pair<int, int>>(256, {255, 255}));
}

inline std::string rawArt(const std::vector<uint8_t>& indices) {
    ByteWriter w;
    w.i32((int32_t)indices.size());
    w.bytes.append(indices.begin(), indices.end());
    return w.bytes;
}

inline std::string writeTemp(const std::string& name, const std::string& bytes) {
    const std::string path = testing_support::tempPath(name);
    testing_support::writeWholeFile(path, bytes);
    return path;
}

// Pixel (row, column) of a 256 x 256 picture as bytes b, g, r, a packed
// into 0xAARRGGBB.
inline uint32_t pixelAt(const uint8_t* picture, int row, int column) {
    const uint8_t* p = picture + ((size_t)row * 256 + column) * 4;
    return ((uint32_t)p[3] << 24) | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
}

}  // namespace vellic_test
