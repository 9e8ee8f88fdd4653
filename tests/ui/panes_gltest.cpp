// The text bubble, sliding panes and dialog panes drawn in the window.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/FullScreenFlag.h"
#include "base/ViewMapping.h"
#include "draw/TextHelpers.h"
#include "support/GLTestWindow.h"
#include "ui/CCheckBox.h"
#include "ui/COptionsGridPane.h"
#include "ui/COptionsGridRotFlipPane.h"
#include "ui/CSlidingPane.h"
#include "ui/CSnapToGridGrid.h"
#include "ui/CTextBubble.h"
#include "ui/WidgetGLHelpers.h"
#include "ui/WidgetTestHelpers.h"

using namespace testing_support;
using widget_tests::near;
using widget_tests::rgbOf;

namespace {
// The pane's translucent blue over white.
const RGB kPaneOverWhite = rgbOf(0.8f, 0.9f, 0.95f);
}  // namespace

class PaneDrawing : public GLTest {
protected:
    // The panes lay themselves out in multiples of this scale, so the tests give their offsets in
    // it as well and hold for whatever view the window sets up.
    float u() const { return view_cm_scale; }
};

TEST_F(PaneDrawing, TheBubbleDrawsItsBoxAndPlacesTheCloseBoxFromIt) {
    CTextBubble bubble(0.5f, 0.6f, "A bubble with some words in it", false);
    bubble.setShowCloseBox(true);
    bubble.draw();
    readBack();
    // Read after draw(), which places it. The four floats are used as two opposite corners, x then
    // y.
    const float* box = bubble.getCloseBox();
    // The box is inside the bubble, which is white with the text.
    EXPECT_EQ(worldPixel((box[0] + box[2]) / 2, (box[1] + box[3]) / 2), kWhite);
    int px, py;
    worldToPixel(box[0], (box[1] + box[3]) / 2, &px, &py);
    // The edge line falls on a pixel boundary, so rounding may put it in either of two
    // neighbouring columns; both are accepted.
    EXPECT_TRUE(pixel(px, py) == kBlack || pixel(px - 1, py) == kBlack);
    // The hand holds a red pencil at the anchor, leaning to the right and up.
    TilePoint tip, end;
    handIconToolEnds(0.5f, 0.6f, false, &tip, &end);
    EXPECT_GT(end.h, tip.h);
    EXPECT_LT(end.v, tip.v);
    // Seven tenths of the way from the tip to the far end lies on the coloured body of the pencil,
    // clear of its point.
    const float mx = tip.h + 0.7f * (end.h - tip.h), my = tip.v + 0.7f * (end.v - tip.v);
    EXPECT_EQ(worldPixel(mx, my), (RGB{255, 0, 0}));

    // Highlighted: orange diagonals.
    ASSERT_TRUE(bubble.mouseDown((box[0] + box[2]) / 2, (box[1] + box[3]) / 2));
    // The press only changes the state. Clearing and drawing again makes sure the orange comes
    // from the second draw, at the very point that was white before.
    window().clearToWhite();
    bubble.draw();
    readBack();
    EXPECT_EQ(worldPixel((box[0] + box[2]) / 2, (box[1] + box[3]) / 2), (RGB{255, 128, 0}));
    expectDrawingConventions("bubble");
}

TEST_F(PaneDrawing, ABubbleWithoutTextDrawsOnlyTheHandAndUsesTheDefaultRectangle) {
    CTextBubble bubble(0.2f, 0.3f, "", true);
    bubble.setShowCloseBox(true);
    bubble.draw();
    const float* box = bubble.getCloseBox();
    // The fallback rectangle has its right and upper edges at 0.5, and the close box is set in by
    // half a unit from the right and a quarter of a unit from the top.
    EXPECT_NEAR(box[2], 0.5f - u() / 2, 1e-6);
    EXPECT_NEAR(box[1], 0.5f + u() / 4, 1e-6);
    // Mirrored hand: the pencil leans to the left.
    TilePoint tip, end;
    handIconToolEnds(0.2f, 0.3f, true, &tip, &end);
    EXPECT_LT(end.h, tip.h);
    readBack();
    EXPECT_EQ(worldPixel(tip.h + 0.7f * (end.h - tip.h), tip.v + 0.7f * (end.v - tip.v)), (RGB{255, 0, 0}));
    // The text switched off: still only the hand.
    CTextBubble hidden(0.2f, 0.3f, "Words", false);
    hidden.setShowText(false);
    hidden.setShowHand(false);
    window().clearToWhite();
    hidden.draw();
    readBack();
    // With words and hand both off nothing may touch the window, so the white pixels must add up
    // to its whole area.
    EXPECT_EQ(window().countPixels(kWhite), GLTestWindow::kWidth * GLTestWindow::kHeight);
}

