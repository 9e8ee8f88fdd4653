// Stands in for the tile choice screen until it is built: its name, the current
// tile's tessellation with the current drawing and a "Main" button.
#pragma once

#include "screens/CStandInScreen.h"

class CHeeschBase;

class CMuseumTileChoiceScreen : public CStandInScreen {
public:
    explicit CMuseumTileChoiceScreen(CMuseumScreenManager* manager) : CStandInScreen(manager, "Choose a Tile Type") {}
    CHeeschBase* getSelectedTile() const { return nullptr; }
    // Hands over the selected tile (owned by the caller from then on).
    CHeeschBase* takeSelectedTile() { return nullptr; }
    // The base shape chosen: the selected column of the base shape screen + 3.
    static int getChosenCategory(int selectedColumn) { return selectedColumn + 3; }
    void dropGrid() {}
    void setShapeCategory(int category) { m_category = category; }
    int getShapeCategory() const { return m_category; }

private:
    int m_category = 3;
};
