/*
 * Steps a value between two ends on clock deadlines, and builds two other animations on the same
 * deadline field. The base tick does nothing until the deadline has passed, then moves the value
 * and sets the next deadline. The plane timer uses that tick as its pulse and adds a velocity to a
 * wrapped offset, unless a drag is moving the offset directly. The pencil show leaves the value
 * alone: its own tick steps whichever trace or replay is running and starts the next one when that
 * ends.
 */
#include "draw/CAnimationTimer.h"

#include <cmath>
#include <cstring>

#include "base/Clock.h"
#include "draw/CArtLayer.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

CAnimationTimer::CAnimationTimer(float min, float max, float step, int mode, int interval,
                                 int endHold, bool forward, bool oneShot, int integerPause)
    : m_value(forward ? min : max), m_max(max), m_min(min), m_step(step),
      m_forward(forward ? 1 : 0), m_mode(mode),
      // Due now, so the first tick steps at once.  A fixed 0 would lie up to
      // 100,000,000 ms "ahead" of a clock close to its wrap and hold the
      // timer that long.
      m_deadline(getClock()), m_interval(interval), m_endHold(endHold), m_oneShot(oneShot),
      m_finished(false), m_integerPause(integerPause), m_itemIndex(0) {}

// A negative wait has to become 0 before the cast, since -1 would turn into 4294967295 ms.
unsigned int CAnimationTimer::timerDeadline(int ms) {
    // Intervals and holds are plain clock milliseconds.
    return deadlineIn(ms < 0 ? 0u : (unsigned int)ms);
}

bool CAnimationTimer::tick() {
    if (!hasClockPassed(m_deadline)) return false;
    m_value += m_forward ? m_step : -m_step;
    const float half = m_step / 2;
    // An end is first reached by snapping onto it and holding there.
    if (std::fabs(m_min - m_value) < half) {
        m_value = m_min;
        m_deadline = timerDeadline(m_endHold);
        return true;
    }
    if (std::fabs(m_max - m_value) < half) {
        m_value = m_max;
        m_deadline = timerDeadline(m_endHold);
        return true;
    }
    // Pauses on whole numbers between the ends. Adding the step before truncating absorbs rounding
    // error: with step 0.25, a value of 1.9999 gives trunc(2.2499) = 2, which is 0.0001 away and
    // pauses, while 1.75 gives 2 as well but is 0.25 away, more than the half step of 0.125.
    if (m_integerPause != kNoIntegerPause &&
        std::fabs(std::trunc(m_value + m_step) - m_value) < half) {
        m_deadline = timerDeadline(m_integerPause);
        return true;
    }
    // The step after the hold overshoots: turn back or start over.
    if (m_value < m_min || m_value > m_max) {
        const bool belowMin = m_value < m_min;
        // With max 1 and step 0.25, the tick after the hold reaches 1.25. Ping-pong puts the value
        // back to 1 and is due again at once, because the hold is already over, so the next step
        // gives 0.75. Wrapping jumps to min instead, a new end that gets its own hold.
        if (m_mode == kPingPong) {
            m_forward = belowMin ? 1 : 0;
            m_value = belowMin ? m_min : m_max;
            m_deadline = getClock();
        } else {
            m_forward = belowMin ? 0 : 1;
            m_value = belowMin ? m_max : m_min;
            m_deadline = timerDeadline(m_endHold);
        }
        // Set on the overshoot and not on arrival, so a one-shot run finishes only after its end
        // hold. Later ticks still step the value; stopping is up to the owner.
        if (m_oneShot) m_finished = true;
        return true;
    }
    m_deadline = timerDeadline(m_interval);
    return true;
}

// Also true while the value rests on an end, including the starting one, whether or not the timer
// is one-shot.
bool CAnimationTimer::isDone() const {
    return m_finished || std::fabs(m_value - m_max) < 1e-6f || std::fabs(m_value - m_min) < 1e-6f;
}

// ---- the endless plane ------------------------------------------------------------

namespace {
// Kept while the owning screen rebuilds its timer with a reloaded tile.
float savedPlaneVelocity[2] = {0, 0};
}  // namespace

