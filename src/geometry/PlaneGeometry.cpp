// Distances, proximity tests, line and segment intersections, angles and
// polygon measures on caller-owned point arrays.
#include <cmath>
#include <cstdio>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

const char* const kSource = "MatrixAndGeomUtilities";

// Douglas-Peucker on source[first..last], written to dest; returns the
// number of points written.  The two halves share their joining point, so
// the second half simply overwrites the last point of the first.
int simplifyRange(const TilePoint* source, int first, int last, float tolerance,
                  TilePoint* dest) {
    // With no interior point left to judge, both ends are kept. This also ends the recursion:
    // farthest lies strictly between first and last, so each half is shorter than the whole. A
    // range of one point writes that point twice.
    if (last - first < 2) {
        dest[0] = source[first];
        dest[1] = source[last];
        return 2;
    }
    float largest = 0;
    // Starting at first + 1 gives a valid split even when no distance exceeds zero. With tolerance
    // 0 the test after the loop is then 0 < 0, which fails, so exactly collinear points are split
    // off one by one and kept.
    int farthest = first + 1;
    for (int k = first + 1; k < last; k++) {
        float d = distanceToLine(source[k], source[first], source[last]);
        if (!(d == d)) d = 0;  // first and last point equal
        if (d > largest) {
            largest = d;
            farthest = k;
        }
    }
    if (largest < tolerance) {
        dest[0] = source[first];
        dest[1] = source[last];
        return 2;
    }
    const int n1 = simplifyRange(source, first, farthest, tolerance, dest);
    // The shared point is counted once. With five points split at index 2 and nothing else kept,
    // the first half fills dest[0..1], the second starts at dest[1], and the result is 2 - 1 + 2 =
    // 3.
    const int n2 = simplifyRange(source, farthest, last, tolerance, dest + n1 - 1);
    return n1 - 1 + n2;
}

}  // namespace

float getDistance(const TilePoint& p, const TilePoint& q) {
    const float dx = q.h - p.h, dy = q.v - p.v;
    return std::sqrt(dx * dx + dy * dy);
}

float distanceBetweenPoints(const TilePoint& p, const TilePoint& q) { return getDistance(p, q); }

// Puts the point into the line's equation and divides by the length of its normal (A, B). For a =
// (0,0) and b = (4,0) the coefficients are 0, -4, 0, so the point (1,3) gives 12 / 4 = 3. Equal a
// and b give 0 / 0, a NaN that simplifyRange has to catch.
float distanceToLine(const TilePoint& point, const TilePoint& a, const TilePoint& b) {
    float A, B, C;
    lineCoefficients(a, b, A, B, C);
    return std::fabs(A * point.h + B * point.v - C) / std::sqrt(A * A + B * B);
}

void projectPointOnLine(const TilePoint& point, const TilePoint& a, const TilePoint& b,
                        TilePoint& out) {
    const float dx = b.h - a.h, dy = b.v - a.v;
    // t is the position of the foot along a to b, 0 at a and 1 at b, and it is not limited to that
    // range. For a = (0,0), b = (4,0) and the point (1,3) it is 4 / 16 = 0.25, so the foot is
    // (1,0). The points a and b must differ.
    const float t = (dx * (point.h - a.h) + dy * (point.v - a.v)) / (dx * dx + dy * dy);
    out.h = a.h + t * dx;
    out.v = a.v + t * dy;
}

void projectPointOnSegment(const TilePoint& point, const TilePoint& a, const TilePoint& b,
                           TilePoint& out) {
    TilePoint foot;
    projectPointOnLine(point, a, b, foot);
    const float dx = b.h - a.h, dy = b.v - a.v;
    // Recovers t along the axis on which the segment extends further, so the divisor is nonzero
    // whenever a and b differ. A vertical segment, with dx = 0, is measured by dy.
    const float t = std::fabs(dx) > std::fabs(dy) ? (foot.h - a.h) / dx : (foot.v - a.v) / dy;
    if (t <= 0)
        out = a;
    else if (t >= 1)
        out = b;
    else
        out = foot;
}

