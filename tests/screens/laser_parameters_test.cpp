// The laser-cut screen's parameter file: written, read and written again
// it is the same bytes; old versions, a "\r\n" magic line, box side -1 and
// "no attribute table" read as they should; damaged files (cut at any line,
// junk, NaN, no material, a negative zoom, too many pancakes, a window
// larger than the screen) are refused with a reason and change nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/LaserParameters.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ClosedShapeTools.h"
#include "tools/OvalTools.h"
#include "tools/ShapeTools.h"
#include "tools/ToolFactory.h"
#include "tools/polyLineTool.h"

namespace {

// Writes the parameters to a temporary file and returns every byte of it. The check is an EXPECT
// because gtest's ASSERT macros work only in functions returning void, so after a failed write the
// function still returns whatever reached the file.
std::string writeToString(const LaserParameters& p) {
    FILE* f = std::tmpfile();
    EXPECT_TRUE(writeLaserParameters(f, p));
    // A stream that was just written must be repositioned before it is read; the rewind also makes
    // the loop start at the first byte.
    std::rewind(f);
    std::string s;
    // `c` stays an int until it has been compared with EOF, so a byte of value 0xFF can't be taken
    // for the end of the file.
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    std::fclose(f);
    return s;
}

// Puts the text into a temporary file and runs the reader on it. tmpfile opens in binary mode, so
// a "\r\n" in the text reaches the reader unchanged. 1920 x 1080 is the screen size that the
// window line is held against: the sample's 1280 x 800 fits, a width of 100000 does not.
bool readFromString(const std::string& text, LaserParameters& out, std::string& error) {
    FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    const bool ok = readLaserParameters(f, out, error, 1920, 1080);
    std::fclose(f);
    return ok;
}

// A parameter set with its optional parts present, except the border. The damaged-file test
// replaces lines of its written form by position, so a change to what is set here can shift the
// indices used there.
LaserParameters sample() {
    LaserParameters p;
    p.wholeTiles = false;
    p.zoom = 1.75f;
    p.tileArea = 3.1;
    p.hasTileArea = true;
    p.shift[0] = 0.125f, p.shift[1] = -0.5f;
    p.hasWindowSize = true;
    p.windowWidth = 1280, p.windowHeight = 800;
    p.materialWidth = 12, p.materialHeight = 7.5f;
    p.degrees = 15.5f;
    p.flip = true;
    p.boxSide = 3;
    p.hasTable = true;
    p.table.setAttribute(0, 0, 1);
    p.table.setAttribute(4, 2, 3);
    p.table.setAttribute(224, 17, 2);
    p.borderFlag = 0;
    p.hasPancakes = true;
    p.numPancakes = 2;
    // The two pancakes differ in every coordinate and in their flip, so swapped points or a
    // swapped order would show.
    p.pancakes[0] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, true};
    p.pancakes[1] = {{1, 2}, {3, 4}, {5, 6}, false};
    return p;
}

// Each border the border commands make, from the material's corner to the
// opposite one.
const float kBlue[3] = {0, 0, 1};
// One entry for each kind of border: a name for failure messages, the type the tool must still
// report after reading, and a function making a fresh tool on each call. The damaged-file test
// picks the oval by its index, 3, so reordering the entries changes what it cuts.
const struct BorderCase {
    const char* name;
    int type;
    std::function<CDrawTool*()> make;
} kBorders[] = {
    {"rectangle", kWireRectToolType, [] { return new wireRectTool(-1, -0.5f, kBlue, 1, false, false); }},
    {"circle", kWireCircleToolType, [] { return new wireCircleTool(-1, -0.5f, kBlue, 1, false, false); }},
    {"dovetail", kStrokeDoveTailRectToolType,
     [] {
         auto* d = new strokeDoveTailRectTool(-1, -0.5f, true, false, kBlue, kBlue, 1, false, false);
         d->setFraction(16);
         return d;
     }},
    {"oval", kOvalSpecialPolyToolType, [] { return new OvalSpecialPolyTool(-1, -0.5f, kBlue, 1, false, false, 36); }},
    {"mirror", kMirrorSpecialPolyToolType, [] { return new MirrorSpecialPolyTool(0, -0.5f, kBlue, 1, false, false); }},
    {"offset", kPolyLineToolType,
     [] {
         auto* l = new polyLineTool(0, 0, kBlue, 1, false, false);
         // The fifth point repeats the first, which closes the outline.
         const TilePoint pts[5] = {{0, 0}, {1.5f, 0.25f}, {1, 1}, {-0.5f, 0.75f}, {0, 0}};
         l->setPoints(5, false, pts, 0);
         return l;
     }},
};

