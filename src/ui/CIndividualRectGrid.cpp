/*
 * Lays out and paints a one-column palette whose cells sit at free positions instead of on a
 * regular lattice. The constructor flattens the positions into one array, and getCellPosition is
 * the bounds-checked way back to a corner that hit testing, cell painting and headings share. The
 * row number alone decides what a cell shows, so the order of the positions passed in must match
 * the ranges tested in drawCell. The x and y handed to drawCell are ignored in favour of the
 * stored corner.
 */
#include "ui/CIndividualRectGrid.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "base/ViewMapping.h"
#include "draw/DrawArrows.h"
#include "draw/DrawDiscs.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"

namespace {
// Indexed by row - 1, so row 1 turns by 60 degrees and row 4 by 180.
const int kRotationAngles[7] = {60, 90, 120, 180, 240, 270, 300};
}

// A negative count becomes an empty grid, and null positions put each cell at (0, 0). The base
// receives the first cell's corner as its origin.
CIndividualRectGrid::CIndividualRectGrid(int count, const float positions[][2], float cellWidth,
                                         float cellHeight)
    : CGrid(std::max(count, 0), 1, std::max(count, 0), count > 0 && positions ? positions[0][0] : 0,
            count > 0 && positions ? positions[0][1] : 0, cellWidth, cellHeight) {
    m_bGridLines = false;
    // Two floats are pushed for each row. getCellPosition checks its index against m_rows only, so
    // m_positions must keep at least 2 * m_rows entries.
    for (int i = 0; i < m_rows; i++) {
        m_positions.push_back(positions ? positions[i][0] : 0);
        m_positions.push_back(positions ? positions[i][1] : 0);
    }
}

CIndividualRectGrid::~CIndividualRectGrid() = default;

bool CIndividualRectGrid::getCellPosition(int index, float xy[2]) const {
    if (index < 0 || index >= m_rows) return false;
    xy[0] = m_positions[(size_t)(2 * index)];
    xy[1] = m_positions[(size_t)(2 * index + 1)];
    return true;
}

void CIndividualRectGrid::setAxisAngles(int a0, int a1, int a2, int a3) {
    m_axisAngles[0] = a0;
    m_axisAngles[1] = a1;
    m_axisAngles[2] = a2;
    m_axisAngles[3] = a3;
}

void CIndividualRectGrid::cellAt(float x, float y, int* row, int* column) {
    *row = -1;
    *column = 0;
    // There is no early exit, so with overlapping cells the highest matching index stays in *row,
    // which is also the cell painted on top if cells are drawn in row order. Edges count as
    // inside.
    for (int i = 0; i < m_rows && i < m_itemCount; i++) {
        float p[2];
        getCellPosition(i, p);
        if (p[0] <= x && x <= p[0] + m_cellWidth && p[1] <= y && y <= p[1] + m_cellHeight) *row = i;
    }
}

void CIndividualRectGrid::afterCells() {
    // These are the first cells of the four groups; a heading is skipped when the grid is too
    // short to hold its cell.
    static const int kHeadingCells[4] = {0, 1, 8, 12};
    static const char* const kHeadings[4] = {"Translate (5 Pts.)", "Rotate (10 Pts.)", "Glide Refl. (15 Pts.)",
                                             "Reflect (20 Pts.)"};
    const float u = view_cm_scale;
    float first[2];
    if (!getCellPosition(0, first)) return;
    glColor3f(1, 1, 1);
    for (int k = 0; k < 4; k++) {
        float p[2];
        // The x comes from cell 0 so that the headings line up on the left, while the y is a
        // quarter unit above the heading's own cell.
        if (getCellPosition(kHeadingCells[k], p)) drawString18(kHeadings[k], first[0] - 0.1f * u, p[1] - u / 4);
    }
    glColor3f(0, 0, 0);
}

void CIndividualRectGrid::drawCell(int row, int, float, float) {
    float p[2];
    if (!getCellPosition(row, p)) return;
    const float x = p[0], y = p[1], w = m_cellWidth, h = m_cellHeight, u = view_cm_scale;
    const float white[3] = {1, 1, 1}, black[3] = {0, 0, 0};
    drawFilledRect(x, y, x + w, y + h, white);
    if (row == 0) {
        drawIsometryArrow(TilePoint{x + 0.15f * w, y + 0.85f * h}, TilePoint{x + 0.85f * h, y + 0.15f * w}, 1.0f,
                          false);
    } else if (row >= 1 && row <= 7) {
        const int angle = kRotationAngles[row - 1];
        const float cx = x + w / 2, cy = y + h / 2;
        drawColoredDisc(cx, cy, 0.4f * w, 24, white, white);
        glColor3f(0.7f, 0.6f, 1);
        drawArcArrow(cx, cy, 0.4f * w, 24, true, 0, angle);
        glColor3f(0, 0, 0);
        drawDegrees(angle, x + w / 5, y + 2 * h / 3);
    } else if (row >= 8 && row <= 15) {
        // Rows 8 to 11 and 12 to 15 run through the same four axes, so row 13 uses axis 1, by
        // default 90 degrees. The sign is flipped because y grows downwards, which makes positive
        // angles turn counter-clockwise on screen.
        const double a = -m_axisAngles[(row - 8) % 4] * M_PI / 180.0;
        // Both offsets use half the width, so the segment has length w at each angle. At 90
        // degrees c is about 0 and s is -w / 2, giving a vertical line from bottom to top.
        const float cx = x + w / 2, cy = y + h / 2, c = (float)std::cos(a) * w / 2, s = (float)std::sin(a) * w / 2;
        const TilePoint from{cx - c, cy - s}, to{cx + c, cy + s};
        if (row < 12)
            drawHighlightedArrow(from, to);
        else
            drawHighlightedLine(from, to);
    }
    if (isSelected(row, 0)) {
        const float red[3] = {1, 0, 0};
        // The line width is global GL state, so it is put back to 1 before the black outline is
        // drawn.
        glLineWidth(2);
        drawRectOutline(x + u / 10, y + u / 10, x + w - u / 10, y + h - u / 10, red);
        glLineWidth(1);
    }
    drawRectOutline(x, y, x + w, y + h, black);
}
