// Stands in for the pancake paint screen until it is built: its name, the current
// tile's tessellation with the current drawing and a "Main" button.
#pragma once

#include "screens/CStandInScreen.h"

class CPancakePaintScreen : public CStandInScreen {
public:
    explicit CPancakePaintScreen(CMuseumScreenManager* manager) : CStandInScreen(manager, "Pancake Paint") {}
};
