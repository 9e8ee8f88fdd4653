// CDrawTool: the base of every paint tool.
//
// A tool is a shape given by two points (m_p1, m_p2) in world units of the
// design view, with a colour, a line width, optional outline and fill passes,
// an optional rotation about the middle of its box, an optional hot point and
// an animation phase.  Tools are kept in a CToolStack and drawn bottom first.
//
// The base does what most simple tools share: the selection box with eight
// resize handles, the hit tests, the move / resize / rotate drag, the drawing
// passes, partial drawing for the animated replay, the text record and the
// geometric transforms.  Its own shape is empty: each tool class draws its
// own.  "Top" below means the larger y.
//
// Owners destroy tools through a CDrawTool pointer; the destructor is
// virtual so that each class frees its own buffers.
#pragma once

#include <cstdio>
#include <string>

#include "draw/CDrawnShape.h"
#include "geometry/TilePoint.h"

class CHeeschBase;
class CEdgeLists;

class CDrawTool : public CDrawnShape {
public:
    // m_p1 at (-1000, -1000), hot point at (0, 0).
    CDrawTool();
    // m_p1 = m_p2 = hot point = (x, y).
    CDrawTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    virtual ~CDrawTool();

    // ---- the virtual operations, in slot order ----------------------------
    // A copy made through the tool factory when the tool may be cloned, else null.
    virtual CDrawTool* cloneTool();
    virtual bool isBiggerThan(float size);
    virtual float getLeft();
    virtual float getTop();
    virtual float getWidth();
    virtual float getHeight();
    virtual void translate(float dx, float dy);
    virtual void updateBoundingBox();
    virtual void setOutlineColour(const float rgb[3]);
    virtual void drawHandles();
    // True when the press hit the hot point, the body or a handle.
    virtual bool mouseDown(float x, float y, bool keepAspect, bool rotate);
    virtual bool mouseDrag(float x, float y, bool latticeSnap, bool endPointSnap);
    virtual bool mouseUp(float x, float y);
    virtual void setP2(float x, float y);
    virtual bool dragTo(float x, float y);
    void draw(bool skipRaster) override;
    // Draws the first fraction t of the shape; the end of that part goes to
    // endOut (two floats) when given.
    virtual void drawPartial(float t, float* endOut);
    virtual void debugPrint();
    virtual void writeTool(FILE* file);
    // Reads the record after its type id.  False (the reason in
    // toolReadError()) when the record is cut short or damaged; the tool
    // is then to be thrown away.
    virtual bool readTool(FILE* file, int version);
    virtual void drawShape() {}
    void clipToTile(CHeeschBase* tile) override { (void)tile; }
    virtual void drawOutline() {}
    virtual void drawFill() {}
    virtual void phaseChanged() {}
    virtual void drawIcon(float x, float y, float w, float h);
    virtual void scaleAbout(float s, float cx, float cy);
    // The tool as an SVG fragment; the second colour text stands for tools
    // that have a use for it (a filled shape's outline on a sheet, a tool
    // drawn in blue).  A null stroke writes the tool in its own colours
    // (filled shapes filled), a width of 0 at its own line width.
    virtual void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour,
                          const char* altColour, float strokeWidth);
    // A path made for the output screen's layout (a fill path): its layouts,
    // sheets and G-code carry it, but it is no art of the design, so the
    // drawing leaves it out everywhere else (CToolStack::setShowLayoutPaths).
    virtual bool isLayoutPath() const { return false; }
    // The stroke a writeSvg writes: the tool's own colour as "#RRGGBB" (in
    // `own`) for a null text, the alternate text for a tool of exactly
    // blue (0, 0, 1) when one is given, else the text given.
    const char* svgStroke(const char* strokeColour, const char* altColour, char own[8]) const;
    // The width a writeSvg writes: the tool's own line width for 0.
    float svgWidth(float strokeWidth) const { return strokeWidth != 0 ? strokeWidth : m_lineWidth; }
    // The tool's outline as edges of the lists, in the colour (RGB) given.
    virtual void addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                                const float altColour[3]);
    virtual void addPenRunsToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                                       const float altColour[3]);
    virtual void transform(const Matrix3x3 m);
    // A click selects a tool on its outline (hitShape) or, when it is
    // filled, anywhere on its fill (fillHit); a tool grabbed by its outline
    // only never by its fill.
    virtual bool pick(float x, float y);
    virtual int hitShape(float x, float y);
    // Whether (x, y) lies on the area the tool fills; tools that fill none
    // answer false.
    virtual bool fillHit(float x, float y) {
        (void)x;
        (void)y;
        return false;
    }
    virtual void resetClip() {}
    virtual void centreIn(float x1, float y1, float x2, float y2);
    virtual void savePosition();
    virtual void restorePosition() {}
    virtual void pointsFromBox();
    virtual void normaliseExtent();
    virtual void transformFromSaved(const Matrix3x3 m);
    virtual bool snapToEndPoint(float point[2], float radius);
    virtual void snapToLine(const float a[2], const float b[2], float radius);
    virtual float getPathLength() { return 0; }
    virtual void writeGCode(FILE* file, const Matrix3x3 m, float earlyOff);
    // A copy of the tool as it stands, for what an undo of its change gives
    // back; null when it cannot be copied.  A tool its record makes again
    // copies itself through the record; a tool whose record a reader makes
    // nothing of (an interior trace), or another kind of (the laser hot
    // spot, the flat polyline), copies what it is itself.
    virtual CDrawTool* duplicate();
    // Whether the other tool is this one as a screen shows it and a file
    // holds it: of the same class, with the same record and, for a tool
    // whose record leaves part of it out, the same in that part too.
    virtual bool sameAs(CDrawTool& other);
    // A pick gives its colour or width to what shows of the tool, and to
    // nothing else: a pick the tool cannot show leaves it as it was, so it
    // is no change (shownParts says what shows).  A group gives it to each
    // member as a pick on that member would.
    // The tools pane's colour: the fill of a tool that fills (its outline
    // keeps its colour), else its lines.
    virtual void setShownColour(const float rgb[3]);
    // The Stroke palette's colour: the outline pass, or the lines a tool
    // draws in its own colour.
    virtual void setShownStrokeColour(const float rgb[3]);
    // The Fill palette's colour: the fill pass, or the area a tool fills
    // in its own colour (the paint bucket's fill).
    virtual void setShownFillColour(const float rgb[3]);
    // A width, to a tool whose lines show it.
    virtual void setShownLineWidth(float width);

    // ---- plain members ------------------------------------------------------
    // The tool's record as a file holds it, its type id first ("" when it
    // cannot be written at all).
    std::string recordText();
    // The outline pass alone (mirrored copies draw their outlines over fills).
    void drawOutlinePass();
    void getHotPoint(float out[2]) const override {
        out[0] = m_hotPoint[0];
        out[1] = m_hotPoint[1];
    }
    void getShapeBox(float box[4]) override {
        box[0] = getLeft(), box[2] = box[0] + getWidth();
        box[3] = getTop(), box[1] = box[3] - getHeight();
    }
    void showHotPoint(bool on) { m_bShowHotPoint = on ? 1 : 0; }
    bool isHotPointShown() const { return m_bShowHotPoint != 0; }
    // A tool laid over what is pressed under it (a laser sheet's border)
    // takes a press on its handles and on its outline (hitShape) only, not
    // anywhere inside its box.
    void setGrabbedByOutline(bool on) { m_bGrabbedByOutline = on ? 1 : 0; }
    bool isGrabbedByOutline() const { return m_bGrabbedByOutline != 0; }
    void setP1(float x, float y) {
        m_p1[0] = x;
        m_p1[1] = y;
    }
    float getX1() const { return m_p1[0]; }
    float getY1() const { return m_p1[1]; }
    float getX2() const { return m_p2[0]; }
    float getY2() const { return m_p2[1]; }
    int getType() const { return m_type; }
    bool isSelected() const { return m_bSelected != 0; }
    void toggleSelected() { m_bSelected = m_bSelected ? 0 : 1; }
    void deselect() { m_bSelected = 0; }
    void select() { m_bSelected = 1; }
    bool isVectorTool() const { return m_bVectorTool != 0; }
    bool isRaster() const { return m_bRaster != 0; }
    void setColor(const float rgb[3]);
    void getColor(float out[3]) const;
    void setFillColor(const float rgb[3]);
    void setFill(bool on) { m_bFill = on ? 1 : 0; }
    bool hasFill() const { return m_bFill != 0; }
    bool hasOutlineAndFill() const { return m_bOutline && m_bFill; }
    void setLineWidth(float w) { m_lineWidth = w; }
    float getLineWidth() const { return m_lineWidth; }
    bool getConstrain() const { return m_bConstrain != 0; }
    // Centre of handle 0.
    void getTopLeftHandle(float out[2]) const;
    bool isAnimated() const { return m_bAnimated != 0; }
    bool isAnimating() const { return m_bAnimating != 0; }
    void startAnimation() { m_bAnimating = 1; }
    void stopAnimation() { m_bAnimating = 0; }
    void advancePhase();
    double getPhase() const { return m_phase; }
    // The stored replay speed, with values out of range put right (and kept).
    float getReplaySpeed();
    void setTile(CHeeschBase* tile) { m_tile = tile; }
    // Moves the tool and its box so that the box's bottom-left corner lies at (x, y).
    void moveTo(float x, float y);
    int getRotation() const { return m_rotation; }
    int getDragMode() const { return m_dragMode; }
    // Box corners: top-left, top-right, bottom-right, bottom-left.
    const float (*getBox() const)[2] { return m_box; }
    const float (*getHandles() const)[2] { return m_handles; }
    const float* getCentre() const { return m_centre; }
    const float* getExtent() const { return m_extent; }

    // The rectangle m_p1 and m_p2 span under the constrain, from-centre and
    // aspect settings: origin (x, y) and signed size (w, h).  From the
    // centre the constraint wins over the aspect; from a corner the aspect
    // wins over the constraint.
    void rectFromDrag(float& x, float& y, float& w, float& h) const;
    // Inside the selection box grown by bodyMargin().
    bool isInsideBox(float x, float y) const;

    // The handle and press distances are these fractions of view_cm_scale.
    static float handleHalfSize();
    static float bodyMargin();

