// The full-window screens drawn: the main menu's buttons and frame, and the
// File menu's highlight, which only enabled rows get.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/AppMain.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumMainMenu.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileChoiceScreen.h"
#include "support/GLTestWindow.h"
#include "support/ScreenManagerFixture.h"
#include "ui/CMenuGrid.h"
#include "ui/CMyButton.h"

using namespace testing_support;

// Each test starts on the main menu with the menus deleted, so a test that needs the File menu
// draws a frame before it asks for getFileMenu().
class ScreensDrawing : public ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        screenManager().showMainMenu();
        screenManager().deleteMenus();
    }
    // Allows a difference of up to 2 in each channel, both ends included, so a red of 102 matches
    // 100 to 104. It takes up the rounding between a colour given as fractions and the bytes read
    // back.
    static bool near(const RGB& a, const RGB& b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    }
};

TEST_F(ScreensDrawing, MainMenuPlacesItsButtonsAndFramesItsContent) {
    draw();
    const float u = view_cm_scale;
    CMuseumScreens* menu = screenManager().getScreen(CMuseumScreenManager::kMainMenuScreen);
    const struct {
        int index;
        float x, y, w, h;  // x from the left (negative: from the right), y up from the bottom
    } cases[] = {
        {CMuseumMainMenu::kExitButton, 1, 1.78f, 3.75f, 1.25f},
        {CMuseumMainMenu::kOpenButton, -5.91f, 4.28f, 5, 1.5f},
        {CMuseumMainMenu::kSlideShowButton, -12.91f, 4.28f, 6, 3.75f},
        {CMuseumMainMenu::kCreditsButton, -5.91f, 2.28f, 5, 1.5f},
        {CMuseumMainMenu::kCreateButton, -26.66f, 4.28f, 6, 3.75f},
        {CMuseumMainMenu::kGameButton, -19.91f, 4.28f, 6, 3.75f},
        {CMuseumMainMenu::kExplorerButton, -35.91f, 4.28f, 7.75f, 3.75f},
    };
    for (const auto& c : cases) {
        CMyButton* b = menu->getButton(c.index);
        ASSERT_NE(b, nullptr);
        float x, y;
        b->getOrigin(&x, &y);
        // The sign of x picks the edge it is measured from: 1 gives view_left + u, and -5.91 gives
        // view_right - 5.91u. World y grows downwards and the origin is the button's top left
        // corner, so the Exit button, with y 1.78 and height 1.25, ends 0.53u above view_bottom.
        const float wantX = c.x > 0 ? view_left + c.x * u : view_right + c.x * u;
        EXPECT_NEAR(x, wantX, 1e-3) << c.index;
        EXPECT_NEAR(y, view_bottom - c.y * u, 1e-3) << c.index;
        EXPECT_NEAR(b->getWidth(), c.w * u, 1e-3) << c.index;
        EXPECT_NEAR(b->getHeight(), c.h * u, 1e-3) << c.index;
    }
    EXPECT_TRUE(menu->getButton(CMuseumMainMenu::kExplorerButton)->isVisible());
    // The frame's left band, in the default frame colour.
    const RGB frame{102, 77, 178};
    EXPECT_TRUE(near(worldPixel(view_left + 0.6f * u, (view_top + view_bottom) / 2), frame))
        << worldPixel(view_left + 0.6f * u, (view_top + view_bottom) / 2);
    // The content stays white.
    EXPECT_EQ(worldPixel((view_left + view_right) / 2, view_top + 3 * u), kWhite);
}

