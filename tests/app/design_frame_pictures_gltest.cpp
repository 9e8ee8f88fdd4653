// The free design screen lays its copies, their grid and the key tile's
// markers from kept pictures: an edit, a colour change and a zoom each show
// in the very next frame, which is the frame drawn with no picture kept.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "../../bench/FrameTolerance.h"
#include "../../bench/OutwardDrag.h"
#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/CRectF.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "draw/CGluTessellator.h"
#include "draw/CopyPictures.h"
#include "draw/OutlineDetail.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileFill.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileOutline.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "ui/DesignPaneSettings.h"

namespace {

using testing_support::GLTestWindow;

// C4C4C4C4: the square 0.35..0.65, its vertex 1 at (0.65, 0.35).
const int kSquareType = 4040;

class DesignFramePictures : public testing_support::GLTest {
protected:
    void SetUp() override {
        testing_support::GLTest::SetUp();
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        ASSERT_TRUE(setTileType(kSquareType));
        current_tile->updateTile();
        show_tessellation = true;
        tool_mode = kSharpPointToolMode;
    }
    void TearDown() override {
        delete current_tile;
        current_tile = nullptr;
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        testing_support::GLTest::TearDown();
    }

    // One frame of the screen as the display callback draws it, read back.
    std::vector<unsigned char> frame() {
        window().clearToWhite();
        const CRectF view(view_left, view_top, view_right, view_bottom);
        drawDesignScreen(true, view, view);
        return readFrame();
    }
    // The back buffer, finished.
    static std::vector<unsigned char> readFrame() {
        glFinish();
        std::vector<unsigned char> rgb((size_t)GLTestWindow::kWidth * GLTestWindow::kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, GLTestWindow::kWidth, GLTestWindow::kHeight, GL_RGB, GL_UNSIGNED_BYTE,
                     rgb.data());
        return rgb;
    }
    // The frame with every kept picture forgotten: what the screen shows
    // when it draws everything afresh.
    std::vector<unsigned char> freshFrame() {
        sharedCopyPictures().invalidate();
        sharedMarkerPicture().invalidate();
        sharedMarkerPictures().invalidate();
        OutlineDetail::forgetAll();
        return frame();
    }
    static long differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        long n = 0;
        for (size_t i = 0; i + 2 < a.size(); i += 3)
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return n;
    }
    // The view at the zoom, as the window's reshape sets it up.
    static void setZoom(float zoom) {
        view_zoom = zoom;
        computeViewForWindow(GLTestWindow::kWidth, GLTestWindow::kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluOrtho2D(view_left, view_right, view_bottom, view_top);
        glMatrixMode(GL_MODELVIEW);
    }
    // Paints the first three art textures of the last capture red, green and
    // blue, through their buffers; with oneColour false, texel 0 of each
    // is white.
    static void paintArtTextures(bool oneColour) {
        const unsigned char paint[3][3] = {{230, 40, 40}, {40, 200, 60}, {50, 70, 230}};
        for (int k = 0; k < 3; k++) {
            ASSERT_NE(artTextureNames[k], 0u);
            ASSERT_NE(artTexturePixels[k], nullptr);
            if (k > 0) {
                ASSERT_NE(artTextureNames[k], artTextureNames[k - 1]);
            }
            unsigned char* p = artTexturePixels[k];
            for (size_t i = 0; i < kArtTextureBytes; i += 4)  // blue, green, red
                p[i] = paint[k][2], p[i + 1] = paint[k][1], p[i + 2] = paint[k][0], p[i + 3] = 255;
            if (!oneColour) p[0] = p[1] = p[2] = 255;
            reuploadArtTexture(k);
        }
    }
    // Drags the key tile's vertex 1 by (dx, dy) with the mouse and lets go.
    static void dragVertex(float dx, float dy) { dragPoint(1, 0, dx, dy); }
    // The same for point `index` of edge `edge`.
    static void dragPoint(int edge, int index, float dx, float dy) {
        const TilePoint v = current_tile->m_masterTile.edges[edge][index];
        int px, py, qx, qy;
        worldToPixel(v.h, v.v, &px, &py);
        worldToPixel(v.h + dx, v.v + dy, &qx, &qy);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, px, window_height - py, 0);
        motionCallback(qx, window_height - qy);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_UP, qx, window_height - qy, 0);
    }
};

