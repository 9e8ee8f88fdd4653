// The plane geometry under mirror-symmetric art: segment clipping to the
// unit square and the half turn about a line that reflects the plane.
#include <gtest/gtest.h>

#include <cmath>

#include "draw/ArtTextures.h"

// Each case gives a directed segment P to Q and checks that S and E come back in that same
// direction, so a reversed segment swaps them.
TEST(ArtMirrorGeometry, ClipSegmentToRect) {
    struct Case {
        const char* name;
        TilePoint P, Q;
        bool accepted;
        TilePoint S, E;
    };
    // The slanted case runs from (-0.5, 0) to (0.5, 1.5): it meets h = 0 halfway, at v = 0.75, and
    // v = 1 at two thirds, at h = 1/6. Both rejected segments lie on lines that would cross the
    // square if extended, so clipping the infinite line instead of the segment fails here.
    const Case cases[] = {
        {"vertical up", {0.3f, -5}, {0.3f, 7}, true, {0.3f, 0}, {0.3f, 1}},
        {"vertical down", {0.3f, 7}, {0.3f, -5}, true, {0.3f, 1}, {0.3f, 0}},
        {"horizontal right", {-100, 0.5f}, {101, 0.5f}, true, {0, 0.5f}, {1, 0.5f}},
        {"horizontal left", {101, 0.5f}, {-100, 0.5f}, true, {1, 0.5f}, {0, 0.5f}},
        {"diagonal through the square", {-1, -1}, {2, 2}, true, {0, 0}, {1, 1}},
        {"anti-diagonal", {-1, 2}, {2, -1}, true, {0, 1}, {1, 0}},
        {"inside stays", {0.2f, 0.3f}, {0.6f, 0.7f}, true, {0.2f, 0.3f}, {0.6f, 0.7f}},
        {"enters on the left, leaves at the top", {-0.5f, 0}, {0.5f, 1.5f}, true, {0, 0.75f},
         {1.0f / 6, 1}},
        {"misses the square", {2, 3}, {3, 5}, false, {0, 0}, {0, 0}},
        {"ends before the square", {-3, -2}, {-1, -0.5f}, false, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        TilePoint S{-9, -9}, E{-9, -9};
        const bool ok = clipSegmentToRect(0, 1, 0, 1, c.P, c.Q, S, E);
        EXPECT_EQ(ok, c.accepted) << c.name;
        // S and E are compared only for an accepted segment; the zeros in the rejected cases are
        // fillers.
        if (!ok || !c.accepted) continue;
        EXPECT_NEAR(S.h, c.S.h, 1e-5) << c.name;
        EXPECT_NEAR(S.v, c.S.v, 1e-5) << c.name;
        EXPECT_NEAR(E.h, c.E.h, 1e-5) << c.name;
        EXPECT_NEAR(E.v, c.E.v, 1e-5) << c.name;
    }
}

TEST(ArtMirrorGeometry, HalfTurnAboutALineReflectsThePlane) {
    struct Case {
        const char* name;
        TilePoint a, b;
        TilePoint point, image;
    };
    // For the slanted line, (0, 1) projects onto the direction (2, 1) at (0.4, 0.2); twice that
    // minus the point gives the image (0.8, -0.6).
    const Case cases[] = {
        {"horizontal line y = 0.5", {0, 0.5f}, {1, 0.5f}, {1, 1}, {1, 0}},
        {"vertical line x = 0.3", {0.3f, 0}, {0.3f, 1}, {0.1f, 0.4f}, {0.5f, 0.4f}},
        {"diagonal y = x", {0, 0}, {1, 1}, {1, 0}, {0, 1}},
        {"anti-diagonal x + y = 1", {0, 1}, {1, 0}, {0, 0}, {1, 1}},
        {"slanted line", {0, 0}, {2, 1}, {0, 1}, {0.8f, -0.6f}},
        {"point on the line stays", {0, 0.25f}, {1, 0.75f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        float m[4][4];
        axisRotationMatrix(c.a, c.b, 180, m);
        // The fourth component 1 makes this a point, so the matrix's translation applies, which
        // lines that miss the origin need.
        const float v[4] = {c.point.h, c.point.v, 0, 1};
        float out[4];
        transformVector4(m, v, out);
        EXPECT_NEAR(out[0], c.image.h, 1e-5) << c.name;
        EXPECT_NEAR(out[1], c.image.v, 1e-5) << c.name;
        EXPECT_NEAR(out[2], 0, 1e-5) << c.name;
        EXPECT_FLOAT_EQ(out[3], 1) << c.name;
    }
    // A quarter turn about the x axis tips the y axis onto z.
    float m[4][4];
    axisRotationMatrix({0, 0}, {1, 0}, 90, m);
    const float y[4] = {0, 1, 0, 0};
    float out[4];
    transformVector4(m, y, out);
    EXPECT_NEAR(out[0], 0, 1e-6);
    EXPECT_NEAR(out[1], 0, 1e-6);
    // Either sign passes, so the direction of the quarter turn is left open; a half turn is the
    // same both ways.
    EXPECT_NEAR(std::fabs(out[2]), 1, 1e-6);
}

// The test is strict, so a point on the line is not to its right, and swapping the line's ends
// swaps the sides.
TEST(ArtMirrorGeometry, RightOfLine) {
    EXPECT_TRUE(isRightOfLine({0, 0}, {1, 0}, {0.5f, -1}));
    EXPECT_FALSE(isRightOfLine({0, 0}, {1, 0}, {0.5f, 1}));
    EXPECT_FALSE(isRightOfLine({0, 0}, {1, 0}, {0.5f, 0}));
    EXPECT_TRUE(isRightOfLine({1, 0}, {0, 0}, {0.5f, 1}));
}
