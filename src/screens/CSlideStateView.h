// The slide view: the design screen's picture of the current tile over the
// whole window under the slide strip (previous, next, run and stop, random
// order, the folder choice, the speed slider and the slide counter).  It
// has no buttons of its own; the strip is made by the first display, when
// the window size is known.  'h' hides and shows the strip, 'p' prints its
// layout and '~' switches its buttons to layout edit.
#pragma once

#include <memory>

#include "screens/CScreenStateView.h"

class CSlideControlsPane;

class CSlideStateView : public CScreenStateView {
public:
    CSlideStateView();
    ~CSlideStateView() override;

    void display(int windowWidth, int windowHeight, float left, float top, float right, float bottom,
                 void* unused, CHeeschBase* tile) override;
    void layout(int windowWidth, int windowHeight) override;
    bool mouseDown(float x, float y) override;
    bool mouseDrag(float x, float y) override;
    bool mouseUp(float x, float y) override;
    // Keys that need the strip do nothing before it exists, and answer false.
    bool keyPressed(int key) override;

    bool isControlsPaneShown() const { return m_bControlsPaneShown; }
    void setControlsPaneShown(bool on) { m_bControlsPaneShown = on; }
    CSlideControlsPane* controlsPane() const { return m_controlsPane.get(); }

private:
    std::unique_ptr<CSlideControlsPane> m_controlsPane;
    bool m_bControlsPaneShown = true;
};

// The program's slide view (screen mode 3).
CSlideStateView& slideView();
