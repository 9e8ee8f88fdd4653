// The outline of a tile record as the tessellation draws it for every copy.
//
// A display outline may hold thousands of points (seven edges of up to 600),
// most of them far closer together than a pixel.  Drawing every one of them
// in every visible copy costs a software renderer several frames' time, so
// the copies are drawn from the outline with the points left out that lie
// within a quarter pixel, at the closest zoom of the design view, of the
// outline through the points that are kept.  Every vertex is kept, and the
// result does not depend on the zoom, so it is made again only when the tile
// changes.
#pragma once

#include "geometry/TilePoint.h"

struct CTileGeometry;

// A quarter pixel at the closest zoom of the design view (zoom 0.1, 5120
// pixels per world unit).
const float kDrawingTolerance = 0.25f / 5120.0f;

// The record's outline in outline order (as collectRecordPoints) without the
// points that lie within `tolerance` of the chord between the points kept
// around them (Douglas-Peucker on each edge with the next edge's vertex as
// its end).  out holds room for every point of the record
// (kMaxRecordPoints); returns the number written.  edgeStart, when given
// (room for the record's edges and one more), receives where each edge's
// points begin in out, and the count after the last.
int simplifyRecordOutline(const CTileGeometry& record, float tolerance, TilePoint out[],
                          int edgeStart[] = nullptr);
