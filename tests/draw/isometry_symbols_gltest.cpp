// The translation, rotation and glide symbols in feedback mode.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/IsometrySymbols.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// Corners keep the order in which feedback returned them, so front() belongs to the first polygon
// and back() to the last; the rotation test reads its first and last shades that way. Other tokens
// are skipped, and no polygon gives an empty vector.
std::vector<FeedbackVertex> polygonVertices(const std::vector<FeedbackRecord>& records) {
    std::vector<FeedbackVertex> out;
    for (const auto& r : records)
        if (r.token == GL_POLYGON_TOKEN) out.insert(out.end(), r.vertices.begin(), r.vertices.end());
    return out;
}

bool hasVertex(const std::vector<FeedbackVertex>& vertices, float x, float y, float r, float g, float b) {
    for (const auto& v : vertices)
        if (std::fabs(v.x - x) < 3e-5 && std::fabs(v.y - y) < 3e-5 && std::fabs(v.r - r) < 0.01f &&
            std::fabs(v.g - g) < 0.01f && std::fabs(v.b - b) < 0.01f)
            return true;
    return false;
}

}  // namespace

class IsometrySymbolDrawing : public GLTest {};

TEST_F(IsometrySymbolDrawing, TranslationBandShadesAlongTheVector) {
    const TilePoint r{0.3f, 0.5f}, v{0.4f, 0};
    auto records = captureFeedback([&] { drawTranslationSymbol(r, v, 0.1f, 0.5f); });
    // At t = 0.5 the band covers 0.5 * 0.4 = 0.2 of the vector and is 0.1 wide, so its area is
    // 0.02.
    EXPECT_NEAR(polygonArea(records), 0.2 * 0.1, 1e-6);
    const auto vertices = polygonVertices(records);
    // The width is centred on the vector, which puts the long edges at 0.5 - 0.05 and 0.5 + 0.05.
    EXPECT_TRUE(hasVertex(vertices, 0.3f, 0.45f, 0.95f, 0.95f, 1) && hasVertex(vertices, 0.3f, 0.55f, 0.95f, 0.95f, 1))
        << "light blue at the start";
    EXPECT_TRUE(hasVertex(vertices, 0.5f, 0.45f, 0.5f, 0.5f, 1) && hasVertex(vertices, 0.5f, 0.55f, 0.5f, 0.5f, 1))
        << "blue-grey at t v";
    expectDrawingConventions("translation symbol");
    // The first frame of an animation has no length yet: nothing, not NaN.
    EXPECT_TRUE(captureFeedback([&] { drawTranslationSymbol(r, v, 0.1f, 0); }).empty());
    expectDrawingConventions("translation symbol at t = 0");
}

TEST_F(IsometrySymbolDrawing, RotationRingCoversTheSweep) {
    const TilePoint c{0.5f, 0.5f}, r{0.7f, 0.5f};
    const float w = 0.05f;
    struct Case {
        int degrees;
        float t;
        bool counterClockwise;
        double sweep;
    };
    // The sweep is degrees times t, so 90 at t = 0.5 gives 45. 92 is no multiple of the 5 degree
    // step, and 720 goes round twice.
    const Case cases[] = {
        {90, 1, true, 90}, {92, 1, false, 92}, {90, 0.5f, true, 45}, {360, 1, true, 360}, {720, 1, false, 720},
    };
    for (const Case& k : cases) {
        auto records = captureFeedback([&] { drawRotationSymbol(c, r, w, k.degrees, k.counterClockwise, k.t); });
        // The ring sector's area (chords of at most 5 degrees cost < 0.1%).
        const double ring = M_PI * ((0.2 + w / 2) * (0.2 + w / 2) - (0.2 - w / 2) * (0.2 - w / 2));
        EXPECT_NEAR(polygonArea(records), ring * k.sweep / 360, ring * k.sweep / 360 * 2e-3) << k.degrees;
        const auto vertices = polygonVertices(records);
        ASSERT_FALSE(vertices.empty());
        EXPECT_NEAR(vertices.front().r, 0.95f, 1e-3) << "light blue first";
        // 90 degrees give n = 90 / 5 + 1 = 19 quads, and t = 0.5 cuts that to int(9.5) = 9. The
        // last quad then has red 0.95 - 0.45 * 8 / 9 = 0.55.
        int n = k.degrees / 5 + 1;
        if (k.t < 1) n = static_cast<int>(k.t * n);
        EXPECT_NEAR(vertices.back().r, 0.95f - 0.45f * (n - 1) / n, 1e-3) << "the last quad, towards blue";
        // The band ends at the sweep, above the x axis (y up) when turning
        // counter-clockwise, below when clockwise.
        if (k.sweep < 360) {
            // A full turn ends where it began and would say nothing about the sense, hence the
            // limit above. For 90 degrees counter-clockwise the outer corner looked for is (0.5,
            // 0.725).
            const double a = (k.counterClockwise ? 1 : -1) * k.sweep * M_PI / 180;
            const float ex = 0.5f + (0.2f + w / 2) * (float)std::cos(a), ey = 0.5f + (0.2f + w / 2) * (float)std::sin(a);
            bool end = false;
            for (const auto& v : vertices)
                if (std::fabs(v.x - ex) < 3e-5 && std::fabs(v.y - ey) < 3e-5) end = true;
            EXPECT_TRUE(end) << k.degrees;
        }
        expectDrawingConventions("rotation symbol");
    }
    EXPECT_TRUE(captureFeedback([&] { drawRotationSymbol(c, c, w, 90, true, 1); }).empty()) << "no radius";
    EXPECT_TRUE(captureFeedback([&] { drawRotationSymbol(c, r, w, 90, true, 0); }).empty()) << "t = 0";
}

