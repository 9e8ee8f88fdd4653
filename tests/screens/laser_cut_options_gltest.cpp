// The laser-cut screen's options pane and fill paths: every row, pressed
// where it is drawn, sets its border, export mode, option or fill path and
// the pane ticks the one in force; the pane keeps clear of every widget at
// the smallest window and at the default one and takes the presses that
// land on it.  A fill path goes on the drawing as the key tile's art (the
// solver's tour visiting every lattice point once), the other kind replaces
// it and the same row again removes it; a missing solver says so; an export
// leaves the lattice and the tour beside its file, and a failed write of
// them says so.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/CUndoStack.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/ScreenStepsRecorded.h"
#include "support/GLTestWindow.h"
#include "support/LaserCutScreenFixture.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tools/CToolStack.h"
#include "tools/FillPathTools.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"
#include "tools/polyLineTool.h"
#include "ui/CCheckBox.h"
#include "ui/CLaserToolGrid.h"
#include "ui/CMyDialogPane.h"
#include "ui/COptionsPane.h"
#include "ui/UICommands.h"

using namespace testing_support;
using platform::Answer;
using platform::DialogScript;
using Screen = CMuseumLaserCutScreen;

namespace {

const float kBlack3[3] = {0, 0, 0};

// The pane's commands go to the screen under test, as the manager sends them.
void toScreen(int id, void* screen) { static_cast<Screen*>(screen)->doCommand(id, nullptr); }

struct Rect {
    float x0, y0, x1, y1;
    bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class LaserCutOptions : public LaserCutScreenFixture {
protected:
    void SetUp() override {
        GLTest::SetUp();
        fillPathTool::setSolverProgram(testing_support::solverProgram());
        openScriptedScreen();
        m_previousSink = setUICommandSink(&toScreen, &s(), &m_previousContext);
        s().doCommand(900, nullptr);
        ASSERT_TRUE(pane()->isVisible());
        displayScreen();
    }
    void TearDown() override {
        setUICommandSink(m_previousSink, m_previousContext);
        fillPathTool::setSolverProgram("");
        computeViewForWindow(GLTestWindow::kWidth, GLTestWindow::kHeight);
        LaserCutScreenFixture::TearDown();
    }
    COptionsPane* pane() { return s().getOptionsPane(); }
    static int rowOf(int command) {
        const int* ids = Screen::kOptionIds;
        return (int)(std::find(ids, ids + Screen::kOptionRows, command) - ids);
    }
    // A press and a release in the middle of the row's box, through the screen.
    void pressRow(int command) {
        CMyButton* box = pane()->getButton(rowOf(command));
        ASSERT_NE(box, nullptr) << command;
        float x = 0, y = 0;
        box->getOrigin(&x, &y);
        x += box->getHeight() / 2, y += box->getHeight() / 2;
        s().mouseDown(x, y, 0);
        s().mouseUp(x, y);
        displayScreen();
    }
    bool ticked(int command) {
        auto* box = dynamic_cast<CCheckBox*>(pane()->getButton(rowOf(command)));
        return box && box->isChecked();
    }
    // Exactly `on` (or none, for 0) of the group is ticked.
    void expectOnlyTicked(const std::vector<int>& group, int on) {
        for (int id : group) EXPECT_EQ(ticked(id), id == on) << "row " << id << " with " << on << " in force";
    }
    int fillPathCount() {
        int n = 0;
        for (int i = 0; i < m.getCurrentDrawing()->getToolCount(); i++)
            n += m.getCurrentDrawing()->getTool(i)->getType() == kFillPathToolType;
        return n;
    }
    // The message boxes the script answered.
    static std::vector<platform::DialogRecord> messages() {
        std::vector<platform::DialogRecord> out;
        std::copy_if(DialogScript::log().begin(), DialogScript::log().end(), std::back_inserter(out),
                     [](const platform::DialogRecord& r) { return r.kind == "message"; });
        return out;
    }

    UICommandSink m_previousSink = nullptr;
    void* m_previousContext = nullptr;
};

const std::vector<int> kBorders = {490, 495, 491, 492, 493, 489};
const std::vector<int> kModes = {496, 497, 498, 499};
const std::vector<int> kFillPaths = {486, 487};

}  // namespace

TEST_F(LaserCutOptions, EveryRowIsACheckBoxOfItsOwnCommand) {
    EXPECT_EQ(pane()->getNumItems(), Screen::kOptionRows + 1);
    std::set<int> seen;
    for (int i = 0; i < Screen::kOptionRows; i++) {
        auto* box = dynamic_cast<CCheckBox*>(pane()->getButton(i));
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(box->getCommandId(), Screen::kOptionIds[i]);
        EXPECT_TRUE(seen.insert(Screen::kOptionIds[i]).second) << Screen::kOptionIds[i];
    }
    for (const auto* group : {&kBorders, &kModes, &kFillPaths})
        for (int id : *group) EXPECT_EQ(seen.count(id), 1u) << id;
    // At the start: no border, the attribute sheet, no fill path.
    expectOnlyTicked(kBorders, 0);
    expectOnlyTicked(kModes, 498);
    expectOnlyTicked(kFillPaths, 0);
}

// The rows read as the user is meant to read them; the morph rows name
// the algorithms as the animation screen and the morph editor do.
TEST_F(LaserCutOptions, TheRowsReadAsTheyShould) {
    const struct {
        int row;
        const char* text;
    } rows[] = {{0, "Rectangle Border"}, {3, "Remove Dupl. Edges"}, {4, "Sederberg Morph. Alg."},
                {5, "Linear Morph Alg."}, {10, "Simple / Bordered Sheet"}};
    for (const auto& r : rows) {
        char label[CMyButton::kLabelSize];
        pane()->getButton(r.row)->getLabel(label, sizeof label);
        EXPECT_STREQ(label, r.text) << "row " << r.row;
    }
}

TEST_F(LaserCutOptions, EachBorderRowMakesItsBorderTicksItAndTakesItAwayAgain) {
    for (int id : kBorders) {
        pressRow(id);
        ASSERT_NE(s().getBorderTools(), nullptr) << id;
        EXPECT_EQ(s().getBorderKind(), id);
        expectOnlyTicked(kBorders, id);
        EXPECT_EQ(s().getAttributeTable()->countValue(1), 1) << "the press marked no copy under the pane";
    }
    pressRow(kBorders.back());
    EXPECT_EQ(s().getBorderTools(), nullptr);
    EXPECT_EQ(s().getBorderKind(), 494);
    expectOnlyTicked(kBorders, 0);
}

TEST_F(LaserCutOptions, EachSheetRowSetsItsExportModeAndTicksOnlyIt) {
    for (int id : {496, 497, 499, 498, 497, 497}) {
        pressRow(id);
        EXPECT_EQ(s().getExportMode(), id);
        expectOnlyTicked(kModes, id);
    }
}

TEST_F(LaserCutOptions, TheOptionRowsToggleTheirOptions) {
    const bool whole = s().getCutWholeTilesOnly(), dupl = s().getRemoveDuplicateEdges();
    pressRow(449);
    EXPECT_EQ(s().getCutWholeTilesOnly(), !whole);
    EXPECT_EQ(ticked(449), !whole);
    pressRow(461);
    EXPECT_EQ(s().getRemoveDuplicateEdges(), !dupl);
    EXPECT_EQ(ticked(461), !dupl);
    pressRow(477);
    EXPECT_EQ(s().getMorphAlgorithm(), 1);
    EXPECT_TRUE(ticked(477) && !ticked(476));
    pressRow(476);
    EXPECT_EQ(s().getMorphAlgorithm(), 0);
    EXPECT_TRUE(ticked(476) && !ticked(477));
    // 'M' steps on to the algorithms no row names: neither row is ticked.
    for (int algorithm : {1, 2, 3, 0}) {
        s().keyPressed('M', 0, 0, 0);
        displayScreen();
        ASSERT_EQ(s().getMorphAlgorithm(), algorithm);
        EXPECT_EQ(ticked(476), algorithm == 0) << algorithm;
        EXPECT_EQ(ticked(477), algorithm == 1) << algorithm;
    }
}

TEST_F(LaserCutOptions, APressOnThePaneOverACopyIsThePanesAndLeavesTheCopyAlone) {
    // The pane dragged so that the anchored sheet's box lies on the centre
    // of a copy that is not cut; the tool in hand marks copies tile and art.
    int copy = -1, block = 0, index = 0;
    TilePoint c{0, 0};
    for (int i = 1; i < s().getCopyRecord()->getCount() && copy < 0; i++) {
        s().getCopyRecord()->getBlockAndTile(i, block, index);
        if (s().getAttributeTable()->getAttribute(block, index) == 0) copy = i, c = copyCentre(i);
    }
    ASSERT_GE(copy, 0);
    s().getToolGrid()->setSelection(0, 1);
    CMyButton* box = pane()->getButton(rowOf(497));
    float bx = 0, by = 0;
    box->getOrigin(&bx, &by);
    pane()->m_origin_x += c.h - (bx + box->getHeight() / 2);
    pane()->m_origin_y += c.v - (by + box->getHeight() / 2);
    pane()->layoutPane(0, 0);
    displayScreen();
    pressRow(497);
    EXPECT_EQ(s().getExportMode(), 497);
    EXPECT_EQ(s().getAttributeTable()->getAttribute(block, index), 0) << "the copy under the pane was marked";
    // Off the pane the same press marks the copy.
    s().doCommand(900, nullptr);
    displayScreen();
    s().mouseDown(c.h, c.v, 0);
    s().mouseUp(c.h, c.v);
    EXPECT_EQ(s().getAttributeTable()->getAttribute(block, index), 1);
}

TEST_F(LaserCutOptions, ThePaneKeepsClearOfEveryWidgetAtTheSmallestAndTheDefaultWindow) {
    const int sizes[2][2] = {{min_window_width, min_window_height}, {GLTestWindow::kWidth, GLTestWindow::kHeight}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        computeViewForWindow(size[0], size[1]);
        const float u = view_cm_scale;
        const Rect content{view_left + 1.2f * u, view_top + 1.3f * u, view_right - 1.2f * u, view_bottom - 4.25f * u};
        window().clearToWhite();
        s().display(size[0], size[1], view_left, view_top, view_right, view_bottom, content.x0, content.y0,
                    content.x1, content.y1);
        const COptionsPane* p = pane();
        const Rect pane{p->m_origin_x, p->m_origin_y, p->m_origin_x + p->m_width, p->m_origin_y + p->m_height};
        EXPECT_TRUE(pane.x0 >= content.x0 && pane.x1 <= content.x1 && pane.y0 >= content.y0 && pane.y1 <= content.y1)
            << "the pane lies inside the content";
        for (int i = 0; i < s().getButtonCount(); i++) {
            CMyButton* b = s().getButton(i);
            if (!b->isVisible()) continue;
            float x = 0, y = 0;
            b->getOrigin(&x, &y);
            const Rect r{std::min(x, x + b->getWidth()), std::min(y, y + b->getHeight()),
                         std::max(x, x + b->getWidth()), std::max(y, y + b->getHeight())};
            EXPECT_FALSE(pane.overlaps(r)) << "widget " << i;
        }
        CLaserToolGrid* g = s().getToolGrid();
        ASSERT_NE(g, nullptr);
        float gx = 0, gy = 0;
        g->getOrigin(&gx, &gy);
        EXPECT_FALSE(pane.overlaps({gx, gy, gx + g->getColumns() * g->getCellWidth(), gy + g->getRows() * g->getCellHeight()}))
            << "the tool grid";
        // Every row inside the pane, none over another.
        for (int i = 0; i < Screen::kOptionRows; i++) {
            CMyButton* b = p->getButton(i);
            float x = 0, y = 0;
            b->getOrigin(&x, &y);
            const Rect r{x, y, x + b->getWidth(), y + b->getHeight()};
            EXPECT_TRUE(r.x0 >= pane.x0 && r.x1 <= pane.x1 && r.y0 >= pane.y0 && r.y1 <= pane.y1) << "row " << i;
            for (int j = 0; j < i; j++) {
                float xj = 0, yj = 0;
                p->getButton(j)->getOrigin(&xj, &yj);
                EXPECT_FALSE(r.overlaps({xj, yj, xj + p->getButton(j)->getWidth(), yj + p->getButton(j)->getHeight()}))
                    << "rows " << j << " and " << i;
            }
        }
    }
}

TEST_F(LaserCutOptions, TheSolverFillPathToursEveryLatticePointOnceAndTheOtherKindReplacesIt) {
    const int before = m.getCurrentDrawing()->getToolCount();
    pressRow(486);
    ASSERT_TRUE(messages().empty()) << messages()[0].text;
    auto* tour = dynamic_cast<fillPathTool*>(s().getFillPath());
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), before + 1);
    EXPECT_EQ(m.getCurrentDrawing()->getTool(before), tour) << "on top of the drawing";
    EXPECT_TRUE(m.isDocumentModified());
    expectOnlyTicked(kFillPaths, 486);
    // The lattice: the key tile's points 0.1 in. apart on the material,
    // every one visited once.
    const int n = tour->getNumLatticePoints();
    EXPECT_GT(n, 50);
    ASSERT_NE(tour->getTour(), nullptr);
    std::set<int> seen(tour->getTour(), tour->getTour() + n);
    EXPECT_EQ((int)seen.size(), n);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), n - 1);
    const float* r = s().getMaterialRect();
    const float inchesPerTileUnit = s().getMaterialWidth() / (r[2] - r[0]) * s().getLayoutScale();
    EXPECT_NEAR(s().getFillPathSpacing() * inchesPerTileUnit, 0.1f, 1e-4f);
    for (int i = 0; i < n; i++) {
        const TilePoint p = tour->getLatticePoints()[i];
        EXPECT_TRUE(m.getCurrentTile()->isPointInKeyTile(p.h, p.v)) << i;
    }
    // Scan lines in its place, then none.
    pressRow(487);
    EXPECT_NE(dynamic_cast<fillPathToolScanLines*>(s().getFillPath()), nullptr);
    EXPECT_EQ(fillPathCount(), 1);
    EXPECT_GT(static_cast<polyLineTool*>(s().getFillPath())->getRenderPointCount(), 4);
    expectOnlyTicked(kFillPaths, 487);
    pressRow(487);
    EXPECT_EQ(s().getFillPath(), nullptr);
    EXPECT_EQ(fillPathCount(), 0);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), before);
    expectOnlyTicked(kFillPaths, 0);
}

