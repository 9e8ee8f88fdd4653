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

// The grid points of fillMeshTriangles: those of the square grid of
// `stepsAcross` steps over the bounds that lie inside the polygon (even-odd)
// at least half a step from every side.
std::vector<TilePoint> fillMeshInteriorPoints(const TilePoint* points, int count, int stepsAcross);
