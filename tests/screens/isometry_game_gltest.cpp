// The isometry game drawn and played in the shared window: every shipped
// level solved through the mouse handlers, and what the player sees of a
// placement (the target's colour, the count beside the palette, the score)
// and of its undo and of a discarded copy.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "../sound/RecordingSoundOutput.h"
#include "IsometryGamePlay.h"
#include "base/Clock.h"
#include "draw/CAnimationTimer.h"
#include "draw/CIsometryTool.h"
#include "draw/TextHelpers.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/DialogScript.h"
#include "screens/CPlacementList.h"
#include "screens/CScoreCard.h"
#include "sound/CSoundPlayer.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"
#include "ui/CMyButton.h"
#include "ui/DesignPaneSettings.h"

using namespace testing_support;
using namespace isometry_play;

namespace {

class IsometryGameDrawing : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        m_savedFolder = getDataFolder();
        setDataFolder(TILVANO_BUILD_DATA_FOLDER);
        sound_player.setOutput(std::unique_ptr<SoundOutput>(new RecordingSoundOutput(&m_sounds)));
        m.showIsometryScreen();
        draw();
    }
    void TearDown() override {
        m.showMainMenu();
        // The recorder must not outlive this test's log.
        static std::vector<RecordedSound> afterwards;
        sound_player.setOutput(std::unique_ptr<SoundOutput>(new RecordingSoundOutput(&afterwards)));
        // The test run keeps the script on for every test.
        platform::DialogScript::clear();
        setDataFolder(m_savedFolder.c_str());
        GLTest::TearDown();
    }
    CMuseumIsoemtryScreen& g() { return *static_cast<CMuseumIsoemtryScreen*>(m.getScreen(7)); }
    void draw() {
        window().clearToWhite();
        m.drawCurrentScreen(GLTestWindow::kWidth, GLTestWindow::kHeight, view_left, view_top,
                            view_right, view_bottom);
        readBack();
    }
    // Pixels of the colour in the rectangle (world units).
    int countIn(float x0, float y0, float x1, float y1, bool (*is)(const RGB&)) {
        int px0, py0, px1, py1, n = 0;
        worldToPixel(x0, y0, &px0, &py0);
        worldToPixel(x1, y1, &px1, &py1);
        for (int py = std::min(py0, py1); py <= std::max(py0, py1); py++)
            for (int px = std::min(px0, px1); px <= std::max(px0, px1); px++) n += is(pixel(px, py));
        return n;
    }
    // Pixels of the colour in the box of half size r (world units) about (x, y).
    int countNear(float x, float y, float r, bool (*is)(const RGB&)) {
        return countIn(x - r, y - r, x + r, y + r, is);
    }
    // The centre of a cell of the board, in window coordinates.
    void cellCentre(int block, int copy, float out[2]) {
        const CInverseRepeater* record = g().getInverseRepeater();
        Matrix3x3 c;
        record->getCopyMatrix(record->findCopyIndex(block, copy), c);
        TilePoint p;
        ASSERT_TRUE(CMuseumIsoemtryScreen::pressPointInKeyTile(*m.getCurrentTile(), p));
        transformPoint(c, p);
        g().tileToView(p.h, p.v, out);
    }

    CMuseumScreenManager m;
    std::vector<RecordedSound> m_sounds;
    std::string m_savedFolder;
};

bool isWhite(const RGB& c) { return c == kWhite; }
bool isRed(const RGB& c) { return c.r >= 200 && c.g <= 60 && c.b <= 60; }

