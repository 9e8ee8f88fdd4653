// Affine matrix builders, products, inverses and the isometry classifier.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

const char* const kSource = "MatrixAndGeomUtilities";

// Degrees to radians the way the builders do it: the radians are rounded to
// a 32-bit float before cos and sin, so results match stored matrices bit
// for bit.
float degreesToRadiansF(float degrees) {
    return static_cast<float>(degrees * M_PI / 180.0);
}

// Truncates an angle in degrees to a whole number, nudged by 0.1 away from
// zero so that values computed a hair short of a whole degree count as it.
int wholeDegrees(double degrees) {
    // This is not rounding to nearest: 89.95 becomes 90 and -44.95 becomes -45, but 89.5 becomes
    // 89.
    return static_cast<int>(degrees < 0 ? degrees - 0.1 : degrees + 0.1);
}

// Shared body of the three edge-flip builders: r is the 4x4 in row-major
// order.
void edgeFlipRows(const TilePoint& p, const TilePoint& q, float dx, float dy, float degrees,
                  float r[4][4]) {
    float ux = q.h - p.h;
    float uy = q.v - p.v;
    float temp = std::sqrt(ux * ux + uy * uy);
    // The axis direction is divided by this length, so p and q must differ.
    TV_ASSERT(temp > 0, kSource);
    ux /= temp;
    uy /= temp;

    float t = degreesToRadiansF(degrees);
    float c = std::cos(t);
    float s = std::sin(t);
    float oc = 1 - c;

    // Rotation by the given angle about the unit axis (ux, uy, 0), which lies in the plane. With
    // the axis along x and 180 degrees, c = -1 and oc = 2, so r[0][0] = 1 and r[1][1] = -1: seen
    // in the plane, a reflection in that axis.
    r[0][0] = c + ux * ux * oc;
    r[0][1] = ux * uy * oc;
    r[0][2] = uy * s;
    r[1][0] = ux * uy * oc;
    r[1][1] = c + uy * uy * oc;
    r[1][2] = -ux * s;
    r[2][0] = -uy * s;
    r[2][1] = ux * s;
    r[2][2] = c;

    // The translation is p minus the rotated p, which keeps p, and with it the whole axis, in
    // place. The shift by dx and dy is added afterwards, so it moves the flipped result and not
    // the axis of the turn.
    float tx = p.h - (r[0][0] * p.h + r[0][1] * p.v);
    float ty = p.v - (r[1][0] * p.h + r[1][1] * p.v);
    float tz = -(r[2][0] * p.h + r[2][1] * p.v);
    if (dx != 0) tx += dx;
    if (dy != 0) ty += dy;
    r[0][3] = tx;
    r[1][3] = ty;
    r[2][3] = tz;
    r[3][0] = r[3][1] = r[3][2] = 0;
    r[3][3] = 1;
}

}  // namespace

void setIdentity(Matrix3x3 m) {
    for (int i = 0; i < 9; i++) m[i] = 0;
    m[0] = m[4] = m[8] = 1;
}

void copyMatrix(const Matrix3x3 source, Matrix3x3 destination) {
    // memmove keeps the copy correct even when source and destination overlap.
    std::memmove(destination, source, sizeof(Matrix3x3));
}

void makeScale(Matrix3x3 m, float s) {
    setIdentity(m);
    m[0] = m[4] = s;
}

void makeRotation(Matrix3x3 m, float degrees, const TilePoint& centre) {
    float a = degreesToRadiansF(degrees);
    setIdentity(m);
    m[0] = std::cos(a);
    m[1] = -std::sin(a);
    m[3] = std::sin(a);
    m[4] = std::cos(a);
    // This must come after the four linear entries are set, because the translation is computed
    // from them.
    setFixedPoint(m, centre.h, centre.v);
}

void makeReflection(Matrix3x3 m, const TilePoint& p, const TilePoint& q) {
    // (a, b) becomes the unit normal of the line through p and q, which must be distinct, and e
    // below is the line's signed distance from the origin along it. For p = (0, 1) and q = (1, 1),
    // a = 0, b = 1 and e = 1, so y maps to 2 - y.
    float a = p.v - q.v;
    float b = q.h - p.h;
    float len = std::sqrt(a * a + b * b);
    a /= len;
    b /= len;
    setIdentity(m);
    m[0] = 1 - 2 * a * a;
    m[1] = m[3] = -2 * a * b;
    m[4] = 1 - 2 * b * b;
    float e = a * p.h + b * p.v;
    m[2] = 2 * e * a;
    m[5] = 2 * e * b;
}

