// Bitmap text, text boxes, speech bubbles, stroke text and matrix boxes.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/Redisplay.h"
#include "base/ViewMapping.h"
#include "draw/MatrixDrawing.h"
#include "draw/TextHelpers.h"
#include "support/GLTestWindow.h"

using namespace testing_support;

namespace {

// Feedback records arrive in drawing order, so element k of the result belongs to the k-th
// character drawn. A bitmap record carries one vertex, its raster position, which the tests read
// as the place where that character starts.
std::vector<FeedbackVertex> bitmaps(const std::vector<FeedbackRecord>& records) {
    std::vector<FeedbackVertex> out;
    for (const auto& r : records)
        if (r.token == GL_BITMAP_TOKEN) out.push_back(r.vertices[0]);
    return out;
}

// The flag picks one of two filters: true keeps the line records, false keeps the polygon records.
// Bitmap and point records are dropped either way, so text never mixes into a box or outline
// check.
std::vector<FeedbackRecord> only(const std::vector<FeedbackRecord>& records, bool lines) {
    std::vector<FeedbackRecord> out;
    for (const auto& r : records)
        if (lines ? r.isLine() : r.token == GL_POLYGON_TOKEN) out.push_back(r);
    return out;
}

// World x of a raster position, and the pixel width of text in a GLUT font.
int pixelWidth(void* font, const char* text) { return glutBitmapLength(font, (const unsigned char*)text); }

void expectPoint(const FeedbackVertex& v, double x, double y, const char* what) {
    // The tolerance of 3e-5 world units is far below one pixel. It leaves room for the rounding of
    // float coordinates on their way through the GL transforms, not for a shift that could be
    // seen.
    EXPECT_NEAR(v.x, x, 3e-5) << what;
    EXPECT_NEAR(v.y, y, 3e-5) << what;
}

// Bounding box (x0, y0, x1, y1) of all polygon vertices.
std::vector<double> polygonBox(const std::vector<FeedbackRecord>& records) {
    // The box starts inside out, so the first vertex replaces all four sides. With no polygon in
    // the records it stays at 1e9 and -1e9, and the comparisons in the tests fail instead of
    // passing by chance.
    std::vector<double> box = {1e9, 1e9, -1e9, -1e9};
    for (const auto& r : only(records, false))
        for (const auto& v : r.vertices) {
            box[0] = std::min(box[0], (double)v.x);
            box[1] = std::min(box[1], (double)v.y);
            box[2] = std::max(box[2], (double)v.x);
            box[3] = std::max(box[3], (double)v.y);
        }
    return box;
}

}  // namespace

class TextHelpers : public GLTest {};

TEST_F(TextHelpers, FontNumbersMapOntoGlutFonts) {
    EXPECT_EQ(glutFontFromNumber(kFontHelvetica12), GLUT_BITMAP_HELVETICA_12);
    EXPECT_EQ(glutFontFromNumber(kFontHelvetica18), GLUT_BITMAP_HELVETICA_18);
    EXPECT_EQ(glutFontFromNumber(kFontTimesRoman24), GLUT_BITMAP_TIMES_ROMAN_24);
    EXPECT_EQ(glutFontFromNumber(kFontHelvetica10), GLUT_BITMAP_HELVETICA_10);
    // Numbers that name no font, here 0 and 42, fall back to Helvetica 12 and not to a null font.
    EXPECT_EQ(glutFontFromNumber(0), GLUT_BITMAP_HELVETICA_12);
    EXPECT_EQ(glutFontFromNumber(42), GLUT_BITMAP_HELVETICA_12);
}

TEST_F(TextHelpers, StringsStartAtTheRasterPositionOneBitmapPerCharacter) {
    int n12 = 0, n18 = 0;
    auto small = captureFeedback([&] { n12 = drawString12("Tile", 0.25f, 0.5f); });
    auto large = captureFeedback([&] { n18 = drawString18("Tile", 0.25f, 0.5f); });
    EXPECT_EQ(n12, 4);
    EXPECT_EQ(n18, 4);
    auto b12 = bitmaps(small), b18 = bitmaps(large);
    ASSERT_EQ(b12.size(), 4u);
    ASSERT_EQ(b18.size(), 4u);
    expectPoint(b12[0], 0.25, 0.5, "first character at (x, y)");
    // The fourth character starts where the first three end, so the distance between the two
    // starts is the width of "Til". The width of the final "e" does not enter.
    EXPECT_NEAR(b12[3].px - b12[0].px, pixelWidth(GLUT_BITMAP_HELVETICA_12, "Til"), 0.01);
    EXPECT_NEAR(b18[3].px - b18[0].px, pixelWidth(GLUT_BITMAP_HELVETICA_18, "Til"), 0.01);
    expectDrawingConventions("drawString12");
}

