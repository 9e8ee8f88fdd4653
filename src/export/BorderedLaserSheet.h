// The bordered laser sheet and its morph value companion.  The bordered
// sheet holds the border the screen shows, the morphed pieces (each cut
// once) and, given border points on the tessellation's outline, a border
// polygon closing the gap to the material's edge with two connector tabs
// shaped like half-size runs of the tile outline; beside the material a
// copy of the tessellation and a half-size sample of the key tile.  The morph value
// sheet shows every morphed edge with its morph parameter, the copies with
// their art and the border tools.  Both are written through writeSvgFile (a failed write says
// so and leaves the old file whole); true when the file was written.
#pragma once

#include <string>
#include <vector>

#include "geometry/TilePoint.h"

class CEdgeLists;
class CHeeschBase;
class CMorphEdgeLists;
class CTessAttributeTable;
class CToolStack;

// The border polygon of n border points (tile space; the last two are
// material corners, those before them lie on the tessellation's outline):
// P0, the edges between consecutive outline points (from the edge lists),
// the first tab on the segment Pn-3 -> Pn-2, the corners, the second tab on
// the way back to P0.  Without a tile: no tabs.  With fewer than three
// points (the two material corners alone) there is nothing to join: no
// polygon (0).  out is sized to what it holds; answers its count.
int buildBorderPolygon(CEdgeLists* edges, std::vector<TilePoint>& out, const TilePoint* border,
                       int n, CHeeschBase* tile);

// On the material: each border tool through the material fit in
// "#00ffff", as the screen shows it, the pieces of the morph edge lists in
// black, the art of attribute-3 copies and the caption.  Beside it, a
// quarter inch right of the material (layBesideMaterial), the copies (with
// a table those of attribute 1 or 2) grown by the kerf in "#0000ff" with
// their art, and, with border points, the key tile at half size.  The page
// is W x H inches, wider and higher where those need it.
bool writeBorderedLaserSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                             const char* fileName, float layoutScale, float x0, float y0, float x1,
                             float y1, float materialWidth, float materialHeight,
                             float strokeWidth, CToolStack* borderTools, const char* caption,
                             CTessAttributeTable* attributes, const TilePoint* borderPoints,
                             int borderCount, CMorphEdgeLists* morphEdges);

// Page W x H inches: morphed edges ("#0000ff", the first two-point one with
// a dovetail), each edge's morph parameter at its chord midpoint (neither
// without morph lists: no anchors were set), with a table the copies of
// attribute 1 or 2 with their art, the border tools.  False, and no file,
// without a tile.
bool writeMorphLabelSheet(const Matrix3x3 layoutMatrix, const char* fileName, float x0, float y0,
                          float x1, float y1, float materialWidth, float materialHeight,
                          float strokeWidth, CMorphEdgeLists* morphEdges, CHeeschBase* tile,
                          CToolStack* drawing, CTessAttributeTable* attributes,
                          CToolStack* borderTools);

// The morph value sheet's name: the chosen name with its last four
// characters (".svg") replaced by "_morph.svg".
std::string morphLabelSheetName(const std::string& fileName);
