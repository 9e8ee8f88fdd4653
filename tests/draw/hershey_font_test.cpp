// Hershey text without a window: loading and reloading the selected font,
// damaged font files, widths, points with pen flags, SVG polylines, the
// glyph cursor and the debug prints.
#include <gtest/gtest.h>

#include <locale.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "draw/HersheyFont.h"
#include "hershey_test_support.h"
#include "support/TestSupport.h"

using namespace hershey_test;
using testing_support::readWholeFile;
using testing_support::writeWholeFile;

namespace {

// Coordinates count from 'R', which is 0: 'J' is -8 and 'Z' is 8, so the bearings "JZ" make an
// advance of 16. The cast keeps bytes from 128 up positive.
int value(char letter) { return (unsigned char)letter - 82; }

// Where the placement puts a stroke point of a glyph with left bearing L.
TilePoint placed(char a, char b, char L, TilePoint pen, float s) {
    // Shifts the glyph so that its left bearing falls on the pen. With pen.h = 2, s = 0.5 and 'J',
    // x0 is 2 + 4 = 6, and the letter 'A' (-17) lands at 6 - 8.5 = -2.5.
    float x0 = pen.h - s * (float)value(L);
    // The vertical value is added as it is. The glyph cursor, in contrast, returns y with its sign
    // turned.
    return {s * (float)value(a) + x0, s * (float)value(b) + pen.v};
}

using hershey_test::makeCommaLocale;

std::string captureSvg(const std::function<void(FILE*)>& write) { return hershey_test::captureOutput(write); }

// Copies the glyph texts, so a later comparison sees changed contents and not just changed
// pointers. Null entries get a marker, because a std::string must not be built from a null
// pointer.
std::vector<std::string> tableStrings(char* const glyphs[kHersheyGlyphCount]) {
    std::vector<std::string> out;
    for (int i = 0; i < kHersheyGlyphCount; ++i) out.push_back(glyphs[i] ? glyphs[i] : "<null>");
    return out;
}

}  // namespace

// Fixture for tests that write their own small font files. Each test gets a folder named after
// itself, which is also the data folder, so a font is found only if the test has written it.
class HersheyText : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = makeTempFolder(std::string("hershey_") + info->name());
        setDataFolder(m_folder.c_str());
    }
    // Writes a font into slot `index` of the font list and selects it.
    void useFont(const std::map<int, std::string>& glyphs, int index = 3) {
        // The file is written before the selection changes, since the font is read at its next
        // use. Writing again to the slot that is already loaded has no effect until the selection
        // changes or loadSelectedHersheyFont is called.
        writeWholeFile(m_folder + hersheyFontNames[index], fontText(glyphs));
        selectedHersheyFont = index;
    }
    std::string pathOf(int index) const { return m_folder + hersheyFontNames[index]; }

    // Destroyed only after the test body and TearDown, so it spans the changes to the selected
    // font and the data folder.
    ScopedHersheyState m_state;
    std::string m_folder;
};