TEST_F(DesignFramePictures, AnEditAColourChangeAndAZoomShowInTheVeryNextFrame) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a vertex dragged",
         [] {
             const TilePoint before = current_tile->m_masterTile.edges[1][0];
             dragVertex(0.04f, -0.03f);
             ASSERT_NE(current_tile->m_masterTile.edges[1][0].h, before.h);
         }},
        {"the border colour changed",
         [] {
             current_tile->m_borderColor[0] = 0.9f;
             current_tile->m_borderColor[2] = 0.6f;
         }},
        {"an edge colour changed",
         [] {
             // The colour command of edge 0's colour slot, in the paint colour.
             paint_color[0] = 1, paint_color[1] = 0.5f, paint_color[2] = 0;
             processCommand(550 + current_tile->getEdgeColorIndex(0));
         }},
        {"zoomed out", [] { setZoom(2.0f); }},
        {"zoomed in", [] { setZoom(0.5f); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Two frames keep every picture; the third is laid from them alone.
        frame();
        frame();
        const unsigned long copiesDrawn = sharedCopyPictures().picturesDrawn();
        const unsigned long markersDrawn =
            sharedMarkerPicture().picturesDrawn() + sharedMarkerPictures().picturesDrawn();
        const std::vector<unsigned char> before = frame();
        ASSERT_EQ(sharedCopyPictures().picturesDrawn(), copiesDrawn);
        ASSERT_EQ(sharedMarkerPicture().picturesDrawn() + sharedMarkerPictures().picturesDrawn(),
                  markersDrawn);
        ASSERT_EQ(differing(before, freshFrame()), 0) << "a kept frame is the fresh one";
        frame();
        frame();

        change.make();
        const std::vector<unsigned char> next = frame();
        EXPECT_GT(differing(next, before), 100) << "the change shows";
        EXPECT_EQ(differing(next, freshFrame()), 0) << "nothing stale in the next frame";
    }
}

// The markers of a detailed tile are kept in parts: a drag of one point
// draws its part again, and the next frame is the one drawn afresh.
TEST_F(DesignFramePictures, ADraggedPointShowsInTheVeryNextFrame) {
    tile_drawing_test::makeWavyEdges(*current_tile, 300, 0.02f, 3);
    frame();
    frame();
    const std::vector<unsigned char> before = frame();
    static CTileGeometry start;  // large: kept off the stack
    start = current_tile->m_masterTile;
    dragPoint(0, 150, 0.0f, 0.03f);
    ASSERT_NE(std::memcmp(&start, &current_tile->m_masterTile, sizeof start), 0) << "a point moved";
    ASSERT_EQ(std::memcmp(&start.edges[1][0], &current_tile->m_masterTile.edges[1][0],
                          sizeof(TilePoint)),
              0)
        << "no vertex moved";
    const std::vector<unsigned char> next = frame();
    EXPECT_GT(differing(next, before), 20) << "the drag shows";
    EXPECT_EQ(differing(next, freshFrame()), 0) << "nothing stale in the next frame";
}

