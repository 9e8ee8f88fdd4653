// Constructive helpers: outline offsets, snapping a dragged point, lattice
// cells of a translation lattice, and short point runs for arcs and rounded
// corners.
#include <cmath>
#include <cstdio>

#include "geometry/MatrixAndGeomUtilities.h"
#include "geometry/CSnapLattice.h"

namespace {

// The right-hand unit normal of the edge a->b (for an edge along +x it
// points along -y).
TilePoint rightNormal(const TilePoint& a, const TilePoint& b) {
    const float ex = b.h - a.h, ey = b.v - a.v;
    const float len = std::sqrt(ex * ex + ey * ey);
    // The division needs a and b to differ: coincident points give 0/0, and the NaN normal then
    // spreads into each point built from it.
    return TilePoint{ey / len, -ex / len};
}

const int kLatticeSearch = 5;

}  // namespace

// Treats both moved edges as endless lines and takes their crossing, so the corner travels further
// than d as it sharpens. With previous (0,0), corner (1,0), next (1,1) and d = 0.5 the lines are y
// = -0.5 and x = 1.5, which meet at (1.5, -0.5).
void offsetCorner(const TilePoint& previous, const TilePoint& corner, const TilePoint& next,
                  TilePoint& out, float d) {
    const TilePoint n = rightNormal(previous, corner);
    const TilePoint m = rightNormal(corner, next);
    const TilePoint a0 = {previous.h + d * n.h, previous.v + d * n.v};
    const TilePoint a1 = {corner.h + d * n.h, corner.v + d * n.v};
    const TilePoint b0 = {corner.h + d * m.h, corner.v + d * m.v};
    const TilePoint b1 = {next.h + d * m.h, next.v + d * m.v};
    lineIntersection(a0, a1, b0, b1, out);
}

int insetPolygon(const TilePoint* points, TilePoint* out, int count, float d) {
    for (int i = 0; i < count; i++) {
        // Adding count before the remainder keeps the index from going negative: for i = 0 it
        // gives count - 1, the last point.
        const TilePoint& previous = points[(i + count - 1) % count];
        const TilePoint& corner = points[i];
        const TilePoint& next = points[(i + 1) % count];
        offsetCorner(previous, corner, next, out[i], d);
        if (out[i].h <= -999) {
            // The two moved edges are parallel: move the corner along the
            // normal of its incoming edge.
            const TilePoint n = rightNormal(previous, corner);
            out[i].h = corner.h + d * n.h;
            out[i].v = corner.v + d * n.v;
        }
    }
    return count;
}

void clampToRect(float* x, float* y, float xLow, float yLow, float xHigh, float yHigh) {
    if (*x < xLow)
        *x = xLow;
    else if (*x > xHigh)
        *x = xHigh;
    if (*y < yLow)
        *y = yLow;
    else if (*y > yHigh)
        *y = yHigh;
}

void snapPointToGrid(float origin, float spacing, TilePoint& point) {
    std::printf("%f %f \n", point.h, point.v);
    // Halves round away from zero. With origin 0.5 and spacing 2, a coordinate of 3.7 is 1.6 steps
    // out, rounds to 2 and becomes 4.5.
    point.h = origin + spacing * std::round((point.h - origin) / spacing);
    point.v = origin + spacing * std::round((point.v - origin) / spacing);
}

void roundPointToGrid(TilePoint& point, float spacing) {
    // The grid really used is 1/n, and spacing must not exceed 1 or n becomes 0. For spacing 0.25,
    // n is 4, and 0.4 goes through 2.1 and 2 to 0.5.
    const int n = static_cast<int>(1 / spacing);
    point.h = static_cast<float>(static_cast<int>(point.h * n + 0.5f)) / n;
    point.v = static_cast<float>(static_cast<int>(point.v * n + 0.5f)) / n;
}

void snapPointToLattice(TilePoint& point, float /*spacing*/) {
    g_snapLattice.snapPoint(point.h, point.v);
}

