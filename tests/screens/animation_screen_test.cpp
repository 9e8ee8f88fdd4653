// The animation screen's animations, keys, commands and slide show on the
// test clock, without a window: what excludes what, what "Pencil Fun" puts
// into the drawing and takes back, the hold after a tile change, the slide
// delay, the modes, and what a save writes while something animates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "../app/ShellTestFixture.h"
#include "app/CUndoStack.h"
#include "support/TestSupport.h"
#include "tile/CUndoOrder.h"
#include "base/Clock.h"
#include "app/TessellationFile.h"
#include "draw/CAnimationTimer.h"
#include "draw/CTransformColorMaps.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"
#include "tools/ShapeTools.h"
#include "ui/CCheckBox.h"
#include "ui/CMyButton.h"
#include "ui/COptionsPane.h"

using platform::Answer;
using platform::DialogScript;
using Screen = CMuseumAnimationScreen;

namespace {

// Not white, which matters to the "Pencil Fun" tests: a white first colour gets no background
// rectangle.
const float kRed[3] = {0.8f, 0.1f, 0.1f};

// A point of edge 0 off its chord, so the morph has something to move.
void bendEdgeZero(CHeeschBase* tile) {
    // The chord runs from the start of edge 0 to the start of edge 1. The new point is its
    // midpoint moved by 0.15 times (-dy, dx), which is at right angles to the chord. For a chord
    // from (0, 0) to (1, 0) that gives (0.5, 0.15).
    const TilePoint a = tile->m_masterTile.edges[0][0];
    const TilePoint b = tile->m_masterTile.edges[1][0];
    const float dx = b.h - a.h, dy = b.v - a.v;
    tile->insertPointAt(0, 0, (a.h + b.h) / 2 - 0.15f * dy, (a.v + b.v) / 2 + 0.15f * dx, kCornerPoint);
    tile->updateTile();
}

// Only the returned count is of use; the points themselves are thrown away. The two large arrays
// are static to keep them off the stack, and each call overwrites them.
int innerMorphPoints(CHeeschBase* tile) {
    static TilePoint target[MAX_POINTS * MAX_TILE_EDGES], source[MAX_POINTS * MAX_TILE_EDGES];
    TilePoint ends[2 * MAX_TILE_EDGES];
    int edges = 0;
    return tile->getMorphPathPoints(target, source, MAX_POINTS * MAX_TILE_EDGES, ends, edges);
}

// Points on edge 0 close to vertex 0, one by one, until the independent
// edges hold `count` moving points.
void growMorphPoints(CHeeschBase* tile, int count) {
    const TilePoint a = tile->m_masterTile.edges[0][0];
    const TilePoint b = tile->m_masterTile.edges[1][0];
    // The factor t falls from 0.9 in steps of 0.9 / MAX_POINTS and never reaches 0, so each new
    // point lies nearer to vertex 0 than the one before and none falls on the vertex. The count is
    // taken afresh before each insertion. The loop can also end at MAX_POINTS insertions, so
    // callers check that they got the number they asked for.
    for (int i = 0; innerMorphPoints(tile) < count && i < MAX_POINTS; i++) {
        const float t = 0.9f * (1.0f - (float)i / MAX_POINTS);
        tile->insertPointAt(0, 0, a.h + t * (b.h - a.h), a.v + t * (b.v - a.v), kCornerPoint);
    }
    tile->updateTile();
}

// Each test has its own manager, a fresh temporary folder and a clock set to 5000. Time moves only
// when a test advances it, so a number of ticks is an exact length of time. The global colour
// settings are kept in m_colours and given back at the end.
class AnimationScreen : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_colours.copySettingsFrom(colorVariants);
        m_folder = testing_support::freshTempFolder("animation");
        animation_clock = 5000;
    }
    void TearDown() override {
        // Leaves the animation screen first, while the manager and its design are still whole.
        m.showMainMenu();
        const std::string cmd = "rm -rf '" + m_folder + "'";
        (void)std::system(cmd.c_str());
        colorVariants.copySettingsFrom(m_colours);
        ShellTest::TearDown();
    }
    // A design (a square tile, a red first colour, one bent edge and one
    // drawn line) on the animation screen in design mode.
    void giveDesign(bool slideShow = false) {
        // Tests call this several times over, and each call must leave a drawing with exactly one
        // tool. The line is therefore pushed after the new tile is set. The line is not recorded
        // as an undo step here; a test that needs that calls recordStep itself.
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        tile->setFillColor(kRed, 0);
        bendEdgeZero(tile);
        m.setCurrentTile(tile);
        const float black[3] = {0, 0, 0};
        polyLineTool* line = new polyLineTool(0.1f, 0.1f, black, 2, false, false);
        line->setP2(0.4f, 0.3f);
        m.getCurrentDrawing()->pushTool(line);
        m.showAnimationScreen(slideShow);
        ASSERT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kAnimationScreen);
    }
    Screen& screen() { return *static_cast<Screen*>(m.getScreen(CMuseumScreenManager::kAnimationScreen)); }
    CHeeschBase* tile() { return m.getCurrentTile(); }
    std::string file(const std::string& n) const { return m_folder + "/" + n; }
    // n idle steps, the clock moving one tick before each.
    int ticks(int n) {
        // Returns how many of the steps asked for a redraw, so 0 means that nothing moved. A tick
        // is 30 ms, so ticks(400) stands for 12 seconds.
        int redraws = 0;
        for (int i = 0; i < n; i++) {
            advanceClock();
            redraws += m.idleStep() ? 1 : 0;
        }
        return redraws;
    }
    bool saveAs(const std::string& path) {
        // The answer has to be waiting before the save runs, because the save asks for its path
        // inside the call.
        DialogScript::push(Answer::Ok, path);
        return m.saveTile(true) == 1;
    }
    void start(int kind) {
        // Starts an animation the way a user would, by key or command. A kind outside the named
        // ones, written -1 in the tests, means the infinite plane.
        Screen& s = screen();
        switch (kind) {
            case Screen::kTessellating:
                s.keyPressed('a', 0, 0, 0);
                // The display starts a requested growth; here the test does.
                tile()->startTessellationGrowth(-0.5f, -0.5f, 0.5f, 0.5f, false, false, 0, true);
                break;
            case Screen::kBigBang: s.keyPressed('b', 0, 0, 0); break;
            case Screen::kPencilFun: s.keyPressed('&', 0, 0, 0); break;
            case Screen::kBuildTile: s.doCommand(914, nullptr); break;
            case Screen::kMorph: s.keyPressed('W', 0, 0, 0); break;
            default: s.toggleInfinitePlane(); break;
        }
    }

    CMuseumScreenManager m;
    std::string m_folder;
    CTransformColorMaps m_colours;
};

