// The colour-variant settings and their block in the tessellation file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "draw/CTransformColorMaps.h"
#include "tile/RecordTestHelpers.h"

using record_test::captureText;
using record_test::File;
using record_test::openText;

namespace {

// Captures what writeColourMaps prints, so the tests can use the text as a snapshot: two objects
// with equal blocks agree in all that the block stores. Shifts are printed with six decimals, so
// smaller differences don't show. The default version 26 includes the fixed colours and the flag.
std::string blockText(const CTransformColorMaps& c, int version = 26) {
    return captureText([&](FILE* f) { c.writeColourMaps(f, version); });
}

// The named File holder keeps the stream open until readColourMaps has returned. On false, the
// reason is left in the object's lastReadError().
bool readBlock(CTransformColorMaps& c, const std::string& text, int version) {
    File f = openText(text);
    return c.readColourMaps(f.get(), version);
}

// The 21 shift lines, all "h s v /".
std::string shiftLines(const char* line = "0.1 0.2 0.3 /\n") {
    std::string s;
    // Row r of the triangle has r + 1 entries, so six rows need 1 + 2 + 3 + 4 + 5 + 6 = 21 lines.
    for (int i = 0; i < 21; i++) s += line;
    return s;
}

}  // namespace

TEST(ColourVariants, ANewObjectHoldsBlackAndWhiteAndEvenlySpreadHues) {
    CTransformColorMaps c;
    EXPECT_EQ(c.m_numPixelMaps, 0);
    EXPECT_EQ(c.m_numColors, 0);
    EXPECT_EQ(c.m_numFixedColors, 2);
    EXPECT_TRUE(c.m_useHSV);
    EXPECT_FALSE(c.getReverseBlackWhite());
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(c.m_fixedColors[0][k], 0x000000);
        EXPECT_EQ(c.m_fixedColors[1][k], 0xFFFFFF);
        EXPECT_EQ(c.m_colorMaps[k], nullptr);
    }
    // The row index is the map count minus one, and entry i of the row for n maps starts at i / n.
    // With three maps, row 2 holds 0, 1/3 and 2/3.
    EXPECT_FLOAT_EQ(c.m_hueShift[2][1], 1.0f / 3);
    EXPECT_FLOAT_EQ(c.m_hueShift[2][2], 2.0f / 3);
    EXPECT_FLOAT_EQ(c.m_hueShift[5][5], 5.0f / 6);
    EXPECT_EQ(c.m_hueShift[3][0], 0.0f);
    const float black[3] = {0, 0, 0}, white[3] = {1, 1, 1}, red[3] = {1, 0, 0};
    // 0.999 * 255 is about 254.7, which rounds to 255 and matches white. Truncation would give 254
    // and find nothing.
    const float nearlyWhite[3] = {0.999f, 0.999f, 0.999f};
    EXPECT_EQ(c.findFixedColor(black), 0);
    EXPECT_EQ(c.findFixedColor(white), 1);
    EXPECT_EQ(c.findFixedColor(nearlyWhite), 1) << "channels are rounded to bytes";
    EXPECT_EQ(c.findFixedColor(red), -1);
}

TEST(ColourVariants, SetNumPixelMapsResetsTheShiftsAndTheReverseFlag) {
    CTransformColorMaps c;
    // The shifts and the flag are moved off their defaults first, otherwise a call that reset
    // nothing would pass too. With two maps, entry 1 must return to 1/2.
    c.m_hueShift[1][1] = 0.1f;
    c.m_saturationShift[1][1] = 0.5f;
    c.setReverseBlackWhite(true);
    c.setNumPixelMaps(2);
    EXPECT_EQ(c.m_numPixelMaps, 2);
    EXPECT_FLOAT_EQ(c.m_hueShift[1][1], 0.5f);
    EXPECT_EQ(c.m_saturationShift[1][1], 0.0f);
    EXPECT_FALSE(c.getReverseBlackWhite());
}

