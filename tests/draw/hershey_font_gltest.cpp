// Hershey text drawn with OpenGL: the line strips give exactly the segments
// of the text's points and pen flags, and the origin drawing advances along
// x by each glyph's width.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/HersheyFont.h"
#include "hershey_test_support.h"
#include "support/GLTestWindow.h"

using namespace testing_support;
using namespace hershey_test;

namespace {

// The end points stay in drawing order, so the same line drawn the other way round counts as
// different.
struct Segment {
    float x0, y0, x1, y1;
};

// OpenGL feedback reports a strip of n points as n - 1 separate lines, which makes the records
// directly comparable with a list of segments.
std::vector<Segment> lineSegments(const std::vector<FeedbackRecord>& records) {
    std::vector<Segment> out;
    for (const auto& r : records)
        if (r.isLine() && r.vertices.size() == 2)
            out.push_back({r.vertices[0].x, r.vertices[0].y, r.vertices[1].x, r.vertices[1].y});
    return out;
}

std::vector<TilePoint> pointRecords(const std::vector<FeedbackRecord>& records) {
    std::vector<TilePoint> out;
    for (const auto& r : records)
        if (r.token == GL_POINT_TOKEN) out.push_back({r.vertices[0].x, r.vertices[0].y});
    return out;
}

// Compares in order, so strips drawn in another sequence fail too. The size check comes first
// because the loop indexes both lists; it leaves only this helper, and the calling test goes on.
void expectSameSegments(const std::vector<Segment>& got, const std::vector<Segment>& want,
                        float tolerance) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x0, want[i].x0, tolerance) << "segment " << i;
        EXPECT_NEAR(got[i].y0, want[i].y0, tolerance) << "segment " << i;
        EXPECT_NEAR(got[i].x1, want[i].x1, tolerance) << "segment " << i;
        EXPECT_NEAR(got[i].y1, want[i].y1, tolerance) << "segment " << i;
    }
}

// Codes 32 to 126, which is 95 characters; 127 is left out. The first test splits them into rows
// of 48 and 47.
std::string printableAscii() {
    std::string text;
    for (int c = 32; c < 127; ++c) text += (char)c;
    return text;
}

}  // namespace

class HersheyDrawing : public GLTest {
protected:
    // The override has to call the base SetUp itself. After it the data folder points at the built
    // fonts, until a test sets another.
    void SetUp() override {
        GLTest::SetUp();
        setDataFolder(kBuildDataFolder.c_str());
    }
    // Built before SetUp and destroyed after TearDown, so its lifetime encloses the changes that
    // tests make to the selected font and the data folder.
    ScopedHersheyState m_state;
};

// The same string goes through hersheyStringToPoints and through drawHersheyString. The points and
// flags of the first give the segments expected from the second, so the two paths cannot drift
// apart unnoticed.
TEST_F(HersheyDrawing, LineStripsGiveExactlyTheSegmentsOfThePenFlags) {
    const std::string text = printableAscii();
    const float width = view_right - view_left;
    // The absolute value here and the minimum below make the placement work whichever of top and
    // bottom is larger.
    const float height = std::fabs(view_top - view_bottom);
    // Fonts of every family: plain, gothic, script, symbols, markers, japanese.
    for (int font : {3, 7, 14, 15, 19, 23, 25}) {
        SCOPED_TRACE(hersheyFontNames[font]);
        // Setting the number is enough; the width call below loads the font.
        selectedHersheyFont = font;
        // Two rows of text across the middle of the view.
        for (const std::string& row : {text.substr(0, 48), text.substr(48)}) {
            // The width at scale 1 is in font units, so this scale makes the row fill 90 % of the
            // view. In a view 2 wide, a row of 900 units gets the scale 0.002.
            const float s = 0.9f * width / hersheyStringWidth(row.c_str(), 1);
            const float x = view_left + 0.05f * width;
            const float y = std::min(view_top, view_bottom) + 0.5f * height;
            // OpenGL clips before it writes feedback, so a glyph reaching past the view would
            // return shortened segments and fail the comparison.
            ASSERT_LT(64 * s, 0.45f * height) << "the glyphs fit the view";

            // The capacity is far above what a row needs, because the conversion stops early in a
            // nearly full array and the expected list would then lack segments.
            std::vector<TilePoint> points(20000);
            std::vector<unsigned char> flags(20000);
            int n = hersheyStringToPoints(row.c_str(), x, y, s, points.data(), flags.data(), 20000);
            ASSERT_GT(n, 0);
            std::vector<Segment> want;
            // A set flag joins a point to the next one. Flags 1 0 1 1 0 give the segments 0-1, 2-3
            // and 3-4.
            for (int i = 0; i + 1 < n; ++i)
                if (flags[i]) want.push_back({points[i].h, points[i].v, points[i + 1].h, points[i + 1].v});
            // The loop above never looks at the last flag, so an unfinished last stroke has to be
            // caught here.
            EXPECT_EQ(flags[n - 1], 0);

            auto records = captureFeedback([&] { drawHersheyString(row.c_str(), x, y, s); });
            EXPECT_EQ(countRecords(records, GL_POINT_TOKEN), 0);
            expectSameSegments(lineSegments(records), want, 2e-4f * width);
        }
    }
    expectDrawingConventions("drawHersheyString");
}

