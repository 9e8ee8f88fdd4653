/*
 * Checks plane geometry helpers on small figures whose answers can be worked out by hand:
 * projections, proximity and inside tests, intersections, line equations, angles, polygon measures
 * and polyline simplification. Most results come back through reference or array arguments, so
 * several tests fill these with an impossible value first to see whether a failed call leaves them
 * alone. The two unit squares at the top are shared constants, the same corners in opposite order.
 * Printed results are captured and compared as text, and a broken precondition is observed through
 * AssertionRecorder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TestSupport.h"

using testing_support::AssertionRecorder;

namespace {

const TilePoint kUnitSquareCcw[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const TilePoint kUnitSquareCw[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

}  // namespace

TEST(PlaneGeometry, ProjectionsOntoLinesAndSegments) {
    struct Case {
        TilePoint point, expected;
    };
    const TilePoint a = {0, 0}, b = {2, 0};
    // The projection is limited to the segment, so a point beyond either end gets that end and not
    // the foot on the extended line.
    const Case cases[] = {
        {{3, 5}, {2, 0}},   // beyond b
        {{-1, 1}, {0, 0}},  // before a
        {{1, 7}, {1, 0}},   // inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.h << ", " << c.point.v);
        TilePoint out = {-9, -9};
        projectPointOnSegment(c.point, a, b, out);
        EXPECT_FLOAT_EQ(out.h, c.expected.h);
        EXPECT_FLOAT_EQ(out.v, c.expected.v);
    }
    // A steep segment measures its parameter along y.
    TilePoint out;
    // The foot lies at (2.5 + 6) / 4.25 = 2 segment lengths from the start, so the result is held
    // at the far end, (0.5, 2).
    projectPointOnSegment(TilePoint{5, 3}, TilePoint{0, 0}, TilePoint{0.5f, 2}, out);
    EXPECT_FLOAT_EQ(out.h, 0.5f);
    EXPECT_FLOAT_EQ(out.v, 2);

    // The same point as in the first case, but a line has no ends, so the foot stays at x = 3.
    projectPointOnLine(TilePoint{3, 5}, a, b, out);
    EXPECT_FLOAT_EQ(out.h, 3);
    EXPECT_FLOAT_EQ(out.v, 0);

    // The target's length must not matter: 12 / 16 of (0, 4) is (0, 3).
    projectVector(TilePoint{2, 3}, TilePoint{0, 4}, out);
    EXPECT_FLOAT_EQ(out.h, 0);
    EXPECT_FLOAT_EQ(out.v, 3);

    EXPECT_FLOAT_EQ(distanceToLine(TilePoint{5, -3}, TilePoint{0, 1}, TilePoint{1, 1}), 4);
    EXPECT_FLOAT_EQ(getDistance(TilePoint{1, 1}, TilePoint{4, 5}), 5);
    EXPECT_FLOAT_EQ(distanceBetweenPoints(TilePoint{1, 1}, TilePoint{4, 5}), 5);
}

TEST(PlaneGeometry, ProximityTests) {
    const TilePoint origin = {0, 0};
    // Each point is measured in two ways with the same tolerance. The square test looks at x and y
    // separately and excludes its border, while the circle test includes it, so each can accept a
    // point that the other rejects.
    struct Case {
        TilePoint q;
        bool nearPoint;    // square test, strict
        bool withinRadius; // circle test, boundary included
    };
    const Case cases[] = {
        {{0.09f, 0.09f}, true, false},  // distance 0.127
        {{0.1f, 0}, false, true},       // exactly at the tolerance
        {{0.05f, -0.05f}, true, true},
        {{0.2f, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q.h << ", " << c.q.v);
        EXPECT_EQ(isPointNearPoint(origin, c.q, 0.1f), c.nearPoint);
        EXPECT_EQ(isPointWithinRadius(origin, c.q, 0.1f), c.withinRadius);
    }

    // Exactly at the tolerance from the line is not near it.
    const TilePoint a = {0, 0}, b = {1, 0};
    // The value 0.25 is exact in binary, so this really tests equality with the tolerance and not
    // a rounding accident.
    EXPECT_FALSE(isPointNearLine(TilePoint{0.5f, 0.25f}, a, b, 0.25f));
    EXPECT_TRUE(isPointNearLine(TilePoint{0.5f, 0.2499f}, a, b, 0.25f));
    EXPECT_TRUE(isPointNearLine(TilePoint{7, 0.1f}, a, b, 0.25f));
    // Seven units along is still near the line but far from the segment. The next point is 0.2
    // past the end and 0.1 aside, about 0.224 from b, which is within the tolerance.
    EXPECT_FALSE(isPointNearSegment(TilePoint{7, 0.1f}, a, b, 0.25f));
    EXPECT_TRUE(isPointNearSegment(TilePoint{1.2f, 0.1f}, a, b, 0.25f));
    // A segment of zero length is near nothing.
    EXPECT_FALSE(isPointNearLine(TilePoint{0, 0}, a, a, 0.25f));

    // Segment i runs from point i to the next one, so 3 is the closing side from (0, 1) back to
    // (0, 0). The answer is -1 if nothing is near.
    EXPECT_EQ(findSegmentNear(kUnitSquareCcw, 4, TilePoint{0.02f, 0.5f}, 0.05f), 3);
    EXPECT_EQ(findSegmentNear(kUnitSquareCcw, 4, TilePoint{1.02f, 0.5f}, 0.05f), 1);
    EXPECT_EQ(findSegmentNear(kUnitSquareCcw, 4, TilePoint{0.5f, 0.5f}, 0.05f), -1);
    EXPECT_EQ(findPointNear(TilePoint{0.98f, 1.01f}, kUnitSquareCcw, 4, 0.05f), 2);
    EXPECT_EQ(findPointNear(TilePoint{0.5f, 0.5f}, kUnitSquareCcw, 4, 0.05f), -1);
}

TEST(PlaneGeometry, InsideTests) {
    struct Case {
        TilePoint p;
        bool evenOdd;
        bool convex;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, true, true},
        {{1.5f, 0.5f}, false, false},
        {{0, 0.5f}, false, false},  // on an edge
        {{0.5f, -0.5f}, false, false},
        {{0.25f, 0.75f}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.h << ", " << c.p.v);
        EXPECT_EQ(pointInPolygon(c.p, kUnitSquareCcw, 4), c.evenOdd);
        EXPECT_EQ(isInsideConvexPolygon(c.p, kUnitSquareCcw, 4), c.convex);
        // The same points are tried against the clockwise square, because the convex test must not
        // depend on the winding. A point on an edge counts as outside.
        EXPECT_EQ(isInsideConvexPolygon(c.p, kUnitSquareCw, 4), c.convex);
    }

    // The recorder has to exist before the call, so that it can note the failed precondition. The
    // function is still expected to return false for two points.
    AssertionRecorder rec;
    EXPECT_FALSE(isInsideConvexPolygon(TilePoint{0, 0}, kUnitSquareCcw, 2));
    EXPECT_TRUE(rec.sawExpression("nPts >= 3"));
    EXPECT_EQ(rec.failures()[0].source, "PlaneGeometry.cpp");
}

// A ray level with a vertex touches two edges there; the vertex must count
// once, or points level with a corner come out on the wrong side.
TEST(PlaneGeometry, EvenOddTestCountsARayThroughAVertexOnce) {
    const TilePoint diamond[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
    struct Case {
        TilePoint p;
        bool inside;
    };
    // From (0.2, 0.5) a ray to the right meets the outline only at (1, 0.5), where two edges join.
    // Counting both would give an even number and put the point outside.
    const Case cases[] = {
        {{0.2f, 0.5f}, true},   // the ray passes through the vertex (1, 0.5)
        {{0.5f, 0.5f}, true},
        {{0.9f, 0.2f}, false},
        {{0.5f, 0.25f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.h << ", " << c.p.v);
        EXPECT_EQ(pointInPolygon(c.p, diamond, 4), c.inside);
    }
    // A notch whose tip lies level with the point: the ray grazes the tip.
    const TilePoint notched[5] = {{0, 0}, {2, 0}, {2, 2}, {1.5f, 1}, {0, 2}};
    // Both edges at the tip (1.5, 1) go upward, so the tip adds an even number of crossings and
    // the side at x = 2 makes the total odd. The second point sits in the notch itself, above the
    // tip.
    EXPECT_TRUE(pointInPolygon(TilePoint{0.5f, 1}, notched, 5));
    EXPECT_FALSE(pointInPolygon(TilePoint{1.5f, 1.5f}, notched, 5));
}

TEST(PlaneGeometry, SegmentIntersections) {
    struct Case {
        const char* name;
        TilePoint a1, a2, b1, b2;
        bool crosses;
        TilePoint at;
    };
    // Lines that coincide have no single crossing, so the collinear overlap answers false although
    // the segments share points. Touching at an end point does count.
    const Case cases[] = {
        {"cross", {0, 0}, {1, 1}, {0, 1}, {1, 0}, true, {0.5f, 0.5f}},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {}},
        {"collinear overlap", {0, 0}, {1, 0}, {0.5f, 0}, {2, 0}, false, {}},
        {"meet at an end point", {0, 0}, {1, 0}, {1, 0}, {1, 1}, true, {1, 0}},
        {"miss", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No crossing in the table has a coordinate of -7, so a value still at -7 was not written.
        TilePoint out = {-7, -7};
        EXPECT_EQ(segmentIntersection(c.a1, c.a2, c.b1, c.b2, out), c.crosses);
        float x = -7, y = -7;
        // The second output is passed as null, which has to be accepted when only x is wanted.
        EXPECT_EQ(segmentIntersectionXY(c.a1.h, c.a1.v, c.a2.h, c.a2.v, c.b1.h, c.b1.v, c.b2.h,
                                        c.b2.v, &x, nullptr),
                  c.crosses);
        if (c.crosses) {
            EXPECT_FLOAT_EQ(out.h, c.at.h);
            EXPECT_FLOAT_EQ(out.v, c.at.v);
            EXPECT_FLOAT_EQ(x, c.at.h);
        } else {
            EXPECT_EQ(out.h, -7);  // untouched
            EXPECT_EQ(out.v, -7);
            EXPECT_EQ(x, -7);
        }
        EXPECT_EQ(y, -7);  // absent output never written
    }

    float x = 0, y = 0;
    // The first four numbers are the segment's ends, the next four are two points of the line.
    // Only the segment is bounded.
    EXPECT_TRUE(intersectSegmentWithLine(0, 0, 2, 0, 1, -1, 1, 5, x, y));
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 0);
    // Beyond the segment: false, but the crossing is still given.
    EXPECT_FALSE(intersectSegmentWithLine(0, 0, 2, 0, 3, -1, 3, 5, x, y));
    EXPECT_FLOAT_EQ(x, 3);
    // For a parallel line the outputs stay as they were, unlike the miss above. False alone
    // therefore does not tell a caller whether x and y hold a crossing.
    x = y = -7;
    EXPECT_FALSE(intersectSegmentWithLine(0, 0, 2, 0, 0, 1, 1, 1, x, y));
    EXPECT_EQ(x, -7);
}

TEST(PlaneGeometry, LinesInCoefficientForm) {
    float a, b, c;
    // The form is a x + b y = c, so both defining points must satisfy it. The scale of the
    // coefficients is left open.
    lineCoefficients(TilePoint{1, 2}, TilePoint{3, 6}, a, b, c);
    EXPECT_FLOAT_EQ(a * 1 + b * 2, c);
    EXPECT_FLOAT_EQ(a * 3 + b * 6, c);

    TilePoint out;
    lineIntersection(TilePoint{0, 0}, TilePoint{1, 1}, TilePoint{0, 2}, TilePoint{2, 0}, out);
    EXPECT_FLOAT_EQ(out.h, 1);
    EXPECT_FLOAT_EQ(out.v, 1);
    // Parallel lines are reported by -100000 in both coordinates, as the function returns no
    // status here.
    lineIntersection(TilePoint{0, 0}, TilePoint{1, 1}, TilePoint{0, 1}, TilePoint{1, 2}, out);
    EXPECT_EQ(out.h, -100000);
    EXPECT_EQ(out.v, -100000);

    // x + y = 3, x - y = 1 -> (2, 1); a determinant of 0.0005 is parallel
    // for the coarse solver only.
    intersectLines(1, 1, 1, -1, 3, 1, out);
    EXPECT_FLOAT_EQ(out.h, 2);
    EXPECT_FLOAT_EQ(out.v, 1);
    solveLinearPair(1, 1, 1, -1, 3, 1, out);
    EXPECT_FLOAT_EQ(out.h, 2);
    // The coarse solver marks failure with -1000, not -100000, so the two markers must not be
    // mixed up by callers.
    solveLinearPair(1, 1, 1, 1.0005f, 3, 1, out);
    EXPECT_EQ(out.h, -1000);
    EXPECT_EQ(out.v, -1000);
    // Solving by hand, 0.0005 y = -2 gives y = -4000 and x = 4003: far away, but a real crossing
    // and not the marker.
    intersectLines(1, 1, 1, 1.0005f, 3, 1, out);
    EXPECT_NE(out.h, -100000);

    struct DirCase {
        float dx, dy;
        float A, B;  // expected normal form, up to C
    };
    // An upright line is scaled to A = 1 and B = 0, since B cannot be made 1 there. Other
    // directions are scaled to B = 1, which makes A the negative slope: direction (1, 2) gives A =
    // -2.
    const DirCase dirs[] = {{0, 1, 1, 0}, {1, 0, 0, 1}, {1, 2, -2, 1}};
    const TilePoint p = {0.5f, -1};
    for (const DirCase& d : dirs) {
        SCOPED_TRACE(testing::Message() << d.dx << ", " << d.dy);
        float A, B, C;
        // The call takes dy before dx, the reverse of the order in DirCase.
        lineThroughPoint(d.dy, d.dx, p, A, B, C);
        EXPECT_FLOAT_EQ(A, d.A);
        EXPECT_FLOAT_EQ(B, d.B);
        EXPECT_FLOAT_EQ(A * p.h + B * p.v, C);
        EXPECT_NEAR(A * (p.h + d.dx) + B * (p.v + d.dy), C, 1e-6);
    }

    // A level, an upright and a slanted pair, so bisectors that are upright, level and slanted all
    // occur.
    const TilePoint pairs[][2] = {{{0, 0}, {2, 0}}, {{1, 1}, {1, 3}}, {{0, 0}, {2, 4}}};
    for (const auto& pq : pairs) {
        float A, B, C;
        TilePoint mid;
        // The midpoint must lie on the bisector, and its normal (A, B) must point along the pair.
        // For (0, 0) and (2, 4) that means mid = (1, 2) and B = 2 A.
        perpendicularBisector(pq[0], pq[1], A, B, C, mid);
        EXPECT_FLOAT_EQ(mid.h, (pq[0].h + pq[1].h) / 2);
        EXPECT_FLOAT_EQ(mid.v, (pq[0].v + pq[1].v) / 2);
        EXPECT_FLOAT_EQ(A * mid.h + B * mid.v, C);
        // Perpendicular to pq.
        EXPECT_FLOAT_EQ(B * (pq[1].h - pq[0].h) - A * (pq[1].v - pq[0].v), 0);
    }
}

TEST(PlaneGeometry, DirectionAndCollinearityTests) {
    // Opposite directions count as parallel: the cross product 1 * -4 - 2 * -2 is 0.
    EXPECT_TRUE(areVectorsParallel(TilePoint{1, 2}, TilePoint{-2, -4}));
    EXPECT_FALSE(areVectorsParallel(TilePoint{1, 2}, TilePoint{2, 3}));
    EXPECT_TRUE(areNearlyCollinear(TilePoint{0.5f, 0.04f}, TilePoint{0, 0}, TilePoint{1, 0}));
    EXPECT_FALSE(areNearlyCollinear(TilePoint{0.5f, 0.06f}, TilePoint{0, 0}, TilePoint{1, 0}));
    EXPECT_TRUE(areCollinearBySlope(0, 0, 1, 2, 3, 6));
    // An upright line has no finite slope, so equal x values need to be recognised separately.
    EXPECT_TRUE(areCollinearBySlope(1, 0, 1, 2, 1, 5));  // vertical
    EXPECT_FALSE(areCollinearBySlope(0, 0, 1, 2, 3, 7));
}

TEST(PlaneGeometry, Angles) {
    const TilePoint o = {0, 0};
    // The middle argument is the vertex. The sign is positive when the turn from the first arm to
    // the second is anticlockwise, and angleBetween drops it.
    EXPECT_FLOAT_EQ(signedAngleBetween(TilePoint{1, 0}, o, TilePoint{0, 1}), 90);
    EXPECT_FLOAT_EQ(signedAngleBetween(TilePoint{0, 1}, o, TilePoint{1, 0}), -90);
    EXPECT_FLOAT_EQ(angleBetween(TilePoint{0, 1}, o, TilePoint{1, 0}), 90);
    EXPECT_NEAR(angleBetween(TilePoint{1, 0}, o, TilePoint{-1, 1}), 135, 1e-4);
    // Going from the first point to the second is straight down here, yet the answer is 90 and not
    // -90, so the sign is lost.
    EXPECT_NEAR(angleFromHorizontal(TilePoint{1, 1}, TilePoint{1, 0}), 90, 1e-4);
    EXPECT_NEAR(angleFromHorizontal(TilePoint{1, 1}, TilePoint{0, 1}), 180, 1e-4);
}

TEST(PlaneGeometry, PolygonMeasures) {
    // The area is signed: positive for anticlockwise corners, negative for clockwise ones.
    EXPECT_DOUBLE_EQ(polygonArea(kUnitSquareCcw, 4), 1);
    EXPECT_DOUBLE_EQ(polygonArea(kUnitSquareCw, 4), -1);
    TilePoint c;
    polygonCentroid(kUnitSquareCcw, 4, c);
    EXPECT_FLOAT_EQ(c.h, 0.5f);
    EXPECT_FLOAT_EQ(c.v, 0.5f);
    // The centroid must not take on the sign of the area, so the reversed square gives the same
    // point.
    polygonCentroid(kUnitSquareCw, 4, c);
    EXPECT_FLOAT_EQ(c.h, 0.5f);
    const TilePoint triangle[3] = {{0, 0}, {3, 0}, {0, 3}};
    polygonCentroid(triangle, 3, c);
    EXPECT_FLOAT_EQ(c.h, 1);
    EXPECT_FLOAT_EQ(c.v, 1);

    float box[4];
    const TilePoint scattered[3] = {{2, -1}, {-3, 4}, {0.5f, 7}};
    // The box is filled in the order least x, least y, greatest x, greatest y, and the extremes
    // come from different points.
    polygonBounds(scattered, 3, box);
    EXPECT_FLOAT_EQ(box[0], -3);
    EXPECT_FLOAT_EQ(box[1], -1);
    EXPECT_FLOAT_EQ(box[2], 2);
    EXPECT_FLOAT_EQ(box[3], 7);

    TilePoint moved[2] = {{0, 0}, {1, 2}};
    EXPECT_EQ(translatePoints(moved, 2, 0.1f, 0.2f), 2);
    EXPECT_FLOAT_EQ(moved[1].h, 1.1f);
    EXPECT_FLOAT_EQ(moved[1].v, 2.2f);

    testing::internal::CaptureStdout();
    printCornerAngles(kUnitSquareCcw, 4);
    // Length i belongs to the edge that arrives at point i. Length 0 is therefore the closing edge
    // from (0, 3), and the slanted edge of 4.24 appears under 2.
    printEdgeLengths(triangle, 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " 0 = 90.00\n 1 = 90.00\n 2 = 90.00\n 3 = 90.00\n"
              " 0 = 3.00\n 1 = 3.00\n 2 = 4.24\n");
}

TEST(PlaneGeometry, PolylineSimplification) {
    struct Case {
        const char* name;
        std::vector<TilePoint> in;
        float tolerance;
        std::vector<TilePoint> out;
    };
    // In the last case (1, 0.002) is within the tolerance of the chord from first to last. It
    // survives because (2, 1) is farthest and splits the line, and from the chord (0, 0) to (2, 1)
    // it is about 0.445 away. A closed loop has a chord of no length and shrinks to its two equal
    // ends.
    const Case cases[] = {
        {"nearly straight", {{0, 0}, {1, 0.001f}, {2, 0}}, 0.005f, {{0, 0}, {2, 0}}},
        {"bent", {{0, 0}, {1, 0.5f}, {2, 0}}, 0.005f, {{0, 0}, {1, 0.5f}, {2, 0}}},
        {"single point written twice", {{3, 4}}, 0.005f, {{3, 4}, {3, 4}}},
        {"closed loop (first equals last)",
         {{0, 0}, {1, 0}, {1, 1}, {0, 0}},
         0.005f,
         {{0, 0}, {0, 0}}},
        {"keeps the farthest point and recurses",
         {{0, 0}, {1, 0.002f}, {2, 1}, {3, 0.001f}, {4, 0}},
         0.005f,
         {{0, 0}, {1, 0.002f}, {2, 1}, {3, 0.001f}, {4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The output can be longer than the input: a single point is written as both start and
        // end, so the buffer has spare room.
        std::vector<TilePoint> out(c.in.size() + 2, TilePoint{-9, -9});
        const int n = simplifyPolyline(c.in.data(), static_cast<int>(c.in.size()), c.tolerance,
                                       out.data());
        // The loop below indexes the expected list up to n, so a wrong count has to stop the test
        // here.
        ASSERT_EQ(n, static_cast<int>(c.out.size()));
        for (int i = 0; i < n; i++) {
            EXPECT_FLOAT_EQ(out[i].h, c.out[i].h) << i;
            EXPECT_FLOAT_EQ(out[i].v, c.out[i].v) << i;
        }
    }
}

// A long zigzag keeps every corner; no half of the work may overflow a
// fixed buffer, however long the line.
TEST(PlaneGeometry, SimplificationOfALongPolylineKeepsAllCorners) {
    const int count = 401;
    std::vector<TilePoint> zigzag(count);
    // The heights alternate between 0 and 0.1 with a tolerance of only 0.003, so no corner can be
    // dropped.
    for (int i = 0; i < count; i++) zigzag[i] = TilePoint{i * 0.01f, (i % 2) * 0.1f};
    // There is room for exactly count points. A split point written by both halves would show as a
    // count that is too high.
    std::vector<TilePoint> out(count);
    EXPECT_EQ(simplifyPolyline(zigzag.data(), count, 0.003f, out.data()), count);
    // As nothing is dropped, output i must be input i, which is checked in the middle and at the
    // end.
    EXPECT_FLOAT_EQ(out[200].h, zigzag[200].h);
    EXPECT_FLOAT_EQ(out[count - 1].h, zigzag[count - 1].h);
}
