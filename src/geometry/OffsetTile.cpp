#include "geometry/OffsetTile.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "geometry/TileGeometry.h"

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

const float kTileScale = 10000.0f;
const float kPolyScale = 100000.0f;
// The largest magnitude a world coordinate times the scale may have: the
// conversion truncates into a signed 32-bit integer.
const double kLargestUnits = 2147483647.0;

// Into Clipper units: scale, add one half, truncate toward zero.  False
// (nothing converted) for a coordinate that is not a number or out of range.
bool toUnits(float x, float scale, cInt& out) {
    const double v = (double)(x * scale) + 0.5;
    if (!(std::fabs(v) < kLargestUnits)) return false;
    out = (cInt)(int)v;
    return true;
}

bool toPath(const TilePoint* points, int count, float scale, Path& path) {
    path.clear();
    path.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; i++) {
        IntPoint p;
        if (!toUnits(points[i].h, scale, p.X) || !toUnits(points[i].v, scale, p.Y)) return false;
        path.push_back(p);
    }
    return true;
}

std::vector<TilePoint> fromPath(const Path& path, float scale) {
    std::vector<TilePoint> out;
    out.reserve(path.size());
    for (const IntPoint& p : path) out.push_back(TilePoint{(float)p.X / scale, (float)p.Y / scale});
    return out;
}

// Clipper's offset of one closed outline by delta units with round joins.
// The outline is turned to positive area first, so a positive delta grows
// it whichever way it was listed.  Prints the number of polygons made.
Paths offsetPath(Path path, double delta, float scale) {
    if (ClipperLib::Area(path) < 0) std::reverse(path.begin(), path.end());
    Paths result;
    try {
        // Clipper spaces a join's points for the tolerance it is given, then
        // rounds their number per corner, which can widen the chords by up
        // to half a step: at one step per corner the sag is then 2.25 times
        // the tolerance asked.  Asking that much less keeps every chord
        // within kOffsetArcTolerance.
        ClipperLib::ClipperOffset offset(2.0, (double)(kOffsetArcTolerance * scale) / 2.25);
        offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        offset.Execute(result, delta);
    } catch (const std::exception& e) {
        std::printf("offset refused: %s\n", e.what());
        result.clear();
    }
    std::printf("number polys %d\n", (int)result.size());
    return result;
}

// The distance in Clipper units: the float product with the scale, either
// truncated toward zero or rounded half away from zero.  False for a
// distance that is not a number or out of range.
bool deltaUnits(float distance, float scale, bool rounded, double& delta) {
    double units = (double)(distance * scale);
    if (rounded) units += distance >= 0 ? 0.5 : -0.5;
    if (!(std::fabs(units) < kLargestUnits)) return false;
    delta = (double)(int)units;
    return true;
}

// Copies a whole result into the caller's array, or refuses it whole.
int copyWhole(const std::vector<TilePoint>& points, TilePoint* out, int max, const char* who) {
    const int n = (int)points.size();
    if (n > max) {
        std::printf("too many points (%d) in %s\n", n, who);
        return 0;
    }
    std::copy(points.begin(), points.end(), out);
    return n;
}

}  // namespace

std::vector<TilePoint> offsetTileOutline(const CTileGeometry& tile, float distance) {
    std::vector<TilePoint> outline;
    const int edges = std::max(0, std::min((int)tile.numberEdges, MAX_TILE_EDGES));
    for (int e = 0; e < edges; e++) {
        const int n = std::max(0, std::min((int)tile.edgePointCount[e], MAX_POINTS));
        outline.insert(outline.end(), tile.edges[e], tile.edges[e] + n);
    }
    if (distance == 0) return outline;

    Path path;
    double delta = 0;
    if (!deltaUnits(distance, kTileScale, false, delta) ||
        !toPath(outline.data(), (int)outline.size(), kTileScale, path))
        return std::vector<TilePoint>();
    const Paths result = offsetPath(path, delta, kTileScale);
    if (result.empty()) return std::vector<TilePoint>();
    return fromPath(result[0], kTileScale);
}

int offsetTileOutline(const CTileGeometry& tile, float distance, TilePoint* out, int max) {
    return copyWhole(offsetTileOutline(tile, distance), out, max, "offsetTileOutline");
}

std::vector<TilePoint> offSetPolyFromPoly(const TilePoint* points, int count, float distance) {
    Path path;
    double delta = 0;
    if (count < 1 || !deltaUnits(distance, kPolyScale, true, delta) ||
        !toPath(points, count, kPolyScale, path))
        return std::vector<TilePoint>();
    const Paths result = offsetPath(path, delta, kPolyScale);
    if (result.empty()) return std::vector<TilePoint>();
    size_t best = 0;
    for (size_t i = 1; i < result.size(); i++)
        if (result[i].size() > result[best].size()) best = i;
    return fromPath(result[best], kPolyScale);
}

int offSetPolyFromPoly(const TilePoint* points, int count, float distance, TilePoint* out, int max) {
    return copyWhole(offSetPolyFromPoly(points, count, distance), out, max, "offSetPolyFromPoly");
}

int removeClosePoints(TilePoint* points, int count, float distance) {
    if (count < 1) return 0;
    const float limit = distance * distance;
    int kept = 1;
    for (int i = 1; i < count; i++) {
        const float dx = points[kept - 1].h - points[i].h;
        const float dy = points[kept - 1].v - points[i].v;
        if (dx * dx + dy * dy >= limit) points[kept++] = points[i];
    }
    points[kept - 1] = points[0];
    return kept;
}
