// GGC: an isosceles triangle whose equal edges 0 and 1 are a glide pair
// meeting at vertex 1; edge 2, the base, lies along the glide axis direction
// and is centrally symmetric.  One block is four copies.
#pragma once

#include "tile/heesch_base.h"

class CHeeschGGC : public CHeeschBase {
public:
    CHeeschGGC();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    // The axis of the glide pair, offset by the part of V1 - V0 across it,
    // and a second axis across the first, a quarter of the way up edge 2.
    int getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) override;
};