TEST_F(IsometryGameDrawing, EveryLevelIsSolvedThroughTheMouse) {
    ASSERT_EQ(g().getLevelCount(), 12);
    bool groupUsed[4] = {false, false, false, false};
    for (int level = 0; level < g().getLevelCount(); level++) {
        SCOPED_TRACE(level + 1);
        ASSERT_EQ(g().getLevelIndex(), level);
        const auto targets = cellsWith(*g().getTargetTable(), 9);
        ASSERT_GE(targets.size(), 4u);
        ASSERT_LE(targets.size(), 12u);
        ASSERT_LE(g().getInverseRepeater()->getCount(), 80);
        int points = 0;
        m_sounds.clear();
        for (const auto& t : targets) {
            const Move mv = moveFor(g(), *m.getCurrentTile(), t.first, t.second);
            ASSERT_GE(mv.cell, 0) << "cell " << t.first << "," << t.second;
            play(g(), mv, [this] { draw(); }, false);
            g().mouseUp(mv.to[0], mv.to[1]);
            draw();
            ASSERT_EQ(g().getTargetTable()->getAttribute(t.first, t.second), 1)
                << "palette cell " << mv.cell;
            points += mv.cell == 0 ? 5 : mv.cell <= 7 ? 10 : mv.cell <= 11 ? 15 : 20;
            groupUsed[mv.cell == 0 ? 0 : mv.cell <= 7 ? 1 : mv.cell <= 11 ? 2 : 3] = true;
        }
        EXPECT_TRUE(g().isLevelComplete());
        EXPECT_EQ(g().getScore(), points);
        EXPECT_EQ(g().getPlacementList()->getCount(), (int)targets.size());
        // A pop per snap onto a target and the level's laugh at the end.
        EXPECT_EQ(m_sounds.size(), targets.size() + 1);
        g().keyPressed('n', 0, 0, 0);
        draw();
    }
    EXPECT_EQ(g().getLevelIndex(), 0);  // round to the first level
    for (bool used : groupUsed) EXPECT_TRUE(used);
}

TEST_F(IsometryGameDrawing, APlacementColoursItsTargetCountsAndScores_UndoTakesItBack) {
    const auto targets = cellsWith(*g().getTargetTable(), 9);
    ASSERT_FALSE(targets.empty());
    float centre[2];
    cellCentre(targets[0].first, targets[0].second, centre);
    const float u = view_cm_scale;
    float cell0[2];
    ASSERT_TRUE(g().getPalette()->getCellPosition(0, cell0));
    const float* content = g().getViewRect();
    // The count beside the translation cell and the score's corner.
    const float countX = content[0] - u, countY = cell0[1] + u;
    EXPECT_EQ(countNear(centre[0], centre[1], u / 10, isWhite), countNear(centre[0], centre[1], u / 10, [](const RGB&) { return true; }));
    const int whiteBeside = countNear(countX + u / 4, countY - u / 4, u / 3, isWhite);

    play(g(), moveFor(g(), *m.getCurrentTile(), targets[0].first, targets[0].second), [this] { draw(); });
    ASSERT_EQ(g().getScore(), 5);
    EXPECT_EQ(countNear(centre[0], centre[1], u / 10, isWhite), 0);  // filled in its colour
    EXPECT_GT(countNear(countX + u / 4, countY - u / 4, u / 3, isWhite), whiteBeside + 5);  // "1"
    // The score: the black of a "5" where the game draws it.
    const float scoreX = content[0] + u / 2, scoreY = content[3] - u / 2;
    std::vector<std::pair<int, int>> five;
    {
        window().clearToWhite();
        glColor3f(0, 0, 0);
        drawInt(5, scoreX, scoreY, 5);
        readBack();
        int x0, y0, x1, y1;
        worldToPixel(scoreX, scoreY - u, &x0, &y0);
        worldToPixel(scoreX + u, scoreY + u / 4, &x1, &y1);
        for (int py = std::min(y0, y1); py <= std::max(y0, y1); py++)
            for (int px = x0; px <= x1; px++)
                if (pixel(px, py) == kBlack) five.push_back({px, py});
    }
    ASSERT_GT(five.size(), 10u);
    draw();
    for (const auto& p : five) EXPECT_EQ(pixel(p.first, p.second), kBlack);

    g().keyPressed('U', 0, 0, 0);
    draw();
    EXPECT_EQ(countNear(centre[0], centre[1], u / 10, isWhite), countNear(centre[0], centre[1], u / 10, [](const RGB&) { return true; }));
    EXPECT_EQ(countNear(countX + u / 4, countY - u / 4, u / 3, isWhite), whiteBeside);
}