// While a point of a detailed tile is dragged a little outward, within the
// reach of its edge's waves (the copies keep their bounds), the copies'
// picture is drawn again only where the outline moved (the dragged edge and
// its partner), and every frame of the drag is the one drawn afresh.
TEST_F(DesignFramePictures, ASmallDragDrawsTheCopiesPictureAgainWhereTheOutlineMoved) {
    tile_drawing_test::makeWavyEdges(*current_tile, MAX_POINTS, 0.01f, 100);
    const struct {
        int edge, index;
        float dx, dy;
    } drags[] = {{0, 150, 0.0f, -0.002f}, {2, 402, 0.0f, 0.002f}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.index);
        frame();
        frame();
        const TilePoint p = current_tile->m_masterTile.edges[d.edge][d.index];
        int px, py;
        worldToPixel(p.h, p.v, &px, &py);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, px, window_height - py, 0);
        std::vector<unsigned char> before = frame();
        for (int step = 1; step <= 2; step++) {
            const unsigned long inParts = sharedCopyPictures().picturesDrawnInParts();
            int qx, qy;
            worldToPixel(p.h + step * d.dx, p.v + step * d.dy, &qx, &qy);
            motionCallback(qx, window_height - qy);
            const std::vector<unsigned char> next = frame();
            EXPECT_GT(sharedCopyPictures().picturesDrawnInParts(), inParts) << "drawn in parts";
            EXPECT_GT(differing(next, before), 0) << "the drag shows";
            EXPECT_EQ(differing(next, freshFrame()), 0) << "nothing stale in the next frame";
            before = frame();
        }
        int qx, qy;
        worldToPixel(p.h + 2 * d.dx, p.v + 2 * d.dy, &qx, &qy);
        routeMouse(GLUT_LEFT_BUTTON, GLUT_UP, qx, window_height - qy, 0);
    }
}

// A change too small to move any pixel (points recomputed a rounding error
// away, as a drag finds the midpoint of a C edge's two vertices again) draws
// no marker and no part of the copies' picture again, and the frame is the
// one drawn afresh; changes that small which go on are compared with where
// the pictures were drawn from, so they cannot add up unseen.
TEST_F(DesignFramePictures, PointsMovedTooLittleToShowDrawNoPictureAgain) {
    CHeeschBase& tile = *current_tile;
    tile_drawing_test::makeWavyEdges(tile, 300, 0.02f, 3);
    static CTileGeometry start;  // large: kept off the stack
    // Moves every point but the vertices by dh across (0: to the next
    // float), and lets the tile derive its partner edges again.
    auto nudge = [&tile](float dh) {
        CTileGeometry& t = tile.m_masterTile;
        for (int e = 0; e < t.numberEdges; e++)
            for (int j = 1; j < t.edgePointCount[e]; j++) {
                float& h = t.edges[e][j].h;
                h = dh > 0 ? h + dh : std::nextafter(h, 2.0f);
            }
        tile.m_bGeometryChanged = 1;
    };
    auto markersDrawnDirectly = [] { return sharedMarkerPictures().drawnDirectly(); };
    frame();
    frame();
    start = tile.m_masterTile;
    const std::vector<unsigned char> before = frame();
    unsigned long markers = markersDrawnDirectly();
    unsigned long parts = sharedCopyPictures().partsDrawn();

    nudge(0);
    std::vector<unsigned char> next = frame();
    ASSERT_NE(std::memcmp(&start, &tile.m_masterTile, sizeof start), 0) << "the points moved";
    EXPECT_EQ(markersDrawnDirectly(), markers) << "no marker drawn again";
    EXPECT_EQ(sharedCopyPictures().partsDrawn(), parts) << "no part of the copies drawn again";
    EXPECT_EQ(differing(next, before), 0);
    EXPECT_EQ(differing(next, freshFrame()), 0) << "the frame drawn afresh";

    // The same points moved across in steps of 0.3 of the drift: the
    // pictures hold for three steps and are drawn again at the fourth,
    // which has gone past it.
    frame();
    frame();
    markers = markersDrawnDirectly();
    parts = sharedCopyPictures().partsDrawn();
    const float step = (float)(0.3 * kPlaceDriftPixels * (view_right - view_left) /
                               GLTestWindow::kWidth);
    for (int k = 1; k <= 4; k++) {
        SCOPED_TRACE(k);
        nudge(step);
        next = frame();
        if (k < 4) {
            EXPECT_EQ(markersDrawnDirectly(), markers);
            EXPECT_EQ(sharedCopyPictures().partsDrawn(), parts);
        }
    }
    EXPECT_GT(markersDrawnDirectly(), markers) << "the markers past the drift drawn again";
    EXPECT_GT(sharedCopyPictures().partsDrawn(), parts) << "the copies past the drift drawn again";
    const frame_tolerance::Difference d =
        frame_tolerance::compareFrames(freshFrame(), next, GLTestWindow::kWidth,
                                       GLTestWindow::kHeight);
    EXPECT_EQ(d.outOfTolerance, 0) << d.pixels << " pixels differ";
}

