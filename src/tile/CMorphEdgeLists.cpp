/*
 * Keeps a morphed copy beside each edge of an edge list and answers outline queries from the
 * copies. An edge's weight comes from the distances of its middle to the two attractor sets: 0
 * keeps the edge, 1 gives its chord or its partner edge in a second list, and values between are
 * morphed. A null entry in MorphedEdges is a copy still to be made, and the queries fill such gaps
 * before reading. A new minimum weight drops just the copies whose weight moved, unless copies
 * were made along paths or transformed, when all of them go.
 */
#include "tile/CMorphEdgeLists.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "geometry/TurtleMorph.h"
#include "geometry/TileGeometry.h"
#include "tile/heesch_base.h"

namespace {

// Weights this close to 0 or 1 are taken as exactly that.
const float kWeightSnap = 0.0001f;
// A point added within this distance of an attractor replaces it.
const float kSamePlace = 0.00001f;

TilePoint mapPoint(const float m[6], const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// A morphed copy: only the points and the morph parameter are used.
CEdgeRecord* newCopy(const TilePoint* points, int n, float parameter) {
    // The caller owns the record; once stored in MorphedEdges it is deleted by clearMorphedEdges
    // or setMinMorphWeight.
    CEdgeRecord* r = new CEdgeRecord();
    std::copy(points, points + n, r->points);
    r->pointCount = n;
    r->morphParameter = parameter;
    r->adjacentBlock[0] = r->adjacentBlock[1] = -1;
    r->adjacentTile[0] = r->adjacentTile[1] = -1;
    r->sourceEdge = -1;
    r->isExterior = true;
    return r;
}

CEdgeRecord* unchanged(const CEdgeRecord& e) { return newCopy(e.points, e.pointCount, 1); }

CEdgeRecord* chord(const CEdgeRecord& e) {
    const TilePoint ends[2] = {e.points[0], e.points[e.pointCount - 1]};
    return newCopy(ends, 2, 0);
}

// m points at equal arc-length steps along the n-point polyline, its first
// and last points kept exactly (m >= 2).
void resampleByArcLength(const TilePoint* in, int n, TilePoint* out, int m) {
    // along[i] is the length of the polyline up to point i. For points at 0, 1 and 4 on a line and
    // m = 3, the middle target is s = 2, which falls a third of the way into the second segment
    // and gives 2.
    std::vector<double> along(n, 0.0);
    for (int i = 1; i < n; i++)
        along[i] = along[i - 1] + std::hypot((double)in[i].h - in[i - 1].h, (double)in[i].v - in[i - 1].v);
    const double total = along[n - 1];
    int seg = 0;
    // The targets only grow, so seg moves forward and is never reset; its limit of n - 2 keeps seg
    // + 1 a valid index when rounding pushes s past the total.
    for (int k = 1; k < m - 1; k++) {
        const double s = total * k / (m - 1);
        while (seg < n - 2 && along[seg + 1] < s) seg++;
        // Repeated points make a segment of length 0, which must not be divided by.
        const double len = along[seg + 1] - along[seg];
        const double f = len > 0 ? (s - along[seg]) / len : 0;
        out[k] = TilePoint{(float)(in[seg].h + f * ((double)in[seg + 1].h - in[seg].h)),
                           (float)(in[seg].v + f * ((double)in[seg + 1].v - in[seg].v))};
    }
    out[0] = in[0];
    out[m - 1] = in[n - 1];
}

// The points the turning-angle morphs work on: the polyline itself, or
// resampled to turtle_morph::MAX_N points when it is longer.
int morphInput(const TilePoint* in, int n, TilePoint* out) {
    // out needs room for MAX_N points in either case.
    if (n <= turtle_morph::MAX_N) {
        std::copy(in, in + n, out);
        return n;
    }
    resampleByArcLength(in, n, out, turtle_morph::MAX_N);
    return turtle_morph::MAX_N;
}

// Its own inverse: points flipped on the way into a morph are restored by flipping the result.
void negateY(TilePoint* p, int n) {
    for (int i = 0; i < n; i++) p[i].v = -p[i].v;
}

// The edges' line morphs as measured before their weight, kept while the
// edge's points stay: a new weight (the morph's shape changed, or its
// animation moved on) morphs the gathered edges again without measuring
// each again, which was most of the work.  Shared by the morphing threads.
struct PreparedEdge {
    // Kept to tell a true match from another edge with the same hash.
    std::vector<TilePoint> points;
    turtle_morph::LineMorph morph;
};

// Measures a new edge outside the lock, so that other threads are not held up. Two threads may
// therefore prepare the same edge at once; the later one replaces the entry, and both results stay
// valid through their shared pointers.
std::shared_ptr<const PreparedEdge> preparedLineMorph(const TilePoint* points, int count) {
    static std::mutex lock;
    static std::unordered_map<uint64_t, std::shared_ptr<const PreparedEdge>> kept;
    uint64_t key = 14695981039346656037ull;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(points);
    // Hashes the raw bytes, so 0.0 and -0.0 give different keys although they compare equal; that
    // costs a second measurement, not a wrong match.
    for (size_t i = 0; i < count * sizeof(TilePoint); i++) key = (key ^ bytes[i]) * 1099511628211ull;
    {
        std::lock_guard<std::mutex> hold(lock);
        auto found = kept.find(key);
        // The hash alone does not prove a match. An edge that collides with another is measured
        // afresh and takes over the entry.
        if (found != kept.end() && found->second->points.size() == (size_t)count &&
            std::equal(points, points + count, found->second->points.begin(),
                       [](const TilePoint& a, const TilePoint& b) { return a.h == b.h && a.v == b.v; }))
            return found->second;
    }
    auto made = std::make_shared<PreparedEdge>();
    made->points.assign(points, points + count);
    TilePoint in[turtle_morph::MAX_N];
    const int n = morphInput(points, count, in);
    negateY(in, n);
    turtle_morph::prepareLineMorph(in, n, made->morph);
    std::lock_guard<std::mutex> hold(lock);
    // A few layouts' edges; a long session's many layouts start afresh.
    if (kept.size() >= 4096) kept.clear();
    kept[key] = made;
    return made;
}

// Answers -1 and leaves distance untouched when the set is empty; among equally near points the
// first wins.
int nearest(const TilePoint* set, int count, float x, float y, float& distance) {
    int best = -1;
    for (int i = 0; i < count; i++) {
        const float d = std::hypot(set[i].h - x, set[i].v - y);
        if (best < 0 || d < distance) {
            best = i;
            distance = d;
        }
    }
    return best;
}

void removeNear(TilePoint* set, int& count, float x, float y) {
    float d = 0;
    const int i = nearest(set, count, x, y, d);
    // Written as a negation so that a NaN distance removes nothing.
    if (i < 0 || !(d <= kSamePlace)) return;
    // Closing the gap keeps the remaining points in order.
    std::copy(set + i + 1, set + count, set + i);
    count--;
}

}  // namespace

CMorphEdgeLists::CMorphEdgeLists()
    : attractorsA(),
      numAttractorsA(0),
      attractorsB(),
      numAttractorsB(0),
      morphMode(0),
      minMorphWeight(0),
      MorphedEdges(),
      MorphedWeights(),
      morphedCount(0),
      haveMorphedEdges(false),
      copiesMadeOtherwise(false) {
    setMorphCoefficients(0, 1, 0);
}

CMorphEdgeLists::~CMorphEdgeLists() { clearMorphedEdges(); }

void CMorphEdgeLists::setMinMorphWeight(float weight) {
    minMorphWeight = weight;
    // The recorded weights do not describe copies made along paths or moved by transformEdge, so
    // none of these can be kept by comparing weights.
    if (copiesMadeOtherwise) {
        clearMorphedEdges();
        return;
    }
    for (int i = 0; i < numEdges; i++) {
        // An edge whose weight lies above both the old and the new minimum keeps its copy: 0.7
        // survives a change from 0.2 to 0.5.
        if (!MorphedEdges[i] || getEdgeMorphWeight(i) == MorphedWeights[i]) continue;
        delete MorphedEdges[i];
        MorphedEdges[i] = nullptr;
        haveMorphedEdges = false;
    }
}

void CMorphEdgeLists::setTile2EdgeList(std::unique_ptr<CMorphEdgeLists> list) {
    pTile2EdgeList = std::move(list);
}

void CMorphEdgeLists::addAttractorA(float x, float y) {
    if (numAttractorsA >= MAX_ATTRACTOR_POINTS) return;
    // Clearing the place in both sets keeps them apart, which getEdgeMorphWeight relies on when it
    // divides by the sum of the distances.
    removeAttractorsAt(x, y);
    attractorsA[numAttractorsA++] = TilePoint{x, y};
}

void CMorphEdgeLists::addAttractorB(float x, float y) {
    if (numAttractorsB >= MAX_ATTRACTOR_POINTS) return;
    removeAttractorsAt(x, y);
    attractorsB[numAttractorsB++] = TilePoint{x, y};
}

void CMorphEdgeLists::removeAttractorsAt(float x, float y) {
    removeNear(attractorsB, numAttractorsB, x, y);
    removeNear(attractorsA, numAttractorsA, x, y);
}

int CMorphEdgeLists::findNearestAttractorA(float x, float y, float& distance) const {
    return nearest(attractorsA, numAttractorsA, x, y, distance);
}

int CMorphEdgeLists::findNearestAttractorB(float x, float y, float& distance) const {
    return nearest(attractorsB, numAttractorsB, x, y, distance);
}

// The result is not clamped: coefficients 2, 0, 0 turn t = 1 into 2, and getEdgeMorphWeight
// applies just a lower bound.
float CMorphEdgeLists::shapeMorphWeight(float t) const {
    return morphCoefficients[0] * t * t + morphCoefficients[1] * t + morphCoefficients[2];
}

float CMorphEdgeLists::getEdgeMorphWeight(int edge) const {
    if (edge < 0 || edge >= numEdges) return 0;
    const CEdgeRecord& e = *Edges[edge];
    float w = 0;
    if (numAttractorsA > 0 && numAttractorsB > 0 && e.pointCount > 0) {
        // The middle is that of the end points, not of the curve. At distance 1 from the nearest A
        // and 3 from the nearest B, t is 3/4, so t rises towards 1 near set A.
        const float x = (e.points[0].h + e.points[e.pointCount - 1].h) / 2;
        const float y = (e.points[0].v + e.points[e.pointCount - 1].v) / 2;
        float dA = 0, dB = 0;
        findNearestAttractorA(x, y, dA);
        findNearestAttractorB(x, y, dB);
        // The sets never share a place, so both distances are 0 only for
        // points closer than float can tell apart: count that as set A.
        const float t = dA + dB > 0 ? dB / (dA + dB) : 1;
        w = shapeMorphWeight(t);
    }
    // The negated test also replaces a NaN weight by the minimum. With either set empty, w is
    // still 0 here.
    if (!(w >= minMorphWeight)) w = minMorphWeight;
    return w;
}

CEdgeRecord* CMorphEdgeLists::morphByMode(const CEdgeRecord& e, float w) const {
    if (e.pointCount < 2 || std::fabs(w) < kWeightSnap) return unchanged(e);
    if (std::fabs(w - 1) < kWeightSnap) return chord(e);
    TilePoint in[turtle_morph::MAX_N], out[turtle_morph::MAX_N];
    int n = 0;
    bool made;
    if (morphMode == 0) {
        // Holding the shared pointer keeps the measurement alive if another thread empties the
        // cache meanwhile.
        const std::shared_ptr<const PreparedEdge> prepared = preparedLineMorph(e.points, e.pointCount);
        // The count comes from the measurement, because a long edge was resampled to fewer points.
        n = prepared->morph.n;
        made = turtle_morph::lineMorphAt(prepared->morph, w, out);
        // The measurement was taken on flipped points, so the result is flipped back.
        negateY(out, n);
    } else {
        n = morphInput(e.points, e.pointCount, in);
        const int kind = morphMode == 2 ? turtle_morph::kEvenLine : 0;  // 0: the chord's feet
        // straightenPolyline is given 1 - w, the same value the copy records as its morph
        // parameter.
        made = turtle_morph::straightenPolyline(in, n, 1 - w, out, kind);
    }
    return made ? newCopy(out, n, 1 - w) : unchanged(e);
}

CEdgeRecord* CMorphEdgeLists::morphToTile2(const CEdgeRecord& e, float w) const {
    const int n = e.pointCount;
    if (n < 2 || std::fabs(w) < kWeightSnap) return unchanged(e);
    // The partner has the same end points, whichever way it is stored and
    // wherever it stands in its list; one of another point count has no
    // point-by-point counterpart, and the edge keeps its shape.
    bool sameDirection = true;
    const int k = pTile2EdgeList->findEdge(e.points[0], e.points[n - 1], -1, sameDirection, true);
    const CEdgeRecord* partner = pTile2EdgeList->getEdgeRecord(k);
    if (!partner || partner->pointCount != n) return unchanged(e);
    // The partner run the edge's way, so that both morph from the same end.
    std::vector<TilePoint> target(partner->points, partner->points + n);
    // Point i of the target must answer point i of the edge, since the morph pairs them by index.
    if (!sameDirection) std::reverse(target.begin(), target.end());
    if (std::fabs(w - 1) < kWeightSnap) return newCopy(target.data(), n, 0);

    TilePoint source[turtle_morph::MAX_N], goal[turtle_morph::MAX_N], out[turtle_morph::MAX_N];
    const int m = morphInput(e.points, n, source);
    // Both polylines have n points, so both come out with m points and one count serves for the
    // two.
    morphInput(target.data(), n, goal);
    negateY(source, m);
    negateY(goal, m);
    const bool made = turtle_morph::morphPolylineToPolyline(goal, source, m, w, out);
    negateY(out, m);
    return made ? newCopy(out, m, 1 - w) : unchanged(e);
}

// Makes every copy anew, whereas ensureMorphedEdges only fills gaps.
void CMorphEdgeLists::computeMorphedEdges() {
    clearMorphedEdges();
    makeMissingMorphedEdges();
}

void CMorphEdgeLists::makeMissingMorphedEdges() {
    std::vector<int> missing;
    for (int i = 0; i < numEdges; i++) {
        if (MorphedEdges[i]) continue;
        // Weights are settled before any thread starts; the workers just read them.
        MorphedWeights[i] = getEdgeMorphWeight(i);
        missing.push_back(i);
    }
    // Not lowered here, so clearMorphedEdges still reaches copies beyond numEdges should that have
    // shrunk.
    morphedCount = std::max(morphedCount, numEdges);
    // A morph of a long edge is tens of microseconds, and the edges are
    // independent: a layout of a hundred copies shares them out.  Measured
    // once (preparedLineMorph), an edge morphs in a few: threads then pay
    // only for many edges.
    std::atomic<size_t> next(0);
    // The atomic counter hands out each index once, so no two threads write the same entry of
    // MorphedEdges.
    auto work = [&] {
        for (size_t k; (k = next++) < missing.size();) {
            const int i = missing[k];
            const float w = MorphedWeights[i];
            MorphedEdges[i] = pTile2EdgeList ? morphToTile2(*Edges[i], w) : morphByMode(*Edges[i], w);
        }
    };
    const int kEdgesPerThread = 64;
    // 200 missing edges allow 200 / 64 = 3 threads, that is two helpers and the caller. Below 128
    // edges, or when hardware_concurrency answers 0, the caller does all the work.
    const int threads = std::min({(int)std::thread::hardware_concurrency(), 8,
                                  (int)missing.size() / kEdgesPerThread});
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; t++) helpers.emplace_back(work);
    work();
    // The workers use locals of this method by reference, so they must finish before it returns.
    for (std::thread& t : helpers) t.join();
    haveMorphedEdges = true;
}

