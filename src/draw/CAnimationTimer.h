// Value animators on the program clock (base/Clock.h).
//
// CAnimationTimer moves a float from a minimum to a maximum by a fixed step
// each time its interval has passed, holds at the ends, then bounces back
// (ping-pong) or starts over from the other end (wrap), optionally only
// once.  CInfinitePlaneTimer reuses its clock handling to move the pan
// offset of an endless tiling, with drag momentum and spring-back, and
// CPencilFunTimer runs the pencil-fun show of a tile and its art.
//
// The owner calls tick once per animation tick, redraws when it answers
// true, and deletes the timer once it reports it is finished.  Intervals and
// holds are plain clock milliseconds: the speed multiplier of the edit and
// tile animations does not apply.  Deadlines are formed in unsigned
// arithmetic and tested with hasClockPassed, so a timer keeps its pace
// across the clock's wrap at 2^32.  The timers never fail.
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;
class CArtLayer;

class CAnimationTimer {
public:
    static constexpr int kPingPong = 3;  // any other mode wraps
    static constexpr int kNoIntegerPause = -1;
    static constexpr float kMinStep = 0.01f;

    // value starts at min when forward, else at max; the first tick steps
    // at once.
    CAnimationTimer(float min, float max, float step, int mode, int interval, int endHold,
                    bool forward, bool oneShot, int integerPause);
    virtual ~CAnimationTimer() = default;

    // One step when the deadline has passed; true when something changed
    // (the caller redraws), false before the deadline.
    bool tick();
    // Finished, or the value sits on an end (within 1e-6).
    virtual bool isDone() const;

    float getValue() const { return m_value; }
    float getMax() const { return m_max; }
    void setForward(bool forward) { m_forward = forward ? 1 : 0; }
    // Steps below 0.01 become 0.01.
    void setStep(float step) { m_step = step < kMinStep ? kMinStep : step; }
    bool isFinished() const { return m_finished; }
    int getItemIndex() const { return m_itemIndex; }
    void setItemIndex(int index) { m_itemIndex = index; }

protected:
    // The clock time `ms` plain milliseconds from now (a negative wait is
    // none, a wait beyond kFarAheadMs is capped).
    static unsigned int timerDeadline(int ms);

    float m_value;
    float m_max;
    float m_min;
    float m_step;
    int m_forward;
    int m_mode;
    unsigned int m_deadline;
    int m_interval;
    int m_endHold;
    bool m_oneShot;
    bool m_finished;
    int m_integerPause;
    int m_itemIndex;
};

// The pan offset of an endless tiling.  It drifts by its velocity on every
// step of the base timer, wrapped into the translation cell spanned by the
// two lattice vectors; a drag moves it one to one with the pointer, and the
// release carries on with the mean of the last ten drag movements, or, for
// a click without movement, springs back to (0, 0).
//
// The base's oneShot field means spring-back here and finished means the
// spring-back has arrived: the offset is then exactly (0, 0) and the plane
// stands still.  An axis with no velocity counts as arrived.
class CInfinitePlaneTimer : public CAnimationTimer {
public:
    static constexpr int kMaxDragDeltas = 10;

    CInfinitePlaneTimer(float min, float max, float step, int mode, int interval, int endHold,
                        bool forward, bool oneShot, const TilePoint& cellA, const TilePoint& cellB,
                        float velocityX, float velocityY);

    // False while dragging or before the deadline.
    bool tick();
    void startDrag(float x, float y);
    void dragTo(float x, float y);
    void releaseDrag();
    void springBack();
    void getOffset(float& x, float& y) const;
    bool isDragging() const { return m_dragging; }
    void getVelocity(float& x, float& y) const;
    int getDragDeltaCount() const { return m_numDragDeltas; }
    bool isSpringingBack() const { return m_oneShot; }

    // The velocity is kept in one program-wide pair while the owning screen
    // reloads its tile (and with it this timer); restoring takes it back and
    // puts the offset at (0, 0).
    void saveVelocity() const;
    void restoreVelocity();

private:
    void moveOffset(float dx, float dy, bool wrap);

    float m_offset[2];
    float m_velocity[2];
    TilePoint m_cellA, m_cellB;
    bool m_dragging;
    float m_dragStart[2];
    float m_dragLast[2];
    float m_dragDeltas[kMaxDragDeltas][2];
    int m_numDragDeltas;
};

// The pencil-fun show: the tile's outline traced forward by the pencil, the
// art replayed forward, the art replayed backward, the outline traced
// backward, and again.  Art without tools to replay (none at all, none
// above the ground its owner lays under it, or no art stack, which counts
// as an empty one) leaves only the two traces.  The base's forward
// field is the show's phase flag: 1 when the art (or, without art, the
// backward trace) comes next.  finishFlag is set once the first art replay
// has ended (or once an empty art has had its turn) and stays set; isDone
// then waits for the hold that follows.
//
// Borrows the tile and the art tool stack.  Its destructor stops the tile's
// pencil trace and the art's replay, so the owner deletes the timer before
// the tile and the tool stack.
class CPencilFunTimer : public CAnimationTimer {
public:
    // The value arguments as for the base; the trace starts forward, played
    // once, after 1000 ms.
    CPencilFunTimer(float min, float max, float step, int mode, int interval, int endHold,
                    bool forward, bool oneShot, CHeeschBase* tile, CArtLayer* art);
    ~CPencilFunTimer() override;
    CPencilFunTimer(const CPencilFunTimer&) = delete;
    CPencilFunTimer& operator=(const CPencilFunTimer&) = delete;

    // One step of the running part of the show, or the start of the next
    // part; false before the deadline.
    bool tick();
    bool isDone() const override;
    // The art replays (its owner then redraws the art).
    bool isReplayingArt() const;
    bool getFinishFlag() const { return m_finishFlag; }

private:
    static constexpr int kTraceStartDelay = 1000;
    static constexpr int kPhaseGap = 200;

    CHeeschBase* m_tile;
    CArtLayer* m_art;
    bool m_finishFlag;
};
