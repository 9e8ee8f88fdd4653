// Constrained Delaunay triangulation of polygons and the triangulated fill
// built on it; no window needed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "draw/CDT.h"
#include "draw/CTileTriangulation.h"

namespace {

// The shoelace sum, positive for counter-clockwise points. The unit square gives (0 + 1 + 1 + 0) /
// 2 = 1, and the same points in reverse give -1. The products are taken in double to limit
// rounding on long outlines.
double signedArea(const std::vector<TilePoint>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); i++) {
        const TilePoint& q = p[i];
        const TilePoint& r = p[(i + 1) % p.size()];
        a += (double)q.h * r.v - (double)r.h * q.v;
    }
    return a / 2;
}

// Counts the sides crossed by a ray towards greater h; an odd count means inside. The first
// condition also rules out level sides, so the division never has a zero divisor.
bool insidePolygon(const std::vector<TilePoint>& p, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].v > y) != (p[j].v > y) &&
            x < (p[j].h - p[i].h) * (y - p[i].v) / (p[j].v - p[i].v) + p[i].h)
            in = !in;
    }
    return in;
}

// Checks that the triangles tile the polygon: n - 2 of them, each with
// positive area and its centroid inside, the areas adding up to the
// polygon's area.
void expectCoversPolygon(const std::vector<TilePoint>& poly) {
    // Needs at least four points, because an outline of three yields no triangles and would fail
    // the count.
    CTileTriangulation t(poly.data(), (int)poly.size());
    ASSERT_EQ(t.getNumberOfTriangles(), (int)poly.size() - 2);
    double total = 0;
    for (int i = 0; i < t.getNumberOfTriangles(); i++) {
        TilePoint a = t.getTriangleCorner(i, 0), b = t.getTriangleCorner(i, 1),
                  c = t.getTriangleCorner(i, 2);
        // Half the cross product of two sides. It must be positive whichever way the outline was
        // wound, so the triangles come out counter-clockwise for both windings.
        const double area = ((double)(b.h - a.h) * (c.v - a.v) - (double)(c.h - a.h) * (b.v - a.v)) / 2;
        EXPECT_GT(area, 0) << "triangle " << i << " is not counter-clockwise";
        EXPECT_TRUE(insidePolygon(poly, (a.h + b.h + c.h) / 3.0, (a.v + b.v + c.v) / 3.0))
            << "triangle " << i << " lies outside";
        total += area;
    }
    // The absolute value lets clockwise outlines through, and the tolerance scales with the area.
    // With every centroid inside, a matching sum leaves little room for gaps or overlaps.
    EXPECT_NEAR(total, std::fabs(signedArea(poly)), 1e-4 * std::fabs(signedArea(poly)));
}

// n counts all points, tips and notches together, so star(40, ...) has 20 tips. n should be even;
// with an odd n the last and the first point would both lie on the outer radius.
std::vector<TilePoint> star(int n, float inner, float outer) {
    std::vector<TilePoint> p;
    for (int i = 0; i < n; i++) {
        const double a = 2 * M_PI * i / n;
        const float r = (i % 2) ? inner : outer;
        p.push_back(TilePoint{(float)(0.5 + r * std::cos(a)), (float)(0.5 + r * std::sin(a))});
    }
    return p;
}

}  // namespace

TEST(TileTriangulation, SquareGivesTwoTriangles) {
    const TilePoint square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    CTileTriangulation t(square, 4);
    EXPECT_EQ(t.getNumberOfPoints(), 4);
    EXPECT_EQ(t.getNumberOfTriangles(), 2);
    expectCoversPolygon(std::vector<TilePoint>(square, square + 4));
}

TEST(TileTriangulation, TriangleIsKeptAsAPolygon) {
    const TilePoint triangle[3] = {{0, 0}, {1, 0}, {0, 1}};
    CTileTriangulation t(triangle, 3);
    EXPECT_EQ(t.getNumberOfPoints(), 3);
    EXPECT_EQ(t.getNumberOfTriangles(), 0);
    // Degenerate input below four points is not triangulated, so not refused.
    const TilePoint repeated[3] = {{0, 0}, {0, 0}, {0, 0}};
    EXPECT_NO_THROW(CTileTriangulation(repeated, 3));
}