void CMorphEdgeLists::computeMorphedEdgesAlongPaths(CMorphPaths* paths, CHeeschBase& tile) {
    clearMorphedEdges();
    // Set after clearMorphedEdges, which resets it.
    copiesMadeOtherwise = true;
    morphedCount = numEdges;
    std::unique_ptr<CTileGeometry> morphed(new CTileGeometry());
    float morphedAt = NAN;  // the parameter `morphed` holds
    for (int i = 0; i < numEdges; i++) {
        const CEdgeRecord& e = *Edges[i];
        const float w = getEdgeMorphWeight(i);
        const int source = e.sourceEdge;
        // source indexes the morphed tile's edges below, so an edge without a usable one keeps its
        // shape.
        if (e.pointCount < 2 || std::fabs(w) < kWeightSnap || source < 0 || source >= MAX_TILE_EDGES) {
            MorphedEdges[i] = unchanged(e);
            continue;
        }
        if (std::fabs(w - 1) < kWeightSnap) {
            MorphedEdges[i] = chord(e);
            continue;
        }
        // Neighbouring edges mostly share a weight: the morphed tile is made
        // again only when the parameter changes.
        const float s = 1 - w;
        // NAN equals nothing, so the first edge to get here makes the tile.
        if (!(s == morphedAt)) {
            tile.getPathMorphGeometry(*morphed, paths, s);
            morphedAt = s;
        }
        const int edges = std::min((int)morphed->numberEdges, MAX_TILE_EDGES);
        if (source >= edges) {
            MorphedEdges[i] = unchanged(e);
            continue;
        }
        const int count = std::max(1, std::min((int)morphed->edgePointCount[source], MAX_POINTS));
        std::vector<TilePoint> points;
        points.reserve(count + 1);
        for (int j = 0; j < count; j++) points.push_back(mapPoint(e.placement, morphed->edges[source][j]));
        // A tile edge does not store its end point, which is the first point of the next edge;
        // with 4 edges, edge 3 ends where edge 0 begins.
        points.push_back(mapPoint(e.placement, morphed->edges[(source + 1) % edges][0]));
        MorphedEdges[i] = newCopy(points.data(), (int)points.size(), s);
    }
    haveMorphedEdges = true;
}

