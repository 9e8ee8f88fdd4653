/*
 * Draws the score table, one row per level, and answers the total. The card keeps only pointers to
 * the placement lists, so these must stay alive as long as it is drawn. Each row is tallied afresh
 * when drawn, and the row scores are summed on the way down for the last line.
 */
#include "screens/CScoreCard.h"

#include <GL/glew.h>

#include <algorithm>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"
#include "draw/TileLabels.h"

void CScoreCard::setLevels(CPlacementList* const* lists, int n) {
    levelCount = std::max(0, std::min(n, kMaxLevels));
    // Every slot is written, so lists from an earlier call with more levels do not linger.
    for (int i = 0; i < kMaxLevels; i++) levelLists[i] = i < levelCount && lists ? lists[i] : nullptr;
}

int CScoreCard::drawScoreCard(float x0, float y0, float x1, float /*y1*/, int currentLevel) const {
    const float u = view_cm_scale;
    // The first column is one fourteenth of the width and the other six are two each. With x0 = 0,
    // x1 = 1400 and a unit of 40, the edges run 40, 140, 340 and so on to 1340.
    const float w = (x1 - x0) / 14, h = 0.85f * u, p = u / 8;
    float c[8];
    c[0] = x0 + u;
    c[1] = c[0] + w;
    for (int k = 2; k < 8; k++) c[k] = c[k - 1] + 2 * w;
    float r[kMaxLevels + 1];
    r[0] = y0 + u;
    for (int i = 1; i <= levelCount; i++) r[i] = r[i - 1] + h;
    // The highlight comes before text and grid so that they are drawn over it. An index outside
    // the levels, such as -1, marks no row.
    if (currentLevel >= 0 && currentLevel < levelCount) {
        glColor3f(1, 1, 0);
        glRectf(c[0], r[currentLevel], c[7], r[currentLevel + 1]);
    }
    glColor3f(0, 0, 0);
    static const char* const kHeaders[6] = {"Heesch Type", "Translations", "Rotations",
                                            "Glide Refls.", "Reflections", "Points"};
    for (int k = 0; k < 6; k++) drawMultilineString(kHeaders[k], c[k + 1] + u / 2, r[0] - p, 8, u);
    float y = r[0] + h - p;
    int total = 0;
    for (int i = 0; i < levelCount; i++) {
        if (levelLists[i]) {
            glColor3f(0, 0, 0);
            drawIntRightAligned(i + 1, c[1] - u / 2, y, 8);
            total += drawScoreCardRow(c, y, *levelLists[i]);
        }
        // Advances for a missing list too, which leaves its row blank and keeps later rows in line
        // with the grid.
        y += h;
    }
    y += h / 2;
    glColor3f(0, 0, 0);
    drawMultilineString("Total", c[6] - u, y, 8, u);
    drawIntRightAligned(total, c[7] - u, y, 8);
    static const float kGrey[3] = {0.6f, 0.6f, 0.6f};
    drawTableGrid(c, r, 7, levelCount, kGrey, 1);
    glColor3f(0, 0, 0);
    return total;
}

int CScoreCard::drawScoreCardRow(const float c[8], float y, const CPlacementList& list) {
    const float u = view_cm_scale;
    ScoreTally tally;
    ScoreGroups groups;
    const int score = tallyIsometryScore(-1, list, tally);
    groupScoreCategories(groups, tally);
    glColor3f(0, 0, 0);
    // A list made before the level showed has no type yet: no name to draw.
    if (list.getHeeschType() >= 0) drawHeeschTypeName(list.getHeeschType(), c[1] + u / 4, y - u / 8, 7, nullptr);
    for (int g = 0; g < 4; g++) {
        // Valid counts stand near the middle of the column and discarded ones in red at its right
        // edge. For edges 340 and 540 and a unit of 40 these are 420 and 520.
        const float mid = (c[g + 2] + c[g + 3]) / 2 - u / 2;
        if (groups[g][0] != 0) {
            glColor3f(0, 0, 0);
            if (g == 3)
                drawInt(groups[g][0], mid, y, 8);
            else
                drawIntRightAligned(groups[g][0], mid, y, 8);
        }
        if (groups[g][1] != 0) {
            glColor3f(1, 0, 0);
            drawIntRightAligned(groups[g][1], c[g + 3] - u / 2, y, 8);
        }
    }
    glColor3f(0, 0, 0);
    // A score of zero leaves the cell blank, while a negative one is shown and lowers the total.
    if (score != 0) drawIntRightAligned(score, c[7] - u, y, 8);
    return score;
}
