// On the tile edit and the art edit screens an edit, a new colour and a new
// zoom each show in the very next frame, and that frame equals one drawn
// with nothing kept from before (art textures, fill list and the screen's
// pictures of its copies made again): whatever the screens keep between
// frames is renewed at once.  Each change comes after a frame that laid the
// window as the copies left it in the frame before (the screen at rest),
// with the outlines over the copies and the key tile's markers kept too.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "draw/ArtTextures.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumTileEditScreen.h"
#include "support/ScreenManagerFixture.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "ui/CDrawToolGrid.h"

using namespace testing_support;

namespace {

int countDiffering(const std::vector<RGB>& a, const std::vector<RGB>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++) n += a[i] != b[i];
    return n;
}

// One of the two screens on a C4C4C4C4 tile filled red, still.
class EditScreenNextFrame : public RedTileScreenTest {
protected:
    void show(bool artEdit) {
        m_artEdit = artEdit;
        m().setCurrentTile(m_redTile);
        m().showTileEditScreen();
        if (artEdit) m().showArtEditScreen();
        draw();
        s().stopAnimation();
        draw();
    }
    CMuseumScreens& s() {
        return *m().getScreen(m_artEdit ? CMuseumScreenManager::kArtEditScreen
                                        : CMuseumScreenManager::kTileEditScreen);
    }
    ScreenPictureCache& pictures() {
        if (m_artEdit) return static_cast<CMuseumArtEditScreen&>(s()).pictureCache();
        return static_cast<CMuseumTileEditScreen&>(s()).pictureCache();
    }
    // A frame drawn with nothing kept from before: the art textures, the
    // fill list and the screen's pictures all made again.
    std::vector<RGB> wholeFrame() {
        s().requestArtRedraw();
        s().dropTileDisplayList();
        freeArtTextures();
        pictures().invalidate();
        draw();
        return grab();
    }

    struct Change {
        const char* name;
        std::function<void(CMuseumScreens&, CHeeschBase&)> apply;
    };
    // Each change shows in the next frame, which equals a whole frame.
    void expectEachInTheVeryNextFrame(const std::vector<Change>& changes) {
        for (const Change& change : changes) {
            SCOPED_TRACE(change.name);
            draw();
            draw();
            const unsigned long laid = pictures().windowsLaid();
            draw();
            EXPECT_GT(pictures().windowsLaid(), laid) << "the frame before the change was drawn anew";
            const std::vector<RGB> before = grab();
            change.apply(s(), *m().getCurrentTile());
            draw();
            const std::vector<RGB> next = grab();
            EXPECT_GT(countDiffering(before, next), 500);
            EXPECT_EQ(countDiffering(next, wholeFrame()), 0);
        }
    }

    bool m_artEdit = false;
};

void zoomTo(CMuseumScreens& s, float zoom) {
    s.doCommand(450, &zoom);
    s.stopAnimation();
}

TEST_F(EditScreenNextFrame, TileEditAnEditAColourAndAZoomEachShowInTheVeryNextFrame) {
    show(false);
    expectEachInTheVeryNextFrame({
        {"edit",
         [](CMuseumScreens&, CHeeschBase& tile) {
             bendFirstEdge(&tile, 0.15f);
             tile.m_bGeometryChanged = 1;
         }},
        {"a point moved",
         [](CMuseumScreens&, CHeeschBase& tile) {
             // The point the edit put in, moved: its marker, as a drag
             // moves it, with no point or type added.
             tile.m_masterTile.edges[0][1].h += 0.04f;
             tile.m_masterTile.edges[0][1].v += 0.03f;
             tile.m_bGeometryChanged = 1;
         }},
        {"fill colour",
         [](CMuseumScreens& s, CHeeschBase&) {
             const float blue[3] = {0.1f, 0.2f, 0.9f};
             s.doCommand(482, blue);
         }},
        {"border colour",
         [](CMuseumScreens& s, CHeeschBase&) {
             const float green[3] = {0.1f, 0.8f, 0.2f};
             s.doCommand(481, green);
         }},
        {"zoom out", [](CMuseumScreens& s, CHeeschBase&) { zoomTo(s, 0.5f); }},
        {"an edit zoomed out",
         [](CMuseumScreens&, CHeeschBase& tile) {
             bendFirstEdge(&tile, -0.1f);
             tile.m_bGeometryChanged = 1;
         }},
        {"zoom in", [](CMuseumScreens& s, CHeeschBase&) { zoomTo(s, 2.0f); }},
    });
}

TEST_F(EditScreenNextFrame, ArtEditAShapeAColourAndAZoomEachShowInTheVeryNextFrame) {
    show(true);
    TilePoint c;
    m().getCurrentTile()->getCopyCentroid(c, 0);
    auto drawOval = [c](CMuseumScreens& s, float dx) {
        static_cast<CMuseumArtEditScreen&>(s).selectToolColumn(CDrawToolGrid::kOvalColumn);
        s.mouseDown(c.h - 0.07f + dx, c.v - 0.05f, 0);
        s.mouseDrag(c.h + dx, c.v);
        s.mouseDrag(c.h + 0.07f + dx, c.v + 0.05f);
        s.mouseUp(c.h + 0.07f + dx, c.v + 0.05f);
    };
    expectEachInTheVeryNextFrame({
        {"a shape drawn", [&](CMuseumScreens& s, CHeeschBase&) { drawOval(s, 0); }},
        {"its colour",
         [this](CMuseumScreens& s, CHeeschBase&) {
             CToolStack& drawing = *m().getCurrentDrawing();
             drawing.setSelectedIndex(0);
             drawing.getTool(0)->select();
             const float green[3] = {0, 0.8f, 0.2f};
             s.doCommand(482, green);
         }},
        {"zoom out", [](CMuseumScreens& s, CHeeschBase&) { zoomTo(s, 0.5f); }},
        {"a shape drawn zoomed out", [&](CMuseumScreens& s, CHeeschBase&) { drawOval(s, 0.03f); }},
        {"zoom in", [](CMuseumScreens& s, CHeeschBase&) { zoomTo(s, 2.0f); }},
    });
}

}  // namespace
