// The laser-cut screen's layout arithmetic: the material fitted into the
// content, the tile area and the zoom that gives it (a clockwise tile as
// its anticlockwise twin), the zoom keys' area steps, the material's floor
// and the zoom slider's mapping.
#include <gtest/gtest.h>

#include <cmath>

#include "screens/LaserLayoutMath.h"

// Runs the layout functions on tables of plain numbers, without a window or any state kept between
// tests. The expected values are worked out by hand or from the formula, so a changed rule shows
// up as a wrong number here. The cases sit at the limits: the side that rules the fit, signed
// areas, inputs with no answer, floors, and the ends and middle of the slider.
TEST(LaserLayoutMath, TheMaterialFitsTheContentLessTheMarginAndIsCentredOnTheWhole) {
    const struct {
        float mw, mh;
        float want[4];
    } cases[] = {
        // 2 x 1 into a 10 x 10 area less 1: as wide as 9, half as high, centred.
        {2, 1, {0.5f, 2.75f, 9.5f, 7.25f}},
        // 1 x 2: the height rules.
        {1, 2, {2.75f, 0.5f, 7.25f, 9.5f}},
        {8, 8, {0.5f, 0.5f, 9.5f, 9.5f}},
    };
    for (const auto& c : cases) {
        float r[4];
        // The margin of 1 is the total for both sides, which leaves 0.5 at each edge.
        fitMaterialRect(c.mw, c.mh, 0, 0, 10, 10, 1, r);
        for (int i = 0; i < 4; i++) EXPECT_NEAR(r[i], c.want[i], 1e-5f) << c.mw << "x" << c.mh << " " << i;
    }
}

// Area grows with the square of zoom times k: 0.25 * (2 * 0.05)^2 = 0.0025. Solved backwards for
// an area of 3, the zoom is about 69.3, and the sign of the vertex area must not matter.
TEST(LaserLayoutMath, AClockwiseTileGetsTheZoomOfItsAnticlockwiseTwin) {
    const double k = 0.05;
    for (double a : {0.25, -0.25}) {
        EXPECT_NEAR(materialTileArea(a, 2, k), 0.25 * 0.01, 1e-9) << a;
        float zoom = 1;
        ASSERT_TRUE(zoomForTileArea(3, a, k, &zoom)) << a;
        EXPECT_NEAR(zoom, std::sqrt(3 / (k * k * 0.25)), 1e-3) << a;
    }
}

// A zero vertex area or k would divide by zero, and NAN fails every ordered comparison, so a plain
// "area <= 0" check would let it through. On refusal the caller's zoom keeps its 1.5.
TEST(LaserLayoutMath, NoZoomIsTakenWhereNoFiniteZoomGivesTheArea) {
    const struct {
        double area, vertexArea, k;
    } cases[] = {{3, 0, 0.05}, {0, 0.25, 0.05}, {-1, 0.25, 0.05}, {3, 0.25, 0}, {NAN, 0.25, 0.05}};
    for (const auto& c : cases) {
        float zoom = 1.5f;
        EXPECT_FALSE(zoomForTileArea(c.area, c.vertexArea, c.k, &zoom)) << c.area << " " << c.vertexArea;
        EXPECT_EQ(zoom, 1.5f);
    }
}

// The result is cut down to a whole tenth, not rounded: 2.99 + 0.1 = 3.09 gives 3.0.
TEST(LaserLayoutMath, TheZoomKeysStepTheAreaByATenthNeverBelowATenth) {
    const struct {
        float area, delta;
        double want;
    } cases[] = {{3.04f, 0.1f, 3.1}, {0.15f, -0.1f, 0.1}, {0.05f, -0.1f, 0.1}, {3.0f, -0.1f, 2.9}, {2.99f, 0.1f, 3.0}};
    for (const auto& c : cases) EXPECT_NEAR(steppedTileArea(c.area, c.delta, 10), c.want, 1e-9) << c.area;
}

// A side at the floor can still grow: 0.25 + 0.25 = 0.5.
TEST(LaserLayoutMath, TheMaterialNeverShrinksBelowAQuarter) {
    const struct {
        float side, delta, want;
    } cases[] = {{8, -0.25f, 7.75f}, {0.5f, -0.25f, 0.25f}, {0.25f, -0.25f, 0.25f}, {0.25f, 0.25f, 0.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(steppedMaterialSide(c.side, c.delta), c.want);
}

// The length is tiles * perimeter * zoom * 0.75: 10 * 4 * 1.5 * 0.75 = 45.0.
TEST(LaserLayoutMath, TheStatusLineTellsTilesAndCutLength) {
    const struct {
        int tiles;
        float perimeter, zoom;
        const char* want;
    } cases[] = {{10, 4, 1.5f, "Tiles 10, total cut length = 45.0"},
                 {0, 4, 1, "Tiles 0, total cut length = 0.0"},
                 {3, 2.5f, 0.5f, "Tiles 3, total cut length = 2.8"}};
    for (const auto& c : cases) {
        char text[96];
        formatLaserStatus(text, sizeof text, c.tiles, c.perimeter, c.zoom);
        EXPECT_STREQ(text, c.want);
    }
}

// Two straight pieces meet at zoom 1. With 0.25 to 6, zoom 0.625 is halfway up the lower piece
// (0.5) and 3.5 halfway up the upper (1.5).
TEST(LaserLayoutMath, TheSliderMapsLoTo0OneTo1AndHiTo2BothWays) {
    const struct {
        float lo, hi, zoom, slider;
    } cases[] = {{0.25f, 6, 0.25f, 0}, {0.25f, 6, 1, 1}, {0.25f, 6, 6, 2}, {0.25f, 6, 0.625f, 0.5f},
                 {0.25f, 6, 3.5f, 1.5f}, {0.1f, 6, 0.1f, 0}, {0.25f, 8, 8, 2}};
    for (const auto& c : cases) {
        EXPECT_NEAR(zoomToSlider(c.zoom, c.lo, c.hi), c.slider, 1e-6f) << c.zoom;
        EXPECT_NEAR(sliderToZoom(c.slider, c.lo, c.hi), c.zoom, 1e-6f) << c.slider;
    }
}
