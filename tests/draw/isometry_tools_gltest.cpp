// Drawing of the isometry tools: the figures, the handles and the rotation
// dial, checked in feedback mode and by their pixels.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/CIsometryTool.h"
#include "base/CRectF.h"
#include "support/GLTestWindow.h"

using namespace testing_support;

namespace {

// The larger vertical limit goes in as the second argument and the smaller as the fourth, so the
// rectangle has the same orientation whichever way the view runs.
CRectF viewRect() {
    return CRectF(view_left, std::max(view_top, view_bottom), view_right, std::min(view_top, view_bottom));
}

// Drawing order is kept, and the tests depend on it: they index the first lines and compare
// neighbouring ones.
std::vector<FeedbackRecord> linesOf(const std::vector<FeedbackRecord>& records) {
    std::vector<FeedbackRecord> out;
    for (const auto& r : records)
        if (r.isLine()) out.push_back(r);
    return out;
}

// An empty capture also counts as finite, so callers that expect a drawing must check for records
// separately. Colours are not looked at.
bool allFinite(const std::vector<FeedbackRecord>& records) {
    for (const auto& r : records)
        for (const auto& v : r.vertices)
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}

// The distinct white polygon corners on the circle of radius r about (x, y):
// the corners of a handle disc (the polygon may arrive as triangles).
int whitePolygonVertices(const std::vector<FeedbackRecord>& records, float x, float y, float r) {
    // Neighbouring triangles repeat their shared corners. Rounding window positions to eighths
    // makes such repeats equal, so the set counts a corner once.
    std::set<std::pair<long, long>> corners;
    for (const auto& rec : records) {
        if (rec.token != GL_POLYGON_TOKEN) continue;
        // The radius test leaves out a white vertex at the disc's centre, which a fan of triangles
        // might bring along.
        for (const auto& v : rec.vertices)
            if (v.r == 1 && v.g == 1 && v.b == 1 && std::fabs(std::hypot(v.x - x, v.y - y) - r) < 1e-4)
                corners.insert({std::lround(v.px * 8), std::lround(v.py * 8)});
    }
    return static_cast<int>(corners.size());
}

void expectNear(const FeedbackVertex& v, float x, float y, const char* what) {
    EXPECT_NEAR(v.x, x, 3e-5) << what;
    EXPECT_NEAR(v.y, y, 3e-5) << what;
}

TilePoint handle(const CIsometryTool& tool, int i) {
    TilePoint p;
    tool.getHandlePoint(i, p);
    return p;
}

}  // namespace

class IsometryToolDrawing : public GLTest {};

TEST_F(IsometryToolDrawing, HandleDiscIsWhiteWithABlackOutline) {
    const float r = view_cm_scale / 5;
    auto records = captureFeedback([&] { CIsometryTool::drawHandleDisc(0.5f, 0.5f); });
    EXPECT_EQ(countLines(records), 16);
    // A regular 16-gon is 16 triangles of area r * r / 2 * sin(360 / 16 degrees), which gives the
    // factor 8.
    EXPECT_NEAR(polygonArea(records), 8 * r * r * std::sin(2 * M_PI / 16), 1e-6);
    expectDrawingConventions("handle disc");

    CIsometryTool::drawHandleDisc(0.5f, 0.5f);
    readBack();
    EXPECT_EQ(worldPixel(0.5f, 0.5f), kWhite);
    int px, py;
    worldToPixel(0.5f, 0.5f, &px, &py);
    // Along a row from the centre: white, then the black rim, then the background.
    bool sawBlack = false;
    for (int dx = 0; dx < 20; dx++)
        if (pixel(px + dx, py) == kBlack) sawBlack = true;
    EXPECT_TRUE(sawBlack);
}

