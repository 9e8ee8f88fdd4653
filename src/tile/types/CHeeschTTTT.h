// TTTT: a quadrilateral whose two pairs of opposite edges are related by
// translations.  The key tile stays a parallelogram; one block is the tile
// and its three neighbours across edge 1, edge 2 and their common corner.
#pragma once

#include "tile/heesch_base.h"

class CHeeschTTTT : public CHeeschBase {
public:
    CHeeschTTTT();

    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void computeCopyTransforms() override;
    bool getRepeatParallelogram(TilePoint corners[4]) override;
};
