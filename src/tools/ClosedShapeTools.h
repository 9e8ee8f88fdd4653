// The closed shape tools: polylines drawn in two passes, an outline in the
// outline colour and a fill in the fill colour.  All write the polyline
// record; the dovetailed rectangle adds its joint settings:
//   "%d %f %d //steps, fraction, angle\n"
// with steps 1 to 124, a finite positive fraction and an angle of 1 to 179
// degrees (the joint geometry divides by all three).
#pragma once

#include "tools/OvalTools.h"
#include "tools/polyLineTool.h"

class closedPolyStrokeFillTool : public polyLineTool {
public:
    closedPolyStrokeFillTool(float x, float y, bool outlineOn, bool fillOn, const float outline[3],
                             const float fill[3], float width, bool constrain, bool fromCentre);
};

class strokeFillRoundedRectTool : public closedPolyStrokeFillTool {
public:
    strokeFillRoundedRectTool(float x, float y, bool outlineOn, bool fillOn,
                              const float outline[3], const float fill[3], float width,
                              bool constrain, bool fromCentre);
};

class strokeFillRectTool : public OvalFillStrokePolyTool {
public:
    strokeFillRectTool(float x, float y, bool outlineOn, bool fillOn, const float outline[3],
                       const float fill[3], float width, bool constrain, bool fromCentre);
};

class strokeDoveTailRectTool : public strokeFillRectTool {
public:
    static constexpr int kMinSteps = 1;
    static constexpr int kMaxSteps = 124;
    static constexpr int kMinAngle = 1;
    static constexpr int kMaxAngle = 179;

    strokeDoveTailRectTool(float x, float y, bool outlineOn, bool fillOn, const float outline[3],
                           const float fill[3], float width, bool constrain, bool fromCentre);
    void writeTool(FILE* file) override;
    bool readTool(FILE* file, int version) override;

    // A finite positive fraction only.
    void setFraction(float f);
    // A result below 1 becomes 1, above the largest count the largest.
    void addSteps(int delta);

    int m_dovetailSteps = 4;
    float m_dovetailFraction = 28.0f;
    int m_dovetailAngle = 80;
    unsigned char m_bHorizontalJoints = 0;
};
