// GGCC: a quadrilateral whose edges 0 and 1 are a glide pair meeting at
// vertex 1 and whose edges 2 and 3 are each centrally symmetric.  The
// diagonal from vertex 0 to vertex 2 runs along the main glide axis and
// vertex 1 lies on its perpendicular bisector; vertex 3 is free.
#pragma once

#include "tile/heesch_base.h"

class CHeeschGGCC : public CHeeschBase {
public:
    CHeeschGGCC();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;
    void levelFirstEdge() override;
    int getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) override;
    bool getRepeatParallelogram(TilePoint corners[4]) override;
};
