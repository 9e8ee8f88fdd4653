/*
 * Keeps a shared tick count that advanceClock moves forward and hasClockPassed compares with
 * deadlines.
 */
#include "app/Clock.h"

unsigned int animation_clock = 0;
float waitTimeMultiplier = 1.0f;

unsigned int getClock() { return animation_clock; }

bool hasClockPassed(unsigned int t) {
    // A t over 100000000 ahead counts as passed: 4294967290 does once the clock wraps to 5.
    return animation_clock >= t || t > animation_clock + 100000000u;
}

void advanceClock(unsigned int ms) { animation_clock += ms; }
