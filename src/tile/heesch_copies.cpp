// Queries about the copies of the key tile in one block: copy records,
// vertices, bounds and centroids, the display outline as point runs, the two
// lattice vectors of the base rule, the lattice cell and the axis-parallel
// rectangle that repeats the tiling.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CIPoly.h"
#include "tile/heesch_base.h"

namespace {
const char* const kSource = "tile source/heesch_base";

// The count is clamped to 0..MAX_TILE_EDGES, so loops over the edge arrays stay inside them
// whatever the record holds.
int usedEdges(const CTileGeometry& t) {
    if (t.numberEdges < 0) return 0;
    return t.numberEdges < MAX_TILE_EDGES ? t.numberEdges : MAX_TILE_EDGES;
}

// Clamped like the edge count; `e` itself is not checked, so callers pass an index below
// usedEdges.
int usedPoints(const CTileGeometry& t, int e) {
    const int c = t.edgePointCount[e];
    if (c < 0) return 0;
    return c < MAX_POINTS ? c : MAX_POINTS;
}

// Row-major affine map: m[2] and m[5] are the shift, and the third row is never read.
inline TilePoint applyMatrix(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// Bounds that start from the first point and grow point by point.
struct Bounds {
    // Order is least h, least v, greatest h, greatest v. The values are unset until the first add,
    // which is why `any` guards every read.
    float r[4];
    bool any = false;
    void add(const TilePoint& p) {
        if (!any) {
            r[0] = r[2] = p.h;
            r[1] = r[3] = p.v;
            any = true;
            return;
        }
        if (p.h < r[0]) r[0] = p.h;
        if (p.h > r[2]) r[2] = p.h;
        if (p.v < r[1]) r[1] = p.v;
        if (p.v > r[3]) r[3] = p.v;
    }
    // With no point added the result is four zeros rather than uninitialised values.
    void store(float out[4]) const {
        for (int k = 0; k < 4; k++) out[k] = any ? r[k] : 0;
    }
};

// The tolerance is absolute, not relative to the size of the vectors compared.
inline bool nearZero(float x) { return std::fabs(x) < 0.00001f; }

// The transform of copy `which`, or the identity for a copy the block does
// not have.
void copyTransformOrIdentity(CHeeschBase& tile, int which, Matrix3x3 m) {
    // Both limits matter: the rule may need fewer copies than kMaxTileCopies, and an index past
    // either one has no transform to ask for.
    if (which < 0 || which >= tile.m_numTilesNeeded || which >= kMaxTileCopies)
        setIdentity(m);
    else
        tile.getCopyTransform(m, which);
}

// The bounds of every point of the record mapped by m.
void mappedBounds(const CTileGeometry& t, const Matrix3x3 m, float rect[4]) {
    Bounds b;
    for (int e = 0; e < usedEdges(t); e++)
        for (int j = 0; j < usedPoints(t, e); j++) b.add(applyMatrix(m, t.edges[e][j]));
    b.store(rect);
}

// The convex hull of a display outline, kept with the points it was made
// from.  An affine map takes the extremes of a point set to extremes of its
// image, so the bounds of a mapped copy are those of its mapped hull: a few
// dozen points instead of thousands for every copy on every call.  The hull
// is made again only when the points differ from the kept ones, which one
// comparison of the point arrays tells, so no caller has to say when the
// outline changed.
struct DisplayHull {
    // usedEdges never returns a negative number, so -1 makes the first holds() fail and forces a
    // build.
    int edges = -1;
    int counts[MAX_TILE_EDGES] = {};
    std::vector<TilePoint> points;  // every used point, edge after edge
    std::vector<TilePoint> hull;

    // Edge count and point counts are compared before the coordinates. As `points` is exactly as
    // long as the sum of `counts`, matching counts also keep the read at `at` inside the vector.
    bool holds(const CTileGeometry& t) const {
        if (edges != usedEdges(t)) return false;
        size_t at = 0;
        for (int e = 0; e < edges; e++) {
            const int n = usedPoints(t, e);
            if (n != counts[e]) return false;
            // Testing n first avoids indexing `points` at its end when the edge is empty. The
            // comparison is bytewise: 0 and -0 count as a change and only cost a rebuild, while an
            // unchanged NaN still matches, so such an outline is not rebuilt on every call.
            if (n && std::memcmp(&t.edges[e][0], &points[at], n * sizeof(TilePoint)) != 0)
                return false;
            at += n;
        }
        return true;
    }

    void make(const CTileGeometry& t) {
        edges = usedEdges(t);
        points.clear();
        for (int e = 0; e < edges; e++) {
            counts[e] = usedPoints(t, e);
            points.insert(points.end(), &t.edges[e][0], &t.edges[e][0] + counts[e]);
        }
        // A point that is not a number cannot be ordered: such an outline
        // keeps all its points, bounded as they come.
        for (const TilePoint& p : points)
            if (!std::isfinite(p.h) || !std::isfinite(p.v)) {
                hull = points;
                return;
            }
        // Andrew's monotone chain; turns are decided in double, where the
        // differences of float coordinates are exact.
        std::vector<TilePoint> sorted = points;
        std::sort(sorted.begin(), sorted.end(), [](const TilePoint& a, const TilePoint& b) {
            return a.h < b.h || (a.h == b.h && a.v < b.v);
        });
        // Equal points are neighbours after the sort. Removing them makes the size test below
        // count distinct points.
        sorted.erase(std::unique(sorted.begin(), sorted.end(),
                                 [](const TilePoint& a, const TilePoint& b) {
                                     return a.h == b.h && a.v == b.v;
                                 }),
                     sorted.end());
        hull.clear();
        // One or two distinct points are their own hull, and an empty outline gives an empty hull.
        if (sorted.size() < 3) {
            hull = sorted;
            return;
        }
        // Cross product of o->a and o->b: positive when the path o, a, b turns from the h axis
        // towards the v axis, zero when the three are in line.
        auto turn = [](const TilePoint& o, const TilePoint& a, const TilePoint& b) {
            return ((double)a.h - o.h) * ((double)b.v - o.v) -
                   ((double)a.v - o.v) * ((double)b.h - o.h);
        };
        // The two passes push at most 2 * size - 1 points, so the chain cannot overflow.
        std::vector<TilePoint> chain(2 * sorted.size());
        size_t k = 0;
        // First pass, by rising h. A middle point that turns the wrong way or lies in line is
        // dropped: for (0,0), (0,1), (1,0) the turn is -1, so (0,1) goes and (1,0) takes its
        // place.
        for (size_t i = 0; i < sorted.size(); i++) {
            while (k >= 2 && turn(chain[k - 2], chain[k - 1], sorted[i]) <= 0) k--;
            chain[k++] = sorted[i];
        }
        // Second pass, back towards the first point. The loop condition decrements i before the
        // body, so it begins at the last point but one; the last already ends the first chain.
        // `lower` stops the popping from eating into that chain.
        for (size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {
            while (k >= lower && turn(chain[k - 2], chain[k - 1], sorted[i]) <= 0) k--;
            chain[k++] = sorted[i];
        }
        // The second pass ends on sorted[0], which is also chain[0], so the final entry is left
        // out. The unit square ends with k = 5 and keeps 4 points.
        hull.assign(chain.begin(), chain.begin() + (k - 1));
    }
};

// The hull of the display outline last asked for (one tile is on screen).
const std::vector<TilePoint>& displayHullOf(const CTileGeometry& t) {
    static thread_local DisplayHull kept;
    if (!kept.holds(t)) kept.make(t);
    return kept.hull;
}
}  // namespace

void CHeeschBase::getCopyTile(CTileGeometry& out, int which) {
    TV_ASSERT(which < m_numTilesNeeded, kSource);
    // The assertion covers only the upper limit; this test also catches negative indices and those
    // past kMaxTileCopies, and hands back the master tile unmoved.
    if (which < 0 || which >= m_numTilesNeeded || which >= kMaxTileCopies) {
        out = m_masterTile;
        return;
    }
    Matrix3x3 m;
    getCopyTransform(m, which);
    transformTile(m, &m_masterTile, &out);
}

// The first point of each edge is taken as its vertex. `out` needs room for up to MAX_TILE_EDGES
// points; the return value says how many were written.
int CHeeschBase::getCopyVertices(TilePoint out[], int which) {
    TV_ASSERT(which < m_numTilesNeeded, kSource);
    const int n = usedEdges(m_masterTile);
    Matrix3x3 m;
    copyTransformOrIdentity(*this, which, m);
    for (int i = 0; i < n; i++) out[i] = applyMatrix(m, m_masterTile.edges[i][0]);
    return n;
}

// Maps every point of the master tile, not just the vertices, because a curved edge can reach
// beyond them. The result is ordered as in Bounds.
void CHeeschBase::getCopyBounds(int which, float rect[4]) {
    TV_ASSERT(which < m_numTilesNeeded, kSource);
    Matrix3x3 m;
    copyTransformOrIdentity(*this, which, m);
    mappedBounds(m_masterTile, m, rect);
}

void CHeeschBase::getTileBounds(float rect[4]) { getCopyBounds(0, rect); }

void CHeeschBase::getTileSize(float rect[4]) {
    float r[4];
    getCopyBounds(0, r);
    // A size in rectangle form: the origin is fixed at 0,0 and the last two entries are width and
    // height.
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = r[2] - r[0];
    rect[3] = r[3] - r[1];
}

// Bounds two adjacent edges of the copy, chosen by m_mirrorVertex[0]: edges 0 and 1 for vertex 0
// or 2, edges 3 and 0 for vertex 1 or 3. Any other value gives a rectangle of no size at vertex 0.
void CHeeschBase::getHalfTileBounds(int copy, float rect[4]) {
    CTileGeometry t;
    getCopyTile(t, copy);
    Bounds b;
    auto addEdge = [&](int e) {
        if (e < usedEdges(t))
            for (int j = 0; j < usedPoints(t, e); j++) b.add(t.edges[e][j]);
    };
    const int n = usedEdges(t);
    switch (m_mirrorVertex[0]) {
        case 0:
        case 2:
            addEdge(0);
            addEdge(1);
            // The start of the following edge is added as the far end of the path, the same way
            // getDisplayOutlineRun closes a forward run.
            if (n > 2) b.add(t.edges[2][0]);
            break;
        case 1:
        case 3:
            addEdge(3);
            addEdge(0);
            if (n > 1) b.add(t.edges[1][0]);
            break;
        default:
            b.add(t.edges[0][0]);
            break;
    }
    b.store(rect);
}

void CHeeschBase::getBlockBounds(float rect[4]) {
    float r[4];
    getCopyBounds(0, rect);
    // Copy 0 has already seeded rect. Going past kMaxTileCopies would add only the unmoved master
    // tile, since the transform falls back to the identity there.
    for (int c = 1; c < m_numTilesNeeded && c < kMaxTileCopies; c++) {
        getCopyBounds(c, r);
        if (r[0] < rect[0]) rect[0] = r[0];
        if (r[1] < rect[1]) rect[1] = r[1];
        if (r[2] > rect[2]) rect[2] = r[2];
        if (r[3] > rect[3]) rect[3] = r[3];
    }
}

void CHeeschBase::getDisplayCopyBounds(float rect[4], float margin, int which) {
    // A pending geometry change is processed first, before the copy count, the transform and
    // m_displayTile are read.
    if (m_bGeometryChanged) updateTile();
    TV_ASSERT(which < m_numTilesNeeded, kSource);
    Matrix3x3 m;
    copyTransformOrIdentity(*this, which, m);
    Bounds b;
    for (const TilePoint& p : displayHullOf(m_displayTile)) b.add(applyMatrix(m, p));
    b.store(rect);
    // Added after the mapping, so the margin is in the units of the mapped copy and is not scaled
    // by its transform.
    if (margin != 0) {
        rect[0] -= margin;
        rect[1] -= margin;
        rect[2] += margin;
        rect[3] += margin;
    }
}

// The plain mean of the vertices, not the centre of area: (0,0), (4,0), (4,2), (0,2) gives (2,1).
// Points along the edges carry no weight, and a tile without edges gives (0,0).
void CHeeschBase::getCopyCentroid(TilePoint& out, int which) {
    TilePoint v[MAX_TILE_EDGES];
    const int n = getCopyVertices(v, which);
    out = TilePoint{0, 0};
    if (n <= 0) return;
    for (int i = 0; i < n; i++) {
        out.h += v[i].h;
        out.v += v[i].v;
    }
    out.h /= n;
    out.v /= n;
}

void CHeeschBase::getTileCenter(TilePoint& centre) { getCopyCentroid(centre, 0); }

TilePoint CHeeschBase::getTileCentroid(const CTileGeometry& tile) {
    const int n = usedEdges(tile);
    // An empty record yields (0.5, 0.5) here, unlike getCopyCentroid, which yields (0, 0).
    if (n == 0) return TilePoint{0.5f, 0.5f};
    TilePoint c{0, 0};
    for (int i = 0; i < n; i++) {
        c.h += tile.edges[i][0].h;
        c.v += tile.edges[i][0].v;
    }
    c.h /= n;
    c.v /= n;
    return c;
}

// Writes m_displayTile as it stands, without calling updateTile. Backward is the exact reverse,
// ending on the first point of edge 0. Output stops at `max`, so a return value equal to `max` may
// mean a shortened outline.
int CHeeschBase::getDisplayOutline(bool forward, TilePoint out[], int max) {
    const CTileGeometry& t = m_displayTile;
    const int n = usedEdges(t);
    int k = 0;
    if (forward) {
        for (int e = 0; e < n; e++)
            for (int j = 0; j < usedPoints(t, e); j++) {
                if (k >= max) return k;
                out[k++] = t.edges[e][j];
            }
    } else {
        for (int e = n - 1; e >= 0; e--)
            for (int j = usedPoints(t, e) - 1; j >= 0; j--) {
                if (k >= max) return k;
                out[k++] = t.edges[e][j];
            }
    }
    return k;
}

// Runs from vertex a to vertex b, both ends included, wrapping round the tile as needed. When a
// equals b after reduction, either direction writes just that one vertex.
int CHeeschBase::getDisplayOutlineRun(int a, int b, bool forward, TilePoint out[], int max) {
    const CTileGeometry& t = m_displayTile;
    const int n = usedEdges(t);
    if (n == 0 || max <= 0) return 0;
    // C++ keeps the sign of the dividend in %, so n is added and the remainder taken again: with n
    // = 4, -1 becomes 3.
    a = ((a % n) + n) % n;
    b = ((b % n) + n) % n;
    int k = 0;
    if (forward) {
        for (int e = a; e != b; e = (e + 1) % n)
            for (int j = 0; j < usedPoints(t, e); j++) {
                if (k >= max) return k;
                out[k++] = t.edges[e][j];
            }
        // Edges a to b - 1 do not contain vertex b, so it is appended. With n = 4, a = 3, b = 1
        // the run is edge 3, edge 0, then vertex 1.
        if (k < max) out[k++] = t.edges[b][0];
    } else {
        // Vertex a is the first point of edge a, which a backward run does not cross, so it is
        // written separately. The early return has ensured room for it.
        out[k++] = t.edges[a][0];
        const int from = a - 1;
        // With n = 4, a = 1, b = 3, i goes from 0 to -1, which is edge 0 and then edge 3.
        // Reversed, edge 3 ends on vertex 3, so no closing point is needed.
        const int to = a < b ? b - n : b;  // counting down through a + n when a < b
        for (int i = from; i >= to; i--) {
            const int e = ((i % n) + n) % n;
            for (int j = usedPoints(t, e) - 1; j >= 0; j--) {
                if (k >= max) return k;
                out[k++] = t.edges[e][j];
            }
        }
    }
    return k;
}

// Each vector is the offset from a master vertex to a vertex that a lattice step carries it to,
// picked by the edge types. The arguments are left untouched when the tile is not four-edged or
// has fewer than four copies, and a vector whose edge type has no case is not set either; callers
// therefore preset them.
void CHeeschBase::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    if (m_masterTile.numberEdges != 4 || m_numTilesNeeded < 4) return;
    TilePoint c1[MAX_TILE_EDGES], c2[MAX_TILE_EDGES], c3[MAX_TILE_EDGES];
    getCopyVertices(c1, 1);
    getCopyVertices(c2, 2);
    getCopyVertices(c3, 3);
    const CTileGeometry& t = m_masterTile;
    const TilePoint w0 = t.edges[0][0];
    const TilePoint w3 = t.edges[3][0];
    auto set1 = [&](const TilePoint& p, const TilePoint& o) {
        t1h = p.h - o.h;
        t1v = p.v - o.v;
    };
    auto set2 = [&](const TilePoint& p, const TilePoint& o) {
        t2h = p.h - o.h;
        t2v = p.v - o.v;
    };
    // This pairing overrides the usual choice for the second vector, but affects the first only
    // when edge 1 is not a translation, 2-fold or 4-fold edge.
    const bool glideAndHalfTurn = t.edgeType[0] == kGlideEdge && t.edgeType[2] == k2FoldEdge;
    switch (t.edgeType[1]) {
        case kTranslationEdge:
            set1(c1[1], w0);
            break;
        case k2FoldEdge:
            set1(c1[3], w0);
            break;
        case k4FoldEdge:
            set1(c1[2], w0);
            break;
        default:
            if (glideAndHalfTurn)
                set1(t.edges[2][0], w0);
            else if (t.edgeType[1] == kGlideEdge)
                set1(t.associatedEdge[1] == 3 ? c1[2] : c1[3], w0);
            break;
    }
    if (glideAndHalfTurn) {
        set2(c2[1], w3);
    } else {
        switch (t.edgeType[2]) {
            case kTranslationEdge:
                set2(c3[3], w0);
                break;
            case k2FoldEdge:
                set2(c3[1], w0);
                break;
            case k4FoldEdge:
                set2(c3[2], w0);
                break;
            case kGlideEdge:
                set2(t.associatedEdge[2] != 0 ? c3[1] : c3[2], w0);
                break;
            default:
                break;
        }
    }
}

void CHeeschBase::getLatticeCellBounds(float rect[4]) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    getTranslationVectors(x1, y1, x2, y2);
    const float eps = 0.00001f;
    // When one vector lies on an axis and the other advances half of it, the slanted one is
    // replaced by an axis-parallel combination. For (0,4) and (3,2), twice the second minus the
    // first is (6,0), giving a 6 by 4 cell. Vectors fitting none of the four cases keep their
    // parallelogram: (4,0) and (1,3) give 5 by 3.
    if (std::fabs(x1) < eps && std::fabs(y1 / 2 - y2) < eps) {
        x2 = 2 * x2, y2 = 0;
    } else if (std::fabs(x2) < eps && std::fabs(y2 / 2 - y1) < eps) {
        x1 = 2 * x1, y1 = 0;
    } else if (std::fabs(y1) < eps && std::fabs(x1 / 2 - x2) < eps) {
        x2 = 0, y2 = 2 * y2;
    } else if (std::fabs(y2) < eps && std::fabs(x2 / 2 - x1) < eps) {
        x1 = 0, y1 = 2 * y1;
    }
    CIPoly cell;
    cell.addPoint(0, 0);
    cell.addPoint(x1, y1);
    cell.addPoint(x1 + x2, y1 + y2);
    cell.addPoint(x2, y2);
    float r[4];
    cell.getBounds(r);
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = r[2] - r[0];
    rect[3] = r[3] - r[1];
}

