// Naming the isometry that carries three points onto three others.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "draw/IsometrySymbols.h"
#include "draw/move_isometry_helpers.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TestSupport.h"

namespace {

void expectPoint(const TilePoint& actual, float x, float y, const std::string& what) {
    EXPECT_NEAR(actual.h, x, 1e-5) << what;
    EXPECT_NEAR(actual.v, y, 1e-5) << what;
}

// Copies each point before transforming it in place, so the input stays usable for comparison; out
// needs room for n points.
void mapAll(const Matrix3x3 m, const TilePoint* in, TilePoint* out, int n) {
    for (int i = 0; i < n; i++) {
        out[i] = in[i];
        transformPoint(m, out[i]);
    }
}

}  // namespace

using isometry_test::rebuild;

// The kinds are 0 translation, 1 mirror, 2 glide and 3 rotation. A translation fills just the
// second point, with its vector; a rotation is described by its centre and angle.
TEST(IsometryClassification, TheBasicCases) {
    struct Case {
        const char* name;
        TilePoint P[3], Q[3];
        int kind;
        TilePoint point, second;  // point unchecked for translations
        int angle;                // checked for rotations
    };
    // The images can be checked by hand. In the quarter turn, (2, 1) lies (1, 0) from the centre
    // (1, 1); turned, that becomes (0, 1), giving (1, 2). In the glide, (0, 1) is mirrored to (0,
    // -1) and then moved by 0.5 to (0.5, -1).
    const Case cases[] = {
        {"moved by (1, 0)", {{0, 0}, {1, 0}, {0, 1}}, {{1, 0}, {2, 0}, {1, 1}}, 0, {0, 0}, {1, 0}, 0},
        {"half turn about the origin", {{1, 0}, {0, 1}, {1, 1}}, {{-1, 0}, {0, -1}, {-1, -1}}, 3, {0, 0}, {0, 0}, 180},
        {"quarter turn about (1, 1)", {{2, 1}, {1, 3}, {0, 0}}, {{1, 2}, {-1, 1}, {2, 0}}, 3, {1, 1}, {0, 0}, 90},
        {"mirror in the x axis", {{0, 1}, {1, 1}, {1, 2}}, {{0, -1}, {1, -1}, {1, -2}}, 1, {0, 0}, {1, 0}, 0},
        {"glide along the x axis", {{0, 1}, {1, 1}, {1, 2}}, {{0.5f, -1}, {1.5f, -1}, {1.5f, -2}}, 2, {0, 0},
         {0.5f, 0}, 0},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a checked output that was left unset fails.
        TilePoint point{99, 99}, second{99, 99};
        int angle = 99;
        ASSERT_EQ(classifyIsometry(c.P, c.Q, 3, point, second, angle), c.kind) << c.name;
        if (c.kind != 0) expectPoint(point, c.point.h, c.point.v, c.name);
        if (c.kind != 3) expectPoint(second, c.second.h, c.second.v, c.name);
        // The sign is not compared, since a half turn may be reported as 180 or -180.
        if (c.kind == 3) { EXPECT_EQ(std::abs(angle), c.angle) << c.name; }
    }
}

TEST(IsometryClassification, ATinyTurnIsReportedAsATranslation) {
    const TilePoint P[3] = {{0, 0}, {1, 0}, {0, 1}};
    TilePoint Q[3];
    Matrix3x3 m;
    // A turn of 0.3 degrees about (5, 5) moves the origin by about 0.037, because it lies some
    // 7.07 from the centre. The three moves are nearly equal but not identical.
    makeRotation(m, 0.3f, TilePoint{5, 5});
    mapAll(m, P, Q, 3);
    TilePoint point{0, 0}, second{0, 0};
    int angle = 99;
    testing::internal::CaptureStdout();
    const int kind = classifyIsometry(P, Q, 3, point, second, angle);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(printed, "default translation found\n");
    expectPoint(second, Q[0].h - P[0].h, Q[0].v - P[0].v, "the first point's move");
    EXPECT_EQ(angle, 99) << "the angle is left alone";
}

