// The isometry game without a window: the placement list and the tally,
// the palette's tools and angles, the level flow and its keys, and the
// faults of the level list, restart, undo, a full list and bad bounds.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "../app/ShellTestFixture.h"
#include "../sound/RecordingSoundOutput.h"
#include "IsometryGameFixture.h"
#include "IsometryGamePlay.h"
#include "app/CUndoStack.h"
#include "app/DesignScreenState.h"
#include "app/TessellationFile.h"
#include "draw/CAnimationTimer.h"
#include "draw/ColourSpace.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/HeeschFactory.h"
#include "tools/CToolStack.h"
#include "draw/CIsometryTool.h"
#include "platform/DialogScript.h"
#include "screens/CPlacementList.h"
#include "sound/CSoundPlayer.h"
#include "support/TestSupport.h"

using namespace isometry_play;
using platform::DialogScript;

namespace {

// ---- the placement list and the tally --------------------------------------------------------

TEST(PlacementList, HoldsAtMost500AndReportsTheRefusal) {
    CPlacementList list;
    EXPECT_EQ(list.removeLast(), nullptr);
    for (int i = 0; i < CPlacementList::kMaxPlacements; i++)
        ASSERT_TRUE(list.add(new CIsometryToolTranslation(0, 0)));
    // The unique_ptr keeps ownership here because a refused add leaves the tool with the caller.
    // The 500 tools accepted above belong to the list instead, so one taken back with removeLast
    // needs an owner again.
    std::unique_ptr<CIsometryTool> extra(new CIsometryToolTranslation(0, 0));
    EXPECT_FALSE(list.add(extra.get()));  // still ours to free
    EXPECT_EQ(list.getCount(), 500);
    std::unique_ptr<CIsometryTool> last(list.removeLast());
    EXPECT_NE(last, nullptr);
    EXPECT_EQ(list.getCount(), 499);
    // With 499 items left the valid indexes run from 0 to 498, so 499 is the first one past the
    // end and must give null, not the tool just removed.
    EXPECT_EQ(list.getItem(499), nullptr);
    list.clear();
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_FALSE(list.add(nullptr));
}

TEST(PlacementList, TallyByCategoryAndScore) {
    const int angles[4] = {0, 90, 75, 135};
    // The cell goes into makeIsometryTool; category is the tally row that must then hold the
    // count. A valid placement scores 5 in category 0, 10 in 1 to 7, 15 in 8 to 11 and 20 in the
    // reflections; the discards listed cost 5 whatever their group. Cell 13 is the second
    // reflection cell, takes angles[1] = 90 and lands in category 14, not 13.
    struct Case {
        int cell;
        bool valid;
        int category;
        int score;
    } cases[] = {
        {0, true, 0, 5},    {1, true, 1, 10},   {4, true, 4, 10},  {7, true, 7, 10},
        {10, true, 10, 15}, {8, false, 8, -5},  {12, false, 12, -5},
        // The axis at 90 degrees is drawn as the tool's 270: its category is
        // the one of the steep axes.
        {13, true, 14, 20}, {9, true, 10, 15},   {15, false, 15, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        CPlacementList list;
        CIsometryTool* tool = CMuseumIsoemtryScreen::makeIsometryTool(c.cell, 1, 1, angles);
        // A target copy of (-1, -1) marks a placement as thrown away. Any real cell, here (1, 2),
        // makes it count as placed, so the tally column is 0 for the valid rows and 1 for the
        // others.
        tool->setTargetCopy(c.valid ? 1 : -1, c.valid ? 2 : -1);
        list.add(tool);
        ScoreTally tally;
        // The first argument is how many placements to count from the front of the list; -1 counts
        // them all. A replay passes the number shown so far to get its running score.
        EXPECT_EQ(tallyIsometryScore(-1, list, tally), c.score);
        EXPECT_EQ(tally[c.category][c.valid ? 0 : 1], 1);
    }
}

TEST(PlacementList, TranslationAndDiscardedReflectionScoreZero) {
    const int angles[4] = {0, 90, 45, 135};
    CPlacementList list;
    CIsometryTool* t = CMuseumIsoemtryScreen::makeIsometryTool(0, 0, 0, angles);
    t->setTargetCopy(3, 1);
    CIsometryTool* r = CMuseumIsoemtryScreen::makeIsometryTool(12, 0, 0, angles);
    r->setTargetCopy(-1, -1);
    list.add(t);
    list.add(r);
    ScoreTally tally;
    ScoreGroups groups;
    // The translation brings 5 and the discarded reflection takes 5 away, so the sum is 0 although
    // both are recorded.
    EXPECT_EQ(tallyIsometryScore(-1, list, tally), 0);
    EXPECT_EQ(tallyIsometryScore(1, list, tally), 5);  // the first placement only
    // The call before counted one placement, so the tally is filled again with both before it is
    // grouped. Each call has to start from zero: the same tally goes through three calls, yet the
    // translation must appear once below.
    tallyIsometryScore(-1, list, tally);
    groupScoreCategories(groups, tally);
    // The first index is the group (translations, rotations, glides, reflections) and the second
    // is 0 for placed and 1 for discarded. The reflection therefore shows up in groups[3][1].
    EXPECT_EQ(groups[0][0], 1);
    EXPECT_EQ(groups[3][1], 1);
    EXPECT_EQ(groups[1][0] + groups[1][1] + groups[2][0] + groups[2][1], 0);
}

// ---- the palette ---------------------------------------------------------------------------------

TEST(IsometryPalette, AxisAnglesByTileTypeAndGlideAxis) {
    // Among these rows type 3170 has angles of its own for axes 0 to 3. An axis outside that
    // range, here 7, falls back to 0, 90, 45, 135, and type 4050 gets that same set although it is
    // given axis 2.
    struct Case {
        int type, axis;
        int a[4];
    } cases[] = {
        {4010, -1, {0, 90, 45, 135}}, {3170, 0, {0, 90, 30, 150}}, {3170, 1, {0, 90, 60, 120}},
        {3170, 2, {0, 15, 75, 135}},  {3170, 3, {0, 45, 105, 165}}, {3170, 7, {0, 90, 45, 135}},
        {4050, 2, {0, 90, 45, 135}},
    };
    for (const Case& c : cases) {
        int a[4];
        CMuseumIsoemtryScreen::paletteAxisAngles(c.type, c.axis, a);
        for (int i = 0; i < 4; i++) EXPECT_EQ(a[i], c.a[i]) << c.type << " axis " << c.axis;
    }
}

TEST(IsometryPalette, EveryCellMakesItsKindAndCell16Nothing) {
    const int angles[4] = {0, 90, 45, 135};
    for (int cell = 0; cell < 17; cell++) {
        // makeIsometryTool hands over a new tool, so the unique_ptr frees it on each pass, also
        // when the loop continues or an assertion leaves the test.
        std::unique_ptr<CIsometryTool> tool(CMuseumIsoemtryScreen::makeIsometryTool(cell, 0, 0, angles));
        if (cell == 16) {
            EXPECT_EQ(tool, nullptr);
            continue;
        }
        ASSERT_NE(tool, nullptr);
        // Kind and palette order run differently: cells 1 to 7 are kind 3, 8 to 11 kind 2 and 12
        // to 15 kind 1. The group computed below rises with the cell instead, so cell 9 has kind 2
        // and group 2 while cell 13 has kind 1 and group 3.
        const int kind = cell == 0 ? 0 : cell <= 7 ? 3 : cell <= 11 ? 2 : 1;
        EXPECT_EQ(tool->getIsometryKind(), kind) << cell;
        // Same group; within the glides and reflections the category follows
        // the axis direction, not the cell.
        const int category = scoreCategoryOf(*tool);
        const int group = cell == 0 ? 0 : cell <= 7 ? 1 : cell <= 11 ? 2 : 3;
        EXPECT_EQ(category == 0 ? 0 : category <= 7 ? 1 : category <= 11 ? 2 : 3, group) << cell;
        // Translation and rotation cells have no axis, so here the category must equal the cell
        // exactly, not merely fall in the same group.
        if (cell <= 7) {
            EXPECT_EQ(category, cell);
        }
    }
}

// ---- the game screen -------------------------------------------------------------------------------

class IsometryGame : public IsometryGameFixture {
protected:
    void open(const std::string& folder = levelFolder()) {
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on.
        // Tests that depend on the level check what they need again.
        ASSERT_TRUE(g().loadLevelList(folder));
        refresh();
    }
    // A translation copy of the key tile, held in play.
    void makeCopyInHand() {
        // In the target table 9 is an open target and 1 a filled cell, so this picks the first
        // target still to be filled. It fails once a level has none left.
        auto targets = cellsWith(*g().getTargetTable(), 9);
        ASSERT_FALSE(targets.empty());
        Move mv = moveFor(g(), *m.getCurrentTile(), targets[0].first, targets[0].second);
        ASSERT_GE(mv.cell, 0);
        pickCell(g(), mv.cell);
        // There is a press without a release: letting go would end the drag, and the callers need
        // the copy still in hand for their next key.
        g().mouseDown(mv.from[0], mv.from[1], 0);
        ASSERT_NE(g().getToolInHand(), nullptr);
    }
    std::string makeFolder(const char* name) {
        const std::string f = testing_support::tempPath(name);
        (void)std::system(("rm -rf '" + f + "'").c_str());
        mkdir(f.c_str(), 0755);
        return f;
    }

};

TEST_F(IsometryGame, LevelsOpenInFileOrderAndTheArrowKeysWrap) {
    open();
    ASSERT_EQ(g().getLevelCount(), 12);
    // Each step starts from the level the one before reached. 'p' stops at level 0, while 128 goes
    // back round from 0 to 11 and 129 goes forward round from 11 to 0.
    struct Step {
        int key, level;
    } steps[] = {{'p', 0}, {'n', 1}, {'p', 0}, {128, 11}, {129, 0}, {'n', 1}, {129, 2}, {128, 1}};
    for (const Step& s : steps) {
        EXPECT_EQ(g().keyPressed(s.key, 0, 0, 0), 1);
        EXPECT_EQ(g().getLevelIndex(), s.level) << "key " << s.key;
        // The list in play must be the very object stored for that level, not a copy, or
        // placements would be lost when the player moves on.
        EXPECT_EQ(g().getPlacementList(), g().getLevelPlacements(s.level));
        ASSERT_NE(g().getTargetTable(), nullptr);
        EXPECT_EQ(g().getTargetTable()->getAttribute(0, 0), 1);
    }
    EXPECT_EQ(m.getCurrentTile()->getTileType(), 4020);  // level 2: half turns
}

TEST_F(IsometryGame, KeysOfThePlay) {
    open();
    // The idle step names the list's tile type once the level shows.
    EXPECT_EQ(g().getPlacementList()->getHeeschType(), -1);
    g().idleStep();
    EXPECT_EQ(g().getPlacementList()->getHeeschType(), 4010);
    const bool soundOn = sound_player.isSoundOn();
    g().keyPressed('N', 0, 0, 0);
    EXPECT_NE(sound_player.isSoundOn(), soundOn);
    g().keyPressed('N', 0, 0, 0);
    // Member function pointers let one loop check every flag. The second press puts the flag back,
    // which matters beyond the check itself: with target edit left on, the mouse presses further
    // down would act on targets instead of picking up a copy.
    struct Toggle {
        int key;
        bool (CMuseumIsoemtryScreen::*flag)() const;
    } toggles[] = {{'~', &CMuseumIsoemtryScreen::isSnapping},
                   {'q', &CMuseumIsoemtryScreen::isCommitEnabled},
                   {'G', &CMuseumIsoemtryScreen::isAltMode},
                   {'*', &CMuseumIsoemtryScreen::isTargetEdit},
                   {'i', &CMuseumIsoemtryScreen::isScoreCardShown},
                   {'z', &CMuseumIsoemtryScreen::isToolMatrixShown},
                   {'7', &CMuseumIsoemtryScreen::isMatrixLabelShown}};
    for (const Toggle& t : toggles) {
        const bool before = (g().*t.flag)();
        EXPECT_EQ(g().keyPressed(t.key, 0, 0, 0), 1);
        EXPECT_NE((g().*t.flag)(), before) << (char)t.key;
        g().keyPressed(t.key, 0, 0, 0);
        EXPECT_EQ((g().*t.flag)(), before) << (char)t.key;
    }
    // 'B' and 'L' are swallowed; 'd' drops the copy in hand without penalty.
    for (int key : {'B', 'L'}) EXPECT_EQ(g().keyPressed(key, 0, 0, 0), 1);
    makeCopyInHand();
    g().keyPressed('d', 0, 0, 0);
    EXPECT_EQ(g().getToolInHand(), nullptr);
    EXPECT_EQ(g().getPlacementList()->getCount(), 0);
    // 'k' throws a copy away: recorded, falling, with the screech.
    makeCopyInHand();
    m_sounds.clear();
    g().keyPressed('k', 0, 0, 0);
    EXPECT_EQ(g().getPlacementList()->getCount(), 1);
    EXPECT_EQ(g().getScore(), -5);
    ASSERT_NE(g().getPenaltyTimer(), nullptr);
    // The timer carries the list index of the falling placement. The discard is the first entry,
    // hence 0.
    EXPECT_EQ(g().getPenaltyTimer()->getItemIndex(), 0);
    EXPECT_EQ(m_sounds.size(), 1u);
}

// A restart starts level 1 before its file is read again: the score card
// names the level's type, not that of the tile shown before.
TEST_F(IsometryGame, TheScoreCardNamesTheTypeOfTheLevelAfterARestart) {
    open();
    g().keyPressed('n', 0, 0, 0);
    ASSERT_EQ(m.getCurrentTile()->getTileType(), 4020);
    g().keyPressed('R', 0, 0, 0);
    // This idle step runs while the old tile is still current, which is the moment when 4020 could
    // be written into the new list. The type checked at the end must be 4010 all the same.
    g().idleStep();  // the tile of level 2 still shows
    g().placeView(0, 0, 8, 6, 0, 0, 8, 6);  // the next display reads level 1 again
    g().idleStep();
    ASSERT_EQ(g().getLevelIndex(), 0);
    EXPECT_EQ(m.getCurrentTile()->getTileType(), 4010);
    EXPECT_EQ(g().getPlacementList()->getHeeschType(), 4010);
}

TEST_F(IsometryGame, DragSnapsWithAPopAndReleaseFillsTheTarget_UndoEmptiesIt) {
    open();
    auto targets = cellsWith(*g().getTargetTable(), 9);
    ASSERT_GE(targets.size(), 4u);
    Move mv = moveFor(g(), *m.getCurrentTile(), targets[0].first, targets[0].second);
    ASSERT_EQ(mv.cell, 0);  // level 1 is all translations
    m_sounds.clear();
    // The last argument leaves the button down at the end of the drag, so the snap can be checked
    // before the release commits the copy.
    play(g(), mv, [this] { refresh(); }, false);
    EXPECT_NE(g().getSnapTimer(), nullptr);
    EXPECT_EQ(m_sounds.size(), 1u);  // one pop however many motions snap
    g().mouseUp(mv.to[0], mv.to[1]);
    EXPECT_EQ(g().getTargetTable()->getAttribute(targets[0].first, targets[0].second), 1);
    EXPECT_EQ(g().getScore(), 5);
    g().keyPressed('U', 0, 0, 0);
    EXPECT_EQ(g().getTargetTable()->getAttribute(targets[0].first, targets[0].second), 9);
    EXPECT_EQ(g().getScore(), 0);
    g().keyPressed('U', 0, 0, 0);  // nothing left: nothing happens
    EXPECT_EQ(g().getPlacementList()->getCount(), 0);
}

TEST_F(IsometryGame, LeavingALevelKeepsItsPlacements) {
    open();
    auto targets = cellsWith(*g().getTargetTable(), 9);
    play(g(), moveFor(g(), *m.getCurrentTile(), targets[0].first, targets[0].second), [this] { refresh(); });
    ASSERT_EQ(g().getPlacementList()->getCount(), 1);
    g().keyPressed('n', 0, 0, 0);
    // Level 2 has a list of its own and that is still empty. The placement from level 1 waits in
    // its own list, and on return the target cell must be filled again as well.
    EXPECT_EQ(g().getPlacementList()->getCount(), 0);
    g().keyPressed('p', 0, 0, 0);
    EXPECT_EQ(g().getPlacementList()->getCount(), 1);
    EXPECT_EQ(g().getTargetTable()->getAttribute(targets[0].first, targets[0].second), 1);
}

// ---- faults ------------------------------------------------------------------------------------------

TEST_F(IsometryGame, Over100LevelFilesPlayTheFirst100) {
    const std::string folder = makeFolder("levels101");
    const std::string level = testing_support::readWholeFile(levelFolder() + "/level01.txt");
    // Three digits keep the order of the names equal to the order of the numbers, so level101 is
    // the one dropped. Every file has the same content, since only the count matters.
    for (int i = 0; i < 101; i++) {
        char name[32];
        std::snprintf(name, sizeof name, "/level%03d.txt", i + 1);
        testing_support::writeWholeFile(folder + name, level);
    }
    // The notice about surplus files goes to standard output, so the capture has to start before
    // the list is loaded.
    testing::internal::CaptureStdout();
    open(folder);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("first 100 levels; 1 more"), std::string::npos);
    EXPECT_EQ(g().getLevelCount(), 100);
    g().keyPressed(128, 0, 0, 0);  // wraps to the last kept level
    EXPECT_EQ(g().getLevelIndex(), 99);
    EXPECT_NE(g().getLevelPlacements(99), nullptr);
}

TEST_F(IsometryGame, EmptyOrMissingLevelFolderSaysSoAndReturnsToTheMenu) {
    for (const std::string& folder : {makeFolder("levelsEmpty"), std::string("/nonexistent/levels")}) {
        DialogScript::clear();
        // The game screen is shown first in each round, otherwise the main menu left by the round
        // before would satisfy the check below.
        m.showIsometryScreen();
        EXPECT_FALSE(g().loadLevelList(folder));
        ASSERT_EQ(DialogScript::log().size(), 1u) << folder;
        EXPECT_NE(DialogScript::log()[0].text.find("levels are missing"), std::string::npos);
        EXPECT_EQ(m.getCurrentScreenId(), (int)CMuseumScreenManager::kMainMenuScreen);
        EXPECT_EQ(g().getLevelIndex(), -1);
        // With the level index at -1 there is no level to move to, restart or undo in, yet each
        // key must still report itself handled. The casts give the braces one element type, which
        // the loop needs.
        for (int key : {(int)'n', (int)'p', 128, 129, (int)'R', (int)'U', (int)'k', (int)'='}) EXPECT_EQ(g().keyPressed(key, 0, 0, 0), 1);
        g().startLevel();
        EXPECT_NE(g().getPlacementList(), nullptr);
    }
}

TEST_F(IsometryGame, RestartFreesEveryLevelsPlacementsOnce) {
    open();
    for (int level = 0; level < 3; level++) {
        // The level reached by 'n' must be displayed before a copy is picked up, because
        // makeCopyInHand reads its target table and its tile.
        refresh();
        makeCopyInHand();
        g().keyPressed('k', 0, 0, 0);
        EXPECT_EQ(g().getLevelPlacements(level)->getCount(), 1);
        g().keyPressed('n', 0, 0, 0);
    }
    g().keyPressed('R', 0, 0, 0);
    EXPECT_EQ(g().getLevelIndex(), 0);
    ASSERT_NE(g().getPlacementList(), nullptr);
    EXPECT_EQ(g().getPlacementList(), g().getLevelPlacements(0));
    EXPECT_EQ(g().getPlacementList()->getCount(), 0);
    // The lists of the levels visited are gone, not just emptied, while level 0 has a new empty
    // one because the restart begins there.
    for (int level = 1; level < 3; level++) EXPECT_EQ(g().getLevelPlacements(level), nullptr);
    EXPECT_EQ(g().getPenaltyTimer(), nullptr);
}

TEST_F(IsometryGame, UndoDuringTheFallStopsIt) {
    open();
    makeCopyInHand();
    g().keyPressed('k', 0, 0, 0);
    ASSERT_NE(g().getPenaltyTimer(), nullptr);
    // Undo takes away the placement that the penalty timer refers to. The timer has to go with it,
    // or its index 0 would point into an empty list.
    g().keyPressed('U', 0, 0, 0);
    EXPECT_EQ(g().getPenaltyTimer(), nullptr);
    EXPECT_EQ(g().getPlacementList()->getCount(), 0);
    // Nothing is checked after these steps; they run the animation code once more on the empty
    // list, where a leftover fall would read the removed entry.
    for (int i = 0; i < 3; i++) g().idleStep();
}

TEST_F(IsometryGame, AFullListRecordsNoFurtherDiscardNorFall) {
    open();
    CPlacementList* list = g().getPlacementList();
    for (int i = 0; i < CPlacementList::kMaxPlacements; i++) {
        CIsometryTool* tool = new CIsometryToolTranslation(0, 0);
        tool->setTargetCopy(-1, -1);
        ASSERT_TRUE(list->add(tool));
    }
    m_sounds.clear();
    makeCopyInHand();
    g().keyPressed('k', 0, 0, 0);
    // The copy leaves the hand even though the full list refuses it. Without an entry there is no
    // index for a fall to use, so neither timer nor screech may start.
    EXPECT_EQ(g().getToolInHand(), nullptr);
    EXPECT_EQ(list->getCount(), 500);
    EXPECT_EQ(g().getPenaltyTimer(), nullptr);
    EXPECT_TRUE(m_sounds.empty());
    // A commit on a full list still fills the cell but scores nothing.
    auto targets = cellsWith(*g().getTargetTable(), 9);
    const int before = g().getScore();
    play(g(), moveFor(g(), *m.getCurrentTile(), targets[0].first, targets[0].second), [this] { refresh(); });
    EXPECT_EQ(g().getTargetTable()->getAttribute(targets[0].first, targets[0].second), 1);
    EXPECT_EQ(list->getCount(), 500);
    EXPECT_EQ(g().getScore(), before);
}

TEST_F(IsometryGame, BoundsThatAreNotPositiveLeaveTheViewAlone) {
    open();
    CHeeschBase* tile = m.getCurrentTile();
    float good[4];
    tile->getTessellationBounds(good);
    const float cases[][4] = {{good[0], good[3], good[2], good[1]},  // y1 below y0
                              {good[2], good[1], good[0], good[3]},  // x1 left of x0
                              {good[0], good[1], good[0], good[3]}}; // no width
    for (const auto& b : cases) {
        // Zoom goes back to 1 before every case, so a value other than 1 afterwards can come only
        // from the fit that should have been refused.
        g().resetZoom();
        tile->setTessellationBounds(b[0], b[1], b[2], b[3]);
        g().fitViewToTessellation(tile);
        EXPECT_EQ(g().getZoom(), 1.0f);
    }
    // The tile belongs to the manager, so its own bounds are put back, and one fit with them shows
    // that good bounds still give a usable zoom.
    tile->setTessellationBounds(good[0], good[1], good[2], good[3]);
    g().fitViewToTessellation(tile);
    EXPECT_GT(g().getZoom(), 0.0f);
}

}  // namespace

