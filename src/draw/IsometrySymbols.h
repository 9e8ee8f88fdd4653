// Naming the isometry that carries three points onto three points, and the
// symbols that show an isometry in the plane: a shaded band along a
// translation, a shaded ring sector for a rotation and a twisting band over
// a dashed axis for a reflection or glide.  The drawings leave the colour
// black, the line width 1 and stipple off; degenerate input draws nothing.
#pragma once

#include "geometry/TilePoint.h"

// The isometry taking source[i] onto image[i] for the first three pairs.
// Answers the kind (0 translation, 1 reflection, 2 glide, 3 rotation) and
//   translation: second = the vector;
//   rotation:    point = the centre, angle = whole degrees, counter-clockwise
//                positive (y up);
//   reflection:  point and second = two points of the mirror line;
//   glide:       point and second = two points of the axis, second - point
//                being the glide vector.
// Fewer than three pairs assert and answer -1 with nothing written.  Prints a
// line when a turn of 0 degrees is taken as a translation and when the turn's
// centre cannot be found (it is then taken as a half turn).
int classifyIsometry(const TilePoint* source, const TilePoint* image, int nPts, TilePoint& point,
                     TilePoint& second, int& angle);

// A band of the given width from `start` along t x vector, light blue at the
// start shading to blue-grey.
void drawTranslationSymbol(const TilePoint& start, const TilePoint& vector, float width, float t);

// A ring of the given width through `start` about `centre`, swept over
// t x degrees in 5-degree segments, counter-clockwise (y up) when asked,
// shading from light blue to blue.
void drawRotationSymbol(const TilePoint& centre, const TilePoint& start, float width, int degrees,
                        bool counterClockwise, float t);

// The glide (or reflection) along the axis from `axisPoint` to `axisEnd`: the
// dashed axis from the foot of `start` and a band from `start` that turns
// over the axis and slides by t x (axisEnd - axisPoint).  `out`, when given,
// receives the band's matrix at t (the identity at 0).
void drawGlideSymbol(const TilePoint& axisPoint, const TilePoint& axisEnd, const TilePoint& start,
                     float width, float t, Matrix3x3 out);

// The rectangle of the plane (x0, y0, x1, y1) that each drawing above
// covers, its lines' widths left out, taken into `box` (unchanged when it
// draws nothing): the same vertices, drawn nowhere.
void addTranslationSymbolBounds(const TilePoint& start, const TilePoint& vector, float width, float t,
                                float box[4]);
void addRotationSymbolBounds(const TilePoint& centre, const TilePoint& start, float width, int degrees,
                             bool counterClockwise, float t, float box[4]);
void addGlideSymbolBounds(const TilePoint& axisPoint, const TilePoint& axisEnd, const TilePoint& start,
                          float width, float t, Matrix3x3 out, float box[4]);
