// The screen the program opens on and returns to: sample designs from the
// data folder's "mainMenuSlides" growing into tessellations one after the
// other behind a text bubble whose line changes with every slide, a row of
// large buttons that start the program's activities, and a notice naming
// the program and its makers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "screens/CMuseumScreens.h"

class CTextBubble;
class CSlideList;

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
    static constexpr int kMaxBubbleLines = 20;
    static constexpr int kBubbleLineSize = 256;

    explicit CMuseumMainMenu(CMuseumScreenManager* manager);
    ~CMuseumMainMenu() override;

    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    int mouseDown(float x, float y, int modifiers) override;
    int mouseUp(float x, float y) override;
    int keyPressed(int key, int x, int y, int modifiers) override;
    void layout(int width, int height) override;
    void placeInWindow(int width, int height, float wl, float wt, float wr, float wb,
                       const float* content) override;
    int isAnimating() override;
    // Run by the manager before a design is opened while the menu shows: a
    // new growth.  The bubble's line moves on only with the slides the menu
    // shows anew itself, never with a design the user opens here nor with
    // the slide shown again on coming back.
    void tileChanged() override;

    bool idleStep();
    const CTextBubble* getTextBubble() const { return m_textBubble; }
    bool isPaused() const { return m_bPaused; }
    const CSlideList* getSlides() const { return m_slides.get(); }
    int getBubbleLine() const { return m_bubbleLine; }
    int getBubbleLineCount() const { return m_bubbleLineCount; }

    // Loads the slide folder and the bubble lines from `dataFolder` (ending
    // in '/') and opens the first slide; the first display does this with
    // the program's data folder.
    void loadSlidesAndBubble(const char* dataFolder);

    // The count on the first line ("%d", the rest of the line skipped), at
    // most maxLines, then that many lines of up to 254 characters with their
    // line ends into consecutive 256-character slots.  Answers the number of
    // lines read: 0 for a file that cannot be opened or a count that is
    // missing or not positive; fewer when the file ends early.
    static int readTextLines(const char* path, char (*buffer)[kBubbleLineSize], int maxLines);

    // Growth frames drawn in part so far (only the moving copy's rectangle).
    unsigned long getFramePartsDrawn() const;

private:
    void placeButton(int index, float x, float y, float w, float h);
    // Whether button `index` comes within `margin` of another visible
    // widget of the screen.
    bool crowdsAnotherWidget(int index, float margin) const;
    // The row of large buttons in a window too narrow for it.
    void layoutNarrowRow();
    // The visible button under (x, y), or -1.
    int buttonAt(float x, float y) const;
    void stepSlide(bool next);
    // `newSlide`: a slide shown anew, which takes the bubble's next line.
    bool openSlide(const std::string& path, bool newSlide);
    // Puts the line the bubble's counter stands at into the bubble and moves
    // the counter on (after the last line, back to the first repeated one).
    void showNextBubbleLine();
    // Opens the current slide again; reports once when there is none.
    void openCurrentSlide();

    // The growth's picture in two layers: the copies already placed, and the
    // copy moving into place with its hand and its isometry's symbol.  Given
    // `measured`, the moving layer draws nothing and takes the plane's
    // rectangle it covers into it.
    void drawGrowthLayer(CHeeschBase* tile, CToolStack* drawing, bool textured, bool moving,
                         float* measured = nullptr);
    // The window pixels the moving layer covers (x0, y0, x1, y1; empty when
    // x1 < x0), found from its geometry on the processor; false when they
    // cannot be told.  Given `landed`, those of the copy that the placed
    // layer holds last instead.
    bool measureMovingLayer(CHeeschBase* tile, CToolStack* drawing, bool textured, int rect[4],
                            bool landed = false);
    bool isGrowthLayered(const CHeeschBase* tile) const;
    // Sums up what the placed layer shows (with `fewerPlaced` fewer copies
    // placed than now).
    uint64_t growthKey(CHeeschBase* tile, bool textured, int fewerPlaced = 0);
    // After a growth step: plans the next frame in part when only the
    // moving copy changed since the frame last drawn.
    void planGrowthFrame();
    // The growth's picture, whole or in the planned part.
    void drawGrowth(CHeeschBase* tile, CToolStack* drawing, bool textured, bool inPart,
                    const int part[4]);
    // Whether a frame drawn in this part must draw the frame and the widgets
    // around the content too.
    bool partReachesSurroundings(const int part[4]) const;
    // Keeps the window's picture, within `rect` (x, y, width, height) when
    // given.
    bool keepPlacedLayer(const int* rect = nullptr);
    void layPlacedLayer(const int rect[4]);

    struct KeptGrowth;
    std::unique_ptr<KeptGrowth> m_kept;
    // Changes whenever the picture changes other than by the growth's step
    // (a new slide or growth, the tile, its art, the layout, a key).
    unsigned long m_pictureSerial = 0;

    CTextBubble* m_textBubble = nullptr;
    int m_bubbleLine = -1;
    int m_bubbleLineCount = 0;
    char m_bubbleLines[kMaxBubbleLines][kBubbleLineSize] = {};
    std::unique_ptr<CSlideList> m_slides;
    // No slide could be shown: said once, not tried again at every display.
    bool m_bNoSlideReported = false;
};
