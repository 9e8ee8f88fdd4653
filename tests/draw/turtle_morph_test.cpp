// The turning-angle polyline morph: the turn and angle conventions, the
// turtle form round trip, the straight lines, the blends at their ends,
// and that no input (straight, zig-zag, repeated points) gives a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/TurtleMorph.h"
#include "support/TestSupport.h"

using namespace turtle_morph;
using testing_support::AssertionRecorder;

namespace {

// Checks the morph functions on short hand-worked lines and on random ones. Two helpers judge the
// results: one compares a line with the expected one coordinate by coordinate, the other only asks
// for finite coordinates where no exact answer is at hand. The turtle form (an array of angles and
// one of lengths) is taken from a polyline first, then turned back into points or handed to the
// Sederberg blend. The last test goes over the size limit and expects refusals instead of results.
const float kPiF = 3.14159265f;

using Line = std::vector<TilePoint>;

// A size mismatch leaves this helper before the loop could index past the shorter line, but the
// calling test carries on. The tolerance applies to h and v separately, not to the distance.
void expectNear(const Line& got, const Line& want, float tol) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++) {
        EXPECT_NEAR(got[i].h, want[i].h, tol) << "point " << i;
        EXPECT_NEAR(got[i].v, want[i].v, tol) << "point " << i;
    }
}

// Infinities fail here as well as NaN.
void expectFinite(const Line& line) {
    for (size_t i = 0; i < line.size(); i++)
        EXPECT_TRUE(std::isfinite(line[i].h) && std::isfinite(line[i].v)) << "point " << i;
}

// Needs n of at least 1, since front and back of an empty line are undefined. Points are spaced
// evenly from first to last and moved by up to 0.2 on each axis.
Line randomPolyline(std::mt19937& rng, int n, TilePoint first, TilePoint last) {
    std::uniform_real_distribution<float> d(-0.2f, 0.2f);
    Line line(n);
    for (int i = 0; i < n; i++) {
        const float f = n > 1 ? (float)i / (n - 1) : 0;
        line[i] = TilePoint{first.h + f * (last.h - first.h) + d(rng),
                            first.v + f * (last.v - first.v) + d(rng)};
    }
    // The loop jittered the ends too; they are put back exactly, so that two lines made with the
    // same ends can be morphed into each other.
    line.front() = first;
    line.back() = last;
    return line;
}

}  // namespace

TEST(TurtleMorph, TurnsAndVertexAngles) {
    // For segments of non-zero length the sizes of the two angles add up to pi: a right-angled
    // corner has pi/2 and pi/2, a straight run has 0 and pi.
    struct Case {
        TilePoint a, b, c;
        float turn, vertex;
    } cases[] = {
        {{0, 0}, {1, 0}, {1, 1}, kPiF / 2, -kPiF / 2},
        {{0, 0}, {1, 0}, {1, -1}, -kPiF / 2, kPiF / 2},
        {{0, 0}, {1, 0}, {2, 0}, 0, kPiF},
        {{0, 0}, {1, 0}, {1, 0}, 0, 0},   // zero-length segment: no turn, no NaN
        {{1, 0}, {1, 0}, {2, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(turningAngle(c.a, c.b, c.c), c.turn, 1e-5f);
        // Only the size is compared here; the sign is pinned by the two checks after the loop.
        EXPECT_NEAR(std::fabs(signedVertexAngle(c.a, c.b, c.c)), std::fabs(c.vertex), 1e-5f);
    }
    // The vertex angle is positive when q lies counter-clockwise of p.
    EXPECT_NEAR(signedVertexAngle({1, 0}, {0, 0}, {0, 1}), kPiF / 2, 1e-6f);
    EXPECT_NEAR(signedVertexAngle({1, 0}, {0, 0}, {0, -1}), -kPiF / 2, 1e-6f);
}

TEST(TurtleMorph, TurtleFormRoundTrip) {
    const Line cases[] = {
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},                 // straight
        {{0, 0}, {0.5f, 0.5f}, {1, 0}, {1.5f, 0.5f}, {2, 0}},  // zig-zag
        {{0.2f, 0.3f}, {0.4f, 0.1f}, {0.7f, 0.6f}, {0.3f, 0.9f}},  // curl
        {{0, 0}, {1, 1}, {0, 1}, {0, 0}},                 // closed: no chord
    };
    for (const Line& p : cases) {
        const int n = (int)p.size();
        float a[MAX_N], l[MAX_N];
        // n points give n - 1 segments, which is the count returned.
        ASSERT_EQ(polylineToTurtle(a, l, p.data(), n), n - 1);
        Line back(n);
        // Both end points are passed in besides the angles and lengths; the closed case passes the
        // same point twice.
        ASSERT_TRUE(turtleToPolyline(p[0], p[n - 1], a, l, n, back.data()));
        expectNear(back, p, 1e-5f);
    }
    float a[MAX_N], l[MAX_N];
    const Line straight = cases[0];
    polylineToTurtle(a, l, straight.data(), 4);
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(a[i], 0, 1e-6f);
        EXPECT_FLOAT_EQ(l[i], 1);
    }
}

