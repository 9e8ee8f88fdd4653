// The info pages drawn: the credit page's frame and text appear centred in
// the view; a folder without pages draws nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/CInfoPages.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"

using testing_support::DataFolderGLTest;
using testing_support::GLTestWindow;
using testing_support::RGB;

namespace {

class InfoPagesDrawing : public DataFolderGLTest {
protected:
};

// The generator's frame: a cream card (1, 0.97, 0.85).
bool isCream(const RGB& c) { return c.r == 255 && c.g >= 245 && c.g <= 249 && c.b >= 214 && c.b <= 219; }

}  // namespace

TEST_F(InfoPagesDrawing, TheCreditPageDrawsItsFrameAndTextCentred) {
    setDataFolder(TILVANO_BUILD_DATA_FOLDER);
    CInfoPages pages(1);
    pages.setInfoFolder("credit_info", 1);
    pages.drawInfoPages(view_left, view_top, view_right, view_bottom);
    readBack();
    const float cx = (view_left + view_right) / 2, cy = (view_top + view_bottom) / 2;
    // The card covers the middle of the view; the text's ink lies on it.
    int cream = 0;
    for (int i = -20; i <= 20; i++)
        for (int j = -10; j <= 10; j++)
            if (isCream(worldPixel(cx + i * 0.04f, cy + j * 0.05f))) cream++;
    EXPECT_GT(cream, 41 * 21 * 3 / 4);
    // The page's text, in its ink, pixel for pixel.
    EXPECT_GT(window().countPixels(RGB{26, 26, 77}), 2000);
    // Outside the card the background stays white.
    EXPECT_EQ(worldPixel(view_left + 0.01f, view_top + 0.01f), testing_support::kWhite);
    testing_support::expectDrawingConventions("info pages");
}

TEST_F(InfoPagesDrawing, AFolderWithoutPagesDrawsNothing) {
    const std::string folder = testing_support::tempPath("info_none") + "/";
    std::filesystem::create_directories(folder);
    setDataFolder(folder.c_str());
    CInfoPages pages(1);
    testing::internal::CaptureStdout();
    pages.drawInfoPages(view_left, view_top, view_right, view_bottom);
    const std::string out = testing::internal::GetCapturedStdout();
    readBack();
    EXPECT_EQ(window().countPixels(testing_support::kWhite),
              GLTestWindow::kWidth * GLTestWindow::kHeight);
    EXPECT_NE(out.find("info page missing: " + folder + "game_info/screen01.txt"), std::string::npos);
}
