// The start-up seam's entries beside command ids: the start view, the
// slide view and the pancake paint screen, which no control reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppMain.h"
#include "app/ShellTestFixture.h"
#include "app/StartCommands.h"
#include "screens/CMuseumScreenManager.h"
#include "tools/CToolStack.h"

// Covers start-up lists that mix command ids with named entries. Text is parsed into StartEntry
// values, each a kind and a number; setStartEntries holds them, and runStartCommands, which also
// runs plain ids, carries them out. The effect is read from screen_mode and the screen manager.
TEST(StartEntries, NamedEntriesAndIdsAreReadAndOtherNamesRefused) {
    using E = StartEntry;
    // One bad item refuses the whole text: "mode:2,7x" gives no entries, although "mode:2" alone
    // is accepted.
    const struct {
        const char* text;
        bool ok;
        std::vector<StartEntry> entries;
    } cases[] = {
        {"mode:2", true, {{E::ScreenMode, 2}}},
        {"mode:3,765", true, {{E::ScreenMode, 3}, {E::Command, 765}}},
        {"784 screen:10", true, {{E::Command, 784}, {E::ManagerScreen, 10}}},
        {"", true, {}},
        {"mode:5", false, {}},
        {"screen:9", false, {}},
        {"mode:2,7x", false, {}},
        {"mode2", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<StartEntry> entries = {{E::Command, 1}};
        std::string error;
        EXPECT_EQ(parseStartEntries(c.text, entries, error), c.ok);
        EXPECT_TRUE(entries == c.entries);
        EXPECT_EQ(error.empty(), c.ok);
    }
}

class StartEntriesRun : public testing_support::ShellTest {
protected:
    void TearDown() override {
        setStartCommands({});
        ShellTest::TearDown();
    }
};

TEST_F(StartEntriesRun, ModesAreSetAndThePancakeScreenShownInOrder) {
    setStartEntries({{StartEntry::ScreenMode, kStartViewMode}});
    EXPECT_EQ(runStartCommands(), 1);
    EXPECT_EQ(screen_mode, kStartViewMode);
    setStartEntries({{StartEntry::ScreenMode, kSlideViewMode}});
    runStartCommands();
    EXPECT_EQ(screen_mode, kSlideViewMode);
    // No mode entry goes with this one: showing a manager screen has to move screen_mode from the
    // slide view to kScreenManagerMode by itself.
    setStartEntries({{StartEntry::ManagerScreen, CMuseumScreenManager::kPancakePaintScreen}});
    runStartCommands();
    EXPECT_EQ(screen_mode, kScreenManagerMode);
    CMuseumScreenManager& m = screenManager();
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kPancakePaintScreen);
    // The screen needs a tile and a drawing to work on; the drawing starts with no tools, and
    // opening it must not mark the document as modified.
    ASSERT_NE(m.getCurrentTile(), nullptr);
    ASSERT_NE(m.getCurrentDrawing(), nullptr);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), 0);
    EXPECT_FALSE(m.isDocumentModified());
    m.showMainMenu();
}
