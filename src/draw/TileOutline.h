// Outlines and edges of a tile record drawn in immediate mode, in world
// coordinates under the current model-view matrix (the tessellation drawing
// calls them under each copy's matrix).
//
// "All points" of a record are, edge after edge, points 0 .. count - 1 of
// each edge; an edge's last point is followed by the next edge's vertex, so
// all points as one closed loop make the outline.  Counts beyond the record's
// room are clamped.  A 2x3 matrix m maps x' = m0 x + m1 y + m2,
// y' = m3 x + m4 y + m5.
//
// Every function leaves the current colour black and the line width 1, and
// has stipple on only around the dashed parts it draws.  Functions that read
// a tile first re-derive it when its key tile changed (refreshChangedTile);
// drawCopyOutlines also releases the cached fill list.
#pragma once

#include <cstdint>

#include "geometry/TilePoint.h"

struct CTileGeometry;
class CHeeschBase;

// Room for all points of a record.
const int kMaxRecordPoints = 7 * 600;

// Copies all points of the record in outline order into out (room for
// kMaxRecordPoints); returns their number.
int collectRecordPoints(const CTileGeometry& record, TilePoint out[]);

// ---- outlines ----------------------------------------------------------------

// The outline of the tile's display copy: with the halo first a white band of
// width 2w with white dots, then a loop of width w in the colour with dots of
// size w / 2 at every point.  With mirrorMode, a tile with mirror lines is
// drawn as its independent half (drawMirrorTileOutline).  Width 0 only
// brings the tile up to date.
void drawTileOutline(float width, bool halo, const float rgb[3], CHeeschBase* tile,
                     bool mirrorMode);
// A loop of width w through the points in the colour, with dots of size
// w / 2 at every point (dotSize when it is positive): the outline of one
// copy without its halo.
void drawPointOutline(float width, const float rgb[3], const TilePoint points[], int count,
                      float dotSize = -1);
// The half tile of a mirror-symmetric type: the whole outline dashed light
// grey, the independent half (edges from m_mirrorVertex[0] and
// m_mirrorVertex[2]) in the colour and the mirror segment dashed.
void drawMirrorTileOutline(float width, bool halo, const CTileGeometry& record, const float rgb[3],
                           CHeeschBase* tile);
// Black loop of width 2.
void drawRecordOutline(const CTileGeometry& record);
// Loop in the colour and width.
void drawOutlineColored(const CTileGeometry& record, const float rgb[3], float width);
// drawRecordOutline through the matrix.
void drawOutlineTransformed(const CTileGeometry& record, const float m[6]);
// Edge i's points and the next edge's vertex as a line strip, in the current
// colour and width (which it leaves as they are).
void drawEdgeStrip(const CTileGeometry& record, int edge);
void drawEdgeStripTransformed(const float m[6], const CTileGeometry& record, int edge);
// A white outline of width 3 with halo, then every edge at width 3 in the
// tile's colour of that edge.
void drawColoredEdges(const CTileGeometry& record, CHeeschBase* tile);
// drawColoredEdges through the record's outline within a quarter pixel at
// the current view's scale (OutlineDetail), made again when changeKey (the
// caller's count or hash of the record's changes) or the scale changes.
// The tile must be up to date (refreshChangedTile) and record its display
// copy.
void drawColoredEdgesDetailed(const CTileGeometry& record, CHeeschBase* tile, uint64_t changeKey);
// Every edge at width 3 in its edge colour through the matrix.
void drawColoredEdgesTransformed(const float m[6], const CTileGeometry& record, CHeeschBase* tile);

// ---- clipped outlines (laser layouts) -------------------------------------

// Each edge, with the next edge's vertex appended, by drawClippedPolyline.
void drawClippedRecordOutline(const float m[6], const CTileGeometry& record, float x0, float y0,
                              float x1, float y1);
// The parts of the mapped polyline inside the rectangle x0..x1, y0..y1: runs
// of inside points, each entering and leaving run cut where it crosses the
// rectangle.  A segment with both ends outside is not drawn, even when it
// passes through the rectangle.  Current colour.
void drawClippedPolyline(const float m[6], const TilePoint points[], int count, float x0, float y0,
                         float x1, float y1);
// x0 <= x <= x1 and y0 <= y <= y1.
bool isPointInRect(const TilePoint& p, float x0, float y0, float x1, float y1);

// ---- copies, morph target, vertex polygons ---------------------------------

// Black outlines (width 2) of copies 1 .. m_numTilesNeeded - 1 of one block.
void drawCopyOutlines(CHeeschBase* tile);
// The same copies as the key tile's vertex polygon carried by each copy's
// transform, in the current colour and width (no copy records are made).
void drawCopyOutlinesTransformed(CHeeschBase* tile);
// The morph target's outline and markers, the key tile's markers and, when
// the first edges of both hold as many points, white links between the
// points of the two (u = view_cm_scale, marker size u / 8).
void drawMorphTarget(CHeeschBase* tile, bool showKeyMarkers, bool showLinks);
// Loop through the vertices of all edges, shifted by (dx, dy).
void drawVertexPolygonAt(float dx, float dy, const CTileGeometry& record);
void drawVertexPolygonWhiteAt(float dx, float dy, const CTileGeometry& record);
// For each edge of the key tile a line from its vertex the fraction t of the
// way to the next vertex (the whole way when t >= 1), black or in the edge
// colours; current line width.
void drawVertexPolygonFraction(CHeeschBase* tile, bool edgeColours, float t);

// ---- padding an edge with points ---------------------------------------------

// Inserts points until the edge holds `wanted` points (at most MAX_POINTS).
void padEdgePoints(CTileGeometry& record, int edge, int wanted);
// Splits the first longest segment of the edge (its last segment ends at the
// next edge's vertex) at its midpoint; the new point is a spline point.
// Nothing when the edge is full.
void insertPointInLongestSegment(CTileGeometry& record, int edge);
