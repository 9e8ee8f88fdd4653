// The ways a design once failed to open again as it was saved, each shown
// by a small file of the kept corpus (tests/fuzz/corpus/<reader>/): values
// written too short to read back, a picture's extent and zoom, a text's
// carriage return, a replay that rewrote the history, vertices that crept
// from save to save, and undo orders that do not fit the histories.
#include <gtest/gtest.h>

#include <cctype>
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
#include "support/DesignFileLayout.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"
#include "tools/ClosedShapeTools.h"
#include "tools/FigureTools.h"
#include "tools/FillPathTools.h"
#include "tools/ShapeTools.h"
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
    // imported picture does), every change step has its change and every
    // change its step, and nothing is left to redo but tile tasks.
    const struct {
        std::vector<int> undo, redo;
        int tileUndo, tileRedo, tools, removals;
        bool fits;
    } cases[] = {
        {{1, 2, 1}, {}, 2, 0, 1, 0, true},    {{}, {}, 5, 0, 0, 0, false},
        {{1, 1}, {}, 1, 0, 0, 0, false},      {{2, 2}, {}, 0, 0, 1, 0, false},
        {{2}, {}, 0, 0, 3, 0, true},          {{1}, {1}, 1, 1, 0, 0, true},
        {{1}, {1}, 1, 0, 0, 0, false},        {{1}, {2}, 1, 0, 1, 0, false},
        // A change step needs its change, a change its step.
        {{2, 3}, {}, 0, 0, 1, 0, false},      {{2}, {3}, 0, 0, 1, 0, false},
        {{2, 2, 3}, {}, 0, 0, 1, 1, true},    {{2, 2}, {}, 0, 0, 1, 1, false},
        {{2, 3, 1}, {}, 1, 0, 0, 1, true},    {{3, 2, 2}, {}, 0, 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        CUndoStack order;
        for (int k : c.undo) order.pushUndoKind(k);
        for (int k : c.redo) order.appendRedoKinds(k, 1);
        // The tools, the last `removals` of them taken out as changes.
        static const float black[3] = {0, 0, 0};
        CToolStack tools;
        for (int i = 0; i < c.tools + c.removals; i++)
            tools.pushTool(new wireRectTool(0.1f * (float)i, 0.1f, black, 1, false, false));
        for (int i = 0; i < c.removals; i++) ASSERT_TRUE(tools.removeToolAt(tools.getToolCount() - 1));
        std::string why;
        EXPECT_EQ(order.fitsHistories(c.tileUndo, c.tileRedo, tools, why), c.fits)
            << c.undo.size() << " steps, " << c.redo.size() << " redos: " << why;
        EXPECT_EQ(why.empty(), c.fits);
    }
}

// A session of the drawing and the tile in letters: 'T' a tile step, 'P' a
// rectangle drawn, 'B' a rectangle with no step (as an imported picture),
// 'H' a laser hot spot drawn (files leave it out), 'F' a fill path made
// (files write it, readers pass it over), and with the place of a tool
// after them 'M' a move, 'R' a removal, 'S' a restacking up.
struct DrawingSession {
    CUndoStack order;
    CToolStack tools;
    explicit DrawingSession(const std::string& steps) {
        static const float black[3] = {0, 0, 0};
        for (size_t i = 0; i < steps.size(); i++) {
            const char op = steps[i];
            const int place = i + 1 < steps.size() && std::isdigit((unsigned char)steps[i + 1]) ? steps[++i] - '0' : -1;
            const float x = 0.1f * (float)tools.getToolCount();
            switch (op) {
                case 'T': order.pushUndoKind(CUndoStack::kTileStep); break;
                case 'P':
                case 'B': {
                    auto* r = new wireRectTool(x, 0.2f, black, 1, false, false);
                    r->setP2(x + 0.05f, 0.3f);
                    tools.pushTool(r);
                    if (op == 'P') order.pushUndoKind(CUndoStack::kPaintStep);
                    break;
                }
                case 'H':
                    tools.pushTool(new laserHotSpotTool(x, 0.2f, black, 1, false, false));
                    order.pushUndoKind(CUndoStack::kPaintStep);
                    break;
                case 'F': {
                    auto* path = new fillPathTool(x, 0.2f, black, 1, false, false);
                    const TilePoint points[3] = {{x, 0.2f}, {x + 0.02f, 0.25f}, {x + 0.04f, 0.22f}};
                    path->setPoints(3, false, points, 0);
                    tools.pushTool(path);
                    order.pushUndoKind(CUndoStack::kPaintStep);
                    break;
                }
                case 'M':
                    tools.beginToolChange(place);
                    tools.getTool(place)->translate(0.01f, 0.02f);
                    if (tools.endToolChange()) order.pushUndoKind(CUndoStack::kToolChangeStep);
                    break;
                case 'R':
                    tools.setSelectedIndex(place);
                    order.removeSelectedTool(tools);
                    break;
                case 'S':
                    tools.setSelectedIndex(place);
                    order.restackSelectedTool(tools, true);
                    break;
                default: break;
            }
        }
    }
};

