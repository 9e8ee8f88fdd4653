/*
 * Steps a laser-cut animation along one progress number and keeps what its drawing needs between
 * frames: the cutting order, the keys with the segment lengths of the current cut, the edges at
 * one level of detail, and the burn spots. tick moves the progress on the clock, and the take
 * methods answer true only when a key changes, so timing work is done once per edge or move. The
 * object owns the edge lists it is given and the spots it makes, and frees both when destroyed.
 */
#include "export/CLaserCutAnimation.h"

#include <algorithm>
#include <cmath>

#include "base/Clock.h"
#include "geometry/CEdgesList.h"
#include "tile/heesch_base.h"
#include "tools/FigureTools.h"

namespace {

const double kPi = 3.141592653589793;
// A burning spot gains this much area per frame, a cooling one loses this.
const double kSpotGrowth = 0.0005;
const double kSpotCooling = 0.001;
const float kNewSpotRadius = 0.005f;
// One tick every 30 ms of the program clock, scaled by the speed.
const float kTickWaitMs = 30;

// Works on area, so equal steps change the radius less as the spot widens. A new spot of radius
// 0.005 has an area of about 0.0000785; grown twice it has 0.0010785, and one cooling step brings
// it back to 0.0000785. The next step would go below zero and is dropped whole.
void changeSpotArea(laserHotSpotTool* spot, double delta) {
    const double r = spot->getRadius();
    const double area = kPi * r * r + delta;
    if (area < 0) return;  // a cooled spot stays as a mark
    spot->setRadius((float)std::sqrt(area / kPi));
}

}  // namespace

float computeSegmentLengths(const TilePoint* points, int count, float* lengths) {
    float total = 0;
    for (int i = 0; i + 1 < count; i++) {
        const float dx = points[i + 1].h - points[i].h, dy = points[i + 1].v - points[i].v;
        lengths[i] = std::sqrt(dx * dx + dy * dy);
        total += lengths[i];
    }
    return total;
}

CLaserCutAnimation::CLaserCutAnimation(CEdgeLists* edges, bool randomOrder)
    : m_edges(edges), m_segmentLengths(MAX_EDGE_POINTS, 0.0f) {
    m_edgeCount = edges ? std::min(edges->getNumberOfEdges(), kLaserEdgeOrderSize) : 0;
    m_end = 2.0f * m_edgeCount + 1;
    for (int i = 0; i < kLaserEdgeOrderSize; i++) m_edgeOrder[i] = i;
    if (randomOrder && m_edgeCount > 0) {
        std::fill(m_edgeOrder, m_edgeOrder + m_edgeCount, -1);
        // Here -1 marks a free slot. Each edge draws until it hits one, and with as many slots as
        // edges there is a free slot left for every edge. Entries from m_edgeCount on keep their
        // own index.
        for (int i = 0; i < m_edgeCount; i++) {
            int slot;
            do slot = randomInRange(0, m_edgeCount - 1);
            while (m_edgeOrder[slot] != -1);
            m_edgeOrder[slot] = i;
        }
    }
}

CLaserCutAnimation::~CLaserCutAnimation() {
    delete m_edges;
    for (int i = 0; i < m_numGlowSpots; i++) delete m_glowSpots[i];
}

// Declared by the tile, which owns the animation while it runs.
void destroyLaserAnimation(CLaserCutAnimation* animation) { delete animation; }

// The step, the mode, the cutting order and the burn spots carry over; only progress and timing
// start again.
void CLaserCutAnimation::restart() {
    m_progress = 0;
    m_end = 2.0f * m_edgeCount + 1;
    m_deadline = 0;
    m_cutKey = -1;
    m_segmentTotal = 0;
    m_moveKey = -1;
}

bool CLaserCutAnimation::tick() {
    if (!(m_end > m_progress) || !hasClockPassed(m_deadline)) return false;
    m_progress = std::min(m_progress + m_step, m_end);
    m_deadline = deadlineAfter(kTickWaitMs);
    return true;
}

// Adding one before rounding down leaves a whole number behind too: both 2.0 and 2.7 go to 3.
void CLaserCutAnimation::nextEdge() { m_progress = std::min(std::floor(m_progress + 1), m_end); }

void CLaserCutAnimation::setStep(float step) { m_step = step > 0.000001f && step < 1 ? step : 0.5f; }

int CLaserCutAnimation::getEdgeOrder(int k) const {
    return k >= 0 && k < kLaserEdgeOrderSize ? m_edgeOrder[k] : -1;
}

void CLaserCutAnimation::updateGlowSpots(float x, float y, bool burning) {
    int c = m_numGlowSpots;
    if (burning) {
        laserHotSpotTool* last = c > 0 ? m_glowSpots[c - 1] : nullptr;
        if ((last && last->isAt(x, y)) || (last && c >= MAX_GLOW_SPOTS)) {
            // The head still dwells here (or there is no room for another
            // spot): the last spot burns on and is not cooled below.
            changeSpotArea(last, kSpotGrowth);
            // Takes the burning spot, which is the last, out of the cooling loop. A spot added
            // below is left out as well, because c was read before it was added.
            c--;
        } else {
            static const float kRed[3] = {1, 0, 0};
            laserHotSpotTool* spot = new laserHotSpotTool(x, y, kRed, 0, false, false);
            spot->setRadius(kNewSpotRadius);
            m_glowSpots[m_numGlowSpots++] = spot;
        }
    }
    for (int i = 0; i < c; i++) changeSpotArea(m_glowSpots[i], -kSpotCooling);
}

void CLaserCutAnimation::drawGlowSpots() {
    for (int i = 0; i < m_numGlowSpots; i++) m_glowSpots[i]->drawShape();
}

const laserHotSpotTool* CLaserCutAnimation::getGlowSpot(int i) const {
    return i >= 0 && i < m_numGlowSpots ? m_glowSpots[i] : nullptr;
}

bool CLaserCutAnimation::takeCutKey(int key, const TilePoint* points, int count) {
    if (key == m_cutKey) return false;
    m_cutKey = key;
    // A run of n points has n - 1 segments, so the table takes one point more than it has entries.
    count = std::max(0, std::min(count, (int)m_segmentLengths.size() + 1));
    m_segmentTotal = points ? computeSegmentLengths(points, count, m_segmentLengths.data()) : 0;
    return true;
}

const EdgeListDetail& CLaserCutAnimation::edgeDetail(float pixelsPerUnit) {
    // The flag is needed because the stored scale starts at 0, which a caller may also ask for;
    // without it a first call with 0 would get a detail that was never made.
    if (!m_detailMade || pixelsPerUnit != m_detailScale) {
        if (m_edges) m_detail.make(*m_edges, pixelsPerUnit);
        m_detailScale = pixelsPerUnit;
        m_detailMade = true;
    }
    return m_detail;
}

bool CLaserCutAnimation::takeMoveKey(int key) {
    if (key == m_moveKey) return false;
    m_moveKey = key;
    return true;
}
