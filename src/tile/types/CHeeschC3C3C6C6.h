// C3C3C6C6: a kite with 120 degrees at vertex 1 and 60 degrees at vertex 3;
// edges 0 and 1 turn by 120 degrees about vertex 1, edges 2 and 3 by 60
// degrees about vertex 3.  One block is the rosette of six copies about
// vertex 3.
#pragma once

#include "tile/types/CHeeschC3C3C3C3.h"

class CHeeschC3C3C6C6 : public CHeeschC3C3C3C3 {
public:
    CHeeschC3C3C6C6();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    // Vertex 3, the centre of the six-copy rosette.
    void getTileCenter(TilePoint& centre) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
};
