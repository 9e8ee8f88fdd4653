// The copies the player placed in one level of the isometry game, in the
// order they were made.  A placement is the isometry tool the copy was made
// with: its source cell and its target cell (target (-1, -1) for a copy
// thrown away as a penalty).  The list owns its tools.
#pragma once

class CIsometryTool;

class CPlacementList {
public:
    static constexpr int kMaxPlacements = 500;

    CPlacementList() = default;
    ~CPlacementList() { clear(); }
    CPlacementList(const CPlacementList&) = delete;
    CPlacementList& operator=(const CPlacementList&) = delete;

    // Appends and takes ownership; false on a full list (or a null tool),
    // and the tool then stays the caller's to free.
    bool add(CIsometryTool* tool);
    // The last tool off the list, now the caller's; null when empty.
    CIsometryTool* removeLast();
    // Frees every tool.
    void clear();

    int getCount() const { return count; }
    // Null for an index outside 0..count-1.
    CIsometryTool* getItem(int i) const { return i >= 0 && i < count ? items[i] : nullptr; }
    int getHeeschType() const { return heeschType; }
    void setHeeschType(int code) { heeschType = code; }

    int heeschType = -1;
    int count = 0;
    CIsometryTool* items[kMaxPlacements] = {};
};

// The game's tally: per palette category (0 translation, 1..7 rotations by
// 60..300 degrees, 8..11 glides, 12..15 reflections) the number of valid
// placements [0] and of discarded copies [1].
typedef int ScoreTally[16][2];
// The categories summed by kind: translations, rotations, glides, reflections.
typedef int ScoreGroups[4][2];

// The category of a tool from its kind and its angle; -1 when its angle is
// in none of the category lists (it still scores).
int scoreCategoryOf(const CIsometryTool& tool);
// Fills the tally from the first `count` placements (clamped to the list)
// and answers points minus penalties.
int tallyIsometryScore(int count, const CPlacementList& list, ScoreTally tally);
void groupScoreCategories(ScoreGroups groups, const ScoreTally tally);
