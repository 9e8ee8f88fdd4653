// The fill of a point polygon cut into small triangles.
//
// A bare outline triangulates into one triangle a point, and for a wavy
// tile most of them are slivers a pixel or two wide reaching from one side
// of the tile to the other.  A software renderer pays for a triangle by the
// blocks of pixels it crosses rather than by its pixels, so every copy drawn
// from slivers costs several times its area (the flying copies of the plane
// animations, all in flight at once, most of all).  Points laid on a square
// grid inside the outline, clear of every side by half a grid step, become
// further corners, and no triangle then reaches much beyond a grid step.
//
// The outline's points are corners as they stand and no triangle overlaps
// another, so the triangles fill exactly the pixels of any other
// triangulation of the outline.
#pragma once

#include <vector>

#include "geometry/TilePoint.h"

// Grid steps across the larger side of the outline's bounding box.
const int kFillMeshStepsAcross = 8;

// The triangles of the polygon (count points in order, not repeating the
// first), three corners each, with grid points `stepsAcross` steps across
// its bounds inside it.  Empty for a polygon the triangulation refuses
// (fewer than four points, repeated points, crossing sides, all on one line):
// the caller fills such an outline another way.
std::vector<TilePoint> fillMeshTriangles(const TilePoint* points, int count,
                                         int stepsAcross = kFillMeshStepsAcross);

// The mesh of fillMeshTriangles kept by its corners' places in the outline,
// so that an outline whose points moved a little (a point dragged on the
// tile edit screen, its partners following) takes the same triangles at the
// points' new places instead of being triangulated again in every frame.
// The triangles then still fill exactly the outline's pixels: every one of
// them turns as it did (counter-clockwise, none flat) and the outline's
// sides at the moved points cross no other side, so that each point inside
// the outline lies in one triangle and each point outside in none.
class FillMesh {
public:
    // Triangulates the outline as fillMeshTriangles does; false (and no
    // triangles) when the triangulation refuses it.
    bool make(const TilePoint* points, int count, int stepsAcross = kFillMeshStepsAcross);
    // The same triangles over the outline moved to `points` (as many, in
    // the same order); false, the mesh as it was, when they would not fill
    // it as above, when more than kMostMovedPoints moved, or when a point
    // strayed more than a quarter grid step from where the mesh was made
    // (its triangles would grow thin, which costs a renderer dearly).
    bool refit(const TilePoint* points, int count);
    // Three corners a triangle.
    const std::vector<TilePoint>& corners() const { return m_corners; }
    static const int kMostMovedPoints = 256;

private:
    bool turnsAsMade(int triangle) const;
    bool sideCrossesOutline(int from) const;

    int m_outlineCount = 0;
    float m_step = 0;
    bool m_refittable = false;
    std::vector<TilePoint> m_places;  // the outline's points, then the interior ones
    std::vector<TilePoint> m_made;    // the outline's points when the mesh was made
    std::vector<int> m_indices;       // into m_places, three a triangle
    std::vector<int> m_firstTriangle, m_triangles;  // each point's triangles, by point
    std::vector<TilePoint> m_corners;
};

// The grid points of fillMeshTriangles: those of the square grid of
// `stepsAcross` steps over the bounds that lie inside the polygon (even-odd)
// at least half a step from every side.
std::vector<TilePoint> fillMeshInteriorPoints(const TilePoint* points, int count, int stepsAcross);