// Replaces the translation so that (x, y) maps to itself, leaving the linear part alone. For a
// quarter turn about (1, 0) this gives m[2] = 1 and m[5] = -1.
void setFixedPoint(Matrix3x3 m, float x, float y) {
    m[2] = x - (m[0] * x + m[1] * y);
    m[5] = y - (m[3] * x + m[4] * y);
}

// Solves S times result = rhs by Cramer's rule, replacing one column of S at a time with rhs. The
// determinant is divided by without a check, so the caller must pass a system that has a single
// solution.
void solve3x3(const double S[9], const double rhs[3], double result[3]) {
    auto det3 = [](double a, double b, double c, double d, double e, double f, double g, double h,
                   double l) { return a * (e * l - f * h) - b * (d * l - f * g) + c * (d * h - e * g); };
    double det = det3(S[0], S[1], S[2], S[3], S[4], S[5], S[6], S[7], S[8]);
    result[0] = det3(rhs[0], S[1], S[2], rhs[1], S[4], S[5], rhs[2], S[7], S[8]) / det;
    result[1] = det3(S[0], rhs[0], S[2], S[3], rhs[1], S[5], S[6], rhs[2], S[8]) / det;
    result[2] = det3(S[0], S[1], rhs[0], S[3], S[4], rhs[1], S[6], S[7], rhs[2]) / det;
}

// Finds the affine map taking each from-point to its to-point. The x and y outputs are
// independent, so two systems share the matrix S. The from-points must not lie on one line, as the
// determinant of S is twice their triangle's signed area. The work is done in doubles and rounded
// to float at the end.
void matrixFromThreePointsGL(const float from[6], const float to[6], GLMatrix4 g) {
    double S[9] = {from[0], from[1], 1, from[2], from[3], 1, from[4], from[5], 1};
    double xs[3] = {to[0], to[2], to[4]};
    double ys[3] = {to[1], to[3], to[5]};
    double abc[3], def[3];
    solve3x3(S, xs, abc);
    solve3x3(S, ys, def);
    for (int i = 0; i < 16; i++) g[i] = 0;
    // Column-major: row r, column c at 4c + r.
    g[0] = static_cast<float>(abc[0]);
    g[4] = static_cast<float>(abc[1]);
    g[12] = static_cast<float>(abc[2]);
    g[1] = static_cast<float>(def[0]);
    g[5] = static_cast<float>(def[1]);
    g[13] = static_cast<float>(def[2]);
    g[10] = 1;
    g[15] = 1;
}

void matrixFromThreePointsGL(const TilePoint from[3], const TilePoint to[3], GLMatrix4 g) {
    const float f[6] = {from[0].h, from[0].v, from[1].h, from[1].v, from[2].h, from[2].v};
    const float t[6] = {to[0].h, to[0].v, to[1].h, to[1].v, to[2].h, to[2].v};
    matrixFromThreePointsGL(f, t, g);
}

void matrixFromThreePoints(const float from[6], const float to[6], Matrix3x3 m) {
    GLMatrix4 g;
    matrixFromThreePointsGL(from, to, g);
    fromGLMatrix(g, m);
}

void matrixFromThreePoints(const TilePoint from[3], const TilePoint to[3], Matrix3x3 m) {
    GLMatrix4 g;
    matrixFromThreePointsGL(from, to, g);
    fromGLMatrix(g, m);
}

void makeRectMap(Matrix3x3 m, float x0, float y0, float x1, float y1, float X0, float Y0, float X1,
                 float Y1) {
    // The source rectangle needs a width and height other than zero. A target with its corners
    // swapped gives a negative scale: y from 0..2 to 10..0 has sy = -5 and m[5] = 10, so 0 maps to
    // 10 and 2 to 0.
    float sx = (X1 - X0) / (x1 - x0);
    float sy = (Y1 - Y0) / (y1 - y0);
    setIdentity(m);
    m[0] = sx;
    m[2] = X0 - x0 * sx;
    m[4] = sy;
    m[5] = Y1 - y1 * sy;
}

