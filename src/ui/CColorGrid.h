// The colour palette: a titled grid whose cell (r, c) shows entry
// r x columns + c of the global 256-colour palette; the title bar, centred
// under the cells, shows the selected colour.  Colours the user adds take
// entries 20..200 in turn.
//
// Every palette index is checked: a cell beyond entry 255 shows nothing and
// a selection there reads as black, and the first selection (31, 1) is
// brought inside the grid.
#pragma once

#include "ui/CGrid.h"

const int kPaletteSize = 256;
const int kFirstUserColour = 20;
const int kLastUserColour = 200;

// Red, green, blue bytes.
extern unsigned char color_palette[kPaletteSize][3];
// Puts the start-up palette back (tests).
void resetColorPalette();

class CColorGrid : public CGrid {
public:
    CColorGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight, float titleWidth,
               float titleHeight);
    ~CColorGrid() override;

    void setOrigin(float x, float y) override;
    void drawTitleBar() override;
    void drawCell(int row, int column, float cellX, float cellY) override;

    // With popUp y is the cells' bottom edge, otherwise their top.
    void setLayout(int rows, int columns, float x, float y, float cellWidth, float cellHeight,
                   float titleWidth, float titleHeight, bool popUp);
    void getSelectedColor(float rgb[3]) const;
    // The first entry within 0.001 of the colour on every channel.
    bool findPaletteColour(const float rgb[3], int* row, int* column) const;
    // Selects the colour, storing it in the next user slot when it is new.
    void addPaletteColour(const float rgb[3]);
    // The palette entry of a cell, -1 when the cell lies beyond the palette.
    int paletteIndex(int row, int column) const;
    int getNextUserSlot() const { return m_nextUserSlot; }

    int m_nextUserSlot = kFirstUserColour;

private:
    void placeTitleBar();
    void clampSelection();
};
