// The main menu's bubble and slides, the tile choice screens' grids and
// keys, and the manager's slide commands, without a window.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../app/ShellTestFixture.h"
#include "../tile/EditTestHelpers.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "base/DataFolder.h"
#include "app/DesignScreenState.h"
#include "app/TessellationFile.h"
#include "draw/CTransformColorMaps.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumBaseTileChoiceScreen.h"
#include "screens/CMuseumMainMenu.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileChoiceScreen.h"
#include "app/CSlideList.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/CTextBubble.h"
#include "ui/CTileChoiceGrid.h"
#include "ui/DocumentTileReader.h"

using edit_test::TileState;
using edit_test::capture;
using edit_test::sameState;
using platform::Answer;
using platform::DialogScript;

namespace {

// Paths are built by plain concatenation, as in kData + "Museum/" + file, so this folder has to
// end in a slash.
const std::string kData = TILVANO_BUILD_DATA_FOLDER;

// The stream is a temporary that closes at the end of the statement, so the text is on disk when
// the function returns. Writing a path again replaces the old text.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string lines(int count, int first = 0) {
    std::string s;
    for (int i = first; i < first + count; i++) s += "line " + std::to_string(i) + "\n";
    return s;
}

// Nothing is drawn in these tests, so what a display would do (load the slides, build a grid, read
// its cells) is called by hand, in that order. The data folder and the colour variants belong to
// the whole program, so the fixture keeps their values and puts them back after each test.
class GuidedScreens : public testing_support::ShellTest {
protected:
    // The data folder is saved here but not changed. A test that needs the manager itself to find
    // the real data sets it to kData.
    void SetUp() override {
        ShellTest::SetUp();
        m_folder = testing_support::freshTempFolder("guided") + "/";
        m_savedData = getDataFolder();
        m_colours.copySettingsFrom(colorVariants);
    }
    // The program-wide settings go back before the base fixture ends, so a test that stopped at a
    // failed ASSERT leaves nothing behind for the next one. The quotes keep a folder name with
    // spaces in one piece.
    void TearDown() override {
        setDataFolder(m_savedData.c_str());
        colorVariants.copySettingsFrom(m_colours);
        const std::string cmd = "rm -rf '" + m_folder + "'";
        (void)std::system(cmd.c_str());
        ShellTest::TearDown();
    }
    // A data folder with `slides` of the generated slides and a bubble file.
    void makeDataFolder(int slides, const std::string& bubble) {
        // mkdir makes one level only, so m_folder must already exist. SetUp has made it by then.
        mkdir((m_folder + "mainMenuSlides").c_str(), 0755);
        // ls lists the names in sorted order, so the same first `slides` files are copied on every
        // run.
        const std::string cmd = "ls '" + kData + "mainMenuSlides' | head -n " +
                                std::to_string(slides) + " | while read f; do cp '" + kData +
                                "mainMenuSlides/'\"$f\" '" + m_folder + "mainMenuSlides/'; done";
        // The status is that of the last command in the pipeline, so the tests check the slide
        // count themselves after loading. A failed ASSERT here leaves this helper only, and the
        // calling test goes on.
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        writeText(m_folder + "MainBubbleTxt.txt", bubble);
    }
    // The cast is unchecked: it relies on the manager keeping its main menu under this id.
    CMuseumMainMenu& menu() {
        return *static_cast<CMuseumMainMenu*>(m.getScreen(CMuseumScreenManager::kMainMenuScreen));
    }
    std::string bubble() { return menu().getTextBubble()->getText(); }

    // gtest makes a new fixture for each test, so every test starts with a fresh manager. It is
    // constructed before SetUp runs and destroyed after TearDown.
    CMuseumScreenManager m;
    std::string m_folder, m_savedData;
    CTransformColorMaps m_colours;
};

}  // namespace

// ---- the main menu ------------------------------------------------------------------