// Every point of both key tiles within tol of its place in the other.
void expectSameTile(const CHeeschBase* a, const CHeeschBase* b, float tol) {
    // The edge and point counts are asserted before the points are compared, so the loops never
    // index past what both tiles have.
    const CTileGeometry &x = a->m_masterTile, &y = b->m_masterTile;
    ASSERT_EQ(x.numberEdges, y.numberEdges);
    for (int e = 0; e < x.numberEdges; e++) {
        ASSERT_EQ(x.edgePointCount[e], y.edgePointCount[e]) << "edge " << e;
        for (int i = 0; i < x.edgePointCount[e]; i++) {
            EXPECT_NEAR(x.edges[e][i].h, y.edges[e][i].h, tol) << e << "," << i;
            EXPECT_NEAR(x.edges[e][i].v, y.edges[e][i].v, tol) << e << "," << i;
        }
    }
}

}  // namespace

// ---- making and modes -------------------------------------------------------------------

TEST_F(AnimationScreen, MakesItsTwentyTwoWidgetsAndBothPanesHidden) {
    giveDesign();
    Screen& s = screen();
    EXPECT_EQ(s.getButtonCount(), Screen::kWidgetCount);
    EXPECT_EQ(Screen::kWidgetCount, 22);
    // The ids that are characters are the codes that keyPressed takes in the other tests. The
    // slide buttons' 128 and 129 are likewise the codes of the left and right arrow keys.
    const struct {
        int index, id;
    } ids[] = {{Screen::kPrevArrow, 'p'},        {Screen::kTessellatingButton, 'a'},
               {Screen::kBigBangButton, 'b'},    {Screen::kPencilFunButton, '&'},
               {Screen::kBuildTileButton, 914},  {Screen::kNextSlideButton, 129},
               {Screen::kPrevSlideButton, 128},  {Screen::kSlideShowButton, 'Y'},
               {Screen::kZoomSlider, 450},       {Screen::kCameraButton, 'C'},
               {Screen::kMainButton, 'm'},       {Screen::kOptionsButton, 900},
               {Screen::kSaveButton, 750},       {Screen::kSaveAsButton, 752},
               {Screen::kChooseFolderButton, 416}, {Screen::kMorphButton, 'W'},
               {Screen::kNerdButton, 916},       {Screen::kOutputButton, 452}};
    for (const auto& c : ids) EXPECT_EQ(s.getButton(c.index)->getCommandId(), c.id) << c.index;
    // Made closed: the display opens them as the File menu's Save and Save As.
    EXPECT_FALSE(s.getButton(Screen::kSaveButton)->isEnabled());
    EXPECT_FALSE(s.getButton(Screen::kSaveAsButton)->isEnabled());
    ASSERT_NE(s.getOptionsPane(), nullptr);
    ASSERT_NE(s.getNerdOptionsPane(), nullptr);
    EXPECT_FALSE(s.getOptionsPane()->isVisible());
    EXPECT_FALSE(s.getNerdOptionsPane()->isVisible());
    // Ten option rows and fourteen nerd rows, each with the close box.
    EXPECT_EQ(s.getOptionsPane()->getNumItems(), 11);
    EXPECT_EQ(s.getNerdOptionsPane()->getNumItems(), 15);
}

// The mode is chosen on entering the screen, and the show starts or stops with it. "Save As" has
// to agree in three places: the screen's own answer, the manager's answer for the menu, and
// saveTile itself, which returns 0 without asking for a file.
TEST_F(AnimationScreen, TheManagerChoosesTheModeAndTheShowFollowsIt) {
    giveDesign(true);
    EXPECT_TRUE(screen().isSlideShowMode());
    EXPECT_TRUE(screen().isSlideShowRunning());
    m.showAnimationScreen(false);
    EXPECT_FALSE(screen().isSlideShowMode());
    EXPECT_FALSE(screen().isSlideShowRunning());
    EXPECT_EQ(m.isCommandEnabled(752), 1) << "Save As in design mode";
    EXPECT_EQ(screen().isCommandEnabled(752), 1);
    m.showAnimationScreen(true);
    EXPECT_TRUE(screen().isSlideShowRunning());
    EXPECT_EQ(screen().isCommandEnabled(752), 0) << "Save As is greyed during a slide show";
    EXPECT_EQ(m.isCommandEnabled(752), 0) << "also in the File menu";
    DialogScript::clear();
    EXPECT_EQ(m.saveTile(true), 0);
    EXPECT_TRUE(DialogScript::log().empty()) << "no file chooser";
}

