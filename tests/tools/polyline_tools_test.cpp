// The polyline's point editing, clipping at the tile outline, and its SVG,
// edge-list and G-code output.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "geometry/CEdgesList.h"
#include "support/TestSupport.h"
#include "tile/heesch_base.h"
#include "tools/ToolTestHelpers.h"
#include "tools/polyline_test_support.h"
#include "tools/polyLineTool.h"

using testing_support::AssertionRecorder;
using tool_tests::readFromString;
using tool_tests::writeToString;
using polyline_tests::makeSquareTile;

namespace {

// Exercises the polyline after its points are set: clipping against a tile outline, mouse editing,
// writing to SVG, edge lists, G-code and tool records, and moving or scaling the points. Most
// tests build a line of corners, apply one operation and compare points, pen flags or output text
// with values worked out by hand. Clipping and output work on the render path, while editing and
// geometry change the control points and leave that path stale until it is next asked for. The
// fixture fixes the global view scale, on which the press and snap distances depend.
const float kBlack[3] = {0, 0, 0};
const float kBlue[3] = {0, 0, 1};
const Matrix3x3 kScale100 = {100, 0, 0, 0, 100, 0, 0, 0, 1};

// Null flags make every point a corner, so the render path has exactly the given points and
// expected counts can be read off the input.
std::unique_ptr<polyLineTool> cornersThrough(const std::vector<TilePoint>& points,
                                             const float colour[3] = kBlack) {
    std::unique_ptr<polyLineTool> tool(new polyLineTool(0, 0, colour, 1, false, false));
    EXPECT_TRUE(tool->setPointsAndFlags((int)points.size(), false, points.data(), nullptr));
    return tool;
}

// The search resumes one character after each match, so overlapping matches would be counted too;
// an empty search text must not be passed.
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// Keeps the press distances of the tests (unit/4 = 0.02) whatever ran before.
class PolyLineTools : public ::testing::Test {
protected:
    void SetUp() override {
        m_scale = view_cm_scale;
        view_cm_scale = 0.08f;
    }
    void TearDown() override { view_cm_scale = m_scale; }
    float m_scale = 0;
};

}  // namespace

// ---- clipping -------------------------------------------------------------------------

TEST_F(PolyLineTools, AStrokeIsCutExactlyAtTheOutlineIntoInsideRuns) {
    struct Case {
        const char* name;
        std::vector<TilePoint> stroke;
        std::vector<TilePoint> clipped;
        // A pen flag describes the path from its point onwards: an entry crossing has 1, an exit
        // crossing 0. The last point has no segment after it and its flag tells whether it lies
        // inside.
        std::vector<int> pens;
        // A run includes the pen-up point that ends it, so the line is drawn right up to the exit
        // crossing: x 25 to 75 in the first case.
        std::vector<std::string> svgRuns;
    };
    const Case cases[] = {
        {"through the tile",
         {{0.1f, 0.5f}, {0.5f, 0.5f}, {0.9f, 0.5f}},
         {{0.1f, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f}, {0.9f, 0.5f}},
         {0, 1, 1, 0, 0},
         {" 25.00, 50.00  50.00, 50.00  75.00, 50.00 "}},
        {"out and back in",
         {{0.5f, 0.5f}, {0.9f, 0.5f}, {0.9f, 0.625f}, {0.5f, 0.625f}},
         {{0.5f, 0.5f}, {0.75f, 0.5f}, {0.9f, 0.5f}, {0.9f, 0.625f}, {0.75f, 0.625f},
          {0.5f, 0.625f}},
         {1, 0, 0, 0, 1, 1},
         {" 50.00, 50.00  75.00, 50.00 ", " 75.00, 62.50  50.00, 62.50 "}},
        {"wholly outside", {{0.0f, 0.1f}, {1.0f, 0.1f}}, {{0.0f, 0.1f}, {1.0f, 0.1f}}, {0, 0}, {}},
    };
    CHeeschBase tile;
    makeSquareTile(tile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tool = cornersThrough(c.stroke);
        tool->clipToTile(&tile);
        ASSERT_EQ(tool->getClippedCount(), (int)c.clipped.size());
        // Asking for the count must not rebuild the unclipped path over the clipped one.
        ASSERT_EQ(tool->getRenderPointCount(), (int)c.clipped.size()) << "the clip is kept";
        for (size_t i = 0; i < c.clipped.size(); i++) {
            EXPECT_FLOAT_EQ(tool->getRenderPoints()[i].h, c.clipped[i].h) << i;
            EXPECT_FLOAT_EQ(tool->getRenderPoints()[i].v, c.clipped[i].v) << i;
            EXPECT_EQ(tool->getPenFlags()[i], c.pens[i]) << i;
        }
        const std::string svg = writeToString(
            [&](FILE* f) { tool->writeSvg(f, kScale100, "black", "blue", 0.5f); });
        // The whole text is compared, so a stroke wholly outside must write nothing at all, not
        // even an empty element.
        std::string expected;
        for (const std::string& run : c.svgRuns)
            expected += "<polyline fill=\"none\" stroke=\"black\" stroke-width=\"0.5\" points=\"\n" +
                        run + "\" />\n";
        EXPECT_EQ(svg, expected);
        // A second clip keeps the first; a reset brings back the whole path.
        tool->clipToTile(&tile);
        EXPECT_EQ(tool->getClippedCount(), (int)c.clipped.size());
        tool->resetClip();
        EXPECT_EQ(tool->getRenderPointCount(), (int)c.stroke.size());
        EXPECT_EQ(tool->getClippedCount(), 0);
    }
}

