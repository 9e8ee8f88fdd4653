// A small figure (a hand, a marker disc) kept as it would be drawn vertex
// by vertex, and drawn from one vertex array.
//
// Mesa's software renderer pays for every primitive it is given and for
// every state change between them.  A figure written against the vertex
// outputs of VertexOut.h puts its steps here instead, and draw gives each
// primitive the very vertices, in the same order, as the same primitive
// type, after the same line width, point size and stipple calls, each
// vertex in the colour glBegin/glEnd would give it (from a colour array,
// so that no colour change stands between the primitives): it lights the
// same pixels.  The tile edit screen's drag draws its partner hands and
// discs in 25 pictures a frame.
//
// A colour is taken between primitives only (set before begin, as the
// figures do): a step put inside a primitive is applied after it, and a
// primitive not ended draws nothing.  draw leaves the current colour the
// last one put.
#pragma once

#include <GL/glew.h>

#include <vector>

#include "geometry/TilePoint.h"

class FigureArrays {
public:
    // The steps of the figure, as GLVertexOut takes them.
    void begin(GLenum mode);
    void end();
    void colour(float r, float g, float b);
    void colour(const float rgb[3]) { colour(rgb[0], rgb[1], rgb[2]); }
    void put(const TilePoint& p) { m_points.push_back(p); }
    void put(float x, float y) { m_points.push_back(TilePoint{x, y}); }
    void lineWidth(float w);
    void pointSize(float s);
    void stipple(bool on);

    // Draws every step kept, in order, under the current matrices.
    void draw() const;
    // Forgets the steps (keeping the room they took).
    void clear();
    bool empty() const { return m_steps.empty(); }

    // What draw does, step by step (for tests that draw the same vertex by
    // vertex).
    enum Kind { kColour, kLineWidth, kPointSize, kStipple, kPrimitive };
    struct Step {
        Kind kind;
        GLenum mode;     // kPrimitive
        int first, count;  // kPrimitive: its vertices in points()
        float value[3];  // the colour, the width or size, stipple on (1) or off (0)
    };
    const std::vector<Step>& steps() const { return m_steps; }
    const std::vector<TilePoint>& points() const { return m_points; }

private:
    void add(Kind kind, float a, float b = 0, float c = 0);

    std::vector<Step> m_steps;
    std::vector<TilePoint> m_points;
    int m_open = -1;  // the open primitive's step; -1 when none is open
    struct Colour {
        float rgb[3];
    };
    // Each point's colour, made by draw.
    mutable std::vector<Colour> m_colours;
};