TEST_F(TextHelpers, MultilineStringsStartEachLineAgainAtX) {
    int n = 0;
    auto records = captureFeedback([&] { n = drawMultilineString("ab\ncd", 0.25f, 0.5f, kFontHelvetica18, 0.05f); });
    // The return value counts the line break, which draws nothing: five characters in the string,
    // four bitmaps in the records.
    EXPECT_EQ(n, 5);
    auto b = bitmaps(records);
    ASSERT_EQ(b.size(), 4u);
    expectPoint(b[0], 0.25, 0.5, "line 1");
    // Element 2 is the "c", the first character after the break. It returns to x = 0.25 and moves
    // to 0.5 + 0.05 = 0.55.
    expectPoint(b[2], 0.25, 0.55, "line 2 one line height further");
    auto up = bitmaps(captureFeedback([] { drawMultilineString("a\nb", 0.25f, 0.5f, kFontHelvetica18, -0.05f); }));
    ASSERT_EQ(up.size(), 2u);
    expectPoint(up[1], 0.25, 0.45, "a negative line height goes the other way");
}

TEST_F(TextHelpers, IntegersFloatsAndRightAlignment) {
    auto at12 = bitmaps(captureFeedback([] { drawInt(-42, 0.25f, 0.5f, 0); }));
    auto at18 = bitmaps(captureFeedback([] { drawInt(-42, 0.25f, 0.5f, kFontHelvetica18); }));
    ASSERT_EQ(at12.size(), 3u);
    ASSERT_EQ(at18.size(), 3u);
    // Font 0 is the 12-point font; another font is honoured.
    EXPECT_NEAR(at12[2].px - at12[0].px, pixelWidth(GLUT_BITMAP_HELVETICA_12, "-4"), 0.01);
    EXPECT_NEAR(at18[2].px - at18[0].px, pixelWidth(GLUT_BITMAP_HELVETICA_18, "-4"), 0.01);

    auto right = bitmaps(captureFeedback([] { drawIntRightAligned(1234, 0.75f, 0.5f, kFontHelvetica18); }));
    ASSERT_EQ(right.size(), 4u);
    // The given x is where the number ends, so the first digit starts one text width to the left
    // of 0.75. The width is known in pixels and has to be converted to world units first.
    EXPECT_NEAR(right[0].x, 0.75f - pixelWidthToWorld(pixelWidth(GLUT_BITMAP_HELVETICA_18, "1234")), 3e-5);

    auto f = bitmaps(captureFeedback([] { drawFloat(3.14159f, 0.25f, 0.5f, 3); }));
    EXPECT_EQ(f.size(), 5u);  // "3.142"
}

TEST_F(TextHelpers, DegreesGetARaisedMarkAfterTheNumber) {
    // Offsets in the text helpers are multiples of view_cm_scale, so the expected places are
    // derived from it and hold at whatever scale the window is set to.
    const float u = view_cm_scale;
    auto b = bitmaps(captureFeedback([] { drawDegrees(90, 0.25f, 0.5f); }));
    ASSERT_EQ(b.size(), 3u);
    // "90" takes two bitmaps and the degree mark is the third. It is expected where the number
    // ends, one fifth of a unit up; up means a smaller y, as world y grows down the screen.
    const float end = 0.25f + pixelWidthToWorld(pixelWidth(GLUT_BITMAP_HELVETICA_12, "90"));
    EXPECT_NEAR(b[2].x, end, pixelWidthToWorld(1));
    EXPECT_NEAR(b[2].y, 0.5f - u / 5, pixelWidthToWorld(1));
}

