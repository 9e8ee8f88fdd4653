// The hue sliders and the colour-variant dialog, on the global colour
// variants.  Built only together with the colour variants.
#include "draw/CTransformColorMaps.h"

#include <gtest/gtest.h>

#include <vector>

#include "tile/TestTiles.h"
#include "ui/CCheckBox.h"
#include "ui/CColorHuePane.h"
#include "ui/CHueSlider.h"
#include "ui/CRadioGroupBtns.h"
#include "ui/WidgetTestHelpers.h"

using widget_tests::CommandRecorder;
using widget_tests::WidgetTest;

namespace {

// Keeps the variant settings of the global object across a test.
class SavedVariants {
public:
    // Declare the object first in a test: it then holds the values from before any change, and is
    // destroyed after the pane or slider that uses them.
    SavedVariants() : m_maps(colorVariants.m_numPixelMaps), m_reverse(colorVariants.getReverseBlackWhite()) {
        copy(m_hue, colorVariants.m_hueShift);
        copy(m_saturation, colorVariants.m_saturationShift);
        copy(m_value, colorVariants.m_valueShift);
    }
    // Runs on every way out of the test, including the early return of a failed ASSERT, so a
    // failure doesn't leave changed variants to the next test.
    ~SavedVariants() {
        colorVariants.m_numPixelMaps = m_maps;
        colorVariants.setReverseBlackWhite(m_reverse);
        copy(colorVariants.m_hueShift, m_hue);
        copy(colorVariants.m_saturationShift, m_saturation);
        copy(colorVariants.m_valueShift, m_value);
    }

private:
    // Arrays can't be assigned whole, so the 36 values go one by one. The parameters are really
    // pointers to rows, so writing to them changes the caller's array; that lets one function both
    // save and restore.
    static void copy(float to[6][6], const float from[6][6]) {
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 6; j++) to[i][j] = from[i][j];
    }
    int m_maps;
    bool m_reverse;
    float m_hue[6][6], m_saturation[6][6], m_value[6][6];
};

}  // namespace

class HueSliders : public WidgetTest {};

// Works on one slider without a pane: press at a point, move, then read the shifts straight from
// the global variants.
TEST_F(HueSliders, KnobsDragTheShiftsOfTheirVariantAndAnswerTheId) {
    SavedVariants saved;
    colorVariants.m_numPixelMaps = 3;
    // The row is the number of maps less one, the column the variant: three maps and "Color 2"
    // give [2][2].
    const int row = 2;
    colorVariants.m_hueShift[row][2] = 0.5f;
    colorVariants.m_saturationShift[row][2] = 0;
    colorVariants.m_valueShift[row][2] = 0;
    const float x = 0.1f, y = 0.2f, w = 0.4f, h = 0.12f;
    CHueSlider slider(x, y, w, h, 302, "Color 2", 100);
    EXPECT_EQ(slider.getVariant(), 2);
    // Moves the knobs to where the shifts say, so the centres read next are real press points. A
    // shift of 0 puts the knob in the middle, 0.1 + 0.4 / 2 = 0.3.
    slider.placeKnobs();
    float sx, sy, vx, vy;
    slider.m_knobS.getCenter(&sx, &sy);
    slider.m_knobV.getCenter(&vx, &vy);
    EXPECT_NEAR(sx, x + w / 2, 1e-6);

    struct Case {
        const char* name;
        // The press point, and how far the pointer then moves sideways.
        float px, py, dx;
        int mode;
        // The three shifts expected after the move; the two that aren't dragged must keep their
        // starting values.
        float hue, saturation, value;
    };
    // A knob covers -1 to 1 over the width 0.4, so 0.1 to the right adds 0.1 / 0.2 = 0.5, and 0.5
    // would add 2.5 but stops at 1. The hue row covers 1 over the width and runs against the
    // pointer: -0.1 / 0.4 = -0.25 turns 0.5 into 0.75.
    const Case cases[] = {
        {"saturation knob", sx, sy, 0.1f, CHueSlider::kDragSaturation, 0.5f, 0.5f, 0},
        {"value knob", vx, vy, -0.1f, CHueSlider::kDragValue, 0.5f, 0, -0.5f},
        {"hue row", x + 0.05f, y + h / 6, -0.1f, CHueSlider::kDragHue, 0.75f, 0, 0},
        {"saturation far past the end is clamped", sx, sy, 0.5f, CHueSlider::kDragSaturation, 0.5f, 1, 0},
    };
    for (const Case& c : cases) {
        // Every case starts from the same shifts. The last one presses the saturation knob at its
        // middle again, though the first case dragged it away, so the knobs have to follow the
        // reset shifts.
        colorVariants.m_hueShift[row][2] = 0.5f;
        colorVariants.m_saturationShift[row][2] = 0;
        colorVariants.m_valueShift[row][2] = 0;
        ASSERT_TRUE(slider.mouseDown(c.px, c.py, false, false)) << c.name;
        EXPECT_EQ(slider.getDragMode(), c.mode) << c.name;
        // The extra 0.3 upwards leaves the slider, which is just 0.12 high: a drag goes on outside
        // it and only the sideways part counts.
        EXPECT_EQ(slider.mouseMotion(c.px + c.dx, c.py + 0.3f), 302) << c.name;
        EXPECT_NEAR(colorVariants.m_hueShift[row][2], c.hue, 1e-5) << c.name;
        EXPECT_NEAR(colorVariants.m_saturationShift[row][2], c.saturation, 1e-5) << c.name;
        EXPECT_NEAR(colorVariants.m_valueShift[row][2], c.value, 1e-5) << c.name;
        slider.mouseUp(c.px, c.py);
    }
    // The value row off its knob grabs nothing.
    EXPECT_FALSE(slider.mouseDown(x + 0.01f, vy, false, false));
    // A slider of a variant not in use takes no press.
    CHueSlider unused(x, y, w, h, 304, "Color 4", 100);
    // The same point on the hue row took a press above; only the variant differs. Variant 4 isn't
    // in use with three maps.
    EXPECT_FALSE(unused.mouseDown(x + 0.05f, y + h / 6, false, false));
}

