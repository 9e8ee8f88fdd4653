// Polylines built the way a turtle walks: a heading in degrees
// (counter-clockwise from +x, y up), turns, and steps forward with the pen
// up or down.  Used for dovetail joint lines and for regular polygons
// standing on an edge.
#pragma once

#include "geometry/TilePoint.h"

class CTurtlePath {
public:
    static constexpr int kMaxPoints = 500;

    struct Point {
        double x;
        double y;
    };

    // A one-point path at the origin heading along +x.
    CTurtlePath();
    ~CTurtlePath();

    // Point 0 = (x, y); the heading is taken as given (not wrapped).
    void initTurtle(double x, double y, double heading);
    // Adds to the heading and brings it back into [0, 360).
    void turn(double degrees);
    // Appends a point `distance` ahead with the pen up; ignored when full.
    void forward(double distance);
    // The same with the pen down; ignored when full.
    void forwardDraw(double distance);
    void setClosed(bool closed);

    // One GL line pair per drawn segment, plus the closing segment of a
    // closed path.  Colour and width are the caller's.
    void drawLines() const;
    // Calls f(from, to) for each segment drawLines draws, in the same order.
    template <typename F>
    void forEachDrawnSegment(F f) const {
        for (int i = 1; i < m_numPoints; i++)
            if (m_penDown[i]) f(m_points[i - 1], m_points[i]);
        if (m_bClosed) f(m_points[m_numPoints - 1], m_points[0]);
    }

    // Copies the points out as floats in path order; returns their number.
    int getPoints(TilePoint* out) const;

    int getNumPoints() const { return m_numPoints; }
    double getHeading() const { return m_heading; }
    bool isClosed() const { return m_bClosed != 0; }
    const Point& getPoint(int i) const { return m_points[i]; }
    bool isPenDown(int i) const { return m_penDown[i] != 0; }

private:
    double m_heading;
    Point m_points[kMaxPoints];
    unsigned char m_penDown[kMaxPoints];
    int m_numPoints;
    unsigned char m_bClosed;
};

// A dovetail edge from a to b with sockets `depth` deep on the right of a->b;
// `steps` (>= 1) sockets, slant `angle` in whole degrees (90 gives a finger
// joint).  Null (no joint line) for steps below 1 or above 124 (the path
// would not fit) and for angles outside 1..179.  The caller deletes the path.
CTurtlePath* makeDoveTail(const double a[2], const double b[2], double depth, int steps, int angle);

// A closed regular n-gon with a->b as its first edge, lying to the left of
// a->b; null when n is outside 3..20.  The caller deletes the path.
CTurtlePath* makeRegularPolygonOnEdge(const double a[2], const double b[2], int n);
