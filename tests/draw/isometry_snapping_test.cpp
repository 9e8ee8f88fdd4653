// Snapping the isometry tools onto lengths, parallel lines, lattice
// vectors, a target vector, a glide axis and a mirror line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/ViewMapping.h"
#include "draw/CIsometryTool.h"

namespace {

const float s = 0.1f;

// The view scale is a global that other tests share. It is saved before each test and put back in
// TearDown, which also runs after a failed ASSERT in the test body.
class IsometrySnapping : public ::testing::Test {
protected:
    void SetUp() override {
        m_scale = view_cm_scale;
        view_cm_scale = s;
    }
    void TearDown() override { view_cm_scale = m_scale; }

private:
    float m_scale = 0;
};

TilePoint handle(const CIsometryTool& tool, int i) {
    TilePoint p;
    tool.getHandlePoint(i, p);
    return p;
}

void expectPoint(const TilePoint& actual, float x, float y, const std::string& what) {
    EXPECT_NEAR(actual.h, x, 1e-5) << what;
    EXPECT_NEAR(actual.v, y, 1e-5) << what;
}

const float kBounds[4] = {-10, -10, 10, 10};

// A translation tool from p0 to p1 with handle `dragged` picked, or the
// whole tool for -1.
CIsometryToolTranslation vectorTool(TilePoint p0, TilePoint p1, int dragged) {
    // Both handles are placed before the pick, because picking goes by position: p0 takes handle
    // 0, p1 takes handle 1, and the midpoint takes the whole tool, reported as -1.
    CIsometryToolTranslation tool(0, 0);
    tool.setGrabPoint(p0.h, p0.v);
    tool.setHandles(p1.h, p1.v);
    if (dragged == 0) { EXPECT_TRUE(tool.pickHandle(p0.h, p0.v)); }
    if (dragged == 1) { EXPECT_TRUE(tool.pickHandle(p1.h, p1.v)); }
    if (dragged == -1) { EXPECT_TRUE(tool.pickHandle((p0.h + p1.h) / 2, (p0.v + p1.v) / 2)); }
    // The snaps decide by the picked handle which end moves, so a wrong pick would make the cases
    // below test something else.
    EXPECT_EQ(tool.getDragHandle(), dragged);
    return tool;
}

}  // namespace

TEST_F(IsometrySnapping, LengthToAWholeMultipleOfTheStep) {
    struct Case {
        const char* name;
        float length;  // along (0.6, 0.8) from (1, 1)
        float step, tolerance;
        bool oddOnly;
        int dragged;
        bool snapped;
        float snappedLength;
    };
    // The length is divided by the step and rounded to the nearest whole number, and the remaining
    // distance must be within the tolerance. 2.95 rounds to 3, which is odd and 0.05 away, so it
    // snaps; 2.05 rounds to 2 and is refused when odd multiples are asked for. With step 0.5, 1.02
    // is 2.04 steps and becomes 1.
    const Case cases[] = {
        {"2.05 steps, odd only: refused", 2.05f, 1, 0.1f, true, 1, false, 0},
        {"2.95 steps, odd only: 3", 2.95f, 1, 0.1f, true, 1, true, 3},
        {"2.05 steps: 2", 2.05f, 1, 0.1f, false, 1, true, 2},
        {"2.5 steps rounds up, out of tolerance", 2.5f, 1, 0.1f, false, 1, false, 0},
        {"0.04 steps: both handles together", 0.04f, 1, 0.1f, false, 1, true, 0},
        {"0.04 steps, odd only: 0 is even", 0.04f, 1, 0.1f, true, 1, false, 0},
        {"handle 0 dragged moves handle 0", 1.02f, 0.5f, 0.05f, false, 0, true, 1},
        {"whole tool picked moves handle 1", 1.02f, 0.5f, 0.05f, false, -1, true, 1},
        {"a step of 0 is refused", 1, 0, 10, false, 1, false, 0},
        {"a negative step is refused", 1, -0.5f, 10, false, 1, false, 0},
        {"a step too small to count with is refused", 1, 1e-30f, 10, false, 1, false, 0},
    };
    for (const Case& c : cases) {
        // (0.6, 0.8) has length 1, so the handles are c.length apart: 2.05 puts p1 at (2.23,
        // 2.64).
        const TilePoint p0{1, 1}, p1{1 + 0.6f * c.length, 1 + 0.8f * c.length};
        CIsometryToolTranslation tool = vectorTool(p0, p1, c.dragged);
        EXPECT_EQ(tool.snapLengthToMultiple(c.step, c.tolerance, c.oddOnly), c.snapped) << c.name;
        const TilePoint q0 = handle(tool, 0), q1 = handle(tool, 1);
        // A refused snap must leave both handles exactly where they were.
        if (!c.snapped) {
            expectPoint(q0, p0.h, p0.v, c.name);
            expectPoint(q1, p1.h, p1.v, c.name);
            continue;
        }
        EXPECT_NEAR(std::hypot(q1.h - q0.h, q1.v - q0.v), c.snappedLength, 1e-5) << c.name;
        // The fixed handle stays; the direction is kept.
        if (c.dragged == 0) expectPoint(q1, p1.h, p1.v, c.name);
        else expectPoint(q0, p0.h, p0.v, c.name);
        // At length 0 the handles coincide and have no direction, and the division would be by
        // zero.
        if (c.snappedLength > 0) {
            EXPECT_NEAR((q1.h - q0.h) / c.snappedLength, 0.6f, 1e-5) << c.name;
            EXPECT_NEAR((q1.v - q0.v) / c.snappedLength, 0.8f, 1e-5) << c.name;
        }
    }
}

