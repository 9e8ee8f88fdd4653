// The tessellation file: its sections in order, the version gates, round
// trips of whole documents and damaged files that change nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "base/FileHelpers.h"
#include "app/ShellTestFixture.h"
#include "support/DesignFileLayout.h"
#include "support/TestSupport.h"
#include "app/TessellationFile.h"
#include "draw/CTransformColorMaps.h"
#include "platform/DialogScript.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"

using platform::DialogScript;

namespace {

using testing_support::readWholeFile;

using testing_support::writeWholeFile;

// A scratch folder removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        m_path = testing_support::freshTempFolder("tessfile");
    }
    ~ScratchFolder() {
        const std::string cmd = "rm -rf '" + m_path + "'";
        (void)std::system(cmd.c_str());
    }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

std::string captureDocument(CHeeschBase& tile, CToolStack& tools, const CUndoStack& undo,
                                const CTransformColorMaps& colours,
                                const CGameTessAttributeTable* table) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    writeTessellationStream(f, tile, tools, undo, colours, table);
    std::fclose(f);
    std::string out(buffer, size);
    std::free(buffer);
    return out;
}

// A document as the tests build it: a tile with an edit history, paint
// tools of every id the factory makes, an undo order and a game table.
struct Doc {
    std::unique_ptr<CHeeschBase> tile;
    CToolStack tools;
    CUndoStack undo;
    CGameTessAttributeTable table;
};

std::unique_ptr<Doc> makeDoc(int typeCode) {
    std::unique_ptr<Doc> d(new Doc);
    d->tile.reset(createHeeschTile(typeCode));
    if (!d->tile) return nullptr;
    CHeeschBase& t = *d->tile;
    t.updateTile();
    Matrix3x3 m;
    t.flipTile(true, m, false);
    d->undo.pushUndoKind(CUndoStack::kTileStep);
    if (t.scaleTileStep(0.96f)) d->undo.pushUndoKind(CUndoStack::kTileStep);
    const float rgb[3] = {0.25f, 0.5f, 0.75f};
    for (int id = 0; id <= kLastToolType; id++) {
        CDrawTool* tool = nullptr;
        if (id == kBitmapToolType) {
            std::vector<uint8_t> px(8 * 6 * 4);
            for (size_t i = 0; i < px.size(); i++) px[i] = (uint8_t)(i * 37 + typeCode);
            tool = new bitmapTool(0.1f, 0.9f, rgb, 8, 6, px.data());
        } else {
            tool = createToolByType(id, 0.2f + 0.01f * id, 0.3f, rgb, 2, false, false);
        }
        if (!tool) continue;
        d->tools.pushTool(tool);
        d->undo.pushUndoKind(CUndoStack::kPaintStep);
    }
    d->table.setAttribute(3, 4, 1);
    d->table.setAttribute(200, 17, 9);
    d->table.setAttribute(5, 5, 7);  // not a game mark: not stored
    return d;
}

// A file of version 27, as the program wrote them for a design with
// changes of its drawing before it wrote every design as version 26: tile
// and paint steps, a move, a recolour, a restacking and a removal, with the
// changes' section after the undo order.
std::string version27File() {
    return readWholeFile(std::string(TILVANO_FUZZ_CORPUS) + "/document/version27_changes_by_the_earlier_writer");
}

}  // namespace

// Keeps the global colour variants across a test.
class TessellationFile : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_saved.copySettingsFrom(colorVariants);
    }
    void TearDown() override {
        colorVariants.copySettingsFrom(m_saved);
        ShellTest::TearDown();
    }
    // Sets the global colour variants to n maps with fixed colours.
    static void colourVariantsWith(int maps) {
        colorVariants.setNumPixelMaps(maps);
        for (int j = 0; j < maps; j++) {
            colorVariants.m_hueShift[maps - 1][j] = 0.1f * j;
            colorVariants.m_saturationShift[maps - 1][j] = -0.2f * j / maps;
            colorVariants.m_valueShift[maps - 1][j] = 0.3f;
        }
        colorVariants.m_numFixedColors = 4;
        for (int k = 0; k < 6; k++) {
            colorVariants.m_fixedColors[2][k] = 0xFF0000 + k;
            colorVariants.m_fixedColors[3][k] = 0x00FF00 + k * 256;
        }
        colorVariants.setReverseBlackWhite(maps == 2);
    }
    CTransformColorMaps m_saved;
    ScratchFolder m_folder;
};


