// The logic tests run several to a process: a dialog that would open on the
// screen fails the test at once instead of waiting for a person, and a test
// that leaves the process's shared state changed fails, while the test after
// it starts as in a fresh process.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "draw/hershey_test_support.h"
#include "platform/ColourChooser.h"
#include "platform/DialogScript.h"
#include "platform/FileChooser.h"
#include "platform/PlatformDialogs.h"
#include "support/TestSupport.h"

using platform::Answer;
using platform::Buttons;
using platform::DialogScript;

TEST(TestIsolation, AnUnscriptedDialogFailsTheTestInsteadOfOpening) {
    testing_support::ScriptedDialogs scripted;
    DialogScript::disable();
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(platform::messageBox("File Error", "no such file", Buttons::YesNo),
                                      Answer::No),
                            "a real message dialog would have opened (the dialog script is off): "
                            "\"File Error\": no such file");
    std::string path, name;
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(chooseOpenFile(path, name)), "a real open dialog");
    int r = 1, g = 2, b = 3;
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(chooseColour(r, g, b)), "a real colour dialog");
    EXPECT_EQ(r, 1);
}

// Run only by the test below, in a process of their own, in this order.
TEST(TestIsolationProbe, DISABLED_TurnsTheScriptOffAndQueuesAReply) {
    DialogScript::push(Answer::Yes);
    DialogScript::disable();
    setenv("TILVANO_ISOLATION_PROBE", "1", 1);
}

TEST(TestIsolationProbe, DISABLED_StartsAsInAFreshProcess) {
    EXPECT_TRUE(DialogScript::isEnabled());
    EXPECT_EQ(DialogScript::queued(), 0u);
    EXPECT_EQ(getenv("TILVANO_ISOLATION_PROBE"), nullptr);
}

TEST(TestIsolation, ATestThatChangesSharedStateFailsAndTheNextStartsClean) {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    // Not sharded again inside a shard.
    const hershey_test::ProgramResult run = hershey_test::runProgram(
        {"env", "-u", "GTEST_TOTAL_SHARDS", "-u", "GTEST_SHARD_INDEX", self,
         "--gtest_also_run_disabled_tests", "--gtest_filter=TestIsolationProbe.*"});
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("the test changed shared state: the dialog script was turned off; "
                              "the environment: TILVANO_ISOLATION_PROBE; 1 scripted dialog "
                              "replies left unused;"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[  FAILED  ] TestIsolationProbe.DISABLED_TurnsTheScriptOffAndQueuesAReply"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[       OK ] TestIsolationProbe.DISABLED_StartsAsInAFreshProcess"),
              std::string::npos)
        << run.output;
}