TEST_F(IsometryToolDrawing, PlainToolIsALineThroughBothHandles) {
    CIsometryTool plain(0.4f, 0.5f);
    // Both handles still lie at (0.4, 0.5) here. The pick takes handle 1, so the drag below moves
    // that one and handle 0 stays.
    plain.pickHandle(0.4f, 0.5f);
    const float bounds[4] = {0, 0, 1, 1};
    plain.dragHandle(0.6f, 0.4f, bounds);
    auto records = captureFeedback([&] { plain.draw(viewRect(), 1, false); });
    auto lines = linesOf(records);
    ASSERT_GE(lines.size(), 2u);
    expectNear(lines[0].vertices[0], 0.6f, 0.4f, "from handle 1");
    expectNear(lines[0].vertices[1], 0.4f, 0.5f, "through handle 0");
    // The line goes on past handle 0 by the handles' distance: 2 * 0.4 - 0.6 = 0.2 and 2 * 0.5 -
    // 0.4 = 0.6.
    expectNear(lines[1].vertices[1], 0.2f, 0.6f, "to 2 p0 - p1");
    EXPECT_EQ(whitePolygonVertices(records, 0.4f, 0.5f, view_cm_scale / 5), 16) << "handle 0 disc";
    EXPECT_EQ(whitePolygonVertices(records, 0.6f, 0.4f, view_cm_scale / 5), 16) << "handle 1 disc";
    expectDrawingConventions("plain tool");
}

// Each tool is drawn at the start, middle and end of its animation, with and without highlight.
// The translation with coincident handles is the case with no direction, where a division by the
// length would give NaN.
TEST_F(IsometryToolDrawing, EveryToolDrawsFiniteGeometryAndKeepsTheConventions) {
    struct Case {
        const char* name;
        std::unique_ptr<CIsometryTool> tool;
    };
    Case cases[] = {
        {"translation with coincident handles", std::make_unique<CIsometryToolTranslation>(0.5f, 0.5f)},
        {"mirror", std::make_unique<CIsometryToolReflect>(0.3f, 0.5f, 30, false)},
        {"locked mirror", std::make_unique<CIsometryToolReflect>(0.3f, 0.5f, -45, true)},
        {"glide", std::make_unique<CIsometryToolGlide>(0.3f, 0.5f, 0, false)},
        {"rotation", std::make_unique<CIsometryToolRotate>(0.5f, 0.5f, 90, false)},
        {"rotate special", std::make_unique<CIsometryToolRotateSpecial>(0.5f, 0.5f, 45, false)},
    };
    // The loop takes a reference because a Case owns its tool through a unique_ptr and cannot be
    // copied.
    for (Case& c : cases) {
        for (float t : {0.0f, 0.5f, 1.0f}) {
            for (bool highlight : {false, true}) {
                auto records = captureFeedback([&] { c.tool->draw(viewRect(), t, highlight); });
                // allFinite() would pass on no records at all, so this has to be checked first.
                EXPECT_FALSE(records.empty()) << c.name;
                EXPECT_TRUE(allFinite(records)) << c.name << " at t = " << t;
                expectDrawingConventions(c.name);
            }
        }
    }
    // A translation at its first animation frame shows no arrow yet, and a
    // drawn one ends in a head at the fraction.
    CIsometryToolTranslation translation(0, 0);
    // The grab point becomes the tail and setHandles() places the head, giving a vector from x =
    // 0.2 to 0.8. At t = 0.5 the arrow tip is due at 0.2 + 0.5 * 0.6 = 0.5.
    translation.setGrabPoint(0.2f, 0.5f);
    translation.setHandles(0.8f, 0.5f);
    auto start = captureFeedback([&] { translation.draw(viewRect(), 0, false); });
    EXPECT_TRUE(allFinite(start));
    auto half = captureFeedback([&] { translation.draw(viewRect(), 0.5f, false); });
    bool headAtHalf = false;
    for (const auto& r : half)
        if (r.token == GL_POLYGON_TOKEN)
            for (const auto& v : r.vertices)
                if (std::fabs(v.x - 0.5f) < 1e-5 && std::fabs(v.y - 0.5f) < 1e-5) headAtHalf = true;
    EXPECT_TRUE(headAtHalf);
}

