// The art edit screen driven as the program's loop drives it: every key,
// command, press, drag and release asks for one frame, every animation tick
// moves the clock and asks for a frame only when it says something changed.
// The picture on the screen is the last frame so drawn.  After every edit,
// undo and redo (and while their animations and the "Key Tile" flight run)
// that picture must be the design as it stands: a frame drawn from scratch,
// the art textures made again, equals it pixel for pixel; and Undo and Redo
// bring back the very copies the design showed before and after the edit.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "support/ScreenManagerFixture.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "ui/CDrawToolGrid.h"
#include "ui/CLineThicknessGrid.h"

using namespace testing_support;

namespace {

const int kControl = 2;
const int kCtrlY = 25, kCtrlZ = 26;

class ArtEditLoop : public ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        m().setCurrentTile(tile);
        m().showTileEditScreen();
        m().showArtEditScreen();
        m().deleteMenus();
        // The screen lives on in the manager from test to test.
        s().setShowOneTile(false);
        tile->getCopyCentroid(c, 0);
        float b[4];
        tile->getDisplayCopyBounds(b, 0, 0);
        // The key tile with room for the selected tool's handles.
        const float margin = 0.03f;
        keyTileBox[0] = b[0] - margin, keyTileBox[1] = b[1] - margin;
        keyTileBox[2] = b[2] + margin, keyTileBox[3] = b[3] + margin;
        ASSERT_TRUE(s().getAnimateUndo());
        // The undo animations at ten times their pace: the same steps,
        // fewer frames.
        waitBefore = waitTimeMultiplier;
        waitTimeMultiplier = 0.1f;
        frame();
        // A first press beside the key tile puts the start bubble away.
        event([] { s().selectToolColumn(CDrawToolGrid::kArrowColumn); });
        event([&] { m().mouseDown(keyTileBox[0] - 0.05f, c.v, 0); });
        event([&] { m().mouseUp(keyTileBox[0] - 0.05f, c.v); });
    }
    void TearDown() override {
        waitTimeMultiplier = waitBefore;
        s().stopAnimation();
        s().setShowOneTile(false);
        ScreenManagerTest::TearDown();
    }
    static CMuseumArtEditScreen& s() {
        return *static_cast<CMuseumArtEditScreen*>(m().getScreen(CMuseumScreenManager::kArtEditScreen));
    }
    static CToolStack* drawing() { return m().getCurrentDrawing(); }

    // ---- the loop ----------------------------------------------------------------------------

    // The frame the loop draws when one was asked for: the window cleared
    // as the display callback clears it, the manager's screen, read back.
    // A slow machine draws one frame for several events and ticks
    // (`frameEvery`): the ones between ask for it and find it still to come.
    void frame(bool now = false) {
        if (!posted) return;
        if (!now && ++askedSinceFrame < frameEvery) return;
        askedSinceFrame = 0;
        posted = false;
        glClear(GL_COLOR_BUFFER_BIT);
        m().drawCurrentScreen(GLTestWindow::kWidth, GLTestWindow::kHeight, view_left, view_top, view_right,
                              view_bottom);
        readBack();
        shown = grab();
    }
    // An input event: it runs, and the frame it asks for is drawn.
    void event(const std::function<void()>& run) {
        run();
        posted = true;
        frame();
    }
    void key(int k, int modifiers = 0) {
        event([&] { m().managerKeyPressed(k, 0, 0, modifiers); });
    }
    void drag(float x0, float y0, float x1, float y1) {
        event([&] { m().mouseDown(x0, y0, 0); });
        for (int i = 1; i <= 4; i++)
            event([&] { m().mouseDrag(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4); });
        event([&] { m().mouseUp(x1, y1); });
    }
    bool moving() {
        CToolStack* d = drawing();
        return s().getAnimationTimer() || (d && (d->isUndoAnimating() || d->isReplaying()));
    }
    // Ticks until nothing moves.  A tick that answers "nothing changed"
    // while an animation runs leaves the picture as it was: it must still
    // be the design as it stands.
    void settle() {
        int quiet = 0, checks = 0;
        for (int i = 0; i < 4000 && quiet < 3; i++) {
            const bool running = moving();
            advanceClock();
            const bool changed = m().idleStep();
            posted |= changed;
            frame();
            if (!changed && running && !posted && checks++ < 12)
                expectShownIsCurrent("a quiet tick while animating");
            quiet = !changed && !running ? quiet + 1 : 0;
        }
        frame(true);
        EXPECT_FALSE(moving()) << "the animations did not end";
        expectShownIsCurrent("after the animations ended");
    }

    // ---- the checks ---------------------------------------------------------------------------

    // The shown picture against a frame drawn now with the art textures
    // made from scratch.
    void expectShownIsCurrent(const char* when) {
        freeArtTextures();
        s().requestArtRedraw();
        glClear(GL_COLOR_BUFFER_BIT);
        m().drawCurrentScreen(GLTestWindow::kWidth, GLTestWindow::kHeight, view_left, view_top, view_right,
                              view_bottom);
        readBack();
        const std::vector<RGB> fresh = grab();
        int differing = 0;
        for (size_t i = 0; i < fresh.size(); i++) differing += fresh[i] != shown[i];
        EXPECT_EQ(differing, 0) << when << ": the picture shown is not the design as it stands";
    }
    // Pixels of the view outside the key tile (whose handles follow the
    // selection) that differ between two pictures.
    int differingCopies(const std::vector<RGB>& a, const std::vector<RGB>& b) const {
        const float* v = m().getContentRect();
        int n = 0;
        for (int y = 0; y < GLTestWindow::kHeight; y++)
            for (int x = 0; x < GLTestWindow::kWidth; x++) {
                float wx = 0, wy = 0;
                pixelToWorld(x, y, &wx, &wy);
                const bool inView = wx > v[0] && wx < v[2] && wy > v[1] && wy < v[3];
                const bool inKeyTile = wx > keyTileBox[0] && wx < keyTileBox[2] && wy > keyTileBox[1] &&
                                       wy < keyTileBox[3];
                const size_t i = (size_t)y * GLTestWindow::kWidth + x;
                n += inView && !inKeyTile && a[i] != b[i];
            }
        return n;
    }
    void expectCopiesAs(const std::vector<RGB>& before, const char* what) {
        EXPECT_EQ(differingCopies(shown, before), 0) << what;
    }
    // Ctrl+Z shows the copies as they were before the step, Ctrl+Y as after.
    void expectUndoAndRedo(const std::vector<RGB>& before, const std::vector<RGB>& after,
                           const char* undoWhat, const char* redoWhat) {
        key(kCtrlZ, kControl);
        settle();
        expectCopiesAs(before, undoWhat);
        key(kCtrlY, kControl);
        settle();
        expectCopiesAs(after, redoWhat);
    }

    bool posted = true;
    int frameEvery = 1, askedSinceFrame = 0;
    std::vector<RGB> shown;
    TilePoint c;
    float keyTileBox[4] = {0, 0, 0, 0};
    float waitBefore = 1;
};