TEST_F(IsometryGameDrawing, ADiscardedCopyShowsARedCount) {
    const auto targets = cellsWith(*g().getTargetTable(), 9);
    const Move mv = moveFor(g(), *m.getCurrentTile(), targets[0].first, targets[0].second);
    const float u = view_cm_scale;
    float cell0[2];
    ASSERT_TRUE(g().getPalette()->getCellPosition(0, cell0));
    const float x = g().getViewRect()[0] - u + u / 4, y = cell0[1] + 2 * u - u / 4;
    EXPECT_EQ(countNear(x, y, u / 3, isRed), 0);
    pickCell(g(), mv.cell);
    g().mouseDown(mv.from[0], mv.from[1], 0);
    const float half[2] = {(mv.from[0] + mv.to[0]) / 2, (mv.from[1] + mv.to[1]) / 2};
    g().mouseDrag(half[0], half[1]);
    g().mouseUp(half[0], half[1]);
    ASSERT_NE(g().getToolInHand(), nullptr);
    // A press in play away from the copy and its handles costs it.
    const float* v = g().getViewRect();
    g().mouseDown(v[2] - u / 2, v[1] + u / 2, 0);
    g().mouseUp(v[2] - u / 2, v[1] + u / 2);
    draw();
    EXPECT_EQ(g().getScore(), -5);
    EXPECT_GT(countNear(x, y, u / 3, isRed), 5);
}

}  // namespace

namespace {

// The replay blanks the placed cells, then brings the placements back one by
// one to their cells; when it ends the board is as before.
TEST_F(IsometryGameDrawing, TheReplayBlanksThePlacedCellsAndFillsThemOneByOne) {
    const auto targets = cellsWith(*g().getTargetTable(), 9);
    ASSERT_GE(targets.size(), 2u);
    const float u = view_cm_scale;
    float a[2], b[2];
    for (int k = 0; k < 2; k++) {
        const Move mv = moveFor(g(), *m.getCurrentTile(), targets[k].first, targets[k].second);
        ASSERT_GE(mv.cell, 0);
        play(g(), mv, [this] { draw(); });
        draw();
    }
    auto tick = [this] {
        g().idleStep();
        advanceClock();
        draw();
    };
    for (int i = 0; i < 2000 && g().isAnimating(); i++) tick();
    cellCentre(targets[0].first, targets[0].second, a);
    cellCentre(targets[1].first, targets[1].second, b);
    auto white = [&](const float* p) { return countNear(p[0], p[1], u / 10, isWhite); };
    ASSERT_EQ(white(a), 0);
    ASSERT_EQ(white(b), 0);
    CMyButton* replay = g().getButton(CMuseumIsoemtryScreen::kReplayButton);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->getLabelState(), 0);  // "Replay"
    EXPECT_TRUE(replay->isEnabled());
    g().keyPressed('a', 0, 0, 0);
    draw();
    EXPECT_EQ(replay->getLabelState(), 1);  // "Stop"
    EXPECT_GT(white(a), 0);  // the key tile alone
    EXPECT_GT(white(b), 0);
    std::vector<std::pair<bool, bool>> seen{{false, false}};
    for (int i = 0; i < 3000 && g().getReplayTimer(); i++) {
        tick();
        // The moving copy is half transparent: read the cells between moves.
        if (g().getToolAnimTimer()) continue;
        const std::pair<bool, bool> now{white(a) == 0, white(b) == 0};
        if (g().getReplayTimer() && now != seen.back()) seen.push_back(now);
    }
    const std::vector<std::pair<bool, bool>> expected{{false, false}, {true, false}, {true, true}};
    EXPECT_EQ(seen, expected);
    for (int i = 0; i < 2000 && g().isAnimating(); i++) tick();
    draw();
    EXPECT_EQ(white(a), 0);
    EXPECT_EQ(white(b), 0);
    EXPECT_EQ(replay->getLabelState(), 0);
}

}  // namespace