void makeRectMapFromCorners(Matrix3x3 m, const TilePoint* s, const TilePoint* d) {
    // The width is taken from corners 0 and 1 and the height from corners 0 and 3; corner 2 is not
    // read. Both quadrilaterals are therefore taken to be upright rectangles listed in the same
    // order.
    float sx = (d[1].h - d[0].h) / (s[1].h - s[0].h);
    float sy = (d[3].v - d[0].v) / (s[3].v - s[0].v);
    setIdentity(m);
    m[0] = sx;
    m[2] = d[0].h - s[0].h * sx;
    m[4] = sy;
    m[5] = d[0].v - s[0].v * sy;
}

void makeEdgeFlip3D(const TilePoint& p, const TilePoint& q, float dx, float dy, float degrees,
                    GLMatrix4 out) {
    float r[4][4];
    edgeFlipRows(p, q, dx, dy, degrees, r);
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++) out[4 * col + row] = r[row][col];
}

void makeEdgeFlip3DRowMajor(const TilePoint& p, const TilePoint& q, float dx, float dy,
                            float degrees, float out[16]) {
    float r[4][4];
    edgeFlipRows(p, q, dx, dy, degrees, r);
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++) out[4 * row + col] = r[row][col];
}

void makeEdgeFlip2D(const TilePoint& p, const TilePoint& q, float dx, float dy, float degrees,
                    Matrix3x3 out) {
    float r[4][4];
    edgeFlipRows(p, q, dx, dy, degrees, r);
    // Drops the z row and column, which gives the flip as seen from straight above. At angles
    // between 0 and 180 degrees the shape is foreshortened across the axis, for example to half
    // its width at 60 degrees, so the result is then no isometry.
    out[0] = r[0][0];
    out[1] = r[0][1];
    out[2] = r[0][3];
    out[3] = r[1][0];
    out[4] = r[1][1];
    out[5] = r[1][3];
    out[6] = 0;
    out[7] = 0;
    out[8] = 1;
}

// C = A B, so applied to a point, B acts first. C is written while A and B are still being read
// and must be a different array from both.
void multiplyMatrix(const Matrix3x3 A, const Matrix3x3 B, Matrix3x3 C) {
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            C[3 * i + j] = 0;
            for (int k = 0; k < 3; k++) C[3 * i + j] += A[3 * i + k] * B[3 * k + j];
        }
    }
}

void invertMatrix(const Matrix3x3 m, Matrix3x3 out) {
    // The entries are copied out first, so out may be the same array as m.
    const float a = m[0], b = m[1], c = m[2];
    const float d = m[3], e = m[4], f = m[5];
    const float g = m[6], h = m[7], l = m[8];
    const float det = a * (e * l - f * h) - b * (d * l - f * g) + c * (d * h - e * g);
    // A determinant of 0.0001 or less in size, or NaN, yields the identity instead of an inverse.
    // This catches strong shrinking too: a uniform scale of 0.005 has determinant 0.000025 and is
    // not inverted.
    if (!(std::fabs(det) > 0.0001f)) {
        setIdentity(out);
        return;
    }
    // These are the cofactors in transposed order; dividing them by the determinant gives the
    // inverse.
    const float r[9] = {(e * l - f * h), (c * h - b * l), (b * f - c * e),
                        (f * g - d * l), (a * l - c * g), (c * d - a * f),
                        (d * h - e * g), (b * g - a * h), (a * e - b * d)};
    for (int i = 0; i < 9; i++) out[i] = r[i] / det;
}

// C = B times the inverse of A, the map that carries placement A onto placement B, since C A = B.
// When A cannot be inverted the identity stands in and C equals B. C must not be the same array as
// B.
void multiplyByInverse(const Matrix3x3 A, const Matrix3x3 B, Matrix3x3 C) {
    Matrix3x3 inverse;
    invertMatrix(A, inverse);
    multiplyMatrix(B, inverse, C);
}

bool matricesNearlyEqual(const Matrix3x3 A, const Matrix3x3 B, float tolerance) {
    // Compares the two affine rows only; the bottom row is ignored.
    for (int i = 0; i < 6; i++)
        if (std::fabs(A[i] - B[i]) > tolerance) return false;
    return true;
}

void transformPoint(const Matrix3x3 m, float p[3]) {
    // Both inputs are saved before p is overwritten. The third component is read but not changed:
    // 1 gives a point, while 0 gives a direction, which the translation does not move.
    const float x = p[0], y = p[1], w = p[2];
    p[0] = m[0] * x + m[1] * y + m[2] * w;
    p[1] = m[3] * x + m[4] * y + m[5] * w;
}

