// GTGT: a quadrilateral whose edges 0 and 2 are a glide pair and whose edges
// 1 and 3 are a translation pair.  The key tile stays a parallelogram whose
// glide edges run across the main glide axis; every other row of the tiling
// is mirrored.
#pragma once

#include "tile/heesch_base.h"

class CHeeschGTGT : public CHeeschBase {
public:
    CHeeschGTGT();

    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void computeCopyTransforms() override;
    int getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) override;
};
