// polyLineTool: the tool whose shape is a list of control points, each a
// corner (0) or a curve point (1), and the base of every point-list tool
// (ovals, closed shapes, pencil, morph path, text).  Here: the points, the
// flags, and the record, which every subclass writes first:
//   the base record, "%d\n" the point count, then "%f %f %d\n" per point.
// Readers check the count against MAX_POINTS, every flag for 0 or 1 and
// every number for finiteness before anything changes.
#pragma once

#include <string>
#include <vector>

#include "tools/CDrawTool.h"

class polyLineTool : public CDrawTool {
public:
    static constexpr int MAX_POINTS = 6000;

    polyLineTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);

    CDrawTool* cloneTool() override;
    void translate(float dx, float dy) override;
    // The base's, and the last control point follows.
    void setP2(float x, float y) override;
    void writeTool(FILE* file) override;
    bool readTool(FILE* file, int version) override;

    // Replaces the control points and flags (at most MAX_POINTS are kept).
    void setPointsAndFlags(int count, bool closed, const TilePoint* points,
                           const unsigned char* flags);
    int getNumPoints() const { return m_numPoints; }
    const TilePoint* getPoints() const { return m_points; }
    const unsigned char* getCurveFlags() const { return m_curveFlags; }
    bool isClosed() const { return m_bClosed != 0; }
    void setLockEndPoints(bool on) { m_bLockEndPoints = on ? 1 : 0; }

protected:
    // The polyline record's point lines after the base record: with
    // withFlags "%d" count then count "%f %f %d", else count "%f %f" whose
    // flags become `flagForAll`.  Checked whole before the points change.
    bool readPointLines(FILE* file, bool withFlags, unsigned char flagForAll);
    // The polyline record (base record; point lines above version 10).
    bool readPolyLineRecord(FILE* file, int version);

public:
    int m_numPoints = 2;
    TilePoint m_points[MAX_POINTS];
    unsigned char m_curveFlags[MAX_POINTS];
    TilePoint m_savedPoints[MAX_POINTS];
    unsigned char m_savedCurveFlags[MAX_POINTS];
    int m_savedNumPoints = 0;
    unsigned char m_bClosed = 0;
    unsigned char m_bLockEndPoints = 0;
    // 0: the render path is stale (it is computed by the drawing).
    int m_numRenderPoints = 0;
    int m_numClippedPoints = 0;
    unsigned char m_bDraggingBody = 0;
};

// Reads the rest of the current line and requires its line end ("\n" or
// "\r\n"); the characters before it go to `text` when given.  False when
// the file ends first, the line holds a NUL or more than maxChars
// characters (the caller gives the reason).
bool readRestOfLine(FILE* file, std::string* text, size_t maxChars);
