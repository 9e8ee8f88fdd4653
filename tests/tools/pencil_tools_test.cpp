// The pencil's collected and simplified stroke, the morph path's sliding
// first point, and the flat polyline's points on its chord.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "tools/PencilTools.h"
#include "tools/ToolTestHelpers.h"

using tool_tests::readFromString;
using tool_tests::writeToString;

namespace {

// Exercises the freehand pencil, the morph path and the flat polyline directly, without the paint
// front end. Each test builds a tool, feeds it dragTo() while it is being drawn or mouseDown(),
// mouseDrag() and mouseUp() once it has points, then reads the points and their curve flags back.
// Picking a point depends on the global view_cm_scale, so the fixture fixes that value. Tables of
// cases make a fresh tool per row, so no row inherits points from another.
const float kBlack[3] = {0, 0, 0};

class PencilTools : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before it is overwritten, so that TearDown can put it back and tests elsewhere in
        // the program don't inherit this scale.
        m_scale = view_cm_scale;
        view_cm_scale = 0.08f;  // presses within 0.02
    }
    void TearDown() override { view_cm_scale = m_scale; }
    float m_scale = 0;
};

// Rejects NaN as well as infinity in either coordinate; a tool with no points passes.
bool allFinite(const polyLineTool& tool) {
    for (int i = 0; i < tool.getNumPoints(); i++)
        if (!std::isfinite(tool.getPoints()[i].h) || !std::isfinite(tool.getPoints()[i].v)) return false;
    return true;
}

}  // namespace

TEST_F(PencilTools, OnlyStepsBeyondTheMinimumAddPoints) {
    struct Case {
        float step;
        int steps;
        int expectedPoints;
    };
    // The minimum lies between 0.004 and 0.006. Five short steps still leave only the starting
    // point, while three long ones give the start plus three.
    const Case cases[] = {{0.004f, 1, 1}, {0.006f, 1, 2}, {0.004f, 5, 1}, {0.006f, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.steps << " steps of " << c.step);
        // Steps at right angles: nothing is simplified away.
        pencilTool pencil(0.5f, 0.5f, kBlack, 1, false, false, true);
        float x = 0.5f, y = 0.5f;
        for (int i = 0; i < c.steps; i++) {
            // Steps are measured from the last kept point, not from the pen. With 0.004 the pen
            // therefore never gets further than that from the start, however many steps follow.
            TilePoint last = pencil.getPoints()[pencil.getNumPoints() - 1];
            // Even steps go along x, odd ones along y, with the other coordinate held at the last
            // point. For 0.006: (0.506, 0.5), (0.506, 0.506), (0.512, 0.506).
            if (i % 2) y = last.v + c.step; else x = last.h + c.step;
            if (i % 2) x = last.h; else y = last.v;
            pencil.dragTo(x, y);
        }
        EXPECT_EQ(pencil.getNumPoints(), c.expectedPoints);
        // The end position follows the pen even when the step was too short to add a point.
        EXPECT_EQ(pencil.getX2(), x);
        for (int i = 1; i < pencil.getNumPoints(); i++) EXPECT_EQ(pencil.getCurveFlags()[i], 1);
    }
}

TEST_F(PencilTools, AStrokeIsSimplifiedAndEndsAtThePen) {
    pencilTool pencil(0.1f, 0.1f, kBlack, 1, false, false, false);
    // A straight stroke of 80 steps and then a turn.
    for (int i = 1; i <= 80; i++) pencil.dragTo(0.1f + i * 0.006f, 0.1f);
    // A straight run keeps its start, the point before the pen and the pen.
    ASSERT_EQ(pencil.getNumPoints(), 3);
    EXPECT_FLOAT_EQ(pencil.getPoints()[0].h, 0.1f);
    // The middle point is provisional: it trails one step behind the pen and is replaced as the
    // straight run grows.
    EXPECT_FLOAT_EQ(pencil.getPoints()[1].h, 0.1f + 79 * 0.006f);
    EXPECT_FLOAT_EQ(pencil.getPoints()[2].h, 0.1f + 80 * 0.006f);
    const float cornerX = pencil.getPoints()[2].h;
    for (int i = 1; i <= 20; i++) pencil.dragTo(cornerX, 0.1f + i * 0.006f);
    // The turn is kept as a corner.
    ASSERT_EQ(pencil.getNumPoints(), 4);
    // Index 1 held the point before the pen until the turn; now it is the corner. The four points
    // are start, corner, the one before the pen and the pen.
    EXPECT_FLOAT_EQ(pencil.getPoints()[1].h, cornerX);
    EXPECT_FLOAT_EQ(pencil.getPoints()[1].v, 0.1f);
    EXPECT_FLOAT_EQ(pencil.getPoints()[3].v, 0.1f + 20 * 0.006f);
    for (int i = 0; i < 4; i++) EXPECT_EQ(pencil.getCurveFlags()[i], 0);
    EXPECT_TRUE(pencil.isBiggerThan(100));
}

