// What the laser sheets, the screens and the design screen share besides
// the copy walk: the repeater that writes each copy's kerf-offset outline
// with the paint tools' paths, the screens' lattice grid and block outlines,
// the design screen's offset-outline preview, the inset outline, and two
// plain line primitives.
//
// The drawings are OpenGL immediate mode in the current model-view.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "geometry/TilePoint.h"
#include "tile/CTileRepeater.h"

class CToolStack;
struct CTileGeometry;

// Writes, for every copy the walk visits, "<g>", the tile geometry's
// outline offset by `offset` (world units) through the copy's matrix in the
// colour text (kept to 19 characters), every tool of the drawing in stack
// order ("#ff0000", blue tools "#0000ff"), and "</g>".  The file, the
// geometry and the drawing are borrowed.
class CKerfTilePaintToolsRepeater : public CTileRepeater {
public:
    CKerfTilePaintToolsRepeater(FILE* file, const CTileGeometry* tileGeometry,
                                const char* colourText, float width, float offset,
                                CToolStack* drawing);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

private:
    FILE* m_file;
    const CTileGeometry* m_tileGeometry;
    std::string m_colour;
    float m_width;
    float m_offset;
    CToolStack* m_drawing;
};

// GL_LINES: for i in -n..n and j in -m..m, the sides from
// P = origin + j A + i B to P + A and to P + B; the cell i = j = 0 red, the
// others black.  Leaves the colour black.
void drawLatticeGrid(const TilePoint& origin, const TilePoint& A, const TilePoint& B, int n, int m);

// The outline of the translation block (the exterior of block 0's copies)
// as a red line loop of width 3 at every block whose copy 0 is shown; the
// colour is left black, the width 3.
void drawBlockOutlines(CHeeschBase* tile);

// The tile geometry's outline offset by distance as a red line loop and the
// geometry's own points as a black one, width 1.  Prints the offset's point
// count.  With the generic test flag on, the corner inset
// (insetTileOutlinePoints) stands for the round-joined offset.
void drawOffsetOutlinePreview(const CTileGeometry& tileGeometry, float distance);

// Every point of every edge in order, each corner moved by `distance`
// inward for a counter-clockwise outline (insetPolygon by -distance).  The output
// is sized to the input: no outline is cut short.  Answers the count.
int insetTileOutlinePoints(const CTileGeometry& tileGeometry, float distance,
                           std::vector<TilePoint>& out);

// One GL_LINES segment in black, or in white.
void drawBlackLine(float x0, float y0, float x1, float y1);
void drawWhiteLine(float x0, float y0, float x1, float y1);
