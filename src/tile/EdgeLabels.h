// The edge labels of a tile read from its type name: every letter starts the
// label of the next edge, and the digits, primes (') and stars (*) after it
// belong to that label ("TG1G1TG2G2" gives T, G1, G1, T, G2, G2; the star of
// "C4*C4C4*C4" marks the edges mirrored in the tile's diagonal).
#pragma once

#include "geometry/TileGeometry.h"

// Clears labels and fills them in from name: the first letter labels edge
// labelEdgeOffset, the next letters the edges after it (modulo numberEdges).
// A label holds at most three characters and is not NUL-terminated when
// full.  Any other character is an internal error.
void buildEdgeLabels(const char* name, int labelEdgeOffset, int numberEdges,
                     char labels[MAX_TILE_EDGES][3]);
