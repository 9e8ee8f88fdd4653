// The morph editor keeps the tessellation under its preview as a picture of
// the viewport while that tessellation shows the same: every frame that
// lays it must show the very pixels of the frame drawn without it, when the
// preview moves over it and after each change of what it shows (an edit,
// a zoom, a pan, the colours, the art, the window's size).
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "screens/CMorphEditorScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/ViewportPicture.h"
#include "support/GLTestWindow.h"
#include "support/ScreenManagerFixture.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"

using namespace testing_support;

namespace {

class MorphEditorPictures : public RedTileScreenTest {
protected:
    void SetUp() override {
        RedTileScreenTest::SetUp();
        if (HasFatalFailure()) return;
        m_texturesBefore = m().getUseArtTextures();
        bendFirstEdge(m_redTile, 0.2f);
        m().setCurrentTile(m_redTile);
        m().showMorphEditorScreen();
        ASSERT_EQ(m().getCurrentScreenId(), CMuseumScreenManager::kMorphEditorScreen);
        editor().tileChanged();
        m().deleteMenus();
        editor().setPreviewT(0.4f);
        // The screen keeps its picture when it is left, and an earlier test
        // may have left one of this very view (rightly laid again when it
        // shows the same).  A frame drawn without pictures forgets it, so
        // the test starts from the screen a fresh program opens.
        drawnWithoutPictures();
    }
    void TearDown() override {
        ViewportPicture::setEnabled(true);
        viewWindowOfSize(GLTestWindow::kWidth, GLTestWindow::kHeight);
        m().setUseArtTextures(m_texturesBefore);
        m().getCurrentDrawing()->clearTools();
        const float usual = 1.0f;
        editor().doCommand(450, &usual);
        editor().resetZoom();
        editor().setPreviewT(0);
        editor().stopAnimation();
        RedTileScreenTest::TearDown();
    }
    static CMorphEditorScreen& editor() {
        return *static_cast<CMorphEditorScreen*>(m().getScreen(CMuseumScreenManager::kMorphEditorScreen));
    }
    // One frame at the window size, read back.
    std::vector<RGB> frame() {
        window().clearToWhite();
        m().drawCurrentScreen(m_size[0], m_size[1], view_left, view_top, view_right, view_bottom);
        readBack();
        return grab();
    }
    std::vector<RGB> drawnWithoutPictures() {
        ViewportPicture::setEnabled(false);
        const std::vector<RGB> drawn = frame();
        ViewportPicture::setEnabled(true);
        return drawn;
    }
    // The next frames, with the picture kept from before the change,
    // against the frame drawn without it: the first draws the
    // tessellation (a stale picture laid there would show the old one),
    // the second its picture, the third only lays it; each shows the drawn
    // frame's every pixel.
    void expectLaidAsDrawn(const std::string& what) {
        SCOPED_TRACE(what);
        const unsigned long drawnBefore = ViewportPicture::picturesDrawn();
        const unsigned long laidBefore = ViewportPicture::picturesLaid();
        std::vector<std::vector<RGB>> shown;
        for (int k = 0; k < 3; k++) shown.push_back(frame());
        EXPECT_EQ(ViewportPicture::picturesDrawn(), drawnBefore + 1) << "one picture drawn";
        EXPECT_EQ(ViewportPicture::picturesLaid(), laidBefore + 2) << "laid in two frames";
        const std::vector<RGB> drawn = drawnWithoutPictures();
        for (int k = 0; k < 3; k++) EXPECT_TRUE(shown[(size_t)k] == drawn) << "frame " << k;
    }
    static long differing(const std::vector<RGB>& a, const std::vector<RGB>& b) {
        long n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); i++) n += a[i] != b[i];
        return n;
    }
    static void addLine(float x0, float y0, float x1, float y1) {
        const float blue[3] = {0.1f, 0.2f, 0.9f};
        polyLineTool* line = new polyLineTool(x0, y0, blue, 3, false, false);
        line->setP2(x1, y1);
        m().getCurrentDrawing()->pushTool(line);
    }

    static const int kShift = 1;  // the shift key's bit in a press's modifiers
    int m_size[2] = {GLTestWindow::kWidth, GLTestWindow::kHeight};
    bool m_texturesBefore = true;
};

