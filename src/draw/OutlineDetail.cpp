#include "draw/OutlineDetail.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "draw/CopyPictures.h"
#include "draw/TileRecordDrawing.h"
#include "draw/TileOutline.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

float squaredDistance(const TilePoint& a, const TilePoint& b) {
    const float dh = a.h - b.h, dv = a.v - b.v;
    return dh * dh + dv * dv;
}

// Simplifies points[0 .. n) (first and last kept) and appends all but its
// last point to out.  A run whose ends meet (a closed loop with one kept
// point) has no chord to measure against, so it is split at its point
// farthest from the ends first.
void appendRun(const TilePoint* run, int n, float tolerance, TilePoint* out, int& written,
               std::vector<TilePoint>& scratch) {
    if (n <= 2) {
        out[written++] = run[0];
        return;
    }
    if (squaredDistance(run[0], run[n - 1]) == 0) {
        int farthest = 1;
        for (int k = 2; k < n - 1; k++)
            if (squaredDistance(run[k], run[0]) > squaredDistance(run[farthest], run[0]))
                farthest = k;
        if (squaredDistance(run[farthest], run[0]) > 0) {
            appendRun(run, farthest + 1, tolerance, out, written, scratch);
            appendRun(run + farthest, n - farthest, tolerance, out, written, scratch);
            return;
        }
        out[written++] = run[0];  // every point in one place
        return;
    }
    scratch.resize((size_t)n);
    const int kept = simplifyPolyline(run, n, tolerance, scratch.data());
    for (int k = 0; k + 1 < kept; k++) out[written++] = scratch[k];
}

}  // namespace

float outlineDetailTolerance(float pixelsPerUnit) {
    // Douglas-Peucker measures a point's distance from the line through the
    // chord; where an outline turns back past a chord's end, the point lies
    // farther from the chord itself.  A fifth of a pixel on that measure
    // keeps the outlines drawn here within a quarter pixel.
    return pixelsPerUnit > 0 ? 0.2f / pixelsPerUnit : 0;
}

float currentPixelsPerUnit() {
    GLfloat P[16], M[16];
    GLint vp[4];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    glGetIntegerv(GL_VIEWPORT, vp);
    // Window pixels per unit along each model axis, of the linear part of
    // projection x model-view (column-major) times the viewport's half size.
    auto axis = [&](int column) {
        const float x = P[0] * M[4 * column] + P[4] * M[4 * column + 1];
        const float y = P[1] * M[4 * column] + P[5] * M[4 * column + 1];
        return std::sqrt(x * x * vp[2] * vp[2] + y * y * vp[3] * vp[3]) / 2.0f;
    };
    const float s = std::min(axis(0), axis(1));
    return std::isfinite(s) ? s : 0;
}

int simplifyOutline(const TilePoint* points, int count, bool closed, const int* keep,
                    int keepCount, float tolerance, TilePoint* out, int* keptAt) {
    if (count <= 0) return 0;
    // The points that split the outline: the valid, increasing kept ones,
    // and the ends of an open outline.
    std::vector<int> anchors;
    if (!closed) anchors.push_back(0);
    for (int i = 0; i < keepCount; i++)
        if (keep[i] >= 0 && keep[i] < count && (anchors.empty() || keep[i] > anchors.back()))
            anchors.push_back(keep[i]);
    if (!closed && anchors.back() != count - 1) anchors.push_back(count - 1);
    if (anchors.empty()) anchors.push_back(0);

    // Where each anchor lands in out.
    std::vector<int> anchorAt(anchors.size(), -1);
    int written = 0;
    if (!(tolerance > 0) || count <= 2) {
        std::copy(points, points + count, out);
        written = count;
        for (size_t k = 0; k < anchors.size(); k++) anchorAt[k] = anchors[k];
    } else {
        std::vector<TilePoint> run, scratch;
        const int runs = closed ? (int)anchors.size() : (int)anchors.size() - 1;
        // A closed outline's points before its first kept one close its
        // last run: the loop then begins at that kept point, which changes
        // where it starts, not its shape.
        for (int k = 0; k < runs; k++) {
            const int from = anchors[(size_t)k];
            const int to =
                k + 1 < (int)anchors.size() ? anchors[(size_t)k + 1] : anchors[0] + count;
            anchorAt[(size_t)k] = written;
            run.clear();
            for (int j = from; j <= to; j++) run.push_back(points[j % count]);
            appendRun(run.data(), (int)run.size(), tolerance, out, written, scratch);
        }
        if (!closed) {
            anchorAt.back() = written;
            out[written++] = points[count - 1];
        }
    }
    if (keptAt)
        for (int i = 0; i < keepCount; i++) {
            const auto found = std::lower_bound(anchors.begin(), anchors.end(), keep[i]);
            keptAt[i] = found != anchors.end() && *found == keep[i]
                            ? anchorAt[(size_t)(found - anchors.begin())]
                            : -1;
        }
    return written;
}

