// CCCC: a quadrilateral whose four edges are each centrally symmetric about
// their own centre point.  Any quadrilateral is a CCCC tile; the copies of a
// block are the half turns about the centres of edges 1 and 2 and a
// translation.
#pragma once

#include "tile/heesch_base.h"

class CHeeschCCCC : public CHeeschBase {
public:
    CHeeschCCCC();

    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void computeCopyTransforms() override;
    bool getRepeatParallelogram(TilePoint corners[4]) override;
};
