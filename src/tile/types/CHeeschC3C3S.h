// C3*C3C3*C3: a rhombus with 60 degrees at vertices 0 and 2 that is
// mirror-symmetric in its long diagonal V0V2.  Edges 0 and 1 turn into each
// other about vertex 1 as in C3C3C3C3; edges 3 and 2 are the mirror images of
// edges 0 and 1 in the diagonal, which the vertex rule keeps along the main
// glide axis direction.  Copies, lattice and growth order are those of
// C3C3C3C3.
#pragma once

#include "tile/types/CHeeschC3C3C3C3.h"

class CHeeschC3C3S : public CHeeschC3C3C3C3 {
public:
    CHeeschC3C3S();

    void updateTile() override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void applySpecialEdges(CTileGeometry& tile) override;
};
