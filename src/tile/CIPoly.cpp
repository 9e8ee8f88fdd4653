/*
 * Fills a fixed array of points and measures the box around them; only the first m_numPts entries
 * count.
 */
#include "tile/CIPoly.h"

#include "base/Assertion.h"

namespace {
const char* const kSource = "tile source/cipoly";
}

void CIPoly::addPoint(float x, float y) {
    if (m_numPts >= kMaxPoints) {
        TV_ASSERT(false, kSource);
        // Keeps the write inside the array should TV_ASSERT let execution go on.
        return;
    }
    points[m_numPts].h = x;
    points[m_numPts].v = y;
    ++m_numPts;
}

void CIPoly::setPoints(const TilePoint* pts, int n) {
    clear();
    for (int i = 0; i < n; ++i) addPoint(pts[i]);
}

void CIPoly::translate(float dx, float dy) {
    for (int i = 0; i < m_numPts; ++i) {
        points[i].h += dx;
        points[i].v += dy;
    }
}

void CIPoly::getBounds(float rect[4]) const {
    TV_ASSERT(m_numPts > 0, kSource);
    if (m_numPts <= 0) {
        rect[0] = rect[1] = rect[2] = rect[3] = 0;
        return;
    }
    // Starting from a real point, not 0, suits polygons away from the origin: (3, 4) and (5, 1)
    // give 3, 1, 5, 4.
    rect[0] = rect[2] = points[0].h;
    rect[1] = rect[3] = points[0].v;
    for (int i = 1; i < m_numPts; ++i) {
        const TilePoint& p = points[i];
        if (p.h < rect[0]) rect[0] = p.h;
        if (p.h > rect[2]) rect[2] = p.h;
        if (p.v < rect[1]) rect[1] = p.v;
        if (p.v > rect[3]) rect[3] = p.v;
    }
}
