// MCCMCC: a hexagon that is mirror-symmetric in the line through the
// midpoints of edges 0 and 3, which runs along the main glide axis.  Edges 0
// and 3 are a translation pair as in TCCTCC and each is symmetric in itself;
// edges 1 and 2 are centrally symmetric and edges 5 and 4 are their mirror
// images.  Vertices 0, 1, 3 and 4 stay a rectangle.  Copies, lattice, colours
// and growth order are those of TCCTCC.
#pragma once

#include "tile/types/CHeeschTCCTCC.h"

class CHeeschMCCMCC : public CHeeschTCCTCC {
public:
    CHeeschMCCMCC();

    // The mirror line from the midpoint of V0V1 to that of V3V4, and V1.
    void getMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2) override;
    bool getMirrorPartnerPoint(int edge, int index, int& outEdge, int& outIndex) override;
    void updateTile() override;
    void constrainVertices() override;
    bool isMirrorEdge(int edge) override;
    int getTileType() override;
    int getTypeFlag() override;
    void getInverseEdgeTransform(Matrix3x3 out, int edge, int point, int canonicalEdge,
                                 int canonicalPoint) override;
    bool getMirrorPartnerIndex(int edge, int index, int& outEdge, int& outIndex) override;
    // A cell of half a tile between the half-turn centres of edges 1, 2 and 4.
    bool getRepeatParallelogram(TilePoint corners[4]) override;
};
