/*
 * Draws GLUT text at world points, alone or in boxes and speech bubbles, and the figures of a
 * pencil, a marker and a hand holding one of them. Bitmap text is measured in pixels and turned
 * into world units before it is centred, boxed or wrapped; margins follow view_cm_scale, and y
 * grows downwards. A wrapped bubble is laid out by one structure that both the drawing and the
 * bounds function build, so the two agree. The figures are templates over a vertex receiver: the
 * same steps go into a shared array that is then drawn, into a caller's array, or into a bounding
 * box.
 */
#include "draw/TextHelpers.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Redisplay.h"
#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "draw/FigureArrays.h"
#include "draw/VertexOut.h"

// kFontHelvetica12 has no case of its own: it takes the default branch with every unlisted number,
// so a caller gets a usable font for any value, 0 included.
void* glutFontFromNumber(int font) {
    switch (font) {
        case kFont9By15:
            return GLUT_BITMAP_9_BY_15;
        case kFont8By13:
            return GLUT_BITMAP_8_BY_13;
        case kFontTimesRoman10:
            return GLUT_BITMAP_TIMES_ROMAN_10;
        case kFontTimesRoman24:
            return GLUT_BITMAP_TIMES_ROMAN_24;
        case kFontHelvetica10:
            return GLUT_BITMAP_HELVETICA_10;
        case kFontHelvetica18:
            return GLUT_BITMAP_HELVETICA_18;
        default:
            return GLUT_BITMAP_HELVETICA_12;
    }
}

namespace {

// OpenGL takes the raster colour when glRasterPos2f runs, so the text colour must be set before
// this call; a later glColor does not reach the glyphs. Each glutBitmapCharacter moves the raster
// position on by its glyph's width, which is why one position serves the whole string.
int drawInFont(void* font, const char* text, float x, float y) {
    glRasterPos2f(x, y);
    const int n = (int)std::strlen(text);
    // The cast keeps bytes above 127 from reaching GLUT as negative numbers where char is signed.
    for (int i = 0; i < n; i++) glutBitmapCharacter(font, (unsigned char)text[i]);
    return n;
}

// GLUT measures in pixels, so the result holds for the present view scale only and has to be taken
// again after a zoom.
float textWidth(int font, const char* text) {
    return pixelWidthToWorld(glutBitmapLength(glutFontFromNumber(font), (const unsigned char*)text));
}

}  // namespace

int drawStringInSpan(const char* text, float x, float width, float y) {
    if (!text) return 0;
    // Two pixels clear of each edge.
    const float room = width - std::fabs(pixelWidthToWorld(4));
    // With a span 60 pixels wide the room is 56: a label of 56 pixels stays in Helvetica 12, one
    // of 57 goes to Helvetica 10.
    const int font = std::fabs(textWidth(kFontHelvetica12, text)) <= room ? kFontHelvetica12 : kFontHelvetica10;
    const float w = std::fabs(textWidth(font, text));
    // Centring uses the full width rather than the room, so the 56-pixel label starts 2 pixels in.
    // A label wider than the span would get a negative margin and is held at x instead.
    const float left = w < width ? x + (width - w) / 2 : x;
    return drawInFont(glutFontFromNumber(font), text, left, y);
}