// ---- the animations -----------------------------------------------------------------------

TEST_F(AnimationScreen, StartsExcludeTheOthersAsTheirTableSays) {
    // Each row starts one animation, then a second, and says whether the first goes on. The value
    // -1 is the infinite plane. The row with the tessellation before the morph and the one with
    // them reversed differ on purpose: the order of the starts matters.
    const struct {
        int first, second;
        bool firstKept;
    } cases[] = {
        {Screen::kBigBang, Screen::kPencilFun, false},
        {Screen::kPencilFun, Screen::kBigBang, false},
        {Screen::kTessellating, Screen::kMorph, true},  // the morph stops only "Build Tile"
        {Screen::kBuildTile, Screen::kMorph, false},
        {Screen::kMorph, Screen::kBuildTile, false},
        {Screen::kBuildTile, -1, true},   // the plane joins "Build Tile"
        {Screen::kPencilFun, -1, true},   // and "Pencil Fun"
        {Screen::kBigBang, -1, false},    // but stops the others
        {Screen::kMorph, Screen::kTessellating, false},
    };
    for (const auto& c : cases) {
        giveDesign();
        Screen& s = screen();
        start(c.first);
        ticks(2);
        // The animations leave their traces in different places. Growth and morph are flags on the
        // tile, while the others exist as an object held by the screen. The plane is the default
        // case.
        auto runs = [&](int kind) {
            switch (kind) {
                case Screen::kTessellating: return tile()->m_bGrowing != 0;
                case Screen::kBigBang: return s.getAnimationTimer() != nullptr;
                case Screen::kPencilFun: return s.getPencilFunTimer() != nullptr;
                case Screen::kBuildTile: return s.getBuildReplay() != nullptr;
                case Screen::kMorph: return tile()->m_bMorphing != 0;
                default: return s.getPlaneTimer() != nullptr;
            }
        };
        ASSERT_TRUE(runs(c.first)) << c.first;
        start(c.second);
        EXPECT_TRUE(runs(c.second)) << c.first << " then " << c.second;
        EXPECT_EQ(runs(c.first), c.firstKept) << c.first << " then " << c.second;
        // One stop has to end everything, also in the rows where both animations are running.
        s.stopAnimation();
        EXPECT_FALSE(s.isAnimating()) << c.first << " then " << c.second;
    }
}

TEST_F(AnimationScreen, PencilFunLaysTheFirstColourUnderTheArtAndTakesExactlyThatBack) {
    for (const bool flagsBefore : {true, false}) {
        giveDesign();
        Screen& s = screen();
        CToolStack* drawing = m.getCurrentDrawing();
        CDrawTool* art = drawing->getTool(0);
        if (!flagsBefore) {
            s.togglePencilFun();  // a show that leaves both flags off ...
            s.togglePencilFun();
        }
        // Read just before the start, because what the stop must bring back is the state found
        // then and not a fixed default.
        const bool overlay = s.getTilingOverlay(), colours = s.getShowColors();
        s.togglePencilFun();
        ASSERT_NE(s.getPencilFunTimer(), nullptr);
        ASSERT_EQ(drawing->getToolCount(), 2);
        // Index 0 is the bottom of the drawing, so the rectangle goes in there and the art moves
        // up to index 1.
        EXPECT_EQ(drawing->getTool(0), s.getPencilFunRect());
        EXPECT_NE(dynamic_cast<filledRectTool*>(drawing->getTool(0)), nullptr);
        EXPECT_EQ(drawing->getTool(1), art);
        EXPECT_FALSE(s.getTilingOverlay());
        EXPECT_FALSE(s.getShowColors());
        EXPECT_EQ(s.getRunningAnimation(), Screen::kPencilFun);
        ticks(20);
        s.togglePencilFun();
        EXPECT_EQ(s.getPencilFunTimer(), nullptr);
        ASSERT_EQ(drawing->getToolCount(), 1);
        // Compares pointers: the tool must be the very object that was there before, not a copy of
        // it.
        EXPECT_EQ(drawing->getTool(0), art);
        EXPECT_EQ(s.getTilingOverlay(), overlay);
        EXPECT_EQ(s.getShowColors(), colours);
        // The rectangle is gone from the drawing, so the art has to be captured again without it.
        EXPECT_TRUE(s.getRedrawArt());
    }
}