namespace {

bool isYellow(const RGB& c) { return c.r >= 200 && c.g >= 200 && c.b <= 60; }
bool isBlack(const RGB& c) { return c.r <= 60 && c.g <= 60 && c.b <= 60; }

// A row's counts by kind, the total of the levels started only, and the
// current level's row in yellow even before its first placement.
TEST_F(IsometryGameDrawing, ScoreCardRowsTotalAndHighlight) {
    const int angles[4] = {0, 90, 45, 135};
    CPlacementList first, third;
    struct Add {
        CPlacementList* list;
        int cell;
        bool valid;
    } adds[] = {{&first, 0, true}, {&first, 12, false}, {&third, 0, true}};
    for (const Add& a : adds) {
        CIsometryTool* t = CMuseumIsoemtryScreen::makeIsometryTool(a.cell, 0, 0, angles);
        t->setTargetCopy(a.valid ? 1 : -1, a.valid ? 1 : -1);
        a.list->add(t);
    }
    first.setHeeschType(4010);
    third.setHeeschType(4010);
    CPlacementList* lists[4] = {&first, nullptr, &third, nullptr};
    CScoreCard card;
    card.setLevels(lists, 4);
    const float u = view_cm_scale;
    const float x0 = view_left, y0 = view_top, x1 = view_right, y1 = view_bottom;
    window().clearToWhite();
    EXPECT_EQ(card.drawScoreCard(x0, y0, x1, y1, 1), 5);  // 0 + 5: the others never started
    readBack();
    const float w = (x1 - x0) / 14, h = 0.85f * u;
    float c[8];
    c[0] = x0 + u;
    c[1] = c[0] + w;
    for (int k = 2; k < 8; k++) c[k] = c[k - 1] + 2 * w;
    auto rowTop = [&](int i) { return y0 + u + i * h; };
    // Counts in the cell (column k, row i): the box inside its lines.
    auto inCell = [&](int k, int i, bool (*is)(const RGB&)) {
        int px0, py0, px1, py1, n = 0;
        worldToPixel(c[k], rowTop(i), &px0, &py0);
        worldToPixel(c[k + 1], rowTop(i + 1), &px1, &py1);
        // Inside the grey lines.
        for (int py = std::min(py0, py1) + 2; py <= std::max(py0, py1) - 2; py++)
            for (int px = std::min(px0, px1) + 2; px <= std::max(px0, px1) - 2; px++) n += is(pixel(px, py));
        return n;
    };
    struct Cell {
        int column, row;
        bool (*is)(const RGB&);
        bool present;
    } cells[] = {
        {2, 0, isBlack, true},  {5, 0, isRed, true},   {6, 0, isBlack, false},  // 1, red 1, no points
        {2, 1, isBlack, false}, {1, 1, isYellow, true}, {6, 1, isYellow, true},  // empty, highlighted
        {2, 2, isBlack, true},  {6, 2, isBlack, true},  {5, 2, isRed, false},
        {1, 3, isBlack, false}, {1, 0, isYellow, false},
    };
    for (const Cell& k : cells) {
        SCOPED_TRACE(testing::Message() << "column " << k.column << " row " << k.row);
        if (k.present)
            EXPECT_GT(inCell(k.column, k.row, k.is), 0);
        else
            EXPECT_EQ(inCell(k.column, k.row, k.is), 0);
    }
}

// In target edit mode the window's corner shows the paint colour that a
// Ctrl+press gives a copy.
TEST_F(IsometryGameDrawing, TargetEditShowsThePaintColourInTheCorner) {
    const float saved[3] = {paint_color[0], paint_color[1], paint_color[2]};
    paint_color[0] = 0.2f, paint_color[1] = 0.6f, paint_color[2] = 0.9f;
    auto isPaint = [](const RGB& c) {
        return std::abs(c.r - 51) <= 2 && std::abs(c.g - 153) <= 2 && std::abs(c.b - 230) <= 2;
    };
    const float u = view_cm_scale;
    int counts[2];
    for (int edit : {0, 1}) {
        if (edit) g().keyPressed('*', 0, 0, 0);
        draw();
        counts[edit] = countIn(view_left + 0.2f * u, view_top + 1.2f * u, view_left + 1.8f * u,
                               view_top + 1.8f * u, isPaint);
    }
    for (int i = 0; i < 3; i++) paint_color[i] = saved[i];
    EXPECT_EQ(counts[0], 0);
    int px0, py0, px1, py1;
    worldToPixel(view_left + 0.2f * u, view_top + 1.2f * u, &px0, &py0);
    worldToPixel(view_left + 1.8f * u, view_top + 1.8f * u, &px1, &py1);
    EXPECT_GE(counts[1], (std::abs(px1 - px0) + 1) * (std::abs(py1 - py0) + 1) * 9 / 10);
}

// A list made by startLevel has no tile type until the next idle step: the
// card drawn then names no type and raises no assertion.
TEST_F(IsometryGameDrawing, ScoreCardRightAfterStartLevelRecordsNoAssertion) {
    g().startLevel();
    ASSERT_EQ(g().getPlacementList()->getHeeschType(), -1);
    g().keyPressed('i', 0, 0, 0);
    AssertionRecorder assertions;
    draw();
    EXPECT_EQ(assertions.count(), 0u);
    int yellow = 0;
    for (int y = 0; y < GLTestWindow::kHeight; y++)
        for (int x = 0; x < GLTestWindow::kWidth; x++) yellow += isYellow(pixel(x, y));
    EXPECT_GT(yellow, 0);
    // Any press closes it.
    g().mouseDown(view_left + 1, view_top + 1, 0);
    g().mouseUp(view_left + 1, view_top + 1);
    EXPECT_FALSE(g().isScoreCardShown());
}

}  // namespace

