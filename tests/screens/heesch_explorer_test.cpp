// The Zuzeve Zuzeviro without a window: its type table, captions and
// counts, reading the example tiles, and what its keys and commands do
// while no tile is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "base/DataFolder.h"
#include "app/ShellTestFixture.h"
#include "platform/DialogScript.h"
#include "screens/CHeeschExplorerScreen.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"

using platform::DialogScript;

namespace {

// One row ties a position in the explorer (polygon, column, variant) to the code found there and
// the name of that code. The row {1, 1, 2, 4110, "C3C3C3C3"} says that typeCode(1, 1, 2) must give
// 4110, and getHeeschTypeName(4110) that text. Polygon 0 is the triangle, so a code's first digit
// is polygon + 3.
struct Entry {
    int polygon, column, variant, code;
    const char* name;
};

// Every entry of the type table with the name its variant box shows.
const Entry kTable[] = {
    {0, 0, 0, 3020, "CCC"},          {0, 0, 1, 3030, "CC4C4"},       {0, 0, 2, 3060, "CC6C6"},
    {0, 0, 3, 3070, "CC3C3"},        {0, 1, 0, 3040, "CGG"},         {0, 2, 0, 3140, "C4*C4C4*C4"},
    {0, 2, 1, 3160, "C*CC*C"},       {0, 2, 2, 3170, "C3*C3C3*C3"},  {0, 2, 3, 3180, "C*C*C*C*"},
    {0, 3, 0, 3150, "G1*G2G2*G1"},   {1, 0, 0, 4010, "TTTT"},        {1, 1, 0, 4020, "CCCC"},
    {1, 1, 1, 4040, "C4C4C4C4"},     {1, 1, 2, 4110, "C3C3C3C3"},    {1, 1, 3, 4120, "C3C3C6C6"},
    {1, 2, 0, 4050, "G1G1G2G2"},     {1, 2, 1, 4090, "G1G2G1G2"},    {1, 3, 0, 4030, "TCTC"},
    {1, 4, 0, 4060, "TGTG"},         {1, 5, 0, 4070, "CCGG"},        {1, 5, 1, 4080, "CGCG"},
    {2, 0, 0, 5010, "CC4C4C4C4"},    {2, 0, 1, 5050, "CC3C3C6C6"},   {2, 1, 0, 5020, "TCCTC"},
    {2, 2, 0, 5040, "CG1G2G1G2"},    {2, 3, 0, 5030, "TCTGG"},       {3, 0, 0, 6010, "TTTTTT"},
    {3, 1, 0, 6110, "C3C3C3C3C3C3"}, {3, 2, 0, 6020, "TCCTCC"},      {3, 3, 0, 6050, "TG1G1TG2G2"},
    {3, 3, 1, 6060, "TG1G2TG2G1"},   {3, 4, 0, 6040, "CG1CG2G1G2"},  {3, 5, 0, 6030, "TCCTGG"},
};

}  // namespace

// Checks the table in both directions: each row is looked up by position and its tile built from
// the code, then all 4 x 6 x 4 positions are scanned for codes. A type added to the explorer needs
// a row in kTable, or the count at the end fails.
TEST(HeeschExplorerTable, EveryEntryMakesATileOfItsCodeAndShowsItsName) {
    int entries = 0;
    for (const Entry& e : kTable) {
        SCOPED_TRACE(e.code);
        EXPECT_EQ(CHeeschExplorerScreen::typeCode(e.polygon, e.column, e.variant), e.code);
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(e.code));
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->getTileType(), e.code);
        char name[kHeeschTypeNameSize];
        getHeeschTypeName(e.code, name);
        EXPECT_STREQ(name, e.name);
    }
    // Nothing else in the table.
    for (int p = 0; p < 4; p++)
        for (int c = 0; c < 6; c++)
            for (int v = 0; v < 4; v++)
                if (CHeeschExplorerScreen::typeCode(p, c, v)) entries++;
    // The rows hold 33 different positions, each already matched above, so an equal count leaves
    // no other position with a code.
    EXPECT_EQ(entries, (int)(sizeof kTable / sizeof kTable[0]));
    // Indices just outside the ranges must give 0, the same answer as an unused position inside
    // them.
    EXPECT_EQ(CHeeschExplorerScreen::typeCode(-1, 0, 0), 0);
    EXPECT_EQ(CHeeschExplorerScreen::typeCode(0, 6, 0), 0);
    EXPECT_EQ(CHeeschExplorerScreen::typeCode(0, 0, 4), 0);
}

TEST(HeeschExplorerTable, TheTriangleHasCaptionsOnItsFirstTwoTabsAndCounts5) {
    EXPECT_STREQ(CHeeschExplorerScreen::captionLine(0, 0, 0), "Rotation");
    EXPECT_STREQ(CHeeschExplorerScreen::captionLine(0, 1, 1), "+ Glide Reflection");
    // Columns 2 and 3 of the triangle do hold types, the ones with a star in their names, yet they
    // have no caption.
    for (int c = 2; c < 6; c++) EXPECT_EQ(CHeeschExplorerScreen::captionLine(0, c, 0), nullptr) << c;
    EXPECT_STREQ(CHeeschExplorerScreen::captionLine(3, 5, 2), "+ Translation");
    // The triangle has ten rows in kTable but counts 5: four variants in column 0 and one in
    // column 1. The five starred types in columns 2 and 3 are left out.
    const int counts[] = {5, 11, 5, 7};
    for (int p = 0; p < 4; p++) EXPECT_EQ(CHeeschExplorerScreen::polygonCount(p), counts[p]);
}

