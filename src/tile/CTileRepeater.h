// The visitor of the tessellation walk.  The walk calls startRepeat once,
// repeatTile once per visible tile copy (block 0 copy 0, the key tile,
// first) and endRepeat once.  A repeater borrows what it points at and owns
// nothing.
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;

class CTileRepeater {
public:
    virtual ~CTileRepeater() {}

    virtual void startRepeat(CHeeschBase* tile) { (void)tile; }
    // copyMatrix places the copy: base matrix x block translation x the
    // copy's own transform.  block is 0..224 along the spiral of blocks,
    // copy 0..17 inside the block.
    virtual void repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                            CHeeschBase* tile) = 0;
    virtual void endRepeat(CHeeschBase* tile) { (void)tile; }
};
