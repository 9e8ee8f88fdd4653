// The tile morph: the tile's curved edges straighten into the chords between
// its vertices and bend back.  Frames are written into the key tile (and the
// dependent edges re-derived), so every drawing shows the frame without
// knowing about the morph; m_morphSource keeps the tile itself.
//
// Frame 0 and the last frame are the tile, the middle frame the plain
// polygon.  Three ways place the inner points in between: linear (straight
// between the tile place and the chord place), turtle (each edge blended
// in its turning-angle form) and paths (one drawn polyline per inner point).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "base/Clock.h"
#include "geometry/TurtleMorph.h"
#include "platform/PlatformDialogs.h"
#include "tile/CMorphPaths.h"
#include "tile/heesch_base.h"
#include "tile/heesch_morph_trail.h"

namespace {

const int kFullCycleFrames = 200;
const float kFrameWaitMs = 14;
const float kHoldWaitMs = 1000;

// ---- the morph trail ------------------------------------------------------------
// Entry 0 the straight target, then the frames on the way back to the tile.
// A count of -1: entry 0 is held and recording starts after the middle.
CTileGeometry* trail[kMaxMorphTrail] = {};
int trailCount = 0;

void freeTrail() {
    for (CTileGeometry*& entry : trail) {
        delete entry;
        entry = nullptr;
    }
    trailCount = 0;
}

// Stores a copy at index i (the old entry there is replaced); false when i
// lies outside the trail or memory is short.
bool storeTrailEntry(int i, const CTileGeometry& record) {
    if (i < 0 || i >= kMaxMorphTrail) return false;
    if (!trail[i]) trail[i] = new (std::nothrow) CTileGeometry;
    if (!trail[i]) return false;
    *trail[i] = record;
    return true;
}


bool isIndependent(const CTileGeometry& t, int e) { return t.associatedEdge[e] >= e; }

int edgeCount(const CTileGeometry& t) { return std::max(0, std::min((int)t.numberEdges, MAX_TILE_EDGES)); }

int pointCount(const CTileGeometry& t, int e) {
    return std::max(1, std::min((int)t.edgePointCount[e], MAX_POINTS));
}

// The morphed stretch of an edge: points 0..last, where last is the next
// vertex (index count, not stored in the edge) or, for a C edge, its centre
// point; the inner points 1..last - 1 move.
int spanLast(const CTileGeometry& t, int e) {
    const int count = pointCount(t, e);
    return t.edgeType[e] == k2FoldEdge ? count / 2 : count;
}

// The stretch as a polyline: the edge's points up to last, the next vertex
// when last is the edge's count.
void spanPoints(const CTileGeometry& t, int e, TilePoint out[]) {
    const int last = spanLast(t, e);
    const int count = pointCount(t, e);
    for (int i = 0; i <= last && i < count; i++) out[i] = t.edges[e][i];
    if (last == count) out[last] = t.edges[(e + 1) % edgeCount(t)][0];
}

bool hasSplitDiagonal(const CHeeschBase& tile) {
    const int n = tile.m_masterTile.numberEdges;
    return tile.m_bSplitMode && n >= 3 && n < MAX_TILE_EDGES;
}

// Inner points of the split diagonal spaced evenly between its ends.
void spaceDiagonalEvenly(CTileGeometry& t, int slot) {
    const int count = std::max(2, std::min((int)t.edgePointCount[slot], MAX_POINTS));
    const TilePoint a = t.edges[slot][0], b = t.edges[slot][count - 1];
    for (int i = 1; i < count - 1; i++) {
        const float f = (float)i / (count - 1);
        t.edges[slot][i] = TilePoint{a.h + f * (b.h - a.h), a.v + f * (b.v - a.v)};
    }
}

// Every edge of t with its inner points on the chord at their arc length.
void placeEdgesOnChords(CTileGeometry& t) {
    std::vector<TilePoint> line(MAX_POINTS + 1), placed(MAX_POINTS + 1);
    for (int e = 0; e < edgeCount(t); e++) {
        const int count = pointCount(t, e);
        for (int i = 0; i < count; i++) line[i] = t.edges[e][i];
        line[count] = t.edges[(e + 1) % edgeCount(t)][0];
        turtle_morph::placeByArcLength(count + 1, line.data(), placed.data());
        for (int i = 1; i < count; i++) t.edges[e][i] = placed[i];
    }
}

void showMorphMessage(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    showMessage("Morph", text);
}

}  // namespace

