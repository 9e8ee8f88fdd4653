/*
 * Works out which plane isometry carries three points onto three images, and builds the symbols
 * for translations, rotations and glides. Classification rules out a translation first, then lets
 * the orientation of the two triangles choose between the reflection or glide branch and the
 * rotation branch. Each symbol is a template that sends colours and vertices to an output object.
 * The draw functions give it a GLVertexOut and the bounds functions a BoxVertexOut, so a change to
 * a symbol's geometry reaches its drawing and its measured box together.
 */
#include "draw/IsometrySymbols.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Assertion.h"
#include "draw/VertexOut.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

const char* const kSource = "isomtool";
// Serves both as the largest coordinate difference that counts as equal and as the cross product
// up to which two displacements count as parallel.
const float kSame = 0.0001f;

TilePoint minus(const TilePoint& p, const TilePoint& q) { return TilePoint{p.h - q.h, p.v - q.v}; }
TilePoint plus(const TilePoint& p, const TilePoint& q) { return TilePoint{p.h + q.h, p.v + q.v}; }
float cross(const TilePoint& u, const TilePoint& v) { return u.h * v.v - u.v * v.h; }

bool differ(const TilePoint& p, const TilePoint& q) {
    return std::fabs(p.h - q.h) > kSame || std::fabs(p.v - q.v) > kSame;
}

// Reflection or glide: the axis runs through the midpoint of each point and
// its image once the images are shifted back so that the first pair meets.
int classifyOppositeIsometry(const TilePoint* P, const TilePoint* Q, TilePoint& point,
                             TilePoint& second) {
    const TilePoint back = minus(P[0], Q[0]);
    const TilePoint T1 = plus(Q[1], back), T2 = plus(Q[2], back);
    const TilePoint m1{(T1.h + P[1].h) / 2 - P[0].h, (T1.v + P[1].v) / 2 - P[0].v};
    const TilePoint m2{(T2.h + P[2].h) / 2 - P[0].h, (T2.v + P[2].v) / 2 - P[0].v};
    // A midpoint that falls on P[0] gives no direction, as when P[0] P[i] stands square to the
    // axis, so the longer of the two is used.
    const TilePoint m = std::hypot(m2.h, m2.v) > std::hypot(m1.h, m1.v) ? m2 : m1;
    float A1, B1, C1, A2, B2, C2;
    // The direction is passed with its v part first, then its h part.
    lineThroughPoint(m.h, -m.v, P[0], A1, B1, C1);  // across m through P0
    lineThroughPoint(m.v, m.h, Q[0], A2, B2, C2);   // along m through Q0
    TilePoint S;
    intersectLines(A1, A2, B1, B2, C1, C2, S);
    // S is the mirror image of P[0] before any glide, so halfway between them lies on the axis,
    // and what is left from S to Q[0] is the glide. With a horizontal axis, P[0] = (1, 2) and Q[0]
    // = (4, -2), S is (1, -2), point is (1, 0) and g is (3, 0).
    point = TilePoint{(S.h + P[0].h) / 2, (S.v + P[0].v) / 2};
    const TilePoint g = minus(Q[0], S);
    if (std::fabs(g.h) > 0.001f || std::fabs(g.v) > 0.001f) {
        second = plus(point, g);
        return 2;
    }
    // Without a glide any second point of the mirror line will do; m supplies the direction.
    second = plus(point, m);
    return 1;
}

}  // namespace

int classifyIsometry(const TilePoint* P, const TilePoint* Q, int nPts, TilePoint& point,
                     TilePoint& second, int& angle) {
    TV_ASSERT(nPts>= 3, kSource);
    if (nPts < 3) return -1;

    const TilePoint d = minus(Q[0], P[0]);
    // Must come before the search for a centre: under a translation all displacements are equal
    // and their bisectors never cross. Points that stay where they are end here too, with a zero
    // vector.
    if (!differ(plus(P[1], d), Q[1]) && !differ(plus(P[2], d), Q[2])) {
        second = d;
        return 0;
    }
    // The product of the two triangles' signed areas, up to a positive factor: negative when the
    // image is turned over. Three points in a line give 0 and go on to the rotation.
    const float orientation = cross(minus(Q[1], Q[0]), minus(Q[2], Q[0])) *
                              cross(minus(P[1], P[0]), minus(P[2], P[0]));
    if (orientation < 0) return classifyOppositeIsometry(P, Q, point, second);

    // Two pairs whose perpendicular bisectors cross at the centre.
    int first = 1, other = 2;
    for (int j = 1; j <= 2; j++) {
        // A point that stays put has no bisector, and parallel displacements have parallel
        // bisectors. If P[0] is itself the centre, neither j passes and pairs 1 and 2 are kept.
        if (differ(P[0], Q[0]) && differ(P[j], Q[j]) &&
            std::fabs(cross(minus(Q[0], P[0]), minus(Q[j], P[j]))) > kSame) {
            first = 0;
            other = j;
            break;
        }
    }
    float A1, B1, C1, A2, B2, C2;
    TilePoint mid1, mid2, c;
    perpendicularBisector(P[first], Q[first], A1, B1, C1, mid1);
    perpendicularBisector(P[other], Q[other], A2, B2, C2, mid2);
    intersectLines(A1, A2, B1, B2, C1, C2, c);
    // An h of -1000 or less, or NaN, is taken to mean that there is no centre. A half turn's
    // centre is the midpoint of any point and its image, hence mid1.
    if (!(c.h > -1000)) {
        angle = 180;
        std::printf("ELSE angle = %d, center (%4f, %4f)\n", angle, c.h, c.v);
        point = mid1;
        return 3;
    }
    const TilePoint u = minus(P[first], c), v = minus(Q[first], c);
    const double lengths = std::hypot(u.h, u.v) * std::hypot(v.h, v.v);
    double cosine = lengths > 0 ? (u.h * v.h + u.v * v.v) / lengths : 1.0;
    // Rounding can carry the quotient just past 1 or -1, where acos gives NaN.
    cosine = std::fmin(1.0, std::fmax(-1.0, cosine));
    // acos is never negative, so adding 0.5 before the cast rounds to the nearest degree: 89.7
    // becomes 90. The direction comes from the cross product afterwards.
    int a = static_cast<int>(std::acos(cosine) * 180.0 / M_PI + 0.5);
    if (cross(u, v) < 0) a = -a;
    if (a == 0) {
        second = d;
        std::printf("default translation found\n");
        return 0;
    }
    point = c;
    angle = a;
    return 3;
}

