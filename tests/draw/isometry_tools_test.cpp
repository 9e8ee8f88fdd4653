// The isometry tools without a window: construction, the answers of each
// class, matrices against point transforms, picking and dragging, the
// degenerate cases and the pancake layout record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/CIsometryTool.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TestSupport.h"

using testing_support::AssertionRecorder;

namespace {

const float s = 0.1f;  // view_cm_scale in these tests
// In the order least x, least y, greatest x, greatest y. The box is far larger than the figures
// here, so drags are not held back unless a test passes tighter bounds.
const float kBounds[4] = {-10, -10, 10, 10};

// Every test runs at a known centimetre scale with the generic test mode off.
class IsometryTools : public ::testing::Test {
protected:
    // The scale and the test flag are globals shared with other tests in the process. They are
    // saved before being overwritten, and TearDown() puts them back even after a failed assertion
    // or after a test has switched the flag on.
    void SetUp() override {
        m_scale = view_cm_scale;
        m_flag = genericTestFlag;
        view_cm_scale = s;
        genericTestFlag = false;
    }
    void TearDown() override {
        view_cm_scale = m_scale;
        genericTestFlag = m_flag;
    }

private:
    float m_scale = 0;
    bool m_flag = false;
};

TilePoint handle(const CIsometryTool& tool, int i) {
    TilePoint p;
    tool.getHandlePoint(i, p);
    return p;
}

// A tolerance of 0 asks for exact equality, which the tests use where a handle must not have been
// touched at all.
void expectPoint(const TilePoint& actual, float x, float y, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.h, x, tolerance) << what;
    EXPECT_NEAR(actual.v, y, tolerance) << what;
}

void expectIdentity(const Matrix3x3 m, const std::string& what) {
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; i++) { EXPECT_NEAR(m[i], identity[i], 1e-5) << what << " entry " << i; }
}

void expectMatrix(const Matrix3x3 actual, const Matrix3x3 expected, float tolerance, const std::string& what) {
    for (int i = 0; i < 9; i++) { EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " entry " << i; }
}

// The points are not all on one line, so a matrix and a point transform that agree on them
// describe the same affine map. They also lie on different sides of the axes, which brings out
// sign errors.
const TilePoint kSamples[4] = {{0.1f, 0.2f}, {-0.7f, 0.4f}, {1.3f, -0.9f}, {0.25f, 0.75f}};

// One tool of every class, each placed so that its isometry is not trivial.
struct NamedTool {
    // A factory rather than a finished tool, so that a caller gets a fresh one with no pick or
    // drag left over from earlier use.
    std::string name;
    std::function<std::unique_ptr<CIsometryTool>()> make;
};

// The plain base class is left out, because its matrix and its point transform do not agree; it
// has a test of its own.
std::vector<NamedTool> everyToolClass() {
    return {
        {"translation",
         [] {
             // A new translation has both handles at one point. The grab point and the mouse
             // position give it the vector (0.5, -0.4); without them it would be the identity and
             // the comparisons would prove little.
             auto t = std::make_unique<CIsometryToolTranslation>(0.2f, 0.1f);
             t->setGrabPoint(0.2f, 0.1f);
             t->setHandles(0.7f, -0.3f);
             return std::unique_ptr<CIsometryTool>(std::move(t));
         }},
        {"mirror", [] { return std::unique_ptr<CIsometryTool>(new CIsometryToolReflect(0.3f, 0.2f, 30, false)); }},
        {"glide", [] { return std::unique_ptr<CIsometryTool>(new CIsometryToolGlide(0.3f, 0.2f, -45, false)); }},
        {"rotation", [] { return std::unique_ptr<CIsometryTool>(new CIsometryToolRotate(0.3f, 0.2f, 120, false)); }},
        {"rotate special",
         [] { return std::unique_ptr<CIsometryTool>(new CIsometryToolRotateSpecial(0.3f, 0.2f, 75, false)); }},
    };
}

}  // namespace

TEST_F(IsometryTools, ConstructorsPlaceTheHandles) {
    struct Case {
        const char* name;
        int angle;
        TilePoint p0, p1;
    };
    const float x = 0.4f, y = 0.6f, f = 5 * s;
    TilePoint turned{x, y};
    // For an angle outside the four special ones handle 1 stays at (x + f, y) and handle 0 is the
    // one that turns, so the expected place of handle 0 is worked out with the library's own
    // rotation.
    rotatePointAboutXY(x + f, y, turned, 30);
    const Case cases[] = {
        {"angle 0", 0, {x, y}, {x + f, y}},
        {"angle -45", -45, {x, y}, {x + f, y - f}},
        {"angle -90", -90, {x, y}, {x, y - f}},
        {"angle -135", -135, {x, y}, {x - f, y - f}},
        {"any other angle turns handle 0 about handle 1", 30, turned, {x + f, y}},
    };
    // The special diagonals are longer than the others: at -45 both coordinates change by f, so
    // the handles are f times the square root of 2 apart.
    for (const Case& c : cases) {
        for (bool locked : {false, true}) {
            CIsometryToolReflect mirror(x, y, c.angle, locked);
            expectPoint(handle(mirror, 0), c.p0.h, c.p0.v, 1e-6f, c.name);
            expectPoint(handle(mirror, 1), c.p1.h, c.p1.v, 1e-6f, c.name);
            // Locking hides both handles of a mirror but, as checked further down, not those of a
            // glide.
            EXPECT_EQ(mirror.isHandleVisible(0), !locked) << c.name;
            EXPECT_EQ(mirror.isHandleVisible(1), !locked) << c.name;
            EXPECT_EQ(mirror.isLocked(), locked) << c.name;

            // The glide keeps the direction, shortens the vector to s / 2 and
            // always shows its handles.
            CIsometryToolGlide glide(x, y, c.angle, locked);
            const TilePoint g0 = handle(glide, 0), g1 = handle(glide, 1);
            expectPoint(g0, c.p0.h, c.p0.v, 1e-6f, c.name);
            // The mirror's vector is divided by its length and scaled to s / 2 = 0.05. At -45
            // degrees that turns (0.5, -0.5) into about (0.035, -0.035).
            const float L = std::hypot(c.p1.h - c.p0.h, c.p1.v - c.p0.v);
            expectPoint(g1, g0.h + (c.p1.h - c.p0.h) * (s / 2) / L, g0.v + (c.p1.v - c.p0.v) * (s / 2) / L,
                        1e-6f, c.name);
            EXPECT_TRUE(glide.isHandleVisible(0) && glide.isHandleVisible(1)) << c.name;
        }
    }

    // Without an angle the glide starts out locked, yet its handles are shown.
    CIsometryToolGlide plainGlide(x, y);
    EXPECT_TRUE(plainGlide.isLocked());
    EXPECT_TRUE(plainGlide.isHandleVisible(0) && plainGlide.isHandleVisible(1));

    CIsometryTool plain(x, y);
    expectPoint(handle(plain, 0), x, y, 0, "plain handle 0");
    expectPoint(handle(plain, 1), x, y, 0, "plain handle 1");
    EXPECT_FALSE(plain.isHandleVisible(2));
    EXPECT_EQ(plain.getLabelNumber(), 0);
    // Starting from -1 shows that the zeros below were written by the call and were not there
    // before.
    int block = -1, copy = -1;
    plain.getSourceCopy(block, copy);
    EXPECT_EQ(block, 0);
    EXPECT_EQ(copy, 0);
    EXPECT_EQ(plain.getDragHandle(), kNoDragHandle);
    EXPECT_FALSE(plain.isMovingAll());

    CIsometryToolRotateSpecial special(x, y, 0, false);
    // Until the first draw the flip switch sits down and left of the centre, here at (0.3, 0.5).
    // Tests without a window therefore pick it there and not above the centre.
    expectPoint(handle(special, 2), x - s, y - s, 1e-6f, "flip switch before the first draw");
    EXPECT_TRUE(special.isHandleVisible(2));
    EXPECT_FALSE(special.isFlippedOverY());
    EXPECT_TRUE(special.isHandleVisible(0));
    // The arm end is hidden at first, which decides how a pick on it behaves.
    EXPECT_FALSE(special.isHandleVisible(1));
}

