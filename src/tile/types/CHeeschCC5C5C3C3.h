// CC5C5C3C3: a pentagon whose edge 1 is edge 0 turned by 72 degrees about
// vertex 1, whose edges 2 and 3 turn by 120 degrees about vertex 3 and whose
// edge 4 is centrally symmetric.  Five-fold turns do not tile the plane; no
// type code creates this class, and it places no copies.
#pragma once

#include "tile/types/CHeeschC3C3C3C3.h"

class CHeeschCC5C5C3C3 : public CHeeschC3C3C3C3 {
public:
    CHeeschCC5C5C3C3();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    void updateTile() override;
    void afterUpdate() override;
    void constrainVertices() override;
    // Edges 0, 1 and 3 only, unless any vertex may be dragged.
    bool canEditEdge(int edge) override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;

    // Edge 1 of the record from edge 0 by the 72-degree turn about vertex 1.
    void deriveC5Edge(CTileGeometry& tile, int src, int dst);
};