// ---- names ------------------------------------------------------------------------

TEST(TessellationFileNames, ExtensionsTitlesAndNativeFiles) {
    struct Case {
        const char* path;
        const char* ext;
        const char* replaced3;  // replaceExtension3
        const char* set;        // setFileExtension
    };
    const Case cases[] = {
        {"tile.svg", "txt", "tile.txt", "tile.svg.txt"},
        {"/home/a/tile", "txt", "/home/a/tile.txt", "/home/a/tile.txt"},
        {"/home/my.designs/layout", "svg", "/home/my.designs/layout.svg", "/home/my.designs/layout.svg"},
        {"/home/x.y/ab", "txt", "/home/x.y/ab.txt", "/home/x.y/ab.txt"},
        {"abc.x", "svg", "abc.svg", "abc.x.svg"},
        {"design.tessellation", "txt", "design.tessellation.txt", "design.txt"},
        {"a.b", "txtx", "a.txt", "a.b.txtx"},
        {"pattern.jpeg", "svg", "pattern.jpeg.svg", "pattern.svg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replaceExtension3(c.path, c.ext), c.replaced3) << c.path;
        EXPECT_EQ(setFileExtension(c.path, c.ext), c.set) << c.path;
    }
    EXPECT_EQ(addSvgExtension("/t/tile.txt"), "/t/tile.svg");

    for (const char* p : {"a.txt", "/x/B.TXT", "c.TxT"}) EXPECT_TRUE(isTessellationFileName(p)) << p;
    for (const char* p : {"a.tile", "txt", "/x/a.txt/b", "a.tx", ""}) EXPECT_FALSE(isTessellationFileName(p)) << p;

    EXPECT_EQ(windowTitleForFile("/home/u/design.txt"), "Tilvano: design.txt");
    EXPECT_EQ(windowTitleForFile("design.txt"), "Tilvano: design.txt");
    EXPECT_EQ(windowTitleForFile(""), "Tilvano");
    EXPECT_EQ(windowTitleForFile("C:\\tiles\\a.txt"), "Tilvano: C:\\tiles\\a.txt");
    EXPECT_EQ(windowTitleForFile("/d/" + std::string(100, 'n')), "Tilvano: " + std::string(80, 'n'));
}

// ---- writing in one piece --------------------------------------------------------------

TEST_F(TessellationFile, AWriteThatFailsLeavesTheOldFileWholeAndNoTemporaryFile) {
    const std::string path = m_folder.file("design.txt");
    writeWholeFile(path, "the old design\n");
    const std::string why = writeFileReplacing(path.c_str(), [](FILE* f) {
        std::fputs("half of a new", f);
        return false;
    });
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readWholeFile(path), "the old design\n");
    const std::string listing = "ls -A '" + m_folder.path() + "' | wc -l";
    FILE* p = popen(listing.c_str(), "r");
    int files = 0;
    ASSERT_EQ(std::fscanf(p, "%d", &files), 1);
    pclose(p);
    EXPECT_EQ(files, 1) << "the temporary file is removed";

    // A folder that does not exist: nothing written, a message, result 0.
    auto d = makeDoc(4010);
    ASSERT_TRUE(d);
    DialogScript::clear();
    const std::string missing = m_folder.file("no/such/folder/design.txt");
    EXPECT_EQ(writeTessellationFile(d->tile.get(), d->tools, d->undo, missing.c_str(), nullptr), 0);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_NE(DialogScript::log()[0].text.find("could not be saved"), std::string::npos);

    // A good write replaces the old file and keeps its permissions.
    chmod(path.c_str(), 0640);
    EXPECT_EQ(writeTessellationFile(d->tile.get(), d->tools, d->undo, path.c_str(), nullptr), 1);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(readWholeFile(path).rfind("development tessellation file\n26 //version #\n", 0), 0u);
}

// ---- round trips ------------------------------------------------------------------

