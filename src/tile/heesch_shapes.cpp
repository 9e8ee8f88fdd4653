// Regular shapes of the key tile and the queries on its outline: the point in
// tile test, outline crossings and length, glide axes, edge labels and the
// rotation centres.
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/EdgeLabels.h"
#include "tile/heesch_base.h"
#include "geometry/CTurtlePath.h"

namespace {
// Gives the key tile a regular or square shape and answers geometric questions about it. The shape
// changes write vertices straight into m_masterTile and raise m_bGeometryChanged, while the
// outline queries read m_displayTile, so they see an edit only once the display copy has been
// derived again. Those queries share one segment walker, which hands each stretch of the closed
// outline to a callback. Glide axes and rotation centres come from m_masterTile instead, and edge
// labels are parsed from the type name once and then kept in m_edgeLabels.
const char* const kSource = "tile source/heesch_base";

// Walks the segments of the display outline: edge 0's points in order, then
// edge 1's and so on; the segment leaving the last point of an edge ends at
// the first point of the next edge, and the last one closes the chain.
class OutlineSegments {
public:
    // Clamps the edge count to 0..MAX_TILE_EDGES, so a bad count in the tile cannot index past its
    // arrays. The tile is held by reference and must outlive the walker.
    explicit OutlineSegments(const CTileGeometry& tile) : m_tile(tile) {
        m_edges = tile.numberEdges;
        if (m_edges < 0) m_edges = 0;
        if (m_edges > MAX_TILE_EDGES) m_edges = MAX_TILE_EDGES;
    }

    // Calls f(a, b) for every segment in order; f answers false to stop.
    template <typename F>
    void forEach(F f) const {
        for (int e = 0; e < m_edges; e++) {
            const int count = pointsOf(e);
            // An edge without points is stepped over; nextStart skips it too, so the chain stays
            // closed across the gap.
            if (count == 0) continue;
            for (int j = 0; j < count; j++) {
                const TilePoint& a = m_tile.edges[e][j];
                const TilePoint& b = j + 1 < count ? m_tile.edges[e][j + 1] : nextStart(e);
                // Leaves both loops, so a callback that answers false ends the whole walk and not
                // just this edge.
                if (!f(a, b)) return;
            }
        }
    }

private:
    int pointsOf(int e) const {
        int c = m_tile.edgePointCount[e];
        if (c < 0) c = 0;
        return c < MAX_POINTS ? c : MAX_POINTS;
    }
    // First point of the next edge that has points (the chain closes on
    // edge 0).
    const TilePoint& nextStart(int e) const {
        // k runs up to m_edges, which comes back to e itself: when e is the only edge with points,
        // the chain closes on its own first point.
        for (int k = 1; k <= m_edges; k++) {
            const int n = (e + k) % m_edges;
            if (pointsOf(n) > 0) return m_tile.edges[n][0];
        }
        return m_tile.edges[e][0];
    }

    const CTileGeometry& m_tile;
    int m_edges;
};

int keyEdges(const CTileGeometry& t) {
    int n = t.numberEdges;
    if (n < 0) n = 0;
    return n < MAX_TILE_EDGES ? n : MAX_TILE_EDGES;
}
}  // namespace

// ---- shapes -------------------------------------------------------------------

void CHeeschBase::levelFirstEdge() {
    // Swings vertex 1 about vertex 0 until the first edge runs level towards larger h, keeping its
    // length. With v0 = (1, 1) and v1 = (4, 5), d is 5 and vertex 1 becomes (6, 1). The other
    // vertices stay put, so the shape is only an intermediate one for the polygon reset.
    if (keyEdges(m_masterTile) < 2) return;
    const TilePoint v0 = m_masterTile.edges[0][0];
    const TilePoint v1 = m_masterTile.edges[1][0];
    const double dh = (double)v1.h - v0.h;
    const double dv = (double)v1.v - v0.v;
    const double d = std::sqrt(dh * dh + dv * dv);
    m_masterTile.edges[1][0].h = (float)(v0.h + d);
    m_masterTile.edges[1][0].v = v0.v;
}

