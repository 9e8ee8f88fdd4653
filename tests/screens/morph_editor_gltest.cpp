// The morph editor drawn in the shared window: the path-morph preview (the
// green outline on black, which lies on the polygon at t 0 and on the tile
// at 1; no preview for the other morphs), the t slider setting the preview's
// t in every morph mode, a bent path bending the outline, and the copies'
// fill made again for a tile that took the old one's place.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/AppMain.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CMorphEditorScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "support/ScreenManagerFixture.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"
#include "ui/CSlidingButtonControl.h"

using namespace testing_support;
using Editor = CMorphEditorScreen;

namespace {

class MorphEditorDrawing : public RedTileScreenTest {
protected:
    void SetUp() override {
        RedTileScreenTest::SetUp();
        if (HasFatalFailure()) return;
        bendFirstEdge(m_redTile, 0.2f);  // well off its chord
        m().setCurrentTile(m_redTile);
        m().showAnimationScreen(false);
        m().getScreen(CMuseumScreenManager::kAnimationScreen)->keyPressed('8', 0, 0, 0);
        ASSERT_EQ(m().getCurrentScreenId(), CMuseumScreenManager::kMorphEditorScreen);
        // The editor outlives a test: it starts from this test's tile, with
        // no paths or preview left from the tile before.
        editor().tileChanged();
        m().deleteMenus();
    }
    void TearDown() override {
        editor().stopAnimation();
        RedTileScreenTest::TearDown();
    }
    static Editor& editor() {
        return *static_cast<Editor*>(m().getScreen(CMuseumScreenManager::kMorphEditorScreen));
    }
    static CHeeschBase* tile() { return m().getCurrentTile(); }
    // Green of the preview's outline within two pixels of a tile point.
    bool greenNear(const TilePoint& p) {
        float w[2];
        editor().tileToView(p.h, p.v, w);
        int px = 0, py = 0;
        worldToPixel(w[0], w[1], &px, &py);
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++) {
                const RGB c = pixel(px + dx, py + dy);
                if (c.r < 60 && c.g > 140 && c.b < 60) return true;
            }
        return false;
    }
    TilePoint bent() const { return tile()->m_masterTile.edges[0][1]; }
    TilePoint chordMiddle() const {
        const TilePoint a = tile()->m_masterTile.edges[0][0], b = tile()->m_masterTile.edges[1][0];
        return TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
    }
    TilePoint contentMiddleSample() const {
        const float* c = m().getContentRect();
        return TilePoint{c[0] + (c[2] - c[0]) * 0.1f, c[1] + (c[3] - c[1]) * 0.1f};
    }
};

}  // namespace

TEST_F(MorphEditorDrawing, PathMorphPreviewIsGreenOnBlackOnThePolygonAtZeroAndOnTheTileAtOne) {
    draw();
    const TilePoint s = contentMiddleSample();
    const RGB tessellation = worldPixel(s.h, s.v);
    ASSERT_NE(tessellation, kBlack);
    // On entry (the linear morph) the tessellation shows, with no outline
    // of a straight polygon on the key tile.
    EXPECT_FALSE(greenNear(chordMiddle()));
    editor().doCommand(478, nullptr);
    ASSERT_TRUE(editor().isPathMorph());
    const struct {
        float t;
        bool onChord, onTile;
    } cases[] = {{0.0f, true, false}, {1.0f, false, true}, {0.5f, false, false}};
    for (const auto& c : cases) {
        editor().setPreviewT(c.t);
        draw();
        EXPECT_EQ(worldPixel(s.h, s.v), kBlack) << "the preview lies on black at " << c.t;
        EXPECT_EQ(greenNear(chordMiddle()), c.onChord) << c.t;
        EXPECT_EQ(greenNear(bent()), c.onTile) << c.t;
    }
    // Half way the outline passes half way between the two.
    const TilePoint a = chordMiddle(), b = bent();
    EXPECT_TRUE(greenNear(TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2}));
}

