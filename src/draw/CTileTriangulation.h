// Triangulated fill of one polygon (a tile outline or a paint tool's shape).
//
// OpenGL 1.x fills only convex polygons, so a concave outline is cut into
// triangles by a constrained Delaunay triangulation and drawn triangle by
// triangle.  Three points or fewer are kept as they are and drawn as one
// polygon.  The points are taken in reverse order.
//
// The constructors throw tri::TriangulationError (a std::runtime_error) on
// an outline the triangulator cannot take (repeated points, a point on
// another side, crossing sides, all points on one line); callers catch it
// and draw nothing for that polygon.
#pragma once

#include <memory>
#include <vector>

#include "draw/CDT.h"
#include "geometry/TilePoint.h"

struct CTileGeometry;

class CTileTriangulation {
public:
    CTileTriangulation(const TilePoint* points, int count);
    // Every point of every edge of the tile record, the edges from the last
    // to the first and each edge's points from the last to the first.
    explicit CTileTriangulation(const CTileGeometry& tile);
    ~CTileTriangulation();
    CTileTriangulation(const CTileTriangulation&) = delete;
    CTileTriangulation& operator=(const CTileTriangulation&) = delete;

    // Sets the colour; draws the triangles inside one GL_TRIANGLES block, or
    // below four points the points as one GL_POLYGON.
    void drawFilled(const float rgb[3]);
    // As drawFilled without setting a colour, every vertex preceded by the
    // texture coordinate (x, 1 - y).
    void drawTextured();
    // Compiles drawTextured into the display list shared by every
    // triangulation (made on first use); returns its id, 0 when OpenGL
    // could not make one.
    unsigned int compileTexturedList();
    // Sets the colour and outlines each triangle as its own GL_LINE_LOOP;
    // nothing below four points.
    void drawWireframe(const float rgb[3]);

    int getNumberOfPoints() const { return (int)m_points.size(); }
    // Point i of the polygon as triangulated (the input reversed).
    TilePoint getPoint(int i) const { return TilePoint{(float)m_points[i].x, (float)m_points[i].y}; }
    // 0 below four points.
    int getNumberOfTriangles() const { return (int)m_triangles.size(); }
    // Corner k (0..2) of triangle i.
    TilePoint getTriangleCorner(int i, int k) const;

private:
    void build();
    void emitTriangles(bool textured);

    std::vector<tri::Point> m_points;  // reversed input; the triangles point into it
    std::unique_ptr<tri::CDT> m_cdt;   // absent below four points
    std::vector<tri::Triangle*> m_triangles;
};