namespace {

// Leaves the current colour black, which the callers rely on for the text they draw into the box.
void whiteBoxWithOutline(float x0, float y0, float x1, float y1) {
    glColor3f(1, 1, 1);
    drawRectQuad(x0, y0, x1, y1);
    glColor3f(0, 0, 0);
    drawRectLoop(x0, y0, x1, y1);
}

// The rounded bubble of 24 rim points and its pointer to the anchor.
void drawSpeechBubble(const float rect[4], const TilePoint& anchor, int corner) {
    const float x0 = rect[0], y0 = rect[1], x1 = rect[2], y1 = rect[3];
    const float r = view_cm_scale / 2;
    // A full circle in steps of 18 degrees, with point 20 repeating point 0 so that the last
    // corner can read up to its end. The sine is negated because y grows downwards: k = 5 is the
    // top of the circle.
    float arc[21][2];
    for (int k = 0; k <= 20; k++) {
        const double a = 18.0 * k * M_PI / 180.0;
        arc[k][0] = (float)(r * std::cos(a));
        arc[k][1] = (float)(-r * std::sin(a));
    }
    // The corner centres in the order the circle passes them: upper right, upper left, lower left,
    // lower right. Corner c takes arc points 5c to 5c + 5, six each, so rim points 6c to 6c + 5
    // belong to it; the pointer's indices below depend on this order.
    const float centres[4][2] = {{x1 - r, y0 + r}, {x0 + r, y0 + r}, {x0 + r, y1 - r}, {x1 - r, y1 - r}};
    TilePoint rim[24];
    int n = 0;
    for (int c = 0; c < 4; c++)
        for (int k = 5 * c; k <= 5 * c + 5; k++)
            rim[n++] = TilePoint{centres[c][0] + arc[k][0], centres[c][1] + arc[k][1]};

    glColor3f(1, 1, 1);
    glBegin(GL_POLYGON);
    for (int i = 0; i < 24; i++) glVertex2f(rim[i].h, rim[i].v);
    glEnd();
    glColor3f(0, 0, 0);
    glLineWidth(2);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 24; i++) glVertex2f(rim[i].h, rim[i].v);
    glEnd();

    // The pointer grows from the two ends of the rounded corner that faces the anchor. Corner 0,
    // for example, has the bubble below and to the right of the anchor, so it uses the upper left
    // arc, rim points 6 to 11.
    int first, second;
    switch (corner) {
        case 1:
            first = 0, second = 5;
            break;
        case 0:
            first = 6, second = 11;
            break;
        case 2:
            first = 12, second = 17;
            break;
        default:
            first = 18, second = 23;
            break;
    }
    // The white triangle comes after the rim's outline to cover the arc between its two base
    // points. The strip that follows draws only the two long sides, so the pointer opens into the
    // bubble without a line across it.
    glColor3f(1, 1, 1);
    glBegin(GL_TRIANGLES);
    glVertex2f(rim[first].h, rim[first].v);
    glVertex2f(anchor.h, anchor.v);
    glVertex2f(rim[second].h, rim[second].v);
    glEnd();
    glColor3f(0, 0, 0);
    glBegin(GL_LINE_STRIP);
    glVertex2f(rim[first].h, rim[first].v);
    glVertex2f(anchor.h, anchor.v);
    glVertex2f(rim[second].h, rim[second].v);
    glEnd();
    glLineWidth(1);
}

}  // namespace

// A newline gets no special treatment here; text with line breaks has to go through
// drawMultilineString.
int drawString12(const char* text, float x, float y) { return drawInFont(GLUT_BITMAP_HELVETICA_12, text, x, y); }

int drawString18(const char* text, float x, float y) { return drawInFont(GLUT_BITMAP_HELVETICA_18, text, x, y); }

// The count returned includes the newline characters, although they draw nothing. A line is never
// wrapped or cut, however long it is.
int drawMultilineString(const char* text, float x, float y, int font, float lineHeight) {
    void* f = glutFontFromNumber(font);
    glRasterPos2f(x, y);
    const int n = (int)std::strlen(text);
    for (int i = 0; i < n; i++) {
        if (text[i] == '\n') {
            y += lineHeight;
            glRasterPos2f(x, y);
        } else {
            glutBitmapCharacter(f, (unsigned char)text[i]);
        }
    }
    return n;
}

void drawInt(int value, float x, float y, int font) {
    // Sixteen characters hold any 32-bit int: -2147483648 takes 11 and the terminator one more.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    if (font == 0)
        drawString12(text, x, y);
    else
        drawMultilineString(text, x, y, font, view_cm_scale);
}

void drawIntRightAligned(int value, float rightX, float y, int font) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    drawMultilineString(text, rightX - textWidth(font, text), y, font, view_cm_scale);
}

void drawFloat(float value, float x, float y, int precision) {
    // The limit of 20 decimals keeps the longest result inside the buffer: a float near 3.4e38 has
    // 39 digits before the point, so sign, digits, point, decimals and terminator make 39 + 20 + 3
    // = 62.
    char text[64];
    // printf treats a negative precision as none given and would print six decimals, so it is
    // raised to 0.
    if (precision < 0) precision = 0;
    if (precision > 20) precision = 20;
    std::snprintf(text, sizeof text, "%.*f", precision, value);
    drawString12(text, x, y);
}