TEST_F(TextHelpers, CentredStringsAndTheirBoxes) {
    const float u = view_cm_scale;
    int n = 0;
    auto records = captureFeedback([&] { n = drawCenteredString("Centre", 0.5f, 0.5f, kFontHelvetica18, true); });
    EXPECT_EQ(n, 6);
    // Half the text width in world units. Both the start of the text and the left and right sides
    // of the box are measured from x with it.
    const float hw = pixelWidthToWorld(pixelWidth(GLUT_BITMAP_HELVETICA_18, "Centre")) / 2;
    auto b = bitmaps(records);
    ASSERT_EQ(b.size(), 6u);
    expectPoint(b[0], 0.5f - hw, 0.5f, "text starts half its width left of x");
    auto box = polygonBox(records);
    // The box leaves a quarter unit beside the text at each end. Vertically it reaches 5/8 of a
    // unit above the baseline and 1/8 below it, so it is 3/4 of a unit high and not centred on y.
    EXPECT_NEAR(box[0], 0.5f - hw - u / 4, 3e-5);
    EXPECT_NEAR(box[1], 0.5f - 5 * u / 8, 3e-5);
    EXPECT_NEAR(box[2], 0.5f + hw + u / 4, 3e-5);
    EXPECT_NEAR(box[3], 0.5f + u / 8, 3e-5);
    // The first polygon's first vertex is sampled for the fill. A red component of 1 rules out a
    // black box but does not by itself prove white.
    EXPECT_EQ(only(records, false)[0].vertices[0].r, 1.0f);  // white box
    EXPECT_EQ(countLines(records), 4);                        // black outline
    expectDrawingConventions("drawCenteredString");
    // With the last argument false the text is drawn without its box, so no polygon may appear.
    auto plain = captureFeedback([] { drawCenteredString("Centre", 0.5f, 0.5f, kFontHelvetica18, false); });
    EXPECT_EQ(countRecords(plain, GL_POLYGON_TOKEN), 0);
}

TEST_F(TextHelpers, StringBoxAndTextInRect) {
    const float u = view_cm_scale;
    auto records = captureFeedback([] { drawStringBox("Paused", 0.25f, 0.5f, kFontHelvetica18, true); });
    // The width is the text plus half a unit on each side. The height adds the 18 pixels of the
    // font to one unit; the pixel count is passed as negative because world y runs against the
    // window's rows.
    const float width = pixelWidthToWorld(pixelWidth(GLUT_BITMAP_HELVETICA_18, "Paused")) + u;
    const float height = u + pixelHeightToWorld(-18);
    auto box = polygonBox(records);
    EXPECT_NEAR(box[0], 0.25f, 3e-5);
    EXPECT_NEAR(box[2], 0.25f + width, 3e-5);
    // The y that is passed in is the lower side of the box, so the box grows upwards from 0.5 to
    // 0.5 - height.
    EXPECT_NEAR(box[1], 0.5f - height, 3e-5);
    EXPECT_NEAR(box[3], 0.5f, 3e-5);
    auto b = bitmaps(records);
    ASSERT_EQ(b.size(), 6u);
    expectPoint(b[0], 0.25f + u / 2, 0.5f - u / 2, "text inset by half a unit");
    // With the last argument false no character is written, so a caller can show the box without
    // its text.
    EXPECT_TRUE(bitmaps(captureFeedback([] { drawStringBox("Paused", 0.25f, 0.5f, kFontHelvetica18, false); })).empty());
    expectDrawingConventions("drawStringBox");

    // The rectangle is given as x0, y0, x1, y1, in the same order as the result of polygonBox.
    const float rect[4] = {0.1f, 0.2f, 0.9f, 0.4f};
    int n = 0;
    auto inRect = captureFeedback([&] { n = drawTextInRect("one\ntwo", kFontHelvetica18, 0.04f, rect); });
    // As with the multiline strings, the count includes the line break: 3 + 1 + 3 = 7, while six
    // bitmaps are drawn.
    EXPECT_EQ(n, 7);
    auto t = bitmaps(inRect);
    ASSERT_EQ(t.size(), 6u);
    // The baseline of line k lies k line heights below the top of the rectangle: 0.2 + 0.04 =
    // 0.24, then 0.28. A first baseline at 0.2 would put the letters above the rectangle.
    expectPoint(t[0], 0.1f + u / 2, 0.24f, "first line one line height in");
    expectPoint(t[3], 0.1f + u / 2, 0.28f, "second line");
    auto rbox = polygonBox(inRect);
    EXPECT_NEAR(rbox[0], 0.1, 3e-5);
    EXPECT_NEAR(rbox[3], 0.4, 3e-5);
    expectDrawingConventions("drawTextInRect");
}