namespace {

bool isHintGrey(const RGB& c) { return c.r == c.g && c.g == c.b && c.r >= 170 && c.r <= 186; }

// "Hints" traces the tile's edges on every target, the trace growing
// between samples; at rest the targets keep grey outlines.  Again, the
// edges are traced back out.
TEST_F(IsometryGameDrawing, HintsTraceTheEdgesOnTheTargetsThenOutlineThem) {
    auto greys = [this] {
        int n = 0;
        for (int y = 0; y < GLTestWindow::kHeight; y++)
            for (int x = 0; x < GLTestWindow::kWidth; x++) n += isHintGrey(pixel(x, y));
        return n;
    };
    draw();
    const int before = greys();
    g().keyPressed('g', 0, 0, 0);
    ASSERT_TRUE(g().isHintsOn());
    ASSERT_TRUE(m.getCurrentTile()->m_bPencilTrace);
    EXPECT_TRUE(g().isAnimating());
    std::vector<int> samples;
    for (int i = 0; i < 4000 && m.getCurrentTile()->m_bPencilTrace; i++) {
        g().idleStep();
        advanceClock();
        if (i % 40 == 0) {
            draw();
            samples.push_back(greys());
        }
    }
    ASSERT_FALSE(m.getCurrentTile()->m_bPencilTrace);  // played once
    ASSERT_GE(samples.size(), 3u);
    EXPECT_GT(samples.back(), samples.front());  // the traced edges grow
    draw();
    const int atRest = greys();
    EXPECT_GT(atRest, before + 50);  // grey outlines on the targets
    g().keyPressed('g', 0, 0, 0);
    EXPECT_FALSE(g().isHintsOn());
    EXPECT_TRUE(m.getCurrentTile()->m_bPencilTrace);  // traced back out
    for (int i = 0; i < 4000 && m.getCurrentTile()->m_bPencilTrace; i++) {
        g().idleStep();
        advanceClock();
    }
    draw();
    EXPECT_LT(greys(), atRest);
}

}  // namespace