TEST_F(TessellationFile, EveryTypeWithColoursToolsUndoOrderAndTableWritesReadsAndWritesTheSameBytes) {
    int types = 0;
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const HeeschTypeInfo* info = getHeeschTypeInfo(i);
        if (!info || !info->create) continue;
        const int maps = 2 + types % 5;  // 2..6
        colourVariantsWith(maps);
        auto d = makeDoc(info->code);
        ASSERT_TRUE(d) << info->code;
        ASSERT_GE(d->tile->getEditUndoCount(), 1) << info->code;
        const std::string path = m_folder.file("doc" + std::to_string(info->code) + ".txt");
        ASSERT_EQ(writeTessellationFile(d->tile.get(), d->tools, d->undo, path.c_str(), &d->table), 1);
        const std::string first = readWholeFile(path);
        EXPECT_EQ(first.rfind("development tessellation file\n26 //version #\n", 0), 0u);

        TessellationDocument doc;
        CTransformColorMaps fresh;
        ASSERT_TRUE(readTessellationDocument(path.c_str(), doc, true, fresh)) << info->code;
        EXPECT_EQ(doc.version, 26);
        ASSERT_TRUE(doc.table);
        EXPECT_EQ(doc.table->getAttribute(200, 17), 9);
        EXPECT_EQ(doc.colours->m_numPixelMaps, maps);
        EXPECT_EQ(doc.colours->m_numFixedColors, 4);
        EXPECT_EQ(doc.tools->getToolCount(), d->tools.getToolCount());
        EXPECT_EQ(doc.undoOrder.getTop(), d->undo.getTop());
        const std::string second =
            captureDocument(*doc.tile, *doc.tools, doc.undoOrder, *doc.colours, doc.table.get());
        EXPECT_EQ(second, first) << "type " << info->code;
        types++;
    }
    EXPECT_GE(types, 3);
}

TEST_F(TessellationFile, ReadingInstallsEverythingAndATableOnlyWhenOneIsGiven) {
    colourVariantsWith(3);
    auto d = makeDoc(4010);
    const std::string path = m_folder.file("d.txt");
    ASSERT_EQ(writeTessellationFile(d->tile.get(), d->tools, d->undo, path.c_str(), &d->table), 1);
    colorVariants.setNumPixelMaps(2);
    colorVariants.m_numFixedColors = 2;

    CHeeschBase* tile = createHeeschTile(4020);
    CToolStack tools;
    CUndoStack undo;
    undo.pushUndoKind(CUndoStack::kPaintStep);
    ASSERT_TRUE(readTessellationFile(path.c_str(), tile, tools, undo, nullptr));
    EXPECT_EQ(tile->getTileType(), 4010);
    EXPECT_EQ(tile->m_growthShown, -1.0f);
    EXPECT_EQ(tools.getToolCount(), d->tools.getToolCount());
    EXPECT_EQ(undo.getTop(), d->undo.getTop());
    EXPECT_EQ(colorVariants.m_numPixelMaps, 3);
    EXPECT_EQ(colorVariants.m_numFixedColors, 4);
    EXPECT_TRUE(DialogScript::log().empty());

    CGameTessAttributeTable table;
    ASSERT_TRUE(readTessellationFile(path.c_str(), tile, tools, undo, &table));
    EXPECT_EQ(table.getAttribute(3, 4), 1);
    EXPECT_EQ(table.getAttribute(5, 5), 0);
    delete tile;
}

// ---- files of version 27 -------------------------------------------------------------

namespace {

// What the design shows: the tile's outline and every tool's record.
std::string pictureOf(CHeeschBase& tile, CToolStack& tools) {
    tile.updateTile();
    std::string s;
    const CTileGeometry& g = tile.m_masterTile;
    char p[40];
    for (int e = 0; e < g.numberEdges; e++)
        for (int i = 0; i < g.edgePointCount[e]; i++) {
            std::snprintf(p, sizeof p, "%.4f %.4f;", g.edges[e][i].h, g.edges[e][i].v);
            s += p;
        }
    for (int i = 0; i < tools.getToolCount(); i++) {
        char* text = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&text, &size);
        tools.getTool(i)->writeTool(f);
        std::fclose(f);
        s += "|" + std::string(text, size);
        std::free(text);
    }
    return s;
}