TEST_F(IsometryTools, MirrorAtAngleZeroIsTheReflectionInTheXAxis) {
    CIsometryToolReflect mirror(0, 0, 0, false);
    expectPoint(handle(mirror, 1), 5 * s, 0, 0, "handle 1");
    Matrix3x3 m;
    mirror.getMatrix(m);
    // The matrix is row-major, so -1 in the middle negates y while x stays as it is.
    const Matrix3x3 expected = {1, 0, 0, 0, -1, 0, 0, 0, 1};
    expectMatrix(m, expected, 1e-6f, "mirror in the x axis");
}

TEST_F(IsometryTools, RotationStartedAt90PointsStraightDown) {
    CIsometryToolRotate rotate(0.5f, 0.5f, 90, false);
    expectPoint(handle(rotate, 1), 0.5f, 0.5f - 2.5f * s, 1e-6f, "arm end below the centre");
    // The start angle is measured clockwise and the stored one counter-clockwise: 360 - 90 = 270.
    EXPECT_FLOAT_EQ(rotate.getRotationAngle(), 270);
    // Clockwise, the tool turns through 360 - 270 = 90 degrees, and a step of 5 degrees is 5 / 90
    // of that, or 18 steps in all.
    EXPECT_FLOAT_EQ(rotate.getAnimationStep(), 5.0f / 90);
    EXPECT_EQ(rotate.getQuadrant(), 1);
    EXPECT_FALSE(rotate.isCounterClockwise());
}

TEST_F(IsometryTools, EachClassAnswersItsKind) {
    struct Case {
        const char* name;
        std::unique_ptr<CIsometryTool> tool;
        bool angle, glide, rotation, reflection;
        int points, kind;
    };
    Case cases[] = {
        {"plain", std::make_unique<CIsometryTool>(0, 0), false, false, false, false, 5, 0},
        {"translation", std::make_unique<CIsometryToolTranslation>(0, 0), false, false, false, false, 5, 0},
        {"mirror", std::make_unique<CIsometryToolReflect>(0, 0), false, false, false, true, 20, 1},
        {"glide", std::make_unique<CIsometryToolGlide>(0, 0), false, true, false, true, 15, 2},
        {"rotation", std::make_unique<CIsometryToolRotate>(0, 0, 0, false), true, false, true, false, 10, 3},
        {"rotate special", std::make_unique<CIsometryToolRotateSpecial>(0, 0, 0, false), true, false, true, false,
         10, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.tool->isAngleTool(), c.angle) << c.name;
        EXPECT_EQ(c.tool->isGlide(), c.glide) << c.name;
        EXPECT_EQ(c.tool->isRotation(), c.rotation) << c.name;
        EXPECT_EQ(c.tool->isReflection(), c.reflection) << c.name;
        EXPECT_EQ(c.tool->getScorePoints(), c.points) << c.name;
        EXPECT_EQ(c.tool->getScorePenalty(), 5) << c.name;
        EXPECT_EQ(c.tool->getIsometryKind(), c.kind) << c.name;
        // The translation tool answers no here as well, since no handle has been picked yet. That
        // is why its kind has to be tested again below.
        EXPECT_FALSE(c.tool->isTranslation()) << c.name << " before any pick";
        // The step of a rotation depends on its angle, so the fixed 0.04 is expected from the
        // other kinds alone.
        if (!c.rotation) {
            EXPECT_FLOAT_EQ(c.tool->getAnimationStep(), 0.04f) << c.name;
        }
    }
    // The translation tool is a translation only while one of its handles is dragged.
    CIsometryToolTranslation translation(0, 0);
    translation.setGrabPoint(0, 0);
    // Setting the grab point leaves handle 1 as the one being dragged, so the tool counts as a
    // translation without any explicit pick.
    EXPECT_EQ(translation.getDragHandle(), 1);
    EXPECT_TRUE(translation.isTranslation());
    translation.setHandles(0.5f, 0.5f);
    // (0.25, 0.25) is the middle of the vector, about 0.35 from either handle and far beyond the
    // pick radius of 0.02. The pick therefore falls through to the line and takes the whole tool.
    EXPECT_TRUE(translation.pickHandle(0.25f, 0.25f)) << "on the vector's line";
    EXPECT_FALSE(translation.isTranslation()) << "moving the whole tool";
}

