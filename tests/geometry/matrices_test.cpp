/*
 * Checks the plane's affine matrix routines by building matrices from points, angles or literal
 * entries and comparing the results with values worked out by hand. A Matrix3x3 is nine floats in
 * row order, with the translation in entries 2 and 5, and it acts on column vectors. Points are
 * pushed through a matrix with mapped, while whole matrices go through expectMatrixNear. The
 * classifier writes to the matrix it is given, so tests that need the original entries afterwards
 * copy or rebuild it. The 4x4 form holds the same map column by column, and the edge flips are
 * checked in both layouts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TestSupport.h"

using testing_support::AssertionRecorder;

namespace {

// The array reference lets callers write the nine expected entries as a braced list in row order.
// A tolerance of 0 demands equal values.
void expectMatrixNear(const Matrix3x3 actual, const float (&expected)[9], float tolerance) {
    for (int i = 0; i < 9; i++) EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

// Takes the point by value because transformPoint overwrites its argument. The caller's point
// stays intact, and calls can be nested to chain two maps.
TilePoint mapped(const Matrix3x3 m, TilePoint p) {
    transformPoint(m, p);
    return p;
}

std::string label(const Matrix3x3 m) {
    char text[100];
    describeIsometry(m, text);
    return text;
}

}  // namespace

TEST(AffineMatrices, QuarterTurnAboutAPointBuildsClassifiesAndLabels) {
    Matrix3x3 m;
    makeRotation(m, 90, TilePoint{1, 0});
    // A quarter turn about (1, 0) sends (x, y) to (1 - y, x - 1), which gives the rows 0 -1 1 and
    // 1 0 -1.
    expectMatrixNear(m, {0, -1, 1, 1, 0, -1, 0, 0, 1}, 1e-6f);

    // Starting at 9 makes an output that is never written fail the checks on the centre.
    TilePoint p = {9, 9}, v = {9, 9};
    int angle = 0;
    EXPECT_EQ(calculateTransformationFromMatrix(m, p, v, angle), kIsometryRotation);
    EXPECT_EQ(angle, 90);
    EXPECT_NEAR(p.h, 1, 1e-5);
    EXPECT_NEAR(p.v, 0, 1e-5);

    // Built afresh because classification may have changed entries of m. The label shows -90 where
    // the classifier returned 90 for the same turn, so the two signs differ for rotations.
    makeRotation(m, 90, TilePoint{1, 0});
    EXPECT_EQ(label(m), "Rot. -90 (1.000, 0.000)");
}

TEST(AffineMatrices, ClassificationOfTheBasicIsometries) {
    struct Case {
        const char* name;
        Matrix3x3 m;
        IsometryKind kind;
        int angle;       // checked for reflections, glides and rotations
        TilePoint point; // likewise
        TilePoint vector;
    };
    // For a reflection the vector is the unit direction of the axis, for a glide it is the shift
    // along it. In "mirror y = 1" the translation (0, 2) is perpendicular to the axis, so it only
    // moves the axis to half that height and the kind stays a reflection. The half turn's centre
    // is likewise half its translation, (2, 4) / 2 = (1, 2).
    const Case cases[] = {
        {"identity", {1, 0, 0, 0, 1, 0, 0, 0, 1}, kIsometryTranslation, 0, {0, 0}, {0, 0}},
        {"translation", {1, 0, 2, 0, 1, 3, 0, 0, 1}, kIsometryTranslation, 0, {0, 0}, {2, 3}},
        {"mirror x axis", {1, 0, 0, 0, -1, 0, 0, 0, 1}, kIsometryReflection, 0, {0, 0}, {1, 0}},
        {"glide along x", {1, 0, 0.5f, 0, -1, 0, 0, 0, 1}, kIsometryGlide, 0, {0, 0}, {0.5f, 0}},
        {"mirror y = 1", {1, 0, 0, 0, -1, 2, 0, 0, 1}, kIsometryReflection, 0, {0, 1}, {1, 0}},
        {"half turn about (1, 2)", {-1, 0, 2, 0, -1, 4, 0, 0, 1}, kIsometryRotation, 180, {1, 2}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix3x3 m;
        // The table is const and the classifier may snap entries in place, so it works on a copy.
        copyMatrix(c.m, m);
        TilePoint p = {0, 0}, v = {0, 0};
        int angle = -999;
        // A wrong kind ends the whole test, since the remaining outputs would have no meaning to
        // compare.
        ASSERT_EQ(calculateTransformationFromMatrix(m, p, v, angle), c.kind);
        EXPECT_NEAR(v.h, c.vector.h, 1e-5);
        EXPECT_NEAR(v.v, c.vector.v, 1e-5);
        if (c.kind != kIsometryTranslation) {
            EXPECT_EQ(angle, c.angle);
            EXPECT_NEAR(p.h, c.point.h, 1e-5);
            EXPECT_NEAR(p.v, c.point.v, 1e-5);
        }
    }
}

TEST(AffineMatrices, IsometryLabels) {
    Matrix3x3 scale;
    makeScale(scale, 2);
    Matrix3x3 antiDiagonalMirror;
    makeReflection(antiDiagonalMirror, TilePoint{0, 0}, TilePoint{1, -1});
    struct Case {
        const char* name;
        // Points at a matrix declared above, because a named array cannot initialise an array
        // member. Those matrices must outlive the loop.
        const float* m;
        const char* text;
    };
    static const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    static const Matrix3x3 translation = {1, 0, 2, 0, 1, 3, 0, 0, 1};
    static const Matrix3x3 mirror = {1, 0, 0, 0, -1, 0, 0, 0, 1};
    static const Matrix3x3 glide = {1, 0, 0.5f, 0, -1, 0, 0, 0, 1};
    // The determinant is 1 * 1 - 0.5 * 0 = 1, so a test of the determinant alone would take this
    // for an isometry.
    static const Matrix3x3 shear = {1, 0.5f, 0, 0, 1, 0, 0, 0, 1};
    const Case cases[] = {
        {"identity", identity, "Identity"},
        {"translation keeps its trailing blank", translation, "Trans. [2.000, 3.000] "},
        {"reflection", mirror, "Refl.   0 (0.000, 0.000)"},
        {"glide", glide, "G 0 (0.000,0.000) [0.500,0.000]"},
        {"uniform scale", scale, "Not an Isometry in R2"},
        {"shear keeping the area", shear, "Not an Isometry in R2"},
        // The mirror y = -x lies at -45 degrees; the angle must not be
        // truncated towards zero to -44.
        {"mirror at -45 degrees", antiDiagonalMirror, "Refl. -45 (0.000, 0.000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps anything printed while labelling out of the test log. The capture has to be ended
        // in every round, as googletest allows only one on stdout at a time.
        testing::internal::CaptureStdout();
        EXPECT_EQ(label(c.m), c.text);
        testing::internal::GetCapturedStdout();
    }
}

TEST(AffineMatrices, ShearWithUnitDeterminantIsNoIsometryAndPrintsNothing) {
    Matrix3x3 shear = {1, 0.5f, 0, 0, 1, 0, 0, 0, 1};
    TilePoint p = {0, 0}, v = {0, 0};
    int angle = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(calculateTransformationFromMatrix(shear, p, v, angle), kIsometryNone);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(AffineMatrices, NearUnitEntriesAreSnappedInTheClassifiedMatrix) {
    Matrix3x3 m = {0.99995f, -0.00005f, 0.25f, 0.00005f, 1.00005f, 0.5f, 0, 0, 1};
    TilePoint p = {0, 0}, v = {0, 0};
    int angle = 0;
    EXPECT_EQ(calculateTransformationFromMatrix(m, p, v, angle), kIsometryTranslation);
    // Exact comparisons show that the snapped values are written back into the caller's matrix,
    // not just used for the decision.
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[1], 0.0f);
    EXPECT_EQ(m[3], 0.0f);
    EXPECT_EQ(m[4], 1.0f);
    EXPECT_FLOAT_EQ(v.h, 0.25f);
    EXPECT_FLOAT_EQ(v.v, 0.5f);
}

TEST(AffineMatrices, SnapUnitValue) {
    struct Case {
        float in, out;
    };
    // A distance of 0.00005 from -1, 0 or 1 is snapped and one of 0.0002 is not, so the limit lies
    // between them. Other values pass through unchanged.
    const Case cases[] = {{0.99995f, 1},   {-0.99995f, -1},  {1.00005f, 1}, {-0.00005f, 0},
                          {0.00005f, 0},   {0.5f, 0.5f},     {1.0002f, 1.0002f},
                          {-0.0002f, -0.0002f}, {-3, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const float out = snapUnitValue(c.in);
        EXPECT_EQ(out, c.out);
        // EXPECT_EQ treats -0 and 0 as equal, so the sign bit needs its own check.
        if (c.out == 0) {
            EXPECT_FALSE(std::signbit(out)) << "never -0";
        }
    }
}

TEST(AffineMatrices, InverseAndMapBetweenPlacements) {
    // The determinant is 0.00005, which is treated as not invertible. The result is then the plain
    // identity, and the translation (3, 4) is dropped too.
    Matrix3x3 nearlySingular = {0.00005f, 0, 3, 0, 1, 4, 0, 0, 1};
    Matrix3x3 inverse;
    invertMatrix(nearlySingular, inverse);
    expectMatrixNear(inverse, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 0);

    Matrix3x3 a, b, product;
    makeRotation(a, 30, TilePoint{0.2f, 0.7f});
    // Shifts the rotation so that the inverse also has to undo a translation unrelated to the
    // chosen centre.
    a[2] += 1.5f;
    invertMatrix(a, inverse);
    multiplyMatrix(a, inverse, product);
    expectMatrixNear(product, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 1e-5f);

    // multiplyByInverse takes what A placed to where B places it.
    makeReflection(b, TilePoint{0, 0}, TilePoint{1, 2});
    Matrix3x3 between;
    // The result is B times the inverse of A, so applying it after A must agree with applying B
    // directly.
    multiplyByInverse(a, b, between);
    const TilePoint source = {0.3f, -0.4f};
    const TilePoint viaA = mapped(between, mapped(a, source));
    const TilePoint viaB = mapped(b, source);
    EXPECT_NEAR(viaA.h, viaB.h, 1e-5);
    EXPECT_NEAR(viaA.v, viaB.v, 1e-5);

    // The output may be the input itself.
    Matrix3x3 self;
    copyMatrix(a, self);
    // An inversion that overwrote entries it still had to read would differ here from the one with
    // a separate output.
    invertMatrix(self, self);
    for (int i = 0; i < 9; i++) EXPECT_FLOAT_EQ(self[i], inverse[i]);
}

TEST(AffineMatrices, ProductAppliesTheRightFactorFirst) {
    Matrix3x3 shift = {1, 0, 1, 0, 1, 0, 0, 0, 1};
    Matrix3x3 quarter, product;
    makeRotation(quarter, 90, TilePoint{0, 0});
    // The turn takes (1, 0) to (0, 1) and the shift then gives (1, 1). In the other order the
    // point would end at (0, 2).
    multiplyMatrix(shift, quarter, product);
    const TilePoint p = mapped(product, TilePoint{1, 0});
    EXPECT_NEAR(p.h, 1, 1e-6);
    EXPECT_NEAR(p.v, 1, 1e-6);
}

TEST(AffineMatrices, BuildersMapTheirDefiningPoints) {
    Matrix3x3 m;
    // The source rectangle's two corners come first, then the target's. The scales are (14 - 10) /
    // 2 = 2 and (23 - 20) / 1 = 3, and the origin lands on (10, 20).
    makeRectMap(m, 0, 0, 2, 1, 10, 20, 14, 23);
    expectMatrixNear(m, {2, 0, 10, 0, 3, 20, 0, 0, 1}, 0);
    TilePoint p = mapped(m, TilePoint{2, 1});
    EXPECT_FLOAT_EQ(p.h, 14);
    EXPECT_FLOAT_EQ(p.v, 23);

    const TilePoint from[4] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    const TilePoint to[4] = {{10, 20}, {14, 20}, {14, 23}, {10, 23}};
    makeRectMapFromCorners(m, from, to);
    expectMatrixNear(m, {2, 0, 10, 0, 3, 20, 0, 0, 1}, 0);

    const TilePoint src[3] = {{0, 0}, {1, 0}, {0.2f, 0.9f}};
    const TilePoint dst[3] = {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.7f, 0.7f}};
    matrixFromThreePoints(src, dst, m);
    for (int i = 0; i < 3; i++) {
        p = mapped(m, src[i]);
        EXPECT_NEAR(p.h, dst[i].h, 1e-6) << i;
        EXPECT_NEAR(p.v, dst[i].v, 1e-6) << i;
    }
    // The float overload reads the same points as h, v pairs and must give identical entries,
    // hence the exact comparison.
    const float srcFloats[6] = {0, 0, 1, 0, 0.2f, 0.9f};
    const float dstFloats[6] = {0.3f, 0.3f, 0.7f, 0.3f, 0.7f, 0.7f};
    Matrix3x3 fromFloats;
    matrixFromThreePoints(srcFloats, dstFloats, fromFloats);
    for (int i = 0; i < 9; i++) EXPECT_EQ(fromFloats[i], m[i]);

    // Points on one line do not determine an affine map. The function reports no error and leaves
    // non-finite entries, so callers must supply three points that span the plane.
    const TilePoint collinear[3] = {{0, 0}, {1, 1}, {2, 2}};
    matrixFromThreePoints(collinear, dst, m);
    EXPECT_FALSE(std::isfinite(m[0]));

    // Mirror in y = x + 1: the origin goes to (-1, 1), line points stay.
    makeReflection(m, TilePoint{0, 1}, TilePoint{1, 2});
    p = mapped(m, TilePoint{0, 0});
    EXPECT_NEAR(p.h, -1, 1e-6);
    EXPECT_NEAR(p.v, 1, 1e-6);
    p = mapped(m, TilePoint{3, 4});
    EXPECT_NEAR(p.h, 3, 1e-5);
    EXPECT_NEAR(p.v, 4, 1e-5);

    makeScale(m, 3);
    // With the scale kept at 3, holding (1, 2) still calls for the translation (-2, -4), since 3 *
    // 1 - 2 = 1 and 3 * 2 - 4 = 2.
    setFixedPoint(m, 1, 2);
    p = mapped(m, TilePoint{1, 2});
    EXPECT_FLOAT_EQ(p.h, 1);
    EXPECT_FLOAT_EQ(p.v, 2);
}

TEST(AffineMatrices, GLFormRoundTripsAndIsColumnMajor) {
    Matrix3x3 m, back;
    makeRotation(m, 33, TilePoint{0.4f, -0.2f});
    GLMatrix4 g;
    toGLMatrix(m, g);
    // Row r and column c of the 4x4 form sit at index 4 * c + r, so the translation fills entries
    // 12 and 13 and m[1], in row 0 and column 1, goes to entry 4.
    EXPECT_EQ(g[12], m[2]);
    EXPECT_EQ(g[13], m[5]);
    EXPECT_EQ(g[4], m[1]);
    EXPECT_EQ(g[15], 1.0f);
    fromGLMatrix(g, back);
    for (int i = 0; i < 9; i++) EXPECT_EQ(back[i], m[i]) << i;

    const TilePoint src[3] = {{0, 0}, {1, 0}, {0, 1}};
    // The x direction maps to (5, 7) - (5, 6) = (0, 1) and the y direction to (4, 6) - (5, 6) =
    // (-1, 0). These are the first two columns expected below, and (5, 6) starts the last.
    const TilePoint dst[3] = {{5, 6}, {5, 7}, {4, 6}};
    matrixFromThreePointsGL(src, dst, g);
    const float expected[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    for (int i = 0; i < 16; i++) EXPECT_NEAR(g[i], expected[i], 1e-6) << i;
}

TEST(AffineMatrices, PointMapsAndRotations) {
    const Matrix3x3 m = {0, -1, 5, 1, 0, 7, 0, 0, 1};
    float point[3] = {1, 2, 1};
    transformPoint(m, point);
    EXPECT_FLOAT_EQ(point[0], 3);
    EXPECT_FLOAT_EQ(point[1], 8);
    EXPECT_FLOAT_EQ(point[2], 1);
    // A third component of 0 marks a direction, so the translation (5, 7) has no effect. With 1,
    // as above, it is added.
    float direction[3] = {1, 2, 0};
    transformPoint(m, direction);
    EXPECT_FLOAT_EQ(direction[0], -2);
    EXPECT_FLOAT_EQ(direction[1], 1);

    TilePoint a = {2, 1}, b = {2, 1};
    rotatePoint(a, TilePoint{1, 1}, 90);
    rotatePointAboutXY(1, 1, b, 90);
    EXPECT_NEAR(a.h, 1, 1e-6);
    EXPECT_NEAR(a.v, 2, 1e-6);
    EXPECT_NEAR(b.h, 1, 1e-6);
    EXPECT_NEAR(b.v, 2, 1e-6);

    const Matrix3x3 x = {1, 2, 3, 4, 5, 6, 0, 0, 1};
    // The top two rows differ by at most 0.05, between the two tolerances. The bottom rows differ
    // far more and must not count.
    const Matrix3x3 y = {1.05f, 2, 3, 4, 5, 5.95f, 7, 8, 9};
    EXPECT_TRUE(matricesNearlyEqual(x, y, 0.06f));
    EXPECT_FALSE(matricesNearlyEqual(x, y, 0.04f));
}

TEST(AffineMatrices, EdgeFlips) {
    // A half turn about the x axis is the mirror y -> -y seen from above.
    GLMatrix4 g;
    float rows[16];
    Matrix3x3 flat;
    makeEdgeFlip3D(TilePoint{0, 0}, TilePoint{2, 0}, 0, 0, 180, g);
    makeEdgeFlip3DRowMajor(TilePoint{0, 0}, TilePoint{2, 0}, 0, 0, 180, rows);
    makeEdgeFlip2D(TilePoint{0, 0}, TilePoint{2, 0}, 0, 0, 180, flat);
    expectMatrixNear(flat, {1, 0, 0, 0, -1, 0, 0, 0, 1}, 1e-6f);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) EXPECT_EQ(g[4 * c + r], rows[4 * r + c]);

    // A quarter turn about the axis x = 1 (through (1, 0) and (1, 1)) lifts
    // points: seen from above they are squashed onto the axis; the shift
    // is added afterwards.
    makeEdgeFlip2D(TilePoint{1, 0}, TilePoint{1, 1}, 0.5f, -0.25f, 90, flat);
    // The point lies 2 from the axis, and cos 90 = 0 brings it to x = 1 with y still 4. Adding the
    // shift (0.5, -0.25) gives (1.5, 3.75).
    const TilePoint p = mapped(flat, TilePoint{3, 4});
    EXPECT_NEAR(p.h, 1.5f, 1e-6);
    EXPECT_NEAR(p.v, 3.75f, 1e-6);
    makeEdgeFlip3D(TilePoint{1, 0}, TilePoint{1, 1}, 0, 0, 90, g);
    // z of (3, 4, 0): the axis (0, 1, 0) turns +x towards -z (right-hand rule).
    EXPECT_NEAR(g[2] * 3 + g[6] * 4 + g[14], -2, 1e-6);

    // The recorder must exist before the call whose assertion it collects. Two equal axis points
    // give no direction, and the check matches the asserted expression's text, so rewording that
    // assertion breaks this test.
    AssertionRecorder rec;
    makeEdgeFlip3D(TilePoint{1, 1}, TilePoint{1, 1}, 0, 0, 90, g);
    EXPECT_TRUE(rec.sawExpression("temp > 0"));
    EXPECT_EQ(rec.failures()[0].source, "Matrices.cpp");
}

TEST(AffineMatrices, DebugPrints) {
    const Matrix3x3 m = {1, 2, 3, 4, 5, 6, 0, 0, 1};
    testing::internal::CaptureStdout();
    printMatrix(m);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "   1.00000   2.00000   3.00000\n"
              "   4.00000   5.00000   6.00000\n"
              "   0.00000   0.00000   1.00000\n");
    GLMatrix4 g;
    toGLMatrix(m, g);
    testing::internal::CaptureStdout();
    printGLMatrix(g);
    // Each inner brace group is one column of the matrix, so the translation (3, 6) appears in the
    // last group.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "{ 1.00000, 4.00000, 0.00000, 0.00000 } , "
              "{ 2.00000, 5.00000, 0.00000, 0.00000 } , "
              "{ 0.00000, 0.00000, 1.00000, 0.00000 } , "
              "{ 3.00000, 6.00000, 0.00000, 1.00000 }  }\n");
}
