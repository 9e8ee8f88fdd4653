// The ways a design once failed to open again as it was saved, each shown
// by a small file of the kept corpus (tests/fuzz/corpus/<reader>/): values
// written too short to read back, a picture's extent and zoom, a text's
// carriage return, a replay that rewrote the history, vertices that crept
// from save to save, and undo orders that do not fit the histories.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/CUndoStack.h"
#include "app/FileCommands.h"
#include "app/TessellationFile.h"
#include "draw/CTransformColorMaps.h"
#include "fuzz/RoundTrip.h"
#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"
#include "tools/ClosedShapeTools.h"
#include "tools/CToolStack.h"
#include "tools/OvalTools.h"
#include "tools/TextTool.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"

using platform::DialogScript;

namespace {

std::string fixture(const std::string& reader, const std::string& name) {
    std::ifstream in(std::string(TILVANO_FUZZ_CORPUS) + "/" + reader + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const uint8_t* bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

struct Closer {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using Stream = std::unique_ptr<FILE, Closer>;

Stream reading(std::string& text) { return Stream(fmemopen(&text[0], text.size(), "r")); }

template <typename W>
std::string written(W write) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    write(f);
    std::fclose(f);
    std::string s(buffer, size);
    std::free(buffer);
    return s;
}

std::unique_ptr<CDrawTool> readToolText(std::string text) {
    Stream f = reading(text);
    int version = 0;
    if (!f || std::fscanf(f.get(), "%d", &version) != 1) return nullptr;
    return std::unique_ptr<CDrawTool>(readToolRecord(f.get(), version));
}

std::unique_ptr<CHeeschBase> readTileText(std::string text) {
    Stream f = reading(text);
    int version = 0;
    return std::unique_ptr<CHeeschBase>(f ? readTileFile(f.get(), version) : nullptr);
}

std::string tileText(CHeeschBase& tile) {
    return written([&](FILE* f) { tile.writeTile(f, kTileRecordVersion); });
}

std::string inFile(const std::string& name, const std::string& text) {
    const std::string path = testing_support::tempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

class RoundTripFaults : public ::testing::Test {
protected:
    void SetUp() override {
        DialogScript::enable();
        DialogScript::clear();
    }
    std::string lastMessage() const {
        return DialogScript::log().empty() ? std::string() : DialogScript::log().back().text;
    }
};

}  // namespace

TEST_F(RoundTripFaults, APositiveValueBelowSixDecimalsIsWrittenSoThatItReadsBack) {
    // A scalloped oval's shape ratio and a dovetail's fraction of 1e-7
    // were written "0.000000", which the readers refuse.
    const struct {
        const char* fixture;
        float (*value)(CDrawTool&);
    } cases[] = {
        {"regress_scalloped_oval_tiny_ratio",
         [](CDrawTool& t) { return static_cast<OvalSpecialPolyTool&>(t).getShapeRatio(); }},
        {"regress_dovetail_tiny_fraction",
         [](CDrawTool& t) { return static_cast<strokeDoveTailRectTool&>(t).m_dovetailFraction; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::unique_ptr<CDrawTool> tool = readToolText(fixture("tool_file", c.fixture));
        ASSERT_TRUE(tool);
        EXPECT_FLOAT_EQ(c.value(*tool), 1e-7f);
        const std::string once = written([&](FILE* f) {
            std::fprintf(f, "%d\n", kToolRecordVersion);
            tool->writeTool(f);
        });
        EXPECT_NE(once.find("1.00000001e-07"), std::string::npos) << once;
        std::unique_ptr<CDrawTool> back = readToolText(once);
        ASSERT_TRUE(back) << toolReadError();
        EXPECT_EQ(c.value(*back), c.value(*tool));
        const std::string file = fixture("tool_file", c.fixture);
        EXPECT_TRUE(round_trip::toolFile(bytes(file), file.size()).same());
    }
    // Values "%f" keeps are written as before.
    const float black[3] = {0, 0, 0};
    OvalSpecialPolyTool oval(0, 0, black, 1, false, false, 12);
    EXPECT_NE(written([&](FILE* f) { oval.writeTool(f); }).find("\n12\n0.940000\n"), std::string::npos);
}

TEST_F(RoundTripFaults, AHueJustBelowAWholeTurnIsWrittenAsTheZeroItReadsAs) {
    std::string file = fixture("document", "regress_hue_just_below_a_whole_turn");
    const round_trip::Outcome o = round_trip::document(bytes(file), file.size(), false);
    ASSERT_TRUE(o.accepted) << lastMessage();
    EXPECT_TRUE(o.same()) << o.difference();
    EXPECT_EQ(file.find("\n1.000000 0.000000 0.000000 /\n"), std::string::npos);
    EXPECT_NE(file.find("\n0.99999970 0.000000 0.000000 /\n"), std::string::npos);
    EXPECT_EQ(o.first.find("\n1.000000 0.000000 0.000000 /\n"), std::string::npos) << "no hue of 1";
    CTransformColorMaps colours;
    colours.m_hueShift[1][0] = 0.9999997f;
    colours.m_hueShift[1][1] = 0.9999994f;
    const std::string block = written([&](FILE* f) { colours.writeColourMaps(f, 26); });
    EXPECT_NE(block.find("\n0.000000 0.000000 0.000000 /\n0.999999 0.000000 0.000000 /\n"),
              std::string::npos)
        << block;
}

TEST_F(RoundTripFaults, ImportedArtKeepsItsSecondPointAndZoom) {
    // The earlier programs' art is shown at twice its size: its extent and
    // zoom survive a save and an open.
    const std::string path = inFile("zoomed_art.til", fixture("old_tile", "seed_type_3030"));
    TessellationDocument imported;
    ASSERT_TRUE(importVellicorTile(path.c_str(), imported));
    const auto* art = dynamic_cast<const bitmapTool*>(imported.tools->getTool(0));
    ASSERT_NE(art, nullptr);
    ASSERT_EQ(art->getZoom(), 2.0f);
    const std::string saved = written([&](FILE* f) {
        writeTessellationStream(f, *imported.tile, *imported.tools, imported.undoOrder,
                                *imported.colours, nullptr);
    });
    TessellationDocument opened;
    ASSERT_TRUE(readTessellationDocument(inFile("zoomed_art.txt", saved).c_str(), opened, false,
                                         *imported.colours))
        << lastMessage();
    const auto* back = dynamic_cast<const bitmapTool*>(opened.tools->getTool(0));
    ASSERT_NE(back, nullptr);
    // At the file's six decimals: the extent is the doubled one.
    EXPECT_NEAR(back->getX2(), art->getX2(), 1e-6);
    EXPECT_NEAR(back->getY2(), art->getY2(), 1e-6);
    EXPECT_EQ(back->getZoom(), 2.0f);
    const std::string file = fixture("old_tile", "seed_type_3030");
    EXPECT_TRUE(round_trip::importedTile(bytes(file), file.size()).same());
}

TEST_F(RoundTripFaults, ATextEndingInCarriageReturnsWritesAsItReads) {
    const std::string file = fixture("tool_file", "regress_text_ending_in_carriage_return");
    ASSERT_NE(file.find("Tilvano\r\r\n"), std::string::npos);
    std::unique_ptr<CDrawTool> tool = readToolText(file);
    ASSERT_TRUE(tool);
    EXPECT_STREQ(static_cast<TextTool&>(*tool).getText(), "Tilvano");
    const round_trip::Outcome o = round_trip::toolFile(bytes(file), file.size());
    EXPECT_TRUE(o.same()) << o.difference();
    EXPECT_NE(o.first.find("\nTilvano\n"), std::string::npos);
}

TEST_F(RoundTripFaults, AReplayLeavesTheHistoryAsItWasRead) {
    // The edge point drag ends within rounding of where its point is found
    // once the region drag after it is undone: a replay used to write that
    // position over the drag's end.
    std::unique_ptr<CHeeschBase> tile =
        readTileText(fixture("tile_record", "regress_edge_drag_ends_within_rounding"));
    ASSERT_TRUE(tile) << lastMessage();
    tile->updateTile();
    const std::string before = tileText(*tile);
    for (const bool immediate : {true, false}) {
        tile->startEditReplay(immediate);
        for (int i = 0; i < 3 && tile->getEditUndoCount() > 0; i++) {
            tile->undoEditTask(immediate);
            tile->finishUndoAnimation();
            tile->updateTile();
        }
        tile->stopEditReplay();
        tile->updateTile();
        EXPECT_EQ(tileText(*tile), before) << immediate;
    }
}

TEST_F(RoundTripFaults, AnEdgePointDragThatDoesNotEndAtItsPointIsRefused) {
    testing_support::AssertionRecorder rec;
    EXPECT_FALSE(readTileText(fixture("tile_record", "refused_edge_drag_ends_elsewhere")));
    EXPECT_NE(lastMessage().find("edit task 1 (an edge point drag) does not end where its point is"),
              std::string::npos)
        << lastMessage();
    EXPECT_EQ(rec.count(), 0u);
}

TEST_F(RoundTripFaults, VerticesThatBreakTheirRulesSettleAtTheFirstSave) {
    // Vertex 0 of this glide tile lies off its rules: the first save puts it
    // on them, and the rules then leave it where the file has it.
    const std::string file = fixture("tile_record", "regress_vertices_break_rules");
    const round_trip::Outcome o = round_trip::tileRecord(bytes(file), file.size());
    ASSERT_TRUE(o.accepted);
    EXPECT_NE(o.first, file) << "the rules moved the vertex";
    EXPECT_TRUE(o.same()) << o.difference();
    std::unique_ptr<CHeeschBase> tile = readTileText(o.first);
    ASSERT_TRUE(tile);
    const TilePoint read = tile->m_masterTile.edges[0][0];
    for (int i = 0; i < 3; i++) {
        tile->m_bGeometryChanged = 1;
        tile->updateTile();
    }
    EXPECT_EQ(tile->m_masterTile.edges[0][0].h, read.h);
    EXPECT_EQ(tile->m_masterTile.edges[0][0].v, read.v);
}

TEST_F(RoundTripFaults, AnUndoOrderThatDoesNotFitTheHistoriesIsRefused) {
    const std::string path =
        inFile("empty_order.txt", fixture("document", "refused_empty_order_with_five_tile_edits"));
    TessellationDocument doc;
    std::string error;
    EXPECT_FALSE(readTessellationDocument(path.c_str(), doc, false, colorVariants, &error));
    EXPECT_EQ(error, "the undo order holds 0 tile steps, the tile's edit history 5 tasks to undo");
    EXPECT_NE(lastMessage().find(error), std::string::npos);

    // The rule, kind by kind: every tile task has its step, no paint step
    // lacks its tool (tools below the first step came without one, as an
    // imported picture does), and nothing is left to redo but tile tasks.
    const struct {
        std::vector<int> undo, redo;
        int tileUndo, tileRedo, tools;
        bool fits;
    } cases[] = {
        {{1, 2, 1}, {}, 2, 0, 1, true},    {{}, {}, 5, 0, 0, false},
        {{1, 1}, {}, 1, 0, 0, false},      {{2, 2}, {}, 0, 0, 1, false},
        {{2}, {}, 0, 0, 3, true},          {{1}, {1}, 1, 1, 0, true},
        {{1}, {1}, 1, 0, 0, false},        {{1}, {2}, 1, 0, 1, false},
        // A file holds no changes of tools: a change step has nothing to undo.
        {{2, 3}, {}, 0, 0, 1, false},      {{2}, {3}, 0, 0, 1, false},
    };
    for (const auto& c : cases) {
        CUndoStack order;
        for (int k : c.undo) order.pushUndoKind(k);
        for (int k : c.redo) order.appendRedoKinds(k, 1);
        std::string why;
        EXPECT_EQ(order.fitsHistories(c.tileUndo, c.tileRedo, c.tools, why), c.fits)
            << c.undo.size() << " steps, " << c.redo.size() << " redos: " << why;
        EXPECT_EQ(why.empty(), c.fits);
    }
}

TEST_F(RoundTripFaults, TheOrderIsWrittenAsItFitsWhatIsWritten) {
    // Steps of tasks a full edit stack let go of, of tools the file leaves
    // out, and tile tasks the order never heard of: the file's order holds
    // one step per task and at most one per tool, in the order made.
    const struct {
        std::vector<int> kinds;
        int tileTasks;
        std::vector<bool> written;
        std::vector<int> want;
        std::vector<int> changed;  // the lowest tool each held change touched
    } cases[] = {
        {{1, 2, 1, 2, 1}, 3, {true, true}, {1, 2, 1, 2, 1}, {}},
        {{1, 1, 2, 1}, 2, {true}, {1, 2, 1}, {}},
        {{2, 1}, 3, {true}, {1, 1, 2, 1}, {}},
        {{2, 1, 2, 2}, 1, {true, false, true}, {2, 1, 2}, {}},
        {{1, 2}, 1, {true, true, true}, {1, 2}, {}},
        // Changes of tools stay out of the file, which holds the tools as changed.
        {{1, 2, 3, 2, 3}, 1, {true, true}, {1, 2, 2}, {0, 1}},
        // A change of a tool drawn before a paint step: undoing that step
        // read back would show the changed tool beside a picture without
        // the later one, so the paint steps up to it stay out.
        {{1, 2, 3, 2, 3}, 1, {true, true}, {1}, {0, 0}},
        {{2, 2, 3, 1, 2}, 1, {true, true, true}, {1, 2}, {0}},
        // A change of the latest tool leaves every earlier picture as it was.
        {{2, 2, 3, 1, 2}, 1, {true, true, true}, {2, 2, 1, 2}, {1}},
        // A change the tools no longer hold may have touched any tool.
        {{2, 2, 3, 2}, 0, {true, true, true}, {2}, {}},
    };
    for (const auto& c : cases) {
        CUndoStack order;
        for (int k : c.kinds) order.pushUndoKind(k);
        const CUndoStack out = order.orderForFile(c.tileTasks, c.written, c.changed);
        std::vector<int> got;
        for (int i = 0; i < out.getTop(); i++) got.push_back(out.kindAt(i));
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(out.getRedoTop(), out.getTop());
    }
}

TEST_F(RoundTripFaults, AlternatingTileAndPaintStepsKeepTheirOrder) {
    const std::string file = fixture("document", "seed_alternating_steps");
    TessellationDocument doc;
    ASSERT_TRUE(readTessellationDocument(inFile("alternating.txt", file).c_str(), doc, false,
                                         colorVariants))
        << lastMessage();
    std::vector<int> kinds;
    for (int i = 0; i < doc.undoOrder.getTop(); i++) kinds.push_back(doc.undoOrder.kindAt(i));
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 1, 2, 1, 2, 1}));
    const round_trip::Outcome o = round_trip::document(bytes(file), file.size(), false);
    EXPECT_TRUE(o.same()) << o.difference();
    EXPECT_NE(o.first.find("7 7 //top, redo_top\n1\n2\n1\n2\n1\n2\n1\n\n"), std::string::npos);
}
