// The paint bucket's flood fill, checked against a plain breadth-first walk
// of the same picture, and the bucket made from it: its seed pixel, its box,
// a second fill over the first, its records and its growing disc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ToolTestHelpers.h"
#include "tools/PaintBucketTool.h"
#include "tools/ToolFactory.h"

using namespace tool_tests;

namespace {

const int N = kFillPictureSide;
const uint32_t kWhitePixel = 0xFFFFFFFFu;
const uint32_t kBlackPixel = 0xFF000000u;
const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};

struct Picture {
    std::vector<uint8_t> bytes = std::vector<uint8_t>((size_t)N * N * 4, 0xFF);
    uint32_t at(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, &bytes[((size_t)y * N + x) * 4], 4);
        return v;
    }
    void set(int x, int y, uint32_t v) { std::memcpy(&bytes[((size_t)y * N + x) * 4], &v, 4); }
};

bool maskBit(const std::vector<uint8_t>& mask, int x, int y) {
    return (mask[(size_t)y * (N / 8) + x / 8] & (0x80 >> (x % 8))) != 0;
}

// The pixels 4-connected to the seed that hold its value, by a plain
// breadth-first walk.
std::vector<bool> reachable(const Picture& p, int sx, int sy) {
    std::vector<bool> seen((size_t)N * N, false);
    const uint32_t old = p.at(sx, sy);
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    seen[(size_t)sy * N + sx] = true;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& q : next) {
            if (q[0] < 0 || q[0] >= N || q[1] < 0 || q[1] >= N) continue;
            const size_t i = (size_t)q[1] * N + q[0];
            if (seen[i] || p.at(q[0], q[1]) != old) continue;
            seen[i] = true;
            queue.push_back({q[0], q[1]});
        }
    }
    return seen;
}

Picture dotted() {
    Picture p;
    for (int y = 0; y < N; y += 4)
        for (int x = 0; x < N; x += 4) p.set(x, y, kBlackPixel);
    return p;
}

Picture speckled() {
    Picture p;
    std::mt19937 random(35);
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++)
            if (random() % 10 == 0) p.set(x, y, kBlackPixel);
    p.set(100, 100, kWhitePixel);
    return p;
}

// A black square outline from (100, 100) to (300, 300) (inside 199 x 199).
Picture squareOutline() {
    Picture p;
    for (int i = 100; i <= 300; i++) {
        p.set(i, 100, kBlackPixel);
        p.set(i, 300, kBlackPixel);
        p.set(100, i, kBlackPixel);
        p.set(300, i, kBlackPixel);
    }
    return p;
}

// Walls every other column, open alternately at the top and the bottom: one
// path that turns back 255 times.
Picture serpentine() {
    Picture p;
    for (int x = 1; x < N; x += 2)
        for (int y = 0; y < N; y++) {
            const bool gap = (x / 2) % 2 == 0 ? y == N - 1 : y == 0;
            if (!gap) p.set(x, y, kBlackPixel);
        }
    return p;
}

Picture checkerboard() {
    Picture p;
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++)
            if ((x + y) % 2) p.set(x, y, kBlackPixel);
    return p;
}

// A pixel that differs from white only in its alpha byte.
Picture alphaFence() {
    Picture p;
    for (int y = 0; y < N; y++) p.set(200, y, 0x00FFFFFFu);
    return p;
}

}  // namespace

