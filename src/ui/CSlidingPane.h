// The base of every pane: a translucent rectangle at one side of the window
// (0 left column, 2 right column, 3 bottom strip, any other side placed by
// the subclass) holding up to 30 widgets that it owns, draws and feeds.
// The design screen's panes slide out to a narrow tab at their edge and
// back in while the pointer is over them; the dialog panes reuse the base
// as floating dialogs.
//
// Lengths are world units, y growing downwards; the pane's origin is its
// top-left corner.  Columns are 200 pixels wide, the strip 50 pixels high.
#pragma once

#include <cstdio>

class CHeeschBase;
class CMyButton;

class CSlidingPane {
public:
    static constexpr int kMaxButtons = 30;
    static constexpr float kOpen = 1.0f;
    static constexpr float kClosed = 0.0499f;
    static constexpr float kSlideStep = 0.05f;

    CSlidingPane(int windowWidth, int windowHeight, int side);
    // Deletes the buttons.  Each subclass's destructor frees what it owns
    // besides and ends here; virtual, so that an owner holding a pane by
    // this class frees it whole.
    virtual ~CSlidingPane();

    virtual void layoutPane(int windowWidth, int windowHeight);
    virtual void drawPane(CHeeschBase* tile);
    // A press (state 0) or release (state 1) of GLUT button `button`.
    virtual bool mouseEvent(int button, int state, float x, float y);
    virtual bool mouseMotion(float x, float y);
    virtual int paneHook(int a, int b);
    virtual int mouseUp(float x, float y);

    // Adds a widget the pane then owns; false (the caller keeps it) when
    // the pane already holds 30.
    bool addButton(CMyButton* button);
    CMyButton* getButton(int i) const { return i >= 0 && i < m_numButtons ? mp_paneButtons[i] : nullptr; }
    int getNumButtons() const { return m_numButtons; }

    // Whether the point lies in the rectangle drawn last (borders included).
    bool trackHover(float x, float y);
    // One step of the open fraction towards open or closed.
    void slidePane(bool open);
    void drawSlidingPane(CHeeschBase* tile);
    bool isPaneSliding() const;
    // Two lines per button giving its layout as source lines, then a blank line.
    void dumpPaneLayout(FILE* out = stdout) const;
    void toggleButtonsLayoutEdit();

    float getOpenFraction() const { return m_openFraction; }
    void setOpenFraction(float f) { m_openFraction = f; }
    bool isMouseOver() const { return m_bMouseOver; }
    const float* getShownRect() const { return m_shownRect; }

    float m_origin_x = 0, m_origin_y = 0;
    float m_width = 0, m_height = 0;
    int m_side;
    float m_openFraction = kOpen;
    float m_shownRect[4] = {0, 0, 0, 0};
    bool m_bMouseOver = false;
    float m_backgroundColor[4] = {0.6f, 0.8f, 0.9f, 0.5f};
    CMyButton* mp_paneButtons[kMaxButtons];
    int m_activePart = 0;
    int m_pressedButton = -1;
    int m_numButtons = 0;

protected:
    void drawPartlyOpen(CHeeschBase* tile, float f);
    // Draws the buttons in index order.
    void drawButtons();
    // The shown rectangle filled in the background colour, blended.
    void fillShownRect();

private:
    void baseLayout(int windowWidth, int windowHeight);
    CSlidingPane(const CSlidingPane&) = delete;
    CSlidingPane& operator=(const CSlidingPane&) = delete;
};