// Every edit, undo and redo, on a machine that draws every frame asked for
// and on a slow one that draws one for every three events and ticks.
class ArtEditLoopAtFrameRate : public ArtEditLoop, public ::testing::WithParamInterface<int> {};

TEST_P(ArtEditLoopAtFrameRate, EveryEditUndoAndRedoLeavesTheDesignAsItStandsOnTheScreen) {
    frameEvery = GetParam();
    const std::vector<RGB> empty = shown;
    // A thick-stroked filled oval.
    event([] {
        s().selectToolColumn(CDrawToolGrid::kOvalColumn);
        s().getThicknessGrid()->setSelection(3, 0);
    });
    drag(c.h - 0.07f, c.v - 0.05f, c.h + 0.07f, c.v + 0.05f);
    settle();
    ASSERT_EQ(drawing()->getToolCount(), 1);
    const std::vector<RGB> drawn = shown;
    EXPECT_GT(differingCopies(drawn, empty), 1000) << "the oval is not in the copies";

    // Dragged down with the arrow; undone, redone.
    event([] { s().selectToolColumn(CDrawToolGrid::kArrowColumn); });
    drag(c.h, c.v, c.h, c.v + 0.06f);
    settle();
    const std::vector<RGB> moved = shown;
    EXPECT_GT(differingCopies(moved, drawn), 1000) << "the move did not reach the copies";
    expectUndoAndRedo(drawn, moved, "Undo did not put the oval back where it was", "Redo did not move the oval again");

    // Recoloured; undone, redone.
    event([] {
        drawing()->setSelectedIndex(0);
        drawing()->getTool(0)->select();
        const float green[3] = {0, 0.8f, 0.2f};
        m().doMenuCommand(482, green);
    });
    settle();
    const std::vector<RGB> recoloured = shown;
    EXPECT_GT(differingCopies(recoloured, moved), 1000);
    expectUndoAndRedo(moved, recoloured, "Undo of the recolour", "Redo of the recolour");

    // Stretched by a handle; undone, redone.
    event([] {
        drawing()->setSelectedIndex(0);
        drawing()->getTool(0)->select();
    });
    const float* h = drawing()->getTool(0)->getHandles()[4];
    drag(h[0], h[1], h[0] + 0.04f, h[1] + 0.03f);
    settle();
    const std::vector<RGB> resized = shown;
    EXPECT_GT(differingCopies(resized, recoloured), 100);
    expectUndoAndRedo(recoloured, resized, "Undo of the resize", "Redo of the resize");

    // Everything undone, the oval's own animated undo last, and given again,
    // the keys pressed faster than the animations run.
    for (int i = 0; i < 4; i++) key(kCtrlZ, kControl);
    settle();
    EXPECT_EQ(drawing()->getUndoCount(), 0);
    expectCopiesAs(empty, "after everything undone");
    for (int i = 0; i < 4; i++) key(kCtrlY, kControl);
    settle();
    expectCopiesAs(resized, "after everything redone");
}

