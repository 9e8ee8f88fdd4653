// The colour variants of the captured art: the colour table, the three ways
// of building variants, and the colour-space helpers they rest on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "draw/CTransformColorMaps.h"
#include "draw/ColourSpace.h"

namespace {

const int kBlack = 0x000000;
const int kWhite = 0xFFFFFF;
// A written variant pixel has 0xFF as its fourth byte, so this value in all four bytes means that
// nothing was written.
const unsigned char kUntouched = 0xA5;

// Six art images of four bytes a pixel, variants filled with a marker byte.
struct Art {
    int width, height;
    std::vector<unsigned char> pixels[6];
    unsigned char* images[6];

    // The pointers in images lead into the six vectors and hold as long as those keep their
    // storage. A copied Art would still point into the one it was copied from.
    Art(int w, int h) : width(w), height(h) {
        for (int k = 0; k < 6; k++) {
            pixels[k].assign((size_t)w * h * 4, kUntouched);
            images[k] = pixels[k].data();
        }
    }
    unsigned char* at(int k, int x, int y) { return images[k] + ((size_t)y * width + x) * 4; }
    // The key 0xRRGGBB of a pixel.
    int key(int k, int x, int y) {
        // Bytes lie in memory as blue, green, red and a fourth one. The fourth is left out, so two
        // pixels of the same colour have the same key whatever it holds.
        const unsigned char* p = at(k, x, y);
        return (p[2] << 16) | (p[1] << 8) | p[0];
    }
    // Writes to image 0 alone, the source. The other five keep their marker bytes until the code
    // under test writes to them.
    void set(int x, int y, int key, unsigned char fourth = 0xFF) {
        unsigned char* p = at(0, x, y);
        p[0] = key & 0xFF;
        p[1] = (key >> 8) & 0xFF;
        p[2] = (key >> 16) & 0xFF;
        p[3] = fourth;
    }
    void fill(int key) {
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) set(x, y, key);
    }
    bool variantUntouched(int k) {
        for (unsigned char b : pixels[k])
            if (b != kUntouched) return false;
        return true;
    }
};

void keyToFloats(int key, float rgb[3]) {
    rgb[0] = ((key >> 16) & 0xFF) / 255.0f;
    rgb[1] = ((key >> 8) & 0xFF) / 255.0f;
    rgb[2] = (key & 0xFF) / 255.0f;
}

// Adding 0.5 rounds to the nearest step, so a key turned into floats and back is the same key.
// There is no clamping; the inputs must lie between 0 and 1.
int floatsToKey(const float rgb[3]) {
    int key = 0;
    for (int c = 0; c < 3; c++) key = key * 256 + (int)(rgb[c] * 255.0f + 0.5f);
    return key;
}

// Variant k of a colour worked out directly from the settings, one colour
// at a time, through the public colour-space helpers.
int expectedVariant(const CTransformColorMaps& c, int n, int k, int key, bool useHSV) {
    // RGB mode does not look at the fixed colours; black and white are kept by this line instead.
    if (!useHSV) {
        if (key == kBlack || key == kWhite) return key;
        // Three maps give steps of 256 / 3 = 85. Variant 1 of 0x102030 is then 0x657585, and each
        // channel wraps at 256 by itself without a carry into the next.
        const int add = k * (256 / n);
        int out = 0;
        for (int shift = 16; shift >= 0; shift -= 8) out = out * 256 + (((key >> shift) & 0xFF) + add) % 256;
        return out;
    }
    // Fixed colours go before the shifts, and column k of the matching row is the answer.
    for (int f = 0; f < c.m_numFixedColors; f++)
        if (c.m_fixedColors[f][0] == key) return c.m_fixedColors[f][k];
    float rgb[3];
    keyToFloats(key, rgb);
    shiftColorHSV(rgb, c.m_hueShift[n - 1][k], c.m_saturationShift[n - 1][k], c.m_valueShift[n - 1][k]);
    return floatsToKey(rgb);
}

// Counts the pixels of variants 1..n-1 that differ from the direct answer.
int wrongVariantPixels(Art& art, const CTransformColorMaps& c, int n, bool useHSV) {
    int wrong = 0;
    for (int y = 0; y < art.height; y++)
        for (int x = 0; x < art.width; x++) {
            // The source is read after the mapping has run, so this check relies on the mapping
            // leaving the three colour bytes of image 0 alone.
            const int source = art.key(0, x, y);
            for (int k = 1; k < n; k++)
                if (art.key(k, x, y) != expectedVariant(c, n, k, source, useHSV)) wrong++;
        }
    return wrong;
}

// Painted-like art: runs of a few hundred colours, black and white among them.
void paintRuns(Art& art, unsigned seed) {
    // A given seed makes std::mt19937 produce the same numbers everywhere, so a failing picture
    // can be painted again.
    std::mt19937 random(seed);
    std::vector<int> palette = {kBlack, kWhite, 0x808080, 0x102030};
    while (palette.size() < 300) palette.push_back((int)(random() & 0xFFFFFF));
    int x = 0, y = 0;
    while (y < art.height) {
        const int key = palette[random() % palette.size()];
        // Runs of 1 to 40 pixels carry on into the next row, so neighbouring pixels of one colour
        // also meet across the row ends.
        int run = 1 + (int)(random() % 40);
        for (; run > 0 && y < art.height; run--) {
            // Random fourth bytes: pixels of one colour differ in memory, and the mapping has to
            // treat them as equal.
            art.set(x, y, key, (unsigned char)random());
            if (++x == art.width) x = 0, y++;
        }
    }
}

