// Geometry and drawing helpers of the figure tools, the widgets' arrows and
// marks, and the oval tools' generated outlines.  Angles are in degrees,
// counter-clockwise from +x.  Every helper keeps its loops bounded whatever
// it is given: a side count is held to 3..360, a spiral that cannot advance
// gives no points.
#pragma once

#include "geometry/TilePoint.h"

// A regular polygon with its corners on the circle of `radius` about
// (cx, cy), the first at startDegrees, stepping by 360 / sides whole
// degrees (each angle taken modulo 360): a GL polygon when filled, else a
// line loop, in the current colour.  Sides are held to 3..360.
void drawRegularPolygon(float cx, float cy, float radius, int sides, int startDegrees, bool filled);
// drawRegularPolygon from 0 degrees with `segments` sides.
void drawCircle(float cx, float cy, float radius, int segments, bool filled);

// A spiral from the ellipse inscribed in the box (x0, y0)-(x1, y1) in to its
// centre: int(rx / spacing) turns, one point every 360 / pointsPerTurn whole
// degrees, the radius shrinking linearly to 0 over the turns.  At most
// maxCount points go to out; returns their number.  A spacing that is not
// above 0, or a point count per turn outside 1..360, gives 0 points.
int spiralPointsInBox(float x0, float y0, float x1, float y1, int pointsPerTurn, TilePoint* out,
                      int maxCount, float spacing);

// 2 x tips points about (cx, cy): for each tip the point half a step on, on
// the ellipse scaled by innerScale, then the point a whole step on, on the
// ellipse (rx, ry), the step being 360 / tips degrees.  Returns 2 x tips
// (0 for fewer than one tip).
int starPointsInEllipse(float cx, float cy, float rx, float ry, float innerScale, int tips,
                        TilePoint* out);

// Six triangles from the white centre (cx, cy) to the corners of the
// hexagon through (px, py) turned by startDegrees, the corners coloured red,
// yellow, green, cyan, blue and magenta.
void drawColorHex(float cx, float cy, float px, float py, int startDegrees);

// (x, y) turned about (cx, cy) by `degrees`.
void rotatePointAbout(float& x, float& y, float cx, float cy, float degrees);

// The angle A-C-B in degrees, snapped to multiples of 5 (0..180; from 2 up
// to but not including 7 gives 5).  0 when either arm has no length.
int angleFromThreePoints(const float centre[2], const float a[2], const float b[2]);