TEST_F(PencilTools, AFullStrokeTakesNoMorePoints) {
    pencilTool pencil(0, 0, kBlack, 1, false, false, true);
    std::vector<TilePoint> points(polyLineTool::MAX_POINTS);
    // A zigzag between 0 and 0.1 fills the stroke to its limit, with no three neighbouring points
    // in line.
    for (size_t i = 0; i < points.size(); i++)
        points[i] = TilePoint{(float)i / points.size(), (i % 2) ? 0.1f : 0.0f};
    ASSERT_TRUE(pencil.setPointsAndFlags((int)points.size(), false, points.data(), nullptr));
    // The pen is far from the last point, so distance can't be the reason for the refusal; only
    // the lack of room is.
    EXPECT_FALSE(pencil.dragTo(2, 2));
    EXPECT_EQ(pencil.getNumPoints(), polyLineTool::MAX_POINTS);
    EXPECT_EQ(pencil.getX2(), 2) << "the pen position still follows";
}

TEST_F(PencilTools, AnOlderPencilRecordReadsPointsWithoutKinds) {
    pencilTool read(0, 0, kBlack, 1, false, false, true);
    // A version-15 base record: points, colour, width, constrain, from centre.
    const std::string base = "0.1 0.2\n0.5 0.6\n0 0 0\n1.0\n0\n0\n";
    // After the base record come the count, 3, and the bare points. With no kinds in the record,
    // the flags must come from the pencil itself, built here with its last argument true.
    ASSERT_TRUE(readFromString<bool>(base + "3\n0.1 0.2\n0.3 0.4\n0.5 0.6\n",
                                     [&](FILE* f) { return read.readTool(f, 15); }));
    ASSERT_EQ(read.getNumPoints(), 3);
    EXPECT_FLOAT_EQ(read.getPoints()[2].v, 0.6f);
    for (int i = 0; i < 3; i++) EXPECT_EQ(read.getCurveFlags()[i], 1) << "the pencil's kind";
}