void drawDegrees(int value, float x, float y) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    drawString12(text, x, y);
    // After the digits the raster position stands at their right end. Reading it back places the
    // degree sign without measuring the text, so this has to follow drawString12 directly.
    GLfloat raster[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    float wx, wy;
    pixelToWorld((int)raster[0], (int)raster[1], &wx, &wy);
    drawString12("o", wx, wy - view_cm_scale / 5);
}

int drawCenteredString(const char* text, float x, float y, int font, bool boxed) {
    const float u = view_cm_scale;
    // Half the text's width serves both the start of the text and the sides of the box, which
    // keeps a quarter of u clear on each side. The box reaches 5/8 u above the baseline and 1/8 u
    // below it.
    const float hw = textWidth(font, text) / 2;
    // The box must come before the text or it would cover it. It also turns the colour black, so
    // boxed text is black while unboxed text keeps the caller's colour.
    if (boxed) whiteBoxWithOutline(x - hw - u / 4, y - 5 * u / 8, x + hw + u / 4, y + u / 8);
    return drawInFont(glutFontFromNumber(font), text, x - hw, y);
}

void drawStringBox(const char* text, float x, float y, int font, bool withText) {
    const float u = view_cm_scale;
    // The extra u is split into u / 2 on either side of the text, matching the x + u / 2 where the
    // text starts.
    const float width = textWidth(font, text) + u;
    const float height = u + pixelHeightToWorld(-18);
    whiteBoxWithOutline(x, y, x + width, y - height);
    if (withText) drawMultilineString(text, x + u / 2, y - u / 2, font, u);
}

int drawTextInRect(const char* text, int font, float lineHeight, const float rect[4]) {
    whiteBoxWithOutline(rect[0], rect[1], rect[2], rect[3]);
    // The rectangle does not limit the text: only newlines break it, and a long line runs past the
    // right side.
    return drawMultilineString(text, rect[0] + view_cm_scale / 2, rect[1] + lineHeight, font, lineHeight);
}

// Widths are tested at spaces only, with the space itself counted. With characters 10 wide and a
// maximum of 55, "aa bb cc" measures 30 at the first space, so 3 becomes a candidate. At the
// second it measures 60, so a line starts at 3 with 30 carried over. The rest ends at 50 and fits,
// giving the lines "aa " and "bb cc".
int wrapBubbleText(const char* text, const int charWidth[256], int maxWidth, int lineStarts[]) {
    const int length = (int)std::strlen(text);
    if (length == 0) return 0;
    int lines = 1;
    lineStarts[0] = 0;
    int lineStart = 0;
    int candidate = 0;    // where the next line may start; lineStart while none
    int running = 0;      // width of the current line so far
    // Width of the text after the candidate. When the line is closed there, this much already
    // belongs to the next line and becomes its running width.
    int sinceCandidate = 0;
    auto startLine = [&](int at) {
        // Once the array is full, further breaks are dropped and lineStart stays put, which keeps
        // writes inside lineStarts.
        if (lines < kMaxBubbleLines) {
            lineStarts[lines++] = at;
            lineStart = at;
        }
    };
    for (int i = 0; i < length; i++) {
        const int w = charWidth[(unsigned char)text[i]];
        running += w;
        sinceCandidate += w;
        if (text[i] != ' ') continue;
        if (running < maxWidth) {
            candidate = i + 1;
            sinceCandidate = 0;
            continue;
        }
        // A candidate equal to lineStart means no word has been accepted on this line yet, and
        // breaking there would leave an empty line.
        if (candidate > lineStart) {
            // Close the line at the last break; the new line holds the text
            // since then.
            startLine(candidate);
            running = sinceCandidate;
        }
        if (running < maxWidth) {
            candidate = i + 1;
            sinceCandidate = 0;
        } else {
            // One word wider than the maximum: it keeps a line of its own.
            startLine(i + 1);
            candidate = i + 1;
            running = 0;
            sinceCandidate = 0;
        }
    }
    // The loop tests widths only at spaces, so a last word without one after it is checked here
    // and moved to its own line if it does not fit. The test against length avoids an empty line
    // after a trailing space.
    if (running > maxWidth && candidate > lineStart && candidate < length) startLine(candidate);
    return lines;
}

