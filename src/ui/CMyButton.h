// The clickable control every pane and screen is built from, drawn in world
// coordinates (y growing downwards: (x, y) is the top-left corner).
//
// An owner offers a press to each visible button in turn until one takes
// it, sends the pointer motion to that button and, on release, takes the
// number its mouseUp returns as a command id (0 for none).  In layout-edit
// mode a button is moved and resized by two handles with quarter-unit
// snapping instead; the pane prints the result as source lines.
//
// The destructor is virtual: picture buttons own their pictures and every
// owner deletes its buttons through this class.
#pragma once

class CMyButton {
public:
    static constexpr int kLabelSize = 256;
    static constexpr int kSecondLabelSize = 40;
    enum { kGrabNone = 0, kGrabMove = 100, kGrabResize = 101 };

    // label and secondLabel may be null (empty); longer texts are cut.
    CMyButton(float x, float y, float w, float h, int id, const char* label, const char* secondLabel,
              bool indicator);
    virtual ~CMyButton();

    virtual void drawButton();
    // The modifier flags (shift, control) are ignored by the base.
    virtual bool mouseDown(float x, float y, bool modifier1, bool modifier2);
    virtual int mouseMotion(float x, float y);
    // The command id when the point lies inside (whatever the press was), else 0.
    virtual int mouseUp(float x, float y);

    void setOrigin(float x, float y) {
        m_x = x;
        m_y = y;
    }
    void getOrigin(float* x, float* y) const {
        *x = m_x;
        *y = m_y;
    }
    void setWidthHeigth(float w, float h) {
        m_width = w;
        m_height = h;
    }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    void setEnabled(bool on) { m_bEnabled = on; }
    bool isEnabled() const { return m_bEnabled; }
    void setVisible(bool on) { m_bVisible = on; }
    bool isVisible() const { return m_bVisible; }
    bool isPressed() const { return m_bPressed; }
    int getCommandId() const { return m_commandId; }
    // 0 shows the label, 1 the second label; other values are ignored.
    void setLabelState(int state);
    int getLabelState() const { return m_labelState; }
    void setTextColor(float r, float g, float b);
    void setFont(int font) { m_font = font; }
    int getFont() const { return m_font; }
    // Copies at most len - 1 characters and always ends dst with a
    // terminator (nothing for len < 1).
    void getLabel(char* dst, int len) const;
    void setLabel(const char* text);
    int getLineCount() const { return m_lineCount; }
    void toggleLayoutEdit() { m_bLayoutEdit = !m_bLayoutEdit; }
    bool isLayoutEdit() const { return m_bLayoutEdit; }
    int getLayoutGrab() const { return m_layoutGrab; }
    void setPaneOrigin(float x, float y) {
        m_paneOriginX = x;
        m_paneOriginY = y;
    }
    bool isXFromOrigin() const { return m_bXFromOrigin; }
    void setXFromOrigin(bool on) { m_bXFromOrigin = on; }
    bool isYFromOrigin() const { return m_bYFromOrigin; }
    void setYFromOrigin(bool on) { m_bYFromOrigin = on; }

    // Layout values in units of view_cm_scale, for the pane's dump.
    float getLayoutX() const;
    float getLayoutY() const;
    float getLayoutWidth() const;
    float getLayoutHeight() const;
    float getLayoutRightInset(float boundsWidth) const;
    float getLayoutBottomInset(float boundsHeight) const;

    // True when x <= px <= x + width and y <= py <= y + height.
    bool contains(float px, float py) const;
    // The layout handle under the point: kGrabMove, kGrabResize or kGrabNone.
    int hitLayoutHandle(float px, float py) const;
    void dragLayoutHandle(float px, float py);
    // v rounded to the nearest quarter unit; a result of 50 or more trips
    // an assertion.
    static float snapLayoutLength(float v);

protected:
    void drawLayoutHandles() const;
    // The label text drawn as the base draws it, from (x, y) for the first
    // line; lines further down by lineHeight.
    void drawLabelLines(const char* text, float x, float y, int font, float lineHeight) const;

public:
    float m_x, m_y;
    float m_width, m_height;
    float m_paneOriginX = 0, m_paneOriginY = 0;
    bool m_bEnabled = true;
    int m_commandId;
    bool m_bPressed = false;
    char m_label[kLabelSize];
    char m_secondLabel[kSecondLabelSize];
    int m_labelState = 0;
    bool m_bLayoutEdit = false;
    int m_layoutGrab = kGrabNone;
    bool m_bVisible = true;
    bool m_bXFromOrigin = true;
    bool m_bYFromOrigin = true;
    int m_font = 7;
    float m_textColor[3] = {0, 0, 0};
    bool m_bIndicator;
    float m_color[3] = {0, 0, 0};
    int m_lineCount = 1;

private:
    CMyButton(const CMyButton&) = delete;
    CMyButton& operator=(const CMyButton&) = delete;
};

// Copies at most size - 1 characters of text (null: none) and terminates.
void copyWidgetText(char* dst, int size, const char* text);