TEST_F(GuidedScreens, ReadTextLinesKeepsTheCountAndItsLimit) {
    // The first line of the file announces the count. The result is the smallest of the announced
    // count, the lines present and the limit passed: 30 announced with a limit of 20 gives 20, and
    // 5 announced with 2 present gives 2. A count that is negative, missing or no number gives 0.
    const struct {
        const char* name;
        std::string text;
        int want;
    } cases[] = {
        {"thirty announced", "30 lines\n" + lines(30), 20},
        {"three", "3\n" + lines(3), 3},
        {"fewer than announced", "5\n" + lines(2), 2},
        {"negative count", "-2\n" + lines(3), 0},
        {"missing count", "\n" + lines(3), 0},
        {"no number", "many\n" + lines(3), 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        const std::string path = m_folder + "bubble.txt";
        writeText(path, c.text);
        // Cleared for each case, so a line left by the case before cannot pass for one just read.
        // The limit of 20 passed below must not exceed kMaxBubbleLines.
        char buffer[CMuseumMainMenu::kMaxBubbleLines][CMuseumMainMenu::kBubbleLineSize] = {};
        EXPECT_EQ(CMuseumMainMenu::readTextLines(path.c_str(), buffer, 20), c.want) << c.name;
        if (c.want > 0) {
            // A line is kept with its newline.
            EXPECT_STREQ(buffer[0], "line 0\n") << c.name;
        }
    }
    char buffer[1][CMuseumMainMenu::kBubbleLineSize];
    // A file that does not exist reads as no lines, the same as an empty one.
    EXPECT_EQ(CMuseumMainMenu::readTextLines((m_folder + "none.txt").c_str(), buffer, 1), 0);
}

// Five slides with three lines: the slides outnumber the lines, so the fourth and fifth slide have
// to make do with the last line.
TEST_F(GuidedScreens, ThreeBubbleLinesShowOnceEachThenTheLastStays) {
    makeDataFolder(5, "3\n" + lines(3));
    m.showMainMenu();
    // The folder is passed straight to the menu, so the program's own data folder stays as it was.
    menu().loadSlidesAndBubble(m_folder.c_str());
    ASSERT_EQ(menu().getSlides()->getSlideCount(), 5);
    ASSERT_NE(m.getCurrentTile(), nullptr);
    EXPECT_EQ(bubble(), "line 0\n");
    const char* const want[] = {"line 1\n", "line 2\n", "line 2\n", "line 2\n"};
    for (const char* w : want) {
        menu().keyPressed(129, 0, 0, 0);
        EXPECT_EQ(bubble(), w);
    }
    // The slide shown is the list's current one; the design is nobody's.
    EXPECT_EQ(menu().getSlides()->getCurrentIndex(), 4);
    // Each step replaces the current tile, yet that must not count as a change to a design, or
    // leaving the menu would ask about saving.
    EXPECT_FALSE(m.isDocumentModified());
    EXPECT_TRUE(DialogScript::log().empty());
}

// With as many lines as slides, the text for most steps follows the number of steps taken, while
// slides 2 and 13 show the line of their own number however they are reached.
TEST_F(GuidedScreens, SlidesTwoAndThirteenShowTheirOwnLines) {
    makeDataFolder(16, "16\n" + lines(16));
    m.showMainMenu();
    menu().loadSlidesAndBubble(m_folder.c_str());
    ASSERT_EQ(menu().getSlides()->getSlideCount(), 16);
    // Backwards from the first slide: 15, 14, then 13 with its own line.
    menu().keyPressed(128, 0, 0, 0);
    menu().keyPressed(128, 0, 0, 0);
    // The list is at slide 14 here, but the bubble shows the third line, the one reached after two
    // steps in either direction.
    EXPECT_EQ(bubble(), "line 2\n");
    menu().keyPressed(128, 0, 0, 0);
    EXPECT_EQ(menu().getSlides()->getCurrentIndex(), 13);
    EXPECT_EQ(bubble(), "line 13\n");
    // Eleven presses, one for each slide from 12 down to 2.
    for (int i = 12; i >= 2; i--) menu().keyPressed(128, 0, 0, 0);
    EXPECT_EQ(menu().getSlides()->getCurrentIndex(), 2);
    EXPECT_EQ(bubble(), "line 2\n");
}

// The welcome text is read before loading and compared after a step, which shows that neither the
// load nor the step overwrites it when there are no lines.
TEST_F(GuidedScreens, WithoutBubbleFileTheWelcomeStays) {
    makeDataFolder(3, "");
    std::remove((m_folder + "MainBubbleTxt.txt").c_str());
    m.showMainMenu();
    const std::string welcome = bubble();
    menu().loadSlidesAndBubble(m_folder.c_str());
    menu().keyPressed(129, 0, 0, 0);
    EXPECT_EQ(bubble(), welcome);
    EXPECT_EQ(menu().getBubbleLineCount(), 0);
}

TEST_F(GuidedScreens, MainMenuKeysPauseAndStopTheGrowth) {
    makeDataFolder(3, "3\n" + lines(3));
    m.showMainMenu();
    menu().loadSlidesAndBubble(m_folder.c_str());
    EXPECT_EQ(menu().keyPressed(' ', 0, 0, 0), 1);
    EXPECT_TRUE(menu().isPaused());
    EXPECT_EQ(menu().keyPressed(' ', 0, 0, 0), 1);
    EXPECT_FALSE(menu().isPaused());
    CHeeschBase* tile = m.getCurrentTile();
    ASSERT_NE(tile, nullptr);
    // Growth is started by hand, so that m_bGrowing is surely true before the key and the false
    // after it is the key's doing.
    tile->startTessellationGrowth(-1, -1, 2, 2, true, false, 0, false);
    EXPECT_EQ(menu().keyPressed('a', 0, 0, 0), 1);
    EXPECT_FALSE(tile->m_bGrowing);
}

// ---- the tile choice screens -------------------------------------------------------------

TEST_F(GuidedScreens, CategoryGridsHaveTheirShapesAndTypes) {
    // A grid can have more cells than items: category 4 has 2 x 6 = 12 cells for 11 tiles and
    // category 6 has 2 x 4 = 8 for 7. Category 7 fills all its 8 cells.
    const struct {
        int category, rows, columns, items;
        int firstCode, lastCode;
    } cases[] = {{3, 1, 5, 5, 3020, 3060},  {4, 2, 6, 11, 4010, 4080}, {5, 1, 5, 5, 5010, 5030},
                 {6, 2, 4, 7, 6010, 6030}, {7, 2, 4, 8, 3160, 6130}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        const CMuseumTileChoiceScreen::Category& t = CMuseumTileChoiceScreen::categoryTable(c.category);
        EXPECT_EQ(t.rows, c.rows);
        EXPECT_EQ(t.columns, c.columns);
        EXPECT_EQ(t.items, c.items);
        CTileChoiceGrid grid(t.rows, t.columns, t.items, 0, 0, 1, 1, t.files, nullptr);
        int loaded = 0;
        std::vector<int> codes;
        for (int r = 0; r < t.rows; r++)
            for (int col = 0; col < t.columns; col++) {
                // Cells are numbered row by row, and those from `items` on are surplus. In
                // category 6 the cell (1, 3) has number 1 * 4 + 3 = 7, which is not below 7 items,
                // so it is the surplus one.
                const bool surplus = r * t.columns + col >= t.items;
                EXPECT_EQ(grid.isSurplusCell(r, col), surplus);
                // A surplus cell must load nothing, or the total would exceed the item count
                // checked after the loops.
                if (grid.loadCellTile(r, col, kData.c_str())) {
                    loaded++;
                    codes.push_back(grid.getCellTile(r, col)->getTileType());
                }
            }
        EXPECT_EQ(loaded, c.items);
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.front(), c.firstCode);
        EXPECT_EQ(codes.back(), c.lastCode);
    }
    // Any other category offers five of the numbered tiles.
    EXPECT_EQ(CMuseumTileChoiceScreen::categoryTable(9).items, 12);
    EXPECT_EQ(CMuseumTileChoiceScreen::categoryTable(9).columns, 5);
    EXPECT_TRUE(DialogScript::log().empty());
}