// A fixed point's marker points at the next vertex: when that vertex is
// dragged, the part showing the marker is drawn again though the point
// stayed where it was.
TEST_F(DesignFramePictures, AFixedPointFollowsTheNextVertexInTheVeryNextFrame) {
    tile_drawing_test::makeWavyEdges(*current_tile, 300, 0.02f, 3);
    current_tile->m_masterTile.pointType[0][40] = kFixedPoint;
    frame();
    frame();
    const TilePoint fixed = current_tile->m_masterTile.edges[0][40];
    dragVertex(0.05f, 0.04f);
    ASSERT_EQ(current_tile->m_masterTile.pointType[0][40], kFixedPoint);
    ASSERT_EQ(std::memcmp(&fixed, &current_tile->m_masterTile.edges[0][40], sizeof fixed), 0)
        << "the fixed point stayed";
    const std::vector<unsigned char> next = frame();
    EXPECT_EQ(differing(next, freshFrame()), 0) << "nothing stale";
}

// The copies' pictures share one texture, each in a cell of its own.  When
// the copies' colours change, a picture may lose its cell to another
// colour's; once its colour comes back, it is drawn again before a copy lays
// it, and the frame is the one drawn afresh.
TEST_F(DesignFramePictures, APictureWhoseCellWentToAnotherColourIsDrawnAgain) {
    CHeeschBase& tile = *current_tile;
    ASSERT_GE(tile.m_numTilesNeeded, 4);
    // Three art colours, each copy in the colour given.
    color_variants_enabled = true;
    tile.m_numberColors = 3;
    art_texture_stale = true;
    auto colour = [&](std::initializer_list<int> colours) {
        int c = 0;
        for (int k : colours) tile.m_copyColor[c++] = k;
    };
    colour({0, 1, 2, 0});
    frame();
    // The capture's three textures, each painted a colour of its own with
    // a texel of another: copies of one colour each would share one picture.
    ASSERT_NO_FATAL_FAILURE(paintArtTextures(false));
    sharedCopyPictures().invalidate();
    frame();
    const std::vector<unsigned char> first = frame();
    // The third colour's copies are gone; the second's first copy is now
    // another one, whose picture needs a cell.
    colour({0, 2, 2, 1});
    const std::vector<unsigned char> second = frame();
    EXPECT_GT(differing(second, first), 100) << "the new colours show";
    colour({0, 1, 2, 0});
    const std::vector<unsigned char> third = frame();
    EXPECT_EQ(differing(third, first), 0) << "the colours as they were";
    EXPECT_EQ(differing(third, freshFrame()), 0) << "nothing stale";
    freeArtTextures();
}

