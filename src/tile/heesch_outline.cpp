// Tests on the tile's outline (self-intersection, near points, area) and the
// small point helpers of the tile model.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace {
const char* const kSource = "tile source/heesch_base";

// Two parts of the outline closer than this fraction of its length touch.
// Points are floats, and deriving a tile again moves them by a rounding step
// or two; a point put onto another edge lands beside it by as much, on either
// side.  The tolerance lies far above that and far below anything drawn.
constexpr double kTouchFraction = 4e-6;
// ...and never less than this many rounding steps of the largest coordinate,
// so that a very small tile still sees its touches.
constexpr double kTouchRoundingSteps = 16;

// The display outline as one closed chain of points, edge after edge.
int flattenOutline(const CTileGeometry& tile, TilePoint* out) {
    int total = 0;
    const int n = tile.numberEdges;
    for (int e = 0; e < n && e < MAX_TILE_EDGES; e++) {
        int count = tile.edgePointCount[e];
        if (count > MAX_POINTS) count = MAX_POINTS;
        for (int j = 0; j < count; j++) out[total++] = tile.edges[e][j];
    }
    return total;
}

inline double distanceSquared(const TilePoint& a, const TilePoint& b) {
    const double dh = (double)b.h - a.h, dv = (double)b.v - a.v;
    return dh * dh + dv * dv;
}

// Twice the signed area of the triangle a0 a1 p: which side of the line
// a0 a1 the point p lies on.
inline double sideOfLine(const TilePoint& a0, const TilePoint& a1, const TilePoint& p) {
    return ((double)a1.h - a0.h) * ((double)p.v - a0.v) -
           ((double)a1.v - a0.v) * ((double)p.h - a0.h);
}

double pointSegmentDistanceSquared(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const double dh = (double)b.h - a.h, dv = (double)b.v - a.v;
    const double len2 = dh * dh + dv * dv;
    double t = len2 > 0 ? (((double)p.h - a.h) * dh + ((double)p.v - a.v) * dv) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double qh = a.h + t * dh - p.h, qv = a.v + t * dv - p.v;
    return qh * qh + qv * qv;
}

// Two segments that share no end point cross, or come within `touch` of each
// other (an end point on the other segment, a collinear overlap).
bool segmentsMeet(const TilePoint& a0, const TilePoint& a1, const TilePoint& b0,
                  const TilePoint& b1, double touch) {
    const double sb0 = sideOfLine(a0, a1, b0), sb1 = sideOfLine(a0, a1, b1);
    const double sa0 = sideOfLine(b0, b1, a0), sa1 = sideOfLine(b0, b1, a1);
    if (sb0 * sb1 < 0 && sa0 * sa1 < 0) return true;
    // Segments that do not cross are nearest at an end point of one of them,
    // and no nearer to the other segment than to its line (side / length).
    const double t2 = touch * touch;
    const double a2 = distanceSquared(a0, a1), b2 = distanceSquared(b0, b1);
    if (sb0 * sb0 >= t2 * a2 && sb1 * sb1 >= t2 * a2 && sa0 * sa0 >= t2 * b2 &&
        sa1 * sa1 >= t2 * b2)
        return false;
    return pointSegmentDistanceSquared(b0, a0, a1) < t2 ||
           pointSegmentDistanceSquared(b1, a0, a1) < t2 ||
           pointSegmentDistanceSquared(a0, b0, b1) < t2 ||
           pointSegmentDistanceSquared(a1, b0, b1) < t2;
}

// Neighbouring segments p-q and q-r meet at q; they overlap beyond it when
// the outline turns back on itself there: the far end of the shorter one
// lies on the longer one.
bool foldsBack(const TilePoint& p, const TilePoint& q, const TilePoint& r, double touch) {
    const double uh = (double)p.h - q.h, uv = (double)p.v - q.v;
    const double wh = (double)r.h - q.h, wv = (double)r.v - q.v;
    if (uh * wh + uv * wv <= 0) return false;
    const double u2 = uh * uh + uv * uv, w2 = wh * wh + wv * wv;
    const double longer = std::sqrt(u2 > w2 ? u2 : w2);
    return std::fabs(uh * wv - uv * wh) < touch * longer;
}
}  // namespace

