// The small animations that explain and present a tile: the walk over its
// edge pairs, the growth of the tessellation copy by copy, the walk that
// collects the edge labels into the type name, the pencil trace of the
// outline and the fade of the poly grid.  Only state lives here; the
// drawing code reads it.
#include <cmath>

#include "base/Assertion.h"
#include "base/Clock.h"
#include "tile/heesch_base.h"

namespace {

// Whether v lies within tolerance of the whole number trunc(v + nudge).
bool nearWhole(float v, float nudge, float tolerance) {
    // The window is lopsided: above a whole number it reaches as far as tolerance, below it only
    // as far as nudge. With 0.001 and 0.0125, 2.9995 and 3.01 both count as 3, but 2.99 truncates
    // to 2 and fails.
    return std::fabs(v - std::trunc(v + nudge)) <= tolerance;
}

}  // namespace

// ---- explain labels ------------------------------------------------------------

void CHeeschBase::startExplainLabels(bool loop) {
    m_bExplainLabels = 1;
    m_explainProgress = 0;
    // The step count is taken once here, so a tile changed during the walk is counted afresh only
    // at the next start.
    m_explainSteps = (float)getExplainStepCount();
    m_explainDeadline = getClock();
    m_bExplainLoop = loop ? 1 : 0;
}

void CHeeschBase::stopExplainLabels() {
    m_bExplainLabels = 0;
    m_explainProgress = 1.0f;
    m_explainSteps = 0;
}

bool CHeeschBase::stepExplainLabels() {
    if (!hasClockPassed(m_explainDeadline)) return false;
    m_explainDeadline = deadlineAfter(14);
    // One pair takes a hundred steps of 0.01; the whole part of the progress counts the completed
    // pairs.
    m_explainProgress += 0.01f;
    if (m_explainProgress >= m_explainSteps) {
        m_explainProgress = 0;
        // Stopping sets the progress to 1 and the step count to 0, so with looping off a later
        // call lands here again and the progress stays at 1.
        if (!m_bExplainLoop) stopExplainLabels();
    }
    // A pair has just been completed (or the walk begins again): it rests.
    if (std::fabs(m_explainProgress - std::trunc(m_explainProgress + 0.0001f)) < 0.001f)
        m_explainDeadline = deadlineAfter(400);
    return true;
}

// Gives the number of the pair just completed while the walk rests on it, and 0 while it is
// between pairs: 2.0 gives 2, 2.5 gives 0.
int CHeeschBase::getExplainLabelStep() const {
    if (!(m_explainSteps > 0)) return 0;
    const float whole = std::trunc(m_explainProgress + 0.0001f);
    return std::fabs(m_explainProgress - whole) < 0.001f ? (int)whole : 0;
}

int CHeeschBase::getExplainPairIndex() const {
    // The small subtraction keeps a completed pair current during its rest: progress 1.0 still
    // gives index 0, and 1.01 gives 1.
    return (int)std::trunc(m_explainProgress - 0.0001f);
}

int CHeeschBase::getExplainStepCount() {
    if (m_numberMirrors > 0) {
        const int code = getTileType();
        return code == 3160 || code == 3180 ? 4 : 3;
    }
    const CTileGeometry& t = m_masterTile;
    int n = t.numberEdges;
    if (n < 0) n = 0;
    if (n > MAX_TILE_EDGES) n = MAX_TILE_EDGES;
    int cEdges = 0;
    for (int i = 0; i < n; i++)
        if (t.edgeType[i] == k2FoldEdge) cEdges++;
    // Edges joined in twos make one step per two edges, while a C edge is a step by itself and so
    // is counted twice before halving. TCTC gives (4 + 2) / 2 = 3, TTTT gives 2.
    return (n + cEdges) / 2;
}

// ---- growth ------------------------------------------------------------------------

void CHeeschBase::startTessellationGrowth(float x0, float y0, float x1, float y1, bool playOnce,
                                          bool whollyInside, int startDelay, bool accelerate) {
    computeVisibleTiles(x0, y0, x1, y1, whollyInside);
    m_growthShown = 0;
    m_growthRate = 0.025f;
    m_bGrowing = 1;
    m_bGrowthPlayOnce = playOnce ? 1 : 0;
    m_bGrowthAccelerate = accelerate ? 1 : 0;
    if (m_bGrowthRandom)
        buildRandomTileOrder(0);
    else
        buildVisibleSpiralOrder();
    // A negative delay is raised to 0 first, since the cast to unsigned would turn it into a huge
    // wait.
    m_growthDeadline = deadlineIn(startDelay > 0 ? (unsigned int)startDelay : 0u);
}

