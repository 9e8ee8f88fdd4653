// The line, rectangle and circle tools without a window: the rectangle of a
// drag, the line's constraint and grabs, the ellipse points, the SVG
// fragments, the edges they add and the replay speed of the filled rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/ViewMapping.h"
#include "geometry/CEdgesList.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/ShapeTools.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"

using tool_tests::writeToString;

namespace {

// Checks the arithmetic behind the tools without drawing anything. A test typically builds a tool
// at its first corner, directly or by type id through createToolByType, sets the second corner
// with setP2 or dragTo, and then asks for something derived from the two: a rectangle, a
// constrained end, a hit index, SVG text, edges or a sweep path. Expected values are worked out by
// hand and mostly stand in case tables. Tests that pick points hold a ScaleGuard for their whole
// length, because the scale is a global shared with other tests.
const float kRed[3] = {1, 0, 0};
// Matrices are written row by row with the translation in the third column.
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The pick tolerances follow view_cm_scale; tests pin it.
class ScaleGuard {
public:
    // The destructor puts the old scale back, also when a failed ASSERT leaves the test early.
    explicit ScaleGuard(float s) : m_saved(view_cm_scale) { view_cm_scale = s; }
    ~ScaleGuard() { view_cm_scale = m_saved; }

private:
    float m_saved;
};

// Edges are kept sorted, x0 <= x1 and y0 <= y1, so the direction of the drag is lost here.
struct Box {
    float x0, x1, y0, y1;
};

// rectFromDrag as min and max edges.
Box dragBox(const CDrawTool& t) {
    // w and h carry the direction of the drag, so either end can be the smaller one. With y = 0
    // and h = -0.3 the box gets y0 = -0.3 and y1 = 0.
    float x, y, w, h;
    t.rectFromDrag(x, y, w, h);
    return Box{std::min(x, x + w), std::max(x, x + w), std::min(y, y + h), std::max(y, y + h)};
}

}  // namespace

TEST(RectFromDrag, ConstraintAspectAndCentreAsTheyCombine) {
    struct Case {
        const char* name;
        float p1[2], p2[2];
        bool constrain, fromCentre;
        float aspect;
        Box want;
        bool signedDown;  // h comes out negative from the corner
    };
    // The aspect is height over width, and -1 leaves it out. From the centre the drag gives half
    // sizes: (0.1, 0.05) with aspect 2 becomes 0.1 by 0.2, so y runs from 0.3 to 0.7. From a
    // corner, a width of 0.3 with aspect 2 gives a height of 0.6, downwards because the drag went
    // down. The last two cases fix which setting wins when both are on, and the order differs
    // between centre and corner.
    const Case cases[] = {
        {"free corner drag keeps its signs", {0.2f, 0.2f}, {0.1f, 0.5f}, false, false, -1,
         {0.1f, 0.2f, 0.2f, 0.5f}, false},
        {"constrained corner drag is a square", {0, 0}, {0.3f, -0.1f}, true, false, -1,
         {0, 0.3f, -0.3f, 0}, true},
        {"from centre", {0.5f, 0.5f}, {0.6f, 0.55f}, false, true, -1, {0.4f, 0.6f, 0.45f, 0.55f},
         false},
        {"from centre with aspect 2", {0.5f, 0.5f}, {0.6f, 0.55f}, false, true, 2,
         {0.4f, 0.6f, 0.3f, 0.7f}, false},
        {"from centre the constraint wins over the aspect", {0.5f, 0.5f}, {0.6f, 0.55f}, true,
         true, 2, {0.4f, 0.6f, 0.4f, 0.6f}, false},
        {"from a corner the aspect wins over the constraint", {0, 0}, {0.3f, -0.1f}, true, false,
         2, {0, 0.3f, -0.6f, 0}, true},
    };
    for (const Case& c : cases) {
        wireRectTool t(c.p1[0], c.p1[1], kRed, 1, c.constrain, c.fromCentre);
        t.setP2(c.p2[0], c.p2[1]);
        t.m_aspect = c.aspect;
        const Box b = dragBox(t);
        EXPECT_NEAR(b.x0, c.want.x0, 1e-6) << c.name;
        EXPECT_NEAR(b.x1, c.want.x1, 1e-6) << c.name;
        EXPECT_NEAR(b.y0, c.want.y0, 1e-6) << c.name;
        EXPECT_NEAR(b.y1, c.want.y1, 1e-6) << c.name;
        float x, y, w, h;
        // Asked again because dragBox has sorted the edges and no longer shows the sign of h.
        t.rectFromDrag(x, y, w, h);
        EXPECT_EQ(h < 0, c.signedDown) << c.name;
    }
}