bool CHeeschBase::isOutlineSelfIntersecting() {
    // Runs on every drag step, over up to 4200 display points, so the pairs
    // of segments are found by a sweep along x instead of trying them all:
    // segments sorted by their left end, each tried only against the ones
    // whose x range (grown by the touch distance) overlaps its own.
    //
    // A touch counts as a crossing: an outline that runs through a point of
    // itself, or along itself, does not bound one simple region either, and
    // the rounding of the next derivation may turn the touch either way.
    constexpr int kMax = MAX_TILE_EDGES * MAX_POINTS;
    static TilePoint pts[kMax];  // single-threaded; too large for every call's stack
    int total = flattenOutline(m_displayTile, pts);
    if (total < 3) return false;

    float length = 0, reach = 0;
    for (int k = 0; k < total; k++) {
        const TilePoint& a = pts[k];
        const TilePoint& b = pts[k + 1 < total ? k + 1 : 0];
        length += std::sqrt((b.h - a.h) * (b.h - a.h) + (b.v - a.v) * (b.v - a.v));
        const float r = std::fabs(a.h) > std::fabs(a.v) ? std::fabs(a.h) : std::fabs(a.v);
        if (r > reach) reach = r;
    }
    const double touch = std::max(kTouchFraction * length,
                                  kTouchRoundingSteps * FLT_EPSILON * reach);

    // A point within the touch distance of the one before it adds no
    // segment; dropping it keeps every segment longer than that distance,
    // so that neighbouring segments meet only at their shared point.
    const double touch2 = touch * touch;
    int kept = 1;
    for (int k = 1; k < total; k++)
        if (distanceSquared(pts[k], pts[kept - 1]) >= touch2) pts[kept++] = pts[k];
    while (kept > 1 && distanceSquared(pts[kept - 1], pts[0]) < touch2) kept--;
    total = kept;
    if (total < 3) return false;

    struct Segment {
        float minH, maxH, minV, maxV;
        int start;
    };
    static Segment segs[kMax];
    const float grow = (float)touch;
    for (int k = 0; k < total; k++) {
        const TilePoint& a = pts[k];
        const TilePoint& b = pts[k + 1 < total ? k + 1 : 0];
        segs[k] = Segment{(a.h < b.h ? a.h : b.h) - grow, (a.h < b.h ? b.h : a.h) + grow,
                          (a.v < b.v ? a.v : b.v) - grow, (a.v < b.v ? b.v : a.v) + grow, k};
    }
    std::sort(segs, segs + total,
              [](const Segment& x, const Segment& y) { return x.minH < y.minH; });
    auto next = [total](int k) { return k + 1 < total ? k + 1 : 0; };
    for (int i = 0; i < total; i++) {
        const Segment& A = segs[i];
        for (int j = i + 1; j < total && segs[j].minH <= A.maxH; j++) {
            const Segment& B = segs[j];
            if (B.maxV < A.minV || B.minV > A.maxV) continue;
            const int a = A.start, b = B.start;
            if (next(a) == b) {
                if (foldsBack(pts[a], pts[b], pts[next(b)], touch)) return true;
            } else if (next(b) == a) {
                if (foldsBack(pts[b], pts[a], pts[next(a)], touch)) return true;
            } else if (segmentsMeet(pts[a], pts[next(a)], pts[b], pts[next(b)], touch)) {
                return true;
            }
        }
    }
    return false;
}

bool CHeeschBase::hasNearCoincidentPoints() {
    const CTileGeometry& t = m_displayTile;
    const int n = t.numberEdges < MAX_TILE_EDGES ? t.numberEdges : MAX_TILE_EDGES;
    for (int i = 0; i < n; i++) {
        const int ci = t.edgePointCount[i] < MAX_POINTS ? t.edgePointCount[i] : MAX_POINTS;
        for (int j = 0; j < ci; j++) {
            const TilePoint& p = t.edges[i][j];
            for (int k = i; k < n; k++) {
                const int ck = t.edgePointCount[k] < MAX_POINTS ? t.edgePointCount[k] : MAX_POINTS;
                for (int l = (k == i) ? j + 2 : 0; l < ck; l++) {
                    const float dh = t.edges[k][l].h - p.h;
                    const float dv = t.edges[k][l].v - p.v;
                    if (dh * dh + dv * dv < 0.0001f) return true;
                }
            }
        }
    }
    return false;
}

