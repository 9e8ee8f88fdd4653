// A floating dialog over a full-window screen: a white box with a grey
// title bar by which it is dragged (kept inside the bounds the owner gives
// with the press), a close box and a column of controls.  The owner draws
// and feeds it only while it is visible, and tests containsPoint before
// offering a press.  Released buttons send their command ids through
// sendUICommand.
#pragma once

#include "ui/CSlidingPane.h"

class CMyDialogPane : public CSlidingPane {
public:
    // GLUT modifier bits of mouseDown's modifiers argument.
    enum { kShiftBit = 1, kControlBit = 2 };

    CMyDialogPane(int windowWidth, int windowHeight, int side);
    ~CMyDialogPane() override;

    void layoutPane(int windowWidth, int windowHeight) override;
    void drawPane(CHeeschBase* tile) override;
    bool mouseMotion(float x, float y) override;
    int mouseUp(float x, float y) override;
    // bounds: left, top, right, bottom of the owner's drawing area, or null
    // (then a press in the title bar starts no drag).
    virtual bool mouseDown(float x, float y, int modifiers, const float* bounds);
    // Unticks the close box.
    virtual void releasePressedButton();

    // Showing a dialog also unticks its close box.
    void setVisible(bool on);
    bool isVisible() const { return m_bVisible; }
    // Ticks check box i from bytes[i] for i below n and the button count;
    // buttons that are not check boxes are left alone.
    void setButtonStates(const bool* bytes, int n);
    // Strictly inside the dialog's rectangle.
    bool containsPoint(float x, float y) const;
    bool isDragging() const { return m_bDragging; }
    float getTitleBarHeight() const { return m_titleBarHeight; }
    int getCloseBoxIndex() const { return m_closeBoxIndex; }

    bool m_bVisible = false;
    bool m_bDragging = false;
    float m_dragBounds[4] = {0, 0, 0, 0};
    int m_closeBoxIndex = -1;
    float m_dragStartX = 0, m_dragStartY = 0;
    float m_dragOriginX = 0, m_dragOriginY = 0;
    float m_titleBarHeight = 0;

protected:
    // Places button i at (a u, b u) from the origin with size c u by d u,
    // and tells it the pane's origin for the layout dump.
    void placeButton(int i, float a, float b, float c, float d);
};
