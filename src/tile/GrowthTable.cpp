/*
 * Inverts a growth table, from number to (block, copy), into the tile's map from (block, copy) to
 * number.
 */
#include "tile/GrowthTable.h"

#include "tile/heesch_base.h"

void applyGrowthTable(CHeeschBase& tile, const GrowthTable& table) {
    tile.resetMapBlockTile2Number();
    // 255 marks an entry without a number, so the last number given is 254.
    for (int n = 0; n < table.count && n < 255; n++) {
        const GrowthStep& s = table.steps[n];
        if (s.block < kNumTileBlocks && s.copy < kMaxTileCopies)
            tile.mapBlockTile2Number[s.block][s.copy] = (uint8_t)n;
    }
}
