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
