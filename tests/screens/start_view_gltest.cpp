// The start view and the slide view drawn: the layout of the first display,
// the frame around the white panel, the hidden button that leaves no trace,
// and the slide strip over the design screen's tile.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "screens/CScreenStateView.h"
#include "screens/CSlideStateView.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "ui/CMyButton.h"
#include "ui/CSlideControlsPane.h"

using testing_support::RGB;

namespace {

const int kW = testing_support::GLTestWindow::kWidth;
const int kH = testing_support::GLTestWindow::kHeight;

class StartViewDrawing : public testing_support::GLTest {
protected:
    void displayView(CScreenStateView& view, int w = kW) {
        window().clearToWhite();
        view.display(w, kH, view_left, view_top, view_right, view_bottom,
                     nullptr, current_tile);
        readBack();
    }
    // A point just inside widget i's top-left corner.
    RGB insideCorner(const CMyButton* b) { return worldPixel(b->m_x + view_cm_scale / 4, b->m_y + view_cm_scale / 4); }
};

// The frame's colour blended over white: 0.8 of (0.2, 0.2, 0.85) and 0.2 white.
bool isFrame(const RGB& c) {
    return std::abs(c.r - 92) <= 2 && std::abs(c.g - 92) <= 2 && std::abs(c.b - 224) <= 2;
}

}  // namespace

TEST_F(StartViewDrawing, TheFirstDisplayLaysOutAndAnUnchangedSizeDoesNot) {
    CScreenStateView view;
    EXPECT_EQ(view.lastLayoutWidth(), 0);
    displayView(view);
    EXPECT_EQ(view.lastLayoutWidth(), kW);
    CMyButton* credits = view.getButton(4);
    const float x = credits->m_x, y = credits->m_y;
    EXPECT_NEAR(x, view_right - 5.91f * view_cm_scale, 1e-4f);
    credits->setOrigin(0.1f, 0.2f);
    displayView(view);
    EXPECT_EQ(credits->m_x, 0.1f);  // not laid out again
    displayView(view, kW - 2);
    EXPECT_NEAR(credits->m_y, y, 1e-4f);  // a new size lays out
    testing_support::expectDrawingConventions("start view");
}

TEST_F(StartViewDrawing, TheFrameSurroundsTheWhitePanelAndTheHiddenButtonIsNotDrawn) {
    CScreenStateView view;
    displayView(view);
    const float u = view_cm_scale;
    // Bands: left, right, top, bottom; the panel inside is white.
    EXPECT_TRUE(isFrame(worldPixel(view_left + u / 2, (view_top + view_bottom) / 2)));
    EXPECT_TRUE(isFrame(worldPixel(view_right - u / 2, (view_top + view_bottom) / 2)));
    EXPECT_TRUE(isFrame(worldPixel((view_left + view_right) / 2, view_top + 0.75f * u)));
    EXPECT_TRUE(isFrame(worldPixel(view_left + 6 * u, view_bottom - 2.5f * u)));
    EXPECT_EQ(worldPixel(view_left + 2 * u, view_bottom - 7 * u), testing_support::kWhite);
    // The visible buttons show their white faces on the frame; the hidden
    // 771 leaves the frame as it is.
    for (int i : {1, 3, 4, 5, 6, 7}) EXPECT_EQ(insideCorner(view.getButton(i)), testing_support::kWhite) << i;
    EXPECT_TRUE(isFrame(insideCorner(view.getButton(0))));
    const CMyButton* hidden = view.getButton(0);
    EXPECT_TRUE(isFrame(worldPixel(hidden->m_x + hidden->m_width / 2, hidden->m_y + hidden->m_height / 2)));
    testing_support::expectDrawingConventions("start view");
}

TEST_F(StartViewDrawing, TheSlideViewDrawsTheTileUnderItsStripUntilHidden) {
    resetDesignScreenSwitches();
    undo_order.clearUndoStack();
    ASSERT_TRUE(setTileType(4040));
    current_tile->updateTile();
    CSlideStateView view;
    EXPECT_EQ(view.controlsPane(), nullptr);
    displayView(view);
    ASSERT_NE(view.controlsPane(), nullptr);
    const CMyButton* next = view.controlsPane()->getButton(5);
    char label[16];
    next->getLabel(label, sizeof label);
    EXPECT_STREQ(label, "Next");
    EXPECT_EQ(insideCorner(next), testing_support::kWhite);
    // The key tile's outline crosses the middle row of the view.
    int inked = 0;
    for (int k = 0; k <= 200; k++)
        if (worldPixel(0.3f + k * 0.002f, 0.5f) != testing_support::kWhite) inked++;
    EXPECT_GT(inked, 0);
    // Hidden, the strip's 50 pixel rows at the bottom show something else;
    // a second strip is not made.
    std::vector<RGB> strip;
    for (int py = 0; py < 50; py++)
        for (int px = 0; px < kW; px += 2) strip.push_back(window().pixel(px, py));
    CSlideControlsPane* pane = view.controlsPane();
    EXPECT_TRUE(view.keyPressed('h'));
    displayView(view);
    EXPECT_EQ(view.controlsPane(), pane);
    int changed = 0, i = 0;
    for (int py = 0; py < 50; py++)
        for (int px = 0; px < kW; px += 2)
            if (window().pixel(px, py) != strip[i++]) changed++;
    EXPECT_GT(changed, 1000);
    EXPECT_TRUE(view.keyPressed('~'));
    EXPECT_TRUE(next->isLayoutEdit());
    delete current_tile;
    current_tile = nullptr;
    resetDesignScreenSwitches();
    testing_support::expectDrawingConventions("slide view");
}
