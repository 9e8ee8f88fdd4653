// Stands in for the animation screen until it is built: its name, the current
// tile's tessellation with the current drawing and a "Main" button.
#pragma once

#include "screens/CStandInScreen.h"

class CMuseumAnimationScreen : public CStandInScreen {
public:
    explicit CMuseumAnimationScreen(CMuseumScreenManager* manager) : CStandInScreen(manager, "Animation") {}
    bool idleStep() { return false; }
    void setSlideShowMode(bool on) { m_bSlideShowMode = on; }
    bool isSlideShowMode() const { return m_bSlideShowMode; }
    bool isSlideLayout() const { return m_bSlideShowMode; }
    void resetSlideState() {}
    void toggleSlideShow() { m_bSlideShowRunning = !m_bSlideShowRunning; }
    bool isSlideShowRunning() const { return m_bSlideShowRunning; }
    void saveAnimationState() {}
    void restoreAnimationState() {}

private:
    bool m_bSlideShowMode = false;
    bool m_bSlideShowRunning = false;
};
