// The info pages: page turning, loading from the data folder, and the
// overlay's command, keys and click.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/AppMain.h"
#include "app/CInfoPages.h"
#include "app/CommandDispatcher.h"
#include "base/DataFolder.h"
#include "support/TestSupport.h"
#include "tools/CDrawTool.h"

namespace {

// Turns and loads pages on CInfoPages objects first, then works the overlay that command 792
// opens. Pages are read from the data folder, a setting shared by the whole program, so each test
// starts with the build's folder and the old one is put back afterwards. A page turn only drops
// the page's drawing; loadDrawings reads it again, so it has to be called before pageDrawing is
// looked at. Tests of missing or damaged pages point the folder at a temporary one and check what
// is printed.
class InfoPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = getDataFolder();
        setDataFolder(TILVANO_BUILD_DATA_FOLDER);
    }
    void TearDown() override {
        setDataFolder(m_saved.c_str());
        // The overlay is global, and a failed assertion can leave a test before its closing click,
        // so it is closed here for the next test.
        if (info_pages_shown) toggleInfoPages();
    }
    std::string m_saved;
};

}  // namespace

TEST_F(InfoPagesTest, WithOnePageNextAndPreviousReloadPage0) {
    CInfoPages pages(1);
    pages.setInfoFolder("credit_info", 1);
    pages.loadDrawings();
    ASSERT_NE(pages.pageDrawing(), nullptr);
    ASSERT_NE(pages.frameDrawing(), nullptr);
    for (bool next : {true, false}) {
        SCOPED_TRACE(next);
        if (next)
            pages.nextInfoPage();
        else
            pages.previousInfoPage();
        EXPECT_EQ(pages.page(), 0);
        EXPECT_EQ(pages.pageDrawing(), nullptr);  // dropped, to be read again
        EXPECT_NE(pages.frameDrawing(), nullptr);
        // Loaded again so that the second round starts with a drawing; otherwise its check for a
        // dropped page would pass without any drop.
        pages.loadDrawings();
        EXPECT_NE(pages.pageDrawing(), nullptr);
    }
}

TEST_F(InfoPagesTest, PagesTurnRoundTheCount) {
    CInfoPages pages(3);
    const int nextFrom[] = {1, 2, 0};
    for (int p = 0; p < 3; p++) {
        EXPECT_EQ(pages.page(), p);
        pages.nextInfoPage();
        EXPECT_EQ(pages.page(), nextFrom[p]);
        pages.previousInfoPage();
        EXPECT_EQ(pages.page(), p);
        // Moves on to the next p: the round for p = 0 goes 0, 1, 0, 1. The last round ends on 0,
        // so the step back after the loop has to wrap to 2.
        pages.nextInfoPage();
    }
    pages.previousInfoPage();
    EXPECT_EQ(pages.page(), 2);
    char name[16];
    // File numbers are the page index plus one, 0 giving 01 and 11 giving 12; number 00 is the
    // frame's.
    CInfoPages::pageFileName(0, name);
    EXPECT_STREQ(name, "screen01.txt");
    CInfoPages::pageFileName(11, name);
    EXPECT_STREQ(name, "screen12.txt");
}

TEST_F(InfoPagesTest, AMissingPageSaysSoOnceAndLoadsNothing) {
    const std::string folder = testing_support::tempPath("info_missing") + "/";
    std::filesystem::create_directories(folder + "game_info");
    setDataFolder(folder.c_str());
    CInfoPages pages(2);
    testing::internal::CaptureStdout();
    pages.loadDrawings();
    pages.loadDrawings();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "info page missing: " + folder + "game_info/screen01.txt\n" +
                       "info page missing: " + folder + "game_info/screen00.txt\n");
    EXPECT_EQ(pages.pageDrawing(), nullptr);
    EXPECT_EQ(pages.frameDrawing(), nullptr);
    // The page appears: the next load finds it.
    std::filesystem::copy_file(std::string(TILVANO_BUILD_DATA_FOLDER) + "game_info/screen01.txt",
                               folder + "game_info/screen01.txt");
    // Only the message is held back after the first miss; the file itself is looked for again.
    pages.loadDrawings();
    EXPECT_NE(pages.pageDrawing(), nullptr);
}

TEST_F(InfoPagesTest, ADamagedPageIsRefusedAndNotReadAgainUntilThePageTurns) {
    const std::string folder = testing_support::tempPath("info_damaged") + "/";
    std::filesystem::create_directories(folder + "game_info");
    testing_support::writeWholeFile(folder + "game_info/screen01.txt", "26\n999\n");
    setDataFolder(folder.c_str());
    CInfoPages pages(1);
    testing::internal::CaptureStdout();
    pages.loadDrawings();
    pages.loadDrawings();
    const std::string out = testing::internal::GetCapturedStdout();
    // The reader's reason once for the damaged page, once for the missing frame.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
    EXPECT_EQ(pages.pageDrawing(), nullptr);
}

TEST_F(InfoPagesTest, AFolderNameKeepsAtMost56Characters) {
    CInfoPages pages(1);
    const std::string longName(80, 'x');
    pages.setInfoFolder(longName.c_str(), 1);
    // The limit counts the name alone: 56 of the 80 letters stay, and the data folder and closing
    // slash come on top.
    EXPECT_EQ(std::string(pages.folder()),
              std::string(TILVANO_BUILD_DATA_FOLDER) + std::string(56, 'x') + "/");
}

TEST_F(InfoPagesTest, TheOverlayOpensClosesAndTakesTheArrowsAndTheClick) {
    ASSERT_FALSE(info_pages_shown);
    processCommand(792);
    EXPECT_TRUE(info_pages_shown);
    ASSERT_NE(info_pages, nullptr);
    EXPECT_TRUE(infoPagesArrowKey(true));
    EXPECT_EQ(info_pages->page(), 0);
    EXPECT_TRUE(infoPagesLeftPress());
    EXPECT_FALSE(info_pages_shown);
    EXPECT_EQ(info_pages, nullptr);
    // The press has already closed the overlay, yet its release must still be taken, or it would
    // count as a click on what lies beneath.
    EXPECT_TRUE(infoPagesLeftRelease());   // the closing click's release
    EXPECT_FALSE(infoPagesLeftRelease());  // only that one
    EXPECT_FALSE(infoPagesArrowKey(true));
    EXPECT_FALSE(infoPagesLeftPress());
}
