// The smallest enclosing circle by the triangle iteration: the worked
// examples, few points, the iteration limit, and seeded random outlines
// checked against every circle through two or three of their points.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "draw/EnclosingCircle.h"

namespace {

// Checks the numeric search without any drawing, first on small point sets with answers worked by
// hand and then against an exhaustive search. For the latter, bruteForceRadius builds each
// candidate circle in double precision and keeps the smallest that holdsAll accepts. The random
// test uses holdsAll again on the circle found, so a result must both contain the outline and be
// no larger than the exhaustive one.
struct Circle {
    double x, y, r;
};

// The tolerance widens the radius to absorb rounding, since the points that define a circle lie
// right on its edge. An empty list counts as held.
bool holdsAll(const Circle& c, const std::vector<TilePoint>& points, double tol) {
    for (const TilePoint& p : points)
        if (std::hypot(p.h - c.x, p.v - c.y) > c.r + tol) return false;
    return true;
}

// The smallest of the circles on two points as diameter or through three
// points that hold every point.
double bruteForceRadius(const std::vector<TilePoint>& points) {
    // Stays at 1e30 when no candidate exists, as with fewer than two points.
    double best = 1e30;
    const size_t n = points.size();
    for (size_t a = 0; a < n; a++)
        for (size_t b = a + 1; b < n; b++) {
            const TilePoint &p = points[a], &q = points[b];
            const Circle c{(p.h + (double)q.h) / 2, (p.v + (double)q.v) / 2,
                           std::hypot((double)p.h - q.h, (double)p.v - q.v) / 2};
            // The radius is compared first, so the scan over the points runs only for a circle
            // that would improve the result.
            if (c.r < best && holdsAll(c, points, 1e-7)) best = c.r;
            for (size_t k = b + 1; k < n; k++) {
                const TilePoint& s = points[k];
                const double ax = p.h, ay = p.v, bx = q.h, by = q.v, cx = s.h, cy = s.v;
                // d is four times the signed area of the triangle, so it is near zero for
                // collinear points, which have no circumcircle and would cause a division by
                // almost zero.
                const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
                if (std::fabs(d) < 1e-12) continue;
                // The circumcentre is the point equally far from all three corners. For (0,0),
                // (4,0), (2,1), d is 8 and the centre is (16/8, -12/8) = (2, -1.5) with radius
                // 2.5; the diameter circle of radius 2 is smaller and wins.
                const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) +
                                   (cx * cx + cy * cy) * (ay - by)) / d;
                const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) +
                                   (cx * cx + cy * cy) * (bx - ax)) / d;
                const Circle t{ux, uy, std::hypot(ax - ux, ay - uy)};
                if (t.r < best && holdsAll(t, points, 1e-7)) best = t.r;
            }
        }
    return best;
}

}  // namespace

TEST(EnclosingCircle, ObtuseTriangleGivesTheDiameterCircleAfterOneIteration) {
    // The point (2, 1) is 1 away from the middle of the long side, inside the circle of radius 2
    // on that side, so the first triangle already settles the answer.
    const TilePoint points[] = {{0, 0}, {4, 0}, {2, 1}};
    const EnclosingCircle c = findEnclosingCircle(points, 3, kMaxEnclosingCircleIterations);
    ASSERT_TRUE(c.found);
    EXPECT_NEAR(c.centre.h, 2, 1e-6);
    EXPECT_NEAR(c.centre.v, 0, 1e-6);
    EXPECT_NEAR(c.radius, 2, 1e-6);
    EXPECT_EQ(c.iterations, 1);
    EXPECT_EQ(c.p, 0);
    EXPECT_EQ(c.q, 1);
    EXPECT_EQ(c.r, 2);
}

TEST(EnclosingCircle, EquilateralTriangleGivesItsCircumcircle) {
    const double h = std::sqrt(3.0) / 2;
    // Side length 1 and height 0.866. The centre lies a third of the height above the base, at
    // about 0.589, and the radius is 0.577.
    const TilePoint points[] = {{0.2f, 0.3f}, {1.2f, 0.3f}, {0.7f, (float)(0.3 + h)}};
    const EnclosingCircle c = findEnclosingCircle(points, 3, kMaxEnclosingCircleIterations);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.iterations, 1);
    EXPECT_NEAR(c.centre.h, 0.7, 1e-6);
    EXPECT_NEAR(c.centre.v, 0.3 + h / 3, 1e-6);
    EXPECT_NEAR(c.radius, 1 / std::sqrt(3.0), 1e-6);
    TilePoint centre;
    float radius = 0;
    ASSERT_TRUE(circumcircle(points[0], points[1], points[2], centre, radius));
    EXPECT_NEAR(radius, c.radius, 1e-6);
}