TEST(LineTool, ConstraintGrabsAndPicks) {
    ScaleGuard scale(0.1f);  // pick tolerance 0.025
    struct Case {
        float p2[2];
        float end[2];
    };
    // Equal components give a vertical line.
    const Case ends[] = {{{0.3f, 0.1f}, {0.3f, 0}}, {{0.1f, -0.3f}, {0, -0.3f}}, {{0.2f, 0.2f}, {0, 0.2f}}};
    // The component with the larger magnitude survives and the other falls back to the start:
    // (0.1, -0.3) keeps -0.3 and becomes vertical.
    for (const Case& c : ends) {
        lineTool t(0, 0, kRed, 1, true, false);
        t.setP2(c.p2[0], c.p2[1]);
        float e[2];
        t.effectiveEnd(e);
        EXPECT_FLOAT_EQ(e[0], c.end[0]);
        EXPECT_FLOAT_EQ(e[1], c.end[1]);
    }
    lineTool t(0.1f, 0.1f, kRed, 1, false, false);
    t.dragTo(0.5f, 0.1f);
    // 0.02 off the line is within the tolerance; 0.1 off, in the next check, is a miss.
    EXPECT_EQ(t.hitShape(0.3f, 0.12f), 0);
    EXPECT_EQ(t.hitShape(0.3f, 0.2f), -1);
    struct Grab {
        float x, y;
        int code;
    };
    // Codes: 0 is the first end, 1 the second, 2 the body of the line, -1 nothing. The first point
    // is about 0.014 from its end, so the end is preferred although the body is just as near.
    const Grab grabs[] = {{0.11f, 0.09f, 0}, {0.49f, 0.11f, 1}, {0.3f, 0.105f, 2}, {0.9f, 0.9f, -1}};
    for (const Grab& g : grabs) {
        // A new line for each grab, since the drag below moves its ends.
        lineTool u(0.1f, 0.1f, kRed, 1, false, false);
        u.dragTo(0.5f, 0.1f);
        EXPECT_EQ(u.mouseDown(g.x, g.y, false, false), g.code != -1);
        EXPECT_EQ(u.grabCode(), g.code);
        EXPECT_EQ(u.mouseDrag(g.x + 0.1f, g.y + 0.1f, false, false), g.code != -1);
        if (g.code == 0) {
            // A grabbed end jumps to the pointer and does not keep its offset: 0.11 + 0.1 gives
            // 0.21, where shifting the old end would give 0.2.
            EXPECT_FLOAT_EQ(u.getX1(), g.x + 0.1f);
        }
        if (g.code == 1) {
            EXPECT_FLOAT_EQ(u.getY2(), g.y + 0.1f);
        }
        if (g.code == 2) {
            // The whole line moved by the drag.
            EXPECT_NEAR(u.getX1(), 0.2f, 1e-6);
            EXPECT_NEAR(u.getX2(), 0.6f, 1e-6);
        }
        // Releasing the mouse must clear the grab code.
        u.mouseUp(0, 0);
        EXPECT_EQ(u.grabCode(), -1);
    }
}

TEST(ShapeTools, OutlinesAreHitSideBySide) {
    ScaleGuard scale(0.1f);
    wireRectTool r(0, 0, kRed, 1, false, false);
    // Corners run c0 (0, 0), c1 (0.4, 0), c2 (0.4, 0.2), c3 (0, 0.2), and a side is numbered by
    // the corner it starts from.
    r.dragTo(0.4f, 0.2f);
    EXPECT_EQ(r.hitShape(0.2f, 0.01f), 0);   // c0-c1
    EXPECT_EQ(r.hitShape(0.39f, 0.1f), 1);   // c1-c2
    EXPECT_EQ(r.hitShape(0.2f, 0.21f), 2);   // c2-c3
    EXPECT_EQ(r.hitShape(0.0f, 0.1f), 3);    // c3-c0
    EXPECT_EQ(r.hitShape(0.2f, 0.1f), -1);   // inside
    filledRectTool f(0, 0, kRed, 1, false, false);
    f.dragTo(0.4f, 0.2f);
    // The filled rectangle answers with the same side numbers as the wire one.
    EXPECT_EQ(f.hitShape(0.39f, 0.1f), 1);
    for (int id : {kWireCircleToolType, kFilledCircleToolType}) {
        std::unique_ptr<CDrawTool> c(createToolByType(id, 0, 0, kRed, 1, false, false));
        // Centre (0.2, 0.2), radius 0.2, in 40 segments of 9 degrees; the hit code is the index of
        // the segment.
        c->dragTo(0.4f, 0.4f);
        EXPECT_EQ(c->hitShape(0.4f, 0.201f), 0) << id;   // by angle 0
        // Point 10, at 90 degrees, is shared by segments 9 and 10; the lower index is the answer.
        EXPECT_EQ(c->hitShape(0.2f, 0.399f), 9) << id;   // angle 90: segment 9-10
        EXPECT_EQ(c->hitShape(0.2f, 0.2f), -1) << id;
    }
}

