// The on-screen isometry tools: two handles (a third on the pancake layout's
// rotation tool) that define one plane isometry.
//
//   CIsometryTool                 a mirror line (the plain tool)
//   ├─ CIsometryToolTranslation   the vector from handle 0 to handle 1
//   ├─ CIsometryToolReflect       the mirror line through both handles
//   │   └─ CIsometryToolGlide     the axis through both handles, glide p1 - p0
//   └─ CIsometryToolRotate        centre handle 0, arm end handle 1
//       └─ CIsometryToolRotateSpecial  plus a flip switch (handle 2)
//
// The user picks a handle or the tool's line and drags it; owners ask the
// tool for its isometry as a matrix, a partial matrix for animating a copy,
// a 3D flip for the mirror tools, or apply it to points.  Coordinates are
// world units and every on-screen size follows view_cm_scale (s below).
//
// Owners keep mixed tools in lists of base pointers and delete them through
// those, so the destructor is virtual.  Degenerate tools (coincident
// handles) never give non-finite results: the mirror matrix and the flips
// fall back to the identity and the point flips leave the points as they
// are.  Point arrays are TilePoint (two floats); counts are 16-bit.
#pragma once

#include <cstdint>
#include <cstdio>

#include "geometry/TilePoint.h"

class CRectF;

// m_dragHandle before the first pick: nothing will be dragged.
const int16_t kNoDragHandle = -2;
// m_dragHandle while the whole tool is moved.
const int16_t kWholeToolHandle = -1;

class CIsometryTool {
public:
    CIsometryTool(float x, float y);
    virtual ~CIsometryTool();

    // ---- the operations each class may override, in this order ----------
    // Draws the tool over the view rectangle; t is the animation fraction.
    virtual void draw(const CRectF& view, float t, bool highlight);
    virtual int16_t transformPoints(const TilePoint* source, TilePoint* destination,
                                    int16_t count) const;
    virtual int16_t transformPointsAnimated(const TilePoint* source, TilePoint* destination,
                                            int16_t count, float t) const;
    // bounds: min x, min y, max x, max y.  True when the tool changed.
    virtual bool dragHandle(float x, float y, const float bounds[4]);
    virtual bool pickHandle(float x, float y);
    virtual void getMatrix(Matrix3x3 out) const;
    virtual void getPartialMatrix(Matrix3x3 out, float t) const;
    virtual bool hitTestLine(float x, float y, float tolerance) const;
    virtual bool isAngleTool() const;
    virtual bool isTranslation() const;
    virtual bool isGlide() const;
    virtual bool isRotation() const;
    virtual bool isReflection() const;
    // The drag of a grabbed copy: the copy's grab point follows (x, y).
    virtual bool setHandles(float x, float y);
    virtual int getScorePoints() const;
    virtual int getScorePenalty() const;
    virtual float getAnimationStep() const;
    virtual int getIsometryKind() const;
    // 16 floats, row by row; the identity except in the mirror tools.
    virtual void getFlipMatrix3D(float out[16], float t) const;

    // ---- the rest --------------------------------------------------------
    // Handle i; an index outside 0..2 reads handle 0.
    void getHandlePoint(int i, TilePoint& out) const;
    // Handles 0 and 1 only; other indexes are ignored.
    void setHandleVisible(int i, bool visible);
    bool isHandleVisible(int i) const { return i >= 0 && i < 3 && m_bHandleVisible[i]; }
    void moveHandles(float dx, float dy);
    void setLabelNumber(int n) { m_labelNumber = n; }
    int getLabelNumber() const { return m_labelNumber; }
    void getSourceCopy(int& block, int& copy) const;
    void setSourceCopy(int block, int copy);
    void getTargetCopy(int& block, int& copy) const;
    void setTargetCopy(int block, int copy);
    // Remembers where the copy was grabbed and the tool's matrix then;
    // handle 1 becomes the dragged handle.
    void setGrabPoint(float x, float y);
    // The handles are more than s / 2 apart.
    bool hasMinimumLength() const;
    // Direction of handle 1 seen from handle 0, 0..360 degrees counter-
    // clockwise from +x (y up), rounded to m_angleStep when that is 2 or more
    // (so 360 can occur).  0 for coincident handles.
    float getRotationAngle() const;
    // The whole-degree angle is a multiple of 360 / n (integer division);
    // false for n outside 1..360.
    bool isAngleMultipleOf(int n) const;

    int getDragHandle() const { return m_dragHandle; }
    bool isMovingAll() const { return m_bMoveAll; }
    bool isFlippedOverY() const { return m_bFlipOverY; }
    bool isLocked() const { return m_bLocked; }

