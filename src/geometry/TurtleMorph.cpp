/*
 * Blends polylines by their turns and segment lengths instead of their point positions. Points are
 * first measured into angles and lengths; a morph mixes two such lists at t, walks the mix back
 * into points from the source's start, then rotates and scales the result onto the target's last
 * point. sederbergMorph closes the curve by adjusting the lengths instead, while the straight-line
 * helpers and straightenPolyline work on positions directly. The only state carried between calls
 * is a LineMorph, which prepareLineMorph must fill before lineMorphAt reads it.
 */
#include "geometry/TurtleMorph.h"

#include <algorithm>
#include <cmath>

#include "base/Assertion.h"

namespace turtle_morph {

namespace {

const double kPi = 3.14159265358979323846;
// Lengths below this count as none (tile units are about 1).
const double kTinyLength = 1e-12;

// Every entry point checks n here: at most MAX_N (asserted), at least one.
bool checkCount(int n) {
    if (n > MAX_N) {
        TV_ASSERT(n <= MAX_N, "turtlePolylLineMorph");
        return false;
    }
    // A count of zero or less is refused quietly, without the assertion.
    return n >= 1;
}

double angleBetween(double ux, double uy, double vx, double vy, bool& cw) {
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    cw = false;
    // The arc cosine lies in 0..pi, so -1 cannot be mistaken for an angle; both callers turn it
    // into 0. The negated tests refuse NaN lengths as well.
    if (!(lu > kTinyLength) || !(lv > kTinyLength)) return -1;
    double c = (ux * vx + uy * vy) / (lu * lv);
    // Rounding can push the cosine of collinear vectors just past 1 or -1, where acos would answer
    // NaN.
    c = std::max(-1.0, std::min(1.0, c));
    cw = ux * vy - uy * vx < 0;
    return std::acos(c);
}

// The heading of the chord from start to end, 0 when they coincide.
double chordHeading(const TilePoint& start, const TilePoint& end) {
    const TilePoint ref{start.h + 1, start.v};
    return signedVertexAngle(ref, start, end);
}

// Builds the points from start along the headings; lengths may be the
// blended ones.
void walk(const TilePoint& start, double heading, const float angles[], const float lengths[],
          int n, TilePoint out[]) {
    // The heading adds up, so each angle turns the whole rest of the path. From (0,0) with heading
    // 0, angles 0 and pi/2 and lengths 1 and 1, the points are (1,0) and (1,1). Only n - 1 angles
    // and lengths are read.
    double x = start.h, y = start.v;
    out[0] = start;
    for (int i = 0; i + 1 < n; i++) {
        heading += angles[i];
        x += lengths[i] * std::cos(heading);
        y += lengths[i] * std::sin(heading);
        out[i + 1] = TilePoint{(float)x, (float)y};
    }
}

void blend(const float a[], const float b[], int count, float t, float out[]) {
    // This form gives exactly a at t = 0 and exactly b at t = 1, which a + t * (b - a) need not do
    // in floats.
    for (int i = 0; i < count; i++) out[i] = (1 - t) * a[i] + t * b[i];
}

}  // namespace

float turningAngle(const TilePoint& p0, const TilePoint& p1, const TilePoint& p2) {
    bool cw = false;
    const double a = angleBetween((double)p0.h - p1.h, (double)p0.v - p1.v, (double)p2.h - p1.h,
                                  (double)p2.v - p1.v, cw);
    if (a < 0) return 0;  // a segment of no length makes no turn
    // a is measured between the way back to p0 and the way on to p2, so a straight path has a = pi
    // and turn 0. For (0,0), (1,0), (1,1) the vectors (-1,0) and (0,1) are clockwise with a =
    // pi/2, which gives the left turn +pi/2.
    return (float)(cw ? kPi - a : a - kPi);
}

float signedVertexAngle(const TilePoint& p, const TilePoint& vertex, const TilePoint& q) {
    bool cw = false;
    const double a = angleBetween((double)p.h - vertex.h, (double)p.v - vertex.v,
                                  (double)q.h - vertex.h, (double)q.v - vertex.v, cw);
    if (a < 0) return 0;
    return (float)(cw ? -a : a);
}

int polylineToTurtle(float angles[], float lengths[], const TilePoint points[], int n) {
    if (!checkCount(n)) return -1;
    if (n < 2) return 0;
    const TilePoint& first = points[0];
    const TilePoint& last = points[n - 1];
    const bool hasChord = std::hypot((double)last.h - first.h, (double)last.v - first.v) > kTinyLength;
    const bool firstHasLength =
        std::hypot((double)points[1].h - first.h, (double)points[1].v - first.v) > kTinyLength;
    if (!hasChord) {
        // No chord to measure from: the x axis serves, as the rebuild uses.
        const TilePoint ref{first.h + 1, first.v};
        angles[0] = signedVertexAngle(ref, first, points[1]);
    } else if (!firstHasLength) {
        // turningAngle would answer 0 for a first segment of no length, and the pi added in the
        // other branch would then turn the path backwards.
        angles[0] = 0;
    } else {
        // The turn is taken on the path last, first, points[1], which arrives against the chord;
        // adding pi measures it from the chord itself. With first (0,0), last (2,0) and points[1]
        // = (1,-1) the turn is 3pi/4, the sum 7pi/4, and the wrap brings it to -pi/4.
        double a0 = turningAngle(last, first, points[1]) + kPi;
        if (a0 > kPi) a0 -= 2 * kPi;
        angles[0] = (float)a0;
    }
    for (int i = 1; i <= n - 2; i++) angles[i] = turningAngle(points[i - 1], points[i], points[i + 1]);
    for (int i = 0; i <= n - 2; i++)
        lengths[i] = (float)std::hypot((double)points[i + 1].h - points[i].h,
                                       (double)points[i + 1].v - points[i].v);
    return n - 1;
}

bool turtleToPolyline(const TilePoint& start, const TilePoint& chordEnd, const float angles[],
                      const float lengths[], int n, TilePoint out[]) {
    if (!checkCount(n)) return false;
    walk(start, chordHeading(start, chordEnd), angles, lengths, n, out);
    return true;
}

void fitEndPoint(TilePoint points[], int n, const TilePoint& target) {
    if (n < 2) return;
    // Both ends are copied because the loop overwrites them. target must not refer to an element
    // of points, since the loop would move it before the last assignment reads it.
    const TilePoint r0 = points[0];
    const TilePoint rl = points[n - 1];
    const double d = std::hypot((double)rl.h - r0.h, (double)rl.v - r0.v);
    if (!(d > kTinyLength)) return;  // no chord: nothing to fit by
    const double s = std::hypot((double)target.h - r0.h, (double)target.v - r0.v) / d;
    const double a = signedVertexAngle(rl, r0, target);
    // c and e are the scale times the cosine and sine of one rotation about r0. With r0 = (0,0),
    // the last point (1,0) and target (0,2), s is 2 and a is pi/2, so (1,0) goes to (0,2). A
    // target equal to r0 gives s = 0 and draws all points together there.
    const double c = s * std::cos(a), e = s * std::sin(a);
    for (int i = 0; i < n; i++) {
        const double x = (double)points[i].h - r0.h, y = (double)points[i].v - r0.v;
        points[i] = TilePoint{(float)(c * x - e * y + r0.h), (float)(e * x + c * y + r0.v)};
    }
    points[n - 1] = target;  // exactly, whatever the rounding
}

bool arcLengthLine(int n, const TilePoint points[], TilePoint out[]) {
    if (!checkCount(n)) return false;
    placeByArcLength(n, points, out);
    return true;
}

void placeByArcLength(int n, const TilePoint points[], TilePoint out[]) {
    if (n < 1) return;
    const TilePoint first = points[0], last = points[n - 1];
    double total = 0;
    for (int i = 0; i + 1 < n; i++)
        total += std::hypot((double)points[i + 1].h - points[i].h,
                            (double)points[i + 1].v - points[i].v);
    double x = first.h, y = first.v;
    const double dx = (double)last.h - first.h, dy = (double)last.v - first.v;
    // Since out may be points, prev keeps the original of the point just overwritten, and the
    // total is summed before the first write.
    TilePoint prev = first;
    for (int i = 1; i < n - 1; i++) {
        // A polyline of no length spreads its points evenly.
        const double f = total > kTinyLength
                             ? std::hypot((double)points[i].h - prev.h, (double)points[i].v - prev.v) / total
                             : 1.0 / (n - 1);
        prev = points[i];
        // Each point advances along the chord by its segment's share of the total length. For
        // (0,0), (1,0), (1,3) the total is 4 and the first share 1/4, so the middle point lands on
        // (0.25, 0.75).
        x += f * dx;
        y += f * dy;
        out[i] = TilePoint{(float)x, (float)y};
    }
    out[0] = first;
    if (n > 1) out[n - 1] = last;
}

bool evenLine(int n, const TilePoint points[], TilePoint out[]) {
    if (!checkCount(n)) return false;
    const TilePoint first = points[0], last = points[n - 1];
    // With n = 1 the loop does not run, so n - 1 is never a zero divisor. The loop reads only the
    // copied ends, so out may be points.
    for (int i = 1; i < n - 1; i++) {
        const double f = (double)i / (n - 1);
        out[i] = TilePoint{(float)(first.h + f * ((double)last.h - first.h)),
                           (float)(first.v + f * ((double)last.v - first.v))};
    }
    out[0] = first;
    if (n > 1) out[n - 1] = last;
    return true;
}

bool chordProjectionLine(int n, const TilePoint points[], TilePoint out[]) {
    if (!checkCount(n)) return false;
    const TilePoint first = points[0], last = points[n - 1];
    const double dx = (double)last.h - first.h, dy = (double)last.v - first.v;
    const double d2 = dx * dx + dy * dy;
    for (int i = 1; i < n - 1; i++) {
        // f is not limited to 0..1, so a point that overhangs the chord projects beyond its end.
        // Without a chord the interior points all fall on the first.
        const double f = d2 > kTinyLength * kTinyLength
                             ? (((double)points[i].h - first.h) * dx + ((double)points[i].v - first.v) * dy) / d2
                             : 0;
        out[i] = TilePoint{(float)(first.h + f * dx), (float)(first.v + f * dy)};
    }
    out[0] = first;
    if (n > 1) out[n - 1] = last;
    return true;
}

bool turtleMorph(const TilePoint& start, const TilePoint& chordEnd, const float anglesA[],
                 const float lengthsA[], const float anglesB[], const float lengthsB[],
                 const TilePoint target[], TilePoint out[], int n, float t) {
    if (!checkCount(n)) return false;
    float angles[MAX_N], lengths[MAX_N];
    blend(anglesA, anglesB, n - 1, t, angles);
    blend(lengthsA, lengthsB, n - 1, t, lengths);
    // The result is built here and copied at the end, so out may overlap any of the inputs. Of
    // target only the last point is used, and chordEnd gives only a direction.
    TilePoint rebuilt[MAX_N];
    walk(start, chordHeading(start, chordEnd), angles, lengths, n, rebuilt);
    fitEndPoint(rebuilt, n, target[n - 1]);
    std::copy(rebuilt, rebuilt + n, out);
    return true;
}

bool morphPolylines(const TilePoint straightT[], const TilePoint source[], int n, float t,
                    TilePoint out[]) {
    if (!checkCount(n)) return false;
    float aS[MAX_N], lS[MAX_N], aT[MAX_N], lT[MAX_N];
    polylineToTurtle(aS, lS, source, n);
    polylineToTurtle(aT, lT, straightT, n);
    // Zero turns, angle 0 included, keep the target form exactly straight along the source's
    // chord; only the lengths measured from straightT are used.
    std::fill(aT, aT + n, 0.0f);
    return turtleMorph(source[0], source[n - 1], aS, lS, aT, lT, straightT, out, n, t);
}

bool morphPolylineToLine(const TilePoint points[], int n, float t, TilePoint out[]) {
    LineMorph m;
    return prepareLineMorph(points, n, m) && lineMorphAt(m, t, out);
}

bool prepareLineMorph(const TilePoint points[], int n, LineMorph& m) {
    // Cleared first and set last, so a refused count leaves m in a state that lineMorphAt rejects.
    m.n = 0;
    if (!checkCount(n)) return false;
    arcLengthLine(n, points, m.line);
    polylineToTurtle(m.anglesP, m.lengthsP, points, n);
    polylineToTurtle(m.anglesL, m.lengthsL, m.line, n);
    std::fill(m.anglesL, m.anglesL + n, 0.0f);
    m.start = points[0];
    m.end = points[n - 1];
    m.n = n;
    return true;
}

bool lineMorphAt(const LineMorph& m, float t, TilePoint out[]) {
    if (m.n < 1) return false;
    return turtleMorph(m.start, m.end, m.anglesP, m.lengthsP, m.anglesL, m.lengthsL, m.line, out,
                       m.n, t);
}

bool morphPolylineToPolyline(const TilePoint target[], const TilePoint source[], int n, float t,
                             TilePoint out[]) {
    if (!checkCount(n)) return false;
    float aS[MAX_N], lS[MAX_N], aT[MAX_N], lT[MAX_N];
    polylineToTurtle(aS, lS, source, n);
    polylineToTurtle(aT, lT, target, n);
    // The target's first angle is relative to its own chord but is walked from the source's chord;
    // the end fit then turns the curve toward the target's last point.
    return turtleMorph(source[0], source[n - 1], aS, lS, aT, lT, target, out, n, t);
}

bool sederbergMorph(const TilePoint& start, const TilePoint& end, const float anglesA[],
                    const float lengthsA[], const float anglesB[], const float lengthsB[],
                    TilePoint out[], int n, float t) {
    if (!checkCount(n)) return false;
    const int segs = n - 1;
    double heading[MAX_N], weight[MAX_N], length[MAX_N];
    double h = chordHeading(start, end);
    double sxx = 0, sxy = 0, syy = 0, ex = 0, ey = 0;
    for (int i = 0; i < segs; i++) {
        h += (1 - t) * (double)anglesA[i] + t * (double)anglesB[i];
        heading[i] = h;
        // A segment whose length changes much between the two forms takes more of the correction.
        // The floor keeps each weight above zero, so segments of equal length can still take a
        // share.
        const double w = std::max(std::fabs((double)lengthsB[i] - lengthsA[i]), 0.0001);
        weight[i] = w * w;
        length[i] = (1 - t) * (double)lengthsA[i] + t * (double)lengthsB[i];
        const double c = std::cos(h), s = std::sin(h);
        sxx += weight[i] * c * c;
        sxy += weight[i] * s * c;
        syy += weight[i] * s * s;
        ex += length[i] * c;
        ey += length[i] * s;
    }
    // ex and ey become twice the overshoot past end; the -0.5 below cancels the factor. With unit
    // weights, headings 0 and pi/2 and an overshoot of (0.2, 0), ex is 0.4, det 1 and u 0.4, so
    // the first length shrinks by 0.2.
    ex = 2 * (ex - ((double)end.h - start.h));
    ey = 2 * (ey - ((double)end.v - start.v));
    // The limit below is relative because the weights can be tiny. If no length changes by more
    // than 0.0001, each weight is 1e-8 and two segments at right angles give a det near 1e-16,
    // which a fixed limit of 1e-9 would refuse.
    const double det = sxx * syy - sxy * sxy;
    // Parallel headings (every straight edge) leave the system singular:
    // there is then no closing change to make along another direction.
    if (std::fabs(det) > 1e-9 * std::max(sxx * syy, 1e-300)) {
        const double u = (ex * syy - ey * sxy) / det;
        const double v = (sxx * ey - sxy * ex) / det;
        for (int i = 0; i < segs; i++)
            length[i] += -0.5 * weight[i] * (u * std::cos(heading[i]) + v * std::sin(heading[i]));
    }
    double x = start.h, y = start.v;
    out[0] = start;
    for (int i = 0; i < segs; i++) {
        x += length[i] * std::cos(heading[i]);
        y += length[i] * std::sin(heading[i]);
        out[i + 1] = TilePoint{(float)x, (float)y};
    }
    return true;
}

bool straightenPolyline(const TilePoint points[], int n, float t, TilePoint out[], int kind) {
    if (!checkCount(n)) return false;
    // The line gets its own array, so out may be points. The helpers' answers can be ignored
    // because n has already passed the same check.
    TilePoint line[MAX_N];
    if (kind == kEvenLine)
        evenLine(n, points, line);
    else if (kind == kArcLengthLine)
        arcLengthLine(n, points, line);
    else
        chordProjectionLine(n, points, line);
    for (int i = 1; i < n - 1; i++)
        out[i] = TilePoint{line[i].h + t * (points[i].h - line[i].h),
                           line[i].v + t * (points[i].v - line[i].v)};
    out[0] = points[0];
    if (n > 1) out[n - 1] = points[n - 1];
    return true;
}

}  // namespace turtle_morph