TEST_F(AnimationScreen, PencilFunWithColoursOffOrAWhiteTileInsertsNoRectangle) {
    // The rectangle needs a first colour, and one that is not white. The first round leaves no
    // colour at all, and the second has one that is white.
    for (const bool coloursOff : {true, false}) {
        giveDesign();
        if (coloursOff)
            m.managerKeyPressed('c', 0, 0, 0);  // the manager's colours off: no colour at all
        else {
            const float white[3] = {1, 1, 1};
            tile()->setFillColor(white, 0);
        }
        Screen& s = screen();
        CToolStack* drawing = m.getCurrentDrawing();
        s.togglePencilFun();
        ASSERT_NE(s.getPencilFunTimer(), nullptr);
        EXPECT_EQ(drawing->getToolCount(), 1) << coloursOff;
        EXPECT_EQ(s.getPencilFunRect(), nullptr);
        s.togglePencilFun();
        EXPECT_EQ(drawing->getToolCount(), 1) << "nothing is removed that was not put there";
        // The key flips the manager's setting, so it is pressed again to give the second round its
        // colours back. Otherwise that round would not test the white tile.
        if (coloursOff) m.managerKeyPressed('c', 0, 0, 0);
    }
}

TEST_F(AnimationScreen, BuildTileWithoutAnyStepStopsTheOthersAndStartsNothing) {
    giveDesign();
    Screen& s = screen();
    m.getCurrentDrawing()->clearTools();
    CHeeschBase* bare = createHeeschTile(4040);
    bare->updateTile();
    m.setCurrentTile(bare);
    s.tileChanged();
    // The Big Bang is started only to be stopped. It shows that the command ends the other
    // animations before it finds out that there are no steps to replay.
    s.keyPressed('b', 0, 0, 0);
    ASSERT_NE(s.getAnimationTimer(), nullptr);
    s.doCommand(914, nullptr);
    EXPECT_EQ(s.getBuildReplay(), nullptr);
    EXPECT_EQ(s.getAnimationTimer(), nullptr);
}

TEST_F(AnimationScreen, BuildTileReplaysTheStepsAndItsStopGivesTheDesignBack) {
    giveDesign();
    Screen& s = screen();
    CToolStack* drawing = m.getCurrentDrawing();
    s.doCommand(914, nullptr);
    ASSERT_NE(s.getBuildReplay(), nullptr);
    // The replay begins by undoing everything, and then gives the steps back one at a time.
    // Stopping it early must therefore redo what is left, which the tool count after stopAnimation
    // checks.
    EXPECT_EQ(drawing->getUndoCount(), 0) << "every step undone at once";
    s.toggleInfinitePlane();  // a drag during the replay adds the plane
    EXPECT_NE(s.getBuildReplay(), nullptr);
    EXPECT_NE(s.getPlaneTimer(), nullptr);
    s.stopAnimation();
    EXPECT_EQ(drawing->getToolCount(), 1);
    EXPECT_EQ(s.getPlaneTimer(), nullptr);
}

// A deletion is a step of the drawing too: "Build Tile" still replays the
// steps in the order they were made, the tool deleted among them, and takes
// every tool away on its way down.
TEST_F(AnimationScreen, BuildTileAfterADeletionReplaysTheStepsInTheirOrder) {
    giveDesign();
    Screen& s = screen();
    CToolStack* drawing = m.getCurrentDrawing();
    const float blue[3] = {0.1f, 0.1f, 0.8f};
    m.recordStep(CUndoOrder::kPaintStep);  // the design's line
    CHeeschBase* t = tile();
    // An edit made by hand keeps this order: the snapshot before the geometry changes, then the
    // change, then the task, then the step in the common order of tile and drawing.
    t->saveEditSnapshot();
    t->translateTile(&t->m_masterTile, &t->m_masterTile, 0.05f, 0);
    t->pushEditTask(3, 0, 0, -1, 0.35f, 0.35f, 0.05f, 0, 0, nullptr);
    m.recordStep(CUndoOrder::kTileStep);
    polyLineTool* second = new polyLineTool(0.2f, 0.6f, blue, 2, false, false);
    second->setP2(0.6f, 0.7f);
    drawing->pushTool(second);
    m.recordStep(CUndoOrder::kPaintStep);
    // Selects the design's line, so the deletion removes the older tool and the second line is the
    // one left at the end.
    drawing->setSelectedIndex(0);
    ASSERT_TRUE(m.undoOrderForEdits().removeSelectedTool(*drawing));
    const CUndoStack& order = m.getUndoOrder();
    // Four steps: the first line, the move of the tile, the second line and the deletion, which
    // removeSelectedTool records itself.
    ASSERT_EQ(order.getTop(), 4);
    s.doCommand(914, nullptr);
    const CUndoStack* replay = s.getBuildReplay();
    ASSERT_NE(replay, nullptr);
    ASSERT_EQ(replay->getTop(), order.getTop());
    for (int i = 0; i < order.getTop(); i++) EXPECT_EQ(replay->kindAt(i), order.kindAt(i)) << "step " << i;
    EXPECT_EQ(drawing->getUndoCount(), 0) << "every tool taken away at the bottom of the replay";
    // The tile's own edits are undone along with the drawing's, so both stacks are at their bottom
    // when the replay starts.
    EXPECT_EQ(t->getEditUndoCount(), 0);
    s.stopAnimation();
    EXPECT_EQ(drawing->getToolCount(), 1) << "the deletion given again";
    EXPECT_EQ(drawing->getTool(0), second);
}