void projectVector(const TilePoint& u, const TilePoint& v, TilePoint& out) {
    // Dividing by the squared length of v removes its scale, so v need not be a unit vector, but
    // it must not be zero. For u = (3,4) and v = (2,0), k is 6 / 4 = 1.5 and the result (3,0).
    const float k = (u.h * v.h + u.v * v.v) / (v.h * v.h + v.v * v.v);
    out.h = v.h * k;
    out.v = v.v * k;
}

bool isPointNearLine(const TilePoint& point, const TilePoint& a, const TilePoint& b,
                     float tolerance) {
    TilePoint foot;
    projectPointOnLine(point, a, b, foot);
    const float dx = point.h - foot.h, dy = point.v - foot.v;
    // Squares are compared to spare a root. The test is strict, so tolerance 0 accepts nothing,
    // and when a equals b the foot is NaN and the answer is false.
    return dx * dx + dy * dy < tolerance * tolerance;
}

bool isPointNearSegment(const TilePoint& point, const TilePoint& a, const TilePoint& b,
                        float tolerance) {
    const float xmin = std::fmin(a.h, b.h), xmax = std::fmax(a.h, b.h);
    const float ymin = std::fmin(a.v, b.v), ymax = std::fmax(a.v, b.v);
    // The segment's box, grown by tolerance, cuts the endless line of the final test down to the
    // stretch beside the segment. Past the ends the limit is that box, not a circle: for
    // (0,0)-(4,0) and tolerance 1, (4.9, 0.9) passes although it is about 1.27 from the end.
    if (point.h < xmin - tolerance || point.h > xmax + tolerance) return false;
    if (point.v < ymin - tolerance || point.v > ymax + tolerance) return false;
    return isPointNearLine(point, a, b, tolerance);
}

// Takes the points as a closed polygon: segment i leaves point i, and the last one returns to
// point 0. The lowest matching index wins, even if a later segment is nearer.
int findSegmentNear(const TilePoint* points, int count, const TilePoint& point, float tolerance) {
    for (int i = 0; i < count; i++)
        if (isPointNearSegment(point, points[i], points[(i + 1) % count], tolerance)) return i;
    return -1;
}

// A strict test against a square, while isPointWithinRadius tests a circle and includes its rim.
// With tolerance 1 an offset of (0.9, 0.9) passes here and fails there; an offset of (1, 0) does
// the opposite.
bool isPointNearPoint(const TilePoint& p, const TilePoint& q, float tolerance) {
    return std::fabs(q.h - p.h) < tolerance && std::fabs(q.v - p.v) < tolerance;
}

bool isPointWithinRadius(const TilePoint& p, const TilePoint& q, float tolerance) {
    const float dx = q.h - p.h, dy = q.v - p.v;
    return dx * dx + dy * dy <= tolerance * tolerance;
}

int findPointNear(const TilePoint& point, const TilePoint* points, int count, float tolerance) {
    for (int i = 0; i < count; i++)
        if (isPointNearPoint(point, points[i], tolerance)) return i;
    return -1;
}

// The line is a*x + b*y = c with c on the right-hand side, which distanceToLine and intersectLines
// both rely on. The points (0,1) and (2,5) give 4, -2 and -2, and both satisfy 4x - 2y = -2.
void lineCoefficients(const TilePoint& p1, const TilePoint& p2, float& a, float& b, float& c) {
    a = p2.v - p1.v;
    b = p1.h - p2.h;
    c = p1.h * p2.v - p2.h * p1.v;
}

// Solves the two equations by Cramer's rule. The arguments are grouped by coefficient, both a's,
// then both b's, then both c's, not line by line. For parallel lines the point (-100000, -100000)
// is the only sign the caller gets.
void intersectLines(float a1, float a2, float b1, float b2, float c1, float c2, TilePoint& out) {
    const float det = a1 * b2 - b1 * a2;
    if (std::fabs(det) > 1e-7f) {
        out.h = (c1 * b2 - b1 * c2) / det;
        out.v = (a1 * c2 - c1 * a2) / det;
    } else {
        out.h = -100000;
        out.v = -100000;
    }
}