TEST_F(PolyLineTools, ASegmentWithFiftyCrossingsIsReportedAndKeptWhole) {
    // A comb of 60 teeth closed by two long sides: a line across it crosses
    // the outline 62 times.
    CHeeschBase tile;
    // Fills in both tiles; the display outline is then replaced by the comb, and that is the one
    // the clip uses.
    makeSquareTile(tile);
    CTileGeometry& d = tile.m_displayTile;
    d.numberEdges = 2;
    d.edgePointCount[0] = 61;
    // The 61 points alternate between y 0.3 and 0.7, so each of the 60 segments between them
    // crosses y 0.5 once. The single point of the second edge, at (0.705, 0.9), is joined to both
    // ends of the comb, and these two long sides cross it as well.
    for (int i = 0; i <= 60; i++) d.edges[0][i] = TilePoint{0.1f + i * 0.01f, i % 2 ? 0.7f : 0.3f};
    d.edgePointCount[1] = 1;
    d.edges[1][0] = TilePoint{0.705f, 0.9f};
    // The recorder has to exist before the clip so that the failed assertion is captured. It is
    // matched by its source text, so rewording that condition in the clipping code breaks this
    // test.
    AssertionRecorder recorder;
    auto tool = cornersThrough({{0.05f, 0.5f}, {0.95f, 0.5f}});
    tool->clipToTile(&tile);
    EXPECT_TRUE(recorder.sawExpression("count < 50"));
    // 60 teeth and the two closing segments: 62 crossings between the ends.
    ASSERT_EQ(tool->getClippedCount(), 64);
    ASSERT_LE(tool->getClippedCount(), tool->getRenderCapacity());
    for (int i = 1; i < 64; i++) {
        EXPECT_EQ(tool->getRenderPoints()[i].v, 0.5f);
        EXPECT_LT(tool->getRenderPoints()[i - 1].h, tool->getRenderPoints()[i].h)
            << "crossings in order along the segment";
    }
}