TEST(EllipsePoints, AnglesFromTheStartInWholeDegreeSteps) {
    TilePoint p[40];
    ASSERT_EQ(ellipsePoints(0, 0, 0.4f, 0.2f, 40, p, 0), 40);
    EXPECT_NEAR(p[0].h, 0.4f, 1e-6);
    EXPECT_NEAR(p[0].v, 0.1f, 1e-6);
    EXPECT_NEAR(p[10].h, 0.2f, 1e-6);   // 90 degrees
    EXPECT_NEAR(p[10].v, 0.2f, 1e-6);
    // Seven points step by 51 degrees; from 300 the angles wrap past 360.
    TilePoint q[7];
    // 360 / 7 is cut down to 51. From 300 the second point is at 351 and the third at 402, which
    // is 42 after the wrap. The corners (-1, -1) and (1, 1) give a unit circle, so the coordinates
    // are the plain cosine and sine.
    ellipsePoints(-1, -1, 1, 1, 7, q, 300);
    EXPECT_NEAR(q[1].h, std::cos(351 * M_PI / 180), 1e-6);
    EXPECT_NEAR(q[2].h, std::cos(42 * M_PI / 180), 1e-6);
    EXPECT_NEAR(q[2].v, std::sin(42 * M_PI / 180), 1e-6);
}

TEST(ShapeTools, SvgFragments) {
    // Tile (x, y) to SVG (100 x + 10, -100 y + 200).
    const Matrix3x3 m = {100, 0, 10, 0, -100, 200, 0, 0, 1};
    // Both colour texts are passed in, so the expected strings also show which of the two a tool
    // picks.
    auto svg = [&](int id, float x1, float y1, float x2, float y2) {
        std::unique_ptr<CDrawTool> t(createToolByType(id, x1, y1, kRed, 1, false, false));
        t->setP2(x2, y2);
        return writeToString([&](FILE* f) { t->writeSvg(f, m, "#ff0000", "#0000ff", 0.5f); });
    };
    const std::string open =
        "<polyline fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.5\" points=\"\n";
    // (0.1, 0.2) maps to (100 * 0.1 + 10, -100 * 0.2 + 200) = (20, 180), and (0.5, 0.25) to (60,
    // 175).
    EXPECT_EQ(svg(kLineToolType, 0.1f, 0.2f, 0.5f, 0.25f),
              open + " 20.00, 180.00  60.00, 175.00 \" />\n");
    // Five points for four corners: the first is repeated to close the outline.
    EXPECT_EQ(svg(kWireRectToolType, 0.1f, 0.2f, 0.5f, 0.25f),
              open + " 20.00, 180.00  60.00, 180.00  60.00, 175.00  20.00, 175.00  20.00, 180.00 \" />\n");
    // The filled rectangle is an outline in the second colour text.
    EXPECT_EQ(svg(kFilledRectToolType, 0.1f, 0.2f, 0.5f, 0.25f),
              "<polyline fill=\"none\" stroke=\"#0000ff\" stroke-width=\"0.5\" points=\"\n"
              " 20.00, 180.00  60.00, 180.00  60.00, 175.00  20.00, 175.00  20.00, 180.00 \" />\n");
    // The centre (0.3, 0.3) maps to (40, 170). The radii 0.2 and 0.1 become 20 and 10; ry is
    // positive although the matrix flips y.
    EXPECT_EQ(svg(kWireCircleToolType, 0.1f, 0.2f, 0.5f, 0.4f),
              " <ellipse cx= \"40.0\" cy= \"170.0\" rx= \"20.0\" ry= \"10.0\" fill=\"none\" "
              "stroke=\"#ff0000\" stroke-width=\"0.5\" />\n");
    // So is the filled ellipse: a black fill would read as a cut on a sheet.
    EXPECT_EQ(svg(kFilledCircleToolType, 0.1f, 0.2f, 0.5f, 0.4f),
              " <ellipse cx= \"40.0\" cy= \"170.0\" rx= \"20.0\" ry= \"10.0\" fill=\"none\" "
              "stroke=\"#0000ff\" stroke-width=\"0.5\" />\n");
    // The line writes its stored end, not the constrained one.
    std::unique_ptr<CDrawTool> c(createToolByType(kLineToolType, 0, 0, kRed, 1, true, false));
    // The constrained end would be (0.3, 0), so finding 0.10 in the text tells the two apart.
    c->setP2(0.3f, 0.1f);
    EXPECT_NE(writeToString([&](FILE* f) { c->writeSvg(f, kIdentity, "#000000", "#000000", 1); })
                  .find(" 0.30, 0.10 "),
              std::string::npos);
    // The radii use only the diagonal of the matrix: a swap of x and y gives 0.
    const Matrix3x3 swap = {0, 1, 0, 1, 0, 0, 0, 0, 1};
    std::unique_ptr<CDrawTool> e(createToolByType(kWireCircleToolType, 0.1f, 0.2f, kRed, 1, false, false));
    e->setP2(0.5f, 0.4f);
    EXPECT_NE(writeToString([&](FILE* f) { e->writeSvg(f, swap, "#000000", "#000000", 1); })
                  .find("rx= \"0.0\" ry= \"0.0\""),
              std::string::npos);
}

