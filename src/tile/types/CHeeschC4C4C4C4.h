// C4C4C4C4: a square whose edges come in two pairs of quarter turns, edges 0
// and 1 about vertex 1 and edges 2 and 3 about vertex 3.  Vertices 0 and 2
// are half-turn centres of the tiling.  This is the tile the program starts
// with.
#pragma once

#include "tile/heesch_base.h"

class CHeeschC4C4C4C4 : public CHeeschBase {
public:
    CHeeschC4C4C4C4();

    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void computeCopyTransforms() override;
    bool setNumberColors(int n) override;
};