// The sample with a single border tool. The flag and the tool stack are set together.
LaserParameters withBorder(const BorderCase& b) {
    LaserParameters p = sample();
    p.borderFlag = 1;
    p.borderTools = std::make_shared<CToolStack>();
    CDrawTool* tool = b.make();
    // Drags the shape to its opposite corner. The polyline is left out because setPoints has
    // already given it all its points.
    if (b.type != kPolyLineToolType) tool->setP2(1.25f, 0.75f);
    p.borderTools->pushTool(tool);
    return p;
}

// Splits after each '\n' and keeps it, so join(lines(s)) gives back the same bytes. Text after the
// last '\n' is dropped: "a\nb\nc" yields "a\n" and "b\n".
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); i++)
        if (s[i] == '\n') out.push_back(s.substr(start, i + 1 - start)), start = i + 1;
    return out;
}

std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l;
    return s;
}

}  // namespace

TEST(LaserParameters, WrittenReadAndWrittenAgainIsTheSameBytes) {
    const std::string first = writeToString(sample());
    LaserParameters back;
    std::string error;
    ASSERT_TRUE(readFromString(first, back, error)) << error;
    // Comparing text with text leaves out rounding in the first write. Values written wrongly in
    // the same way twice would still match, hence the checks of single fields below.
    EXPECT_EQ(writeToString(back), first);
    EXPECT_EQ(back.table.getAttribute(4, 2), 3);
    EXPECT_EQ(back.numPancakes, 2);
    EXPECT_TRUE(back.pancakes[0].flipOverY);
    EXPECT_EQ(back.boxSide, 3);
    EXPECT_EQ(lines(first)[0], "Laser Box Parameters\n");
}

TEST(LaserParameters, WithEachBorderWrittenReadAndWrittenAgainIsTheSameBytes) {
    for (const BorderCase& b : kBorders) {
        const std::string first = writeToString(withBorder(b));
        ASSERT_NE(first.find("1 //border tool stack\n"), std::string::npos) << b.name;
        LaserParameters back;
        std::string error;
        ASSERT_TRUE(readFromString(first, back, error)) << b.name << ": " << error;
        EXPECT_EQ(back.borderFlag, 1) << b.name;
        ASSERT_TRUE(back.borderTools) << b.name;
        ASSERT_EQ(back.borderTools->getToolCount(), 1) << b.name;
        // The reader has to build the tool from the type number in the file; this shows that it
        // chose the right kind.
        EXPECT_EQ(back.borderTools->getTool(0)->getType(), b.type) << b.name;
        EXPECT_EQ(writeToString(back), first) << b.name;
        EXPECT_EQ(back.numPancakes, 2) << b.name << ": the pancakes follow the border";
    }
}

TEST(LaserParameters, AVersionOneFileHasNoAreaWindowBorderOrPancakes) {
    const std::string text =
        "Laser Box Parameters\r\n1 //file version num\n1 //whole tiles\n2.5000 //zoom scale\n"
        "0.2500 0.7500//origin shift\n6.0000 4.0000//material dim\n-30.000000 //degrees\n0 //flip vert\n"
        "-1 //box side\n0 //no attribute table\n";
    LaserParameters p;
    std::string error;
    ASSERT_TRUE(readFromString(text, p, error)) << error;
    EXPECT_EQ(p.version, 1);
    EXPECT_FLOAT_EQ(p.zoom, 2.5f);
    EXPECT_FALSE(p.hasTileArea);
    EXPECT_FALSE(p.hasWindowSize);
    // -1 tells a file without any border entry from one with the flag 0, which sample() sets.
    EXPECT_EQ(p.borderFlag, -1);
    EXPECT_FALSE(p.hasPancakes);
    EXPECT_FLOAT_EQ(p.shift[1], 0.75f);
    EXPECT_FLOAT_EQ(p.materialHeight, 4);
    EXPECT_FLOAT_EQ(p.degrees, -30);
    EXPECT_EQ(p.boxSide, -1);
    EXPECT_FALSE(p.hasTable);
}

