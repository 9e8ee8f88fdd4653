// The paint palette of the art edit screen (and of the screens built on it):
// one row of six cells, each showing a drawing tool's icon (the arrow, the
// polyline, the pencil, the filled oval, the filled rectangle and the paint
// bucket).  The grid only shows the choice and keeps the selected cell;
// what a press on the art does is the owning screen's business, read from
// the selected column.
//
// The bucket cell's picture is read from "bucket.txt" in the data folder
// (drawn without a texture); without that file the cell stays white and can
// still be selected.
#pragma once

#include "ui/CGrid.h"

class CDrawTool;

class CDrawToolGrid : public CGrid {
public:
    static constexpr int kToolCount = 6;
    enum {
        kArrowColumn = 0,
        kPolyLineColumn = 1,
        kPencilColumn = 2,
        kOvalColumn = 3,
        kRectColumn = 4,
        kBucketColumn = 5
    };

    CDrawToolGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight);
    ~CDrawToolGrid() override;

    // The cell drawing of every tool palette (drawToolPaletteCell).
    void drawCell(int row, int column, float cellX, float cellY) override;

    // The icon tool of a column (null outside 0..5, and for a bucket cell
    // whose picture could not be read).
    CDrawTool* toolAt(int column) const;
    int getSelectedColumn() const;

private:
    CDrawTool* m_tools[kToolCount] = {};
    int m_cellCount = kToolCount;
};