void solveLinearPair(float a1, float a2, float b1, float b2, float c1, float c2, TilePoint& out) {
    const float det = a1 * b2 - b1 * a2;
    // Gives up sooner than intersectLines and with another marker: a determinant of 0.0005 is
    // solved there but yields (-1000, -1000) here. A caller must test for the marker of the
    // function it called.
    if (std::fabs(det) >= 0.001f) {
        out.h = (c1 * b2 - b1 * c2) / det;
        out.v = (a1 * c2 - c1 * a2) / det;
    } else {
        out.h = -1000;
        out.v = -1000;
    }
}

void lineIntersection(const TilePoint& p1, const TilePoint& p2, const TilePoint& p3,
                      const TilePoint& p4, TilePoint& out) {
    float a1, b1, c1, a2, b2, c2;
    lineCoefficients(p1, p2, a1, b1, c1);
    lineCoefficients(p3, p4, a2, b2, c2);
    intersectLines(a1, a2, b1, b2, c1, c2, out);
}

// The line runs in the direction (b, a), so b near zero means vertical and a near zero horizontal.
// For a = 1, b = 2 and the point (2,3) the result is -x + 2y = 4, which (4,4), one step further,
// also satisfies.
void lineThroughPoint(float a, float b, const TilePoint& point, float& A, float& B, float& C) {
    if (std::fabs(b) <= 1e-23f) {
        A = 1;
        B = 0;
        C = point.h;
    } else if (std::fabs(a) <= 1e-23f) {
        A = 0;
        B = 1;
        C = point.v;
    } else {
        A = -a;
        B = b;
        C = -a * point.h + b * point.v;
    }
}

void perpendicularBisector(const TilePoint& p, const TilePoint& q, float& A, float& B, float& C,
                           TilePoint& midpoint) {
    midpoint.h = (p.h + q.h) / 2;
    midpoint.v = (p.v + q.v) / 2;
    // The line through the midpoint in the direction (-(q - p).v, (q - p).h).
    lineThroughPoint(q.h - p.h, -(q.v - p.v), midpoint, A, B, C);
}

// Only the first pair of points is a segment; the second pair stands for an endless line. The
// crossing is stored before the range test, so x and y can change even when the answer is false;
// in the parallel case they are left alone.
bool intersectSegmentWithLine(float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                              float y3, float& x, float& y) {
    const float den = (y3 - y2) * (x1 - x0) - (x3 - x2) * (y1 - y0);
    if (den == 0) return false;
    const float u = ((x3 - x2) * (y0 - y2) - (y3 - y2) * (x0 - x2)) / den;
    x = x0 + u * (x1 - x0);
    y = y0 + u * (y1 - y0);
    return u >= 0 && u <= 1;
}

bool segmentIntersection(const TilePoint& a1, const TilePoint& a2, const TilePoint& b1,
                         const TilePoint& b2, TilePoint& out) {
    float x, y;
    if (!segmentIntersectionXY(a1.h, a1.v, a2.h, a2.v, b1.h, b1.v, b2.h, b2.v, &x, &y))
        return false;
    out.h = x;
    out.v = y;
    return true;
}

bool segmentIntersectionXY(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4, float* x, float* y) {
    const float dax = x2 - x1, day = y2 - y1;
    const float dbx = x4 - x3, dby = y4 - y3;
    const float den = dax * dby - day * dbx;
    // Parallel segments make the parameters non-finite, and the range tests
    // below then fail.
    const float s = (dax * (y1 - y3) - day * (x1 - x3)) / den;
    // s is the position on the second segment and t on the first, ends included. The negated form
    // matters: a NaN fails both comparisons and is refused, whereas s < 0 || s > 1 would let it
    // through. Collinear segments therefore report no crossing, even if they overlap.
    if (!(s >= 0 && s <= 1)) return false;
    const float t = (dbx * (y1 - y3) - dby * (x1 - x3)) / den;
    if (!(t >= 0 && t <= 1)) return false;
    if (x) *x = x1 + t * dax;
    if (y) *y = y1 + t * day;
    return true;
}

