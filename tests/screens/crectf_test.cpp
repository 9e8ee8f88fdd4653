// The float rectangle: containment with its edges, centre, centring points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/CRectF.h"

TEST(CRectF, DefaultRectangleContainsExactlyTheOrigin) {
    CRectF r;
    EXPECT_TRUE(r.contains(0, 0));
    EXPECT_FALSE(r.contains(1e-6f, 0));
    EXPECT_FALSE(r.contains(0, -1e-6f));
}

TEST(CRectF, EdgesAndCornersBelongToTheRectangleAndAHairOutsideDoesNot) {
    const CRectF r(-1, 3, 5, 1);  // left, top (larger y), right, bottom
    const float hair = 1e-5f;
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {
        {-1, 1, true},       {5, 3, true},        {-1, 3, true},      {5, 1, true},
        {2, 3, true},        {2, 1, true},        {-1, 2, true},      {5, 2, true},
        {-1 - hair, 2, false}, {5 + hair, 2, false}, {2, 3 + hair, false}, {2, 1 - hair, false},
        {2, 2, true},
    };
    for (const Case& c : cases) EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(r.contains(nan, 2));
    EXPECT_FALSE(r.contains(2, nan));
}

TEST(CRectF, ValuesAreStoredAsGivenAndAnUpsideDownRectangleIsEmpty) {
    CRectF r;
    r.set(0, 0, 1, 1);  // top below bottom: stored unchanged
    EXPECT_EQ(r.left, 0.0f);
    EXPECT_EQ(r.top, 0.0f);
    EXPECT_EQ(r.right, 1.0f);
    EXPECT_EQ(r.bottom, 1.0f);
    EXPECT_FALSE(r.contains(0.5f, 0.5f));
    EXPECT_FALSE(r.contains(0, 0));
    const CRectF mirrored(1, 1, 0, 0);  // right left of left
    EXPECT_FALSE(mirrored.contains(0.5f, 0.5f));
}

TEST(CRectF, CenterIsTheMeanOfTheEdges) {
    float x = 0, y = 0;
    CRectF(-1, 3, 5, 1).getCenter(&x, &y);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
}

TEST(CRectF, CenterPointsMovesTheBoundingBoxCentreOntoTheRectangleCentre) {
    const CRectF r(-1, 3, 5, 1);  // centre (2, 2)
    float one[2] = {10, -4};
    r.centerPoints(one, 1);
    EXPECT_FLOAT_EQ(one[0], 2.0f);
    EXPECT_FLOAT_EQ(one[1], 2.0f);

    // Box of these points: x 0..4, y 0..2, centre (2, 1); offset (0, 1).
    float pts[8] = {0, 0, 4, 1, 1, 2, 3, 0.5f};
    r.centerPoints(pts, 4);
    const float expected[8] = {0, 1, 4, 2, 1, 3, 3, 1.5f};
    for (int i = 0; i < 8; i++) EXPECT_FLOAT_EQ(pts[i], expected[i]) << i;

    // Already centred: nothing moves.
    r.centerPoints(pts, 4);
    for (int i = 0; i < 8; i++) EXPECT_FLOAT_EQ(pts[i], expected[i]) << i;

    // A point that is its own box's minimum in x and maximum in y first.
    float mixed[6] = {1, 5, 3, 1, 2, 0};  // box x 1..3, y 0..5
    CRectF(0, 10, 4, 0).centerPoints(mixed, 3);  // centre (2, 5), box centre (2, 2.5)
    EXPECT_FLOAT_EQ(mixed[1], 7.5f);
    EXPECT_FLOAT_EQ(mixed[5], 2.5f);
}