// Copies whose art is one colour each share one picture, filled in white
// and laid tinted: a drag draws that one picture again whatever the number
// of colours, and the copies land within a pixel of those drawn in their
// colours.
TEST_F(DesignFramePictures, CopiesOfOneColourEachShareOnePictureLaidTinted) {
    CHeeschBase& tile = *current_tile;
    tile_drawing_test::makeWavyEdges(tile, 300, 0.02f, 3);
    color_variants_enabled = true;
    tile.m_numberColors = 3;
    art_texture_stale = true;
    const int colours[] = {0, 1, 2, 0};
    for (int c = 0; c < 4; c++) tile.m_copyColor[c] = colours[c];
    frame();
    ASSERT_NO_FATAL_FAILURE(paintArtTextures(true));
    frame();
    frame();
    const unsigned long drawn = sharedCopyPictures().picturesDrawn();
    dragPoint(0, 150, 0.0f, 0.03f);
    const std::vector<unsigned char> next = frame();
    EXPECT_EQ(sharedCopyPictures().picturesDrawn() - drawn, 1u) << "one picture for three colours";
    EXPECT_EQ(differing(next, freshFrame()), 0) << "nothing stale";

    // The drag's frame captured the art afresh.
    ASSERT_NO_FATAL_FAILURE(paintArtTextures(true));
    tile.computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    auto draw = [&](bool fromPictures) {
        window().clearToWhite();
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        if (fromPictures)
            drawTessellationFromPictures(&tile, -1.0f, artTextureNames, true, false);
        else
            drawTessellation(&tile, true, false, -1.0f, artTextureNames, true, false, 0);
        return readFrame();
    };
    const std::vector<unsigned char> copiesDrawn = draw(false), laid = draw(true);
    const frame_tolerance::Difference d = frame_tolerance::compareFrames(
        copiesDrawn, laid, GLTestWindow::kWidth, GLTestWindow::kHeight, 8);
    long red = 0, green = 0, blue = 0;
    for (size_t i = 0; i + 2 < laid.size(); i += 3) {
        red += laid[i] == 230 && laid[i + 1] == 40 && laid[i + 2] == 40;
        green += laid[i] == 40 && laid[i + 1] == 200 && laid[i + 2] == 60;
        blue += laid[i] == 50 && laid[i + 1] == 70 && laid[i + 2] == 230;
    }
    EXPECT_GT(std::min(red, std::min(green, blue)), 1000) << "every colour shows";
    EXPECT_EQ(d.outOfTolerance, 0) << d.pixels << " pixels differ";
    freeArtTextures();
}

// Each copy's picture is laid as a polygon round what it can show, not its
// whole rectangle: wide outlines of turned copies with wavy edges show the
// very pixels the rectangles show (but for a texel chosen the other way
// where a pixel's centre lies on the edge between two), at either zoom.
TEST_F(DesignFramePictures, CopiesLaidAsPolygonsShowWhatTheirRectanglesShow) {
    ASSERT_TRUE(setTileType(3060));  // C6C6C: copies turned by sixths
    CHeeschBase& tile = *current_tile;
    tile.updateTile();
    tile_drawing_test::makeWavyEdges(tile, 200, 0.03f, 2);
    CopyPictures& pictures = sharedCopyPictures();
    for (float thickness : {2.0f, 7.0f})
        for (float zoom : {1.0f, 3.0f}) {
            tile.setBorderThickness(thickness);
            setZoom(zoom);
            const std::vector<unsigned char> polygons = freshFrame();
            pictures.layWholeRectangles(true);
            const std::vector<unsigned char> rectangles = freshFrame();
            pictures.layWholeRectangles(false);
            const frame_tolerance::Difference d = frame_tolerance::compareFrames(
                rectangles, polygons, GLTestWindow::kWidth, GLTestWindow::kHeight, 8);
            long dark = 0;
            for (size_t i = 0; i + 2 < polygons.size(); i += 3)
                dark += polygons[i] < 60 && polygons[i + 1] < 60 && polygons[i + 2] < 60;
            EXPECT_GT(dark, 10000) << "the outlines show, " << thickness << " wide at zoom " << zoom;
            EXPECT_EQ(d.outOfTolerance, 0) << thickness << " wide at zoom " << zoom;
            EXPECT_LT(d.pixels, 100) << thickness << " wide at zoom " << zoom;
        }
    setZoom(1);
}

// The key tile's edges are drawn through their outline within a quarter
// pixel at the zoom shown: each zoom makes that outline again, so that the
// edges drawn next are the ones drawn afresh at the new zoom.
TEST_F(DesignFramePictures, TheEdgesLevelOfDetailFollowsTheZoom) {
    tile_drawing_test::makeWavyEdges(*current_tile, MAX_POINTS, 0.02f, 12);
    const CTileGeometry& display = current_tile->m_displayTile;
    auto edges = [&] {
        window().clearToWhite();
        glEnable(GL_LINE_SMOOTH);
        drawColoredEdgesDetailed(display, current_tile, recordChangeKey(display));
        glDisable(GL_LINE_SMOOTH);
        return readFrame();
    };
    const float zooms[] = {3.0f, 0.25f, 2.0f, 0.5f};
    std::vector<unsigned char> previous;
    for (float zoom : zooms) {
        SCOPED_TRACE(zoom);
        setZoom(zoom);
        const std::vector<unsigned char> next = edges();
        OutlineDetail::forgetAll();
        EXPECT_EQ(differing(next, edges()), 0) << "the outline of the last zoom is not reused";
        if (!previous.empty()) {
            EXPECT_GT(differing(next, previous), 100) << "the zoom shows";
        }
        previous = next;
    }
}

