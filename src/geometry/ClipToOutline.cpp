/*
 * Cuts lines and polygons against closed shapes by handing them to Clipper, which works on
 * integers. Each entry point checks its input, scales the coordinates with toPath, runs one
 * boolean operation under the nonzero fill rule, and scales any resulting paths back to floats.
 * Bad input or a Clipper exception gives an empty result, or false from the containment test. The
 * edge list version runs the polyline cut on each edge and copies colour and width to the runs.
 */
#include "geometry/ClipToOutline.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

#include "geometry/CEdgesList.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Tile units to Clipper's integers: a millionth of a unit.
const double kScale = 1e6;
// The limit applies after scaling, so a coordinate must stay below a million tile units in size.
const double kLargest = 1e12;

bool toPath(const TilePoint* points, int count, Path& path) {
    path.clear();
    for (int i = 0; i < count; i++) {
        const double x = points[i].h * kScale, y = points[i].v * kScale;
        // Written as a negated "less than" so that NaN, which fails every comparison, is refused
        // along with infinities and large values. The path is then left partly filled, and callers
        // must drop it.
        if (!(std::fabs(x) < kLargest) || !(std::fabs(y) < kLargest)) return false;
        path.push_back(IntPoint((cInt)std::llround(x), (cInt)std::llround(y)));
    }
    return true;
}

// Where along the line (in vertex steps, fractional) the point lies: the
// nearest place on any of its segments.
double placeOnLine(const TilePoint* line, int count, const TilePoint& p) {
    double best = 1e300, at = 0;
    for (int i = 0; i + 1 < count; i++) {
        const double ax = line[i].h, ay = line[i].v;
        const double dx = line[i + 1].h - ax, dy = line[i + 1].v - ay;
        const double length2 = dx * dx + dy * dy;
        // The projection is clamped to the segment, and a segment of zero length counts as its
        // start point, which avoids dividing by zero. On the segment from vertex 2 at (0, 0) to
        // vertex 3 at (4, 0), the point (1, 0) has t = 0.25 and so the place 2.25.
        const double t = length2 > 0 ? std::max(0.0, std::min(1.0, ((p.h - ax) * dx + (p.v - ay) * dy) / length2)) : 0;
        const double ex = ax + t * dx - p.h, ey = ay + t * dy - p.v;
        const double d = ex * ex + ey * ey;
        if (d < best) best = d, at = i + t;
    }
    return at;
}

}  // namespace

std::vector<std::vector<TilePoint>> clipPolylineToOutline(const TilePoint* line, int count,
                                                          const TilePoint* outline, int outlineCount) {
    std::vector<std::vector<TilePoint>> runs;
    if (!line || count <= 0 || !outline || outlineCount < 3) return runs;
    bool single = true;
    for (int i = 1; i < count && single; i++) single = line[i].h == line[0].h && line[i].v == line[0].v;
    // Also true when several points all coincide. Such a line has no length for Clipper to cut, so
    // it is tested as a dot and comes back as one point.
    if (single) {
        if (std::isfinite(line[0].h) && std::isfinite(line[0].v) && pointInPolygon(line[0], outline, outlineCount))
            runs.push_back({line[0]});
        return runs;
    }
    Path subject, clip;
    if (!toPath(line, count, subject) || !toPath(outline, outlineCount, clip)) return runs;
    Paths open;
    try {
        ClipperLib::Clipper c;
        c.AddPath(subject, ClipperLib::ptSubject, false);
        c.AddPath(clip, ClipperLib::ptClip, true);
        // Clipper returns open paths only through a PolyTree; asking for plain Paths with an open
        // subject makes Execute throw.
        ClipperLib::PolyTree tree;
        c.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        ClipperLib::OpenPathsFromPolyTree(tree, open);
    } catch (const std::exception&) {
        return runs;
    }
    // Clipper may hand a run back reversed and in any order: each is put
    // the line's way round, and the runs in the line's order.
    std::vector<std::pair<double, std::vector<TilePoint>>> placed;
    for (const Path& p : open) {
        if (p.size() < 2) continue;
        std::vector<TilePoint> run;
        for (const IntPoint& q : p) run.push_back(TilePoint{(float)(q.X / kScale), (float)(q.Y / kScale)});
        // The run's ends are located on the original line to recover its direction. On a line from
        // (0, 0) to (10, 0), a run returned as (7, 0), (3, 0) gives 0.7 and 0.3, so it is reversed
        // and sorted under 0.3.
        double from = placeOnLine(line, count, run.front()), to = placeOnLine(line, count, run.back());
        if (from > to) {
            std::reverse(run.begin(), run.end());
            std::swap(from, to);
        }
        placed.emplace_back(from, std::move(run));
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& p : placed) runs.push_back(std::move(p.second));
    return runs;
}