// A thumbnail is read from a whole tessellation file, while the paint tools and the undo order are
// global objects of the design screen. Both get known contents first, so that a load that cleared
// or added to them would show.
TEST_F(GuidedScreens, AThumbnailLeavesTheDesignScreensPaintAndUndoOrderAlone) {
    const float black[3] = {0, 0, 0};
    main_tool_stack.clearTools();
    main_tool_stack.pushTool(new polyLineTool(0.5f, 0.5f, black, 1, false, false));
    undo_order.clearUndoStack();
    undo_order.pushUndoKind(2);
    const int top = undo_order.getTop(), kind = undo_order.kindAt(0);
    const CMuseumTileChoiceScreen::Category& t = CMuseumTileChoiceScreen::categoryTable(4);
    CTileChoiceGrid grid(t.rows, t.columns, t.items, 0, 0, 1, 1, t.files, nullptr);
    ASSERT_TRUE(grid.loadCellTile(0, 0, kData.c_str()));
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
    EXPECT_EQ(undo_order.getTop(), top);
    EXPECT_EQ(undo_order.kindAt(0), kind);
    // Both objects outlive the test, so they are emptied for the next one.
    main_tool_stack.clearTools();
    undo_order.clearUndoStack();
}

TEST_F(GuidedScreens, AnUnreadableCellStaysEmptyAndSaysSoOnce) {
    mkdir((m_folder + "Museum").c_str(), 0755);
    // The file opens and starts with a proper header and version line, but ends before any tile.
    // It fails later in the reading than the missing file does.
    writeText(m_folder + "Museum/damaged.txt", "development tessellation file\n26 //version #\n");
    // A one-row grid uses the first row of the table only. The names not given are null.
    static const char* const kFiles[3][6] = {{"missing.txt", "damaged.txt", "TTTT.txt"}};
    const std::string copy = "cp '" + kData + "Museum/TTTT.txt' '" + m_folder + "Museum/'";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    CTileChoiceGrid grid(1, 3, 3, 0, 0, 1, 1, kFiles, nullptr);
    // The second round asks for the same cells again: a failed cell still answers false but prints
    // nothing, and the readable cell after the two failures still answers true.
    for (int round = 0; round < 2; round++) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(grid.loadCellTile(0, 0, m_folder.c_str()));
        EXPECT_FALSE(grid.loadCellTile(0, 1, m_folder.c_str()));
        EXPECT_TRUE(grid.loadCellTile(0, 2, m_folder.c_str()));
        const std::string out = testing::internal::GetCapturedStdout();
        // Said once, on the first try only.
        EXPECT_EQ(out.find("missing.txt") != std::string::npos, round == 0) << out;
        EXPECT_EQ(out.find("damaged.txt") != std::string::npos, round == 0) << out;
    }
    EXPECT_TRUE(grid.cellFailed(0, 0));
    EXPECT_TRUE(grid.cellFailed(0, 1));
    EXPECT_EQ(grid.getCellTile(0, 1), nullptr);
    // Six calls make three loads: each file is tried once, failures included, and a cell that
    // failed is not read again.
    EXPECT_EQ(grid.getLoadCount(), 3);
    EXPECT_TRUE(DialogScript::log().empty());
}

