/*
 * Holds the isometry tools placed in a level and turns them into a score. The tally sorts each
 * tool by kind and angle into one of sixteen categories, split into valid and discarded, and adds
 * up points and penalties on the way. The grouping then sums those categories into the four kinds.
 */
#include "screens/CPlacementList.h"

#include "draw/CIsometryTool.h"
#include "geometry/MatrixAndGeomUtilities.h"

bool CPlacementList::add(CIsometryTool* tool) {
    if (!tool || count < 0 || count >= kMaxPlacements) return false;
    items[count++] = tool;
    return true;
}

// The freed slot is set to null, so the list keeps no pointer to a tool that now belongs to the
// caller.
CIsometryTool* CPlacementList::removeLast() {
    if (count <= 0) return nullptr;
    CIsometryTool* tool = items[--count];
    items[count] = nullptr;
    return tool;
}

void CPlacementList::clear() {
    for (int i = 0; i < count && i < kMaxPlacements; i++) {
        delete items[i];
        items[i] = nullptr;
    }
    count = 0;
}

namespace {

// The axis direction of a glide or reflection by its angle (either
// orientation): 0 for the first axis column, ... 3 for the last; -1 for none.
int axisColumn(int a) {
    // Angles 180 degrees apart describe the same axis and share a row, so 30 and 210 both give 3.
    // The -1 entries only pad the shorter rows.
    static const int kAngles[4][8] = {{0, 180, -1, -1, -1, -1, -1, -1},
                                      {120, 135, 150, 165, 300, 315, 330, 345},
                                      {75, 90, 105, 255, 270, 285, -1, -1},
                                      {15, 30, 45, 60, 195, 210, 225, 240}};
    for (int c = 0; c < 4; c++)
        for (int k = 0; k < 8; k++)
            if (kAngles[c][k] == a) return c;
    return -1;
}

}  // namespace

int scoreCategoryOf(const CIsometryTool& tool) {
    const int kind = tool.getIsometryKind();
    // The fraction is cut off, so the tables below are matched in whole degrees.
    const int a = (int)tool.getRotationAngle();
    if (kind == kIsometryTranslation) return 0;
    if (kind == kIsometryRotation) {
        // A turn by r degrees reports 360 - r.
        static const int kReported[7] = {300, 270, 240, 180, 120, 90, 60};
        for (int i = 0; i < 7; i++)
            if (kReported[i] == a) return 1 + i;
        return -1;
    }
    // Glides and reflections share the axis columns: an angle of 210 gives column 3, hence
    // category 11 for a glide and 15 for a reflection.
    const int column = axisColumn(a);
    if (column < 0) return -1;
    if (kind == kIsometryGlide) return 8 + column;
    if (kind == kIsometryReflection) return 12 + column;
    return -1;
}

int tallyIsometryScore(int count, const CPlacementList& list, ScoreTally tally) {
    for (int c = 0; c < 16; c++) tally[c][0] = tally[c][1] = 0;
    // A negative count, such as the score card's -1, asks for the whole list.
    if (count < 0 || count > list.getCount()) count = list.getCount();
    int points = 0, penalties = 0;
    for (int i = 0; i < count; i++) {
        const CIsometryTool* tool = list.getItem(i);
        if (!tool) continue;
        int block, copy;
        tool->getTargetCopy(block, copy);
        const bool valid = block >= 0 && copy >= 0;
        const int category = scoreCategoryOf(*tool);
        if (category >= 0) tally[category][valid ? 0 : 1]++;
        if (valid)
            points += tool->getScorePoints();
        else
            penalties += tool->getScorePenalty();
    }
    return points - penalties;
}

// Tools without a category appear in no group though their points count, so the groups can sum to
// less than the number of placements.
void groupScoreCategories(ScoreGroups groups, const ScoreTally tally) {
    static const int kGroupOf[16] = {0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    for (int g = 0; g < 4; g++) groups[g][0] = groups[g][1] = 0;
    for (int c = 0; c < 16; c++) {
        groups[kGroupOf[c]][0] += tally[c][0];
        groups[kGroupOf[c]][1] += tally[c][1];
    }
}