// Several ticks may run before one frame (the frames come slowly): a
// capture of the art asked for by a step of the drawing stays asked for
// through the tile's steps after it, until a frame takes it.
TEST_F(AnimationScreen, BuildTileKeepsTheArtsCaptureAskedForUntilAFrameTakesIt) {
    giveDesign();
    Screen& s = screen();
    CHeeschBase* t = tile();
    CToolStack* drawing = m.getCurrentDrawing();
    // The line drawn, then a move of the whole tile, in that order.
    t->saveEditSnapshot();
    t->translateTile(&t->m_masterTile, &t->m_masterTile, 0.05f, 0);
    t->pushEditTask(3, 0, 0, -1, 0.35f, 0.35f, 0.05f, 0, 0, nullptr);
    // The order of these two calls sets the order of the replay, the line first and the move
    // second. The move's task was already pushed above, but that does not count here.
    m.recordStep(CUndoOrder::kPaintStep);
    m.recordStep(CUndoOrder::kTileStep);
    s.doCommand(914, nullptr);
    ASSERT_NE(s.getBuildReplay(), nullptr);
    bool artStepped = false, tileSteppedAfter = false;
    for (int i = 0; i < 600 && !tileSteppedAfter; i++) {
        // Read before the tick, so that a step of the drawing that ends within this tick is still
        // noticed.
        const bool artAnimating = drawing->isUndoAnimating();
        ticks(1);
        // Tested before artStepped is updated, so a tile step counts only if the drawing's step
        // was seen in an earlier tick. The loop gives up after 600 ticks, which is 18 seconds.
        if (artStepped && t->isEditStackAnimating()) tileSteppedAfter = true;
        artStepped |= artAnimating;
        // No frame is drawn here.
        if (artStepped) {
            ASSERT_TRUE(s.getRedrawArt()) << "the capture was dropped at tick " << i;
        }
    }
    EXPECT_TRUE(tileSteppedAfter) << "the tile's step after the line never ran";
}

TEST_F(AnimationScreen, PauseStopsSteppingAndGoesOnceNothingAnimates) {
    giveDesign();
    Screen& s = screen();
    s.keyPressed(' ', 0, 0, 0);
    EXPECT_TRUE(s.isPaused());
    ticks(1);
    EXPECT_FALSE(s.isPaused()) << "nothing animates: the pause clears";
    s.keyPressed('b', 0, 0, 0);
    ticks(3);
    const float value = s.getAnimationTimer()->getValue();
    s.keyPressed(' ', 0, 0, 0);
    // No redraws at all are asked for while paused, and the timer's value stays where it was.
    EXPECT_EQ(ticks(10), 0);
    EXPECT_FLOAT_EQ(s.getAnimationTimer()->getValue(), value);
    // The key only asks for a step; the next idle step carries it out. The pause itself stays on.
    s.keyPressed('n', 0, 0, 0);  // one step
    EXPECT_EQ(ticks(1), 1);
    EXPECT_GT(s.getAnimationTimer()->getValue(), value);
    EXPECT_TRUE(s.isPaused());
}

TEST_F(AnimationScreen, BigBangFinishesByItselfAndIsDropped) {
    giveDesign();
    Screen& s = screen();
    s.toggleAnimationTimer(true, 0, true);  // a one-shot run
    ASSERT_NE(s.getAnimationTimer(), nullptr);
    // These 400 ticks are 12 seconds, enough for a single run to end. The screen must then drop
    // the timer without being told to stop.
    ticks(400);
    EXPECT_EQ(s.getAnimationTimer(), nullptr);
}

// ---- a tile change during an animation --------------------------------------------------

TEST_F(AnimationScreen, OpeningATileDuringPencilFunRestartsItOnTheNewTileAfterTheHold) {
    giveDesign();
    const std::string path = file("other.txt");
    ASSERT_TRUE(saveAs(path));
    Screen& s = screen();
    s.togglePencilFun();
    s.toggleInfinitePlane();
    CInfinitePlaneTimer* plane = s.getPlaneTimer();
    ASSERT_NE(plane, nullptr);
    plane->startDrag(0, 0);
    // Several short moves before the release give the plane a speed to drift with. The x part must
    // be above zero, or the later comparison of the speeds would say little.
    for (int i = 1; i <= 5; i++) plane->dragTo(0.02f * i, 0.01f * i);
    plane->releaseDrag();
    float vx = 0, vy = 0;
    plane->getVelocity(vx, vy);
    ASSERT_GT(vx, 0);
    CHeeschBase* before = tile();
    ASSERT_TRUE(m.openTileFile(path.c_str()));
    ASSERT_NE(tile(), before);
    EXPECT_EQ(s.getRunningAnimation(), Screen::kPencilFun);
    ASSERT_NE(s.getPencilFunTimer(), nullptr);
    // The new tile's own first colour decides the background.
    float colors[8][3];
    // The same rule by which the rectangle is put in: at least one colour, and the first not
    // exactly white. The drawing then holds the line from the file, with or without the rectangle
    // under it.
    const bool background = m.getCurrentTileColors(colors) > 0 &&
                            (colors[0][0] != 1 || colors[0][1] != 1 || colors[0][2] != 1);
    EXPECT_EQ(s.getPencilFunRect() != nullptr, background);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), background ? 2 : 1);
    ASSERT_NE(s.getPlaneTimer(), nullptr);
    // The offsets start at 1 so that the zeros expected below can only come from getOffset. The
    // new plane keeps the old speed but begins again at no offset.
    float wx = 0, wy = 0, ox = 1, oy = 1;
    s.getPlaneTimer()->getVelocity(wx, wy);
    s.getPlaneTimer()->getOffset(ox, oy);
    EXPECT_FLOAT_EQ(wx, vx);
    EXPECT_FLOAT_EQ(wy, vy);
    EXPECT_FLOAT_EQ(ox, 0);
    EXPECT_FLOAT_EQ(oy, 0);
    // The hold: 1000 clock ms in which nothing moves.
    ASSERT_TRUE(s.isHolding());
    EXPECT_EQ(s.getHoldUntil(), getClock() + 1000);
    const unsigned int until = s.getHoldUntil();
    // Moves on by one millisecond at a time to cover the whole hold: with the clock at 5000 it
    // would last until 6000. No idle step may ask for a redraw or move the plane in that time.
    while (!hasClockPassed(until - 1)) {
        advanceClock(1);
        ASSERT_FALSE(m.idleStep());
        s.getPlaneTimer()->getOffset(ox, oy);
        ASSERT_FLOAT_EQ(ox, 0);
    }
    advanceClock(30);
    // This step ends the hold. The drift is looked for only after the ticks that follow.
    m.idleStep();
    EXPECT_FALSE(s.isHolding());
    ticks(3);
    s.getPlaneTimer()->getOffset(ox, oy);
    EXPECT_GT(ox, 0) << "the plane drifts again";
}