TEST(FloodFill, FillsExactlyTheConnectedPixelsABreadthFirstWalkFinds) {
    const struct {
        const char* name;
        std::function<Picture()> make;
        int seedX, seedY;
        int expected;  // -1: only the walk's count
    } cases[] = {
        {"empty picture", [] { return Picture(); }, 256, 256, N * N},
        {"dots every 4 pixels", dotted, 1, 1, N * N - (N / 4) * (N / 4)},
        {"10 % specks", speckled, 100, 100, -1},
        {"inside a square outline", squareOutline, 200, 200, 199 * 199},
        {"outside a square outline", squareOutline, 0, 0, N * N - 201 * 201},
        {"serpentine path", serpentine, 0, 0, -1},
        {"checkerboard, 4-connected only", checkerboard, 10, 10, 1},
        {"a fence of other alpha", alphaFence, 0, 0, 200 * N},
    };
    const uint32_t red = fillPixelValue(kRed);
    for (const auto& c : cases) {
        Picture p = c.make();
        const Picture before = p;
        const std::vector<bool> walk = reachable(before, c.seedX, c.seedY);
        int walkCount = 0;
        for (bool b : walk) walkCount += b;
        if (c.expected >= 0) {
            EXPECT_EQ(walkCount, c.expected) << c.name;
        }
        std::vector<uint8_t> mask(paintBucketTool::kMaskBytes, 0);
        EXPECT_EQ(floodFillBitmap(c.seedX, c.seedY, red, p.bytes.data(), mask.data()), walkCount)
            << c.name;
        int wrong = 0;
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++) {
                const bool in = walk[(size_t)y * N + x];
                wrong += maskBit(mask, x, y) != in;
                wrong += p.at(x, y) != (in ? red : before.at(x, y));
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(FloodFill, DoesNothingForASeedOutsideOrAlreadyOfTheNewValue) {
    const struct {
        int x, y;
        uint32_t value;
    } cases[] = {{-1, 0, 0xFF0000FFu}, {0, -1, 0xFF0000FFu}, {N, 5, 0xFF0000FFu},
                 {5, N, 0xFF0000FFu}, {5, 5, kWhitePixel}};
    for (const auto& c : cases) {
        Picture p;
        std::vector<uint8_t> mask(paintBucketTool::kMaskBytes, 0);
        EXPECT_EQ(floodFillBitmap(c.x, c.y, c.value, p.bytes.data(), mask.data()), 0);
        EXPECT_EQ(p.bytes, Picture().bytes);
        EXPECT_EQ(mask, std::vector<uint8_t>(paintBucketTool::kMaskBytes, 0));
    }
}

TEST(FloodFill, PixelValueIsOpaqueBlueGreenRedBytes) {
    const float c[3] = {1.0f, 0.5f, 0.0f};
    const uint32_t v = fillPixelValue(c);
    uint8_t bytes[4];
    std::memcpy(bytes, &v, 4);
    EXPECT_EQ(bytes[0], 0);    // blue
    EXPECT_EQ(bytes[1], 127);  // green: int(0.5 x 255)
    EXPECT_EQ(bytes[2], 255);  // red
    EXPECT_EQ(bytes[3], 255);  // alpha
}

TEST(PaintBucket, SeedsAtTheClickedPixel) {
    // A lone black pixel at the expected seed: the bucket fills it alone.
    const struct {
        float x, y;
        int column, row;
    } cases[] = {{0.5f, 0.5f, 256, 256}, {0.0f, 1.0f, 0, 0}, {0.25f, 0.75f, 128, 128}};
    for (const auto& c : cases) {
        Picture p;
        p.set(c.column, c.row, kBlackPixel);
        paintBucketTool b(c.x, c.y, kRed, 512, 512, p.bytes.data());
        ASSERT_TRUE(b.hasMask());
        int bits = 0;
        for (uint8_t m : b.getMask()) bits += __builtin_popcount(m);
        EXPECT_EQ(bits, 1) << c.x << ", " << c.y;
        EXPECT_TRUE(maskBit(b.getMask(), c.column, c.row)) << c.x << ", " << c.y;
        EXPECT_EQ(p.at(c.column, c.row), fillPixelValue(kRed));
        // The box is the one pixel: (c / 512, 1 - r / 512) on every corner.
        EXPECT_FLOAT_EQ(b.getBox()[0][0], c.column / 512.0f);
        EXPECT_FLOAT_EQ(b.getBox()[0][1], 1 - c.row / 512.0f);
        EXPECT_FLOAT_EQ(b.getBox()[2][0], c.column / 512.0f);
        EXPECT_FLOAT_EQ(b.getBox()[2][1], 1 - c.row / 512.0f);
    }
}

TEST(PaintBucket, ARegionAlreadyOfThePaintColourMakesAnEmptyBucketWithAnInvertedBox) {
    Picture p;
    const float white[3] = {1, 1, 1};
    paintBucketTool b(0.5f, 0.5f, white, 512, 512, p.bytes.data());
    ASSERT_TRUE(b.hasMask());
    EXPECT_EQ(b.getMask(), std::vector<uint8_t>(paintBucketTool::kMaskBytes, 0));
    const auto box = b.getBox();
    EXPECT_FLOAT_EQ(box[0][0], 1);  // top-left (1, 0)
    EXPECT_FLOAT_EQ(box[0][1], 0);
    EXPECT_FLOAT_EQ(box[2][0], 0);  // bottom-right (0, 1)
    EXPECT_FLOAT_EQ(box[2][1], 1);
    EXPECT_TRUE(b.isBiggerThan(1000));
    EXPECT_TRUE(b.isEmpty());
    // Without a picture there is no mask at all.
    paintBucketTool none(0.5f, 0.5f, kRed, 512, 512, nullptr);
    EXPECT_FALSE(none.hasMask());
    EXPECT_TRUE(none.isEmpty());
}

TEST(PaintBucket, AFillSourceKeepsArtOfTheBackgroundsColourAsABoundary) {
    // A red square outline read back on a red background, where it cannot be
    // told from the background, and on a blue one.
    const uint32_t red = fillPixelValue(kRed), blue = fillPixelValue(kBlue);
    Picture onRed, onBlue;
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) onRed.set(x, y, red), onBlue.set(x, y, blue);
    const Picture outline = squareOutline();
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++)
            if (outline.at(x, y) == kBlackPixel) onBlue.set(x, y, red);
    Picture source;
    markFillBackground(onRed.bytes.data(), onBlue.bytes.data(), source.bytes.data(), (size_t)N * N);
    EXPECT_EQ(source.at(100, 200), red);
    EXPECT_EQ(source.at(200, 200), kFillBackgroundValue);
    EXPECT_EQ(source.at(0, 0), kFillBackgroundValue);
    // A fill inside, in either background's colour, stops at the outline.
    for (const float* colour : {kRed, kBlue}) {
        Picture p = source;
        paintBucketTool b(0.4f, 0.6f, colour, 512, 512, p.bytes.data());
        int bits = 0;
        for (uint8_t m : b.getMask()) bits += __builtin_popcount(m);
        EXPECT_EQ(bits, 199 * 199) << colour[0];
        EXPECT_FALSE(b.isEmpty());
    }
}