// With the anchor at (0, 0), u = 1, maxWidth 8, lineHeight 1 and 3 lines, corner 0 gives x from 1
// to 10 and y from 1.5 to 5.5. The additional line height leaves space below the last baseline, as
// the first baseline lies one line height under the top.
void bubbleRectangle(int lines, float lineHeight, float maxWidth, const TilePoint& anchor, int corner,
                     float outRect[4]) {
    const float u = view_cm_scale;
    const float W = maxWidth + u;
    const float H = (lines + 1) * lineHeight;
    float x0, y0, x1, y1;
    switch (corner) {
        case 0:
            x0 = anchor.h + u, y0 = anchor.v + 1.5f * u, y1 = y0 + H, x1 = x0 + W;
            break;
        case 1:
            x1 = anchor.h - u, y0 = anchor.v + 1.5f * u, y1 = y0 + H, x0 = x1 - W;
            break;
        case 2:
            x0 = anchor.h + u, y1 = anchor.v - 1.5f * u, y0 = y1 - H, x1 = x0 + W;
            break;
        default:
            x1 = anchor.h - u, y1 = anchor.v - 1.5f * u, y0 = y1 - H, x0 = x1 - W;
            break;
    }
    outRect[0] = x0;
    outRect[1] = y0;
    outRect[2] = x1;
    outRect[3] = y1;
}

namespace {

// Where drawWrappedTextBubble puts the bubble and its lines.
struct WrappedBubbleLayout {
    void* font;
    int lines;
    int starts[kMaxBubbleLines];
    int widths[256];
    float rect[4];
    WrappedBubbleLayout(const char* text, int fontNumber, float lineHeight, float maxWidth,
                        const TilePoint& anchor, int corner)
        : font(glutFontFromNumber(fontNumber)) {
        for (int c = 0; c < 256; c++) widths[c] = glutBitmapWidth(font, c);
        lines = wrapBubbleText(text, widths, worldWidthToPixels(maxWidth), starts);
        bubbleRectangle(lines, lineHeight, maxWidth, anchor, corner, rect);
    }
    // Where line k of the text (`length` characters) ends.
    int lineEnd(int k, int length) const { return k + 1 < lines ? starts[k + 1] : length; }
    // Line k's width in pixels.
    int lineWidth(const char* text, int k, int length) const {
        // Trailing spaces count towards the width, so it can exceed what is visible.
        int width = 0;
        for (int i = starts[k], end = lineEnd(k, length); i < end; i++)
            width += widths[(unsigned char)text[i]];
        return width;
    }
};

}  // namespace

void drawWrappedTextBubble(const char* text, int font, float lineHeight, float maxWidth,
                           const TilePoint& anchor, float outRect[4], int corner) {
    const WrappedBubbleLayout layout(text, font, lineHeight, maxWidth, anchor, corner);
    // The rectangle is handed to the caller first and then read back from outRect for the drawing,
    // so outRect must not be null.
    std::copy(layout.rect, layout.rect + 4, outRect);
    drawSpeechBubble(outRect, anchor, corner);

    const int length = (int)std::strlen(text);
    float x = outRect[0] + view_cm_scale / 4;
    float y = outRect[1] + lineHeight;
    // A frame drawn in part leaves out the lines it misses: bitmap text is
    // costly on a software renderer, and a part often meets only the
    // pointer or the rim.  A line's glyphs reach a font's height above and
    // below its baseline at most.
    const float reach =
        std::max(std::fabs(lineHeight), std::fabs(pixelHeightToWorld(glutBitmapHeight(layout.font))));
    glColor3f(0, 0, 0);
    for (int k = 0; k < layout.lines; k++) {
        const int end = layout.lineEnd(k, length);
        const int width = layout.lineWidth(text, k, length);
        if (!framePartMisses(x, y - reach, x + std::fabs(pixelWidthToWorld(width)), y + reach,
                             view_cm_scale / 4)) {
            glRasterPos2f(x, y);
            for (int i = layout.starts[k]; i < end; i++)
                glutBitmapCharacter(layout.font, (unsigned char)text[i]);
        }
        // Advances for skipped lines too, so that the lines after them keep their places.
        y += lineHeight;
    }
}

