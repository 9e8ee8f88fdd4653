// TGGTCC: a hexagon with a translation pair (edges 0 and 3), a glide pair
// meeting at vertex 2 (edges 1 and 2) and two centrally symmetric edges (4
// and 5).  The chord of edge 2 is that of edge 1 mirrored across the main
// glide axis.  One block holds twelve copies.
#pragma once

#include "tile/heesch_base.h"

class CHeeschTGGTCC : public CHeeschBase {
public:
    CHeeschTGGTCC();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    bool setNumberColors(int n) override;
    int getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) override;
};
