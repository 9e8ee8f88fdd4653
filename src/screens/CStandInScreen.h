// A plain screen for the places of the guided flow whose own screen is not
// built yet: its name, the current tile's tessellation with the current
// drawing, and a "Main" button (key 'm') back to the main menu.
#pragma once

#include "screens/CMuseumScreens.h"

class CStandInScreen : public CMuseumScreens {
public:
    CStandInScreen(CMuseumScreenManager* manager, const char* name);

    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    void layout(int width, int height) override;
    const char* getName() const { return m_name; }

private:
    char m_name[64];
    int m_mainButton = -1;
};