void CMorphEdgeLists::clearMorphedEdges() {
    // Runs to morphedCount, the range that may hold copies, whatever numEdges is by now.
    for (int i = 0; i < morphedCount; i++) {
        delete MorphedEdges[i];
        MorphedEdges[i] = nullptr;
    }
    morphedCount = 0;
    haveMorphedEdges = false;
    copiesMadeOtherwise = false;
}

// Queries call this before touching MorphedEdges, whose entries may be null until haveMorphedEdges
// is set.
void CMorphEdgeLists::ensureMorphedEdges() {
    if (!haveMorphedEdges) makeMissingMorphedEdges();
}

int CMorphEdgeLists::getMorphedEdgePoints(int edge, TilePoint* out, int maxPoints) {
    return getEdgeByIndex(edge, out, maxPoints);
}

float CMorphEdgeLists::getEdgeMorphParameter(int edge) {
    // -1 marks an index out of range; otherwise the answer is 1 minus the weight used, and exactly
    // 1 for an edge kept as it was.
    if (edge < 0 || edge >= numEdges) return -1;
    ensureMorphedEdges();
    return MorphedEdges[edge]->morphParameter;
}

void CMorphEdgeLists::transformEdge(const Matrix3x3 m, int edge) {
    if (edge < 0 || edge >= numEdges) return;
    ensureMorphedEdges();
    // The move cannot be recovered from the weight, so the next setMinMorphWeight discards all
    // copies, moved ones included.
    copiesMadeOtherwise = true;
    CEdgeRecord& r = *MorphedEdges[edge];
    for (int j = 0; j < r.pointCount; j++) r.points[j] = mapPoint(m, r.points[j]);
}

