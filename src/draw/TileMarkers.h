// Markers of the points of a tile record, shaped by point type.
//
// On a vertex (point 0 of an edge) the turn-centre types get the shapes of
// the centre marks (3 an oval, 4 a triangle, 5 a square on its corner, 6 a
// hexagon), every other vertex a disc; the fill is white when the tile lets
// the user edit that edge, else black.  On other points: 0 corner a white
// diamond, 1 smooth a white disc, 7 fixed a small ellipse pointing at the
// next vertex in the edge's colour, 8 and 9 a small white disc; other types
// draw nothing.  All leave the colour black and the line width 1.
//
// The functions that draw many markers hand the outlined shapes to one
// batch (MarkerBatch.h), which draws them in a few draws with the picture
// of drawing them one by one; a fixed point's marker is drawn in its turn.
#pragma once

struct CTileGeometry;
class CHeeschBase;

// One marker of size s for point `index` of edge `edge`.
void drawPointMarker(const CTileGeometry& record, int edge, int index, CHeeschBase* tile, float s);
// The markers of every point, leaving out the vertices and the spline points
// when asked.  Re-derives a changed tile first.
void drawPointMarkers(const CTileGeometry& record, CHeeschBase* tile, float size,
                      bool skipVertices = false, bool skipGenerated = false);
// drawPointMarkers for the points from..to - 1 of all points in outline
// order (edge after edge), as that call draws them in their turn.
void drawPointMarkerRange(const CTileGeometry& record, CHeeschBase* tile, float size, int from,
                          int to);
// The markers of the points the user may grab: every point of each
// independent edge and the first half (with its centre point) of each C
// edge.  Re-derives a changed tile first.
void drawEditablePointMarkers(const CTileGeometry& record, CHeeschBase* tile, float size,
                              bool skipVertices);
// The vertex markers only.
void drawVertexMarkers(const CTileGeometry& record, CHeeschBase* tile, float size);
// The markers of the independent half of a mirror-symmetric tile.
void drawMirrorHalfMarkers(const CTileGeometry& record, CHeeschBase* tile, float size);
// The drawn size of a marker of size s (for hit tests that follow the shapes).
float getPointMarkerSize(const CTileGeometry& record, int edge, int index, float s);
