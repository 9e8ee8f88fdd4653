// The boustrophedon sample path over a rectangle that the filled rectangle
// replays as a brush, and the filter that keeps its points inside the key
// tile.
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;

// Rows of points half a row spacing above each row line, even rows running
// right from x0, odd rows back from x1, and one closing point at the far
// edge of the last row: rows x cols + 1 points (at most maxPoints, at least
// 2 x 2 cells).  The spacings used come back in outSpacingX / outSpacingY.
// Gives 0 and writes nothing when maxPoints cannot hold 2 x 2 cells.
int buildSerpentineGrid(const TilePoint& lower, const TilePoint& upper, const TilePoint& spacing,
                        TilePoint* out, int maxPoints, float* outSpacingX, float* outSpacingY);

// Keeps, in order and in place, the points inside the tile's key copy;
// returns their number.
int keepPointsInsideTile(CHeeschBase* tile, TilePoint* points, int count);