namespace {

// Each symbol is written once against its vertices' destination
// (VertexOut.h): drawn, or taken into a rectangle.
template <class Out>
void translationSymbol(Out& out, const TilePoint& r, const TilePoint& v, float width, float t) {
    const TilePoint w{t * v.h, t * v.v};
    const float length = std::hypot(w.h, w.v);
    // Returns before anything is put out, at t = 0 as well, and so avoids the division by length.
    if (!(length > 0)) return;
    // Half the width, square to the band. For v = (10, 0), t = 0.5 and width 4, n is (0, 2) and
    // the band reaches 2 to either side of r over a length of 5.
    const TilePoint n{-w.v / length * width / 2, w.h / length * width / 2};
    out.begin(GL_QUADS);
    out.colour(0.95f, 0.95f, 1.0f);
    out.put(minus(r, n));
    out.put(plus(r, n));
    out.colour(0.5f, 0.5f, 1.0f);
    out.put(plus(plus(r, n), w));
    out.put(plus(minus(r, n), w));
    out.end();
    out.colour(0, 0, 0);
}

template <class Out>
void rotationSymbol(Out& out, const TilePoint& c, const TilePoint& r, float width, int degrees,
                    bool counterClockwise, float t) {
    const TilePoint v = minus(r, c);
    const float D = std::hypot(v.h, v.v);
    if (!(D > 0)) return;
    const TilePoint inner{c.h + v.h * (D - width / 2) / D, c.v + v.v * (D - width / 2) / D};
    const TilePoint outer{c.h + v.h * (D + width / 2) / D, c.v + v.v * (D + width / 2) / D};
    // The extra segment takes what is left over after whole fives: 72 degrees give 15 segments,
    // the last from 70 to 72. Negative degrees from -5 down give n < 1 and draw nothing, so a
    // signed angle must be split into its size and counterClockwise.
    int n = degrees / 5 + 1;
    float sweep = static_cast<float>(degrees);
    if (t < 1) {
        // With 90 degrees and t = 0.5, n falls from 19 to 9 and the sweep to 45. Below t = 1/19 n
        // is 0 and that ring is not drawn at all.
        n = static_cast<int>(t * n);
        sweep = t * degrees;
    }
    if (n < 1) return;
    const float direction = counterClockwise ? 1.0f : -1.0f;
    // Each segment is computed as it is drawn: any sweep fits.
    auto segment = [&](int i, TilePoint& in, TilePoint& rim) {
        // The last edge falls exactly on the sweep, the others on multiples of 5. Every edge is
        // turned from the starting one, so rounding errors do not add up.
        const float a = (i == n ? sweep : 5.0f * i) * direction;
        in = inner;
        rim = outer;
        const double radians = a * M_PI / 180.0;
        const float cs = static_cast<float>(std::cos(radians)), sn = static_cast<float>(std::sin(radians));
        auto turn = [&](TilePoint& p) {
            const float x = p.h - c.h, y = p.v - c.v;
            p = TilePoint{c.h + x * cs - y * sn, c.v + x * sn + y * cs};
        };
        if (i > 0) {
            turn(in);
            turn(rim);
        }
    };
    const float step = 0.45f / n;
    TilePoint in0, out0;
    segment(0, in0, out0);
    out.begin(GL_QUADS);
    for (int i = 1; i <= n; i++) {
        TilePoint in1, out1;
        segment(i, in1, out1);
        const float shade = 0.95f - (i - 1) * step;
        out.colour(shade, shade, 1.0f);
        out.put(in0);
        out.put(out0);
        out.put(out1);
        out.put(in1);
        // The next segment starts on this very edge, leaving no gap between them.
        in0 = in1;
        out0 = out1;
    }
    out.end();
    out.colour(0, 0, 0);
}

template <class Out>
void glideSymbol(Out& out, const TilePoint& P, const TilePoint& E, const TilePoint& r, float width,
                 float t, Matrix3x3 matrix) {
    const TilePoint v = minus(E, P);
    const float temp = std::hypot(v.h, v.v);
    TV_ASSERT(temp > 0, kSource);
    if (!(temp > 0)) {
        // The caller's matrix is filled in even when there is no axis to draw.
        if (matrix) setIdentity(matrix);
        return;
    }
    const TilePoint n{-v.v / temp * width / 2, v.h / temp * width / 2};
    const TilePoint A0 = minus(r, n), B0 = plus(r, n);
    // One strip for every 5 degrees of the half turn. Below t = 1/36 there is no strip, but the
    // axis is still drawn and the matrix still written.
    const int steps = static_cast<int>(t * 36);
    // The last step's matrix is the whole motion at t.
    if (matrix) makeEdgeFlip2D(P, E, t * v.h, t * v.v, t * 180, matrix);

    float A1, B1, C1, A2, B2, C2;
    lineThroughPoint(v.v, v.h, P, A1, B1, C1);   // the axis
    lineThroughPoint(v.h, -v.v, r, A2, B2, C2);  // across it through r
    TilePoint H;
    intersectLines(A1, A2, B1, B2, C1, C2, H);
    const TilePoint H2 = plus(H, v);
    // A wide white line goes under the red dashes so that their gaps show white. Width and stipple
    // are changed between the begin and end pairs because OpenGL does not accept such changes
    // inside one.
    out.colour(1, 1, 1);
    out.lineWidth(4);
    out.begin(GL_LINES);
    out.put(H);
    out.put(H2);
    out.end();
    out.colour(1, 0, 0);
    out.lineWidth(2);
    out.stipple(true);
    out.begin(GL_LINES);
    out.put(H);
    out.put(H2);
    out.end();
    out.stipple(false);
    out.lineWidth(1);

    if (steps >= 1) {
        TilePoint a0 = A0, b0 = B0;
        out.begin(GL_QUADS);
        for (int k = 1; k <= steps; k++) {
            Matrix3x3 M;
            const float f = static_cast<float>(k) / steps;
            // Each edge is carried from A0 and B0 by its own matrix. At k = steps, f is 1 and the
            // arguments equal those of the caller's matrix, so the band ends where that matrix
            // puts the starting edge.
            makeEdgeFlip2D(P, E, f * t * v.h, f * t * v.v, f * t * 180, M);
            TilePoint a1 = A0, b1 = B0;
            transformPoint(M, a1);
            transformPoint(M, b1);
            // g0 equals the f of the strip before, so the colours run on across the shared edge.
            const float g0 = static_cast<float>(k - 1) / steps;
            // Side A shades from light blue to blue, side B to red.
            out.colour(0.95f * (1 - g0), 0.95f * (1 - g0), 1.0f);
            out.put(a0);
            out.colour(0.95f + 0.05f * g0, 0.95f * (1 - g0), 1.0f - g0);
            out.put(b0);
            out.colour(0.95f + 0.05f * f, 0.95f * (1 - f), 1.0f - f);
            out.put(b1);
            out.colour(0.95f * (1 - f), 0.95f * (1 - f), 1.0f);
            out.put(a1);
            a0 = a1;
            b0 = b1;
        }
        out.end();
    }
    out.colour(0, 0, 0);
}

}  // namespace

