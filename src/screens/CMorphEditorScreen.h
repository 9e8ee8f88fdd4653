// Stands in for the morph editor until it is built: its name, the current
// tile's tessellation with the current drawing and a "Main" button.
#pragma once

#include "screens/CStandInScreen.h"

class CMorphEditorScreen : public CStandInScreen {
public:
    explicit CMorphEditorScreen(CMuseumScreenManager* manager) : CStandInScreen(manager, "Morph Editor") {}
    bool idleStep() { return false; }
};
