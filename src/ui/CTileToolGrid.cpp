/*
 * Builds the icons of a tool palette and draws them in grid cells. makePaletteIcon prefers a
 * picture file and falls back to a tool created by type; the grid keeps the results, one per
 * column, and deletes them. drawCell looks up the column's tool and leaves the painting to
 * drawToolPaletteCell, which works for any CGrid.
 */
#include "ui/CTileToolGrid.h"

#include <GL/gl.h>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "tools/CDrawTool.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"

// A null tool leaves a blank white cell, which can still show the red selection frame.
void drawToolPaletteCell(const CGrid& grid, CDrawTool* tool, int row, int column, float x, float y) {
    const float w = grid.m_cellWidth, h = grid.m_cellHeight;
    const float white[3] = {1, 1, 1};
    drawFilledRect(x, y, x + w, y + h, white);
    if (tool) tool->drawIcon(x, y, w, h);
    if (grid.isSelected(row, column)) {
        const float d = view_cm_scale / 10;
        glLineWidth(2);
        glColor3f(1, 0, 0);
        drawRectLoop(x + d, y + d, x + w - d, y + h - d);
    }
    glLineWidth(1);
    glColor3f(0, 0, 0);
}

// The caller owns the returned tool. fromPicture is false both when no picture is named and when
// reading it gave nothing.
CDrawTool* makePaletteIcon(const char* picture, int fallbackType, bool& fromPicture) {
    CDrawTool* tool = picture ? readDataToolFile(picture) : nullptr;
    fromPicture = tool != nullptr;
    if (!tool) {
        const float black[3] = {0, 0, 0};
        return createToolByType(fallbackType, 0, 0, black, 1, false, false);
    }
    // A picture icon is drawn as it is, not through a texture.
    if (bitmapTool* bitmap = dynamic_cast<bitmapTool*>(tool)) bitmap->setUseTexture(false);
    return tool;
}

CTileToolGrid::CTileToolGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight)
    : CGrid(rows, columns, rows * columns, x, y, cellWidth, cellHeight) {
    // The order of the entries is the order of the columns. The first has no picture, so its icon
    // comes from the tool type.
    static const struct {
        const char* picture;
        int type;
    } kCells[kToolCount] = {{nullptr, kArrowToolType},
                            {"sharp_tool.txt", kTackToolType},
                            {"curved_tool.txt", kCurvedTackToolType},
                            {"scissors.txt", kScissorsToolType}};
    for (int i = 0; i < kToolCount; i++) m_tools[i] = makePaletteIcon(kCells[i].picture, kCells[i].type, m_fromPicture[i]);
}

CTileToolGrid::~CTileToolGrid() {
    for (CDrawTool*& tool : m_tools) {
        delete tool;
        tool = nullptr;
    }
}

// Columns past the last tool give null, which the drawing accepts.
CDrawTool* CTileToolGrid::toolAt(int column) const {
    return column >= 0 && column < kToolCount ? m_tools[column] : nullptr;
}

bool CTileToolGrid::isPictureIcon(int column) const {
    return column >= 0 && column < kToolCount && m_fromPicture[column];
}

// The row does not affect the tool, so further rows would repeat the same icons.
void CTileToolGrid::drawCell(int row, int column, float cellX, float cellY) {
    drawToolPaletteCell(*this, toolAt(column), row, column, cellX, cellY);
}
