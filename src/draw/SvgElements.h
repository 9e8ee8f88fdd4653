// SVG element writers shared by the paint tools and the sheet writers.  They
// write elements only, never the document around them, into an open file.
// Points go through the first two rows of the matrix (x' = m0 x + m1 y + m2,
// y' = m3 x + m4 y + m5); no writer flips y by itself.  Numbers go through
// the C-locale formatter.
#pragma once

#include <cstdio>
#include <vector>

#include "geometry/TilePoint.h"

// The point mapped through the matrix's first two rows.
TilePoint mapSvgPoint(const Matrix3x3 m, float x, float y);

// "<polyline fill="none" stroke=... stroke-width=... points="", each point
// as " x, y " with two decimals, the first point again when closed, then
// "" />".  Nothing for no points.
void writeSvgPolyline(FILE* file, const TilePoint* points, int count, const Matrix3x3 m,
                      const char* stroke, float width, bool closed);
// The same with the width written with `widthDecimals` decimals (the edge
// list writers use three).
void writeSvgPolylineElement(FILE* file, const TilePoint* points, int count, const Matrix3x3 m,
                             const char* stroke, float width, int widthDecimals, bool closed);

// One ellipse element with the centre (cx, cy) mapped through the matrix
// and the radii given (already in SVG units), the fill text ("none",
// "black") and the stroke.
void writeSvgEllipse(FILE* file, float cx, float cy, float rx, float ry, const char* fill,
                     const char* stroke, float width);

// "#RRGGBB" of an RGB colour, upper-case hex: each part held to 0..1, times
// 255, plus 0.5, truncated.  (1, 0.5, 0) gives "#FF8000".
void colorToHexString(const float rgb[3], char out[8]);
// The paint tools' name for the same.
inline void svgHexColour(const float rgb[3], char out[8]) { colorToHexString(rgb, out); }

// "<path d="M", each point as " x, y ", " z" and the fill, stroke and
// width (three decimals).  Nothing for no points: "M  z" is no path.
void writeSvgPath(FILE* file, const TilePoint* points, int count, const Matrix3x3 m,
                  const char* stroke, float width, const char* fill);

// One filled path of closed loops (" M x,y  L x,y ... z" each, two
// decimals, a line per loop), filled by parity so that a loop inside
// another is a hole; its border stroked in the fill colour `edgeWidth`
// wide (three decimals; no stroke for 0), which grows the fill by half
// that.  Nothing for no loop of three points.
void writeSvgFilledLoops(FILE* file, const std::vector<std::vector<TilePoint>>& loops,
                         const Matrix3x3 m, const char* fill, float edgeWidth);

// The paint tools' ellipse: as writeSvgEllipse with two decimals; the
// radii are written as their absolute values.
void writeSvgToolEllipse(FILE* file, float cx, float cy, float rx, float ry, const char* fill,
                         const char* stroke, float width);

// A rect element from the corner (x, y) (already mapped) and the mapped
// sizes w, h.  A negative size (a matrix that flips an axis) is made
// positive and the corner moved to the rectangle's smaller x and y, since
// SVG refuses negative sizes.
void writeSvgRect(FILE* file, float x, float y, float w, float h, const char* fill,
                  const char* stroke, float width);
