// Snapping of the isometry tools onto what the game expects: whole
// multiples of a length, lines of a family of parallels, lattice vectors,
// a target vector, a glide axis and a mirror line.
#include <cmath>
#include <initializer_list>

#include "draw/CIsometryTool.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

// Enough for any drag on screen; guards the descent against a step so small
// that it would take for ever to pass the handle.
const int kMaxParallelSteps = 100000;

TilePoint difference(const TilePoint& p, const TilePoint& q) { return TilePoint{p.h - q.h, p.v - q.v}; }

}  // namespace

// Rounds the distance between the handles to the nearest multiple k of step and rescales the
// vector between them, keeping its direction. With step 2.5 and a distance of 7.4, k is 3 and the
// vector is stretched by 7.5 / 7.4.
bool CIsometryTool::snapLengthToMultiple(float step, float tolerance, bool oddOnly) {
    if (!(step > 0)) return false;
    const double dx = static_cast<double>(m_pt[1].h) - m_pt[0].h;
    const double dy = static_cast<double>(m_pt[1].v) - m_pt[0].v;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double multiple = d / step + 0.5;
    // Keeps the cast to long within range; the negated test refuses NaN as well.
    if (!(multiple < 1e9)) return false;
    const long k = static_cast<long>(multiple);
    if (std::fabs(d - static_cast<double>(step) * k) > tolerance) return false;
    // 0 counts as even, so an odd snap never puts the handles together.
    if (oddOnly && k % 2 == 0) return false;
    // k = 0 puts both handles together; otherwise d > 0 gives the direction.
    const double scale = k == 0 ? 0.0 : step * k / d;
    const float vx = static_cast<float>(dx * scale), vy = static_cast<float>(dy * scale);
    if (m_dragHandle != 0)
        m_pt[1] = TilePoint{m_pt[0].h + vx, m_pt[0].v + vy};
    else
        m_pt[0] = TilePoint{m_pt[1].h - vx, m_pt[1].v - vy};
    return true;
}

// Tries the foot F of the first handle on P Q, then walks from F by whole steps, forwards and then
// backwards, and takes the first candidate within tolerance. With the handle at (0, 10), F at (0,
// 0) and step (0, 4) the distances run 10, 6, 2, so a tolerance of 3 stops at k = 2.
bool CIsometryTool::snapToParallelLine(const TilePoint& P, const TilePoint& Q, const TilePoint& step,
                                       float tolerance) {
    TilePoint F;
    projectPointOnLine(m_pt[0], P, Q, F);
    auto tryCandidate = [&](const TilePoint& candidate) {
        if (!isPointWithinRadius(candidate, m_pt[0], tolerance)) return false;
        moveHandles(candidate.h - m_pt[0].h, candidate.v - m_pt[0].v);
        return true;
    };
    if (tryCandidate(F)) return true;
    const float start = getDistance(F, m_pt[0]);
    for (int sign : {1, -1}) {
        float previous = start;
        for (int k = 1; k <= kMaxParallelSteps; k++) {
            const TilePoint candidate{F.h + sign * k * step.h, F.v + sign * k * step.v};
            const float d = getDistance(candidate, m_pt[0]);
            // Along a straight walk the distance falls and then rises, so once it stops falling no
            // later candidate is nearer. A zero step ends here at once.
            if (!(d < previous)) break;
            if (tryCandidate(candidate)) return true;
            previous = d;
        }
    }
    return false;
}

bool CIsometryTool::snapVectorToLattice(const TilePoint& e1, const TilePoint& e2, float tolerance) {
    const float D = e1.h * e2.v - e1.v * e2.h;
    // Parallel or zero vectors span no lattice, and D divides below.
    if (!(std::fabs(D) > 0.0001f)) return false;
    const TilePoint w = difference(m_pt[1], m_pt[0]);
    // Cramer's rule writes w in terms of e1 and e2, and each coefficient is rounded by itself.
    // With e1 = (10, 0), e2 = (5, 8) and w = (24, 9), D is 80, a = 1.84 becomes 2, b = 1.125
    // becomes 1, and q = (25, 8) lies about 1.4 from w.
    const float a = std::round((w.h * e2.v - w.v * e2.h) / D);
    const float b = std::round((e1.h * w.v - e1.v * w.h) / D);
    if (a == 0 && b == 0) return false;
    const TilePoint q{a * e1.h + b * e2.h, a * e1.v + b * e2.v};
    if (!isPointWithinRadius(q, w, tolerance)) return false;
    if (m_dragHandle == 1)
        m_pt[1] = TilePoint{m_pt[0].h + q.h, m_pt[0].v + q.v};
    else if (m_dragHandle == 0)
        m_pt[0] = TilePoint{m_pt[1].h - q.h, m_pt[1].v - q.v};
    return true;
}

bool CIsometryToolTranslation::snapToVector(const TilePoint& v, float tolerance) {
    if (!isPointWithinRadius(v, difference(m_pt[1], m_pt[0]), tolerance)) return false;
    m_pt[1] = TilePoint{m_pt[0].h + v.h, m_pt[0].v + v.v};
    return true;
}

// Vector and axis snap independently: either may move a handle while the answer is false, so false
// does not mean that nothing changed. The vector snap leaves m_pt[0] in place, the point the axis
// is measured from.
bool CIsometryToolGlide::snapToGlide(const TilePoint& P, const TilePoint& v, float tolerance) {
    const TilePoint w = difference(m_pt[1], m_pt[0]);
    const bool vectorSnapped = std::hypot(v.h - w.h, v.v - w.v) < tolerance;
    if (vectorSnapped) m_pt[1] = TilePoint{m_pt[0].h + v.h, m_pt[0].v + v.v};
    TilePoint F;
    projectPointOnLine(m_pt[0], P, TilePoint{P.h + v.h, P.v + v.v}, F);
    const bool axisSnapped = isPointWithinRadius(F, m_pt[0], tolerance);
    if (axisSnapped) moveHandles(F.h - m_pt[0].h, F.v - m_pt[0].v);
    return vectorSnapped && axisSnapped;
}

bool CIsometryToolReflect::snapToMirrorLine(const TilePoint& P, const TilePoint& Q, float tolerance) {
    TilePoint F;
    projectPointOnLine(m_pt[1], P, Q, F);
    if (!isPointWithinRadius(F, m_pt[1], tolerance)) return false;
    moveHandles(F.h - m_pt[1].h, F.v - m_pt[1].v);
    return true;
}
