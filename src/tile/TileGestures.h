// Edits made the way a person makes them, for the programs that shape
// tiles without a mouse (the data generator, the fuzz seed writer): a
// press, a drag in four steps and a release through the tile's own mouse
// handlers, each recorded in the tile's edit history.
#pragma once

#include "tile/heesch_base.h"

// The mean of the key tile's vertices.
inline TilePoint keyTileVertexCentroid(const CHeeschBase& tile) {
    const CTileGeometry& t = tile.m_masterTile;
    TilePoint c{0, 0};
    for (int e = 0; e < t.numberEdges; e++) {
        c.h += t.edges[e][0].h / t.numberEdges;
        c.v += t.edges[e][0].v / t.numberEdges;
    }
    return c;
}

// Click kinds as CHeeschBase::tileMouseDown takes them; the pick distance
// is the global hit_tolerance.
inline void dragGesture(CHeeschBase& tile, TilePoint from, TilePoint to, int kind,
                        bool allowWholeTile) {
    uint8_t result = 255;
    if (!tile.tileMouseDown(from.h, from.v, kind, result, allowWholeTile)) return;
    for (int k = 1; k <= 4; k++)
        tile.tileMouseDrag(from.h + (to.h - from.h) * k / 4, from.v + (to.v - from.v) * k / 4);
    tile.tileMouseUp();
    tile.finishUndoAnimation();
    tile.updateTile();
}
