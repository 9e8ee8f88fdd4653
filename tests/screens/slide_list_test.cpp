// The slide list: stepping, the random order, the automatic advance and
// the list file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "app/CSlideList.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace {

const std::string kData = TILVANO_BUILD_DATA_FOLDER;

class SlideListTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = testing_support::freshTempFolder("slides");
        m_tile = testing_support::readWholeFile(kData + "Museum/TTTT.txt");
        ASSERT_FALSE(m_tile.empty());
    }
    void TearDown() override {
        const std::string cmd = "rm -rf '" + m_folder + "'";
        (void)std::system(cmd.c_str());
    }
    // n copies of a tile file, named so that they sort in order, and a
    // file that is no tile file.
    std::vector<std::string> makeFiles(int n) {
        std::vector<std::string> paths;
        for (int i = 0; i < n; i++) {
            char name[32];
            std::snprintf(name, sizeof name, "/s%04d.txt", i);
            std::ofstream(m_folder + name) << m_tile;
            paths.push_back(m_folder + name);
        }
        std::ofstream(m_folder + "/notes.txt") << "not a tile\n";
        return paths;
    }
    std::string m_folder, m_tile;
};

}  // namespace

TEST_F(SlideListTest, FirstNextShowsPositionZeroAndFirstPreviousTheOneBeforeTheLast) {
    const std::vector<std::string> paths = makeFiles(5);
    for (bool forward : {true, false}) {
        CSlideList list;
        ASSERT_TRUE(list.loadSlideFolder(m_folder));
        // The file that is no tile file is dropped.
        ASSERT_EQ(list.getSlideCount(), 5);
        EXPECT_EQ(list.getTypeCodes()[0], 4010);
        if (forward) {
            EXPECT_EQ(list.nextSlide(), paths[0]);
            EXPECT_EQ(list.nextSlide(), paths[1]);
        } else {
            EXPECT_EQ(list.previousSlide(), paths[3]);
        }
    }
}

TEST_F(SlideListTest, EmptyListStepsToNothingAndRefusesToAdvance) {
    CSlideList list;
    list.loadSlideFolder(m_folder);
    EXPECT_EQ(list.getSlideCount(), 0);
    EXPECT_EQ(list.getCurrentIndex(), -1);
    EXPECT_EQ(list.nextSlide(), "");
    EXPECT_EQ(list.previousSlide(), "");
    EXPECT_EQ(list.currentSlide(), "");
    EXPECT_FALSE(list.startAutoAdvance());
    EXPECT_EQ(list.formatCounter(), "  0/0");
}

TEST_F(SlideListTest, ShuffledPositionsBeyondFiveHundredKeepListOrder) {
    const std::vector<std::string> paths = makeFiles(503);
    CSlideList list;
    list.loadSlideFolder(m_folder);
    ASSERT_EQ(list.getSlideCount(), 503);
    list.setShuffle(true);
    list.nextSlide();  // position 0; the step from it draws a new order
    std::set<std::string> pass;
    for (int i = 1; i < 500; i++) pass.insert(list.nextSlide());
    // The random order covers the first 500 positions, each once.
    EXPECT_EQ(pass.size(), 499u);
    for (int i = 500; i < 503; i++) EXPECT_EQ(pass.count(paths[i]), 0u);
    for (int i = 500; i < 503; i++) EXPECT_EQ(list.nextSlide(), paths[i]);
}

