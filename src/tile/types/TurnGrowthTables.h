// Growth orders of the tile types with three-, four- and six-fold turns and
// of the triangle types: for each type, the (block, copy) that takes growth
// number 0, 1, 2, ... in the growth animation.  Blocks are numbered along
// the spiral of the tiling layout.
//
// The tables live in TurnGrowthTables.cpp, which is generated from the
// types' own geometry by the growth-table generator among the tests (run
// the tile tests with TILVANO_PRINT_GROWTH_TABLES=1 to print it again).
#pragma once

#include "tile/GrowthTable.h"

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