// Each tool can answer in two ways, by a matrix and by transforming points directly. The full
// forms are compared with each other first, then the animated forms at t = 0 and t = 1 are tied to
// them.
TEST_F(IsometryTools, MatricesAgreeWithThePointTransforms) {
    for (const NamedTool& named : everyToolClass()) {
        auto tool = named.make();
        Matrix3x3 full, partial;
        tool->getMatrix(full);
        TilePoint moved[4], animated[4];
        ASSERT_EQ(tool->transformPoints(kSamples, moved, 4), 4);
        for (int i = 0; i < 4; i++) {
            // transformPoint() changes its argument in place, so it works on a copy of the sample.
            TilePoint p = kSamples[i];
            transformPoint(full, p);
            expectPoint(p, moved[i].h, moved[i].v, 1e-5f, named.name + " matrix against points");
        }
        tool->getPartialMatrix(partial, 0);
        expectIdentity(partial, named.name + " partial at 0");
        tool->getPartialMatrix(partial, 1);
        expectMatrix(partial, full, 1e-5f, named.name + " partial at 1");
        ASSERT_EQ(tool->transformPointsAnimated(kSamples, animated, 4, 1), 4);
        for (int i = 0; i < 4; i++)
            expectPoint(animated[i], moved[i].h, moved[i].v, 1e-5f, named.name + " animated at 1");
        // Half way the copy is somewhere else than at either end.
        tool->getPartialMatrix(partial, 0.5f);
        EXPECT_FALSE(matricesNearlyEqual(partial, full, 1e-3f)) << named.name;
    }
}

TEST_F(IsometryTools, ThePlainToolReflectsPointsButHasTheIdentityMatrix) {
    CIsometryTool plain(0, 0);
    // The pick decides which handle the next drag moves. Handle 1 goes to (1, 0), which makes the
    // handle line the x axis.
    plain.pickHandle(0, 0);  // handle 1 first: both lie here
    plain.dragHandle(1, 0, kBounds);
    Matrix3x3 m;
    plain.getMatrix(m);
    expectIdentity(m, "plain matrix");
    plain.getPartialMatrix(m, 0.3f);
    expectIdentity(m, "plain partial matrix");
    TilePoint out[1];
    const TilePoint in[1] = {{0.3f, 0.4f}};
    plain.transformPoints(in, out, 1);
    expectPoint(out[0], 0.3f, -0.4f, 1e-6f, "reflected in the handle line");
    plain.transformPointsAnimated(in, out, 1, 0.5f);
    // Half way is a turn of 90 degrees, whose cosine is 0, so the distance from the line shrinks
    // from 0.4 to nothing.
    expectPoint(out[0], 0.3f, 0, 1e-6f, "half flipped: on the line");
}

TEST_F(IsometryTools, RotateSpecialIncludesTheFlipOverTheStartCentre) {
    CIsometryToolRotateSpecial special(0.5f, 0.5f, 90, false);
    // Handle 2 sits at (x - s, y - s) until drawn; picking it toggles the flip.
    EXPECT_TRUE(special.pickHandle(0.5f - s, 0.5f - s));
    EXPECT_TRUE(special.isFlippedOverY());
    EXPECT_EQ(special.getDragHandle(), 2);
    EXPECT_FALSE(special.isMovingAll());

    // Move the whole tool away; the flip stays about the start centre.
    EXPECT_TRUE(special.pickHandle(0.5f, 0.5f));
    EXPECT_TRUE(special.dragHandle(0.8f, 0.6f, kBounds));
    TilePoint offset;
    special.getCenterOffset(offset);
    expectPoint(offset, 0.3f, 0.1f, 1e-6f, "centre offset");

    Matrix3x3 m, rotation, flip, expected;
    special.getMatrix(m);
    // The stored 270 degrees turn clockwise as 270 - 360 = -90. Both the turn and the flip use the
    // start centre (0.5, 0.5), although the tool has been moved away from it.
    makeRotation(rotation, 270 - 360, TilePoint{0.5f, 0.5f});
    makeReflection(flip, TilePoint{0.5f, 0.5f}, TilePoint{0.5f, 1.5f});
    // These matrices act on column vectors, so the right-hand factor works first: flip, then turn.
    multiplyMatrix(rotation, flip, expected);
    expectMatrix(m, expected, 1e-6f, "turn after flip");

    // The partial matrix leaves the flip out.
    Matrix3x3 partial;
    special.getPartialMatrix(partial, 1);
    // Unlike the full matrix, the partial one turns about the present centre (0.8, 0.6).
    makeRotation(rotation, 270 - 360, TilePoint{0.8f, 0.6f});
    expectMatrix(partial, rotation, 1e-6f, "partial without flip");

    // The switch has not moved with the tool: its place is set when drawing, and nothing was
    // drawn. The old spot is about 0.45 from the new centre, outside the 0.3 reach of the rotation
    // circle, so this can only be the switch.
    special.pickHandle(0.5f - s, 0.5f - s);
    EXPECT_FALSE(special.isFlippedOverY()) << "a second pick toggles back";
}

TEST_F(IsometryTools, PartialMatricesOfTheMirror) {
    CIsometryToolReflect mirror(0.2f, 0.3f, 30, false);
    const TilePoint p0 = handle(mirror, 0), p1 = handle(mirror, 1);
    Matrix3x3 half;
    // Half of the 180 degree turn shows the picture edge-on, so whatever the point, its image has
    // to fall on the mirror line.
    mirror.getPartialMatrix(half, 0.5f);
    for (const TilePoint& q : kSamples) {
        TilePoint p = q;
        transformPoint(half, p);
        EXPECT_NEAR(distanceToLine(p, p0, p1), 0, 1e-5) << "half way every point lies on the line";
    }

    // The generic test mode sweeps a mirror through handle 0: at t = 0.5 a
    // vertical line has turned half way, to 45 degrees.
    genericTestFlag = true;
    // At -90 handle 1 lies 5 s below handle 0, so the line is vertical through x = 0.2.
    CIsometryToolReflect vertical(0.2f, 0.3f, -90, false);
    vertical.getPartialMatrix(half, 0.5f);
    Matrix3x3 expected;
    // The vertical line through handle 0 goes down (y - 5 s): its angle is 270.
    makeReflection(expected, TilePoint{0.2f, 0.3f}, TilePoint{0.2f + std::cos(135 * (float)M_PI / 180),
                                                             0.3f + std::sin(135 * (float)M_PI / 180)});
    expectMatrix(half, expected, 1e-5f, "sweeping mirror half way");
    Matrix3x3 m;
    vertical.getPartialMatrix(m, 0);
    expectIdentity(m, "sweeping mirror at 0");
    // So close to 1 the sweep has to give the full reflection. A line still at 0.999 * 270 =
    // 269.73 degrees would change some matrix entries by about 0.009, far more than the tolerance.
    vertical.getPartialMatrix(m, 0.999f);
    vertical.getMatrix(expected);
    expectMatrix(m, expected, 1e-6f, "sweeping mirror at the end");
}

