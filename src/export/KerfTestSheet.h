// The kerf test sheet: the key tile written several times, each outline
// offset by one trial kerf, with the offset printed beside it, so the user
// can cut them all and keep the kerf that fits.
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;
class CToolStack;

// values: outline offsets in inches (the screen passes 0, -0.004, -0.007).
// Each piece (its outline offset by value / k in "#0000ff", the art in
// "#ff0000", its value in "%0.5f" at its centre) lies a quarter inch right
// of the one before and half an inch lower, so none overlaps another; the
// page is max(W, 8) x max(H, 4) inches, widened when the pieces need it.
// Written through writeSvgFile; true when the file was written.
bool writeKerfTestSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                        const char* fileName, float layoutScale, float x0, float y0, float x1,
                        float y1, float materialWidth, float materialHeight, float strokeWidth,
                        const double* values, int count);