// The cases share one font, which the first width call loads. They leave the selection alone, so
// their order does not matter.
TEST_F(HersheyText, ThePartsEdgeCases) {
    useFont({{' ', "JZ"},
             {'A', "IbAABBCC"},
             {'B', "LXRRSS"},
             {'R', "JZ R R R"},
             {'P', glyphOfPoints(10)},
             {'Q', glyphOfPoints(40)}});
    // The advance is the right bearing minus the left: 16 - (-9) = 25 for A and 6 - (-6) = 12 for
    // B. Together at 0.5 that is 18.5.
    const int widthA = value('b') - value('I'), widthB = value('X') - value('L');
    struct Case {
        const char* what;
        // Each check is a void function, so a failed ASSERT inside ends that case only and the
        // loop goes on to the next.
        std::function<void()> check;
    };
    const Case cases[] = {
        {"JZ is a blank of advance 16",
         [] {
             EXPECT_EQ(hersheyGlyphWidth(' '), 16);
             TilePoint pen{1, 2};
             EXPECT_TRUE(hersheyGlyphStrokes(' ', pen, 0.5f).empty());
             EXPECT_FLOAT_EQ(pen.h, 1 + 8.0f);
             EXPECT_FLOAT_EQ(pen.v, 2);
             TilePoint points[40];
             unsigned char flags[40];
             // Blanks move the pen but store no points, so even three of them leave the arrays
             // unused.
             EXPECT_EQ(hersheyStringToPoints("   ", 0, 0, 1, points, flags, 40), 0);
         }},
        {"the width of AB at 0.5 is half the two advances",
         [&] {
             EXPECT_EQ(hersheyGlyphWidth('A'), widthA);
             EXPECT_EQ(hersheyGlyphWidth('B'), widthB);
             EXPECT_FLOAT_EQ(hersheyStringWidth("AB", 0.5f), 0.5f * (widthA + widthB));
         }},
        {"three lifts in a row draw nothing",
         [] {
             TilePoint pen{0, 0};
             EXPECT_TRUE(hersheyGlyphStrokes('R', pen, 1).empty());
             TilePoint points[30];
             // The function gets flags + 1, which leaves flags[0] as a guard. With no point stored
             // yet, a lift that cleared the flag of the point before it would write at index -1,
             // which is this slot.
             unsigned char flags[31] = {7};
             int count = 0;
             hersheyGlyphToPoints('R', pen, 1, points, flags + 1, &count, 30);
             EXPECT_EQ(count, 0);
             EXPECT_EQ(flags[0], 7) << "nothing is written before the arrays";
             EXPECT_EQ(captureSvg([&](FILE* f) { writeHersheyGlyphSvg(f, 'R', nullptr, "red", 1, pen, 1); }),
                       "");
         }},
        {"codes from 128 up use their low 7 bits",
         [&] {
             // The values are 193, its value as a plain char (-63 where char is signed), 321 and
             // -63. The low 7 bits of each are 65, so a caller may pass a signed char without a
             // cast.
             for (int c : {'A' + 128, (int)(char)('A' + 128), 'A' + 256, 'A' - 128}) {
                 SCOPED_TRACE(c);
                 EXPECT_EQ(hersheyGlyphWidth(c), widthA);
                 // Two pens, because each call moves the one it is given and would otherwise shift
                 // the second glyph.
                 TilePoint p1{0, 0}, p2{0, 0};
                 auto a = hersheyGlyphStrokes('A', p1, 1), b = hersheyGlyphStrokes(c, p2, 1);
                 ASSERT_EQ(a.size(), b.size());
                 ASSERT_EQ(a[0].size(), b[0].size());
                 EXPECT_EQ(a[0][1].h, b[0][1].h);
             }
             // "é" in UTF-8: two bytes with the high bit set.
             EXPECT_FLOAT_EQ(hersheyStringWidth("\xc3\xa9", 1),
                             (float)(hersheyGlyphWidth(0x43) + hersheyGlyphWidth(0x29)));
         }},
        {"capacity 100 converts no further character once 80 points are stored",
         [] {
             // P has 10 points and Q has 40. Twenty P stop after the eighth at 80, and Q stops
             // after the second at 80. "PQQ" has 50 points before its last Q, still under 80, so
             // that glyph is converted and the count ends at 90.
             for (const char* text : {"PPPPPPPPPPPPPPPPPPPP", "QQQQ", "PQQ"}) {
                 SCOPED_TRACE(text);
                 std::vector<TilePoint> points(100);
                 std::vector<unsigned char> flags(100);
                 int n = hersheyStringToPoints(text, 0, 0, 1, points.data(), flags.data(), 100);
                 EXPECT_EQ(n, text[0] == 'P' && text[1] == 'Q' ? 90 : 80);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.check();
    }
}

// A flag of 1 means that a line runs on to the next point, and 0 that the stroke ends there. Lifts
// are not stored as points; they show only in the flags.
TEST_F(HersheyText, PointsCarryPenFlagsThatEndEachStroke) {
    // The glyphs put lifts in different places: between two strokes in 'x', at the start and the
    // end in 'y', and doubled after a single point in 'z', where both points end up as strokes of
    // their own.
    useFont({{'x', "JZAABB RCCDDEE"}, {'y', "JZ RAABB R"}, {'z', "JZAA R RBB"}});
    const TilePoint start{2, 3};
    const float s = 0.5f;
    struct Case {
        char c;
        std::vector<std::pair<char, char>> points;
        std::vector<unsigned char> flags;
    };
    const Case cases[] = {
        {'x', {{'A', 'A'}, {'B', 'B'}, {'C', 'C'}, {'D', 'D'}, {'E', 'E'}}, {1, 0, 1, 1, 0}},
        {'y', {{'A', 'A'}, {'B', 'B'}}, {1, 0}},
        {'z', {{'A', 'A'}, {'B', 'B'}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        TilePoint points[20];
        unsigned char buffer[21];
        // Flags are only 0 or 1, so the 7 shows which entries were written. The slot before the
        // array catches a leading lift that reaches back too far.
        std::fill(std::begin(buffer), std::end(buffer), 7);
        unsigned char* flags = buffer + 1;
        TilePoint pen = start;
        int count = 0;
        hersheyGlyphToPoints(c.c, pen, s, points, flags, &count, 20);
        ASSERT_EQ(count, (int)c.points.size());
        EXPECT_EQ(buffer[0], 7);
        for (int i = 0; i < count; ++i) {
            TilePoint want = placed(c.points[i].first, c.points[i].second, 'J', start, s);
            EXPECT_FLOAT_EQ(points[i].h, want.h) << i;
            EXPECT_FLOAT_EQ(points[i].v, want.v) << i;
            EXPECT_EQ(flags[i], c.flags[i]) << i;
        }
        // The advance depends on the bearings alone: 16 units at 0.5 move the pen from 2 to 10,
        // wherever the strokes end.
        EXPECT_FLOAT_EQ(pen.h, start.h + s * 16);
        EXPECT_FLOAT_EQ(pen.v, start.v);
    }
    // A string continues where the last glyph left the pen.
    TilePoint points[40];
    unsigned char flags[40];
    // 'y' stores two points and 'x' five, so the first point of 'x' is at index 2.
    ASSERT_EQ(hersheyStringToPoints("yx", 2, 3, s, points, flags, 40), 7);
    // The second glyph starts from pen 10, so its 'A' lands at 10 + 4 - 8.5 = 5.5.
    TilePoint second = placed('A', 'A', 'J', {2 + s * 16, 3}, s);
    EXPECT_FLOAT_EQ(points[2].h, second.h);
    // The last point of 'y' has to end its stroke, or a line would join the two letters.
    EXPECT_EQ(flags[1], 0);
}

// Checks the limit when a glyph runs into the end of the arrays: the points that fit are stored,
// the rest are dropped, and the pen still moves by the full advance.
TEST_F(HersheyText, AGlyphThatDoesNotFitIsCutAtTheCapacity) {
    // M is two strokes of ten points with a lift between them. The substr(2) drops the bearing
    // pair of the second half, which would otherwise be read as a point.
    useFont({{'L', glyphOfPoints(30)}, {'M', glyphOfPoints(10) + " R" + glyphOfPoints(10).substr(2)}});
    struct Case {
        char c;
        // start is the number of points already in the arrays before the call, and count the total
        // after it.
        int start, capacity, count;
    };
    // From 10 in a capacity of 25, only 15 of the 30 points of L fit, and the count ends at 25. M
    // is cut inside its second stroke at 15 and inside its first at 5.
    const Case cases[] = {
        {'L', 0, 30, 30}, {'L', 0, 31, 30}, {'L', 10, 25, 25}, {'L', 0, 1, 1},
        {'L', 25, 25, 25}, {'L', 0, 0, 0},  {'M', 0, 15, 15},  {'M', 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.c) + " from " + std::to_string(c.start) + " in " +
                     std::to_string(c.capacity));
        // One guard slot after the capacity: nothing may touch it.
        std::vector<TilePoint> points(c.capacity + 1, TilePoint{-99, -99});
        std::vector<unsigned char> flags(c.capacity + 1, 7);
        TilePoint pen{0, 0};
        int count = c.start;
        hersheyGlyphToPoints(c.c, pen, 1, points.data(), flags.data(), &count, c.capacity);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(points[c.capacity].h, -99);
        EXPECT_EQ(flags[c.capacity], 7);
        // When nothing was added there is no new point to look at: at start 25 the entry before
        // still holds its 7, and with capacity 0 the index would be -1.
        if (count > c.start) {
            EXPECT_EQ(flags[count - 1], 0) << "the cut point ends the stroke";
        }
        EXPECT_FLOAT_EQ(pen.h, 16) << "the pen advances even when cut";
    }
}

// Letters are read in twos, first the bearings and then the strokes. Half a pair at the end is
// dropped, and a glyph without both bearings has width 0.
TEST_F(HersheyText, ShortAndOddGlyphsStopAtTheLastWholePair) {
    struct Case {
        const char* glyph;
        int width, points;
    };
    // "JZAAB" keeps the point AA and loses the lone B. "J" has no right bearing, so its width is 0
    // and not a value worked out from half a pair.
    const Case cases[] = {{"", 0, 0}, {"J", 0, 0}, {"JZ", 16, 0}, {"JZA", 16, 0}, {"JZAAB", 16, 1},
                          {"JZAABBC", 16, 2}, {"JZ R", 16, 0}, {"JZ RA", 16, 0}};
    std::map<int, std::string> glyphs;
    // The glyphs take the codes from 'a' on in table order, so one font file holds every case and
    // the loop below finds case i at 'a' + i.
    for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); ++i) glyphs['a' + i] = cases[i].glyph;
    useFont(glyphs);
    for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); ++i) {
        SCOPED_TRACE(std::string("\"") + cases[i].glyph + "\"");
        int c = 'a' + i;
        EXPECT_EQ(hersheyGlyphWidth(c), cases[i].width);
        TilePoint points[10];
        unsigned char flags[10];
        int count = 0;
        TilePoint pen{0, 0};
        hersheyGlyphToPoints(c, pen, 1, points, flags, &count, 10);
        EXPECT_EQ(count, cases[i].points);
        HersheyGlyphCursor cursor;
        float left = -1, right = -1, x = 0, y = 0;
        bool down = false;
        beginHersheyGlyph(c, cursor, left, right);
        int pairs = 0;
        while (!nextHersheyStroke(cursor, down, x, y)) ++pairs;
        // The cursor returns lifts as well as points, so it counts one pair for "JZ R" although no
        // point is stored. Five letters give 5 / 2 - 1 = 1. The max covers the empty glyph, where
        // the sum is -1.
        EXPECT_EQ(pairs, std::max(0, (int)std::string(cases[i].glyph).size() / 2 - 1));
    }
}

