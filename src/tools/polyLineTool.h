// polyLineTool: the tool whose shape is a list of control points, each a
// corner (0) or a curve point (1), and the base of every point-list tool
// (ovals, closed shapes, pencil, morph path, text).  Here: the points, the
// flags, and the record, which every subclass writes first:
//   the base record, "%d\n" the point count, then "%f %f %d\n" per point.
// Readers check the count against MAX_POINTS, every flag for 0 or 1 and
// every number for finiteness before anything changes.
//
// The tool is drawn through its render path: the control points with every
// run of curve points (and the points on either side of it) replaced by
// spline points, 10 per segment.  The render arrays grow to what the spline
// can make of the control points (up to 16 points per segment in the
// adaptive spline mode), so a long all-curve line is never cut short; every
// write is checked against the arrays' size.
#pragma once

#include <string>
#include <vector>

#include "tools/CDrawTool.h"

class polyLineTool : public CDrawTool {
public:
    static constexpr int MAX_POINTS = 6000;

    // Spline points per control-point segment in the render path.
    static constexpr int kRenderSteps = 10;

    polyLineTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    ~polyLineTool() override;

    CDrawTool* cloneTool() override;
    void translate(float dx, float dy) override;
    // The base's, and the last control point follows.
    void setP2(float x, float y) override;
    void writeTool(FILE* file) override;
    bool readTool(FILE* file, int version) override;
    // The render path: as one filled polygon and a black line strip when
    // closed, its pen runs when clipped, else one line strip.
    void drawShape() override;
    // m_box from m_extent (min x, max x, min y, max y).
    void updateBoundingBox() override;
    // m_extent = the bounds of the render points, then the box.
    void normaliseExtent() override;
    float getPathLength() override { return m_pathLength; }
    float getLeft() override;
    float getTop() override;
    float getWidth() override;
    float getHeight() override;
    // Line and outline colour both.
    void setOutlineColour(const float rgb[3]) override;
    // The box handles while no point is grabbed, then every control point:
    // a disc for a curve point, a diamond for a corner.
    void drawHandles() override;
    // Point editing: grab a point; with rotate (Ctrl) delete an interior
    // one; with keepAspect (Shift) toggle its kind; a press on the path
    // inserts a point (a curve point with Shift); else the whole tool.
    bool mouseDown(float x, float y, bool keepAspect, bool rotate) override;
    bool mouseDrag(float x, float y, bool latticeSnap, bool endPointSnap) override;
    bool mouseUp(float x, float y) override;
    // Creation: the second point follows the pen while there are two.
    bool dragTo(float x, float y) override;
    // The first fraction t of the path's length, as drawn by replay.
    void drawPartial(float t, float* endOut) override;
    void debugPrint() override;
    // Cuts the render path at the key tile's outline: the parts outside
    // stay as pen-up stretches.  Kept until the next resetClip.
    void clipToTile(CHeeschBase* tile) override;
    void drawIcon(float x, float y, float w, float h) override;
    void scaleAbout(float s, float cx, float cy) override;
    // One polyline element per pen-down run; a line of exactly (0, 0, 1)
    // takes the alternate stroke text.
    void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                  float strokeWidth) override;
    // The whole render path, a new edge after every pen-up point.
    void addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                        const float altColour[3]) override;
    // The pen-down runs only, one edge each.
    void addPenRunsToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                               const float altColour[3]) override;
    void transform(const Matrix3x3 m) override;
    // Control-point segment under (x, y), or -1.
    int hitShape(float x, float y) override;
    // With the fill pass on: inside the render path (even-odd).
    bool fillHit(float x, float y) override;
    void resetClip() override { m_numRenderPoints = 0; }
    void savePosition() override;
    // The saved points back; the render path is rebuilt from them.
    void restorePosition() override;
    void pointsFromBox() override;
    void transformFromSaved(const Matrix3x3 m) override;
    // Onto the first control point (the grabbed one aside) within radius.
    bool snapToEndPoint(float point[2], float radius) override;
    // Control points whose foot on the line a-b lies within the tolerance
    // move onto it.
    void snapToLine(const float a[2], const float b[2], float radius) override;
    // Extruder moves of the render path; the extruder goes off earlyOff
    // (tool units) before the end.
    void writeGCode(FILE* file, const Matrix3x3 m, float earlyOff) override;

    // The render path from the control points (subclasses with a path of
    // their own override it): spline points, pen flags all down, extent,
    // lengths; the path is not clipped afterwards.
    virtual void buildRenderPoints();

    // Replaces the control points and flags and sets the closed switch; the
    // render path becomes stale.  A count outside 0..MAX_POINTS, or points
    // missing, is refused: false, and nothing changes.  Null flags make
    // every point a corner.
    bool setPointsAndFlags(int count, bool closed, const TilePoint* points,
                           const unsigned char* flags);
    // Copies the control points into out (room for getNumPoints()) and
    // answers their count.
    int getControlPoints(TilePoint* out) const;
    // The render path, rebuilt first when it is stale.
    int getRenderPointCount();
    const TilePoint* getRenderPoints() const { return m_renderPoints.data(); }
    const unsigned char* getRenderTypes() const { return m_renderTypes.data(); }
    const unsigned char* getPenFlags() const { return m_penDown.data(); }
    int getRenderCapacity() const { return (int)m_renderPoints.size(); }
    int getNumPoints() const { return m_numPoints; }
    const TilePoint* getPoints() const { return m_points; }
    const unsigned char* getCurveFlags() const { return m_curveFlags; }
    bool isClosed() const { return m_bClosed != 0; }
    // setPointsAndFlags with one kind for every point.
    bool setPoints(int count, bool closed, const TilePoint* points, unsigned char flag);
    // Douglas-Peucker (tolerance 0.003) on every point but the last, which
    // is then appended again: the pencil's stroke stays short and ends at
    // the pen.  The points keep the last point's kind.
    void simplifyKeepLast();
    // How many render points the last clip held (0 when not clipped).
    int getClippedCount() const { return m_numClippedPoints; }
    void setLockEndPoints(bool on) { m_bLockEndPoints = on ? 1 : 0; }

    // ---- points along the render path ------------------------------------
    // Queries only: they rebuild a stale path and its lengths but draw
    // nothing, so they serve outside any drawing.  The path length, fresh.
    float getFreshPathLength();
    // The point at fraction t of the path's length (t clamped to 0..1).
    void getPointAtFraction(float t, TilePoint& out);
    // The point at `length` along the path, capped at its end.
    void getPointAtLength(float length, TilePoint& out);