CInfinitePlaneTimer::CInfinitePlaneTimer(float min, float max, float step, int mode, int interval,
                                         int endHold, bool forward, bool oneShot,
                                         const TilePoint& cellA, const TilePoint& cellB,
                                         float velocityX, float velocityY)
    : CAnimationTimer(min, max, step, mode, interval, endHold, forward, oneShot, kNoIntegerPause),
      m_offset{0, 0}, m_velocity{velocityX, velocityY}, m_cellA(cellA), m_cellB(cellB),
      m_dragging(false), m_dragStart{0, 0}, m_dragLast{0, 0}, m_dragDeltas{}, m_numDragDeltas(0) {}

// Wrapping keeps the offset small however long the plane drifts.
void CInfinitePlaneTimer::moveOffset(float dx, float dy, bool wrap) {
    m_offset[0] += dx;
    m_offset[1] += dy;
    if (!wrap) return;
    TilePoint p{m_offset[0], m_offset[1]};
    wrapIntoLatticeCell(p, m_cellA, m_cellB);
    m_offset[0] = p.h;
    m_offset[1] = p.v;
}

bool CInfinitePlaneTimer::tick() {
    // The deadline is left untouched during a drag, so drifting can resume on the first tick after
    // the release if it has passed meanwhile.
    if (m_dragging) return false;
    const float before = m_value;
    // Here finished means the spring-back arrived; the base's one-shot end
    // must not set it.
    const bool arrived = m_finished;
    const bool stepped = CAnimationTimer::tick();
    m_finished = arrived;
    if (!stepped) return false;
    // On the ping-pong turning tick the value is put back on the end it held, so the plane does
    // not move, though the caller still redraws.
    if (m_value == before || m_finished) return true;
    const bool springing = m_oneShot;
    // A spring-back must not wrap: its velocity aims straight at (0, 0), and a jump by a lattice
    // vector would take the offset off that path.
    moveOffset(m_velocity[0], m_velocity[1], !springing);
    if (springing) {
        // An axis without velocity has nowhere to go: it has arrived.
        bool done = true;
        for (int k = 0; k < 2; k++)
            if (m_velocity[k] != 0 && !(std::fabs(m_velocity[k]) / 2 > std::fabs(m_offset[k])))
                done = false;
        if (done) {
            m_finished = true;
            m_offset[0] = m_offset[1] = 0;
            m_velocity[0] = m_velocity[1] = 0;
        }
    }
    return true;
}

void CInfinitePlaneTimer::startDrag(float x, float y) {
    m_dragging = true;
    m_dragStart[0] = m_dragLast[0] = x;
    m_dragStart[1] = m_dragLast[1] = y;
    m_numDragDeltas = 0;
}

void CInfinitePlaneTimer::dragTo(float x, float y) {
    if (m_numDragDeltas == kMaxDragDeltas) {
        // Drops the oldest movement so that the newest ten remain. The source and target rows
        // overlap, hence memmove.
        std::memmove(m_dragDeltas[0], m_dragDeltas[1], sizeof(m_dragDeltas[0]) * (kMaxDragDeltas - 1));
        m_numDragDeltas--;
    }
    const float dx = x - m_dragLast[0], dy = y - m_dragLast[1];
    m_dragDeltas[m_numDragDeltas][0] = dx;
    m_dragDeltas[m_numDragDeltas][1] = dy;
    m_numDragDeltas++;
    m_dragLast[0] = x;
    m_dragLast[1] = y;
    moveOffset(dx, dy, true);
}

// The mean movement per dragTo call becomes the drift per timer step: (3,0), (6,0) and (0,3) give
// (3,1). Calls without movement count too, so a pointer held still before the release slows the
// drift.
void CInfinitePlaneTimer::releaseDrag() {
    m_dragging = false;
    if (m_numDragDeltas == 0) {
        springBack();
        return;
    }
    float sum[2] = {0, 0};
    for (int i = 0; i < m_numDragDeltas; i++) {
        sum[0] += m_dragDeltas[i][0];
        sum[1] += m_dragDeltas[i][1];
    }
    m_velocity[0] = sum[0] / m_numDragDeltas;
    m_velocity[1] = sum[1] / m_numDragDeltas;
    // The plane drifts on with the drag, whatever it did before.
    m_oneShot = false;
    m_finished = false;
}