// A font that cannot be opened still counts as loaded. Otherwise every later glyph would try the
// file again and print the message again.
TEST_F(HersheyText, GlyphsNeverLoadedAreEmptyAndTheFontIsNotRetried) {
    selectedHersheyFont = 3;  // no file in the folder
    testing::internal::CaptureStdout();
    // The first use triggers the load, so the message comes from this call and has to be captured
    // around it.
    EXPECT_EQ(hersheyGlyphWidth('A'), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "unable to open file " + pathOf(3) + "\n");
    EXPECT_EQ(loadedHersheyFont, 3);
    EXPECT_EQ(hersheyStringWidth("Tilvano", 1), 0);
    TilePoint points[30];
    unsigned char flags[30];
    EXPECT_EQ(hersheyStringToPoints("Tilvano", 0, 0, 1, points, flags, 30), 0);
    TilePoint pen{1, 1};
    EXPECT_TRUE(hersheyGlyphStrokes('A', pen, 1).empty());
    EXPECT_EQ(captureSvg([&](FILE* f) { writeHersheyGlyphSvg(f, 'A', nullptr, "red", 1, pen, 1); }), "");
    // An empty glyph has no advance, so the pen is still where it was after the strokes and the
    // SVG.
    EXPECT_FLOAT_EQ(pen.h, 1);

    // The file appearing later is not read until the selection changes.
    writeWholeFile(pathOf(3), fontText({{'A', "IbAA"}}));
    EXPECT_EQ(hersheyGlyphWidth('A'), 0);
    // Slot 4 has no file either. Going there and back is what makes the selection change, and the
    // capture swallows the message of that failed load.
    selectedHersheyFont = 4;
    testing::internal::CaptureStdout();
    EXPECT_EQ(hersheyGlyphWidth('A'), 0);
    testing::internal::GetCapturedStdout();
    selectedHersheyFont = 3;
    // The bearings 'I' and 'b' are -9 and 16, so 25 shows that the file was read this time.
    EXPECT_EQ(hersheyGlyphWidth('A'), 25);
}

