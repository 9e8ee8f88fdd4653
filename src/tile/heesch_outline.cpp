// Tests on the tile's outline (self-intersection, near points, area) and the
// small point helpers of the tile model.
#include <algorithm>
#include <cmath>

#include "app/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace {
const char* const kSource = "tile source/heesch_base";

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

inline float sideOfLine(const TilePoint& a0, const TilePoint& a1, const TilePoint& p) {
    return (a1.h - a0.h) * (p.v - a0.v) - (a1.v - a0.v) * (p.h - a0.h);
}
}  // namespace

bool CHeeschBase::isOutlineSelfIntersecting() {
    // Runs on every drag step, over up to 4200 display points, so the pairs
    // of segments are found by a sweep along x instead of trying them all:
    // segments sorted by their left end, each tried only against the ones
    // whose x range overlaps its own.  Segments that share an end point never
    // cross strictly, so testing unordered pairs gives the same answer as
    // walking the chain.
    constexpr int kMax = MAX_TILE_EDGES * MAX_POINTS;
    TilePoint pts[kMax];
    const int total = flattenOutline(m_displayTile, pts);
    if (total < 4) return false;

    struct Segment {
        float minH, maxH, minV, maxV;
        int start;
    };
    static Segment segs[kMax];  // single-threaded; too large for every call's stack
    for (int k = 0; k < total; k++) {
        const TilePoint& a = pts[k];
        const TilePoint& b = pts[k + 1 < total ? k + 1 : 0];
        segs[k] = Segment{std::fmin(a.h, b.h), std::fmax(a.h, b.h), std::fmin(a.v, b.v),
                          std::fmax(a.v, b.v), k};
    }
    std::sort(segs, segs + total,
              [](const Segment& x, const Segment& y) { return x.minH < y.minH; });
    for (int i = 0; i < total; i++) {
        const Segment& A = segs[i];
        const TilePoint& a0 = pts[A.start];
        const TilePoint& a1 = pts[A.start + 1 < total ? A.start + 1 : 0];
        for (int j = i + 1; j < total && segs[j].minH <= A.maxH; j++) {
            const Segment& B = segs[j];
            if (B.maxV < A.minV || B.minV > A.maxV) continue;
            const TilePoint& b0 = pts[B.start];
            const TilePoint& b1 = pts[B.start + 1 < total ? B.start + 1 : 0];
            if (sideOfLine(a0, a1, b0) * sideOfLine(a0, a1, b1) < 0 &&
                sideOfLine(b0, b1, a0) * sideOfLine(b0, b1, a1) < 0)
                return true;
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