    // ---- snapping onto what the game expects (true when it snapped) ------
    // The handle distance becomes a whole multiple k of step (k odd with
    // oddOnly) when it is within tolerance of one; the dragged handle moves
    // (handle 1 unless handle 0 is dragged).  A step of 0 or below is refused.
    bool snapLengthToMultiple(float step, float tolerance, bool oddOnly);
    // Moves the tool so that handle 0 lies on the line PQ or one of its
    // parallels shifted by whole multiples of `step`.
    bool snapToParallelLine(const TilePoint& P, const TilePoint& Q, const TilePoint& step,
                            float tolerance);
    // The handle vector becomes the nearest non-zero lattice vector.
    bool snapVectorToLattice(const TilePoint& e1, const TilePoint& e2, float tolerance);

    // ---- point operations shared by the tools (each returns the count) ---
    static bool isWithinRadius(float x, float y, float cx, float cy, float r);
    // Reflection in the line through (x0, y0) and (x1, y1); coincident points
    // copy the points unchanged.
    static int16_t reflectPoints(const TilePoint* source, TilePoint* destination, int16_t count,
                                 float x0, float y0, float x1, float y1);
    static int16_t glideReflectPoints(const TilePoint* source, TilePoint* destination,
                                      int16_t count, float x0, float y0, float x1, float y1);
    static int16_t rotatePoints(const TilePoint* source, TilePoint* destination, int16_t count,
                                float cx, float cy, float degrees);
    static int16_t translatePointsByVector(const TilePoint* source, TilePoint* destination,
                                           int16_t count, float x0, float y0, float x1, float y1);
    static int16_t translatePointsPartial(const TilePoint* source, TilePoint* destination,
                                          int16_t count, float x0, float y0, float x1, float y1,
                                          float t);
    // Turns by t x angle when counterClockwise, else by t x angle + (1 - t) x 360.
    static int16_t rotatePointsPartial(const TilePoint* source, TilePoint* destination,
                                       int16_t count, float cx, float cy, float angle, float t,
                                       bool counterClockwise);
    // The flip seen from above: the plane part of the turn by t x 180 degrees
    // about the axis from (x0, y0) towards (x1, y1), plus t x the shift.
    // Coincident axis points assert and leave the points unchanged.
    static int16_t flipPoints(float x0, float y0, float x1, float y1, const TilePoint* source,
                              TilePoint* destination, int16_t count, float shiftX, float shiftY,
                              float t);
    static void drawDiagonalCross(float x, float y, float r);
    // A radial tick every `step` degrees; wider and longer at multiples of 45.
    static void drawTickCircle(float cx, float cy, float radius, float length, int step);
    // The white handle disc with a black outline, radius s / 5.
    static void drawHandleDisc(float x, float y);

protected:
    // The reflection in the handle line; the identity when the handles are
    // closer than s / 20.
    void getMirrorMatrix(Matrix3x3 out) const;
    // The mirror's partial matrix at 0 < t <= 0.998; `angle` is the one the
    // sweeping mirror of the generic test mode turns by.
    void getMirrorPartialMatrix(Matrix3x3 out, float t, float angle) const;
    // The grabbed matrix with its translation changed so that the grab point
    // maps to (x, y), classified: the kind, and the point (handle 0 when the
    // kind names none) and vector of the classification.
    int classifyGrabbedCopy(float x, float y, TilePoint& point, TilePoint& vector) const;
    // The mirror and rotation tools' setHandles: moves the whole tool so that
    // handle 0 lands on the classified point; handle 0 becomes the dragged one.
    bool moveOntoGrabbedCopy(float x, float y);
    // The discs of handles 0 and 1 where visible.
    void drawHandles() const;

    int m_angleStep;
    float m_armLength;
    bool m_bMoveAll;
    bool m_bFlipOverY;
    TilePoint m_savedPt[2];
    TilePoint m_grabPt;
    bool m_bLocked;
    bool m_bHandleVisible[3];
    Matrix3x3 m_grabMatrix;
    int m_fromBlock, m_fromCopy;
    int m_toBlock, m_toCopy;
    int m_labelNumber;
    TilePoint m_pt[3];
    TilePoint m_lastDragPt;
    int16_t m_dragHandle;
};

class CIsometryToolTranslation : public CIsometryTool {
public:
    CIsometryToolTranslation(float x, float y);
    ~CIsometryToolTranslation() override;

    void draw(const CRectF& view, float t, bool highlight) override;
    int16_t transformPoints(const TilePoint* source, TilePoint* destination,
                            int16_t count) const override;
    int16_t transformPointsAnimated(const TilePoint* source, TilePoint* destination,
                                    int16_t count, float t) const override;
    void getMatrix(Matrix3x3 out) const override;
    void getPartialMatrix(Matrix3x3 out, float t) const override;
    bool isTranslation() const override;

    // Handle 1 = handle 0 + v when the handle vector is within tolerance of v.
    bool snapToVector(const TilePoint& v, float tolerance);
};

