// G1G2G1G2C: a pentagon with two glide pairs, edges 0 and 2 (reflection
// across the main glide axis) and edges 1 and 3 (across the perpendicular
// axis), and a centrally symmetric edge 4.  Vertices 1 and 3 are half-turn
// centres of the tiling.  One block holds twelve copies.
#pragma once

#include "tile/heesch_base.h"

class CHeeschG1G2G1G2C : public CHeeschBase {
public:
    CHeeschG1G2G1G2C();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    bool setNumberColors(int n) override;
    int getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) override;
};
