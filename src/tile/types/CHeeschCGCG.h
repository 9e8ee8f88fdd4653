// CGCG: a quadrilateral whose opposite edges 0 and 2 are a glide pair and
// whose edges 1 and 3 are each centrally symmetric.  The chord of edge 2 is
// the chord of edge 0 mirrored across the main glide axis.
#pragma once

#include "tile/heesch_base.h"

class CHeeschCGCG : public CHeeschBase {
public:
    CHeeschCGCG();

    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void computeCopyTransforms() override;
    int getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) override;
    // Puts the key tile back on the default square.
    virtual void resetDefaultShape();
};