TEST_F(PolyLineTools, ALongCurveAgainstTheLargestOutlineStaysWholeAndWrites) {
    // Every key edge full: the longest display outline there is.
    CHeeschBase tile;
    makeSquareTile(tile);
    CTileGeometry& d = tile.m_displayTile;
    d.numberEdges = MAX_TILE_EDGES;
    for (int e = 0; e < MAX_TILE_EDGES; e++) {
        // The unqualified MAX_POINTS is the limit of points on one tile edge, not the polyline's
        // own polyLineTool::MAX_POINTS.
        d.edgePointCount[e] = MAX_POINTS;
        for (int j = 0; j < MAX_POINTS; j++) {
            // The index runs on across the edges, so together they trace one full circle of radius
            // 0.3 about (0.5, 0.5) without repeating a point.
            const double a = 2 * M_PI * (e * MAX_POINTS + j) / (MAX_TILE_EDGES * MAX_POINTS);
            d.edges[e][j] = TilePoint{(float)(0.5 + 0.3 * std::cos(a)), (float)(0.5 + 0.3 * std::sin(a))};
        }
    }
    std::vector<TilePoint> points(polyLineTool::MAX_POINTS);
    std::vector<unsigned char> curves(points.size(), 1);
    for (size_t i = 0; i < points.size(); i++)
        points[i] = TilePoint{(float)i / points.size(), 0.5f + 0.4f * (float)std::sin(i * 0.05)};
    polyLineTool tool(0, 0, kBlack, 1, false, false);
    ASSERT_TRUE(tool.setPointsAndFlags((int)points.size(), false, points.data(), curves.data()));
    tool.clipToTile(&tile);
    // A clipped count of 0 means no clip is in force, so the path below is the whole spline with
    // the pen down throughout and writes as one element.
    EXPECT_EQ(tool.getClippedCount(), 0) << "too long to clip";
    const int n = tool.getRenderPointCount();
    EXPECT_GT(n, polyLineTool::MAX_POINTS);
    EXPECT_LE(n, tool.getRenderCapacity());
    const std::string svg =
        writeToString([&](FILE* f) { tool.writeSvg(f, kScale100, "black", "blue", 0); });
    EXPECT_EQ(countOf(svg, "<polyline"), 1);
    // Each point is written as a pair with one comma and the element has no other commas, so the
    // commas count the points.
    EXPECT_EQ(countOf(svg, ","), n);

    // A shorter curve is clipped against the same outline.
    polyLineTool shorter(0, 0, kBlack, 1, false, false);
    // Takes points 2980 to 3019 of the long curve, so polyLineTool::MAX_POINTS must stay at 3020
    // or more.
    ASSERT_TRUE(shorter.setPointsAndFlags(40, false, points.data() + 2980, curves.data()));
    shorter.clipToTile(&tile);
    EXPECT_GT(shorter.getClippedCount(), 0);
    EXPECT_LE(shorter.getClippedCount(), shorter.getRenderCapacity());

    // A 500-point wave in and out of the outline: the clip finds what the
    // tile's own queries find, point by point.
    std::vector<TilePoint> wave(500);
    for (size_t i = 0; i < wave.size(); i++)
        wave[i] = TilePoint{(float)i / wave.size(), 0.5f + 0.4f * (float)std::sin(i * 0.05)};
    polyLineTool waved(0, 0, kBlack, 1, false, false);
    // Null flags keep the wave's points as they are, so the clipped path can be walked in step
    // with the input.
    ASSERT_TRUE(waved.setPointsAndFlags((int)wave.size(), false, wave.data(), nullptr));
    waved.clipToTile(&tile);
    // Room for one crossing on every segment of the largest outline.
    std::vector<TilePoint> found(MAX_TILE_EDGES * MAX_POINTS);
    int k = 0;
    bool pen = false;
    for (size_t i = 0; i < wave.size(); i++) {
        ASSERT_LT(k, waved.getClippedCount());
        // The state is asked anew at each wave point and only flipped at the crossings in between,
        // so a wrong flag shows up near its cause and is not carried along the wave.
        pen = tile.isPointInKeyTile(wave[i].h, wave[i].v);
        EXPECT_EQ(waved.getRenderPoints()[k].h, wave[i].h);
        EXPECT_EQ(waved.getPenFlags()[k++], pen ? 1 : 0) << i;
        // The last point starts no segment; without this the next line would read past the end of
        // the wave.
        if (i + 1 == wave.size()) break;
        const int count = tile.intersectSegmentWithOutline(wave[i], wave[i + 1], found.data());
        for (int c = 0; c < count; c++) {
            pen = !pen;
            EXPECT_EQ(waved.getPenFlags()[k++], pen ? 1 : 0) << i;
        }
    }
    EXPECT_EQ(k, waved.getClippedCount());
    EXPECT_GT(k, 500) << "the wave crosses the outline";
}

// ---- point editing -----------------------------------------------------------------------

