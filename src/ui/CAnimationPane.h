// The animation pane (the right-hand sliding pane of the free design
// screen) and the slide view's control strip along the bottom edge.  Both
// are made of buttons only and turn releases into dispatcher commands; the
// zoom and speed sliders send their mapped value with the command.
#pragma once

#include "ui/CSlidingPane.h"

class CAnimationPane : public CSlidingPane {
public:
    enum {
        kBuildTile = 0, kMorphTile = 1, kZoomSlider = 2, kSpeedSlider = 4, kKillAll = 6,
        kFullScreen = 7, kIsomagicHands = 11, kShowTessellating = 13, kRandomWalk = 14,
        kRibbons = 15, kPolyGrid = 16, kWidgetCount = 17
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

class CSlideControlsPane : public CSlidingPane {
public:
    enum { kRandomBox = 2, kRunButton = 3, kSpeedSlider = 6, kWidgetCount = 8 };

    CSlideControlsPane(int windowWidth, int windowHeight, int side);
    ~CSlideControlsPane() override;

    void layoutPane(int windowWidth, int windowHeight) override;
    bool mouseEvent(int button, int state, float x, float y) override;
    bool mouseMotion(float x, float y) override;
    // The strip with the slide counter 3 units from its right end.  shuffle
    // and running are the slide list's random order and automatic advance.
    void drawWithCounter(CHeeschBase* tile, const char* counterText, bool shuffle, bool running);

    int m_randomIndex = -1;
    int m_runIndex = -1;
};

// The value a slider sends with its command: the zoom slider maps its knob
// onto 3.0 (left end), 1.0 (centre band) and 0.1 (right end); the speed
// slider onto 5.0, 1.0 and 0.0.  id 0 for any other widget.
bool paneSliderValue(const CSlidingPane& pane, int index, int id, bool zoomAllowed, float* value);

extern CAnimationPane* animation_pane;
