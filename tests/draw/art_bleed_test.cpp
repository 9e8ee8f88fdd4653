// The art carried past the tile's edge: every pixel outside the shown ones
// takes the value of a nearest shown pixel, the shown ones keep theirs, and
// nothing changes without a shown pixel or with a mask of the wrong size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <vector>

#include "draw/ArtBleed.h"

namespace {

// A square of `side` pixels, each pixel's four bytes its own index.
std::vector<unsigned char> numbered(int side) {
    std::vector<unsigned char> p((size_t)side * side * 4);
    for (int i = 0; i < side * side; i++) std::memcpy(&p[(size_t)i * 4], &i, 4);
    return p;
}
int valueAt(const std::vector<unsigned char>& p, int side, int r, int c) {
    int v = 0;
    std::memcpy(&v, &p[((size_t)r * side + c) * 4], 4);
    return v;
}

TEST(ArtBleed, OutsidePixelsTakeTheNearestShownValue) {
    const int n = 6;
    // Shown: the 2 x 2 block at rows 2..3, columns 1..2.
    std::vector<uint8_t> inside((size_t)n * n, 0);
    for (int r = 2; r <= 3; r++)
        for (int c = 1; c <= 2; c++) inside[(size_t)r * n + c] = 1;
    std::vector<unsigned char> p = numbered(n);
    bleedPixelsPastMask(p.data(), n, inside);
    for (int r = 0; r < n; r++)
        for (int c = 0; c < n; c++) {
            // A nearest shown pixel (fewest steps), and the value is one of
            // the shown pixels at that distance.
            int best = 1 << 30;
            for (int sr = 2; sr <= 3; sr++)
                for (int sc = 1; sc <= 2; sc++) best = std::min(best, std::abs(sr - r) + std::abs(sc - c));
            const int v = valueAt(p, n, r, c);
            const int vr = v / n, vc = v % n;
            ASSERT_TRUE(inside[(size_t)vr * n + vc]) << r << "," << c << " took an unshown value";
            EXPECT_EQ(std::abs(vr - r) + std::abs(vc - c), best) << r << "," << c;
            if (inside[(size_t)r * n + c]) {
                EXPECT_EQ(v, r * n + c) << "a shown pixel changed";
            }
        }
}

TEST(ArtBleed, NothingChangesWithoutAShownPixelOrWithAMaskOfAnotherSize) {
    const int n = 4;
    const std::vector<unsigned char> before = numbered(n);
    std::vector<unsigned char> p = before;
    bleedPixelsPastMask(p.data(), n, std::vector<uint8_t>((size_t)n * n, 0));
    EXPECT_EQ(p, before);
    bleedPixelsPastMask(p.data(), n, std::vector<uint8_t>((size_t)n * n - 1, 1));
    EXPECT_EQ(p, before);
    bleedPixelsPastMask(nullptr, n, std::vector<uint8_t>((size_t)n * n, 1));
}

// A ragged mask of scattered runs, placed by `seed`.
std::vector<uint8_t> raggedMask(int n, int seed) {
    std::vector<uint8_t> inside((size_t)n * n, 0);
    for (int r = 3 + seed % 4; r < n; r += 7)
        for (int c = (r * 5 + seed) % 11; c < n - 2; c += 9) inside[(size_t)r * n + c] = inside[(size_t)r * n + c + 1] = 1;
    return inside;
}

TEST(ArtBleed, OnePlanCarriesEveryPictureOfTheMaskFromTheSameNearestPixels) {
    // Two pictures with other values in every pixel, as two colour variants
    // of one art; the plan made first for another mask, as a plan kept from
    // the last capture is.
    const int n = 32;
    ArtBleedPlan plan;
    plan.plan(n, raggedMask(n, 2));
    const std::vector<uint8_t> inside = raggedMask(n, 0);
    plan.plan(n, inside);
    std::vector<unsigned char> a = numbered(n), b = numbered(n);
    for (int i = 0; i < n * n; i++) {
        const int v = i + 5000;
        std::memcpy(&b[(size_t)i * 4], &v, 4);
    }
    plan.apply(a.data());
    plan.apply(b.data());
    std::vector<unsigned char> alone = numbered(n);
    bleedPixelsPastMask(alone.data(), n, inside);
    EXPECT_EQ(a, alone);
    for (int r = 0; r < n; r++)
        for (int c = 0; c < n; c++) {
            const int from = valueAt(a, n, r, c);
            ASSERT_EQ(valueAt(b, n, r, c), from + 5000) << r << "," << c << ": the pictures took other pixels";
            ASSERT_TRUE(inside[(size_t)from]) << r << "," << c;
            int best = 1 << 30;
            for (int i = 0; i < n * n; i++)
                if (inside[(size_t)i]) best = std::min(best, std::abs(i / n - r) + std::abs(i % n - c));
            EXPECT_EQ(std::abs(from / n - r) + std::abs(from % n - c), best) << r << "," << c;
        }
    // A mask of another side, or one with no shown pixel, plans nothing.
    plan.plan(n + 1, inside);
    EXPECT_EQ(plan.stepCount(), 0u);
    plan.plan(n, std::vector<uint8_t>((size_t)n * n, 0));
    EXPECT_EQ(plan.stepCount(), 0u);
}

// The walk taken pixel by pixel in the order it reaches them: each shown
// pixel in pixel order spreads to its left, right, upper and lower
// neighbours, then each reached pixel in turn, the value passed on as it
// goes.
void bleedStepByStep(std::vector<unsigned char>& p, int n, const std::vector<uint8_t>& inside) {
    std::vector<uint8_t> reached(inside.begin(), inside.end());
    std::queue<int> order;
    const auto spread = [&](int i) {
        const int r = i / n, c = i % n;
        const int next[4] = {c > 0 ? i - 1 : -1, c + 1 < n ? i + 1 : -1, r > 0 ? i - n : -1, r + 1 < n ? i + n : -1};
        for (int j : next) {
            if (j < 0 || reached[(size_t)j]) continue;
            reached[(size_t)j] = 1;
            std::memcpy(&p[(size_t)j * 4], &p[(size_t)i * 4], 4);
            order.push(j);
        }
    };
    for (int i = 0; i < n * n; i++)
        if (inside[(size_t)i]) spread(i);
    while (!order.empty()) {
        spread(order.front());
        order.pop();
    }
}

TEST(ArtBleed, TheRunsGiveWhatTheWalkGivesPixelByPixel) {
    // Masks whose bleed has long runs of copied rows and of one spread
    // value, runs across the ends of rows (shown pixels on the first and
    // last columns) and ragged ones; every picture's pixels all differ.
    const int n = 40;
    std::vector<std::vector<uint8_t>> masks;
    std::vector<uint8_t> block((size_t)n * n, 0);
    for (int r = 12; r < 30; r++)
        for (int c = 5; c < 21; c++) block[(size_t)r * n + c] = 1;
    masks.push_back(block);
    std::vector<uint8_t> edges((size_t)n * n, 0);
    for (int r = 3; r < 37; r += 2) edges[(size_t)r * n] = edges[(size_t)r * n + n - 1] = 1;
    masks.push_back(edges);
    std::vector<uint8_t> slant((size_t)n * n, 0);
    for (int r = 0; r < n; r++)
        for (int c = 0; c < n; c++) slant[(size_t)r * n + c] = (2 * r + c > 45 && r + 3 * c < 90) ? 1 : 0;
    masks.push_back(slant);
    for (int seed = 0; seed < 4; seed++) masks.push_back(raggedMask(n, seed));
    std::vector<uint8_t> one((size_t)n * n, 0);
    one[(size_t)17 * n + 9] = 1;
    masks.push_back(one);
    ArtBleedPlan plan;
    for (size_t m = 0; m < masks.size(); m++) {
        plan.plan(n, masks[m]);
        std::vector<unsigned char> runs = numbered(n), steps = numbered(n);
        plan.apply(runs.data());
        bleedStepByStep(steps, n, masks[m]);
        EXPECT_EQ(runs, steps) << "mask " << m;
    }
}

}  // namespace