TEST_F(MorphEditorPictures, TheTessellationUnderThePreviewIsLaidAsDrawnAcrossEveryChange) {
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"an edit", [] { bendFirstEdge(m().getCurrentTile(), -0.15f); }},
        {"a zoom",
         [] {
             const float closer = 1.4f;
             editor().doCommand(450, &closer);
         }},
        {"a pan",
         [] {
             const float* c = m().getContentRect();
             const float x = (c[0] + c[2]) / 2, y = (c[1] + c[3]) / 2, d = (c[2] - c[0]) / 7;
             editor().mouseDown(x, y, kShift);
             editor().mouseDrag(x + d, y + d / 2);
             editor().mouseUp(x + d, y + d / 2);
         }},
        {"a fill colour",
         [] {
             const float green[3] = {0.2f, 0.7f, 0.3f};
             m().getCurrentTile()->setFillColor(green, 0);
         }},
        {"a border colour",
         [] {
             const float orange[3] = {0.9f, 0.5f, 0.1f};
             m().getCurrentTile()->setBorderColor(orange);
         }},
        {"art in the textures",
         [] {
             addLine(-3.0f, -2.0f, 3.0f, 2.5f);
             m().setUseArtTextures(true);
             editor().tileChanged();
         }},
        {"the art changed",
         [] {
             addLine(-3.0f, 4.0f, 4.0f, -3.0f);
             editor().tileChanged();
         }},
        {"a smaller window",
         [this] {
             m_size[0] = GLTestWindow::kWidth - 150;
             m_size[1] = GLTestWindow::kHeight - 90;
             viewWindowOfSize(m_size[0], m_size[1]);
         }},
    };
    // Drawn in the copies' colours first, then with the art textures.
    m().setUseArtTextures(false);
    expectLaidAsDrawn("as opened");
    for (const Change& change : changes) {
        // The picture laid before the change.
        frame();
        const std::vector<RGB> before = frame();
        change.apply();
        expectLaidAsDrawn(change.name);
        EXPECT_GT(differing(before, frame()), 200) << change.name << " shows";
    }
}

TEST_F(MorphEditorPictures, ThePreviewMovesOverTheLaidPictureWithoutANewOne) {
    editor().doCommand(478, nullptr);
    ASSERT_TRUE(editor().isPathMorph());
    frame();
    frame();
    const unsigned long drawnBefore = ViewportPicture::picturesDrawn();
    for (float t : {0.1f, 0.55f, 0.9f}) {
        SCOPED_TRACE(t);
        editor().setPreviewT(t);
        const std::vector<RGB> drawn = drawnWithoutPictures();
        // The frame without the picture forgot it; the next frame draws,
        // the one after draws a picture, the third lays it.
        for (int k = 0; k < 3; k++) EXPECT_TRUE(frame() == drawn) << "frame " << k;
        const unsigned long drawnNow = ViewportPicture::picturesDrawn();
        const unsigned long laidBefore = ViewportPicture::picturesLaid();
        editor().setPreviewT(t + 0.05f);
        const std::vector<RGB> moved = frame();
        EXPECT_EQ(ViewportPicture::picturesDrawn(), drawnNow) << "the moved preview needs no new picture";
        EXPECT_EQ(ViewportPicture::picturesLaid(), laidBefore + 1);
        EXPECT_TRUE(moved == drawnWithoutPictures()) << "the moved preview over the laid picture";
        EXPECT_GT(differing(moved, drawn), 20) << "the preview moved";
    }
    EXPECT_EQ(ViewportPicture::picturesDrawn(), drawnBefore + 3);
}

TEST_F(MorphEditorPictures, VectorArtIsDrawnEveryFrame) {
    m().setUseArtTextures(false);
    addLine(-3.0f, -2.0f, 3.0f, 2.5f);
    editor().tileChanged();
    frame();
    const unsigned long drawnBefore = ViewportPicture::picturesDrawn();
    const unsigned long laidBefore = ViewportPicture::picturesLaid();
    const std::vector<RGB> shown = frame();
    EXPECT_TRUE(frame() == drawnWithoutPictures());
    EXPECT_EQ(ViewportPicture::picturesDrawn(), drawnBefore);
    EXPECT_EQ(ViewportPicture::picturesLaid(), laidBefore);
    m().getCurrentDrawing()->clearTools();
    EXPECT_GT(differing(shown, frame()), 200) << "the art showed";
}

}  // namespace
