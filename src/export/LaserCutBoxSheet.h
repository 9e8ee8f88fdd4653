// One face of the finger-jointed box as a laser sheet: the tessellation's
// patch (its copies that lie whole on the face) as an outline and its kerf
// copy, every copy of the patch with its art beside the face, the title in
// strokes and the face's own cutting lines.
#pragma once

#include <cstdio>
#include <vector>

#include "export/LaserCutBox.h"

class CHeeschBase;
class CToolStack;

// What the sheet cuts on the face, in world units: the outline of each
// group of the patch's copies that meet along edges, and each one's kerf
// copy; `place` takes world units to the box's inches.
struct BoxFacePatch {
    Matrix3x3 place;
    std::vector<std::vector<TilePoint>> outlines;
    std::vector<std::vector<TilePoint>> kerfCopies;
};

// The placement of `rect` (as writeLaserCutSvg takes it) on the face, and
// with a tile the patch: the tile's shown copies become those that lie
// whole inside the face's outline (never in the notches of its finger
// joints), so far inside that the kerf copy stays on the face too, less
// those covering a slot that the patch's outline or kerf copy would
// otherwise run through.  False when the rectangle has no area.
bool boxFacePatch(const CLaserCutBox& box, CHeeschBase* tile, CToolStack* drawing,
                  const float* rect, int face, float kerf, BoxFacePatch& out);

// Writes the sheet to `path` (through a temporary file; a failure is said
// in a message box and answers false).  `rect` is the world rectangle to
// place (x0, y0, x1, y1), or null for the sheet's own size from the origin,
// scaled to cover the face; the copies that lie whole on the face make the
// patch (the tile's visible copies are counted again for it).  The copies
// beside the face stand a quarter inch right of its outline, and the page
// (at least 1.6 face widths + 0.3 by the face's height + 0.3 inches) grows
// to hold them.  With `flip` everything is mirrored about the face centre.
// Kerf in inches.
bool writeLaserCutSvg(const CLaserCutBox& box, const char* path, CHeeschBase* tile,
                      CToolStack* drawing, const float* rect, int face, const char* title,
                      bool greenArt, bool flip, float kerf);

// The title in Hershey strokes across the top of the face (smaller on the
// lid, lower on the floor).
void writeBoxFaceTitle(FILE* file, const CLaserCutBox& box, const Matrix3x3 m, const char* stroke,
                       float width, int face, const char* text);

// "Write Laser Cutter File...": asks for a name ("Write Laser Cutter
// File"), builds the 3.75-inch box of 0.16-inch material and writes the
// sheet of `face` under the name as typed (".svg" put on when it has no
// such extension); for the lid (face 4) also a mirrored sheet with green
// art, the name less its extension + "_flipped.svg".  The title is the tile's.  False on Cancel or
// when a sheet could not be written (said in a message box).
bool exportLaserBoxSvg(CHeeschBase* tile, CToolStack* drawing, const float* rect, int face);