TEST(LaserParameters, DamagedFilesAreRefusedAndChangeNothing) {
    const std::vector<std::string> good = lines(writeToString(sample()));
    // Returns the good file with one line exchanged, working on a copy so that each case holds a
    // single damage. Indices count from 0, with the magic line at 0.
    auto replaced = [&](int index, const std::string& line) {
        std::vector<std::string> v = good;
        v[index] = line;
        return join(v);
    };
    std::vector<std::pair<std::string, std::string>> cases = {
        {"junk", "Laser Box Parameters\nabc\n"},
        {"wrong magic", replaced(0, "Laser Box Parameter\n")},
        {"version 0", replaced(1, "0 //file version num\n")},
        {"version 6", replaced(1, "6 //file version num\n")},
        {"whole tiles 2", replaced(2, "2 //whole tiles\n")},
        {"NaN zoom", replaced(3, "nan //zoom scale\n")},
        {"zoom -1", replaced(3, "-1 //zoom scale\n")},
        {"zoom 0", replaced(3, "0 //zoom scale\n")},
        {"area inf", replaced(4, "inf //tile area (material) \n")},
        {"shift NaN", replaced(5, "nan 0//origin shift\n")},
        {"window too wide", replaced(6, "100000 800 //width and height\n")},
        {"window 0", replaced(6, "0 800 //width and height\n")},
        {"material 0", replaced(7, "0.0000 8.0000//material dim\n")},
        {"material 0.2", replaced(7, "8.0000 0.2000//material dim\n")},
        {"flip 3", replaced(9, "3 //flip vert\n")},
        {"box side 6", replaced(10, "6 //box side\n")},
        {"box side -2", replaced(10, "-2 //box side\n")},
        {"table flag 2", replaced(11, "2 //has attribute table\n")},
        {"table value junk", replaced(12, "  x\n")},
        {"11 pancakes", replaced(good.size() - 9, "11 //number of isom tools for pancake bot\n")},
        {"7 pancakes", replaced(good.size() - 9, "7 //number of isom tools for pancake bot\n")},
        {"pancake NaN", replaced(good.size() - 8, "nan 0 //m_pt[0] rotate special\n")},
    };
    // Cut after every line but the last, also with a border in the file.
    for (size_t n = 0; n + 1 < good.size(); n++)
        cases.push_back({"cut after line " + std::to_string(n), join(std::vector<std::string>(good.begin(), good.begin() + n))});
    const std::vector<std::string> bordered = lines(writeToString(withBorder(kBorders[3])));
    // Twelve lines (0 to 11) come before the attribute table, which takes one line per block; the
    // border flag follows. The assertion below stops the test if that layout moves.
    const size_t borderLine = 12 + kAttributeBlocks;
    ASSERT_EQ(bordered[borderLine], "1 //border tool stack\n");
    // Each case keeps the first n lines: the shortest ends just before the border flag, the
    // longest lacks the final two lines.
    for (size_t n = borderLine; n + 1 < bordered.size(); n++)
        cases.push_back({"with a border, cut after line " + std::to_string(n),
                         join(std::vector<std::string>(bordered.begin(), bordered.begin() + n))});
    {
        std::vector<std::string> v = bordered;
        v[borderLine] = "2 //border tool stack\n";
        cases.push_back({"border flag 2", join(v)});
        v = bordered;
        // The line after the flag holds the number of tools, and the one after that the first
        // tool's type.
        v[borderLine + 1] = "501\n";
        cases.push_back({"501 border tools", join(v)});
        v = bordered;
        v[borderLine + 2] = "999\n";
        cases.push_back({"border tool of no type", join(v)});
    }
    // 4.25 and 1 differ from the sample's 1.75 and 2, so a reader that stored values as it went
    // would be caught. The NaN in a pancake, for example, comes long after a valid zoom line, yet
    // the zoom must still be 4.25.
    for (const auto& c : cases) {
        LaserParameters out;
        out.zoom = 4.25f;
        out.numPancakes = 1;
        std::string error;
        EXPECT_FALSE(readFromString(c.second, out, error)) << c.first;
        EXPECT_FALSE(error.empty()) << c.first;
        EXPECT_EQ(out.zoom, 4.25f) << c.first;
        EXPECT_EQ(out.numPancakes, 1) << c.first;
    }
}
