// Stands in for the tile edit screen until it is built: its name, the current
// tile's tessellation with the current drawing and a "Main" button.
#pragma once

#include "screens/CStandInScreen.h"

class CMuseumTileEditScreen : public CStandInScreen {
public:
    explicit CMuseumTileEditScreen(CMuseumScreenManager* manager) : CStandInScreen(manager, "Tile Edit") {}
    void setShowHelp(bool on) { m_bShowHelp = on; }

private:
    bool m_bShowHelp = false;
};
