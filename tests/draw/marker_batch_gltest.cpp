// Point markers drawn in batches against the same markers drawn one by one:
// the pictures must be the same pixel for pixel, overlaps included, and the
// batch must step aside wherever the depth order could not stand for the
// drawing order.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/MarkerBatch.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileMarkers.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"

using testing_support::GLTestWindow;

namespace {

std::vector<unsigned char> windowPixels() {
    return tile_drawing_test::readWindowRGB(GLTestWindow::kWidth, GLTestWindow::kHeight);
}

long differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    long n = 0;
    for (size_t k = 0; k < a.size(); k += 3)
        if (a[k] != b[k] || a[k + 1] != b[k + 1] || a[k + 2] != b[k + 2]) n++;
    return n;
}

long nonWhitePixels(const std::vector<unsigned char>& a) {
    long n = 0;
    for (size_t k = 0; k < a.size(); k += 3)
        if (a[k] != 255 || a[k + 1] != 255 || a[k + 2] != 255) n++;
    return n;
}

class MarkerBatching : public testing_support::GLTest {
protected:
    // The picture of `draw` on white, with line smoothing and the line width
    // as given.
    std::vector<unsigned char> picture(bool smooth, float width, const std::function<void()>& draw) {
        window().resetState();
        window().clearToWhite();
        // Depths left by earlier drawing that would hide every marker: the
        // batch must clear wherever its markers reach.
        glClearDepth(0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1);
        if (smooth) glEnable(GL_LINE_SMOOTH);
        glLineWidth(width);
        draw();
        glDisable(GL_LINE_SMOOTH);
        return windowPixels();
    }
};

// A hexagon tile whose edges hold 600 points on a wave, the points cycling
// through every marker kind and the vertices through every vertex kind, so
// that neighbouring markers of every kind overlap.
std::unique_ptr<CHeeschBase> denseTile() {
    std::unique_ptr<CHeeschBase> tile = tile_drawing_test::makeTile(6010);
    if (!tile) return tile;
    tile_drawing_test::makeWavyEdges(*tile, 600, 0.05f);
    CTileGeometry& key = tile->m_masterTile;
    const uint8_t inner[] = {kCornerPoint, kSmoothPoint, kSplinePoint, 9, kFixedPoint, 2};
    const uint8_t vertex[] = {kVertexPoint, k2FoldCentrePoint, k3FoldCentrePoint,
                              k4FoldCentrePoint, k6FoldCentrePoint, kVertexPoint};
    for (int e = 0; e < key.numberEdges; e++) {
        key.pointType[e][0] = vertex[e % 6];
        // Long runs of one kind, so that each kind overlaps itself, then
        // every kind next to every other.
        for (int j = 1; j < key.edgePointCount[e]; j++)
            key.pointType[e][j] = j < 300 ? inner[(j / 50) % 6] : inner[j % 6];
    }
    return tile;
}

}  // namespace

TEST_F(MarkerBatching, DenseMarkersLookAsDrawnOneByOne) {
    std::unique_ptr<CHeeschBase> tile = denseTile();
    ASSERT_TRUE(tile);
    const CTileGeometry& key = tile->m_masterTile;
    struct Case {
        bool smooth;
        float width;  // the line width the caller leaves
        float size;
    } cases[] = {{false, 1, hit_tolerance}, {true, 1, hit_tolerance}, {true, 3, hit_tolerance},
                 {false, 1, 0.02f},         {true, 2, 0.02f}};
    for (const Case& c : cases) {
        const std::string what = std::string(c.smooth ? "smooth" : "plain") + " lines, width " +
                                 std::to_string(c.width) + ", size " + std::to_string(c.size);
        const auto batched = picture(c.smooth, c.width, [&] {
            EXPECT_TRUE(canBatchMarkers()) << what;
            drawPointMarkers(key, tile.get(), c.size, false, false);
            testing_support::expectDrawingConventions("drawPointMarkers");
            EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << what;
        });
        const auto oneByOne = picture(c.smooth, c.width, [&] {
            for (int e = 0; e < key.numberEdges; e++)
                for (int j = 0; j < key.edgePointCount[e]; j++)
                    drawPointMarker(key, e, j, tile.get(), c.size);
        });
        EXPECT_GT(nonWhitePixels(oneByOne), 3000) << what;
        EXPECT_EQ(differingPixels(batched, oneByOne), 0) << what;
    }
}

TEST_F(MarkerBatching, MoreShapesThanTheDepthsCanOrderLookAsDrawnOneByOne) {
    // 9000 overlapping discs and diamonds: the batch is drawn and begun again
    // on the way.
    std::vector<MarkerShape> shapes;
    for (int i = 0; i < 9000; i++) {
        MarkerShape s;
        const float x = -0.5f + 0.00025f * (float)i, y = 0.5f + 0.2f * std::sin(0.01f * (float)i);
        if (i % 3 == 0) {
            s.count = 4;
            s.fillMode = GL_QUADS;
            s.points[0] = TilePoint{x - 0.01f, y};
            s.points[1] = TilePoint{x, y - 0.015f};
            s.points[2] = TilePoint{x + 0.01f, y};
            s.points[3] = TilePoint{x, y + 0.015f};
        } else {
            s.count = outlinedDiscPoints(x, y, 0.008f, 12, s.points);
        }
        s.white = i % 5 != 0;
        shapes.push_back(s);
    }
    const auto batched = picture(true, 1, [&] {
        ASSERT_TRUE(canBatchMarkers());
        MarkerBatch batch;
        for (const MarkerShape& s : shapes) batch.add(s);
        EXPECT_LT(batch.size(), 9000) << "drawn once on the way";
        batch.draw();
        EXPECT_EQ(batch.size(), 0);
    });
    const auto oneByOne = picture(true, 1, [&] {
        for (const MarkerShape& s : shapes) drawOutlinedShape(s);
    });
    EXPECT_GT(nonWhitePixels(oneByOne), 10000);
    EXPECT_EQ(differingPixels(batched, oneByOne), 0);
}