protected:
    // Re-places the eight handles about the current box corners and the centre.
    void placeHandles();
    // The box with these edges ("top" the larger y in an upright box), its
    // centre and its handles.
    void setBox(float left, float top, float right, float bottom);
    void moveBox(float dx, float dy);
    bool boxNeverComputed() const { return m_box[0][0] <= -999.0f; }
    // What a screen shows of the tool's colours and width (the picks give
    // to these only).  The base: the outline and fill passes that are on,
    // else the shape drawn in its own colour as lines; a line width where
    // lines are drawn.
    enum ShownPart : unsigned {
        kOwnColourLines = 1,  // lines (or strokes) in m_color
        kOwnColourFill = 2,   // areas filled in m_color
        kOutlinePass = 4,     // the outline pass, in m_outlineColor
        kFillPass = 8,        // the fill pass, in m_fillColor
        kLineWidth = 16,      // lines m_lineWidth wide
    };
    virtual unsigned shownParts() const;
    // The base record's fields after the type id (shared by every reader).
    bool readBaseRecord(FILE* file, int version);
    // Reads the record the source writes (after its type id) with this
    // tool's readTool, or only its base record with readBaseRecord: a copy
    // takes over all that the record holds.  False when it cannot be
    // written or read back.
    bool readRecordOf(CDrawTool& source, bool baseOnly = false);
    // `fresh`, a new tool of this one's kind, given all that this tool's
    // record holds (readRecordOf): the copy of a tool that copies itself.
    // Null, `fresh` deleted, when the record cannot be read back.
    CDrawTool* copyRecordInto(CDrawTool* fresh);

