// TG1G2TG2G1: a hexagon with a translation pair (edges 0 and 3) and two glide
// pairs whose edges face each other, 1 and 5 and 2 and 4.  The glide axes run
// along the main glide axis and the translation between the T edges runs
// across it.  One block holds six copies.
#pragma once

#include "tile/heesch_base.h"

class CHeeschTG1G2TG2G1 : public CHeeschBase {
public:
    CHeeschTG1G2TG2G1();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    bool setNumberColors(int n) override;
    int getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) override;
    bool getRepeatParallelogram(TilePoint corners[4]) override;
};
