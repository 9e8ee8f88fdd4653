// C4*C4C4*C4: a square that is mirror-symmetric in its diagonal V0V2.  Edges
// 0 and 1 turn into each other about vertex 1 as in C4C4C4C4; edges 3 and 2
// are the mirror images of edges 0 and 1 in the diagonal, which the vertex
// rule keeps along the main glide axis direction.  Copies, colours and
// lattice are those of C4C4C4C4.
#pragma once

#include "tile/types/CHeeschC4C4C4C4.h"

class CHeeschC4C4S : public CHeeschC4C4C4C4 {
public:
    CHeeschC4C4S();

    void updateTile() override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void applySpecialEdges(CTileGeometry& tile) override;
};
