// C3C3C3C3: a rhombus with angles of 120 degrees at vertices 1 and 3, whose
// edges come in two pairs of 120-degree turns: edges 0 and 1 about vertex 1,
// edges 2 and 3 about vertex 3.  One block is the three copies about vertex
// 1.  This class is also the parent of the other three-fold types, which
// keep its tile size rule.
#pragma once

#include "tile/heesch_base.h"

class CHeeschC3C3C3C3 : public CHeeschBase {
public:
    CHeeschC3C3C3C3();

    void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) override;
    // The largest width and height over the three copies about vertex 1.
    void getTileSize(float rect[4]) override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void buildSpiralOrder(int blocks) override;
    void computeCopyTransforms() override;

protected:
    // The rule of the isosceles triangles: two equal edges meet at vertex 1
    // at the given angle.  Vertex 2 follows vertex 0 unless vertex 2 itself
    // is dragged; the turn runs the other way when the winding flag is set.
    void keepApexAngle(int degrees);
    // Lattice vectors read off copy 2 (C3C3C and CC5C5C3C3): the first from
    // V0 to V0 of copy 2, the second from V0 to V2.
    void getLatticeFromCopy2(float& t1h, float& t1v, float& t2h, float& t2v);
};