// One press, two drags and one release make up a single gesture. The button stays down throughout,
// which keeps the menu open while the highlight is checked on two rows.
TEST_F(ScreensDrawing, FileMenuHighlightsOnlyEnabledRows) {
    CMuseumScreenManager& m = screenManager();
    draw();
    const float u = view_cm_scale;
    ASSERT_NE(m.getFileMenu(), nullptr);
    EXPECT_EQ(m.mouseDown(view_left + 2 * u, view_top + 0.6f * u, 0), 1);
    ASSERT_TRUE(m.getFileMenu()->isOpen());
    // Rows start under the title bar: row r is u high from top + 9u/8 + r u.
    const float x = view_left + u + 7.5f * u;
    // The middle of row r, so a sample stays clear of the row's edges: row 0 is at 1.625u below
    // view_top and row 2 at 3.625u.
    auto rowY = [&](int r) { return view_top + 1.125f * u + (r + 0.5f) * u; };
    m.mouseDrag(x, rowY(0));  // "Open...": always enabled
    draw();
    EXPECT_EQ(m.getFileMenu()->getHoveredCommand(), 751);
    EXPECT_TRUE(near(worldPixel(x, rowY(0)), RGB{51, 51, 255})) << worldPixel(x, rowY(0));
    // A row that is not enabled reports command 0, the same as no row at all, and its background
    // stays white.
    m.mouseDrag(x, rowY(2));  // "Save As...": no design on the main menu
    draw();
    EXPECT_EQ(m.getFileMenu()->getHoveredCommand(), 0);
    EXPECT_EQ(worldPixel(x, rowY(2)), kWhite);
    // The release closes the menu and runs nothing.
    EXPECT_EQ(m.mouseUp(x, rowY(2)), 1);
    EXPECT_FALSE(m.getFileMenu()->isOpen());
    // An empty log shows that the release over a row asked for no dialog.
    EXPECT_TRUE(platform::DialogScript::log().empty());
}

TEST_F(ScreensDrawing, MainMenuButtonsIssueTheirCommands) {
    CMuseumScreenManager& m = screenManager();
    draw();
    CMyButton* create = m.getScreen(8)->getButton(CMuseumMainMenu::kCreateButton);
    float x, y;
    create->getOrigin(&x, &y);
    // getOrigin gives a corner, so half the width and height are added to press in the middle of
    // the button.
    x += create->getWidth() / 2;
    y += create->getHeight() / 2;
    EXPECT_EQ(m.mouseDown(x, y, 0), 1);
    m.mouseUp(x, y);
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kBaseShapeScreen);
    // The base shape screen's "Main" button (key 'm') goes back.
    draw();
    CMyButton* main = m.getScreen(1)->getButton(CMuseumTileChoiceScreen::kMainButton);
    main->getOrigin(&x, &y);
    x += main->getWidth() / 2;
    y += main->getHeight() / 2;
    m.mouseDown(x, y, 0);
    m.mouseUp(x, y);
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kMainMenuScreen);
}

#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

// Types that can't be created or have no repeat parallelogram are passed over; the count at the
// end keeps the test from passing when every type was skipped.
TEST_F(ScreensDrawing, RepeatParallelogramIsAClosedLoopOfItsFourCorners) {
    int checked = 0;
    for (int code : {4040, 4010, 6010}) {
        CHeeschBase* tile = createHeeschTile(code);
        if (!tile) continue;
        tile->updateTile();
        TilePoint corners[4];
        if (!tile->getRepeatParallelogram(corners)) {
            delete tile;
            continue;
        }
        const float black[3] = {0, 0, 0};
        // The drawing is captured as OpenGL feedback records instead of pixels, so the segments
        // can be counted and their end points compared.
        auto records = captureFeedback([&] { CMuseumScreens::drawRepeatParallelogram(tile, black); });
        ASSERT_EQ(countLines(records), 4) << code;
        // The last segment ends where the first began: the loop is closed.
        const FeedbackRecord* first = nullptr;
        const FeedbackRecord* last = nullptr;
        for (const FeedbackRecord& rec : records)
            if (rec.isLine()) {
                if (!first) first = &rec;
                // Overwritten at each line, so after the loop it holds the final segment while
                // first keeps the opening one.
                last = &rec;
            }
        EXPECT_NEAR(last->vertices[1].x, first->vertices[0].x, 1e-3) << code;
        EXPECT_NEAR(last->vertices[1].y, first->vertices[0].y, 1e-3) << code;
        expectDrawingConventions("repeat parallelogram");
        delete tile;
        checked++;
    }
    EXPECT_GT(checked, 0) << "no tile type with a repeat parallelogram";
}