// Leaves the tile fully shown: with m_bGrowing off, getGrowthFraction answers 1 whatever
// m_growthShown holds. The rate is left alone because startTessellationGrowth sets it.
void CHeeschBase::stopTessellationGrowth() {
    m_growthShown = -1.0f;
    m_bGrowing = 0;
    m_bGrowthPlayOnce = 0;
    m_bGrowthAccelerate = 1;
}

// Runs m_growthShown up to the last order number and back to 0, resting at whole copies and longer
// at both ends. With play-once set, it stops at the top instead of turning back.
bool CHeeschBase::stepTessellationGrowth() {
    if (!m_bGrowing || !hasClockPassed(m_growthDeadline)) return false;
    const float last = (float)m_lastOrderNumber;
    const bool speeding = m_bGrowthPlayOnce && m_bGrowthAccelerate;
    m_growthDeadline = deadlineAfter(14);
    m_growthShown += m_growthRate;
    // Acceleration starts after the fifth copy and adds 0.0005 per step, so going from 0.025 to
    // 0.25 takes about 450 steps.
    if (speeding && m_growthShown > 5 && m_growthShown < last && m_growthRate < 0.25f)
        m_growthRate += 0.0005f;
    if (m_growthShown > last) {
        m_growthShown = last;
        m_growthRate = -0.025f;
        m_growthDeadline = deadlineAfter(2000);
        if (m_bGrowthRandom) buildRandomTileOrder(0);
        // This comes last in the branch because stopping replaces the m_growthShown set above and
        // clears the play-once flag, which also keeps the full-speed line below from applying.
        if (m_bGrowthPlayOnce) stopTessellationGrowth();
    } else if (m_growthShown < 0) {
        m_growthShown = 0;
        m_growthRate = 0.025f;
        m_growthDeadline = deadlineAfter(2000);
        if (m_bGrowthRandom) buildRandomTileOrder(0);
    } else if (nearWhole(m_growthShown, 0.001f, 0.0125f)) {
        // A whole copy has appeared.
        m_growthShown = std::trunc(m_growthShown + 0.1f);
        const bool quick = speeding && m_growthShown > 5 && m_growthShown < last;
        m_growthDeadline = deadlineAfter(quick ? 14 : 200);
    }
    // At full speed this also cuts short the 200 rest given when m_growthShown lands exactly on
    // the last copy.
    if (m_bGrowthPlayOnce && m_growthRate >= 0.25f) m_growthDeadline = deadlineAfter(14);
    return true;
}

float CHeeschBase::getGrowthFraction() const {
    // A view that met no copy orders none: nothing to divide by.
    if (!m_bGrowing || m_lastOrderNumber <= 0) return 1.0f;
    return m_growthShown / (float)m_lastOrderNumber;
}

// ---- collecting the labels -----------------------------------------------------------

void CHeeschBase::startCollectLabels() {
    m_bCollectLabels = 1;
    m_collectProgress = 0;
    m_collectDeadline = getClock();
}

void CHeeschBase::stopCollectLabels() { m_bCollectLabels = 0; }

bool CHeeschBase::stepCollectLabels() {
    if (!hasClockPassed(m_collectDeadline)) return false;
    // The run takes 200 steps of 0.005 and then holds at 1; later calls keep returning true until
    // the caller stops asking.
    m_collectProgress += 0.005f;
    if (m_collectProgress > 1) m_collectProgress = 1;
    m_collectDeadline = deadlineIn(30);
    return true;
}

// ---- pencil trace ------------------------------------------------------------------------

int CHeeschBase::getIndependentEdges(int out[MAX_TILE_EDGES]) const {
    // Keeps the first edge of every pair and each edge that is its own partner. With partners 2,
    // 3, 0, 1 the result is edges 0 and 1. The caller's array needs room for MAX_TILE_EDGES
    // entries.
    const CTileGeometry& t = m_displayTile;
    const int n = t.numberEdges < MAX_TILE_EDGES ? t.numberEdges : MAX_TILE_EDGES;
    int count = 0;
    for (int i = 0; i < n; i++)
        if (t.associatedEdge[i] >= i) out[count++] = i;
    return count;
}

