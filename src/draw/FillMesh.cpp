/*
 * Cuts a polygon into triangles with the CDT library, using its outline points and a grid of
 * interior points as corners, and records each corner as an index into one list of places. That
 * index form lets refit move outline points and rewrite the corners without triangulating again.
 * make must succeed first, since it also builds the table of triangles around each place and
 * decides whether refitting is possible. refit then tests only the triangles and sides at moved
 * points, relying on the rest having passed before.
 */
#include "draw/FillMesh.h"

#include <algorithm>
#include <cmath>

#include "draw/CDT.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

// Projects p onto the line through a and b and clamps the position t to 0..1, so beyond an end the
// distance is to that end. A segment of no length takes t = 0, which avoids dividing by zero and
// measures to a.
float distanceToSegment(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const float dx = b.h - a.h, dy = b.v - a.v;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0 ? ((p.h - a.h) * dx + (p.v - a.v) * dy) / lengthSquared : 0;
    t = std::max(0.0f, std::min(1.0f, t));
    const float ex = a.h + t * dx - p.h, ey = a.v + t * dy - p.v;
    return std::sqrt(ex * ex + ey * ey);
}

bool isClearOfSides(const TilePoint& p, const TilePoint* points, int count, float clearance) {
    // j trails i by one and starts at the last point, so the closing side is tested too.
    for (int i = 0, j = count - 1; i < count; j = i++)
        if (distanceToSegment(p, points[j], points[i]) < clearance) return false;
    return true;
}

}  // namespace

std::vector<TilePoint> fillMeshInteriorPoints(const TilePoint* points, int count, int stepsAcross) {
    std::vector<TilePoint> grid;
    if (!points || count < 3 || stepsAcross < 2) return grid;
    float box[4];
    polygonBounds(points, count, box);
    const float x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
    // The larger side sets the step: bounds 16 by 10 with 8 steps across give a step of 2, hence 8
    // columns and 5 rows, the first centre 1 in from each edge.
    const float step = std::max(x1 - x0, y1 - y0) / (float)stepsAcross;
    // Written as a negation so that a NaN step is refused along with zero, which points all in one
    // place would give.
    if (!(step > 0) || !std::isfinite(step)) return grid;
    // Cell centres, so that the grid sits evenly in the bounds.
    const int columns = (int)std::ceil((x1 - x0) / step), rows = (int)std::ceil((y1 - y0) / step);
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < columns; c++) {
            const TilePoint p{x0 + (c + 0.5f) * step, y0 + (r + 0.5f) * step};
            if (pointInPolygon(p, points, count) && isClearOfSides(p, points, count, step / 2))
                grid.push_back(p);
        }
    }
    return grid;
}

std::vector<TilePoint> fillMeshTriangles(const TilePoint* points, int count, int stepsAcross) {
    FillMesh mesh;
    if (!mesh.make(points, count, stepsAcross)) return {};
    return mesh.corners();
}

