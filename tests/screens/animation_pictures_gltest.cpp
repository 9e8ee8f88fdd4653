// The plane animations lay their copies from pictures drawn for the frame
// (MovingCopyPictures): every frame shows what drawing each copy shows, up
// to an edge moved by a pixel, for copies that slide, turn and turn over, at
// the screen's smallest and usual zoom, at several moments.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../../bench/FrameTolerance.h"
#include "base/Clock.h"
#include "draw/CAnimationTimer.h"
#include "draw/MovingCopyPictures.h"
#include "draw/TileDrawingTestHelpers.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/ViewportPicture.h"
#include "support/ScreenManagerFixture.h"

using namespace testing_support;

namespace {

class AnimationPictures : public ScreenManagerTest {
protected:
    void TearDown() override {
        MovingCopyPictures::setEnabled(true);
        ViewportPicture::setEnabled(true);
        // The screens outlive the test: later tests expect the usual zoom.
        const float usual = 1.0f;
        screen().doCommand(450, &usual);
        ScreenManagerTest::TearDown();
    }
    CMuseumAnimationScreen& screen() {
        return *static_cast<CMuseumAnimationScreen*>(m().getScreen(CMuseumScreenManager::kAnimationScreen));
    }
    // The animation screen in full window at the zoom, on a tile of the type
    // whose edges are waves of 200 points.
    void open(int type, float zoom) {
        auto tile = tile_drawing_test::makeTile(type);
        ASSERT_TRUE(tile);
        tile_drawing_test::makeWavyEdges(*tile, 200, 0.05f);
        tile->updateTile();
        m().setCurrentTile(tile.release());
        m().setUseArtTextures(true);
        m().showAnimationScreen(false);
        screen().keyPressed('k', 0, 0, 0);
        screen().doCommand(450, &zoom);
        draw();
    }
    // The frame as drawn with pictures and as drawn copy by copy: the
    // pictures must have been used, and a pixel that differs shows a colour
    // the drawn frame has there or next to it, but for at most `lone` lone
    // pixels; a wrong turn, place or colour shows thousands.
    void expectPicturesShowTheDrawing(const char* what, long lone) {
        SCOPED_TRACE(what);
        const unsigned long before = sharedMovingCopyPictures().picturesDrawn();
        draw();
        const std::vector<unsigned char> laid = rgbBytes(grab());
        EXPECT_GT(sharedMovingCopyPictures().picturesDrawn(), before) << "pictures were laid";
        MovingCopyPictures::setEnabled(false);
        draw();
        const std::vector<unsigned char> drawn = rgbBytes(grab());
        MovingCopyPictures::setEnabled(true);
        const frame_tolerance::Difference d =
            frame_tolerance::compareFrames(drawn, laid, GLTestWindow::kWidth, GLTestWindow::kHeight);
        EXPECT_LE(d.outOfTolerance, lone) << d.pixels << " pixels differ";
        EXPECT_GT(d.pixels, 0) << "the frames were drawn apart";
    }
    // A Big Bang copy is laid where it falls from a picture of four texels
    // a pixel, its border, dots and the squares closing its joins a texel
    // wider, so that it covers every pixel the copy drawn in place covers:
    // no pixel shows the fill where the drawn frame shows border all round.
    // Covering a little more, at most a lone pixel shows border where the
    // drawn frame shows none next to it.
    static const long kBigBangLonePixels = 1;
    // A pencil trace copy laid a fraction of a pixel from its place has the
    // pinholes of its smoothed wide trace a little elsewhere: a few dozen
    // lone pixels in a million.
    static const long kTraceLonePixels = 150;
};

TEST_F(AnimationPictures, BigBangFramesShowEveryCopyAsDrawn) {
    // Slides (TTTT), quarter turns (C4C4C4C4), glides and mirrors.
    for (int type : {4010, 4040, 4050, 4140})
        for (float zoom : {1.0f, 0.25f}) {
            open(type, zoom);
            screen().keyPressed('b', 0, 0, 0);
            ASSERT_NE(screen().getAnimationTimer(), nullptr);
            for (int moment = 0; moment < 2; moment++) {
                for (int i = 0; i < 25; i++) screen().getAnimationTimer()->tick(), advanceClock(20);
                const std::string what = "type " + std::to_string(type) + " zoom " + std::to_string(zoom) +
                                         " t " + std::to_string(screen().getAnimationTimer()->getValue());
                expectPicturesShowTheDrawing(what.c_str(), kBigBangLonePixels);
            }
            screen().stopAnimation();
        }
}

TEST_F(AnimationPictures, AnEditABorderColourAndAZoomShowInTheVeryNextBigBangFrame) {
    open(4040, 0.25f);
    screen().keyPressed('b', 0, 0, 0);
    ASSERT_NE(screen().getAnimationTimer(), nullptr);
    for (int i = 0; i < 25; i++) screen().getAnimationTimer()->tick(), advanceClock(20);
    struct Change {
        const char* name;
        std::function<void(CMuseumAnimationScreen&, CHeeschBase&)> apply;
    };
    const Change changes[] = {
        {"edit",
         [](CMuseumAnimationScreen&, CHeeschBase& tile) {
             tile_drawing_test::makeWavyEdges(tile, 200, 0.12f);
             tile.m_bGeometryChanged = 1;
         }},
        {"border colour",
         [](CMuseumAnimationScreen&, CHeeschBase& tile) {
             tile.m_borderColor[0] = 0.1f, tile.m_borderColor[1] = 0.7f, tile.m_borderColor[2] = 0.2f;
         }},
        {"zoom",
         [](CMuseumAnimationScreen& s, CHeeschBase&) {
             const float zoom = 0.4f;
             s.doCommand(450, &zoom);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        draw();
        const std::vector<RGB> before = grab();
        change.apply(screen(), *m().getCurrentTile());
        // The very next frame, from pictures, shows the change as drawing
        // every copy does.
        expectPicturesShowTheDrawing(change.name, kBigBangLonePixels);
        int changed = 0;
        const std::vector<RGB> after = grab();
        for (size_t i = 0; i < after.size(); i++) changed += after[i] != before[i];
        EXPECT_GT(changed, 1000) << "the change shows";
    }
    screen().stopAnimation();
}

TEST_F(AnimationPictures, PencilTraceFramesShowTheTraceInEveryCopyAsDrawn) {
    for (int type : {4010, 4040})
        for (float zoom : {1.0f, 0.25f}) {
            open(type, zoom);
            screen().togglePencilTrace();
            CHeeschBase* tile = m().getCurrentTile();
            ASSERT_TRUE(tile->m_bPencilTrace);
            for (float fraction : {0.3f, 0.7f}) {
                tile->m_tracePhase = 2;
                tile->m_traceEdgeFraction = fraction;
                const std::string what = "type " + std::to_string(type) + " zoom " + std::to_string(zoom) +
                                         " fraction " + std::to_string(fraction);
                expectPicturesShowTheDrawing(what.c_str(), kTraceLonePixels);
            }
            screen().stopAnimation();
        }
}

// The grid of vertex polygons under the Big Bang and the growth stands still
// while the copies move: from the second frame that shows it alike it is
// laid from a picture, which must give the very pixels of drawing it, in
// the frame that draws the picture and in the frames that only lay it, and
// again after an edit, a zoom and a growth step.
TEST_F(AnimationPictures, TheVertexGridIsLaidPixelForPixelAsDrawn) {
    auto frame = [&] {
        draw();
        return rgbBytes(grab());
    };
    auto drawnAfresh = [&] {
        ViewportPicture::setEnabled(false);
        const std::vector<unsigned char> drawn = frame();
        ViewportPicture::setEnabled(true);
        return drawn;
    };
    auto expectLaidAsDrawn = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::vector<unsigned char> drawn = drawnAfresh();
        const unsigned long drawnBefore = ViewportPicture::picturesDrawn();
        const unsigned long laidBefore = ViewportPicture::picturesLaid();
        // The first frame draws the grid, the second its picture, the third
        // only lays it.
        for (int k = 0; k < 3; k++) {
            const std::vector<unsigned char> shown = frame();
            EXPECT_TRUE(shown == drawn) << "frame " << k;
        }
        EXPECT_EQ(ViewportPicture::picturesDrawn(), drawnBefore + 1) << "one picture drawn";
        EXPECT_EQ(ViewportPicture::picturesLaid(), laidBefore + 2) << "laid in two frames";
    };
    for (float zoom : {0.25f, 1.0f}) {
        open(4040, zoom);
        screen().keyPressed('b', 0, 0, 0);
        ASSERT_NE(screen().getAnimationTimer(), nullptr);
        for (int i = 0; i < 25; i++) screen().getAnimationTimer()->tick(), advanceClock(20);
        expectLaidAsDrawn(zoom < 1 ? "Big Bang, zoom 0.25" : "Big Bang, zoom 1");
        tile_drawing_test::makeWavyEdges(*m().getCurrentTile(), 200, 0.12f);
        m().getCurrentTile()->m_bGeometryChanged = 1;
        expectLaidAsDrawn("an edit");
        const float closer = zoom + 0.15f;
        screen().doCommand(450, &closer);
        expectLaidAsDrawn("a zoom");
        screen().stopAnimation();
    }
    open(4010, 0.25f);
    screen().keyPressed('a', 0, 0, 0);
    draw();
    CHeeschBase* tile = m().getCurrentTile();
    ASSERT_TRUE(tile->m_bGrowing);
    tile->m_growthShown = tile->m_lastOrderNumber / 2.0f + 0.5f;
    expectLaidAsDrawn("growth half way");
    tile->m_growthShown += 1;
    expectLaidAsDrawn("a growth step");
    screen().stopAnimation();
}

}  // namespace
