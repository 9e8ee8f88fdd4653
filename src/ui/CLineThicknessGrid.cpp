/*
 * Offers a list of line widths, one per row, and paints each as a sample line, with the selected
 * one repeated in the title bar. The width list and the base's selected row are the shared state:
 * selectNearestWidth sets the row and getSelectedWidth turns it back into a width. setLayout can
 * reshape the grid later without losing the widths.
 */
#include "ui/CLineThicknessGrid.h"

#include <GL/gl.h>

#include <cmath>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "ui/WidgetDrawing.h"

CLineThicknessGrid::CLineThicknessGrid(int rows, int columns, float x, float y, float cellWidth,
                                       float cellHeight, float titleWidth, float titleHeight,
                                       const float widths[])
    : CGrid(rows, columns, rows * columns, x, y, cellWidth, cellHeight, titleWidth, titleHeight) {
    // A non-null widths array must hold at least rows entries.
    for (int r = 0; r < rows; r++) m_widths.push_back(widths ? widths[r] : (float)(r + 1));
}

CLineThicknessGrid::~CLineThicknessGrid() = default;

float CLineThicknessGrid::getSelectedWidth() const {
    if (m_selectedRow < 0 || m_selectedRow >= (int)m_widths.size()) return 0;
    return m_widths[(size_t)m_selectedRow];
}

void CLineThicknessGrid::selectNearestWidth(float w) {
    int best = -1;
    float bestDistance = 0;
    // The first row is taken unconditionally because best starts at -1. The strict comparison then
    // keeps the earlier of two equals: with widths 1, 2, 3 and w = 2.5, row 1 (width 2) wins. With
    // no rows the selection stays as it was.
    for (int r = 0; r < m_rows && r < (int)m_widths.size(); r++) {
        const float d = std::fabs(m_widths[(size_t)r] - w);
        if (best < 0 || d < bestDistance) best = r, bestDistance = d;
    }
    if (best >= 0) m_selectedRow = best;
}

void CLineThicknessGrid::setLayout(int rows, int columns, float x, float y, float cellWidth,
                                   float cellHeight, float titleWidth, float titleHeight, bool popUp) {
    m_rows = rows;
    m_columns = columns;
    // The item count is derived from the shape, so it has to change together with the rows and
    // columns. The width list is only ever extended, so existing widths survive a smaller layout.
    m_itemCount = rows * columns;
    while ((int)m_widths.size() < rows) m_widths.push_back((float)(m_widths.size() + 1));
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_titleWidth = titleWidth;
    m_titleHeight = titleHeight;
    m_x = m_titleBarX = x;
    m_titleBarBottom = y;
    // With y = 20, five rows of height 1 and a title height of 2, a pop-up starts its cells at 13;
    // they end at 18, where the title bar begins.
    m_y = popUp ? y - (float)rows * cellHeight - titleHeight : y;
}

static void horizontalLine(float x0, float x1, float y, float width) {
    // OpenGL does not accept a width change between glBegin and glEnd, so it is set before and
    // reset to 1 after.
    glLineWidth(width);
    glColor3f(0, 0, 0);
    glBegin(GL_LINES);
    glVertex2f(x0, y);
    glVertex2f(x1, y);
    glEnd();
    glLineWidth(1);
}

void CLineThicknessGrid::drawCell(int row, int column, float cellX, float cellY) {
    const float white[3] = {1, 1, 1}, yellow[3] = {1, 1, 0};
    drawFilledRect(cellX, cellY, cellX + m_cellWidth, cellY + m_cellHeight,
                   isHovered(row, column) ? yellow : white);
    const float w = row >= 0 && row < (int)m_widths.size() ? m_widths[(size_t)row] : 0;
    // A width of 0 means there is nothing to show, and glLineWidth rejects 0.
    if (w != 0)
        horizontalLine(cellX + m_cellWidth / 8, cellX + m_cellWidth - m_cellWidth / 8,
                       cellY + m_cellHeight / 2, w);
}

void CLineThicknessGrid::drawTitleBar() {
    CGrid::drawTitleBar();
    const float top = m_titleBarBottom - m_titleHeight;
    const float w = getSelectedWidth();
    if (w != 0)
        horizontalLine(m_titleBarX + m_titleWidth / 8, m_titleBarX + m_titleWidth - 2 * m_titleWidth / 8,
                       top + m_titleHeight / 2, w);
    const float u = view_cm_scale, black[3] = {0, 0, 0};
    drawWidgetPolygon(m_titleBarX + m_titleWidth - u / 5 - u / 20, top + u / 5 + u / 10, u / 5, 3, 270, nullptr,
                      black);
}
