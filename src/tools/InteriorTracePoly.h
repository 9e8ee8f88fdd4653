// InteriorTracePoly: a border line just inside the key tile, the tile's
// outline offset inward (a negative offset) and closed by its first point
// again.  Computed from the tile whenever its render path is stale, so it
// follows the tile and a new offset; never restored from a file (its record
// is a plain polyline record that the reader passes over).
#pragma once

#include "tools/polyLineTool.h"

class CHeeschBase;
struct CTileGeometry;

class InteriorTracePoly : public polyLineTool {
public:
    // The most offset points traced (one more closes the path).
    static constexpr int kMaxTracePoints = 5999;

    // tileOutline is not owned and must outlive the tool (the key tile's
    // record of the current tile); null gives an empty trace.
    InteriorTracePoly(float x, float y, const float rgb[3], float width, bool constrain,
                      bool fromCentre, float offset, CTileGeometry* tileOutline);
    // The same, tracing whatever tile the slot holds when the path is built
    // (the key tile of *tileSlot; none gives an empty trace).  For a trace
    // on the paint layer, which outlives any one tile: give it the slot of
    // the current tile, so a tile replaced or deleted is never read.
    InteriorTracePoly(float x, float y, const float rgb[3], float width, bool constrain,
                      bool fromCentre, float offset, CHeeschBase* const* tileSlot);

    // The label "Interior" in black.
    void drawIcon(float x, float y, float w, float h) override;
    // The outline offset by the offset, and its first point again.  An
    // outline the offsetter leaves nothing of gives an empty trace.
    void buildRenderPoints() override;

    // A trace of the same tile at the same offset, with all that its
    // record holds (its colour, width and points).
    CDrawTool* duplicate() override;
    // The same tile traced at the same offset, in the same colour, width
    // and turn (its points, which the path does not follow, apart).
    bool sameAs(CDrawTool& other) override;

    // offset += delta; traced anew at the next draw.
    void changeOffset(float delta);
    float getOffset() const { return m_offset; }

private:
    const CTileGeometry* traced() const;

    float m_offset;
    CTileGeometry* m_tileOutline = nullptr;
    CHeeschBase* const* m_tileSlot = nullptr;
};