// The hook is told just the table's index, so the table to refuse is passed through this variable.
// -1 matches no table.
int refusedTable = -1;
bool refuseOneTable(int table) { return table != refusedTable; }

}  // namespace

// ---- colour space ------------------------------------------------------------------

TEST(ColourSpace, HsvRoundTripOfAColourCubeIsWithinOneStep) {
    // Steps of 17 reach both 0 and 255 and give 16 values a channel, 4096 colours. hsvToRgb
    // truncates, so a channel may come back one lower, which is why a difference of 1 is let
    // through.
    int worst = 0;
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17) {
                const unsigned char rgb[3] = {(unsigned char)r, (unsigned char)g, (unsigned char)b};
                float hsv[3];
                rgbToHsv(rgb, hsv);
                for (float v : hsv) {
                    EXPECT_GE(v, 0.0f);
                    EXPECT_LE(v, 1.0f);
                }
                // A hue of 1 would be the same colour as 0, so the range is half open.
                EXPECT_LT(hsv[0], 1.0f);
                unsigned char back[3];
                hsvToRgb(hsv, back);
                for (int c = 0; c < 3; c++) worst = std::max(worst, std::abs(back[c] - rgb[c]));
            }
    EXPECT_LE(worst, 1);
}

TEST(ColourSpace, GreysHaveNoHueAndHsvToRgbTruncates) {
    const unsigned char grey[3] = {100, 100, 100}, black[3] = {0, 0, 0};
    float hsv[3];
    rgbToHsv(grey, hsv);
    EXPECT_EQ(hsv[0], 0.0f);
    EXPECT_EQ(hsv[1], 0.0f);
    EXPECT_NEAR(hsv[2], 100 / 255.0f, 1e-6);
    rgbToHsv(black, hsv);
    EXPECT_EQ(hsv[0] + hsv[1] + hsv[2], 0.0f);
    // Value 0.999 x 255 = 254.745: truncated, not rounded.
    const float nearlyWhite[3] = {0.0f, 0.0f, 0.999f};
    unsigned char out[3];
    hsvToRgb(nearlyWhite, out);
    EXPECT_EQ(out[0], 254);
    EXPECT_EQ(out[1], 254);
    EXPECT_EQ(out[2], 254);
}

TEST(ColourSpace, OutOfRangeInputGivesDefinedBytes) {
    // Converting NaN or a number out of range to an integer is undefined in C++, so hsvToRgb has
    // to bring its input into range before it converts.
    const float cases[][3] = {{1e30f, 1.0f, 1.0f},   {-1e30f, 1.0f, 1.0f}, {NAN, 1.0f, 1.0f},
                              {0.5f, NAN, 0.5f},      {0.5f, 1.0f, NAN},    {0.25f, 7.0f, 1e30f},
                              {INFINITY, -3.0f, -2.0f}, {-0.25f, 1.0f, 1.0f}};
    for (const auto& hsv : cases) {
        unsigned char out[3] = {1, 2, 3};
        hsvToRgb(hsv, out);  // the sanitizer build watches the float-to-int conversions
        SCOPED_TRACE(std::to_string(hsv[0]) + " " + std::to_string(hsv[1]) + " " + std::to_string(hsv[2]));
        EXPECT_TRUE(out[0] <= 255 && out[1] <= 255 && out[2] <= 255);
    }
    // A hue of -0.25 is the hue 0.75.
    const float a[3] = {-0.25f, 1.0f, 1.0f}, b[3] = {0.75f, 1.0f, 1.0f};
    unsigned char ra[3], rb[3];
    hsvToRgb(a, ra);
    hsvToRgb(b, rb);
    EXPECT_EQ(std::vector<int>(ra, ra + 3), std::vector<int>(rb, rb + 3));
    // Floats of this size are whole numbers, so no fraction of a turn is left.
    EXPECT_EQ(wrapUnitHue(1e30f), 0.0f);
    EXPECT_NEAR(wrapUnitHue(-2.3f + 0.5f), 0.2f, 1e-6);
    EXPECT_EQ(wrapUnitHue(-1e-9f), 0.0f) << "rounds up to 1, which wraps to 0";
}

