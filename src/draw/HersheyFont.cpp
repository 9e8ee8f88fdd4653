/*
 * Turns glyph strings into strokes for OpenGL, point arrays, SVG and printed text. The drawing,
 * measuring and converting operations load the selected font on demand, then look the glyph up and
 * split it into bearings and stroke pairs. Output placed at a pen goes through walkPlacedGlyph,
 * which also advances the caller's pen; drawing at the origin and the line print step a
 * HersheyGlyphCursor instead. They share one global glyph table, so a cursor or glyph pointer is
 * good only until the next successful load frees the strings.
 */
#include "draw/HersheyFont.h"

#include <GL/glew.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "base/DataFolder.h"
#include "base/CScopedCLocale.h"

int selectedHersheyFont = 3;
// Differs from the starting selection, so the first operation that calls ensureLoaded reads a
// font.
int loadedHersheyFont = -1;
char* hersheyGlyphs[kHersheyGlyphCount] = {};

namespace {

// A font file is 128 short lines; anything near this size is not a font.
const std::streamoff kMaxFontFileBytes = 1 << 20;

// 'R' is code 82, so 'M' reads as -5 and 'W' as 5.
const int kLetterZero = 'R';

char g_readError[160] = "";

int letterValue(char letter) { return (unsigned char)letter - kLetterZero; }

// The mask keeps the index inside the 128 entries even for a negative char: -61 & 0x7F is 67. A
// null entry becomes "", so callers can take its length without a test.
const char* glyphOf(int c) {
    const char* g = hersheyGlyphs[c & 0x7F];
    return g ? g : "";
}

void ensureLoaded() {
    if (loadedHersheyFont != selectedHersheyFont) loadSelectedHersheyFont();
}

// The bearings and the stroke pairs of a glyph; only whole pairs count.
struct GlyphPairs {
    int left = 0, right = 0;  // letter values
    const char* first = nullptr;
    const char* end = nullptr;
};

GlyphPairs decodeGlyph(const char* glyph) {
    GlyphPairs g;
    // Halving drops an odd last letter: "MWRFX" has 2 pairs, bearings -5 and 5 and the one stroke
    // pair "RF"; the X is not read.
    size_t pairs = std::strlen(glyph) / 2;
    // Equal pointers make every loop over the pairs run zero times when the glyph has no bearings.
    g.first = g.end = glyph;
    if (pairs == 0) return g;
    g.left = letterValue(glyph[0]);
    g.right = letterValue(glyph[1]);
    g.first = glyph + 2;
    g.end = glyph + 2 * pairs;
    return g;
}

bool isPenLift(const char* pair) { return pair[0] == ' ' && pair[1] == 'R'; }

// Walks the glyph of c placed at the pen: point(x, y) for every stroke
// point, lift() at every " R"; then advances the pen.  The one place that
// knows where a glyph lands.
template <class Point, class Lift>
void walkPlacedGlyph(int c, TilePoint& pen, float s, Point point, Lift lift) {
    GlyphPairs g = decodeGlyph(glyphOf(c));
    // Taken before the pen moves, so that the left bearing lands on the pen. With the pen at 100,
    // s = 2 and bearings -5 and 5, x0 is 110, an 'R' lands at 110 and the pen ends at 120.
    const float x0 = pen.h - s * (float)g.left;
    for (const char* p = g.first; p < g.end; p += 2) {
        if (isPenLift(p))
            lift();
        else
            point(s * (float)letterValue(p[0]) + x0, s * (float)letterValue(p[1]) + pen.v);
    }
    pen.h += s * (float)g.right - s * (float)g.left;
}

// A refused read: the table stays as it was.  The reason follows the usual
// message when there is more to say than that the file would not open.
bool refuse(const char* path, const char* reason = nullptr) {
    std::printf("unable to open file %s\n", path);
    std::snprintf(g_readError, sizeof g_readError, "%s", reason ? reason : "unable to open file");
    if (reason) std::printf("%s\n", reason);
    return false;
}

bool refuse(const char* path, const std::string& reason) { return refuse(path, reason.c_str()); }

std::string xmlEscaped(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        switch (*p) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += *p;
        }
    }
    return out;
}

}  // namespace

float hersheyCoord(char letter) { return (float)letterValue(letter) * 0.02f; }

