// C6C6C: an equilateral triangle whose edges 0 and 1 turn by 60 degrees
// about vertex 1; edge 2 is centrally symmetric.  One block is the six
// copies about vertex 1.
#pragma once

#include "tile/types/CHeeschC3C3C3C3.h"

class CHeeschC6C6C : public CHeeschC3C3C3C3 {
public:
    CHeeschC6C6C();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    // Vertex 1, the centre of the six-copy block.
    void getTileCenter(TilePoint& centre) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
};
