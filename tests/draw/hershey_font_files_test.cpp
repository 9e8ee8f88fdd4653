// The font files the build makes from Debian's .jhf fonts: every glyph in
// its place, the same bytes from a second run, the licence text beside
// them, and clear failures for a bad source line or a missing package.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/HersheyFontFiles.h"
#include "hershey_test_support.h"
#include "support/TestSupport.h"

using namespace hershey_test;
using testing_support::readWholeFile;
using testing_support::writeWholeFile;

namespace {

// Path of the converter program, set by the build. The tests run it as a separate process and look
// only at its exit status, its output and the files it writes.
const std::string kConverter = HERSHEY_FONT_CONVERTER;

// Maps the name of a built font back to its .jhf source and splits that. The lines keep their
// eight-column prefix, so callers cut it off with substr(8) before comparing glyphs.
std::vector<std::string> jhfLines(const std::string& fontFile) {
    return splitHersheyLines(readWholeFile(kJhfFolder + jhfNameOfFontFile(fontFile)));
}

// Names a complete run has to produce: the fonts plus the notice. The second-run test and the
// damaged-source test both loop over this list, so an output missing here would go unchecked in
// both.
std::vector<std::string> allOutputNames() {
    std::vector<std::string> names(hersheyFontNames, hersheyFontNames + kHersheyFontCount);
    names.push_back(kHersheyNoticeFileName);
    return names;
}

}  // namespace

// Rebuilds the expected glyph of a code from the source and compares it with the line the build
// wrote, so the mapping is checked for the whole 128-code table and not by samples.
TEST(HersheyFontFiles, EveryFontHas128LinesEachTheSourceGlyphOfItsCode) {
    for (const char* name : hersheyFontNames) {
        SCOPED_TRACE(name);
        std::vector<std::string> source = jhfLines(name);
        ASSERT_GE(source.size(), 96u);
        std::string text = readWholeFile(kBuildDataFolder + name);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        std::vector<std::string> lines = splitHersheyLines(text);
        ASSERT_EQ(lines.size(), 128u);
        for (int code = 0; code < 128; ++code) {
            // Source line k lands on code (32 + k) mod 128; codes no line
            // reaches take the space glyph of line 0.
            size_t k = (size_t)((code + 96) % 128);
            const std::string& from = k < source.size() ? source[k] : source[0];
            EXPECT_EQ(lines[code], from.substr(8)) << "code " << code;
            // Columns 5 to 7 hold the pair count, and stoi skips the blanks before the digits. The
            // count includes the bearing pair: "12346  2JZRR" says 2 and has four letters after
            // the prefix.
            int pairs = std::stoi(from.substr(5, 3));
            EXPECT_EQ(lines[code].size(), 2u * pairs) << "code " << code;
        }
    }
}

TEST(HersheyFontFiles, TheUnusualFontsMapAsDocumented) {
    struct Case {
        const char* font;
        int code;
        size_t sourceLine;
    };
    const Case cases[] = {
        {"futural.txt", 'A', 33},   {"futural.txt", ' ', 0},    {"futural.txt", 127, 95},
        {"futural.txt", 0, 0},      {"futural.txt", 31, 0},     {"markers.txt", 0, 96},
        {"markers.txt", 1, 0},      {"markers.txt", 32, 0},     {"japanese.txt", 0, 96},
        {"japanese.txt", 31, 127},  {"japanese.txt", 127, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " code " + std::to_string(c.code));
        std::vector<std::string> source = jhfLines(c.font);
        std::vector<std::string> lines = splitHersheyLines(readWholeFile(kBuildDataFolder + c.font));
        ASSERT_EQ(lines.size(), 128u);
        // Stops the case before the index below could run past a source that has fewer lines than
        // the table expects.
        ASSERT_LT(c.sourceLine, source.size());
        EXPECT_EQ(lines[c.code], source[c.sourceLine].substr(8));
    }
}

// Runs the converter into a fresh folder and compares its files with those of the build, so output
// that varied from run to run would show up here.
TEST(HersheyFontFiles, ASecondRunWritesTheSameBytes) {
    std::string out = makeTempFolder("hershey_again");
    ProgramResult r = runProgram({kConverter, "--out", out});
    ASSERT_EQ(r.status, 0) << r.output;
    for (const std::string& name : allOutputNames()) {
        std::string first = readWholeFile(kBuildDataFolder + name);
        // Two empty results would compare equal, so the build's own file has to have content
        // first.
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_EQ(readWholeFile(out + name), first) << name;
    }
}

TEST(HersheyFontFiles, TheAcknowledgementTravelsWithTheFonts) {
    std::string notice = readWholeFile(kBuildDataFolder + kHersheyNoticeFileName);
    // The phrases are searched one at a time, so a failure prints the one that is missing. The
    // last is not about the licence but the code mapping, which the notice has to explain too.
    for (const char* words :
         {"The Hershey Fonts were originally created by Dr.", "A. V. Hershey while working at the U. S.",
          "National Bureau of Standards.", "James Hurt", "Cognition, Inc.",
          "1967 Dr. A. V. Hershey, James Hurt", "(32 + k) mod 128"})
        EXPECT_NE(notice.find(words), std::string::npos) << words;
    // Continuation dots of the copyright format do not leak into the text.
    EXPECT_EQ(notice.find("\n.\n"), std::string::npos);

    std::string error;
    // Text without the wanted licence has to be refused, and the error has to name the licence
    // that was looked for.
    EXPECT_FALSE(hersheyNoticeText("Files: *\nLicense: GPL-2+\n text\n", notice, error));
    EXPECT_NE(error.find("hershey-license"), std::string::npos);
    // The licence is named here, but no indented text follows it. Finding the name alone must not
    // count as success.
    EXPECT_FALSE(hersheyNoticeText("License: hershey-license\nFiles: x\n", notice, error));
}