TEST_F(RoundTripFaults, TheOrderIsWrittenAsItFitsWhatIsWritten) {
    // Tasks a full edit stack let go of, tools the file leaves out or a
    // reader passes over, changes of them, and steps whose histories are
    // gone: the file's order holds one step per task it writes, the order
    // a reader makes of it holds each of its steps that undoes to a picture
    // the session showed, and a file holds no change of the drawing (its
    // history begins above the latest).
    const struct {
        const char* session;
        int tileTasks;
        std::vector<int> written;  // the order as the file holds it
        std::vector<int> read;     // the order a reader makes of it
        int tasksLeftOut;
    } cases[] = {
        {"TPTPT", 3, {1, 2, 1, 2, 1}, {1, 2, 1, 2, 1}, 0},
        // The oldest tile step's task is gone: the steps below it go too.
        {"TTPT", 2, {1, 2, 1}, {1, 2, 1}, 0},
        {"PTTPT", 2, {1, 2, 1}, {1, 2, 1}, 0},
        // Tasks the order never reached stay out of the file.
        {"PT", 3, {2, 1}, {2, 1}, 2},
        // A hot spot's drawing leaves the file with it; tools below the
        // first step stay without one.
        {"PTHP", 1, {2, 1, 2}, {2, 1, 2}, 0},
        {"BBTP", 1, {1, 2}, {1, 2}, 0},
        // Moves, removals and restackings of tools a file gives back: the
        // history begins above the latest, the tile tasks below it left
        // out of the tile's history.
        {"TPM0PM1", 1, {}, {}, 1},
        {"PTPR0P", 1, {2}, {2}, 1},
        {"PPS0T", 1, {1}, {1}, 0},
        {"PHPM2", 0, {}, {}, 0},
        {"TPTM0TP", 3, {1, 2}, {1, 2}, 2},
        // Changes of a hot spot alone change no picture a file can show.
        {"PHTM1R1", 1, {2, 1}, {2, 1}, 0},
        {"PHS0", 0, {2}, {2}, 0},
        // A change step whose change the tools no longer hold cannot be
        // undone: it and the steps below it stay out.
        {"PPM0P", 0, {2}, {2}, 0},
        // A fill path's record is written, and its step where the reader
        // drops it again; a change of it alone hides nothing.
        {"PFP", 0, {2, 2, 2}, {2, 2}, 0},
        {"FPT", 1, {2, 2, 1}, {2, 1}, 0},
        {"PFS0T", 1, {2, 2, 1}, {2, 1}, 0},
        {"PPFS1", 0, {2, 2, 2}, {2, 2}, 0},
        {"PFM0P", 0, {2}, {2}, 0},
        {"PM0FP", 0, {2, 2}, {2}, 0},
        // A fill path restacked under a tool drawn before the history's
        // start: its step would stand for that tool, and is left out.
        {"PM0FS0P", 0, {2}, {2}, 0},
        {"TPM0FS0PTF", 2, {2, 2, 1}, {2, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.session);
        DrawingSession d(c.session);
        if (std::string(c.session) == "PPM0P") d.tools.clearToolChanges();
        const HistoryInFile h = d.order.historyForFile(c.tileTasks, d.tools);
        std::vector<int> got;
        for (int i = 0; i < h.order.getTop(); i++) got.push_back(h.order.kindAt(i));
        EXPECT_EQ(got, c.written);
        EXPECT_EQ(h.order.getRedoTop(), h.order.getTop());
        EXPECT_EQ(h.tileTasksLeftOut, c.tasksLeftOut);

        // The whole design written beside a tile with that many tasks, and
        // read back as the open command reads it.
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
        ASSERT_TRUE(tile);
        tile->updateTile();
        for (int t = 0; t < c.tileTasks; t++) ASSERT_TRUE(tile->scaleTileStep(0.98f));
        ASSERT_EQ(tile->getEditUndoCount(), c.tileTasks);
        CTransformColorMaps colours;
        const std::string text = written([&](FILE* f) {
            writeTessellationStream(f, *tile, d.tools, d.order, colours, nullptr);
        });
        EXPECT_EQ(testing_support::designLayoutFault(text), "");
        TessellationDocument doc;
        std::string why;
        ASSERT_TRUE(readTessellationDocument(inFile("history.txt", text).c_str(), doc, false, colorVariants, &why))
            << why;
        got.clear();
        for (int i = 0; i < doc.undoOrder.getTop(); i++) got.push_back(doc.undoOrder.kindAt(i));
        EXPECT_EQ(got, c.read);
        EXPECT_EQ(doc.tile->getEditUndoCount(), c.tileTasks - c.tasksLeftOut);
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