void transformPoint(const Matrix3x3 m, TilePoint& p) {
    float h[3] = {p.h, p.v, 1};
    transformPoint(m, h);
    p.h = h[0];
    p.v = h[1];
}

void rotatePoint(TilePoint& p, const TilePoint& centre, int degrees) {
    // Works in float with the same rounded radians as the matrix builders; rotatePointAboutXY uses
    // doubles throughout, so the two can differ in the last bits.
    const float a = degreesToRadiansF(static_cast<float>(degrees));
    const float c = std::cos(a), s = std::sin(a);
    const float x = p.h - centre.h, y = p.v - centre.v;
    p.h = centre.h + c * x - s * y;
    p.v = centre.v + s * x + c * y;
}

void rotatePointAboutXY(float cx, float cy, TilePoint& p, int degrees) {
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double x = p.h - cx, y = p.v - cy;
    p.h = static_cast<float>(cx + c * x - s * y);
    p.v = static_cast<float>(cy + s * x + c * y);
}

void toGLMatrix(const Matrix3x3 m, GLMatrix4 g) {
    g[0] = m[0];
    g[1] = m[3];
    g[2] = m[6];
    g[3] = 0;
    g[4] = m[1];
    g[5] = m[4];
    g[6] = m[7];
    g[7] = 0;
    g[8] = 0;
    g[9] = 0;
    g[10] = 1;
    g[11] = 0;
    // The translation goes in the fourth column, and z passes through unchanged. m[8] is not read;
    // both conversions write 1 for that corner.
    g[12] = m[2];
    g[13] = m[5];
    g[14] = 0;
    g[15] = 1;
}

void fromGLMatrix(const GLMatrix4 g, Matrix3x3 m) {
    m[0] = g[0];
    m[1] = g[4];
    m[2] = g[12];
    m[3] = g[1];
    m[4] = g[5];
    m[5] = g[13];
    m[6] = g[2];
    m[7] = g[6];
    m[8] = 1;
}

void printMatrix(const Matrix3x3 m) {
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 3; col++) std::printf("%10.5f", m[3 * row + col]);
        std::printf("\n");
    }
}

void printGLMatrix(const float g[16]) {
    for (int group = 0; group < 4; group++) {
        if (group > 0) std::printf(", ");
        std::printf("{ ");
        for (int k = 0; k < 4; k++) {
            if (k > 0) std::printf(", ");
            // Entries are printed in storage order, so for a column-major GL matrix each group is
            // a column, not a row.
            std::printf("%0.5f", g[4 * group + k]);
        }
        std::printf(" } ");
    }
    std::printf(" }\n");
}

// Pulls values within 0.0001 of 0, 1 or -1 onto them, so that later tests can compare exactly:
// 0.99995 becomes 1, -0.00005 becomes 0, and 0.7 stays as it is.
float snapUnitValue(float value) {
    const float sign = value < 0 ? -1.0f : 1.0f;
    const float magnitude = std::fabs(value);
    if (std::fabs(magnitude - 1.0f) < 0.0001f) return sign;
    if (magnitude < 0.0001f) return 0.0f;
    return value;
}

