// The tool palette: a titled grid whose cells each hold a paint tool that
// draws its own icon; the title bar shows the selected tool and a drop-down
// mark.  A cell whose type the tool factory does not make stays empty.
#pragma once

#include <vector>

#include "ui/CGrid.h"

class CDrawTool;

class CToolGrid : public CGrid {
public:
    static constexpr int kMaxColumns = 4;

    // types holds rows x columns tool type ids (columns above 4 are cut to 4).
    CToolGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight, float titleWidth,
              float titleHeight, const int types[]);
    ~CToolGrid() override;

    void drawTitleBar() override;
    void drawCell(int row, int column, float cellX, float cellY) override;
    virtual void drawDropMark();

    // The tool of a cell, null for an empty cell or one outside the grid.
    CDrawTool* toolAt(int row, int column) const;

    std::vector<CDrawTool*> m_tools;
};
