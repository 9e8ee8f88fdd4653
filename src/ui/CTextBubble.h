// A help balloon: a hand pointing at an anchor, a speech bubble with the
// word-wrapped text next to it and an optional close box.  A press in the
// close box followed by a release in it answers true; the owner then
// closes the bubble.
#pragma once

class CTextBubble {
public:
    static constexpr int kTextSize = 256;

    // side set: the bubble and the hand face the other way (mirrored hand).
    CTextBubble(float x, float y, const char* text, bool side);
    ~CTextBubble() {}

    void setText(const char* text);
    const char* getText() const { return m_text; }
    void setPosition(float x, float y) {
        m_anchorX = x;
        m_anchorY = y;
    }
    void setShowHand(bool on) { m_bShowHand = on; }
    void setShowText(bool on) { m_bShowText = on; }
    void setShowCloseBox(bool on) { m_bShowCloseBox = on; }
    void setHandStyle(bool on) { m_bHandStyle = on; }

    void draw();
    // The world rectangle (left, top, right, bottom) draw() colours, up to
    // its lines' width; false when that is not told here (the hand shows).
    bool bounds(float out[4]) const;
    bool mouseDown(float x, float y);
    // True when the highlight did not change.
    bool mouseMotion(float x, float y);
    bool mouseUp(float x, float y);

    // left, top, right, bottom of the close box as the last draw placed it.
    const float* getCloseBox() const { return m_closeBox; }
    bool isCloseHighlighted() const { return m_bCloseHighlighted; }
    bool isClosePressed() const { return m_bClosePressed; }
    // Places the close box from a bubble rectangle (left, top, right, bottom).
    void placeCloseBox(const float bubble[4]);

    float m_anchorX, m_anchorY;
    char m_text[kTextSize];
    bool m_bSide;
    bool m_bHandStyle = false;
    bool m_bShowHand = true;
    bool m_bShowText = true;
    bool m_bShowCloseBox = false;
    float m_closeBox[4] = {0, 0, 0, 0};
    bool m_bClosePressed = false;
    bool m_bCloseHighlighted = false;

private:
    bool inCloseBox(float x, float y) const;
};
