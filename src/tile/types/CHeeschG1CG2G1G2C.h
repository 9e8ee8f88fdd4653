// G1CG2G1G2C: a hexagon with two glide pairs, edges 0 and 3 (reflection
// across the main glide axis) and edges 2 and 4 (across the perpendicular
// axis), and two centrally symmetric edges (1 and 5).  One block holds
// twelve copies.
#pragma once

#include "tile/heesch_base.h"

class CHeeschG1CG2G1G2C : public CHeeschBase {
public:
    CHeeschG1CG2G1G2C();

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