namespace {

bool isPink(const RGB& c) { return c.r >= 245 && c.g >= 195 && c.g <= 215 && c.b >= 245; }
bool isGreen(const RGB& c) { return c.r <= 20 && c.g >= 235 && c.b <= 20; }

// 'z' shows the matrix of the copy in hand, '7' the name of its isometry
// under it; 'y' the tile's glide guides (none for a tile without glide axes).
TEST_F(IsometryGameDrawing, MatrixOfTheCopyInHandAndGlideGuidesFollowTheirKeys) {
    auto count = [this](bool (*is)(const RGB&)) {
        int n = 0;
        for (int y = 0; y < GLTestWindow::kHeight; y++)
            for (int x = 0; x < GLTestWindow::kWidth; x++) n += is(pixel(x, y));
        return n;
    };
    const auto targets = cellsWith(*g().getTargetTable(), 9);
    ASSERT_FALSE(targets.empty());
    const Move mv = moveFor(g(), *m.getCurrentTile(), targets[0].first, targets[0].second);
    pickCell(g(), mv.cell);
    draw();
    g().mouseDown(mv.from[0], mv.from[1], 0);
    ASSERT_NE(g().getToolInHand(), nullptr);
    draw();
    const int pink = count(isPink), green = count(isGreen);
    g().keyPressed('z', 0, 0, 0);
    draw();
    EXPECT_GT(count(isPink), pink + 20);
    // '7' names the isometry in a white box one cell high under the
    // matrix, in black; again, the box goes.
    const float u = view_cm_scale;
    const float* play = g().getViewRect();
    const float x0 = play[0] + u / 3 + u / 10, y0 = play[1] + 0.2f * u + 3 * u + u / 10;  // inside its outline
    const float x1 = x0 + 8 * u - u / 5, y1 = y0 + u - u / 5;
    auto others = [](const RGB& p) { return !(p == kWhite) && !(p == kBlack); };
    const int board = countIn(x0, y0, x1, y1, others);
    ASSERT_GT(board, 0);  // the board shows there
    g().keyPressed('7', 0, 0, 0);
    draw();
    EXPECT_EQ(countIn(x0, y0, x1, y1, others), 0);
    EXPECT_GT(countIn(x0, y0, x1, y1, [](const RGB& p) { return p == kBlack; }), 10);
    g().keyPressed('7', 0, 0, 0);
    draw();
    EXPECT_EQ(countIn(x0, y0, x1, y1, others), board);
    g().keyPressed('z', 0, 0, 0);
    g().keyPressed('y', 0, 0, 0);
    draw();
    EXPECT_EQ(count(isPink), pink);
    TilePoint a[8], b[8], v[8];
    if (m.getCurrentTile()->getGlideAxes(a, b, v) > 0)
        EXPECT_GT(count(isGreen), green + 20);
    else
        EXPECT_EQ(count(isGreen), green);
    g().keyPressed('y', 0, 0, 0);
    draw();
    EXPECT_EQ(count(isGreen), green);
}

}  // namespace

