// MGGMGG: a hexagon that is mirror-symmetric in the line through the
// midpoints of edges 0 and 3, which runs along the main glide axis.  Edges 0
// and 3 are a translation pair as in TG1G1TG2G2 and each is symmetric in
// itself; edges 1 and 2 are a glide pair and edges 5 and 4 their mirror
// images.  Vertices 0, 1, 3 and 4 stay a rectangle and the glide apexes V2 and
// V5 mirror images of each other.  Copies, lattice, colours, growth order and
// glide axes are those of TG1G1TG2G2.
#pragma once

#include "tile/types/CHeeschTG1G1TG2G2.h"

class CHeeschMGGMGG : public CHeeschTG1G1TG2G2 {
public:
    CHeeschMGGMGG();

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
};
