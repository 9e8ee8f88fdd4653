// File, folder and colour choosers answered by the dialog script.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ColourChooser.h"
#include "platform/DialogScript.h"
#include "platform/FileChooser.h"

using platform::Answer;
using platform::DialogScript;

namespace {

class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogScript::enable();
        DialogScript::clear();
    }
    void TearDown() override { DialogScript::clear(); }

    const platform::DialogRecord& lastRecord() {
        EXPECT_FALSE(DialogScript::log().empty());
        return DialogScript::log().back();
    }
};

}  // namespace

TEST_F(ChooserTest, OpenReturnsTheScriptedPathAndItsName) {
    DialogScript::push(Answer::Ok, "/home/ann/tiles/spiral tile.txt");
    std::string path, name;
    ASSERT_TRUE(chooseOpenFile(path, name));
    EXPECT_EQ(path, "/home/ann/tiles/spiral tile.txt");
    EXPECT_EQ(name, "spiral tile.txt");
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(lastRecord().kind, "open");
    EXPECT_EQ(lastRecord().caption, platform::kOpenTitle);
    EXPECT_EQ(lastRecord().text, "Reruze");
}

TEST_F(ChooserTest, CancelledOrUnansweredChoosersEmptyThePath) {
    std::string path = "/old/path.txt", name = "path.txt";
    DialogScript::push(Answer::Cancel, "/ignored.txt");
    EXPECT_FALSE(chooseOpenFile(path, name));
    EXPECT_EQ(path, "");
    EXPECT_EQ(name, "");

    path = "/old/path.txt";
    EXPECT_FALSE(chooseSaveFile(path, "Save Tile", false));  // nothing queued
    EXPECT_EQ(path, "");

    path = "/old";
    DialogScript::push(Answer::Ok, "");  // OK without a choice
    EXPECT_FALSE(browseForFolder(path, "Folder"));
    EXPECT_EQ(path, "");
    EXPECT_EQ(DialogScript::log().size(), 3u);
}

TEST_F(ChooserTest, SaveRecordsItsTitleAndFilter) {
    struct Case {
        const char* title;
        bool pictures;
        const char* caption;
        const char* filter;
    };
    const Case cases[] = {
        {"Save Tessellation", false, "Save Tessellation", "Reruze"},
        {nullptr, false, "Save As", "Reruze"},
        {"capture as bitmap", true, "capture as bitmap", "Bitmap"},
    };
    for (const Case& c : cases) {
        DialogScript::push(Answer::Ok, "/tmp/out");
        std::string path;
        ASSERT_TRUE(chooseSaveFile(path, c.title, c.pictures));
        EXPECT_EQ(path, "/tmp/out");  // returned as typed
        EXPECT_EQ(lastRecord().kind, "save");
        EXPECT_EQ(lastRecord().caption, c.caption);
        EXPECT_EQ(lastRecord().text, c.filter);
    }
}

TEST_F(ChooserTest, FolderChooserRecordsItsTitle) {
    DialogScript::push(Answer::Ok, "/srv/slides");
    std::string path;
    ASSERT_TRUE(browseForFolder(path, "Slides"));
    EXPECT_EQ(path, "/srv/slides");
    EXPECT_EQ(lastRecord().kind, "folder");
    EXPECT_EQ(lastRecord().caption, "Slides");
}

TEST(ChooserFilter, PatternsIgnoreLetterCase) {
    struct Case {
        bool pictures;
        const char* name;
        bool shown;
    };
    const Case cases[] = {
        {false, "tile.txt", true},   {false, "TILE.TXT", true},  {false, "Tile.TxT", true},
        {false, "tile.txt.bak", false}, {false, "tiletxt", false}, {false, "tile.bmp", false},
        {true, "capture.bmp", true}, {true, "CAPTURE.BMP", true}, {true, "capture.txt", false},
    };
    EXPECT_STREQ(platform::chooserFilter(false).name, "Reruze");
    EXPECT_STREQ(platform::chooserFilter(true).name, "Bitmap");
    for (const Case& c : cases)
        EXPECT_EQ(fnmatch(platform::chooserFilter(c.pictures).pattern, c.name, 0) == 0, c.shown)
            << c.name;
}

TEST_F(ChooserTest, ColourChooserTakesTheScriptedColour) {
    int r = 10, g = 300, b = -4;
    DialogScript::push(Answer::Ok, "12 34 255");
    ASSERT_TRUE(chooseColour(r, g, b, "Fill Colour"));
    EXPECT_EQ(r, 12);
    EXPECT_EQ(g, 34);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(lastRecord().kind, "colour");
    EXPECT_EQ(lastRecord().caption, "Fill Colour");
    EXPECT_EQ(lastRecord().text, "10 255 0");  // the starting colour, clamped
}

TEST_F(ChooserTest, ColourChooserCancelOrNonsenseKeepsTheColour) {
    const char* replies[] = {"", "1 2", "1 2 3 4", "256 0 0", "red"};
    for (const char* reply : replies) {
        DialogScript::push(Answer::Ok, reply);
        int r = 1, g = 2, b = 3;
        EXPECT_FALSE(chooseColour(r, g, b)) << reply;
        EXPECT_EQ(r, 1);
        EXPECT_EQ(g, 2);
        EXPECT_EQ(b, 3);
    }
    DialogScript::push(Answer::Cancel, "9 9 9");
    int r = 1, g = 2, b = 3;
    EXPECT_FALSE(chooseColour(r, g, b));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(lastRecord().caption, "Color");
}

TEST_F(ChooserTest, EnvironmentScriptAnswersChoosers) {
    ASSERT_EQ(setenv("TILVANO_TEST_CHOOSER_SCRIPT",
                     "path:/data/a.txt;cancel;colour:1 2 3;xclipboard", 1), 0);
    DialogScript::loadFromEnvironment("TILVANO_TEST_CHOOSER_SCRIPT");
    unsetenv("TILVANO_TEST_CHOOSER_SCRIPT");
    const bool real = DialogScript::usesRealClipboard();
    DialogScript::setRealClipboard(false);
    EXPECT_TRUE(real);

    std::string path, name;
    EXPECT_TRUE(chooseOpenFile(path, name));
    EXPECT_EQ(name, "a.txt");
    EXPECT_FALSE(chooseSaveFile(path, nullptr, false));
    int r = 0, g = 0, b = 0;
    EXPECT_TRUE(chooseColour(r, g, b));
    EXPECT_EQ(g, 2);
}
