// Small helpers shared by the tile drawing files: clamped counts of a tile
// record, a 2x3 affine map, and drawing a run of points as one primitive.
#pragma once

#include <GL/glew.h>

#include "geometry/TilePoint.h"
#include "geometry/TileGeometry.h"

// Edges in use, kept within the record's room.
inline int recordEdgeCount(const CTileGeometry& record) {
    const int n = record.numberEdges;
    return n < 0 ? 0 : (n < MAX_TILE_EDGES ? n : MAX_TILE_EDGES);
}

// Points of one edge in use, kept within the edge's room.
inline int recordPointCount(const CTileGeometry& record, int edge) {
    const int n = record.edgePointCount[edge];
    return n < 0 ? 0 : (n < MAX_POINTS ? n : MAX_POINTS);
}

// x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5.
inline TilePoint mapPoint(const float m[6], const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// The points as one primitive of the given mode, through a vertex array
// (long outlines are drawn for every tile copy of every frame).
inline void drawPointArray(GLenum mode, const TilePoint* points, int count) {
    if (count <= 0) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(TilePoint), points);
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
}