// Looks for whole-number combinations of the lattice vectors that lie on the two axes; their
// lengths are W and H. The tests form a chain in which the first match decides, so their order
// matters.
bool CHeeschBase::getRectangularRepeat(float* rect) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    getTranslationVectors(x1, y1, x2, y2);
    float W = 0, H = 0;
    bool found = true;
    auto z = nearZero;
    if (z(x1) && z(y2)) {
        W = std::fabs(x2), H = std::fabs(y1);
    } else if (z(x2) && z(y1)) {
        W = std::fabs(x1), H = std::fabs(y2);
    } else if (z(x1 - x2) && z(y2 + y1)) {
        W = std::fabs(2 * x1), H = std::fabs(y1 - y2);
    } else if (z(x2 + x1) && z(y1 - y2)) {
        W = std::fabs(x2 - x1), H = std::fabs(2 * y1);
    } else if ((z(x1) && z(y1 - y2)) || (z(x2) && z(y2 - y1))) {
        W = std::fabs(x2 + x1), H = std::fabs(y2);
    } else if ((z(y1) && z(x1 - x2)) || (z(y2) && z(x2 - x1))) {
        W = std::fabs(x1), H = std::fabs(y1 - y2);
    } else if (z(x1) && z(y1 / 2 - y2)) {
        W = std::fabs(2 * x2), H = std::fabs(y1);
    } else if (z(x2) && z(y2 / 2 - y1)) {
        W = std::fabs(2 * x1), H = std::fabs(y2);
    } else if (z(y1) && z(x1 / 2 - x2)) {
        W = std::fabs(x1), H = std::fabs(2 * y2);
    } else if (z(y2) && z(x2 / 2 - x1)) {
        W = std::fabs(x2), H = std::fabs(2 * y1);
    } else if (z(y2) && z(x1 + x2 / 2)) {
        W = std::fabs(x2), H = std::fabs(2 * y1);
    } else if (z(y1) && z(x2 + x1 / 2)) {
        W = std::fabs(x1), H = std::fabs(2 * y2);
    } else if (z(x2) && z(y1 + y2 / 2)) {
        W = std::fabs(2 * x1), H = std::fabs(y2);
    } else if (z(x1) && z(y2 + y1 / 2)) {
        W = std::fabs(2 * x2), H = std::fabs(y1);
    } else if (z(x2) && z(2 * y2 - y1)) {
        W = std::fabs(x1), H = std::fabs(y1);
    } else if (z(x1) && z(2 * y1 - y2)) {
        W = std::fabs(x2), H = std::fabs(y2);
    } else if (z(y2) && z(2 * x2 - x1)) {
        W = std::fabs(x1), H = std::fabs(y1);
    } else if (z(y1) && z(2 * x1 - x2)) {
        W = std::fabs(x2), H = std::fabs(y2);
    } else {
        found = false;
    }
    // `rect` may be null when only the answer is wanted. Otherwise the rectangle starts at vertex
    // 0 of the master tile, read after getTranslationVectors has applied any pending change;
    // without a match it has no size.
    if (rect) {
        const TilePoint v0 = m_masterTile.edges[0][0];
        rect[0] = v0.h;
        rect[1] = v0.v;
        rect[2] = v0.h + W;
        rect[3] = v0.v + H;
    }
    return found;
}
