// The oval tools: polylines whose points come from the tool's box (m_p1,
// m_p2) rather than from editing.  All write the polyline record; the
// scalloped oval adds its edge point count and shape ratio.  Their render
// path feeds the polyline's replay, SVG, G-code and edge lists.
#pragma once

#include <vector>

#include "tools/polyLineTool.h"

class OvalPolyTool : public polyLineTool {
public:
    static constexpr int kMaxEdgePoints = 40;
    // A box no bigger than this each way is a dot in G-code.
    static constexpr float kDotSize = 0.05f;

    OvalPolyTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);

    // The box, not the points, is what the person edits.
    void updateBoundingBox() override;
    void drawHandles() override;
    bool mouseDown(float x, float y, bool keepAspect, bool rotate) override;
    bool mouseDrag(float x, float y, bool latticeSnap, bool endPointSnap) override;
    bool mouseUp(float x, float y) override;
    bool dragTo(float x, float y) override;
    void drawIcon(float, float, float, float) override {}
    // One ellipse element (the tool's rotation is not applied).
    void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                  float strokeWidth) override;
    void pointsFromBox() override;
    // A dot (extruder on and off at the centre) for a tiny box, else the
    // polyline's moves.
    void writeGCode(FILE* file, const Matrix3x3 m, float earlyOff) override;
    // m_numEdgePts points of the ellipse in the box, then the first again.
    void buildRenderPoints() override;
    // With the fill pass on: inside the ellipse in the box (a spiral or
    // scalloped path fills the same ellipse).
    bool fillHit(float x, float y) override;

    int m_numEdgePts = 40;

protected:
    // The fill and stroke texts of the SVG writers: with a stroke text given,
    // that (the alternate one for a line of exactly (0, 0, 1)) and no fill;
    // without, the outline and fill colours of the passes that are on.
    // The hex texts are kept in the two buffers given.
    void svgPaint(const char* strokeColour, const char* altColour, char fillHex[8],
                  char strokeHex[8], const char*& fill, const char*& stroke) const;
    // The box as an SVG ellipse, or as a rect when asked, in the texts
    // svgPaint chooses.
    void writeBoxSvg(FILE* file, const Matrix3x3 m, const char* strokeColour,
                     const char* altColour, float strokeWidth, bool asRect);
    // The render path (rebuilt when stale) as one GL primitive of the mode
    // given (GL_LINE_LOOP, GL_LINE_STRIP, ...), the first `lead` vertex
    // (the fan's centre) when given.
    void drawRenderPath(unsigned int mode, const float* lead = nullptr);
    // The ellipse's n + 1 points into the render path (no extent, no lengths).
    void buildEllipsePath();
    // Extent, box and lengths of a freshly built render path.
    void finishRenderPath();
};

// The oval of the art edit palette: an outline pass and a fill pass.
class OvalFillStrokePolyTool : public OvalPolyTool {
public:
    // Most spiral turns of the fill replay (and fewest).
    static constexpr int kMostReplayTurns = 15;
    static constexpr int kFewestReplayTurns = 3;

    OvalFillStrokePolyTool(float x, float y, bool outlineOn, bool fillOn, const float outline[3],
                           const float fill[3], float width, bool constrain, bool fromCentre);
    // The outline in the first quarter of the time, then the fill growing
    // out from the centre along a spiral.
    void drawPartial(float t, float* endOut) override;
    void drawOutline() override;
    void drawFill() override;
    void drawIcon(float x, float y, float w, float h) override;

    // The replay's spiral for the ellipse in the box: turns - 1 turns of 40
    // points winding clockwise out from the centre, then one ring of 40
    // points on the ellipse; 40 x turns points.
    static std::vector<TilePoint> makeSpiralInEllipse(float x0, float y0, float x1, float y1,
                                                      int turns);
};

// The ellipse followed by a spiral to its centre: a fill a pancake printer
// traces in one stroke.  It shares the fill and stroke oval's type id, so
// read back it is a fill and stroke oval without its spiral.
class OvalSpiralFillPolyTool : public OvalFillStrokePolyTool {
public:
    static constexpr int kMostSpiralPoints = 1900;

    OvalSpiralFillPolyTool(float x, float y, bool outlineOn, bool fillOn, const float outline[3],
                           const float fill[3], float width, bool constrain, bool fromCentre,
                           float spiralSpacing);
    void drawPartial(float t, float* endOut) override { polyLineTool::drawPartial(t, endOut); }
    // Ellipse and spiral as one open strip.
    void drawOutline() override;
    void drawFill() override {}
    void buildRenderPoints() override;

    float m_spiralSpacing = 0.01f;
};

// The scalloped oval: corner points on a slightly smaller ellipse between
// curve points on the full one.  Record extras: "%d\n" the edge point count
// (3 to 100) and "%f\n" the shape ratio (finite, above 0).
class OvalSpecialPolyTool : public OvalPolyTool {
public:
    static constexpr int kMinEdgePoints = 3;
    static constexpr int kMaxSpecialEdgePoints = 100;

    OvalSpecialPolyTool(float x, float y, const float rgb[3], float width, bool constrain,
                        bool fromCentre, int numEdgePts);
    void writeTool(FILE* file) override;
    bool readTool(FILE* file, int version) override;
    // The polyline's elements, one per pen run.
    void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                  float strokeWidth) override {
        polyLineTool::writeSvg(file, m, strokeColour, altColour, strokeWidth);
    }
    void buildRenderPoints() override;

    int getNumEdgePts() const { return m_numEdgePts; }
    // Kept within 3 to 100.
    void setNumEdgePts(int n);
    float getShapeRatio() const { return m_shapeRatio; }
    void setShapeRatio(float r);

    float m_shapeRatio = 0.94f;
};

// A free polyline mirrored about the vertical line through its first point.
class MirrorSpecialPolyTool : public polyLineTool {
public:
    MirrorSpecialPolyTool(float x, float y, const float rgb[3], float width, bool constrain,
                          bool fromCentre);
    void setP2(float x, float y) override;
    bool readTool(FILE* file, int version) override;
    // The drawn half (its ends on the mirror line), then its mirror image
    // back to the start; a path of two points or fewer is not mirrored.
    void buildRenderPoints() override;
    // The mirror line moves with the points: a moved border keeps its shape.
    void translate(float dx, float dy) override;

    float m_mirrorX = 0;
};