void wrappedTextBubbleBounds(const char* text, int font, float lineHeight, float maxWidth,
                             const TilePoint& anchor, int corner, float out[4]) {
    const WrappedBubbleLayout layout(text, font, lineHeight, maxWidth, anchor, corner);
    // The rectangle with its pointer to the anchor, and the lines, which a
    // word longer than the bubble is wide carries past its right side.
    const int length = (int)std::strlen(text);
    int widest = 0;
    for (int k = 0; k < layout.lines; k++) widest = std::max(widest, layout.lineWidth(text, k, length));
    out[0] = std::min(layout.rect[0], anchor.h);
    out[1] = std::min(layout.rect[1], anchor.v);
    // The text begins u / 4 inside the left edge, the same offset drawWrappedTextBubble uses; the
    // two must change together.
    out[2] = std::max({layout.rect[2], anchor.h, layout.rect[0] + view_cm_scale / 4 + pixelWidthToWorld(widest)});
    out[3] = std::max(layout.rect[3], anchor.v);
}

void drawStrokeString(float x, float y, const char* text) {
    // glutStrokeCharacter shifts the matrix on by each character's width, so the pop undoes those
    // shifts along with the placement.
    glPushMatrix();
    glTranslatef(x, y, 0);
    // Stroke glyphs are defined with y upwards, so the negative y scale sets them upright here. A
    // glyph advance of 100 units becomes 0.05 world units.
    glScalef(0.0005f, -0.0005f, 0);
    for (const char* c = text; *c; c++) glutStrokeCharacter(GLUT_STROKE_ROMAN, (unsigned char)*c);
    glPopMatrix();
}

// ---- the hand figure ------------------------------------------------------------

