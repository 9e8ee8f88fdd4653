// CCC: a triangle whose three edges are each centrally symmetric about their
// midpoints.  Any triangle is a CCC tile; the key tile and its half turn
// about the centre of edge 1 form a parallelogram that repeats by
// translation.
#pragma once

#include "tile/heesch_base.h"

class CHeeschCCC : public CHeeschBase {
public:
    CHeeschCCC();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    bool getRepeatParallelogram(TilePoint corners[4]) override;
};
