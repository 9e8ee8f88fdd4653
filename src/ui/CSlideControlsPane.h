// The slide view's control strip: 50 pixels along the bottom edge with the
// main menu, the slide folder choice, random order, run and stop, previous
// and next slide and the speed slider; the slide counter is drawn 3 units
// from its right end.  Buttons only; releases become dispatcher commands.
#pragma once

#include "ui/CSlidingPane.h"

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
