// The isometry palette of the game screen: a column of cells each placed
// at its own position (they may overlap; the later cell wins a point).
// Cell 0 is the translation, 1..7 the rotations by 60..300 degrees, 8..11
// the glide reflections and 12..15 the reflections along four axis angles.
#pragma once

#include <vector>

#include "ui/CGrid.h"

class CIndividualRectGrid : public CGrid {
public:
    // positions holds count (x, y) pairs, the cells' top-left corners.
    CIndividualRectGrid(int count, const float positions[][2], float cellWidth, float cellHeight);
    ~CIndividualRectGrid() override;

    void drawCell(int row, int column, float cellX, float cellY) override;
    void afterCells() override;
    // Row = the last cell whose rectangle holds the point, column 0.
    void cellAt(float x, float y, int* row, int* column) override;

    // False (xy untouched) for an index outside the grid.
    bool getCellPosition(int index, float xy[2]) const;
    void setAxisAngles(int a0, int a1, int a2, int a3);
    int getAxisAngle(int i) const { return i >= 0 && i < 4 ? m_axisAngles[i] : 0; }

    std::vector<float> m_positions;  // x, y per cell
    int m_axisAngles[4] = {0, 90, 45, 135};
};