// Returns in 20 steps on both axes: an offset of 40 gets velocity -2, stands at 2 after 19 steps
// and reaches 0 on the 20th.
void CInfinitePlaneTimer::springBack() {
    m_velocity[0] = m_offset[0] / -20;
    m_velocity[1] = m_offset[1] / -20;
    m_oneShot = true;
    m_finished = false;
}

void CInfinitePlaneTimer::getOffset(float& x, float& y) const {
    x = m_offset[0];
    y = m_offset[1];
}

void CInfinitePlaneTimer::getVelocity(float& x, float& y) const {
    x = m_velocity[0];
    y = m_velocity[1];
}

void CInfinitePlaneTimer::saveVelocity() const {
    savedPlaneVelocity[0] = m_velocity[0];
    savedPlaneVelocity[1] = m_velocity[1];
}

// Gives a zero velocity if nothing was saved before. The spring-back and finished flags stay as
// they are.
void CInfinitePlaneTimer::restoreVelocity() {
    m_velocity[0] = savedPlaneVelocity[0];
    m_velocity[1] = savedPlaneVelocity[1];
    m_offset[0] = m_offset[1] = 0;
}

// ---- the pencil-fun show ------------------------------------------------------------

CPencilFunTimer::CPencilFunTimer(float min, float max, float step, int mode, int interval,
                                 int endHold, bool forward, bool oneShot, CHeeschBase* tile,
                                 CArtLayer* art)
    : CAnimationTimer(min, max, step, mode, interval, endHold, forward, oneShot, kNoIntegerPause),
      m_tile(tile), m_art(art), m_finishFlag(false) {
    if (m_tile) m_tile->startPencilTrace(true, false, kTraceStartDelay);
}

CPencilFunTimer::~CPencilFunTimer() {
    if (m_tile && m_tile->m_bPencilTrace) m_tile->stopPencilTrace();
    if (isReplayingArt()) m_art->stopToolReplay();
}

bool CPencilFunTimer::isReplayingArt() const { return m_art && m_art->isReplaying(); }

// The deadline is shared with the phases, so once the flag is set this turns false again during
// each later gap or hold.
bool CPencilFunTimer::isDone() const { return m_finishFlag && hasClockPassed(m_deadline); }

bool CPencilFunTimer::tick() {
    if (!m_tile || !hasClockPassed(m_deadline)) return false;
    // Running parts are stepped on every call, without the interval; only a change of phase below
    // moves the deadline ahead.
    m_deadline = getClock();
    if (m_tile->m_bPencilTrace) {
        const bool changed = m_tile->stepPencilTrace();
        if (m_tile->isPencilTraceFinished()) {
            m_tile->stopPencilTrace();
            // The phase flag still tells which trace has just ended: 1 after the forward one, so
            // the art follows, and 0 after the backward one, so the cycle restarts.
            if (m_forward) {
                if (m_art) m_art->startToolReplay(true, true);
                m_deadline = timerDeadline(kPhaseGap);
            } else {
                m_tile->startPencilTrace(true, false, kTraceStartDelay);
                m_forward = 1;
                m_deadline = timerDeadline(m_endHold);
            }
        }
        return changed;
    }
    if (isReplayingArt()) {
        const bool changed = m_art->stepToolReplay();
        if (m_art->isReplayDone()) {
            m_art->stopToolReplay();
            if (m_forward) {
                m_art->startToolReplay(false, true);
                m_forward = 0;
                m_deadline = timerDeadline(m_endHold);
            } else {
                m_tile->startPencilTrace(true, true, kTraceStartDelay);
                m_deadline = timerDeadline(kPhaseGap);
            }
            m_finishFlag = true;
        }
        return changed;
    }
    // Nothing runs: the art has no tools to replay (none at all, or none
    // above the ground laid under it, when its replay found nothing to do).
    if (!m_art || m_art->isEmpty() || m_art->isReplayDone()) m_finishFlag = true;
    // The second argument selects the backward trace. With the flag at 1 the forward trace has
    // just run, so the outline is traced backward and the flag drops to 0, which makes the trace
    // branch start the forward one next.
    m_tile->startPencilTrace(true, m_forward != 0, kTraceStartDelay);
    m_forward = m_forward ? 0 : 1;
    return true;
}