// The session the version 27 file was written from, played again: the
// picture before its first step and after each.
std::vector<std::string> picturesOfTheVersion27Session() {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4040));
    tile->updateTile();
    CToolStack tools;
    CUndoStack order;
    std::vector<std::string> pictures{pictureOf(*tile, tools)};
    const float ink[3] = {0.2f, 0.4f, 0.6f}, red[3] = {0.9f, 0.1f, 0.1f};
    auto paint = [&](int type, float x, float y, float x2, float y2) {
        CDrawTool* t = createToolByType(type, x, y, ink, 2, false, false);
        t->setP2(x2, y2);
        tools.pushTool(t);
        pictures.push_back(pictureOf(*tile, tools));
    };
    Matrix3x3 m;
    tile->flipTile(true, m, false);
    pictures.push_back(pictureOf(*tile, tools));
    paint(kFilledRectToolType, 0.35f, 0.4f, 0.5f, 0.55f);
    paint(kFilledCircleToolType, 0.45f, 0.45f, 0.6f, 0.6f);
    EXPECT_TRUE(tile->scaleTileStep(0.96f));
    pictures.push_back(pictureOf(*tile, tools));
    tools.beginToolChange(0);
    tools.getTool(0)->translate(0.02f, 0.03f);
    EXPECT_TRUE(tools.endToolChange());
    pictures.push_back(pictureOf(*tile, tools));
    paint(kWireRectToolType, 0.3f, 0.3f, 0.4f, 0.38f);
    tools.beginToolChange(1);
    tools.getTool(1)->setFillColor(red);
    EXPECT_TRUE(tools.endToolChange());
    pictures.push_back(pictureOf(*tile, tools));
    tools.setSelectedIndex(0);
    EXPECT_TRUE(order.restackSelectedTool(tools, true));
    pictures.push_back(pictureOf(*tile, tools));
    tools.setSelectedIndex(0);
    EXPECT_TRUE(order.removeSelectedTool(tools));
    pictures.push_back(pictureOf(*tile, tools));
    paint(kLineToolType, 0.32f, 0.6f, 0.62f, 0.35f);
    return pictures;
}

// One step of the order undone (or redone) at once.
void stepOrder(CUndoStack& order, CHeeschBase& tile, CToolStack& tools, bool redo) {
    const int kind = redo ? order.takeRedoKind() : order.popUndoKind();
    if (kind == CUndoStack::kTileStep)
        EXPECT_TRUE(redo ? tile.redoEditTask(true) : tile.undoEditTask(true));
    else if (kind == CUndoStack::kToolChangeStep)
        EXPECT_TRUE(redo ? tools.redoToolChange() : tools.undoToolChange());
    else
        EXPECT_TRUE(redo ? tools.redoTool(true) : tools.undoTool(true));
}

}  // namespace

// A design of version 27, written by the program before every design was
// written as version 26, opens with its whole history: each Undo gives
// back the picture before its step (a move, a recolour, a restacking and
// a removal among them), and Redo the one after.  Saved, it is a file of
// version 26 whose history begins above the latest change of the drawing.
TEST_F(TessellationFile, AVersion27FileOpensWithItsHistoryAndSavesAsVersion26) {
    const std::vector<std::string> pictures = picturesOfTheVersion27Session();
    const std::string path = m_folder.file("v27.txt");
    writeWholeFile(path, version27File());
    TessellationDocument doc;
    std::string why;
    ASSERT_TRUE(readTessellationDocument(path.c_str(), doc, false, colorVariants, &why)) << why;
    EXPECT_EQ(doc.version, 27);
    std::vector<int> kinds;
    for (int i = 0; i < doc.undoOrder.getTop(); i++) kinds.push_back(doc.undoOrder.kindAt(i));
    ASSERT_EQ(kinds, (std::vector<int>{1, 2, 2, 1, 3, 2, 3, 3, 3, 2}));
    ASSERT_EQ(pictures.size(), kinds.size() + 1);
    CHeeschBase& tile = *doc.tile;
    CToolStack& tools = *doc.tools;
    ASSERT_EQ(pictureOf(tile, tools), pictures.back());
    for (size_t k = kinds.size(); k > 0; k--) {
        stepOrder(doc.undoOrder, tile, tools, false);
        ASSERT_EQ(pictureOf(tile, tools), pictures[k - 1]) << "Undo of step " << k;
    }
    for (size_t k = 1; k <= kinds.size(); k++) {
        stepOrder(doc.undoOrder, tile, tools, true);
        ASSERT_EQ(pictureOf(tile, tools), pictures[k]) << "Redo of step " << k;
    }

    // Saved: version 26, no changes' section, the line drawn after the
    // removal its one step; the tile's tasks below the removal left out.
    const std::string saved = captureDocument(tile, tools, doc.undoOrder, *doc.colours, nullptr);
    EXPECT_EQ(testing_support::designLayoutFault(saved), "");
    writeWholeFile(path, saved);
    TessellationDocument again;
    ASSERT_TRUE(readTessellationDocument(path.c_str(), again, false, colorVariants, &why)) << why;
    EXPECT_EQ(again.version, 26);
    ASSERT_EQ(again.undoOrder.getTop(), 1);
    EXPECT_EQ(again.undoOrder.kindAt(0), CUndoStack::kPaintStep);
    EXPECT_EQ(again.tile->getEditUndoCount(), 0);
    ASSERT_EQ(pictureOf(*again.tile, *again.tools), pictures.back());
    stepOrder(again.undoOrder, *again.tile, *again.tools, false);
    EXPECT_EQ(pictureOf(*again.tile, *again.tools), pictures[pictures.size() - 2]);
}