void CHeeschBase::resetToRegularPolygon(bool pushTask) {
    if (!m_bAllowRegularPolygon) return;
    // The shape before the reset, for the edit task (saveEditSnapshot keeps
    // the key tile in m_editSnapshot).
    saveEditSnapshot();
    // Must come after the snapshot, or an undo would bring back the levelled edge instead of the
    // user's shape.
    levelFirstEdge();

    const int n = keyEdges(m_masterTile);
    const double a[2] = {m_masterTile.edges[0][0].h, m_masterTile.edges[0][0].v};
    const double b[2] = {m_masterTile.edges[1][0].h, m_masterTile.edges[1][0].v};
    std::unique_ptr<CTurtlePath> polygon(makeRegularPolygonOnEdge(a, b, n));
    // The path may hold more than n points, but with fewer the loop below would read past its end.
    if (polygon && polygon->getNumPoints() >= n) {
        for (int i = 0; i < n; i++) {
            const CTurtlePath::Point& p = polygon->getPoint(i);
            m_masterTile.edges[i][0] = TilePoint{(float)p.x, (float)p.y};
            // One point per edge leaves just the vertex, which drops all inner points of the old
            // shape.
            m_masterTile.edgePointCount[i] = 1;
        }
    }
    // Without a polygon the levelled vertices stay and the rest still runs.
    const float unit[4] = {0, 0, 1, 1};
    TilePoint shift;
    m_bGeometryChanged = 1;
    centerTileInRect(unit, shift, false);
    // Task code 8 is the polygon reset of the edit stack. redoEditTask passes pushTask as false,
    // because a push there would drop the redo entries still waiting.
    if (pushTask) pushEditTask(8, 0, 0, m_mainGlideAxisDirection, 0, 0, 0, 0, 0, &m_editSnapshot);
    m_bGeometryChanged = 1;
}

void CHeeschBase::squareUpQuadrilateral() {
    if (m_masterTile.numberEdges != 4) return;
    TilePoint* v[4];
    for (int i = 0; i < 4; i++) v[i] = &m_masterTile.edges[i][0];
    const float w = v[2]->h - v[0]->h;
    const float h = v[2]->v - v[0]->v;
    // The side is the larger of the two extents from vertex 0 to vertex 2. With v0 = (0, 0) and v2
    // = (3, 2), s is 3 and the other corners become (3, 0), (3, 3) and (0, 3).
    const float s = w > h ? w : h;
    const TilePoint o = *v[0];
    *v[1] = TilePoint{o.h + s, o.v};
    *v[2] = TilePoint{o.h + s, o.v + s};
    *v[3] = TilePoint{o.h, o.v + s};
    m_tileOffset = TilePoint{0, 0};
    m_bGeometryChanged = 1;
}

// ---- outline queries -------------------------------------------------------------

bool CHeeschBase::isPointInKeyTile(float x, float y) {
    float b[4];
    getCopyBounds(0, b);
    // Points outside the bounds are answered here without walking the outline.
    if (x < b[0] || x > b[2] || y < b[1] || y > b[3]) return false;
    const TilePoint p{x, y};
    // Even-odd test: a level ray runs from the point to just beyond the right bound, and an odd
    // number of outline crossings means the point is inside.
    const TilePoint q{b[2] + 0.1f, y};
    int crossings = 0;
    OutlineSegments(m_displayTile).forEach([&](const TilePoint& a, const TilePoint& c) {
        TilePoint at;
        if (segmentIntersection(p, q, a, c, at)) crossings++;
        return true;
    });
    return crossings % 2 == 1;
}

// Flags each segment of the polyline that meets the outline and returns how many do. Entry i
// stands for the segment from point i to i + 1, so count points fill count - 1 flags and the last
// entry is not written.
int CHeeschBase::markOutlineCrossings(const TilePoint points[], int count, uint8_t flags[]) {
    if (!points || !flags) return 0;
    const OutlineSegments outline(m_displayTile);
    int flagged = 0;
    for (int i = 0; i + 1 < count; i++) {
        flags[i] = 0;
        outline.forEach([&](const TilePoint& a, const TilePoint& b) {
            TilePoint at;
            if (!segmentIntersection(points[i], points[i + 1], a, b, at)) return true;
            flags[i] = 1;
            // One crossing settles the flag, so the rest of the outline is not walked for this
            // segment.
            return false;
        });
        flagged += flags[i];
    }
    return flagged;
}

float CHeeschBase::getOutlineLength() {
    float length = 0;
    OutlineSegments(m_displayTile).forEach([&](const TilePoint& a, const TilePoint& b) {
        length += getDistance(a, b);
        return true;
    });
    return length;
}