class ColourHuePane : public WidgetTest {};

TEST_F(ColourHuePane, HoldsElevenControlsLaidOutIn18By9Units) {
    CColorHuePane pane(widget_tests::kWindowWidth, widget_tests::kWindowHeight, 0);
    EXPECT_EQ(pane.getNumButtons(), 11);
    EXPECT_EQ(pane.getCloseBoxIndex(), 7);
    EXPECT_TRUE(pane.isVisible());
    // Lengths are divided by the unit u(), so the numbers hold for any view scale.
    EXPECT_NEAR(pane.m_height / u(), 18, 1e-4);
    EXPECT_NEAR(pane.m_width / u(), 9, 1e-4);
    EXPECT_NEAR(pane.getTitleBarHeight() / u(), 0.7f, 1e-5);
    EXPECT_TRUE(dynamic_cast<CCheckBox*>(pane.getButton(7))->isChecked());
    // Button 8 is hidden but still counts among the eleven, so the indices after it don't shift.
    EXPECT_FALSE(pane.getButton(8)->isVisible());
    struct Case {
        int index, id;
        // The expected layout position in units, x then y.
        float a, b;
    };
    const Case cases[] = {{0, 427, 0.5f, 0.75f}, {1, 301, 0.5f, 2},   {5, 305, 0.5f, 11.75f},
                          {6, 421, 0.625f, 14},  {9, 483, 1.75f, 16}, {10, 203, 2, 15}};
    for (const Case& c : cases) {
        CMyButton* b = pane.getButton(c.index);
        EXPECT_EQ(b->getCommandId(), c.id);
        EXPECT_NEAR(b->getLayoutX(), c.a, 1e-4) << c.index;
        EXPECT_NEAR(b->getLayoutY(), c.b, 1e-4) << c.index;
    }
}

TEST_F(ColourHuePane, ReverseBlackAndWhiteIsEnabledOnlyForATwoColourTile) {
    SavedVariants saved;
    CColorHuePane pane(widget_tests::kWindowWidth, widget_tests::kWindowHeight, 0);
    test_tiles::SquareTTTT tile;
    // Ticked from the start, to show that greying the box for other colour counts doesn't clear
    // its tick.
    colorVariants.setReverseBlackWhite(true);
    // Five colours have no choice of their own: 1 to 4 select entries 0 to 3, and 6 selects entry
    // 4, not 5.
    for (int colours : {1, 2, 3, 4, 6}) {
        tile.m_numberColors = colours;
        pane.showTileState(&tile);
        EXPECT_EQ(pane.getButton(10)->isEnabled(), colours == 2) << colours;
        EXPECT_TRUE(dynamic_cast<CCheckBox*>(pane.getButton(10))->isChecked());
        EXPECT_EQ(dynamic_cast<CRadioGroupBtns*>(pane.getButton(6))->getSelectedIndex(), colours == 6 ? 4 : colours - 1);
    }
}

TEST_F(ColourHuePane, AMovedSliderSendsItsIdAtOnce) {
    SavedVariants saved;
    CommandRecorder recorder;
    // Two maps put variant 1 in use; otherwise slider 301 would refuse the press.
    colorVariants.m_numPixelMaps = 2;
    CColorHuePane pane(widget_tests::kWindowWidth, widget_tests::kWindowHeight, 0);
    float x, y;
    pane.getButton(1)->getOrigin(&x, &y);
    const float h = pane.getButton(1)->getHeight();
    // A sixth of the height is the middle of the hue row, which can be grabbed at any x, so no
    // knob has to be found.
    ASSERT_TRUE(pane.mouseDown(x + 0.3f * pane.getButton(1)->getWidth(), y + h / 6, 0, nullptr));
    EXPECT_TRUE(pane.mouseMotion(x + 0.35f * pane.getButton(1)->getWidth(), y + h / 6));
    EXPECT_TRUE(pane.mouseMotion(x + 0.4f * pane.getButton(1)->getWidth(), y + h / 6));
    // Two motions give two ids: the press itself sends nothing, and nothing waits for the release.
    EXPECT_EQ(recorder.ids(), (std::vector<int>{301, 301}));
}

