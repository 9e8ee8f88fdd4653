// Shared fixture of the polyline tests: a key tile whose display outline is
// the square 0.25..0.75, whose corners and crossings are exact in binary.
#pragma once

#include "tile/heesch_base.h"

namespace polyline_tests {

inline void makeSquareTile(CHeeschBase& tile) {
    const TilePoint square[4] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
    for (CTileGeometry* g : {&tile.m_masterTile, &tile.m_displayTile}) {
        g->numberEdges = 4;
        for (int i = 0; i < 4; i++) {
            g->edges[i][0] = square[i];
            g->edgePointCount[i] = 1;
        }
    }
}

}  // namespace polyline_tests
