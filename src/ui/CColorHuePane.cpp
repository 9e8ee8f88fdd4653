/*
 * Builds the hue dialog and mirrors the tile's colour count and the global black-and-white
 * reversal in its widgets. The constructor adds the widgets in index order, lays them out and
 * leaves the pane open and visible. Each draw refreshes the states first, and dragging a slider
 * sends its command while the mouse is still moving.
 */
#include "ui/CColorHuePane.h"

#include "draw/CTransformColorMaps.h"

#include "base/ViewMapping.h"
#include "tile/heesch_base.h"
#include "ui/CCheckBox.h"
#include "ui/CHueCheckBox.h"
#include "ui/CHueSlider.h"
#include "ui/CLabel.h"
#include "ui/CRadioGroupBtns.h"
#include "ui/UICommands.h"

CColorHuePane::CColorHuePane(int windowWidth, int windowHeight, int side)
    : CMyDialogPane(windowWidth, windowHeight, side) {
    const float black[3] = {0, 0, 0};
    addButton(new CHueCheckBox(0, 0, 0, 0, 427, "Hue", 100));
    static const char* const kSliderLabels[5] = {"Color 1", "Color 2", "Color 3", "Color 4", "Color 5"};
    // Slider i answers with id 301 + i, and mouseMotion tests for exactly that range, so the two
    // must change together.
    for (int i = 0; i < 5; i++) addButton(new CHueSlider(0, 0, 0, 0, 301 + i, kSliderLabels[i], 100));
    addButton(new CRadioGroupBtns(0, 0, 0, 0, 421, "12346"));
    CCheckBox* close = new CCheckBox(0, 0, 0, 0, 793, "");
    // The tick makes the box show its cross, so it looks like a close button.
    close->setChecked(true);
    addButton(close);
    CLabel* help = new CLabel(0, 0, 0, 0, 0,
                              "Use the sliders to adjust\nthe hue, saturation, and\nvalue shifts.", 8, black, false,
                              false);
    // Starts hidden, and layoutPane gives it no place.
    help->setVisible(false);
    addButton(help);
    addButton(new CMyButton(0, 0, 0, 0, 483, "Reset To Defaults", nullptr, false));
    addButton(new CCheckBox(0, 0, 0, 0, 203, "Reverse B & W"));
    m_closeBoxIndex = kCloseBox;
    layoutPane(windowWidth, windowHeight);
    m_openFraction = kOpen;
    m_bVisible = true;
}

CColorHuePane::~CColorHuePane() = default;

// The window size is ignored: the pane is always 9 by 18 units and follows only view_cm_scale.
void CColorHuePane::layoutPane(int, int) {
    const float u = view_cm_scale;
    m_height = 18 * u;
    m_width = 9 * u;
    const float w = m_width / u;
    placeButton(kHueBox, 0.5f, 0.75f, 8, 1);
    static const float kSliderTops[5] = {2, 4.25f, 6.75f, 9.25f, 11.75f};
    for (int i = 0; i < 5; i++) placeButton(kFirstSlider + i, 0.5f, kSliderTops[i], 8, 2);
    placeButton(kColourCount, w / 4 - 1.625f, 14, 6.5f, 0.75f);
    placeButton(kCloseBox, 0.2f, 0.05f, 0.65f, 0.65f);
    // Half the pane's width less half the button's centres it: 4.5 - 2.75 = 1.75 units on either
    // side.
    placeButton(kReset, w / 2 - 2.75f, 16, 5.5f, 1);
    placeButton(kReverse, 2, 15, 6.5f, 1);
    m_titleBarHeight = 0.7f * u;
}

void CColorHuePane::showTileState(const CHeeschBase* tile) {
    if (!tile) return;
    // The checked cast gives null for a widget of another type, and that update is then skipped.
    if (auto* counts = dynamic_cast<CRadioGroupBtns*>(getButton(kColourCount))) {
        counts->setSelectedCount(tile->m_numberColors);
        counts->setAvailableCounts(tile->m_allowedColorCounts);
    }
    if (auto* reverse = dynamic_cast<CCheckBox*>(getButton(kReverse))) {
        // Reversal can be chosen only with exactly two colours, yet its tick shows the global
        // setting for any count.
        reverse->setEnabled(tile->m_numberColors == 2);
        reverse->setChecked(colorVariants.getReverseBlackWhite());
    }
}

void CColorHuePane::drawPane(CHeeschBase* tile) {
    showTileState(tile);
    CMyDialogPane::drawPane(tile);
}

bool CColorHuePane::mouseMotion(float x, float y) {
    // Moving the pane itself takes precedence over the pressed widget.
    if (m_bDragging) return CMyDialogPane::mouseMotion(x, y);
    CMyButton* pressed = getButton(m_pressedButton);
    if (!pressed) return false;
    const int v = pressed->mouseMotion(x, y);
    // Sent on each motion a slider answers, not just on release. Other answers send nothing here,
    // but the motion still counts as handled.
    if (v >= 301 && v <= 305) sendUICommand(v);
    return true;
}