// The three fonts differ only in the advance of 'A', so the width tells which file was read.
TEST_F(HersheyText, TheSelectionIsTakenModulo31AndLoadsOnChange) {
    writeWholeFile(pathOf(3), fontText({{'A', "IbAA"}}));   // advance 25
    writeWholeFile(pathOf(4), fontText({{'A', "LXAA"}}));   // advance 12
    writeWholeFile(pathOf(30), fontText({{'A', "RTAA"}}));  // advance 2
    struct Case {
        int selected, width;
    };
    // Negative numbers wrap upwards: -27 selects slot 4 and -1 selects slot 30, where the plain
    // C++ remainder would stay negative. 34 is slot 3, and 31 * 5 + 30 = 185 is slot 30.
    for (Case c : {Case{3, 25}, Case{34, 25}, Case{4, 12}, Case{-27, 12}, Case{-1, 2}, Case{31 * 5 + 30, 2}}) {
        SCOPED_TRACE(c.selected);
        selectedHersheyFont = c.selected;
        EXPECT_EQ(hersheyGlyphWidth('A'), c.width);
        // The number is kept as it was selected, so after 34 it reads 34 and not 3.
        EXPECT_EQ(loadedHersheyFont, c.selected);
    }
    // The same selection does not read the file again.
    selectedHersheyFont = 3;
    EXPECT_EQ(hersheyGlyphWidth('A'), 25);
    // The file now holds an advance of 12, but the old 25 has to stay until something asks for a
    // load.
    writeWholeFile(pathOf(3), fontText({{'A', "LXAA"}}));
    EXPECT_EQ(hersheyGlyphWidth('A'), 25);
    // An explicit load reads the file even though the selection is the same.
    loadSelectedHersheyFont();
    EXPECT_EQ(hersheyGlyphWidth('A'), 12);
}

