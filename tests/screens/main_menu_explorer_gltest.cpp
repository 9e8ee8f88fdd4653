// The main menu's button into the Zuzeve Zuzeviro: at every window size the
// menu allows (the smallest, the usual ones and a large one) it is drawn
// whole inside the window, in the band of buttons under the picture, clear
// of every other widget and of every text the menu draws, and a click on it
// enters the explorer (command 771) rather than skipping a background
// slide.
#include <GL/glew.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include "app/AppMain.h"
#include "base/ViewMapping.h"
#include "screens/CMuseumMainMenu.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "support/ScreenManagerFixture.h"
#include "tile/heesch_base.h"
#include "ui/CMyButton.h"

using namespace testing_support;

namespace {

struct WindowSize {
    int width, height;
};

// The smallest window the program keeps, the window of a 1280 x 800 screen,
// a full 1280 x 800 and a large one.  The large one reaches past the test
// window; its bottom band, where the button then stands, is inside it.
const WindowSize kSizes[] = {{1024, 710}, {1280, 730}, {1280, 800}, {1600, 1000}};

// A button's rectangle in window pixels (rows from the bottom).
struct PixelBox {
    int x0, y0, x1, y1;
};

class MainMenuExplorerButton : public ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        screenManager().showMainMenu();
        screenManager().deleteMenus();
        min_window_width = 1024;
        min_window_height = 710;
    }
    void TearDown() override {
        if (CMyButton* b = explorer()) b->setVisible(true);
        ScreenManagerTest::TearDown();
    }
    static CMuseumScreens* menu() {
        return screenManager().getScreen(CMuseumScreenManager::kMainMenuScreen);
    }
    static CMyButton* explorer() { return menu()->getButton(CMuseumMainMenu::kExplorerButton); }

    // The manager's frame for a window of this size, read back.  A slide's
    // growth is stopped, so that the content holds only the menu's texts.
    void drawAt(const WindowSize& s) {
        testing_support::viewWindowOfSize(s.width, s.height);
        for (int pass = 0; pass < 2; pass++) {
            window().clearToWhite();
            screenManager().drawCurrentScreen(s.width, s.height, view_left, view_top, view_right,
                                              view_bottom);
            CHeeschBase* tile = screenManager().getCurrentTile();
            if (tile && tile->m_bGrowing) tile->stopTessellationGrowth();
        }
        readBack();
    }
    static PixelBox box(const CMyButton* b) {
        float x, y;
        b->getOrigin(&x, &y);
        PixelBox p{};
        worldToPixel(x, y + b->getHeight(), &p.x0, &p.y0);
        worldToPixel(x + b->getWidth(), y, &p.x1, &p.y1);
        return p;
    }
    std::vector<RGB> pixelsIn(const PixelBox& p) const {
        std::vector<RGB> out;
        for (int y = p.y0; y <= p.y1; y++)
            for (int x = p.x0; x <= p.x1; x++) out.push_back(pixel(x, y));
        return out;
    }
};

TEST_F(MainMenuExplorerButton, KeepsClearOfEveryWidgetAndTextAtEveryWindowSize) {
    for (const WindowSize& s : kSizes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        drawAt(s);
        ASSERT_TRUE(explorer()->isVisible());
        const PixelBox e = box(explorer());
        EXPECT_GE(e.x0, 0);
        EXPECT_GE(e.y0, 0);
        EXPECT_LE(e.x1, s.width);
        EXPECT_LE(e.y1, s.height);
        // Under the picture, not over it.
        const float* content = screenManager().getContentRect();
        int contentX = 0, contentBottom = 0;
        worldToPixel(content[0], content[3], &contentX, &contentBottom);
        EXPECT_LT(e.y1, contentBottom) << "the button stands over the picture";
        // No other widget's rectangle meets it.
        for (int i = 0; i < menu()->getButtonCount(); i++) {
            const CMyButton* o = menu()->getButton(i);
            if (i == CMuseumMainMenu::kExplorerButton || !o->isVisible()) continue;
            const PixelBox b = box(o);
            const bool meets = e.x0 <= b.x1 && b.x0 <= e.x1 && e.y0 <= b.y1 && b.y0 <= e.y1;
            EXPECT_FALSE(meets) << "button " << i;
        }
        // Without the button its place shows one colour: no text, no frame,
        // no menu bar and no widget lies under it.
        explorer()->setVisible(false);
        drawAt(s);
        const std::vector<RGB> under = pixelsIn(e);
        std::vector<RGB> frame;
        for (int y = 0; y < GLTestWindow::kHeight; y++)
            for (int x = 0; x < GLTestWindow::kWidth; x++) frame.push_back(pixel(x, y));
        for (const RGB& c : under) ASSERT_EQ(c, under.front());
        // With it, its outline and label are drawn there and nowhere else.
        explorer()->setVisible(true);
        drawAt(s);
        int changedInside = 0, changedOutside = 0;
        for (int y = 0; y < GLTestWindow::kHeight; y++)
            for (int x = 0; x < GLTestWindow::kWidth; x++) {
                if (pixel(x, y) == frame[(size_t)y * GLTestWindow::kWidth + x]) continue;
                const bool inside = x >= e.x0 && x <= e.x1 && y >= e.y0 && y <= e.y1;
                (inside ? changedInside : changedOutside)++;
            }
        EXPECT_GT(changedInside, 0);
        EXPECT_EQ(changedOutside, 0);
        int black = 0;
        for (const RGB& c : pixelsIn(PixelBox{e.x0 + 3, e.y0 + 3, e.x1 - 3, e.y1 - 3}))
            black += c == kBlack;
        EXPECT_GT(black, 100) << "no label inside the button";
    }
}

TEST_F(MainMenuExplorerButton, AClickOnItEntersTheExplorerAtEveryWindowSize) {
    for (const WindowSize& s : kSizes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        screen_mode = kScreenManagerMode;
        drawAt(s);
        CHeeschBase* slide = screenManager().getCurrentTile();
        float x, y;
        explorer()->getOrigin(&x, &y);
        x += explorer()->getWidth() / 2;
        y += explorer()->getHeight() / 2;
        screenManager().mouseDown(x, y, 0);
        screenManager().mouseUp(x, y);
        EXPECT_EQ(screen_mode, kExplorerMode);
        // The press did not go to the background as a skip to the next slide.
        EXPECT_EQ(screenManager().getCurrentTile(), slide);
    }
    screen_mode = kScreenManagerMode;
}

}  // namespace