TEST_F(AnimationScreen, EachRunningAnimationComesBackAfterATileChange) {
    for (int kind : {Screen::kTessellating, Screen::kBigBang, Screen::kPencilFun, Screen::kBuildTile,
                     Screen::kMorph}) {
        giveDesign();
        const std::string path = file("again.txt");
        ASSERT_TRUE(saveAs(path));
        start(kind);
        ASSERT_EQ(screen().getRunningAnimation(), kind);
        ASSERT_TRUE(m.openTileFile(path.c_str()));
        // The screen remembers which animation ran when the tile was replaced. Growth is the
        // exception in how it returns: it is only requested, because the display starts it, and no
        // display runs in these tests.
        EXPECT_EQ(screen().getSavedAnimation(), kind);
        if (kind == Screen::kTessellating)
            EXPECT_TRUE(screen().getStartGrowth()) << "the growth is asked of the next display";
        else
            EXPECT_EQ(screen().getRunningAnimation(), kind);
        EXPECT_TRUE(screen().isHolding());
    }
}

// ---- saving during an animation --------------------------------------------------------------

TEST_F(AnimationScreen, ASaveDuringAnyAnimationWritesTheDesignAsItWasBeforeIt) {
    // The casts give the list a single type, since it also holds the plain -1 for the plane.
    for (int kind : {(int)Screen::kTessellating, (int)Screen::kBigBang, (int)Screen::kPencilFun,
                     (int)Screen::kBuildTile, (int)Screen::kMorph, -1}) {
        giveDesign();
        const std::string before = file("before.txt"), during = file("during.txt");
        ASSERT_TRUE(saveAs(before));
        start(kind);
        // A run of 750 ms takes each animation away from its starting state, so a save that wrote
        // the momentary state would differ from the first file.
        ticks(25);
        ASSERT_TRUE(screen().isAnimating()) << kind;
        ASSERT_TRUE(saveAs(during)) << kind;
        EXPECT_FALSE(screen().isAnimating()) << "the save stopped the animation " << kind;
        CHeeschBase* a = nullptr;
        CHeeschBase* b = nullptr;
        CToolStack ta, tb;
        CUndoStack ua, ub;
        ASSERT_TRUE(readTessellationFile(before.c_str(), a, ta, ua, nullptr));
        ASSERT_TRUE(readTessellationFile(during.c_str(), b, tb, ub, nullptr)) << kind;
        // The reader hands back tiles made on the heap, and these pointers free them at the end of
        // each round.
        std::unique_ptr<CHeeschBase> ka(a), kb(b);
        EXPECT_EQ(tb.getToolCount(), ta.getToolCount()) << kind;
        // The first tool must be the design's line. If the save had caught "Pencil Fun" at work,
        // its rectangle would be found here.
        EXPECT_NE(dynamic_cast<polyLineTool*>(tb.getTool(0)), nullptr) << kind;
        expectSameTile(a, b, 1e-4f);
    }
}

// ---- keys and commands ---------------------------------------------------------------------------

TEST_F(AnimationScreen, KeysByMode) {
    struct Case {
        bool slideShow;
        int key;
        int screenAfter;
    };
    const Case cases[] = {
        {false, 128, CMuseumScreenManager::kArtEditScreen},   // the left arrow: "Previous"
        {false, 'p', CMuseumScreenManager::kArtEditScreen},
        {false, 129, CMuseumScreenManager::kAnimationScreen},  // the right arrow does nothing
        {false, '8', CMuseumScreenManager::kMorphEditorScreen},
    };
    for (const Case& c : cases) {
        // Called again for each case because the one before may have ended on another screen.
        giveDesign(c.slideShow);
        // The key is reported as handled even where nothing happens, as for the right arrow in
        // design mode.
        EXPECT_EQ(screen().keyPressed(c.key, 0, 0, 0), 1) << c.key;
        EXPECT_EQ(m.getCurrentScreenId(), c.screenAfter) << c.key;
    }
}