TEST_F(PaneDrawing, TheHandHoldsAMarkerWhenAsked) {
    const float green[3] = {0, 1, 0};
    drawHandIcon(0.5f, 0.5f, green, 3, false, false, false);
    readBack();
    TilePoint tip, end;
    handIconToolEnds(0.5f, 0.5f, false, &tip, &end);
    // The colour is the caller's: green given as 0, 1, 0 must come back as 0, 255, 0 on the same
    // line from tip to end that the pencil uses.
    EXPECT_EQ(worldPixel(tip.h + 0.8f * (end.h - tip.h), tip.v + 0.8f * (end.v - tip.v)), (RGB{0, 255, 0}));
    expectDrawingConventions("hand with marker");
}

TEST_F(PaneDrawing, APaneSlidesOutOfItsEdgeAndLeavesATab) {
    CSlidingPane left(GLTestWindow::kWidth, GLTestWindow::kHeight, 0);
    CSlidingPane right(GLTestWindow::kWidth, GLTestWindow::kHeight, 2);
    // Both columns have the same height and start, so the left pane's middle serves for the right
    // one too.
    const float midY = left.m_origin_y + left.m_height / 2;
    left.drawSlidingPane(nullptr);
    right.drawSlidingPane(nullptr);
    readBack();
    // Each pane is sampled near its own window edge. The comparison is a near one because blending
    // the translucent blue over white rounds.
    EXPECT_TRUE(near(worldPixel(left.m_origin_x + left.m_width * 0.1f, midY), kPaneOverWhite));
    EXPECT_TRUE(near(worldPixel(right.m_origin_x + right.m_width * 0.9f, midY), kPaneOverWhite));

    // Half open: shifted by half its width towards its edge.
    left.setOpenFraction(0.5f);
    right.setOpenFraction(0.5f);
    window().clearToWhite();
    left.drawSlidingPane(nullptr);
    right.drawSlidingPane(nullptr);
    readBack();
    // At fraction 0.5 the left pane covers 0 to 0.5 of its width and the right pane 0.5 to 1. So
    // 0.4 is blue and 0.6 white on the left, and the other way round on the right.
    EXPECT_EQ(worldPixel(left.m_origin_x + left.m_width * 0.6f, midY), kWhite);
    EXPECT_TRUE(near(worldPixel(left.m_origin_x + left.m_width * 0.4f, midY), kPaneOverWhite));
    EXPECT_EQ(worldPixel(right.m_origin_x + right.m_width * 0.4f, midY), kWhite);
    EXPECT_TRUE(near(worldPixel(right.m_origin_x + right.m_width * 0.6f, midY), kPaneOverWhite));
    // The whole pane still counts for hovering while it slides.
    EXPECT_TRUE(left.trackHover(left.m_origin_x + left.m_width * 0.9f, midY));

    // Closed: a tab of about 10 pixels.
    left.setOpenFraction(CSlidingPane::kClosed);
    window().clearToWhite();
    left.drawSlidingPane(nullptr);
    readBack();
    int px, py;
    worldToPixel(left.m_origin_x, midY, &px, &py);
    // The closed fraction of 0.0499 of a 200 pixel column leaves just under 10 pixels: 5 pixels in
    // is tab, 12 pixels in is background.
    EXPECT_TRUE(near(pixel(px + 5, py), kPaneOverWhite));
    EXPECT_EQ(pixel(px + 12, py), kWhite);
    EXPECT_TRUE(left.trackHover(left.m_origin_x + left.m_width * 0.04f, midY));
    // On a 200 pixel column 0.2 is 40 pixels in, beyond the reach of the tab, while 0.04 is 8
    // pixels in and on it.
    EXPECT_FALSE(left.trackHover(left.m_origin_x + left.m_width * 0.2f, midY));
    // The pointer finds the tab some 20 pixels in, not only on its 10.
    EXPECT_TRUE(left.trackHover(left.m_origin_x + left.m_width * 0.1f, midY));
    right.setOpenFraction(CSlidingPane::kClosed);
    right.drawSlidingPane(nullptr);
    // The right tab is checked by hover alone, mirrored: 0.9 is 20 pixels from the window's right
    // edge and 0.8 is 40.
    EXPECT_TRUE(right.trackHover(right.m_origin_x + right.m_width * 0.9f, midY));
    EXPECT_FALSE(right.trackHover(right.m_origin_x + right.m_width * 0.8f, midY));
    expectDrawingConventions("sliding pane");
}

