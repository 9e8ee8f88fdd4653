// TTTTTT: a hexagon whose three pairs of opposite edges are related by
// translations.  One block holds three copies, one per colour class; the
// tile keeps a vertex order for the optional constraint solver.
#pragma once

#include "tile/heesch_base.h"

class CHeeschTTTTTT : public CHeeschBase {
public:
    CHeeschTTTTTT();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    bool getRepeatParallelogram(TilePoint corners[4]) override;
};
