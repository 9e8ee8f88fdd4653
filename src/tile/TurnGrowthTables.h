// Growth orders of the tile types with three-, four- and six-fold turns and
// of the triangle types: for each type, the (block, copy) that takes growth
// number 0, 1, 2, ... in the growth animation.  Blocks are numbered along
// the spiral of the tiling layout.
//
// The tables live in TurnGrowthTables.cpp, which is generated from the
// types' own geometry by the growth-table generator among the tests (run
// the tile tests with TILVANO_PRINT_GROWTH_TABLES=1 to print it again).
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

extern const GrowthTable kGrowthC3C3C3C3;
extern const GrowthTable kGrowthC3C3C6C6;
extern const GrowthTable kGrowthCCC;
extern const GrowthTable kGrowthC4C4C;
extern const GrowthTable kGrowthGGC;
extern const GrowthTable kGrowthC6C6C;
extern const GrowthTable kGrowthC3C3C;
extern const GrowthTable kGrowthC3C3C3C3C3C3;
extern const GrowthTable kGrowthC4C4C4C4C;
extern const GrowthTable kGrowthCC3C3C6C6Rosettes18;
extern const GrowthTable kGrowthCC3C3C6C6Rosettes6;

// Clears the tile's growth order (every entry 255, the key tile 0) and gives
// step n of the table the number n.  Steps outside the layout are skipped;
// the tile's last order number is left as it is.
void applyGrowthTable(CHeeschBase& tile, const GrowthTable& table);
