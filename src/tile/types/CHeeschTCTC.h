// TCTC: a quadrilateral with one pair of translated edges (0 and 2) and two
// centrally symmetric edges (1 and 3).  The key tile stays a parallelogram,
// which keeps the chords of the translated edges equal and opposite.
#pragma once

#include "tile/heesch_base.h"

class CHeeschTCTC : public CHeeschBase {
public:
    CHeeschTCTC();

    void constrainVertices() override;
    int getTileType() override;
    int getTypeFlag() override;
    void computeCopyTransforms() override;
};