TEST_F(IsometryToolDrawing, MirrorLineCrossesTheWholeView) {
    const CRectF view = viewRect();
    CIsometryToolReflect mirror(0.3f, 0.5f, 0, false);
    auto records = captureFeedback([&] { mirror.draw(view, 1, false); });
    // These start values lie far outside the view on the wrong sides, so if no vertex lies on y =
    // 0.5 both checks below fail.
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& r : linesOf(records))
        for (const auto& v : r.vertices)
            if (std::fabs(v.y - 0.5f) < 1e-5) {
                lowest = std::min(lowest, v.x);
                highest = std::max(highest, v.x);
            }
    // Handles lie only 5 cm apart at most here, so reaching both view edges shows that the line is
    // drawn beyond them.
    EXPECT_LE(lowest, view.left);
    EXPECT_GE(highest, view.right);
    EXPECT_EQ(whitePolygonVertices(records, 0.3f, 0.5f, view_cm_scale / 5), 16);

    CIsometryToolReflect locked(0.3f, 0.5f, 0, true);
    auto hidden = captureFeedback([&] { locked.draw(view, 1, false); });
    EXPECT_EQ(whitePolygonVertices(hidden, 0.3f, 0.5f, view_cm_scale / 5), 0) << "locked: no handles";
}

TEST_F(IsometryToolDrawing, RotationDialPlacesItsArmAndShowsTheAngle) {
    // The arm is 2.5 cm long at the current view scale. A start angle of 90 is stored as 270
    // degrees, so the arm end lies straight below the centre.
    const float s = view_cm_scale, arm = 2.5f * s;
    CIsometryToolRotate rotate(0.5f, 0.5f, 90, false);  // 270 degrees
    rotate.setLabelNumber(7);
    auto records = captureFeedback([&] { rotate.draw(viewRect(), 1, false); });
    expectDrawingConventions("rotation");
    const TilePoint p1 = handle(rotate, 1);
    EXPECT_NEAR(p1.h, 0.5f, 1e-6);
    EXPECT_NEAR(p1.v, 0.5f - arm, 1e-6);

    // "90" in Times Roman 24 and the label "7".
    int bitmaps = 0;
    for (const auto& r : records)
        if (r.token == GL_BITMAP_TOKEN) bitmaps++;
    // Each character arrives as one bitmap record: 9, 0 and 7.
    EXPECT_EQ(bitmaps, 3);

    // The arm: a strip from the reference direction through the centre to E.
    bool armSeen = false;
    const auto lines = linesOf(records);
    // Writing i + 1 < size() instead of i < size() - 1 matters when there are no lines, because
    // size() is unsigned and would wrap round.
    for (size_t i = 0; i + 1 < lines.size(); i++) {
        const auto& a = lines[i].vertices;
        const auto& b = lines[i + 1].vertices;
        // The strip is two lines in a row: the first runs from the reference end at x = 0.5 + arm
        // to the centre, the second ends at handle 1.
        if (std::fabs(a[0].x - (0.5f + arm)) < 1e-5 && std::fabs(a[1].x - 0.5f) < 1e-5 &&
            std::fabs(b[1].x - p1.h) < 1e-5 && std::fabs(b[1].y - p1.v) < 1e-5)
            armSeen = true;
    }
    EXPECT_TRUE(armSeen);

    // 24 ticks about the centre at 0.9 of the arm.
    int ticks = 0;
    for (const auto& r : lines) {
        const float r0 = std::hypot(r.vertices[0].x - 0.5f, r.vertices[0].y - 0.5f);
        const float r1 = std::hypot(r.vertices[1].x - 0.5f, r.vertices[1].y - 0.5f);
        // A tick is radial, so its ends have different radii and their mean lies on the tick
        // circle. The second condition leaves out chords of a circle, whose two ends are equally
        // far from the centre.
        if (std::fabs((r0 + r1) / 2 - 0.9f * arm) < 1e-5 && std::fabs(r1 - r0) > 1e-4) ticks++;
    }
    // One tick every 15 degrees makes 360 / 15 = 24.
    EXPECT_EQ(ticks, 24);

    // The translucent light green disc over white.
    rotate.draw(viewRect(), 1, false);
    readBack();
    // The sample at 100 degrees falls between the ticks at 90 and 105. Being tinted at 1.05 of the
    // arm and white at 1.2 places the rim of the disc between those radii.
    const double a = 100 * M_PI / 180;
    const RGB tint = worldPixel(0.5f + 1.05f * arm * (float)std::cos(a), 0.5f + 1.05f * arm * (float)std::sin(a));
    // A channel of 0.7 at 40 percent over white gives 153 + 71.4 = 224.4. Green is full in both
    // layers and stays 255.
    EXPECT_NEAR(tint.r, 0.6 * 255 + 0.4 * 0.7 * 255, 2);
    EXPECT_EQ(tint.g, 255);
    EXPECT_NEAR(tint.b, 0.6 * 255 + 0.4 * 0.7 * 255, 2);
    EXPECT_EQ(worldPixel(0.5f + 1.2f * arm, 0.5f), kWhite) << "outside the disc";
}