TEST(ColourSpace, SpreadHuesShiftsEachColourByItsShareOfTheCircle) {
    for (int n : {2, 3, 4, 6}) {
        // Just the first colour is given; the others start as zeros. spreadHues has to fill
        // colours 1 to n - 1 from it and leave those from n on at zero.
        float colours[6][3] = {{0.8f, 0.2f, 0.1f}};
        spreadHues(colours, n);
        for (int i = 1; i < n; i++) {
            float expected[3] = {0.8f, 0.2f, 0.1f};
            shiftColorHSV(expected, (float)i * (1.0f / (float)n), 0, 0);
            // Compared as keys, so differences too small to change a byte do not count.
            EXPECT_EQ(floatsToKey(colours[i]), floatsToKey(expected)) << n << " colours, colour " << i;
        }
        for (int i = n; i < 6; i++) EXPECT_EQ(colours[i][0] + colours[i][1] + colours[i][2], 0.0f);
    }
    // Pure red half way round the circle is cyan; saturation and value clamp.
    float red[3] = {1, 0, 0};
    shiftColorHSV(red, 0.5f, 0, 0);
    EXPECT_EQ(floatsToKey(red), 0x00FFFF);
    float grey[3] = {0.5f, 0.5f, 0.5f};
    shiftColorHSV(grey, 0, 5.0f, -0.75f);
    EXPECT_EQ(floatsToKey(grey), 0x000000) << "value clamped to 0";
}

// ---- the edge cases of the variants -------------------------------------------------

