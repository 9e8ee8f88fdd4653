// The five simplest vector tools, each defined by its two corner points:
// a straight line, a rectangle outline, a filled rectangle (replayed as a
// brush sweeping row by row), an ellipse outline and a filled ellipse.
// They store the plain tool record and export an SVG fragment and the edges
// of their outline for the fabrication writers.  The ellipse helpers here
// serve every tool that draws an ellipse in a box.
#pragma once

#include "tools/CDrawTool.h"

// Draws the ellipse inscribed in the box (x0, y0)-(x1, y1) at whole-degree
// steps of 360 / segments: a polygon when filled, an open strip over the
// first fraction of the turn when not filled and fraction < 1, else a loop.
// lastOut (two floats) receives the last vertex drawn, (0, 0) when none.
void drawEllipse(float x0, float y0, float x1, float y1, int segments, bool filled, float fraction,
                 float* lastOut);
// The same ellipse's count points at start, start + s, ... degrees (modulo
// 360, s = 360 / count whole degrees), without drawing; returns count.
int ellipsePoints(float x0, float y0, float x1, float y1, int count, TilePoint* out,
                  int startDegrees);

class lineTool : public CDrawTool {
public:
    lineTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    bool mouseDown(float x, float y, bool keepAspect, bool rotate) override;
    bool mouseDrag(float x, float y, bool latticeSnap, bool endPointSnap) override;
    bool mouseUp(float x, float y) override;
    void drawShape() override;
    void phaseChanged() override {}
    void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                  float strokeWidth) override;
    void addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                        const float altColour[3]) override;
    int hitShape(float x, float y) override;
    // The drawn end: p2, or under the constraint the horizontal or vertical
    // line's end (a tie is vertical).
    void effectiveEnd(float out[2]) const;
    // -1 none, 0 end p1, 1 end p2, 2 the whole line.
    int grabCode() const { return m_grabbedPoint; }
};

class wireRectTool : public CDrawTool {
public:
    wireRectTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    void drawShape() override;
    void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                  float strokeWidth) override;
    void addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                        const float altColour[3]) override;
    int hitShape(float x, float y) override;
    // c0 = (x, y), c1 = (x + w, y), c2 = (x + w, y + h), c3 = (x, y + h) of rectFromDrag.
    void corners(TilePoint out[4]) const;
};

class filledRectTool : public wireRectTool {
public:
    static constexpr int kMaxSweepPoints = 1000;

    filledRectTool(float x, float y, const float rgb[3], float width, bool constrain,
                   bool fromCentre);
    void drawPartial(float t, float* endOut) override;
    void drawShape() override;
    void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                  float strokeWidth) override;
    void addToEdgeLists(CEdgeLists*, const Matrix3x3, const float*, const float*) override {}
    bool fillHit(float x, float y) override;
    // The brush path of the replay (kept inside the tile when the tool has
    // one and the clip is not switched off); its row spacing goes to
    // rowSpacing.  Also sets the replay speed from the number of points.
    int sweepPath(TilePoint* out, float* rowSpacing);

protected:
    // Filled in its own colour, with no line (the replay sweeps it too).
    unsigned shownParts() const override { return kOwnColourFill; }
};

class wireCircleTool : public CDrawTool {
public:
    static constexpr int kSegments = 40;

    wireCircleTool(float x, float y, const float rgb[3], float width, bool constrain,
                   bool fromCentre);
    void drawPartial(float t, float* endOut) override;
    void drawShape() override;
    void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                  float strokeWidth) override;
    void addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                        const float altColour[3]) override;
    int hitShape(float x, float y) override;

protected:
    void writeEllipseSvg(FILE* file, const Matrix3x3 m, const char* fill, const char* stroke,
                         float strokeWidth);
    void addOutlineEdge(CEdgeLists* lists, const Matrix3x3 m, const float colour[3]);
};

class filledCircleTool : public wireCircleTool {
public:
    filledCircleTool(float x, float y, const float rgb[3], float width, bool constrain,
                     bool fromCentre);
    bool fillHit(float x, float y) override;
    void drawShape() override;
    void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                  float strokeWidth) override;
    void addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                        const float altColour[3]) override;

protected:
    // Filled in its own colour; its width shows while it is replayed, as
    // the circle's outline growing.
    unsigned shownParts() const override { return kOwnColourFill | kLineWidth; }
};

// One edge of the points (mapped through m) in the colour given, the lists'
// current colour restored afterwards; nothing when the lists are full.
void addToolEdge(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                 const TilePoint* points, int count);
