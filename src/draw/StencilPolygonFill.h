// Filling many closed outlines, concave or not, without triangulating them.
//
// Each outline is drawn as triangle fans into a single stencil bit with
// GL_INVERT, so a pixel ends with the bit set when an odd number of fan
// triangles cover it: exactly the pixels inside the outline (even-odd).  A
// rectangle over the outline's bounds then paints the fill colour where the
// bit is set and clears it again for the next outline.  The work is linear
// in the points, where a triangulation of a 2400-point outline every frame
// costs milliseconds a copy; and since both rasterise the same sides by the
// same rules, the pixels are those the triangulated fill paints.
//
// An outline the triangulator refuses (crossing sides, repeated points) is
// filled here by the even-odd rule rather than left out.
//
// Outlines of one colour can share a stencil bit: marked one after another
// (where two insides overlap, the overlap is left out), then drawn into the
// stencil in one call and covered in one more.  Each colour in use takes
// its own bit (slot); an overlap of two colours' insides is painted in the
// colour covered last.
//
// The fill needs a stencil buffer and a stencil test nobody else is using:
// isAvailable() is false without stencil bits or while the caller has the
// stencil test on, and nothing is drawn then (the caller fills another
// way).  The object changes GL state only between its construction and its
// destruction, which puts the stencil, colour-mask, enable, depth and
// current colour state back; it clears the stencil buffer when made.
#pragma once

#include <vector>

#include "geometry/TilePoint.h"

class CStencilPolygonFill {
public:
    CStencilPolygonFill();
    ~CStencilPolygonFill();
    CStencilPolygonFill(const CStencilPolygonFill&) = delete;
    CStencilPolygonFill& operator=(const CStencilPolygonFill&) = delete;

    bool isAvailable() const { return m_available; }
    // Pixels within this distance of an outline (in the units of its
    // points) may be left as they are or filled: the caller draws the
    // outline over them (lines of width 2 reach a pixel either side across
    // their length, so a quarter pixel lies well inside them).  Runs of the outline
    // that keep this close to their chords then cost no triangles.  0 (the
    // start) fills exactly.
    void setHiddenWithin(float distance);
    // The outline (count points in order, not repeating the first) filled
    // in the colour at once; nothing below three points.
    void fill(const TilePoint* points, int count, const float rgb[3]);

    // Slots 0 .. slotCount() - 1 (0 when not available).
    int slotCount() const { return m_available ? m_slots : 0; }
    // Marks the outline's inside in the slot (drawn at the slot's cover);
    // nothing below three points or for a slot outside the range.
    void mark(const TilePoint* points, int count, int slot);
    // Paints the colour over every inside marked in the slot since its last
    // cover, and clears them.
    void cover(int slot, const float rgb[3]);

private:
    unsigned int bitOf(int slot) const { return 1u << (m_slots - 1 - slot); }

    bool m_available = false;
    int m_slots = 0;
    float m_hiddenWithin = 0;
    unsigned char m_colourMask[4] = {1, 1, 1, 1};
    // Each slot's marked bounds, margin added (x0, y0, x1, y1 each).
    std::vector<std::vector<float>> m_bounds;
    // Each slot's marked triangles, three corners each, drawn at its cover.
    std::vector<std::vector<TilePoint>> m_corners;
};

// Triangles, three corners each, appended to `out`, that cover every point
// inside the closed outline (count points, the first not repeated) an odd
// number of times and every point outside it an even number: drawn into a
// stencil bit with GL_INVERT, the pixels the outline holds by the even-odd
// rule, as one fan of its points marks them, in small triangles near the
// outline rather than long thin ones across it.  With hiddenWithin above 0
// the runs of the outline that keep that close to their chords are left
// out, so the pixels between such a run and its chord may be marked either
// way.  Nothing below three points.
void appendEvenOddTriangles(const TilePoint* points, int count, float hiddenWithin,
                            std::vector<TilePoint>& out);
