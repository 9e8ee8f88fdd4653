// Buttons drawn in the window: fills, text, indicator lights, check box
// crosses, radio circles, sliders, pictures and arrows, with presses and
// motions fed at world points as the screens feed them.
#include <GL/glew.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"
#include "ui/CArrowTextButton.h"
#include "ui/CCheckBox.h"
#include "ui/CDrawToolButton.h"
#include "ui/CHueCheckBox.h"
#include "ui/CLabel.h"
#include "ui/CMatrixLabel.h"
#include "ui/CMyButton.h"
#include "ui/CRadioGroupBtns.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/WidgetDrawing.h"
#include "ui/WidgetGLHelpers.h"

using namespace testing_support;
using widget_tests::bitmapsOf;
using widget_tests::near;
using widget_tests::rgbOf;

class ButtonDrawing : public GLTest {
protected:
    // Reads view_cm_scale on each call, so sizes built from it follow the view in force.
    float u() const { return view_cm_scale; }
};

// The label is empty, so the sampled point shows the fill and no text.
TEST_F(ButtonDrawing, APressedButtonIsYellowAndALeftOneWhite) {
    CMyButton b(0.1f, 0.2f, 0.4f, 0.1f, 5, "", nullptr, false);
    ASSERT_TRUE(b.mouseDown(0.3f, 0.25f, false, false));
    b.drawButton();
    readBack();
    EXPECT_EQ(worldPixel(0.45f, 0.28f), (RGB{255, 255, 0}));
    EXPECT_EQ(worldPixel(0.1f, 0.25f), kBlack);  // the outline
    // Without this the yellow of the first picture would still be in the window, and the check for
    // white could not tell it from a wrong fill.
    window().clearToWhite();
    // The button ends at x = 0.5, so 0.7 is off it and the pressed look goes away though no
    // release has come.
    b.mouseMotion(0.7f, 0.25f);
    b.drawButton();
    readBack();
    EXPECT_EQ(worldPixel(0.45f, 0.28f), kWhite);
    expectDrawingConventions("button");
}

TEST_F(ButtonDrawing, IdZeroShowsUnderConstructionAndMultiLineTextEndsWhereOneLineDoes) {
    // Each drawn character gives one bitmap record, so the record count is the number of visible
    // characters. front and back need at least one record, so the button must show some text.
    auto firstAndLast = [](CMyButton& b, int* count, float* firstY, float* lastY, float* r) {
        auto bitmaps = bitmapsOf(captureFeedback([&] { b.drawButton(); }));
        *count = (int)bitmaps.size();
        *firstY = bitmaps.front().y;
        *lastY = bitmaps.back().y;
        *r = bitmaps.front().r;
    };
    const float y = 0.2f, h = 0.1f, lineHeight = 0.8f * u();
    CMyButton none(0.1f, y, 0.4f, h, 0, "Go", nullptr, false);
    CMyButton one(0.1f, y, 0.4f, h, 5, "Go", nullptr, false);
    CMyButton three(0.1f, y, 0.4f, h, 5, "Go\nto\nit", nullptr, false);
    int n;
    float first, last, r;
    firstAndLast(none, &n, &first, &last, &r);
    // Id 0 replaces the button's own label, here "Go", with this text.
    EXPECT_EQ(n, (int)std::strlen("UnderConstruction"));
    firstAndLast(one, &n, &first, &last, &r);
    EXPECT_EQ(n, 2);
    // A single line sits at five eighths of the height: 0.2 + 0.0625 = 0.2625.
    EXPECT_NEAR(first, y + 5.0f / 8 * h, 1e-4);
    const float oneLineY = first;
    firstAndLast(three, &n, &first, &last, &r);
    // The two line breaks draw nothing, which leaves 6 of the 8 characters.
    EXPECT_EQ(n, 6);
    // Extra lines push the text upwards: the first of three starts two line heights above the
    // single line's place, and the last one lands on it.
    EXPECT_NEAR(first, oneLineY - 2 * lineHeight, 1e-4);
    EXPECT_NEAR(last, oneLineY, 1e-4);
    // Disabled text is grey 0.7; state 1 shows the second label.
    one.setEnabled(false);
    firstAndLast(one, &n, &first, &last, &r);
    EXPECT_NEAR(r, 0.7f, 1e-3);
    // The labels differ in length, 5 and 6 characters, so the count tells which one was drawn.
    CMyButton two(0.1f, y, 0.4f, h, 5, "Start", "Stop!!", false);
    two.setLabelState(1);
    firstAndLast(two, &n, &first, &last, &r);
    EXPECT_EQ(n, 6);
}

