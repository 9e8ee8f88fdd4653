// An outline's level of detail: the outline with the points left out that a
// viewer cannot see at the scale it is drawn at.
//
// A detailed tile holds thousands of points, most of them far closer
// together than a pixel once the view is zoomed out.  A software renderer
// pays for every wide, smoothed segment, so an outline is drawn through the
// points that remain after Douglas-Peucker simplification to within a
// quarter pixel: no drawn pixel moves by more than that.  The points that
// must stay (a tile's vertices, where its edges meet) split the outline into
// runs that are simplified one by one, so they are always kept, and a
// closed outline stays closed (its last point is still joined to its
// first).
//
// OutlineDetail keeps the simplified outline of one source and makes it
// again when the source's change count or the pixel scale differs from the
// last call, so that an edit or a zoom shows in the very next frame.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/TilePoint.h"

struct CTileGeometry;

// The simplification's tolerance in world units at the given scale (pixels
// per world unit): a fifth of a pixel from each chord's line, which keeps
// the outline within a quarter pixel.
float outlineDetailTolerance(float pixelsPerUnit);

// Pixels per world unit of the current OpenGL projection, model-view matrix
// and viewport (the smaller of the two axes' scales, so that a quarter
// pixel holds along both); 0 when the matrices do not map to the window.
float currentPixelsPerUnit();

// The points in order without those within `tolerance` of the polyline
// through the points kept around them.  keep[0 .. keepCount) are indices of
// points that must stay, in increasing order; a closed outline joins its
// last point to its first (the first is not repeated at the end, in the
// source or the result).  out holds room for `count` points; returns the
// number written.  keptAt, when given (room for keepCount), receives the
// index in out of each kept point.
int simplifyOutline(const TilePoint* points, int count, bool closed, const int* keep,
                    int keepCount, float tolerance, TilePoint* out, int* keptAt = nullptr);

class OutlineDetail {
public:
    // The closed outline of the record (every point of every edge in outline
    // order, as collectRecordPoints gives them), simplified to a quarter
    // pixel at pixelsPerUnit, every vertex kept.  Made again only when
    // changeCount (the caller's count of the record's changes) or the scale
    // differs from the last call.
    const std::vector<TilePoint>& ofRecord(const CTileGeometry& record, uint64_t changeCount,
                                           float pixelsPerUnit);
    // The same for any run of points; keep as simplifyOutline.
    const std::vector<TilePoint>& ofPoints(const TilePoint* points, int count, bool closed,
                                           const int* keep, int keepCount,
                                           uint64_t changeCount, float pixelsPerUnit);
    // The last result.
    const std::vector<TilePoint>& points() const { return m_points; }
    // Where each kept point (for a record: vertex e, the start of edge e)
    // lies in points().
    const std::vector<int>& keptAt() const { return m_keptAt; }
    // How many times the outline was made (for tests).
    unsigned long renewals() const { return m_renewals; }
    // Forgets the outline, so that the next call makes it again.
    void invalidate() { m_valid = false; }
    // Forgets every OutlineDetail's outline (for tests that compare a frame
    // with one drawn afresh).
    static void forgetAll();

private:
    bool holds(uint64_t changeCount, float pixelsPerUnit) const;
    void remember(uint64_t changeCount, float pixelsPerUnit);

    std::vector<TilePoint> m_points;
    std::vector<int> m_keptAt;
    uint64_t m_changeCount = 0;
    float m_pixelsPerUnit = 0;
    bool m_valid = false;
    unsigned long m_epoch = 0;
    unsigned long m_renewals = 0;
};

// A change count for sources that keep none: a hash of the points (64-bit
// FNV-1a of their bytes), different whenever any point moves.
uint64_t pointsChangeKey(const TilePoint* points, int count);
// The same over a record's edges in use (points, counts and edge count).
uint64_t recordChangeKey(const CTileGeometry& record);
