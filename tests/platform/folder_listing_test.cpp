// The text files of a folder, as the slide show lists them.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DialogScript.h"
#include "platform/FolderListing.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using platform::Answer;
using platform::DialogScript;

namespace {

// Builds a small folder tree on disk and checks which of its files the listing returns, either for
// a folder passed in or for one chosen through the dialog script. Just three files at the top
// level qualify; the rest of the tree is there to be left out. The tree is rebuilt for each test,
// and tests that add to it do so inside the same folder, so removing that folder cleans up
// everything.
class FolderListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogScript::enable();
        DialogScript::clear();
        m_folder = testing_support::tempPath("slides");
        // Leftovers of a run that ended early would otherwise show up in the listing.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder + "/sub.txt");  // a folder with a text-file name
        fs::create_directories(m_folder + "/deeper");
        // The names are written out of order, so a correct result has to be sorted. "notes.md" and
        // "d.txt.bak" have other extensions, "txt" has no dot, and the two files in subfolders
        // must not be found because the listing does not descend.
        for (const char* name : {"b.txt", "A.TXT", "c.Txt", "notes.md", "d.txt.bak", "txt",
                                 "deeper/inner.txt", "sub.txt/x.txt"})
            testing_support::writeWholeFile(m_folder + "/" + name, "x");
    }
    void TearDown() override {
        fs::remove_all(m_folder);
        DialogScript::clear();
    }
    // The prefix must already end with a slash.
    std::vector<std::string> expected(const std::string& prefix) const {
        return {prefix + "A.TXT", prefix + "b.txt", prefix + "c.Txt"};
    }
    std::string m_folder;
};

}  // namespace

TEST_F(FolderListingTest, ListsTheFolderTextFilesSortedAndPrintsNothing) {
    // The stale entry must be replaced by the result, not kept in front of it.
    std::vector<std::string> paths{"/stale/entry.txt"};
    testing::internal::CaptureStdout();
    ASSERT_TRUE(collectFolderTxtFiles(paths, m_folder));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(paths, expected(m_folder + "/"));
    EXPECT_EQ(printed, "");
}

TEST_F(FolderListingTest, FolderEndingWithASlashGetsNoSecondOne) {
    std::vector<std::string> paths;
    ASSERT_TRUE(platform::listFolderTxtFiles(m_folder + "/", paths));
    EXPECT_EQ(paths, expected(m_folder + "/"));
}

TEST_F(FolderListingTest, MissingFolderFailsWithAnEmptyList) {
    std::vector<std::string> paths{"/stale/entry.txt"};
    testing::internal::CaptureStdout();
    // A failed listing still clears the list, unlike a cancelled choice, which leaves it alone.
    EXPECT_FALSE(collectFolderTxtFiles(paths, m_folder + "/no such folder"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(paths.empty());
    // A file is not a folder either.
    EXPECT_FALSE(platform::listFolderTxtFiles(m_folder + "/b.txt", paths));
}

TEST_F(FolderListingTest, EmptyFolderIsAnEmptyList) {
    fs::create_directories(m_folder + "/empty");
    std::vector<std::string> paths{"x"};
    EXPECT_TRUE(platform::listFolderTxtFiles(m_folder + "/empty", paths));
    EXPECT_TRUE(paths.empty());
}

TEST_F(FolderListingTest, ChosenFolderIsListed) {
    DialogScript::push(Answer::Ok, m_folder);
    std::vector<std::string> paths;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(chooseFolderTxtFiles(paths));
    // Ends the capture and drops the text; this test does not check what is printed.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(paths, expected(m_folder + "/"));
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].kind, "folder");
    EXPECT_EQ(DialogScript::log()[0].caption, "Please select a folder.");
}

TEST_F(FolderListingTest, ACancelledChoiceKeepsTheListAndPrintsNothing) {
    DialogScript::push(Answer::Cancel);
    // Cancelling must leave the caller's earlier list in place.
    std::vector<std::string> paths{"/kept.txt"};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(chooseFolderTxtFiles(paths));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(paths, std::vector<std::string>{"/kept.txt"});
}
