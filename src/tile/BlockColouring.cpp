/*
 * Switches a tile to another number of colours by writing the colour count, the copy count and one
 * colour per copy, then marking the geometry as changed.
 */
#include "tile/BlockColouring.h"

#include "tile/heesch_base.h"

bool setBlockColouring(CHeeschBase& tile, int n, int copies,
                       std::initializer_list<BlockColouring> colourings) {
    // The range test comes first because n indexes m_allowedColorCounts.
    if (n < 1 || n > 6 || tile.m_allowedColorCounts[n] != 1) return false;
    if (copies > kMaxTileCopies) copies = kMaxTileCopies;
    const int* table = nullptr;
    for (const BlockColouring& c : colourings)
        if (c.colours == n) table = c.copyColours;
    tile.m_numberColors = n;
    tile.m_numTilesNeeded = copies;
    // A null table means no colouring for n was listed.
    for (int i = 0; i < copies; i++) tile.m_copyColor[i] = table ? table[i] : 0;
    tile.m_bGeometryChanged = 1;
    return true;
}

bool setSixCopyHexagonColouring(CHeeschBase& tile, int n) {
    static const int three[6] = {0, 1, 0, 2, 1, 2};
    static const int six[6] = {0, 1, 2, 3, 4, 5};
    return setBlockColouring(tile, n, 6, {{3, three}, {6, six}});
}