TEST_F(GuidedScreens, TabWrapsToTheFirstCell) {
    auto* base = static_cast<CMuseumBaseTileChoiceScreen*>(m.getScreen(1));
    auto* choice = static_cast<CMuseumTileChoiceScreen*>(m.getScreen(2));
    base->buildGrid(0, 0, 5, 1);
    base->getGrid()->setSelection(0, 4);
    EXPECT_EQ(base->keyPressed(9, 0, 0, 0), 1);
    // Row and column are packed into one number, row * 10 + column, which is unambiguous as long
    // as there are fewer than ten columns. 0 is the first cell.
    int r, c;
    base->getGrid()->getSelection(&r, &c);
    EXPECT_EQ(r * 10 + c, 0);
    // A pick on the base shapes starts nothing.
    EXPECT_FALSE(base->getStartGrowth());
    base->getGrid()->setSelection(0, 1);  // the quadrilaterals
    m.showTileChoiceScreen();
    ASSERT_EQ(choice->getShapeCategory(), 4);
    choice->buildGrid(0, 0, 6, 2);
    // The cell Tab will move to is loaded beforehand, so that the comparison of the current tile
    // below is with a real tile and not between two nulls.
    ASSERT_TRUE(choice->getGrid()->loadCellTile(0, 0, kData.c_str()));
    // Cell (1, 4) has number 1 * 6 + 4 = 10, the last of eleven. The surplus cell (1, 5) follows
    // it, so Tab must skip that cell and go to (0, 0).
    choice->getGrid()->setSelection(1, 4);  // the eleventh, the last
    EXPECT_EQ(choice->keyPressed(9, 0, 0, 0), 1);
    choice->getGrid()->getSelection(&r, &c);
    EXPECT_EQ(r * 10 + c, 0);
    // The tile choice screen grows the tile it moved to.
    EXPECT_TRUE(choice->getStartGrowth());
    EXPECT_EQ(m.getCurrentTile(), choice->getGrid()->getCellTile(0, 0));
    choice->dropGrid();
    base->dropGrid();
}

TEST_F(GuidedScreens, ChoiceKeysAndTheChosenTileOnTheTileEditScreen) {
    m.showBaseTileChoiceScreen();
    auto* base = static_cast<CMuseumBaseTileChoiceScreen*>(m.getScreen(1));
    base->buildGrid(0, 0, 5, 1);
    base->getGrid()->setSelection(0, 1);  // the quadrilateral
    ASSERT_TRUE(base->getGrid()->loadCellTile(0, 1, kData.c_str()));
    // On a choice screen the current tile is the tile of the selected cell.
    EXPECT_EQ(m.getCurrentTile(), base->getGrid()->getCellTile(0, 1));
    EXPECT_EQ(m.managerKeyPressed('n', 0, 0, 0), 1);
    ASSERT_EQ(m.getCurrentScreenId(), 2);
    auto* choice = static_cast<CMuseumTileChoiceScreen*>(m.getScreen(2));
    EXPECT_EQ(choice->getShapeCategory(), 4);
    choice->buildGrid(0, 0, 6, 2);
    ASSERT_TRUE(choice->getGrid()->loadCellTile(0, 0, kData.c_str()));
    // ']' makes a pick burst into place; 'b' then runs the Big Bang timer.
    EXPECT_EQ(m.managerKeyPressed(']', 0, 0, 0), 1);
    EXPECT_TRUE(choice->getAutoBigBang());
    m.managerKeyPressed('b', 0, 0, 0);
    EXPECT_NE(choice->getAnimationTimer(), nullptr);
    EXPECT_TRUE(choice->isAnimating());
    // Kept before 'n' is pressed, because that key takes the tile out of its cell.
    CHeeschBase* chosen = m.getCurrentTile();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->getTileType(), 4010);
    EXPECT_EQ(m.managerKeyPressed('n', 0, 0, 0), 1);
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileEditScreen);
    // The tile itself moves to the edit screen and is not copied: the pointer is the same and the
    // cell it came from is left empty. The animation timer goes with the move too.
    EXPECT_EQ(m.getCurrentTile(), chosen);
    EXPECT_EQ(choice->getGrid()->getCellTile(0, 0), nullptr);
    EXPECT_EQ(choice->getAnimationTimer(), nullptr);
    // 'p' from the tile choice screen goes back to the base shapes.
    m.showTileChoiceScreen();
    EXPECT_EQ(m.managerKeyPressed('p', 0, 0, 0), 0 + 1);
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kBaseShapeScreen);
    base->dropGrid();
}

