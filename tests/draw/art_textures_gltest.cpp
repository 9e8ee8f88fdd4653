// The paint art captured into the art textures by the design view's own
// drawing, read back from the textures' pixel buffers and from the window:
// texture space, colour variants, every copy's art, mirror-symmetric art.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/OpenDesignReset.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "draw/CTransformColorMaps.h"
#include "draw/art_test_pictures.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "base/CRectF.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "app/PaintController.h"

using testing_support::RGB;

namespace {

// The start-up square C4C4C4C4 (0.35..0.65): its copies are quarter turns
// of it, so each copy shows the art turned.
const int kSquareType = 4040;

// The picture's four quadrants, as the screen shows them: red, green, blue
// and black; white stays where nothing is painted.
const RGB kQuadrant[4] = {{230, 20, 20}, {20, 160, 40}, {30, 40, 220}, {0, 0, 0}};

RGB texel(int k, float x, float y) {
    const int c = (int)std::floor(x * kArtTextureSize);
    const int r = (int)std::floor((1 - y) * kArtTextureSize);
    const unsigned char* p = artTexturePixels[k] + ((size_t)r * kArtTextureSize + c) * 4;
    return RGB{p[2], p[1], p[0]};
}

bool close(const RGB& a, const RGB& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class ArtTextures : public testing_support::GLTest {
public:
    RGB worldPixelAt(float x, float y) const { return worldPixel(x, y); }

protected:
    void SetUp() override {
        testing_support::GLTest::SetUp();
        // Textures and variant buffers as a fresh program has them: an
        // earlier test's buffers would be reused, never allocated.
        freeArtTextures();
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        clearPaintTools();
        ASSERT_TRUE(setTileType(kSquareType));
        current_tile->updateTile();
        colorVariants.setNumPixelMaps(2);
    }
    void TearDown() override {
        freeArtTextures();
        clearOpenDesign();
        testing_support::GLTest::TearDown();
    }

    // A 256 x 256 picture (drawn at twice its size over the unit square)
    // whose quadrants have the four colours: which quadrant lands where is
    // the picture's business, so the tests read the screen for it.
    void paintQuadrants() {
        std::vector<uint8_t> pixels(256 * 256 * 4);
        for (int r = 0; r < 256; r++)
            for (int c = 0; c < 256; c++) {
                const bool frame = r < 16 || r >= 240 || c < 16 || c >= 240;
                const RGB& q = frame ? testing_support::kWhite
                                     : kQuadrant[(r >= 128 ? 2 : 0) + (c >= 128 ? 1 : 0)];
                uint8_t* p = &pixels[(r * 256 + c) * 4];
                p[0] = (uint8_t)q.b;
                p[1] = (uint8_t)q.g;
                p[2] = (uint8_t)q.r;
                p[3] = 255;
            }
        ASSERT_TRUE(addBitmapToolFromPixels(0, 1, 256, 256, pixels.data()));
    }

    void draw(bool tessellate) {
        window().clearToWhite();
        const CRectF view(view_left, view_top, view_right, view_bottom);
        drawDesignScreen(tessellate, view, view);
        readBack();
    }

    // Points inside the key tile, one in each quadrant, away from the
    // quadrants' borders and the tile's outline.
    std::vector<TilePoint> samples() const {
        return {{0.42f, 0.42f}, {0.58f, 0.42f}, {0.42f, 0.58f}, {0.58f, 0.58f}};
    }
};

TEST_F(ArtTextures, TextureZeroHoldsTheArtAtItsWorldPoints) {
    paintQuadrants();
    // The single tile at zoom 1 shows the art as painted ...
    draw(false);
    std::vector<RGB> shown;
    for (const TilePoint& p : samples()) shown.push_back(worldPixel(p.h, p.v));
    // ... and the tessellation captures it.
    draw(true);
    ASSERT_FALSE(art_texture_stale);
    ASSERT_NE(artTexturePixels[0], nullptr);
    ASSERT_TRUE(artTextureHoldsImage(0));
    int distinct = 0;
    for (size_t i = 0; i < shown.size(); i++) {
        bool seen = false;
        for (size_t j = 0; j < i; j++) seen |= shown[j] == shown[i];
        if (!seen) distinct++;
        const TilePoint p = samples()[i];
        EXPECT_EQ(texel(0, p.h, p.v), shown[i]) << p.h << ", " << p.v;
        bool painted = false;
        for (const RGB& q : kQuadrant) painted |= close(shown[i], q, 0);
        EXPECT_TRUE(painted) << shown[i];
    }
    EXPECT_EQ(distinct, 4);  // four different quadrants
}

TEST_F(ArtTextures, EachColourTextureHoldsItsVariant) {
    paintQuadrants();
    struct Case {
        int colours;
        bool hsv;
    };
    const Case cases[] = {{2, true}, {3, true}, {4, true}, {6, true}, {3, false}, {6, false}};
    for (const Case& c : cases) {
        processCommand(c.hsv ? 201 : 202);
        // Whatever colour counts the square's type offers: the capture
        // follows the tile's count.
        current_tile->m_numberColors = c.colours;
        art_texture_stale = true;
        draw(true);
        for (int k = 0; k < kArtTextureCount; k++)
            EXPECT_EQ(artTextureHoldsImage(k), k < c.colours) << c.colours << " colours, " << k;
        std::vector<TilePoint> points = samples();
        points.push_back({0.02f, 0.02f});  // the white frame
        for (const TilePoint& p : points) {
            const RGB source = texel(0, p.h, p.v);
            const float rgb[3] = {source.r / 255.0f, source.g / 255.0f, source.b / 255.0f};
            for (int k = 1; k < c.colours; k++) {
                float v[3];
                colorVariants.getVariantColor(k, rgb, v);
                const RGB want{(unsigned char)std::lround(v[0] * 255),
                               (unsigned char)std::lround(v[1] * 255),
                               (unsigned char)std::lround(v[2] * 255)};
                const RGB got = texel(k, p.h, p.v);
                EXPECT_TRUE(close(got, want, 2))
                    << c.colours << " colours, hsv " << c.hsv << ", variant " << k << ": " << got
                    << " for " << source << ", wanted " << want;
                if (source == testing_support::kBlack || source == testing_support::kWhite) {
                    EXPECT_EQ(got, source);
                }
            }
        }
    }
}

// Every sampled pixel inside a copy, away from the outlines, shows the art
// of the copy's colour where the inverse copy matrix takes it.
void expectCopiesShowTheirArt(ArtTextures& test, CHeeschBase* tile, bool variants) {
    CInverseRepeater copies;
    Matrix3x3 identity;
    setIdentity(identity);
    tile->tessellate(identity, copies);
    ASSERT_GT(copies.getCount(), 8);
    int checked = 0, coloured = 0;
    for (float y = 0.02f; y < 1.6f; y += 0.037f)
        for (float x = -0.6f; x < 1.6f; x += 0.041f) {
            // The selected picture's frame runs round the unit square.
            auto onFrame = [](float u) { return std::fabs(u) < 0.006f || std::fabs(u - 1) < 0.006f; };
            if (onFrame(x) || onFrame(y)) continue;
            for (int i = 0; i < copies.getCount(); i++) {
                Matrix3x3 inverse;
                copies.getInverseMatrix(i, inverse);
                TilePoint local{x, y};
                transformPoint(inverse, local);
                if (local.h < 0.37f || local.h > 0.63f || local.v < 0.37f || local.v > 0.63f)
                    continue;
                // Away from the quadrants' borders as well.
                if (std::fabs(local.h - 0.5f) < 0.01f || std::fabs(local.v - 0.5f) < 0.01f) break;
                int block = 0, copy = 0;
                copies.getBlockAndTile(i, block, copy);
                const int colour = tile->m_copyColor[copy];
                const int k = variants ? colour : 0;
                const RGB want = texel(artTextureHoldsImage(k) ? k : 0, local.h, local.v);
                EXPECT_EQ(test.worldPixelAt(x, y), want)
                    << "(" << x << ", " << y << ") copy " << block << "/" << copy << " colour "
                    << colour;
                checked++;
                if (colour != 0) coloured++;
                break;
            }
        }
    EXPECT_GT(checked, 100);
    EXPECT_GT(coloured, 20);
}

TEST_F(ArtTextures, EveryCopyShowsTheArtOfItsColour) {
    paintQuadrants();
    processCommand(422);
    draw(true);
    ASSERT_TRUE(artTextureHoldsImage(1));
    expectCopiesShowTheirArt(*this, current_tile, true);
}

TEST_F(ArtTextures, WithVariantsOffEveryCopyShowsTextureZero) {
    paintQuadrants();
    processCommand(422);
    processCommand(200);
    ASSERT_FALSE(color_variants_enabled);
    art_texture_stale = true;
    draw(true);
    EXPECT_TRUE(artTextureHoldsImage(0));
    EXPECT_FALSE(artTextureHoldsImage(1));
    EXPECT_EQ(artTextureOrFirst(artTextureNames, 1), artTextureNames[0]);
    expectCopiesShowTheirArt(*this, current_tile, false);
}

TEST_F(ArtTextures, AVariantBufferThatCannotBeHadIsNeitherMappedNorUploaded) {
    paintQuadrants();
    current_tile->m_numberColors = 4;
    static int calls;
    calls = 0;
    // The second variant buffer is refused.
    setArtBufferAllocator([](size_t bytes) -> unsigned char* {
        return ++calls == 2 ? nullptr : new unsigned char[bytes];
    });
    testing::internal::CaptureStderr();
    draw(true);
    const std::string said = testing::internal::GetCapturedStderr();
    setArtBufferAllocator(nullptr);
    EXPECT_NE(said.find(" Unable to allocate memory for texture bitmap"), std::string::npos);
    EXPECT_TRUE(artTextureHoldsImage(0));
    EXPECT_TRUE(artTextureHoldsImage(1));
    EXPECT_FALSE(artTextureHoldsImage(2));
    EXPECT_FALSE(artTextureHoldsImage(3));
    EXPECT_EQ(artTextureOrFirst(artTextureNames, 2), artTextureNames[0]);
}

TEST_F(ArtTextures, ATileReachingPastTheUnitSquareIsMappedInsideTheBuffers) {
    paintQuadrants();
    current_tile->m_numberColors = 3;
    // The key tile grows past every side of the unit square.
    current_tile->scaleTileAbout(4.0f, 0.5f, 0.5f);
    current_tile->updateTile();
    float b[4];
    current_tile->getDisplayCopyBounds(b, 0, 0);
    ASSERT_LT(b[0], 0);
    ASSERT_GT(b[2], 1);
    draw(false);  // the art drawn at zoom 1 into the back buffer
    captureArtTextures(current_tile, true, true);
    EXPECT_TRUE(artTextureHoldsImage(2));
    // The tile covers the whole square: every painted texel is mapped.
    EXPECT_EQ(texel(2, 0.02f, 0.02f), testing_support::kWhite);
    EXPECT_NE(texel(2, 0.3f, 0.3f), texel(0, 0.3f, 0.3f));
    EXPECT_NE(texel(2, 0.9f, 0.7f), texel(0, 0.9f, 0.7f));
}

// The image of texture `name` (blue, green, red, fourth byte).
std::vector<unsigned char> textureImage(unsigned int name) {
    std::vector<unsigned char> image(kArtTextureBytes);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, image.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
}

// What a capture leaves: the frame, which textures hold an image, and those images.
struct CaptureResult {
    std::vector<RGB> frame;
    bool holds[kArtTextureCount] = {};
    std::vector<unsigned char> images[kArtTextureCount];
};

// The textures are kept from one capture to the next; every capture of a
// cycling session must show what a capture into no textures at all shows.
TEST_F(ArtTextures, EachCaptureOverKeptTexturesEqualsACaptureFromScratch) {
    paintQuadrants();
    struct Step {
        const char* name;
        int colours;
        bool variants, hsv;
        int cycles;
    };
    const Step steps[] = {
        {"six colours", 6, true, true, 0},        {"hues cycled", 6, true, true, 1},
        {"cycled again", 6, true, true, 40},      {"three colours", 3, true, true, 2},
        {"variants off", 6, false, true, 0},      {"RGB steps", 4, true, false, 0},
        {"one colour", 1, true, true, 0},         {"six again, cycled", 6, true, true, 5},
    };
    processCommand(422);
    auto capture = [&](CaptureResult& out) {
        art_texture_stale = true;
        draw(true);
        out.frame = window().pixels();
        for (int k = 0; k < kArtTextureCount; k++) {
            out.holds[k] = artTextureHoldsImage(k);
            if (out.holds[k]) out.images[k] = textureImage(artTextureNames[k]);
        }
    };
    for (const Step& c : steps) {
        SCOPED_TRACE(c.name);
        current_tile->m_numberColors = c.colours;
        color_variants_enabled = c.variants;
        color_variants_hsv = c.hsv;
        for (int i = 0; i < c.cycles; i++) colorVariants.cycleHues();
        CaptureResult kept, scratch;
        capture(kept);
        // A texture without an image of this capture draws as one that never had any.
        GLuint fresh = 0;
        glGenTextures(1, &fresh);
        for (int k = 1; k < kArtTextureCount; k++) {
            if (kept.holds[k]) continue;
            unsigned int names[kArtTextureCount];
            for (int j = 0; j < kArtTextureCount; j++) names[j] = artTextureNames[j];
            window().clearToWhite();
            glColor3f(0.2f, 0.6f, 0.4f);
            drawTextureQuad(0.1f, 0.1f, 0.8f, 0.8f, k, names, false);
            readBack();
            const std::vector<RGB> withKeptName = window().pixels();
            names[k] = fresh;
            window().clearToWhite();
            glColor3f(0.2f, 0.6f, 0.4f);
            drawTextureQuad(0.1f, 0.1f, 0.8f, 0.8f, k, names, false);
            readBack();
            EXPECT_TRUE(window().pixels() == withKeptName) << "texture " << k;
            EXPECT_EQ(worldPixel(0.5f, 0.5f), (RGB{51, 153, 102})) << "texture " << k;
        }
        glDeleteTextures(1, &fresh);
        glColor3f(0, 0, 0);
        freeArtTextures();
        capture(scratch);
        EXPECT_TRUE(kept.frame == scratch.frame);
        for (int k = 0; k < kArtTextureCount; k++) {
            EXPECT_EQ(kept.holds[k], scratch.holds[k]) << k;
            EXPECT_EQ(kept.holds[k], k == 0 || (c.variants && k < c.colours)) << k;
            EXPECT_TRUE(kept.images[k] == scratch.images[k]) << k;
        }
    }
}

// ---- mirror-symmetric art ---------------------------------------------------

// An art of 32 x 32 cells of distinct colours over the unit square, drawn
// straight into the back buffer and captured without variants.
void drawCellArt() {
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < 32; i++)
        for (int j = 0; j < 32; j++) {
            glColor3ub((GLubyte)(40 + 6 * i), (GLubyte)(40 + 6 * j), (GLubyte)((i * 7 + j * 13) % 256));
            glRectf(i / 32.0f, j / 32.0f, (i + 1) / 32.0f, (j + 1) / 32.0f);
        }
    glColor3f(0, 0, 0);
    glFinish();
}

// A texel column or row lies within two texels of a cell border.
bool nearCellBorder(float u) {
    const float t = u * 512;
    const float m = std::fmod(t, 16.0f);
    return m < 2.5f || m > 13.5f;
}

struct MirrorCase {
    const char* name;
    std::function<void()> mirror;
    // The reflection taking a replaced point to the point whose art it shows.
    std::function<TilePoint(const TilePoint&)> source;
    // Whether a point lies on the replaced side (inside the drawn piece).
    std::function<bool(const TilePoint&)> replaced;
};

TEST_F(ArtTextures, MirrorEdgeCasesShowTheKeptSideReflected) {
    const MirrorCase cases[] = {
        {"vertical 0.3, keep 0.1", [] { mirrorAcrossVertical(0.3f, 0.3f > 0.1f); },
         [](const TilePoint& p) { return TilePoint{0.6f - p.h, p.v}; },
         [](const TilePoint& p) { return p.h > 0.3f && p.h < 0.6f; }},
        {"horizontal 0.75, keep 0.9", [] { mirrorAcrossHorizontal(0.75f, 0.9f > 0.75f); },
         [](const TilePoint& p) { return TilePoint{p.h, 1.5f - p.v}; },
         [](const TilePoint& p) { return p.v > 0.5f && p.v < 0.75f; }},
        {"line y = 0.5, keep below", [] { mirrorAcrossLine({0, 0.5f}, {1, 0.5f}, {0.5f, 0.9f}); },
         [](const TilePoint& p) { return TilePoint{p.h, 1 - p.v}; },
         [](const TilePoint& p) { return p.v < 0.5f; }},
        {"diagonal y = x, keep (0.2, 0.8)",
         [] { mirrorAcrossDiagonal({0.1f, 0.1f}, {0.9f, 0.9f}, {0.2f, 0.8f}); },
         [](const TilePoint& p) { return TilePoint{p.v, p.h}; },
         [](const TilePoint& p) { return p.v < p.h; }},
        {"slanted line through (0, 0.2) and (1, 0.7), keep above",
         [] { mirrorAcrossLine({0, 0.2f}, {1, 0.7f}, {0.5f, 0.1f}); },
         [](const TilePoint& p) {
             Matrix3x3 m;
             makeReflection(m, TilePoint{0, 0.2f}, TilePoint{1, 0.7f});
             TilePoint q = p;
             transformPoint(m, q);
             return q;
         },
         [](const TilePoint& p) {
             if (p.v <= 0.2f + 0.5f * p.h) return false;
             Matrix3x3 m;
             makeReflection(m, TilePoint{0, 0.2f}, TilePoint{1, 0.7f});
             TilePoint q = p;
             transformPoint(m, q);
             return q.h > 0 && q.h < 1 && q.v > 0 && q.v < 1;
         }},
    };
    for (const MirrorCase& c : cases) {
        window().resetState();
        drawCellArt();
        captureArtTextures(current_tile, false, false);
        ASSERT_TRUE(artTextureHoldsImage(0)) << c.name;
        const std::vector<uint8_t> before(artTexturePixels[0], artTexturePixels[0] + kArtTextureBytes);
        c.mirror();
        glFinish();
        captureArtTextures(current_tile, false, false);
        int checked = 0, unchanged = 0;
        for (int r = 1; r < 512; r += 3)
            for (int col = 1; col < 512; col += 3) {
                const TilePoint p{(col + 0.5f) / 512, 1 - (r + 0.5f) / 512};
                const RGB now = texel(0, p.h, p.v);
                if (!c.replaced(p)) {
                    // Away from the mirror's edge the kept art is untouched.
                    const uint8_t* was = &before[((size_t)r * 512 + col) * 4];
                    if (now == RGB{was[2], was[1], was[0]}) unchanged++;
                    continue;
                }
                const TilePoint s = c.source(p);
                if (nearCellBorder(p.h) || nearCellBorder(p.v) || nearCellBorder(s.h) ||
                    nearCellBorder(s.v) || nearCellBorder(1 - p.v) || nearCellBorder(1 - s.v))
                    continue;
                EXPECT_EQ(now, texel(0, s.h, s.v)) << c.name << " at (" << p.h << ", " << p.v << ")";
                checked++;
            }
        EXPECT_GT(checked, 300) << c.name;
        EXPECT_GT(unchanged, 3000) << c.name;
    }
}

TEST_F(ArtTextures, TwoMirrorLinesWorkOnTheFirstReflection) {
    drawCellArt();
    captureArtTextures(current_tile, false, false);
    mirrorAcrossVertical(0.5f, true);
    captureArtTextures(current_tile, false, false);
    mirrorAcrossHorizontal(0.5f, true);
    glFinish();
    captureArtTextures(current_tile, false, true);
    // Symmetric across both lines: the four quarter images agree.
    int checked = 0;
    for (int r = 3; r < 256; r += 7)
        for (int col = 3; col < 256; col += 7) {
            const TilePoint p{(col + 0.5f) / 512, 1 - (r + 0.5f) / 512};
            if (nearCellBorder(p.h) || nearCellBorder(1 - p.v)) continue;
            const RGB a = texel(0, p.h, p.v);
            EXPECT_EQ(texel(0, 1 - p.h, p.v), a);
            EXPECT_EQ(texel(0, p.h, 1 - p.v), a);
            EXPECT_EQ(texel(0, 1 - p.h, 1 - p.v), a);
            checked++;
        }
    EXPECT_GT(checked, 500);
    EXPECT_TRUE(artTextureHoldsImage(1));  // the last capture made the variants
}

TEST_F(ArtTextures, ATypeWithMirrorLinesGetsMirrorSymmetricArt) {
    struct Case {
        int code;
        int mirrors;
    };
    const Case cases[] = {{3160, 1}, {3180, 2}};
    for (const Case& c : cases) {
        clearPaintTools();
        ASSERT_TRUE(setTileType(c.code)) << c.code;
        current_tile->updateTile();
        ASSERT_EQ(current_tile->getNumberMirrors(), c.mirrors) << c.code;
        current_tile->setUseMirrorForTexture(true);
        // The cells of distinct colours as a picture over the unit square.
        const std::vector<uint8_t> pixels = artCellPicture();
        ASSERT_TRUE(addBitmapToolFromPixels(0, 1, 256, 256, pixels.data()));
        draw(true);
        ASSERT_TRUE(artTextureHoldsImage(0)) << c.code;
        // The last mirror line the art was made symmetric across.
        TilePoint p1{}, p2{}, k{};
        if (c.mirrors == 2)
            current_tile->getSecondMirrorLine(p1, p2, k);
        else
            current_tile->getMirrorLine(p1, p2, k);
        Matrix3x3 reflect;
        makeReflection(reflect, p1, p2);
        const float len = std::hypot(p2.h - p1.h, p2.v - p1.v);
        int checked = 0;
        for (int r = 2; r < 510; r += 5)
            for (int col = 2; col < 510; col += 5) {
                const TilePoint p{(col + 0.5f) / 512, 1 - (r + 0.5f) / 512};
                TilePoint q = p;
                transformPoint(reflect, q);
                if (q.h < 0.01f || q.h > 0.99f || q.v < 0.01f || q.v > 0.99f) continue;
                const float side = ((p2.h - p1.h) * (p.v - p1.v) - (p2.v - p1.v) * (p.h - p1.h)) / len;
                if (std::fabs(side) < 0.006f) continue;  // on the line itself
                // Away from the picture's cell borders at both ends.
                auto border = [](float u) {
                    const float m = std::fmod(u * 512, 16.0f);
                    return m < 2.5f || m > 13.5f;
                };
                if (border(p.h) || border(1 - p.v) || border(q.h) || border(1 - q.v)) continue;
                EXPECT_EQ(texel(0, p.h, p.v), texel(0, q.h, q.v))
                    << c.code << " at (" << p.h << ", " << p.v << ")";
                checked++;
            }
        EXPECT_GT(checked, 200) << c.code;
        // Only the last capture made the variants.
        EXPECT_TRUE(artTextureHoldsImage(1)) << c.code;
    }
}

TEST_F(ArtTextures, TheTextureQuadShowsTheArtUpright) {
    paintQuadrants();
    draw(true);
    window().clearToWhite();
    // Half size, placed at (1.1, 0.1).
    drawTextureQuad(1.1f, 0.1f, 0.5f, 0.5f, 0, artTextureNames, true);
    readBack();
    for (const TilePoint& p : samples())
        EXPECT_EQ(worldPixel(1.1f + 0.5f * p.h, 0.1f + 0.5f * p.v), texel(0, p.h, p.v))
            << p.h << ", " << p.v;
    EXPECT_EQ(worldPixel(1.1f + 0.25f, 0.1f), testing_support::kBlack);  // the outline

    window().clearToWhite();
    drawTexturedTile(current_tile, artTextureNames[0]);
    readBack();
    for (const TilePoint& p : samples())
        EXPECT_EQ(worldPixel(p.h, p.v), texel(0, p.h, p.v)) << p.h << ", " << p.v;
    EXPECT_EQ(worldPixel(0.2f, 0.2f), testing_support::kWhite);  // outside the key tile
}

TEST_F(ArtTextures, TheMirrorDiagramShowsThePiecesAndTheirImages) {
    window().clearToWhite();
    drawMirrorAcrossLineDiagram({0, 0.5f}, {1, 0.5f}, {0.5f, 0.9f});
    readBack();
    // Two pieces: corners c2, c3 (kept) in red and green, their images in
    // light red and light green on the other side.
    EXPECT_EQ(worldPixel(0.8f, 0.9f), (RGB{255, 0, 0}));
    EXPECT_EQ(worldPixel(0.8f, 0.1f), (RGB{255, 153, 153}));
    EXPECT_EQ(worldPixel(0.1f, 0.8f), (RGB{0, 255, 0}));
    EXPECT_EQ(worldPixel(0.1f, 0.2f), (RGB{153, 255, 153}));
}

TEST_F(ArtTextures, TheColourCountAndTextureMirrorCommandsDropTheTextures) {
    paintQuadrants();
    const int commands[] = {421, 423, 426, 415};
    for (int id : commands) {
        if (id == 415) {
            ASSERT_TRUE(setTileType(3160));
            current_tile->updateTile();
        }
        art_texture_stale = true;
        draw(true);
        ASSERT_NE(artTextureNames[0], 0u) << id;
        processCommand(id);
        for (int k = 0; k < kArtTextureCount; k++) {
            EXPECT_EQ(artTextureNames[k], 0u) << id << " " << k;
            EXPECT_EQ(artTexturePixels[k], nullptr) << id << " " << k;
        }
        EXPECT_TRUE(art_texture_stale) << id;
    }
}

}  // namespace
