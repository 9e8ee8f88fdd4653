// The pencil trace of a tile's outline and the figures it draws with: the
// pencil and the felt marker, an edge as a polyline, and the isometry
// indicator between a point and its partner point.
//
// The trace draws the independent edges one after the other as the tile's
// pencil-trace state (CHeeschBase::getPencilTracePosition) says, with the
// hand holding a pencil at the pencil point and, when asked, the partner
// edge growing in step under the edge's transform.  Everything is drawn in
// the tile's own coordinates under the current model-view matrix, so the
// tessellation draws it in every copy.  Each function leaves the colour
// black and the line width 1.
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;
struct CTileGeometry;

// A pencil from its tip to its end: half-width a twentieth of its length,
// the body in the colour, a wooden cone and a grey lead at the tip, a black
// outline.  reversed mirrors the figure about the pencil's middle (the tip
// at `end`).
void drawPencil(const TilePoint& tip, const TilePoint& end, bool reversed, const float rgb[3]);
// A felt marker from tip to end: body width a sixteenth of its length (the
// nib 0.65 of it), in the colour with black outlines of width 2.  tipSide
// draws the nib and the dot of `width` pixels it leaves; capSide closes the
// far end with a black-rimmed cap; squareEnd squares the far end, else it
// is cut at a slant.
void drawMarker(const TilePoint& tip, const TilePoint& end, float width, const float rgb[3],
                bool tipSide, bool capSide, bool squareEnd);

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
