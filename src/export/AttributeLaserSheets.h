// The attribute laser sheets: the per-copy attribute table decides which
// copies get their outline and art, their outline only, or their art only.
// With morph lists the morphed pieces are cut; without them the plain
// tessellation, each cut copy optionally marked with a centre circle.
// Stroke widths are given in points (1/72 inch).  The page is max(W, 4) x
// max(H, 4) inches, without the fit comment.  Both are written through
// writeSvgFile; true when the file was written.
#pragma once

#include "geometry/TilePoint.h"

class CDrawTool;
class CHeeschBase;
class CInverseRepeater;
class CMorphEdgeLists;
class CTessAttributeTable;
class CToolStack;

// Points to SVG units (500 per inch).
float attributeSheetStrokeUnits(float points);

// piecesFlag 1: every morphed edge once in black, the art of the copies of
// attribute 1 (and of the second drawing); otherwise each morphed piece by
// its own closed outline with its art through the recorded copy matrix, and
// the patch's exterior in magenta.  Then the art-only copies and the border
// tools.
bool writeAttributeLaserSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                              const char* fileName, float layoutScale, float x0, float y0,
                              float x1, float y1, float materialWidth, float materialHeight,
                              float strokePoints, CToolStack* borderTools,
                              CTessAttributeTable* attributes, int piecesFlag,
                              CMorphEdgeLists* morphEdges, const CInverseRepeater* copyRecord,
                              CHeeschBase* secondTile, CToolStack* secondDrawing,
                              CTessAttributeTable* secondAttributes);

// piecesFlag not 0: the art of the copies of attribute 1, a green centre
// circle in each (when given), every cut edge once in blue; 0: every cut
// copy by its own closed outline with its art, and the patch's exterior
// chains in magenta.  Then the art-only copies and the border tools.
bool writeTileAttributeLaserSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile,
                                  CToolStack* drawing, const char* fileName, float layoutScale,
                                  float x0, float y0, float x1, float y1, float materialWidth,
                                  float materialHeight, float strokePoints,
                                  CToolStack* borderTools, CTessAttributeTable* attributes,
                                  int piecesFlag, CDrawTool* centreCircle);