// Back from step 3 to step 2 the design stays held: its type is the one
// selected, Save and Save As stay open, "3" goes on to the design as it is
// without asking; another type chosen asks, and No keeps the design.
TEST_F(GuidedScreens, BackOnStepTwoTheDesignKeepsAWayForward) {
    setDataFolder(kData.c_str());
    auto* base = static_cast<CMuseumBaseTileChoiceScreen*>(m.getScreen(1));
    auto* choice = static_cast<CMuseumTileChoiceScreen*>(m.getScreen(2));
    m.showBaseTileChoiceScreen();
    base->buildGrid(0, 0, 5, 1);
    base->getGrid()->setSelection(0, 1);  // the quadrilaterals
    m.showTileChoiceScreen();
    choice->buildGrid(0, 0, 6, 2);
    choice->getGrid()->setSelection(0, 3);
    ASSERT_TRUE(choice->getGrid()->loadCellTile(0, 3, kData.c_str()));
    ASSERT_EQ(choice->getSelectedTile()->getTileType(), 4040);
    EXPECT_EQ(m.managerKeyPressed('n', 0, 0, 0), 1);
    ASSERT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileEditScreen);
    // The pointer is kept to show that the same object comes back, not an equal tile made anew.
    CHeeschBase* const design = m.getCurrentTile();
    Matrix3x3 turn;
    ASSERT_TRUE(design->rotateTile(45, turn, true, false));
    m.markDocumentModified();
    // Counted after the turn, so that an undo step lost on the way back would show.
    const int edits = design->getEditUndoCount();

    EXPECT_EQ(m.managerKeyPressed(128, 0, 0, 0), 1);  // Left
    ASSERT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileChoiceScreen);
    choice->buildGrid(0, 0, 6, 2);  // as the next display does
    int row = -1, column = -1;
    choice->getGrid()->getSelection(&row, &column);
    EXPECT_EQ(row * 10 + column, 3) << "the design's type C4C4C4C4 is not the one selected";
    EXPECT_EQ(m.isCommandEnabled(750), 1);
    EXPECT_EQ(m.isCommandEnabled(752), 1);
    // The log is emptied so that only a dialog opened by the next key can be in it.
    DialogScript::clear();
    EXPECT_EQ(m.managerKeyPressed('n', 0, 0, 0), 1);
    EXPECT_TRUE(DialogScript::log().empty()) << "going on to the design asked";
    ASSERT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileEditScreen);
    EXPECT_EQ(m.getCurrentTile(), design);
    EXPECT_EQ(design->getEditUndoCount(), edits);
    EXPECT_TRUE(m.isDocumentModified());

    m.managerKeyPressed(128, 0, 0, 0);
    choice->buildGrid(0, 0, 6, 2);
    choice->getGrid()->setSelection(0, 0);  // TTTT
    // The cell must hold a tile of its own, as only another tile ready to be taken can threaten
    // the design.
    ASSERT_TRUE(choice->getGrid()->loadCellTile(0, 0, kData.c_str()));
    DialogScript::clear();
    // The answer is queued before the key is pressed, because the dialog takes it from the script
    // while the key is being handled.
    DialogScript::push(Answer::No);
    EXPECT_EQ(m.managerKeyPressed('n', 0, 0, 0), 1);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].caption, "Discard Changes");
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileChoiceScreen);
    // This goes back to the design held. showTileEditScreen, by contrast, takes the tile selected
    // in the grid when no design is held.
    m.showTileEditScreenAgain();
    EXPECT_EQ(m.getCurrentTile(), design);
    EXPECT_EQ(m.isCommandEnabled(752), 1);
    choice->dropGrid();
    base->dropGrid();
}