TEST_F(TextHelpers, BubbleOfTextThatFitsHasOneLineAndTwoLineHeights) {
    const float u = view_cm_scale, h = 0.75f * u;
    float rect[4];
    const TilePoint anchor{0.6f, 0.6f};
    auto records = captureFeedback([&] { drawWrappedTextBubble("Hello tiles", kFontHelvetica18, h, 0.5f, anchor, rect, 2); });
    // The height is one line height more than the number of lines, so a single line gives 2 * h.
    EXPECT_NEAR(rect[3] - rect[1], 2 * h, 1e-6);
    // With corner 2 the bubble lies up and to the right of the anchor: its left side is one unit
    // to the right and its lower side one and a half units above. The gap is what the pointer
    // bridges.
    EXPECT_NEAR(rect[0], 0.6f + u, 1e-6);
    EXPECT_NEAR(rect[3], 0.6f - 1.5f * u, 1e-6);
    auto b = bitmaps(records);
    // The space gets a bitmap of its own, so "Hello tiles" makes eleven records.
    ASSERT_EQ(b.size(), 11u);
    expectPoint(b[0], rect[0] + u / 4, rect[1] + h, "text inset");
    // The pointer: a white triangle reaching the anchor.
    bool pointer = false;
    for (const auto& p : only(records, false))
        for (const auto& v : p.vertices)
            if (std::fabs(v.x - 0.6f) < 1e-5 && std::fabs(v.y - 0.6f) < 1e-5) pointer = true;
    EXPECT_TRUE(pointer);
    expectDrawingConventions("drawWrappedTextBubble");
}

TEST_F(TextHelpers, BubbleGivesAWideWordALineOfItsOwn) {
    const float u = view_cm_scale, h = 0.75f * u;
    float rect[4];
    const TilePoint anchor{0.6f, 0.6f};
    // The middle word is wider than the limit of 0.2 and cannot be broken at a space. It has to
    // start a new line, and the word after it has to start another.
    const char* text = "a Tessellationsdesignerwordthatiswide b";
    auto records = captureFeedback([&] { drawWrappedTextBubble(text, kFontHelvetica18, h, 0.2f, anchor, rect, 0); });
    EXPECT_NEAR(rect[3] - rect[1], 4 * h, 1e-6);  // three lines
    auto b = bitmaps(records);
    // The spaces at which the text wraps are drawn as well, so the number of bitmaps equals the
    // length of the string and string indices can be used as record indices. Index 2 is the "T"
    // after "a ".
    ASSERT_EQ(b.size(), std::strlen(text));
    expectPoint(b[2], rect[0] + u / 4, rect[1] + 2 * h, "the wide word starts the second line");
    expectPoint(b.back(), rect[0] + u / 4, rect[1] + 3 * h, "the last word on the third line");
}