// Hits are stored in outline order, not by distance from p. The caller must give out room for
// every hit, which can be as many as one per outline segment.
int CHeeschBase::intersectSegmentWithOutline(const TilePoint& p, const TilePoint& q,
                                             TilePoint out[]) {
    int found = 0;
    OutlineSegments(m_displayTile).forEach([&](const TilePoint& a, const TilePoint& b) {
        TilePoint at;
        if (segmentIntersection(p, q, a, b, at)) out[found++] = at;
        return true;
    });
    return found;
}

// ---- glide axes ----------------------------------------------------------------

void CHeeschBase::getGlideAxis(int edge, TilePoint& start, TilePoint& end) {
    const int n = keyEdges(m_masterTile);
    const int edge_index = edge;
    TV_ASSERT(edge_index >= 0 && edge_index < n, kSource);
    if (edge_index < 0 || edge_index >= n) {
        start = end = TilePoint{0, 0};
        return;
    }
    const TilePoint A = m_masterTile.edges[edge_index][0];
    // From here on an early return leaves a zero-length axis at the edge's first vertex.
    start = end = A;
    TV_ASSERT(m_masterTile.edgeType[edge_index] == kGlideEdge, kSource);
    const int f = m_masterTile.associatedEdge[edge_index];
    // The partner indexes the edge transforms, which exist for six edges.
    if (m_masterTile.edgeType[edge_index] != kGlideEdge || f < 0 || f >= n || f >= 6) return;

    const TilePoint Bp = m_masterTile.edges[f][0];
    const TilePoint C = m_masterTile.edges[(edge_index + 1) % n][0];
    const float m0 = m_edgeTransform[f][0];
    const float m1 = m_edgeTransform[f][1];
    const float m3 = m_edgeTransform[f][3];

    // Two perpendicular lines, one through each vertex; where they meet
    // gives the glide's offset across its axis.
    TilePoint d1, d2;
    // The partner edge's transform picks the axis direction: d2 runs along the axis and d1 across
    // it. This first case gives an axis along v, the next one along h, and the last two give the
    // diagonals.
    if ((m_numberMirrors != 0 && edge_index > 0) || m0 == -1) {
        d1 = TilePoint{1, 0};
        d2 = TilePoint{0, 1};
    } else if (m0 == 1) {
        d1 = TilePoint{0, -1};
        d2 = TilePoint{1, 0};
    } else if (m1 == 1 && m3 == 1) {
        d1 = TilePoint{1, -1};
        d2 = TilePoint{1, 1};
    } else {
        d1 = TilePoint{-1, -1};
        d2 = TilePoint{1, -1};
    }
    float px = A.h, py = A.v;
    intersectSegmentWithLine(A.h, A.v, A.h + d1.h, A.v + d1.v, Bp.h, Bp.v, Bp.h + d2.h, Bp.v + d2.v,
                             px, py);
    const TilePoint w{Bp.h - px, Bp.v - py};
    // The axis passes halfway between A and the meeting point, and w is the glide along it. With
    // m0 == 1, A = (0, 0) and Bp = (4, 2), the lines meet at (0, 2), so w = (4, 0) and the axis
    // runs from (0, 1) to (4, 1). Mirroring A in it and adding w lands on Bp.
    start = TilePoint{(px + A.h) / 2, (py + A.v) / 2};
    end = TilePoint{start.h + w.h, start.v + w.v};

    // Start the axis where it crosses the glide edge's own chord.
    float cx, cy;
    // Only slides the axis along itself, as w is kept. In the example above, C = (2, 2) moves the
    // start to (1, 1) and the end to (5, 1). Without a crossing the halfway start stays.
    if (intersectSegmentWithLine(A.h, A.v, C.h, C.v, start.h, start.v, end.h, end.v, cx, cy)) {
        start = TilePoint{cx, cy};
        end = TilePoint{start.h + w.h, start.v + w.v};
    }
}

