// Point markers drawn in a few draws instead of two per marker.
//
// A tile of long edges has thousands of markers, each a filled shape with a
// black outline, and neighbouring markers overlap: what shows is the fill or
// the outline of the marker drawn last.  The batch keeps that order without
// drawing marker by marker: every fill and every outline gets its own depth,
// increasing in drawing order, and with the depth test on the last one wins
// at every pixel whatever order the draws take.  So all fills go in one
// draw and all outlines in another, and the picture is the one the markers
// drawn one by one give.
//
// A few markers are drawn one by one: the depth buffer's clear would cost
// more than their draws.  The batch is used only where the order holds: a window with a depth buffer, the
// depth test not in the caller's use, no blending, stipple, texture, logic op
// (but GL_SET, which marks the pixels drawn whatever their order) or polygon
// smoothing, polygons filled, normal rendering (not feedback or
// selection), and a plain 2D projection and model-view matrix (no depth from
// x or y, so the depths stay as given).  Otherwise markers are drawn one by
// one, as the shape functions draw them.  The depth state the order rests on
// (depth range, function, writes, offsets, the clear) is set by the batch
// and put back after it, so that what earlier drawing left (GL's feedback
// mode included) does not change its picture.
#pragma once

#include <GL/glew.h>

#include <vector>

#include "draw/DrawDiscs.h"
#include "geometry/TilePoint.h"

// A marker filled white (or black) and outlined in black through the same
// points: the fill drawn with fillMode (GL_POLYGON, or GL_QUADS for four
// points), the outline as a line loop.
struct MarkerShape {
    TilePoint points[kMaxDiscSegments];
    int count = 0;
    bool white = true;
    GLenum fillMode = GL_POLYGON;
};

// The marker at once: the fill in white or black, then the black outline in
// the current line width; black after.
void drawOutlinedShape(const MarkerShape& shape);

// Whether markers can be batched in the current GL state (see above).
bool canBatchMarkers();

class MarkerBatch {
public:
    void clear();
    // Appends a marker after the ones held; draws the batch first when it
    // holds as many as the depths can order.
    void add(const MarkerShape& shape);
    // Draws the markers held and empties the batch: a few one by one, many
    // in two draws at line width 1.  Leaves the colour black, the line width
    // 1 and every other state as it found it (the depth buffer aside, which
    // it clears around the markers).
    void draw();
    int size() const { return (int)m_shapes.size(); }

private:
    struct FillVertex {
        float x, y, z, r, g, b;
    };
    struct LineVertex {
        float x, y, z;
    };
    void drawOrderedByDepth();
    std::vector<MarkerShape> m_shapes;
    std::vector<FillVertex> m_fills;
    std::vector<LineVertex> m_lines;
};

// The one batch the marker drawing fills (only the GL thread draws).
MarkerBatch& sharedMarkerBatch();
