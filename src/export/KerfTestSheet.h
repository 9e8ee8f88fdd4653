// The kerf test sheet: the key tile written several times, each outline
// offset by one trial kerf, with the offset printed beside it, so the user
// can cut them all and keep the kerf that fits.
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;
class CToolStack;

// values: outline offsets in inches (the screen passes 0, -0.004, -0.007).
// Each piece (its outline offset by value / k in "#0000ff", the art in
// "#ff0000") has the layout's size, so that the kerf it tests holds, and
// lies in rows from the page's top left corner, a quarter inch from the
// page's edges and from the next piece, with its value ("%0.5f") centred
// under it.  The page is max(W, 8) x max(H, 4) inches, wider (the pieces in
// one row) or higher where the pieces need it: never are they drawn
// smaller.  The room the pieces take with their margins (inches, width and
// height) goes to piecesInches when given: the material must be as large.
// Written through writeSvgFile; true when the file was written.
bool writeKerfTestSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                        const char* fileName, float layoutScale, float x0, float y0, float x1,
                        float y1, float materialWidth, float materialHeight, float strokeWidth,
                        const double* values, int count, float piecesInches[2] = nullptr);