TEST(ColourVariants, ShiftsWrapAndClampInTheCurrentRow) {
    struct Case {
        const char* name;
        int maps, which;
        float start, d;
        char kind;  // h, s or v
        float expected;
    };
    // Hue is cyclic and keeps its fractional part: 0.5 - 2.3 = -1.8 becomes 0.2, and 0.25 + 1000.5
    // = 1000.75 becomes 0.75. Saturation and value stop at the ends of -1 to 1: 0.95 + 0.1 gives
    // 1, not 1.05.
    const Case cases[] = {
        {"hue -2.3 from 0.5", 3, 1, 0.5f, -2.3f, 'h', 0.2f},
        {"hue past 1", 2, 1, 0.999f, 0.005f, 'h', 0.004f},
        {"hue far above", 2, 1, 0.25f, 1000.5f, 'h', 0.75f},
        {"saturation 0.95 + 0.1", 2, 1, 0.95f, 0.1f, 's', 1.0f},
        {"saturation below -1", 4, 3, -0.5f, -0.6f, 's', -1.0f},
        {"value inside", 6, 5, 0.2f, 0.3f, 'v', 0.5f},
        {"value below -1", 6, 2, 0.0f, -3.0f, 'v', -1.0f},
    };
    for (const Case& c : cases) {
        CTransformColorMaps v;
        // The add methods take only a map index and find the row from m_numPixelMaps, so the count
        // must be set before they are called.
        v.m_numPixelMaps = c.maps;
        float* slot = c.kind == 'h'   ? &v.m_hueShift[c.maps - 1][c.which]
                      : c.kind == 's' ? &v.m_saturationShift[c.maps - 1][c.which]
                                      : &v.m_valueShift[c.maps - 1][c.which];
        *slot = c.start;
        if (c.kind == 'h') v.addHueShift(c.which, c.d);
        if (c.kind == 's') v.addSaturationShift(c.which, c.d);
        if (c.kind == 'v') v.addValueShift(c.which, c.d);
        EXPECT_NEAR(*slot, c.expected, 1e-5) << c.name;
    }
    // A map outside the table, or no map count, changes nothing.
    CTransformColorMaps v;
    const std::string before = blockText(v);
    v.addHueShift(1, 0.3f);  // no row while the map count is 0
    v.m_numPixelMaps = 2;
    // Rows have at most six entries, so 6 and 7 lie past the end and -1 before the start. Writing
    // there would damage neighbouring memory.
    v.addHueShift(6, 0.3f);
    v.addSaturationShift(-1, 0.3f);
    v.addValueShift(7, 0.3f);
    // The map count is the first line of the block, so it must go back to 0 before the snapshots
    // can match.
    v.m_numPixelMaps = 0;
    EXPECT_EQ(blockText(v), before);
}