TEST(PaintBucket, ASecondFillInsideTheFirstRecoloursTheFirstsPixels) {
    Picture p = squareOutline();
    // World (0.4, 0.6) is column 204, row 204: inside the square.
    paintBucketTool first(0.4f, 0.6f, kRed, 512, 512, p.bytes.data());
    paintBucketTool second(0.45f, 0.55f, kBlue, 512, 512, p.bytes.data());
    EXPECT_EQ(first.getMask(), second.getMask());
    EXPECT_EQ(p.at(200, 200), fillPixelValue(kBlue));
    EXPECT_EQ(p.at(100, 200), kBlackPixel);
    EXPECT_EQ(p.at(50, 50), kWhitePixel);
}

TEST(PaintBucket, RecordsOfVersions13And14GiveTheSameMask) {
    Picture p = squareOutline();
    paintBucketTool b(0.4f, 0.6f, kRed, 512, 512, p.bytes.data());
    const std::string packed = writeToString([&](FILE* f) { b.writeTool(f); });
    // Versions 13 and 14 have the shorter base record; 13 keeps the mask as
    // raw hexadecimal pairs, 14 packs it as this program writes it.
    const std::string head = "20\n0.4 0.6\n0.4 0.6\n1 0 0\n1 \n0\n0\n512 512\n";
    const std::string packed14 = head + packed.substr(packed.find("512 512\n") + 8);
    std::string raw = head;
    static const char hex[] = "0123456789ABCDEF";
    for (uint8_t m : b.getMask()) {
        raw += hex[m >> 4];
        raw += hex[m & 15];
    }
    raw += "\n";
    const struct {
        int version;
        const std::string* record;
    } cases[] = {{14, &packed14}, {kToolRecordVersion, &packed}, {13, &raw}};
    for (const auto& c : cases) {
        clearToolReadError();
        paintBucketTool r(0, 0, kBlue, 0, 0);
        EXPECT_TRUE(readFromString<bool>(*c.record, [&](FILE* f) {
            int type = -1;
            if (std::fscanf(f, "%d", &type) != 1 || type != kPaintBucketToolType) return false;
            return r.readTool(f, c.version);
        })) << c.version << ": " << toolReadError();
        EXPECT_EQ(r.getMask(), b.getMask()) << c.version;
    }
}