int getMorphTrailCount() { return trailCount; }

const CTileGeometry* getMorphTrailEntry(int i) {
    return (i >= 0 && i < kMaxMorphTrail) ? trail[i] : nullptr;
}

void freeMorphTrail() { freeTrail(); }

// ---- setting up and stepping ----------------------------------------------------------

void CHeeschBase::startMorph(bool startAtMiddle, bool quarterFrames, bool playOnce) {
    // A morph already running holds a frame in the key tile: put the tile
    // back before it is saved again.
    restoreMorphSource();
    morphTrailReleaser = freeMorphTrail;
    m_bMorphPlayOnce = playOnce ? 1 : 0;

    m_morphSource = m_masterTile;
    m_morphTarget = m_masterTile;
    m_morphSourceOffset = m_tileOffset;
    m_morphFrameCount = kFullCycleFrames;
    m_bMorphing = 1;
    freeTrail();

    CTileGeometry& target = m_morphTarget;
    if (m_bTurtleMorph || !m_bChordTarget) {
        placeEdgesOnChords(target);
        if (storeTrailEntry(0, target)) trailCount = -1;
    } else {
        for (int e = 0; e < edgeCount(target); e++) {
            const int n = pointCount(target, e);
            const TilePoint a = target.edges[e][0];
            const TilePoint b = target.edges[(e + 1) % edgeCount(target)][0];
            for (int i = 1; i < n; i++)
                target.edges[e][i] =
                    TilePoint{a.h + i * (b.h - a.h) / n, a.v + i * (b.v - a.v) / n};
        }
    }
    if (hasSplitDiagonal(*this)) spaceDiagonalEvenly(target, target.numberEdges);

    if (quarterFrames) m_morphFrameCount = kFullCycleFrames / 4;
    m_morphFrame = 0;
    if (startAtMiddle) {
        m_morphFrame = m_morphFrameCount / 2;
        m_bMorphTowardTile = 0;
        applyMorphFrame(nullptr, nullptr);
    }
    m_morphDeadline = deadlineAfter(0);
    m_bMorphDone = 0;
}

bool CHeeschBase::stepMorph(CMorphPaths* pathStack, CMorphPaths* pathStackB) {
    if (!m_bMorphing || !hasClockPassed(m_morphDeadline)) return false;
    if (++m_morphFrame > m_morphFrameCount) {
        m_morphFrame = 0;
        if (m_bMorphPlayOnce) m_bMorphDone = 1;
    }
    applyMorphFrame(pathStack, pathStackB);
    const int middle = m_morphFrameCount / 2;
    if (m_morphFrame == middle || m_morphFrame == m_morphFrameCount) {
        m_morphDeadline = deadlineAfter(kHoldWaitMs);
        if (m_bMorphPlayOnce) m_bMorphDone = 1;
    } else {
        m_morphDeadline = deadlineAfter(kFrameWaitMs);
    }
    return true;
}

bool CHeeschBase::stepMorphToward() {
    if (!m_bMorphing || !hasClockPassed(m_morphDeadline)) return false;
    const int middle = m_morphFrameCount / 2;
    if (m_bMorphTowardTile ? m_morphFrame == m_morphFrameCount : m_morphFrame == middle) return false;
    // The short way: from the far side of the middle, mirror the frame.
    if (m_bMorphTowardTile ? m_morphFrame < middle : m_morphFrame > middle)
        m_morphFrame = m_morphFrameCount - m_morphFrame;
    if (++m_morphFrame > m_morphFrameCount) m_morphFrame = 0;
    applyMorphFrame(nullptr, nullptr);
    // Its steps wait plain milliseconds, not stretched by the speed.
    m_morphDeadline = deadlineIn((unsigned int)kFrameWaitMs);
    return true;
}