// The animation of the points runs in two halves: up to t = 0.5 the picture turns over, and from
// there to 1 a glide slides along its axis while a mirror stands still. At t = 0.75 half of the
// slide s / 2 is done, which is s / 4.
TEST_F(IsometryTools, AnimatedTransformsTurnOverThenSlide) {
    CIsometryToolGlide glide(0, 0, 0, false);  // axis the x axis, vector (s / 2, 0)
    const TilePoint in[1] = {{0.3f, 0.4f}};
    TilePoint out[1];
    struct Case {
        float t;
        TilePoint mirror, glide;
    };
    const Case cases[] = {
        {0, {0.3f, 0.4f}, {0.3f, 0.4f}},
        {0.25f, {0.3f, 0}, {0.3f, 0}},              // a quarter: squashed onto the line
        {0.5f, {0.3f, -0.4f}, {0.3f, -0.4f}},       // turned over
        {0.75f, {0.3f, -0.4f}, {0.3f + s / 4, -0.4f}},  // then the slide
        {1, {0.3f, -0.4f}, {0.3f + s / 2, -0.4f}},
    };
    // The timing differs from getPartialMatrix(): there a mirror is edge-on at t = 0.5, whereas
    // here it has already turned over by then.
    CIsometryToolReflect mirror(0, 0, 0, false);
    for (const Case& c : cases) {
        mirror.transformPointsAnimated(in, out, 1, c.t);
        expectPoint(out[0], c.mirror.h, c.mirror.v, 1e-5f, "mirror at t = " + std::to_string(c.t));
        glide.transformPointsAnimated(in, out, 1, c.t);
        expectPoint(out[0], c.glide.h, c.glide.v, 1e-5f, "glide at t = " + std::to_string(c.t));
    }

    // A quarter turn (start angle 270 puts the arm at 90 degrees): clockwise
    // the copy comes the long way round.
    CIsometryToolRotate rotate(0, 0, 270, false);
    ASSERT_FLOAT_EQ(rotate.getRotationAngle(), 90);
    const TilePoint unit[1] = {{1, 0}};
    rotate.transformPointsAnimated(unit, out, 1, 0.5f);
    // From 90 degrees stored, the clockwise way is 270 degrees long. Half of it is -135 degrees,
    // the same direction as 225.
    expectPoint(out[0], std::cos(225 * (float)M_PI / 180), std::sin(225 * (float)M_PI / 180), 1e-5f,
                "clockwise half way: 45 + 180 degrees");
}

TEST_F(IsometryTools, PickingHandlesLinesAndTheRotationCircle) {
    // The pick radius is a fifth of a centimetre, 0.02 here. The factors 0.9, 0.99 and 1.01 place
    // points just inside or just outside a limit.
    const float r = s / 5;
    struct Case {
        const char* name;
        float x, y;
        bool hit;
        int dragHandle;
        bool moveAll;
    };
    // A mirror with handles (0, 0) and (5 s, 0).
    const Case mirrorCases[] = {
        {"handle 1", 5 * s + r * 0.9f, 0, true, 1, false},
        {"handle 0", 0, r * 0.9f, true, 0, false},
        {"just outside handle 0 but on the line", -r * 1.01f, 0, true, kWholeToolHandle, true},
        {"on the line far away", 3, r * 0.5f, true, kWholeToolHandle, true},
        {"off the line", 0.2f, r * 1.01f, false, kNoDragHandle, false},
    };
    // A pick leaves its drag state behind, so each case starts from a new tool. The line counts as
    // endless: a point beyond handle 0, or 3 units away, still takes the whole mirror.
    for (const Case& c : mirrorCases) {
        CIsometryToolReflect mirror(0, 0, 0, false);
        EXPECT_EQ(mirror.pickHandle(c.x, c.y), c.hit) << c.name;
        EXPECT_EQ(mirror.getDragHandle(), c.dragHandle) << c.name;
        EXPECT_EQ(mirror.isMovingAll(), c.moveAll) << c.name;
    }
    // A locked mirror shows no handles: a pick on one takes the whole tool.
    CIsometryToolReflect locked(0, 0, 0, true);
    // The point lies exactly on handle 1. Being hidden, the handle is passed over and the line
    // beneath it is hit instead.
    EXPECT_TRUE(locked.pickHandle(5 * s, 0));
    EXPECT_TRUE(locked.isMovingAll());

    // Rotation: the hidden arm end and anywhere within the arm plus s / 2
    // start a move of the whole tool; farther out misses.
    const float reach = 2.5f * s + s / 2;
    const Case rotateCases[] = {
        {"centre", 0.5f, 0.5f, true, 0, true},
        {"hidden arm end", 0.5f + 2.5f * s, 0.5f, true, 0, true},
        {"inside the circle", 0.5f, 0.5f + reach * 0.99f, true, 0, true},
        {"outside the circle", 0.5f, 0.5f + reach * 1.01f, false, kNoDragHandle, false},
    };
    for (const Case& c : rotateCases) {
        // A rotation reports handle 0 together with moving all, where a mirror reports
        // kWholeToolHandle. Code that asks for the drag handle alone will see this difference.
        CIsometryToolRotate rotate(0.5f, 0.5f, 0, false);
        EXPECT_EQ(rotate.pickHandle(c.x, c.y), c.hit) << c.name;
        EXPECT_EQ(rotate.getDragHandle(), c.dragHandle) << c.name;
        EXPECT_EQ(rotate.isMovingAll(), c.moveAll) << c.name;
    }
}

TEST_F(IsometryTools, DraggingBeforeAnyPickChangesNothing) {
    std::unique_ptr<CIsometryTool> tools[] = {
        std::make_unique<CIsometryTool>(0.2f, 0.1f),
        std::make_unique<CIsometryToolTranslation>(0.2f, 0.1f),
        std::make_unique<CIsometryToolReflect>(0.2f, 0.1f, 30, false),
        std::make_unique<CIsometryToolGlide>(0.2f, 0.1f, 30, false),
        std::make_unique<CIsometryToolRotate>(0.2f, 0.1f, 30, false),
        std::make_unique<CIsometryToolRotateSpecial>(0.2f, 0.1f, 30, false),
    };
    for (auto& fresh : tools) {
        // The name is only a rough label: plain and translation tools share kind 0, and both
        // rotation classes share kind 3.
        const std::string name = "kind " + std::to_string(fresh->getIsometryKind());
        const TilePoint before0 = handle(*fresh, 0), before1 = handle(*fresh, 1);
        // With no handle chosen a drag has to return false and leave both handles bit for bit as
        // they were.
        EXPECT_FALSE(fresh->dragHandle(0.9f, 0.9f, kBounds)) << name;
        expectPoint(handle(*fresh, 0), before0.h, before0.v, 0, name);
        expectPoint(handle(*fresh, 1), before1.h, before1.v, 0, name);
    }
}