public:
    float m_p1[2];
    float m_p2[2];
    float m_savedP1[2] = {0, 0};
    float m_savedP2[2] = {0, 0};
    char m_name[40];
    int m_type = -1;
    unsigned char m_bAnimated = 0;
    unsigned char m_bAnimating = 0;
    double m_phase = 1.0;
    double m_phaseStep = -0.05;
    unsigned char m_bPingPong = 1;
    float m_color[3] = {0, 0, 0};
    float m_lineWidth = 1.0f;
    unsigned char m_bConstrain = 0;
    unsigned char m_bFromCentre = 0;
    unsigned char m_bSelected = 0;
    unsigned char m_bOutline = 0;
    unsigned char m_bFill = 0;
    unsigned char m_bClosedOutline = 0;
    float m_outlineColor[3] = {0, 0, 0};
    float m_fillColor[3] = {0, 0, 0};
    float m_pressPoint[2] = {0, 0};
    float m_grab[4] = {0, 0, 0, 0};
    int m_dragMode = 0;
    float m_box[4][2];
    float m_savedBox[4][2];
    float m_handles[8][2];
    float m_aspect = -1.0f;
    int m_rotation = 0;
    float m_centre[2] = {0.5f, 0.5f};
    unsigned char m_bVectorTool = 0;
    unsigned char m_bCloneable = 0;
    int m_grabbedPoint = -1;
    float m_replaySpeed = 0.05f;
    float m_pathLength = 0;
    CHeeschBase* m_tile = nullptr;
    float m_hotPoint[2] = {0, 0};
    unsigned char m_bShowHotPoint = 0;
    unsigned char m_bRaster = 0;
    float m_extent[4] = {0, 0, 0, 0};
    unsigned char m_bGrabbedByOutline = 0;

private:
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;
};