// Reads damaged files over a table that already holds a font. A refused file must leave the old
// glyphs in place, and an accepted one must keep every checked glyph on its own code.
TEST_F(HersheyText, DamagedFontFilesAreReadOrRefusedCleanly) {
    // Code 127 is the last line of the file, so its glyph shows whether earlier damage has shifted
    // the lines. It has six letters, and cutting seven bytes off the text removes exactly that
    // line.
    std::map<int, std::string> base = {{'A', "IbAABB"}, {'B', "LXRRSS"}, {127, "JZAABB"}};
    std::string good = fontText(base);
    // 299 points and the bearing pair make 300 pairs. The glyph has to come back whole, with no
    // limit on the line length.
    std::string longGlyph = glyphOfPoints(299);  // 600 letters
    ASSERT_EQ(longGlyph.size(), 600u);
    std::string junk;
    // The bytes come from a formula and not from a random source, so the junk is the same in each
    // run.
    for (int i = 0; i < 4096; ++i) junk += (char)((i * 37 + i / 7) & 0xFF);
    std::string crlf;
    for (char ch : good) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    std::map<int, std::string> withLong = base, withOdd = base;
    withLong['A'] = longGlyph;
    // An odd letter count does not make the file bad. The glyph is stored as it stands, and the
    // half pair is dropped when the glyph is used.
    withOdd['A'] = "IbAAB";

    struct Case {
        const char* what;
        std::string text;
        // The two expected glyphs are compared only when the file is accepted; refused files are
        // checked against the previous table instead.
        bool accepted;
        std::string glyphA, glyph127;
    };
    // The reader wants exactly 128 lines: one less, one more or an empty line at the end is
    // refused, while a missing final line end is fine. The NUL case gives the string length as 5
    // to keep the zero byte, which in a table of C strings would silently cut the glyph short.
    const Case cases[] = {
        {"127 lines", good.substr(0, good.size() - 7), false, "", ""},
        {"129 lines", good + "JZ\n", false, "", ""},
        {"an empty line after the last", good + "\n", false, "", ""},
        {"no lines", "", false, "", ""},
        {"binary junk", junk, false, "", ""},
        {"a NUL inside a glyph", fontText({{'A', std::string("Ib\0AA", 5)}}), false, "", ""},
        {"a 600-character line", fontText(withLong), true, longGlyph, "JZAABB"},
        {"an odd glyph", fontText(withOdd), true, "IbAAB", "JZAABB"},
        {"no final newline", good.substr(0, good.size() - 1), true, "IbAABB", "JZAABB"},
        {"CRLF line ends", crlf, true, "IbAABB", "JZAABB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with null entries, and the first read fills it with a known font. The glyphs then
        // belong to this table until freeHersheyGlyphs at the end of the loop body.
        char* table[kHersheyGlyphCount] = {};
        std::string previous = m_folder + "previous.txt";
        writeWholeFile(previous, fontText({{'A', "previous"}}));
        ASSERT_TRUE(readHersheyFont(previous.c_str(), table));
        std::vector<std::string> before = tableStrings(table);

        std::string path = m_folder + "damaged.txt";
        writeWholeFile(path, c.text);
        testing::internal::CaptureStdout();
        bool ok = readHersheyFont(path.c_str(), table);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ok, c.accepted) << out;
        if (c.accepted) {
            EXPECT_EQ(out, "");
            EXPECT_STREQ(lastHersheyReadError(), "");
            EXPECT_EQ(table['A'], c.glyphA);
            EXPECT_STREQ(table['B'], "LXRRSS") << "later glyphs keep their codes";
            EXPECT_EQ(table[127], c.glyph127);
            for (char* g : table) EXPECT_EQ(std::string(g).find('\r'), std::string::npos);
        } else {
            // Only the start of the output is fixed, so further detail may follow the line about
            // the file.
            EXPECT_EQ(out.rfind("unable to open file " + path + "\n", 0), 0u) << out;
            EXPECT_STRNE(lastHersheyReadError(), "");
            EXPECT_EQ(tableStrings(table), before);
        }
        freeHersheyGlyphs(table);
    }

    // Through the selection: the previous font stays, the new one counts as loaded.
    useFont(base, 3);
    EXPECT_EQ(hersheyGlyphWidth('A'), 25);
    writeWholeFile(pathOf(5), junk);
    // Font 5 is refused, so the glyphs of font 3 stay in use and 'A' keeps its width of 25. The
    // number still moves to 5, which prevents a new attempt at each glyph.
    selectedHersheyFont = 5;
    testing::internal::CaptureStdout();
    EXPECT_EQ(hersheyGlyphWidth('A'), 25);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loadedHersheyFont, 5);

    // A missing file leaves the caller's table alone.
    char* table[kHersheyGlyphCount] = {};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(readHersheyFont((m_folder + "missing.txt").c_str(), table));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unable to open file " + m_folder + "missing.txt\n");
    // The table was empty before the call, so entries that are all still null show that nothing
    // was put in.
    EXPECT_EQ(tableStrings(table), std::vector<std::string>(kHersheyGlyphCount, "<null>"));
}