void CHeeschBase::startPencilTrace(bool playOnce, bool backward, int startDelay) {
    if (m_bGeometryChanged) updateTile();
    int independent[MAX_TILE_EDGES];
    const int E = getIndependentEdges(independent);
    m_traceEdgeFraction = 0;
    // A provisional step: getPencilTracePosition replaces it with one that suits the length of the
    // current edge, so it should be called between steps.
    m_traceStep = 0.005f;
    m_bPencilTrace = 1;
    // Each independent edge k has four phases: 4k before it, 4k + 1 at its start, 4k + 2 running
    // along it, 4k + 3 at its end. One closing phase follows, so two edges give phases 0 to 8.
    m_tracePhaseCount = 4 * E + 1;
    m_tracePhase = backward ? m_tracePhaseCount - 1 : 0;
    m_bTraceForward = backward ? 0 : 1;
    m_traceDeadline = deadlineAfter((float)startDelay);
    m_bTraceFastBack = m_borderThickness > 2 ? 1 : 0;
    m_bTracePlayOnce = playOnce ? 1 : 0;
    m_bTraceFinished = 0;
    m_traceBackSteps = 0;
}

void CHeeschBase::stopPencilTrace() {
    m_bPencilTrace = 0;
    m_bTracePlayOnce = 0;
}

bool CHeeschBase::isPencilTraceFinished() const {
    // The step that finishes the trace also sets a closing wait, so the finished picture stays up
    // for that time before this turns true.
    return m_bTraceFinished && hasClockPassed(m_traceDeadline);
}

// Works in two parts: the first switch leaves the current phase, moving the pencil or turning
// round, and the second sets the wait that belongs to the phase just entered.
bool CHeeschBase::stepPencilTrace() {
    if (m_bTraceFinished || !hasClockPassed(m_traceDeadline)) return false;
    // A record without edges has nothing to trace (and no phase to turn at).
    if (m_tracePhaseCount < 5 || m_tracePhase < 0 || m_tracePhase >= m_tracePhaseCount) return false;
    const int direction = m_bTraceForward ? 1 : -1;
    const int last = m_tracePhaseCount - 1;
    switch (m_tracePhase % 4) {
    case 1:
        m_traceDeadline = deadlineAfter(17);
        // Fixing the fraction at 0 here, and at 1 in phase 3, gives the run a clean end to start
        // from in either direction.
        m_traceEdgeFraction = 0;
        m_tracePhase += direction;
        break;
    case 2:
        if (m_bTraceForward) {
            m_traceEdgeFraction += m_traceStep;
        } else if (m_bTraceFastBack && ++m_traceBackSteps > 7 &&
                   m_traceEdgeFraction > m_traceStep) {
            // A thick border is slow to draw: going back, every eighth step
            // takes the pencil four steps at once, in the direction it runs.
            m_traceEdgeFraction -= 4 * m_traceStep;
            m_traceBackSteps = 0;
        } else {
            m_traceEdgeFraction -= m_traceStep;
        }
        // The four-fold step may carry the fraction below 0; phase 1 sets it back to 0, and the
        // position code clamps it meanwhile.
        if (m_traceEdgeFraction <= 0)
            m_tracePhase--;
        else if (m_traceEdgeFraction >= 1)
            m_tracePhase++;
        break;
    case 3:
        m_traceEdgeFraction = 1;
        m_tracePhase += direction;
        break;
    case 0:
        if (m_bTraceForward) {
            if (m_bTracePlayOnce && m_tracePhase == last) {
                m_bTraceFinished = 1;
            } else if (m_tracePhase < last) {
                m_tracePhase++;
            } else {
                // Turning back skips the closing phase at once: with two edges, phase 8 goes to 7,
                // the end of the last edge.
                m_tracePhase--;
                m_bTraceForward = 0;
            }
        } else {
            if (m_bTracePlayOnce && m_tracePhase == 0) {
                m_bTraceFinished = 1;
            } else if (m_tracePhase == 0) {
                m_tracePhase++;
                m_bTraceForward = 1;
            } else {
                m_tracePhase--;
            }
        }
        break;
    default:
        TV_ASSERT(false, "heesch_animate");
        return false;
    }
    switch (m_tracePhase % 4) {
    case 1:
    case 3:
        m_traceDeadline = deadlineAfter(400);
        break;
    // No new wait is set while the pencil runs, so once the old deadline has passed every call
    // moves it and the caller's rate sets the pace.
    case 2:
        break;
    default:
        m_traceDeadline = deadlineAfter(m_bTracePlayOnce          ? 500
                                        : m_tracePhase == last ? 2000
                                        : m_tracePhase == 0    ? 500
                                                               : 200);
        break;
    }
    return true;
}

namespace {

float segmentLength(const TilePoint& a, const TilePoint& b) {
    return std::hypot(b.h - a.h, b.v - a.v);
}

}  // namespace

