// The main menu's bubble beside the designs the program ships: as the
// slides go round, over and over, each slide shows the line about itself,
// never a line about another design, also after a design of the user's was
// opened from the menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../app/ShellTestFixture.h"
#include "app/CSlideList.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumMainMenu.h"
#include "screens/CMuseumScreenManager.h"
#include "support/TestSupport.h"
#include "tile/heesch_base.h"
#include "ui/CTextBubble.h"

namespace {

const std::string kData = TILVANO_BUILD_DATA_FOLDER;

// Whether `word` stands in `text` as a whole word, in any case.
bool namesWord(const std::string& text, const std::string& word) {
    std::string lower;
    for (char c : text) lower += (char)std::tolower((unsigned char)c);
    for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
        const bool before = at == 0 || !std::isalpha((unsigned char)lower[at - 1]);
        const size_t end = at + word.size();
        const bool after = end == lower.size() || !std::isalpha((unsigned char)lower[end]);
        if (before && after) return true;
    }
    return false;
}

class MainMenuBubble : public testing_support::ShellTest {
protected:
    CMuseumMainMenu& menu() {
        return *static_cast<CMuseumMainMenu*>(m.getScreen(CMuseumScreenManager::kMainMenuScreen));
    }
    CMuseumScreenManager m;
};

TEST_F(MainMenuBubble, EachSlideShowsItsOwnLineRoundAfterRound) {
    m.showMainMenu();
    menu().loadSlidesAndBubble(kData.c_str());
    const int slides = menu().getSlides()->getSlideCount();
    ASSERT_GE(slides, 14);  // slides 2 and 13 have lines of their own
    // Every slide's title, by its place in the list, read by a manager of
    // its own.
    std::vector<std::string> titles;
    for (const std::string& path : menu().getSlides()->getPaths()) {
        CMuseumScreenManager reader;
        reader.showMainMenu();
        ASSERT_TRUE(reader.openTileFile(path.c_str())) << path;
        char t[256] = {};
        reader.getCurrentTile()->getTitle(t, sizeof t);
        ASSERT_TRUE(t[0]) << path;
        titles.push_back(t);
    }
    // Three rounds from the first slide on: the first, the one after the
    // last line, and one more.
    for (int step = 0; step < 3 * slides; step++) {
        const int index = menu().getSlides()->getCurrentIndex();
        const std::string line = menu().getTextBubble()->getText();
        SCOPED_TRACE("slide " + std::to_string(index) + " (" + titles[index] + "), step " + std::to_string(step) +
                     ": " + line);
        EXPECT_TRUE(namesWord(line, titles[index]));
        for (int other = 0; other < slides; other++) {
            if (titles[other] != titles[index]) {
                EXPECT_FALSE(namesWord(line, titles[other])) << titles[other];
            }
        }
        menu().keyPressed(129, 0, 0, 0);
    }
}

// "Open Tile..." on the menu, with a design of the user's (which the
// animation screen shows until "Main" leads back) or a damaged file (which
// leaves the menu as it was), is no slide of the menu's: the next slide
// still shows the line about itself.
TEST_F(MainMenuBubble, ADesignOpenedOnTheMenuLeavesTheLinesWithTheirSlides) {
    const std::string made = testing_support::freshTempFolder("menuBubble");
    ASSERT_FALSE(made.empty());
    const std::string folder = made + "/";
    const std::string own = folder + "own.txt", damaged = folder + "damaged.txt";
    {
        std::ifstream in(kData + "Museum/CCC.txt", std::ios::binary);
        std::ofstream(own, std::ios::binary) << in.rdbuf();
        std::ofstream(damaged) << "not a design\n";
    }
    for (bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "a design of the user's" : "a damaged file");
        CMuseumScreenManager manager;
        auto& menu = *static_cast<CMuseumMainMenu*>(manager.getScreen(CMuseumScreenManager::kMainMenuScreen));
        auto title = [&manager] {
            char t[256] = {};
            if (manager.getCurrentTile()) manager.getCurrentTile()->getTitle(t, sizeof t);
            return std::string(t);
        };
        manager.showMainMenu();
        menu.loadSlidesAndBubble(kData.c_str());
        menu.keyPressed(129, 0, 0, 0);
        const std::string shown = title(), line = menu.getTextBubble()->getText();
        ASSERT_TRUE(namesWord(line, shown)) << line;
        platform::DialogScript::clear();
        platform::DialogScript::push(platform::Answer::Ok, readable ? own : damaged);
        if (!readable) platform::DialogScript::push(platform::Answer::Ok);  // the message
        EXPECT_EQ(manager.openTileDialog(), readable ? 1 : 0);
        EXPECT_EQ(platform::DialogScript::queued(), 0u);
        EXPECT_EQ(platform::DialogScript::log().size(), readable ? 1u : 2u);
        if (readable) {
            EXPECT_EQ(manager.getCurrentScreenId(), CMuseumScreenManager::kAnimationScreen);
            manager.showMainMenu();
        } else {
            EXPECT_EQ(title(), shown);
        }
        EXPECT_EQ(menu.getTextBubble()->getText(), line);
        menu.keyPressed(129, 0, 0, 0);
        const std::string next = title();
        EXPECT_NE(next, shown);
        EXPECT_TRUE(namesWord(menu.getTextBubble()->getText(), next))
            << next << ": " << menu.getTextBubble()->getText();
    }
    std::remove(own.c_str());
    std::remove(damaged.c_str());
    rmdir(made.c_str());
}

}  // namespace
