// Text on and about a tile: coordinates of its points, edge numbers, the
// numbers of the copies of a block, the Heesch type name with its digits as
// subscripts, and debug prints of a record.  Bitmap text is black and placed
// at world points; u below is view_cm_scale.
#pragma once

#include "geometry/TilePoint.h"

struct CTileGeometry;
class CHeeschBase;

// " %d (%.2f,%.2f)" (edge, h, v) at every vertex, 12-point font.
void drawVertexCoordinates(const CTileGeometry& record);
// " %d (%.3f,%.3f)" at every vertex, "(%.3f,%.3f)" at every other point.
void drawEdgePointCoordinates(const CTileGeometry& record);
// " %d" with the edge's label number at the vertex of every edge of the key
// tile that the user may edit.
void drawEditableEdgeNumbers(CHeeschBase* tile);
// For every copy of the block: "%d #%d %d" (block, copy, growth order) at
// the centroid of the copy's vertices, in the block's frame.
void drawCopyNumbers(CHeeschBase* tile, int block);

// The type name of the code after the prefix (may be null); font is a GLUT
// font number of the text helpers, 0 for Times Roman 24.
void drawHeeschTypeName(int typeCode, float x, float y, int font, const char* prefix);
// Draws a type name from (x, y) after the optional prefix: "\n" starts a new
// line u / 2 lower, digits 1..6 are drawn half a line lower as indices, "M"
// is drawn as a "T" with a raised "*".  The raster positions of the first
// seven letters go to letterPositions (may be null; room for 7 points).
void drawTypeNameLabel(const char* name, float x, float y, int font, TilePoint letterPositions[],
                       const char* prefix);
// The tile's type name at (x, y), 12-point font.
void drawTileTypeName(float x, float y, CHeeschBase* tile);

// Debug prints on standard output.
void printEdgePoints(const CTileGeometry& record);
void printEdgePointCounts(const CTileGeometry& record);
void printVertices(const CTileGeometry& record);