// Points the global data folder at the build's data for each test, and puts back the earlier
// folder afterwards.
class HeeschExplorerShell : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_saved = getDataFolder();
        setDataFolder(TILVANO_BUILD_DATA_FOLDER);
    }
    void TearDown() override {
        setDataFolder(m_saved.c_str());
        // The tool stack is global too: a tool pushed by one test would otherwise still be there
        // for the next.
        main_tool_stack.clearTools();
        ShellTest::TearDown();
    }
    std::string m_saved;
};

TEST_F(HeeschExplorerShell, ReadingTheExampleTilesLeavesTheDesignsPaintAndHistoryAlone) {
    const float red[3] = {1, 0, 0};
    wireRectTool* art = new wireRectTool(0.1f, 0.1f, red, 2, false, false);
    art->setP2(0.3f, 0.4f);
    main_tool_stack.pushTool(art);
    // Two different kinds are pushed so that a changed order shows as well as a changed length.
    undo_order.pushUndoKind(CUndoStack::kPaintStep);
    undo_order.pushUndoKind(CUndoStack::kTileStep);
    const int tools = main_tool_stack.getToolCount();
    const int top = undo_order.getTop();
    const unsigned long pushes = undo_order.getPushCount();

    CHeeschExplorerScreen explorer;
    explorer.loadExampleTiles();
    for (int i = 0; i < 4; i++) EXPECT_NE(explorer.exampleTile(i), nullptr) << i;
    // Code 3030 is CC4C4 in kTable, a triangle, as fits polygon 0.
    EXPECT_EQ(explorer.exampleTile(0)->getTileType(), 3030);
    EXPECT_EQ(main_tool_stack.getToolCount(), tools);
    // Compares the pointer, so the same tool object must still be there, not an equal one read in
    // its place.
    EXPECT_EQ(main_tool_stack.getTool(0), art);
    EXPECT_EQ(undo_order.getTop(), top);
    EXPECT_EQ(undo_order.getPushCount(), pushes);
    EXPECT_EQ(undo_order.kindAt(1), CUndoStack::kTileStep);
    EXPECT_TRUE(DialogScript::log().empty());
}

// A failed load is remembered until reset(), so loadExampleTiles() can be called repeatedly
// without raising the same boxes again.
TEST_F(HeeschExplorerShell, AMissingExampleIsTriedOncePerEntry) {
    const std::string empty = testing_support::tempPath("no_examples") + "/";
    std::filesystem::create_directories(empty);
    setDataFolder(empty.c_str());
    CHeeschExplorerScreen explorer;
    explorer.loadExampleTiles();
    EXPECT_EQ(DialogScript::log().size(), 4u);  // one box per file
    explorer.loadExampleTiles();
    explorer.loadExampleTiles();
    EXPECT_EQ(DialogScript::log().size(), 4u);  // not again at every draw
    for (int i = 0; i < 4; i++) EXPECT_EQ(explorer.exampleTile(i), nullptr);
    // The next entry into the explorer tries them again; now they are there.
    setDataFolder(TILVANO_BUILD_DATA_FOLDER);
    explorer.reset();
    explorer.loadExampleTiles();
    // The log is not cleared in between, so a total still at 4 means that the second round of
    // loading raised no box.
    EXPECT_EQ(DialogScript::log().size(), 4u);
    for (int i = 0; i < 4; i++) EXPECT_NE(explorer.exampleTile(i), nullptr);
}

// A design tile exists while the explorer has none, so a key or command that reached for
// current_tile instead could be noticed.
TEST_F(HeeschExplorerShell, KeysAndCommandsWithoutATileDoNothing) {
    current_tile = createHeeschTile(4040);
    CHeeschBase* design = current_tile;
    screen_mode = kExplorerMode;
    CHeeschExplorerScreen explorer;
    ASSERT_EQ(explorer.tile(), nullptr);
    for (int key : {';', 'a', 'A', 'B', 'o', 'p', 'y', '#'}) {
        SCOPED_TRACE((char)key);
        // A known key is reported as taken even when there is no tile for it to act on.
        EXPECT_TRUE(explorer.explorerKeyboard(key, 0, 0));
    }
    for (int id : {702, 703, 760, 762, 763, 501}) {
        SCOPED_TRACE(id);
        explorer.explorerCommand(id);
    }
    EXPECT_FALSE(explorer.isTessellating());
    EXPECT_EQ(screen_mode, kExplorerMode);
    EXPECT_EQ(current_tile, design);
    EXPECT_TRUE(DialogScript::log().empty());
    // The keys it does not know are not taken.
    EXPECT_FALSE(explorer.explorerKeyboard('z', 0, 0));
}

// Goes through the command dispatcher and so checks the global heesch_explorer, where the tests
// above use an explorer of their own.
TEST_F(HeeschExplorerShell, Command771EntersModeOneWithAFreshEntry) {
    processCommand(771);
    EXPECT_EQ(screen_mode, kExplorerMode);
    EXPECT_EQ(view_zoom, 1.0f);
    EXPECT_FALSE(heesch_explorer.isPaused());
}
