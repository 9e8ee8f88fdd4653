// The animation screen drawn in the shared window: the widgets of each mode,
// the panes refreshed before a frame, the plane's offset moving the
// tessellation but not the frame, full window, the paused message and the
// slide counter.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/AppMain.h"
#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "draw/CAnimationTimer.h"
#include "draw/TileFill.h"
#include "draw/TextHelpers.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "support/ScreenManagerFixture.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"
#include "ui/CCheckBox.h"
#include "ui/CMyButton.h"
#include "ui/COptionsPane.h"

using namespace testing_support;
using Screen = CMuseumAnimationScreen;

namespace {

// Each test starts with the red tile, one black line in its drawing and the animation screen in
// design mode. World y grows downward here: view_top is the smaller value, and view_bottom minus a
// length lies above the window's lower edge.
class AnimationScreenDrawing : public RedTileScreenTest {
protected:
    void SetUp() override {
        RedTileScreenTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the rest here would
        // otherwise go on without the things it was to make.
        if (HasFatalFailure()) return;
        m().setCurrentTile(m_redTile);
        const float black[3] = {0, 0, 0};
        polyLineTool* line = new polyLineTool(0.1f, 0.1f, black, 3, false, false);
        line->setP2(0.4f, 0.3f);
        m().getCurrentDrawing()->pushTool(line);
        m().showAnimationScreen(false);
        m().deleteMenus();
        // The screen outlives a test: its "repeat block only" choice starts
        // off, as in a fresh program, whatever the test before chose.
        if (screen().getRepeatBlockOnly()) screen().doCommand(365, nullptr);
    }
    void TearDown() override {
        // Since the screen lives on, a source set by one test would still feed the slide counter
        // in the next one.
        screen().setSlideSource(nullptr);
        screen().stopAnimation();
        RedTileScreenTest::TearDown();
    }
    static Screen& screen() { return *static_cast<Screen*>(m().getScreen(CMuseumScreenManager::kAnimationScreen)); }
    // Pixels that differ between two grabs, inside or outside a world rectangle.
    static int differing(const std::vector<RGB>& a, const std::vector<RGB>& b, const float rect[4], bool inside) {
        int n = 0;
        for (int y = 0; y < GLTestWindow::kHeight; y++)
            for (int x = 0; x < GLTestWindow::kWidth; x++) {
                float wx = 0, wy = 0;
                pixelToWorld(x, y, &wx, &wy);
                // The bounds are strict, so a pixel centre exactly on the rectangle's edge counts
                // as outside. Comparing this result with the inside argument lets one loop serve
                // both questions.
                const bool in = wx > rect[0] && wx < rect[2] && wy > rect[1] && wy < rect[3];
                if (in == inside && a[y * GLTestWindow::kWidth + x] != b[y * GLTestWindow::kWidth + x]) n++;
            }
        return n;
    }
    // The frame colour is (0.4, 0.3, 0.7), which times 255 gives 102, 76.5 and 178.5. The
    // tolerance of 2 takes in either rounding of the halves.
    static bool isFrame(const RGB& c) {
        return std::abs(c.r - 102) <= 2 && std::abs(c.g - 77) <= 2 && std::abs(c.b - 178) <= 2;
    }
};

}  // namespace

TEST_F(AnimationScreenDrawing, EachModeShowsItsOwnWidgets) {
    const int slideWidgets[] = {Screen::kSlideShowButton, Screen::kPrevSlideButton, Screen::kNextSlideButton,
                                Screen::kChooseFolderButton};
    const int designWidgets[] = {Screen::kCameraButton, Screen::kPrevArrow, Screen::kSaveButton,
                                 Screen::kSaveAsButton, Screen::kStepLabel, Screen::kOutputButton};
    // Design mode comes round a second time to catch a widget that the slide show turns on and the
    // way back fails to turn off.
    for (const bool slideShow : {false, true, false}) {
        m().showAnimationScreen(slideShow);
        draw();
        for (int i : slideWidgets) EXPECT_EQ(screen().getButton(i)->isVisible(), slideShow) << i;
        for (int i : designWidgets) EXPECT_EQ(screen().getButton(i)->isVisible(), !slideShow) << i;
        if (slideShow) {
            EXPECT_EQ(screen().getButton(Screen::kSlideShowButton)->getLabelState(), 1);
        }
    }
    // The camera picture from the data folder gives the button its size.
    EXPECT_GT(screen().getButton(Screen::kCameraButton)->getWidth(), 2 * view_cm_scale);
    // The "top" row sits in the band under the content, as on every screen.
    float x = 0, y = 0;
    screen().getButton(Screen::kTessellatingButton)->getOrigin(&x, &y);
    EXPECT_NEAR(x, view_left + 4.05f * view_cm_scale, 1e-3);
    EXPECT_NEAR(y, view_bottom - 2.8f * view_cm_scale, 1e-3);
    screen().getButton(Screen::kNextSlideButton)->getOrigin(&x, &y);
    EXPECT_NEAR(x, view_right - 4.61f * view_cm_scale, 1e-3);
}