TEST_F(PencilTools, AMorphPathsFirstPointStaysOnItsSegment) {
    struct Case {
        const char* name;
        TilePoint a, b;
        float dragX, dragY;
        TilePoint expected;
    };
    // The drag is projected onto the segment and held between its ends: (0.2, 0.3) drops to (0.2,
    // 0.1), and x = 0.5 stops at 0.3. A segment of no length has no direction to project on, so
    // its single place is the answer.
    const Case cases[] = {
        {"beyond the far end", {0.1f, 0.1f}, {0.3f, 0.1f}, 0.5f, 0.2f, {0.3f, 0.1f}},
        {"before the near end", {0.1f, 0.1f}, {0.3f, 0.1f}, 0.0f, 0.05f, {0.1f, 0.1f}},
        {"beside the segment", {0.1f, 0.1f}, {0.3f, 0.1f}, 0.2f, 0.3f, {0.2f, 0.1f}},
        {"a segment of no length", {0.1f, 0.1f}, {0.1f, 0.1f}, 0.4f, 0.4f, {0.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        morphPathPoly path(0, 0, kBlack, 1, false, false);
        const TilePoint points[3] = {{0.1f, 0.1f}, {0.5f, 0.5f}, {0.9f, 0.9f}};
        ASSERT_TRUE(path.setPointsAndFlags(3, false, points, nullptr));
        path.setSegment(c.a, c.b);
        ASSERT_TRUE(path.mouseDown(0.1f, 0.1f, false, true)) << "the first point is grabbed";
        EXPECT_EQ(path.m_grabbedPoint, 0);
        EXPECT_EQ(path.getNumPoints(), 3) << "and not deleted";
        EXPECT_TRUE(path.mouseDrag(c.dragX, c.dragY, false, false));
        EXPECT_FLOAT_EQ(path.getPoints()[0].h, c.expected.h);
        EXPECT_FLOAT_EQ(path.getPoints()[0].v, c.expected.v);
        // Ends the first grab, so the -1 below belongs to the next press.
        path.mouseUp(0, 0);
        // The last point is locked.
        EXPECT_TRUE(path.mouseDown(0.9f, 0.9f, false, false));
        // The press on the last point is accepted, yet nothing is grabbed; a true result alone
        // doesn't mean a point will move.
        EXPECT_EQ(path.m_grabbedPoint, -1);
    }
}

TEST_F(PencilTools, AFlatPolylineSpreadsSevenPointsOnItsChord) {
    flatPolytool flat(0, 0, kBlack, 1, true, false);
    flat.dragTo(0.6f, 0.05f);
    // The second drag must lay all the points out again from the start, leaving no trace of the
    // slanted chord before it.
    flat.dragTo(0.6f, 0.0f);
    ASSERT_EQ(flat.getNumPoints(), 7);
    for (int i = 0; i < 7; i++) {
        // Seven points make six gaps, so a chord of 0.6 puts them 0.1 apart.
        EXPECT_NEAR(flat.getPoints()[i].h, 0.1f * i, 1e-6) << i;
        EXPECT_EQ(flat.getPoints()[i].v, 0.0f);
        EXPECT_EQ(flat.getCurveFlags()[i], 0);
    }
    EXPECT_EQ(flat.getType(), 22);
}

TEST_F(PencilTools, AFlatPolylinesPointSlidesBetweenItsNeighbours) {
    struct Case {
        const char* name;
        float pressX;
        float dragX, dragY;
        int grabbed;
        float expectedX;
    };
    // Point 3 rests at 0.3 between neighbours at 0.2 and 0.4. It keeps 0.002 away from both, so a
    // drag to 0.55 stops at 0.398 and one to 0.05 at 0.202. The vertical part of a drag is
    // dropped.
    const Case cases[] = {
        {"along the chord", 0.3f, 0.33f, 0.04f, 3, 0.33f},
        {"past the next neighbour", 0.3f, 0.55f, 0.0f, 3, 0.4f - 0.002f},
        {"past the previous neighbour", 0.3f, 0.05f, -0.1f, 3, 0.2f + 0.002f},
        {"an end point is not grabbed", 0.0f, 0.3f, 0.0f, -1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flatPolytool flat(0, 0, kBlack, 1, false, false);
        flat.dragTo(0.6f, 0.0f);
        EXPECT_TRUE(flat.mouseDown(c.pressX, 0.0f, false, false));
        EXPECT_EQ(flat.m_grabbedPoint, c.grabbed);
        EXPECT_EQ(flat.mouseDrag(c.dragX, c.dragY, false, false), c.grabbed >= 0);
        // When nothing was grabbed, the pressed end point is checked instead, to show that it
        // stayed put.
        const int at = c.grabbed >= 0 ? c.grabbed : 0;
        EXPECT_NEAR(flat.getPoints()[at].h, c.expectedX, 1e-6);
        EXPECT_NEAR(flat.getPoints()[at].v, 0.0f, 1e-7) << "on the chord";
        flat.mouseUp(0, 0);
    }
    flatPolytool flat(0, 0, kBlack, 1, false, false);
    flat.dragTo(0.6f, 0.0f);
    // The press is 0.3 off the chord, well beyond the 0.02 reach.
    EXPECT_FALSE(flat.mouseDown(0.3f, 0.3f, false, false)) << "no insertion, no body drag";
    EXPECT_EQ(flat.getNumPoints(), 7);
}

TEST_F(PencilTools, AFlatPolylineOfNoLengthKeepsFinitePoints) {
    // A click without a drag: both ends in one place.
    flatPolytool flat(0.3f, 0.3f, kBlack, 1, false, false);
    flat.dragTo(0.3f, 0.3f);
    ASSERT_EQ(flat.getNumPoints(), 7);
    ASSERT_TRUE(flat.mouseDown(0.3f, 0.3f, false, false));
    EXPECT_EQ(flat.m_grabbedPoint, -1) << "the first point, an end, is found first";
    // Set by hand because a press can't reach an interior point here: all seven coincide and the
    // search stops at the first.
    flat.m_grabbedPoint = 3;  // as though an interior point were pressed
    EXPECT_TRUE(flat.mouseDrag(0.5f, 0.4f, false, false));
    EXPECT_TRUE(allFinite(flat));
    EXPECT_EQ(flat.getPoints()[3].h, 0.3f);
    EXPECT_EQ(flat.getPoints()[3].v, 0.3f);
    // The record is text, so a bad coordinate would be saved as a word and come back with the
    // document.
    const std::string record = writeToString([&](FILE* f) { flat.writeTool(f); });
    EXPECT_EQ(record.find("nan"), std::string::npos);

    // Neighbours in one place: the point joins them.
    TilePoint p{0.7f, 0.2f};
    // The point is changed in place. With no gap between the neighbours the 0.002 margins can't
    // both be kept, so (0.7, 0.2) lands on (0.1, 0.1).
    flatPolytool::keepBetweenNeighbours(p, TilePoint{0.1f, 0.1f}, TilePoint{0.1f, 0.1f}, 0.002f);
    EXPECT_EQ(p.h, 0.1f);
    EXPECT_EQ(p.v, 0.1f);
}