TEST_F(IsometryTools, WholeToolDragsStopAtTheBounds) {
    const float bounds[4] = {0, 0, 1, 1};
    CIsometryToolReflect mirror(0.2f, 0.5f, 0, false);  // handles (0.2, 0.5) and (0.7, 0.5)
    // The grip is 0.2 to the right of handle 0, and this distance is kept while dragging: with the
    // mouse at 0.5, handle 0 is at 0.3.
    ASSERT_TRUE(mirror.pickHandle(0.4f, 0.5f));
    ASSERT_TRUE(mirror.isMovingAll());
    struct Case {
        float x, y;
        TilePoint p0;
    };
    // In the second case handle 0 would go to 0.7 and handle 1 to 1.2, so the tool is pushed back
    // by 0.2 as a whole. Limiting each handle by itself would shorten the mirror.
    const Case cases[] = {
        {0.5f, 0.6f, {0.3f, 0.6f}},   // free
        {0.9f, 0.5f, {0.5f, 0.5f}},   // handle 1 stops at x = 1
        {-0.5f, 2.0f, {0.0f, 1.0f}},  // handle 0 at x = 0, both at y = 1
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(mirror.dragHandle(c.x, c.y, bounds));
        const TilePoint p0 = handle(mirror, 0), p1 = handle(mirror, 1);
        expectPoint(p0, c.p0.h, c.p0.v, 1e-6f, "handle 0");
        expectPoint(p1, c.p0.h + 0.5f, c.p0.v, 1e-6f, "the shape is kept");
    }
}

TEST_F(IsometryTools, HandleDragsRoundTheMirrorDirection) {
    CIsometryToolReflect mirror(0, 0, 0, false);
    ASSERT_TRUE(mirror.pickHandle(5 * s, 0));
    // Dragged towards 37 degrees at length 0.4: snapped to 30 degrees.
    const double a = 37 * M_PI / 180;
    // Directions snap to multiples of 15 degrees while the length 0.4 is kept: 37 / 15 = 2.47
    // rounds to 2, which is 30 degrees.
    EXPECT_TRUE(mirror.dragHandle((float)(0.4 * std::cos(a)), (float)(0.4 * std::sin(a)), kBounds));
    const TilePoint p1 = handle(mirror, 1);
    expectPoint(p1, 0.4f * std::cos(30 * (float)M_PI / 180), 0.4f * std::sin(30 * (float)M_PI / 180), 1e-5f,
                "rounded to 30 degrees");
    // Onto handle 0 itself: refused.
    EXPECT_TRUE(mirror.pickHandle(0, 0));
    // Coincident handles would leave the mirror without a direction, so the move is turned down
    // and reported as no change.
    EXPECT_FALSE(mirror.dragHandle(p1.h, p1.v, kBounds));
    // The same point again: nothing to do.
    EXPECT_TRUE(mirror.dragHandle(0.1f, 0.0f, kBounds));
    // The return value tells whether anything moved, so repeating a position gives false even
    // though the position is a valid one.
    EXPECT_FALSE(mirror.dragHandle(0.1f, 0.0f, kBounds));
}

TEST_F(IsometryTools, ALockedGlideDragsItsHandlesAlongTheAxis) {
    CIsometryToolGlide locked(0, 0, 0, true);  // handles (0, 0) and (s / 2, 0), shown
    ASSERT_TRUE(locked.pickHandle(s / 2, 0));
    // The axis is the x axis, so the mouse position (0.3, 0.2) is projected to (0.3, 0).
    EXPECT_TRUE(locked.dragHandle(0.3f, 0.2f, kBounds));
    expectPoint(handle(locked, 1), 0.3f, 0, 1e-6f, "held on the axis");
    CIsometryToolGlide free(0, 0, 0, false);
    ASSERT_TRUE(free.pickHandle(s / 2, 0));
    EXPECT_TRUE(free.dragHandle(0.3f, 0.2f, kBounds));
    // Snapping turns the vector without changing its length, so handle 1 stays about 0.36 from
    // handle 0.
    const float d = std::hypot(0.3f, 0.2f);
    expectPoint(handle(free, 1), d * std::cos((float)M_PI / 6), d * std::sin((float)M_PI / 6), 1e-5f,
                "an unlocked glide only rounds its direction (33.7 to 30 degrees)");
}

TEST_F(IsometryTools, RotationArmRoundsToTheAngleStep) {
    struct Case {
        float degrees;
        float expected;
    };
    // The values lie on both sides of a rounding limit: 352 / 15 = 23.47 goes down to 345 and 353
    // / 15 = 23.53 up to 360. Rounding up gives 360 and not 0, so a full turn stays distinct from
    // none.
    const Case cases[] = {{7, 0}, {8, 15}, {100, 105}, {352, 345}, {353, 360}};
    for (const Case& c : cases) {
        CIsometryToolRotate rotate(0, 0, 0, false);
        // While the arm end is hidden a pick on it moves the whole tool, so it has to be shown
        // before it can be dragged as handle 1.
        rotate.setHandleVisible(1, true);
        ASSERT_TRUE(rotate.pickHandle(2.5f * s, 0));
        ASSERT_EQ(rotate.getDragHandle(), 1);
        const double a = c.degrees * M_PI / 180;
        // The mouse is at radius 0.2, inside the arm length of 0.25. Just its direction counts,
        // and the arm end is put back on the circle.
        EXPECT_TRUE(rotate.dragHandle((float)(0.2 * std::cos(a)), (float)(0.2 * std::sin(a)), kBounds));
        EXPECT_FLOAT_EQ(rotate.getRotationAngle(), c.expected) << c.degrees;
        const double e = c.expected * M_PI / 180;
        expectPoint(handle(rotate, 1), (float)(2.5 * s * std::cos(e)), (float)(2.5 * s * std::sin(e)), 1e-6f,
                    "arm end back on the circle");
    }
}