namespace {

TEST_F(IsometryGame, ALevelWithoutTargetsGetsTheDefaultTableAndTargetEditWorks) {
    const std::string folder = makeFolder("levelsPlain");
    {
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
        tile->updateTile();
        tile->setTessellationBounds(-1, -1, 2, 2);
        CToolStack tools;
        CUndoStack order;
        ASSERT_TRUE(writeTessellationFile(tile.get(), tools, order, (folder + "/plain.txt").c_str(), nullptr));
    }
    open(folder);
    // This pointer is read again after the edits below, so it sees them only because the game
    // changes the table in place.
    const CGameTessAttributeTable* table = g().getTargetTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getAttribute(0, 0), 1);
    EXPECT_GT(table->countValue(9), 4);
    EXPECT_GT(table->countValue(8), 0);  // copies crossing the playing area's edge
    auto targets = cellsWith(*table, 9);
    // Target edit: a target leaves the puzzle, a press again makes it one;
    // the key tile never changes.
    g().keyPressed('*', 0, 0, 0);
    Matrix3x3 c;
    const CInverseRepeater* record = g().getInverseRepeater();
    TilePoint p;
    ASSERT_TRUE(CMuseumIsoemtryScreen::pressPointInKeyTile(*m.getCurrentTile(), p));
    float at[2];
    record->getCopyMatrix(record->findCopyIndex(targets[0].first, targets[0].second), c);
    // transformPoint works on its argument, so a copy is moved to the target and p stays in the
    // key tile for the presses that follow.
    TilePoint q = p;
    transformPoint(c, q);
    g().tileToView(q.h, q.v, at);
    // The cell starts at 9, so the first press gives 0 and the second brings 9 back.
    for (int expected : {0, 9}) {
        g().mouseDown(at[0], at[1], 0);
        g().mouseUp(at[0], at[1]);
        EXPECT_EQ(table->getAttribute(targets[0].first, targets[0].second), expected);
    }
    g().tileToView(p.h, p.v, at);
    g().mouseDown(at[0], at[1], 0);
    EXPECT_EQ(table->getAttribute(0, 0), 1);
    // With Ctrl the key tile takes the paint colour instead.
    const float saved[3] = {paint_color[0], paint_color[1], paint_color[2]};
    // The paint colour is a global shared with other tests; the saved values are restored once the
    // key tile has been checked.
    paint_color[0] = 0.1f, paint_color[1] = 0.2f, paint_color[2] = 0.3f;
    g().mouseDown(at[0], at[1], 2);
    float key[3];
    m.getCurrentTile()->getFillColor(key, m.getCurrentTile()->m_copyColor[0]);
    EXPECT_FLOAT_EQ(key[2], 0.3f);
    EXPECT_EQ(table->getAttribute(0, 0), 1);
    for (int i = 0; i < 3; i++) paint_color[i] = saved[i];
    // 'x' keeps colour 0 and steps the others round the hue circle from it.
    CHeeschBase& t = *m.getCurrentTile();
    const int n = t.m_numberColors;
    ASSERT_GE(n, 2);
    float colours[8][3], expected[8][3];
    // The expected colours are read after the painting above and before the key, because 'x' works
    // from the colours the tile has at that moment.
    t.getFillColors(expected, n);
    spreadHues(expected, n);
    g().keyPressed('x', 0, 0, 0);
    t.getFillColors(colours, n);
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++) EXPECT_FLOAT_EQ(colours[i][c], expected[i][c]) << "colour " << i;
}

}  // namespace
