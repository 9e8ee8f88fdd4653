// The trail of a tile morph: how every point travelled, and some of the
// shapes it passed through.
#pragma once

#include "geometry/TileGeometry.h"

// White lines (width 4), one strip per point of the first record's edges
// through that point in every record; then every tenth record (0, 10,
// 20, ...) in black at width 1 as a closed outline through all its points,
// smooth points drawn as curve points.  Null records are skipped.
void drawMorphTrail(const CTileGeometry* const records[], int count);
