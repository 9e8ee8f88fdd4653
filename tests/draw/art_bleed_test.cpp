// The art carried past the tile's edge: every pixel outside the shown ones
// takes the value of a nearest shown pixel, the shown ones keep theirs, and
// nothing changes without a shown pixel or with a mask of the wrong size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

}  // namespace