TEST_F(AnimationScreenDrawing, IndicatorsFollowTheirAnimations) {
    const struct {
        int key, button;
    } cases[] = {{'&', Screen::kPencilFunButton}, {'W', Screen::kMorphButton},
                 {'b', Screen::kBigBangButton},   {914, Screen::kBuildTileButton}};
    for (const auto& c : cases) {
        // The table mixes key codes and command numbers. The three keys lie below 150 ('&' is 38,
        // 'W' 87, 'b' 98) and go through keyPressed, while 914 can only be given as a command.
        if (c.key > 150)
            screen().doCommand(c.key, nullptr);
        else
            screen().keyPressed(c.key, 0, 0, 0);
        draw();
        EXPECT_EQ(screen().getButton(c.button)->getLabelState(), 1) << c.key;
        screen().stopAnimation();
        draw();
        EXPECT_EQ(screen().getButton(c.button)->getLabelState(), 0) << c.key;
    }
}

// With both panes open a draw brings only the options pane up to date, so the nerd pane's row 12
// stays unticked although its setting has changed. Once the options pane is hidden, the next draw
// reaches the nerd pane.
TEST_F(AnimationScreenDrawing, OnlyTheOptionsPaneIsRefreshedWhenBothAreOpen) {
    screen().getOptionsPane()->setVisible(true);
    screen().getNerdOptionsPane()->setVisible(true);
    // Command 365 flips its setting, so this turns it on only because SetUp made sure it was off.
    // The test leaves it on, and the next SetUp switches it off again.
    screen().doCommand(365, nullptr);  // nerd row 12
    screen().doCommand(476, nullptr);  // options row 8
    draw();
    auto ticked = [](COptionsPane* pane, int row) {
        CCheckBox* box = dynamic_cast<CCheckBox*>(pane->getButton(row));
        return box && box->isChecked();
    };
    EXPECT_TRUE(ticked(screen().getOptionsPane(), 8));
    EXPECT_FALSE(ticked(screen().getOptionsPane(), 7));
    EXPECT_FALSE(ticked(screen().getNerdOptionsPane(), 12)) << "the nerd pane waits its turn";
    screen().getOptionsPane()->setVisible(false);
    draw();
    EXPECT_TRUE(ticked(screen().getNerdOptionsPane(), 12));
    screen().getNerdOptionsPane()->setVisible(false);
}

TEST_F(AnimationScreenDrawing, ThePlaneOffsetMovesTheTessellationButNotTheFrame) {
    draw();
    const std::vector<RGB> still = grab();
    const float* c = m().getContentRect();
    // Copied before the plane starts, so that both comparisons use the rectangle that was in force
    // for the first grab.
    const float content[4] = {c[0], c[1], c[2], c[3]};
    // The pixels whose centres lie on the content's edge are partly the
    // tessellation's: what must stay lies more than a pixel outside.
    float x0 = 0, x1 = 0, y = 0;
    pixelToWorld(0, 0, &x0, &y);
    pixelToWorld(1, 0, &x1, &y);
    const float p = std::abs(x1 - x0);
    const float aroundContent[4] = {c[0] - p, c[1] - p, c[2] + p, c[3] + p};
    screen().toggleInfinitePlane();
    CInfinitePlaneTimer* plane = screen().getPlaneTimer();
    ASSERT_NE(plane, nullptr);
    plane->startDrag(0, 0);
    plane->dragTo(0.07f, 0.05f);
    float ox = 0, oy = 0;
    plane->getOffset(ox, oy);
    // With a zero offset the two grabs would be alike, and the check that the frame stayed would
    // prove nothing.
    ASSERT_NE(ox, 0);
    draw();
    const std::vector<RGB> moved = grab();
    EXPECT_GT(differing(still, moved, content, true), 500) << "the tessellation moved";
    EXPECT_EQ(differing(still, moved, aroundContent, false), 0) << "frame, widgets and counters stayed";
}