TEST_F(IsometrySnapping, OntoOneOfAFamilyOfParallelLines) {
    struct Case {
        const char* name;
        TilePoint p0;
        TilePoint step;
        bool snapped;
        TilePoint landed;
    };
    // Lines parallel to the x axis through y = k (step (0, 1)), tolerance 0.1.
    const Case cases[] = {
        {"on the base line", {0.3f, 0.05f}, {0, 1}, true, {0.3f, 0}},
        {"two lines up", {0.3f, 2.04f}, {0, 1}, true, {0.3f, 2}},
        {"three lines down", {0.3f, -2.96f}, {0, 1}, true, {0.3f, -3}},
        {"between lines", {0.3f, 2.5f}, {0, 1}, false, {0, 0}},
        {"a step along the lines finds nothing new", {0.3f, 2.04f}, {1, 0}, false, {0, 0}},
        {"a zero step tries the base line only", {0.3f, 0.5f}, {0, 0}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        // Handle 1 sits (0.2, 0.1) away from handle 0, so the check after the snap shows whether
        // the vector between them survived.
        CIsometryToolTranslation tool = vectorTool(c.p0, TilePoint{c.p0.h + 0.2f, c.p0.v + 0.1f}, 1);
        EXPECT_EQ(tool.snapToParallelLine(TilePoint{-1, 0}, TilePoint{1, 0}, c.step, 0.1f), c.snapped) << c.name;
        const TilePoint q0 = handle(tool, 0), q1 = handle(tool, 1);
        // Where nothing snaps, the landed entry is a filler and the start point is expected
        // instead.
        const TilePoint expected = c.snapped ? c.landed : c.p0;
        expectPoint(q0, expected.h, expected.v, c.name);
        expectPoint(q1, expected.h + 0.2f, expected.v + 0.1f, std::string(c.name) + ": moved as a whole");
    }
}

TEST_F(IsometrySnapping, HandleVectorOntoTheLattice) {
    // Two unit vectors 60 degrees apart, which span a triangular lattice.
    const TilePoint e1{1, 0}, e2{0.5f, 0.8660254f};
    struct Case {
        const char* name;
        TilePoint w;
        TilePoint e2;
        int dragged;
        bool snapped;
        TilePoint p0, p1;  // expected handles after (p0 starts at (2, 3))
    };
    // The vector between the handles is rounded to whole multiples of e1 and e2. (1.53, 0.85) is
    // about 0.034 from e1 + e2 = (1.5, 0.866), within 0.05. Moving handle 0 subtracts that sum
    // from handle 1: 3.53 - 1.5 = 2.03. Parallel e1 and e2 cannot express a general vector, so
    // that case is refused.
    const Case cases[] = {
        {"e1 + e2 moving handle 1", {1.53f, 0.85f}, e2, 1, true, {2, 3}, {3.5f, 3.8660254f}},
        {"e1 + e2 moving handle 0", {1.53f, 0.85f}, e2, 0, true, {2.03f, 2.9839746f}, {3.53f, 3.85f}},
        {"2 e1 - e2", {1.48f, -0.9f}, e2, 1, true, {2, 3}, {3.5f, 2.1339746f}},
        {"whole tool picked: true, nothing moves", {1.53f, 0.85f}, e2, -1, true, {2, 3}, {3.53f, 3.85f}},
        {"out of tolerance", {1.3f, 0.85f}, e2, 1, false, {2, 3}, {3.3f, 3.85f}},
        {"rounds to the zero vector", {0.2f, 0.1f}, e2, 1, false, {2, 3}, {2.2f, 3.1f}},
        {"parallel lattice vectors", {1.53f, 0.85f}, {2, 0}, 1, false, {2, 3}, {3.53f, 3.85f}},
    };
    for (const Case& c : cases) {
        CIsometryToolTranslation tool = vectorTool(TilePoint{2, 3}, TilePoint{2 + c.w.h, 3 + c.w.v}, c.dragged);
        // With the whole tool picked, true says that a lattice vector is near enough, not that a
        // handle has moved.
        EXPECT_EQ(tool.snapVectorToLattice(e1, c.e2, 0.05f), c.snapped) << c.name;
        expectPoint(handle(tool, 0), c.p0.h, c.p0.v, c.name);
        expectPoint(handle(tool, 1), c.p1.h, c.p1.v, c.name);
    }
}

TEST_F(IsometrySnapping, TranslationOntoATargetVector) {
    // The vector misses the target by (0.02, 0.01), about 0.022 and within 0.03; the second tool
    // misses it by 0.1.
    CIsometryToolTranslation near = vectorTool(TilePoint{0, 0}, TilePoint{0.48f, 0.31f}, 1);
    EXPECT_TRUE(near.snapToVector(TilePoint{0.5f, 0.3f}, 0.03f));
    expectPoint(handle(near, 1), 0.5f, 0.3f, "snapped");
    CIsometryToolTranslation far = vectorTool(TilePoint{0, 0}, TilePoint{0.4f, 0.3f}, 1);
    EXPECT_FALSE(far.snapToVector(TilePoint{0.5f, 0.3f}, 0.03f));
    expectPoint(handle(far, 1), 0.4f, 0.3f, "left alone");
}

TEST_F(IsometrySnapping, GlideOntoItsAxisAndVector) {
    // Target: the axis y = 1 with glide vector (0.5, 0).  The tool's axis
    // runs along x from p0 with vector w.
    struct Case {
        const char* name;
        TilePoint p0;
        float w;
        bool result;
        TilePoint q0;
        float q1;  // handle 1 = handle 0 + (q1, 0)
    };
    // Axis and vector snap independently, and the result is true when both took hold. Callers
    // cannot read false as unchanged: in the second case the vector goes from 0.48 to 0.5 though
    // the axis is 0.5 away, and in the third the tool moves from 0.97 to 1 though its vector is
    // 0.3 short.
    const Case cases[] = {
        {"both", {0.2f, 0.97f}, 0.48f, true, {0.2f, 1}, 0.5f},
        {"only the vector: false, yet it moved", {0.2f, 0.5f}, 0.48f, false, {0.2f, 0.5f}, 0.5f},
        {"only the axis: false, yet it moved", {0.2f, 0.97f}, 0.2f, false, {0.2f, 1}, 0.2f},
        {"neither", {0.2f, 0.5f}, 0.2f, false, {0.2f, 0.5f}, 0.2f},
    };
    for (const Case& c : cases) {
        CIsometryToolGlide tool(c.p0.h, c.p0.v, 0, false);
        // The glide tool gets its vector by a pick half a view scale from handle 0 and then a
        // drag, which leaves handle 1 at p0 + (w, 0). The pick has to come first.
        ASSERT_TRUE(tool.pickHandle(c.p0.h + s / 2, c.p0.v)) << c.name;
        ASSERT_TRUE(tool.dragHandle(c.p0.h + c.w, c.p0.v, kBounds)) << c.name;
        EXPECT_EQ(tool.snapToGlide(TilePoint{0, 1}, TilePoint{0.5f, 0}, 0.05f), c.result) << c.name;
        expectPoint(handle(tool, 0), c.q0.h, c.q0.v, c.name);
        expectPoint(handle(tool, 1), c.q0.h + c.q1, c.q0.v, c.name);
    }
    // The vector must be strictly within the tolerance (exact binary values).
    CIsometryToolGlide tool(0.25f, 0.5f, 0, false);
    ASSERT_TRUE(tool.pickHandle(0.25f + s / 2, 0.5f));
    ASSERT_TRUE(tool.dragHandle(0.625f, 0.5f, kBounds));
    // The tool's vector is 0.625 - 0.25 = 0.375, exactly 0.125 short of 0.5. Binary floats hold
    // these values without rounding, so the comparison really meets its limit. The axis already
    // matches, so the vector alone makes the result false.
    EXPECT_FALSE(tool.snapToGlide(TilePoint{0, 0.5f}, TilePoint{0.5f, 0}, 0.125f));
    expectPoint(handle(tool, 1), 0.625f, 0.5f, "a vector exactly at the tolerance is not taken");
}

TEST_F(IsometrySnapping, MirrorOntoALine) {
    CIsometryToolReflect mirror(0.2f, 0.53f, 0, false);  // handle 1 at (0.7, 0.53)
    // The mirror runs parallel to the line and 0.03 above it, within 0.05, so both handles drop by
    // the same amount.
    EXPECT_TRUE(mirror.snapToMirrorLine(TilePoint{0, 0.5f}, TilePoint{1, 0.5f}, 0.05f));
    expectPoint(handle(mirror, 0), 0.2f, 0.5f, "moved onto the line");
    expectPoint(handle(mirror, 1), 0.7f, 0.5f, "moved onto the line");
    // This continues from the snapped position: y = 0.5 is 0.1 from the new line, twice the
    // tolerance.
    EXPECT_FALSE(mirror.snapToMirrorLine(TilePoint{0, 0.6f}, TilePoint{1, 0.6f}, 0.05f));
    expectPoint(handle(mirror, 1), 0.7f, 0.5f, "left alone");
}
