#include "draw/HersheyFontFiles.h"

#include <cctype>
#include <cstddef>

// selectedHersheyFont indexes this array, so reordering it changes which font a selection means;
// index 3 is futural.txt.
const char* const hersheyFontNames[kHersheyFontCount] = {
    "astrology.txt", "cursive.txt",   "cyrilc_1.txt",  "futural.txt",     "futuram.txt",
    "gothgbt.txt",   "gothgrt.txt",   "gothiceng.txt", "gothicger.txt",   "gothicita.txt",
    "gothitt.txt",   "greek.txt",     "greekc.txt",    "greeks.txt",      "japanese.txt",
    "markers.txt",   "mathlow.txt",   "mathupp.txt",   "meteorology.txt", "music.txt",
    "rowmand.txt",   "rowmans.txt",   "rowmant.txt",   "scriptc.txt",     "scripts.txt",
    "symbolic.txt",  "timesg.txt",    "timesi.txt",    "timesib.txt",     "timesr.txt",
    "timesrb.txt"};

const char* const kHersheyNoticeFileName = "hershey-fonts-notice.txt";
const char* const kHersheyFontPackage = "hershey-fonts-data";

namespace {

// The 5 characters of the glyph number and the 3 of the pair count.
const size_t kPrefixLength = 8;

// A right-aligned unsigned number field: spaces, then at least one digit.
bool readNumberField(const std::string& field, int& value) {
    // Accepts "   12" as 12, but refuses a field of spaces only, a sign, or a space after a digit.
    // The callers pass at most 5 characters, so the value cannot overflow an int.
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    if (i == field.size()) return false;
    value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
        value = value * 10 + (field[i] - '0');
    }
    return true;
}

bool failAt(std::string& error, const std::string& fileName, size_t line,
            const std::string& reason) {
    // Takes a line index from 0 and prints it from 1: index 11 appears as ":12:".
    error = fileName + ":" + std::to_string(line + 1) + ": " + reason;
    return false;
}

bool startsWith(const std::string& s, const char* prefix) {
    // compare stops at the end of s, so a string shorter than the prefix simply does not match.
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace((unsigned char)s[a])) ++a;
    while (b > a && std::isspace((unsigned char)s[b - 1])) --b;
    return s.substr(a, b - a);
}

}  // namespace

std::vector<std::string> splitHersheyLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t stop = end;
        // A "\r" is dropped only when a "\n" follows it: "AB\r\nCD\r" gives "AB" and "CD\r", and
        // the letter check then refuses the second. Testing stop against start keeps the look back
        // inside this line.
        if (stop > start && end < text.size() && text[stop - 1] == '\r') --stop;
        lines.push_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

size_t findNonGlyphLetter(const std::string& s, size_t from) {
    for (size_t j = from; j < s.size(); ++j) {
        unsigned char c = (unsigned char)s[j];
        if (c < 32 || c > 126) return j;
    }
    return std::string::npos;
}

std::string jhfNameOfFontFile(const std::string& fontFileName) {
    // Only the last extension is replaced; for a name without a dot, substr takes the whole name
    // and ".jhf" is appended.
    size_t dot = fontFileName.rfind('.');
    return fontFileName.substr(0, dot) + ".jhf";
}

