// The line, rectangle and circle tools, the selection rectangle and the
// palette icons as OpenGL draws them.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/ViewMapping.h"
#include "draw/DrawSettings.h"
#include "support/GLTestWindow.h"
#include "support/TextRuns.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/PaintBucketTool.h"
#include "tools/PaletteTools.h"
#include "tools/ShapeTools.h"
#include "tools/polyLineTool.h"

using namespace testing_support;

namespace {

// Draws the shape tools and palette icons through OpenGL and checks the outcome by two routes.
// Feedback capture turns a draw call into records, whose vertices, colours and line counts are
// compared with geometry worked out by hand. Where the question is which pixels end up painted, a
// test clears the window, draws, calls readBack and only then samples, so that order must be kept.
// The calls to expectDrawingConventions come after the draw they name.
const float kRed[3] = {1, 0, 0};
const RGB kRedPixel{255, 0, 0};

class ShapeDrawing : public GLTest {};

// Flattens the line records into one list in drawing order. A segment brings both its ends, so a
// joint inside a strip appears twice, while front() and back() are still the two ends of the
// strip.
std::vector<FeedbackVertex> lineVertices(const std::vector<FeedbackRecord>& records) {
    std::vector<FeedbackVertex> out;
    for (const auto& r : records)
        if (r.isLine()) out.insert(out.end(), r.vertices.begin(), r.vertices.end());
    return out;
}

}  // namespace

TEST_F(ShapeDrawing, EllipseStripLoopAndPolygon) {
    float last[2] = {-1, -1};
    // The box from (0, 0) to (0.4, 0.2) gives centre (0.2, 0.1) and radii 0.2 and 0.1; 40 points
    // lie 9 degrees apart.
    auto half = captureFeedback([&] { drawEllipse(0, 0, 0.4f, 0.2f, 40, false, 0.5f, last); });
    // Angles 0, 9, ..., 171: 20 vertices, 19 segments, open.
    EXPECT_EQ(countLines(half), 19);
    const auto v = lineVertices(half);
    EXPECT_NEAR(v.front().x, 0.4f, 1e-4);
    EXPECT_NEAR(v.back().x, 0.2f + 0.2f * std::cos(171 * M_PI / 180), 1e-4);
    EXPECT_NEAR(last[0], v.back().x, 1e-4);
    EXPECT_NEAR(last[1], v.back().y, 1e-4);
    // An open strip of 40 points would have 39 segments; the fortieth shows that the full ellipse
    // is closed. The out point may be null.
    EXPECT_EQ(countLines(captureFeedback([] { drawEllipse(0, 0, 0.4f, 0.2f, 40, false, 1, nullptr); })), 40);
    // No vertex drawn: the out point is (0, 0).
    drawEllipse(0, 0, 0.4f, 0.2f, 40, false, 0, last);
    // The half ellipse left about (0.0025, 0.116) in last, so zeros show that this call wrote
    // them.
    EXPECT_EQ(last[0], 0);
    EXPECT_EQ(last[1], 0);
    const double area = polygonArea(captureFeedback([] { drawEllipse(0, 0, 0.4f, 0.2f, 40, true, 1, nullptr); }));
    // A 40-sided polygon inscribed in the ellipse has area 20 * sin(9 degrees) * 0.02, about
    // 0.0626, against 0.0628 for the curve; the tolerance covers the gap.
    EXPECT_NEAR(area, M_PI * 0.2 * 0.1, 0.002);
}

TEST_F(ShapeDrawing, ConstrainedLineAndRectangle) {
    lineTool line(0.1f, 0.1f, kRed, 1, true, false);
    line.setP2(0.3f, 0.3f);
    const auto v = lineVertices(captureFeedback([&] { line.draw(false); }));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[1].x, 0.1f, 1e-5);  // a tie draws vertical
    EXPECT_NEAR(v[1].y, 0.3f, 1e-5);
    EXPECT_NEAR(v[0].r, 1.0f, 1e-3);
    expectDrawingConventions("lineTool::draw");

    // The selected constrained rectangle makes its square its own at the next draw.
    wireRectTool rect(0.1f, 0.5f, kRed, 1, true, false);
    // The drag is 0.3 across and 0.1 down. The longer side wins, so the square reaches from y 0.5
    // down to 0.2, which replaces the dragged 0.4 in the tool.
    rect.setP2(0.4f, 0.4f);
    ASSERT_TRUE(rect.isSelected());
    EXPECT_EQ(countLines(captureFeedback([&] { rect.draw(false); })), 4);
    EXPECT_NEAR(rect.getX2(), 0.4f, 1e-6);
    EXPECT_NEAR(rect.getY2(), 0.2f, 1e-6);
    // The filled one keeps its drag.
    filledRectTool filled(0.1f, 0.5f, kRed, 1, true, false);
    filled.setP2(0.4f, 0.4f);
    // Painted as the 0.3 by 0.3 square although the stored corner stays where it was dragged.
    EXPECT_NEAR(polygonArea(captureFeedback([&] { filled.draw(false); })), 0.09, 1e-4);
    EXPECT_NEAR(filled.getY2(), 0.4f, 1e-6);
}

