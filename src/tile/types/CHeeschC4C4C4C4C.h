// C4C4C4C4C: a pentagon with two pairs of quarter-turn edges, edges 0 and 1
// about vertex 1 and edges 2 and 3 about vertex 3, and a centrally symmetric
// edge 4.  One block is the four turns about vertex 1.
#pragma once

#include <cstdint>

#include "tile/heesch_base.h"

class CHeeschC4C4C4C4C : public CHeeschBase {
public:
    CHeeschC4C4C4C4C();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    // The square with the four-fold centres V3 and V1 as opposite corners
    // and the centre of edge 4 as a third.
    bool getRepeatParallelogram(TilePoint corners[4]) override;

    // A further operation of this type's own, kept for callers that may
    // want it; it does nothing.
    virtual void reservedTypeHook(uint8_t a, int b, int c, int d, int e, int f, uint8_t g);
};
