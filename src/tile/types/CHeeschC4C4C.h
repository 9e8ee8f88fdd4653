// C4C4C: a right isosceles triangle.  Edges 1 and 2 turn by a quarter about
// the right-angle vertex 2; edge 0, the hypotenuse, is centrally symmetric.
// One block is the eight copies about vertex 1.
#pragma once

#include "tile/heesch_base.h"

class CHeeschC4C4C : public CHeeschBase {
public:
    CHeeschC4C4C();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    // Vertex 1, the centre of the eight-copy block.
    void getTileCenter(TilePoint& centre) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    // While the generic test flag is set, four colours pair the copies
    // (0, 1, 0, 1, 2, 3, 2, 3); otherwise the base rule.
    bool setNumberColors(int n) override;
};