bool findLatticeCell(const TilePoint& point, const TilePoint& U, const TilePoint& V, int& j,
                     int& i) {
    auto cellHolds = [&](int ci, int cj) {
        const TilePoint k = {ci * U.h + cj * V.h, ci * U.v + cj * V.v};
        // The corners must run round the parallelogram in order, since the same-side test needs a
        // convex outline. It rejects points on an edge, so a point on the border between two cells
        // belongs to neither.
        const TilePoint cell[4] = {k,
                                   {k.h + U.h, k.v + U.v},
                                   {k.h + U.h + V.h, k.v + U.v + V.v},
                                   {k.h + V.h, k.v + V.v}};
        return isInsideConvexPolygon(point, cell, 4);
    };
    // Answers the commonest harmless case at once; the scan below would reach cell (0, 0) only
    // after 60 others.
    if (cellHolds(0, 0)) {
        i = 0;
        j = 0;
        return true;
    }
    for (int cj = -kLatticeSearch; cj <= kLatticeSearch; cj++) {
        for (int ci = -kLatticeSearch; ci <= kLatticeSearch; ci++) {
            if (cellHolds(ci, cj)) {
                i = ci;
                j = cj;
                return true;
            }
        }
    }
    return false;
}

bool wrapIntoLatticeCell(TilePoint& point, const TilePoint& U, const TilePoint& V) {
    int i = 0, j = 0;
    // False covers both a point with no cell found and one already in the base cell; the point is
    // unchanged either way.
    if (!findLatticeCell(point, U, V, j, i)) return false;
    if (i == 0 && j == 0) return false;
    // With U = (2,0) and V = (0,3), the point (5,4) has i = 2 and j = 1 and moves to (1,1).
    point.h -= i * U.h + j * V.h;
    point.v -= i * U.v + j * V.v;
    return true;
}

int makeArcPoints(const TilePoint& centre, const TilePoint& start, TilePoint* out, int count,
                  float bulge, int degrees) {
    if (count <= 0) return 0;
    if (count == 1) {
        out[0] = start;
        return 1;
    }
    const float step = static_cast<float>(degrees) / (count - 1);
    // Whole waves only, so the cosine is 1 at both ends and they shift equally. 90 degrees gives 2
    // waves; below 36 there are none and the bulge is a constant shift.
    const int waves = degrees / 36;
    const double waveStep = 2.0 * waves * M_PI / (count - 1);
    const float r0 = getDistance(centre, start);
    for (int i = 0; i < count; i++) {
        Matrix3x3 turn;
        // Each point is turned from start, not from its predecessor, so rounding errors do not
        // build up along the arc.
        makeRotation(turn, i * step, centre);
        TilePoint p = start;
        transformPoint(turn, p);
        if (bulge != 0) {
            // Dividing by r0 makes the shift's length bulge times the cosine, so start must differ
            // from centre when bulge is not 0.
            const float k = static_cast<float>(bulge * std::cos(i * waveStep)) / r0;
            p.h += k * (p.h - centre.h);
            p.v += k * (p.v - centre.v);
        }
        out[i] = p;
    }
    return count;
}

int makeRoundedCorner(const TilePoint& p, const TilePoint& vertex, const TilePoint& q, int maxAngle,
                      TilePoint* out, int /*unused*/, float radius) {
    const float angle = angleBetween(p, vertex, q);
    if (!(angle == angle)) return 0;  // a leg of zero length has no corner to round
    // Truncation comes before the limit test, so 90.7 degrees still passes a maxAngle of 90.
    const int a = static_cast<int>(angle);
    if (a > maxAngle) return 0;
    const float len = getDistance(vertex, p);
    const TilePoint u = {(p.h - vertex.h) / len, (p.v - vertex.v) / len};
    const TilePoint t = {vertex.h + radius * u.h, vertex.v + radius * u.v};
    TilePoint c = vertex;
    // Places the arc's centre at radius from t, so that a sweep of a degrees ends on the other leg
    // when q lies clockwise from p. For vertex (0,0), p (1,0), q (0,-1) and radius 0.5, t is (0.5,
    // 0), c is (0.5, -0.5) and the arc ends at (0, -0.5).
    rotatePoint(c, t, 180 - a);
    return makeArcPoints(c, t, out, 5, 0, a);
}