namespace {
unsigned long detailEpoch = 0;  // counts forgetAll()
}  // namespace

void OutlineDetail::forgetAll() { detailEpoch++; }

bool OutlineDetail::holds(uint64_t changeCount, float pixelsPerUnit) const {
    return m_valid && m_epoch == detailEpoch && m_changeCount == changeCount &&
           m_pixelsPerUnit == pixelsPerUnit;
}

void OutlineDetail::remember(uint64_t changeCount, float pixelsPerUnit) {
    m_epoch = detailEpoch;
    m_changeCount = changeCount;
    m_pixelsPerUnit = pixelsPerUnit;
    m_valid = true;
    m_renewals++;
}

const std::vector<TilePoint>& OutlineDetail::ofRecord(const CTileGeometry& record,
                                                      uint64_t changeCount,
                                                      float pixelsPerUnit) {
    if (holds(changeCount, pixelsPerUnit)) return m_points;
    static TilePoint all[kMaxRecordPoints];  // the GL thread's scratch
    const int n = collectRecordPoints(record, all);
    int vertices[MAX_TILE_EDGES];
    int edges = 0, at = 0;
    for (int e = 0; e < recordEdgeCount(record); e++) {
        const int points = recordPointCount(record, e);
        if (points <= 0) continue;
        vertices[edges++] = at;
        at += points;
    }
    m_points.resize((size_t)std::max(n, 1));
    m_keptAt.resize((size_t)edges);
    m_points.resize((size_t)simplifyOutline(all, n, true, vertices, edges,
                                            outlineDetailTolerance(pixelsPerUnit),
                                            m_points.data(), m_keptAt.data()));
    remember(changeCount, pixelsPerUnit);
    return m_points;
}

const std::vector<TilePoint>& OutlineDetail::ofPoints(const TilePoint* points, int count,
                                                      bool closed, const int* keep, int keepCount,
                                                      uint64_t changeCount, float pixelsPerUnit) {
    if (holds(changeCount, pixelsPerUnit)) return m_points;
    m_points.resize((size_t)std::max(count, 1));
    m_keptAt.resize((size_t)std::max(keepCount, 0));
    m_points.resize((size_t)simplifyOutline(points, count, closed, keep, keepCount,
                                            outlineDetailTolerance(pixelsPerUnit),
                                            m_points.data(), m_keptAt.data()));
    remember(changeCount, pixelsPerUnit);
    return m_points;
}

uint64_t pointsChangeKey(const TilePoint* points, int count) {
    const uint64_t seed = 14695981039346656037ull;
    const uint64_t h = hashBytes(seed, &count, sizeof count);
    return count > 0 ? hashBytes(h, points, sizeof(TilePoint) * (size_t)count) : h;
}

uint64_t recordChangeKey(const CTileGeometry& record) {
    uint64_t h = 14695981039346656037ull;
    const int edges = recordEdgeCount(record);
    h = hashBytes(h, &edges, sizeof edges);
    for (int e = 0; e < edges; e++) {
        const int n = recordPointCount(record, e);
        h = hashBytes(h, &n, sizeof n);
        h = hashBytes(h, record.edges[e], sizeof(TilePoint) * (size_t)n);
    }
    return h;
}
