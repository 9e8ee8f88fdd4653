// A test aid: the program says when it has caught up with what it was sent.
//
// With TILVANO_PUBLISH_STATE set, an end-to-end test sends the window a ping
// (a client message "_TILVANO_PING" carrying a number) right after its input.
// The X server puts the ping behind every event it made from that input, so
// once the program has handled the events queued before the ping it has
// handled the test's input; the next tick acknowledges the ping.  After each
// timer callback the program publishes on its window the property
// "_TILVANO_STATE":
//
//   ack=K after=A frames=F ticks=T input=I scripts=S kept=M idle=0|1
//
// K the last ping acknowledged, A how many timer callbacks ran since (at
// most 9), F the frames drawn, T the animation ticks run (the program's
// clock moves one step a tick), I the input events handled (keys, buttons,
// motion), S the demonstration scripts started and M the anonymous
// resident memory in kB as the last one started, right after the free
// memory was given back (-1 before the first: a memory check compares the
// memory kept from script to script), and idle whether the last callback
// found nothing to do: no frame drawn or asked for since the one before, no
// window event, no animation, nothing waiting for the clock, no button
// held, no menu open.  A test reads "ack=K after>=1" as "my input is handled
// and the frame it asked for drawn", and with idle=1 as "and the picture has
// settled".  Not a user feature.
#pragma once

#include <string>

class SettledSignal {
public:
    // Callbacks after the acknowledging one that are counted.
    static const int kMostCountedAfter = 9;

    // A ping arrived (as the event stream is read, before the events queued
    // ahead of it are handled).
    void notePing(unsigned long id) { m_received = id; }
    // The start of a timer callback.  `queueEmpty`: no event waits
    // unhandled in the program's queue, so a ping read before now has had
    // every event ahead of it handled.  A ping read later (the callback's own
    // requests read the stream too) waits for the next callback.
    void beginTimerCallback(bool queueEmpty);
    // Its end.  `quiet`: the callback found nothing to do (see above).
    void endTimerCallback(bool quiet);

    unsigned long acknowledged() const { return m_acked; }
    int callbacksAfter() const { return m_after; }
    bool idle() const { return m_idle; }
    // What the published text says besides the signal itself.
    struct Counts {
        unsigned long frames = 0, ticks = 0, input = 0, scripts = 0;
        long keptKb = -1;
    };
    std::string text(const Counts& counts) const;

private:
    unsigned long m_received = 0;
    unsigned long m_handled = 0;  // the ping whose events were handled at the callback's start
    unsigned long m_acked = 0;
    int m_after = 0;
    bool m_idle = false;
};

// Whether the environment asks for the state to be published.
bool settledSignalRequested();