namespace {

// Writing tool from the tip (0, 0) to (0.055, -0.11), y growing downwards.
const float kToolEndX = 0.055f, kToolEndY = -0.11f;
// Where the fingers close around the tool, as a fraction of its length.
const float kGripFraction = 0.42f;
// The hand's outline about the grip point: radius by angle, fingers as bumps.
const int kHandPoints = 20;
// One radius per 18 degrees, starting at the side the hand lies on and turning downwards. The
// peaks at entries 12 and 16 are finger bumps. Every radius has to stay positive for the triangle
// fan in handFigure to fill the outline.
const float kHandRadii[kHandPoints] = {0.038f, 0.043f, 0.050f, 0.057f, 0.062f, 0.060f, 0.055f,
                                       0.050f, 0.045f, 0.035f, 0.028f, 0.033f, 0.040f, 0.033f,
                                       0.025f, 0.030f, 0.038f, 0.030f, 0.025f, 0.030f};

// t is not limited to 0..1: markerFigure passes 1.04 to reach past the end.
TilePoint lerpPoint(const TilePoint& a, const TilePoint& b, float t) {
    return TilePoint{a.h + t * (b.h - a.h), a.v + t * (b.v - a.v)};
}

// Filling uses GL_POLYGON, which is dependable only for convex outlines. The hand is not convex,
// so it is filled by a fan and comes here for its outline alone.
template <class Out>
void polygonIn(Out& out, const TilePoint* p, int n, const float rgb[3], bool outline) {
    out.colour(rgb);
    out.begin(outline ? GL_LINE_LOOP : GL_POLYGON);
    for (int i = 0; i < n; i++) out.put(p[i]);
    out.end();
}

// For a pencil from (0, 0) to (1, 0) the half-width is 0.05, the cone ends at x = 0.18 and the
// lead at 0.39 of that, about 0.07. The lead is drawn after the cone it lies on, and the black
// outline last. The outline takes whatever line width is current.
template <class Out>
void pencilFigure(Out& out, const TilePoint& tipIn, const TilePoint& endIn, bool reversed, const float rgb[3]) {
    const TilePoint tip = reversed ? endIn : tipIn, end = reversed ? tipIn : endIn;
    const float dx = end.h - tip.h, dy = end.v - tip.v, l = std::sqrt(dx * dx + dy * dy);
    // Equal ends would divide by zero below, so nothing is drawn; written this way, the test also
    // stops a length that is not a number.
    if (!(l > 0)) return;
    const float hw = l / 20;
    const TilePoint n{-dy / l * hw, dx / l * hw};
    const TilePoint coneEnd = lerpPoint(tip, end, 0.18f);
    const TilePoint body[4] = {{coneEnd.h + n.h, coneEnd.v + n.v}, {end.h + n.h, end.v + n.v},
                               {end.h - n.h, end.v - n.v}, {coneEnd.h - n.h, coneEnd.v - n.v}};
    const TilePoint cone[3] = {tip, body[0], body[3]};
    const TilePoint lead[3] = {tip, lerpPoint(tip, body[0], 0.39f), lerpPoint(tip, body[3], 0.39f)};
    const float wood[3] = {0.8f, 0.5f, 0}, grey[3] = {0.8f, 0.8f, 0.8f}, black[3] = {0, 0, 0};
    polygonIn(out, body, 4, rgb, false);
    polygonIn(out, cone, 3, wood, false);
    polygonIn(out, lead, 3, grey, false);
    const TilePoint outline[5] = {tip, body[0], body[1], body[2], body[3]};
    polygonIn(out, outline, 5, black, true);
}

// For a marker 32 long the half-width is 1, the nib 0.65 to each side, the nib ends at 3.84, a cap
// starts at 22.4 and a slanted end reaches 33.28 on one side. Line width and point size are left
// at 1, not at what the caller had.
template <class Out>
void markerFigure(Out& out, const TilePoint& tip, const TilePoint& end, float width, const float rgb[3],
                  bool tipSide, bool capSide, bool squareEnd) {
    const float dx = end.h - tip.h, dy = end.v - tip.v, l = std::sqrt(dx * dx + dy * dy);
    if (!(l > 0)) return;
    const float hw = l / 32, nib = 0.65f * hw;
    const TilePoint n{-dy / l, dx / l};
    const TilePoint nibEnd = lerpPoint(tip, end, 0.12f);
    auto side = [&](const TilePoint& p, float s) { return TilePoint{p.h + s * n.h, p.v + s * n.v}; };
    // A slanted end reaches a little further on one side.
    const TilePoint farEnd = squareEnd ? end : lerpPoint(tip, end, 1.04f);
    const TilePoint body[4] = {side(nibEnd, hw), side(farEnd, hw), side(end, -hw), side(nibEnd, -hw)};
    const float black[3] = {0, 0, 0};
    out.lineWidth(2);
    polygonIn(out, body, 4, rgb, false);
    polygonIn(out, body, 4, black, true);
    if (capSide) {
        const TilePoint capStart = lerpPoint(tip, end, 0.7f);
        // The cap shares the body's far corners, so it follows a slanted end, and is a tenth wider
        // where it starts.
        const TilePoint cap[4] = {side(capStart, hw * 1.1f), body[1], body[2], side(capStart, -hw * 1.1f)};
        polygonIn(out, cap, 4, rgb, false);
        polygonIn(out, cap, 4, black, true);
    }
    if (tipSide) {
        const TilePoint tipQuad[4] = {side(tip, nib), side(nibEnd, nib), side(nibEnd, -nib), side(tip, -nib)};
        polygonIn(out, tipQuad, 4, rgb, false);
        polygonIn(out, tipQuad, 4, black, true);
        if (width > 0) {
            // The dot the nib leaves, as wide as the marker's stroke.
            out.pointSize(width);
            out.colour(rgb);
            out.begin(GL_POINTS);
            out.put(tip);
            out.end();
            out.pointSize(1);
        }
    }
    out.lineWidth(1);
}

// The order makes the grip: first the hand, then the tool across it, then the thumb over the tool.
// Mirroring negates only the horizontal offsets. reversed affects the pencil alone.
template <class Out>
void handFigure(Out& out, float x, float y, const float rgb[3], float width, bool pencil, bool reversed,
                bool mirrored) {
    TilePoint tip, end;
    handIconToolEnds(x, y, mirrored, &tip, &end);
    const TilePoint grip = lerpPoint(tip, end, kGripFraction);
    const float side = mirrored ? -1.0f : 1.0f;
    TilePoint hand[kHandPoints];
    for (int i = 0; i < kHandPoints; i++) {
        // The palm lies behind the tool, to its right (left when mirrored).
        const double a = 2 * M_PI * i / kHandPoints;
        // With the tip at (0, 0) the grip is (0.0231, -0.0462) and point 0 of the outline lands at
        // (0.0731, -0.0462), or at (-0.0731, -0.0462) when mirrored.
        hand[i] = TilePoint{grip.h + side * (kHandRadii[i] * (float)std::cos(a) + 0.012f),
                            grip.v + kHandRadii[i] * (float)std::sin(a) * 0.8f};
    }
    const float skin[3] = {1.0f, 0.8f, 0.65f}, brown[3] = {0.45f, 0.25f, 0.1f};
    // Star-shaped about the grip point, so a fan from it fills the outline.
    out.colour(skin);
    out.begin(GL_TRIANGLE_FAN);
    // The fan's centre needs the same 0.012 shift as the outline points, and the loop's extra step
    // repeats point 0 to close the fan.
    out.put(grip.h + side * 0.012f, grip.v);
    for (int i = 0; i <= kHandPoints; i++) out.put(hand[i % kHandPoints]);
    out.end();
    polygonIn(out, hand, kHandPoints, brown, true);
    if (pencil) {
        pencilFigure(out, tip, end, reversed, rgb);
    } else {
        markerFigure(out, tip, end, width, rgb, true, false, true);
    }
    // The thumb over the tool.
    const TilePoint thumb[4] = {{grip.h - side * 0.012f, grip.v + 0.004f}, {grip.h + side * 0.02f, grip.v - 0.012f},
                                {grip.h + side * 0.03f, grip.v - 0.002f}, {grip.h + side * 0.004f, grip.v + 0.014f}};
    polygonIn(out, thumb, 4, skin, false);
    polygonIn(out, thumb, 4, brown, true);
    out.colour(0, 0, 0);
    out.lineWidth(1);
}

}  // namespace

