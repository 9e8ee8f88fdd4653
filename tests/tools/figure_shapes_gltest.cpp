// The figure, oval and closed shape tools as OpenGL draws them: the eye
// looking along its drag, the pinwheel blade's shading, the level bars, the
// fill-and-stroke oval's replay, the rectangle's serpentine replay, the
// closed polygon's fill, and shapes of no size drawn without a fault.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "draw/CTileTriangulation.h"
#include "support/GLTestWindow.h"
#include "tools/ClosedShapeTools.h"
#include "tools/FigureHelpers.h"
#include "tools/FigureTools.h"
#include "tools/OvalTools.h"
#include "tools/ToolFactory.h"

using namespace testing_support;

namespace {

const float kBlackRGB[3] = {0, 0, 0};
const float kRed[3] = {1, 0, 0};
const RGB kRedPixel{255, 0, 0};

class FigureShapes : public GLTest {};

bool allFinite(const std::vector<FeedbackRecord>& records) {
    for (const auto& r : records)
        for (const auto& v : r.vertices)
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}

}  // namespace

TEST_F(FigureShapes, EyeLooksAlongItsDrag) {
    struct Case {
        const char* name;
        float x2, y2;
        float lookX, lookY;  // where the pupil is, from the eye's centre
        double turning;      // the phase while animated, or -1
    };
    // A 0.2 box: the pupil sits 0.04 from the centre, radius 0.054.
    const Case cases[] = {
        {"right", 0.5f, 0.3f, 1, 0, -1},
        {"left", 0.1f, 0.3f, -1, 0, -1},
        {"down", 0.3f, 0.1f, 0, -1, -1},
        {"right, turned half round", 0.5f, 0.3f, -1, 0, 0.5},
        {"right, turned a quarter", 0.5f, 0.3f, 0, 1, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window().clearToWhite();
        eyeBallTool eye(0.3f, 0.3f, kRed, 1, false, false);
        eye.setP2(c.x2, c.y2);
        if (c.turning >= 0) {
            eye.startAnimation();
            eye.m_phase = c.turning;
        }
        eye.draw(false);
        readBack();
        float x1, y1, w, h;
        eye.rectFromDrag(x1, y1, w, h);
        const float ex = x1 + w / 2, ey = y1 + h / 2;
        EXPECT_EQ(worldPixel(ex + 0.08f * c.lookX, ey + 0.08f * c.lookY), kRedPixel);
        EXPECT_EQ(worldPixel(ex - 0.07f * c.lookX, ey - 0.07f * c.lookY), kWhite);
    }
    expectDrawingConventions("eyeBallTool::draw");
}

TEST_F(FigureShapes, PinwheelBladeShadesFromWhiteToTheToolColour) {
    n4FoldTool wheel(0.5f, 0.5f, kRed, 1, false, false);
    wheel.setP2(0.8f, 0.5f);
    const auto records = captureFeedback([&] { wheel.draw(false); });
    // Colour follows the step along the blade: the hub's first point is
    // white, and only the tip's last point has the tool colour (the outer
    // edge bulges beyond the tip's radius on the way).
    int hub = 0, tip = 0;
    for (const auto& r : records)
        for (const auto& v : r.vertices) {
            const float radius = std::hypot(v.x - 0.5f, v.y - 0.5f);
            if (radius < 0.1001f) {
                hub++;
                EXPECT_NEAR(v.g, 1, 1e-3) << "white at the hub";
                EXPECT_NEAR(v.b, 1, 1e-3);
            }
            if (v.g < 1e-3f) {
                tip++;
                EXPECT_NEAR(v.r, 1, 1e-3);
                EXPECT_NEAR(radius, 0.3f, 1e-4) << "red at the tip";
            }
        }
    EXPECT_GE(hub, 4);
    EXPECT_GE(tip, 4);
    wheel.draw(false);
    readBack();
    // Reddening towards the tips, whitish at the hub.
    int reddish = 0;
    for (int a = 0; a < 360; a += 3)
        for (float r : {0.26f, 0.28f, 0.3f}) {
            const RGB p = worldPixel(0.5f + r * (float)std::cos(a * M_PI / 180), 0.5f + r * (float)std::sin(a * M_PI / 180));
            if (p.r > 200 && p.g < 100 && p.b < 100) reddish++;
        }
    EXPECT_GT(reddish, 0);
    expectDrawingConventions("nFoldTool::draw");
    // Straight above its centre it has no radius: nothing shows.
    n4FoldTool flat(0.5f, 0.5f, kRed, 1, false, false);
    flat.setP2(0.5f, 0.9f);
    EXPECT_EQ(polygonArea(captureFeedback([&] { flat.draw(false); })), 0);
}

TEST_F(FigureShapes, LevelBarsColourFromTheFarSide) {
    struct Case {
        float level;
        int coloured;
    };
    for (const Case& c : {Case{0.6f, 12}, Case{1.0f, 20}, Case{0, 0}}) {
        powerRectsTool bars(0.1f, 0.1f, kRed, 1, false, false);
        bars.setP2(0.9f, 0.2f);
        bars.setLevel(c.level);
        const auto records = captureFeedback([&] { bars.drawShape(); });
        float nearest = 1e9;
        int redQuads = 0;
        for (const auto& r : records) {
            if (r.isLine() || r.vertices.empty() || r.vertices[0].r < 0.5f) continue;
            float x = 0;
            for (const auto& v : r.vertices) x = std::max(x, v.x);
            nearest = std::min(nearest, x);
            redQuads++;
        }
        // Quads may arrive as two triangles each.
        EXPECT_TRUE(redQuads == c.coloured || redQuads == 2 * c.coloured) << c.level << ": " << redQuads;
        if (c.coloured > 0) {
            EXPECT_NEAR(nearest, 0.9f - (c.coloured - 1) * 0.8f * 4 / 79, 1e-4);
        }
    }
    // The laser picture's gauge comes with its first draw.
    CLaserTool laser(kRed, CLaserTool::NoPicture{});
    laser.setP2(0.4f, 0.3f);
    EXPECT_FALSE(laser.setPowerLevel(0.5f));
    laser.draw(false);
    ASSERT_NE(laser.getGauge(), nullptr);
    EXPECT_TRUE(laser.setPowerLevel(1.5f));
    EXPECT_FLOAT_EQ(laser.getGauge()->getLevel(), 1.0f);
    expectDrawingConventions("CLaserTool::draw");
}

TEST_F(FigureShapes, FilledOvalReplayOutlinesFirstThenFansOut) {
    OvalFillStrokePolyTool oval(0.2f, 0.2f, true, true, kBlackRGB, kRed, 1, false, false);
    oval.setP2(0.6f, 0.4f);
    float end[2] = {-1, -1};
    // At a quarter the outline is whole and no fill is drawn.
    const auto quarter = captureFeedback([&] { oval.drawPartial(0.25f, end); });
    EXPECT_EQ(countLines(quarter), 40);
    EXPECT_EQ(polygonArea(quarter), 0);
    // At the end the fan covers the ellipse and the pen is the last spiral
    // point; past the end nothing reads beyond the spiral.
    const std::vector<TilePoint> spiral = OvalFillStrokePolyTool::makeSpiralInEllipse(0.2f, 0.2f, 0.6f, 0.4f, 13);
    ASSERT_EQ(spiral.size(), 520u);
    int fullCount = 0;
    for (float t : {1.0f, 1.3f}) {
        SCOPED_TRACE(t);
        window().clearToWhite();
        oval.drawPartial(t, end);
        EXPECT_NEAR(end[0], spiral.back().h, 1e-6);
        EXPECT_NEAR(end[1], spiral.back().v, 1e-6);
        readBack();
        for (int a = 20; a < 360; a += 20)
            for (float f : {0.1f, 0.5f, 0.9f})
                EXPECT_EQ(worldPixel(0.4f + f * 0.2f * (float)std::cos(a * M_PI / 180),
                                     0.3f + f * 0.1f * (float)std::sin(a * M_PI / 180)),
                          kRedPixel)
                    << a << " " << f;
        fullCount = window().countPixels(kRedPixel);
    }
    // Half way the fan is smaller.
    window().clearToWhite();
    oval.drawPartial(0.625f, end);
    readBack();
    EXPECT_LT(window().countPixels(kRedPixel), fullCount * 0.7);
    expectDrawingConventions("OvalFillStrokePolyTool::drawPartial");
}

TEST_F(FigureShapes, RectangleSerpentineFillsHalfItsCellsHalfWay) {
    strokeFillRectTool rect(0.2f, 0.2f, true, true, kBlackRGB, kRed, 1, false, false);
    rect.setP2(0.3f, 0.25f);
    rect.drawPartial(0.625f, nullptr);
    readBack();
    // Five of ten columns: the left half is red, the right half white.
    for (float x : {0.205f, 0.225f, 0.245f}) EXPECT_EQ(worldPixel(x, 0.225f), kRedPixel) << x;
    for (float x : {0.255f, 0.275f, 0.295f}) EXPECT_EQ(worldPixel(x, 0.225f), kWhite) << x;
    expectDrawingConventions("strokeFillRectTool::drawPartial");

    // The first column grows from the top down, the second from the bottom up.
    struct Case {
        int m;
        float leadX, leadY;
    };
    const float cw = 0.01f, rh = 0.01f;
    for (const Case& c : {Case{3, 0.2f + cw / 2, 0.25f - 3 * rh}, Case{8, 0.2f + 1.5f * cw, 0.2f + 3 * rh},
                          Case{10, 0.2f + 1.5f * cw, 0.25f}, Case{5, 0.2f + cw / 2, 0.2f}}) {
        float lead[2];
        const auto cells = captureFeedback([&] { drawSerpentineFill(5, 10, 0.2f, 0.2f, 0.1f, 0.05f, c.m, lead); });
        EXPECT_NEAR(polygonArea(cells), c.m * cw * rh, 1e-6) << c.m;
        EXPECT_NEAR(lead[0], c.leadX, 1e-6) << c.m;
        EXPECT_NEAR(lead[1], c.leadY, 1e-6) << c.m;
    }
    glColor3f(0, 0, 0);
}

TEST_F(FigureShapes, ClosedPolygonFillWithoutItsDuplicateAndRefusedPolygons) {
    closedPolyStrokeFillTool square(0, 0, true, true, kBlackRGB, kRed, 1, false, false);
    const TilePoint corners[6] = {{0.2f, 0.2f}, {0.4f, 0.2f}, {0.4f, 0.4f}, {0.3f, 0.3f}, {0.2f, 0.4f}, {0.2f, 0.2f}};
    square.setPointsAndFlags(6, true, corners, nullptr);
    const double area = polygonArea(captureFeedback([&] { square.draw(false); }));
    EXPECT_NEAR(area, 0.04 - 0.01, 1e-5);
    ASSERT_NE(square.getTriangulation(), nullptr);
    EXPECT_EQ(square.getTriangulation()->getNumberOfPoints(), 5);
    // Kept until the path changes.
    const CTileTriangulation* kept = square.getTriangulation();
    square.draw(false);
    EXPECT_EQ(square.getTriangulation(), kept);

    // A bow tie and a repeated point: the triangulation refuses them, the
    // tessellator fills them.
    const TilePoint bowTie[4] = {{0.1f, 0.1f}, {0.3f, 0.3f}, {0.3f, 0.1f}, {0.1f, 0.3f}};
    const TilePoint repeated[6] = {{0.1f, 0.1f}, {0.3f, 0.1f}, {0.3f, 0.1f}, {0.3f, 0.3f}, {0.2f, 0.35f}, {0.1f, 0.3f}};
    for (const auto& shape : {std::vector<TilePoint>(bowTie, bowTie + 4), std::vector<TilePoint>(repeated, repeated + 6)}) {
        closedPolyStrokeFillTool poly(0, 0, true, true, kBlackRGB, kRed, 1, false, false);
        poly.setPointsAndFlags((int)shape.size(), true, shape.data(), nullptr);
        const auto drawn = captureFeedback([&] { poly.draw(false); });
        EXPECT_GT(polygonArea(drawn), 0.01);
        EXPECT_NE(poly.getTessellatedFill(), nullptr);
    }

    // A long path is triangulated whole.
    std::vector<TilePoint> ring(800);
    for (int i = 0; i < 800; i++)
        ring[i] = TilePoint{0.5f + 0.2f * (float)std::cos(i * 2 * M_PI / 800), 0.5f + 0.2f * (float)std::sin(i * 2 * M_PI / 800)};
    closedPolyStrokeFillTool round(0, 0, false, true, kBlackRGB, kRed, 1, false, false);
    round.setPointsAndFlags(800, true, ring.data(), nullptr);
    EXPECT_NEAR(polygonArea(captureFeedback([&] { round.draw(false); })), M_PI * 0.04, 0.001);
    ASSERT_NE(round.getTriangulation(), nullptr);
    EXPECT_EQ(round.getTriangulation()->getNumberOfPoints(), 800);
    expectDrawingConventions("closedPolyStrokeFillTool::draw");
}

TEST_F(FigureShapes, ShapesOfNoSizeDrawWithoutFault) {
    // A click without a drag: every tool the factory makes for these types,
    // drawn and replayed with both points the same.
    const int types[] = {kSpiralToolType, kN2FoldToolType, kN3FoldToolType, kN4FoldToolType,
                         kN6FoldToolType, kEyeBallToolType, kColorHexToolType, kPowerRectsToolType,
                         kPlaceHolderToolType, kOvalPolyToolType, kClosedPolyStrokeFillToolType,
                         kOvalFillStrokePolyToolType, kStrokeFillRectToolType,
                         kMirrorSpecialPolyToolType, kOvalSpecialPolyToolType,
                         kStrokeFillRoundedRectToolType, kStrokeDoveTailRectToolType};
    for (int type : types) {
        SCOPED_TRACE(type);
        std::unique_ptr<CDrawTool> tool(createToolByType(type, 0.4f, 0.4f, kRed, 1, false, false));
        ASSERT_TRUE(tool);
        tool->dragTo(0.4f, 0.4f);
        EXPECT_TRUE(allFinite(captureFeedback([&] { tool->draw(false); })));
        float end[2] = {0, 0};
        EXPECT_TRUE(allFinite(captureFeedback([&] { tool->drawPartial(1.0f, end); })));
        EXPECT_TRUE(std::isfinite(end[0]) && std::isfinite(end[1]));
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    }
    laserHotSpotTool spot(0.4f, 0.4f, kRed, 1, false, false);
    EXPECT_TRUE(allFinite(captureFeedback([&] { spot.draw(false); })));
    expectDrawingConventions("figures of no size");
}

TEST_F(FigureShapes, RegularPolygonSidesAreHeldToThreeTo360) {
    struct Case {
        int sides, vertices;
    };
    for (const Case& c : {Case{0, 3}, Case{-4, 3}, Case{6, 6}, Case{360, 360}, Case{1000, 360}}) {
        const auto records = captureFeedback([&] { drawRegularPolygon(0.5f, 0.5f, 0.1f, c.sides, 0, false); });
        EXPECT_EQ(countLines(records), c.vertices) << c.sides;
        EXPECT_EQ(countLines(captureFeedback([&] { drawCircle(0.5f, 0.5f, 0.1f, c.sides, false); })), c.vertices);
    }
    EXPECT_NEAR(polygonArea(captureFeedback([] { drawRegularPolygon(0.5f, 0.5f, 0.1f, 4, 45, true); })), 0.02, 1e-5);
}

TEST_F(FigureShapes, IconsDrawInsideTheirBoxes) {
    const int types[] = {kSpiralToolType, kN4FoldToolType, kEyeBallToolType, kColorHexToolType,
                         kPlaceHolderToolType, kOvalFillStrokePolyToolType, kStrokeFillRectToolType};
    for (int type : types) {
        SCOPED_TRACE(type);
        std::unique_ptr<CDrawTool> tool(createToolByType(type, 0, 0, kRed, 1, false, false));
        const auto records = captureFeedback([&] { tool->drawIcon(0.2f, 0.2f, 0.3f, 0.3f); });
        EXPECT_GT(records.size(), 0u);
        for (const auto& r : records)
            for (const auto& v : r.vertices) {
                EXPECT_GE(v.x, 0.199f);
                EXPECT_LE(v.x, 0.501f);
            }
    }
    expectDrawingConventions("icons");
}