// A fill path is a paint step of the design's undo order: Ctrl+Z takes it
// back and Ctrl+Y gives it again, in order with the tile's steps, and the
// art edit screen's undo then reaches the line drawn before it (the path
// shifts no step onto another tool).
TEST_F(LaserCutOptions, AFillPathIsAStepThatUndoAndRedoTakeInOrder) {
    CToolStack* drawing = m.getCurrentDrawing();
    const int before = drawing->getToolCount();
    polyLineTool* line = new polyLineTool(0.4f, 0.5f, kBlack3, 2, false, false);
    line->setP2(0.6f, 0.5f);
    drawing->pushTool(line);
    m.recordStep(CUndoOrder::kPaintStep);
    m.clearDocumentModified();
    pressRow(487);
    ASSERT_NE(s().getFillPath(), nullptr);
    EXPECT_TRUE(m.isDocumentModified());
    const CUndoStack& order = m.getUndoOrder();
    ASSERT_EQ(order.getTop(), 2);
    EXPECT_EQ(order.kindAt(1), CUndoOrder::kPaintStep);
    // A tile step on top: the tile grown.
    {
        const ScreenStepsRecorded recorded(m);
        ASSERT_TRUE(m.getCurrentTile()->scaleTileStep(1.02f));
    }
    ASSERT_EQ(order.getTop(), 3);
    // Ctrl+Z and Ctrl+Y as the keyboard gives them.
    const int ctrlZ = 26, ctrlY = 25, ctrl = CMyDialogPane::kControlBit;
    m.managerKeyPressed(ctrlZ, 0, 0, ctrl);
    EXPECT_EQ(m.getCurrentTile()->getEditUndoCount(), 0);
    ASSERT_NE(s().getFillPath(), nullptr) << "the tile's step comes off first";
    m.managerKeyPressed(ctrlZ, 0, 0, ctrl);
    EXPECT_EQ(s().getFillPath(), nullptr);
    EXPECT_EQ(drawing->getToolCount(), before + 1);
    displayScreen();
    expectOnlyTicked(kFillPaths, 0);
    m.managerKeyPressed(ctrlY, 0, 0, ctrl);
    EXPECT_NE(dynamic_cast<fillPathToolScanLines*>(s().getFillPath()), nullptr);
    displayScreen();
    expectOnlyTicked(kFillPaths, 487);
    EXPECT_EQ(order.getTop(), 2);
    // The art edit screen's undo takes the path, then the line.
    m.showArtEditScreen();
    m.doMenuCommand(700, nullptr);
    m.doMenuCommand(700, nullptr);
    EXPECT_EQ(drawing->getToolCount(), before);
    EXPECT_EQ(order.getTop(), 0);
}