namespace {

bool isStippleGrey(const RGB& c) { return c.r == c.g && c.g == c.b && c.r >= 70 && c.r <= 85; }

class IsometryGameMatrices : public IsometryGameDrawing {
protected:
    int inPlay(bool (*is)(const RGB&)) {
        const float* v = g().getViewRect();
        return countIn(v[0], v[1], v[2], v[3], is);
    }
    // An animation tick with what a frame starts, not drawn.
    void tick() {
        g().startReplayEffects();
        g().idleStep();
        advanceClock();
    }
    // Where the centroid of cell (block, copy) is drawn, in window coordinates.
    void cellCentroid(int block, int copy, float out[2]) {
        const CInverseRepeater* record = g().getInverseRepeater();
        Matrix3x3 c;
        record->getCopyMatrix(record->findCopyIndex(block, copy), c);
        TilePoint p = CHeeschBase::getTileCentroid(m.getCurrentTile()->m_masterTile);
        transformPoint(c, p);
        g().tileToView(p.h, p.v, out);
    }
};

// With 'z' the replay shows the moving placement's matrix at the playing
// area's corner and, while a mirror placement moves, its flip in space
// below; with the overlay on top (355) each placement it has shown carries
// its isometry beside its cell; with the outlines ('G') the moving copy
// carries a red image of the tessellation.  Without the options none of
// them, and none stays once the replay has ended.
TEST_F(IsometryGameMatrices, TheReplayDrawsWhatItsOptionsAskFor) {
    // A level whose first target takes a mirror copy and the next a plain one.
    std::vector<std::pair<int, int>> targets;
    for (int level = 0; level < g().getLevelCount() && targets.empty(); level++) {
        const auto t = cellsWith(*g().getTargetTable(), 9);
        if (t.size() >= 2 && moveFor(g(), *m.getCurrentTile(), t[0].first, t[0].second).cell >= 8 &&
            moveFor(g(), *m.getCurrentTile(), t[1].first, t[1].second).cell < 8) {
            targets = {t[0], t[1]};
            break;
        }
        g().keyPressed('n', 0, 0, 0);
        draw();
    }
    ASSERT_EQ(targets.size(), 2u);
    for (const auto& t : targets) play(g(), moveFor(g(), *m.getCurrentTile(), t.first, t.second), [this] { draw(); });
    CPlacementList* list = g().getPlacementList();
    ASSERT_EQ(list->getCount(), 2);
    ASSERT_TRUE(list->getItem(0)->isReflection());
    ASSERT_FALSE(list->getItem(1)->isReflection());
    for (int i = 0; i < 2000 && g().isAnimating(); i++) tick();
    draw();

    const float u = view_cm_scale;
    const float* v = g().getViewRect();
    const float x = v[0] + u / 3, y = v[1] + 0.2f * u, flipY = v[3] - 10 * u;
    float c[2];
    cellCentroid(targets[0].first, targets[0].second, c);
    // The pink linear parts of the three kinds of matrix.
    struct Seen {
        int corner = 0, flip = 0, beside = 0, red = 0;
    };
    auto look = [&](Seen& s) {
        s.corner = std::max(s.corner, countIn(x, y, x + 4 * u, y + 2 * u, isPink));
        s.flip = std::max(s.flip, countIn(x, flipY, x + 7.5f * u, flipY + 3 * u, isPink));
        s.beside = std::max(s.beside, countIn(c[0] - 3 * u, c[1] - 1.5f * u, c[0] + u, c[1] + 0.5f * u, isPink));
        s.red = std::max(s.red, inPlay(isRed));
    };
    struct Case {
        const char* name;
        int key, command;
        bool corner, beside, image;
    } cases[] = {{"no option", 0, 0, false, false, false},
                 {"the moving copy's matrix", 'z', 0, true, false, false},
                 {"the overlay on top", 0, 355, false, true, false},
                 {"the outlines", 'G', 0, false, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto toggle = [&] {
            if (k.key) g().keyPressed(k.key, 0, 0, 0);
            if (k.command) g().doCommand(k.command, nullptr);
        };
        toggle();
        g().keyPressed('a', 0, 0, 0);
        Seen moving[2], landed;
        for (int i = 0; i < 5000 && g().getReplayTimer(); i++) {
            tick();
            const CAnimationTimer* t = g().getToolAnimTimer();
            const int item = t ? t->getItemIndex() : -1;
            if (item >= 0 && item < 2 && t->getValue() > 0.3f && t->getValue() < 0.9f) {
                draw();
                look(moving[item]);
            } else if (!t && g().getReplayShownCount() >= 1 && i % 4 == 0) {
                draw();
                look(landed);
            }
        }
        for (int i = 0; i < 2000 && g().isAnimating(); i++) tick();
        for (const Seen& s : moving) {
            EXPECT_EQ(s.corner > 20, k.corner);
            EXPECT_EQ(s.red > 500, k.image) << s.red;
            if (!k.image) {
                EXPECT_EQ(s.red, 0);
            }
        }
        EXPECT_EQ(landed.red, 0);
        EXPECT_EQ(moving[0].flip > 20, k.corner);  // a glide or reflection flips
        EXPECT_EQ(moving[1].flip, 0);
        EXPECT_EQ(landed.corner, 0);  // nothing moves
        EXPECT_EQ(landed.beside > 20, k.beside);
        Seen after;
        draw();
        look(after);
        EXPECT_EQ(after.beside, 0);  // the isometries are the replay's
        toggle();
    }
}

// The base's data overlay over the board: none by default; asked for on
// top (355) the copies' polygons dashed; with the copies' matrices (352) or
// their inverses (353) a box on every copy as well.
TEST_F(IsometryGameMatrices, TheGridOverlayOnTheBoardFollowsTheBaseOptions) {
    const int copies = g().getInverseRepeater()->getCount();
    ASSERT_GT(copies, 4);
    struct Case {
        const char* name;
        int command;
        bool dashes, boxes;
    } cases[] = {{"none", 0, false, false},
                 {"on top", 355, true, false},
                 {"matrices", 352, true, true},
                 {"inverses", 353, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(g().isGridOverlayShown());
        if (k.command) g().doCommand(k.command, nullptr);
        EXPECT_EQ(g().isGridOverlayShown(), k.command != 0);
        draw();
        const int dashes = inPlay(isStippleGrey), boxes = inPlay(isPink);
        EXPECT_EQ(dashes > 50 * copies, k.dashes) << dashes;
        EXPECT_EQ(boxes > 100 * copies, k.boxes) << boxes;
        if (!k.dashes) {
            EXPECT_EQ(dashes, 0);
        }
        if (!k.boxes) {
            EXPECT_EQ(boxes, 0);
        }
        if (k.command) g().doCommand(k.command, nullptr);
    }
}

}  // namespace
