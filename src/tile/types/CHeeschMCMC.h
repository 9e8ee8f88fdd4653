// MCMC: a rectangle that is mirror-symmetric in the line through the
// midpoints of edges 0 and 2, which runs along the main glide axis.  Edges 0
// and 2 are a translation pair as in TCTC and each is symmetric in itself;
// edge 1 is centrally symmetric and edge 3 is its mirror image.  Copies are
// those of TCTC.
#pragma once

#include "tile/types/CHeeschTCTC.h"

class CHeeschMCMC : public CHeeschTCTC {
public:
    CHeeschMCMC();

    // The mirror line from the midpoint of V0V1 to that of V2V3, and V1.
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
};