TEST_F(AnimationScreen, DigitKeysToggleEdgeFlagsOnlyWhileTheTileMorphs) {
    giveDesign();
    Screen& s = screen();
    s.keyPressed('4', 0, 0, 0);
    EXPECT_TRUE(s.getNerdOptionsPane()->isVisible()) << "'4' opens the nerd pane";
    EXPECT_EQ(tile()->m_bMorphEdge[4], 1);
    // Closes the pane again, so that the last check can tell that '4' during a morph does not open
    // it.
    s.keyPressed('4', 0, 0, 0);
    s.keyPressed('W', 0, 0, 0);
    ASSERT_TRUE(tile()->m_bMorphing);
    s.keyPressed('4', 0, 0, 0);
    // While the tile morphs the key flips the edge's flag, here from 1 to 0. The digit is used as
    // the index as it stands.
    EXPECT_EQ(tile()->m_bMorphEdge[4], 0);
    EXPECT_FALSE(s.getNerdOptionsPane()->isVisible());
}

TEST_F(AnimationScreen, FullWindowKeyClosesThePanesAndAClickOnlyEndsIt) {
    giveDesign();
    Screen& s = screen();
    s.doCommand(900, nullptr);
    ASSERT_TRUE(s.getOptionsPane()->isVisible());
    s.keyPressed('k', 0, 0, 0);
    EXPECT_TRUE(s.isFullWindow());
    EXPECT_FALSE(s.getOptionsPane()->isVisible());
    // The click is used up by leaving full window. It must not also begin a drag, which would have
    // made a plane timer.
    EXPECT_EQ(s.mouseDown(0, 0, 0), 0);
    EXPECT_FALSE(s.isFullWindow());
    EXPECT_EQ(s.getPlaneTimer(), nullptr);
}

TEST_F(AnimationScreen, MorphAlgorithmCommandsAndThePaneTicks) {
    giveDesign();
    Screen& s = screen();
    s.doCommand(900, nullptr);
    COptionsPane* pane = s.getOptionsPane();
    auto ticked = [&](int row) {
        CCheckBox* box = dynamic_cast<CCheckBox*>(pane->getButton(row));
        return box && box->isChecked();
    };
    // The panes are normally brought up to date by a draw. Without a window the test has to do it
    // by hand before each look at the ticks.
    s.syncOptionsPane();
    EXPECT_TRUE(ticked(7)) << "Linear Morph";
    EXPECT_FALSE(ticked(8));
    s.keyPressed('W', 0, 0, 0);
    s.doCommand(476, nullptr);
    s.syncOptionsPane();
    EXPECT_FALSE(ticked(7));
    EXPECT_TRUE(ticked(8)) << "Sederberg";
    EXPECT_TRUE(tile()->m_bMorphing) << "the morph restarted";
    EXPECT_EQ(tile()->m_bTurtleMorph, 1);
    s.doCommand(478, nullptr);
    s.syncOptionsPane();
    EXPECT_TRUE(s.isPathMorph());
    // The path morph is neither of the two algorithms in these rows, so both are unticked.
    EXPECT_FALSE(ticked(7));
    EXPECT_FALSE(ticked(8));
    ASSERT_NE(s.getMorphPaths(), nullptr);
    // The design has one bent edge with a single inner point, and each moving point gets one path.
    EXPECT_EQ(s.getMorphPaths()->getToolCount(), 1);
    EXPECT_TRUE(tile()->m_bMorphing);
    // A new tile drops the paths.
    s.tileChanged();
    EXPECT_EQ(s.getMorphPaths(), nullptr);
    EXPECT_FALSE(s.isPathMorph());
    EXPECT_EQ(s.getNumMorphSegments(), 0);
}

TEST_F(AnimationScreen, NerdPaneShowsTheScreensOwnRepeatBlockFlag) {
    giveDesign();
    Screen& s = screen();
    s.doCommand(916, nullptr);
    s.doCommand(365, nullptr);
    EXPECT_TRUE(s.getRepeatBlockOnly());
    s.syncNerdOptionsPane();
    // Row 12 of the nerd pane is the tick for command 365. It changes only when the pane is
    // synchronised.
    CCheckBox* box = dynamic_cast<CCheckBox*>(s.getNerdOptionsPane()->getButton(12));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
}

TEST_F(AnimationScreen, PathMorphOfFiveHundredPointsTiesEveryPathToItsSegment) {
    giveDesign();
    growMorphPoints(tile(), Screen::kMaxMorphPaths);
    // Filling the edge can stop early, so the exact number is checked first. This is the largest
    // count that still gets paths; the next test takes one more.
    ASSERT_EQ(innerMorphPoints(tile()), Screen::kMaxMorphPaths);
    Screen& s = screen();
    s.doCommand(478, nullptr);
    ASSERT_NE(s.getMorphPaths(), nullptr);
    EXPECT_TRUE(s.isPathMorph());
    EXPECT_EQ(s.getMorphPaths()->getToolCount(), Screen::kMaxMorphPaths);
    ASSERT_GT(s.getNumMorphSegments(), 0);
    EXPECT_LE(s.getNumMorphSegments(), Screen::kMaxMorphSegments);
    // Every path of edge 0 (all the moving points) lies on edge 0's chord.
    const TilePoint a = tile()->m_masterTile.edges[0][0];
    // A path keeps the segment it is tied to. Its first end must be the start of edge 0 for the
    // last path as well as for the first.
    for (int i = 0; i < s.getMorphPaths()->getToolCount(); i++) {
        morphPathPoly* path = dynamic_cast<morphPathPoly*>(s.getMorphPaths()->getTool(i));
        ASSERT_NE(path, nullptr);
        EXPECT_FLOAT_EQ(path->m_segmentA.h, a.h) << i;
        EXPECT_FLOAT_EQ(path->m_segmentA.v, a.v) << i;
    }
    EXPECT_TRUE(DialogScript::log().empty());
}

