// Stands in for the base shape screen, where the guided design starts until it is built: its name, the current
// tile's tessellation with the current drawing and a "Main" button.
#pragma once

#include "screens/CStandInScreen.h"

class CHeeschBase;

class CMuseumBaseTileChoiceScreen : public CStandInScreen {
public:
    explicit CMuseumBaseTileChoiceScreen(CMuseumScreenManager* manager) : CStandInScreen(manager, "Choose a Base Shape") {}
    // The tile selected in the shape grid (borrowed), none before the grid exists.
    CHeeschBase* getSelectedTile() const { return nullptr; }
    int getSelectedColumn() const { return 0; }
};
