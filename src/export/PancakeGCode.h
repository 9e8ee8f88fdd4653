// G-code for a pancake printer: a pump-driven nozzle squeezes batter onto a
// griddle while two axes move it.  Everything printed is a polyline: the
// tile edges of a laid-out tessellation, the art strokes, the inset outline
// of a tile-shaped pancake.  M106 / M107 switch the pump, G00 moves, G4
// dwells (milliseconds); coordinates are millimetres with one decimal, in
// the C locale.
//
// The printer's drawing frame is X 40..485, Y 0..210; a material of W by H
// millimetres (given in centimetres, truncated to whole millimetres) is
// stretched onto it with its top edge on Y = 0.  Only the nozzle clear (at
// X 30) and the homing lie outside.
#pragma once

#include <cstdio>

#include "geometry/TilePoint.h"

class CEdgeLists;
class CHeeschBase;
class CTessAttributeTable;
class CToolStack;

// The printer's drawing frame, millimetres.
const float kGCodeFrameLeft = 40.0f;
const float kGCodeFrameRight = 485.0f;
const float kGCodeFrameTop = 0.0f;
const float kGCodeFrameBottom = 210.0f;

// The fixed start block: millimetres, pump off, home, speed.
void writeGCodeHeader(FILE* file);
// The fixed 70 mm test line at X = 30 that clears the nozzle.
void writeNozzleClear(FILE* file);

// Every edge of the lists through m (tile units to printer millimetres):
// an edge whose box is at most 0.02 tile units wide and high is a dot; an
// edge starting exactly where the one before ended continues it without a
// new start block; the pump stops one point before an edge's end; edges
// without points are skipped.  Ends with the pump off and the move count.
void writeEdgeListsGCode(FILE* file, const CEdgeLists& edges, const Matrix3x3 m);

// A whole tessellation fitted uniformly and centred onto the material
// rectangle (corners in either order) and stretched onto the frame.  With
// an attribute table (tile required): the exterior and interior tile edges
// of the copies of attribute 1 or 2 (from `edges` when given, read only),
// then the art of every copy of attribute 1.  Without one: the drawing's
// strokes alone.  The text is built first; when a drawing move would leave
// the frame, the material is under 1 mm or the fit is degenerate, nothing
// is written and the answer is false.
bool writeTessellationGCode(CHeeschBase* tile, CToolStack* tools, FILE* file,
                            const Matrix3x3 layout, float scale, float xmin, float ymin, float xmax,
                            float ymax, float widthCm, float heightCm,
                            CTessAttributeTable* attributes, CEdgeLists* edges);

// One pancake per copy matrix (tile to layout units): the tile's display
// outline inset by 2 mm, then the art strokes.  The material rectangle is
// stretched onto the material in x and y separately.  Refused (nothing
// written, false) as writeTessellationGCode is.
bool writePancakeLayoutGCode(CHeeschBase* tile, CToolStack* tools, FILE* file,
                             const Matrix3x3* copies, int count, float scale, float xmin,
                             float ymin, float xmax, float ymax, float widthCm, float heightCm);