TEST_F(IsometryTools, AFullTurnStepsTheAnimationAsATranslationDoes) {
    CIsometryToolRotate rotate(0, 0, 0, false);
    rotate.setHandleVisible(1, true);
    ASSERT_TRUE(rotate.pickHandle(2.5f * s, 0));
    rotate.dragHandle(0.2f, -0.01f, kBounds);  // just below the x axis: 357 degrees, rounds to 360
    ASSERT_FLOAT_EQ(rotate.getRotationAngle(), 360);
    // A clockwise turn stored as 360 degrees has 360 - 360 = 0 degrees left, and 5 divided by that
    // would be infinite. The step therefore has to be the ordinary 0.04.
    EXPECT_FLOAT_EQ(rotate.getAnimationStep(), 0.04f);
    EXPECT_TRUE(std::isfinite(rotate.getAnimationStep()));
}

TEST_F(IsometryTools, QuadrantChangesSetTheTurningSense) {
    CIsometryToolRotate rotate(0, 0, 0, false);
    rotate.setHandleVisible(1, true);
    ASSERT_TRUE(rotate.pickHandle(2.5f * s, 0));
    struct Step {
        float degrees;
        int quadrant;
        bool counterClockwise;
    };
    // Quadrant 1 is x >= 0, y <= 0; quadrant 2 x >= 0, y > 0.
    const Step steps[] = {
        {-30, 1, false}, {30, 2, true}, {60, 2, true}, {-45, 1, false}, {150, 3, false}, {210, 4, false},
    };
    for (const Step& st : steps) {
        const double a = st.degrees * M_PI / 180;
        rotate.dragHandle((float)(0.2 * std::cos(a)), (float)(0.2 * std::sin(a)), kBounds);
        EXPECT_EQ(rotate.getQuadrant(), st.quadrant) << st.degrees;
        EXPECT_EQ(rotate.isCounterClockwise(), st.counterClockwise) << st.degrees;
    }
}

TEST_F(IsometryTools, AngleMultiples) {
    CIsometryToolRotate rotate(0, 0, 270, false);  // 90 degrees
    ASSERT_FLOAT_EQ(rotate.getRotationAngle(), 90);
    struct Case {
        int n;
        bool expected;
    };
    // n fits when n turns end in the starting position: 4 * 90 = 360 does, 3 * 90 = 270 does not.
    // Zero, negative and very large counts are refused outright, for 100000 * 90 is a whole number
    // of full turns and still gives false.
    const Case cases[] = {{4, true}, {2, false}, {3, false}, {360, true}, {1, false},
                          {0, false}, {-4, false}, {361, false}, {100000, false}};
    for (const Case& c : cases) { EXPECT_EQ(rotate.isAngleMultipleOf(c.n), c.expected) << c.n; }
}

TEST_F(IsometryTools, DegenerateHandlesGiveTheIdentity) {
    // A mirror whose handles nearly coincide writes the identity.
    CIsometryToolReflect mirror(0.5f, 0.5f);
    mirror.setGrabPoint(0.5f, 0.5f);
    // The handles end up s / 40 = 0.0025 apart. They are not equal, but too close together to give
    // a dependable direction.
    mirror.dragHandle(0.5f + s / 40, 0.5f, kBounds);
    Matrix3x3 m;
    // The filler proves that getMatrix() writes the identity itself and does not simply leave the
    // caller's matrix alone.
    for (float& e : m) e = 7;
    mirror.getMatrix(m);
    expectIdentity(m, "near-coincident mirror");

    AssertionRecorder recorder;
    float flip[16];
    for (float& e : flip) e = 7;
    CIsometryToolGlide glide(0.5f, 0.5f);  // both handles at one point
    glide.getFlipMatrix3D(flip, 0.5f);
    // In a 4 by 4 matrix the diagonal entries are 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; i++) { EXPECT_EQ(flip[i], i % 5 == 0 ? 1.0f : 0.0f) << "entry " << i; }
    EXPECT_TRUE(recorder.sawExpression("temp > 0"));
    EXPECT_EQ(recorder.failures()[0].source, "CIsometryTool.cpp");

    const TilePoint in[2] = {{0.1f, 0.2f}, {0.3f, 0.4f}};
    TilePoint out[2];
    // Both axis points are (1, 1). The points are copied unchanged, so the shift of (0.5, 0.5) is
    // dropped as well, yet the call still returns the number of points.
    EXPECT_EQ(CIsometryTool::flipPoints(1, 1, 1, 1, in, out, 2, 0.5f, 0.5f, 0.5f), 2);
    expectPoint(out[0], 0.1f, 0.2f, 0, "unchanged");
    expectPoint(out[1], 0.3f, 0.4f, 0, "unchanged");
    // One failure comes from the glide's matrix and one from flipPoints().
    EXPECT_EQ(recorder.count(), 2u);
    // The mirror point transform of coincident handles leaves the points too.
    CIsometryTool::reflectPoints(in, out, 2, 1, 1, 1, 1);
    expectPoint(out[1], 0.3f, 0.4f, 0, "no mirror line");
    // Coincident handles have no direction: angle 0, not NaN.
    EXPECT_EQ(glide.getRotationAngle(), 0);
    // Angle 0 is a multiple for n = 4, as four turns of nothing end where they began.
    EXPECT_TRUE(glide.isAngleMultipleOf(4));
    CIsometryToolRotate rotate(0.5f, 0.5f, 0, false);
    rotate.setHandleVisible(1, true);
    ASSERT_TRUE(rotate.pickHandle(0.5f + 2.5f * s, 0.5f));
    // The mouse is almost on the centre, so the direction rests on a tiny difference. The step
    // still has to be a finite number.
    EXPECT_TRUE(rotate.dragHandle(0.5f, 0.5f + 1e-7f, kBounds));
    EXPECT_TRUE(std::isfinite(rotate.getAnimationStep()));
}

