// C*CC*C: a kite that is mirror-symmetric in its diagonal V0V2.  All four
// edges are centrally symmetric as in CCCC; edges 3 and 2 are the mirror
// images of edges 0 and 1 in the diagonal, which the vertex rule keeps along
// the main glide axis direction.  Copies and the repeat cell are those of
// CCCC, computed from the half turns before the mirror derivation replaces
// the transforms of the mirrored edges.
#pragma once

#include "tile/types/CHeeschCCCC.h"

class CHeeschCCS : public CHeeschCCCC {
public:
    CHeeschCCS();

    void updateTile() override;
    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void getInverseEdgeTransform(Matrix3x3 out, int edge, int point, int canonicalEdge,
                                 int canonicalPoint) override;
    bool getMirrorPartnerIndex(int edge, int index, int& outEdge, int& outIndex) override;
    void applySpecialEdges(CTileGeometry& tile) override;
};
