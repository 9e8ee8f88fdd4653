#include "draw/FillMesh.h"

#include <algorithm>
#include <cmath>

#include "draw/CDT.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

float distanceToSegment(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const float dx = b.h - a.h, dy = b.v - a.v;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0 ? ((p.h - a.h) * dx + (p.v - a.v) * dy) / lengthSquared : 0;
    t = std::max(0.0f, std::min(1.0f, t));
    const float ex = a.h + t * dx - p.h, ey = a.v + t * dy - p.v;
    return std::sqrt(ex * ex + ey * ey);
}

bool isClearOfSides(const TilePoint& p, const TilePoint* points, int count, float clearance) {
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
    const float step = std::max(x1 - x0, y1 - y0) / (float)stepsAcross;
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
    std::vector<TilePoint> corners;
    if (!points || count < 4) return corners;
    std::vector<tri::Point> outline, inside;
    outline.reserve(count);
    for (int i = 0; i < count; i++) outline.emplace_back(points[i].h, points[i].v);
    for (const TilePoint& p : fillMeshInteriorPoints(points, count, stepsAcross))
        inside.emplace_back(p.h, p.v);
    std::vector<tri::Point*> polyline, interior;
    for (tri::Point& p : outline) polyline.push_back(&p);
    for (tri::Point& p : inside) interior.push_back(&p);
    try {
        tri::CDT cdt(polyline);
        cdt.Triangulate(interior);
        const std::vector<tri::Triangle*> triangles = cdt.GetTriangles();
        corners.reserve(3 * triangles.size());
        for (const tri::Triangle* t : triangles)
            for (int k = 0; k < 3; k++)
                corners.push_back(TilePoint{(float)t->GetPoint(k)->x, (float)t->GetPoint(k)->y});
    } catch (const tri::TriangulationError&) {
        corners.clear();
    }
    return corners;
}
