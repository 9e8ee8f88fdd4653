// CC3C3C6C6: a pentagon whose edges 0 and 1 turn by 120 degrees about
// vertex 1, edges 2 and 3 by 60 degrees about vertex 3, and whose edge 4 is
// centrally symmetric.  A block is the rosette of six copies about vertex 3
// (one or six colours) or three rosettes about vertex 1 (three colours).
#pragma once

#include "tile/types/CHeeschC3C3C6C6.h"

class CHeeschCC3C3C6C6 : public CHeeschC3C3C6C6 {
public:
    CHeeschCC3C3C6C6();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    // 1 and 6 colours use blocks of 6 copies, 3 colours blocks of 18.
    bool setNumberColors(int n) override;
};
