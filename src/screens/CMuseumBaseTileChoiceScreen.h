// Step 1 of the guided design: the five base shapes (triangle,
// quadrilateral, pentagon, hexagon, tiles with mirrors), always with their
// own labels; 'n' or the "2" arrow go on to the tile types of the chosen
// shape, 'p' back to the main menu.  A pick starts no animation.
#pragma once

#include "screens/CMuseumTileChoiceScreen.h"

class CMuseumBaseTileChoiceScreen : public CMuseumTileChoiceScreen {
public:
    explicit CMuseumBaseTileChoiceScreen(CMuseumScreenManager* manager);

    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    int keyPressed(int key, int x, int y, int modifiers) override;
    void buildGrid(float left, float top, float right, float bottom) override;

    // The selected column of the shape grid; 0 before the grid exists.
    int getSelectedColumn() const;
};
