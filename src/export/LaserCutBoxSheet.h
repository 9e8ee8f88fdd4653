// One face of the finger-jointed box as a laser sheet: the tessellation's
// patch outline and its kerf copy placed to cover the face, every copy's
// outline with its art one face width to the right, the title in strokes
// and the face's own cutting lines.
#pragma once

#include <cstdio>

#include "export/LaserCutBox.h"

class CHeeschBase;
class CToolStack;

// Writes the sheet to `path` (through a temporary file; a failure is said
// in a message box and answers false).  `rect` is the world rectangle to
// place (x0, y0, x1, y1), or null for the sheet's own size from the origin.
// With `flip` everything is mirrored about the face centre.  Kerf in
// inches.
bool writeLaserCutSvg(const CLaserCutBox& box, const char* path, CHeeschBase* tile,
                      CToolStack* drawing, const float* rect, int face, const char* title,
                      bool greenArt, bool flip, float kerf);

// The title in Hershey strokes across the top of the face (smaller on the
// lid, lower on the floor).
void writeBoxFaceTitle(FILE* file, const CLaserCutBox& box, const Matrix3x3 m, const char* stroke,
                       float width, int face, const char* text);

// "Write Laser Cutter File...": asks for a name, builds the 3.75-inch box
// of 0.16-inch material and writes the sheet of `face` as the name less its
// extension + "_003.svg"; for the lid (face 4) also a mirrored sheet with
// green art, "_flipped.svg".  The title is the tile's.  False on Cancel or
// when a sheet could not be written (said in a message box).
bool exportLaserBoxSvg(CHeeschBase* tile, CToolStack* drawing, const float* rect, int face);