namespace {

// A screen whose animation the test switches on and off.
class AnimatingScreen : public CMuseumScreens {
public:
    explicit AnimatingScreen(CMuseumScreenManager* m) : CMuseumScreens(m) {}
    int isAnimating() override { return animating; }
    // Sets the base class's flag directly, so the test needs no key or command to pause.
    void pause() { m_bPaused = true; }
    bool paused() const { return m_bPaused; }
    bool animating = true;
};

}  // namespace

// The order matters: the message must first be seen with the animation on, and the second
// display() call, with it off, must both leave the message out and clear the paused flag.
TEST_F(ScreensDrawing, PausedMessageShowsWhileSomethingAnimatesAndThenGoes) {
    CMuseumScreenManager manager;
    AnimatingScreen s(&manager);
    s.pause();
    const float u = view_cm_scale;
    auto show = [&] {
        // Cleared before each display so that black pixels from the earlier call can't be counted
        // again.
        window().clearToWhite();
        s.display(GLTestWindow::kWidth, GLTestWindow::kHeight, view_left, view_top, view_right,
                  view_bottom, view_left + u, view_top + u, view_right - u, view_bottom - 4 * u);
        readBack();
        return window().countPixels(kBlack);
    };
    EXPECT_GT(show(), 100) << "no paused message while animating";
    EXPECT_TRUE(s.paused());
    s.animating = false;
    EXPECT_EQ(show(), 0) << "the message stays after the animation ended";
    EXPECT_FALSE(s.paused());
    expectDrawingConventions("paused message");
}

#include <vector>

#include "platform/Clipboard.h"

TEST_F(ScreensDrawing, CopyTranslationRectPutsTheRepeatOnTheClipboardAt512PixelsPerUnit) {
    CMuseumScreenManager manager;
    CHeeschBase* tile = createHeeschTile(4040);
    ASSERT_NE(tile, nullptr);
    tile->updateTile();
    manager.setCurrentTile(tile);
    manager.showTileEditScreen();
    float r[4];
    ASSERT_TRUE(tile->getRectangularRepeat(r));
    EXPECT_EQ(manager.isCommandEnabled(797), 1);
    EXPECT_EQ(manager.doMenuCommand(797, nullptr), 1);
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(getClipboardBitmap(w, h, pixels));
    // The repeat's corners are r[0], r[1] and r[2], r[3], and the size is rounded to the nearest
    // pixel: a width of 1.5 units would give 768.
    EXPECT_EQ(w, (int)std::lround((r[2] - r[0]) * 512));
    EXPECT_EQ(h, (int)std::lround((r[3] - r[1]) * 512));
    int black = 0, white = 0;
    // Four bytes make a pixel; the first three are tested and the fourth is ignored.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        if (pixels[i] < 60 && pixels[i + 1] < 60 && pixels[i + 2] < 60) black++;
        if (pixels[i] == 255 && pixels[i + 1] == 255 && pixels[i + 2] == 255) white++;
    }
    // The limits grow with the bitmap: at 512 by 512 there must be more than 512 dark pixels, over
    // one full row's worth, and more than 65536 white ones.
    EXPECT_GT(black, w) << "the copies' outlines";
    EXPECT_GT(white, w * h / 4) << "the inside of the copies";
    // Without a design there is nothing to copy.
    manager.showMainMenu();
    // Going to the main menu is enough to disable the command, though no call here takes the tile
    // away from the manager.
    EXPECT_EQ(manager.isCommandEnabled(797), 0);
    expectDrawingConventions("translation rectangle copy");
}