// The bounds a frame drawn in part trusts to leave a bubble out: every
// pixel the bubble colours lies within them (up to its outline's width), a
// word wider than the bubble included.
TEST_F(TextHelpers, BubbleBoundsHoldEveryPixelTheBubbleColours) {
    const float h = 0.75f * view_cm_scale;
    const struct {
        const char* text;
        float maxWidth;
        int corner;
    } cases[] = {
        {"Hello tiles", 0.5f, 2},
        {"a Tessellationsdesignerwordthatiswide b", 0.2f, 0},
        {"Grow the plane, one copy after another, each by its own move", 0.3f, 1},
        {"Welcome", 0.5f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TilePoint anchor{0.45f, 0.5f};
        float rect[4], bounds[4];
        // The bounds come from a call that is given the same text, font, line height, width,
        // anchor and corner as the drawing. A difference in one argument would make the comparison
        // below meaningless.
        wrappedTextBubbleBounds(c.text, kFontHelvetica18, h, c.maxWidth, anchor, c.corner, bounds);
        window().clearToWhite();
        drawWrappedTextBubble(c.text, kFontHelvetica18, h, c.maxWidth, anchor, rect, c.corner);
        window().readBack();
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        worldToPixel(bounds[0], bounds[1], &x0, &y0);
        worldToPixel(bounds[2], bounds[3], &x1, &y1);
        // The outline is two pixels wide.
        const int l = std::min(x0, x1) - 2, r = std::max(x0, x1) + 2;
        const int b = std::min(y0, y1) - 2, t = std::max(y0, y1) + 2;
        int outside = 0, coloured = 0;
        for (int y = 0; y < GLTestWindow::kHeight; y++)
            for (int x = 0; x < GLTestWindow::kWidth; x++) {
                // A white pixel cannot be told from the cleared window, so what is counted is the
                // bubble's coloured marks, such as its text and outline.
                if (window().pixel(x, y) == kWhite) continue;
                coloured++;
                outside += x < l || x > r || y < b || y > t;
            }
        // Without a lower limit on the coloured pixels, a bubble that was not drawn at all would
        // pass the check for pixels outside.
        EXPECT_GT(coloured, 100);
        EXPECT_EQ(outside, 0);
    }
}

// A frame drawn in part leaves out the bubble's lines it misses: within
// every part (bands of rows across the lines, their ascenders and
// descenders, the pointer alone) the window shows what the whole bubble
// shows there, and a part that meets no line writes no text.
TEST_F(TextHelpers, BubbleInAFramePartShowsWhatTheWholeBubbleShowsThere) {
    const float h = 0.75f * view_cm_scale;
    const char* text = "Grow the plane, one copy after another, each by its own move: gjpqy";
    const TilePoint anchor{0.45f, 0.5f};
    float rect[4];
    window().clearToWhite();
    drawWrappedTextBubble(text, kFontHelvetica18, h, 0.3f, anchor, rect, 1);
    window().readBack();
    // A copy is needed here: each readBack in the loop below loads a new picture, and this one has
    // to survive as the reference.
    const std::vector<RGB> whole = window().pixels();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    worldToPixel(rect[0], rect[1], &x0, &y0);
    worldToPixel(rect[2], rect[3], &x1, &y1);
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int bottom = std::min(y0, y1), top = std::max(y0, y1);
    // The bubble must be tall enough for the bands to cut through several lines; a few rows would
    // prove little.
    ASSERT_GT(top - bottom, 40);
    // One frame in part, on white as the whole bubble was drawn.
    auto drawInPart = [&](const int part[4]) {
        // The order matters: a frame is begun and ended with nothing drawn, then the part is
        // planned, and the frame after that is the one drawn in part. The plan has to be in place
        // before the second beginFrame.
        setFramePartsSupported(true);
        int shown[4];
        beginFrame();
        endFrame(shown);
        planFramePart(part[0], part[1], part[2], part[3]);
        beginFrame();
        glScissor(part[0], part[1], part[2], part[3]);
        // The scissor confines the clear as well as the drawing to the part. Pixels outside keep
        // what earlier bands left there, which is why the comparison stays within the part.
        glEnable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        float r[4];
        drawWrappedTextBubble(text, kFontHelvetica18, h, 0.3f, anchor, r, 1);
        glDisable(GL_SCISSOR_TEST);
        endFrame(shown);
        // Support for frame parts is switched off again so that later drawing is not treated as
        // part of a frame.
        setFramePartsSupported(false);
    };
    // The bands are four rows high and advance by three, so neighbours share a row and none is
    // skipped. Starting four rows below the bubble's rectangle also covers its lower edge and
    // outline.
    for (int y = bottom - 4; y < top + 4; y += 3) {
        SCOPED_TRACE(testing::Message() << "rows from " << y);
        const int part[4] = {left - 4, y, right - left + 8, 4};
        drawInPart(part);
        window().readBack();
        int differing = 0;
        for (int py = part[1]; py < part[1] + part[3]; py++)
            for (int px = part[0]; px < part[0] + part[2]; px++)
                differing += window().pixel(px, py) != whole[(size_t)py * GLTestWindow::kWidth + px];
        EXPECT_EQ(differing, 0);
    }
    // The pointer's tip alone.
    int ax = 0, ay = 0;
    worldToPixel(anchor.h, anchor.v, &ax, &ay);
    // A square of six pixels around the anchor touches the tip of the pointer but no line of text.
    const int tip[4] = {ax - 3, ay - 3, 6, 6};
    const auto records = captureFeedback([&] { drawInPart(tip); });
    // The scissor test acts on fragments and does not remove feedback records. The missing bitmaps
    // therefore show that the bubble itself left the lines out, while the polygons show that the
    // pointer was still drawn.
    EXPECT_TRUE(bitmaps(records).empty());
    EXPECT_FALSE(only(records, false).empty());
}

TEST_F(TextHelpers, StrokeTextKeepsTheMatrixStack) {
    GLint depthBefore = 0, depthAfter = 0;
    // Stroke characters move the modelview matrix as they are drawn, so the drawing has to save
    // and restore it. An unequal depth afterwards would mean a push without its pop.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    auto records = captureFeedback([] { drawStrokeString(0.3f, 0.5f, "A"); });
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthBefore, depthAfter);
    ASSERT_GT(countLines(records), 0);
    // Strokes of 'A' (about 100 units high) rise from y to y - 0.05.
    double minY = 1e9, maxY = -1e9;
    for (const auto& r : records)
        for (const auto& v : r.vertices) minY = std::min(minY, (double)v.y), maxY = std::max(maxY, (double)v.y);
    EXPECT_NEAR(maxY, 0.5, 1e-3);
    // The stroke font is scaled by 0.0005 per unit, so about 100 units make 0.05 and the top is
    // expected near 0.45. The tolerance of 0.005 allows ten font units, as the letter's height is
    // known only roughly.
    EXPECT_NEAR(minY, 0.5 - 100 * 0.0005, 5e-3);
}