TEST_F(PolyLineTools, PressesGrabInsertToggleAndDeletePoints) {
    struct Case {
        const char* name;
        bool locked;
        float x, y;
        bool shift, ctrl;
        // Whether the press was taken by the tool, which can be true with nothing grabbed: after a
        // delete, or on a locked end point.
        bool result;
        // Index of the grabbed point after the press, or -1 for none. An inserted point is grabbed
        // at once, under its new index.
        int grabbed;
        std::vector<float> xs;  // the control points' x after the press
        // 0 is a corner and 1 a curve point, in the order of xs.
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"press on a point grabs it", false, 0.5f, 0.1f, false, false, true, 1, {0.1f, 0.5f, 0.9f}, {0, 0, 0}},
        {"shift toggles its kind", false, 0.5f, 0.1f, true, false, true, 1, {0.1f, 0.5f, 0.9f}, {0, 1, 0}},
        {"ctrl deletes an interior point", false, 0.5f, 0.1f, false, true, true, -1, {0.1f, 0.9f}, {0, 0}},
        {"ctrl on the first point grabs it", false, 0.1f, 0.1f, false, true, true, 0, {0.1f, 0.5f, 0.9f}, {0, 0, 0}},
        {"ctrl on the last point grabs it", false, 0.9f, 0.1f, false, true, true, 2, {0.1f, 0.5f, 0.9f}, {0, 0, 0}},
        {"press on the path inserts a corner", false, 0.3f, 0.1f, false, false, true, 1, {0.1f, 0.3f, 0.5f, 0.9f}, {0, 0, 0, 0}},
        {"shift on the path inserts a curve point", false, 0.7f, 0.1f, true, false, true, 2, {0.1f, 0.5f, 0.7f, 0.9f}, {0, 0, 1, 0}},
        {"locked first point swallows the press", true, 0.1f, 0.1f, false, false, true, -1, {0.1f, 0.5f, 0.9f}, {0, 0, 0}},
        {"locked last point is not deleted", true, 0.9f, 0.1f, false, true, true, -1, {0.1f, 0.5f, 0.9f}, {0, 0, 0}},
        {"locked: an interior point is still grabbed", true, 0.5f, 0.1f, false, false, true, 1, {0.1f, 0.5f, 0.9f}, {0, 0, 0}},
        {"locked: a miss moves nothing", true, 0.5f, 0.6f, false, false, false, -1, {0.1f, 0.5f, 0.9f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tool = cornersThrough({{0.1f, 0.1f}, {0.5f, 0.1f}, {0.9f, 0.1f}});
        tool->setLockEndPoints(c.locked);
        // The press at x 0.3 lies on the first segment, so the new point goes in at index 1 and
        // the later ones move up. The press at 0.7 lies on the second and becomes index 2.
        EXPECT_EQ(tool->mouseDown(c.x, c.y, c.shift, c.ctrl), c.result);
        EXPECT_EQ(tool->m_grabbedPoint, c.grabbed);
        // No case may start a drag of the whole line, not even the miss on a locked one.
        EXPECT_EQ(tool->m_bDraggingBody, 0);
        ASSERT_EQ(tool->getNumPoints(), (int)c.xs.size());
        for (size_t i = 0; i < c.xs.size(); i++) {
            EXPECT_FLOAT_EQ(tool->getPoints()[i].h, c.xs[i]) << i;
            EXPECT_EQ(tool->getCurveFlags()[i], c.kinds[i]) << i;
        }
        tool->mouseUp(c.x, c.y);
        EXPECT_EQ(tool->m_grabbedPoint, -1);
    }
}

TEST_F(PolyLineTools, ADraggedPointSnapsOntoAnotherAndTheInsertStopsAtTheLimit) {
    auto tool = cornersThrough({{0.1f, 0.1f}, {0.5f, 0.1f}, {0.9f, 0.5f}});
    ASSERT_TRUE(tool->mouseDown(0.5f, 0.1f, false, false));
    // The target is 0.01 away from the last point in both directions, about 0.014 in all and
    // within the press distance of 0.02. The point still follows the mouse exactly until the
    // fourth argument asks for a snap.
    EXPECT_TRUE(tool->mouseDrag(0.89f, 0.49f, false, false));
    EXPECT_FLOAT_EQ(tool->getPoints()[1].h, 0.89f) << "no snap asked";
    EXPECT_TRUE(tool->mouseDrag(0.89f, 0.49f, false, true));
    EXPECT_FLOAT_EQ(tool->getPoints()[1].h, 0.9f);
    EXPECT_FLOAT_EQ(tool->getPoints()[1].v, 0.5f);
    tool->mouseUp(0, 0);
    EXPECT_FALSE(tool->mouseDrag(0.3f, 0.3f, false, false)) << "nothing grabbed";

    std::vector<TilePoint> full(polyLineTool::MAX_POINTS);
    // The points are spread evenly along y 0.1 from 0 to just under 1, so a press near the line
    // has control points close by.
    for (size_t i = 0; i < full.size(); i++) full[i] = TilePoint{(float)i / full.size(), 0.1f};
    ASSERT_TRUE(tool->setPointsAndFlags((int)full.size(), false, full.data(), nullptr));
    tool->setLockEndPoints(true);
    // The one outcome ruled out is a press reported as taken with no point grabbed; the count
    // below shows that nothing was inserted into the full line.
    EXPECT_FALSE(tool->mouseDown(0.55f, 0.1f + 0.001f, false, false) && tool->m_grabbedPoint < 0);
    EXPECT_EQ(tool->getNumPoints(), polyLineTool::MAX_POINTS);
}

TEST_F(PolyLineTools, ConstrainedCreationStaysLevelOrUpright) {
    struct Case {
        float x, y, ex, ey;
    };
    // From (0.1, 0.1) the drag to (0.5, 0.2) goes further across than up, so the line stays level
    // and y returns to 0.1. The drag to (0.2, 0.5) is the reverse. Equal distances, as at (0.4,
    // 0.4), make it upright.
    const Case cases[] = {{0.5f, 0.2f, 0.5f, 0.1f}, {0.2f, 0.5f, 0.1f, 0.5f}, {0.4f, 0.4f, 0.1f, 0.4f}};
    for (const Case& c : cases) {
        polyLineTool tool(0.1f, 0.1f, kBlack, 1, true, false);
        tool.dragTo(c.x, c.y);
        EXPECT_FLOAT_EQ(tool.getPoints()[1].h, c.ex);
        EXPECT_FLOAT_EQ(tool.getPoints()[1].v, c.ey);
    }
}

// ---- output ----------------------------------------------------------------------------

TEST_F(PolyLineTools, ABlueLineTakesTheAlternateStrokeAndEdgeWidth) {
    struct Case {
        const float* colour;
        const char* strokeText;
        const char* expectedStroke;
        float edgeWidth;
        float edgeRed;
    };
    const float kOrange[3] = {1.0f, 0.5f, 0.0f};
    // A given stroke text applies to lines that are not blue, and a blue line takes the alternate
    // one. With null text the line's own colour is written in hex, even for blue; orange's 0.5
    // becomes 80.
    const Case cases[] = {{kBlue, "black", "navy", 2.0f, 0.25f},
                          {kBlue, nullptr, "#0000FF", 2.0f, 0.25f},
                          {kOrange, "black", "black", 1.0f, 0.5f},
                          {kOrange, nullptr, "#FF8000", 1.0f, 0.5f}};
    // Greys unlike both line colours, so the red component alone tells which argument reached the
    // edge: 0.5 for the main colour, 0.25 for the alternate.
    const float colour[3] = {0.5f, 0.5f, 0.5f}, alt[3] = {0.25f, 0.25f, 0.25f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedStroke);
        auto tool = cornersThrough({{0.1f, 0.1f}, {0.5f, 0.5f}}, c.colour);
        const std::string svg =
            writeToString([&](FILE* f) { tool->writeSvg(f, kScale100, c.strokeText, "navy", 0); });
        EXPECT_NE(svg.find(std::string("stroke=\"") + c.expectedStroke + "\" stroke-width=\"1.0\""),
                  std::string::npos)
            << svg;
        CEdgeLists lists;
        // A colour and width unlike anything the tool sets, so the checks after the calls can tell
        // whether both are put back.
        lists.setCurrentColor(0.75f, 0.75f, 0.75f);
        lists.setCurrentLineWidth(3);
        tool->addToEdgeLists(&lists, kScale100, colour, alt);
        tool->addPenRunsToEdgeLists(&lists, kScale100, colour, alt);
        // With the pen down throughout, each of the two methods adds a single edge, and the two
        // must agree.
        ASSERT_EQ(lists.getNumberOfEdges(), 2);
        for (int e = 0; e < 2; e++) {
            const CEdgeRecord* r = lists.getEdgeRecord(e);
            EXPECT_EQ(r->pointCount, 2);
            EXPECT_FLOAT_EQ(r->points[1].h, 50);
            EXPECT_FLOAT_EQ(r->color[0], c.edgeRed);
            // A blue line sets width 2. Other lines keep the lists' current width of 3, so the 1
            // in the table only stands for a line that is not blue.
            EXPECT_FLOAT_EQ(r->lineWidth, c.edgeWidth == 2.0f ? 2.0f : 3.0f);
        }
        float r, g, b;
        lists.getCurrentColor(&r, &g, &b);
        EXPECT_EQ(r, 0.75f) << "the lists' colour is put back";
        EXPECT_EQ(lists.getCurrentLineWidth(), 3);
    }
}

