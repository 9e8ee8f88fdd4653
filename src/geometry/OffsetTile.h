// Growing and shrinking closed outlines (kerf compensation, offset borders,
// the inset outline a printer traces) and thinning closed point lists.
//
// The offsetting is done by Clipper (ClipperOffset with round joins) on
// integer coordinates: a world coordinate x goes in as
// (int32)(x * scale + 0.5), truncated toward zero, and comes back as
// (float)value / scale.  offsetTileOutline works at 10000 units per world
// unit, offSetPolyFromPoly at 100000.
//
// A positive distance always grows the outline and a negative one shrinks
// it, whichever way the outline winds.  The points of a round join lie on
// the arc; the chords between them stay within kOffsetArcTolerance (world
// units) of it.  An offset that leaves nothing (an inset deeper than the
// shape is wide, fewer than three distinct points) answers no points.
//
// Each offsetter has two forms: one answering the whole result, one writing
// into a caller's array of `max` points.  A result that does not fit the
// array is refused whole: a line on standard output, nothing written, 0
// points.  No cut path is ever written with a part missing; callers that
// cannot bound the result (round joins add points at every convex corner)
// take the first form.
#pragma once

#include <vector>

#include "geometry/TilePoint.h"

struct CTileGeometry;

// Greatest distance between a round join's chords and its arc, world units.
constexpr float kOffsetArcTolerance = 0.0001f;

// The tile record's outline (every point of every edge in edge order, as
// stored, no closing point) moved outward by distance (inward when
// negative).  The distance is truncated to whole units of 0.0001, so
// 0.00019 offsets by 0.0001.  At distance 0 the gathered outline itself.
// Where the offset splits the outline, the first polygon Clipper gives.
std::vector<TilePoint> offsetTileOutline(const CTileGeometry& tile, float distance);
int offsetTileOutline(const CTileGeometry& tile, float distance, TilePoint* out, int max);

// The outline of count points (closed or not; the last need not repeat the
// first) moved outward by distance (inward when negative), rounded to whole
// units of 0.00001.  Where the offset splits it, the piece with the most
// points (the earlier one on a tie).
std::vector<TilePoint> offSetPolyFromPoly(const TilePoint* points, int count, float distance);
int offSetPolyFromPoly(const TilePoint* points, int count, float distance, TilePoint* out, int max);

// Drops, in place, every point closer than distance to the last point kept
// (point 0 is always kept; single-precision squares; a point at exactly the
// distance stays, a NaN one goes), then overwrites the last point kept with
// the first, so a closed list stays closed.  Any count; answers the new
// count (0 for none).
int removeClosePoints(TilePoint* points, int count, float distance);