bool CHeeschBase::isMorphFinished() const {
    return m_bMorphDone && hasClockPassed(m_morphDeadline);
}

int CHeeschBase::getMorphFrameOffset() const {
    return std::abs(m_morphFrame - m_morphFrameCount / 2);
}

float CHeeschBase::getMorphParameter() const {
    const int half = m_morphFrameCount / 2;
    return half > 0 ? (float)getMorphFrameOffset() / (float)half : 1.0f;
}

void CHeeschBase::setMorphFrameFraction(float f) {
    if (!(f >= 0)) f = 0;
    if (f > 1) f = 1;
    m_morphFrame = (int)(m_morphFrameCount * f / 2);
}

// ---- frames ------------------------------------------------------------------------------

namespace {

// Records the re-derived key tile as a trail frame: one entry per frame
// from the middle back to the tile.
void recordTrailFrame(CHeeschBase& tile) {
    const int middle = tile.m_morphFrameCount / 2;
    if (trailCount == -1 && tile.m_morphFrame == middle + 1) trailCount = 1;
    if (trailCount > 0 && tile.m_morphFrame - middle >= trailCount) {
        tile.updateTile();
        if (storeTrailEntry(trailCount, tile.m_masterTile)) trailCount++;
    }
}

// key = target, inner points at distance d / h of the way back to the
// source (d / h = 1 the tile, 0 the polygon).
void linearFrame(CHeeschBase& tile, float s) {
    CTileGeometry& key = tile.m_masterTile;
    const CTileGeometry& src = tile.m_morphSource;
    const CTileGeometry& dst = tile.m_morphTarget;
    key = dst;
    for (int e = 0; e < edgeCount(key); e++) {
        if (!isIndependent(key, e)) continue;
        const int last = spanLast(key, e);
        for (int j = 1; j < last && j < MAX_POINTS; j++) {
            key.edges[e][j] = tile.m_bMorphEdge[e]
                                  ? TilePoint{dst.edges[e][j].h + s * (src.edges[e][j].h - dst.edges[e][j].h),
                                              dst.edges[e][j].v + s * (src.edges[e][j].v - dst.edges[e][j].v)}
                                  : src.edges[e][j];
        }
    }
    if (hasSplitDiagonal(tile)) {
        const int slot = key.numberEdges;
        const int count = std::max(2, std::min((int)key.edgePointCount[slot], MAX_POINTS));
        for (int j = 1; j < count - 1; j++)
            key.edges[slot][j] = TilePoint{dst.edges[slot][j].h + s * (src.edges[slot][j].h - dst.edges[slot][j].h),
                                           dst.edges[slot][j].v + s * (src.edges[slot][j].v - dst.edges[slot][j].v)};
    }
}

// key = source, each morphing edge blended in its turning-angle form at x
// (0 the tile, 1 the straight line, or the k-th polyline of targets for
// the k-th independent edge).  An edge longer than the turtle arrays
// blends linearly.
void turtleFrame(CHeeschBase& tile, float x, CMorphPaths* targets) {
    CTileGeometry& key = tile.m_masterTile;
    const CTileGeometry& dst = tile.m_morphTarget;
    key = tile.m_morphSource;
    TilePoint span[MAX_POINTS + 1], out[MAX_POINTS + 1], goal[MAX_POINTS + 1];
    int k = 0;
    for (int e = 0; e < edgeCount(key); e++) {
        if (!isIndependent(key, e)) continue;
        const int polyline = k++;
        if (!tile.m_bMorphEdge[e]) continue;
        const int last = spanLast(key, e);
        const int n = last + 1;
        if (n > turtle_morph::MAX_N) {
            for (int j = 1; j < last && j < MAX_POINTS; j++)
                key.edges[e][j] = TilePoint{key.edges[e][j].h + x * (dst.edges[e][j].h - key.edges[e][j].h),
                                            key.edges[e][j].v + x * (dst.edges[e][j].v - key.edges[e][j].v)};
            continue;
        }
        spanPoints(key, e, span);
        bool done = false;
        if (targets && targets->getPolylinePointCount(polyline) == n) {
            targets->getPolylinePoints(polyline, goal);
            done = turtle_morph::morphPolylines(goal, span, n, x, out);
        }
        if (!done) done = turtle_morph::morphPolylineToLine(span, n, x, out);
        if (!done) continue;
        for (int j = 1; j < last; j++) key.edges[e][j] = out[j];
    }
}

// The places of all inner points of the independent edges, in order, from
// a record; answers how many, never more than room.
int collectInnerPoints(const CTileGeometry& t, TilePoint out[], int room) {
    int count = 0;
    for (int e = 0; e < edgeCount(t); e++) {
        if (!isIndependent(t, e)) continue;
        for (int j = 1; j < spanLast(t, e) && j < MAX_POINTS; j++) {
            if (count >= room) return count;
            out[count++] = t.edges[e][j];
        }
    }
    return count;
}

void scatterInnerPoints(CTileGeometry& t, const TilePoint in[], int count) {
    int k = 0;
    for (int e = 0; e < edgeCount(t); e++) {
        if (!isIndependent(t, e)) continue;
        for (int j = 1; j < spanLast(t, e) && j < MAX_POINTS; j++) {
            if (k >= count) return;
            t.edges[e][j] = in[k++];
        }
    }
}

const int kMostInnerPoints = MAX_TILE_EDGES * MAX_POINTS;

// key = target; inner point i at x of the i-th path (by length or by
// fraction).  Paths beyond the inner points are ignored; inner points
// without a path keep their target places.
void pathFrame(CHeeschBase& tile, CMorphPaths* paths, float x) {
    CTileGeometry& key = tile.m_masterTile;
    key = tile.m_morphTarget;
    std::vector<TilePoint> points(kMostInnerPoints);
    const int inner = collectInnerPoints(key, points.data(), kMostInnerPoints);
    if (tile.m_bMorphPathMode)
        paths->getPathPointsAtLength(points.data(), inner, x);
    else
        paths->getPathPointsAtFraction(points.data(), inner, x);
    scatterInnerPoints(key, points.data(), inner);
}

// Every morphing independent edge of the key tile reduced to its vertex.
void reduceToPolygon(CHeeschBase& tile) {
    CTileGeometry& key = tile.m_masterTile;
    for (int e = 0; e < edgeCount(key); e++)
        if (isIndependent(key, e) && tile.m_bMorphEdge[e]) key.edgePointCount[e] = 1;
    if (hasSplitDiagonal(tile)) {
        const int slot = key.numberEdges;
        key.edges[slot][1] = key.edges[slot][std::max(1, std::min((int)key.edgePointCount[slot], MAX_POINTS)) - 1];
        key.edgePointCount[slot] = 2;
    }
}

}  // namespace

