// The hand and marker figures drawn from one vertex array light the very
// pixels that the same steps light drawn vertex by vertex with
// glBegin/glEnd, under the matrices the screens draw them with (zoomed out
// and in, a copy's turn and reflection, offsets within a pixel), with
// smoothed blended lines and without.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "draw/DrawDiscs.h"
#include "draw/FigureArrays.h"
#include "draw/TextHelpers.h"
#include "support/GLTestWindow.h"

using namespace testing_support;

namespace {

// The steps as glBegin/glEnd takes them, one vertex at a time.
void drawImmediately(const FigureArrays& figure) {
    const std::vector<TilePoint>& points = figure.points();
    for (const FigureArrays::Step& s : figure.steps()) {
        switch (s.kind) {
            case FigureArrays::kColour:
                glColor3fv(s.value);
                break;
            case FigureArrays::kLineWidth:
                glLineWidth(s.value[0]);
                break;
            case FigureArrays::kPointSize:
                glPointSize(s.value[0]);
                break;
            case FigureArrays::kStipple:
                if (s.value[0] != 0) {
                    glEnable(GL_LINE_STIPPLE);
                    glLineStipple(1, 0x00FF);
                } else {
                    glDisable(GL_LINE_STIPPLE);
                }
                break;
            case FigureArrays::kPrimitive:
                glBegin(s.mode);
                for (int i = s.first; i < s.first + s.count; i++)
                    glVertex2f(points[(size_t)i].h, points[(size_t)i].v);
                glEnd();
                break;
        }
    }
}

// A copy's place: zoom about the middle, a turn, a reflection and a shift
// by a fraction of a pixel.
struct Place {
    float zoom, degrees;
    bool reflected;
    float shift;
};
const Place kPlaces[] = {{0.25f, 0, false, 0}, {0.25f, 90, true, 0.0013f}, {0.25f, 60, false, 0.0007f},
                         {1, 0, false, 0.0004f},  {4, 0, false, 0},          {4, 120, true, 0.00021f}};

class FigureArraysPixels : public GLTest {
protected:
    // The window's pixels after draw, under each place in turn, the
    // copies side by side.
    std::vector<RGB> drawn(bool smooth, const std::function<void()>& draw) {
        window().clearToWhite();
        if (smooth) {
            glEnable(GL_LINE_SMOOTH);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        int k = 0;
        for (const Place& p : kPlaces) {
            glPushMatrix();
            glTranslatef(0.15f + 0.3f * (float)(k % 3) + p.shift, 0.2f + 0.35f * (float)(k / 3) + p.shift / 3, 0);
            glScalef(p.reflected ? -p.zoom : p.zoom, p.zoom, 1);
            glRotatef(p.degrees, 0, 0, 1);
            glTranslatef(-0.5f, -0.5f, 0);
            draw();
            glPopMatrix();
            k++;
        }
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_BLEND);
        readBack();
        return window().pixels();
    }
    // Pixels that differ between the two.
    static int differing(const std::vector<RGB>& a, const std::vector<RGB>& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.size(); i++) n += a[i] != b[i];
        return n;
    }
    // Pixels not white.
    static int lit(const std::vector<RGB>& a) {
        int n = 0;
        for (const RGB& c : a) n += c != kWhite;
        return n;
    }
};

}  // namespace

TEST_F(FigureArraysPixels, HandsLightTheSamePixelsAsTheirStepsDrawnVertexByVertex) {
    const float red[3] = {0.9f, 0.1f, 0.2f};
    struct Hand {
        float x, y, width;
        bool pencil, reversed, mirrored;
    };
    // The partner hands (a pencil, leaning either way), the replay's
    // marker with its dot, a reversed pencil; odd places.
    const Hand hands[] = {{0.5f, 0.5f, 0, true, false, false},
                          {0.4937f, 0.5121f, 0, true, false, true},
                          {0.5031f, 0.4889f, 6, false, false, false},
                          {0.5113f, 0.5007f, 3, false, false, true},
                          {0.4971f, 0.5093f, 0, true, true, false}};
    for (bool smooth : {false, true})
        for (const Hand& h : hands) {
            SCOPED_TRACE(testing::Message() << "hand at " << h.x << ", " << h.y << (smooth ? ", smoothed" : ""));
            FigureArrays steps;
            recordHandIcon(steps, h.x, h.y, red, h.width, h.pencil, h.reversed, h.mirrored);
            ASSERT_FALSE(steps.empty());
            const std::vector<RGB> arrays = drawn(smooth, [&] {
                drawHandIcon(h.x, h.y, red, h.width, h.pencil, h.reversed, h.mirrored);
            });
            const std::vector<RGB> immediate = drawn(smooth, [&] { drawImmediately(steps); });
            EXPECT_GT(lit(immediate), 1000);
            EXPECT_EQ(differing(arrays, immediate), 0);
            expectDrawingConventions("hand");
        }
}

TEST_F(FigureArraysPixels, MarkerDiscsLightTheSamePixelsAsTheirPointsDrawnVertexByVertex) {
    for (bool smooth : {false, true})
        for (bool white : {true, false}) {
            SCOPED_TRACE(testing::Message() << (white ? "white" : "black") << (smooth ? ", smoothed" : ""));
            const float x = 0.5031f, y = 0.4957f, r = 0.03f;
            const std::vector<RGB> arrays = drawn(smooth, [&] { drawOutlinedDisc(x, y, r, 12, white); });
            TilePoint rim[kMaxDiscSegments];
            const int n = outlinedDiscPoints(x, y, r, 12, rim);
            ASSERT_EQ(n, 12);
            const std::vector<RGB> immediate = drawn(smooth, [&] {
                glColor3f(white ? 1.0f : 0.0f, white ? 1.0f : 0.0f, white ? 1.0f : 0.0f);
                glBegin(GL_POLYGON);
                for (int i = 0; i < n; i++) glVertex2f(rim[i].h, rim[i].v);
                glEnd();
                glColor3f(0, 0, 0);
                glBegin(GL_LINE_LOOP);
                for (int i = 0; i < n; i++) glVertex2f(rim[i].h, rim[i].v);
                glEnd();
            });
            EXPECT_GT(lit(immediate), 100);
            EXPECT_EQ(differing(arrays, immediate), 0);
            expectDrawingConventions("disc");
        }
}

TEST(FigureArrays, KeepsTheStepsInOrderWithEachPrimitivesVertices) {
    FigureArrays f;
    f.colour(1, 0, 0);
    f.lineWidth(2);
    f.begin(GL_LINE_LOOP);
    f.put(0, 0);
    f.put(1, 0);
    f.put(TilePoint{1, 1});
    f.end();
    f.begin(GL_POINTS);
    f.put(2, 2);
    f.end();
    f.begin(GL_TRIANGLES);  // never ended: draws nothing
    f.put(3, 3);
    const std::vector<FigureArrays::Step>& s = f.steps();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].kind, FigureArrays::kColour);
    EXPECT_EQ(s[1].kind, FigureArrays::kLineWidth);
    EXPECT_EQ(s[2].kind, FigureArrays::kPrimitive);
    EXPECT_EQ(s[2].mode, (GLenum)GL_LINE_LOOP);
    EXPECT_EQ(s[2].first, 0);
    EXPECT_EQ(s[2].count, 3);
    EXPECT_EQ(s[3].first, 3);
    EXPECT_EQ(s[3].count, 1);
    EXPECT_EQ(s[4].count, 0);
    f.clear();
    EXPECT_TRUE(f.empty());
    EXPECT_TRUE(f.points().empty());
}
