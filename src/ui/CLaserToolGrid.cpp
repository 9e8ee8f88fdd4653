/*
 * Builds, owns and paints the icons of a tool palette, taking each icon from a fixed table that
 * pairs a picture name with a fallback tool type. The constructor fills the icon array in table
 * order and selects the first cell, and the accessors check the column before they index.
 */
#include "ui/CLaserToolGrid.h"

#include "tools/CDrawTool.h"
#include "tools/ToolFactory.h"
#include "ui/CTileToolGrid.h"

namespace {

// The position in this table is the column number, so reordering entries changes which column
// shows which icon.
const struct {
    const char* picture;
    int fallbackType;
} kCells[CLaserToolGrid::kColumns] = {
    {nullptr, kArrowToolType},           {"tile_art.txt", kArrowToolType},
    {"just_tile.txt", kArrowToolType},   {"just_art.txt", kCurvedTackToolType},
    {"scissors.txt", kScissorsToolType}, {"Anchor0.txt", kPlaceHolderToolType},
    {"Anchor1.txt", kPlaceHolderToolType}};

}  // namespace

CLaserToolGrid::CLaserToolGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight)
    : CGrid(rows, columns, rows * columns, x, y, cellWidth, cellHeight) {
    for (int i = 0; i < kColumns; i++)
        m_tools[i] = makePaletteIcon(kCells[i].picture, kCells[i].fallbackType, m_fromPicture[i]);
    setSelection(0, 0);
}

// The grid owns its icons, so no two entries may share one object. Deleting them needs the full
// CDrawTool definition, which the header only forward declares.
CLaserToolGrid::~CLaserToolGrid() {
    for (CDrawTool*& tool : m_tools) {
        delete tool;
        tool = nullptr;
    }
}

// The check is against kColumns, not the column count given to the constructor, because the array
// has a fixed size.
CDrawTool* CLaserToolGrid::toolAt(int column) const {
    return column >= 0 && column < kColumns ? m_tools[column] : nullptr;
}

bool CLaserToolGrid::isPictureIcon(int column) const {
    return column >= 0 && column < kColumns && m_fromPicture[column];
}

const char* CLaserToolGrid::pictureFile(int column) {
    return column >= 0 && column < kColumns ? kCells[column].picture : nullptr;
}

void CLaserToolGrid::drawCell(int row, int column, float cellX, float cellY) {
    drawToolPaletteCell(*this, toolAt(column), row, column, cellX, cellY);
}
