// The tile-shaping palette of the tile edit screen: one row of four cells,
// each showing a tool's icon (the arrow, the sharp point, the curved point
// and the scissors).  The grid only shows the choice and keeps the selected
// cell; what a press on the tile does is the screen's business, read from
// the selected column.
//
// A cell's picture is read from the data folder when the folder has it
// ("sharp_tool.txt", "curved_tool.txt", "scissors.txt"); otherwise the
// tool factory's own icon tool of that column draws it.
#pragma once

#include "ui/CGrid.h"

class CDrawTool;

// One cell of a palette of tool icons: white, the tool's icon (nothing for
// no tool), and on the grid's selected cell a red frame of line width 2
// inset by a tenth of `view_cm_scale`.  Leaves the colour black and the line
// width 1.  Every tool palette of the screens draws its cells with it.
void drawToolPaletteCell(const CGrid& grid, CDrawTool* tool, int row, int column, float x, float y);

// A palette cell's icon: the picture file of the data folder (drawn without
// a texture) when it reads, else the tool factory's tool of fallbackType at
// (0, 0), black, width 1.  A null picture goes straight to the factory.
// fromPicture tells which.  The caller owns the tool.
CDrawTool* makePaletteIcon(const char* picture, int fallbackType, bool& fromPicture);

class CTileToolGrid : public CGrid {
public:
    static constexpr int kToolCount = 4;
    enum { kArrowColumn = 0, kSharpColumn = 1, kCurvedColumn = 2, kScissorsColumn = 3 };

    CTileToolGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight);
    ~CTileToolGrid() override;

    void drawCell(int row, int column, float cellX, float cellY) override;

    // The icon tool of a column (null outside 0..3).
    CDrawTool* toolAt(int column) const;
    // True when the column's icon came from a picture file.
    bool isPictureIcon(int column) const;

private:
    CDrawTool* m_tools[kToolCount] = {};
    bool m_fromPicture[kToolCount] = {};
};
