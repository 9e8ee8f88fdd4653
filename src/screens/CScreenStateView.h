// The start view: a white panel in a translucent coloured frame, the hand
// with its pencil and a welcome bubble, and a row of large buttons along
// the bottom that issue the dispatcher's commands for the program's
// activities.  Its widgets are placed from the window's right and bottom
// edges.  Developer keys tune the frame's colour, switch the buttons to
// layout edit, add buttons and print the layout as source lines.
//
// The slide view derives from it and replaces the buttons by the slide
// strip.  Both are reached in screen modes 2 and 3.
#pragma once

#include <cstdio>

class CHeeschBase;
class CMyButton;

// The frame's colour (RGBA); the colour keys change it without limits.
extern float start_view_backdrop[4];

class CScreenStateView {
public:
    static constexpr int kMaxButtons = 10;
    static constexpr int kStartButtons = 8;

    CScreenStateView();
    virtual ~CScreenStateView();
    CScreenStateView(const CScreenStateView&) = delete;
    CScreenStateView& operator=(const CScreenStateView&) = delete;

    // Draws the view into (left, top, right, bottom); lays it out first when
    // the window size changed since the last layout.  `unused` is not read.
    virtual void display(int windowWidth, int windowHeight, float left, float top, float right,
                         float bottom, void* unused, CHeeschBase* tile);
    virtual void layout(int windowWidth, int windowHeight);
    // The animation tick's step: nothing to animate.
    virtual void idle() {}
    // Each answers as its screen-mode routing expects: the press whether a
    // widget took it, the drag true, the release false.
    virtual bool mouseDown(float x, float y);
    virtual bool mouseDrag(float x, float y);
    virtual bool mouseUp(float x, float y);
    // True when the key was used.
    virtual bool keyPressed(int key);

    void toggleButtonsLayoutEdit();
    // The widgets' places as source lines, offsets from the right and
    // bottom edges where a widget is placed from them.
    void dumpLayout(FILE* out = stdout);

    int getNumButtons() const { return m_numButtons; }
    CMyButton* getButton(int i) const { return i >= 0 && i < m_numButtons && i < kMaxButtons ? mp_paneButtons[i] : nullptr; }
    int getPressedButton() const { return m_pressedButton; }
    int lastLayoutWidth() const { return m_lastWindowWidth; }
    int lastLayoutHeight() const { return m_lastWindowHeight; }

    // Where the release's command goes: processCommand, or a recorder in tests.
    typedef void (*CommandSink)(int id, const void* arg);
    CommandSink m_commandSink;

protected:
    // The window's corner, width and height in world units from the view
    // mapping (m_height negative: rows run downwards).
    void takeWindowGeometry(int windowWidth, int windowHeight);
    // "Script #n" at the bottom left while a demonstration script runs.
    void drawScriptNumber(float left, float bottom) const;

    CMyButton* mp_paneButtons[kMaxButtons] = {};
    bool m_bButtonPressed = false;
    int m_pressedButton = -1;
    int m_numButtons = 0;
    float m_height = 0;
    float m_width = 0;
    float m_origin_x = 0, m_origin_y = 0;
    int m_lastWindowWidth = 0, m_lastWindowHeight = 0;

private:
    void drawBackdrop() const;
    void drawWelcome() const;
    // The colour keys: true when the key is one of them.
    bool adjustBackdrop(int key);
    void appendButton();
};

// The program's start view (screen mode 2).
CScreenStateView& startView();