TEST_F(PolyLineTools, EdgeListsSplitAtPenUpPoints) {
    CHeeschBase tile;
    makeSquareTile(tile);
    auto tool = cornersThrough({{0.5f, 0.5f}, {0.9f, 0.5f}, {0.9f, 0.625f}, {0.5f, 0.625f}});
    tool->clipToTile(&tile);
    CEdgeLists all, runs;
    tool->addToEdgeLists(&all, kScale100, kBlack, kBlue);
    tool->addPenRunsToEdgeLists(&runs, kScale100, kBlack, kBlue);
    // Pens 1 0 0 0 1 1: every pen-up point but the last ends an edge.
    const std::vector<int> allCounts = {2, 1, 1, 2}, runCounts = {2, 2};
    ASSERT_EQ(all.getNumberOfEdges(), (int)allCounts.size());
    for (size_t e = 0; e < allCounts.size(); e++) EXPECT_EQ(all.getEdgeRecord((int)e)->pointCount, allCounts[e]);
    ASSERT_EQ(runs.getNumberOfEdges(), (int)runCounts.size());
    for (size_t e = 0; e < runCounts.size(); e++) EXPECT_EQ(runs.getEdgeRecord((int)e)->pointCount, runCounts[e]);
    // The second run starts at the crossing on the way back in, x 0.75 scaled by 100.
    EXPECT_FLOAT_EQ(runs.getEdgeRecord(1)->points[0].h, 75);
}

