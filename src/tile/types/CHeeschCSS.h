// C*C*C*C*: a rhombus that is mirror-symmetric in both diagonals, V0V2 along
// the main glide axis direction and V1V3 across it.  All four edges are
// centrally symmetric as in CCCC; only edge 0 is shaped by the user: edge 3
// is its mirror image in V0V2, edge 1 its mirror image in V1V3 and edge 2 the
// mirror image of edge 1 in V0V2.  Copies and the repeat cell are those of
// CCCC.
#pragma once

#include "tile/types/CHeeschCCCC.h"

class CHeeschCSS : public CHeeschCCCC {
public:
    CHeeschCSS();

    void getSecondMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2) override;
    void updateTile() override;
    // The quarter of the tile that the two mirror lines cut off around edge 0.
    void getHalfTileBounds(int copy, float rect[4]) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void getInverseEdgeTransform(Matrix3x3 out, int edge, int point, int canonicalEdge,
                                 int canonicalPoint) override;
    void applySpecialEdges(CTileGeometry& tile) override;
};
