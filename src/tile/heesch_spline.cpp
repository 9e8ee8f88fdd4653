// Spline smoothing: runs of smooth points are replaced by points on a
// natural cubic spline, for the display copy of the tile and for the
// polyline paint tools.
//
// Capacity: the output arrays are fixed; every input point is always kept
// and spline points are only written while room remains for the input
// points still to come.  The display copy therefore never drops a control
// point and never writes past MAX_POINTS.
#include <cmath>
#include <cstdio>
#include <vector>

#include "tile/heesch_base.h"

namespace {

// Runs longer than this are solved with heap scratch space (never for tile
// edges, which hold at most MAX_POINTS + 1 points in a run).
const int kStackSplinePoints = MAX_POINTS + 2;

float evalOnInterval(const SplinePair s[], const float M[], int i, float t) {
    const float h = s[i + 1].t - s[i].t;
    const float d = t - s[i].t;
    const float yi = s[i].y, yj = s[i + 1].y;
    return yi + d * (-h / 6 * (M[i + 1] + 2 * M[i]) + (yj - yi) / h +
                     d * (M[i] / 2 + d * (M[i + 1] - M[i]) / (6 * h)));
}

// Writes points into fixed arrays, keeping room for the input points that
// are still to be copied.
struct Emitter {
    TilePoint* out;
    uint8_t* types;
    int count;
    int capacity;
    bool truncated;

    bool put(const TilePoint& p, uint8_t type) {
        if (count >= capacity) {
            truncated = true;
            return false;
        }
        out[count] = p;
        types[count] = type;
        ++count;
        return true;
    }
    // A spline point is only written when `pending` input points still fit.
    void putGenerated(const TilePoint& p, int pending) {
        if (count + 1 + pending > capacity) {
            truncated = true;
            return;
        }
        put(p, kSplinePoint);
    }
};

struct RunSpline {
    const SplinePair* xs;
    const SplinePair* ys;
    const float* mx;
    const float* my;
    TilePoint at(int interval, float t) const {
        return TilePoint{evalOnInterval(xs, mx, interval, t), evalOnInterval(ys, my, interval, t)};
    }
};

struct AdaptiveState {
    const RunSpline* spline;
    Emitter* emitter;
    int interval;
    int emitted;  // points of this interval
    int pending;  // input points still to be written after this interval
    float tolerance;
};

void adaptiveSplit(AdaptiveState& st, float ta, float tb, const TilePoint& ea, const TilePoint& eb,
                   int depth) {
    const float tm = (ta + tb) / 2;
    const TilePoint em = st.spline->at(st.interval, tm);
    const float dh = eb.h - ea.h, dv = eb.v - ea.v;
    const bool split = depth == 0 || (depth < 4 && st.emitted < 50 &&
                                      std::sqrt(dh * dh + dv * dv) >= st.tolerance);
    if (split) adaptiveSplit(st, ta, tm, ea, em, depth + 1);
    st.emitter->putGenerated(em, st.pending);
    st.emitted++;
    if (split) adaptiveSplit(st, tm, tb, em, eb, depth + 1);
}

// Samples the run of n points starting at in[first] and appends everything
// after its first point.  `remaining` is the number of input points after
// the run's last one.
void sampleRun(const TilePoint in[], const uint8_t typesIn[], int first, int n, int segments,
               bool adaptive, float tolerance, int remaining, Emitter& em) {
    SplinePair xsStack[kStackSplinePoints], ysStack[kStackSplinePoints];
    float mxStack[kStackSplinePoints], myStack[kStackSplinePoints];
    std::vector<SplinePair> xsHeap, ysHeap;
    std::vector<float> mxHeap, myHeap;
    SplinePair* xs = xsStack;
    SplinePair* ys = ysStack;
    float* mx = mxStack;
    float* my = myStack;
    if (n > kStackSplinePoints) {
        xsHeap.resize(n), ysHeap.resize(n), mxHeap.resize(n), myHeap.resize(n);
        xs = xsHeap.data(), ys = ysHeap.data(), mx = mxHeap.data(), my = myHeap.data();
    }
    for (int j = 0; j < n; j++) {
        xs[j] = SplinePair{(float)j, in[first + j].h};
        ys[j] = SplinePair{(float)j, in[first + j].v};
    }
    solveNaturalSpline(xs, n - 1, mx);
    solveNaturalSpline(ys, n - 1, my);
    const RunSpline spline{xs, ys, mx, my};

    if (!adaptive) {
        const int a = segments < 1 ? 1 : segments;
        const int total = a * (n - 1);
        const float dt = (float)(n - 1) / total;
        for (int k = 1; k <= total; k++) {
            const int i = k / a;
            if (k % a == 0) {
                em.put(in[first + i], typesIn[first + i]);
            } else {
                // Input points still to come: those after point i of the run,
                // and the rest of the list.
                const int pending = (n - 1 - i) + remaining;
                em.putGenerated(spline.at(i, k * dt), pending);
            }
        }
        return;
    }

    for (int i = 0; i <= n - 2; i++) {
        if (i > 0) em.put(in[first + i], typesIn[first + i]);
        AdaptiveState st{&spline, &em, i, 0, (n - 1 - i) + remaining, tolerance};
        adaptiveSplit(st, (float)i, (float)(i + 1), in[first + i], in[first + i + 1], 0);
    }
    em.put(in[first + n - 1], typesIn[first + n - 1]);
}

int smoothRuns(const TilePoint in[], const uint8_t typesIn[], int count, TilePoint out[],
               uint8_t typesOut[], int maxOut, int segments, bool adaptive, float tolerance,
               bool* truncated) {
    Emitter em{out, typesOut, 0, maxOut < 0 ? 0 : maxOut, false};
    bool inRun = false;
    int runFirst = 0, runLength = 0;
    for (int i = 0; i < count; i++) {
        const bool last = i == count - 1;
        if (!inRun) {
            em.put(in[i], typesIn[i]);
            if (!last && typesIn[i + 1] == kSmoothPoint) {
                inRun = true;
                runFirst = i;
                runLength = 1;
            }
            continue;
        }
        runLength++;
        if (typesIn[i] == kSmoothPoint && !last) continue;
        sampleRun(in, typesIn, runFirst, runLength, segments, adaptive, tolerance, count - 1 - i,
                  em);
        inRun = false;
        if (!last && typesIn[i + 1] == kSmoothPoint) {
            inRun = true;
            runFirst = i;
            runLength = 1;
        }
    }
    if (truncated) *truncated = em.truncated;
    return em.count;
}

}  // namespace