// State 0 lights green and state 1 red. Disabling overrides the state and turns the light grey.
TEST_F(ButtonDrawing, IndicatorLightsAreGreenRedOrGrey) {
    struct Case {
        int state;
        bool enabled;
        RGB light;
    };
    const Case cases[] = {{0, true, RGB{0, 255, 0}}, {1, true, RGB{255, 0, 0}}, {0, false, rgbOf(0.7f, 0.7f, 0.7f)}};
    for (const Case& c : cases) {
        window().clearToWhite();
        const float x = 0.1f, y = 0.2f, w = 0.6f, h = 0.12f;
        CMyButton b(x, y, w, h, 5, "Play", "Stop", true);
        b.setLabelState(c.state);
        b.setEnabled(c.enabled);
        b.drawButton();
        readBack();
        // The light is a circle set in from the right end by a tenth of the height: here r =
        // 0.048, cx = 0.628 and cy = 0.26.
        const float r = h / 2 - h / 10, cx = x + w - h / 2 - h / 10, cy = y + h / 2;
        // Three quarters of the radius left of the centre, x = 0.592, is still on the light but
        // clear of the black sign in its middle.
        EXPECT_TRUE(near(worldPixel(cx - 0.75f * r, cy), c.light)) << c.state << c.enabled;
        // The play triangle or stop square is black in the middle.
        if (c.enabled) {
            EXPECT_EQ(worldPixel(cx, cy), kBlack) << c.state;
        }
    }
}

TEST_F(ButtonDrawing, CheckBoxCrossShowsTheFutureStateAndDisabledBoxesAreGrey) {
    auto lines = [](CCheckBox& b) { return countLines(captureFeedback([&] { b.drawButton(); })); };
    CCheckBox box(0.1f, 0.2f, 0.5f, 0.1f, 7, "");
    // Serves as the base count, so the checks below see only the lines the cross adds and don't
    // depend on how the outline is made.
    const int plain = lines(box);
    ASSERT_TRUE(box.mouseDown(0.3f, 0.25f, false, false));
    EXPECT_EQ(lines(box), plain + 2);  // the two diagonals
    box.mouseUp(0.3f, 0.25f);
    EXPECT_EQ(lines(box), plain + 2);  // ticked now
    box.setEnabled(false);
    box.drawButton();
    readBack();
    EXPECT_TRUE(near(worldPixel(0.1f + 0.1f / 8, 0.2f + 0.05f), rgbOf(0.7f, 0.7f, 0.7f)));
}

