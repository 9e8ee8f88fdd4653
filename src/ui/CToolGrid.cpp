/*
 * Fills a grid with tools made by the tool factory and lets them paint themselves as icons, in the
 * cells and again in the title bar for the selected cell. The tools lie in m_tools row by row, and
 * both drawing paths fetch them through toolAt, where null means there is no icon to draw. The
 * grid owns the tools and deletes them with itself.
 */
#include "ui/CToolGrid.h"

#include <algorithm>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "tools/CDrawTool.h"
#include "tools/ToolFactory.h"
#include "ui/WidgetDrawing.h"

CToolGrid::CToolGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight,
                     float titleWidth, float titleHeight, const int types[])
    : CGrid(std::max(rows, 0), std::min(std::max(columns, 0), kMaxColumns),
            std::max(rows, 0) * std::min(std::max(columns, 0), kMaxColumns), x, y, cellWidth, cellHeight,
            titleWidth, titleHeight) {
    const float black[3] = {0, 0, 0};
    m_tools.assign((size_t)(m_rows * m_columns), nullptr);
    // The list is read with the caller's column count but stored with the cut one: given 6
    // columns, row 1 starts at types[6] and at m_tools[4]. A null list leaves the cells empty.
    for (int r = 0; r < m_rows; r++)
        for (int c = 0; c < m_columns; c++)
            if (types)
                m_tools[(size_t)(r * m_columns + c)] =
                    createToolByType(types[r * columns + c], 0, 0, black, 1, false, false);
}

CToolGrid::~CToolGrid() {
    for (CDrawTool* tool : m_tools) delete tool;
}

CDrawTool* CToolGrid::toolAt(int row, int column) const {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return nullptr;
    return m_tools[(size_t)(row * m_columns + column)];
}

void CToolGrid::drawCell(int row, int column, float cellX, float cellY) {
    const float white[3] = {1, 1, 1}, yellow[3] = {1, 1, 0};
    drawFilledRect(cellX, cellY, cellX + m_cellWidth, cellY + m_cellHeight,
                   isHovered(row, column) ? yellow : white);
    if (CDrawTool* tool = toolAt(row, column)) tool->drawIcon(cellX, cellY, m_cellWidth, m_cellHeight);
}

void CToolGrid::drawTitleBar() {
    CGrid::drawTitleBar();
    // With (-1, -1) as the selection toolAt answers null, and the bar is drawn without an icon.
    if (CDrawTool* tool = toolAt(m_selectedRow, m_selectedColumn))
        tool->drawIcon(m_x, m_titleBarBottom - m_titleHeight, m_titleWidth, m_titleHeight);
    drawDropMark();
}

void CToolGrid::drawDropMark() {
    const float u = view_cm_scale, black[3] = {0, 0, 0};
    drawWidgetPolygon(m_x + m_titleWidth - u / 5 - u / 20, m_y - u / 5 - u / 20, u / 5, 3, 90, nullptr, black);
}
