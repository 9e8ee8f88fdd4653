// The program's pseudo clock: milliseconds advanced by a fixed step on every
// animation tick, so animations run the same however busy the machine is.
#pragma once

extern unsigned int animation_clock;
// Factor applied to most animation delays (0..5, 1 at start).
extern float waitTimeMultiplier;

unsigned int getClock();
// True when the clock has reached t, or when t lies absurdly far ahead
// (more than 100,000,000 ms), which counts as passed.
bool hasClockPassed(unsigned int t);
// Deadlines further ahead than this count as passed.
constexpr unsigned int kFarAheadMs = 100000000u;
// The deadline `ms` milliseconds from now, scaled by waitTimeMultiplier
// (a negative or NaN wait is none; the wait is capped at kFarAheadMs).
// Every timed step sets its deadlines through this, so they survive the
// clock wrapping at 2^32.
unsigned int deadlineAfter(float ms);
// The deadline `ms` plain milliseconds from now (not scaled; capped at
// kFarAheadMs).
unsigned int deadlineIn(unsigned int ms);
// One animation tick moves the clock by this many milliseconds.
constexpr unsigned int kClockStepPerTick = 30;
void advanceClock(unsigned int ms = kClockStepPerTick);
// True while the clock has not yet reached the latest deadline made through
// deadlineIn or deadlineAfter: something waits for the clock, so the ticks
// that move it must keep coming at their pace.
bool isDeadlinePending();
