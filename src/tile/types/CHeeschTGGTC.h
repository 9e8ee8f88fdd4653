// TGGTC: a pentagon with a translation pair (edges 0 and 3), a glide pair
// meeting at vertex 2 (edges 1 and 2) and a centrally symmetric edge 4.  It
// keeps the vertex rule and the glide axes of the hexagon TGGTCC it derives
// from; vertices 0 and 4 are half-turn centres of the tiling.  One block
// holds twelve copies.
#pragma once

#include <cstdint>

#include "tile/types/CHeeschTGGTCC.h"

class CHeeschTGGTC : public CHeeschTGGTCC {
public:
    CHeeschTGGTC();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    bool setNumberColors(int n) override;
    bool getRepeatParallelogram(TilePoint corners[4]) override;
    // A further slot of this class's table of operations; it does nothing.
    virtual void reservedPentagonHook(uint8_t a, int b, int c, int d, int e, int f, uint8_t g);
};
