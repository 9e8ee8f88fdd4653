// The pencil (a freehand stroke of collected points), the morph path (the
// path of one tile vertex for the morph editor, its first point sliding on a
// segment) and the flat polyline (seven points kept in order on the chord
// between its ends).  The pencil writes the polyline record and reads the
// older forms of it; the morph path adds its segment: "%f %f\n" twice; the
// flat polyline writes the polyline's record and type.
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
    // A point farther than 0.005 from the last one is added (at most
    // MAX_POINTS), and the stroke is then simplified; true when added.
    bool dragTo(float x, float y) override;
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;

    unsigned char m_bCurvePoints = 1;
};

class morphPathPoly : public polyLineTool {
public:
    morphPathPoly(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    void writeTool(FILE* file) override;
    bool readTool(FILE* file, int version) override;
    // Every point but the last; no box handles.
    void drawHandles() override;
    // The polyline's editing, but only the last point is locked, and the
    // first can be grabbed and toggled yet not deleted.
    bool mouseDown(float x, float y, bool keepAspect, bool rotate) override;
    // The first point stays on its segment.
    bool mouseDrag(float x, float y, bool latticeSnap, bool endPointSnap) override;
    void setSegment(const TilePoint& a, const TilePoint& b) {
        m_segmentA = a;
        m_segmentB = b;
    }

    TilePoint m_segmentA = {0, 0};
    TilePoint m_segmentB = {0, 0};
};

class flatPolytool : public polyLineTool {
public:
    static constexpr int kInteriorPoints = 5;

    flatPolytool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    // A flat polyline with all that its record holds (a reader would make a
    // plain polyline of the record).
    CDrawTool* duplicate() override;
    void drawHandles() override;
    // Grabs an interior point; a press on an end is swallowed.
    bool mouseDown(float x, float y, bool keepAspect, bool rotate) override;
    // The grabbed point slides on the chord, kept between its neighbours.
    bool mouseDrag(float x, float y, bool latticeSnap, bool endPointSnap) override;
    // The chord follows the pen (unconstrained) with the interior points
    // spread evenly on it.
    bool dragTo(float x, float y) override;

    // `interior` corner points evenly between the first and the last.
    void spreadEvenly(int interior);
    // Holds point within (0.01, 0.99) of a->b and at least `gap` from both.
    static void keepBetweenNeighbours(TilePoint& point, const TilePoint& a, const TilePoint& b,
                                      float gap);
};

// The point's nearest point on the segment a-b (its ends included); a
// segment of no length gives its end.
TilePoint placeOnSegment(const TilePoint& point, const TilePoint& a, const TilePoint& b);
