// The pencil trace and the wipes, read back from the window: the pencil
// and the partner edge of a trace stopped part-way, the circular wipe's
// disc of grid and the square wipe's white surround.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>

#include "base/ViewMapping.h"
#include "draw/PencilTrace.h"
#include "draw/TileWipes.h"
#include "support/GLTestWindow.h"
#include "tile/TestTiles.h"

using testing_support::RGB;

namespace {

class PencilTraceDrawing : public testing_support::GLTest {
protected:
    void SetUp() override {
        testing_support::GLTest::SetUp();
        tile.updateTile();
    }
    // Whether some pixel within r world units of (x, y) passes the test.
    bool anyNear(float x, float y, float r, const std::function<bool(const RGB&)>& test) const {
        int px0, py0, px1, py1;
        worldToPixel(x - r, y - r, &px0, &py0);
        worldToPixel(x + r, y + r, &px1, &py1);
        if (px0 > px1) std::swap(px0, px1);
        if (py0 > py1) std::swap(py0, py1);
        for (int py = py0; py <= py1; py++)
            for (int px = px0; px <= px1; px++)
                if (test(pixel(px, py))) return true;
        return false;
    }
    // Calls f for every pixel of the view with its world point.
    void forEachPixel(const std::function<void(float, float, const RGB&)>& f) const {
        for (int py = 0; py < testing_support::GLTestWindow::kHeight; py += 2)
            for (int px = 0; px < testing_support::GLTestWindow::kWidth; px += 2) {
                float x, y;
                pixelToWorld(px, py, &x, &y);
                f(x, y, pixel(px, py));
            }
    }
    test_tiles::SquareTTTT tile;
};

bool isSkin(const RGB& c) { return c.r > 230 && c.g > 180 && c.g < 225 && c.b > 140 && c.b < 190; }
bool isDark(const RGB& c) { return c.r < 90 && c.g < 90 && c.b < 90; }
bool isWhite(const RGB& c) { return c == testing_support::kWhite; }

TEST_F(PencilTraceDrawing, AStoppedTraceShowsTheHandAtThePencilAndThePartnerEdgeGrowingInStep) {
    tile.m_bPencilTrace = 1;
    tile.m_tracePhaseCount = 9;
    tile.m_tracePhase = 2;  // edge 0 being drawn
    tile.m_traceEdgeFraction = 0.5f;
    PencilTracePosition pos;
    ASSERT_TRUE(tile.getPencilTracePosition(pos));
    ASSERT_EQ(pos.edge, 0);
    // Edge 0 runs along y = 0.35 from x = 0.35; its partner, edge 2, is it
    // moved down by 0.3.
    EXPECT_NEAR(pos.x, 0.5f, 1e-5f);
    EXPECT_NEAR(pos.y, 0.35f, 1e-5f);
    const float black[3] = {0, 0, 0};
    PencilTraceOptions o;
    o.onPartner = true;
    drawPencilTrace(&tile, 3, black, o);
    testing_support::expectDrawingConventions("pencil trace");
    readBack();
    // The hand holds the pencil at the pencil point and at its partner point.
    EXPECT_TRUE(anyNear(pos.x, pos.y, 0.08f, isSkin));
    EXPECT_TRUE(anyNear(pos.x, pos.y + 0.3f, 0.08f, isSkin));
    // Drawn up to the pencil, on the edge and on its partner; not beyond.
    for (float y : {0.35f, 0.65f}) {
        EXPECT_TRUE(isDark(worldPixel(0.40f, y))) << y;
        EXPECT_TRUE(isDark(worldPixel(0.45f, y))) << y;
        EXPECT_TRUE(isWhite(worldPixel(0.63f, y))) << y;
    }
    // The other pair of edges is not reached yet.
    EXPECT_TRUE(isWhite(worldPixel(0.35f, 0.45f)));
    EXPECT_TRUE(isWhite(worldPixel(0.65f, 0.45f)));
}

TEST_F(PencilTraceDrawing, ATileMadeWhereAnotherWasFreedShowsItsOwnTraceNotTheOthers) {
    // The copies of a frame after its first draw the position the first
    // measured.  A tile freed and another made at its address must not be
    // taken for the one that was measured: the new tile's trace has not
    // started, so its copies show nothing (and set no line width of 0).
    void* place = ::operator new(sizeof(test_tiles::SquareTTTT));
    const float black[3] = {0, 0, 0};
    auto* gone = new (place) test_tiles::SquareTTTT;
    gone->updateTile();
    gone->m_bPencilTrace = 1;
    gone->m_tracePhaseCount = 9;
    gone->m_tracePhase = 2;
    gone->m_traceEdgeFraction = 0.5f;
    drawPencilTrace(gone, 3, black, PencilTraceOptions{});
    gone->~SquareTTTT();

    auto* made = new (place) test_tiles::SquareTTTT;
    made->updateTile();
    made->m_bPencilTrace = 1;
    made->m_borderThickness = 0;
    window().clearToWhite();
    PencilTraceOptions copy;
    copy.measure = false;
    copy.onPartner = true;
    copy.drawIndicator = true;
    drawPencilTrace(made, made->m_borderThickness, black, copy);
    testing_support::expectDrawingConventions("a copy of the new tile");
    readBack();
    EXPECT_EQ(window().countPixels(testing_support::kWhite),
              testing_support::GLTestWindow::kWidth * testing_support::GLTestWindow::kHeight);
    made->~SquareTTTT();
    ::operator delete(place);
}

TEST_F(PencilTraceDrawing, AtEveryPhaseTheHandIsShownOnlyBetweenTheEnds) {
    const float black[3] = {0, 0, 0};
    tile.m_bPencilTrace = 1;
    tile.m_tracePhaseCount = 9;
    for (int phase : {0, 4, 8}) {
        window().clearToWhite();
        tile.m_tracePhase = phase;
        tile.m_traceEdgeFraction = 0;
        drawPencilTrace(&tile, 3, black, PencilTraceOptions{});
        readBack();
        const bool skin = window().countPixels(RGB{255, 204, 166}) > 0 ||
                          anyNear(0.5f, 0.5f, 0.4f, isSkin);
        EXPECT_EQ(skin, phase == 4) << phase;
    }
}

TEST_F(PencilTraceDrawing, TheTwoColourTraceShowsWhatIsLeftInTheEdgeColours) {
    tile.m_bPencilTrace = 1;
    tile.m_tracePhaseCount = 9;
    tile.m_tracePhase = 2;
    tile.m_traceEdgeFraction = 0.5f;
    const float black[3] = {0, 0, 0};
    PencilTraceOptions o;
    o.onPartner = true;
    o.drawHand = false;
    drawPencilTraceTwoColor(&tile, 3, black, o);
    testing_support::expectDrawingConventions("two-colour trace");
    readBack();
    float c0[3], c1[3];
    tile.getEdgeColor(0, c0);
    tile.getEdgeColor(1, c1);
    auto inColour = [](const float c[3]) {
        return [=](const RGB& p) {
            return std::abs(p.r - 255 * c[0]) < 40 && std::abs(p.g - 255 * c[1]) < 40 &&
                   std::abs(p.b - 255 * c[2]) < 40;
        };
    };
    // Traced: black; the rest of edge 0 and the edges not reached: their colours.
    EXPECT_TRUE(isDark(worldPixel(0.40f, 0.35f)));
    EXPECT_TRUE(anyNear(0.60f, 0.35f, 0.004f, inColour(c0)));
    EXPECT_TRUE(anyNear(0.65f, 0.45f, 0.004f, inColour(c1)));
    EXPECT_TRUE(anyNear(0.35f, 0.45f, 0.004f, inColour(c1)));
}

TEST_F(PencilTraceDrawing, PointIsometriesJoinAPointToItsPartnerPoints) {
    // A point on edge 0: its partner point lies on edge 2, 0.3 below; a
    // point on edge 1 has its partner on edge 3, 0.3 to the left.
    const TilePoint P{0.5f, 0.35f};
    drawPointIsometries(&tile, 0, P);
    testing_support::expectDrawingConventions("point isometries");
    readBack();
    EXPECT_TRUE(anyNear(0.5f, 0.5f, 0.01f, [](const RGB& c) { return !isWhite(c); }));
    EXPECT_TRUE(isWhite(worldPixel(0.35f, 0.5f)));  // no band to edge 3's side for this edge

    window().clearToWhite();
    drawPointIsometries(&tile, -1, TilePoint{0.65f, 0.5f});
    readBack();
    // Both pairs: a band across to the left, and one downward from the point.
    EXPECT_TRUE(anyNear(0.5f, 0.5f, 0.01f, [](const RGB& c) { return !isWhite(c); }));
    EXPECT_TRUE(anyNear(0.65f, 0.7f, 0.01f, [](const RGB& c) { return !isWhite(c); }));
}

TEST_F(PencilTraceDrawing, AnEdgePolylineCanStopAtItsMiddle) {
    CTileGeometry& record = tile.m_displayTile;
    const float red[3] = {1, 0, 0};
    // Edge 0 with points every tenth of its length.
    record.edgePointCount[0] = 10;
    for (int j = 0; j < 10; j++) record.edges[0][j] = TilePoint{0.35f + 0.03f * j, 0.35f};
    for (bool half : {false, true}) {
        window().clearToWhite();
        drawEdgePolyline(4, red, record, 0, half);
        testing_support::expectDrawingConventions("edge polyline");
        readBack();
        EXPECT_EQ(worldPixel(0.45f, 0.35f), (RGB{255, 0, 0})) << half;
        const RGB red8{255, 0, 0};
        EXPECT_EQ(worldPixel(0.60f, 0.35f), half ? testing_support::kWhite : red8) << half;
    }
}

TEST_F(PencilTraceDrawing, TheCircularWipeShowsTheGridOnlyInsideItsDisc) {
    tile.computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    tile.buildVisibleSpiralOrder();
    ASSERT_GT(tile.m_lastOrderNumber, 20);
    tile.setBorderThickness(0);  // the grid alone
    const float x0 = view_left, y0 = view_top, x1 = view_right, y1 = view_bottom;
    drawCircularWipe(&tile, x0, y0, x1, y1, 0.5f, nullptr);
    testing_support::expectDrawingConventions("circular wipe");
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    readBack();
    const float ch = (x0 + x1) / 2, cv = (y0 + y1) / 2;
    const float r = 0.5f * std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) / 2;
    int inside = 0, outside = 0;
    forEachPixel([&](float x, float y, const RGB& c) {
        if (isWhite(c)) return;
        // The disc is a polygon of twenty sides inside the circle.
        if (std::hypot(x - ch, y - cv) <= r + 0.01f)
            inside++;
        else
            outside++;
    });
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);

    // At the end the whole grid shows, far outside the half-way disc.
    window().clearToWhite();
    drawCircularWipe(&tile, x0, y0, x1, y1, 1.0f, nullptr);
    readBack();
    outside = 0;
    forEachPixel([&](float x, float y, const RGB& c) {
        if (!isWhite(c) && std::hypot(x - ch, y - cv) > r + 0.05f) outside++;
    });
    EXPECT_GT(outside, 100);
}

