// Stands in for the animation screen until it is built: its name, the current
// tile's tessellation with the current drawing and a "Main" button.
#pragma once

#include "screens/CMuseumScreenManager.h"
#include "screens/CSlideList.h"
#include "screens/CStandInScreen.h"

class CMuseumAnimationScreen : public CStandInScreen {
public:
    explicit CMuseumAnimationScreen(CMuseumScreenManager* manager) : CStandInScreen(manager, "Animation") {}
    // The slide show advances the program's slide list by itself.
    bool idleStep() {
        return m_bSlideShowRunning &&
               slideList().checkAutoAdvance(m_manager->getCurrentTile(), false, false, false);
    }
    void setSlideShowMode(bool on) { m_bSlideShowMode = on; }
    bool isSlideShowMode() const { return m_bSlideShowMode; }
    bool isSlideLayout() const { return m_bSlideShowMode; }
    void resetSlideState() {}
    void toggleSlideShow() {
        m_bSlideShowRunning = !m_bSlideShowRunning;
        if (m_bSlideShowRunning)
            m_bSlideShowRunning = slideList().startAutoAdvance();
        else
            slideList().stopAutoAdvance();
    }
    bool isSlideShowRunning() const { return m_bSlideShowRunning; }
    void saveAnimationState() {}
    void restoreAnimationState() {}

private:
    bool m_bSlideShowMode = false;
    bool m_bSlideShowRunning = false;
};