TEST_F(IsometryTools, FlipMatrix3DTurnsAboutTheAxisThroughHandle0) {
    CIsometryToolReflect mirror(0.2f, 0.3f, 0, false);  // the line y = 0.3
    float f[16];
    mirror.getFlipMatrix3D(f, 0.5f);
    // A point above the line ends a quarter turn later standing above it in z.
    const float x = 0.6f, y = 0.5f;
    // The point has z = 0, so the third column plays no part. Entries 3, 7 and 11 hold the
    // translation.
    const float X = f[0] * x + f[1] * y + f[3];
    const float Y = f[4] * x + f[5] * y + f[7];
    const float Z = f[8] * x + f[9] * y + f[11];
    EXPECT_NEAR(X, 0.6f, 1e-6);
    EXPECT_NEAR(Y, 0.3f, 1e-6);
    // The point is 0.2 from the axis, and after 90 degrees all of that distance is in z. The
    // absolute value leaves open to which side it turns.
    EXPECT_NEAR(std::fabs(Z), 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(f[15], 1);
    mirror.getFlipMatrix3D(f, 1);
    EXPECT_NEAR(f[0] * x + f[1] * y + f[3], 0.6f, 1e-6);
    // Reflection in y = 0.3 takes 0.5 to 0.6 - 0.5 = 0.1.
    EXPECT_NEAR(f[4] * x + f[5] * y + f[7], 0.1f, 1e-6) << "the full flip is the reflection";
    EXPECT_NEAR(f[2], 0, 1e-6);
    // Compared with the float sine of pi, which is tiny but not exactly 0.
    EXPECT_NEAR(f[6], -std::sin((float)M_PI), 1e-6);
}

TEST_F(IsometryTools, SetHandlesFollowsTheGrabbedCopy) {
    // Plain and translation tools: from the grab point to the mouse.
    CIsometryToolTranslation translation(0, 0);
    translation.setGrabPoint(0.1f, 0.2f);
    EXPECT_TRUE(translation.setHandles(0.4f, 0.6f));
    expectPoint(handle(translation, 0), 0.1f, 0.2f, 0, "tail at the grab point");
    expectPoint(handle(translation, 1), 0.4f, 0.6f, 0, "head at the mouse");

    // A mirror follows the copy's mirror line: reflecting the grab point in
    // y = 0.1 instead of y = 0 moves the line there.
    CIsometryToolReflect mirror(0, 0, 0, false);
    mirror.setGrabPoint(0.3f, 0.2f);
    // The mirror line has to lie half way between the grab point and its image: (0.2 + 0.0) / 2 =
    // 0.1. The mirror then reports handle 0, whereas a grabbed translation reports handle 1.
    EXPECT_TRUE(mirror.setHandles(0.3f, 0.0f));
    EXPECT_NEAR(handle(mirror, 0).v, 0.1f, 1e-5);
    EXPECT_NEAR(handle(mirror, 1).v, 0.1f, 1e-5);
    EXPECT_EQ(mirror.getDragHandle(), 0);

    // A rotation keeps its angle and moves its centre so that the grab
    // point lands under the mouse.
    CIsometryToolRotate rotate(0.5f, 0.5f, 270, false);
    rotate.setGrabPoint(0.7f, 0.5f);
    // Angle, grab point and mouse together fix the centre, so the check goes through the matrix
    // and needs no formula for the centre.
    EXPECT_TRUE(rotate.setHandles(0.9f, 0.9f));
    Matrix3x3 m;
    rotate.getMatrix(m);
    TilePoint g{0.7f, 0.5f};
    transformPoint(m, g);
    expectPoint(g, 0.9f, 0.9f, 1e-4f, "grab point under the mouse");
    EXPECT_FLOAT_EQ(rotate.getRotationAngle(), 90);

    // A glide slides its axis through the foot of its anchor.
    CIsometryToolGlide glide(0.2f, 0.0f, 0, false, 0.25f, 0.7f);  // axis y = 0, vector (5 s, 0)
    glide.setGrabPoint(0.3f, 0.2f);
    // Half way between y = 0.2 and -0.4 is the axis y = -0.1, and 0.9 - 0.3 = 0.6 is the glide, so
    // handle 1 goes to 0.25 + 0.6 = 0.85.
    EXPECT_TRUE(glide.setHandles(0.9f, -0.4f));  // reflect in y = -0.1, glide by 0.6
    expectPoint(handle(glide, 0), 0.25f, -0.1f, 1e-4f, "handle 0 at the anchor's foot");
    expectPoint(handle(glide, 1), 0.85f, -0.1f, 1e-4f, "handle 1 one glide vector on");
    glide.getMatrix(m);
    g = TilePoint{0.3f, 0.2f};
    transformPoint(m, g);
    expectPoint(g, 0.9f, -0.4f, 1e-4f, "grab point under the mouse");
    // A glide shorter than s / 2 is refused and changes nothing.
    EXPECT_FALSE(glide.setHandles(0.32f, -0.4f));
    expectPoint(handle(glide, 0), 0.25f, -0.1f, 1e-4f, "unchanged");
    // A pure reflection takes a vector of s / 2.
    EXPECT_TRUE(glide.setHandles(0.3f, -0.4f));
    const TilePoint q0 = handle(glide, 0), q1 = handle(glide, 1);
    EXPECT_NEAR(std::hypot(q1.h - q0.h, q1.v - q0.v), s / 2, 1e-5);
}

TEST_F(IsometryTools, SmallOperations) {
    EXPECT_TRUE(CIsometryTool::isWithinRadius(0.5f, 0, 0, 0, 0.6f));
    EXPECT_FALSE(CIsometryTool::isWithinRadius(0.6f, 0, 0, 0, 0.6f)) << "the rim is outside";
    const TilePoint in[1] = {{1, 0}};
    TilePoint out[1];
    struct Case {
        const char* name;
        // The callables return the number of points written, which is 1 in each case here.
        std::function<int16_t()> run;
        TilePoint expected;
    };
    // The glide reflects (1, 0) to (0, 1) and adds the axis vector (1, 1). The translation uses
    // the difference of its two points, (2, 3) - (1, 1) = (1, 2). The flip about x = 0 squashes
    // the point onto the axis and then adds half of the shift 2.
    const Case cases[] = {
        {"reflect in y = x", [&] { return CIsometryTool::reflectPoints(in, out, 1, 0, 0, 1, 1); }, {0, 1}},
        {"glide along y = x", [&] { return CIsometryTool::glideReflectPoints(in, out, 1, 0, 0, 1, 1); }, {1, 2}},
        {"rotate 90 about (1, 1)", [&] { return CIsometryTool::rotatePoints(in, out, 1, 1, 1, 90); }, {2, 1}},
        {"translate", [&] { return CIsometryTool::translatePointsByVector(in, out, 1, 1, 1, 2, 3); }, {2, 2}},
        {"translate a quarter",
         [&] { return CIsometryTool::translatePointsPartial(in, out, 1, 0, 0, 4, 8, 0.25f); }, {2, 2}},
        {"turn counter-clockwise half of 90",
         [&] { return CIsometryTool::rotatePointsPartial(in, out, 1, 0, 0, 90, 0.5f, true); },
         {std::cos((float)M_PI / 4), std::sin((float)M_PI / 4)}},
        {"flip half way with a shift",
         [&] { return CIsometryTool::flipPoints(0, -1, 0, 1, in, out, 1, 2, 0, 0.5f); }, {1, 0}},
    };
    // The cases share one output buffer, so each result has to be checked before the next case
    // runs.
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(), 1) << c.name;
        expectPoint(out[0], c.expected.h, c.expected.v, 1e-6f, c.name);
    }
}

