// File, folder and colour choosers answered by the dialog script.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/ColourChooser.h"
#include "platform/DialogScript.h"
#include "platform/FileChooser.h"
#include "support/TestSupport.h"

using platform::Answer;
using platform::DialogScript;

namespace {

// Answers the open, save, folder and colour choosers from a script instead of a person. A test
// queues replies with DialogScript::push, calls a chooser, then checks the values handed back and
// the request the script logged. Queue and log outlive a single test, so the fixture empties both
// before and after each one; a reply left over would answer the next test's first chooser. The
// ChooserFilter tests use no script and check name patterns and extension matching directly.
class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogScript::enable();
        DialogScript::clear();
    }
    void TearDown() override { DialogScript::clear(); }

    // Reads the newest log entry, so it must be called before another chooser runs and adds its
    // own.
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
    EXPECT_EQ(lastRecord().text, "Tilvano designs (*.txt)");
}

TEST_F(ChooserTest, CancelledOrUnansweredChoosersEmptyThePath) {
    std::string path = "/old/path.txt", name = "path.txt";
    // The cancelled reply carries a path on purpose: it must not reach the caller, and the old
    // path and name must not survive either.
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
    // The unanswered save request is logged too, so three calls leave three records although only
    // two replies were queued.
    EXPECT_EQ(DialogScript::log().size(), 3u);
}