TEST_F(IsometryToolDrawing, FlipSwitchMovesAboveTheCentreAndShowsItsCross) {
    const float s = view_cm_scale;
    CIsometryToolRotateSpecial special(0.5f, 0.5f, 0, false);
    // Drawing moves handle 2 to its place above the centre, so the capture has to come before the
    // handle is read.
    auto plain = captureFeedback([&] { special.draw(viewRect(), 1, false); });
    const TilePoint p2 = handle(special, 2);
    EXPECT_NEAR(p2.h, 0.5f, 1e-6);
    EXPECT_NEAR(p2.v, 0.5f + 2 * s, 1e-6);
    // Picking the switch where it is drawn now toggles the flip.
    ASSERT_TRUE(special.pickHandle(p2.h, p2.v));
    ASSERT_TRUE(special.isFlippedOverY());
    auto crossed = captureFeedback([&] { special.draw(viewRect(), 1, false); });
    // The flipped switch adds just the two strokes of the cross, whose four ends lie s / 4 from
    // its centre in both x and y.
    EXPECT_EQ(countLines(crossed), countLines(plain) + 2);
    int crossEnds = 0;
    for (const auto& r : linesOf(crossed))
        for (const auto& v : r.vertices)
            if (std::fabs(std::fabs(v.x - p2.h) - s / 4) < 1e-5 && std::fabs(std::fabs(v.y - p2.v) - s / 4) < 1e-5)
                crossEnds++;
    EXPECT_EQ(crossEnds, 4);
    expectDrawingConventions("rotate special");
}

TEST_F(IsometryToolDrawing, TickCircleCrossAndRotationHead) {
    auto ticks = captureFeedback([] { CIsometryTool::drawTickCircle(0.5f, 0.5f, 0.2f, 0.04f, 15); });
    ASSERT_EQ(countLines(ticks), 24);
    for (size_t i = 0; i < ticks.size(); i++) {
        const auto& v = ticks[i].vertices;
        const float length = std::hypot(v[1].x - v[0].x, v[1].y - v[0].y);
        // Tick i stands at 15 i degrees. Multiples of 45, such as i = 3, have the full length 0.04
        // and the rest half of it.
        EXPECT_NEAR(length, (i * 15) % 45 == 0 ? 0.04f : 0.02f, 1e-5) << "tick " << i;
    }
    expectDrawingConventions("tick circle");
    // A step of 0 degrees describes no ticks, and nothing may be drawn for it.
    EXPECT_TRUE(captureFeedback([] { CIsometryTool::drawTickCircle(0.5f, 0.5f, 0.2f, 0.04f, 0); }).empty());

    auto cross = captureFeedback([] { CIsometryTool::drawDiagonalCross(0.5f, 0.5f, 0.1f); });
    ASSERT_EQ(countLines(cross), 2);
    expectNear(cross[0].vertices[0], 0.6f, 0.6f, "first stroke");
    expectNear(cross[1].vertices[1], 0.6f, 0.4f, "second stroke");

    // The open head: barbs at -20 and +40 degrees from the way back, or -40
    // and +20 when the tool turns counter-clockwise.
    CIsometryToolRotate rotate(0.5f, 0.5f, 0, false);
    auto head = captureFeedback([&] { rotate.drawRotationArrowHead(0.3f, 0.5f, 0.5f, 0.5f); });
    ASSERT_EQ(countLines(head), 2);
    const float h = view_cm_scale / 2;
    // The arrow runs along +x, so the way back points to 180 degrees. This clockwise tool puts its
    // barbs at 160 and 220 degrees, each half a centimetre long.
    const double a1 = (180 - 20) * M_PI / 180, a2 = (180 + 40) * M_PI / 180;
    expectNear(head[0].vertices[0], 0.5f + h * (float)std::cos(a1), 0.5f + h * (float)std::sin(a1), "barb 1");
    expectNear(head[1].vertices[1], 0.5f + h * (float)std::cos(a2), 0.5f + h * (float)std::sin(a2), "barb 2");
}