// Every sample of the tile choice grids, taken to the tile edit screen (grown
// and centred there), brings its own shaping steps along as steps of the
// design, at the size and place shown: each undo, at once or animated, shows
// the sample as it was at that step, grown and moved as the tile was, down to
// its first shape, and each redo gives back the tile shown before its undo,
// up to the tile shown.
TEST_F(GuidedScreens, EverySampleUndoesAndRedoesAtTheSizeShown) {
    setDataFolder(kData.c_str());
    auto* choice = static_cast<CMuseumTileChoiceScreen*>(m.getScreen(2));
    // The expected points go through a scale and a move in float, so they match to within rounding
    // and not exactly.
    const float kClose = 2e-5f;
    int samples = 0;
    for (int category = 3; category <= 7; category++) {
        const CMuseumTileChoiceScreen::Category& table = CMuseumTileChoiceScreen::categoryTable(category);
        for (int i = 0; i < table.items; i++) {
            // Item i lies at row i / columns: with 4 columns, item 7 is at row 1, column 3.
            const int row = i / table.columns, column = i % table.columns;
            const std::string file = table.files[row][column];
            SCOPED_TRACE(file);
            // The sample as its file gives it, beside the one taken.
            std::unique_ptr<CHeeschBase> raw = readDocumentTile((kData + "Museum/" + file).c_str(), nullptr);
            ASSERT_NE(raw, nullptr);
            raw->setAllowedArea(-4, -4, 4, 4);
            m.showTileChoiceScreen();
            // Set after the screen is shown, because showing it takes the category from the base
            // shape selected.
            choice->setShapeCategory(category);
            choice->buildGrid(0, 0, 6, 2);
            choice->getGrid()->setSelection(row, column);
            ASSERT_TRUE(choice->getGrid()->loadCellTile(row, column, kData.c_str()));
            m.showTileEditScreen();
            ASSERT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileEditScreen);
            CHeeschBase* tile = m.getCurrentTile();
            ASSERT_NE(tile, nullptr);
            ASSERT_EQ(tile->getTileType(), raw->getTileType());
            const int n = tile->getEditUndoCount();
            ASSERT_GT(n, 0) << "the sample has no shaping steps";
            ASSERT_EQ(raw->getEditUndoCount(), n);
            // Each shaping step is also entered in the manager's undo order. Without these entries
            // the two counts would disagree and the design's Undo would not reach the sample's
            // steps.
            EXPECT_EQ(m.getUndoOrder().countUndoOfKind(CUndoOrder::kTileStep), n);
            EXPECT_FALSE(m.isDocumentModified());

            // The map from the sample's file to the screen: a scale and a move,
            // read off the first two vertices and holding for every point.
            const TileState top = capture(*tile);
            const TilePoint a = raw->m_masterTile.edges[0][0], b = raw->m_masterTile.edges[1][0];
            const TilePoint a2 = tile->m_masterTile.edges[0][0], b2 = tile->m_masterTile.edges[1][0];
            // The scale is the distance between the first two vertices on the screen over that in
            // the file: 3 over 1 gives 3. The comparison of all points below then confirms that no
            // turn or distortion is involved.
            const float scale = std::hypot(b2.h - a2.h, b2.v - a2.v) / std::hypot(b.h - a.h, b.v - a.v);
            EXPECT_GT(scale, 1.0f);
            // The file's tile as the screen shows it (its offset aside).
            auto shownRaw = [&] {
                TileState s = capture(*raw);
                for (TilePoint& p : s.points) p = TilePoint{a2.h + scale * (p.h - a.h), a2.v + scale * (p.v - a.v)};
                s.offset = tile->m_tileOffset;
                return s;
            };
            ASSERT_TRUE(sameState(shownRaw(), top, kClose));

            // The second pass starts where the first ended, so each pass must redo all n steps.
            for (const bool immediate : {true, false}) {
                SCOPED_TRACE(immediate ? "at once" : "animated");
                // shown[k] is the tile with k steps left, from 0 to n, hence n + 1 entries.
                std::vector<TileState> shown((size_t)n + 1);
                shown[(size_t)n] = capture(*tile);
                for (int k = n - 1; k >= 0; k--) {
                    ASSERT_TRUE(tile->undoEditTask(immediate));
                    // Runs an animated undo to its end. Captured earlier, the tile would be
                    // somewhere between two steps.
                    tile->finishUndoAnimation();
                    // The file's tile is undone at once in both passes and must stay at the same
                    // step as the tile, or shownRaw would describe another shape.
                    ASSERT_TRUE(raw->undoEditTask(true));
                    shown[(size_t)k] = capture(*tile);
                    EXPECT_TRUE(sameState(shown[(size_t)k], shownRaw(), kClose))
                        << "undone to step " << k << ", the tile is not the sample's at the size shown";
                }
                for (int k = 1; k <= n; k++) {
                    ASSERT_TRUE(tile->redoEditTask(immediate));
                    tile->finishUndoAnimation();
                    ASSERT_TRUE(raw->redoEditTask(true));
                    EXPECT_TRUE(sameState(capture(*tile), shown[(size_t)k], kClose))
                        << "redone to step " << k << ", the tile is not the one shown before its undo";
                }
            }
            EXPECT_TRUE(sameState(capture(*tile), top, kClose));
            // The design is given up before the next sample, since a design still held would be
            // kept in place of the one selected.
            m.deleteCurrentTile();
            samples++;
        }
    }
    // The sum of the five categories: 5 + 11 + 5 + 7 + 8. It guards against a loop that silently
    // skips samples.
    EXPECT_EQ(samples, 36);
    choice->dropGrid();
}

