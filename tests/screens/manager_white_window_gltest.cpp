// The screen manager fills the window white before the current screen
// draws, and the tile edit and art edit screens, drawn by it, do not fill
// their content white again.  Whatever the window held before, every pixel
// of a whole frame then shows what a frame on a white window shows; a
// window rectangle that leaves part of the viewport out is filled alone;
// and a screen drawing on its own (a frame drawn to read a colour back)
// still fills its content white.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/ViewMapping.h"
#include "screens/CMuseumArtEditScreen.h"
#include "support/ScreenManagerFixture.h"
#include "ui/CColorGrid.h"
#include "ui/CDrawToolGrid.h"

using namespace testing_support;

namespace {

const RGB kMagenta{255, 0, 255};
// The pointer's modifier bits.
const int kShift = 1, kControl = 2;

struct EditScreenCase {
    const char* name;
    bool artEdit;
};

class ManagerWhiteWindow : public RedTileScreenTest, public ::testing::WithParamInterface<EditScreenCase> {
protected:
    void SetUp() override {
        RedTileScreenTest::SetUp();
        m().setCurrentTile(m_redTile);
        m().showTileEditScreen();
        if (GetParam().artEdit) m().showArtEditScreen();
        draw();
        screen().stopAnimation();
        draw();
    }
    CMuseumScreens& screen() {
        return *m().getScreen(GetParam().artEdit ? CMuseumScreenManager::kArtEditScreen
                                                 : CMuseumScreenManager::kTileEditScreen);
    }
    // The back buffer filled with a colour no screen shows.
    static void clearToMagenta() {
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(1, 1, 1, 1);
    }
    // The manager's frame for the window rectangle, over magenta.
    std::vector<RGB> frameOverMagenta(float left, float top, float right, float bottom) {
        clearToMagenta();
        m().drawCurrentScreen(GLTestWindow::kWidth, GLTestWindow::kHeight, left, top, right, bottom);
        readBack();
        return grab();
    }
    static int count(const std::vector<RGB>& pixels, const RGB& colour) {
        int n = 0;
        for (const RGB& p : pixels) n += p == colour;
        return n;
    }
};

TEST_P(ManagerWhiteWindow, AFrameShowsTheSamePixelsWhateverTheWindowHeld) {
    // Twice each: the second frame of a kind lays the copies from the
    // window kept by the first.
    for (int pass = 0; pass < 2; pass++) {
        SCOPED_TRACE(pass);
        draw();
        const std::vector<RGB> onWhite = grab();
        const std::vector<RGB> onMagenta = frameOverMagenta(view_left, view_top, view_right, view_bottom);
        ASSERT_EQ(onWhite.size(), onMagenta.size());
        EXPECT_EQ(count(onMagenta, kMagenta), 0);
        int differing = 0;
        for (size_t i = 0; i < onWhite.size(); i++) differing += onWhite[i] != onMagenta[i];
        EXPECT_EQ(differing, 0);
    }
}

TEST_P(ManagerWhiteWindow, AWindowRectangleShortOfTheViewportIsFilledAlone) {
    // The window rectangle ends a hundred pixels short of the viewport's
    // right edge: only its pixels are filled.
    const float perPixel = (view_right - view_left) / GLTestWindow::kWidth;
    const std::vector<RGB> frame =
        frameOverMagenta(view_left, view_top, view_right - 100 * perPixel, view_bottom);
    for (int y = 10; y < GLTestWindow::kHeight; y += 60) {
        SCOPED_TRACE(y);
        EXPECT_EQ(window().pixel(GLTestWindow::kWidth - 20, y), kMagenta);
        EXPECT_NE(window().pixel(20, y), kMagenta);
    }
    // The band beyond the rectangle (the menus' title bars span the
    // window) keeps most of its magenta; a clear of the viewport keeps none.
    EXPECT_GT(count(frame, kMagenta), 50 * GLTestWindow::kHeight);
    draw();
}

class ManagerWhiteWindowOwnFrame : public RedTileScreenTest {};

TEST_F(ManagerWhiteWindowOwnFrame, TheArtEditScreenDrawingOnItsOwnFillsItsContentWhite) {
    m().setCurrentTile(m_redTile);
    m().showTileEditScreen();
    m().showArtEditScreen();
    draw();
    auto* art = static_cast<CMuseumArtEditScreen*>(m().getScreen(CMuseumScreenManager::kArtEditScreen));
    art->stopAnimation();
    draw();
    EXPECT_FALSE(m().drawsOnWhiteWindow());
    // The colour picker draws the screen's frame itself, over whatever the
    // window holds: none of it shows within the content.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    const float* c = m().getContentRect();
    const float x = (c[0] + c[2]) / 2, y = (c[1] + c[3]) / 2;
    // The pick takes the colour into the palette and selects it: both are
    // put back, so that later tests paint in the colour a program starts with.
    ASSERT_NE(art->getFillColorGrid(), nullptr);
    float selected[3];
    art->getFillColorGrid()->getSelectedColor(selected);
    unsigned char palette[kPaletteSize][3];
    std::memcpy(palette, color_palette, sizeof palette);
    art->selectToolColumn(CDrawToolGrid::kArrowColumn);
    EXPECT_EQ(art->mouseDown(x, y, kShift | kControl), 1);
    art->mouseUp(x, y);
    readBack();
    std::memcpy(color_palette, palette, sizeof palette);
    art->getFillColorGrid()->addPaletteColour(selected);
    EXPECT_EQ(countInContent([](const RGB& p) { return p == kMagenta; }), 0);
    EXPECT_GT(countInContent([](const RGB& p) { return p != kMagenta; }), 100000);
}

const EditScreenCase kCases[] = {{"TileEdit", false}, {"ArtEdit", true}};

INSTANTIATE_TEST_SUITE_P(EditScreens, ManagerWhiteWindow, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditScreenCase>& info) { return info.param.name; });

}  // namespace