TEST_F(PencilTraceDrawing, TheSquareWipePaintsWhiteOutsideItsSquare) {
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    tile.setBorderThickness(0);
    const float x0 = view_left, y0 = view_top, x1 = view_right, y1 = view_bottom;
    const float p = 0.5f;
    drawSquareWipe(&tile, x0, y0, x1, y1, p, nullptr);
    testing_support::expectDrawingConventions("square wipe");
    readBack();
    const float ch = (x0 + x1) / 2, cv = (y0 + y1) / 2;
    const float g = (1 - p) * std::min(std::fabs(x1 - x0), std::fabs(y1 - y0)) / 2;
    const RGB red{255, 0, 0};
    int wrong = 0, checked = 0;
    forEachPixel([&](float x, float y, const RGB& c) {
        const float d = std::max(std::fabs(x - ch), std::fabs(y - cv));
        if (std::fabs(d - g) < 0.01f) return;  // the square's rim
        checked++;
        if (c != (d < g ? red : testing_support::kWhite)) wrong++;
    });
    EXPECT_GT(checked, 10000);
    EXPECT_EQ(wrong, 0);

    // At the end everything is white.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    drawSquareWipe(&tile, x0, y0, x1, y1, 1.0f, nullptr);
    readBack();
    EXPECT_EQ(window().countPixels(red), 0);
}

}  // namespace
