// The colour-variant dialog of the tile and art edit screens: a hue check
// box, the hue sliders of variants 1..5, the colour-count circles, "Reset
// To Defaults" and "Reverse B & W" (enabled only for a two-colour tile),
// with the close box ticked at start.  A slider moved sends its id (301..305)
// at once, so the art is recoloured while the knob moves.
//
#pragma once

#include "ui/CMyDialogPane.h"

class CColorHuePane : public CMyDialogPane {
public:
    enum {
        kHueBox = 0,
        kFirstSlider = 1,
        kColourCount = 6,
        kCloseBox = 7,
        kHelpLabel = 8,
        kReset = 9,
        kReverse = 10,
        kNumControls = 11
    };

    CColorHuePane(int windowWidth, int windowHeight, int side);
    ~CColorHuePane() override;

    void layoutPane(int windowWidth, int windowHeight) override;
    void drawPane(CHeeschBase* tile) override;
    bool mouseMotion(float x, float y) override;
    // Sets the colour-count circles and "Reverse B & W" from the tile (null:
    // nothing changes); drawPane calls it.
    void showTileState(const CHeeschBase* tile);
};