namespace {

// Twice the signed area of abc (positive counter-clockwise with y up).
double turn(const TilePoint& a, const TilePoint& b, const TilePoint& c) {
    // Worked in double so that rounding is less likely to flip the sign for a thin triangle. With
    // a (0,0), b (1,0) and c (0,1) the result is 1.
    return ((double)b.h - a.h) * ((double)c.v - a.v) - ((double)b.v - a.v) * ((double)c.h - a.h);
}

// Whether the closed segments ab and cd share a point.
bool segmentsMeet(const TilePoint& a, const TilePoint& b, const TilePoint& c, const TilePoint& d) {
    // Boxes apart mean no meeting. This must come first: two separate segments on one line have
    // zero turns and would otherwise count as touching below.
    if (std::max(a.h, b.h) < std::min(c.h, d.h) || std::max(c.h, d.h) < std::min(a.h, b.h) ||
        std::max(a.v, b.v) < std::min(c.v, d.v) || std::max(c.v, d.v) < std::min(a.v, b.v))
        return false;
    const double d1 = turn(a, b, c), d2 = turn(a, b, d), d3 = turn(c, d, a), d4 = turn(c, d, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // Touching or on one line: within both boxes, which the test above
    // passed, a zero turn puts the point on the other segment.
    return d1 == 0 || d2 == 0 || d3 == 0 || d4 == 0;
}

}  // namespace

bool FillMesh::make(const TilePoint* points, int count, int stepsAcross) {
    *this = FillMesh();
    if (!points || count < 4) return false;
    std::vector<tri::Point> outline, inside;
    outline.reserve(count);
    for (int i = 0; i < count; i++) outline.emplace_back(points[i].h, points[i].v);
    const std::vector<TilePoint> grid = fillMeshInteriorPoints(points, count, stepsAcross);
    for (const TilePoint& p : grid) inside.emplace_back(p.h, p.v);
    // The triangulation works on pointers into outline and inside, so neither vector may grow from
    // here on.
    std::vector<tri::Point*> polyline, interior;
    for (tri::Point& p : outline) polyline.push_back(&p);
    for (tri::Point& p : inside) interior.push_back(&p);
    try {
        tri::CDT cdt(polyline);
        cdt.Triangulate(interior);
        const std::vector<tri::Triangle*> triangles = cdt.GetTriangles();
        m_corners.reserve(3 * triangles.size());
        m_indices.reserve(3 * triangles.size());
        for (const tri::Triangle* t : triangles)
            for (int k = 0; k < 3; k++) {
                const tri::Point* p = t->GetPoint(k);
                m_corners.push_back(TilePoint{(float)p->x, (float)p->y});
                // The pointer tells which vector a corner came from, and its offset gives the
                // index. With 10 outline points, the third interior point becomes 12, matching the
                // order in which m_places is filled below.
                const bool onOutline = p >= outline.data() && p < outline.data() + outline.size();
                m_indices.push_back(onOutline ? (int)(p - outline.data())
                                              : count + (int)(p - inside.data()));
            }
    } catch (const tri::TriangulationError&) {
        *this = FillMesh();
        return false;
    }
    m_outlineCount = count;
    m_places.assign(points, points + count);
    m_places.insert(m_places.end(), grid.begin(), grid.end());
    m_made.assign(points, points + count);
    float box[4];
    polygonBounds(points, count, box);
    m_step = std::max(box[2] - box[0], box[3] - box[1]) / (float)stepsAcross;
    // Each point's triangles, for the points that move.
    const int places = (int)m_places.size(), triangles = (int)m_indices.size() / 3;
    // Counts go one slot up, and the running sum then turns them into start offsets. Triangles
    // 0,1,2 and 0,2,3 over four places give m_firstTriangle 0,2,3,5,6 and m_triangles 0,1,0,0,1,1.
    m_firstTriangle.assign(places + 1, 0);
    for (int i : m_indices) {
        // The triangles stay usable for drawing; only refit is ruled out, as m_refittable is still
        // false.
        if (i < 0 || i >= places) return true;  // not refittable
        m_firstTriangle[i + 1]++;
    }
    for (int i = 0; i < places; i++) m_firstTriangle[i + 1] += m_firstTriangle[i];
    m_triangles.assign(m_indices.size(), 0);
    std::vector<int> next(m_firstTriangle.begin(), m_firstTriangle.end() - 1);
    for (int t = 0; t < triangles; t++)
        for (int k = 0; k < 3; k++) m_triangles[next[m_indices[3 * t + k]]++] = t;
    m_refittable = true;
    // refit checks only the triangles it touches, so all of them must turn counter-clockwise from
    // the start.
    for (int t = 0; t < triangles && m_refittable; t++) m_refittable = turnsAsMade(t);
    return true;
}

bool FillMesh::turnsAsMade(int t) const {
    return turn(m_places[m_indices[3 * t]], m_places[m_indices[3 * t + 1]],
                m_places[m_indices[3 * t + 2]]) > 0;
}

// Tests the side from this point to the next, wrapping at the last, against every other side of
// the outline.
bool FillMesh::sideCrossesOutline(int from) const {
    const int n = m_outlineCount, to = (from + 1) % n;
    const TilePoint &a = m_places[from], &b = m_places[to];
    for (int j = 0; j < n; j++) {
        const int k = (j + 1) % n;
        if (j == from) continue;
        const TilePoint &c = m_places[j], &d = m_places[k];
        if (k == from || j == to) {
            // A neighbouring side meets this one at their shared point; it
            // must not fold back along it.
            const TilePoint& shared = k == from ? a : b;
            const TilePoint& other = k == from ? c : d;
            const TilePoint& far = k == from ? b : a;
            // A zero turn puts all three points on one line; a positive dot product then means
            // both sides leave the shared point in the same direction. A straight continuation
            // gives a negative product and is allowed.
            if (turn(shared, far, other) == 0 &&
                ((double)far.h - shared.h) * ((double)other.h - shared.h) +
                        ((double)far.v - shared.v) * ((double)other.v - shared.v) >
                    0)
                return true;
            continue;
        }
        if (segmentsMeet(a, b, c, d)) return true;
    }
    return false;
}

bool FillMesh::refit(const TilePoint* points, int count) {
    if (!m_refittable || !points || count != m_outlineCount) return false;
    std::vector<int> moved;
    for (int i = 0; i < count; i++) {
        // Movement is judged against the places of the last successful fit, but straying against
        // m_made, so that small moves over many frames cannot add up unnoticed.
        if (points[i].h == m_places[i].h && points[i].v == m_places[i].v) continue;
        if ((int)moved.size() == kMostMovedPoints) return false;
        const float dh = points[i].h - m_made[i].h, dv = points[i].v - m_made[i].v;
        // Compares squares: with a step of 8 the limit is 64 / 16 = 4, a distance of 2. The
        // negated form also refuses NaN.
        if (!(dh * dh + dv * dv <= m_step * m_step / 16)) return false;
        moved.push_back(i);
    }
    if (moved.empty()) return true;
    const std::vector<TilePoint> before = m_places;
    // All points move before any test, because a triangle or side may have several moved corners.
    for (int i : moved) m_places[i] = points[i];
    bool fits = true;
    for (size_t k = 0; k < moved.size() && fits; k++) {
        const int i = moved[k];
        for (int at = m_firstTriangle[i]; at < m_firstTriangle[i + 1] && fits; at++)
            fits = turnsAsMade(m_triangles[at]);
        // The sides on either side of the point (the one before it once).
        const int previous = (i + count - 1) % count;
        // moved is in ascending order, so a moved predecessor is the entry just before. Point 0
        // has none there, and its previous side may be tested twice, which costs only time.
        const bool previousMoved = k > 0 && moved[k - 1] == previous;
        if (fits && !previousMoved) fits = !sideCrossesOutline(previous);
        if (fits) fits = !sideCrossesOutline(i);
    }
    if (!fits) {
        // Only m_places has changed so far, so restoring it brings back the whole mesh.
        m_places = before;
        return false;
    }
    for (size_t c = 0; c < m_indices.size(); c++) m_corners[c] = m_places[m_indices[c]];
    return true;
}