std::vector<std::vector<TilePoint>> clipPolygonToRect(const TilePoint* polygon, int count, const float rect[4]) {
    std::vector<std::vector<TilePoint>> pieces;
    if (!polygon || count < 3 || !rect) return pieces;
    const TilePoint corners[4] = {{std::fmin(rect[0], rect[2]), std::fmin(rect[1], rect[3])},
                                  {std::fmax(rect[0], rect[2]), std::fmin(rect[1], rect[3])},
                                  {std::fmax(rect[0], rect[2]), std::fmax(rect[1], rect[3])},
                                  {std::fmin(rect[0], rect[2]), std::fmax(rect[1], rect[3])}};
    Path subject, clip;
    if (!toPath(polygon, count, subject) || !toPath(corners, 4, clip)) return pieces;
    Paths kept;
    try {
        ClipperLib::Clipper c;
        c.AddPath(subject, ClipperLib::ptSubject, true);
        c.AddPath(clip, ClipperLib::ptClip, true);
        c.Execute(ClipperLib::ctIntersection, kept, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    } catch (const std::exception&) {
        return pieces;
    }
    for (const Path& p : kept) {
        if (p.size() < 3) continue;
        std::vector<TilePoint> piece;
        for (const IntPoint& q : p) piece.push_back(TilePoint{(float)(q.X / kScale), (float)(q.Y / kScale)});
        // Clipper leaves the closing edge implicit, so the first point is repeated: a
        // four-cornered piece comes out with five points.
        piece.push_back(piece.front());
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

bool polygonWithinOutline(const TilePoint* polygon, int count, const TilePoint* outline,
                          int outlineCount, float reach) {
    if (!polygon || count < 3 || !outline || outlineCount < 3 || !std::isfinite(reach)) return false;
    Path subject, clip;
    if (!toPath(polygon, count, subject) || !toPath(outline, outlineCount, clip)) return false;
    try {
        Paths moved;
        ClipperLib::ClipperOffset offset;
        // Round corners, as the kerf offsets have them: a polygon inside the
        // outline moved in by d, grown by d, stays inside the outline.
        offset.ArcTolerance = 1e-6 * kScale;
        offset.AddPath(clip, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        offset.Execute(moved, reach * kScale);
        if (moved.empty()) return false;
        Paths outside;
        ClipperLib::Clipper c;
        c.AddPath(subject, ClipperLib::ptSubject, true);
        c.AddPaths(moved, ClipperLib::ptClip, true);
        c.Execute(ClipperLib::ctDifference, outside, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        // What remains of the polygon after subtracting the moved outline must have no area.
        // Pieces of zero area are ignored, since shared boundaries can leave such slivers without
        // the polygon reaching outside.
        for (const Path& p : outside)
            if (ClipperLib::Area(p) != 0) return false;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<CEdgeLists> clipEdgesToOutline(const CEdgeLists& edges, const TilePoint* outline,
                                               int outlineCount) {
    std::unique_ptr<CEdgeLists> out(new CEdgeLists());
    for (int e = 0; e < edges.getNumberOfEdges(); e++) {
        const CEdgeRecord* r = edges.getEdgeRecord(e);
        if (!r) continue;
        // The count is capped at MAX_EDGE_POINTS before the points are read.
        const int n = std::min(r->pointCount, MAX_EDGE_POINTS);
        for (const std::vector<TilePoint>& run : clipPolylineToOutline(r->points, n, outline, outlineCount)) {
            // Colour and width are current state of the list, so they are set before the edge is
            // created.
            out->setCurrentColor(r->color[0], r->color[1], r->color[2]);
            out->setCurrentLineWidth(r->lineWidth);
            const int edge = out->createNewEdge();
            // A negative index means no edge was made; the runs copied so far are still returned.
            if (edge < 0) return out;
            for (const TilePoint& p : run) out->AddPointToEdge(p.h, p.v, 0, edge);
        }
    }
    return out;
}
