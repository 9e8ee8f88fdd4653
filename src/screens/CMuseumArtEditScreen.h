// Stands in for the art edit screen until it is built: its name, the current
// tile's tessellation with the current drawing and a "Main" button.
#pragma once

#include "screens/CStandInScreen.h"

class CMuseumArtEditScreen : public CStandInScreen {
public:
    explicit CMuseumArtEditScreen(CMuseumScreenManager* manager) : CStandInScreen(manager, "Art Edit") {}
};
