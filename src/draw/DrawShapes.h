// Rectangles, markers and polygon fills drawn in immediate mode in world
// coordinates.  Colours are RGB (three floats) or RGBA (four); a rectangle
// given as an array is x0, y0, x1, y1 and is drawn from these values as
// they are.  A function that sets a colour leaves the current colour black;
// every one leaves the line width 1.
#pragma once

#include "geometry/TilePoint.h"

// GL_QUADS (x0,y0), (x1,y0), (x1,y1), (x0,y1) in the current colour.
void drawRectQuad(float x0, float y0, float x1, float y1);
// GL_LINE_LOOP through the same corners in the current colour.
void drawRectLoop(float x0, float y0, float x1, float y1);
// GL_QUADS (x0,y1), (x1,y1), (x1,y0), (x0,y0) in the colour.
void drawFilledRect(float x0, float y0, float x1, float y1, const float rgb[3]);
// GL_LINE_LOOP through the same corners in the colour.
void drawRectOutline(float x0, float y0, float x1, float y1, const float rgb[3]);
// The outline and both diagonals in the colour.
void drawCrossedRect(float x0, float y0, float x1, float y1, const float rgb[3]);
// Black GL_LINE_LOOP (x0,y0), (x1,y0), (x1,y1), (x0,y1).
void drawRectOutlineBlack(const float rect[4]);
// Alpha-blended filled rectangle (blending on only while it draws).
void drawTranslucentRect(const float rect[4], const float rgba[4]);
// A plus sign of half-size s in the current colour.
void drawCross(float x, float y, float s);
// White diamond of half-width w and half-height h with a black outline.
void drawDiamond(float x, float y, float w, float h);
// Its corners: left, top (smaller y), right, bottom.
void diamondPoints(float x, float y, float w, float h, TilePoint out[4]);
// Square of half-size s, white when `white` is set, else black, outlined
// in black.
void drawSquareMarker(float x, float y, float s, bool white);
// GL_POLYGON of the points in the colour (convex polygons only).
void fillPolygon(int count, const TilePoint* points, const float rgb[3]);
// Any simple polygon, through a triangulation; a polygon the triangulator
// refuses is reported as "An exception occurred. <reason>" on standard
// output and left unfilled.
void fillPolygonTriangulated(int count, const TilePoint* points, const float rgb[3]);
// Lines of a table: for each row i in 0..nr from x[0] to x[nc], for each
// column i in 0..nc from y[0] to y[nr], in the colour and line width.
void drawTableGrid(const float* x, const float* y, int nc, int nr, const float rgb[3],
                   float lineWidth);
