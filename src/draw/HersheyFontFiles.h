// The Hershey font files of the data folder, and how the build makes them
// from the .jhf fonts of Debian's hershey-fonts-data package.
//
// A .jhf line is a 5-character glyph number, a 3-character pair count (the
// bearing pair included), then the pairs themselves.  A font file of the
// data folder has exactly 128 lines; line i is the glyph of character code
// i: the source line without its 8-character prefix.
//
// The mapping of source lines onto codes: source line k (k below 128) goes
// to code (32 + k) mod 128.  So the text fonts fill codes 32..127, the 97th
// line of markers lands on code 0, lines 96..127 of japanese fill codes
// 0..31 and its lines from 128 on are left out.  A code no line reaches
// gets the font's space glyph (source line 0).
//
// Nothing here touches a file: the converter program reads and writes,
// these functions only check and transform text, so the tests can feed them
// damaged fonts directly.
#pragma once

#include <string>
#include <vector>

constexpr int kHersheyFontCount = 31;
constexpr int kHersheyGlyphCount = 128;

// The font file names, in selection order.
extern const char* const hersheyFontNames[kHersheyFontCount];

// The file beside the fonts that carries the acknowledgement their licence
// asks to travel with the data, and how the files were made.
extern const char* const kHersheyNoticeFileName;

// The Debian package the fonts come from.
extern const char* const kHersheyFontPackage;

// Splits text into lines at "\n", taking a "\r" right before it as part of
// the line end.  A last line without a line end counts; the empty rest after
// a final line end does not.
std::vector<std::string> splitHersheyLines(const std::string& text);

// Glyph letters are printable ASCII (32..126).  The position of the first
// other byte of s from `from` on, or std::string::npos when there is none.
size_t findNonGlyphLetter(const std::string& s, size_t from = 0);

// "futural.txt" -> "futural.jhf".
std::string jhfNameOfFontFile(const std::string& fontFileName);

// Checks every line of a .jhf file and returns the glyphs (each line less
// its prefix) in source order.  A line must have a numeric glyph number and
// pair count (spaces then digits), at least the bearing pair, exactly twice
// as many letters after the prefix as the count says, and only printable
// ASCII letters.  Lines end with "\n" ("\r\n" is taken too); the last line
// may lack it.  On the first bad line: false, and error names the file and
// the line ("futural.jhf:12: ...", lines counted from 1).
bool parseJhfFont(const std::string& text, const std::string& fileName,
                  std::vector<std::string>& glyphs, std::string& error);

// The source line whose glyph character code `code` (0..127) receives in a
// font of `lineCount` lines, by the mapping above.
int jhfLineForCode(int code, int lineCount);

// The 128 lines of a data-folder font file, each ending with "\n".
std::string hersheyFontFileText(const std::vector<std::string>& jhfGlyphs);

// The notice file's text: how the fonts were made, then the copyright line
// and the licence paragraph of the fonts, taken from the package's
// machine-readable copyright file (the stanza whose licence is
// "hershey-license").  False with a reason when the file has no such
// paragraph.
bool hersheyNoticeText(const std::string& copyrightText, std::string& notice,
                       std::string& error);
