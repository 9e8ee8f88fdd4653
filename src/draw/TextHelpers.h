// Text in GLUT bitmap fonts placed at world points, text boxes, speech
// bubbles and stroke text.
//
// Fonts are given by their GLUT font number, as stored in layouts and
// passed by the widgets: 2 9 by 15, 3 8 by 13, 4 Times Roman 10, 5 Times
// Roman 24, 6 Helvetica 10, 7 Helvetica 12, 8 Helvetica 18.  Any other
// number draws in Helvetica 12.  Bitmap text is placed with glRasterPos2f
// and drawn one glutBitmapCharacter per character; the functions that
// return a count return the number of characters of the text.  u below is
// view_cm_scale.
#pragma once

#include "geometry/TilePoint.h"

class FigureArrays;

enum GlutFontNumber {
    kFont9By15 = 2,
    kFont8By13 = 3,
    kFontTimesRoman10 = 4,
    kFontTimesRoman24 = 5,
    kFontHelvetica10 = 6,
    kFontHelvetica12 = 7,
    kFontHelvetica18 = 8
};

// The GLUT font identifier of a font number.
void* glutFontFromNumber(int font);

int drawString12(const char* text, float x, float y);
// A label inside the span x .. x + width (a tool's cell): centred in
// Helvetica 12, or in Helvetica 10 when 12 would run past the span's
// edges (a label wider still starts at the span's left edge).
int drawStringInSpan(const char* text, float x, float width, float y);
int drawString18(const char* text, float x, float y);
// Each "\n" adds lineHeight to y and starts again at x.
int drawMultilineString(const char* text, float x, float y, int font, float lineHeight);
// "%d"; font 0 draws with drawString12, any other with drawMultilineString
// and line height u.
void drawInt(int value, float x, float y, int font);
// "%d" ending at rightX.
void drawIntRightAligned(int value, float rightX, float y, int font);
// "%.*f" with drawString12.
void drawFloat(float value, float x, float y, int precision);
// "%d" with drawString12 and a small raised "o" after it.
void drawDegrees(int value, float x, float y);
// The text centred on x, optionally in a white box with a black outline.
int drawCenteredString(const char* text, float x, float y, int font, bool boxed);
// A white box with a black outline hanging from (x, y), as wide as the text
// plus u and u + 18 pixels high, with the text inside when asked.
void drawStringBox(const char* text, float x, float y, int font, bool withText);
// A white box {x0, y0, x1, y1} with a black outline and the text from
// (x0 + u/2, y0 + lineHeight), "\n" adding lineHeight to y.
int drawTextInRect(const char* text, int font, float lineHeight, const float rect[4]);
// Word-wraps the text at spaces to maxWidth (world units) and draws it in a
// rounded speech bubble whose pointer reaches the anchor from corner
// `corner` (0..3); the bubble's rectangle x0, y0, x1, y1 goes to outRect.
// In a frame drawn in part, the lines that lie wholly outside the part are
// left out.
void drawWrappedTextBubble(const char* text, int font, float lineHeight, float maxWidth,
                           const TilePoint& anchor, float outRect[4], int corner);
// The world rectangle (left, top, right, bottom) drawWrappedTextBubble
// draws within with the same arguments, up to its outline's width.
void wrappedTextBubbleBounds(const char* text, int font, float lineHeight, float maxWidth,
                             const TilePoint& anchor, int corner, float out[4]);
// Stroke-font text at (x, y), 0.0005 world units per stroke unit, upright
// in the y-down world.
void drawStrokeString(float x, float y, const char* text);

// At most this many lines in a bubble; the last line takes the rest.
const int kMaxBubbleLines = 99;
// Greedy wrapping of the bubble text.  charWidth[c] is the width in pixels
// of character c; lineStarts (room for kMaxBubbleLines entries) receives
// the index where each line starts.  Returns the number of lines (0 for an
// empty text).
int wrapBubbleText(const char* text, const int charWidth[256], int maxWidth, int lineStarts[]);
// The bubble's rectangle for n lines (see drawWrappedTextBubble).
void bubbleRectangle(int lines, float lineHeight, float maxWidth, const TilePoint& anchor, int corner,
                     float outRect[4]);

// A pencil from its tip to its end: half-width a twentieth of its length,
// the body in the colour, a wooden cone and a grey lead at the tip, a black
// outline.  reversed mirrors the figure about the pencil's middle (the tip
// at `end`).
void drawPencil(const TilePoint& tip, const TilePoint& end, bool reversed, const float rgb[3]);
// A felt marker from tip to end: body width a sixteenth of its length (the
// nib 0.65 of it), in the colour with black outlines of width 2.  tipSide
// draws the nib and the dot of `width` pixels it leaves; capSide closes the
// far end with a black-rimmed cap; squareEnd squares the far end, else it
// is cut at a slant.
void drawMarker(const TilePoint& tip, const TilePoint& end, float width, const float rgb[3],
                bool tipSide, bool capSide, bool squareEnd);

// The hand that points at a spot in bubbles and replays: a skin-coloured
// hand (about 0.1 world units across) holding a pencil (pencil true; the
// pencil turned end for end when reversed) or a felt marker whose nib
// draws a stroke of `width` pixels (pencil false), both in the colour,
// with the writing tip at (x, y).  The figure leans to the right of the
// tip; mirrored makes it lean to the left.  Leaves the colour black and
// the line width 1.
void drawHandIcon(float x, float y, const float rgb[3], float width, bool pencil, bool reversed,
                  bool mirrored);
// The steps drawHandIcon draws (it draws them from one vertex array),
// put into out.
void recordHandIcon(FigureArrays& out, float x, float y, const float rgb[3], float width, bool pencil,
                    bool reversed, bool mirrored);
// The rectangle (x0, y0, x1, y1) that drawHandIcon at (x, y) covers, its
// lines' widths and the nib's dot left out, taken into box: the same
// vertices, drawn nowhere.
void addHandIconBounds(float x, float y, bool pencil, bool reversed, bool mirrored, float box[4]);
// The tip and the far end of the pencil or marker of drawHandIcon.
void handIconToolEnds(float x, float y, bool mirrored, TilePoint* tip, TilePoint* end);