INSTANTIATE_TEST_SUITE_P(EveryFrameAndOneInThree, ArtEditLoopAtFrameRate, ::testing::Values(1, 3));

// Undo while the copies, flown to the key tile ("Key Tile"), hold there,
// Redo in the key-tile view, and the flight back: the flight's ticks must
// not hide the undo's frames.
TEST_F(ArtEditLoop, UndoWhileTheKeyTileFlightRunsLeavesTheDesignOnTheScreen) {
    const std::vector<RGB> empty = shown;
    event([] { s().selectToolColumn(CDrawToolGrid::kOvalColumn); });
    drag(c.h - 0.07f, c.v - 0.05f, c.h + 0.07f, c.v + 0.05f);
    settle();
    const std::vector<RGB> drawn = shown;
    key('~');
    // The copies fly in; Undo pressed while they hold at the key tile.
    bool holding = false;
    for (int i = 0; i < 1000 && !holding; i++) {
        advanceClock();
        const bool changed = m().idleStep();
        posted |= changed;
        frame();
        holding = !changed && s().getAnimationTimer();
    }
    ASSERT_TRUE(holding);
    key(kCtrlZ, kControl);
    settle();
    EXPECT_TRUE(s().getShowOneTile());
    key(kCtrlY, kControl);
    key('~');
    settle();
    EXPECT_FALSE(s().getShowOneTile());
    expectCopiesAs(drawn, "Redo in the key-tile view, then back to the tessellation");
    key(kCtrlZ, kControl);
    settle();
    expectCopiesAs(empty, "Undo after the flight");
}

}  // namespace
