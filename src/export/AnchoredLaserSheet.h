// The anchored laser sheet: with morph edge lists every morphed piece cut on
// its own with a guide circle at its centre, and the patch's outline; without
// them the plain patch's outline with the shared edges, edge chords and
// lattice cells engraved.  Both add, beside the material, a copy of the
// tessellation (and of the second one) and a key-tile sample, and the
// caption and the border tools.
#pragma once

#include <cstdio>

#include "geometry/TilePoint.h"

class CHeeschBase;
class CMorphEdgeLists;
class CTessAttributeTable;
class CToolStack;

// A filled green circle of the radius (in the points' units) centred on the
// area centroid of the closed polygon, through m.  Nothing for fewer than
// three points.
void writeCentroidCircleSvg(FILE* file, float radius, const TilePoint* points, int count,
                            const Matrix3x3 m);

// The kerf the dovetailed border's cut paths are grown by, in inches.
const float kDovetailCutKerfInches = 0.004f;

// Each border tool in its own group through the material fit in "#00ffff";
// when the first is a dovetailed rectangle and cutOffset is not 0, its three
// cut paths in "#0000ff", each with its outline grown by cutOffset (world
// units) in "#ff00ff" and kept to the material rectangle (x0, y0, x1, y1,
// world units): a kerf beyond the material's edge cuts nothing.
void writeBorderToolGroups(FILE* file, CToolStack* tools, const Matrix3x3 fit, float width,
                           float cutOffset, const float materialRect[4]);

// The tessellation again, the sheet moved by (dx, dy) units (beside the
// material).  With a table: every copy of attribute 1 or 2 as the display
// outline grown by `grow` (at most maxPoints points) in "#0000ff", the art
// of attribute-1 copies (duplicates removed and joined at `tidy` when it is
// above 0).  Without one: every copy's outline grown by the kerf with its
// paint tools.
void writeLaserSheetSideCopy(FILE* file, CHeeschBase* tile, CToolStack* drawing,
                             CTessAttributeTable* attributes, const Matrix3x3 sheet, float dx,
                             float dy, float width, float grow, int maxPoints, float tidy, float kerf);

// Page at least max(W, 8) x max(H, 4) inches, wider and higher where what
// stands beside the material needs it: the tessellation's copy (with the
// second tessellation's) and the key tile's sample, a quarter inch apart
// (layBesideMaterial).  A lone tool of the drawing outside
// the polyline family has no render points to grow and is skipped.  Written
// through writeSvgFile; true when the file was written.
bool writeAnchoredLaserSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                             const char* fileName, float layoutScale, float x0, float y0, float x1,
                             float y1, float materialWidth, float materialHeight,
                             float strokeWidth, CToolStack* borderTools, const char* caption,
                             CTessAttributeTable* attributes, CMorphEdgeLists* morphEdges,
                             CHeeschBase* secondTile, CToolStack* secondDrawing,
                             CTessAttributeTable* secondAttributes,
                             const Matrix3x3 secondPlacement);
