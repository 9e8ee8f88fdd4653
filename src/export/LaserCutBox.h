// The flat parts of a finger-jointed box cut from sheet material: a floor
// panel whose tabs push through slots in the walls, four walls interlocking
// at the vertical corners, and a lift-off lid whose side tabs drop into a
// recess in each wall's top edge.  Built whole by the constructor; the sheet
// writers read it through the accessors.  Lengths in sheet inches.
//
// Faces: 0 and 1 walls of W by H, 2 and 3 walls of D by H, 4 the lid and 5
// the floor, both W by D.  Each face's four edges run counter-clockwise from
// its lower-left corner; in the walls edge 0 is the lid edge and edge 2 the
// floor edge.
#pragma once

#include <cstdio>

#include "geometry/TilePoint.h"

class CLaserCutBox {
public:
    static constexpr int kMaxEdgePoints = 50;
    static constexpr int kMaxSlots = 10;
    // The largest finger count an edge holds: a finger edge has 4n points,
    // a tabbed floor edge 4n + 2.
    static constexpr int kMaxFingers = (kMaxEdgePoints - 2) / 4;

    // Finger counts above the arrays (or above the ten slots of a wall) and a
    // height with no fingers at all would write outside the edge arrays or
    // divide by zero: such a box is refused.  Answers the reason, or nullptr
    // when the dimensions make a box.
    static const char* checkDimensions(float width, float height, float depth, float thickness);

    // Throws std::invalid_argument with checkDimensions' reason when the
    // dimensions make no box.
    CLaserCutBox(float width, float height, float depth, float thickness);
    ~CLaserCutBox() {}

    void getFaceCorners(int face, TilePoint corners[4]) const;
    void getInnerCorners(int face, TilePoint corners[4]) const;
    // The closed outline (first point not repeated); returns the count.
    int getFaceOutline(TilePoint* out, int face) const;
    // Slot rectangles, corners (x1, top), (x2, top), (x2, bottom), (x1, bottom).
    int getFaceSlots(TilePoint (*out)[4], int face) const;
    void getFaceLabelPoint(TilePoint& out, int face) const;
    void getDimensions(float& width, float& height, float& depth, float& thickness) const;
    float getThickness() const { return m_thickness; }
    float getDepth() const { return m_outerDepth; }
    int fingersHeight() const { return m_fingersHeight; }
    int fingersWidth() const { return m_fingersWidth; }
    int fingersDepth() const { return m_fingersDepth; }
    // The points of one edge (count = last index + 1).
    int getEdge(int face, int edge, const TilePoint** points) const;

private:
    struct BoxFace {
        TilePoint edge[4][kMaxEdgePoints];
        float lastIndex[4];
        int slotCount;
        TilePoint slots[kMaxSlots][4];
    };

    void buildFaces();
    void buildLid();
    void buildTabbedPanel(int face);
    void buildWall(int face, int left, int right);
    void buildFloorSlots();
    void makeTabbedEdge(BoxFace& f, int e, TilePoint a, TilePoint b, int n) const;
    void makeFingerEdge(BoxFace& f, int e, TilePoint a, TilePoint b, int n, bool outFirst) const;
    TilePoint inwardNormal(TilePoint a, TilePoint b) const;

    float m_outerWidth, m_outerHeight, m_outerDepth, m_thickness;
    float m_originX = -1.0f, m_originY = -1.0f;
    BoxFace m_faces[6];
    TilePoint m_faceCorners[6][4];
    TilePoint m_innerCorners[6][4];
    int m_fingersHeight, m_fingersWidth, m_fingersDepth;
};

// Registration marks: two L shapes 0.1 outside the face's lower corners.
void writeBoxFaceCornerMarks(FILE* file, const CLaserCutBox& box, const Matrix3x3 m,
                             const char* stroke, float width, int face);
// The face outline offset outward by the kerf in the stroke colour, then
// the outline itself in black, both closed.
void writeBoxFaceOutline(FILE* file, const CLaserCutBox& box, const Matrix3x3 m,
                         const char* stroke, float width, int face, float kerf);
// The outline the sheet cuts round one slot (corners as getFaceSlots
// gives them): the slot widened by the kerf at both ends, then drawn in by
// a fifth of the kerf.  The face has no material inside it.
void boxFaceSlotCut(const TilePoint slot[4], float kerf, TilePoint out[4]);
// Each slot's cut (boxFaceSlotCut), closed.
void writeBoxFaceSlots(FILE* file, const CLaserCutBox& box, const Matrix3x3 m,
                       const char* stroke, float width, int face, float kerf);