TEST_F(IsometrySymbolDrawing, GlideBandTurnsOverADashedAxis) {
    // The axis is y = 0.5 and the glide is E - P = 0.4 along x. r lies 0.2 above the axis with its
    // foot at (0.3, 0.5).
    const TilePoint P{0.2f, 0.5f}, E{0.6f, 0.5f}, r{0.3f, 0.7f};
    Matrix3x3 out;
    auto records = captureFeedback([&] { drawGlideSymbol(P, E, r, 0.05f, 1, out); });
    expectDrawingConventions("glide symbol");

    // The axis from the foot of r: white underneath, red on top.
    std::vector<FeedbackRecord> lines;
    for (const auto& rec : records)
        if (rec.isLine()) lines.push_back(rec);
    // This has to stop the test when it fails, since front() and back() of an empty vector are
    // undefined.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NEAR(lines.front().vertices[0].x, 0.3f, 1e-5);
    EXPECT_NEAR(lines.front().vertices[0].y, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(lines.front().vertices[0].g, 1);
    EXPECT_FLOAT_EQ(lines.back().vertices[0].r, 1);
    EXPECT_FLOAT_EQ(lines.back().vertices[0].g, 0);
    // The axis arrives as several dashes, so its length shows in the farthest end point: 0.3 + 0.4
    // = 0.7.
    float farthest = 0;
    for (const auto& l : lines) farthest = std::max(farthest, l.vertices[1].x);
    EXPECT_NEAR(farthest, 0.7f, 1e-5) << "the axis is as long as the glide";

    // At t = 1 the band has turned over the axis and slid by the glide.
    Matrix3x3 glide;
    makeReflection(glide, P, E);
    // Entry 2 is the x translation of the row-major matrix, so adding to it slides the picture
    // after the reflection.
    glide[2] += 0.4f;
    EXPECT_TRUE(matricesNearlyEqual(out, glide, 1e-5f));
    const auto vertices = polygonVertices(records);
    // The band reaches 0.025 to either side of r, so its edges start at y = 0.675 and 0.725.
    // Reflection in y = 0.5 takes y to 1 - y, which puts them at 0.325 and 0.275, and the slide
    // moves x from 0.3 to 0.7.
    EXPECT_TRUE(hasVertex(vertices, 0.3f, 0.675f, 0.95f, 0.95f, 1)) << "side A starts light blue";
    EXPECT_TRUE(hasVertex(vertices, 0.7f, 0.325f, 0, 0, 1)) << "side A ends blue";
    EXPECT_TRUE(hasVertex(vertices, 0.7f, 0.275f, 1, 0, 0)) << "side B ends red";
}

TEST_F(IsometrySymbolDrawing, GlideMatrixIsGivenEvenBeforeTheFirstStep) {
    const TilePoint P{0.2f, 0.5f}, E{0.6f, 0.5f}, r{0.3f, 0.7f};
    for (float t : {0.0f, 0.02f, 0.5f}) {
        Matrix3x3 out, expected;
        // The filler 7 makes an entry that the call leaves unwritten show up in the comparison.
        for (float& e : out) e = 7;
        auto records = captureFeedback([&] { drawGlideSymbol(P, E, r, 0.05f, t, out); });
        // The expected motion slides and turns together: at t = 0.5 it is a shift of 0.2 with a
        // turn of 90 degrees.
        makeEdgeFlip2D(P, E, t * 0.4f, 0, t * 180, expected);
        for (int i = 0; i < 9; i++) EXPECT_NEAR(out[i], expected[i], 1e-6) << "t = " << t << " entry " << i;
        // The band grows in 36 steps: t = 0.02 gives 0.72, less than one whole step, while t = 0.5
        // gives 18.
        if (t * 36 < 1) {
            EXPECT_EQ(countRecords(records, GL_POLYGON_TOKEN), 0) << "no band yet";
        }
    }
    Matrix3x3 out;
    drawGlideSymbol(P, E, r, 0.05f, 0, out);
    Matrix3x3 identity;
    setIdentity(identity);
    EXPECT_TRUE(matricesNearlyEqual(out, identity, 0)) << "the identity at 0";
    drawGlideSymbol(P, E, r, 0.05f, 0.5f, nullptr);  // no matrix asked for
    expectDrawingConventions("glide symbol without a matrix");
}

TEST_F(IsometrySymbolDrawing, GlideWithoutAnAxisDrawsNothing) {
    const TilePoint P{0.2f, 0.5f}, r{0.3f, 0.7f};
    AssertionRecorder recorder;
    Matrix3x3 out;
    for (float& e : out) e = 7;
    // P serves as both axis points, so there is no direction to reflect in. The recorder has to
    // exist before this call to see its assertion, and the matrix must still be overwritten with
    // the identity.
    auto records = captureFeedback([&] { drawGlideSymbol(P, P, r, 0.05f, 0.5f, out); });
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(recorder.sawExpression("temp > 0"));
    Matrix3x3 identity;
    setIdentity(identity);
    EXPECT_TRUE(matricesNearlyEqual(out, identity, 0));
    expectDrawingConventions("degenerate glide symbol");
}

TEST_F(IsometrySymbolDrawing, SymbolsShowTheirShadesOnScreen) {
    // Blue stays full while red and green fall from 0.95 towards the far end.
    auto bluish = [](const RGB& c) { return c.b == 255 && c.r < 250 && c.r == c.g; };
    drawTranslationSymbol(TilePoint{0.2f, 0.5f}, TilePoint{0.6f, 0}, 0.1f, 1);
    readBack();
    const RGB nearStart = worldPixel(0.22f, 0.5f), nearEnd = worldPixel(0.78f, 0.5f);
    EXPECT_TRUE(bluish(nearStart)) << nearStart;
    EXPECT_TRUE(bluish(nearEnd)) << nearEnd;
    // Shading evenly from 0.95 to 0.5 gives a red of about 238 at x = 0.22 and 131 at x = 0.78, so
    // a gap of 80 leaves room for rounding.
    EXPECT_GT(nearStart.r, nearEnd.r + 80);
    EXPECT_EQ(worldPixel(0.5f, 0.6f), kWhite) << "outside the band";

    // Without clearing, the translation band would still cover (0.5, 0.5), which has to be white
    // inside the ring.
    window().clearToWhite();
    drawRotationSymbol(TilePoint{0.5f, 0.5f}, TilePoint{0.7f, 0.5f}, 0.05f, 180, true, 1);
    readBack();
    EXPECT_TRUE(bluish(worldPixel(0.5f, 0.7f))) << "a quarter of the way round";
    EXPECT_EQ(worldPixel(0.5f, 0.3f), kWhite) << "the other half is not swept";
    EXPECT_EQ(worldPixel(0.5f, 0.5f), kWhite) << "the ring is hollow";

    window().clearToWhite();
    drawGlideSymbol(TilePoint{0.2f, 0.5f}, TilePoint{0.6f, 0.5f}, TilePoint{0.3f, 0.7f}, 0.05f, 1, nullptr);
    readBack();
    int red = 0;
    int px0, px1, py;
    worldToPixel(0.3f, 0.5f, &px0, &py);
    worldToPixel(0.7f, 0.5f, &px1, &py);
    for (int px = px0 + 1; px < px1; px++)
        if (pixel(px, py) == (RGB{255, 0, 0})) red++;
    // A solid axis would colour nearly the whole row and a missing one nothing; between a quarter
    // and three quarters means dashes.
    EXPECT_GT(red, (px1 - px0) / 4) << "red dashes along the axis";
    EXPECT_LT(red, (px1 - px0) * 3 / 4) << "with gaps between them";
    expectDrawingConventions("symbols on screen");
}