TEST(ColourMaps, EdgeCasesOfOnePixelColour) {
    // Keys are not negative, so this cannot be mistaken for one. It stands for a property to check
    // in place of an exact colour.
    const int kReddish = -2;  // red above, green equal to blue
    struct Case {
        const char* name;
        int maps;
        bool useHSV, reverse;
        float hue1, saturation1;  // shift of variant 1 (hue < 0: as reset)
        int source;
        int expected[5];  // variants 1..maps-1
    };
    // A grey has no hue of its own and counts as hue 0, so more saturation draws it towards red.
    // Reversing works just for a pair of maps. The RGB row steps by 85 and 170: 0x10 becomes 0x65
    // and 0xBA. With two maps the reset shift is half a circle, which takes red to cyan.
    const Case cases[] = {
        {"grey with more saturation turns reddish", 2, true, false, 0.0f, 0.5f, 0x646464, {kReddish}},
        {"grey stays grey without a saturation shift", 3, true, false, -1, 0, 0x646464, {0x646464, 0x646464}},
        {"black is fixed", 4, true, false, -1, 0.5f, kBlack, {kBlack, kBlack, kBlack}},
        {"white is fixed", 6, true, false, -1, 0.5f, kWhite, {kWhite, kWhite, kWhite, kWhite, kWhite}},
        {"reverse with two maps: black", 2, true, true, -1, 0, kBlack, {kWhite}},
        {"reverse with two maps: white", 2, true, true, -1, 0, kWhite, {kBlack}},
        {"reverse with three maps does nothing", 3, true, true, -1, 0, kBlack, {kBlack, kBlack}},
        {"RGB steps with three maps", 3, false, false, -1, 0, 0x102030, {0x657585, 0xBACADA}},
        {"RGB keeps white", 2, false, true, -1, 0, kWhite, {kWhite}},
        {"red half way round", 2, true, false, -1, 0, 0xFF0000, {0x00FFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTransformColorMaps maps;
        maps.setNumPixelMaps(c.maps);
        maps.setReverseBlackWhite(c.reverse);
        // A negative hue1 leaves the shift of a fresh set in place, while 0 is a real setting and
        // is written.
        if (c.hue1 >= 0) maps.m_hueShift[c.maps - 1][1] = c.hue1;
        maps.m_saturationShift[c.maps - 1][1] = c.saturation1;
        Art art(3, 2);
        art.fill(c.source);
        maps.applyColourMaps(art.images, c.maps, art.width, art.height, c.useHSV);
        for (int k = 1; k < c.maps; k++) {
            // The last pixel of the 3 by 2 image, so a loop that stops early is noticed.
            const int got = art.key(k, 2, 1);
            if (c.expected[k - 1] == kReddish) {
                const int r = got >> 16, g = (got >> 8) & 0xFF, b = got & 0xFF;
                EXPECT_TRUE(r > g && g == b) << std::hex << got;
            } else {
                EXPECT_EQ(got, c.expected[k - 1]) << "variant " << k;
            }
            float rgb[3], out[3];
            keyToFloats(c.source, rgb);
            maps.getVariantColor(k, rgb, out);
            EXPECT_EQ(floatsToKey(out), got) << "the table answers what the pixels show";
        }
        // The art was filled with 0xFF in this byte, so the 0 was written by the mapping.
        EXPECT_EQ(art.at(0, 0, 0)[3], 0) << "the source holds plain keys afterwards";
    }
    // One map is the art itself: nothing is built or written.
    CTransformColorMaps one;
    Art art(4, 4);
    art.fill(0x123456);
    // 7 is one more than there are images; it must be refused before anything is written past the
    // array.
    for (int n : {1, 0, -1, 7}) {
        one.applyColourMaps(art.images, n, 4, 4, false);
        for (int k = 1; k < 6; k++) EXPECT_TRUE(art.variantUntouched(k)) << n << " maps";
        EXPECT_EQ(one.m_colorMaps[0], nullptr);
    }
}

TEST(ColourMaps, ShiftArithmeticEdgeCases) {
    struct Case {
        const char* name;
        int maps, which;
        float start;
        char op;  // c cycle, h hue, s saturation, v value
        float d, expected;
        const char* printed;
    };
    // Cycling adds 0.005, so 0.999 becomes 1.004 and wraps to 0.004; 0.5 - 2.3 = -1.8 wraps to
    // 0.2. Saturation and value are clamped instead of wrapped, and the printed line shows the sum
    // before the clamp: 1.050 is printed and 1 is stored.
    const Case cases[] = {
        {"hue 0.999 cycled", 2, 1, 0.999f, 'c', 0, 0.004f, ""},
        {"hue 0.5 - 2.3", 3, 1, 0.5f, 'h', -2.3f, 0.2f, ""},
        {"hue 1e30 added", 2, 1, 0.25f, 'h', 1e30f, 0.0f, ""},
        {"hue -1e30 added", 4, 3, 0.25f, 'h', -1e30f, 0.0f, ""},
        {"saturation 0.95 + 0.1", 2, 1, 0.95f, 's', 0.1f, 1.0f, "m_saturationShift[1] = 1.050, dx = 0.10\n"},
        {"value -0.9 - 0.3", 5, 4, -0.9f, 'v', -0.3f, -1.0f, "m_valueShift[4] = -1.200, dx = -0.30\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTransformColorMaps maps;
        maps.setNumPixelMaps(c.maps);
        // Points at the field the call is to change, in the row of the current map count. The
        // start value goes in through it and the result is read from it.
        float* slot = c.op == 's'   ? &maps.m_saturationShift[c.maps - 1][c.which]
                      : c.op == 'v' ? &maps.m_valueShift[c.maps - 1][c.which]
                                    : &maps.m_hueShift[c.maps - 1][c.which];
        *slot = c.start;
        testing::internal::CaptureStdout();
        if (c.op == 'c') maps.cycleHues();
        if (c.op == 'h') maps.addHueShift(c.which, c.d);
        if (c.op == 's') maps.addSaturationShift(c.which, c.d);
        if (c.op == 'v') maps.addValueShift(c.which, c.d);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_NEAR(*slot, c.expected, 1e-5);
        if (c.op == 'c' || c.op == 'h') {
            EXPECT_GE(*slot, 0.0f);
            EXPECT_LT(*slot, 1.0f);
        }
    }
}

// ---- the whole art ------------------------------------------------------------------

TEST(ColourMaps, EveryVariantPixelIsTheVariantOfItsSourceColour) {
    struct Case {
        int maps;
        bool useHSV;
    };
    for (const Case c : {Case{6, true}, Case{3, false}, Case{2, true}, Case{4, false}}) {
        SCOPED_TRACE(std::to_string(c.maps) + (c.useHSV ? " maps, HSV" : " maps, RGB"));
        CTransformColorMaps maps;
        maps.setNumPixelMaps(c.maps);
        // These go into the row of the map count in use. With two maps both lines meet the same
        // variant, which then gets both shifts.
        maps.m_saturationShift[c.maps - 1][1] = -0.3f;
        maps.m_valueShift[c.maps - 1][c.maps - 1] = 0.2f;
        Art art(512, 512);
        paintRuns(art, 7u + (unsigned)c.maps);
        maps.applyColourMaps(art.images, c.maps, 512, 512, c.useHSV);
        EXPECT_EQ(wrongVariantPixels(art, maps, c.maps, c.useHSV), 0);
        EXPECT_EQ(maps.m_useHSV, c.useHSV);
        // Images past the map count must not be touched, even though the caller passes all six.
        for (int k = c.maps; k < 6; k++) EXPECT_TRUE(art.variantUntouched(k));
        // The table is strictly ascending and holds exactly the art's colours.
        ASSERT_GT(maps.m_numColors, 250);
        // Strict order also means that no colour is entered twice. The keys are compared as
        // unsigned numbers.
        for (int i = 1; i < maps.m_numColors; i++)
            ASSERT_LT((unsigned)maps.m_colorMaps[0][i - 1], (unsigned)maps.m_colorMaps[0][i]);
        for (int y = 0; y < 512; y += 7)
            for (int x = 0; x < 512; x += 5) ASSERT_GE(maps.findColor(art.key(0, x, y)), 0);
    }
}

TEST(ColourMaps, ASecondCallShowsNewColoursShiftsModesAndFixedColours) {
    CTransformColorMaps maps;
    maps.setNumPixelMaps(3);
    Art art(64, 64);
    paintRuns(art, 3);
    maps.applyColourMaps(art.images, 3, 64, 64, true);
    ASSERT_EQ(wrongVariantPixels(art, maps, 3, true), 0);

    const int before = art.key(1, 10, 10);
    // Just the settings change here, not the art. The next call finds known colours and must still
    // work out their variants anew.
    maps.addHueShift(1, 0.25f);
    maps.applyColourMaps(art.images, 3, 64, 64, true);
    EXPECT_EQ(wrongVariantPixels(art, maps, 3, true), 0);
    EXPECT_NE(art.key(1, 10, 10), before) << "a shift edit takes effect";

    for (int x = 0; x < 64; x++) art.set(x, 5, 0x00FF00);
    // Taken before the next call, as is the search for green, because the palette might hold green
    // by chance. The table may grow by that one colour at most: entries of colours known before
    // are kept.
    const int colours = maps.m_numColors;
    const bool hadGreen = maps.findColor(0x00FF00) >= 0;
    maps.applyColourMaps(art.images, 3, 64, 64, false);
    EXPECT_EQ(wrongVariantPixels(art, maps, 3, false), 0) << "new colour and RGB mode";
    EXPECT_EQ(maps.m_numColors, colours + (hadGreen ? 0 : 1));
    EXPECT_GE(maps.findColor(0x00FF00), 0);

    // A fixed colour keeps itself in every HSV variant; removed, it shifts again.
    const float green[3] = {0, 1, 0};
    maps.toggleFixedColor(green);
    // Black and white take the first two rows, so the first added colour lands at index 2.
    ASSERT_EQ(maps.findFixedColor(green), 2);
    maps.applyColourMaps(art.images, 3, 64, 64, true);
    EXPECT_EQ(art.key(1, 0, 5), 0x00FF00);
    EXPECT_EQ(art.key(2, 0, 5), 0x00FF00);
    // The second toggle of the same colour removes it and leaves black and white.
    maps.toggleFixedColor(green);
    EXPECT_EQ(maps.findFixedColor(green), -1);
    EXPECT_EQ(maps.m_numFixedColors, 2);
    maps.applyColourMaps(art.images, 3, 64, 64, true);
    EXPECT_NE(art.key(1, 0, 5), 0x00FF00);
    EXPECT_EQ(wrongVariantPixels(art, maps, 3, true), 0);

    // A new map count starts a new table.
    maps.applyColourMaps(art.images, 2, 64, 64, true);
    EXPECT_EQ(maps.m_numPixelMaps, 2);
    // Two maps need tables 0 and 1, so the third from the earlier calls has to be gone.
    EXPECT_EQ(maps.m_colorMaps[2], nullptr);
    EXPECT_EQ(wrongVariantPixels(art, maps, 2, true), 0);

    // The grey form: every colour but black and white becomes its grey.
    maps.buildGreyVariants();
    const float orange[3] = {1.0f, 0.5f, 0.0f};
    float rgb[3], out[3];
    keyToFloats(0x102030, rgb);  // one of the painted colours
    maps.getVariantColor(1, rgb, out);
    // 0.11 * 48 + 0.59 * 32 + 0.3 * 16 = 28.96, cut to 28. Multiplying by 0x010101 puts this
    // number into all three channels.
    const int grey = (int)(0.11f * 0x30 + 0.59f * 0x20 + 0.3f * 0x10);
    EXPECT_EQ(floatsToKey(out), grey * 0x010101);
    keyToFloats(kWhite, rgb);
    maps.getVariantColor(1, rgb, out);
    EXPECT_EQ(floatsToKey(out), kWhite);
    maps.getVariantColor(1, orange, out);
    EXPECT_EQ(floatsToKey(out), kBlack) << "a colour not in the art answers black";
}

// Art of thousands of colours: single pixels, runs that go on past the end
// of a row and long runs, with `extra` further colours sprinkled over it.
void paintManyColours(Art& art, unsigned seed, int extra) {
    std::mt19937 random(seed);
    for (int y = 0; y < art.height; y++)
        for (int x = 0; x < art.width; x++) {
            // Squares of 8 by 8 pixels, 64 to a row, give cell numbers from 0 to 4095.
            const int cell = (x / 8) + (y / 8) * 64;
            // One diagonal in 97 has random single pixels and each fifth row has one colour along
            // its width; the rest takes the colour of its cell. The multiplier is odd, so
            // different cells keep different keys in the low 24 bits and the art has thousands of
            // colours.
            const int key = (x + y) % 97 == 0 ? (int)(random() & 0xFFFFFF)
                            : y % 5 == 0      ? ((y * 37) << 8) % 0x1000000
                                              : (cell * 2654435761u) & 0xFFFFFF;
            art.set(x, y, key, (unsigned char)random());
        }
    for (int i = 0; i < extra; i++)
        art.set((int)(random() % art.width), (int)(random() % art.height), (int)(random() & 0xFFFFFF));
}

// The session of a cycling design on one object: each step maps the art
// again with the tables the steps before it left, and every variant pixel
// must be what the direct conversion of its source colour gives.
TEST(ColourMaps, EveryCaptureOfACyclingSessionEqualsTheDirectConversion) {
    struct Step {
        const char* name;
        int maps;
        bool useHSV;
        int cycles;       // cycleHues calls before the step
        int extra;        // further colours in the picture
        int x0, y0, w, h;  // the rectangle mapped; w 0: the whole art
    };
    const Step steps[] = {
        {"six maps, HSV", 6, true, 0, 0, 0, 0, 0, 0},
        {"hues cycled once, same art", 6, true, 1, 0, 0, 0, 0, 0},
        {"hues cycled 150 times, same art", 6, true, 150, 0, 0, 0, 0, 0},
        {"new colours between the known ones", 6, true, 1, 400, 0, 0, 0, 0},
        {"RGB steps", 6, false, 0, 400, 0, 0, 0, 0},
        {"one map writes nothing", 1, true, 1, 0, 0, 0, 0, 0},
        {"three maps cycled", 3, true, 7, 0, 0, 0, 0, 0},
        {"a rectangle with new colours", 3, true, 1, 900, 37, 101, 300, 211},
        {"a rectangle, RGB", 3, false, 0, 0, 5, 9, 250, 77},
        {"back to six", 6, true, 3, 0, 0, 0, 0, 0},
    };
    CTransformColorMaps maps;
    Art art(512, 512);
    for (const Step& c : steps) {
        SCOPED_TRACE(c.name);
        // Called just when the count changes, so steps with the same count go on with the tables
        // and shifts left by the step before.
        if (c.maps != maps.m_numPixelMaps) maps.setNumPixelMaps(c.maps);
        maps.m_saturationShift[c.maps - 1][c.maps - 1] = -0.2f;
        for (int i = 0; i < c.cycles; i++) maps.cycleHues();
        // The seed is the same in each step, so the base picture is too, and steps differ just in
        // their extra colours.
        paintManyColours(art, 3u, c.extra);
        // Puts the marker back so that old results cannot pass for new ones. The size does not
        // change, so the vectors keep their storage and the pointers in images stay valid.
        for (int k = 1; k < 6; k++) art.pixels[k].assign(art.pixels[k].size(), kUntouched);
        const int w = c.w ? c.w : 512, h = c.w ? c.h : 512;
        if (c.w)
            maps.applyColourMapsInRect(art.images, c.maps, 512, 512, c.useHSV, c.x0, c.y0, c.w, c.h);
        else
            maps.applyColourMaps(art.images, c.maps, 512, 512, c.useHSV);
        if (c.maps < 2) {
            for (int k = 1; k < 6; k++) EXPECT_TRUE(art.variantUntouched(k));
            continue;
        }
        ASSERT_GT(maps.m_numColors, 2000);
        int wrong = 0, outside = 0;
        for (int y = 0; y < 512; y++)
            for (int x = 0; x < 512; x++) {
                const bool inside = x >= c.x0 && x < c.x0 + w && y >= c.y0 && y < c.y0 + h;
                const int source = art.key(0, x, y);
                for (int k = 1; k < 6; k++) {
                    // Pixels outside the rectangle and images past the map count belong together:
                    // both must still show the marker.
                    if (!inside || k >= c.maps) {
                        const unsigned char* p = art.at(k, x, y);
                        outside += p[0] != kUntouched || p[1] != kUntouched || p[2] != kUntouched;
                    } else {
                        wrong += art.key(k, x, y) != expectedVariant(maps, c.maps, k, source, c.useHSV);
                        // The source has random fourth bytes, so 0xFF must be written and cannot
                        // have been copied along.
                        wrong += art.at(k, x, y)[3] != 0xFF;
                    }
                }
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(outside, 0);
    }
}

TEST(ColourMaps, FixedColoursStopAt256AndRemoveInOrder) {
    CTransformColorMaps maps;
    for (int i = 0; i < 300; i++) {
        // Red runs from 1 to 200 and green is 1 or 2, so all 300 colours differ and no toggle
        // removes an earlier one. With black and white in place, 254 of them fit.
        const float rgb[3] = {(i % 200 + 1) / 255.0f, (i / 200 + 1) / 255.0f, 0.5f};
        maps.toggleFixedColor(rgb);
    }
    EXPECT_EQ(maps.m_numFixedColors, 256);
    // The colour of i = 1, the second one added. It stands in row 3, behind black, white and the
    // colour of i = 0.
    const float third[3] = {2 / 255.0f, 1 / 255.0f, 0.5f};
    ASSERT_EQ(maps.findFixedColor(third), 3);
    // Noted before the removal, because afterwards this row has moved.
    const int nextKey = maps.m_fixedColors[4][0];
    maps.toggleFixedColor(third);
    EXPECT_EQ(maps.m_numFixedColors, 255);
    EXPECT_EQ(maps.m_fixedColors[3][0], nextKey) << "later rows move down one";
    // A fixed colour looks the same in each variant, so all six columns hold its key. They must
    // move along with the first.
    for (int k = 0; k < 6; k++) EXPECT_EQ(maps.m_fixedColors[3][k], nextKey);
}

TEST(ColourMaps, SavedHuesComeBackAfterCycling) {
    CTransformColorMaps maps;
    maps.setNumPixelMaps(4);
    maps.addHueShift(2, 0.1f);
    const float before = maps.m_hueShift[3][2];
    maps.saveHueShifts();
    // 1000 steps of 0.005 are five whole turns, so the hue ends close to where it began. The
    // tolerance is wider than elsewhere because the rounding errors add up.
    for (int i = 0; i < 1000; i++) maps.cycleHues();
    EXPECT_NEAR(maps.m_hueShift[3][2], wrapUnitHue(before + 5.0f), 1e-3);
    EXPECT_EQ(maps.m_hueShift[3][0], 0.0f) << "the unshifted art stays";
    for (int k = 1; k < 4; k++) {
        EXPECT_GE(maps.m_hueShift[3][k], 0.0f);
        EXPECT_LT(maps.m_hueShift[3][k], 1.0f);
    }
    maps.restoreHueShifts();
    // Exactly equal, where the cycled value was just close: the saved number itself comes back.
    EXPECT_EQ(maps.m_hueShift[3][2], before);
    // Without maps cycling changes nothing.
    CTransformColorMaps none;
    const float held = none.m_hueShift[5][1];
    // With a count of 0 the row to turn would be -1, so the call must return before it looks one
    // up.
    none.cycleHues();
    EXPECT_EQ(none.m_hueShift[5][1], held);
}

TEST(ColourMaps, AFullTableMapsFurtherColoursToEntryZero) {
    CTransformColorMaps maps;
    Art art(512, 512);
    // 262,144 distinct colours, then a second picture with two more.
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 512; x++) art.set(x, y, (y * 512 + x) * 64);
    maps.applyColourMaps(art.images, 2, 512, 512, false);
    ASSERT_EQ(maps.m_numColors, 262144);
    art.fill(100 * 64);  // in the table already
    art.set(0, 0, 0xFFFFFF);    // not in the table: the last free entry
    art.set(1, 0, 0x000001);    // no room left
    // White stands before 0x000001 in the art and gets the one free entry. The picture is
    // otherwise a single known colour, and the entries of the first picture still fill the table.
    maps.applyColourMaps(art.images, 2, 512, 512, false);
    EXPECT_EQ(maps.m_numColors, CTransformColorMaps::kColorTableSize);
    EXPECT_EQ(maps.findColor(0x000001), -1);
    EXPECT_GE(maps.findColor(0xFFFFFF), 0);
    EXPECT_EQ(art.key(1, 0, 0), kWhite);
    // The smallest key is black, which RGB steps keep, so a colour without an entry shows as black
    // here.
    EXPECT_EQ(art.key(1, 1, 0), maps.m_colorMaps[1][0]) << "entry 0 of the variant";
    // 100 * 64 is 0x001900. Two maps step by 128, so the variant is 0x809980, as if the table were
    // not full.
    EXPECT_EQ(art.key(1, 2, 0), expectedVariant(maps, 2, 1, 100 * 64, false));
    for (int i = 1; i < maps.m_numColors; i++)
        ASSERT_LT((unsigned)maps.m_colorMaps[0][i - 1], (unsigned)maps.m_colorMaps[0][i]);
}

// ---- faults -----------------------------------------------------------------------------

TEST(ColourMaps, ShiftsOfNoMapOrAMapOutsideTheRowChangeNothing) {
    struct Case {
        int maps, which;
    };
    // The maps asked for lie below 0, just past the six of a row or far out; with a count of 0
    // there is no row at all, so even map 0 is refused.
    for (const Case c : {Case{2, 6}, Case{2, -1}, Case{6, 6}, Case{0, 1}, Case{0, 0}, Case{3, 1000}}) {
        CTransformColorMaps maps;
        maps.setNumPixelMaps(c.maps);
        CTransformColorMaps reference;
        reference.setNumPixelMaps(c.maps);
        testing::internal::CaptureStdout();
        maps.addHueShift(c.which, 0.3f);
        maps.addSaturationShift(c.which, 0.3f);
        maps.addValueShift(c.which, 0.3f);
        maps.cycleHues();  // a row with maps moves; compare only the untouched fields
        // A refused shift has to return before it prints its line, too.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.maps << " maps, map " << c.which;
        EXPECT_EQ(std::memcmp(maps.m_saturationShift, reference.m_saturationShift,
                              sizeof maps.m_saturationShift),
                  0);
        EXPECT_EQ(std::memcmp(maps.m_valueShift, reference.m_valueShift, sizeof maps.m_valueShift), 0);
        // Both objects are now turned once, so their hues must agree bit for bit. A difference
        // could come just from the refused addHueShift.
        reference.cycleHues();
        EXPECT_EQ(std::memcmp(maps.m_hueShift, reference.m_hueShift, sizeof maps.m_hueShift), 0);
    }
}

TEST(ColourMaps, AVariantAskedOfMissingTablesIsBlack) {
    const float red[3] = {1, 0, 0};
    // Starts as white, so a black answer shows that the call wrote it.
    float out[3] = {1, 1, 1};
    CTransformColorMaps maps;
    maps.setNumPixelMaps(2);
    maps.getVariantColor(1, red, out);  // before the first capture
    EXPECT_EQ(floatsToKey(out), kBlack);

    Art art(8, 8);
    art.fill(0xFF0000);
    maps.applyColourMaps(art.images, 2, 8, 8, true);
    maps.getVariantColor(1, red, out);
    EXPECT_EQ(floatsToKey(out), 0x00FFFF);
    // 2 and 5 are valid indices without a table after a capture with two maps, while 6 and -1 lie
    // outside the array.
    for (int k : {2, 5, 6, -1}) {  // tables a two-colour capture never built
        out[0] = 1;
        maps.getVariantColor(k, red, out);
        EXPECT_EQ(floatsToKey(out), kBlack) << "variant " << k;
    }
    maps.getVariantColor(0, red, out);
    EXPECT_EQ(floatsToKey(out), 0xFF0000) << "table 0 holds the colour itself";
    // The call after this one asks for the same colour that was answered with cyan above, so freed
    // tables must not be read any more.
    maps.freeColorTables();
    maps.getVariantColor(1, red, out);
    EXPECT_EQ(floatsToKey(out), kBlack);
}

TEST(ColourMaps, WithoutTablesEveryVariantIsACopyOfTheArt) {
    // Table 0 holds the source colours, 1 is the first variant and 3 the last of four, so memory
    // runs out before, between and at the end of the tables. What was built before the refusal
    // must not be used.
    for (int refused : {0, 1, 3}) {
        SCOPED_TRACE("table " + std::to_string(refused) + " refused");
        refusedTable = refused;
        setColourTableAllocationHook(refuseOneTable);
        CTransformColorMaps maps;
        Art art(16, 16);
        paintRuns(art, 11);
        testing::internal::CaptureStdout();
        maps.applyColourMaps(art.images, 4, 16, 16, true);
        const std::string printed = testing::internal::GetCapturedStdout();
        // The hook outlives the objects here, so it is taken off right after the call. The second
        // capture below needs its tables.
        setColourTableAllocationHook(nullptr);
        EXPECT_EQ(printed, "bad news in CTransformColorMaps\n");
        // Whole buffers are compared, fourth bytes included: this is a plain copy and not a mapped
        // picture.
        for (int k = 1; k < 4; k++) EXPECT_EQ(art.pixels[k], art.pixels[0]) << "variant " << k;
        EXPECT_TRUE(art.variantUntouched(4));
        EXPECT_EQ(maps.m_numColors, 0);
        const float white[3] = {1, 1, 1};
        float out[3] = {1, 1, 1};
        for (int k = 0; k < 6; k++) {
            maps.getVariantColor(k, white, out);
            EXPECT_EQ(floatsToKey(out), kBlack);
        }
        // Once memory is there again the next capture maps.
        maps.applyColourMaps(art.images, 4, 16, 16, true);
        // The same object is used again, so a refusal must not leave it in a state that blocks
        // later captures.
        EXPECT_EQ(wrongVariantPixels(art, maps, 4, true), 0);
    }
}

TEST(ColourMaps, RectanglesAreClippedToTheImage) {
    struct Case {
        const char* name;
        int x0, y0, w, h;
        int left, top, right, bottom;  // what is written; empty when left == right
    };
    // From x = -5 with width 8 the columns 0 to 2 remain. The rectangle left of the image ends at
    // -10 + 10 = 0 and covers nothing. In the last case the offset plus the width passes the
    // largest int, so the clipping cannot simply add them.
    const Case cases[] = {
        {"inside", 2, 3, 4, 5, 2, 3, 6, 8},
        {"over the right and bottom", 10, 12, 100, 100, 10, 12, 16, 16},
        {"over the left and top", -5, -2, 8, 4, 0, 0, 3, 2},
        {"the whole and more", -100, -100, 1000, 1000, 0, 0, 16, 16},
        {"right of the image", 16, 0, 4, 4, 0, 0, 0, 0},
        {"below the image", 0, 40, 4, 4, 0, 0, 0, 0},
        {"left of the image", -10, 0, 10, 16, 0, 0, 0, 0},
        {"negative width", 4, 4, -3, 5, 0, 0, 0, 0},
        {"zero height", 4, 4, 3, 0, 0, 0, 0, 0},
        {"huge offsets", 2147483000, 2147483000, 2147483000, 5, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTransformColorMaps maps;
        Art art(16, 16);
        paintRuns(art, 5);
        // The object is new and has no map count of its own yet; the 3 passed here has to be
        // enough.
        maps.applyColourMapsInRect(art.images, 3, 16, 16, false, c.x0, c.y0, c.w, c.h);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                for (int k = 1; k < 3; k++) {
                    const unsigned char* p = art.at(k, x, y);
                    if (inside)
                        ASSERT_EQ(art.key(k, x, y), expectedVariant(maps, 3, k, art.key(0, x, y), false))
                            << x << "," << y;
                    else
                        ASSERT_TRUE(p[0] == kUntouched && p[1] == kUntouched &&
                                    p[2] == kUntouched && p[3] == kUntouched)
                            << x << "," << y;
                }
            }
        if (c.left == c.right) EXPECT_EQ(maps.m_colorMaps[0], nullptr) << "nothing collected";
        else EXPECT_EQ(maps.m_numColors > 0, true);
    }
    // The rectangle form leaves the fixed colours as they stand.
    CTransformColorMaps maps;
    maps.setNumPixelMaps(2);
    maps.setReverseBlackWhite(true);
    Art art(4, 4);
    art.fill(kBlack);
    maps.applyColourMapsInRect(art.images, 2, 4, 4, true, 0, 0, 4, 4);
    // Reversing is switched on, yet black stays black: this form does not carry the setting over
    // into the fixed colours. The full call after it does, and black turns white on the same
    // object.
    EXPECT_EQ(art.key(1, 3, 3), kBlack);
    maps.applyColourMaps(art.images, 2, 4, 4, true);
    EXPECT_EQ(art.key(1, 3, 3), kWhite);
}
