// The "tileB" path groups: a tile outline or an edge as one SVG path whose
// corners are straight (L) and whose runs of smooth points are cubic
// segments (C) of the natural spline through them, the way the outline is
// drawn on screen.  Points are pairs of doubles, mapped through the first
// two rows of the matrix; numbers go through the C-locale formatter with
// two decimals, in the compact forms " M x,y ", " L x,y ", " C x,y ".  A
// long path is broken into lines: "\n" after the item that takes the line
// above 240 characters.
#pragma once

#include <cstdio>

#include "geometry/TilePoint.h"

class CHeeschBase;

// The point kind the path writers treat specially: a smooth point.
const unsigned char kSvgSmoothPointKind = 1;

// Sheets hold one group per copy, edge or chain, and SVG wants each id
// once: the first group of a document is "tileB", the next "tileB-2",
// "tileB-3", and so on.  The frame writers restart the count.
void resetTileGroupIds();

// "<g id=...>", "<path d = "" and the path data: M for the first point,
// then L for each corner and C segments for each run of smooth points,
// which the next corner closes (a run still open at the end is left out);
// " z " when closed; then the width (three decimals), stroke and fill, and
// "</g>".  Nothing for no points.
void writeTilePathGroup(const double (*points)[2], const unsigned char* kinds, int count,
                        const Matrix3x3 m, FILE* file, float width, const char* stroke,
                        const char* fill, bool closed);

// The cubic segments through the (already mapped) points P0 .. Pm: for
// each interval k the Bezier of the natural spline with knots 0 .. m,
// " C b1 " " b2 " " Pk+1 ".  The caller has written P0.  Any count; nothing
// for fewer than two points.
void writeSmoothRunSvg(FILE* file, const double (*points)[2], int count);

// The key tile's own outline (its record, not the smoothed display copy),
// every edge's points with their kinds and the first point again, as one
// closed tileB group.
void writeTileOutlinePath(CHeeschBase* tile, const Matrix3x3 m, FILE* file, float width,
                          const char* stroke, const char* fill);

// The same outline as a clip path named `id` in a defs element, for
// whatever must end at the tile's edge (the art drawn over it).
void writeTileClipPath(CHeeschBase* tile, const Matrix3x3 m, FILE* file, const char* id);
