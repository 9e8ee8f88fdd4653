// The symmetry of a tile type drawn over its key tile: the turn arcs and
// rotation-centre marks of the turn edges, the glide axes of the glide
// edges, the mirror lines, the translation arrows, the rulers that explain a
// glide or a turn, the two lattice vectors, the lattice parallelograms and
// the poly grids (the vertex polygons of all copies over rings of blocks).
//
// An edge pair is drawn once, from its independent edge: edge i with
// i <= associatedEdge[i] for turn edges, i < associatedEdge[i] for glide and
// translation edges.  The rotation centre of a C edge is its middle point
// (point edgePointCount / 2 of the key tile), of a C3, C4 or C6 edge the
// vertex of its partner edge.  V(e) below is the vertex of edge e of the key
// tile, u is view_cm_scale.
//
// All read the key tile after bringing a changed tile up to date, draw in
// world coordinates under the current model-view matrix, and leave the
// colour black, the line width 1, and stipple and blending off.
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;

// The turn of a turn edge type in degrees (C 180, C3 120, C4 90, C6 60);
// 0 for the other edge types.
int foldAngle(int edgeType);
// The rotation centre of turn edge i of the key tile; false when edge i is
// no turn edge or its partner is no edge.
bool turnCentre(CHeeschBase* tile, int i, TilePoint& centre);

// For each independent turn edge: the start point S lies on the way from
// the centre C to V(i), half that distance but at most u/3; an unshaped
// edge gets its turn arc from S, and with centreMarks every edge gets its
// centre mark through S (an ellipse for C, a triangle, square or hexagon
// with a corner at S for C3, C4, C6), filled in the edge colour at alpha
// 0.3 with a black outline.  When V(i) lies on C the way is taken from the
// display copy's point next to the centre instead.
void drawTurnEdgeSymbols(CHeeschBase* tile, bool centreMarks);
// The turn arc of edge i (partner j) from the direction of S about the
// centre, with arrow heads at both ends, sweeping the fold angle (the other
// way when the tile winds clockwise); radius 1.3u, or less for a short edge.
void drawTurnArc(CHeeschBase* tile, int i, int j, const TilePoint& S, const float rgb[3]);
// The glide axis of each independent glide edge (shaped ones only with
// includeShaped), dashed in the edge colour, with a glide arrow head at its
// end, and with bothEnds also at its start.
void drawGlideAxes(CHeeschBase* tile, bool bothEnds, bool includeShaped);
// The tile's mirror lines (none, one or two), dashed in the current colour.
void drawMirrorLines(CHeeschBase* tile);
// For each independent translation edge (shaped ones only with
// includeShaped) a double arrow in the edge colour from the middle of its
// chord to the middle of its partner's.
void drawTranslationArrows(CHeeschBase* tile, bool includeShaped);
// The symbol set of one copy: turn symbols with centre marks, glide axes
// with one head, translation arrows, shaped edges included.
void drawSymmetrySymbols(CHeeschBase* tile);
// The symbol set in every copy of the tessellation (growth as
// drawTessellation), then the glide axes and translation arrows once more
// without a copy matrix.
void drawTessellationSymmetrySymbols(CHeeschBase* tile, float growth);
// A line a-b in the colour with filled heads of size u/2 at both ends.
void drawDoubleArrow(const TilePoint& a, const TilePoint& b, const float rgb[3]);

// Explains glide edge i (only when i < k): its axis slid along itself to
// the foot of the perpendicular from P, drawn four times its length beyond
// both ends, a ruler band on the axis and bands from P and from its partner
// point Q to the axis.
void drawGlideAxisRulers(CHeeschBase* tile, int i, int k, const TilePoint& P, const TilePoint& Q);
// Explains the turn between edge a and edge b: bands from P to the centre
// and from the centre to Q, and a filled protractor of the turn.
void drawTurnAngleRulers(CHeeschBase* tile, int a, int b, const TilePoint& P, const TilePoint& Q,
                         const float rgb[3]);

// The two lattice vectors from the key tile's first vertex, black to red
// and black to green, width w (with halo first a white band of width 2w),
// each with a filled head of size u.
void drawLatticeVectors(CHeeschBase* tile, float w, bool halo);
// The same with the origin mapped by the 2x3 matrix m (x' = m0 x + m1 y +
// m2, y' = m3 x + m4 y + m5) and the vectors by its linear part.
void drawLatticeVectorsTransformed(const float m[6], CHeeschBase* tile, float w, bool halo);
// The lattice cell at the first vertex, dashed red at width 2, in the
// centre and in every cell of `rings` rings around it.
void drawLatticeParallelograms(CHeeschBase* tile, int rings);
// The vertex polygons of all copies of the block, dashed black, in the
// centre block and in every block of `rings` rings around it.
void drawPolyGrid(CHeeschBase* tile, int rings);
// The grid that grows with the circular wipe: the vertex polygons (white,
// then dashed black) of the copies whose growth order is at most `order`,
// in block 0 and in the blocks of `rings` rings in the numbering of the
// tessellation walk (never past its last block).
void drawPolyGridByOrder(CHeeschBase* tile, int rings, float order);