bool readHersheyFont(const char* path, char* glyphs[kHersheyGlyphCount]) {
    if (!path) return refuse("(null)");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(path);
    std::string text;
    char buf[4096];
    // The last, short read sets the stream's fail state but still delivers bytes; testing gcount
    // keeps that tail.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, (size_t)in.gcount());
        // Tested after each chunk, so an oversized file is given up at most one buffer past the
        // limit instead of being read whole.
        if ((std::streamoff)text.size() > kMaxFontFileBytes)
            return refuse(path, "the file is too large for a font");
    }
    if (in.bad()) return refuse(path, "the file could not be read");

    std::vector<std::string> lines = splitHersheyLines(text);
    if (lines.size() != (size_t)kHersheyGlyphCount)
        return refuse(path, "a font has 128 lines, this file " + std::to_string(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        if (findNonGlyphLetter(lines[i]) != std::string::npos)
            return refuse(path, "line " + std::to_string(i + 1) + " is not printable text");

    // Starts only after every line has passed the checks, which is what keeps the old table intact
    // on a refusal. The new string is allocated before the old one is freed, so an entry still
    // holds a valid string if new throws.
    for (int i = 0; i < kHersheyGlyphCount; ++i) {
        char* glyph = new char[lines[i].size() + 1];
        std::memcpy(glyph, lines[i].c_str(), lines[i].size() + 1);
        delete[] glyphs[i];
        glyphs[i] = glyph;
    }
    g_readError[0] = 0;
    return true;
}

const char* lastHersheyReadError() { return g_readError; }

void freeHersheyGlyphs(char* glyphs[kHersheyGlyphCount]) {
    for (int i = 0; i < kHersheyGlyphCount; ++i) {
        delete[] glyphs[i];
        glyphs[i] = nullptr;
    }
}

void loadSelectedHersheyFont() {
    // The second modulo brings negative selections into range: -1 gives 30, and 31 gives 0.
    int index = (selectedHersheyFont % kHersheyFontCount + kHersheyFontCount) % kHersheyFontCount;
    std::string path = std::string(getDataFolder()) + hersheyFontNames[index];
    readHersheyFont(path.c_str(), hersheyGlyphs);
    // Stores the selection as it stands, not the wrapped index, because ensureLoaded compares the
    // two raw values. With the index stored, a selection of 34 would never match 3 and would
    // reload on every call.
    loadedHersheyFont = selectedHersheyFont;
}

int hersheyGlyphWidth(int c) {
    ensureLoaded();
    GlyphPairs g = decodeGlyph(glyphOf(c));
    return g.right - g.left;
}

float hersheyStringWidth(const char* text, float s) {
    ensureLoaded();
    int units = 0;
    // Sums whole font units and scales once at the end, so rounding does not build up along a long
    // text.
    for (const char* p = text ? text : ""; *p; ++p) units += hersheyGlyphWidth(*p);
    return (float)units * s;
}

void drawHersheyGlyph(int c, TilePoint& pen, float s) {
    ensureLoaded();
    GlyphPairs g = decodeGlyph(glyphOf(c));
    // A glyph with only bearings, such as a space, opens no strip but still advances the pen. The
    // lift callback closes a strip and opens the next, so it relies on one being open; it can only
    // run when there are pairs.
    bool strokes = g.first < g.end;
    if (strokes) glBegin(GL_LINE_STRIP);
    walkPlacedGlyph(
        c, pen, s, [](float x, float y) { glVertex2f(x, y); },
        [] {
            glEnd();
            glBegin(GL_LINE_STRIP);
        });
    if (strokes) glEnd();
}

void drawHersheyString(const char* text, float x, float y, float s) {
    ensureLoaded();
    TilePoint pen{x, y};
    for (const char* p = text ? text : ""; *p; ++p) drawHersheyGlyph(*p, pen, s);
}

std::vector<std::vector<TilePoint>> hersheyGlyphStrokes(int c, TilePoint& pen, float s) {
    ensureLoaded();
    // Begins with one open stroke so that back() is valid from the first point. A lift adds
    // another only when the current one has points, and the check after the walk removes an empty
    // last one; a glyph without points returns no strokes.
    std::vector<std::vector<TilePoint>> strokes(1);
    walkPlacedGlyph(
        c, pen, s, [&](float x, float y) { strokes.back().push_back({x, y}); },
        [&] {
            if (!strokes.back().empty()) strokes.emplace_back();
        });
    if (strokes.back().empty()) strokes.pop_back();
    return strokes;
}

void hersheyGlyphToPoints(int c, TilePoint& pen, float s, TilePoint* points,
                          unsigned char* flags, int* count, int capacity) {
    ensureLoaded();
    const int start = *count;
    // Ends the stroke at the last point stored for this glyph, if any.
    auto endStroke = [&] {
        // The comparison with start keeps a lift before this glyph's first stored point from
        // touching a flag of an earlier glyph, or index -1 when the array is empty.
        if (*count > start && *count <= capacity) flags[*count - 1] = 0;
    };
    walkPlacedGlyph(
        c, pen, s,
        [&](float x, float y) {
            if (*count < 0 || *count >= capacity) return;
            points[*count] = {x, y};
            // Assumes a segment follows; endStroke clears the flag when none does. Three points, a
            // lift and two points give 1, 1, 0, 1, 0.
            flags[*count] = 1;
            ++*count;
        },
        endStroke);
    // The last stroke has no lift after it, so it is closed here.
    endStroke();
}

int hersheyStringToPoints(const char* text, float x, float y, float s, TilePoint* points,
                          unsigned char* flags, int capacity) {
    ensureLoaded();
    TilePoint pen{x, y};
    int count = 0;
    for (const char* p = text ? text : ""; *p; ++p) {
        // With a capacity of 100 no glyph starts once 80 points are stored, but one started at 79
        // may still be cut. A capacity of 20 or less gives no points.
        if (count >= capacity - 20) break;
        hersheyGlyphToPoints(*p, pen, s, points, flags, &count, capacity);
    }
    return count;
}

void writeHersheyGlyphSvg(FILE* file, int c, const float m[6], const char* colour,
                          float strokeWidth, TilePoint& pen, float s) {
    // Done before the test for a null file, because this call is what advances the pen.
    std::vector<std::vector<TilePoint>> strokes = hersheyGlyphStrokes(c, pen, s);
    if (!file) return;
    static const float kIdentity[6] = {1, 0, 0, 0, 1, 0};
    if (!m) m = kIdentity;
    const std::string stroke = xmlEscaped(colour ? colour : "black");
    // A locale with a decimal comma would split each number in two inside the points list.
    CScopedCLocale cLocale;
    for (const auto& line : strokes) {
        std::fprintf(file, "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"%0.1f\" points=\"\n",
                     stroke.c_str(), strokeWidth);
        for (const TilePoint& p : line)
            std::fprintf(file, " %0.2f, %0.2f ", m[0] * p.h + m[1] * p.v + m[2],
                         m[3] * p.h + m[4] * p.v + m[5]);
        std::fprintf(file, "\" />\n");
    }
}

void writeHersheyStringSvg(FILE* file, const char* text, float x, float y, const float m[6],
                           const char* colour, float strokeWidth, float s) {
    ensureLoaded();
    TilePoint pen{x, y};
    for (const char* p = text ? text : ""; *p; ++p)
        writeHersheyGlyphSvg(file, *p, m, colour, strokeWidth, pen, s);
}

void drawHersheyGlyphAtOrigin(int c, bool withPoints) {
    ensureLoaded();
    HersheyGlyphCursor cursor;
    float left = 0, right = 0;
    beginHersheyGlyph(c, cursor, left, right);
    // Neither translation is undone, so a caller that needs its matrix back must save it. Bearings
    // of -5 and 5 move it by 0.1 before the strokes and 0.1 after.
    glTranslatef(-left, 0, 0);
    // One stroke at a time: its strip, then (with points) the same points
    // again from a copy of the cursor taken at the stroke's start.
    bool atEnd = false;
    while (!atEnd) {
        // The cursor is just two pointers, so a copy is enough to replay the stroke; the second
        // pass stops at the same lift or end.
        HersheyGlyphCursor strokeStart = cursor;
        bool penDown = false;
        float x = 0, y = 0;
        glBegin(GL_LINE_STRIP);
        while (!(atEnd = nextHersheyStroke(cursor, penDown, x, y)) && penDown) glVertex2f(x, y);
        glEnd();
        if (withPoints) {
            glBegin(GL_POINTS);
            while (!nextHersheyStroke(strokeStart, penDown, x, y) && penDown) glVertex2f(x, y);
            glEnd();
        }
    }
    glTranslatef(right, 0, 0);
}

void beginHersheyGlyph(int c, HersheyGlyphCursor& cursor, float& left, float& right) {
    GlyphPairs g = decodeGlyph(glyphOf(c));
    cursor.next = g.first;
    cursor.end = g.end;
    left = (float)g.left * 0.02f;
    right = (float)g.right * 0.02f;
}

bool nextHersheyStroke(HersheyGlyphCursor& cursor, bool& penDown, float& x, float& y) {
    // A default cursor, with null pointers, counts as being at the end.
    if (!cursor.next || cursor.next + 2 > cursor.end) return true;
    const char* p = cursor.next;
    cursor.next += 2;
    penDown = !isPenLift(p);
    if (penDown) {
        x = hersheyCoord(p[0]);
        // Letters below 'R' end up above the baseline: 'F' is -12 units, so y is 0.24.
        y = -hersheyCoord(p[1]);
    }
    return false;
}

void printHersheyGlyph(int c) {
    GlyphPairs g = decodeGlyph(glyphOf(c));
    CScopedCLocale cLocale;
    std::printf("hershey char: '%c'\n", c);
    std::printf("hershey cmds: '%s'\n", glyphOf(c));
    std::printf("lm: %f\n", (float)g.left * 0.02f);
    std::printf("rm: %f\n", (float)g.right * 0.02f);
    std::printf("\n");
}

void printHersheyGlyphLines(int c) {
    HersheyGlyphCursor cursor;
    float left = 0, right = 0;
    beginHersheyGlyph(c, cursor, left, right);
    CScopedCLocale cLocale;
    std::printf("hershey char: '%c'\n", c);
    std::printf("pretranslate(%f, %f, %f)\n", -left, 0.0, 0.0);
    bool penDown = false, havePrevious = false;
    float x = 0, y = 0, px = 0, py = 0;
    while (!nextHersheyStroke(cursor, penDown, x, y)) {
        // Forgetting the previous point keeps a line from joining two strokes; a stroke of one
        // point prints no line.
        if (!penDown) {
            havePrevious = false;
            continue;
        }
        if (havePrevious) std::printf("line: %g %g -> %g %g\n", px, py, x, y);
        px = x;
        py = y;
        havePrevious = true;
    }
    std::printf("\nposttranslate(%f, %f, %f)\n", right, 0.0, 0.0);
}
