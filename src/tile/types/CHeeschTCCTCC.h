// TCCTCC: a hexagon with one translation pair (edges 0 and 3) and four
// centrally symmetric edges.  Vertices 2 and 5, which lie between half-turn
// edges only, are free.  One block holds six copies.
#pragma once

#include "tile/heesch_base.h"

class CHeeschTCCTCC : public CHeeschBase {
public:
    CHeeschTCCTCC();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    bool setNumberColors(int n) override;
    bool getRepeatParallelogram(TilePoint corners[4]) override;
};
