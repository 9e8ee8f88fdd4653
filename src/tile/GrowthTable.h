// A growth order: for each growth number 0, 1, 2, ... the (block, copy) of
// the tiling layout that takes it in the growth animation.  Blocks are
// numbered along the spiral of the tiling layout.  The tile types keep
// theirs as constant tables (TurnGrowthTables.h, and the
// CHeesch<type>_growth.inc files of the glide, hexagon and pentagon types).
#pragma once

#include <cstdint>

class CHeeschBase;

struct GrowthStep {
    uint8_t block;
    uint8_t copy;
};

struct GrowthTable {
    const GrowthStep* steps;
    int count;
};

template <int N>
constexpr GrowthTable tableOf(const GrowthStep (&steps)[N]) {
    return GrowthTable{steps, N};
}

// Clears the tile's growth order (every entry 255, the key tile 0) and gives
// step n of the table the number n.  Steps outside the layout are skipped;
// the tile's last order number is left as it is.
void applyGrowthTable(CHeeschBase& tile, const GrowthTable& table);
