// A small fixed-capacity polygon that collects outline points and reports
// their bounds.  Plain value class: nothing is allocated.
#pragma once

#include <cstdint>

#include "geometry/TilePoint.h"

class CIPoly {
public:
    enum { kMaxPoints = 200 };

    CIPoly() : m_numPts(0) {}

    void clear() { m_numPts = 0; }
    // Appends a point; a full polygon reports the failure and keeps its points.
    void addPoint(float x, float y);
    void addPoint(const TilePoint& p) { addPoint(p.h, p.v); }
    // clear, then addPoint for each of the n points.
    void setPoints(const TilePoint* points, int n);
    void translate(float dx, float dy);
    // rect = min x, min y, max x, max y; the polygon must not be empty.
    void getBounds(float rect[4]) const;

    int numPoints() const { return m_numPts; }
    bool isFull() const { return m_numPts >= kMaxPoints; }
    const TilePoint& point(int i) const { return points[i]; }

    TilePoint points[kMaxPoints];
    int16_t m_numPts;
};
