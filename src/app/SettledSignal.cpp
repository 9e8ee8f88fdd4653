/*
 * Moves a ping's number from received to handled to acknowledged over a timer callback's start and
 * end, and formats the state as text.
 */
#include "app/SettledSignal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void SettledSignal::beginTimerCallback(bool queueEmpty) {
    if (queueEmpty) m_handled = m_received;
}

void SettledSignal::endTimerCallback(bool quiet) {
    // A ping repeating the acknowledged number, or a first ping of 0, changes nothing here, so the
    // count runs on.
    if (m_handled != m_acked) {
        m_acked = m_handled;
        m_after = 0;
    } else if (m_after < kMostCountedAfter) {
        m_after++;
    }
    m_idle = quiet;
}

std::string SettledSignal::text(const Counts& counts) const {
    char line[224];
    std::snprintf(line, sizeof line, "ack=%lu after=%d frames=%lu ticks=%lu input=%lu scripts=%lu kept=%ld idle=%d",
                  m_acked, m_after, counts.frames, counts.ticks, counts.input, counts.scripts, counts.keptKb,
                  m_idle ? 1 : 0);
    return line;
}

bool settledSignalRequested() {
    const char* value = std::getenv("TILVANO_PUBLISH_STATE");
    // Unset, empty and exactly "0" mean no; "00" means yes.
    return value && *value && std::strcmp(value, "0") != 0;
}
