#include "base/Clock.h"

unsigned int animation_clock = 0;
float waitTimeMultiplier = 1.0f;

unsigned int getClock() { return animation_clock; }

bool hasClockPassed(unsigned int t) {
    // How far ahead the deadline lies, in the clock's own wrapping
    // arithmetic: 0 is now, and anything beyond the limit is either behind
    // the clock or absurdly far ahead, which both count as passed.  Adding
    // the limit to the clock instead would wrap near the top of the range.
    const unsigned int ahead = t - animation_clock;
    return ahead == 0 || ahead > kFarAheadMs;
}

namespace {
// The furthest deadline made so far, while it lies ahead.  Once it is
// found passed it is forgotten: a deadline passed long ago would otherwise
// seem ahead again when the clock comes round.
unsigned int latest_deadline = 0;
bool deadline_ahead = false;
}  // namespace

unsigned int deadlineIn(unsigned int ms) {
    if (ms > kFarAheadMs) ms = kFarAheadMs;
    // The sum wraps with the clock, which hasClockPassed expects.
    const unsigned int deadline = animation_clock + ms;
    if (!isDeadlinePending() || ms > latest_deadline - animation_clock) {
        latest_deadline = deadline;
        deadline_ahead = true;
    }
    return deadline;
}

bool isDeadlinePending() {
    if (deadline_ahead && hasClockPassed(latest_deadline)) deadline_ahead = false;
    return deadline_ahead;
}

unsigned int deadlineAfter(float ms) {
    // Only the wait is a float; the clock stays exact however long the
    // program runs.
    float d = ms * waitTimeMultiplier;
    if (!(d >= 0)) d = 0;
    if (d > (float)kFarAheadMs) d = (float)kFarAheadMs;
    return deadlineIn((unsigned int)d);
}

void advanceClock(unsigned int ms) { animation_clock += ms; }