TEST_F(LaserCutOptions, AFillPathTakenOffTheDrawingIsNoLongerTheScreens) {
    pressRow(487);
    CToolStack* drawing = m.getCurrentDrawing();
    ASSERT_EQ(fillPathCount(), 1);
    delete drawing->takeToolAt(drawing->getToolCount() - 1);
    displayScreen();
    EXPECT_EQ(s().getFillPath(), nullptr);
    expectOnlyTicked(kFillPaths, 0);
    // A new tile leaves no fill path of the old one on the drawing.
    pressRow(487);
    ASSERT_EQ(fillPathCount(), 1);
    s().tileChanged();
    EXPECT_EQ(fillPathCount(), 0);
}

// A fill path switched for the other kind, or taken away, goes with its
// step alone: the drawing's other steps stay, its changes (kept by place)
// moved to the places without it, and Ctrl+Z still takes each back.
TEST_F(LaserCutOptions, AFillPathSwitchedOrTakenAwayKeepsEveryOtherStep) {
    CToolStack* drawing = m.getCurrentDrawing();
    const CUndoStack& order = m.getUndoOrder();
    auto record = [](CDrawTool* t) { return tool_tests::writeToString([t](FILE* f) { t->writeTool(f); }); };
    auto drawLine = [&](float x) {
        const float black[3] = {0, 0, 0};
        CDrawTool* line = createToolByType(kLineToolType, x, 0.1f, black, 1, false, false);
        line->setP2(x + 0.1f, 0.2f);
        drawing->pushTool(line);
        m.recordStep(CUndoOrder::kPaintStep);
    };
    // A line, the scan line path, a second line above it, that line moved.
    drawLine(0.1f);
    pressRow(487);
    ASSERT_EQ(fillPathCount(), 1);
    drawLine(0.3f);
    const std::string drawn = record(drawing->getTool(2));
    drawing->beginToolChange(2);
    drawing->getTool(2)->translate(0.01f, 0.02f);
    ASSERT_TRUE(drawing->endToolChange());
    m.recordStep(CUndoOrder::kToolChangeStep);
    const std::string moved = record(drawing->getTool(2));
    const int tileSteps = order.countUndoOfKind(CUndoOrder::kTileStep);
    // Switched to the solver's path, then taken away.
    const struct {
        int row, paths;
    } presses[] = {{486, 1}, {486, 0}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.row);
        pressRow(press.row);
        ASSERT_EQ(fillPathCount(), press.paths);
        EXPECT_EQ(order.countUndoOfKind(CUndoOrder::kTileStep), tileSteps);
        EXPECT_EQ(order.countUndoOfKind(CUndoOrder::kPaintStep), 2 + press.paths);
        EXPECT_EQ(order.countUndoOfKind(CUndoOrder::kToolChangeStep), 1);
        EXPECT_EQ(drawing->getChangeUndoCount(), 1);
    }
    // Ctrl+Z: the move, the second line, the first.
    ASSERT_EQ(drawing->getToolCount(), 2);
    s().doCommand(700, nullptr);
    EXPECT_EQ(record(drawing->getTool(1)), drawn);
    s().doCommand(701, nullptr);
    EXPECT_EQ(record(drawing->getTool(1)), moved);
    s().doCommand(700, nullptr);
    s().doCommand(700, nullptr);
    EXPECT_EQ(drawing->getToolCount(), 1);
    s().doCommand(700, nullptr);
    EXPECT_EQ(drawing->getToolCount(), 0);
    EXPECT_EQ(order.countUndoOfKind(CUndoOrder::kPaintStep) + order.countUndoOfKind(CUndoOrder::kToolChangeStep), 0);
}