// ---- hand-made files of earlier versions ----------------------------------------------

namespace {

// The TTTT square's record as a file of `v` wrote it, with one edit task
// from version 7 on.
std::string oldRecord(int v) {
    std::string s = "development tessellation file\n" + std::to_string(v) + " //version #\n";
    if (v > 24) s += "// a comment\n";
    s += "4010 //tile type\nTTTT //tile type\n";
    if (v > 3) s += "-1 //main glide axis\n";
    if (v > 5) s += "1.0 //tile border thickness\n0 0 0//tile border color\n";
    if (v > 7) s += "2 //num colors\n";
    if (v > 9) s += "0 // ClockwiseWinding\n";
    if (v > 12)
        for (int i = 0; i < 7; i++) s += "0 0 0 //edge color\n";
    s += "4 //number of edges\n"
         "0 //edge type\n2 //assoc. edge\n1 //edge point count\n0.35  0.35 2\n\n"
         "0 //edge type\n3 //assoc. edge\n1 //edge point count\n0.65  0.35 2\n\n"
         "0 //edge type\n0 //assoc. edge\n1 //edge point count\n0.65  0.65 2\n\n"
         "0 //edge type\n1 //assoc. edge\n1 //edge point count\n0.35  0.65 2\n\n";
    if (v > 16) s += "0 //length of dot-to-dot offsets\n";
    if (v > 6)
        s += "1 //redo top\n1 //undo top\n6 0 90 -1 0 /0\n0.5 0.5 0.5 0.5\n1 /\n"
             "1 1 1 1 0 0 0 /\n0.35 0.35 2 \n0.65 0.35 2 \n0.65 0.65 2 \n0.35 0.65 2 \n";
    if (v > 20) s += "0 //has fill colors\n";
    if (v > 22) s += "0 0 0 //frame color\n";
    if (v > 21) s += "0 0 1 1 // tessellation Bounds\n";
    if (v > 11) s += "//title String follows\nold\n";
    if (v > 23) s += "//sound file name follows\n\n";
    return s;
}

// A group of no members as a file of `v` wrote it.
std::string oldGroupRecord(int v) {
    std::string s = "26\n0.1 0.2\n0.3 0.4\n0 0 0\n1\n";
    if (v > 1) s += "0\n0\n";
    if (v > 15) s += "0\n";
    if (v > 18) s += "1 0 0\n0 0 0\n0 0 0\n";
    if (v > 19) s += "0 0\n";
    return s + "0\n";
}

std::string shiftTriangle() {
    std::string s;
    for (int r = 0; r < 6; r++)
        for (int j = 0; j <= r; j++) s += "0.05 0.1 -0.1 /\n";
    return s;
}

}  // namespace