TEST(ShapeTools, EdgesOfEachToolAndTheListsColourKept) {
    const float blue[3] = {0, 0, 1}, green[3] = {0, 1, 0};
    // Doubles both coordinates and adds 1 to x.
    const Matrix3x3 m = {2, 0, 1, 0, 2, 0, 0, 0, 1};
    struct Case {
        int id;
        int edges, points;
        float width;
        const float* colour;
    };
    // An outline is a single edge holding its points with the start repeated: 4 + 1 for the
    // rectangle, 40 + 1 for the ellipses. The filled rectangle adds no edge, so its null colour is
    // not read. The filled ellipse takes the second colour and double width.
    const Case cases[] = {
        {kLineToolType, 1, 2, 1.0f, blue},
        {kWireRectToolType, 1, 5, 1.0f, blue},
        {kFilledRectToolType, 0, 0, 0, nullptr},
        {kWireCircleToolType, 1, 41, 1.0f, blue},
        {kFilledCircleToolType, 1, 41, 2.0f, green},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CEdgeLists> lists(new CEdgeLists());
        // A grey that is neither blue nor green, so a tool that left its own colour current would
        // be noticed.
        lists->setCurrentColor(0.5f, 0.5f, 0.5f);
        std::unique_ptr<CDrawTool> t(createToolByType(c.id, 0.1f, 0.2f, kRed, 1, false, false));
        t->setP2(0.3f, 0.4f);
        t->addToEdgeLists(lists.get(), m, blue, green);
        ASSERT_EQ(lists->getNumberOfEdges(), c.edges) << c.id;
        float r, g, b;
        lists->getCurrentColor(&r, &g, &b);
        EXPECT_EQ(r, 0.5f);
        // The filled ellipse draws its edge at width 2, so the current width has to be back at 1
        // afterwards.
        EXPECT_EQ(lists->getCurrentLineWidth(), 1.0f);
        if (!c.edges) continue;
        const CEdgeRecord* e = lists->getEdgeRecord(0);
        EXPECT_EQ(e->pointCount, c.points) << c.id;
        EXPECT_EQ(e->lineWidth, c.width) << c.id;
        for (int k = 0; k < 3; k++) EXPECT_EQ(e->color[k], c.colour[k]) << c.id;
        // Ellipses start at angle 0, the right side of the box: x 0.3 becomes 1.6. The others
        // start at the first corner: 0.1 becomes 1.2. The comparison relies on the circle ids
        // being the highest in this table.
        EXPECT_NEAR(e->points[0].h, c.id >= kWireCircleToolType ? 2 * 0.3f + 1 : 2 * 0.1f + 1, 1e-5);
        EXPECT_EQ(e->pointKind[0], 0);
        // Closed outlines end where they start.
        if (c.points > 2) {
            EXPECT_EQ(e->points[c.points - 1].h, e->points[0].h) << c.id;
            EXPECT_EQ(e->points[c.points - 1].v, e->points[0].v) << c.id;
        }
    }
    // Full lists refuse the edge; no point goes anywhere and the colour is kept.
    std::unique_ptr<CEdgeLists> full(new CEdgeLists());
    // Uses up the capacity with empty edges; from then on createNewEdge answers -1.
    for (int i = 0; i < MAX_EDGES; i++) ASSERT_GE(full->createNewEdge(), 0);
    EXPECT_EQ(full->createNewEdge(), -1);
    full->setCurrentColor(0.25f, 0.25f, 0.25f);
    wireCircleTool circle(0, 0, kRed, 1, false, false);
    circle.setP2(1, 1);
    circle.addToEdgeLists(full.get(), kIdentity, blue, green);
    EXPECT_EQ(full->getNumberOfEdges(), MAX_EDGES);
    // The last edge is still empty, so the circle's points did not spill into it when its own edge
    // was refused.
    EXPECT_EQ(full->getEdgeRecord(MAX_EDGES - 1)->pointCount, 0);
    float r, g, b;
    full->getCurrentColor(&r, &g, &b);
    EXPECT_EQ(g, 0.25f);
    // An edge takes at most MAX_EDGE_POINTS points; others are ignored.
    for (int i = 0; i < MAX_EDGE_POINTS + 5; i++) full->AddPointToEdge(i, 0, 1, 0);
    // The last argument is the edge index; one below and one past the valid range are both
    // ignored.
    full->AddPointToEdge(0, 0, 0, -1);
    full->AddPointToEdge(0, 0, 0, MAX_EDGES);
    EXPECT_EQ(full->getEdgeRecord(0)->pointCount, MAX_EDGE_POINTS);
}