TEST(PaintBucket, TheDiscAtHalfTimeFromTheCentreHasRadiusAbout0_354) {
    Picture p;
    const struct {
        float x, y, t, radius;
    } cases[] = {{0.5f, 0.5f, 0.5f, 0.35355f}, {0.5f, 0.5f, 1.0f, 0.70711f},
                 {0.0f, 1.0f, 0.5f, 0.70711f}, {0.25f, 0.5f, 1.0f, 0.90139f}};
    for (const auto& c : cases) {
        paintBucketTool b(c.x, c.y, kRed, 512, 512, nullptr);
        EXPECT_NEAR(b.revealRadius(c.t), c.radius, 1e-4) << c.x << ", " << c.y << ", " << c.t;
    }
}

namespace {

// Whether the centre of pixel (row, column) of the fill picture lies inside
// `outline` by the even-odd rule, found by walking every edge.
bool centreInside(const std::vector<TilePoint>& outline, int row, int column) {
    const int n = kFillPictureSide;
    const float x = (column + 0.5f) / n, y = 1 - (row + 0.5f) / n;
    bool inside = false;
    for (size_t k = 0; k < outline.size(); k++) {
        const TilePoint& a = outline[k];
        const TilePoint& b = outline[(k + 1) % outline.size()];
        if ((a.v > y) != (b.v > y) && a.h + (y - a.v) * (b.h - a.h) / (b.v - a.v) < x) inside = !inside;
    }
    return inside;
}

}  // namespace

TEST(FillPixelsInside, EveryPixelCentreIsInsideByTheEvenOddRule) {
    const int n = kFillPictureSide;
    std::vector<std::pair<const char*, std::vector<TilePoint>>> cases;
    // A wavy closed curve of many short edges reaching past the picture on two sides.
    std::vector<TilePoint> wavy;
    for (int i = 0; i < 1500; i++) {
        const float a = 6.2831853f * (float)i / 1500, r = 0.55f * (1 + 0.2f * std::sin(9 * a));
        wavy.push_back({0.6f + r * std::cos(a), 0.45f + r * std::sin(a)});
    }
    cases.push_back({"a wavy curve past the edges", wavy});
    // Corners exactly on pixel centre lines, and an edge along a row.
    const float row = 1 - 100.5f / n, column = 200.5f / n;
    cases.push_back({"corners on the centre lines", {{column, row}, {0.9f, row}, {0.9f, 0.1f}, {column, 0.3f}}});
    // A star crossing itself, and an outline wholly left of the picture.
    std::vector<TilePoint> star;
    for (int i = 0; i < 5; i++) {
        const float a = 6.2831853f * (float)(2 * i) / 5;
        star.push_back({0.5f + 0.45f * std::cos(a), 0.5f + 0.45f * std::sin(a)});
    }
    cases.push_back({"a self-crossing star", star});
    cases.push_back({"left of the picture", {{-0.8f, 0.2f}, {-0.1f, 0.3f}, {-0.4f, 0.9f}}});
    for (const auto& c : cases) {
        const std::vector<uint8_t> inside = fillPixelsInside(c.second);
        ASSERT_EQ(inside.size(), (size_t)n * n) << c.first;
        int wrong = 0, shown = 0;
        for (int r = 0; r < n; r++)
            for (int col = 0; col < n; col++) {
                shown += inside[(size_t)r * n + col];
                wrong += inside[(size_t)r * n + col] != (uint8_t)centreInside(c.second, r, col);
            }
        EXPECT_EQ(wrong, 0) << c.first;
        if (std::string(c.first) != "left of the picture") {
            EXPECT_GT(shown, 0) << c.first;
        }
    }
}