TEST_F(IsometryTools, RotateSpecialRecordSurvivesWriteReadWrite) {
    CIsometryToolRotateSpecial special(0.25f, 0.75f, 45, false);
    // The switch is picked at its place before any draw. Picking the centre afterwards moves the
    // tool and leaves the flip on.
    special.pickHandle(0.25f - s, 0.75f - s);  // flip on
    special.pickHandle(0.25f, 0.75f);
    special.dragHandle(0.5f, 0.5f, kBounds);
    ASSERT_TRUE(special.isFlippedOverY());

    const std::string first = testing_support::tempPath("rotate_special_1.txt");
    const std::string second = testing_support::tempPath("rotate_special_2.txt");
    FILE* f = std::fopen(first.c_str(), "w");
    ASSERT_TRUE(f);
    EXPECT_TRUE(special.saveRotateSpecial(f));
    // Closing the file writes out buffered text, so it has to happen before the file is read back.
    std::fclose(f);
    const std::string text = testing_support::readWholeFile(first);
    // A start angle of 45 puts the arm at 315 degrees, so its end is 0.25 * 0.707107 = 0.176777
    // right of and below the centre: 0.676777 and 0.323223. The start centre is saved apart from
    // the present one, since the flip depends on it.
    EXPECT_EQ(text,
              " 0.500000  0.500000 //m_pt[0] rotate special\n"
              " 0.676777  0.323223 //m_pt[1] \n"
              " 0.250000  0.750000 //startCenterPt \n"
              "1//m_bFlipOverY \n")
        << "handles moved by (0.25, -0.25) from the start centre";

    // The receiving tool begins with other values, so matching text can only come from what was
    // loaded.
    CIsometryToolRotateSpecial loaded(0, 0, 0, false);
    f = std::fopen(first.c_str(), "r");
    ASSERT_TRUE(f);
    EXPECT_TRUE(loaded.loadRotateSpecial(f));
    std::fclose(f);
    EXPECT_TRUE(loaded.isFlippedOverY());
    f = std::fopen(second.c_str(), "w");
    ASSERT_TRUE(f);
    EXPECT_TRUE(loaded.saveRotateSpecial(f));
    std::fclose(f);
    // Comparing the two texts covers every saved field at the six decimals that the record holds.
    EXPECT_EQ(testing_support::readWholeFile(second), text);
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST_F(IsometryTools, DamagedRotateSpecialRecordsAreRefused) {
    const std::string good =
        " 0.500000  0.250000 //m_pt[0] rotate special\n"
        " 0.625000  0.250000 //m_pt[1] \n"
        " 0.500000  0.250000 //startCenterPt \n"
        "7//m_bFlipOverY \n";
    struct Case {
        const char* name;
        std::string text;
        bool ok;
    };
    // The third text is cut 20 characters before the comment of line three, which is just where
    // that line's numbers begin. Others fail later in the record, after good values have been
    // read.
    const Case cases[] = {
        {"sound (any non-zero flag sets the flip)", good, true},
        {"empty", "", false},
        {"cut after two lines", good.substr(0, good.find("//startCenterPt") - 20), false},
        {"flag missing", good.substr(0, good.rfind('7')), false},
        {"one number on the first line", " 0.5 //m_pt[0]\n 0.6 0.2\n 0.5 0.2\n1\n", false},
        {"not a number", " 0.5 x\n 0.6 0.2\n 0.5 0.2\n1\n", false},
        {"NaN", " 0.5 0.2\n nan 0.2\n 0.5 0.2\n1\n", false},
        {"infinite", " 0.5 0.2\n 0.6 0.2\n inf 0.2\n1\n", false},
        {"flag not a number", " 0.5 0.2\n 0.6 0.2\n 0.5 0.2\nyes\n", false},
    };
    const std::string path = testing_support::tempPath("rotate_special_damaged.txt");
    for (const Case& c : cases) {
        testing_support::writeWholeFile(path, c.text);
        // The tool starts with values that differ from those in the records, so a half-finished
        // load would show.
        CIsometryToolRotateSpecial tool(0.1f, 0.2f, 30, false);
        FILE* f = std::fopen(path.c_str(), "r");
        ASSERT_TRUE(f);
        EXPECT_EQ(tool.loadRotateSpecial(f), c.ok) << c.name;
        std::fclose(f);
        TilePoint centre;
        tool.getStartCenter(centre);
        if (c.ok) {
            // 0.625 and 0.25 are exact in binary, so no tolerance is needed.
            expectPoint(handle(tool, 1), 0.625f, 0.25f, 0, c.name);
            EXPECT_TRUE(tool.isFlippedOverY()) << c.name;
        } else {
            // Loading is all or nothing. A second tool built with the same arguments supplies the
            // old arm end, and the exact comparison shows that even a record with a bad last line
            // has changed nothing.
            CIsometryToolRotateSpecial fresh(0.1f, 0.2f, 30, false);
            expectPoint(handle(tool, 0), 0.1f, 0.2f, 0, c.name);
            expectPoint(handle(tool, 1), handle(fresh, 1).h, handle(fresh, 1).v, 0, c.name);
            expectPoint(centre, 0.1f, 0.2f, 0, c.name);
            EXPECT_FALSE(tool.isFlippedOverY()) << c.name;
        }
    }
    std::remove(path.c_str());
}

TEST_F(IsometryTools, MixedToolsAreDeletedThroughTheBase) {
    // Deleting a derived object through a base pointer is undefined unless the base destructor is
    // virtual, so this is settled when compiling.
    static_assert(std::has_virtual_destructor<CIsometryTool>::value, "owners delete through the base");
    std::vector<CIsometryTool*> tools = {
        new CIsometryTool(0, 0),         new CIsometryToolTranslation(0, 0),
        new CIsometryToolReflect(0, 0),  new CIsometryToolGlide(0, 0, 0, false, 1, 1),
        new CIsometryToolRotate(0, 0, 0, false), new CIsometryToolRotateSpecial(0, 0, 0, false),
    };
    int kinds = 0;
    // The kinds come through base pointers, so the sum of 9 is reached only if the derived classes
    // give their own answers.
    for (CIsometryTool* tool : tools) kinds += tool->getIsometryKind();
    EXPECT_EQ(kinds, 0 + 0 + 1 + 2 + 3 + 3);
    for (CIsometryTool* tool : tools) delete tool;
}