class CIsometryToolReflect : public CIsometryTool {
public:
    CIsometryToolReflect(float x, float y);
    // Handle 0 at (x, y), the line at `angle` whole degrees; locked hides
    // handles 0 and 1.
    CIsometryToolReflect(float x, float y, int angle, bool locked);
    ~CIsometryToolReflect() override;

    void draw(const CRectF& view, float t, bool highlight) override;
    int16_t transformPoints(const TilePoint* source, TilePoint* destination,
                            int16_t count) const override;
    int16_t transformPointsAnimated(const TilePoint* source, TilePoint* destination,
                                    int16_t count, float t) const override;
    bool dragHandle(float x, float y, const float bounds[4]) override;
    void getMatrix(Matrix3x3 out) const override;
    void getPartialMatrix(Matrix3x3 out, float t) const override;
    bool isReflection() const override;
    bool setHandles(float x, float y) override;
    int getScorePoints() const override;
    int getIsometryKind() const override;
    void getFlipMatrix3D(float out[16], float t) const override;

    // Moves the tool so that handle 1 lies on the line PQ.
    bool snapToMirrorLine(const TilePoint& P, const TilePoint& Q, float tolerance);
};

class CIsometryToolGlide : public CIsometryToolReflect {
public:
    CIsometryToolGlide(float x, float y);
    CIsometryToolGlide(float x, float y, int angle, bool locked);
    CIsometryToolGlide(float x, float y, int angle, bool locked, float anchorX, float anchorY);
    ~CIsometryToolGlide() override;

    void draw(const CRectF& view, float t, bool highlight) override;
    int16_t transformPoints(const TilePoint* source, TilePoint* destination,
                            int16_t count) const override;
    int16_t transformPointsAnimated(const TilePoint* source, TilePoint* destination,
                                    int16_t count, float t) const override;
    bool dragHandle(float x, float y, const float bounds[4]) override;
    void getMatrix(Matrix3x3 out) const override;
    void getPartialMatrix(Matrix3x3 out, float t) const override;
    bool isGlide() const override;
    bool setHandles(float x, float y) override;
    int getScorePoints() const override;
    int getIsometryKind() const override;
    void getFlipMatrix3D(float out[16], float t) const override;

    // Handle 1 = handle 0 + v when the handle vector is strictly within
    // tolerance of v, and the tool moves onto the axis through P along v when
    // handle 0 is within tolerance of it.  Both are tried; true only when
    // both snapped.
    bool snapToGlide(const TilePoint& P, const TilePoint& v, float tolerance);

protected:
    TilePoint m_anchorPt;
};

class CIsometryToolRotate : public CIsometryTool {
public:
    CIsometryToolRotate(float x, float y, int startAngle, bool locked);
    ~CIsometryToolRotate() override;

    void draw(const CRectF& view, float t, bool highlight) override;
    int16_t transformPoints(const TilePoint* source, TilePoint* destination,
                            int16_t count) const override;
    int16_t transformPointsAnimated(const TilePoint* source, TilePoint* destination,
                                    int16_t count, float t) const override;
    bool dragHandle(float x, float y, const float bounds[4]) override;
    bool pickHandle(float x, float y) override;
    void getMatrix(Matrix3x3 out) const override;
    void getPartialMatrix(Matrix3x3 out, float t) const override;
    bool hitTestLine(float x, float y, float tolerance) const override;
    bool isAngleTool() const override;
    bool isRotation() const override;
    bool setHandles(float x, float y) override;
    int getScorePoints() const override;
    // 5 / (360 - angle); 0.04 when the rounded angle is 360.
    float getAnimationStep() const override;
    int getIsometryKind() const override;

    // Starts a move of the whole tool grabbed at (x, y).
    void startMoveAt(float x, float y);
    bool isCounterClockwise() const { return m_bCounterClockwise; }
    int getQuadrant() const { return m_quadrant; }
    // Open head at the tip pointing away from `toward`.
    void drawRotationArrowHead(float towardX, float towardY, float tipX, float tipY) const;

protected:
    bool m_bCounterClockwise;
    int m_quadrant;
};

class CIsometryToolRotateSpecial : public CIsometryToolRotate {
public:
    CIsometryToolRotateSpecial(float x, float y, int startAngle, bool locked);
    ~CIsometryToolRotateSpecial() override;

    // The turn about the start centre, after the flip over the vertical
    // through it when the flip is on.
    void getMatrix(Matrix3x3 out) const override;

    // Handle 0 minus the start centre.
    void getCenterOffset(TilePoint& out) const;
    void setStartCenter(float x, float y);
    void getStartCenter(TilePoint& out) const { out = startCenterPt; }
    // The four-line text record of the pancake layout file.  Writing answers
    // false when the stream reports an error; reading checks the whole record
    // first and changes nothing unless all of it is sound.
    bool saveRotateSpecial(FILE* file) const;
    bool loadRotateSpecial(FILE* file);

protected:
    TilePoint startCenterPt;
};
