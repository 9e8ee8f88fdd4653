// What the two hexagon types with a mirror line through the middles of edges
// 0 and 3 share (MCCMCC, over TCCTCC, and MGGMGG, over TG1G1TG2G2): edges 5
// and 4 are the mirror images of edges 1 and 2, and V0, V1, V3 and V4 stay a
// rectangle across the glide axis direction.
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;

// The mirror line: p0 the middle of V0V1, p1 the middle of V3V4; p2 the
// tile's third mirror vertex.
void getMidlineMirrorLine(CHeeschBase& tile, TilePoint& p0, TilePoint& p1, TilePoint& p2);

// For a dragged V0, V1, V3 or V4: V0V1 and V3V4 stay across the glide axis
// direction and V0V4 and V1V3 along it, the side of the dragged vertex
// leading.  Any other selection leaves the vertices as they are.
void keepMidlineRectangle(CHeeschBase& tile);

// The inverse of the relation that carries a point's independent source
// onto edge `edge`; for a point below the middle of source edge 1 or 2 the
// relation goes through that edge's own transform first.
void getMidlineInverseEdgeTransform(CHeeschBase& tile, Matrix3x3 out, int edge, int point,
                                    int canonicalEdge);

// The update of both types: the vertex rule, the symmetric first edge, the
// base derivation, then V5 and edges 5 and 4 as the mirror images of V2 and
// edges 1 and 2, on the key tile and on the smoothed display copy.
void updateMidlineMirrorTile(CHeeschBase& tile);