TEST(HersheyFontFiles, EveryBadSourceLineIsNamedWithItsFileAndLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // "" when the text is good
        size_t glyphs;
    };
    const Case cases[] = {
        {"good lines", "12345  1JZ\n12346  2JZRR\n", "", 2},
        {"last line without a line end", "12345  1JZ\n12346  2JZRR", "", 2},
        {"CRLF line ends", "12345  1JZ\r\n12346  2JZRR\r\n", "", 2},
        {"letters in the glyph number", "12345  1JZ\n12a45  1JZ\n", "f.jhf:2: the glyph number", 0},
        {"letters in the pair count", "12345  1JZ\n12345 x1JZ\n", "f.jhf:2: the pair count", 0},
        {"blank pair count", "12345   JZ\n", "f.jhf:1: the pair count", 0},
        {"count too large", "12345  1JZ\n12345  1JZ\n12345  3JZRR\n",
         "f.jhf:3: 4 letters after the prefix, but the pair count 3 asks for 6", 0},
        {"count too small", "12345  1JZRR\n", "f.jhf:1: 4 letters", 0},
        {"odd letter count", "12345  1JZR\n", "f.jhf:1: 3 letters", 0},
        {"no bearing pair", "12345  0\n", "f.jhf:1: no bearing pair", 0},
        {"shorter than the prefix", "12345  1JZ\n1234\n", "f.jhf:2: shorter", 0},
        {"a wrapped line", "12345  2JZ\nRR\n", "f.jhf:1:", 0},
        {"a control byte", "12345  1J\t\n", "f.jhf:1: a letter that is not printable ASCII at column 10", 0},
        {"a non-ASCII byte", "12345  1J\xc3\n", "f.jhf:1: a letter that is not printable ASCII at column 10", 0},
        {"empty file", "", "f.jhf:1: the font has no glyphs", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The entry "kept" shows what the parser does with the caller's list: a good font replaces
        // it, a bad one must leave it as it was.
        std::vector<std::string> glyphs = {"kept"};
        std::string error;
        bool ok = parseJhfFont(c.text, "f.jhf", glyphs, error);
        if (*c.error == 0) {
            EXPECT_TRUE(ok) << error;
            ASSERT_EQ(glyphs.size(), c.glyphs);
            EXPECT_EQ(glyphs[0], "JZ");
        } else {
            EXPECT_FALSE(ok);
            // rfind with position 0 matches only at the start, so the message must begin with the
            // file and line.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
            EXPECT_EQ(glyphs, std::vector<std::string>{"kept"});
        }
    }
}

TEST(HersheyFontFiles, ADamagedSourceFailsTheConversionAndWritesNothing) {
    // A copy of the package's fonts with one line cut short.
    std::string from = makeTempFolder("hershey_from");
    for (const char* name : hersheyFontNames) {
        std::string jhf = jhfNameOfFontFile(name);
        writeWholeFile(from + jhf, readWholeFile(kJhfFolder + jhf));
    }
    writeWholeFile(from + "copyright", readWholeFile("/usr/share/doc/hershey-fonts-data/copyright"));
    std::string out = makeTempFolder("hershey_out");
    // This run on the undamaged copy proves that the folder is complete, so the failure further
    // down can only come from the shortened line.
    ProgramResult good = runProgram({kConverter, "--out", out, "--from", from});
    ASSERT_EQ(good.status, 0) << good.output;

    std::vector<std::string> lines = jhfLines("timesr.txt");
    lines[4].pop_back();
    std::string damaged;
    for (const auto& l : lines) damaged += l + "\n";
    writeWholeFile(from + "timesr.jhf", damaged);
    // A new output folder, since the first run has already filled the other one and its files
    // would hide what the failed run wrote.
    std::string out2 = makeTempFolder("hershey_out2");
    ProgramResult bad = runProgram({kConverter, "--out", out2, "--from", from});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("timesr.jhf:5: "), std::string::npos) << bad.output;
    // The whole list is checked and not just timesr: one bad font has to keep the other fonts and
    // the notice from being written as well.
    for (const std::string& name : allOutputNames())
        EXPECT_TRUE(readWholeFile(out2 + name).empty()) << name;
}

TEST(HersheyFontFiles, AMissingPackageFailsTheConversionClearly) {
    std::string out = makeTempFolder("hershey_nopackage");
    ProgramResult r = runProgram({kConverter, "--out", out, "--package", "tilvano-no-such-package"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("tilvano-no-such-package is not installed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("scripts/install-deps.sh"), std::string::npos) << r.output;
    EXPECT_TRUE(readWholeFile(out + "futural.txt").empty());

    // Without arguments the program has to fail too, and its message has to mention the option it
    // needs.
    ProgramResult usage = runProgram({kConverter});
    EXPECT_EQ(usage.status, 1);
    EXPECT_NE(usage.output.find("--out"), std::string::npos) << usage.output;
}
