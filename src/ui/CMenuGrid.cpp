/*
 * Paints a drop-down menu and works out which command the pointer is on. Labels and command ids
 * are copied at construction into fixed arrays indexed by itemIndex, and the hovered cell kept by
 * the base links drawing to getHoveredCommand. Availability is asked for again on each draw and
 * each query, so a row can turn grey while the menu is open.
 */
#include "ui/CMenuGrid.h"

#include <GL/gl.h>

#include <algorithm>

#include "base/CommandSink.h"
#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"
#include "ui/CMyButton.h"
#include "ui/WidgetDrawing.h"

// The count is clamped to 0..kMaxItems once for the base and once for m_numItems, and the two must
// agree. The int casts hand std::min a temporary, so the static constant needs no definition of
// its own.
CMenuGrid::CMenuGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight,
                     float titleWidth, float titleHeight, int itemCount, const char* title,
                     const char labels[][kLabelSlot], const int commandIds[])
    : CGrid(rows, columns, std::min(std::max(itemCount, 0), (int)kMaxItems), x, y, cellWidth, cellHeight,
            titleWidth, titleHeight),
      m_numItems(std::min(std::max(itemCount, 0), (int)kMaxItems)) {
    m_bGridLines = false;
    copyWidgetText(m_title, kTextSize, title);
    for (int i = 0; i < kMaxItems; i++) {
        m_labels[i][0] = '\0';
        // Slots past the item count keep an empty label and command id 0.
        if (i >= m_numItems) continue;
        // A slot need not be terminated: take at most its kLabelSlot characters.
        char slot[kLabelSlot + 1] = {0};
        if (labels)
            for (int k = 0; k < kLabelSlot && labels[i][k]; k++) slot[k] = labels[i][k];
        copyWidgetText(m_labels[i], kTextSize, slot);
        m_commandIds[i] = commandIds ? commandIds[i] : 0;
    }
}

CMenuGrid::~CMenuGrid() = default;

int CMenuGrid::itemIndex(int row, int column) const {
    // Items run along the rows: with 3 columns, row 2 and column 1 give item 7. Positions past the
    // last item give -1, which callers must test before indexing.
    const int i = row * m_columns + column;
    return row >= 0 && column >= 0 && i < m_numItems ? i : -1;
}

bool CMenuGrid::isRowCommandAvailable(int id) {
    const int a = isCommandAvailable(id);
    return a != 0 && a != -1;
}

int CMenuGrid::getHoveredCommand() const {
    const int i = itemIndex(m_hoveredRow, m_hoveredColumn);
    // Availability is checked here as well as in drawCell, so the answer does not depend on the
    // menu having been redrawn.
    if (i < 0 || !isRowAvailable(m_commandIds[i])) return 0;
    return m_commandIds[i];
}

bool CMenuGrid::titleBarHit(float x, float y) {
    // The hover is cleared whether or not the title bar is hit, so callers should expect this
    // query to change state.
    m_hoveredRow = -1;
    m_hoveredColumn = m_selectedColumn;
    return m_titleBarX <= x && x <= m_titleBarX + m_titleWidth && m_titleBarBottom - m_titleHeight <= y &&
           y <= m_titleBarBottom;
}

void CMenuGrid::drawTitleBar() {
    const float u = view_cm_scale;
    const float x0 = m_titleBarX, x1 = m_titleBarX + m_titleWidth, bottom = m_titleBarBottom;
    const float top = bottom - m_cellHeight;
    glBegin(GL_QUADS);
    if (m_bOpen) glColor3f(0.5f, 0.5f, 1);
    if (!m_bOpen) glColor3f(0.6f, 0.6f, 0.6f);
    glVertex2f(x0, bottom);
    glVertex2f(x1, bottom);
    // GL blends colours between vertices, so a closed title shades from darker at the bottom to
    // lighter at the top. An open one keeps its single blue.
    if (!m_bOpen) glColor3f(0.8f, 0.8f, 0.8f);
    glVertex2f(x1, top);
    glVertex2f(x0, top);
    glEnd();
    glColor3f(0, 0, 0);
    drawString18(m_title, x0 + u / 4, bottom - u / 3);
    const float black[3] = {0, 0, 0};
    drawWidgetPolygon(x1 - 2 * u / 5, bottom - 2 * u / 5, u / 5, 3, 90, black, nullptr);
}

void CMenuGrid::drawCell(int row, int column, float cellX, float cellY) {
    const int i = itemIndex(row, column);
    if (i < 0) return;
    const bool greyed = !isRowAvailable(m_commandIds[i]);
    // This must come before isHovered, so that a grey row is never painted with the blue
    // highlight.
    if (greyed && m_hoveredRow == row) m_hoveredRow = -1;
    const bool hovered = isHovered(row, column);
    const float u = view_cm_scale;
    const float white[3] = {1, 1, 1}, blue[3] = {0.2f, 0.2f, 1};
    drawFilledRect(cellX, cellY, cellX + m_cellWidth, cellY + m_cellHeight, hovered ? blue : white);
    if (greyed)
        glColor3f(0.8f, 0.8f, 0.8f);
    else if (hovered)
        glColor3f(1, 1, 1);
    else
        glColor3f(0, 0, 0);
    drawString18(m_labels[i], cellX + u / 4, cellY + m_cellHeight - u / 4);
    glColor3f(0, 0, 0);
}

void CMenuGrid::afterCells() {
    const float grey[3] = {0.4f, 0.4f, 0.4f};
    drawRectOutline(m_x, m_y, m_x + (float)m_columns * m_cellWidth, m_y + (float)m_rows * m_cellHeight, grey);
}
