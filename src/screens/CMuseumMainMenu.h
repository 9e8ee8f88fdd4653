// The screen the program opens on and returns to: a row of large buttons
// that start the program's activities, a notice naming the program and its
// makers, and a text bubble over the content area.
#pragma once

#include "screens/CMuseumScreens.h"

class CTextBubble;

class CMuseumMainMenu : public CMuseumScreens {
public:
    enum {
        kExplorerButton = 0,
        kOpenButton,
        kNoticeLabel,
        kSlideShowButton,
        kCreditsButton,
        kCreateButton,
        kGameButton,
        kExitButton
    };

    explicit CMuseumMainMenu(CMuseumScreenManager* manager);
    ~CMuseumMainMenu() override;

    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    int mouseDown(float x, float y, int modifiers) override;
    int mouseUp(float x, float y) override;
    int keyPressed(int key, int x, int y, int modifiers) override;
    void layout(int width, int height) override;
    int isAnimating() override;
    void tileChanged() override;

    bool idleStep();
    const CTextBubble* getTextBubble() const { return m_textBubble; }
    bool isPaused() const { return m_bPaused; }

private:
    void placeButton(int index, float x, float y, float w, float h);

    CTextBubble* m_textBubble = nullptr;
    int m_bubbleLine = -1;
};
