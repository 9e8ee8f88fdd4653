// G1G2G1G2: a quadrilateral with two pairs of opposite glide edges, 0 and 2
// and 1 and 3.  The key tile stays a rectangle with edges 0 and 2 across the
// main glide axis and edges 1 and 3 along it; its vertices are half-turn
// centres of the tiling.
#pragma once

#include "tile/heesch_base.h"

class CHeeschG1G2G1G2 : public CHeeschBase {
public:
    CHeeschG1G2G1G2();

    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void computeCopyTransforms() override;
};