IsometryKind calculateTransformationFromMatrix(Matrix3x3 m, TilePoint& point, TilePoint& vector,
                                               int& angle) {
    // The caller's matrix is changed here, which is why describeIsometry passes a copy. Which
    // outputs are set depends on the kind returned: the vector for a translation, point and angle
    // for a rotation, all three for a reflection or glide.
    m[0] = snapUnitValue(m[0]);
    m[1] = snapUnitValue(m[1]);
    m[3] = snapUnitValue(m[3]);
    m[4] = snapUnitValue(m[4]);
    const float det = snapUnitValue(m[0] * m[4] - m[3] * m[1]);
    if (std::fabs(std::fabs(det) - 1.0f) > 0.01f) return kIsometryNone;

    if (det >= 0) {
        // Translations are taken out first because they have no single fixed point, and the
        // division by c - 1 below would fail for them.
        if (m[0] == 1 && m[1] == 0 && m[3] == 0 && m[4] == 1) {
            vector.h = m[2];
            vector.v = m[5];
            return kIsometryTranslation;
        }
        if (std::fabs(m[0] - m[4]) < 0.0001f && std::fabs(m[1] + m[3]) < 0.0001f) {
            const double s = -m[1], c = m[0];
            // Solves for the point the rotation leaves in place. For a quarter turn with m[2] = 1
            // and m[5] = -1, s = 1 and c = 0, which gives py = 0 and px = 1.
            const double py = (s * m[2] - c * m[5] + m[5]) / (s * s + c * c - 2 * c + 1);
            const double px = (s * py - m[2]) / (c - 1);
            point.h = static_cast<float>(px);
            point.v = static_cast<float>(py);
            // acos covers just 0 to 180 degrees, so the sign of the sine entry m[3] tells the
            // direction; a turn by 270 degrees is reported as -90.
            int a = static_cast<int>(std::acos(static_cast<double>(m[0])) * 180.0 / M_PI + 0.1);
            if (m[3] < 0) a = -a;
            angle = a;
            return kIsometryRotation;
        }
        // A shear or an unequal scale that keeps the area: not a motion.
        return kIsometryNone;
    }

    // A reflection in an axis at angle h has cos 2h and sin 2h in its first row, hence the
    // halving. Swapping x and y has m[0] = 0 and m[1] = 1, so the axis is at 45 degrees.
    const double h = std::atan2(static_cast<double>(m[1]), static_cast<double>(m[0])) / 2.0;
    angle = wholeDegrees(h * 180.0 / M_PI);
    const double dx = std::cos(h), dy = std::sin(h);
    const double k = (dx * m[2] + dy * m[5]) / (dx * dx + dy * dy);
    double vx = k * dx, vy = k * dy;
    const double nx = -std::sin(h), ny = std::cos(h);
    const double k2 = (nx * m[2] + ny * m[5]) / (nx * nx + ny * ny);
    // The translation is split into a part along the axis and a part across it. Reflecting in a
    // line at distance d from the origin moves the origin by 2d, so half the part across gives a
    // point on the axis: y to 2 - y yields (0, 1).
    point.h = static_cast<float>(nx * k2 / 2.0);
    point.v = static_cast<float>(ny * k2 / 2.0);
    // With no slide along the axis this is a plain reflection, and the vector then holds the
    // axis's unit direction; for a glide it holds the slide itself.
    if (std::fabs(vx) < 0.00001 && std::fabs(vy) < 0.00001) {
        vector.h = static_cast<float>(dx);
        vector.v = static_cast<float>(dy);
        return kIsometryReflection;
    }
    vector.h = static_cast<float>(vx);
    vector.v = static_cast<float>(vy);
    return kIsometryGlide;
}

void describeIsometry(const Matrix3x3 m, char* text) {
    Matrix3x3 work;
    copyMatrix(m, work);
    TilePoint p = {0, 0};
    TilePoint v = {0, 0};
    int a = 0;
    const IsometryKind kind = calculateTransformationFromMatrix(work, p, v, a);
    // Makes the exact zero test for the identity work, and keeps tiny negative values from
    // printing as -0.000.
    p.h = snapUnitValue(p.h);
    p.v = snapUnitValue(p.v);
    v.h = snapUnitValue(v.h);
    v.v = snapUnitValue(v.v);

    char label[100];
    switch (kind) {
    case kIsometryTranslation:
        if (v.h == 0 && v.v == 0)
            std::snprintf(label, sizeof label, "Identity");
        else
            std::snprintf(label, sizeof label, "Trans. [%5.3f, %5.3f] ", v.h, v.v);
        break;
    case kIsometryReflection:
        std::snprintf(label, sizeof label, "Refl. %3d (%5.3f, %5.3f)", a, p.h, p.v);
        break;
    case kIsometryGlide:
        std::snprintf(label, sizeof label, "G %d (%5.3f,%5.3f) [%5.3f,%5.3f]", a, p.h, p.v, v.h,
                      v.v);
        break;
    case kIsometryRotation:
        // The sign is turned round for the text, so a counter-clockwise quarter turn, with a = 90,
        // prints as -90.
        std::snprintf(label, sizeof label, "Rot. %3d (%5.3f, %5.3f)", -a, p.h, p.v);
        break;
    default:
        std::snprintf(label, sizeof label, "Not an Isometry in R2");
        break;
    }
    // The label holds at most 99 characters and the terminator, so a buffer of 100 bytes is enough
    // for the caller.
    std::strcpy(text, label);
}