TEST(FilledRectTool, ReplaySpeedFollowsTheKeptSweepPoints) {
    struct Case {
        float w, h;
        int points;
        float speed;
    };
    // 3 x 3 cells + 1 = 10 points: 1/10 is capped at 0.05; 21 x 19 + 1 = 400.
    const Case cases[] = {{0.06f, 0.03f, 10, 0.05f}, {0.42f, 0.19f, 400, 0.0025f}};
    // Sized with the tool's own limit, because sweepPath fills the array it is given.
    TilePoint path[filledRectTool::kMaxSweepPoints];
    // The cells are 0.02 wide and 0.01 high: 0.42 / 0.02 = 21 and 0.19 / 0.01 = 19.
    for (const Case& c : cases) {
        filledRectTool t(0, 0, kRed, 1, false, false);
        // The starting speed, before sweepPath replaces it with one over the number of points, so
        // the order of these calls matters.
        EXPECT_FLOAT_EQ(t.m_replaySpeed, 0.002f);
        t.setP2(c.w, c.h);
        float s = 0;
        EXPECT_EQ(t.sweepPath(path, &s), c.points);
        EXPECT_FLOAT_EQ(t.m_replaySpeed, c.speed);
    }
    // With a tile only the points inside it count; none inside leaves nothing to paint.
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4040));
    // Fatal, because the pointer is dereferenced on the next line.
    ASSERT_TRUE(tile);
    tile->updateTile();
    filledRectTool outside(5, 5, kRed, 1, false, false);
    outside.setP2(5.2f, 5.1f);
    outside.setTile(tile.get());
    float s = 0;
    EXPECT_EQ(outside.sweepPath(path, &s), 0);
    outside.drawPartial(0.5f, nullptr);  // no point to read: draws nothing
    TilePoint centre;
    tile->getTileCenter(centre);
    // Makes sure that the centre lies inside the tile, as the checks on the second rectangle
    // depend on it.
    ASSERT_TRUE(tile->isPointInKeyTile(centre.h, centre.v));
    filledRectTool inside(centre.h - 0.05f, centre.v - 0.05f, kRed, 1, false, false);
    inside.setP2(centre.h + 0.05f, centre.v + 0.05f);
    inside.setTile(tile.get());
    const int n = inside.sweepPath(path, &s);
    // Without at least one point the loop below would check nothing.
    EXPECT_GT(n, 0);
    for (int i = 0; i < n; i++) EXPECT_TRUE(tile->isPointInKeyTile(path[i].h, path[i].v));
}
