// The main menu's bubble beside the designs the program ships: as the
// slides go round, over and over, each slide shows the line about itself,
// never a line about another design.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "../app/ShellTestFixture.h"
#include "app/CSlideList.h"
#include "screens/CMuseumMainMenu.h"
#include "screens/CMuseumScreenManager.h"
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

}  // namespace