TEST_F(AnimationScreen, PathMorphOfFiveHundredAndOnePointsSaysWhyAndStaysLinear) {
    giveDesign();
    growMorphPoints(tile(), Screen::kMaxMorphPaths + 1);
    ASSERT_EQ(innerMorphPoints(tile()), Screen::kMaxMorphPaths + 1);
    DialogScript::clear();
    Screen& s = screen();
    // The linear morph is started first, to show that the refused command leaves it running.
    s.keyPressed('W', 0, 0, 0);
    s.doCommand(478, nullptr);
    EXPECT_EQ(s.getMorphPaths(), nullptr);
    EXPECT_FALSE(s.isPathMorph());
    EXPECT_TRUE(tile()->m_bMorphing) << "the running morph goes on, linear";
    // Exactly one dialog, a message: the refusal is explained once, and no question is asked.
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].kind, "message");
}

// ---- the slide show -----------------------------------------------------------------------------

TEST_F(AnimationScreen, AGrowingSlideAdvancesAtNinetyFivePercentAndThenWaitsTheDelay) {
    giveDesign(true);
    Screen& s = screen();
    // The source captures the count by reference, so the test can empty the list later without
    // setting a new source.
    int count = 12;
    s.setSlideSource([&count] { return Screen::SlidePosition{3, count}; });
    start(Screen::kTessellating);
    int steps = 0;
    while (!s.getSlideDelayTimer() && steps < 5000) {
        ASSERT_TRUE(tile()->m_bGrowing);
        // Taken before the step and printed on failure, to show from where the growth crossed the
        // 95 percent mark. The loop ends when the delay timer appears, which is the sign that the
        // show has advanced.
        const float fraction = tile()->getGrowthFraction();
        advanceClock();
        m.idleStep();
        if (s.getSlideDelayTimer()) {
            EXPECT_GE(tile()->getGrowthFraction(), 0.95f) << fraction;
        }
        steps++;
    }
    ASSERT_NE(s.getSlideDelayTimer(), nullptr) << "no advance";
    // 30 steps of 100 ms: no further advance before 3 s have passed.  (An
    // emptied list keeps a new advance from hiding the delay's end.)
    count = 0;
    const unsigned int from = getClock();
    // The limit of 10 seconds keeps the test from hanging if the delay never ends.
    while (s.getSlideDelayTimer() && getClock() - from < 10000) {
        advanceClock();
        m.idleStep();
    }
    // Each step waits its 100 ms, rounded up to the 30 ms of a tick.
    EXPECT_GE(getClock() - from, 2900u);
    // The bound is 30 * (100 + 30) = 3900 ms. With ticks of 30 ms a wait of 100 ms ends at the
    // fourth tick, after 120 ms, so about 3600 ms are expected.
    EXPECT_LE(getClock() - from, 30u * (100u + kClockStepPerTick));
}

TEST_F(AnimationScreen, AnEmptySlideListNeverAdvancesNorComplains) {
    giveDesign(true);
    Screen& s = screen();
    s.setSlideSource([] { return Screen::SlidePosition{0, 0}; });
    ASSERT_TRUE(s.isSlideShowRunning());
    ASSERT_EQ(s.getSlidePosition().count, 0);
    DialogScript::clear();
    // Twelve seconds without any animation, in which a show with slides would have advanced. An
    // empty list must start no delay and open no dialog.
    ticks(400);
    EXPECT_EQ(s.getSlideDelayTimer(), nullptr);
    EXPECT_TRUE(DialogScript::log().empty());
}

TEST_F(AnimationScreen, SlideShowKeyInDesignModeKeepsTheDesign) {
    giveDesign(false);
    Screen& s = screen();
    s.setSlideSource([] { return Screen::SlidePosition{0, 5}; });
    CHeeschBase* design = tile();
    EXPECT_EQ(s.keyPressed('Y', 0, 0, 0), 1);
    EXPECT_FALSE(s.isSlideShowRunning());
    // Six seconds pass to show that the key has not left a show running unseen, which would
    // replace the design by a slide.
    ticks(200);
    EXPECT_EQ(s.getSlideDelayTimer(), nullptr) << "no slide was asked for";
    EXPECT_EQ(tile(), design);
    // In slide-show mode the same key runs the show, which then advances.
    m.showAnimationScreen(true);
    // The show is already running on entry, so the first press stops it and the second starts it
    // again.
    s.keyPressed('Y', 0, 0, 0);
    EXPECT_FALSE(s.isSlideShowRunning());
    s.keyPressed('Y', 0, 0, 0);
    EXPECT_TRUE(s.isSlideShowRunning());
    // Nothing is animating, so the show need not wait for a growth and advances within these two
    // ticks. The delay timer is the trace of that advance.
    ticks(2);
    EXPECT_NE(s.getSlideDelayTimer(), nullptr);
    s.toggleSlideShow();
    EXPECT_EQ(s.getSlideDelayTimer(), nullptr) << "stopping drops the pending delay";
}
