// Which queued input a modal dialog leaves: what came while it was up goes
// with its releases, what came after its answer stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DialogInputFilter.h"

namespace {

using K = QueuedInput::Kind;

struct FilterCase {
    const char* name;
    std::vector<QueuedInput> queue;
    std::vector<bool> dropped;
};

class DialogInputFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(DialogInputFilter, DropsOnlyWhatCameWhileTheDialogWasUp) {
    EXPECT_EQ(inputLeftByDialog(GetParam().queue), GetParam().dropped);
}

const QueuedInput kAnswer{K::Answered, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogInputFilter,
    ::testing::Values(
        FilterCase{"NothingQueued", {}, {}},
        // No marker: all of it came while the dialog was up.
        FilterCase{"WithoutAnAnswerEveryPressKeyAndMotionGoes",
                   {{K::PointerPress, 1}, {K::PointerMotion, 0}, {K::PointerRelease, 1}, {K::KeyDown, 38},
                    {K::KeyUp, 38}, {K::Other, 0}},
                   {true, true, true, true, true, false}},
        FilterCase{"AReleaseOfAPressBeforeTheDialogStays",
                   {{K::PointerRelease, 1}, {K::KeyUp, 36}, {K::PointerPress, 3}},
                   {false, false, true}},
        FilterCase{"TheDragAfterTheAnswerStays",
                   {{K::PointerPress, 1}, {K::PointerMotion, 0}, kAnswer, {K::PointerRelease, 1}, {K::PointerPress, 1},
                    {K::PointerMotion, 0}, {K::PointerMotion, 0}, {K::PointerRelease, 1}},
                   {true, true, true, true, false, false, false, false}},
        FilterCase{"KeysAfterTheAnswerStay",
                   {{K::KeyDown, 38}, kAnswer, {K::KeyUp, 38}, {K::KeyDown, 39}, {K::KeyUp, 39}},
                   {true, true, true, false, false}},
        // A key held while the dialog was up repeats; each press goes with
        // a release.
        FilterCase{"RepeatsOfAKeyHeldWhileUpGoWithTheirReleases",
                   {{K::KeyDown, 38}, {K::KeyDown, 38}, kAnswer, {K::KeyUp, 38}, {K::KeyUp, 38},
                    {K::KeyUp, 38}},
                   {true, true, true, true, true, false}},
        FilterCase{"OtherButtonsAreMatchedApart",
                   {{K::PointerPress, 3}, kAnswer, {K::PointerPress, 1}, {K::PointerRelease, 3},
                    {K::PointerRelease, 1}},
                   {true, true, false, true, false}},
        FilterCase{"TheInputExtensionAlike",
                   {{K::ExtensionPress, 0}, {K::ExtensionMotion, 0}, kAnswer, {K::ExtensionRelease, 0},
                    {K::ExtensionPress, 0}, {K::ExtensionMotion, 0}, {K::ExtensionRelease, 0},
                    {K::ExtensionRelease, 0}},
                   {true, true, true, true, false, false, false, false}},
        FilterCase{"AnExtensionPressAfterTheAnswerKeepsItsRelease",
                   {{K::ExtensionPress, 0}, kAnswer, {K::ExtensionPress, 0}, {K::ExtensionRelease, 0},
                    {K::ExtensionRelease, 0}},
                   {true, true, false, false, true}},
        // Only the last answer counts: an earlier marker was left by a
        // dialog before this one.
        FilterCase{"TheLastAnswerCounts",
                   {kAnswer, {K::PointerPress, 1}, kAnswer, {K::PointerMotion, 0}},
                   {true, true, true, false}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

}  // namespace
