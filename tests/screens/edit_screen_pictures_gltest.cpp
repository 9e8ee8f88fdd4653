// While a point of a detailed tile is dragged at the smallest zoom, the tile
// edit screen lays the partner hands and the outlines in every copy from
// pictures drawn for the frame (MovingCopyPictures).  The copies' lattice
// steps are not whole pixels, so the copies fall at several places within a
// pixel, and a pencil's tip narrower than a pixel covers a pixel or not
// depending on that place: the frame must show what drawing every copy
// shows, up to an edge moved by a pixel, without a single pixel more.  The
// art edit screen lays the copies' fills the same way, each pixel in the
// art's texel at the copy's own place; where a copy's pixel centres fall on
// the edges between texels (four texels a pixel, copies a whole number of
// texels apart), the texel shown is the one the fill's own rounding picks.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <vector>

#include "../../bench/EditScreenScene.h"
#include "../../bench/FrameTolerance.h"
#include "draw/MovingCopyPictures.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileEditScreen.h"
#include "screens/ScreenPictureCache.h"
#include "tile/heesch_base.h"
#include "support/ScreenManagerFixture.h"

using namespace testing_support;

namespace {

class EditScreenPictures : public ScreenManagerTest {
protected:
    void TearDown() override {
        MovingCopyPictures::setEnabled(true);
        MovingCopyPictures::setPartsLaid(true);
        MovingCopyPictures::setTrimming(true);
        MovingCopyPictures::setPolygonsLaid(true);
        ScreenPictureCache::setWindowKeeping(true);
        ScreenManagerTest::TearDown();
    }
    // Three steps of the scene's drag, then the frame laid from pictures
    // against the same frame with every copy drawn.
    frame_tolerance::Difference laidAgainstDrawn(edit_screen_scene::Scene& scene) {
        EXPECT_TRUE(scene.press());
        for (int i = 0; i < 3; i++) scene.step();
        draw();
        const std::vector<unsigned char> laid = rgbBytes(grab());
        MovingCopyPictures::setEnabled(false);
        draw();
        const std::vector<unsigned char> drawn = rgbBytes(grab());
        MovingCopyPictures::setEnabled(true);
        scene.release();
        return frame_tolerance::compareFrames(drawn, laid, GLTestWindow::kWidth,
                                              GLTestWindow::kHeight);
    }
    // The frame on the window now against the same frame drawn again with
    // one way of laying switched off (setLaying); the switch is turned back
    // on and the scene's drag released.
    frame_tolerance::Difference shownAgainstSwitchedOff(edit_screen_scene::Scene& scene,
                                                        void (*setLaying)(bool)) {
        const std::vector<unsigned char> shown = rgbBytes(grab());
        setLaying(false);
        draw();
        const std::vector<unsigned char> without = rgbBytes(grab());
        setLaying(true);
        scene.release();
        return frame_tolerance::compareFrames(without, shown, GLTestWindow::kWidth,
                                              GLTestWindow::kHeight);
    }
};

TEST_F(EditScreenPictures, TheHandsInEveryCopyShowAsDrawnWhileAPointIsDragged) {
    for (int kind : {design_view_scene::kWaveTile, design_view_scene::kJaggedTile}) {
        SCOPED_TRACE(design_view_scene::tileKindName(kind));
        edit_screen_scene::Scene scene(m(), false, kind, 0.25f);
        ASSERT_TRUE(scene.ready());
        ASSERT_GE(scene.copies(), 100) << "the view shows many copies";
        const frame_tolerance::Difference d = laidAgainstDrawn(scene);
        EXPECT_EQ(d.outOfTolerance, 0) << d.pixels << " pixels differ";
    }
}

TEST_F(EditScreenPictures, TheHandsLaidInPartsShowAsTheirWholePictures) {
    // Each copy's hands are laid only in the rectangles about each hand,
    // not the whole box between the point and its partner: not a pixel of
    // the frame may differ for it (a line's edge cut off would).
    for (int kind : {design_view_scene::kWaveTile, design_view_scene::kJaggedTile}) {
        SCOPED_TRACE(design_view_scene::tileKindName(kind));
        edit_screen_scene::Scene scene(m(), false, kind, 0.25f);
        ASSERT_TRUE(scene.ready());
        ASSERT_TRUE(scene.press());
        for (int i = 0; i < 3; i++) scene.step();
        ScreenPictureCache::setWindowKeeping(false);
        draw();
        const frame_tolerance::Difference d =
            shownAgainstSwitchedOff(scene, MovingCopyPictures::setPartsLaid);
        EXPECT_EQ(d.pixels, 0) << d.outOfTolerance << " out of tolerance";
    }
}

TEST_F(EditScreenPictures, TheCopiesLaidOnlyOverTheirDrawnTexelsShowAsTheirWholePictures) {
    // The hands and (the window not kept) the outlines are laid in every
    // copy only over the texels their pictures hold, read back once the
    // pictures are drawn: not a pixel may differ from laying the whole
    // pictures (a texel read before its drawing was finished, or a
    // rectangle cut a texel short, would cut off a hand or a line).
    for (int kind : {design_view_scene::kWaveTile, design_view_scene::kJaggedTile}) {
        SCOPED_TRACE(design_view_scene::tileKindName(kind));
        edit_screen_scene::Scene scene(m(), false, kind, 0.25f);
        ASSERT_TRUE(scene.ready());
        ASSERT_TRUE(scene.press());
        ScreenPictureCache::setWindowKeeping(false);
        for (int i = 0; i < 3; i++) {
            scene.step();
            draw();
        }
        const frame_tolerance::Difference d =
            shownAgainstSwitchedOff(scene, MovingCopyPictures::setTrimming);
        EXPECT_EQ(d.pixels, 0) << d.outOfTolerance << " out of tolerance";
    }
}

TEST_F(EditScreenPictures, TheFillsLaidAsPolygonsRoundTheirOutlinesShowAsTheirWholePictures) {
    // Each copy's fill is laid only within a polygon round its outline's
    // convex hull, the texture mapped as on its picture's rectangle: not a
    // pixel of either screen may differ from laying the whole rectangles (a
    // polygon a pixel short would cut off a fill's edge, a texel coordinate
    // off its map would show another texel of the art), with the outlines
    // laid over the fills and without them, the fills' edges bare.
    for (bool artEdit : {false, true})
        for (int kind : {design_view_scene::kWaveTile, design_view_scene::kJaggedTile})
            for (bool bare : {false, true}) {
                SCOPED_TRACE(artEdit ? "art edit" : "tile edit");
                SCOPED_TRACE(design_view_scene::tileKindName(kind));
                SCOPED_TRACE(bare ? "no outlines" : "outlined");
                edit_screen_scene::Scene scene(m(), artEdit, kind, 0.25f);
                ASSERT_TRUE(scene.ready());
                CMuseumScreens* screen = m().getScreen(
                    artEdit ? CMuseumScreenManager::kArtEditScreen : CMuseumScreenManager::kTileEditScreen);
                ScreenPictureCache& cache =
                    artEdit ? static_cast<CMuseumArtEditScreen*>(screen)->pictureCache()
                            : static_cast<CMuseumTileEditScreen*>(screen)->pictureCache();
                if (bare) m().getCurrentTile()->m_borderThickness = 0;
                ASSERT_TRUE(scene.press());
                ScreenPictureCache::setWindowKeeping(false);
                for (int i = 0; i < 3; i++) {
                    scene.step();
                    draw();
                }
                const unsigned long before = cache.fillPolygonsLaid();
                draw();
                EXPECT_GE(cache.fillPolygonsLaid() - before, (unsigned long)scene.copies())
                    << "every copy's fill was laid as a polygon";
                const frame_tolerance::Difference d =
                    shownAgainstSwitchedOff(scene, MovingCopyPictures::setPolygonsLaid);
                EXPECT_EQ(d.pixels, 0) << d.outOfTolerance << " out of tolerance";
            }
}

TEST_F(EditScreenPictures, TheOutlinesKeptShowAsLaidAgainWhereverTheyHavePixels) {
    // The outlines, the same from frame to frame while a point moves by a
    // fraction of a pixel, are kept in a layer of the window's size and
    // laid only in the spans that hold their pixels: the frame must show
    // what laying every copy's outline again shows, pixel for pixel.
    for (int kind : {design_view_scene::kWaveTile, design_view_scene::kJaggedTile}) {
        SCOPED_TRACE(design_view_scene::tileKindName(kind));
        edit_screen_scene::Scene scene(m(), false, kind, 0.25f);
        ASSERT_TRUE(scene.ready());
        ASSERT_TRUE(scene.press());
        for (int i = 0; i < 4; i++) {
            scene.step();
            draw();
        }
        const frame_tolerance::Difference d =
            shownAgainstSwitchedOff(scene, ScreenPictureCache::setWindowKeeping);
        EXPECT_EQ(d.pixels, 0) << d.outOfTolerance << " out of tolerance";
    }
}

TEST_F(EditScreenPictures, TheMarkersKeptInRunsShowAsDrawnAndFollowAPointMovedInARun) {
    // While a point is dragged, the key tile's marker parts that stay as
    // they were are laid from pictures of their runs.  Each frame must show
    // the markers drawn one by one, pixel for pixel, and a point moved
    // within a run kept must show where it went, in that very frame and
    // in the frames after, when the run is kept again.
    for (int kind : {design_view_scene::kWaveTile, design_view_scene::kJaggedTile}) {
        SCOPED_TRACE(design_view_scene::tileKindName(kind));
        edit_screen_scene::Scene scene(m(), false, kind, 0.25f);
        ASSERT_TRUE(scene.ready());
        auto* screen = static_cast<CMuseumTileEditScreen*>(m().getScreen(CMuseumScreenManager::kTileEditScreen));
        ASSERT_NE(screen, nullptr);
        CHeeschBase* tile = m().getCurrentTile();
        ScreenPictureCache& cache = screen->pictureCache();
        ASSERT_TRUE(scene.press());
        auto drawnOneByOne = [&] {
            ScreenPictureCache::setWindowKeeping(false);
            draw();
            std::vector<unsigned char> frame = rgbBytes(grab());
            ScreenPictureCache::setWindowKeeping(true);
            return frame;
        };
        auto pixelsApart = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
            return frame_tolerance::compareFrames(a, b, GLTestWindow::kWidth, GLTestWindow::kHeight).pixels;
        };
        const unsigned long runsBefore = cache.markerRunsLaid();
        for (int i = 0; i < 6; i++) {
            scene.step();
            draw();
        }
        EXPECT_GT(cache.markerRunsLaid(), runsBefore) << "the parts that stayed were laid from their runs";
        EXPECT_EQ(pixelsApart(drawnOneByOne(), rgbBytes(grab())), 0);
        scene.release();
        for (int i = 0; i < 3; i++) draw();
        const std::vector<unsigned char> kept = rgbBytes(grab());
        EXPECT_EQ(pixelsApart(drawnOneByOne(), kept), 0);
        // A point two edges from the dragged one, in the run kept, moved
        // by a drag of its own: on the wave, whose middle point the arrow
        // takes and moves (on the jagged tile the press there moves none).
        if (kind != design_view_scene::kWaveTile) continue;
        const int edges = tile->m_masterTile.numberEdges;
        const int e = (tile->m_selectedEdge + 2) % edges;
        const int j = tile->m_masterTile.edgePointCount[e] / 2;
        ASSERT_GT(j, 0);
        float at[2];
        screen->tileToView(tile->m_masterTile.edges[e][j].h, tile->m_masterTile.edges[e][j].v, at);
        ASSERT_TRUE(screen->mouseDown(at[0], at[1], 0));
        const float pixel = (view_right - view_left) / GLTestWindow::kWidth;
        screen->mouseDrag(at[0] + 4 * pixel, at[1] + 4 * pixel);
        const unsigned long laidBeforeMove = cache.markerRunsLaid();
        for (int frame = 0; frame < 4; frame++) {
            SCOPED_TRACE(frame);
            draw();
            const std::vector<unsigned char> moved = rgbBytes(grab());
            if (frame == 0) {
                EXPECT_GT(pixelsApart(kept, moved), 0) << "the moved point shows";
                EXPECT_EQ(cache.markerRunsLaid(), laidBeforeMove) << "no run kept before the move is laid";
            }
            EXPECT_EQ(pixelsApart(drawnOneByOne(), moved), 0);
        }
        screen->mouseUp(at[0] + 4 * pixel, at[1] + 4 * pixel);
    }
}

TEST_F(EditScreenPictures, TheArtInEveryCopyShowsAsDrawnWhileAShapeIsDrawn) {
    for (int kind : {design_view_scene::kWaveTile, design_view_scene::kJaggedTile}) {
        SCOPED_TRACE(design_view_scene::tileKindName(kind));
        edit_screen_scene::Scene scene(m(), true, kind, 0.25f);
        ASSERT_TRUE(scene.ready());
        ASSERT_GE(scene.copies(), 100) << "the view shows many copies";
        // An oval drawn from the key tile's centre: a line of one texel in
        // the art, shown by a pixel here and there at four texels a pixel.
        // Both frames drawn in full, not laid as the window was kept.
        ScreenPictureCache::setWindowKeeping(false);
        const frame_tolerance::Difference d = laidAgainstDrawn(scene);
        EXPECT_GT(d.pixels, 0) << "the frames were drawn apart";
        EXPECT_EQ(d.outOfTolerance, 0) << d.pixels << " pixels differ";
    }
}

}  // namespace
