// The pencil trace of a tile's outline and the figures it draws with: an
// edge as a polyline and the isometry indicator between a point and its
// partner point (the hand with its pencil is drawHandIcon of TextHelpers.h).
//
// The trace draws the independent edges one after the other as the tile's
// pencil-trace state (CHeeschBase::getPencilTracePosition) says, with the
// hand holding a pencil at the pencil point and, when asked, the partner
// edge growing in step under the edge's transform.  Everything is drawn in
// the tile's own coordinates under the current model-view matrix, so the
// tessellation draws it in every copy.  Each function leaves the colour
// black and the line width 1.
#pragma once

#include <functional>

#include "geometry/TilePoint.h"

class CHeeschBase;
struct CTileGeometry;

// The edge's points as a line strip and as dots of half the width: all its
// points and the next vertex, or with firstHalf points 0 .. count / 2.
void drawEdgePolyline(float width, const float rgb[3], const CTileGeometry& record, int edge,
                      bool firstHalf);
// drawEdgePolyline in the edge colour at width 3, or in white at width 1.
void drawEdgeInColor(CHeeschBase* tile, const CTileGeometry& record, int edge, bool firstHalf,
                     bool useEdgeColour);

// Between P on `edge` and its partner point Q on `partner`, by the edge's
// relation: a translation a blended ruler band of width u / 2; a glide the
// glide-axis rulers; a turn the turn-angle rulers.
void drawIsometryIndicator(CHeeschBase* tile, int edge, int partner, const TilePoint& P,
                           const TilePoint& Q, const float rgb[3]);
// For that edge (its independent member), or for every independent edge
// when edge is -1: Q the image of P by the partner's edge transform and the
// indicator between them in the edge colour.
void drawPointIsometries(CHeeschBase* tile, int edge, const TilePoint& P);

// What one pencil-trace drawing draws.
struct PencilTraceOptions {
    bool edgeColours = false;    // edges in their colours at width 3, not the given colour and width
    bool onPartner = false;      // the partial edge and hand again on the partner edge
    bool measure = true;         // measure the pencil position anew (else the last measured)
    bool drawEdges = true;       // the edges drawn so far
    bool drawHand = true;        // the hand holding the pencil
    bool drawIndicator = false;  // the isometry indicator to the partner point
};

void drawPencilTrace(CHeeschBase* tile, float width, const float rgb[3],
                     const PencilTraceOptions& options);
// The same, with the edges not yet reached and the rest of the current edge
// in their edge colours at width 3, C edges by halves.
void drawPencilTraceTwoColor(CHeeschBase* tile, float width, const float rgb[3],
                             const PencilTraceOptions& options);

// One walk's trace laid in every copy from pictures drawn for the walk
// (MovingCopyPictures): copies turned alike show the same trace, so one
// picture each serves them all.  begin before the walk, copy in every copy
// with what draws the trace there, end after it.  The trace is drawn twice
// into a picture: a drawing that measures the pencil must measure only in
// its first call.  Drawings that blend (the isometry indicators, the hands)
// are drawn directly.
class PencilTracePictures {
public:
    // lineWidth: the widest line the trace draws.
    void begin(CHeeschBase* tile, float lineWidth);
    // Whether copies are laid: then walk once planning (every picture drawn,
    // no copy shown) and once more to lay them.
    bool laying() const { return m_laying; }
    void setPlanning(bool on);
    void copy(const std::function<void()>& draw);
    void end();

private:
    bool m_laying = false;
    TilePoint m_corners[4] = {};
    int m_margin = 0;
};