TEST_F(AnimationScreenDrawing, FullWindowDrawsNoFrameAndShowsThePauseNearTheWindowCorner) {
    const float u = view_cm_scale, midY = (view_top + view_bottom) / 2;
    draw();
    EXPECT_TRUE(isFrame(worldPixel(view_left + 0.6f * u, midY))) << worldPixel(view_left + 0.6f * u, midY);
    screen().keyPressed('k', 0, 0, 0);
    // The pause needs something to pause: with nothing animating it is cleared at the next idle
    // step. No tick runs between the two grabs, so the copies stand still and the message alone
    // can change pixels.
    screen().keyPressed('b', 0, 0, 0);
    draw();
    const std::vector<RGB> running = grab();
    EXPECT_FALSE(isFrame(worldPixel(view_left + 0.6f * u, midY)));
    EXPECT_FALSE(isFrame(worldPixel(view_left + 0.6f * u, view_bottom - 0.5f * u)));
    screen().keyPressed(' ', 0, 0, 0);
    draw();
    const std::vector<RGB> paused = grab();
    // The message box hangs above (left + 10u, bottom - u/4).
    const float box[4] = {view_left + 9.8f * u, view_bottom - 2.5f * u, view_left + 40 * u, view_bottom - 0.1f * u};
    // The margin of 1 on each side puts the pixels along the window's border inside the strict
    // bounds of differing(). Equal counts for this rectangle and the box then mean that no pixel
    // outside the box changed.
    const float all[4] = {view_left - 1, view_top - 1, view_right + 1, view_bottom + 1};
    EXPECT_GT(differing(running, paused, box, true), 200);
    EXPECT_EQ(differing(running, paused, all, true), differing(running, paused, box, true))
        << "only the message changed";
}

TEST_F(AnimationScreenDrawing, SlideCounterShowsThePositionAndTheCount) {
    m().showAnimationScreen(true);
    // Entering slide-show mode starts the show, so this toggle stops it.
    screen().toggleSlideShow();  // no advance while drawing
    // The position counts from zero, so 3 of 12 is shown as "4/12", the text drawn for comparison
    // below.
    screen().setSlideSource([] { return Screen::SlidePosition{3, 12}; });
    draw();
    const float u = view_cm_scale;
    float px = 0, py = 0;
    screen().getButton(Screen::kPrevSlideButton)->getOrigin(&px, &py);
    const float x = view_left + u / 4, y = py + 0.8f * u;
    // Where the text crosses the frame's left band (white on purple).
    const float region[4] = {x - u / 8, y - u, view_left + 1.15f * u, y + u / 4};
    auto whiteMask = [&]() {
        // The region is sampled on a grid of u/30. It is 1.025u wide and 1.25u high, which makes
        // about 31 columns and 38 rows. Both masks take the same steps, so they have the same
        // length and can be compared element by element.
        std::vector<bool> mask;
        for (float wy = region[1]; wy < region[3]; wy += u / 30)
            for (float wx = region[0]; wx < region[2]; wx += u / 30) mask.push_back(worldPixel(wx, wy) == kWhite);
        return mask;
    };
    const std::vector<bool> shown = whiteMask();
    int whites = 0;
    for (bool b : shown) whites += b ? 1 : 0;
    // Without this, two masks with no white in them would count as a match.
    EXPECT_GT(whites, 20);
    // The same text drawn by itself in the frame colour's band.
    window().resetState();
    window().clearToWhite();
    // The reference text needs the same background as on the screen, hence the frame's colour. The
    // band reaches u beyond the region on each side, so no sample falls on the white of the
    // cleared window.
    glColor3f(0.4f, 0.3f, 0.7f);
    glRectf(region[0] - u, region[1] - u, region[2] + u, region[3] + u);
    glColor3f(1, 1, 1);
    drawMultilineString("4/12", x, y, 8, u / 2);
    glColor3f(0, 0, 0);
    // Fetches the pixels just drawn by hand for worldPixel. A draw() here would put the screen's
    // own frame in their place.
    readBack();
    EXPECT_EQ(whiteMask(), shown);
    // Design mode draws no slide counter.
    m().showAnimationScreen(false);
    draw();
    int left = 0;
    for (bool b : whiteMask()) left += b ? 1 : 0;
    EXPECT_EQ(left, 0);
}