bool areVectorsParallel(const TilePoint& u, const TilePoint& v) {
    // The cross product grows with both lengths, so the limit is not a fixed angle, and a zero
    // vector counts as parallel to everything.
    return std::fabs(u.h * v.v - u.v * v.h) < 1e-6f;
}

bool areNearlyCollinear(const TilePoint& p0, const TilePoint& p1, const TilePoint& p2) {
    return distanceToLine(p0, p1, p2) < 0.05f;
}

bool areCollinearBySlope(float x0, float y0, float x1, float y1, float x2, float y2) {
    const float dx1 = x1 - x0, dx2 = x2 - x0;
    // Both points straight above or below the first are settled here, before their slopes would
    // divide by zero or nearly so.
    if (std::fabs(dx1) < 1e-7f && std::fabs(dx2) < 1e-7f) return true;
    return std::fabs((y1 - y0) / dx1 - (y2 - y0) / dx2) < 1e-7f;
}

// Answers in degrees, unlike the radians of turtle_morph, and without a sign: swapping p and q
// changes nothing. Both points must differ from vertex, since the arm lengths are divisors.
float angleBetween(const TilePoint& p, const TilePoint& vertex, const TilePoint& q) {
    const double d1x = p.h - vertex.h, d1y = p.v - vertex.v;
    const double d2x = q.h - vertex.h, d2y = q.v - vertex.v;
    const double cosine =
        (d1x * d2x + d1y * d2y) / (std::sqrt(d1x * d1x + d1y * d1y) * std::sqrt(d2x * d2x + d2y * d2y));
    return static_cast<float>(std::acos(cosine) * 180.0 / M_PI);
}

float signedAngleBetween(const TilePoint& p, const TilePoint& vertex, const TilePoint& q) {
    const float a = angleBetween(p, vertex, q);
    const float cross = (p.h - vertex.h) * (q.v - vertex.v) - (p.v - vertex.v) * (q.h - vertex.h);
    // The cross product is negative when q lies clockwise of p with v pointing up. Around (0,0), p
    // = (1,0) and q = (0,-1) give -1, hence -90.
    return cross < 0 ? -a : a;
}

float angleFromHorizontal(const TilePoint& vertex, const TilePoint& p) {
    const TilePoint east = {vertex.h + 1, vertex.v};
    return angleBetween(east, vertex, p);
}

// The box holds least h, least v, greatest h, greatest v. Without points it stays as the caller
// left it, so pointInPolygon checks the count first.
void polygonBounds(const TilePoint* points, int count, float box[4]) {
    if (count <= 0) return;
    box[0] = box[2] = points[0].h;
    box[1] = box[3] = points[0].v;
    for (int i = 1; i < count; i++) {
        if (points[i].h < box[0]) box[0] = points[i].h;
        if (points[i].h > box[2]) box[2] = points[i].h;
        if (points[i].v < box[1]) box[1] = points[i].v;
        if (points[i].v > box[3]) box[3] = points[i].v;
    }
}

// The sum of edge cross products is twice the area, positive for counter-clockwise order with v
// pointing up. The square (0,0), (2,0), (2,2), (0,2) sums to 8 and gives 4; reversed it gives -4.
double polygonArea(const TilePoint* points, int count) {
    double sum = 0;
    for (int i = 0; i < count; i++) {
        const TilePoint& a = points[i];
        const TilePoint& b = points[(i + 1) % count];
        sum += static_cast<double>(a.h) * b.v - static_cast<double>(b.h) * a.v;
    }
    return sum / 2;
}