// Every copy laid from the pictures lands within a pixel of the copy drawn
// line by line, turned copies included, at any border width and zoom: a
// pixel that differs shows a colour the drawn frame has at that pixel or
// next to it.  The window's outer pixels are left out, where the drawn
// copies lose the wide lines whose centre runs just outside the window.
TEST_F(DesignFramePictures, EveryCopyLaidFromPicturesLandsWithinAPixelOfTheCopyDrawn) {
    struct Case {
        int type;
        float zoom, thickness;
    };
    // Copies turned by thirds and sixths of a turn, reflected, and moved.
    const Case cases[] = {{4110, 3, 2}, {3170, 3, 1}, {3070, 1, 5}, {5050, 1, 3}, {4040, 3, 4}};
    unsigned int textures[kMaxArtTextures];
    for (int k = 0; k < kMaxArtTextures; k++)
        textures[k] = tile_drawing_test::makeSolidTexture((unsigned char)(60 + 30 * k),
                                                          (unsigned char)(230 - 25 * k), 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at zoom " << c.zoom
                                        << ", border " << c.thickness);
        delete current_tile;
        current_tile = nullptr;
        ASSERT_TRUE(setTileType(c.type));
        current_tile->updateTile();
        current_tile->m_borderThickness = c.thickness;
        setZoom(c.zoom);
        current_tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
        auto draw = [&](bool fromPictures) {
            window().clearToWhite();
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
            if (fromPictures)
                drawTessellationFromPictures(current_tile, -1.0f, textures, true, false);
            else
                drawTessellation(current_tile, true, false, -1.0f, textures, true, false, 0);
            return readFrame();
        };
        const std::vector<unsigned char> drawn = draw(false), laid = draw(true);
        const frame_tolerance::Difference d = frame_tolerance::compareFrames(
            drawn, laid, GLTestWindow::kWidth, GLTestWindow::kHeight, 8);
        EXPECT_GT(differing(drawn, std::vector<unsigned char>(drawn.size(), 255)), 10000)
            << "the copies show";
        EXPECT_EQ(d.outOfTolerance, 0) << d.pixels << " pixels differ";
    }
    glDeleteTextures(kMaxArtTextures, textures);
}

// Zoomed in so far that a copy's picture would be larger than a picture
// may be, the copies are drawn rather than laid: the key tile, which covers
// the whole view, still shows its art.
TEST_F(DesignFramePictures, CopiesTooLargeForAPictureAreDrawn) {
    CHeeschBase& tile = *current_tile;
    color_variants_enabled = true;
    tile.m_numberColors = 3;
    for (int c = 0; c < tile.m_numTilesNeeded; c++) tile.m_copyColor[c] = 0;
    art_texture_stale = true;
    frame();
    ASSERT_NO_FATAL_FAILURE(paintArtTextures(true));
    frame();
    setZoom(0.05f);
    ASSERT_GT(0.3f * pixels_per_unit_x, (float)kMaxCopyPictureSide) << "too large for a picture";
    ASSERT_TRUE(view_left > 0.35f && view_right < 0.65f) << "the view lies within the key tile";
    const std::vector<unsigned char> shown = frame();
    setZoom(1);
    long painted = 0;
    for (size_t i = 0; i + 2 < shown.size(); i += 3)
        painted += shown[i] == 230 && shown[i + 1] == 40 && shown[i + 2] == 40;
    EXPECT_GT(painted, (long)GLTestWindow::kWidth * GLTestWindow::kHeight * 9 / 10);
    freeArtTextures();
}