TEST_F(PaneDrawing, InFullScreenAClosedPaneDrawsNothingNotEvenItsTab) {
    CSlidingPane left(GLTestWindow::kWidth, GLTestWindow::kHeight, 0);
    left.drawSlidingPane(nullptr);
    float before[4];
    // The numbers are copied, so the comparison further down is with the open pane's rectangle and
    // not with whatever the pane holds by then.
    for (int i = 0; i < 4; i++) before[i] = left.getShownRect()[i];
    // A global that other tests read too, so it is on for this one change and draw and goes off
    // again at once.
    full_screen_on = true;
    left.setOpenFraction(CSlidingPane::kClosed);
    window().clearToWhite();
    left.drawSlidingPane(nullptr);
    full_screen_on = false;
    readBack();
    EXPECT_EQ(window().countPixels(kWhite), GLTestWindow::kWidth * GLTestWindow::kHeight);
    for (int i = 0; i < 4; i++) EXPECT_EQ(left.getShownRect()[i], before[i]);
    // Below 0.049 nothing is drawn in a window either.
    left.setOpenFraction(0.04f);
    // 0.04 is below the closed fraction of 0.0499, which still shows a tab. The window is blank
    // from the check above, so any pixel drawn here would show in the count.
    left.drawSlidingPane(nullptr);
    readBack();
    EXPECT_EQ(window().countPixels(kWhite), GLTestWindow::kWidth * GLTestWindow::kHeight);
}

TEST_F(PaneDrawing, ADialogIsAWhiteBoxWithAShadedTitleBarAndItsControls) {
    widget_tests::CommandRecorder recorder;
    const char* labels[2] = {"Snap to grid", "Show grid"};
    const int ids[2] = {610, 611};
    COptionsGridRotFlipPane pane(labels, ids, true, 2, GLTestWindow::kWidth, GLTestWindow::kHeight, 0);
    pane.m_origin_x = -0.3f;
    pane.m_origin_y = -0.1f;
    // Setting the origin by hand does not move the controls; laying the pane out again does, so
    // this must come before any control is asked for its place.
    pane.layoutPane(0, 0);
    float bx, by;
    // Two options take slots 0 and 1 and the close box slot 2, so the rotate and flip buttons
    // begin at 3.
    pane.getButton(3)->getOrigin(&bx, &by);  // "Rotate Tile 45 degrees"
    ASSERT_TRUE(pane.mouseDown(bx + 5 * u(), by + 0.2f * u(), 0, nullptr));
    pane.drawPane(nullptr);
    readBack();
    const float x0 = pane.m_origin_x, y0 = pane.m_origin_y;
    EXPECT_EQ(worldPixel(x0 + 8.8f * u(), y0 + 3 * u()), kWhite);
    // The title bar is 0.7 units high. Samples at 0.05 and 0.65 catch both ends of its shading,
    // which darkens downwards but stays light.
    const RGB top = worldPixel(x0 + 5 * u(), y0 + 0.05f * u()), bottom = worldPixel(x0 + 5 * u(), y0 + 0.65f * u());
    EXPECT_GT(top.r, bottom.r);
    EXPECT_GT(bottom.r, 180);
    EXPECT_EQ(worldPixel(bx + 5 * u(), by + 0.2f * u()), (RGB{255, 255, 0}));  // the pressed button
    // The snap grid shows its selection while the last option is ticked.
    float gx, gy;
    pane.getSnapGrid()->getOrigin(&gx, &gy);
    // A point just inside the first cell, the one selected after a layout.
    EXPECT_EQ(worldPixel(gx + 0.01f, gy + 0.01f), (RGB{255, 255, 0}));
    EXPECT_EQ(pane.mouseUp(bx + 5 * u(), by + 0.2f * u()), 0);
    // The press sent nothing; the release sends the button's one command.
    EXPECT_EQ(recorder.ids(), std::vector<int>{251});

    // Slot 1 is the last option. The pane looks at its tick when it draws, so the point that was
    // yellow comes out white.
    dynamic_cast<CCheckBox*>(pane.getButton(1))->setChecked(false);
    window().clearToWhite();
    pane.drawPane(nullptr);
    readBack();
    EXPECT_EQ(worldPixel(gx + 0.01f, gy + 0.01f), kWhite);
    expectDrawingConventions("dialog pane");
}
