// The hue sliders and the colour-variant dialog drawn in the window.
// Built only together with the colour variants.
#include "draw/CTransformColorMaps.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include "base/ViewMapping.h"
#include "support/GLTestWindow.h"
#include "tile/TestTiles.h"
#include "ui/CColorHuePane.h"
#include "ui/CHueSlider.h"
#include "ui/WidgetGLHelpers.h"

using namespace testing_support;
using widget_tests::near;
using widget_tests::rgbOf;

// Each test draws real widgets into the test window, calls readBack, and then samples single
// pixels at world positions, so drawing has to come first and sampling last. Sample points are
// worked out from a widget's own rectangle or read from its knob or button after layout.
class HueSliderDrawing : public GLTest {};

TEST_F(HueSliderDrawing, AVariantInUseShowsItsHueBarAndKnobsAnotherAGreyRectangle) {
    const int savedMaps = colorVariants.m_numPixelMaps;
    const float savedHue = colorVariants.m_hueShift[1][1];
    // With two maps, variant 1 (id 301) is in use and variant 2 (id 302) is not, which gives one
    // slider of each kind. The shifts of variant 1 lie in row 1, the number of maps less one.
    colorVariants.m_numPixelMaps = 2;
    colorVariants.m_hueShift[1][1] = 0;
    colorVariants.m_saturationShift[1][1] = 0;
    colorVariants.m_valueShift[1][1] = 0;
    const float x = 0.1f, y = 0.2f, w = 0.5f, h = 0.15f;
    CHueSlider used(x, y, w, h, 301, "Color 1", 100);
    CHueSlider unused(x, y + 0.3f, w, h, 302, "Color 2", 100);
    used.drawButton();
    unused.drawButton();
    readBack();
    // 0.1 / 0.5 = 0.2 of the width. Hue 0.2 lies between yellow and green: red is 2 - 6 * 0.2 =
    // 0.8, green 1, blue 0.
    EXPECT_TRUE(near(worldPixel(x + 0.1f, y + h / 6), rgbOf(0.8f, 1, 0)));  // hue bar at a fifth: hue 0.2
    EXPECT_TRUE(near(worldPixel(x + 0.05f, y + h / 2 + 0.01f), rgbOf(0.1f, 0.1f, 0.6f)));  // background
    float sx, sy;
    used.m_knobS.getCenter(&sx, &sy);
    // At 0.8 of the half width the sample is still inside the knob but well away from its centre.
    EXPECT_EQ(worldPixel(sx + used.knobHalfWidth() * 0.8f, sy + 0.005f), kWhite);  // S knob
    EXPECT_TRUE(near(worldPixel(x + 0.25f, y + 0.3f + h / 2), rgbOf(0.8f, 0.8f, 0.8f)));
    expectDrawingConventions("hue slider");
    colorVariants.m_numPixelMaps = savedMaps;
    colorVariants.m_hueShift[1][1] = savedHue;
}

TEST_F(HueSliderDrawing, TheDialogDrawsItsControlsAndGreysReverseForThreeColours) {
    CColorHuePane pane(GLTestWindow::kWidth, GLTestWindow::kHeight, 0);
    pane.m_origin_x = -0.3f;
    pane.m_origin_y = -0.2f;
    pane.layoutPane(0, 0);
    test_tiles::SquareTTTT tile;
    tile.m_numberColors = 3;
    pane.drawPane(&tile);
    readBack();
    EXPECT_FALSE(pane.getButton(CColorHuePane::kReverse)->isEnabled());
    float hx, hy;
    pane.getButton(CColorHuePane::kHueBox)->getOrigin(&hx, &hy);
    // The position is asked from the laid-out button, so the sample follows the pane's origin.
    EXPECT_TRUE(near(worldPixel(hx + 0.002f, hy + 0.02f), RGB{255, 0, 0}));  // the hue check box starts at red
    expectDrawingConventions("colour-variant dialog");
}