void CHeeschBase::applyMorphFrame(CMorphPaths* pathStack, CMorphPaths* pathStackB) {
    const int count = m_morphFrameCount;
    const int middle = count / 2;
    const float half = middle > 0 ? (float)middle : 1.0f;
    const float d = (float)std::abs(m_morphFrame - middle);
    if (m_morphFrame == 0 || m_morphFrame == count) {
        m_masterTile = m_morphSource;
        if (trailCount == middle) {
            updateTile();
            if (storeTrailEntry(trailCount, m_masterTile)) trailCount++;
        }
    } else if (m_morphFrame == middle) {
        if (pathStack) {
            pathFrame(*this, pathStack, 0);
            updateTile();
            // The polygon the paths lead to becomes the target.
            if (trail[0]) {
                *trail[0] = m_masterTile;
                m_morphTarget = m_masterTile;
            }
        }
        m_masterTile = m_morphSource;
        reduceToPolygon(*this);
    } else {
        if (pathStack)
            pathFrame(*this, pathStack, d / half);
        else if (m_bTurtleMorph)
            turtleFrame(*this, 1 - d / half, pathStackB);
        else
            linearFrame(*this, d / half);
        recordTrailFrame(*this);
    }
    m_bGeometryChanged = 1;
    updateTile();
}