// A tile handed to the tile edit screen as a new design (the explorer's)
// is the one shown, whatever the tile choice grid holds selected.
TEST_F(GuidedScreens, ATileHandedOverIsNotReplacedByTheChoicesSelection) {
    auto* choice = static_cast<CMuseumTileChoiceScreen*>(m.getScreen(2));
    choice->setShapeCategory(4);
    choice->buildGrid(0, 0, 6, 2);
    choice->getGrid()->setSelection(0, 0);
    // A sample is loaded and selected on purpose, so that there is a tile that could wrongly take
    // the place of the one handed over.
    ASSERT_TRUE(choice->getGrid()->loadCellTile(0, 0, kData.c_str()));
    CHeeschBase* handed = createHeeschTile(6010);
    handed->updateTile();
    m.setCurrentTile(handed);
    m.showTileEditScreenForNewDesign();
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileEditScreen);
    EXPECT_EQ(m.getCurrentTile(), handed);
    EXPECT_NE(choice->getSelectedTile(), nullptr) << "the sample stays in its cell";
    choice->dropGrid();
}

// ---- the manager -------------------------------------------------------------------------

TEST_F(GuidedScreens, RestartTileChoiceAsksFirstAndNoChangesNothing) {
    CHeeschBase* tile = createHeeschTile(4010);
    tile->updateTile();
    m.setCurrentTile(tile);
    m.showTileEditScreen();
    m.markDocumentModified();
    // No comes first, while there is still something to lose: the design stays modified and no
    // growth is asked for. Yes then clears the modified mark and the file name.
    DialogScript::push(Answer::No);
    m.restartTileChoice();
    EXPECT_TRUE(m.isDocumentModified());
    EXPECT_FALSE(m.getScreen(2)->getStartGrowth());
    DialogScript::push(Answer::Yes);
    m.restartTileChoice();
    EXPECT_FALSE(m.isDocumentModified());
    EXPECT_FALSE(m.hasCurrentFileName());
    EXPECT_TRUE(m.getScreen(2)->getStartGrowth());
    EXPECT_EQ(DialogScript::log().size(), 2u);
}

TEST_F(GuidedScreens, SlideCommandsStepTheProgramsList) {
    makeDataFolder(4, "");
    slideList().loadSlideFolder(m_folder + "mainMenuSlides");
    // 795 is always offered, and writes the list in the working folder.
    char cwd[4096];
    // The working folder belongs to the whole process. Between the two chdir calls only EXPECT is
    // used, since a failed ASSERT would leave the test inside a folder that TearDown deletes.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(m_folder.c_str()), 0);
    EXPECT_EQ(m.isCommandEnabled(795), 1);
    EXPECT_EQ(m.doMenuCommand(795, nullptr), 1);
    ASSERT_EQ(chdir(cwd), 0);
    std::ifstream list(m_folder + "slideList.txt");
    int count = 0;
    for (std::string line; std::getline(list, line);) count += line.find("\t\t ") != std::string::npos;
    EXPECT_EQ(count, 4);
    // 416: a folder chosen, then the next slide.
    DialogScript::push(Answer::Ok, m_folder + "mainMenuSlides");
    EXPECT_EQ(m.doMenuCommand(416, nullptr), 1);
    EXPECT_EQ(slideList().getSlideCount(), 4);
    // A cancelled choice of folder leaves the list loaded before it, so the count is still 4.
    DialogScript::push(Answer::Cancel);
    EXPECT_EQ(m.doMenuCommand(416, nullptr), 1);
    EXPECT_EQ(slideList().getSlideCount(), 4);
    // The slide list is shared by the whole program, so it is emptied for the next test.
    slideList().loadPaths({});
}