void drawTranslationSymbol(const TilePoint& r, const TilePoint& v, float width, float t) {
    GLVertexOut out;
    translationSymbol(out, r, v, width, t);
}

void drawRotationSymbol(const TilePoint& c, const TilePoint& r, float width, int degrees,
                        bool counterClockwise, float t) {
    GLVertexOut out;
    rotationSymbol(out, c, r, width, degrees, counterClockwise, t);
}

void drawGlideSymbol(const TilePoint& P, const TilePoint& E, const TilePoint& r, float width,
                     float t, Matrix3x3 matrix) {
    GLVertexOut out;
    glideSymbol(out, P, E, r, width, t, matrix);
}

void addTranslationSymbolBounds(const TilePoint& r, const TilePoint& v, float width, float t,
                                float box[4]) {
    BoxVertexOut out{box};
    translationSymbol(out, r, v, width, t);
}

void addRotationSymbolBounds(const TilePoint& c, const TilePoint& r, float width, int degrees,
                             bool counterClockwise, float t, float box[4]) {
    BoxVertexOut out{box};
    rotationSymbol(out, c, r, width, degrees, counterClockwise, t);
}

// Writes `matrix`, when given, just as drawing does. The box takes in the whole axis whatever t
// is, as the axis is put out at full length.
void addGlideSymbolBounds(const TilePoint& P, const TilePoint& E, const TilePoint& r, float width,
                          float t, Matrix3x3 matrix, float box[4]) {
    BoxVertexOut out{box};
    glideSymbol(out, P, E, r, width, t, matrix);
}