TEST_F(LaserCutOptions, WithoutTheSolverNoFillPathIsMadeAndAMessageSaysWhy) {
    fillPathTool::setSolverProgram(tempPath("no-such-solver"));
    const int before = m.getCurrentDrawing()->getToolCount();
    pressRow(486);
    EXPECT_EQ(s().getFillPath(), nullptr);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), before);
    expectOnlyTicked(kFillPaths, 0);
    const auto said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].text.find("No fill path was made"), std::string::npos) << said[0].text;
}

TEST_F(LaserCutOptions, AnExportLeavesTheLatticeAndTheTourBesideItsFile) {
    pressRow(486);
    auto* tour = dynamic_cast<fillPathTool*>(s().getFillPath());
    ASSERT_NE(tour, nullptr);
    pressRow(496);
    const std::string sheet = tempPath("filled.svg"), problem = tempPath("filled.tsp"),
                      tourFile = tempPath("filled.tour");
    for (const std::string& f : {sheet, problem, tourFile}) std::remove(f.c_str());
    DialogScript::push(Answer::Ok, sheet);
    ASSERT_TRUE(s().exportLaserFile());
    ASSERT_TRUE(std::filesystem::exists(sheet));
    // The problem file lists the lattice, the tour file tours it once.
    fillPathTool again(0, 0, kBlack3, 1, false, false);
    ASSERT_TRUE(again.setLatticePoints(tour->getLatticePoints(), tour->getNumLatticePoints()));
    const std::string text = readWholeFile(problem);
    EXPECT_NE(text.find("DIMENSION : " + std::to_string(tour->getNumLatticePoints()) + "\n"), std::string::npos);
    ASSERT_TRUE(again.readTSPTour(tourFile.c_str())) << again.lastTourError();
    EXPECT_TRUE(std::equal(again.getTour(), again.getTour() + tour->getNumLatticePoints(), tour->getTour()));
    // The scan lines have no tour: nothing beside the file.
    pressRow(487);
    const std::string scan = tempPath("scanned.svg");
    std::remove(tempPath("scanned.tsp").c_str());
    DialogScript::push(Answer::Ok, scan);
    ASSERT_TRUE(s().exportLaserFile());
    EXPECT_FALSE(std::filesystem::exists(tempPath("scanned.tsp")));
    EXPECT_TRUE(messages().empty());
}

TEST_F(LaserCutOptions, AFillPathFileThatCannotBeWrittenSaysSo) {
    pressRow(486);
    ASSERT_NE(s().getFillPath(), nullptr);
    // A folder where the tour file would go.
    const std::string sheet = tempPath("blocked.svg"), blocked = tempPath("blocked.tour");
    std::filesystem::remove_all(blocked);
    std::filesystem::create_directories(blocked);
    DialogScript::push(Answer::Ok, sheet);
    EXPECT_FALSE(s().exportLaserFile());
    const auto said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].text.find(blocked), std::string::npos) << said[0].text;
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    std::filesystem::remove_all(blocked);
}