TEST(TileTriangulation, PointsAreTakenInReverseOrder) {
    const TilePoint p[5] = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1.5f}, {0, 1}};
    CTileTriangulation t(p, 5);
    for (int i = 0; i < 5; i++) {
        // Point 0 of the triangulation is p[4] and point 4 is p[0], so an index into the caller's
        // array has to be turned round as 4 - i.
        EXPECT_EQ(t.getPoint(i).h, p[4 - i].h);
        EXPECT_EQ(t.getPoint(i).v, p[4 - i].v);
    }
}

TEST(TileTriangulation, ConcaveOutlinesAreCoveredExactly) {
    // An L shape, a comb and a many-pointed star, in both windings.
    std::vector<std::vector<TilePoint>> shapes = {
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
        {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
        star(40, 0.1f, 0.45f),
    };
    for (auto shape : shapes) {
        expectCoversPolygon(shape);
        std::vector<TilePoint> reversed(shape.rbegin(), shape.rend());
        expectCoversPolygon(reversed);
    }
}

TEST(TileTriangulation, PointsAlongAStraightSideAreAccepted) {
    // A tile edge drawn straight still carries its inner points.
    std::vector<TilePoint> square;
    // Each run starts on a corner and stops one step before the next, so the 40 points contain no
    // repeats, which would be refused. 38 triangles are expected, none of them flat.
    for (int i = 0; i < 10; i++) square.push_back(TilePoint{i / 10.0f, 0});
    for (int i = 0; i < 10; i++) square.push_back(TilePoint{1, i / 10.0f});
    for (int i = 0; i < 10; i++) square.push_back(TilePoint{1 - i / 10.0f, 1});
    for (int i = 0; i < 10; i++) square.push_back(TilePoint{0, 1 - i / 10.0f});
    expectCoversPolygon(square);
}

TEST(TileTriangulation, WholeDisplayOutlineOf4200Points) {
    expectCoversPolygon(star(4200, 0.3f, 0.4f));
}

TEST(TileTriangulation, RefusesWhatTheTriangulatorCannotTake) {
    struct Case {
        const char* name;
        std::vector<TilePoint> points;
    };
    const float nan = std::nanf("");
    // Every case has at least four points, since shorter input is not triangulated and so would
    // not be refused. In the fourth case (1, 0) lies on the side from (0, 0) to (2, 0).
    const std::vector<Case> cases = {
        {"repeated point", {{0, 0}, {1, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"repeated neighbour", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"crossing sides (bow tie)", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"point on another side", {{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}}},
        {"side doubling back", {{0, 0}, {2, 0}, {1, 0}, {1, 1}}},
        {"all points on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"non-finite point", {{0, 0}, {1, 0}, {nan, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        // A try block instead of EXPECT_THROW, so that the message can be checked and a wrongly
        // accepted outline can report its triangle count.
        try {
            CTileTriangulation t(c.points.data(), (int)c.points.size());
            ADD_FAILURE() << c.name << ": accepted with " << t.getNumberOfTriangles() << " triangles";
        } catch (const std::runtime_error& e) {
            EXPECT_STRNE(e.what(), "") << c.name;
        }
    }
}

TEST(CDT, TrianglesPointAtTheCallersPoints) {
    tri::Point a(0, 0), b(2, 0), c(2, 2), d(0, 2);
    // The triangles refer to these four points by address, so the points must outlive both the
    // triangulation and its results.
    tri::CDT cdt({&a, &b, &c, &d});
    EXPECT_TRUE(cdt.GetTriangles().empty());
    cdt.Triangulate();
    auto triangles = cdt.GetTriangles();
    ASSERT_EQ(triangles.size(), 2u);
    for (tri::Triangle* t : triangles)
        for (int k = 0; k < 3; k++) {
            // Addresses are compared, not coordinates, so a copy of a corner or a helper point
            // added by the triangulator would fail.
            tri::Point* p = t->GetPoint(k);
            EXPECT_TRUE(p == &a || p == &b || p == &c || p == &d);
        }
}

TEST(CDT, FewerThanThreePointsThrow) {
    tri::Point a(0, 0), b(1, 0);
    // Construction with too few points has to succeed; the error comes only from Triangulate().
    tri::CDT two({&a, &b});
    EXPECT_THROW(two.Triangulate(), tri::TriangulationError);
    tri::CDT none({});
    EXPECT_THROW(none.Triangulate(), tri::TriangulationError);
}