int CHeeschBase::getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) {
    const CTileGeometry& t = m_masterTile;
    const int n = keyEdges(t);
    int stored = 0;
    for (int j = 0; j < n; j++) {
        const int partner = t.associatedEdge[j];
        // Takes each pair once, from its lower-numbered edge; an edge with a negative partner or
        // itself as partner is skipped as well.
        if (t.edgeType[j] != kGlideEdge || j >= partner) continue;
        // The callers keep room for two axes.
        const int count = stored + 1;
        TV_ASSERT(count <= 2, kSource);
        if (count > 2) break;
        getGlideAxis(j, starts[stored], ends[stored]);
        // Offsets are written for four-edged tiles only; for other tiles the caller's entries stay
        // as they were.
        if (n == 4) {
            const TilePoint d{ends[stored].h - starts[stored].h, ends[stored].v - starts[stored].v};
            const TilePoint& next = t.edges[(j + 1) % 4][0];
            // When the partner is the very next edge, q is the diagonal between the vertices
            // before and after vertex j; otherwise it is edge j's own chord.
            const TilePoint& base =
                partner == (j + 1) % 4 ? t.edges[(j + 3) % 4][0] : t.edges[j][0];
            const TilePoint q{next.h - base.h, next.v - base.v};
            TilePoint along;
            projectVector(q, d, along);
            // Taking away the part along the axis leaves the part across it: q = (3, 2) with d =
            // (4, 0) gives (0, 2).
            offsets[stored] = TilePoint{q.h - along.h, q.v - along.v};
        }
        stored = count;
    }
    return stored;
}

// ---- labels and rotation centres ----------------------------------------------------

void buildEdgeLabels(const char* name, int labelEdgeOffset, int numberEdges,
                     char labels[MAX_TILE_EDGES][3]) {
    std::memset(labels, 0, sizeof(char) * MAX_TILE_EDGES * 3);
    int n = numberEdges < MAX_TILE_EDGES ? numberEdges : MAX_TILE_EDGES;
    if (n <= 0 || !name) return;
    int k = -1;
    int current = -1;  // edge whose label is being written
    int used = 0;      // characters in that label
    for (const char* c = name; *c; c++) {
        // The cast matters because the cctype calls are undefined for negative char values.
        const unsigned char ch = (unsigned char)*c;
        if (std::isalpha(ch)) {
            k++;
            // The second modulo keeps a negative offset in range. For "TG1G1TG2G2" with offset 1
            // and six edges, the labels T, G1, G1, T, G2, G2 go to edges 1, 2, 3, 4, 5 and 0; with
            // offset -1 the first T goes to edge 5.
            current = ((labelEdgeOffset + k) % n + n) % n;
            labels[current][0] = (char)ch;
            used = 1;
        } else if (std::isdigit(ch) || ch == '\'' || ch == '*') {
            // A mark before the first letter has no label to join and is dropped, as is anything
            // beyond three characters. A full label has no terminating zero.
            if (current >= 0 && used < 3) labels[current][used++] = (char)ch;
        } else {
            TV_ASSERT(false, kSource);
        }
    }
}

void CHeeschBase::getEdgeLabel(char label[3], int edge) {
    // A zero first byte means the labels are not built yet. Code that changes the type name, label
    // offset or edge count must zero it, or the old labels stay in use.
    if (m_edgeLabels[0][0] == 0) {
        buildEdgeLabels(getTypeName(), m_labelEdgeOffset, m_masterTile.numberEdges, m_edgeLabels);
        m_edgeLabelsEnd = 0;
    }
    label[0] = label[1] = label[2] = 0;
    if (edge < 0 || edge >= MAX_TILE_EDGES) return;
    for (int i = 0; i < 3; i++) label[i] = m_edgeLabels[edge][i];
}

// Collects the points whose type marks a rotation centre, in edge and point order, with the
// matching order in orders. A fixed point counts as order 2.
int CHeeschBase::getRotationCentres(TilePoint points[], int orders[]) {
    const CTileGeometry& t = m_masterTile;
    const int n = keyEdges(t);
    int stored = 0;
    for (int e = 0; e < n; e++) {
        int points_in_edge = t.edgePointCount[e];
        if (points_in_edge > MAX_POINTS) points_in_edge = MAX_POINTS;
        for (int j = 0; j < points_in_edge; j++) {
            int order = 0;
            switch (t.pointType[e][j]) {
                case k2FoldCentrePoint:
                case kFixedPoint:
                    order = 2;
                    break;
                case k3FoldCentrePoint:
                    order = 3;
                    break;
                case k4FoldCentrePoint:
                    order = 4;
                    break;
                case k6FoldCentrePoint:
                    order = 6;
                    break;
                default:
                    // Continues the point loop, not the switch, so ordinary points take no slot.
                    continue;
            }
            // The callers keep room for six centres.
            const int count = stored + 1;
            TV_ASSERT(count <= 6, kSource);
            // A seventh centre ends the search, and the six already stored are returned.
            if (count > 6) return stored;
            points[stored] = t.edges[e][j];
            orders[stored] = order;
            stored = count;
        }
    }
    return stored;
}
