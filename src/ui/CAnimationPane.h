// The animation pane: the right-hand sliding pane of the free design
// screen.  Buttons only: the tile animations, the zoom and animation-speed
// sliders (which send their mapped value with the command), full screen,
// the file buttons, the way back to the main menu, three display switches
// and, at the foot, the circular wipe and the laser-cutter animation with
// its pause.
#pragma once

#include "ui/CSlidingPane.h"

class CAnimationPane : public CSlidingPane {
public:
    enum {
        kBuildTile = 0, kMorphTile = 1, kZoomSlider = 2, kSpeedSlider = 4, kKillAll = 6,
        kFullScreen = 7, kIsomagicHands = 11, kShowTessellating = 13, kRandomWalk = 14,
        kRibbons = 15, kPolyGrid = 16, kCircularWipe = 17, kLaserCutter = 18, kPauseLaser = 19,
        kWidgetCount = 20
    };

    CAnimationPane(int windowWidth, int windowHeight, int side);
    ~CAnimationPane() override;

    void layoutPane(int windowWidth, int windowHeight) override;
    void drawPane(CHeeschBase* tile) override;
    bool mouseEvent(int button, int state, float x, float y) override;
    bool mouseMotion(float x, float y) override;

    // Label states and ticks from the tile and the switches (run by drawPane).
    void updateControlStates(CHeeschBase* tile);

    int m_showTessellatingIndex = -1;
    int m_polyGridIndex = -1;
    int m_randomWalkIndex = -1;
    int m_ribbonsIndex = -1;
};

extern CAnimationPane* animation_pane;