int CMorphEdgeLists::getEdgePoints(const TilePoint& from, const TilePoint& to, TilePoint* out,
                                   int maxPoints) {
    bool sameDirection = true;
    const int i = findEdge(from, to, -1, sameDirection, true);
    if (i < 0) return 0;
    ensureMorphedEdges();
    const CEdgeRecord& r = *MorphedEdges[i];
    // The direction is read off the copy's own first point, not taken from the search's
    // sameDirection.
    const bool reversed = r.pointCount < 1 || !pointsMatch(from, r.points[0]);
    return copyEdgePoints(r, reversed, out, maxPoints, "getEdgePoints");
}

int CMorphEdgeLists::getBlockOutline(int block, TilePoint* out, int maxPoints) {
    if (block < 0 || block >= numBlocks) return 0;
    ensureMorphedEdges();
    return blockOutlineFrom(MorphedEdges, block, out, maxPoints, "getBlockOutline");
}

int CMorphEdgeLists::getEdgeByIndex(int edge, TilePoint* out, int maxPoints) {
    if (edge < 0 || edge >= numEdges) return 0;
    ensureMorphedEdges();
    // false asks for the points in their stored order.
    return copyEdgePoints(*MorphedEdges[edge], false, out, maxPoints, "getEdgeByIndex");
}

std::unique_ptr<CEdgeLists> CMorphEdgeLists::newInteriorEdgeLists() {
    // copyEdgesWhere is given the morphed array, so its gaps must be filled first.
    ensureMorphedEdges();
    return copyEdgesWhere(false, MorphedEdges);
}

std::unique_ptr<CEdgeLists> CMorphEdgeLists::newExteriorEdgeLists() {
    ensureMorphedEdges();
    return copyEdgesWhere(true, MorphedEdges);
}