TEST_F(AnimationScreenDrawing, TheMovingCopysMatrixShowsDuringTheGrowthWithItsOption) {
    for (const bool option : {true, false}) {
        // The key flips the option: it goes on for the first round and is taken back at that
        // round's end, so the second round runs with it off.
        if (option) screen().keyPressed('z', 0, 0, 0);  // "Show Tile Moving Matrix"
        screen().keyPressed('a', 0, 0, 0);
        draw();  // starts the growth
        ASSERT_TRUE(m().getCurrentTile()->m_bGrowing);
        // The growth's progress is set by hand instead of by ticks, so the frame does not depend
        // on the growth's speed. It must follow the draw that starts the growth.
        m().getCurrentTile()->m_growthShown = 2.5f;
        draw();
        EXPECT_EQ(screen().getButton(Screen::kMatrixLabel)->isVisible(), option);
        EXPECT_EQ(screen().getButton(Screen::kTessellatingButton)->getLabelState(), 1);
        screen().stopAnimation();
        if (option) screen().keyPressed('z', 0, 0, 0);
        draw();
        EXPECT_FALSE(screen().getButton(Screen::kMatrixLabel)->isVisible());
    }
}

TEST_F(AnimationScreenDrawing, ShowOnlyRepeatBlockHidesTheOtherBlocksWithOrWithoutArtTextures) {
    // Counts strongly red pixels, the tile's fill. White background fails the green and blue
    // limits, and the black line fails the red one.
    auto red = [](const std::vector<RGB>& pixels) {
        long n = 0;
        for (const RGB& p : pixels) n += p.r > 180 && p.g < 60 && p.b < 60;
        return n;
    };
    for (const bool textured : {true, false}) {
        SCOPED_TRACE(textured ? "art textures" : "art drawn");
        m().setUseArtTextures(textured);
        draw();
        const long all = red(grab());
        // The command is given twice in each round, on before the second grab and off after it, so
        // that the next round's full count is again taken with all blocks shown.
        screen().doCommand(365, nullptr);
        draw();
        const long block = red(grab());
        screen().doCommand(365, nullptr);
        EXPECT_GT(block, 0) << "the repeat block stays";
        // Asks only that less than half of the red is left, since the exact share depends on the
        // size of the view.
        EXPECT_LT(block * 2, all) << "the other blocks' copies are gone";
    }
    m().setUseArtTextures(true);
}

TEST_F(AnimationScreenDrawing, AnEditDuringTheBigBangShowsInTheFlyingCopiesAtOnce) {
    const float all[4] = {view_left - 1, view_top - 1, view_right + 1, view_bottom + 1};
    for (const bool textured : {true, false}) {
        SCOPED_TRACE(textured ? "art textures" : "art drawn");
        m().setUseArtTextures(textured);
        screen().keyPressed('b', 0, 0, 0);
        ASSERT_NE(screen().getAnimationTimer(), nullptr);
        // Fifty ticks with 20 ms after each bring the clock forward by 1000 ms. The timer is
        // ticked directly, not through the idle step. The limits below make sure that the copies
        // are in mid-flight, where a bend can be seen.
        for (int i = 0; i < 50; i++) screen().getAnimationTimer()->tick(), advanceClock(20);
        const float t = screen().getAnimationTimer()->getValue();
        ASSERT_GT(t, 0.1f);
        ASSERT_LT(t, 0.9f);
        draw();
        const std::vector<RGB> before = grab();
        // Edge 0 bent well off its chord (the other way the second time).
        bendFirstEdge(m().getCurrentTile(), textured ? 0.2f : -0.1f);
        draw();
        const std::vector<RGB> edited = grab();
        // The same frame with nothing kept from before: another tile's fill
        // and outline made the cached ones.
        std::unique_ptr<CHeeschBase> other(createHeeschTile(4010));
        ASSERT_TRUE(other);
        other->updateTile();
        // Fills the cache from a different tile, so the next draw must build the current tile's
        // fill and outline anew. That frame is the standard for the edited one: a difference would
        // mean the edit had been drawn from old data.
        prepareTileFillList(other.get());
        draw();
        // The animation must not have moved between the frames, or the differences counted below
        // would come from motion and not from the edit.
        EXPECT_EQ(screen().getAnimationTimer()->getValue(), t);
        EXPECT_EQ(differing(edited, grab(), all, true), 0) << "nothing stale in the edited frame";
        EXPECT_GT(differing(before, edited, all, true), 500) << "the copies show the bend";
        screen().stopAnimation();
    }
    m().setUseArtTextures(true);
}