// The middle points of q tell the three rules apart: by arc length they land at about 2.45 and
// 3.23, evenly at 1.33 and 2.67, and by projection both at 3, so neighbouring points may coincide.
TEST(TurtleMorph, StraightLines) {
    const Line p = {{0, 0}, {1, 1}, {2, 0}};
    const Line q = {{0, 0}, {3, 1}, {3, 0}, {4, 0}};
    struct Case {
        const Line* in;
        bool (*fn)(int, const TilePoint[], TilePoint[]);
        Line want;
    } cases[] = {
        {&p, arcLengthLine, {{0, 0}, {1, 0}, {2, 0}}},
        {&p, evenLine, {{0, 0}, {1, 0}, {2, 0}}},
        {&p, chordProjectionLine, {{0, 0}, {1, 0}, {2, 0}}},
        // lengths sqrt 10, 1, 1 of a total sqrt 10 + 2
        {&q, arcLengthLine,
         {{0, 0}, {4 * 3.16227766f / 5.16227766f, 0}, {4 * 4.16227766f / 5.16227766f, 0}, {4, 0}}},
        {&q, evenLine, {{0, 0}, {4.0f / 3, 0}, {8.0f / 3, 0}, {4, 0}}},
        {&q, chordProjectionLine, {{0, 0}, {3, 0}, {3, 0}, {4, 0}}},
    };
    for (const Case& c : cases) {
        Line out(c.in->size());
        ASSERT_TRUE(c.fn((int)out.size(), c.in->data(), out.data()));
        expectNear(out, c.want, 1e-5f);
    }
}

TEST(TurtleMorph, StraightenAndLineMorphEnds) {
    const Line p = {{0, 0}, {1, 1}, {2, 0}};
    Line out(3);
    // The factor says how much of the bend is kept: at 0.5 the peak (1, 1) comes halfway down to
    // (1, 0), giving (1, 0.5).
    ASSERT_TRUE(straightenPolyline(p.data(), 3, 0.5f, out.data(), kEvenLine));
    expectNear(out, {{0, 0}, {1, 0.5f}, {2, 0}}, 1e-6f);
    ASSERT_TRUE(straightenPolyline(p.data(), 3, 1, out.data(), 7));
    expectNear(out, p, 1e-6f);

    // The factor runs the other way from straightenPolyline: here 1 is the straight line and 0 the
    // polyline itself.
    ASSERT_TRUE(morphPolylineToLine(p.data(), 3, 1, out.data()));
    expectNear(out, {{0, 0}, {1, 0}, {2, 0}}, 1e-5f);
    ASSERT_TRUE(morphPolylineToLine(p.data(), 3, 0, out.data()));
    expectNear(out, p, 1e-5f);

    // Toward a straight target: S at 0, the straight line at 1.
    const Line target = {{0, 0}, {1, 0}, {2, 0}};
    ASSERT_TRUE(morphPolylines(target.data(), p.data(), 3, 1, out.data()));
    expectNear(out, target, 1e-5f);
    ASSERT_TRUE(morphPolylines(target.data(), p.data(), 3, 0, out.data()));
    expectNear(out, p, 1e-5f);
}

TEST(TurtleMorph, PolylineToPolylineHitsBothEnds) {
    std::mt19937 rng(26);
    // The longest size has to stay within MAX_N, as longer lines are refused.
    for (int n : {3, 4, 7, 50, 199, 500}) {
        const TilePoint a{0.1f, 0.2f}, b{0.9f, 0.4f};
        const Line s = randomPolyline(rng, n, a, b);
        const Line t = randomPolyline(rng, n, a, b);
        Line out(n);
        // The target comes first and the source second, so 0 must give s and 1 must give t.
        ASSERT_TRUE(morphPolylineToPolyline(t.data(), s.data(), n, 0, out.data()));
        expectNear(out, s, 2e-4f);
        ASSERT_TRUE(morphPolylineToPolyline(t.data(), s.data(), n, 1, out.data()));
        expectNear(out, t, 2e-4f);
        // Halfway there is no expected shape to compare with, only finite points and an end that
        // still meets b.
        ASSERT_TRUE(morphPolylineToPolyline(t.data(), s.data(), n, 0.5f, out.data()));
        expectFinite(out);
        EXPECT_FLOAT_EQ(out.back().h, b.h);
        EXPECT_FLOAT_EQ(out.back().v, b.v);
    }
}

