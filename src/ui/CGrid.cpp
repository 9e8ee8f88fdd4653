/*
 * Turns points into cells, tracks a hovered and a selected cell, and draws title bar, cells and
 * lines in a fixed order with hooks for subclasses. mouseDown, mouseMotion and titleBarHit write
 * only the hover; selectHoveredCell copies it to the selection. m_y is the top of the cells, not
 * of the title bar, and setOrigin moves both together.
 */
#include "ui/CGrid.h"

#include <GL/gl.h>

#include "draw/DrawShapes.h"

// The title height of 0 makes the cells start at y itself; clearing the flag then keeps drawGrid
// from drawing a bar.
CGrid::CGrid(int rows, int columns, int itemCount, float x, float y, float cellWidth, float cellHeight)
    : CGrid(rows, columns, itemCount, x, y, cellWidth, cellHeight, 0, 0) {
    m_bHasTitleBar = false;
}

CGrid::CGrid(int rows, int columns, int itemCount, float x, float y, float cellWidth, float cellHeight,
             float titleWidth, float titleHeight)
    : m_rows(rows),
      m_columns(columns),
      m_x(x),
      m_y(y + titleHeight),
      m_cellHeight(cellHeight),
      m_cellWidth(cellWidth),
      m_titleBarX(x),
      m_titleBarBottom(y + titleHeight),
      m_bHasTitleBar(true),
      m_titleWidth(titleWidth),
      m_titleHeight(titleHeight),
      m_itemCount(itemCount) {}

CGrid::~CGrid() = default;

void CGrid::setOrigin(float x, float y) {
    m_x = x;
    m_titleBarX = x;
    m_y = y + m_titleHeight;
    m_titleBarBottom = y + m_titleHeight;
}

void CGrid::getTitleBarRect(float rect[4]) const {
    rect[0] = m_titleBarX;
    rect[1] = m_titleBarBottom - m_titleHeight;
    rect[2] = m_titleBarX + m_titleWidth;
    rect[3] = m_titleBarBottom;
}

void CGrid::drawTitleBar() {
    float r[4];
    getTitleBarRect(r);
    const float white[3] = {1, 1, 1}, grey[3] = {0.4f, 0.4f, 0.4f};
    drawFilledRect(r[0], r[1], r[2], r[3], white);
    if (m_bGridLines) drawRectOutline(r[0], r[1], r[2], r[3], grey);
}

void CGrid::drawCell(int, int, float, float) {}

void CGrid::drawGrid() {
    beforeCells();
    if (m_bHasTitleBar) drawTitleBar();
    // Cells past the item count are visited too, so a drawCell override has to cope with a cell
    // that has no item.
    for (int r = 0; r < m_rows; r++)
        for (int c = 0; c < m_columns; c++)
            drawCell(r, c, m_x + (float)c * m_cellWidth, m_y + (float)r * m_cellHeight);
    if (m_bGridLines) {
        glColor3f(0.4f, 0.4f, 0.4f);
        glBegin(GL_LINES);
        // One line more than there are rows, to close the bottom edge. The lines come after the
        // cells, which would otherwise paint over them.
        for (int i = 0; i <= m_rows; i++) {
            glVertex2f(m_x, m_y + (float)i * m_cellHeight);
            glVertex2f(m_x + (float)m_columns * m_cellWidth, m_y + (float)i * m_cellHeight);
        }
        for (int j = 0; j <= m_columns; j++) {
            glVertex2f(m_x + (float)j * m_cellWidth, m_y);
            glVertex2f(m_x + (float)j * m_cellWidth, m_y + (float)m_rows * m_cellHeight);
        }
        glEnd();
        glColor3f(0, 0, 0);
    }
    afterCells();
}

void CGrid::cellAt(float x, float y, int* row, int* column) {
    *row = -1;
    *column = -1;
    // Both edges count as inside and the first match wins: with cells 10 high starting at 0, y =
    // 10 is row 0.
    for (int r = 0; r < m_rows; r++) {
        const float top = m_y + (float)r * m_cellHeight;
        if (top <= y && y <= top + m_cellHeight) {
            *row = r;
            break;
        }
    }
    if (*row < 0) return;
    for (int c = 0; c < m_columns; c++) {
        const float left = m_x + (float)c * m_cellWidth;
        if (left <= x && x <= left + m_cellWidth) {
            *column = c;
            break;
        }
    }
    // A grid of 2 rows, 3 columns and 5 items has nothing at row 1, column 2 (index 5), so the row
    // becomes -1 while the column stays 2.
    if (*column < 0 || *row * m_columns + *column >= m_itemCount) *row = -1;
}

bool CGrid::mouseDown(float x, float y) {
    int r, c;
    cellAt(x, y, &r, &c);
    if (r < 0 || c < 0) return false;
    m_hoveredRow = r;
    m_hoveredColumn = c;
    return true;
}

bool CGrid::titleBarHit(float x, float y) {
    m_hoveredRow = m_selectedRow;
    m_hoveredColumn = m_selectedColumn;
    return m_titleBarX <= x && x <= m_titleBarX + m_titleWidth && m_titleBarBottom - m_titleHeight <= y &&
           y <= m_titleBarBottom;
}

bool CGrid::mouseMotion(float x, float y) {
    int r, c;
    cellAt(x, y, &r, &c);
    if (r == m_hoveredRow && c == m_hoveredColumn) return false;
    m_hoveredRow = r;
    m_hoveredColumn = c;
    return true;
}

// Row and column are checked separately, so one may be taken while the other is refused; -1 stands
// for none.
void CGrid::setSelection(int row, int column) {
    if (row >= -1 && row < m_rows) m_selectedRow = row;
    if (column >= -1 && column < m_columns) m_selectedColumn = column;
}

bool CGrid::hasValidSelection() const {
    return m_selectedRow >= 0 && m_selectedRow < m_rows && m_selectedColumn >= 0 &&
           m_selectedColumn < m_columns;
}

bool CGrid::selectHoveredCell() {
    if (m_hoveredRow == -1 || m_hoveredColumn == -1) return false;
    if (m_hoveredRow == m_selectedRow && m_hoveredColumn == m_selectedColumn) return false;
    m_selectedRow = m_hoveredRow;
    m_selectedColumn = m_hoveredColumn;
    return true;
}

void CGrid::advanceCursor() {
    if (m_itemCount < 1 || m_columns < 1) return;
    // With 3 columns and 5 items, (0, 2) gives 3, which is (1, 0), and (1, 1) gives 5 % 5 = 0, the
    // first cell. From (-1, -1) the sum is -3, and the remainder keeps the sign, hence the clamp
    // on the next line.
    int index = (m_selectedRow * m_columns + m_selectedColumn + 1) % m_itemCount;
    if (index < 0) index = 0;
    m_selectedRow = index / m_columns;
    m_selectedColumn = index % m_columns;
}

void CGrid::setNumberColumns(int n) {
    if (n > 0) m_columns = n;
}
