// Hershey stroke fonts: one font at a time from the data folder, decoded,
// measured, drawn with OpenGL line strips, turned into points with pen flags
// and written as SVG polylines.
//
// A glyph is a string of letters read in pairs; a letter stands for its code
// minus 82 ("R" is 0).  The first pair is the left and right bearing L and R
// (advance R - L font units); every further pair is a stroke point, except
// " R", which lifts the pen.  A glyph with fewer than two letters has no
// bearings: it is empty, with advance 0.  A trailing odd letter is ignored.
// Glyphs never loaded (no font file could be read yet) are null and every
// operation takes them as empty.
//
// Placement at pen (px, py) with scale s: a stroke point (a, b) lands at
// (px + s (a - L), py + s (b - 82)), y not negated; the pen then moves right
// by s (R - L).
//
// The glyph of character code c is entry c & 0x7F, so bytes from 128 up (a
// plain char of UTF-8 text is negative there) use their low 7 bits.
//
// Every operation except readHersheyFont, hersheyCoord, the glyph cursor
// and the two print functions first loads the selected font when it is not
// the loaded one.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "draw/HersheyFontFiles.h"
#include "geometry/TilePoint.h"

// The selected font, an index into hersheyFontNames (taken modulo 31); 3 at
// start.  The laser-cut layout screen steps it.
extern int selectedHersheyFont;
// The selection the glyph table was last loaded for; -1 at start.
extern int loadedHersheyFont;
// One owned, NUL-terminated glyph per character code (null until a load).
extern char* hersheyGlyphs[kHersheyGlyphCount];

// (letter - 82) x 0.02: the unit of the fixed-size glyph drawing.
float hersheyCoord(char letter);

// Reads a font file of exactly 128 lines into the table, line i the glyph of
// code i; each line is read whole and loses only its line end ("\n" or
// "\r\n"; the last line may have none).  A file that cannot be opened prints
// "unable to open file <path>"; so does a file that is not 128 lines of
// printable text, followed by the reason.  Either way the table keeps its
// previous contents, false comes back and lastHersheyReadError() says why.
// On success the previous strings are freed and replaced.
bool readHersheyFont(const char* path, char* glyphs[kHersheyGlyphCount]);
// Reason of the last failed read; "" after a successful one.
const char* lastHersheyReadError();
// Frees every glyph of a table and sets it to null.
void freeHersheyGlyphs(char* glyphs[kHersheyGlyphCount]);

// Reads data folder + hersheyFontNames[selected] into hersheyGlyphs and
// marks the selection loaded, also when the file could not be read (it is
// not retried until the selection changes).
void loadSelectedHersheyFont();

// R - L of the glyph in font units.
int hersheyGlyphWidth(int c);
// Sum of the glyph widths of the text's bytes, times s.
float hersheyStringWidth(const char* text, float s);

// One GL_LINE_STRIP per stroke at the pen; the pen advances.
void drawHersheyGlyph(int c, TilePoint& pen, float s);
void drawHersheyString(const char* text, float x, float y, float s);

// The strokes of the glyph placed at the pen, each with at least one point
// (lifts that end no point leave no stroke); the pen advances.
std::vector<std::vector<TilePoint>> hersheyGlyphStrokes(int c, TilePoint& pen, float s);

// Appends the glyph's placed points at points[*count] on; flags[i] = 1 when
// the segment from point i to point i + 1 is drawn, 0 on the last point of
// each stroke.  Nothing is written at or past `capacity`: a glyph that does
// not fit is cut at the last point that fits, which gets flag 0.  The pen
// advances in every case.
void hersheyGlyphToPoints(int c, TilePoint& pen, float s, TilePoint* points,
                          unsigned char* flags, int* count, int capacity);
// Pen (x, y), count 0; before each character stops once count >= capacity
// - 20, otherwise converts it.  Returns the point count.
int hersheyStringToPoints(const char* text, float x, float y, float s, TilePoint* points,
                          unsigned char* flags, int capacity);

// Writes each stroke of the glyph as
//   <polyline fill="none" stroke="COLOUR" stroke-width="W" points="
//    x, y  x, y ... " />
// with the placed points mapped through m (x' = m0 x + m1 y + m2,
// y' = m3 x + m4 y + m5), numbers in the C locale ("%0.2f", width "%0.1f").
// The colour text is escaped for XML.  The pen advances in every case.
void writeHersheyGlyphSvg(FILE* file, int c, const float m[6], const char* colour,
                          float strokeWidth, TilePoint& pen, float s);
void writeHersheyStringSvg(FILE* file, const char* text, float x, float y, const float m[6],
                           const char* colour, float strokeWidth, float s);

// Draws the glyph at the origin of the current GL matrix in hersheyCoord
// units, y negated: translate by -hersheyCoord(L), one GL_LINE_STRIP per
// stroke (with withPoints the same points again as a GL_POINTS run per
// stroke), translate by hersheyCoord(R).  Successive calls advance along x.
void drawHersheyGlyphAtOrigin(int c, bool withPoints);

// A cursor over the pairs of one loaded glyph (it does not load a font).
struct HersheyGlyphCursor {
    const char* next = nullptr;
    const char* end = nullptr;
};
// Points the cursor at the first stroke pair; left and right are
// hersheyCoord of the bearings (0 for a glyph without bearings).
void beginHersheyGlyph(int c, HersheyGlyphCursor& cursor, float& left, float& right);
// True at the end of the glyph.  Otherwise reads one pair: " R" gives pen
// down false; any other pair pen down true with x = hersheyCoord(x letter),
// y = -hersheyCoord(y letter).
bool nextHersheyStroke(HersheyGlyphCursor& cursor, bool& penDown, float& x, float& y);

// Debug prints on standard output (C locale): the glyph string and its
// bearings; the lines the origin drawing would draw.
void printHersheyGlyph(int c);
void printHersheyGlyphLines(int c);
