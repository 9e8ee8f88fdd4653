// On the tile edit screen an edit of the tile, a new fill or border colour
// and a new zoom each show in the very next frame, and that frame equals one
// drawn with nothing kept from before (art textures and fill list made
// again): whatever the screen keeps between frames is renewed at once.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "draw/ArtTextures.h"
#include "screens/CMuseumTileEditScreen.h"
#include "support/ScreenManagerFixture.h"

using namespace testing_support;

namespace {

int countDiffering(const std::vector<RGB>& a, const std::vector<RGB>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++) n += a[i] != b[i];
    return n;
}

// The tile edit screen on a C4C4C4C4 tile filled red, still.
class TileEditNextFrame : public RedTileScreenTest {
protected:
    void SetUp() override {
        RedTileScreenTest::SetUp();
        m().setCurrentTile(m_redTile);
        m().showTileEditScreen();
        draw();
        s().stopAnimation();
        draw();
    }
    CMuseumTileEditScreen& s() {
        return *static_cast<CMuseumTileEditScreen*>(m().getScreen(CMuseumScreenManager::kTileEditScreen));
    }
    // A frame drawn with nothing kept from before: the art textures, the
    // fill list and the screen's pictures all made again.
    std::vector<RGB> wholeFrame() {
        s().requestArtRedraw();
        s().dropTileDisplayList();
        freeArtTextures();
        draw();
        return grab();
    }
};

struct Change {
    const char* name;
    std::function<void(CMuseumTileEditScreen&, CHeeschBase&)> apply;
};

TEST_F(TileEditNextFrame, AnEditAColourAndAZoomEachShowInTheVeryNextFrame) {
    const Change changes[] = {
        {"edit",
         [](CMuseumTileEditScreen&, CHeeschBase& tile) {
             bendFirstEdge(&tile, 0.15f);
             tile.m_bGeometryChanged = 1;
         }},
        {"fill colour",
         [](CMuseumTileEditScreen& s, CHeeschBase&) {
             const float blue[3] = {0.1f, 0.2f, 0.9f};
             s.doCommand(482, blue);
         }},
        {"border colour",
         [](CMuseumTileEditScreen& s, CHeeschBase&) {
             const float green[3] = {0.1f, 0.8f, 0.2f};
             s.doCommand(481, green);
         }},
        {"zoom",
         [](CMuseumTileEditScreen& s, CHeeschBase&) {
             const float zoom = 0.5f;
             s.doCommand(450, &zoom);
             s.stopAnimation();
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        draw();
        const std::vector<RGB> before = grab();
        change.apply(s(), *m().getCurrentTile());
        draw();
        const std::vector<RGB> next = grab();
        EXPECT_GT(countDiffering(before, next), 500);
        EXPECT_EQ(countDiffering(next, wholeFrame()), 0);
    }
}

}  // namespace
