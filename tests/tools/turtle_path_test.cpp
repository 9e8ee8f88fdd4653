/*
 * Checks CTurtlePath, which records points as a turtle steps, each with a pen flag, and the two
 * builders that return a finished path, makeDoveTail and makeRegularPolygonOnEdge. A path is
 * started with initTurtle, then grown by turn, forward and forwardDraw, and read back through
 * getPoint or getPoints. Nothing here needs a window: drawnSegments counts what would be drawn,
 * and segmentHeading works out directions from the stored points. The builders hand over
 * ownership, so their results go straight into a unique_ptr, and they return null for arguments
 * they refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/CTurtlePath.h"

namespace {

// Takes the direction from the stored points i and i + 1, not from the path's own heading. Point i
// + 1 must exist. atan2 answers between -180 and 180, so downward directions come out negative.
double segmentHeading(const CTurtlePath& path, int i) {
    const CTurtlePath::Point& a = path.getPoint(i);
    const CTurtlePath::Point& b = path.getPoint(i + 1);
    return std::atan2(b.y - a.y, b.x - a.x) * 180.0 / M_PI;
}

// Counts the callbacks of forEachDrawnSegment. Segments walked with the pen up are left out, and
// the closing segment of a closed path is counted.
int drawnSegments(const CTurtlePath& path) {
    int n = 0;
    path.forEachDrawnSegment([&n](const CTurtlePath::Point&, const CTurtlePath::Point&) { n++; });
    return n;
}

}  // namespace

// A turn adds to the heading and wraps the sum into 0 up to, but not including, 360: 10 - 30 = -20
// becomes 340, and 350 + 10 becomes 0.
TEST(TurtlePath, TurnKeepsTheHeadingInRange) {
    struct Case {
        double start, turn, expected;
    };
    // 725 needs two full turns taken off, and -720 must give 0, not 360. The last sum, 1000000090,
    // fits a double exactly and wraps to 10.
    const Case cases[] = {{10, -30, 340}, {0, 725, 5}, {350, 10, 0}, {0, -720, 0}, {90, 1e9, std::fmod(90 + 1e9, 360.0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.turn);
        CTurtlePath path;
        path.initTurtle(0, 0, c.start);
        path.turn(c.turn);
        EXPECT_DOUBLE_EQ(path.getHeading(), c.expected);
    }
    CTurtlePath path;
    path.initTurtle(0, 0, -400);  // initTurtle takes the heading as given
    EXPECT_DOUBLE_EQ(path.getHeading(), -400);
}

TEST(TurtlePath, StepsPenFlagsAndCapacity) {
    auto path = std::make_unique<CTurtlePath>();
    // Heading 90 points along +y, so steps of 0.5 and 0.25 take y from 2 to 2.75 while x stays at
    // 1, but for rounding.
    path->initTurtle(1, 2, 90);
    path->forward(0.5);
    path->forwardDraw(0.25);
    EXPECT_EQ(path->getNumPoints(), 3);
    // The pen flag belongs to the point where a step ends: point 1 was reached with the pen up,
    // point 2 with it down, which leaves one drawn segment.
    EXPECT_FALSE(path->isPenDown(1));
    EXPECT_TRUE(path->isPenDown(2));
    EXPECT_NEAR(path->getPoint(2).x, 1, 1e-12);
    EXPECT_NEAR(path->getPoint(2).y, 2.75, 1e-12);
    EXPECT_EQ(drawnSegments(*path), 1);

    // Together with the three points already there this overruns the capacity. Steps beyond it are
    // dropped without an error and the count stays at kMaxPoints.
    for (int i = 0; i < 600; i++) path->forwardDraw(0.001);
    EXPECT_EQ(path->getNumPoints(), CTurtlePath::kMaxPoints);
    // A copy, not a reference: if a later step overwrote the last point, a reference would change
    // with it and the comparison below would prove nothing.
    const CTurtlePath::Point last = path->getPoint(CTurtlePath::kMaxPoints - 1);
    path->forward(5);
    path->forwardDraw(5);
    EXPECT_EQ(path->getNumPoints(), CTurtlePath::kMaxPoints);
    EXPECT_EQ(path->getPoint(CTurtlePath::kMaxPoints - 1).y, last.y);

    // getPoints is given no buffer size, so the buffer must hold as many points as the path has.
    // The coordinates are narrowed to float, x to h and y to v.
    std::vector<TilePoint> out(CTurtlePath::kMaxPoints);
    EXPECT_EQ(path->getPoints(out.data()), CTurtlePath::kMaxPoints);
    EXPECT_FLOAT_EQ(out[2].v, 2.75f);
}

TEST(TurtlePath, OnePointPathDrawsNothing) {
    CTurtlePath path;
    path.initTurtle(0.3, 0.4, 0);
    EXPECT_EQ(drawnSegments(path), 0);
    path.setClosed(true);  // closing a single point still draws one (empty) pair
    EXPECT_EQ(drawnSegments(path), 1);
}

// A joint has its start point, four corners for each step and its end point: 4 steps give 18
// points and 17 drawn segments.
TEST(TurtlePath, DoveTailShape) {
    struct Case {
        const char* name;
        int steps, angle;
        bool endsAtB;
    };
    const Case cases[] = {
        {"dovetail 80", 4, 80, true},
        {"finger joint 90", 3, 90, true},
        {"single step", 1, 85, true},
        {"leaning forward 100", 2, 100, false},
    };
    const double a[2] = {0, 0}, b[2] = {1, 0};
    const double depth = 0.05;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTurtlePath> path(makeDoveTail(a, b, depth, c.steps, c.angle));
        ASSERT_NE(path, nullptr);
        const int n = path->getNumPoints();
        EXPECT_EQ(n, 4 * c.steps + 2);
        EXPECT_EQ(drawnSegments(*path), n - 1);  // every step drawn, not closed
        // Both start at 0, the height of the line a->b, so a joint built on the wrong side would
        // leave lowest at 0 and fail.
        double lowest = 0, highest = 0;
        for (int i = 0; i < n; i++) {
            lowest = std::fmin(lowest, path->getPoint(i).y);
            highest = std::fmax(highest, path->getPoint(i).y);
        }
        // Sockets on the right of a->b, depth deep; above 90 degrees the
        // slants keep the length of the depth and lean, so they reach less.
        const double reach = c.angle > 90 ? depth * std::sin(c.angle * M_PI / 180) : depth;
        // At 100 degrees the reach is 0.05 * sin(100) = 0.0492; at 90 and below it is the full
        // 0.05.
        EXPECT_NEAR(lowest, -reach, 1e-7);
        EXPECT_NEAR(highest, 0, 1e-9);
        const CTurtlePath::Point& end = path->getPoint(n - 1);
        EXPECT_NEAR(end.y, 0, 1e-9);
        if (c.endsAtB) {
            EXPECT_NEAR(end.x, 1, 1e-6);
        } else {
            EXPECT_GT(end.x, 1.01);
        }
    }
    std::unique_ptr<CTurtlePath> path(makeDoveTail(a, b, depth, 4, 80));
    EXPECT_EQ(path->getNumPoints(), 18);
    // At 80 degrees each socket is narrower at its mouth than at its bottom.
    const double mouth = path->getPoint(4).x - path->getPoint(1).x;
    // Point 0 is the start, points 1 and 4 are the corners at the mouth of the first socket, and
    // points 2 and 3 those at its bottom.
    const double bottom = path->getPoint(3).x - path->getPoint(2).x;
    EXPECT_LT(mouth, bottom);
}

TEST(TurtlePath, DoveTailRefusesStepsAndAnglesThatMakeNoJoint) {
    const double a[2] = {0, 0}, b[2] = {1, 0};
    struct Case {
        int steps;
        int angle;
        bool made;
    };
    // 124 steps make 498 points and are accepted; 125 would make 502 and are refused. The angle
    // must lie strictly between 0 and 180, so 1 and 179 are the outermost whole degrees that work.
    const Case cases[] = {{0, 80, false},  {-3, 80, false}, {1, 80, true},   {124, 80, true},
                          {125, 80, false}, {4, 0, false},   {4, 1, true},    {4, 179, true},
                          {4, 180, false},  {4, -90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.steps << " steps at " << c.angle);
        std::unique_ptr<CTurtlePath> path(makeDoveTail(a, b, 0.01, c.steps, c.angle));
        EXPECT_EQ(path != nullptr, c.made);
        if (path) {
            EXPECT_EQ(path->getNumPoints(), 4 * c.steps + 2);
        }
    }
    // The longest joint still reaches b.
    std::unique_ptr<CTurtlePath> longest(makeDoveTail(a, b, 0.001, 124, 90));
    ASSERT_NE(longest, nullptr);
    const CTurtlePath::Point& end = longest->getPoint(longest->getNumPoints() - 1);
    EXPECT_NEAR(end.x, 1, 1e-6);
    EXPECT_NEAR(end.y, 0, 1e-9);
}

TEST(TurtlePath, DoveTailStartHeadingIsAWholeDegree) {
    struct Case {
        double degrees;
        double expectedHeading;
    };
    const Case cases[] = {{90, 90}, {44.96, 45}, {44.9, 44}, {-44.96, -45}, {-30, -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const double r = c.degrees * M_PI / 180;
        const double a[2] = {0, 0}, b[2] = {std::cos(r), std::sin(r)};
        std::unique_ptr<CTurtlePath> path(makeDoveTail(a, b, 0.05, 1, 80));
        EXPECT_NEAR(segmentHeading(*path, 0), c.expectedHeading, 1e-9);
    }
}

// The first side runs from a to b and the polygon lies to its left. Only 3 to 20 sides are
// accepted.
TEST(TurtlePath, RegularPolygonOnEdge) {
    const double a[2] = {0, 0}, b[2] = {1, 0};
    EXPECT_EQ(makeRegularPolygonOnEdge(a, b, 2), nullptr);
    EXPECT_EQ(makeRegularPolygonOnEdge(a, b, 21), nullptr);

    std::unique_ptr<CTurtlePath> square(makeRegularPolygonOnEdge(a, b, 4));
    ASSERT_NE(square, nullptr);
    TilePoint pts[CTurtlePath::kMaxPoints];
    ASSERT_EQ(square->getPoints(pts), 4);
    const TilePoint expected[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(pts[i].h, expected[i].h, 1e-6) << i;
        EXPECT_NEAR(pts[i].v, expected[i].v, 1e-6) << i;
    }
    // The fourth side is not stored as a point. It is drawn because the path is closed, hence 4
    // points and 4 segments.
    EXPECT_TRUE(square->isClosed());
    EXPECT_EQ(drawnSegments(*square), 4);

    for (int n = 3; n <= 20; n++) {
        SCOPED_TRACE(n);
        // q - p is (0.3, 0.4), so the given edge, and with it each side, has length 0.5.
        const double p[2] = {0.2, 0.3}, q[2] = {0.5, 0.7};
        std::unique_ptr<CTurtlePath> poly(makeRegularPolygonOnEdge(p, q, n));
        ASSERT_NE(poly, nullptr);
        ASSERT_EQ(poly->getNumPoints(), n);
        for (int i = 0; i < n; i++) {
            const CTurtlePath::Point& u = poly->getPoint(i);
            // The modulo pairs the last vertex with vertex 0, which checks the closing side too.
            const CTurtlePath::Point& v = poly->getPoint((i + 1) % n);
            EXPECT_NEAR(std::hypot(v.x - u.x, v.y - u.y), 0.5, 1e-9) << "side " << i;
            // Every vertex after the first edge lies to the left of p->q.
            if (i >= 2) {
                // This cross product is positive to the left of p->q. Vertices 0 and 1 lie on the
                // line and would give 0, so they are skipped.
                EXPECT_GT((q[0] - p[0]) * (u.y - p[1]) - (q[1] - p[1]) * (u.x - p[0]), 0);
            }
        }
    }
}
