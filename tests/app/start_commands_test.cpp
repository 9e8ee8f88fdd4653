// The start-up commands of the test aid: reading the list and running it
// once through the dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DesignScreenState.h"
#include "app/ShellTestFixture.h"
#include "app/StartCommands.h"
#include "draw/EnclosingCircle.h"

// Checks the start-up list in two halves: parseStartCommands turns text into ids, and
// setStartCommands holds ids until runStartCommands sends them to the dispatcher. The run is
// judged by the count it returns and by two globals the commands change.
TEST(StartCommands, ListsOfIdsAreReadAndAnythingElseIsRefused) {
    const struct {
        const char* text;
        bool ok;
        std::vector<int> ids;
    } cases[] = {
        {"702", true, {702}},
        {"702,444", true, {702, 444}},
        {" 702 , 444 507", true, {702, 444, 507}},
        {"702,,444,", true, {702, 444}},
        {"", true, {}},
        {nullptr, true, {}},
        {"-5", true, {-5}},
        {"70x", false, {}},
        {"702;444", false, {}},
        {"0x2be", false, {}},
        {"99999999999", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        // Filled beforehand, so a refused text such as "70x" has to empty the list, not merely
        // leave it alone.
        std::vector<int> ids = {1, 2, 3};
        std::string error;
        EXPECT_EQ(parseStartCommands(c.text, ids, error), c.ok);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(error.empty(), c.ok);
    }
}

class StartCommandsRun : public testing_support::ShellTest {
protected:
    void TearDown() override {
        m_bShowEnclosingCircle = false;
        setStartCommands({});
        ShellTest::TearDown();
    }
};

TEST_F(StartCommandsRun, IdsGoToTheDispatcherInOrderOnce) {
    show_tessellation = true;
    m_bShowEnclosingCircle = false;
    // The odd number of 444s matters: the flag goes false, true, false, true; an even number would
    // end at false.
    setStartCommands({702, 444, 444, 444});
    EXPECT_EQ(runStartCommands(), 4);
    EXPECT_FALSE(show_tessellation);
    EXPECT_TRUE(m_bShowEnclosingCircle);  // switched three times
    // The first run used the list up, so nothing is sent again.
    EXPECT_EQ(runStartCommands(), 0);
    EXPECT_FALSE(show_tessellation);
}
