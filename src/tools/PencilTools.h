// The pencil (a freehand stroke of collected points) and the morph path (the
// path of one tile vertex for the morph editor, its first point sliding on a
// segment).  The pencil writes the polyline record and reads the older forms
// of it; the morph path adds its segment: "%f %f\n" twice.
#pragma once

#include "tools/polyLineTool.h"

class pencilTool : public polyLineTool {
public:
    pencilTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre,
               bool curvePoints);
    // Above version 17 the polyline record; 11 to 17 points without kinds
    // (they become the pencil's kind); 10 or less the base record only.
    bool readTool(FILE* file, int version) override;
    bool isBiggerThan(float size) override;

    unsigned char m_bCurvePoints = 1;
};

class morphPathPoly : public polyLineTool {
public:
    morphPathPoly(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    void writeTool(FILE* file) override;
    bool readTool(FILE* file, int version) override;
    void setSegment(const TilePoint& a, const TilePoint& b) {
        m_segmentA = a;
        m_segmentB = b;
    }

    TilePoint m_segmentA = {0, 0};
    TilePoint m_segmentB = {0, 0};
};
