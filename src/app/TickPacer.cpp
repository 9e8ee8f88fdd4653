#include "app/TickPacer.h"

TickPacer::TickPacer(unsigned int periodMs, int maxTicks)
    : m_periodMs(periodMs > 0 ? periodMs : 1), m_maxTicks(maxTicks > 0 ? maxTicks : 1) {}

int TickPacer::ticksDue(uint64_t nowMs) {
    if (m_resting || nowMs < m_nextDue) {
        m_resting = false;
        m_nextDue = nowMs + m_periodMs;
        return 1;
    }
    const uint64_t late = (nowMs - m_nextDue) / m_periodMs;
    if (late >= (uint64_t)m_maxTicks) {
        // The ticks beyond the cap are dropped: the next falls due a period
        // from now, as after one tick on time.
        m_nextDue = nowMs + m_periodMs;
        return m_maxTicks;
    }
    const int due = (int)late + 1;
    // The ticks keep their phase: what is left of a period counts towards
    // the next.
    m_nextDue += (uint64_t)due * m_periodMs;
    return due;
}

void TickPacer::rest() { m_resting = true; }

unsigned int TickPacer::msUntilNextTick(uint64_t nowMs) const {
    if (m_resting) return m_periodMs;
    if (m_nextDue <= nowMs) return 1;
    const uint64_t wait = m_nextDue - nowMs;
    return wait > m_periodMs ? m_periodMs : (unsigned int)wait;
}