void polygonCentroid(const TilePoint* points, int count, TilePoint& out) {
    double twiceArea = 0, sx = 0, sy = 0;
    for (int i = 0; i < count; i++) {
        const TilePoint& a = points[i];
        const TilePoint& b = points[(i + 1) % count];
        const double c = static_cast<double>(a.h) * b.v - static_cast<double>(b.h) * a.v;
        twiceArea += c;
        sx += (static_cast<double>(a.h) + b.h) * c;
        sy += (static_cast<double>(a.v) + b.v) * c;
    }
    // The sign of the area cancels against that of sx and sy, so either winding gives the same
    // point. The area must not be zero.
    const double area = twiceArea / 2;
    out.h = static_cast<float>(sx / (6 * area));
    out.v = static_cast<float>(sy / (6 * area));
}

int translatePoints(TilePoint* points, int count, float dx, float dy) {
    for (int i = 0; i < count; i++) {
        points[i].h += dx;
        points[i].v += dy;
    }
    return count;
}

bool isInsideConvexPolygon(const TilePoint& point, const TilePoint* points, int nPts) {
    TV_ASSERT(nPts >= 3, kSource);
    if (nPts < 3) return false;
    auto side = [&](int i) {
        const TilePoint& a = points[i];
        const TilePoint& b = points[(i + 1) % nPts];
        return (point.h - a.h) * (a.v - b.v) + (point.v - a.v) * (b.h - a.h);
    };
    // The point must lie strictly on the same side of every edge as of edge 0, so either winding
    // works and a point on an edge, with a product of 0, is outside.
    const float side0 = side(0);
    for (int i = 1; i < nPts; i++)
        if (!(side0 * side(i) > 0)) return false;
    return true;
}

bool pointInPolygon(const TilePoint& point, const TilePoint* points, int count) {
    if (count <= 0) return false;
    float box[4];
    polygonBounds(points, count, box);
    if (point.h < box[0] || point.h > box[2] || point.v < box[1] || point.v > box[3]) return false;
    // Cast a ray to the right of the point and count the edges it crosses.
    // Each edge is taken as half-open in y (one end below or on the ray, the
    // other above it), so that a ray through a vertex counts that vertex
    // once, not once per edge meeting there.
    const TilePoint far = {box[2] + 0.1f, point.v};
    int crossings = 0;
    for (int i = 0; i < count; i++) {
        const TilePoint& a = points[i];
        const TilePoint& b = points[(i + 1) % count];
        // This also drops horizontal edges. An edge that remains has its ends on different sides
        // of the ray, so it cannot be parallel to it.
        if ((a.v > point.v) == (b.v > point.v)) continue;
        TilePoint hit;
        if (segmentIntersection(point, far, a, b, hit)) crossings++;
    }
    // An odd count means inside, so a region that a self-crossing outline encloses twice counts as
    // outside.
    return (crossings & 1) != 0;
}

// The angles are unsigned, so a reflex corner of 270 degrees prints as 90.
void printCornerAngles(const TilePoint* points, int count) {
    for (int i = 0; i < count; i++) {
        const TilePoint& before = points[(i + count - 1) % count];
        const TilePoint& after = points[(i + 1) % count];
        std::printf(" %d = %.2f\n", i, angleBetween(before, points[i], after));
    }
}

// Row i is the edge arriving at point i, row 0 being the closing edge; findSegmentNear numbers an
// edge by the point it leaves.
void printEdgeLengths(const TilePoint* points, int count) {
    for (int i = 0; i < count; i++)
        std::printf(" %d = %.2f\n", i, getDistance(points[(i + count - 1) % count], points[i]));
}

// destination needs room for count points and for at least two, because a single point comes back
// as two copies.
int simplifyPolyline(const TilePoint* source, int count, float tolerance, TilePoint* destination) {
    if (count <= 0) return 0;
    return simplifyRange(source, 0, count - 1, tolerance, destination);
}