TEST(EnclosingCircle, FewerThanThreePointsNeedNoIteration) {
    const TilePoint points[] = {{0.5f, 0.25f}, {0.1f, 0.55f}};
    const EnclosingCircle none = findEnclosingCircle(points, 0, 100);
    EXPECT_FALSE(none.found);
    // A null pointer must give no circle even when the count claims three points.
    EXPECT_FALSE(findEnclosingCircle(nullptr, 3, 100).found);
    const EnclosingCircle one = findEnclosingCircle(points, 1, 100);
    ASSERT_TRUE(one.found);
    EXPECT_EQ(one.radius, 0);
    EXPECT_EQ(one.centre.h, 0.5f);
    EXPECT_EQ(one.centre.v, 0.25f);
    const EnclosingCircle two = findEnclosingCircle(points, 2, 100);
    ASSERT_TRUE(two.found);
    // The middle of the two points is (0.3, 0.4); they are hypot(0.4, 0.3) = 0.5 apart, which
    // gives radius 0.25.
    EXPECT_NEAR(two.centre.h, 0.3, 1e-6);
    EXPECT_NEAR(two.centre.v, 0.4, 1e-6);
    EXPECT_NEAR(two.radius, 0.25, 1e-6);
}

TEST(EnclosingCircle, ReplacesAnObtuseCornerAndGivesUpAtTheIterationLimit) {
    // The angle at Q of the first triangle is obtuse: Q is replaced by R.
    const TilePoint points[] = {{0, 0}, {1, 0}, {2, 0.1f}};
    const EnclosingCircle c = findEnclosingCircle(points, 3, 100);
    ASSERT_TRUE(c.found);
    // The first iteration swaps the corner and the second accepts the circle on the first and last
    // points as diameter, centred at (1, 0.05).
    EXPECT_EQ(c.iterations, 2);
    EXPECT_NEAR(c.centre.h, 1, 1e-6);
    EXPECT_NEAR(c.centre.v, 0.05, 1e-6);
    EXPECT_NEAR(c.radius, std::hypot(2.0, 0.1) / 2, 1e-6);
    // With a limit of 1 the search stops after the swap, and the iteration count is still
    // reported.
    const EnclosingCircle limited = findEnclosingCircle(points, 3, 1);
    EXPECT_FALSE(limited.found);
    EXPECT_EQ(limited.iterations, 1);
}

TEST(EnclosingCircle, CollinearPointsHaveNoCircumcircle) {
    // These start values must survive, because a failed call may not touch its outputs.
    TilePoint centre{7, 7};
    float radius = 9;
    EXPECT_FALSE(circumcircle(TilePoint{0, 0}, TilePoint{1, 1}, TilePoint{2, 2}, centre, radius));
    EXPECT_EQ(radius, 9);
    EXPECT_EQ(centre.h, 7);
}

TEST(EnclosingCircle, AngleAtVertexIsZeroToPiAndPiWithoutARay) {
    // The angle is measured at b, between the rays to a and c. The last case has a equal to b, so
    // one ray has no direction and the result is pi.
    const struct {
        TilePoint a, b, c;
        double angle;
    } cases[] = {
        {{1, 0}, {0, 0}, {0, 1}, M_PI / 2},
        {{1, 0}, {0, 0}, {-1, 0}, M_PI},
        {{1, 0}, {0, 0}, {2, 0}, 0},
        {{1, 1}, {0, 0}, {0, 1}, M_PI / 4},
        {{0, 0}, {0, 0}, {0, 1}, M_PI},
    };
    for (const auto& c : cases) EXPECT_NEAR(angleAtVertex(c.a, c.b, c.c), c.angle, 1e-7);
}

TEST(EnclosingCircle, RandomOutlinesGetTheSmallestCircleHoldingEveryPoint) {
    // A fixed seed repeats the same outlines from run to run, so a trial number in a failure
    // message can be reproduced.
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 60; trial++) {
        // A star-shaped outline of 3..40 points about a random centre.
        const int n = 3 + trial % 38;
        const double cx = 0.3 + 0.4 * unit(random), cy = 0.3 + 0.4 * unit(random);
        std::vector<TilePoint> points;
        for (int k = 0; k < n; k++) {
            // The shift is below 0.8 of a step, so point k stays before point k + 1 and the
            // outline keeps its angular order.
            const double a = 2 * M_PI * (k + 0.8 * unit(random)) / n;
            const double r = 0.05 + 0.3 * unit(random);
            points.push_back(TilePoint{(float)(cx + r * std::cos(a)), (float)(cy + r * std::sin(a))});
        }
        SCOPED_TRACE(trial);
        const EnclosingCircle c = findEnclosingCircle(points.data(), n, kMaxEnclosingCircleIterations);
        ASSERT_TRUE(c.found);
        EXPECT_TRUE(holdsAll(Circle{c.centre.h, c.centre.v, c.radius}, points, 1e-5));
        // One-sided on purpose: a circle that is too small already fails the containment check
        // above.
        EXPECT_LE(c.radius, bruteForceRadius(points) + 1e-4);
    }
}