TEST_F(TessellationFile, HandMadeFilesOfEarlierVersionsReadAsTheirVersionGates) {
    struct Case {
        int version;
        std::string colours;  // the colour block as that version wrote it
        std::string undo;     // the undo order, from version 8
        std::string tail;     // the attribute line, from version 24
        int maps;             // the map count read
        float hue21;          // hue shift of row 2 entry 1 after the read
        int tileSteps, paintSteps;
        int undoTop;
        bool reverse;
    };
    const Case cases[] = {
        // Nothing of the colour block; the undo order rebuilt: no tile steps
        // (no history below version 7), then the two paint steps.
        {4, "", "", "", 2, 1.0f / 3, 0, 2, 2, false},
        // Version 7: the map count and its row; the tile step first.
        {7, "3 /\n0 0 0 /\n0.7 0 0 /\n0.2 0 0 /\n", "", "", 3, 0.7f, 1, 2, 3, false},
        {14, "3 /\n0 0 0 /\n0.4 0 0 /\n0.8 0.5 0.5 /\n", "3 3 //top, redo_top\n2\n1\n2\n\n", "", 3, 0.4f, 1, 2,
         3, false},
        {23, "4 /\n" + shiftTriangle(), "3 3 //top, redo_top\n2\n1\n2\n\n", "", 4, 0.05f, 1, 2, 3, false},
        {25, "2 /\n" + shiftTriangle() + "3//num fixed colors\n1 //b & w?\n0 0 0 0 0 0 \n"
                                          "16777215 16777215 16777215 16777215 16777215 16777215 \n"
                                          "255 255 255 255 255 255 \n",
         "3 3 //top, redo_top\n2\n1\n2\n\n", "0 //no attribute table\n", 2, 0.05f, 1, 2, 3, true},
    };
    for (const Case& c : cases) {
        colorVariants.m_numFixedColors = 2;
        const std::string text = oldRecord(c.version) + c.colours + "2\n" + oldGroupRecord(c.version) +
                                 oldGroupRecord(c.version) + c.undo + c.tail;
        const std::string path = m_folder.file("v" + std::to_string(c.version) + ".txt");
        writeWholeFile(path, text);
        CHeeschBase* tile = nullptr;
        CToolStack tools;
        CUndoStack undo;
        DialogScript::clear();
        ASSERT_TRUE(readTessellationFile(path.c_str(), tile, tools, undo, nullptr))
            << c.version << ": " << (DialogScript::log().empty() ? "" : DialogScript::log()[0].text);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tools.getToolCount(), 2) << c.version;
        EXPECT_EQ(undo.getTop(), c.undoTop) << c.version;
        EXPECT_EQ(undo.countUndoOfKind(CUndoStack::kTileStep), c.tileSteps) << c.version;
        EXPECT_EQ(undo.countUndoOfKind(CUndoStack::kPaintStep), c.paintSteps) << c.version;
        if (c.version < 8)
            for (int i = 0; i < c.undoTop; i++)
                EXPECT_EQ(undo.kindAt(i), i < c.tileSteps ? CUndoStack::kTileStep : CUndoStack::kPaintStep)
                    << c.version << " step " << i;
        else
            EXPECT_EQ(undo.kindAt(0), CUndoStack::kPaintStep) << "as the file orders them";
        EXPECT_EQ(colorVariants.m_numPixelMaps, c.maps) << c.version;
        EXPECT_NEAR(colorVariants.m_hueShift[2][1], c.hue21, 1e-6) << c.version;
        EXPECT_EQ(colorVariants.getReverseBlackWhite(), c.reverse) << c.version;
        EXPECT_EQ(colorVariants.m_numFixedColors, c.version >= 25 ? 3 : 2) << c.version;
        delete tile;
    }
}

TEST_F(TessellationFile, AnAttributeTableIsReadAboveVersion23Only) {
    // Version 23 ends after the undo order: what follows is not read.
    const std::string v23 = oldRecord(23) + "2 /\n" + shiftTriangle() + "0\n" + "1 1 //top, redo_top\n1\n\n";
    CGameTessAttributeTable table;
    table.setAttribute(1, 1, 9);
    CHeeschBase* tile = nullptr;
    CToolStack tools;
    CUndoStack undo;
    writeWholeFile(m_folder.file("a.txt"), v23 + "1 //has attribute table\n1\n1 1 1\n");
    ASSERT_TRUE(readTessellationFile(m_folder.file("a.txt").c_str(), tile, tools, undo, &table));
    EXPECT_EQ(table.getAttribute(1, 1), 9) << "untouched";
    // Version 24 reads the table when one is given, and checks it when not.
    const std::string v24 = oldRecord(24) + "2 /\n" + shiftTriangle() + "0\n" + "1 1 //top, redo_top\n1\n\n" +
                            "1 //has attribute table\n1\n2 3 1\n";
    writeWholeFile(m_folder.file("b.txt"), v24);
    ASSERT_TRUE(readTessellationFile(m_folder.file("b.txt").c_str(), tile, tools, undo, nullptr));
    ASSERT_TRUE(readTessellationFile(m_folder.file("b.txt").c_str(), tile, tools, undo, &table));
    EXPECT_EQ(table.getAttribute(2, 3), 1);
    EXPECT_EQ(table.getAttribute(1, 1), 0);
    writeWholeFile(m_folder.file("c.txt"), v24.substr(0, v24.size() - 6));
    DialogScript::clear();
    EXPECT_FALSE(readTessellationFile(m_folder.file("c.txt").c_str(), tile, tools, undo, nullptr));
    EXPECT_EQ(DialogScript::log().size(), 1u);
    delete tile;
}