TEST_F(ChooserTest, SaveRecordsItsTitleAndFilter) {
    struct Case {
        const char* title;
        bool pictures;
        const char* caption;
        const char* filter;
    };
    // A null title falls back to "Save As". The flag picks the filter: false offers designs, true
    // offers BMP pictures.
    const Case cases[] = {
        {"Save Tessellation", false, "Save Tessellation", "Tilvano designs (*.txt)"},
        {nullptr, false, "Save As", "Tilvano designs (*.txt)"},
        {"capture as bitmap", true, "capture as bitmap", "BMP pictures (*.bmp)"},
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

// The patterns are matched by fnmatch, which returns 0 on a match. The flags are 0, so fnmatch
// does not fold case and the pattern itself has to accept both "tile.txt" and "TILE.TXT".
TEST(ChooserFilter, EachKindIsNamedForWhatItHoldsAndShowsItsExtensionInAnyCase) {
    using platform::FileKind;
    struct Case {
        FileKind kind;
        const char* name;
        const char* extension;
        std::vector<const char*> shown, hidden;
    };
    const Case cases[] = {
        {FileKind::Design, "Tilvano designs (*.txt)", "txt",
         {"tile.txt", "TILE.TXT", "Tile.TxT"},
         {"tile.txt.bak", "tiletxt", "tile.bmp", "tile.svg"}},
        {FileKind::Text, "Text files (*.txt)", "txt", {"outline.txt", "OUTLINE.Txt"}, {"outline.svg"}},
        {FileKind::Picture, "BMP pictures (*.bmp)", "bmp", {"capture.bmp", "CAPTURE.BMP"},
         {"capture.txt", "capture.bmp.txt"}},
        {FileKind::Svg, "SVG files (*.svg)", "svg", {"sheet.svg", "Sheet.SVG"},
         {"sheet.txt", "sheet.svgz"}},
        {FileKind::GCode, "G-code (*.gcode)", "gcode", {"pancake.gcode", "PANCAKE.GCODE", "p.GCode"},
         {"pancake.txt", "pancake.svg", "pancake.gcod"}},
    };
    for (const Case& c : cases) {
        const platform::ChooserFilter f = platform::chooserFilter(c.kind);
        EXPECT_STREQ(f.name, c.name);
        EXPECT_STREQ(f.extension, c.extension);
        for (const char* file : c.shown) EXPECT_EQ(fnmatch(f.pattern, file, 0), 0) << c.name << " " << file;
        // The hidden names show that the pattern covers the end of the name and its dot:
        // "tile.txt.bak" goes on after the extension, "tiletxt" has no dot, and "pancake.gcod" is
        // one letter short.
        for (const char* file : c.hidden) EXPECT_NE(fnmatch(f.pattern, file, 0), 0) << c.name << " " << file;
    }
    EXPECT_EQ(fnmatch(platform::allFilesFilter().pattern, "old.tile", 0), 0);
}

TEST(ChooserFilter, HasFileExtensionIgnoresLetterCaseAndFolders) {
    struct Case {
        const char* path;
        const char* ext;
        bool has;
    };
    // Case is ignored on both sides, as "pancake.GCode" against "GCODE" shows. Only the last
    // extension of the last path part counts, so "tile.txt.bak" is no txt file and the dot in
    // "/a.gcode/pancake" belongs to the folder. A name that merely starts with a dot, such as
    // ".gcode", has no extension, and an empty extension does not match "tile.txt".
    const Case cases[] = {
        {"/a/pancake.gcode", "gcode", true}, {"/a/pancake.GCODE", "gcode", true},
        {"pancake.GCode", "GCODE", true},    {"/a/pancake", "gcode", false},
        {"/a/pancake.svg", "gcode", false},  {"/a/pancakegcode", "gcode", false},
        {"/a/.gcode", "gcode", false},       {"/a.gcode/pancake", "gcode", false},
        {"tile.txt", "txt", true},           {"tile.txt.bak", "txt", false},
        {"tile.txt", "", false},             {"", "txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::hasFileExtension(c.path, c.ext), c.has) << c.path << " " << c.ext;
}

TEST_F(ChooserTest, ChoosersStartInTheHomeFolderThenInTheFolderLastUsed) {
    const std::string home = testing_support::tempPath("chooser home");
    const std::string designs = testing_support::tempPath("chooser designs");
    const std::string slides = testing_support::tempPath("chooser slides");
    for (const std::string& f : {home, designs, slides}) std::filesystem::create_directories(f);
    const char* oldHome = std::getenv("HOME");
    // Copied before setenv, because changing the variable may invalidate the text getenv pointed
    // to. After that oldHome only tells whether HOME was set at all.
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    // The last used folder is kept between chooser calls, so one left by an earlier test would
    // otherwise win over the HOME set here.
    platform::forgetChooserFolder();

    std::string path, name;
    EXPECT_EQ(platform::chooserStartFolder(), home);
    DialogScript::push(Answer::Cancel);
    EXPECT_FALSE(chooseOpenFile(path, name));
    EXPECT_EQ(lastRecord().folder, home);
    EXPECT_EQ(platform::chooserStartFolder(), home) << "a cancelled dialog chose no folder";

    DialogScript::push(Answer::Ok, designs + "/spiral.txt");
    ASSERT_TRUE(chooseOpenFile(path, name));
    // The record holds the folder the dialog started in, not the one its answer lies in. The start
    // is still home here, and designs shows up only with the next dialog.
    EXPECT_EQ(lastRecord().folder, home);
    DialogScript::push(Answer::Ok, designs + "/copy.txt");
    ASSERT_TRUE(chooseSaveFile(path, nullptr, platform::FileKind::Design));
    EXPECT_EQ(lastRecord().folder, designs) << "the save dialog starts where the open dialog ended";

    // A chosen folder is itself the folder last used.
    DialogScript::push(Answer::Ok, slides);
    ASSERT_TRUE(browseForFolder(path, "Slides"));
    EXPECT_EQ(lastRecord().folder, designs);
    EXPECT_EQ(platform::chooserStartFolder(), slides);

    // A folder that has gone since: the home folder again.
    std::filesystem::remove_all(slides);
    EXPECT_EQ(platform::chooserStartFolder(), home);

    // Forgets the folder and restores HOME so that later tests do not inherit this one's folders,
    // which are deleted next.
    platform::forgetChooserFolder();
    if (oldHome) setenv("HOME", keptHome.c_str(), 1);
    else unsetenv("HOME");
    for (const std::string& f : {home, designs}) std::filesystem::remove_all(f);
}

// The offered name is logged just as the caller gave it, so "Tile" gets no extension in the
// record. The last call offers none and must log an empty name, not the "Tile" of the request
// before.
TEST_F(ChooserTest, TheOfferedNameIsRecordedWithTheRequest) {
    std::string path, name;
    DialogScript::push(Answer::Cancel);
    EXPECT_FALSE(chooseSaveFile(path, nullptr, platform::FileKind::Design, "testTess.txt"));
    EXPECT_EQ(lastRecord().defaultName, "testTess.txt");
    DialogScript::push(Answer::Cancel);
    EXPECT_FALSE(chooseOpenFile(path, name, platform::FileKind::Design, "Tile"));
    EXPECT_EQ(lastRecord().defaultName, "Tile");
    DialogScript::push(Answer::Cancel);
    EXPECT_FALSE(chooseOpenFile(path, name));
    EXPECT_EQ(lastRecord().defaultName, "");
}

TEST_F(ChooserTest, ColourChooserTakesTheScriptedColour) {
    // Two starting values lie outside 0 to 255 on purpose: the request shows 300 as 255 and -4 as
    // 0.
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
    // Each reply comes with OK but is no colour: nothing, too few numbers, too many, one out of
    // range, and a word. Unlike the starting colour, a reply is not clamped, so "256 0 0" is
    // refused as a whole and r, g and b stay as they were.
    const char* replies[] = {"", "1 2", "1 2 3 4", "256 0 0", "red"};
    for (const char* reply : replies) {
        DialogScript::push(Answer::Ok, reply);
        int r = 1, g = 2, b = 3;
        EXPECT_FALSE(chooseColour(r, g, b)) << reply;
        EXPECT_EQ(r, 1);
        EXPECT_EQ(g, 2);
        EXPECT_EQ(b, 3);
    }
    // A well-formed colour does not count when the answer is Cancel.
    DialogScript::push(Answer::Cancel, "9 9 9");
    int r = 1, g = 2, b = 3;
    EXPECT_FALSE(chooseColour(r, g, b));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(lastRecord().caption, "Color");
}

// Entries are separated by semicolons and answer the choosers in order: the path goes to open, the
// cancel to save, the colour to the colour chooser. The xclipboard entry answers nothing; it turns
// on the real clipboard setting.
TEST_F(ChooserTest, EnvironmentScriptAnswersChoosers) {
    ASSERT_EQ(setenv("TILVANO_TEST_CHOOSER_SCRIPT",
                     "path:/data/a.txt;cancel;colour:1 2 3;xclipboard", 1), 0);
    // Loading the script turns echoing on, so the earlier setting is kept here and put back below.
    const bool echoed = DialogScript::echoes();
    DialogScript::loadFromEnvironment("TILVANO_TEST_CHOOSER_SCRIPT");
    unsetenv("TILVANO_TEST_CHOOSER_SCRIPT");
    // Read first and switched off at once, so that the tests after this one do not work on the
    // real clipboard.
    const bool real = DialogScript::usesRealClipboard();
    DialogScript::setRealClipboard(false);
    EXPECT_TRUE(real);
    // The program echoes what a scripted run was asked; the tests after this
    // one do not.
    EXPECT_TRUE(DialogScript::echoes());
    DialogScript::setEcho(echoed);

    std::string path, name;
    EXPECT_TRUE(chooseOpenFile(path, name));
    EXPECT_EQ(name, "a.txt");
    EXPECT_FALSE(chooseSaveFile(path, nullptr, false));
    int r = 0, g = 0, b = 0;
    EXPECT_TRUE(chooseColour(r, g, b));
    EXPECT_EQ(g, 2);
}