TEST_F(ShapeDrawing, CircleReplayGrowsAroundTheEllipse) {
    wireCircleTool c(0.2f, 0.2f, kRed, 3, false, false);
    // Centre (0.4, 0.3), radii 0.2 and 0.1. A quarter of 40 points is 10, so the last one sits at
    // 81 degrees, not at 90.
    c.setP2(0.6f, 0.4f);
    float end[2];
    const auto quarter = captureFeedback([&] { c.drawPartial(0.25f, end); });
    EXPECT_EQ(countLines(quarter), 9);  // angles 0..81
    EXPECT_NEAR(end[1], 0.3f + 0.1f * std::sin(81 * M_PI / 180), 1e-4);
    expectDrawingConventions("wireCircleTool::drawPartial");
}

TEST_F(ShapeDrawing, FilledRectangleReplayPaintsRowsOnlyWhereItHasSweepPoints) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4040));
    tile->updateTile();
    TilePoint centre;
    tile->getTileCenter(centre);
    // Entirely outside the tile: no sweep point, nothing painted.
    filledRectTool outside(centre.h + 5, centre.v, kRed, 1, false, false);
    outside.setP2(centre.h + 5.2f, centre.v + 0.1f);
    outside.setTile(tile.get());
    // Marker values: finding -7 again afterwards shows that the replay did not write the pen.
    float pen[2] = {-7, -7};
    window().clearToWhite();
    outside.drawPartial(0.5f, pen);
    readBack();
    EXPECT_EQ(window().countPixels(kWhite), GLTestWindow::kWidth * GLTestWindow::kHeight);
    EXPECT_EQ(pen[0], -7);
    expectDrawingConventions("filledRectTool::drawPartial outside");
    // Inside: finished rows below, the pen in the row being painted.
    filledRectTool inside(centre.h - 0.05f, centre.v - 0.05f, kRed, 1, false, false);
    inside.setP2(centre.h + 0.05f, centre.v + 0.05f);
    inside.setTile(tile.get());
    window().clearToWhite();
    inside.drawPartial(0.6f, pen);
    readBack();
    // The sweep climbs from the first corner. At 0.6 the row a tenth of the way up is finished,
    // while nine tenths up is not reached yet.
    EXPECT_EQ(worldPixel(centre.h, centre.v - 0.04f), kRedPixel);
    EXPECT_NE(worldPixel(centre.h - 0.04f, centre.v + 0.04f), kRedPixel);
    EXPECT_GT(pen[1], centre.v - 0.05f);
    EXPECT_LT(pen[1], centre.v + 0.05f);
    expectDrawingConventions("filledRectTool::drawPartial");
}

TEST_F(ShapeDrawing, SelectionRectangleIsDashedBlackOnWhite) {
    selectionRectTool s(0.2f, 0.2f, kRed, 1, false, false);
    s.setP2(0.6f, 0.5f);
    // Smoothing is switched on first to show that draw leaves it on, while the pixels must still
    // come out pure black or white for the exact comparisons below.
    glEnable(GL_LINE_SMOOTH);
    window().clearToWhite();
    // On a grey ground white dashes can be told from gaps that were not painted. The clear colour
    // then goes back to white.
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    s.draw(false);
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    glDisable(GL_LINE_SMOOTH);
    readBack();
    int px0, py, px1, unused;
    // Both samples lie on the side y = 0.2, which runs from x 0.2 to 0.6, and stay 0.05 clear of
    // the corners.
    worldToPixel(0.25f, 0.2f, &px0, &py);
    worldToPixel(0.55f, 0.2f, &px1, &unused);
    int black = 0, white = 0;
    for (int x = px0; x < px1; x++) {
        const RGB c = pixel(x, py);
        black += c == kBlack;
        white += c == kWhite;
    }
    // Asking for a third of each colour leaves room for uneven dashes; a line of one solid colour
    // fails one of the two checks.
    EXPECT_GT(black, (px1 - px0) / 3);
    EXPECT_GT(white, (px1 - px0) / 3);
    expectDrawingConventions("selectionRectTool::draw");
}