// Builds the expected text with the same placement and matrix sums, then asks for the same bytes
// from the glyph writer, the string writer and a run under another locale.
TEST_F(HersheyText, SvgPolylinesFollowTheMatrixInTheCLocale) {
    useFont({{'x', "JZAABB RCC R R"}, {'y', "JZ"}});
    // Three values for x and three for y, each with its offset last. The first 'A' is placed at
    // (-2.75, -7.75): x is 2 * -2.75 + 0.5 * -7.75 + 10 = 0.625, and y is 0.6875 - 23.25 + 20 =
    // -2.5625.
    const float m[6] = {2, 0.5f, 10, -0.25f, 3, 20};
    const TilePoint start{4, 5};
    const float s = 0.75f;
    auto mapped = [&](char a, char b) {
        TilePoint p = placed(a, b, 'J', start, s);
        char buf[64];
        std::snprintf(buf, sizeof buf, " %0.2f, %0.2f ", m[0] * p.h + m[1] * p.v + m[2],
                      m[3] * p.h + m[4] * p.v + m[5]);
        return std::string(buf);
    };
    // The colour contains an ampersand, quotes and angle brackets. Written unescaped, they would
    // end the attribute or break the XML.
    const std::string open = "<polyline fill=\"none\" stroke=\"#c00 &amp; &quot;x&quot; &lt;&gt;\" "
                             "stroke-width=\"1.5\" points=\"\n";
    // Each stroke gets its own polyline, even the single point C. The two lifts at the end must
    // not add an empty one.
    const std::string want = open + mapped('A', 'A') + mapped('B', 'B') + "\" />\n" + open +
                             mapped('C', 'C') + "\" />\n";
    TilePoint pen = start;
    std::string svg = captureSvg(
        [&](FILE* f) { writeHersheyGlyphSvg(f, 'x', m, "#c00 & \"x\" <>", 1.5f, pen, s); });
    EXPECT_EQ(svg, want);
    EXPECT_FLOAT_EQ(pen.h, start.h + s * 16);

    // Starts 12 to the left, at -8, so the blank 'y' brings the pen to 4, where the glyph was
    // written before. The result therefore has to be the same text.
    std::string text = captureSvg(
        [&](FILE* f) { writeHersheyStringSvg(f, "yx", start.h - s * 16, start.v, m, "#c00 & \"x\" <>", 1.5f, s); });
    EXPECT_EQ(text, want) << "a blank writes nothing and moves the pen";

    // The same bytes, and the same prints, under a locale with a decimal comma.
    char expectedPrint[256];
    // Formatted before the locale is switched; afterwards this snprintf would itself write commas
    // and the comparison would prove nothing.
    std::snprintf(expectedPrint, sizeof expectedPrint, "hershey char: 'x'\nhershey cmds: '%s'\nlm: %f\nrm: %f\n\n",
                  "JZAABB RCC R R", hersheyCoord('J'), hersheyCoord('Z'));
    locale_t comma = makeCommaLocale(m_folder);
    ASSERT_NE(comma, (locale_t)0);
    // uselocale changes the calling thread only and returns the old locale, which is needed
    // further down to switch back.
    locale_t previous = uselocale(comma);
    char probe[16];
    // Shows that the new locale really writes 1,5. If it did not, the comparisons below would pass
    // without testing anything.
    std::snprintf(probe, sizeof probe, "%0.1f", 1.5);
    EXPECT_STREQ(probe, "1,5") << "the comma locale is in force";
    pen = start;
    svg = captureSvg([&](FILE* f) { writeHersheyGlyphSvg(f, 'x', m, "#c00 & \"x\" <>", 1.5f, pen, s); });
    testing::internal::CaptureStdout();
    printHersheyGlyph('x');
    std::string printed = testing::internal::GetCapturedStdout();
    std::snprintf(probe, sizeof probe, "%0.1f", 1.5);
    EXPECT_STREQ(probe, "1,5") << "the writer puts the caller's locale back";
    // The old locale comes back before the comma locale is freed, because a locale still in use
    // must not be freed.
    uselocale(previous);
    freelocale(comma);
    EXPECT_EQ(svg, want);
    EXPECT_EQ(printed, expectedPrint);
}

