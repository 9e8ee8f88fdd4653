/*
 * Checks the small services the rest of the program stands on: the animation clock, the mapping
 * between window pixels and world units, line skipping in files, failed assertions and scripted
 * dialogs. The clock, the view values and the dialog script are global state, so each test sets or
 * clears what it reads before calling the function under test. Dialog answers are queued first,
 * then the call is made, then the log is read.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "base/Clock.h"
#include "base/FileHelpers.h"
#include "base/ViewMapping.h"
#include "platform/PlatformDialogs.h"
#include "support/TestSupport.h"

using testing_support::AssertionRecorder;

TEST(Clock, DeadlinesPassAtTheClockOrWhenAbsurdlyFarAhead) {
    animation_clock = 5000;
    EXPECT_TRUE(hasClockPassed(5000));
    EXPECT_FALSE(hasClockPassed(5001));
    EXPECT_TRUE(hasClockPassed(4000));
    // A deadline more than 100000000 ahead counts as passed, so a wild value cannot hold a wait;
    // exactly 100000000 ahead still waits.
    EXPECT_TRUE(hasClockPassed(5000 + 100000001u));
    EXPECT_FALSE(hasClockPassed(5000 + 100000000u));
    advanceClock();
    EXPECT_EQ(getClock(), 5030u);
}

TEST(ViewMapping, DefaultWindowAtZoomOne) {
    view_zoom = 1;
    computeViewForWindow(1280, 730);
    // At zoom 1 a world unit is 512 pixels and the view is centred on 0.5: 1280 / 512 = 2.5 wide
    // gives -0.75 to 1.75.
    EXPECT_FLOAT_EQ(view_left, -0.75f);
    EXPECT_FLOAT_EQ(view_right, 1.75f);
    EXPECT_FLOAT_EQ(view_bottom, 1.212890625f);
    EXPECT_FLOAT_EQ(view_top, -0.212890625f);
    EXPECT_FLOAT_EQ(view_cm_scale, 28.346456692913385f / 512);
    // Comes to 4 / 512, four pixels at this zoom.
    EXPECT_FLOAT_EQ(hit_tolerance, view_cm_scale * 0.1411111111111111f);
    int px, py;
    worldToPixel(0, 0, &px, &py);  // world y grows downward: top left of the unit square
    EXPECT_EQ(px, 384);
    // worldToPixel counts y from the window's lower edge, while windowToWorld below takes it from
    // the top.
    EXPECT_EQ(py, 730 - 109);
    float x, y;
    windowToWorld(384 + 256, 109 + 256, &x, &y);
    EXPECT_NEAR(x, 0.5f, 1e-6);
    EXPECT_NEAR(y, 0.5f, 1e-6);
    EXPECT_GT(pixelHeightToWorld(-18), 0.0f);
    EXPECT_EQ(worldWidthToPixels(1.0f), 512);
}

TEST(ViewMapping, ZoomScalesExtentsAboutTheCentreAndPanOnlyBelowOne) {
    view_zoom = 2;
    view_pan_x = 0.3f;
    computeViewForWindow(1280, 730);
    // A larger zoom value shows more of the world: 2.5 * 2 = 5.
    EXPECT_FLOAT_EQ(view_right - view_left, 5.0f);
    EXPECT_FLOAT_EQ((view_left + view_right) / 2, 0.5f);
    EXPECT_EQ(view_pan_x, 0.0f);
    view_zoom = 0.5f;
    view_pan_x = 0.25f;
    computeViewForWindow(1280, 730);
    EXPECT_FLOAT_EQ((view_left + view_right) / 2, 0.75f);
    // The view is global, so zoom and pan go back to their defaults for later tests.
    view_zoom = 1;
    view_pan_x = 0;
    computeViewForWindow(1280, 730);
}

TEST(FileHelpers, SkipLineStopsAfterNewlineAndAtEnd) {
    std::string path = testing_support::tempPath("skip.txt");
    testing_support::writeWholeFile(path, "12 // comment\n34");
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_TRUE(f);
    int a = 0, b = 0;
    ASSERT_EQ(std::fscanf(f, "%d", &a), 1);
    // fscanf stops right after 12, so this skips the comment and its newline, leaving 34 next.
    skipLine(f);
    ASSERT_EQ(std::fscanf(f, "%d", &b), 1);
    skipLine(f);
    skipLine(f);  // at the end of the file: returns
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
    std::fclose(f);
    std::remove(path.c_str());
}

// The expected line is taken as __LINE__ + 1, so the failing TV_ASSERT must stay directly below
// it; even a comment between them breaks the test.
TEST(Assertion, RecorderCapturesExpressionSourceAndLine) {
    AssertionRecorder rec;
    int n = 5;
    // The module name a check passes is not what the message shows: the
    // message names the file and line where the check stands.
    const int line = __LINE__ + 1;
    TV_ASSERT(n < 3, "tile source/heesch_base");
    TV_ASSERT(n > 3, "tile source/heesch_base");
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.failures()[0].expression, "n < 3");
    EXPECT_EQ(rec.failures()[0].source, "shell_basics_test.cpp");
    EXPECT_EQ(rec.failures()[0].line, line);
}

TEST(Assertion, DefaultHandlerAsksAbortOrIgnoreAndIgnoreGoesOn) {
    platform::DialogScript::clear();
    platform::DialogScript::push(platform::Answer::Ignore);
    tv::AssertionFailure f{"x == 1", "MatrixAndGeomUtilities", 42};
    tv::defaultAssertionHandler(f, nullptr);  // returns: ignored
    ASSERT_EQ(platform::DialogScript::log().size(), 1u);
    const auto& rec = platform::DialogScript::log()[0];
    EXPECT_NE(rec.text.find("x == 1"), std::string::npos);
    EXPECT_NE(rec.text.find("MatrixAndGeomUtilities"), std::string::npos);
    EXPECT_NE(rec.text.find("42"), std::string::npos);
}

TEST(DialogScript, ShowMessageIsRecordedAndAnswersZero) {
    platform::DialogScript::clear();
    EXPECT_EQ(showMessage("File Error", "This does not appear to be a Tilvano file"), 0);
    ASSERT_EQ(platform::DialogScript::log().size(), 1u);
    EXPECT_EQ(platform::DialogScript::log()[0].caption, "File Error");
    // Unanswered questions take the safe answer.
    EXPECT_EQ(platform::messageBox("Exit", "Quit?", platform::Buttons::YesNo), platform::Answer::No);
    // A queued answer overrides the default No.
    platform::DialogScript::push(platform::Answer::Yes);
    EXPECT_EQ(platform::messageBox("Exit", "Quit?", platform::Buttons::YesNo), platform::Answer::Yes);
}
