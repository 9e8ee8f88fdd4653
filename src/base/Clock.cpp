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

unsigned int deadlineIn(unsigned int ms) {
    // The sum wraps with the clock, which hasClockPassed expects.
    return animation_clock + (ms > kFarAheadMs ? kFarAheadMs : ms);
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