// Follows one glyph with two strokes through the cursor and both prints, which have to agree on
// its coordinates and on where the pen lifts.
TEST_F(HersheyText, TheCursorAndThePrintsReadTheLoadedGlyph) {
    useFont({{'x', "JZAABB RCCDD"}});
    hersheyGlyphWidth('x');  // loads the font; the cursor and the prints do not
    HersheyGlyphCursor cursor;
    float left = 0, right = 0;
    beginHersheyGlyph('x', cursor, left, right);
    EXPECT_FLOAT_EQ(left, hersheyCoord('J'));
    EXPECT_FLOAT_EQ(right, hersheyCoord('Z'));
    struct Step {
        bool down;
        char letter;
    };
    for (Step st : {Step{true, 'A'}, Step{true, 'B'}, Step{false, 0}, Step{true, 'C'}, Step{true, 'D'}}) {
        // Starts as the opposite of the expected value, so the check passes only if the call sets
        // it.
        bool down = !st.down;
        float x = 99, y = 99;
        ASSERT_FALSE(nextHersheyStroke(cursor, down, x, y));
        EXPECT_EQ(down, st.down);
        // A lift carries no position, so x and y are compared only when the pen is down.
        if (st.down) {
            EXPECT_FLOAT_EQ(x, hersheyCoord(st.letter));
            // The letter's vertical value comes back negated, so the two letters of a pair such as
            // "AA" give x and y of opposite sign.
            EXPECT_FLOAT_EQ(y, -hersheyCoord(st.letter));
        }
    }
    bool down;
    float x, y;
    EXPECT_TRUE(nextHersheyStroke(cursor, down, x, y));
    // Asked once more after the end, the cursor has to stay at the end and not run past the glyph.
    EXPECT_TRUE(nextHersheyStroke(cursor, down, x, y));

    char buf[512];
    testing::internal::CaptureStdout();
    printHersheyGlyph('x');
    std::snprintf(buf, sizeof buf, "hershey char: 'x'\nhershey cmds: 'JZAABB RCCDD'\nlm: %f\nrm: %f\n\n",
                  hersheyCoord('J'), hersheyCoord('Z'));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), buf);

    testing::internal::CaptureStdout();
    printHersheyGlyphLines('x');
    float a = hersheyCoord('A'), b = hersheyCoord('B'), c = hersheyCoord('C'), d = hersheyCoord('D');
    // One line is printed per segment, and none across the lift from B to C. The two moves are
    // 0.16 each, first by the negated left bearing and then by the right one, which together make
    // the advance of 16 units at 0.02.
    std::snprintf(buf, sizeof buf,
                  "hershey char: 'x'\npretranslate(%f, %f, %f)\nline: %g %g -> %g %g\n"
                  "line: %g %g -> %g %g\n\nposttranslate(%f, %f, %f)\n",
                  -hersheyCoord('J'), 0.0, 0.0, a, -a, b, -b, c, -c, d, -d, hersheyCoord('Z'), 0.0, 0.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), buf);
    // 'S' and 'Q' are the neighbours of 'R', one unit to either side of zero, so this pins down
    // both the size of a unit and its sign.
    EXPECT_FLOAT_EQ(hersheyCoord('S'), 0.02f);
    EXPECT_FLOAT_EQ(hersheyCoord('Q'), -0.02f);
}