class MatrixDrawing : public GLTest {};

TEST_F(MatrixDrawing, ThreeByThreeBoxWithSnappedEntriesAndDescription) {
    const float u = view_cm_scale;
    // The entries lie row by row, with the translation (0.25, -0.5) in the third column. Four of
    // them are slightly off 0 or 1 so that the snapping has something to do.
    const float m[9] = {0.99999f, 0.00001f, 0.25f, -0.00002f, 1.00003f, -0.5f, 0, 0, 1};
    auto records = captureFeedback([&] { drawMatrix3x3(m, 0.1f, 0.1f, true, true, 4); });
    // This comes to 3 * u per cell, so the three columns and the extra cell for the description
    // make a box 12 * u wide.
    const float cw = 2 * u + 2 * 0.5f * u;  // precision 4
    auto box = polygonBox(records);
    EXPECT_NEAR(box[0], 0.1, 3e-5);
    EXPECT_NEAR(box[2], 0.1 + 4 * cw, 3e-5);  // the description box is one cell wider
    EXPECT_NEAR(box[3], 0.1 + 4 * u, 3e-5);
    // "Inv" + nine entries of "%5.4f" (6 or 7 characters each) + the label.
    auto b = bitmaps(records);
    // The label's length is not fixed here, so the test asks for a minimum: 3 for "Inv" and six
    // for each of nine entries, 57 in all.
    ASSERT_GE(b.size(), 3u + 9 * 6);
    expectPoint(b[0], 0.1, 0.1, "Inv at the corner");
    expectPoint(b[3], 0.1 + 0.2 * cw, 0.1 + 0.7 * u, "entry (0, 0)");
    // The pink quad covers the 2 x 2 linear part.
    bool pink = false;
    for (const auto& p : only(records, false))
        if (p.vertices[0].r == 1 && std::fabs(p.vertices[0].g - 0.8f) < 1e-6) pink = true;
    EXPECT_TRUE(pink);
    expectDrawingConventions("drawMatrix3x3");

    // Entries are snapped before formatting: -0.00002 shows as "0.0000",
    // not "-0.0000", so only -0.5 takes seven characters.
    auto plain = bitmaps(captureFeedback([&] { drawMatrix3x3(m, 0.1f, 0.1f, false, false, 4); }));
    // Eight entries such as "0.2500" take six characters and "-0.5000" takes seven, 55 in all. An
    // equality is possible because neither "Inv" nor the label is drawn in this call.
    EXPECT_EQ(plain.size(), 8u * 6 + 7);
}

TEST_F(MatrixDrawing, FourByFourBoxShowsOneStoredColumnPerRow) {
    const float u = view_cm_scale;
    // The sixteen values are stored column by column, as OpenGL keeps them, so the translation
    // sits in entries 12 to 14.
    float g[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.25f, 0.5f, 0, 1};
    auto records = captureFeedback([&] { drawMatrix4x4(g, 0.1f, 0.1f); });
    const float cw = 2.5f * u;
    auto box = polygonBox(records);
    EXPECT_NEAR(box[2], 0.1 + 4 * cw, 3e-5);
    EXPECT_NEAR(box[3], 0.1 + 4 * u, 3e-5);
    auto b = bitmaps(records);
    ASSERT_EQ(b.size(), 16u * 5);  // every entry "%5.3f" is five characters here
    expectPoint(b[0], 0.1 + 0.1 * cw, 0.1 + 0.7 * u, "entry 0");
    // With five characters per entry, entry 12 starts at bitmap 60. It stands in the first cell of
    // the fourth row, which shows that a stored column is written across the box and not down it.
    expectPoint(b[5 * 12], 0.1 + 0.1 * cw, 0.1 + 3.7 * u, "entry 12 (the translation column) on row 3");
    expectDrawingConventions("drawMatrix4x4");
}