TEST_F(MorphEditorDrawing, TheTSliderSetsThePreviewInEveryMorphModeAndThePathMorphShowsIt) {
    auto* slider = dynamic_cast<CSlidingButtonControl*>(editor().getButton(Editor::kTSlider));
    ASSERT_NE(slider, nullptr);
    // The widgets take their places in the first frame: the knob is pressed
    // where that frame showed it.
    draw();
    // The knob shows the preview's t, from the start and after the keys.
    {
        Editor fresh(&m());
        auto* knob = dynamic_cast<CSlidingButtonControl*>(fresh.getButton(Editor::kTSlider));
        ASSERT_NE(knob, nullptr);
        EXPECT_FLOAT_EQ(fresh.getPreviewT(), 0.0f);
        EXPECT_NEAR(knob->getMappedValue(0, 1, 0.5f), 0.0f, 1e-4);
    }
    editor().setPreviewT(0);
    for (int i = 0; i < 30; i++) editor().keyPressed('2', 0, 0, 0);
    EXPECT_NEAR(editor().getPreviewT(), 0.3f, 1e-4);
    EXPECT_NEAR(slider->getMappedValue(0, 1, 0.5f), 0.3f, 1e-3);
    const struct {
        int command;
        const char* mode;
    } modes[] = {{477, "linear"}, {476, "Sederberg"}, {478, "path"}};
    for (const auto& c : modes) {
        editor().doCommand(c.command, nullptr);
        // The knob pressed where it stands, dragged to the track's start,
        // then to its end.
        float x = 0, y = 0;
        slider->getOrigin(&x, &y);
        ASSERT_EQ(editor().mouseDown(slider->knobX(), y, 0), 1) << c.mode;
        editor().mouseDrag(x, y);
        EXPECT_NEAR(editor().getPreviewT(), 0.0f, 1e-3) << c.mode;
        draw();
        const std::vector<RGB> before = grab();
        editor().mouseDrag(x + slider->getWidth(), y);
        editor().mouseUp(x + slider->getWidth(), y);
        EXPECT_NEAR(editor().getPreviewT(), 1.0f, 1e-3) << c.mode;
        draw();
        const std::vector<RGB> after = grab();
        int changedGreen = 0;
        for (size_t i = 0; i < after.size(); i++)
            if (after[i] != before[i] && (after[i].g > 140 || before[i].g > 140)) changedGreen++;
        if (c.command != 478) {
            // The linear and the Sederberg morph show no preview: the t
            // shows in its label and in the morph itself.
            auto green = [](const RGB& p) { return p.r < 60 && p.g > 140 && p.b < 60; };
            int greenChanged = 0;
            for (size_t i = 0; i < after.size(); i++)
                if (after[i] != before[i] && (green(after[i]) || green(before[i]))) greenChanged++;
            EXPECT_EQ(greenChanged, 0) << "the " << c.mode << " morph draws no preview";
            EXPECT_FALSE(greenNear(bent())) << c.mode;
            continue;
        }
        EXPECT_GT(changedGreen, 50) << "the " << c.mode << " preview moved";
        EXPECT_TRUE(greenNear(bent())) << c.mode << ": at 1 the preview is the tile";
        EXPECT_FALSE(greenNear(chordMiddle())) << c.mode;
    }
}

TEST_F(MorphEditorDrawing, DraggingTheMiddleOfAPathBendsTheOutline) {
    editor().doCommand(478, nullptr);
    editor().doCommand(475, nullptr);  // the paths shown
    editor().setPreviewT(0.5f);
    draw();
    const std::vector<RGB> before = grab();
    morphPathPoly* path = dynamic_cast<morphPathPoly*>(editor().getMorphPaths()->getTool(0));
    ASSERT_NE(path, nullptr);
    TilePoint ends[2];
    ASSERT_EQ(path->getControlPoints(ends), 2);
    const TilePoint mid{(ends[0].h + ends[1].h) / 2, (ends[0].v + ends[1].v) / 2};
    float w[2], to[2];
    editor().tileToView(mid.h, mid.v, w);
    editor().tileToView(mid.h + 0.15f, mid.v - 0.1f, to);
    ASSERT_EQ(editor().mouseDown(w[0], w[1], 0), 1);
    EXPECT_TRUE(editor().isDraggingPath());
    editor().mouseDrag(to[0], to[1]);
    editor().mouseUp(to[0], to[1]);
    EXPECT_GT(path->getNumPoints(), 2) << "the path took a bend";
    draw();
    const std::vector<RGB> after = grab();
    int changedGreen = 0;
    for (size_t i = 0; i < after.size(); i++)
        if (after[i] != before[i] && (after[i].g > 140 || before[i].g > 140)) changedGreen++;
    EXPECT_GT(changedGreen, 50);
    editor().doCommand(475, nullptr);  // the paths hidden again, as the editor starts
}

TEST_F(MorphEditorDrawing, ATileInTheOldOnesPlaceIsFilledWithItsOwnOutline) {
    draw();
    const std::vector<RGB> oldPicture = grab();
    // What a tile opened at the old one's address looks like to the fill
    // cache: the same pointer, a new outline, nothing marked.
    CHeeschBase* t = tile();
    t->m_masterTile.edges[0][1].h += 0.25f;
    t->m_masterTile.edges[0][1].v -= 0.2f;
    t->m_bGeometryChanged = 1;
    t->updateTile();
    t->m_bDisplayDirty = 0;
    m().showMorphEditorScreen();
    draw();
    const std::vector<RGB> shown = grab();
    // The same tile drawn with its fill made afresh.
    t->m_bDisplayDirty = 1;
    draw();
    const std::vector<RGB> fresh = grab();
    int differing = 0, changed = 0;
    for (size_t i = 0; i < shown.size(); i++) {
        differing += shown[i] != fresh[i];
        changed += shown[i] != oldPicture[i];
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(changed, 500);
}