// Zoomed in past a picture on a tile of long detailed edges, every frame
// of a drag draws the copies, each filled from the mesh made (or refitted)
// from the drawing outline: the very pixels of the copies filled from GLU's
// triangulation of the same outline, as they were filled before the mesh
// took outlines of any length.
TEST_F(DesignFramePictures, DraggedCopiesTooLargeForAPictureFillThePixelsOfGlusTriangles) {
    const struct {
        int type;
        int waves;
        float zoom;
    } cases[]  // drawing outlines of about 2350, 2350 and 1950 points
 = {{6010, 100, 0.08f}, {6110, 100, 0.08f}, {5050, 100, 0.08f}};
    unsigned int textures[kMaxArtTextures];
    for (int k = 0; k < kMaxArtTextures; k++)
        textures[k] = tile_drawing_test::makeSolidTexture((unsigned char)(60 + 30 * k),
                                                          (unsigned char)(230 - 25 * k), 200);
    struct Old {
        unsigned int list;
        const unsigned int* textures;
    };
    // A copy as it was drawn: filled from GLU's triangles, then outlined.
    const TessellationCopyFunction drawnTheOldWay = [](CHeeschBase* tile, int block, int copy,
                                                       void* data) {
        // The tessellation leaves out the copies of block 0 that miss the view.
        if (tile->m_tileNumber[block][copy] < 0) return;
        const Old& old = *static_cast<const Old*>(data);
        glBindTexture(GL_TEXTURE_2D, old.textures[tile->m_copyColor[copy] % kMaxArtTextures]);
        glEnable(GL_TEXTURE_2D);
        glCallList(old.list);
        glDisable(GL_TEXTURE_2D);
        drawTileDrawingOutline(tile->m_borderThickness, tile->m_borderColor);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        delete current_tile;
        current_tile = nullptr;
        ASSERT_TRUE(setTileType(c.type));
        CHeeschBase& tile = *current_tile;
        tile_drawing_test::makeWavyEdges(tile, MAX_POINTS, 0.01f, c.waves);
        tile.updateTile();
        setZoom(c.zoom);
        tile.computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
        const TilePoint at = tile.m_masterTile.edges[0][tile.m_masterTile.edgePointCount[0] / 4];
        OutwardDrag drag;
        ASSERT_TRUE(drag.press(tile, at));
        int stood = 0;
        for (int step = 0; step < 3; step++) {
            SCOPED_TRACE(step);
            stood += drag.step(tile);
            tile.computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
            window().clearToWhite();
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
            const unsigned long laid = sharedCopyPictures().picturesDrawn();
            drawTessellationFromPictures(&tile, -1.0f, textures, true, false);
            const std::vector<unsigned char> shown = readFrame();
            EXPECT_EQ(sharedCopyPictures().picturesDrawn(), laid) << "the copies are drawn";
            std::vector<int> meshTriangles;
            EXPECT_TRUE(findTileFillTriangles(nullptr, 0, 0, meshTriangles)) << "from the mesh";
            const TilePoint* outline = nullptr;
            const int count = getTileDrawingOutline(&outline);
            ASSERT_GT(count, 1900) << "a long outline";
            float box[4];
            polygonBounds(outline, count, box);
            // With room for its outline beyond its points.
            ASSERT_GE(std::max(box[2] - box[0], box[3] - box[1]) * pixels_per_unit_x,
                      (float)kMaxCopyPictureSide)
                << "too large for a picture";
            CGluTessellator glu;
            const Old old{glu.tessellatePointsToList(outline, count), textures};
            ASSERT_NE(old.list, 0u);
            window().clearToWhite();
            drawTessellationWithCallback(&tile, -1.0f, drawnTheOldWay, (void*)&old);
            glDeleteLists(old.list, 1);
            const std::vector<unsigned char> before = readFrame();
            glColor3f(0, 0, 0);
            glLineWidth(1);
            EXPECT_GT(differing(shown, std::vector<unsigned char>(shown.size(), 255)), 100000)
                << "the copies show";
            EXPECT_EQ(differing(shown, before), 0);
        }
        EXPECT_GT(stood, 0) << "the point moved";
        tile.tileMouseUp();
    }
    setZoom(1);
    glDeleteTextures(kMaxArtTextures, textures);
}

}  // namespace
