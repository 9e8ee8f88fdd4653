// G1G1G2G2: a quadrilateral with two pairs of adjacent glide edges, edges 0
// and 3 meeting at vertex 0 and edges 1 and 2 meeting at vertex 2.  The
// diagonal from vertex 1 to vertex 3 runs along the main glide axis and
// vertices 0 and 2 lie on its perpendicular bisector, so the tile is a kite
// symmetric about that bisector in its vertices.
#pragma once

#include "tile/heesch_base.h"

class CHeeschG1G1G2G2 : public CHeeschBase {
public:
    CHeeschG1G1G2G2();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void computeCopyTransforms() override;
    void levelFirstEdge() override;
    int getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) override;
};