TEST(TurtleMorph, NoNaNFromAwkwardPolylines) {
    const Line cases[] = {
        {{0, 0}, {1, 0}, {2, 0}},                                  // straight
        {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}},                  // zig-zag
        {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {2, 0}},                  // repeated points
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},                // one point three times
        {{0, 0}, {1, 1}, {0, 0}},                                  // no chord
    };
    for (const Line& p : cases) {
        const int n = (int)p.size();
        Line straight(n), out(n);
        evenLine(n, p.data(), straight.data());
        float a[MAX_N], l[MAX_N], b[MAX_N], m[MAX_N];
        polylineToTurtle(a, l, p.data(), n);
        polylineToTurtle(b, m, straight.data(), n);
        for (float t : {0.0f, 0.3f, 1.0f}) {
            ASSERT_TRUE(morphPolylineToPolyline(straight.data(), p.data(), n, t, out.data()));
            expectFinite(out);
            ASSERT_TRUE(morphPolylineToLine(p.data(), n, t, out.data()));
            expectFinite(out);
            ASSERT_TRUE(morphPolylines(straight.data(), p.data(), n, t, out.data()));
            expectFinite(out);
            // Here the form of p goes before that of the straight line, the reverse of the order
            // in the two-polyline calls above.
            ASSERT_TRUE(sederbergMorph(p[0], p[n - 1], a, l, b, m, out.data(), n, t));
            expectFinite(out);
            for (int kind : {0, kEvenLine, kArcLengthLine}) {
                ASSERT_TRUE(straightenPolyline(p.data(), n, t, out.data(), kind));
                expectFinite(out);
            }
        }
    }
}

TEST(TurtleMorph, SederbergClosesOntoTheEnd) {
    const Line s = {{0, 0}, {0.3f, 0.4f}, {0.6f, -0.2f}, {1, 0}};
    const Line t = {{0, 0}, {0.2f, -0.3f}, {0.7f, 0.3f}, {1, 0}};
    float a[MAX_N], l[MAX_N], b[MAX_N], m[MAX_N];
    polylineToTurtle(a, l, s.data(), 4);
    polylineToTurtle(b, m, t.data(), 4);
    Line out(4);
    for (float x : {0.0f, 0.25f, 0.5f, 1.0f}) {
        // Blending angles and lengths separately does not by itself lead to the common end point,
        // so the last point is checked at in-between factors too.
        ASSERT_TRUE(sederbergMorph(s[0], s[3], a, l, b, m, out.data(), 4, x));
        EXPECT_NEAR(out[3].h, 1, 1e-4f) << x;
        EXPECT_NEAR(out[3].v, 0, 1e-4f) << x;
    }
    // All headings parallel: the correction is skipped, the line stays whole.
    const Line straight = {{0, 0}, {0.5f, 0}, {1, 0}};
    polylineToTurtle(a, l, straight.data(), 3);
    // The same form is passed as both source and target, so the blend must give back the line it
    // came from.
    ASSERT_TRUE(sederbergMorph(straight[0], straight[2], a, l, a, l, out.data(), 3, 0.5f));
    // The buffer still has four points from the loop above, and expectNear compares sizes first.
    out.resize(3);
    expectNear(out, straight, 1e-6f);
}

TEST(TurtleMorph, TooManyPointsAssertsAndWritesNothing) {
    std::vector<TilePoint> big(MAX_N + 1, TilePoint{0.5f, 0.5f});
    // The value -7 differs from the 0.5 of the input, so a copied point would show up in the final
    // loop.
    std::vector<TilePoint> out(MAX_N + 1, TilePoint{-7, -7});
    float a[MAX_N + 1], l[MAX_N + 1];
    // Has to exist before the first refused call: each of the five calls below must add one
    // recorded failure.
    AssertionRecorder rec;
    EXPECT_EQ(polylineToTurtle(a, l, big.data(), MAX_N + 1), -1);
    EXPECT_FALSE(morphPolylineToPolyline(big.data(), big.data(), MAX_N + 1, 0.5f, out.data()));
    EXPECT_FALSE(morphPolylineToLine(big.data(), MAX_N + 1, 0.5f, out.data()));
    EXPECT_FALSE(arcLengthLine(MAX_N + 1, big.data(), out.data()));
    EXPECT_FALSE(straightenPolyline(big.data(), MAX_N + 1, 0.5f, out.data(), kEvenLine));
    EXPECT_EQ(rec.count(), 5u);
    EXPECT_TRUE(rec.sawExpression("n <= MAX_N"));
    EXPECT_EQ(rec.failures()[0].source, "TurtleMorph.cpp");
    for (const TilePoint& p : out) EXPECT_EQ(p.h, -7);
}
