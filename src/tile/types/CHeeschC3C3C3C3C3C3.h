// C3C3C3C3C3C3: a hexagon whose six edges form three pairs of 120-degree
// turns, about vertices 1, 3 and 5.  One block is three copies: the key
// tile, its turn about vertex 1 and a turn about vertex 3.
#pragma once

#include "tile/types/CHeeschC3C3C3C3.h"

class CHeeschC3C3C3C3C3C3 : public CHeeschC3C3C3C3 {
public:
    CHeeschC3C3C3C3C3C3();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
};
