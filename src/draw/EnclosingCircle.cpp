/*
 * Finds the smallest circle enclosing a set of points and draws it with the triangle that decided
 * it. The search holds a side P-Q of the convex hull, picks the point R that sees this side under
 * the smallest angle, and either settles on a circle or moves to another side of the triangle.
 * drawEnclosingCircle feeds the key tile's edge points to smallestEnclosingCircle, which searches,
 * draws the overlay and hands back the result.
 */
#include "draw/EnclosingCircle.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>

#include "draw/TextHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileRecordDrawing.h"
#include "tile/heesch_base.h"

bool m_bShowEnclosingCircle = false;

namespace {

const double kHalfPi = M_PI / 2;

struct Line {
    double a, b, c;  // a x + b y = c
};

// The perpendicular bisector of p-q.
Line bisector(const TilePoint& p, const TilePoint& q) {
    const double mx = (p.h + (double)q.h) / 2, my = (p.v + (double)q.v) / 2;
    const double dx = (double)q.h - p.h, dy = (double)q.v - p.v;
    // Points level with each other have a vertical bisector, points above each other a horizontal
    // one. Otherwise (0, 0) and (4, 2) give -4x - 2y = -10, which passes through the midpoint (2,
    // 1).
    if (std::fabs(dy) <= 1e-23) return Line{1, 0, mx};
    if (std::fabs(dx) <= 1e-23) return Line{0, 1, my};
    return Line{-dx, -dy, -(dx * mx + dy * my)};
}

double distance(const TilePoint& a, const TilePoint& b) {
    return std::hypot((double)a.h - b.h, (double)a.v - b.v);
}

TilePoint midpoint(const TilePoint& a, const TilePoint& b) {
    return TilePoint{(float)((a.h + (double)b.h) / 2), (float)((a.v + (double)b.v) / 2)};
}

// The other point whose direction from P makes the smallest angle with +x:
// with P the lowest point, P-Q is an edge of the hull.  Points on P give no
// direction and are taken only when all are.
int hullNeighbour(const TilePoint points[], int count, int P) {
    int best = -1;
    double bestAngle = 10;
    for (int k = 0; k < count; k++) {
        if (k == P) continue;
        const double len = distance(points[k], points[P]);
        // P has the smallest v, so every direction lies within 0 to pi and the arc cosine alone
        // orders them. The 9 for a point on P is above pi, so a real direction beats it.
        const double angle = len > 0 ? std::acos(((double)points[k].h - points[P].h) / len) : 9;
        if (best < 0 || angle < bestAngle) {
            best = k;
            bestAngle = angle;
        }
    }
    return best;
}

void drawOverlay(const TilePoint points[], const EnclosingCircle& circle) {
    if (circle.found) drawCircleOutline(circle.centre.h, circle.centre.v, circle.radius, 36);
    if (circle.p >= 0 && circle.q >= 0 && circle.r >= 0) {
        const TilePoint& P = points[circle.p];
        const TilePoint& Q = points[circle.q];
        const TilePoint& R = points[circle.r];
        glLineWidth(2);
        glBegin(GL_LINES);
        glColor3f(1, 0, 0);
        glVertex2f(P.h, P.v);
        glVertex2f(Q.h, Q.v);
        glColor3f(0, 1, 0);
        glVertex2f(Q.h, Q.v);
        glVertex2f(R.h, R.v);
        glColor3f(0, 0, 1);
        glVertex2f(R.h, R.v);
        glVertex2f(P.h, P.v);
        glEnd();
        glLineWidth(1);
        glColor3f(0, 0, 0);
    }
    const char* const labels[3] = {"P", "Q", "R"};
    const int corners[3] = {circle.p, circle.q, circle.r};
    for (int k = 0; k < 3; k++)
        if (corners[k] >= 0) drawString18(labels[k], points[corners[k]].h, points[corners[k]].v);
    char text[48];
    std::snprintf(text, sizeof text, "Iterations = %d", circle.iterations);
    drawString18(text, -5, -4.9f);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

}  // namespace

double angleAtVertex(const TilePoint& a, const TilePoint& b, const TilePoint& c) {
    const double ax = (double)a.h - b.h, ay = (double)a.v - b.v;
    const double cx = (double)c.h - b.h, cy = (double)c.v - b.v;
    const double la = std::hypot(ax, ay), lc = std::hypot(cx, cy);
    // An arm of no length gets the widest angle, so the search for the smallest one prefers other
    // points to repeats of P or Q.
    if (la == 0 || lc == 0) return M_PI;
    double cosine = (ax * cx + ay * cy) / (la * lc);
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    if (cosine > 1) cosine = 1;
    if (cosine < -1) cosine = -1;
    return std::acos(cosine);
}

bool circumcircle(const TilePoint& p1, const TilePoint& p2, const TilePoint& p3, TilePoint& centre,
                  float& radius) {
    const Line l1 = bisector(p1, p2), l2 = bisector(p1, p3);
    const double det = l1.a * l2.b - l1.b * l2.a;
    // Points on one line have parallel bisectors and no circle; centre and radius then stay
    // untouched. For (0, 0), (4, 0), (0, 2) the bisectors are x = 2 and y = 1, so det is 1 and the
    // centre (2, 1).
    if (det == 0 || !std::isfinite(det)) return false;
    const double x = (l1.c * l2.b - l1.b * l2.c) / det;
    const double y = (l1.a * l2.c - l1.c * l2.a) / det;
    centre = TilePoint{(float)x, (float)y};
    radius = (float)std::hypot(x - p1.h, y - p1.v);
    return true;
}

void drawCircleOutline(float cx, float cy, float radius, int n) {
    // The step is a whole number of degrees: at least 1, at most 120.
    if (n < 3) n = 3;
    // Above 360 the whole-number step would be 0 and the loop would never end. An n that does not
    // divide 360 gives more corners: 100 makes steps of 3 degrees and 120 corners.
    if (n > 360) n = 360;
    const int step = 360 / n;
    glBegin(GL_LINE_LOOP);
    for (int degrees = 0; degrees < 360; degrees += step) {
        const double a = degrees * M_PI / 180;
        glVertex2f((float)(cx + radius * std::cos(a)), (float)(cy + radius * std::sin(a)));
    }
    glEnd();
}

EnclosingCircle findEnclosingCircle(const TilePoint points[], int count, int maxIterations) {
    EnclosingCircle circle;
    if (!points || count <= 0) return circle;
    // P: the lowest point (the first of equal ones).
    int P = 0;
    for (int k = 1; k < count; k++)
        if (points[k].v < points[P].v) P = k;
    circle.p = P;
    if (count == 1) {
        circle.found = true;
        circle.centre = points[P];
        return circle;
    }
    int Q = hullNeighbour(points, count, P);
    circle.q = Q;
    if (count == 2) {
        circle.found = true;
        circle.centre = midpoint(points[P], points[Q]);
        circle.radius = (float)(distance(points[P], points[Q]) / 2);
        return circle;
    }
    for (int iteration = 1; iteration <= maxIterations; iteration++) {
        circle.iterations = iteration;
        int R = -1;
        double r = 0;
        for (int k = 0; k < count; k++) {
            if (k == P || k == Q) continue;
            // The other points all see P-Q under at least the smallest angle r, so the circle
            // through P, Q and R contains them.
            const double angle = angleAtVertex(points[P], points[k], points[Q]);
            if (R < 0 || angle < r) {
                R = k;
                r = angle;
            }
        }
        circle.p = P;
        circle.q = Q;
        circle.r = R;
        const double q = angleAtVertex(points[P], points[Q], points[R]);
        const double p = M_PI - r - q;
        // With r obtuse every point lies inside the circle on P-Q as diameter, and no smaller
        // circle holds both P and Q.
        if (r > kHalfPi) {
            circle.found = true;
            circle.centre = midpoint(points[P], points[Q]);
            circle.radius = (float)(distance(points[P], points[Q]) / 2);
            return circle;
        }
        // Without an obtuse angle the circumcircle is already the smallest circle round these
        // three corners.
        if (q <= kHalfPi && p <= kHalfPi) {
            circle.found = circumcircle(points[P], points[Q], points[R], circle.centre, circle.radius);
            return circle;
        }
        if (iteration >= maxIterations) break;
        // The obtuse corner is dropped, since the side opposite it is the longest: with r = 40, q
        // = 30 and p = 110 degrees, R replaces P and R-Q is tried next.
        if (p > kHalfPi) {
            P = R;
        } else if (q > kHalfPi) {
            Q = R;
        } else {
            std::printf("bad news\n");
            return circle;
        }
    }
    return circle;
}

bool smallestEnclosingCircle(const TilePoint points[], int count, TilePoint& centre, float& radius,
                             int maxIterations) {
    const EnclosingCircle circle = findEnclosingCircle(points, count, maxIterations);
    // The overlay comes before the test, so a search that ran out of iterations still shows its
    // last triangle and count.
    drawOverlay(points, circle);
    if (!circle.found) return false;
    centre = circle.centre;
    radius = circle.radius;
    return true;
}

bool drawEnclosingCircle(CHeeschBase* tile, float& radius) {
    if (!tile) return false;
    refreshChangedTile(tile);
    static TilePoint points[kMaxEnclosingCirclePoints];
    int count = 0;
    const CTileGeometry& key = tile->m_masterTile;
    for (int e = 0; e < recordEdgeCount(key); e++)
        for (int k = 0; k < recordPointCount(key, e) && count < kMaxEnclosingCirclePoints; k++)
            points[count++] = key.edges[e][k];
    TilePoint centre;
    return smallestEnclosingCircle(points, count, centre, radius, kMaxEnclosingCircleIterations);
}
