// G1*G2G2*G1: a rhombus that is mirror-symmetric in its diagonal V3V1, which
// runs along the main glide axis.  Edges 0 and 3 are a glide pair as in
// G1G1G2G2; edges 1 and 2 are the mirror images of edges 0 and 3 in the
// diagonal.  Copies, lattice and glide axes are those of G1G1G2G2.
#pragma once

#include "tile/types/CHeeschG1G1G2G2.h"

class CHeeschGGS : public CHeeschG1G1G2G2 {
public:
    CHeeschGGS();

    void updateTile() override;
    void constrainVertices() override;
    bool canEditEdge(int edge) override;
    int getTileType() override;
    int getTypeFlag() override;
    void applySpecialEdges(CTileGeometry& tile) override;
};