TEST_F(MarkerBatching, StepsAsideWhereDepthCannotStandForTheOrder) {
    struct Case {
        const char* what;
        std::function<void()> set, undo;
        bool batches;
    } cases[] = {
        {"the program's 2D view", [] {}, [] {}, true},
        {"a turn in the plane and a shift", [] { glRotatef(30, 0, 0, 1), glTranslatef(0.1f, 0.2f, 0); },
         [] {}, true},
        {"blending", [] { glEnable(GL_BLEND); }, [] { glDisable(GL_BLEND); }, false},
        {"the caller's depth test", [] { glEnable(GL_DEPTH_TEST); },
         [] { glDisable(GL_DEPTH_TEST); }, false},
        {"line stipple", [] { glEnable(GL_LINE_STIPPLE); }, [] { glDisable(GL_LINE_STIPPLE); },
         false},
        {"texturing", [] { glEnable(GL_TEXTURE_2D); }, [] { glDisable(GL_TEXTURE_2D); }, false},
        {"outlined polygons", [] { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); },
         [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); }, false},
        {"a turn out of the plane", [] { glRotatef(20, 1, 0, 0); }, [] {}, false},
        {"a depth shift", [] { glTranslatef(0, 0, 0.5f); }, [] {}, false},
    };
    for (const Case& c : cases) {
        window().resetState();
        c.set();
        EXPECT_EQ(canBatchMarkers(), c.batches) << c.what;
        c.undo();
    }
    window().resetState();
    GLfloat buffer[64];
    glFeedbackBuffer(64, GL_2D, buffer);
    glRenderMode(GL_FEEDBACK);
    EXPECT_FALSE(canBatchMarkers()) << "feedback mode";
    glRenderMode(GL_RENDER);
    window().resetState();
}

// The program measures drawings in GL's feedback mode (a figure's bounds on
// the screens that lay pictures, the extent of laser-cut art) in the same
// process that draws the markers, and other drawing may leave the depth
// range, polygon offset or depth function as it likes: the batch's picture
// must come out the same after any of them, and the same as the markers
// drawn one by one.
TEST_F(MarkerBatching, LooksTheSameAfterFeedbackModeAndLeftoverDepthState) {
    std::unique_ptr<CHeeschBase> tile = denseTile();
    ASSERT_TRUE(tile);
    const CTileGeometry& key = tile->m_masterTile;
    auto batched = [&] {
        return picture(true, 1, [&] {
            ASSERT_TRUE(canBatchMarkers());
            drawPointMarkers(key, tile.get(), hit_tolerance, false, false);
        });
    };
    const auto oneByOne = picture(true, 1, [&] {
        for (int e = 0; e < key.numberEdges; e++)
            for (int j = 0; j < key.edgePointCount[e]; j++)
                drawPointMarker(key, e, j, tile.get(), hit_tolerance);
    });
    ASSERT_GT(nonWhitePixels(oneByOne), 3000);
    ASSERT_EQ(differingPixels(batched(), oneByOne), 0) << "before anything else";
    // The markers themselves in feedback mode, as a figure's bounds are
    // found; then a buffer too small for them, which feedback reports as
    // an overflow.
    auto feedback = [&](GLsizei floats) {
        static std::vector<GLfloat> buffer;
        buffer.assign((size_t)floats, 0);
        glFeedbackBuffer(floats, GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        drawPointMarkers(key, tile.get(), hit_tolerance, false, false);
        return glRenderMode(GL_RENDER);
    };
    struct Case {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"feedback mode", [&] { EXPECT_GT(feedback(1 << 20), 0); }},
        {"an overflowed feedback buffer", [&] { EXPECT_LT(feedback(64), 0); }},
        {"a reversed depth range", [] { glDepthRange(1, 0); }},
        {"a narrowed depth range", [] { glDepthRange(0.25, 0.5); }},
        {"polygon and line offsets",
         [] {
             glEnable(GL_POLYGON_OFFSET_FILL);
             glEnable(GL_POLYGON_OFFSET_LINE);
             glPolygonOffset(4, 64);
         }},
        {"depth writes off and another function",
         [] {
             glDepthMask(GL_FALSE);
             glDepthFunc(GL_GREATER);
             glClearDepth(0);
         }},
    };
    for (const Case& c : cases) {
        window().resetState();
        c.leave();
        EXPECT_EQ(differingPixels(batched(), oneByOne), 0) << "after " << c.what;
        glDepthRange(0, 1);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_POLYGON_OFFSET_LINE);
        glPolygonOffset(0, 0);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glClearDepth(1);
    }
    window().resetState();
}
