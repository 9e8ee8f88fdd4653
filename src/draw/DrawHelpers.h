// The immediate-mode drawing and text helpers in one include: shapes and
// fills, discs and arcs, arrows and sectors, bitmap and stroke text,
// matrix boxes and edge-list drawing.  All draw in the current world
// coordinates; those that set a colour leave the current colour black
// (the others draw in the current colour), all leave the line width 1, and
// stipple and blending are on only around the drawing that needs them.
#pragma once

#include "draw/DrawArrows.h"
#include "draw/DrawDiscs.h"
#include "draw/DrawShapes.h"
#include "draw/EdgeListDrawing.h"
#include "draw/MatrixDrawing.h"
#include "draw/TextHelpers.h"