bool CHeeschBase::hasEnoughArea() {
    const CTileGeometry& t = m_masterTile;
    const int n = t.numberEdges < MAX_TILE_EDGES ? t.numberEdges : MAX_TILE_EDGES;
    if (n <= 0) return false;
    float s = 0;
    for (int i = 0; i < n; i++) {
        const TilePoint& a = t.edges[i][0];
        const TilePoint& b = t.edges[(i + 1) % n][0];
        s += a.h * b.v - a.v * b.h;
    }
    return std::fabs(s) >= 0.02f;
}

double CHeeschBase::getVertexPolygonArea() {
    const CTileGeometry& t = m_masterTile;
    const int n = t.numberEdges < MAX_TILE_EDGES ? t.numberEdges : MAX_TILE_EDGES;
    if (n <= 0) return 0;
    double s = 0;
    for (int i = 0; i < n; i++) {
        const TilePoint& a = t.edges[i][0];
        const TilePoint& b = t.edges[(i + 1) % n][0];
        s += (double)a.h * b.v - (double)a.v * b.h;
    }
    return s / 2;
}

// ---- free helpers ----------------------------------------------------------

bool isNearPoint(float x0, float y0, float x1, float y1, float tol) {
    return isPointNearPoint(TilePoint{x0, y0}, TilePoint{x1, y1}, tol);
}

bool isNearLine(float x, float y, float x0, float y0, float x1, float y1, float tol) {
    return isPointNearLine(TilePoint{x, y}, TilePoint{x0, y0}, TilePoint{x1, y1}, tol);
}

bool isNearSegment(float x, float y, float x0, float y0, float x1, float y1, float tol) {
    return isPointNearSegment(TilePoint{x, y}, TilePoint{x0, y0}, TilePoint{x1, y1}, tol);
}

void footOfPerpendicular(float x0, float y0, float x1, float y1, float px, float py,
                         TilePoint& out) {
    projectPointOnLine(TilePoint{px, py}, TilePoint{x0, y0}, TilePoint{x1, y1}, out);
}

void makeRegularPolygon(float ch, float cv, float r, int n, TilePoint out[], int startDegrees) {
    if (n <= 0) return;
    const int step = 360 / n;
    int a = startDegrees;
    for (int i = 0; i < n; i++) {
        const float rad = CHeeschBase::degreesToRadians(a);
        out[i].h = ch + r * std::cos(rad);
        out[i].v = cv + r * std::sin(rad);
        a += step;
        if (a >= 360) a -= 360;
    }
}

void glidePoints(float originH, float originV, TilePoint points[], int n, float dh, float dv) {
    float m0, m1, m3, m4;
    if (dh == 0) {
        m0 = -1, m1 = 0, m3 = 0, m4 = 1;
    } else if (dv == 0) {
        m0 = 1, m1 = 0, m3 = 0, m4 = -1;
    } else if (dh == dv) {
        m0 = 0, m1 = 1, m3 = 1, m4 = 0;
    } else {
        m0 = 0, m1 = -1, m3 = -1, m4 = 0;
    }
    for (int i = 0; i < n; i++) {
        const float x = points[i].h - originH;
        const float y = points[i].v - originV;
        points[i].h = originH + m0 * x + m1 * y + dh;
        points[i].v = originV + m3 * x + m4 * y + dv;
    }
}

void quarterTurnPoints(int degrees, float ch, float cv, TilePoint points[], int n) {
    const bool clockwise = degrees == 90;
    const bool counter = degrees == 270 || degrees == -90;
    if (!clockwise && !counter) {
        TV_ASSERT(false, kSource);
        return;
    }
    for (int i = 0; i < n; i++) {
        const float x = points[i].h - ch;
        const float y = points[i].v - cv;
        if (clockwise) {
            points[i].h = ch + y;
            points[i].v = cv - x;
        } else {
            points[i].h = ch - y;
            points[i].v = cv + x;
        }
    }
}