TEST_F(ButtonDrawing, RadioCirclesShowSelectionHoverAndAvailability) {
    CRadioGroupBtns group(0.1f, 0.2f, 6.5f * u(), 0.75f * u(), 421, "12346");
    // Indexed by the count a circle stands for, not by its position: flags[3] is 0, so the third
    // circle, index 2, is not available. Entry 5 has no circle.
    const unsigned char flags[7] = {0, 1, 1, 0, 1, 0, 1};
    group.setAvailableCounts(flags);
    group.setSelectedCount(1);
    float cx[5], cy[5];
    for (int i = 0; i < 5; i++) group.circleRect(i).getCenter(&cx[i], &cy[i]);
    // No release follows, so the group is drawn with circle 3 hovered while circle 0 is still the
    // selected one.
    ASSERT_TRUE(group.mouseDown(cx[3], cy[3], false, false));
    group.drawButton();
    readBack();
    EXPECT_EQ(worldPixel(cx[0], cy[0]), kBlack);  // selected
    EXPECT_EQ(worldPixel(cx[1], cy[1]), kWhite);  // available
    EXPECT_TRUE(near(worldPixel(cx[2], cy[2]), rgbOf(0.6f, 0.6f, 0.6f)));  // not available
    EXPECT_EQ(worldPixel(cx[3], cy[3]), kBlack);  // hovered while pressed
    expectDrawingConventions("radio group");
    // Line smoothing is global GL state; left on, it would change what is drawn after the group.
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST_F(ButtonDrawing, SliderKnobFollowsTheDrag) {
    // The value 0.5 in the range 0 to 2 puts the knob a quarter along the track, at 0.2 + 0.125.
    CSlidingButtonControl s(0.2f, 0.4f, 0.5f, 0.1f, 450, "", 0, 2, 0.5f, true);
    // The knob takes its colour from m_color; red makes it easy to find in the pixels.
    s.m_color[0] = 1, s.m_color[1] = 0, s.m_color[2] = 0;
    s.drawButton();
    readBack();
    EXPECT_EQ(worldPixel(0.2f + 0.125f, 0.4f + 0.5f / 44), (RGB{255, 0, 0}));
    window().clearToWhite();
    ASSERT_TRUE(s.mouseDown(0.2f + 0.125f, 0.4f, false, false));
    // 0.4 along a track of 0.5 is four fifths of the range, which gives 1.6, too far from the
    // middle to be caught by it.
    s.mouseMotion(0.2f + 0.4f, 0.4f);
    s.drawButton();
    readBack();
    EXPECT_NEAR(s.getValue(), 1.6f, 1e-4);
    EXPECT_EQ(worldPixel(0.2f + 0.4f, 0.4f + 0.5f / 44), (RGB{255, 0, 0}));
    // The knob has left its old place, and the window was cleared, so nothing red may remain
    // there.
    EXPECT_EQ(worldPixel(0.2f + 0.125f, 0.4f + 0.5f / 44), kWhite);
}

// The hues run once over the width: red at the start, green after a third (x = 0.3) and blue after
// two thirds (x = 0.5). The small offsets keep the samples off the borders between colours.
TEST_F(ButtonDrawing, HueCheckBoxAndHueBarRunThroughTheHues) {
    CHueCheckBox hue(0.1f, 0.2f, 0.6f, 0.1f, 427, "Hue", 60);
    hue.drawButton();
    drawGreyFilledRect(0.1f, 0.4f, 0.2f, 0.1f);
    readBack();
    EXPECT_TRUE(near(worldPixel(0.102f, 0.25f), RGB{255, 0, 0}));
    EXPECT_TRUE(near(worldPixel(0.1f + 0.6f / 3 + 0.004f, 0.25f), RGB{0, 255, 0}));
    EXPECT_TRUE(near(worldPixel(0.1f + 0.4f + 0.004f, 0.25f), RGB{0, 0, 255}));
    EXPECT_TRUE(near(worldPixel(0.2f, 0.45f), rgbOf(0.8f, 0.8f, 0.8f)));
    // An offset of a third moves green to the start.
    window().clearToWhite();
    drawHueBar(0.1f, 0.2f, 0.6f, 0.1f, 60, 1.0f / 3);
    readBack();
    EXPECT_TRUE(near(worldPixel(0.102f, 0.25f), RGB{0, 255, 0}));
    expectDrawingConventions("hue bar");
}

TEST_F(ButtonDrawing, LabelsCentreTheirTextAndBoxedLabelsDrawABox) {
    const float blue[3] = {0, 0, 1};
    CLabel centred(0.1f, 0.2f, 0.6f, 0.1f, 0, "Centre", 8, blue, true, false);
    auto bitmaps = bitmapsOf(captureFeedback([&] { centred.drawButton(); }));
    ASSERT_FALSE(bitmaps.empty());
    // textOffset is the space left of the text that centres it, so the first character must start
    // exactly there.
    EXPECT_NEAR(bitmaps[0].x, 0.1f + centred.textOffset(), 1e-4);
    EXPECT_GT(centred.textOffset(), 0.0f);
    EXPECT_NEAR(bitmaps[0].y, 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(bitmaps[0].b, 1.0f);
    CLabel boxed(0.1f, 0.2f, 0.6f, 0.1f, 0, "Box", 7, blue, false, true);
    boxed.drawButton();
    readBack();
    EXPECT_EQ(worldPixel(0.1f, 0.29f), kBlack);  // the box's left edge
    const float black[3] = {0, 0, 0};
    CMatrixLabel matrix(0.1f, 0.4f, 0.1f, 0.1f, 0, "", 7, black);
    matrix.drawButton();
    // The matrix label does not keep the 0.1 by 0.1 it was built with; once drawn it measures 9u
    // by 3u.
    EXPECT_NEAR(matrix.getWidth(), 9 * u(), 1e-6);
    EXPECT_NEAR(matrix.getHeight(), 3 * u(), 1e-6);
    expectDrawingConventions("labels");
}

TEST_F(ButtonDrawing, ArrowButtonsTurnRedWhilePressed) {
    CArrowTextButton next(0.1f, 0.2f, 0.6f, 0.15f, 7, "Next", false);
    // The centre of the button is at x = 0.4. The shaft is sampled 0.1 to the right of it here,
    // and 0.1 to the left for the button built with true, which points the other way.
    const float shaftX = 0.1f + 0.3f + 0.1f, midY = 0.2f + 0.075f;
    next.drawButton();
    readBack();
    EXPECT_EQ(worldPixel(shaftX, midY), kBlack);
    ASSERT_TRUE(next.mouseDown(shaftX, midY, false, false));
    next.drawButton();
    readBack();
    EXPECT_EQ(worldPixel(shaftX, midY), (RGB{255, 0, 0}));
    CArrowTextButton previous(0.1f, 0.5f, 0.6f, 0.15f, 8, "Previous", true);
    previous.drawButton();
    readBack();
    EXPECT_EQ(worldPixel(0.4f - 0.1f, 0.575f), kBlack);
}

TEST_F(ButtonDrawing, PictureButtonsShowTheirPictureAndARedFrameWhilePressed) {
    const std::string folder = testing_support::tempPath("picture_button_gl") + "/";
    ::mkdir(folder.c_str(), 0755);
    const std::string oldFolder = getDataFolder();
    setDataFolder(folder.c_str());
    const float black[3] = {0, 0, 0};
    // 40 x 20 pixels of blue (blue, green, red, alpha bytes) and of green.
    std::vector<uint8_t> blue(40 * 20 * 4), green(40 * 20 * 4);
    // Four bytes make one pixel. The different colours let the pixels tell which of the two
    // pictures is drawn.
    for (size_t i = 0; i < blue.size(); i += 4) {
        blue[i] = 255, blue[i + 1] = 0, blue[i + 2] = 0, blue[i + 3] = 255;
        green[i] = 0, green[i + 1] = 255, green[i + 2] = 0, green[i + 3] = 255;
    }
    {
        std::unique_ptr<CDrawTool> a(new bitmapTool(0, 0, black, 40, 20, blue.data()));
        std::unique_ptr<CDrawTool> b(new bitmapTool(0, 0, black, 40, 20, green.data()));
        ASSERT_TRUE(writeToolFile((folder + "blue.txt").c_str(), a.get(), kToolRecordVersion));
        ASSERT_TRUE(writeToolFile((folder + "green.txt").c_str(), b.get(), kToolRecordVersion));
    }
    // The file names are looked up in the data folder while the button is being built, so the old
    // folder can be put back right after.
    CDrawToolButton button(0.2f, 0.3f, 1, 1, 9, "", "blue.txt", "green.txt");
    setDataFolder(oldFolder.c_str());
    ASSERT_TRUE(button.getPicture());
    // The button takes on the size of its picture and not the 1 by 1 given, so the centre has to
    // come from its own width and height.
    const float cx = 0.2f + button.getWidth() / 2, cy = 0.3f + button.getHeight() / 2;
    button.drawButton();
    readBack();
    // The first picture shows while the button is up, the second while it is pressed; the frame at
    // the left edge goes from black to red with it.
    EXPECT_EQ(worldPixel(cx, cy), (RGB{0, 0, 255}));
    EXPECT_EQ(worldPixel(0.2f, cy), kBlack);
    ASSERT_TRUE(button.mouseDown(cx, cy, false, false));
    button.drawButton();
    readBack();
    EXPECT_EQ(worldPixel(cx, cy), (RGB{0, 255, 0}));
    EXPECT_EQ(worldPixel(0.2f, cy), (RGB{255, 0, 0}));
    EXPECT_EQ(button.mouseUp(cx, cy), 9);
    expectDrawingConventions("picture button");
}
