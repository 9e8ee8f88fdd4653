// The pace of the animation ticks in real time.  A tick falls due every
// `periodMs` milliseconds of a monotonic clock.  A timer callback that comes
// late (the frame before it took longer than a tick) runs the ticks that
// fell due since the last one, so that an animation keeps its pace however
// slowly the frames come; at most `maxTicks` run in one callback and the
// rest are dropped, so that a frame too slow to keep up with does not make
// the next one slower still.  After a rest (the slow ticks of a still
// window, a modal dialog) the next callback runs one tick: the time spent
// resting is no missed ticks.
#pragma once

#include <cstdint>

class TickPacer {
public:
    TickPacer(unsigned int periodMs, int maxTicks);

    // The timer callback at `nowMs`: how many ticks to run now, 1 ..
    // maxTicks.  The first callback, one after a rest, one that comes before
    // its tick fell due and one that finds the clock behind the last tick
    // run one, and the ticks after it fall due from `nowMs`.
    int ticksDue(uint64_t nowMs);
    // The ticks rest: the next callback runs one tick, however late it is.
    void rest();
    // Milliseconds from `nowMs` until the next tick falls due; at least 1,
    // so that a timer set for it fires on a later pass of the event loop.
    unsigned int msUntilNextTick(uint64_t nowMs) const;

private:
    unsigned int m_periodMs;
    int m_maxTicks;
    // The next tick falls due at m_nextDue; none does while resting.
    bool m_resting = true;
    uint64_t m_nextDue = 0;
};
