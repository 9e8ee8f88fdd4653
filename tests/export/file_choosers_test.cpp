// The save dialogs of the program's files and exports: each has its title
// and a filter named for what it holds, and a typed name keeps its letters
// when it already has the right extension in any letter case.
#include <gtest/gtest.h>

#include <string>

#include "export/FileChoosers.h"
#include "platform/DialogScript.h"

using platform::Answer;
using platform::DialogScript;

namespace {

// Picks the chooser for a table row, so one loop can run all five dialogs. Design and Text share
// chooseTxtSaveFile and differ only in the arguments runDialog passes.
enum class Dialog { Svg, LaserSheet, GCode, Design, Text };

// The chooser reads nothing from the screen here: it takes the answer pushed on DialogScript
// beforehand, returns true for a chosen file and leaves the result in path.
bool runDialog(Dialog d, std::string& path) {
    switch (d) {
        case Dialog::Svg: return chooseSvgSaveFile(path);
        case Dialog::LaserSheet: return chooseLaserSheetSaveFile(path);
        case Dialog::GCode: return chooseGCodeSaveFile(path);
        // The null title asks for the default one, expected below as "Save As" with the design
        // filter. The Text case passes both a title and a file kind.
        case Dialog::Design: return chooseTxtSaveFile(path, nullptr);
        case Dialog::Text: return chooseTxtSaveFile(path, "Save Outline", platform::FileKind::Text);
    }
    return false;
}

class SaveDialogs : public ::testing::Test {
protected:
    // DialogScript is reached through static calls, so its state outlives a test. Clearing it
    // before and after keeps answers and log entries from leaking between tests.
    void SetUp() override {
        DialogScript::enable();
        DialogScript::clear();
    }
    void TearDown() override { DialogScript::clear(); }
};

}  // namespace

TEST_F(SaveDialogs, EachDialogHasItsTitleAndItsFilter) {
    struct Case {
        Dialog dialog;
        const char* title;
        const char* filter;
    };
    const Case cases[] = {
        {Dialog::Svg, "Export Single Tile as SVG file", "SVG files (*.svg)"},
        {Dialog::LaserSheet, "Export Laser Cut Tile Trial as SVG file", "SVG files (*.svg)"},
        {Dialog::GCode, "Export Pancakes as G-code file", "G-code (*.gcode)"},
        {Dialog::Design, "Save As", "Tilvano designs (*.txt)"},
        {Dialog::Text, "Save Outline", "Text files (*.txt)"},
    };
    for (const Case& c : cases) {
        DialogScript::push(Answer::Cancel);
        // The path starts non-empty so that the check for "" shows a cancelled dialog clears it,
        // not merely that it was left alone.
        std::string path = "left over";
        EXPECT_FALSE(runDialog(c.dialog, path));
        EXPECT_EQ(path, "");
        // This has to be an assertion that stops the test, because back() on an empty log is
        // undefined. The log grows from case to case, so back() is the dialog just run.
        ASSERT_FALSE(DialogScript::log().empty());
        EXPECT_EQ(DialogScript::log().back().kind, "save");
        EXPECT_EQ(DialogScript::log().back().caption, c.title);
        EXPECT_EQ(DialogScript::log().back().text, c.filter);
    }
}

TEST_F(SaveDialogs, ATypedNameKeepsItsExtensionInAnyCaseAndGetsOneWhenItHasNone) {
    struct Case {
        Dialog dialog;
        const char* typed;
        const char* written;
    };
    // The G-code chooser puts on an upper-case extension, so an exact comparison would rewrite
    // names that are already right: pancake.gcode must stay as it is, while pancake becomes
    // pancake.GCODE.
    const Case cases[] = {
        // The right extension, in any letter case: kept as typed.
        {Dialog::GCode, "/home/ann/pancake.gcode", "/home/ann/pancake.gcode"},
        {Dialog::GCode, "/home/ann/pancake.GCode", "/home/ann/pancake.GCode"},
        {Dialog::Svg, "/home/ann/sheet.svg", "/home/ann/sheet.svg"},
        {Dialog::Svg, "/home/ann/Sheet.SVG", "/home/ann/Sheet.SVG"},
        {Dialog::Design, "/home/ann/tile.txt", "/home/ann/tile.txt"},
        {Dialog::Design, "/home/ann/Tile.TXT", "/home/ann/Tile.TXT"},
        {Dialog::Text, "/home/ann/outline.Txt", "/home/ann/outline.Txt"},
        // No extension: it is put on.
        {Dialog::GCode, "/home/ann/pancake", "/home/ann/pancake.GCODE"},
        {Dialog::Svg, "/home/ann/sheet", "/home/ann/sheet.svg"},
        {Dialog::Design, "/home/ann/tile", "/home/ann/tile.txt"},
        {Dialog::Text, "/home/ann/outline", "/home/ann/outline.txt"},
        // Another kind's extension: replaced.
        {Dialog::GCode, "/home/ann/layout.svg", "/home/ann/layout.GCODE"},
        {Dialog::Svg, "/home/ann/sheet.gcode", "/home/ann/sheet.svg"},
        {Dialog::Design, "/home/ann/tile.svg", "/home/ann/tile.txt"},
        // A dot in a folder name is no extension.
        {Dialog::Design, "/home/ann/v1.2/tile", "/home/ann/v1.2/tile.txt"},
        {Dialog::Svg, "/home/ann/v1.svg/sheet", "/home/ann/v1.svg/sheet.svg"},
    };
    for (const Case& c : cases) {
        DialogScript::push(Answer::Ok, c.typed);
        std::string path;
        // A refused dialog ends the test here, since the path would then say nothing about
        // extensions. The typed name is printed to identify the row.
        ASSERT_TRUE(runDialog(c.dialog, path)) << c.typed;
        EXPECT_EQ(path, c.written) << c.typed;
    }
}