TEST_F(ShapeDrawing, PaletteIcons) {
    // The scissors are black whatever colour they were given; the arrow
    // takes its own.
    ScissorsTool scissors(0, 0, kRed, 5, false, false);
    // Colour components are not negative, so a zero sum means that each one is zero.
    for (const auto& v : lineVertices(captureFeedback([&] { scissors.drawIcon(0, 0, 0.4f, 0.4f); })))
        EXPECT_EQ(v.r + v.g + v.b, 0.0f);
    ArrowTool arrow(0, 0, kRed, 1, false, false);
    const auto a = captureFeedback([&] { arrow.drawIcon(0, 0, 0.5f, 0.5f); });
    EXPECT_EQ(countLines(a), 3);
    for (const auto& v : lineVertices(a)) EXPECT_NEAR(v.r, 1.0f, 1e-3);
    expectDrawingConventions("ArrowTool::drawIcon");
    CurvedTackTool curved(0, 0, kRed, 1, false, false);
    EXPECT_EQ(countLines(captureFeedback([&] { curved.drawIcon(0, 0, 0.6f, 0.6f); })), 5);
    expectDrawingConventions("CurvedTackTool::drawIcon");
    // The gauge is a label only.
    ColorThermometerTool therm(0, 0, kRed, 1, false, false);
    const auto t = captureFeedback([&] { therm.drawIcon(0, 0, 0.6f, 0.6f); });
    EXPECT_EQ(countLines(t), 0);
    EXPECT_GT(countRecords(t, GL_BITMAP_TOKEN), 0);
    ColorThermometerTool gaugeShape(0, 0, kRed, 1, false, false);
    EXPECT_TRUE(captureFeedback([&] { gaugeShape.drawShape(); }).empty());
    // The tack's hand moves to the cell's far x side when mirrored.
    float at[2], mirrored[2];
    // The hand sits 0.02, a twentieth of the width, in from the near side at 0.1 or the far side
    // at 0.5. Its y is 0.2 + 0.75 * 0.8 = 0.8 either way.
    TackTool::handPlacement(0.1f, 0.2f, 0.4f, 0.8f, false, at);
    TackTool::handPlacement(0.1f, 0.2f, 0.4f, 0.8f, true, mirrored);
    EXPECT_NEAR(at[0], 0.12f, 1e-6);
    EXPECT_NEAR(mirrored[0], 0.48f, 1e-6);
    EXPECT_NEAR(at[1], 0.8f, 1e-6);
    EXPECT_EQ(at[1], mirrored[1]);
    // The icon draws the hand there, and on the far side when hands are
    // mirrored.
    TackTool tack(0, 0, kRed, 1, false, false);
    // Averages the x of what the icon draws, leaving out the bitmap text, which would pull the
    // mean towards the label. A fatal ASSERT cannot be used in a lambda that returns a value, so
    // the division has to cope with n = 0 itself.
    auto meanHandX = [&] {
        double sum = 0;
        int n = 0;
        for (const auto& r : captureFeedback([&] { tack.drawIcon(0.1f, 0.2f, 0.4f, 0.8f); }))
            if (r.token != GL_BITMAP_TOKEN)
                for (const auto& v : r.vertices) {
                    sum += v.x;
                    n++;
                }
        EXPECT_GT(n, 10);
        return n ? sum / n : 0.0;
    };
    const double nearSide = meanHandX();
    expectDrawingConventions("TackTool::drawIcon");
    // A global that outlives the test, so it is put back before the results are checked.
    mirrorHands = true;
    const double farSide = meanHandX();
    mirrorHands = false;
    // 0.3 is the middle of the cell: 0.1 + 0.4 / 2.
    EXPECT_LT(nearSide, 0.3);
    EXPECT_GT(farSide, 0.3);
}

// The labels of the tool cells stay inside their cells (two units square,
// as the tile edit and art edit screens lay them out): "Scissors" and
// "Poly Line" ran into the next cell.
TEST_F(ShapeDrawing, TheIconLabelsStayInsideTheirCells) {
    const float u = view_cm_scale, x = view_left + 2 * u, y = view_top + 2 * u, w = 2 * u;
    ScissorsTool scissors(0, 0, kRed, 1, false, false);
    TackTool sharp(0, 0, kRed, 1, false, false);
    CurvedTackTool curved(0, 0, kRed, 1, false, false);
    polyLineTool poly(0, 0, kRed, 1, false, false);
    const struct {
        const char* label;
        CDrawTool* tool;
    } cells[] = {{"Scissors", &scissors}, {"Sharp", &sharp}, {"Curved", &curved}, {"Poly Line", &poly}};
    for (const auto& c : cells) {
        // A new recorder for each icon keeps the runs of the previous one out, so exactly one run
        // is expected.
        TextRunRecorder texts;
        c.tool->drawIcon(x, y, w, w);
        glFinish();
        ASSERT_EQ(texts.runs().size(), 1u) << c.label;
        const TextRun& t = texts.runs()[0];
        EXPECT_EQ(t.text, c.label);
        int x0, y0, x1, y1;
        worldToPixel(x, y, &x0, &y0);
        worldToPixel(x + w, y + w, &x1, &y1);
        // Only the horizontal extent is compared; min and max make the check independent of which
        // corner has the smaller pixel x.
        EXPECT_GE(t.box.x0, std::min(x0, x1)) << c.label;
        EXPECT_LE(t.box.x1, std::max(x0, x1)) << c.label << " runs past its cell's right edge";
    }
    expectDrawingConventions("tool icon labels");
}
