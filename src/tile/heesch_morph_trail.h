// The morph trail: copies of the key tile recorded while the tile morph
// runs, entry 0 the straight target and then one frame per step from the
// polygon back to the tile.  Owned here; freed when the morph ends.
#pragma once

#include "geometry/TileGeometry.h"

// Entries at most: the target and the frames of a 200-frame cycle's way back.
const int kMaxMorphTrail = 101;

// The recorded entries (-1 while only the target is held, before the
// recording starts after the middle frame).
int getMorphTrailCount();
// Entry i, or null when there is none.
const CTileGeometry* getMorphTrailEntry(int i);
void freeMorphTrail();
