// The laser-cut screen's tool palette: one row of seven cells, the arrow
// (a press pans), tile and art, tile only, art only, scissors (the copy is
// left out) and the two anchor sets.  The grid only shows the choice and
// keeps the selected cell; the screen reads the selected column.
//
// Each cell but the arrow's shows a picture of the data folder
// ("tile_art.txt", "just_tile.txt", "just_art.txt", "scissors.txt",
// "Anchor0.txt", "Anchor1.txt"); where one is missing or unreadable the
// tool factory's icon of that column stands in (arrow, arrow, curved tack,
// scissors, place holder, place holder).
#pragma once

#include "ui/CGrid.h"

class CDrawTool;

class CLaserToolGrid : public CGrid {
public:
    static constexpr int kColumns = 7;

    CLaserToolGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight);
    ~CLaserToolGrid() override;
    CLaserToolGrid(const CLaserToolGrid&) = delete;
    CLaserToolGrid& operator=(const CLaserToolGrid&) = delete;

    void drawCell(int row, int column, float cellX, float cellY) override;

    // The picture of a column (null outside 0..6).
    CDrawTool* toolAt(int column) const;
    // True when the column's picture came from its file.
    bool isPictureIcon(int column) const;
    // The picture file of a column, null for the arrow and outside 0..6.
    static const char* pictureFile(int column);

private:
    CDrawTool* m_tools[kColumns] = {};
    bool m_fromPicture[kColumns] = {};
};
