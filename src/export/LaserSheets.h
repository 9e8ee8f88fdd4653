// The laser sheets: the layout of the laser-cut screen (the tessellation
// placed on a rectangle of sheet material) written as one SVG file for a
// laser cutter, cut lines, engraved art, caption and guides each in its own
// stroke colour.  This file holds what the sheets share (the sheet's
// matrices and kerf, the frame, the caption, the art edges) and the simple
// sheet.
//
// Units: the inch frame, 500 SVG units per inch; the material occupies
// [0, 500 W] x [0, 500 H] for material width W and height H (inches).
// Every sheet is written whole through writeSvgFile: a file that cannot be
// written (a missing folder, a full disk) gets a message box naming it and
// an old file is left as it was.
#pragma once

#include <array>
#include <cstdio>
#include <vector>

#include "geometry/TilePoint.h"

class CEdgeLists;
class CHeeschBase;
class CTessAttributeTable;
class CToolStack;

// The sheet's matrices and kerf for one layout.
struct LaserSheetLayout {
    Matrix3x3 fit;            // F: the material rectangle onto the material on the sheet
    Matrix3x3 sheet;          // S = F x layout matrix: tile space to SVG units
    float fitScale;           // F's scale
    float inchesPerTileUnit;  // k
    float kerf;               // d = 0.0025 inch in tile units
};

// Computes the layout; false when the material rectangle, the material or
// the scale leaves no finite, non-zero fit or kerf.
bool computeLaserSheetLayout(const Matrix3x3 layoutMatrix, float x0, float y0, float x1, float y1,
                             float materialWidth, float materialHeight, float layoutScale,
                             LaserSheetLayout& out);

// The Frame step: the inch frame of pageWidth x pageHeight inches titled
// "Laser Cut Tile Trial", then the fit comment unless fitScale is negative.
void writeLaserSheetFrame(FILE* file, float pageWidth, float pageHeight, float fitScale);

// The Caption step: nothing for a null caption; otherwise, between "<g>"
// and "</g>", the caption in the Hershey font (size 0.0018) in "#00ff00",
// centred on the material rectangle 0.03 below its edge at y1, through F.
void writeLaserSheetCaption(FILE* file, const char* caption, float x0, float x1, float y1,
                            const Matrix3x3 fit, float strokeWidth);

// The reflection in the tile's first mirror line; false for a tile without.
bool firstMirrorReflection(CHeeschBase* tile, Matrix3x3 out);

// Appends the drawing's paths (each tool's whole path as one edge) through
// the matrix, colour A, or colour B where a tool's rule says so; for a tile
// with mirror lines each tool again through matrix x the reflection in the
// first mirror line.
void gatherArtEdges(CHeeschBase* tile, CToolStack* drawing, const Matrix3x3 matrix,
                    CEdgeLists* edges, const float colourA[3], const float colourB[3]);

// The points the sheets write of the key tile, in tile space: its display
// outline and the art's edges (again mirrored for a tile with mirror lines).
std::vector<TilePoint> keyTileSheetPoints(CHeeschBase* tile, CToolStack* drawing);

// The box (x0, y0, x1, y1) the points take through m, grown by `grow` on
// every side; all 0 for no points.
std::array<float, 4> boxThrough(const std::vector<TilePoint>& points, const Matrix3x3 m, float grow);

// The box the points (tile space) take through every copy a sheet writes
// (attribute 1 or 2; every copy without a table) under the sheet matrix m,
// grown by `grow`; all 0 when no copy passes.
std::array<float, 4> copiesBox(CHeeschBase* tile, const std::vector<TilePoint>& points,
                               CTessAttributeTable* attributes, const Matrix3x3 m, float grow);

// What the boxes of the pieces beside the material are grown by, sheet
// units (0.01 inch): room for their strokes and kerfs.
const float kBesideBoxGrow = 5.0f;

// Pieces beside the material (a sheet's samples and its copy of the
// tessellation): their boxes (sheet units, as written without a shift) laid
// in a row right of the material (500 W units wide), a quarter inch from it
// and from each other, their tops a quarter inch below the page's top edge.
// Gives the shift of each box and the page (inches) that holds the material,
// at least minWidth x minHeight, and every box with a quarter inch to spare.
void layBesideMaterial(float materialWidth, float materialHeight, float minWidth, float minHeight,
                       const std::vector<std::array<float, 4>>& boxes,
                       std::vector<std::array<float, 2>>& shifts, float& pageWidth, float& pageHeight);

// The simple sheet: the art of every copy of attribute 1 or 3 (red, blue
// tools "#0000ff"), the display-tile edges of every copy of attribute 1 or
// 2 (shared edges "#ff00ff", the patch boundary "#00ffff"), two key-tile
// samples beside the material shrunk and grown by the kerf, the caption and
// the material border ("#ff6600").  Without a table every copy counts.  The
// page is at least max(W, 8) x max(H, 4) inches, and wider and higher where
// the samples, side by side a quarter inch right of the material and below
// the page's top edge, need it.  True when the file was written.
bool writeSimpleLaserSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                           const char* fileName, float x0, float y0, float x1, float y1,
                           float materialWidth, float materialHeight, float strokeWidth,
                           const char* caption, CTessAttributeTable* attributes, float layoutScale);
