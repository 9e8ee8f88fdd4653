// CMorphPaths: the polylines a tile morph follows, as the tile sees them.
// A path morph moves the i-th inner point of the tile along path i; a
// turtle morph bends the i-th independent edge toward polyline i.  The
// stacks of path tools the morph screens draw (tools/CToolStack) are such
// lists; an entry may be something other than a polyline, which the morph
// passes over.
#pragma once

#include "geometry/TilePoint.h"

class CMorphPaths {
public:
    virtual ~CMorphPaths() = default;

    // The point count of polyline i, 0 when entry i is no polyline or
    // there is no entry i.
    virtual int getPolylinePointCount(int i) const = 0;
    // Its control points into out, which has room for the count.
    virtual void getPolylinePoints(int i, TilePoint out[]) const = 0;
    // Into out[i] the point of polyline i at fraction t of its own path, or
    // at length t x the longest path (capped at its end).  At most `room`
    // entries are written; the entry of one that is no polyline is left as
    // it was.  Both answer the entry count.
    virtual int getPathPointsAtFraction(TilePoint out[], int room, float t) = 0;
    virtual int getPathPointsAtLength(TilePoint out[], int room, float t) = 0;
};
