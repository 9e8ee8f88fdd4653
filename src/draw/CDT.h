// Constrained Delaunay triangulation of one simple polygon.
//
// The fill helpers and the closed-polygon paint tools give it a polygon as a
// list of points, ask it to triangulate and read back the triangles that
// cover the polygon's inside.  The triangles point at the caller's points, so
// the points must outlive the triangulation.
//
// Input it cannot take makes Triangulate throw a TriangulationError (a
// std::runtime_error whose text says what was wrong): fewer than three
// points, a missing or non-finite point, the same point given twice, a side
// passing through another point of the polygon or running along another
// side, sides that cross, or a polygon whose points all lie on one line.
// Callers catch it and leave that polygon unfilled.
#pragma once

#include <stdexcept>
#include <vector>

namespace tri {

struct Point {
    double x = 0;
    double y = 0;
    Point() = default;
    Point(double px, double py) : x(px), y(py) {}
};

class Triangle {
public:
    Triangle(Point* a, Point* b, Point* c) : m_points{a, b, c} {}
    // Corner 0, 1 or 2; the corners run counter-clockwise with y up.
    Point* GetPoint(int index) const { return m_points[index]; }

private:
    Point* m_points[3];
};

class TriangulationError : public std::runtime_error {
public:
    explicit TriangulationError(const char* what) : std::runtime_error(what) {}
};

class CDT {
public:
    // The polygon's points in order; the polygon closes from the last point
    // back to the first (do not repeat the first point).
    explicit CDT(const std::vector<Point*>& polyline);
    ~CDT();
    CDT(const CDT&) = delete;
    CDT& operator=(const CDT&) = delete;

    // Triangulates the polygon; throws TriangulationError (see above).
    void Triangulate();
    // The same with further corners inside the polygon: each interior point
    // becomes a corner of the triangles around it, so that no triangle
    // reaches far across the polygon.  They must lie inside, off every side
    // and apart from every other point (one that repeats a point or falls on
    // a side throws as above; one outside the polygon is left out with the
    // outside).  The points must outlive the triangulation too.
    void Triangulate(const std::vector<Point*>& interior);
    // The triangles inside the polygon, owned by this object; empty before
    // Triangulate has succeeded.
    std::vector<Triangle*> GetTriangles();

private:
    std::vector<Point*> m_polyline;
    std::vector<Triangle> m_triangles;
};

}  // namespace tri