namespace {

// The figures' steps, drawn from one vertex array (FigureArrays): the hands
// of a drag are drawn in every picture of every frame.  Only the GLUT
// thread draws.
FigureArrays& figureSteps() {
    // One array serves every call, and asking for it empties it. A figure must therefore be
    // recorded and drawn before the next one asks, as each draw function here does.
    static FigureArrays steps;
    steps.clear();
    return steps;
}

}  // namespace

void drawPencil(const TilePoint& tip, const TilePoint& end, bool reversed, const float rgb[3]) {
    FigureArrays& out = figureSteps();
    pencilFigure(out, tip, end, reversed, rgb);
    out.draw();
}

void drawMarker(const TilePoint& tip, const TilePoint& end, float width, const float rgb[3],
                bool tipSide, bool capSide, bool squareEnd) {
    FigureArrays& out = figureSteps();
    markerFigure(out, tip, end, width, rgb, tipSide, capSide, squareEnd);
    out.draw();
}

// The tool rises from its tip, since y grows downwards: a tip at (1, 1) gives the end (1.055,
// 0.89), mirrored (0.945, 0.89). Turning the pencil end for end does not change these points.
void handIconToolEnds(float x, float y, bool mirrored, TilePoint* tip, TilePoint* end) {
    *tip = TilePoint{x, y};
    *end = TilePoint{x + (mirrored ? -kToolEndX : kToolEndX), y + kToolEndY};
}

// Neither clears nor draws out; both are left to the caller, unlike in drawHandIcon.
void recordHandIcon(FigureArrays& out, float x, float y, const float rgb[3], float width, bool pencil,
                    bool reversed, bool mirrored) {
    handFigure(out, x, y, rgb, width, pencil, reversed, mirrored);
}

void drawHandIcon(float x, float y, const float rgb[3], float width, bool pencil, bool reversed,
                  bool mirrored) {
    FigureArrays& out = figureSteps();
    handFigure(out, x, y, rgb, width, pencil, reversed, mirrored);
    out.draw();
}

// Runs the same template as the drawing, so a change to the figure carries over to its bounds. The
// width of 0 makes markerFigure skip the nib's dot.
void addHandIconBounds(float x, float y, bool pencil, bool reversed, bool mirrored, float box[4]) {
    const float black[3] = {0, 0, 0};
    BoxVertexOut out{box};
    handFigure(out, x, y, black, 0, pencil, reversed, mirrored);
}