// ---- one-shot queries -------------------------------------------------------------------

namespace {

// Builds the morphed key tile for t with `build`, copies the display record
// out and puts the key tile back.
template <typename Build>
void oneShot(CHeeschBase& tile, CTileGeometry& out, float t, Build build) {
    tile.restoreMorphSource();
    tile.m_morphSource = tile.m_masterTile;
    tile.m_morphTarget = tile.m_masterTile;
    placeEdgesOnChords(tile.m_morphTarget);
    if (hasSplitDiagonal(tile)) spaceDiagonalEvenly(tile.m_morphTarget, tile.m_morphTarget.numberEdges);
    if (t <= 0)
        reduceToPolygon(tile);
    else if (t < 1)
        build();
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
    out = tile.m_displayTile;
    tile.m_masterTile = tile.m_morphSource;
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
}

}  // namespace

void CHeeschBase::getLinearMorphGeometry(CTileGeometry& out, float t) {
    oneShot(*this, out, t, [&] { linearFrame(*this, t); });
}

void CHeeschBase::getTurtleMorphGeometry(CTileGeometry& out, float t, CMorphPaths* targets) {
    oneShot(*this, out, t, [&] { turtleFrame(*this, 1 - t, targets); });
}

void CHeeschBase::getPathMorphGeometry(CTileGeometry& out, CMorphPaths* pathStack, float t) {
    oneShot(*this, out, t, [&] {
        if (pathStack) pathFrame(*this, pathStack, t);
    });
}

int CHeeschBase::getMorphPathPoints(TilePoint target[], TilePoint source[], int room,
                                    TilePoint ends[], int& edges, int innerPerEdge[]) {
    edges = 0;
    if (m_bMorphing) return 0;
    CTileGeometry& src = m_masterTile;
    int inner = 0;
    for (int e = 0; e < edgeCount(src); e++)
        if (isIndependent(src, e)) inner += std::max(0, spanLast(src, e) - 1);
    if (inner > room) {
        showMorphMessage("The tile's edges hold more points than the morph paths can take.");
        return 0;
    }
    CTileGeometry& straight = m_morphSource;  // scratch, as no morph runs
    straight = src;
    placeEdgesOnChords(straight);
    collectInnerPoints(straight, target, room);
    collectInnerPoints(src, source, room);
    TilePoint span[MAX_POINTS + 1];
    for (int e = 0; e < edgeCount(src); e++) {
        if (!isIndependent(src, e)) continue;
        spanPoints(src, e, span);
        ends[2 * edges] = span[0];
        ends[2 * edges + 1] = span[spanLast(src, e)];
        if (innerPerEdge) innerPerEdge[edges] = std::max(0, spanLast(src, e) - 1);
        edges++;
    }
    return inner;
}

int CHeeschBase::getStraightEdgePoints(TilePoint points[], int roomPerEdge, int counts[]) {
    if (m_bMorphing) return 0;
    const CTileGeometry& t = m_masterTile;
    for (int e = 0; e < edgeCount(t); e++) {
        if (isIndependent(t, e) && pointCount(t, e) + 1 > roomPerEdge) {
            showMorphMessage("An edge of the tile holds more points than the straight edges can take.");
            return 0;
        }
    }
    std::vector<TilePoint> line(MAX_POINTS + 1);
    int k = 0;
    for (int e = 0; e < edgeCount(t); e++) {
        if (!isIndependent(t, e)) continue;
        const int n = pointCount(t, e) + 1;
        for (int i = 0; i < n - 1; i++) line[i] = t.edges[e][i];
        line[n - 1] = t.edges[(e + 1) % edgeCount(t)][0];
        turtle_morph::placeByArcLength(n, line.data(), points + k * roomPerEdge);
        counts[k++] = n;
    }
    return k;
}
