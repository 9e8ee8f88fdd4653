// A drawing (a stack of paint tools) as a two-panel millimetre page, and
// the pancake screen's export of its drawing as that page and as printer
// G-code beside it.
#pragma once

#include <cstdio>
#include <string>

#include "geometry/TilePoint.h"

class CHeeschBase;
class CToolStack;

// The millimetre page of widthCm x twice heightCm (each truncated to whole
// millimetres) with two panels one above the other, each a caption and the
// drawing fitted from the world rectangle (corners in either order, after
// `view`) into a panel.  The drawing may be null.  A world rectangle or a
// page without width or height would need an infinite scale: then nothing
// is written and the answer is false.
bool writeTileOutlineSvg(CToolStack* drawing, FILE* file, const Matrix3x3 view, float x0, float y0,
                         float x1, float y1, float widthCm, float heightCm);

// The pancake griddle in centimetres.
const float kPancakeGriddleWidthCm = 44.0f;
const float kPancakeGriddleHeightCm = 22.5f;

// Writes the drawing, fitted from the griddle rectangle (x0, y0, x1, y1),
// to `svgPath` and as G-code to the same name with the extension "txt".
// An existing G-code file (".txt" is also the extension of design files)
// is replaced only when the user says so.  Each failure is said in a
// message box: a file that cannot be written, a stroke off the griddle (no
// G-code file then).  Answers how many of the two files were written.
int exportPancakeDrawing(CToolStack* drawing, float x0, float y0, float x1, float y1,
                         const std::string& svgPath);

// The page of the full-window screens' "Export Tile As SVG...": the key
// tile's outline and the drawing over it, fitted (y upwards) into a square
// millimetre page with a margin.  False, and nothing written, for no tile
// or a tile without size.
bool writeTileSvgPage(CHeeschBase* tile, CToolStack* drawing, FILE* file);
// Asks for the SVG name and writes the page; a failure is said in a
// message box.  False on Cancel or failure.
bool exportTileSvgPage(CHeeschBase* tile, CToolStack* drawing);
