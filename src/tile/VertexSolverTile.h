// The vertex constraint solver applied to a tile's key vertices.  Kept apart
// from the solver itself, which works on plain coordinate arrays.
#pragma once

class CHeeschBase;

// Records that the user touched a vertex: it moves to the end of the tile's
// vertex order.  Nothing happens when the tile keeps no order.
void noteVertexTouched(CHeeschBase& tile, int vertex);

// The solver step of the hexagon type with three pairs of translated edges:
// when the tile's solver switch is on, it has a vertex order and six edges,
// the six vertices (point 0 of every edge) are solved with the vertices
// touched most recently held fixed, and all six are stored back.  True when
// the vertices were solved; false (vertices untouched) otherwise.  The
// type's own edge derivation follows as usual.
bool solveTTTTTTVertices(CHeeschBase& tile);
