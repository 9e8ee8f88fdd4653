// The closed shape tools: polylines drawn in two passes, an outline in the
// outline colour and a fill in the fill colour.  All write the polyline
// record; the dovetailed rectangle adds its joint settings:
//   "%d %f %d //steps, fraction, angle\n"
// with steps 1 to 124, a finite positive fraction and an angle of 1 to 179
// degrees (the joint geometry divides by all three).
#pragma once

#include <memory>

#include "tools/OvalTools.h"
#include "tools/polyLineTool.h"

class CTileTriangulation;
class CTessPrimitives;
class CTurtlePath;

// A free closed polygon.  Its fill is triangulated once per render path
// and reused; a polygon the triangulation refuses (repeated points,
// crossing sides) is filled through the GLU tessellator instead.
class closedPolyStrokeFillTool : public polyLineTool {
public:
    closedPolyStrokeFillTool(float x, float y, bool outlineOn, bool fillOn, const float outline[3],
                             const float fill[3], float width, bool constrain, bool fromCentre);
    ~closedPolyStrokeFillTool() override;
    void drawOutline() override;
    void drawFill() override;

    // The cached triangulation (null before the first fill, after the path
    // went stale, or when the polygon was refused).
    const CTileTriangulation* getTriangulation() const { return m_triangulation.get(); }
    // The tessellator's fill of a refused polygon, or null.
    const CTessPrimitives* getTessellatedFill() const { return m_tessellated.get(); }

protected:
    // Rebuilds a stale render path and drops the fill made of the old one.
    void refreshRenderPath();

    std::unique_ptr<CTileTriangulation> m_triangulation;
    std::unique_ptr<CTessPrimitives> m_tessellated;
};

class strokeFillRoundedRectTool : public closedPolyStrokeFillTool {
public:
    strokeFillRoundedRectTool(float x, float y, bool outlineOn, bool fillOn,
                              const float outline[3], const float fill[3], float width,
                              bool constrain, bool fromCentre);
    // Only for a box wider and taller than 0.01.
    void drawFill() override;
    // The rectangle with elliptic corners of an eighth of its width and
    // height, as 45 corner control points.
    void buildRenderPoints() override;
};

class strokeFillRectTool : public OvalFillStrokePolyTool {
public:
    // The serpentine fill's cell size.
    static constexpr float kCell = 0.01f;

    strokeFillRectTool(float x, float y, bool outlineOn, bool fillOn, const float outline[3],
                       const float fill[3], float width, bool constrain, bool fromCentre);
    // The outline in the first quarter of the time, then the cells filled
    // in one back-and-forth sweep along the longer side.
    void drawPartial(float t, float* endOut) override;
    void drawOutline() override;
    void drawFill() override;
    // One rect element, its corner the smaller x and y and its sizes
    // positive whatever the matrix flips.
    void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                  float strokeWidth) override;
    // The four corners and the first again.
    void buildRenderPoints() override;
    // With the fill pass on: inside the rectangle.
    bool fillHit(float x, float y) override;
};

// Rows and columns of cells of `cell` size over a w x h box (each rounded,
// at least 1).
void serpentineGrid(float w, float h, float cell, int& rows, int& cols);
// The first m cells of the rows x cols grid over the box (x, y, w, h,
// positive sizes), filled as a pancake printer sweeps: by columns when the
// box is wider than tall, else by rows, every other one backwards.  The
// leading point goes to lead (two floats) when given.
void drawSerpentineFill(int rows, int cols, float x, float y, float w, float h, int m, float* lead);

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
    // The rectangle, then its two joint lines.
    void drawOutline() override;
    // Joint line 1 (near p1) or 2 (near p2), across the longer side, inset
    // by that side / the fraction, its dovetails half the inset deep.  Sets
    // m_bHorizontalJoints.  The caller deletes the path; null when the
    // settings make no joint.
    CTurtlePath* makeJointLine(bool first);
    // The outline of piece 0 (at p1's end), 1 (the middle) or 2 (at p2's
    // end) for cutting, into out (room for kMaxCutPoints); returns the count,
    // 0 for any other piece.  Closed when the last point joins the first.
    int getCutPath(TilePoint* out, int part);
    static constexpr int kMaxCutPoints = 1000;

    int m_dovetailSteps = 4;
    float m_dovetailFraction = 28.0f;
    int m_dovetailAngle = 80;
    unsigned char m_bHorizontalJoints = 0;
};