TEST(ColourVariants, TheBlockIsTheMapCountTheShiftTriangleAndTheFixedColours) {
    CTransformColorMaps c;
    // This call has to come before the edits below, because it resets the shifts and clears the
    // reverse flag.
    c.setNumPixelMaps(3);
    c.m_saturationShift[2][1] = -0.25f;
    c.setReverseBlackWhite(true);
    c.m_numFixedColors = 3;
    // 0x102030 is 1056816 in the decimal form of the file. Adding k makes the six values differ,
    // so a swapped or repeated column would show up.
    for (int k = 0; k < 6; k++) c.m_fixedColors[2][k] = 0x102030 + k;
    const std::string text = blockText(c);
    // After the map count the triangle runs row by row: one line for row 0, two for row 1, then
    // the first two of row 2. The 0.5 is row 1 entry 1, and the line with -0.25 is row 2 entry 1.
    const std::string start =
        "3 /\n"
        "0.000000 0.000000 0.000000 /\n"
        "0.000000 0.000000 0.000000 /\n"
        "0.500000 0.000000 0.000000 /\n"
        "0.000000 0.000000 0.000000 /\n"
        "0.333333 -0.250000 0.000000 /\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    const std::string end =
        "3//num fixed colors\n"
        "1 //b & w?\n"
        "0 0 0 0 0 0 \n"
        "16777215 16777215 16777215 16777215 16777215 16777215 \n"
        "1056816 1056817 1056818 1056819 1056820 1056821 \n";
    // The sizes are unsigned, so with a shorter text the subtraction below would wrap to a huge
    // offset and substr would throw.
    ASSERT_GT(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    // Version 24 and before: no fixed colours.
    EXPECT_EQ(blockText(c, 24).find("fixed"), std::string::npos);

    CTransformColorMaps back;
    ASSERT_TRUE(readBlock(back, text, 26)) << back.lastReadError();
    // Texts are compared instead of floats because the file keeps six decimals: 1/3 comes back as
    // 0.333333, which prints the same but is not the same float.
    EXPECT_EQ(blockText(back), text);
    EXPECT_EQ(back.m_numFixedColors, 3);
    EXPECT_TRUE(back.getReverseBlackWhite());
}

TEST(ColourVariants, EachVersionReadsWhatItsBlockHeld) {
    // Version 14 with three maps: three lines into row 2 only.
    {
        CTransformColorMaps c;
        // 5 is not the default count, so a reader that reset the fixed colours to 2 would be
        // noticed.
        c.m_numFixedColors = 5;
        // An old block has one line per map, here three. The line after them belongs to whatever
        // follows and must not make the read fail.
        ASSERT_TRUE(readBlock(c, "3 /\n0.1 0.2 0.3 /\n0.4 0.5 0.6 /\n0.7 -0.8 0.9 /\nrest\n", 14))
            << c.lastReadError();
        EXPECT_EQ(c.m_numPixelMaps, 3);
        EXPECT_FLOAT_EQ(c.m_hueShift[2][0], 0.1f);
        EXPECT_FLOAT_EQ(c.m_saturationShift[2][1], 0.5f);
        EXPECT_FLOAT_EQ(c.m_saturationShift[2][2], -0.8f);
        EXPECT_FLOAT_EQ(c.m_hueShift[1][1], 0.5f) << "other rows keep their reset values";
        EXPECT_EQ(c.m_numFixedColors, 5) << "fixed colours came with version 25";
    }
    // Version 4: nothing is read, the shifts are reset.
    {
        CTransformColorMaps c;
        c.m_numPixelMaps = 2;
        c.m_hueShift[1][1] = 0.1f;
        c.setReverseBlackWhite(true);
        ASSERT_TRUE(readBlock(c, "", 4));
        EXPECT_FLOAT_EQ(c.m_hueShift[1][1], 0.5f);
        EXPECT_EQ(c.m_numPixelMaps, 2);
        EXPECT_FALSE(c.getReverseBlackWhite()) << "reading resets the flag first";
    }
    // Version 23: map count and the triangle, no fixed colours.
    {
        CTransformColorMaps c;
        // All 21 lines are present although only four maps are in use, so row 5 is filled as well.
        ASSERT_TRUE(readBlock(c, "4 /\n" + shiftLines(), 23)) << c.lastReadError();
        EXPECT_EQ(c.m_numPixelMaps, 4);
        EXPECT_FLOAT_EQ(c.m_hueShift[5][5], 0.1f);
        EXPECT_FLOAT_EQ(c.m_valueShift[0][0], 0.3f);
        EXPECT_EQ(c.m_numFixedColors, 2);
    }
    // Version 25: the fixed colours and the flag too.
    {
        CTransformColorMaps c;
        ASSERT_TRUE(readBlock(c, "2 /\n" + shiftLines() + "1//num fixed colors\n7 //b & w?\n1 2 3 4 5 6 \n", 25))
            << c.lastReadError();
        EXPECT_EQ(c.m_numFixedColors, 1);
        EXPECT_EQ(c.m_fixedColors[0][5], 6);
        EXPECT_TRUE(c.getReverseBlackWhite()) << "any value but 0 sets it";
    }
}

TEST(ColourVariants, ValuesFromAFileAreWrappedClampedOrRefused) {
    struct Case {
        const char* name;
        std::string text;
        int version;
        bool ok;
        float hue, saturation, value;  // of row 1 entry 1 when ok
    };
    auto with = [](const char* line) {
        // These two lines are row 0 entry 0 and row 1 entry 0, which makes the caller's line row 1
        // entry 1, the one checked below. The loop supplies the remaining 18 of 21.
        std::string s = "2 /\n0 0 0 /\n0 0 0 /\n";
        s += line;
        for (int i = 3; i < 21; i++) s += "0 0 0 /\n";
        return s;
    };
    // At 1e30 neighbouring floats are far more than 1 apart, so subtracting 1 repeatedly would
    // never end; the number is whole, so its fraction is 0. The refused counts sit just outside 0
    // to 6 and 0 to 256, and 16777216 is one more than 0xFFFFFF.
    const Case cases[] = {
        {"in range", with("0.25 0.5 -0.5 /\n"), 23, true, 0.25f, 0.5f, -0.5f},
        {"hue above 1 wraps", with("1.25 0 0 /\n"), 23, true, 0.25f, 0, 0},
        {"hue below 0 wraps", with("-0.25 0 0 /\n"), 23, true, 0.75f, 0, 0},
        {"huge hue wraps without looping", with("1e30 0 0 /\n"), 23, true, 0, 0, 0},
        {"saturation and value clamp", with("0 5 -7 /\n"), 23, true, 0, 1, -1},
        {"NaN", with("nan 0 0 /\n"), 23, false, 0, 0, 0},
        {"infinity", with("0 inf 0 /\n"), 23, false, 0, 0, 0},
        {"a word", with("zero 0 0 /\n"), 23, false, 0, 0, 0},
        {"map count 7", "7 /\n" + shiftLines(), 23, false, 0, 0, 0},
        {"map count -1", "-1 /\n" + shiftLines(), 23, false, 0, 0, 0},
        {"map count 7 in an old file", "7 /\n", 14, false, 0, 0, 0},
        {"cut inside the triangle", "2 /\n0 0 0 /\n0 0", 23, false, 0, 0, 0},
        {"257 fixed colours", "2 /\n" + shiftLines() + "257//n\n0 //b\n", 26, false, 0, 0, 0},
        {"negative fixed count", "2 /\n" + shiftLines() + "-1//n\n0 //b\n", 26, false, 0, 0, 0},
        {"fixed colour beyond 24 bits", "2 /\n" + shiftLines() + "1//n\n0 //b\n1 2 3 4 5 16777216 \n", 26,
         false, 0, 0, 0},
        {"fewer fixed colours than said", "2 /\n" + shiftLines() + "3//n\n0 //b\n1 2 3 4 5 6 \n", 26, false,
         0, 0, 0},
    };
    for (const Case& c : cases) {
        CTransformColorMaps v;
        v.setNumPixelMaps(5);
        // The default here is 2/5, so a failed read that had already reset the shifts would alter
        // the snapshot.
        v.m_hueShift[4][2] = 0.123f;
        const std::string before = blockText(v);
        const bool ok = readBlock(v, c.text, c.version);
        EXPECT_EQ(ok, c.ok) << c.name << ": " << v.lastReadError();
        if (ok) {
            EXPECT_NEAR(v.m_hueShift[1][1], c.hue, 1e-6) << c.name;
            // The tolerance above would accept a hue slightly below 0, so the half-open range from
            // 0 up to but not including 1 is checked separately.
            EXPECT_GE(v.m_hueShift[1][1], 0.0f) << c.name;
            EXPECT_LT(v.m_hueShift[1][1], 1.0f) << c.name;
            // Exact comparison works because 0, 0.5, -0.5, 1 and -1 have exact float forms.
            EXPECT_EQ(v.m_saturationShift[1][1], c.saturation) << c.name;
            EXPECT_EQ(v.m_valueShift[1][1], c.value) << c.name;
        } else {
            EXPECT_FALSE(v.lastReadError().empty()) << c.name;
            // Some cases fail only at the fixed colours, after a valid count and triangle, so
            // nothing may reach the object until the whole block has been accepted.
            EXPECT_EQ(blockText(v), before) << c.name << ": a refused block changes nothing";
        }
    }
}

TEST(ColourVariants, EveryMapCountAndFixedColourTableRoundTrips) {
    for (int maps = 0; maps <= 6; maps++) {
        // An empty table, the default size and the largest count the reader accepts.
        for (int fixed : {0, 2, 256}) {
            CTransformColorMaps c;
            c.setNumPixelMaps(maps);
            for (int r = 0; r < 6; r++)
                for (int j = 0; j <= r; j++) {
                    // The values stay inside the legal ranges so that reading neither wraps nor
                    // clamps them. For r = 5, j = 5 the hue is 0.137 * 36 = 4.932, reduced to
                    // 0.932.
                    c.m_hueShift[r][j] = std::fmod(0.137f * (r + 1) * (j + 1), 1.0f);
                    c.m_saturationShift[r][j] = -0.9f + 0.11f * j;
                    c.m_valueShift[r][j] = 0.05f * r;
                }
            c.m_numFixedColors = fixed;
            for (int i = 0; i < fixed; i++)
                for (int k = 0; k < 6; k++) c.m_fixedColors[i][k] = (i * 65599 + k * 977) & 0xFFFFFF;
            // Set after setNumPixelMaps, which clears the flag. Both flag values get written over
            // the loop.
            c.setReverseBlackWhite(maps == 2);
            const std::string text = blockText(c);
            CTransformColorMaps back;
            ASSERT_TRUE(readBlock(back, text, 26)) << maps << " " << fixed << back.lastReadError();
            EXPECT_EQ(blockText(back), text) << maps << " " << fixed;
        }
    }
}

TEST(ColourVariants, TheGlobalObjectExistsBeforeMainAndFreesItsTables) {
    EXPECT_EQ(colorVariants.m_fixedColors[1][0], 0xFFFFFF);
    CTransformColorMaps c;
    // The test never deletes this array: ownership passes to the object, and freeColorTables has
    // to release it.
    c.m_colorMaps[0] = new int[CTransformColorMaps::kColorTableSize];
    c.m_numColors = 10;
    // Three maps are claimed but only one table is allocated, so freeing must cope with slots that
    // are still null.
    c.m_numPixelMaps = 3;
    c.freeColorTables();
    EXPECT_EQ(c.m_colorMaps[0], nullptr);
    EXPECT_EQ(c.m_numColors, 0);
    EXPECT_EQ(c.m_numPixelMaps, 0);
}