bool parseJhfFont(const std::string& text, const std::string& fileName,
                  std::vector<std::string>& glyphs, std::string& error) {
    std::vector<std::string> lines = splitHersheyLines(text);
    if (lines.empty()) return failAt(error, fileName, 0, "the font has no glyphs");
    std::vector<std::string> parsed;
    parsed.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Has to come before the fields are cut out, since substr throws when its start lies past
        // the end of the line.
        if (line.size() < kPrefixLength)
            return failAt(error, fileName, i, "shorter than the 8-character prefix");
        int number = 0, pairs = 0;
        if (!readNumberField(line.substr(0, 5), number))
            return failAt(error, fileName, i, "the glyph number is not a number");
        if (!readNumberField(line.substr(5, 3), pairs))
            return failAt(error, fileName, i, "the pair count is not a number");
        if (pairs < 1) return failAt(error, fileName, i, "no bearing pair");
        size_t letters = line.size() - kPrefixLength;
        // The count includes the bearing pair: a count of 3 needs 6 letters, a line of 14
        // characters with two stroke pairs.
        if (letters != 2 * (size_t)pairs)
            return failAt(error, fileName, i,
                          std::to_string(letters) + " letters after the prefix, but the pair count " +
                              std::to_string(pairs) + " asks for " + std::to_string(2 * pairs));
        size_t bad = findNonGlyphLetter(line, kPrefixLength);
        if (bad != std::string::npos)
            return failAt(error, fileName, i,
                          "a letter that is not printable ASCII at column " + std::to_string(bad + 1));
        parsed.push_back(line.substr(kPrefixLength));
    }
    // Reached only when every line passed, so a refused font leaves the caller's glyphs as they
    // were.
    glyphs.swap(parsed);
    error.clear();
    return true;
}

int jhfLineForCode(int code, int lineCount) {
    int k = ((code - 32) % kHersheyGlyphCount + kHersheyGlyphCount) % kHersheyGlyphCount;
    return k < lineCount ? k : 0;
}

std::string hersheyFontFileText(const std::vector<std::string>& jhfGlyphs) {
    std::string out;
    if (jhfGlyphs.empty()) return out;
    for (int code = 0; code < kHersheyGlyphCount; ++code) {
        out += jhfGlyphs[jhfLineForCode(code, (int)jhfGlyphs.size())];
        out += '\n';
    }
    return out;
}

bool hersheyNoticeText(const std::string& copyrightText, std::string& notice,
                       std::string& error) {
    std::vector<std::string> lines = splitHersheyLines(copyrightText);
    // The line count stands for "not found"; the first matching line wins.
    size_t licence = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if (trim(lines[i]) == "License: hershey-license") {
            licence = i;
            break;
        }
    if (licence == lines.size()) {
        error = "the copyright file has no \"License: hershey-license\" paragraph";
        return false;
    }
    // The stanza holding the licence runs from the blank line before it to
    // the blank line after it; its Copyright field names the authors.
    size_t stanza = licence;
    while (stanza > 0 && !trim(lines[stanza - 1]).empty()) --stanza;
    std::string copyright;
    for (size_t i = stanza; i < licence; ++i)
        if (startsWith(lines[i], "Copyright:")) copyright = trim(lines[i].substr(10));

    // Continuation lines start with white space; a lone "." is an empty line.
    std::string body;
    for (size_t i = licence + 1; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // The paragraph ends at the first empty line or the first line that is not indented, which
        // would begin another field.
        if (l.empty() || (l[0] != ' ' && l[0] != '\t')) break;
        // Removes a single space, so deeper indentation inside the licence survives; a line
        // starting with a tab is kept whole.
        std::string text = l[0] == ' ' ? l.substr(1) : l;
        if (trim(text) == ".") text.clear();
        body += text + "\n";
    }
    // Trimmed before the test, so a paragraph made only of "." lines also counts as empty.
    if (trim(body).empty()) {
        error = "the hershey-license paragraph of the copyright file is empty";
        return false;
    }

    notice =
        "Hershey fonts\n"
        "\n"
        "The font files of this folder were converted from the .jhf files of\n"
        "Debian's hershey-fonts-data package when the program was built.\n"
        "Each file has 128 lines; line i is the glyph of character code i: the\n"
        "source line without its 8-character glyph-number and pair-count\n"
        "prefix.  Source line k (k below 128) goes to code (32 + k) mod 128; a\n"
        "code no line reaches gets the font's space glyph (source line 0).\n"
        "\n"
        "The licence of the font data, as the package states it:\n"
        "\n";
    if (!copyright.empty()) notice += "Copyright: " + copyright + "\n\n";
    notice += body;
    error.clear();
    return true;
}
