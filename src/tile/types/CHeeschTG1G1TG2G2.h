// TG1G1TG2G2: a hexagon with a translation pair (edges 0 and 3) and two glide
// pairs whose edges meet, 1 and 2 at vertex 2 and 4 and 5 at vertex 5.  Both
// glide axes and the translation between the T edges run along the main
// glide axis.  One block holds six copies.
#pragma once

#include "tile/heesch_base.h"

class CHeeschTG1G1TG2G2 : public CHeeschBase {
public:
    CHeeschTG1G1TG2G2();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    bool setNumberColors(int n) override;
    int getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) override;
};