TEST_F(GuidedScreens, ZoomSliderFollowsTheZoomKeys) {
    CMuseumScreens& s = *m.getScreen(CMuseumScreenManager::kTileEditScreen);
    auto* slider = new CSlidingButtonControl(0, 0, 1, 0.1f, 450, "", 0, 2, 1, true);
    const int index = s.addButton(slider);
    ASSERT_GE(index, 0);
    s.setZoomSlider(index);
    s.keyPressed('+', 0, 0, 0);
    // The slider's range stands for zooms from 0.25 to 4 with 1 as its middle value. One '+' takes
    // the zoom from 1 to 1.01, and the slider has to follow.
    EXPECT_NEAR(slider->getMappedValue(0.25f, 4.0f, 1.0f), 1.01f, 1e-3);
    s.resetZoom();
    EXPECT_NEAR(slider->getMappedValue(0.25f, 4.0f, 1.0f), 1.0f, 1e-3);
    const float two = 2.0f;
    // 450 is the command number given to the slider above, and the zoom comes through the pointer.
    // This checks the other direction, from slider to zoom.
    EXPECT_EQ(s.doCommand(450, &two), 1);
    EXPECT_FLOAT_EQ(s.getZoom(), 2.0f);
}

TEST_F(GuidedScreens, GridOverlayUnderTurnsTheOverlayOverOff) {
    CMuseumScreens& s = *m.getScreen(CMuseumScreenManager::kTileEditScreen);
    const bool under = s.getDataUnder();
    s.toggleGridOverlayUnder();
    EXPECT_NE(s.getDataUnder(), under);
    s.toggleGridOverlayUnder();
    EXPECT_EQ(s.getDataUnder(), under);
    // Turning the overlay on and off underneath must not leave it on top.
    EXPECT_FALSE(s.getDataOver());
}

TEST_F(GuidedScreens, PasteWithoutAPictureAddsNothing) {
    CHeeschBase* tile = createHeeschTile(4010);
    tile->updateTile();
    m.setCurrentTile(tile);
    m.showTileEditScreen();
    CMuseumScreens& s = *m.getScreen(CMuseumScreenManager::kTileEditScreen);
    EXPECT_FALSE(s.pasteBitmapTool());
    // A paste that fails must leave the drawing without a new tool, not with an empty one.
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), 0);
}

TEST_F(GuidedScreens, NextSlideOnTheDesignScreenAsksBeforeLosingChanges) {
    makeDataFolder(3, "");
    slideList().loadSlideFolder(m_folder + "mainMenuSlides");
    ASSERT_TRUE(setTileType(4040));
    CHeeschBase* mine = current_tile;
    markDocumentModified();
    ASSERT_TRUE(slideList().startAutoAdvance());
    DialogScript::push(Answer::No);
    processCommand(765, nullptr);
    EXPECT_EQ(current_tile, mine);
    EXPECT_TRUE(documentHasUnsavedChanges());
    // No also stops the slide show, which would ask again and again.
    EXPECT_FALSE(slideList().isAutoAdvancing());
    DialogScript::push(Answer::Yes);
    processCommand(765, nullptr);
    EXPECT_NE(current_tile, mine);
    // The first slide is shown now, so the step refused with No did not use it up.
    EXPECT_EQ(current_tile->getTileType(), slideList().getTypeCodes()[0]);
    EXPECT_FALSE(documentHasUnsavedChanges());
    // The slide is no file of the user's: the title names none.
    EXPECT_EQ(std::string(windowTitle()), "Tilvano");
    // 766 goes back round to the last; 769 turns the random order on and off.
    processCommand(766, nullptr);
    EXPECT_EQ(slideList().getCurrentIndex(), 2);
    processCommand(769, nullptr);
    EXPECT_TRUE(slideList().getShuffle());
    processCommand(768, nullptr);
    EXPECT_FALSE(slideList().getShuffle());
    // 418 starts and stops the automatic advance.
    processCommand(418, nullptr);
    EXPECT_TRUE(slideList().isAutoAdvancing());
    processCommand(418, nullptr);
    EXPECT_FALSE(slideList().isAutoAdvancing());
    slideList().loadPaths({});
}

// With an empty list there is no slide to go to, so the design is kept and a single message
// appears in place of the question about changes.
TEST_F(GuidedScreens, NextSlideWithoutSlidesSaysSo) {
    slideList().loadPaths({});
    ASSERT_TRUE(setTileType(4040));
    CHeeschBase* mine = current_tile;
    processCommand(765, nullptr);
    EXPECT_EQ(current_tile, mine);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].caption, "Slide Show");
}
