// The score card of the isometry game: one row per level with the counts of
// its placements by isometry kind (valid ones in black, discarded ones in
// red) and its points, the current level's row in yellow, and the total of
// the levels started.
#pragma once

#include "screens/CPlacementList.h"

class CScoreCard {
public:
    static constexpr int kMaxLevels = 100;

    // Borrows the first n lists (null for a level never started); n is
    // clamped to 0..kMaxLevels.
    void setLevels(CPlacementList* const* lists, int n);
    // The table in the panel (x0, y0)..(x1, y1); answers the total.
    int drawScoreCard(float x0, float y0, float x1, float y1, int currentLevel) const;
    // One level's row at baseline y between the eight column lines; answers
    // its score.
    static int drawScoreCardRow(const float columns[8], float y, const CPlacementList& list);

    CPlacementList* levelLists[kMaxLevels] = {};
    int levelCount = 0;
};