// Besides reporting the pencil's place, this sets m_traceStep for the edge being traced, which
// stepPencilTrace then uses. It returns false, with out cleared, when there is no edge to trace.
bool CHeeschBase::getPencilTracePosition(PencilTracePosition& out) {
    out = PencilTracePosition{};
    int independent[MAX_TILE_EDGES];
    const int E = getIndependentEdges(independent);
    const CTileGeometry& t = m_displayTile;
    if (E == 0 || t.numberEdges <= 0) return false;
    const int q = m_tracePhase < 0 ? 0 : m_tracePhase;
    const int last = 4 * E;
    // The closing phase has no edge of its own and borrows the last one: with E = 2, phase 8 gives
    // 7 / 4 = 1.
    int k = (q >= last ? q - 1 : q) / 4;
    if (k >= E) k = E - 1;
    const int r = q % 4;
    const int edge = independent[k];
    out.ordinal = k;
    out.edge = edge;
    out.colorSlot = getEdgeColorIndex(edge);
    out.lastDrawn = r == 3 ? k : (q >= last ? E - 1 : k - 1);
    out.shown = q > 0 && q < last;

    // The edge's points up to the next vertex; a C edge is traced to its
    // middle, its second half being the turned image of the first.
    int count = t.edgePointCount[edge];
    if (count < 1) count = 1;
    if (count > MAX_POINTS) count = MAX_POINTS;
    const TilePoint* p = t.edges[edge];
    const TilePoint& next = t.edges[(edge + 1) % t.numberEdges][0];
    // Index count stands for the next vertex, so count stored points make count segments.
    auto point = [&](int i) -> const TilePoint& { return i < count ? p[i] : next; };
    float L = 0;
    for (int i = 0; i < count; i++) L += segmentLength(point(i), point(i + 1));
    if (t.edgeType[edge] == k2FoldEdge) L /= 2;
    // (The nudge keeps an edge of a whole number of units at its whole
    // number of steps despite float rounding.)
    int n = (int)std::trunc(std::trunc(L / 0.004f + 0.001f) * waitTimeMultiplier);
    if (n < 5) n = 5;
    // Steps cover about 0.004 units each before the multiplier, with at least five per edge. At
    // multiplier 1, length 1 gives 250 steps of 0.004; length 5 would give 1250, which is over the
    // limit of 1000, so the step becomes 0.002.
    m_traceStep = 1.0f / n < 0.001f ? 0.002f : 1.0f / n;

    // The point at distance d along the edge, and the point passed.
    auto at = [&](float d, int& passed) {
        passed = 0;
        for (int i = 0; i < count; i++) {
            const float s = segmentLength(point(i), point(i + 1));
            // The last segment is never skipped, so a distance that rounding has pushed past the
            // end is clamped onto the end point.
            if (d >= s && i + 1 < count) {
                d -= s;
                continue;
            }
            passed = i;
            TilePoint result = point(i);
            // A tiny distance or a segment of no length returns its first point, which avoids
            // dividing by zero.
            if (d >= 1e-6f && s > 0) {
                const float f = d / s > 1 ? 1 : d / s;
                result.h += f * (point(i + 1).h - result.h);
                result.v += f * (point(i + 1).v - result.v);
            }
            return result;
        }
        return point(count);
    };
    TilePoint pencil = p[0];
    int passed = -1;
    // Added float steps can stop just short of 1; from 0.999999 on the pencil counts as having
    // arrived.
    if (r == 2 && m_traceEdgeFraction < 0.999999f) {
        const float f = m_traceEdgeFraction > 0 ? m_traceEdgeFraction : 0;
        pencil = at(f * L, passed);
    } else if (r == 3 || (r == 2 && m_traceEdgeFraction >= 0.999999f)) {
        pencil = t.edgeType[edge] == k2FoldEdge ? at(L, passed) : next;
        if (t.edgeType[edge] != k2FoldEdge) passed = -1;
    }
    out.x = pencil.h;
    out.y = pencil.v;
    out.passedPoint = passed;
    return true;
}

// ---- fade ----------------------------------------------------------------------------

void CHeeschBase::startFade(bool fadeIn) {
    m_fadeValue = fadeIn ? 0.0f : 1.0f;
    m_fadeStep = fadeIn ? 0.02f : -0.02f;
    m_fadeDeadline = getClock();
}

bool CHeeschBase::stepFade() {
    if (!hasClockPassed(m_fadeDeadline)) return false;
    // A finished fade has step 0, so later calls only renew the deadline and still return true.
    if (m_fadeStep != 0) {
        m_fadeValue += m_fadeStep;
        // Fifty steps of 0.02 end within rounding of the end.
        if (m_fadeValue >= 1 - 1e-4f) {
            m_fadeValue = 1;
            m_fadeStep = 0;
        } else if (m_fadeValue <= 1e-4f) {
            m_fadeValue = 0;
            m_fadeStep = 0;
        }
    }
    m_fadeDeadline = deadlineAfter(14);
    return true;
}