TEST_F(SlideListTest, EveryPassFromPositionZeroDrawsANewOrder) {
    makeFiles(20);
    CSlideList list;
    list.loadSlideFolder(m_folder);
    list.setShuffle(true);
    std::set<std::vector<int>> orders;
    for (int pass = 0; pass < 4; pass++) {
        ASSERT_EQ(list.getCurrentIndex(), 19);
        list.nextSlide();  // to position 0
        std::vector<int> before;
        for (int i = 0; i < 20; i++) before.push_back(list.shuffledPosition(i));
        list.nextSlide();  // from position 0: a new order
        std::vector<int> order;
        for (int i = 0; i < 20; i++) order.push_back(list.shuffledPosition(i));
        orders.insert(before);
        orders.insert(order);
        for (int i = 2; i < 20; i++) list.nextSlide();
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(SlideListTest, CounterShowsTheShownPosition) {
    makeFiles(12);
    CSlideList list;
    list.loadSlideFolder(m_folder);
    list.nextSlide();
    list.nextSlide();
    EXPECT_EQ(list.formatCounter(), "  2/12");
}

TEST_F(SlideListTest, AdvanceEveryThreeSecondsHeldInTheFirstTenthOfAGrowth) {
    makeFiles(3);
    CSlideList list;
    list.loadSlideFolder(m_folder);
    EXPECT_FALSE(list.checkAutoAdvance(nullptr, false, false, false));
    ASSERT_TRUE(list.startAutoAdvance());
    // Due at once, then 3000 ms later.
    EXPECT_TRUE(list.checkAutoAdvance(nullptr, false, false, false));
    advanceClock(2990);
    EXPECT_FALSE(list.checkAutoAdvance(nullptr, false, false, false));
    advanceClock(10);
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    tile->updateTile();
    tile->startTessellationGrowth(-2, -2, 3, 3, true, false, 100000, false);
    ASSERT_TRUE(tile->m_bGrowing);
    ASSERT_LE(tile->getGrowthFraction(), 0.1f);
    EXPECT_FALSE(list.checkAutoAdvance(tile.get(), false, false, false));
    // A running demonstration script holds it until it has finished.
    EXPECT_FALSE(list.checkAutoAdvance(nullptr, true, false, false));
    EXPECT_TRUE(list.checkAutoAdvance(nullptr, true, true, false));
    // Forced, it goes at once.
    EXPECT_TRUE(list.checkAutoAdvance(tile.get(), false, false, true));
    list.stopAutoAdvance();
    advanceClock(5000);
    EXPECT_FALSE(list.checkAutoAdvance(nullptr, false, false, false));
}

TEST_F(SlideListTest, ListFileNamesTypeAndFile) {
    makeFiles(2);
    CSlideList list;
    list.loadSlideFolder(m_folder);
    const std::string out = m_folder + "/out/slideList.txt";
    mkdir((m_folder + "/out").c_str(), 0755);
    ASSERT_TRUE(list.writeSlideList(out.c_str()));
    EXPECT_EQ(testing_support::readWholeFile(out), "TTTT\t\t s0000.txt\nTTTT\t\t s0001.txt\n");
}

// Loading prints how many slides of each type the folder holds: one line a
// type, in the fixed order of the type list, whether the folder holds any.
TEST_F(SlideListTest, LoadingPrintsTheCountOfEveryTypeInItsOrder) {
    makeFiles(3);  // three TTTT files and one that is no tile file
    for (const char* name : {"CCCC.txt", "TG1G2TG2G1.txt"})
        std::ofstream(m_folder + "/" + name) << testing_support::readWholeFile(kData + "Museum/" + name);
    static const int kOrder[] = {4010, 4020, 4030, 4040, 4050, 4060, 4070, 4080, 4090, 4110, 4120,
                                 3020, 3030, 3040, 3060, 3070, 3150, 3140, 3160, 3170, 3180, 5010,
                                 5020, 5030, 5040, 5050, 6010, 6020, 6030, 6040, 6050, 6060, 6110};
    std::string expected;
    for (int code : kOrder) {
        char name[kHeeschTypeNameSize];
        getHeeschTypeName(code, name);
        const int count = code == 4010 ? 3 : code == 4020 || code == 6060 ? 1 : 0;
        expected += std::to_string(count) + " " + name + "\n";
    }
    CSlideList list;
    testing::internal::CaptureStdout();
    list.loadSlideFolder(m_folder);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(list.getSlideCount(), 5);
    EXPECT_EQ(printed, expected);
    // An empty folder prints every type with a count of 0.
    const std::string empty = m_folder + "/empty";
    mkdir(empty.c_str(), 0755);
    testing::internal::CaptureStdout();
    list.loadSlideFolder(empty);
    const std::string none = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(none.begin(), none.end(), '\n'), 33);
    EXPECT_EQ(none.rfind("0 TTTT\n0 CCCC\n", 0), 0u) << none;
}

TEST(RandomInt, StaysInItsRange) {
    for (int i = 0; i < 200; i++) {
        const int r = randomInt(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LE(r, 7);
    }
    EXPECT_EQ(randomInt(4, 4), 4);
}
