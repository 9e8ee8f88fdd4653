/*
 * Samples a rectangle as a back-and-forth path of points within the caller's limit, and thins such
 * a path, in the same array, to the points a tile accepts.
 */
#include "tools/SerpentineGrid.h"

#include "tile/heesch_base.h"

int buildSerpentineGrid(const TilePoint& lower, const TilePoint& upper, const TilePoint& spacing,
                        TilePoint* out, int maxPoints, float* outSpacingX, float* outSpacingY) {
    const float dx = upper.h - lower.h, dy = upper.v - lower.v;
    if (maxPoints < 5) return 0;
    // Wanted counts; a spacing of 0 or a huge rectangle is held by the cap below.
    const double wantCols = spacing.h > 0 ? dx / spacing.h + 0.5 : 2;
    const double wantRows = spacing.v > 0 ? dy / spacing.v + 0.5 : 2;
    int cols = wantCols > maxPoints ? maxPoints : (int)wantCols;
    int rows = wantRows > maxPoints ? maxPoints : (int)wantRows;
    if (cols < 2) cols = 2;
    if (rows < 2) rows = 2;
    // Trims the larger count, cols on a tie: 50 cols x 100 rows with room for 1000 ends at 31 x
    // 32, 993 points. Neither count falls below 2, since 2 x 2 + 1 fits the minimum of 5.
    while ((long)cols * rows + 1 > maxPoints) {
        if (rows > cols)
            rows--;
        else
            cols--;
    }
    const float px = dx / cols, py = dy / rows;
    if (outSpacingX) *outSpacingX = px;
    if (outSpacingY) *outSpacingY = py;
    int n = 0;
    for (int r = 0; r < rows; r++) {
        const float y = lower.v + r * py + py / 2;
        for (int c = 0; c < cols; c++) {
            // A row stops one step short of its far edge, and the next row starts on that edge.
            const float x = (r % 2 == 0) ? lower.h + c * px : lower.h + dx - c * px;
            out[n++] = TilePoint{x, y};
        }
    }
    const float lastY = lower.v + (rows - 1) * py + py / 2;
    out[n++] = TilePoint{(rows % 2 == 1) ? lower.h + dx : lower.h, lastY};
    return n;
}

int keepPointsInsideTile(CHeeschBase* tile, TilePoint* points, int count) {
    // kept never passes i, so a point is read before its slot is overwritten.
    int kept = 0;
    for (int i = 0; i < count; i++)
        if (tile->isPointInKeyTile(points[i].h, points[i].v)) points[kept++] = points[i];
    return kept;
}
