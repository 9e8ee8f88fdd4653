// The oval tools: polylines whose points come from the tool's box (m_p1,
// m_p2) rather than from editing.  All write the polyline record; the
// scalloped oval adds its edge point count and shape ratio.
#pragma once

#include "tools/polyLineTool.h"

class OvalPolyTool : public polyLineTool {
public:
    static constexpr int kMaxEdgePoints = 40;

    OvalPolyTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);

    int m_numEdgePts = 40;
};

// The oval of the art edit palette: an outline pass and a fill pass.
class OvalFillStrokePolyTool : public OvalPolyTool {
public:
    OvalFillStrokePolyTool(float x, float y, bool outlineOn, bool fillOn, const float outline[3],
                           const float fill[3], float width, bool constrain, bool fromCentre);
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

    float m_mirrorX = 0;
};
