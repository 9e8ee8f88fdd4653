// Stands in for the laser-cut screen until it is built: its name, the current
// tile's tessellation with the current drawing and a "Main" button.
#pragma once

#include "screens/CStandInScreen.h"

class CMuseumLaserCutScreen : public CStandInScreen {
public:
    explicit CMuseumLaserCutScreen(CMuseumScreenManager* manager) : CStandInScreen(manager, "Laser Cut") {}
    // Its step of the animation tick: true when a redraw is needed.
    bool repeatHeldButton() { return false; }
};
