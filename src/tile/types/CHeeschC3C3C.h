// C3C3C: an isosceles triangle with 120 degrees at vertex 1, whose edges 0
// and 1 turn by 120 degrees about vertex 1; edge 2 is centrally symmetric.
// One block is six copies: three about vertex 1, one turned about each of
// the other vertices and the half turn across edge 2.
#pragma once

#include "tile/types/CHeeschC3C3C3C3.h"

class CHeeschC3C3C : public CHeeschC3C3C3C3 {
public:
    CHeeschC3C3C();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    // Vertex 1, the three-fold centre.
    void getTileCenter(TilePoint& centre) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
};