void solveNaturalSpline(const SplinePair series[], int last, float second[]) {
    if (last < 0) return;
    for (int i = 0; i <= last; i++) second[i] = 0;
    if (last < 2) return;
    float uStack[kStackSplinePoints], rStack[kStackSplinePoints];
    std::vector<float> uHeap, rHeap;
    float* u = uStack;
    float* r = rStack;
    if (last + 1 > kStackSplinePoints) {
        uHeap.resize(last + 1), rHeap.resize(last + 1);
        u = uHeap.data(), r = rHeap.data();
    }
    auto h = [&](int i) { return series[i + 1].t - series[i].t; };
    auto s = [&](int i) { return (series[i + 1].y - series[i].y) / h(i); };
    u[1] = 2 * (h(0) + h(1));
    r[1] = 6 * (s(1) - s(0));
    for (int i = 2; i <= last - 1; i++) {
        const float hp = h(i - 1);
        u[i] = 2 * (h(i) + hp) - hp * hp / u[i - 1];
        r[i] = 6 * (s(i) - s(i - 1)) - hp * r[i - 1] / u[i - 1];
    }
    for (int i = last - 1; i >= 1; i--) second[i] = (r[i] - h(i) * second[i + 1]) / u[i];
}

float evalNaturalSpline(const SplinePair series[], int count, const float second[], float t) {
    if (count <= 0) return 0;
    if (count == 1) return series[0].y;
    int i = 0;
    for (int k = 0; k <= count - 2; k++)
        if (series[k].t <= t) i = k;
    return evalOnInterval(series, second, i, t);
}

int countSplinePoints(const CTileGeometry& tile, int edge, int segments) {
    if (edge < 0 || edge >= MAX_TILE_EDGES) return 0;
    int count = tile.edgePointCount[edge];
    if (count > MAX_POINTS) count = MAX_POINTS;
    int c = 0;
    uint8_t previous = count > 0 ? tile.pointType[edge][0] : (uint8_t)kCornerPoint;
    for (int i = 1; i < count; i++) {
        const uint8_t type = tile.pointType[edge][i];
        if (type == kSmoothPoint) {
            c++;
            if (previous != kSmoothPoint) c++;
        }
        if (type != kSplinePoint) previous = type;
    }
    return c * (segments - 1) + count;
}

int splineSmoothRuns(const TilePoint in[], const uint8_t typesIn[], int count, TilePoint out[],
                     uint8_t typesOut[], int& countOut, int segments, int maxOut) {
    countOut = smoothRuns(in, typesIn, count, out, typesOut, maxOut, segments, adaptiveSplineMode,
                          adaptiveSplineTolerance, nullptr);
    if (countOut < count) std::printf("exceeded max points in splineSmoothRuns\n");
    return countOut;
}

namespace {
bool hasSmoothPoint(const CTileGeometry& t, int edge) {
    const int count = t.edgePointCount[edge] < MAX_POINTS ? t.edgePointCount[edge] : MAX_POINTS;
    for (int j = 0; j < count; j++)
        if (t.pointType[edge][j] == kSmoothPoint) return true;
    return false;
}

// Smooths `n` points into out (at most maxOut); the adaptive mode falls
// back to the uniform one, and the uniform one lowers its segments, until
// every spline point fits.  At one segment per interval the input comes back
// unchanged, so no control point is ever lost.
int smoothWithinCapacity(const CTileGeometry& key, int edge, const TilePoint in[],
                         const uint8_t types[], int n, TilePoint out[], uint8_t typesOut[],
                         int maxOut) {
    bool truncated = false;
    if (adaptiveSplineMode) {
        int written = smoothRuns(in, types, n, out, typesOut, maxOut, 1, true,
                                 adaptiveSplineTolerance, &truncated);
        if (!truncated) return written;
    }
    int a = splineSegmentsPerInterval;
    if (a < 1) a = 1;
    while (a > 1 && countSplinePoints(key, edge, a) > MAX_POINTS - 1) a--;
    for (;;) {
        int written = smoothRuns(in, types, n, out, typesOut, maxOut, a, false, 0, &truncated);
        if (!truncated || a == 1) return written;
        a--;
    }
}
}  // namespace

