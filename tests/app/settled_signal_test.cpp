// The settled signal a journey waits for: a ping is acknowledged only by a
// timer callback that began with every event ahead of it handled, the
// callbacks after it are counted, and idle follows the callback's quiet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/SettledSignal.h"

namespace {

// One step of the main loop as the signal sees it.
struct Step {
    enum Kind { Ping, Begin, End } kind;
    unsigned long ping = 0;  // Ping: its number
    bool flag = false;       // Begin: the queue was empty; End: the callback was quiet
};
Step ping(unsigned long id) { return {Step::Ping, id, false}; }
Step begin(bool queueEmpty) { return {Step::Begin, 0, queueEmpty}; }
Step end(bool quiet) { return {Step::End, 0, quiet}; }

struct SignalCase {
    const char* name;
    std::vector<Step> steps;
    unsigned long acked;
    int after;
    bool idle;
};

class SettledSignalSteps : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SettledSignalSteps, AcknowledgesOnlyWhatWasHandled) {
    SettledSignal s;
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Ping: s.notePing(step.ping); break;
            case Step::Begin: s.beginTimerCallback(step.flag); break;
            case Step::End: s.endTimerCallback(step.flag); break;
        }
    }
    EXPECT_EQ(s.acknowledged(), GetParam().acked);
    EXPECT_EQ(s.callbacksAfter(), GetParam().after);
    EXPECT_EQ(s.idle(), GetParam().idle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettledSignalSteps,
    ::testing::Values(
        SignalCase{"NoPingCountsCallbacks", {begin(true), end(true), begin(true), end(false)}, 0, 2, false},
        SignalCase{"PingBeforeTheCallbackIsAcknowledgedByIt", {ping(7), begin(true), end(true)}, 7, 0, true},
        SignalCase{"TheCallbackAfterTheAcknowledgementCounts",
                   {ping(7), begin(true), end(false), begin(true), end(true)}, 7, 1, true},
        // Events still queued as the callback began may lie ahead of the
        // ping: not handled yet.
        SignalCase{"EventsStillQueuedHoldTheAcknowledgement",
                   {begin(true), end(true), ping(7), begin(false), end(true)}, 0, 2, true},
        SignalCase{"TheNextCallbackWithTheQueueEmptyAcknowledges",
                   {ping(7), begin(false), end(false), begin(true), end(false)}, 7, 0, false},
        // Read from the stream by the callback's own requests, after it began.
        SignalCase{"APingReadDuringACallbackWaitsForTheNext",
                   {begin(true), ping(7), end(true)}, 0, 1, true},
        SignalCase{"APingReadDuringACallbackIsAcknowledgedByTheNext",
                   {begin(true), ping(7), end(true), begin(true), end(true)}, 7, 0, true},
        SignalCase{"ALaterPingRestartsTheCount",
                   {ping(7), begin(true), end(true), begin(true), end(true), ping(9), begin(true), end(true)},
                   9, 0, true},
        SignalCase{"TheCountStopsAtItsMost",
                   {ping(7), begin(true), end(true), begin(true), end(true), begin(true), end(true),
                    begin(true), end(true), begin(true), end(true), begin(true), end(true), begin(true),
                    end(true), begin(true), end(true), begin(true), end(true), begin(true), end(true),
                    begin(true), end(true), begin(true), end(true)},
                   7, SettledSignal::kMostCountedAfter, true}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST(SettledSignalText, NamesEveryField) {
    SettledSignal s;
    s.notePing(4000000000UL);
    s.beginTimerCallback(true);
    s.endTimerCallback(false);
    s.beginTimerCallback(true);
    s.endTimerCallback(true);
    SettledSignal::Counts counts;
    counts.frames = 123;
    counts.ticks = 678;
    counts.input = 45;
    counts.scripts = 9;
    counts.keptKb = 98765;
    EXPECT_EQ(s.text(counts),
              "ack=4000000000 after=1 frames=123 ticks=678 input=45 scripts=9 kept=98765 idle=1");
    EXPECT_NE(SettledSignal().text(SettledSignal::Counts()).find(" kept=-1 "), std::string::npos);
}

TEST(SettledSignalRequest, FollowsTheEnvironment) {
    const char* before = std::getenv("TILVANO_PUBLISH_STATE");
    const std::string kept = before ? before : "";
    const struct {
        const char* value;  // null: unset
        bool on;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            setenv("TILVANO_PUBLISH_STATE", c.value, 1);
        else
            unsetenv("TILVANO_PUBLISH_STATE");
        EXPECT_EQ(settledSignalRequested(), c.on);
    }
    if (before)
        setenv("TILVANO_PUBLISH_STATE", kept.c_str(), 1);
    else
        unsetenv("TILVANO_PUBLISH_STATE");
}

}  // namespace