// The arrays hold two points, so the call has to return before it reads a third. Each of the three
// counts raises one assertion, and the outputs keep their 7s.
TEST(IsometryClassification, FewerThanThreePairsAnswerMinusOne) {
    const TilePoint P[2] = {{0, 0}, {1, 0}}, Q[2] = {{1, 0}, {2, 0}};
    TilePoint point{7, 7}, second{7, 7};
    int angle = 7;
    testing_support::AssertionRecorder recorder;
    for (int n : {2, 0, -5}) { EXPECT_EQ(classifyIsometry(P, Q, n, point, second, angle), -1) << n; }
    EXPECT_TRUE(recorder.sawExpression("nPts>= 3"));
    EXPECT_EQ(recorder.count(), 3u);
    expectPoint(point, 7, 7, "untouched");
    expectPoint(second, 7, 7, "untouched");
}

TEST(IsometryClassification, SeededRandomIsometriesAreNamedAndRebuilt) {
    // The fixed seed repeats the same trials on every run with a given standard library; the
    // distributions may differ between libraries.
    std::mt19937 random(20261214);
    std::uniform_real_distribution<float> coordinate(-2, 2), unit(0, 1);
    std::uniform_int_distribution<int> degrees(-179, 180);
    int named[4] = {0, 0, 0, 0};
    for (int trial = 0; trial < 400; trial++) {
        const int kind = trial % 4;
        TilePoint P[3];
        // Redraws until the cross product of two sides is at least 0.5, a triangle area of 0.25.
        // Points on one line would fit both a mirror and a rotation, so the kind would be
        // ambiguous.
        do {
            for (TilePoint& p : P) p = TilePoint{coordinate(random), coordinate(random)};
        } while (std::fabs((P[1].h - P[0].h) * (P[2].v - P[0].v) - (P[1].v - P[0].v) * (P[2].h - P[0].h)) < 0.5f);

        Matrix3x3 m;
        const TilePoint a{coordinate(random), coordinate(random)};
        const double direction = unit(random) * 2 * M_PI;
        // b lies one unit from a, so the two define an axis and b - a is a unit vector along it.
        const TilePoint b{a.h + (float)std::cos(direction), a.v + (float)std::sin(direction)};
        int angle = 0;
        switch (kind) {
        case 0:
            setIdentity(m);
            m[2] = coordinate(random);
            m[5] = coordinate(random);
            break;
        case 1:
            makeReflection(m, a, b);
            break;
        case 2: {
            makeReflection(m, a, b);
            // At least 0.1 along the axis, so that the glide cannot pass for a plain mirror.
            const float length = 0.1f + unit(random);
            m[2] += length * (b.h - a.h);
            m[5] += length * (b.v - a.v);
            break;
        }
        default:
            // A turn of 0 would be the identity and not a rotation.
            do angle = degrees(random);
            while (angle == 0);
            makeRotation(m, static_cast<float>(angle), a);
            break;
        }
        TilePoint Q[3];
        mapAll(m, P, Q, 3);

        TilePoint point{0, 0}, second{0, 0};
        int found = 0;
        testing::internal::CaptureStdout();
        const int k = classifyIsometry(P, Q, 3, point, second, found);
        testing::internal::GetCapturedStdout();
        const std::string name = "trial " + std::to_string(trial);
        ASSERT_EQ(k, kind == 0 ? 0 : kind == 1 ? 1 : kind == 2 ? 2 : 3) << name;
        // Compares modulo 360: 270 found for -90 differs by 360 and passes. Adding 360 before the
        // second remainder handles negative differences.
        if (kind == 3) { EXPECT_EQ(((found - angle) % 360 + 360) % 360, 0) << name; }
        Matrix3x3 rebuilt;
        // The same axis can be given by many pairs of points, so the outputs are not compared with
        // a and b. The isometry rebuilt from them must instead carry the three points to the same
        // images.
        rebuild(k, point, second, found, rebuilt);
        TilePoint images[3];
        mapAll(rebuilt, P, images, 3);
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(images[i].h, Q[i].h, 1e-3) << name << " point " << i;
            EXPECT_NEAR(images[i].v, Q[i].v, 1e-3) << name << " point " << i;
        }
        named[k]++;
    }
    // The kinds take turns over 400 trials, so each must come up 100 times.
    for (int k = 0; k < 4; k++) { EXPECT_EQ(named[k], 100) << "kind " << k; }
}
