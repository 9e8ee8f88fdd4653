// TCCTC: a pentagon with a translation pair (edges 0 and 3) and three
// centrally symmetric edges.  It keeps the vertex rule, the copies and the
// colourings of the hexagon TCCTCC it derives from; vertices 0 and 4 are
// half-turn centres of the tiling.  One block holds six copies.
#pragma once

#include "tile/types/CHeeschTCCTCC.h"

class CHeeschTCCTC : public CHeeschTCCTCC {
public:
    CHeeschTCCTC();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    bool getRepeatParallelogram(TilePoint corners[4]) override;
};