void CHeeschBase::makeSplineEdges() {
    m_displayTile = m_masterTile;
    const CTileGeometry& key = m_masterTile;
    const int n = key.numberEdges < MAX_TILE_EDGES ? key.numberEdges : MAX_TILE_EDGES;
    if (n <= 0) return;
    // A non-C edge is smoothed with the next vertex appended (count + 1
    // points, out - 1 kept); a C edge's first half (out points) becomes
    // 2 out - 2 points.  These capacities keep both within MAX_POINTS.
    TilePoint in[MAX_POINTS + 1];
    uint8_t typesIn[MAX_POINTS + 1];
    TilePoint out[MAX_POINTS + 1];
    uint8_t typesOut[MAX_POINTS + 1];
    bool smoothed = false;
    for (int i = 0; i < n; i++) {
        if (key.associatedEdge[i] < i) continue;
        if (!hasSmoothPoint(key, i)) continue;
        int count = key.edgePointCount[i];
        if (count > MAX_POINTS) count = MAX_POINTS;
        if (key.edgeType[i] == k2FoldEdge) {
            const int inCount = count / 2 + 1;
            for (int j = 0; j < inCount; j++) {
                in[j] = key.edges[i][j];
                typesIn[j] = key.pointType[i][j];
            }
            const int written =
                smoothWithinCapacity(key, i, in, typesIn, inCount, out, typesOut, MAX_POINTS / 2 + 1);
            for (int j = 0; j < written; j++) {
                m_displayTile.edges[i][j] = out[j];
                m_displayTile.pointType[i][j] = typesOut[j];
            }
            m_displayTile.edgePointCount[i] = 2 * written - 2 > 0 ? 2 * written - 2 : 1;
        } else {
            for (int j = 0; j < count; j++) {
                in[j] = key.edges[i][j];
                typesIn[j] = key.pointType[i][j];
            }
            in[count] = key.edges[(i + 1) % n][0];
            typesIn[count] = kCornerPoint;
            const int written =
                smoothWithinCapacity(key, i, in, typesIn, count + 1, out, typesOut, MAX_POINTS + 1);
            const int kept = written - 1 > 0 ? written - 1 : 1;
            for (int j = 0; j < kept; j++) {
                m_displayTile.edges[i][j] = out[j];
                m_displayTile.pointType[i][j] = typesOut[j];
            }
            m_displayTile.edgePointCount[i] = kept;
        }
        smoothed = true;
    }
    if (!smoothed) return;

    CTileGeometry& t = m_displayTile;
    for (int j = 0; j < n; j++) {
        const int partner = t.associatedEdge[j];
        const bool source = partner > j && partner < n;
        switch (t.edgeType[j]) {
            case kTranslationEdge:
                if (source) deriveTEdge(t, j, partner);
                break;
            case k2FoldEdge:
                deriveCEdge(t, j);
                break;
            case k3FoldEdge:
                if (source) deriveC3Edge(t, j, partner);
                break;
            case k4FoldEdge:
                if (source) deriveC4Edge(t, j, partner);
                break;
            case k6FoldEdge:
                if (source) deriveC6Edge(t, j, partner);
                break;
            case kGlideEdge:
                if (source) deriveGEdge(t, j, partner);
                break;
            default:
                break;
        }
    }
    if (getNumberMirrors() != 0) applySpecialEdges(t);
}

void CHeeschBase::printSplineStats() {
    const CTileGeometry& t = m_displayTile;
    const int n = t.numberEdges < MAX_TILE_EDGES ? t.numberEdges : MAX_TILE_EDGES;
    for (int e = 0; e < n; e++) {
        int sharp = 0, smooth = 0, spline = 0;
        const int count = t.edgePointCount[e] < MAX_POINTS ? t.edgePointCount[e] : MAX_POINTS;
        for (int j = 0; j < count; j++) {
            if (t.pointType[e][j] == kCornerPoint) sharp++;
            if (t.pointType[e][j] == kSmoothPoint) smooth++;
            if (t.pointType[e][j] == kSplinePoint) spline++;
        }
        std::printf(
            " Edge = %d, total = %3d, Sharp = %3d, Smooth = %3d, Spline = %3d, splineSegments = "
            "%3d\n",
            e, t.edgePointCount[e], sharp, smooth, spline,
            countSplinePoints(t, e, splineSegmentsPerInterval));
    }
}