TEST_F(PolyLineTools, GCodeTurnsTheExtruderOnAndOffAroundEachRun) {
    auto tool = cornersThrough({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    // Builds the path before the pen flags are overwritten; a later rebuild would replace the
    // flags set here.
    ASSERT_EQ(tool->getRenderPointCount(), 5);
    // An isolated pen-down point (1), then a run from 3 to the end.
    const unsigned char pens[5] = {0, 1, 0, 1, 1};
    std::copy(pens, pens + 5, tool->m_penDown.begin());
    const Matrix3x3 m = {10, 0, 0, 0, 10, 0, 0, 0, 1};
    const std::string gcode = writeToString([&](FILE* f) { tool->writeGCode(f, m, 0); });
    // The pen-up start at X0 gets no move of its own. The isolated point switches the extruder on
    // and off without moving. The last run moves to X40 twice because it stops earlyOff before its
    // end and then goes on to the end, and with earlyOff 0 both places are the same.
    EXPECT_EQ(gcode,
              ";Write out tool, 5 points\n"
              "G00 X10.0 Y0.0\n"
              "M106;  Turn the extruder ON \n"
              "G4 P750; give it a chance to start extruding\n"
              "M107;  Turn the extruder OFF \n"
              "G00 X20.0 Y0.0\n"
              "G00 X30.0 Y0.0\n"
              "M106;  Turn the extruder ON \n"
              "G4 P750; give it a chance to start extruding\n"
              "G00 X40.0 Y0.0\n"
              "M107;  Turn the extruder OFF \n"
              "G00 X40.0 Y0.0\n");
    // The extruder goes off earlyOff tool units before the end, when the
    // last segment is longer than that.
    auto line = cornersThrough({{0, 0}, {5, 0}});
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The last segment is 5 long and the extruder goes off 2 before its end, so the run stops at
    // X3 and the remaining move to X5 is made with it off.
    EXPECT_EQ(writeToString([&](FILE* f) { line->writeGCode(f, identity, 2); }),
              ";Write out tool, 2 points\n"
              "G00 X0.0 Y0.0\n"
              "M106;  Turn the extruder ON \n"
              "G4 P750; give it a chance to start extruding\n"
              "G00 X3.0 Y0.0\n"
              "M107;  Turn the extruder OFF \n"
              "G00 X5.0 Y0.0\n");
    // An early stop of 6 is longer than the segment of 5, so none is made: one move to the start
    // and one to the end.
    const std::string late = writeToString([&](FILE* f) { line->writeGCode(f, identity, 6); });
    EXPECT_EQ(countOf(late, "G00 X5.0 Y0.0\n"), 1);
    EXPECT_EQ(countOf(late, "G00"), 2) << "no early stop past the segment's start";

    // One point has no last segment.
    auto single = cornersThrough({{0.5f, 0.5f}});
    EXPECT_EQ(writeToString([&](FILE* f) { single->writeGCode(f, m, 2); }),
              ";Write out tool, 1 points\n");
}

TEST_F(PolyLineTools, AVersionTenRecordKeepsTheConstructorsPoints) {
    auto written = cornersThrough({{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}});
    // The qualified call writes just the base class part, which makes a record without any
    // polyline points.
    std::string base = writeToString([&](FILE* f) { written->CDrawTool::writeTool(f); });
    base = base.substr(base.find('\n') + 1);  // the type id is read by the stack
    polyLineTool read(0.7f, 0.8f, kBlack, 1, false, false);
    ASSERT_TRUE(readFromString<bool>(base, [&](FILE* f) { return read.readTool(f, 10); }));
    // The two points at (0.7, 0.8) come from the constructor. The written line had three others,
    // so its points cannot be mistaken for them.
    ASSERT_EQ(read.getNumPoints(), 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_FLOAT_EQ(read.getPoints()[i].h, 0.7f);
        EXPECT_FLOAT_EQ(read.getPoints()[i].v, 0.8f);
    }
    // A new polyline starts out selected, so this shows that reading clears the selection.
    EXPECT_FALSE(read.isSelected());
}

// ---- geometry -------------------------------------------------------------------------

TEST_F(PolyLineTools, GeometryChangesMoveEveryControlPointAndStaleThePath) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything and must set up
        // all they need themselves.
        void (*apply)(polyLineTool&);
        TilePoint first, last;
    };
    // Scaling by 2 about (0.1, 0.2) takes (0.4, 0.6) to (0.1 + 2 * 0.3, 0.2 + 2 * 0.4) = (0.7,
    // 1.0). In the saved cases the move by 5 must leave no trace: 0.1 + 0.5 gives 0.6. The snap
    // moves y 0.2, which is 0.01 from the line and within 0.02, but not 0.6.
    const Case cases[] = {
        {"translate", [](polyLineTool& t) { t.translate(0.1f, -0.1f); }, {0.2f, 0.1f}, {0.5f, 0.5f}},
        {"scale about (0.1, 0.2)", [](polyLineTool& t) { t.scaleAbout(2, 0.1f, 0.2f); }, {0.1f, 0.2f}, {0.7f, 1.0f}},
        {"transform",
         [](polyLineTool& t) {
             const Matrix3x3 m = {0, -1, 1, 1, 0, 0, 0, 0, 1};  // a quarter turn, then x + 1
             t.transform(m);
         },
         {0.8f, 0.1f},
         {0.4f, 0.4f}},
        {"transform from the saved points",
         [](polyLineTool& t) {
             t.savePosition();
             t.translate(5, 5);
             const Matrix3x3 m = {1, 0, 0.5f, 0, 1, 0, 0, 0, 1};
             t.transformFromSaved(m);
         },
         {0.6f, 0.2f},
         {0.9f, 0.6f}},
        {"restore", [](polyLineTool& t) { t.savePosition(); t.translate(5, 5); t.restorePosition(); },
         {0.1f, 0.2f}, {0.4f, 0.6f}},
        {"snap to the line y = 0.21",
         [](polyLineTool& t) {
             const float a[2] = {0, 0.21f}, b[2] = {1, 0.21f};
             t.snapToLine(a, b, 0.02f);
         },
         {0.1f, 0.21f},
         {0.4f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tool = cornersThrough({{0.1f, 0.2f}, {0.3f, 0.4f}, {0.4f, 0.6f}});
        // Builds the path first, since a line that was never built would have a count of 0 anyway
        // and the stale check below would prove nothing.
        ASSERT_EQ(tool->getRenderPointCount(), 3);
        c.apply(*tool);
        EXPECT_NEAR(tool->getPoints()[0].h, c.first.h, 1e-6);
        EXPECT_NEAR(tool->getPoints()[0].v, c.first.v, 1e-6);
        EXPECT_NEAR(tool->getPoints()[2].h, c.last.h, 1e-6);
        EXPECT_NEAR(tool->getPoints()[2].v, c.last.v, 1e-6);
        EXPECT_EQ(tool->m_numRenderPoints, 0) << "stale";
    }
}

TEST_F(PolyLineTools, ABoxDraggedLargerScalesTheSavedPoints) {
    auto tool = cornersThrough({{0.1f, 0.1f}, {0.2f, 0.3f}, {0.3f, 0.2f}});
    tool->getRenderPointCount();  // extent 0.1..0.3, box from it
    tool->savePosition();
    // Eight floats are the four corners with x and y each. The saved box and the saved points must
    // belong together, as the scale is taken from the old box to the new one.
    std::copy(&tool->m_box[0][0], &tool->m_box[0][0] + 8, &tool->m_savedBox[0][0]);
    // The right side moves out to 0.5: x doubles about 0.1.
    tool->m_box[1][0] = tool->m_box[2][0] = 0.5f;
    // The width grows from 0.2 to 0.4 while the left side stays at 0.1, so x 0.2 becomes 0.1 + 2 *
    // 0.1 = 0.3 and x 0.3 becomes 0.5. The height is unchanged, so y stays as it was.
    tool->pointsFromBox();
    EXPECT_NEAR(tool->getPoints()[1].h, 0.3f, 1e-6);
    EXPECT_NEAR(tool->getPoints()[2].h, 0.5f, 1e-6);
    EXPECT_NEAR(tool->getPoints()[2].v, 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(tool->getLeft(), 0.1f);
    EXPECT_FLOAT_EQ(tool->getTop(), 0.3f);
}

TEST_F(PolyLineTools, AHitOnASplineSegmentNamesItsControlSegment) {
    // Corners at 0 and 3, curve points 1 and 2: spline points between.
    const std::vector<TilePoint> points = {{0.1f, 0.1f}, {0.3f, 0.3f}, {0.5f, 0.1f}, {0.7f, 0.3f}};
    std::unique_ptr<polyLineTool> tool(new polyLineTool(0, 0, kBlack, 1, false, false));
    const unsigned char flags[4] = {0, 1, 1, 0};
    ASSERT_TRUE(tool->setPointsAndFlags(4, false, points.data(), flags));
    const int n = tool->getRenderPointCount();
    ASSERT_GT(n, 4);
    view_cm_scale = 0.004f;  // presses within 0.001: only the segment itself is hit
    // Each render segment's control segment: the control points passed so far.
    int control = 0;
    for (int i = 0; i + 1 < n; i++) {
        // Spline points have type 8 and belong to the control segment already entered; any other
        // type is a control point, where the next segment starts.
        if (i > 0 && tool->getRenderTypes()[i] != 8) control++;
        const TilePoint& a = tool->getRenderPoints()[i];
        const TilePoint& b = tool->getRenderPoints()[i + 1];
        const int hit = tool->hitShape((a.h + b.h) / 2, (a.v + b.v) / 2);
        EXPECT_EQ(hit, control) << i;
    }
    // Four control points make segments 0 to 2. The last point ends the path and starts no
    // segment, so the count stops at 2.
    EXPECT_EQ(control, 2);
    // Back to a press distance of 0.02 for the presses beside the curve: those near the two ends
    // hit the first and last segments, while (0.9, 0.9) is too far from all of them.
    view_cm_scale = 0.08f;
    EXPECT_EQ(tool->hitShape(0.9f, 0.9f), -1);
    EXPECT_EQ(tool->hitShape(0.11f, 0.11f), 0);
    EXPECT_EQ(tool->hitShape(0.69f, 0.29f), 2);
}