// ---- damaged files ------------------------------------------------------------------------

namespace {

// Everything a save of the design would write.
std::string stateOf(CHeeschBase* tile, CToolStack& tools, CUndoStack& undo) {
    return captureDocument(*tile, tools, undo, colorVariants, nullptr);
}

}  // namespace

// Every damaged file is read once, the truncations spread over a few parts so
// that the parts run side by side (each read of a whole design is slow in a
// sanitized build).
constexpr int kDamageParts = 8;

class TessellationFileDamage : public TessellationFile, public ::testing::WithParamInterface<int> {};

TEST_P(TessellationFileDamage, DamagedDocumentsFailClearlyAndChangeNothing) {
    const int part = GetParam();
    colourVariantsWith(4);
    auto d = makeDoc(4010);
    ASSERT_TRUE(d);
    const std::string path = m_folder.file("good.txt");
    ASSERT_EQ(writeTessellationFile(d->tile.get(), d->tools, d->undo, path.c_str(), &d->table), 1);
    const std::string good = readWholeFile(path);
    // A file of version 27, whose changes' section follows the order.
    const std::string changed = version27File();
    ASSERT_EQ(changed.rfind("development tessellation file\n27 //version #\n", 0), 0u);
    ASSERT_NE(changed.find("4 //tool changes\n"), std::string::npos);

    // The open design: another tile, its own tools, colours and order.
    colourVariantsWith(2);
    CHeeschBase* tile = createHeeschTile(4020);
    tile->updateTile();
    CToolStack tools;
    const float red[3] = {1, 0, 0};
    tools.pushTool(createToolByType(kGroupToolType, 0, 0, red, 1, false, false));
    CUndoStack undo;
    undo.pushUndoKind(CUndoStack::kPaintStep);
    const std::string before = stateOf(tile, tools, undo);

    std::vector<std::pair<std::string, std::string>> damaged;
    auto replaceFirst = [&](const std::string& from, const std::string& to, const std::string& in = std::string()) {
        std::string t = in.empty() ? good : in;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    if (part == 0) {
        damaged.push_back({"NaN colour shift", replaceFirst("0.300000 /", "nan /")});
        damaged.push_back({"map count 9", replaceFirst("4 /\n", "9 /\n")});
        damaged.push_back({"300 fixed colours", replaceFirst("4//num fixed", "300//num fixed")});
        damaged.push_back({"undo kind 3", replaceFirst("//top, redo_top\n1\n", "//top, redo_top\n3\n")});
        damaged.push_back({"attribute value 300", replaceFirst("200 17 9", "200 17 300")});
        damaged.push_back({"newer version", replaceFirst("26 //version #", std::to_string(kNewestFileVersion + 1) +
                                                                            " //version #")});
        // The drawing's changes: one missing, a kind unknown, a place no
        // tool holds, a removal with no tool, and the section in a file
        // of a version without it.
        damaged.push_back({"three changes for four steps", replaceFirst("4 //tool changes", "3 //tool changes", changed)});
        damaged.push_back({"change kind 7", replaceFirst("1 1 -1 0 //kind", "7 1 -1 0 //kind", changed)});
        damaged.push_back({"change of place 99", replaceFirst("1 1 -1 0 //kind", "1 99 -1 0 //kind", changed)});
        damaged.push_back({"restacking without its second place", replaceFirst("2 0 1 0 //kind", "2 0 -1 0 //kind", changed)});
        damaged.push_back({"changes in a file of version 26",
                           replaceFirst("27 //version #", "26 //version #", changed)});
    }
    // Every truncation, this part's share of them, of both files.
    for (const std::string* file : {&good, &changed})
        for (size_t n = part; n < file->size(); n += kDamageParts)
            damaged.push_back({"cut at " + std::to_string(n) + (file == &good ? "" : " with changes"), file->substr(0, n)});

    for (const auto& c : damaged) {
        const std::string bad = m_folder.file("bad.txt");
        writeWholeFile(bad, c.second);
        DialogScript::clear();
        CHeeschBase* const open = tile;
        EXPECT_FALSE(readTessellationFile(bad.c_str(), tile, tools, undo, nullptr)) << c.first;
        ASSERT_EQ(tile, open) << c.first;
        EXPECT_EQ(DialogScript::log().size(), 1u) << c.first << ": one message says why";
        ASSERT_EQ(stateOf(tile, tools, undo), before) << c.first;
    }
    delete tile;
}

INSTANTIATE_TEST_SUITE_P(Parts, TessellationFileDamage, ::testing::Range(0, kDamageParts));

TEST_F(TessellationFile, ByteEditsNeverCrashAndAFailedReadChangesNothing) {
    colourVariantsWith(3);
    auto d = makeDoc(4010);
    const std::string path = m_folder.file("good.txt");
    ASSERT_EQ(writeTessellationFile(d->tile.get(), d->tools, d->undo, path.c_str(), nullptr), 1);
    const std::string good = readWholeFile(path);
    CHeeschBase* tile = createHeeschTile(4020);
    tile->updateTile();
    CToolStack tools;
    CUndoStack undo;
    unsigned seed = 12345;
    const char replacements[] = "0123456789-.e /\nxn";
    int failed = 0;
    for (int trial = 0; trial < 600; trial++) {
        std::string text = good;
        for (int k = 0; k < 1 + trial % 3; k++) {
            seed = seed * 1103515245u + 12345u;
            const size_t at = (seed >> 8) % text.size();
            seed = seed * 1103515245u + 12345u;
            text[at] = replacements[(seed >> 8) % (sizeof replacements - 1)];
        }
        writeWholeFile(m_folder.file("edit.txt"), text);
        const std::string before = stateOf(tile, tools, undo);
        CHeeschBase* const open = tile;
        DialogScript::clear();
        if (!readTessellationFile(m_folder.file("edit.txt").c_str(), tile, tools, undo, nullptr)) {
            failed++;
            ASSERT_EQ(tile, open);
            ASSERT_EQ(stateOf(tile, tools, undo), before) << "trial " << trial;
            ASSERT_EQ(DialogScript::log().size(), 1u) << "trial " << trial;
        }
    }
    EXPECT_GT(failed, 0);
    delete tile;
}

// A history the reader accepts replays every way without a failed check.
// The mirror hexagon's first task keeps only four of its vertices, on one
// line, and none of its mirror edges; the second drags vertex 2 onto vertex
// 0.  The replay started at once (513) undoes both, and stopping it redoes
// them back to back, with no picture between them.
TEST_F(TessellationFile, AnAcceptedHistoryReplaysAndStopsWithoutAFailedCheck) {
    const std::string path =
        std::string(TILVANO_FUZZ_CORPUS) + "/document/regress_replay_stop_redoes_back_to_back";
    testing_support::AssertionRecorder rec;
    ASSERT_TRUE(readTessellationFile(path.c_str(), current_tile, main_tool_stack, undo_order, nullptr));
    ASSERT_EQ(current_tile->getEditUndoCount(), 2);
    current_tile->updateTile();
    const CTileGeometry shown = current_tile->m_masterTile;
    processCommand(513);
    EXPECT_TRUE(undo_order.isReplaying());
    EXPECT_EQ(current_tile->getEditUndoCount(), 0);
    processCommand(513);
    EXPECT_FALSE(undo_order.isReplaying());
    current_tile->updateTile();
    for (const auto& f : rec.failures())
        ADD_FAILURE() << "\"" << f.expression << "\" in " << f.source << " line " << f.line;
    EXPECT_EQ(current_tile->getEditUndoCount(), 2);
    EXPECT_EQ(std::memcmp(&shown.edges, &current_tile->m_masterTile.edges, sizeof shown.edges), 0);
}
