// Stands in for the isometry game screen until it is built: its name, the current
// tile's tessellation with the current drawing and a "Main" button.
#pragma once

#include "screens/CStandInScreen.h"

class CGameTessAttributeTable;

class CMuseumIsoemtryScreen : public CStandInScreen {
public:
    explicit CMuseumIsoemtryScreen(CMuseumScreenManager* manager) : CStandInScreen(manager, "The Flipping Tile Game") {}
    ~CMuseumIsoemtryScreen();
    bool idleStep() { return false; }
    // With true the level's tile is loaded at the next display.
    void setStartFlag(bool on) { m_bStart = on; }
    void startLevel() {}
    // Takes ownership of the table of target copies (null for none).
    void setTargetTable(CGameTessAttributeTable* table);

private:
    bool m_bStart = false;
    CGameTessAttributeTable* m_targetTable = nullptr;
};
