// The line-width chooser: one width per row, drawn as a line of that
// width; the title bar shows the selected width.
#pragma once

#include <vector>

#include "ui/CGrid.h"

class CLineThicknessGrid : public CGrid {
public:
    // widths holds one width per row; null gives 1, 2, 3, ...
    CLineThicknessGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight,
                       float titleWidth, float titleHeight, const float widths[]);
    ~CLineThicknessGrid() override;

    void drawTitleBar() override;
    void drawCell(int row, int column, float cellX, float cellY) override;

    // The width of the selected row (0 when the selection is outside the grid).
    float getSelectedWidth() const;
    // Selects the row whose width is nearest to w (the first of equals).
    void selectNearestWidth(float w);
    // With popUp the cells lie above the title bar, whose bottom edge is y;
    // otherwise the title bar ends at y and the cells start there.
    void setLayout(int rows, int columns, float x, float y, float cellWidth, float cellHeight,
                   float titleWidth, float titleHeight, bool popUp);

    std::vector<float> m_widths;
};