protected:
    // The polyline record's point lines after the base record: with
    // withFlags "%d" count then count "%f %f %d", else count "%f %f" whose
    // flags become `flagForAll`.  Checked whole before the points change.
    bool readPointLines(FILE* file, bool withFlags, unsigned char flagForAll);
    // The polyline record (base record; point lines above version 10).
    bool readPolyLineRecord(FILE* file, int version);
    // Frees the render arrays and makes them n long (pen flags all 1);
    // answers n.
    int allocRenderArrays(int n);
    // The segment lengths of the render path, their sum and the replay speed.
    void computePathLengths();
    // Ends a render path computed by a subclass: count points, not clipped,
    // extent and lengths afresh.
    void finishRenderPath(int count);
    // Each pen-down run of the render path as its own line strip.
    void drawPenRuns();
    // The render path now, rebuilt when stale, lengths recounted when 0.
    void ensureLengths();
    // Control point `index` removed / (x, y) of kind `flag` put at index;
    // false when out of range or full.
    bool deletePoint(int index);
    bool insertPoint(int index, float x, float y, unsigned char flag);
    // The press of point editing; a locked end swallows the press.
    bool editPointsAt(float x, float y, bool keepAspect, bool rotate, bool lockFirst, bool lockLast);
    // The first control point within unit/4 of (x, y) in x and y, or -1.
    int nearestControlPoint(float x, float y) const;
    // The control points as discs and diamonds, the last one left out
    // when asked.
    void drawPointMarkers(bool skipLast) const;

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
    std::vector<TilePoint> m_renderPoints;
    std::vector<unsigned char> m_renderTypes;
    std::vector<unsigned char> m_penDown;
    std::vector<float> m_segmentLengths;
};

// Reads the rest of the current line and requires its line end ("\n" or
// "\r\n"); the characters before it go to `text` when given.  False when
// the file ends first, the line holds a NUL or more than maxChars
// characters (the caller gives the reason).
bool readRestOfLine(FILE* file, std::string* text, size_t maxChars);
