// Every command of the design screen that shows a file dialog leaves full
// screen first: the dialog opens over the window as it was, whether the
// user then picks a file or cancels.
#include <gtest/gtest.h>

#include "app/AppMain.h"
#include "app/CommandDispatcher.h"
#include "app/ShellTestFixture.h"
#include "base/FullScreenFlag.h"
#include "tile/heesch_base.h"

using platform::Answer;
using platform::DialogScript;

namespace {

class FileDialogFullScreen : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(setTileType(4010));
    }
    void TearDown() override {
        full_screen_on = false;
        ShellTest::TearDown();
    }
};

}  // namespace

TEST_F(FileDialogFullScreen, EveryFileDialogCommandLeavesFullScreenFirst) {
    const struct {
        int id;
        const char* name;
    } commands[] = {
        {750, "Save File"},
        {752, "Save File As..."},
        {751, "Open File..."},
        {801, "Export Tile as SVG..."},
        {454, "Write Laser Cutter File..."},
        {471, "Open Laser Cutter Rectangles..."},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        processCommand(511);
        ASSERT_TRUE(full_screen_on);
        DialogScript::clear();
        DialogScript::push(Answer::Cancel);
        processCommand(c.id);
        EXPECT_EQ(DialogScript::log().size(), 1u);  // the dialog was shown, and cancelled
        EXPECT_FALSE(full_screen_on);
    }
}