TEST_F(HersheyDrawing, BlanksAndLiftsDrawNothing) {
    std::string folder = makeTempFolder("hershey_gl_blank");
    // In 'x' a single point stands between two lifts, so its strip has one vertex and gives no
    // line.
    testing_support::writeWholeFile(folder + hersheyFontNames[3],
                                    fontText({{'R', "JZ R R R"}, {'O', "JZ"}, {'x', "JZ RAA R"}}));
    setDataFolder(folder.c_str());
    selectedHersheyFont = 3;
    auto records = captureFeedback([&] {
        TilePoint pen{0.2f, 0.5f};
        // The last byte, 0xD2, has 0x52 in its low 7 bits and so draws 'R' again. Blank or not,
        // the four glyphs are each 16 units wide, 0.16 at this scale.
        for (char c : std::string("ROx\xd2")) drawHersheyGlyph(c, pen, 0.01f);
        EXPECT_FLOAT_EQ(pen.h, 0.2f + 4 * 0.16f);
    });
    EXPECT_EQ(countLines(records), 0);
    EXPECT_EQ(countRecords(records, GL_POINT_TOKEN), 0);
}

// Walks the same glyphs with the cursor and works out by hand where the matrix should have put
// them.
TEST_F(HersheyDrawing, TheOriginDrawingAdvancesByEachGlyphAndRepeatsItsPoints) {
    selectedHersheyFont = 3;
    const std::string text = "Hi8";
    const float u = 0.02f;  // hersheyCoord's unit, scaled up below to whole pixels
    const float scale = 1.5f;
    auto records = captureFeedback([&] {
        // drawHersheyGlyphAtOrigin leaves the matrix moved on by the glyph's width, which places
        // the next letter. The push and pop keep that movement out of the later captures.
        glPushMatrix();
        glTranslatef(0.3f, 0.5f, 0);
        glScalef(scale, scale, 1);
        for (char c : text) drawHersheyGlyphAtOrigin(c, true);
        glPopMatrix();
    });
    // Expected from the cursor: each glyph placed at the running origin.
    std::vector<Segment> want;
    std::vector<TilePoint> wantPoints;
    float origin = 0;
    for (char c : text) {
        HersheyGlyphCursor cursor;
        float left = 0, right = 0;
        beginHersheyGlyph(c, cursor, left, right);
        bool down = false, previous = false;
        float x = 0, y = 0, px = 0, py = 0;
        // Subtracting the left bearing puts the glyph's left edge on the running origin. With left
        // = -0.16 and origin 0, a stroke at x = -0.16 lands on 0.3.
        auto world = [&](float gx, float gy) {
            return TilePoint{0.3f + scale * (origin - left + gx), 0.5f + scale * gy};
        };
        // The cursor returns true at the end of the glyph, hence the negation.
        while (!nextHersheyStroke(cursor, down, x, y)) {
            if (!down) {
                previous = false;
                continue;
            }
            TilePoint p = world(x, y);
            // The first point after a lift has no predecessor, so a stroke of n points adds n - 1
            // segments but n point marks.
            if (previous) {
                TilePoint q = world(px, py);
                want.push_back({q.h, q.v, p.h, p.v});
            }
            wantPoints.push_back(p);
            px = x;
            py = y;
            previous = true;
        }
        origin += right - left;
        EXPECT_FLOAT_EQ(right - left, u * hersheyGlyphWidth(c));
    }
    const float tolerance = 2e-4f * (view_right - view_left);
    expectSameSegments(lineSegments(records), want, tolerance);
    std::vector<TilePoint> gotPoints = pointRecords(records);
    ASSERT_EQ(gotPoints.size(), wantPoints.size());
    for (size_t i = 0; i < gotPoints.size(); ++i) {
        EXPECT_NEAR(gotPoints[i].h, wantPoints[i].h, tolerance) << i;
        EXPECT_NEAR(gotPoints[i].v, wantPoints[i].v, tolerance) << i;
    }

    // Without the flag no points; the model view comes back advanced.
    glPushMatrix();
    // From the identity, the matrix afterwards holds nothing but the glyph's advance.
    glLoadIdentity();
    records = captureFeedback([&] { drawHersheyGlyphAtOrigin('H', false); });
    GLfloat mv[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glPopMatrix();
    EXPECT_EQ(countRecords(records, GL_POINT_TOKEN), 0);
    // OpenGL stores matrices by column, so element 12 is the x translation. A glyph 16 units wide
    // would leave 0.32 there.
    EXPECT_NEAR(mv[12], u * hersheyGlyphWidth('H'), 1e-6);
}
