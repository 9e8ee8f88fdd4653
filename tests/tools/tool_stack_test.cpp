#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TileFixtures.h"
#include "tools/CGroupTool.h"
#include "tools/CToolStack.h"
#include "tools/FigureTools.h"
#include "tools/InteriorTracePoly.h"
#include "tools/PencilTools.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"
#include "tools/bitmapTool.h"

using tool_tests::BoxTool;
using tool_tests::patternPixels;
using tool_tests::expectCleanFailureOrStableRead;
using tool_tests::readFromString;
using tool_tests::readSection;
using tool_tests::sectionOf;
using tool_tests::writeToString;

namespace {

const float kWhite[3] = {1, 1, 1};

bitmapTool* picture(int w, int h, float x = 0.1f, float y = 0.9f, unsigned seed = 1) {
    const std::vector<uint8_t> p = patternPixels(w, h, seed);
    return new bitmapTool(x, y, kWhite, w, h, p.data());
}

// A group holding a picture and a group nested `depth` - 1 deeper.
CGroupTool* nestedGroup(int depth) {
    CGroupTool* g = new CGroupTool();
    g->addMember(picture(2, 3, 0.2f, 0.3f, depth), 0);
    if (depth > 1) g->addMember(nestedGroup(depth - 1), 1);
    return g;
}

// A stack of nested groups and pictures of 1 x 1, 300 x 200 and (when big)
// 1024 x 1024 pixels.
void fillSample(CToolStack& s, bool big) {
    s.pushTool(picture(1, 1));
    s.pushTool(nestedGroup(3));
    s.pushTool(picture(300, 200, 0.3f, 0.7f, 7));
    if (big) s.pushTool(picture(1024, 1024, 0, 1, 9));
}

}  // namespace

TEST(ToolStackFile, WriteReadWriteIsByteIdentical) {
    CToolStack s;
    fillSample(s, true);
    const std::string first = sectionOf(s);
    CToolStack t;
    ASSERT_TRUE(readSection(t, first)) << t.lastReadError();
    EXPECT_EQ(t.getToolCount(), 4);
    EXPECT_EQ(sectionOf(t), first);
    // The pictures come back pixel for pixel.
    auto* big = static_cast<bitmapTool*>(t.getTool(3));
    ASSERT_EQ(big->getType(), kBitmapToolType);
    EXPECT_EQ(big->getPixelWidth(), 1024);
    const std::vector<uint8_t> want = patternPixels(1024, 1024, 9);
    EXPECT_EQ(0, std::memcmp(big->getPixels(), want.data(), want.size()));
    // Pictures read from a file are not in edit mode.
    EXPECT_FALSE(big->isSelected());
}

TEST(ToolStackFile, CountsFromNoneToAFullStackRead) {
    for (int n : {0, 1, 499, CToolStack::kMaxTools}) {
        CToolStack s;
        for (int i = 0; i < n; i++) s.pushTool(picture(1, 1));
        ASSERT_EQ(s.getToolCount(), n);
        const std::string text = sectionOf(s);
        CToolStack t;
        t.pushTool(picture(2, 2));
        ASSERT_TRUE(readSection(t, text)) << n << ": " << t.lastReadError();
        EXPECT_EQ(t.getToolCount(), n);
        EXPECT_EQ(t.getUndoPosition(), (float)n);
    }
}

TEST(ToolStackFile, DamagedSectionsFailAndLeaveTheStackAsItWas) {
    CToolStack sample;
    fillSample(sample, false);
    const std::string good = sectionOf(sample);
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // part of lastReadError()
    };
    std::string deep = "1\n";
    {
        std::unique_ptr<CGroupTool> g(nestedGroup(CGroupTool::kMaxNesting + 1));
        deep += writeToString([&](FILE* f) { g->writeTool(f); });
    }
    std::string tooManyMembers;
    {
        CGroupTool g;
        tooManyMembers = writeToString([&](FILE* f) { g.writeTool(f); });
        tooManyMembers.replace(tooManyMembers.rfind("0\n"), 2, "101\n");
        tooManyMembers = "1\n" + tooManyMembers;
    }
    std::string corrupt = good;
    {
        // A digit inside the first picture's stream (after its length line).
        const size_t at = corrupt.find('\n', corrupt.find("1 1\n") + 4 * 20 + 4);
        size_t d = corrupt.find_first_of("0123456789ABCDEF", corrupt.find('\n', at + 1) + 3);
        corrupt[d] = corrupt[d] == 'A' ? 'B' : 'A';
    }
    std::string hugeLength = good;
    {
        const size_t sizeLine = hugeLength.find("1 1\n");
        const size_t lengthLine = hugeLength.find('\n', hugeLength.find('\n', sizeLine + 4 + 4 * 18)) + 1;
        const size_t lengthEnd = hugeLength.find('\n', lengthLine);
        hugeLength.replace(lengthLine, lengthEnd - lengthLine, "999999999");
    }
    std::string loneReturn = good;
    loneReturn.replace(loneReturn.find("1 1\n"), 4, "1 1\rX");
    std::string badSize = good;
    badSize.replace(badSize.find("1 1\n"), 4, "1 100000\n");
    std::string negSize = good;
    negSize.replace(negSize.find("1 1\n"), 4, "-1 1\n");
    const Case cases[] = {
        {"count 501", "501\n" + good.substr(2), "501"},
        {"negative count", "-1\n", "-1"},
        {"no count", "", "missing"},
        {"unknown id", "2\n7\n" + good.substr(2), "type 7"},
        {"unknown id after a good one", "2\n" + good.substr(2, good.find("\n26\n") - 1) + "\n23\n",
         "type 23"},
        {"deep nesting", deep, "nested"},
        {"member count over 100", tooManyMembers, "member count"},
        {"corrupt stream", corrupt, "decompress"},
        {"stream longer than any picture", hugeLength, "stream length"},
        {"lone carriage return", loneReturn, "line end"},
        {"side over the cap", badSize, "size"},
        {"negative side", negSize, "size"},
    };
    for (const Case& c : cases) {
        CToolStack t;
        fillSample(t, false);
        t.undoTool(true);
        EXPECT_FALSE(readSection(t, c.text)) << c.name;
        EXPECT_NE(std::string(t.lastReadError()).find(c.reason), std::string::npos)
            << c.name << ": " << t.lastReadError();
        // As it was: two live tools, one in the redo tail.
        EXPECT_EQ(t.getToolCount(), 2) << c.name;
        EXPECT_EQ(t.getTotalCount(), 3) << c.name;
        EXPECT_EQ(sectionOf(t), writeToString([&](FILE* f) {
                      CToolStack u;
                      fillSample(u, false);
                      u.undoTool(true);
                      u.writeToolStack(f);
                  }))
            << c.name;
    }
}

TEST(ToolStackFile, EveryTruncationAndRandomEditFailsCleanlyOrReadsTheSame) {
    CToolStack sample;
    sample.pushTool(picture(3, 2));
    sample.pushTool(nestedGroup(2));
    const std::string good = sectionOf(sample);
    auto check = [&](const std::string& text, const std::string& what) {
        expectCleanFailureOrStableRead(text, [] { return (CDrawTool*)picture(1, 1, 0.5f, 0.5f); }, what);
    };
    // Every truncation short of the trailing line ends fails.
    const size_t lastDigit = good.find_last_not_of("\n ");
    for (size_t cut = 0; cut < lastDigit; cut++) {
        CToolStack t;
        EXPECT_FALSE(readSection(t, good.substr(0, cut))) << "cut at " << cut;
        check(good.substr(0, cut), "cut at " + std::to_string(cut));
    }
    std::mt19937 rng(12345);
    for (int k = 0; k < 400; k++) {
        std::string text = good;
        const size_t at = rng() % text.size();
        const char bytes[] = "0123456789ABCDEF-. \n\r\x01\xff";
        text[at] = bytes[rng() % (sizeof bytes - 1)];
        check(text, "edit " + std::to_string(k) + " at " + std::to_string(at));
    }
}

// ---- content and edit operations ----------------------------------------------------------

TEST(ToolStack, UndoRedoAnimatesOnlyTheLastChange) {
    CToolStack s;
    EXPECT_FALSE(s.undoTool(false));
    EXPECT_FALSE(s.redoTool(false));
    for (int i = 0; i < 3; i++) s.pushTool(new BoxTool(0.1f * i, 0.1f, 0.1f * i + 0.05f, 0.2f));
    s.setSelectedIndex(2);
    EXPECT_TRUE(s.undoTool(false));
    EXPECT_EQ(s.getSelectedIndex(), -1);
    EXPECT_TRUE(s.undoTool(false));
    // Only the second removal animates: the position was set from the count.
    EXPECT_FLOAT_EQ(s.getUndoPosition(), 2.0f);
    EXPECT_EQ(s.getToolCount(), 1);
    EXPECT_EQ(s.getRedoCount(), 2);
    EXPECT_TRUE(s.isUndoAnimating());
    int steps = 0;
    while (s.stepUndoAnimation()) steps++;
    EXPECT_EQ(steps, 20);  // one tool at 0.05 per step
    EXPECT_FALSE(s.isUndoAnimating());
    EXPECT_TRUE(s.redoTool(true));
    EXPECT_FALSE(s.isUndoAnimating());
    // A push drops the redo tail.
    s.pushTool(new BoxTool(0, 0, 0.1f, 0.1f));
    EXPECT_EQ(s.getRedoCount(), 0);
    EXPECT_EQ(s.getToolCount(), 3);
    // The selection of a tool undone below it reads -1.
    s.setSelectedIndex(2);
    s.undoTool(true);
    s.setSelectedIndex(2);
    EXPECT_EQ(s.getSelectedIndex(), -1);
    s.setSelectedIndex(-7);
    EXPECT_EQ(s.getSelectedIndex(), -1);
}

TEST(ToolStack, PressOnThreeToolsEditsAllAndSelectsTheTopmost) {
    view_cm_scale = 0.01f;
    CToolStack s;
    for (int i = 0; i < 3; i++) {
        BoxTool* t = new BoxTool(0.1f, 0.5f, 0.5f, 0.1f);
        t->deselect();
        s.pushTool(t);
    }
    s.pushTool(new BoxTool(0.7f, 0.9f, 0.8f, 0.8f));
    s.getTool(3)->deselect();
    EXPECT_TRUE(s.toolStackMouseDown(0.3f, 0.3f, true, false, false));
    EXPECT_EQ(s.getSelectedIndex(), 2);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(s.getTool(i)->isSelected()) << i;
    EXPECT_FALSE(s.getTool(3)->isSelected());
    // The press started a move of the selected tool.
    EXPECT_TRUE(s.toolStackMouseDrag(0.35f, 0.3f, false, false));
    EXPECT_NEAR(s.getTool(2)->getX1(), 0.15f, 1e-6);
    EXPECT_NEAR(s.getTool(1)->getX1(), 0.1f, 1e-6);
    EXPECT_FALSE(s.toolStackMouseDown(0.35f, 0.3f, false, false, false));
    // Up and down within the live tools.
    EXPECT_FALSE(s.moveSelectedToolDown() && s.moveSelectedToolDown() && s.moveSelectedToolDown());
    EXPECT_EQ(s.getSelectedIndex(), 0);
}

TEST(ToolStack, GroupingKeepsStackOrderAndUngroupingGivesItBack) {
    CToolStack s;
    BoxTool* tools[3] = {new BoxTool(0.1f, 0.2f, 0.2f, 0.1f), new BoxTool(0.5f, 0.9f, 0.6f, 0.6f),
                         new BoxTool(0.0f, 0.4f, 0.3f, 0.3f)};
    for (BoxTool* t : tools) s.pushTool(t);
    ASSERT_TRUE(s.groupAllTools());
    ASSERT_EQ(s.getToolCount(), 1);
    ASSERT_EQ(s.getTotalCount(), 1);
    auto* g = static_cast<CGroupTool*>(s.getTool(0));
    ASSERT_EQ(g->getType(), kGroupToolType);
    ASSERT_EQ(g->getMemberCount(), 3);
    for (int i = 0; i < 3; i++) EXPECT_EQ(g->getMember(i), tools[i]);
    // The group's box encloses the three boxes.
    EXPECT_FLOAT_EQ(g->getLeft(), 0.0f);
    EXPECT_FLOAT_EQ(g->getTop(), 0.9f);
    EXPECT_FLOAT_EQ(g->getWidth(), 0.6f);
    EXPECT_FLOAT_EQ(g->getHeight(), 0.8f);
    // A press on any member selects the group.
    g->deselect();
    EXPECT_TRUE(s.selectToolAt(0.55f, 0.7f, false));
    EXPECT_EQ(s.getSelectedIndex(), 0);
    // Moving the group moves every member.
    g->translate(0.1f, 0);
    EXPECT_FLOAT_EQ(tools[1]->getX1(), 0.6f);
    ASSERT_TRUE(s.ungroupLastTool());
    ASSERT_EQ(s.getToolCount(), 3);
    for (int i = 0; i < 3; i++) EXPECT_EQ(s.getTool(i), tools[i]);
    EXPECT_FALSE(s.ungroupLastTool());
}

TEST(ToolStack, GroupLimits) {
    // More live tools than a group holds: refused, nothing changes.
    CToolStack s;
    for (int i = 0; i < CGroupTool::kMaxMembers + 1; i++) s.pushTool(new BoxTool(0, 0, 0.1f, 0.1f));
    EXPECT_FALSE(s.groupAllTools());
    EXPECT_EQ(s.getToolCount(), CGroupTool::kMaxMembers + 1);
    // Nesting deeper than the bound: refused.
    CToolStack n;
    n.pushTool(nestedGroup(CGroupTool::kMaxNesting));
    EXPECT_FALSE(n.groupAllTools());
    CToolStack ok;
    ok.pushTool(nestedGroup(CGroupTool::kMaxNesting - 1));
    EXPECT_TRUE(ok.groupAllTools());
    // The same tool twice is one member; a full group takes no more.
    CGroupTool g;
    BoxTool* t = new BoxTool(0, 0, 1, 1);
    EXPECT_TRUE(g.addMember(t, 0));
    EXPECT_TRUE(g.addMember(t, 5));
    EXPECT_EQ(g.getMemberCount(), 1);
    for (int i = 1; i < CGroupTool::kMaxMembers; i++) g.addMember(new BoxTool(0, 0, 1, 1), i);
    std::unique_ptr<BoxTool> extra(new BoxTool(0, 0, 1, 1));
    EXPECT_FALSE(g.addMember(extra.get(), 200));
    EXPECT_EQ(g.getMemberCount(), CGroupTool::kMaxMembers);
    // Members are kept in key order.
    CGroupTool k;
    BoxTool* a = new BoxTool(0, 0, 1, 1);
    BoxTool* b = new BoxTool(0, 0, 1, 1);
    BoxTool* c = new BoxTool(0, 0, 1, 1);
    k.addMember(a, 5);
    k.addMember(b, 9);
    k.addMember(c, 7);
    EXPECT_EQ(k.getMember(1), c);
    EXPECT_EQ(k.removeMember(c), 7);
    EXPECT_EQ(k.removeMember(c), -1);
    delete c;
    EXPECT_EQ(k.removeFirstMember(), a);
    delete a;
}

TEST(ToolStack, ReplayUnderTheTestClock) {
    CToolStack s;
    s.startToolReplay(true, true);
    EXPECT_FALSE(s.isReplaying());
    EXPECT_TRUE(s.isReplayDone());
    EXPECT_FALSE(s.stepToolReplay());

    s.pushTool(new BoxTool(0, 0, 0.1f, 0.1f));
    s.pushTool(new BoxTool(0, 0, 0.2f, 0.2f));
    s.startToolReplay(true, true);
    ASSERT_TRUE(s.isReplaying());
    EXPECT_EQ(s.getUndoCount(), 0);
    EXPECT_EQ(s.getRedoCount(), 2);
    int steps = 0;
    for (int tick = 0; tick < 2000 && !s.isReplayDone(); tick++) {
        advanceClock();
        if (s.stepToolReplay()) steps++;
    }
    EXPECT_TRUE(s.isReplayDone());
    EXPECT_FLOAT_EQ(s.getReplayPosition(), 2.0f);
    EXPECT_NEAR(steps, 40, 1);  // 0.05 a step over two tools (float sums may need one more)
    advanceClock(5000);
    EXPECT_FALSE(s.stepToolReplay());  // a play-once replay stays done
    s.stopToolReplay();
    EXPECT_EQ(s.getUndoCount(), 2);
}

// Tools under the replay's floor stand whole: a forward replay starts above
// them, a backward one stops at them, and a stack with nothing above them
// has nothing to replay.
TEST(ToolStack, ReplayFloorKeepsTheBottomToolsWhole) {
    CToolStack s;
    s.pushTool(new BoxTool(0, 0, 0.1f, 0.1f));
    s.setReplayFloor(1);
    s.startToolReplay(true, true);
    EXPECT_FALSE(s.isReplaying());
    EXPECT_TRUE(s.isReplayDone());

    s.pushTool(new BoxTool(0, 0, 0.2f, 0.2f));
    s.pushTool(new BoxTool(0, 0, 0.3f, 0.3f));
    for (bool forward : {true, false}) {
        s.startToolReplay(forward, true);
        ASSERT_TRUE(s.isReplaying()) << forward;
        EXPECT_FLOAT_EQ(s.getReplayPosition(), forward ? 1.0f : 3.0f);
        float lowest = s.getReplayPosition();
        int steps = 0;
        for (int tick = 0; tick < 4000 && !s.isReplayDone(); tick++) {
            advanceClock();
            if (s.stepToolReplay()) steps++;
            lowest = std::min(lowest, s.getReplayPosition());
        }
        EXPECT_TRUE(s.isReplayDone()) << forward;
        EXPECT_FLOAT_EQ(s.getReplayPosition(), forward ? 3.0f : 1.0f);
        EXPECT_GE(lowest, 1.0f) << forward;
        EXPECT_NEAR(steps, 40, 1) << forward;  // the two tools above the floor only
        s.stopToolReplay();
    }
    // Without the floor the replay runs from the bottom again.
    s.setReplayFloor(0);
    s.startToolReplay(true, true);
    EXPECT_FLOAT_EQ(s.getReplayPosition(), 0.0f);
}

TEST(ToolStack, BottomInsertAndRemoveAndPopTop) {
    CToolStack s;
    BoxTool* a = new BoxTool(0, 0, 1, 1);
    BoxTool* b = new BoxTool(0, 0, 1, 1);
    s.pushTool(a);
    s.insertToolAtBottom(b);
    EXPECT_EQ(s.getTool(0), b);
    EXPECT_EQ(s.getTool(1), a);
    std::unique_ptr<CDrawTool> bottom(s.removeBottomTool());
    EXPECT_EQ(bottom.get(), b);
    EXPECT_EQ(s.popTopTool(), a);  // still stored, in the redo tail
    EXPECT_EQ(s.getTotalCount(), 1);
    EXPECT_EQ(s.popTopTool(), nullptr);
    EXPECT_EQ(s.removeBottomTool(), nullptr);
}

TEST(ToolStack, ATakenToolLeavesTheOthersInOrderWithTheRedoTailAndTheSelection) {
    CToolStack s;
    BoxTool* t[4];
    for (BoxTool*& b : t) s.pushTool(b = new BoxTool(0, 0, 1, 1));
    EXPECT_EQ(s.popTopTool(), t[3]);  // the redo tail
    s.setSelectedIndex(2);
    EXPECT_EQ(s.takeToolAt(3), nullptr) << "only live tools";
    EXPECT_EQ(s.takeToolAt(-1), nullptr);
    std::unique_ptr<CDrawTool> taken(s.takeToolAt(1));
    EXPECT_EQ(taken.get(), t[1]);
    ASSERT_EQ(s.getToolCount(), 2);
    EXPECT_EQ(s.getTotalCount(), 3);
    EXPECT_EQ(s.getTool(0), t[0]);
    EXPECT_EQ(s.getTool(1), t[2]);
    EXPECT_EQ(s.getSelectedIndex(), 1) << "the selected tool moved down with the others";
    EXPECT_TRUE(s.redoTool(true));
    EXPECT_EQ(s.getTool(2), t[3]);
    std::unique_ptr<CDrawTool> selected(s.takeToolAt(1));
    EXPECT_EQ(s.getSelectedIndex(), -1);
}

// A removal is a change step: undone, the tool comes back at its place,
// under the tools that were above it and the redo tail; redone, it goes
// again.  The tools removals hold keep their places free: a stack of them
// and live tools takes no more than kMaxTools.
TEST(ToolStack, ARemovalIsAChangeThatGivesTheToolBackAtItsPlace) {
    CToolStack s;
    BoxTool* t[4];
    for (BoxTool*& b : t) s.pushTool(b = new BoxTool(0, 0, 1, 1));
    ASSERT_TRUE(s.undoTool(true));  // t[3] waits in the redo tail
    s.setSelectedIndex(1);
    ASSERT_TRUE(s.removeSelectedTool());
    EXPECT_EQ(s.getSelectedIndex(), -1);
    ASSERT_EQ(s.getToolCount(), 2);
    EXPECT_EQ(s.getTool(1), t[2]);
    EXPECT_EQ(s.getRedoCount(), 0) << "the removal drops what could be redone";
    EXPECT_EQ(s.getChangeUndoCount(), 1);
    EXPECT_EQ(s.changedToolPlaces(), std::vector<int>{1});
    s.pushTool(new BoxTool(0, 0, 1, 1));
    ASSERT_TRUE(s.undoTool(true));
    for (int round = 0; round < 2; round++) {
        ASSERT_TRUE(s.undoToolChange());
        ASSERT_EQ(s.getToolCount(), 3);
        EXPECT_EQ(s.getTool(0), t[0]);
        EXPECT_EQ(s.getTool(1), t[1]);
        EXPECT_EQ(s.getTool(2), t[2]);
        EXPECT_EQ(s.getRedoCount(), 1) << "the redo tail stays above the live tools";
        ASSERT_TRUE(s.redoToolChange());
        ASSERT_EQ(s.getToolCount(), 2);
        EXPECT_EQ(s.getTool(1), t[2]);
        ASSERT_TRUE(s.redoTool(true));
        ASSERT_TRUE(s.undoTool(true));
    }
    EXPECT_FALSE(s.removeToolAt(2)) << "only live tools";
    EXPECT_FALSE(s.removeToolAt(-1));

    CToolStack full;
    for (int i = 0; i < CToolStack::kMaxTools; i++) full.pushTool(new BoxTool(0, 0, 1, 1));
    ASSERT_TRUE(full.isFull());
    ASSERT_TRUE(full.removeToolAt(0));
    EXPECT_TRUE(full.isFull()) << "the removed tool keeps its place";
    full.pushTool(new BoxTool(0, 0, 1, 1));
    EXPECT_EQ(full.getToolCount(), CToolStack::kMaxTools - 1);
    ASSERT_TRUE(full.undoToolChange());
    EXPECT_EQ(full.getToolCount(), CToolStack::kMaxTools);
}

// What a step made of other tools goes and comes with that step: with a
// removal, whose own place it may take, as the tool comes back and is taken
// again, and with a restacking, whose own two places it may share, undone
// before the swap and redone after it.
TEST(ToolStack, ToolsReplacedWithAStepAreExchangedWithThatStep) {
    CToolStack s;
    BoxTool* t[3];
    for (BoxTool*& b : t) s.pushTool(b = new BoxTool(0, 0, 1, 1));
    // A refused replacement is not taken: the caller still owns it.
    BoxTool refused(0, 0, 1, 1);
    EXPECT_FALSE(s.replaceInLastChange(0, &refused)) << "no change yet";
    ASSERT_TRUE(s.removeToolAt(0));
    EXPECT_FALSE(s.replaceInLastChange(2, &refused)) << "no live tool";
    BoxTool* again = new BoxTool(0, 0, 2, 2);
    ASSERT_TRUE(s.replaceInLastChange(0, again)) << "the tool that came down into the removed one's place";
    EXPECT_EQ(s.getTool(0), again);
    for (int round = 0; round < 2; round++) {
        ASSERT_TRUE(s.undoToolChange());
        EXPECT_EQ(s.getTool(0), t[0]);
        EXPECT_EQ(s.getTool(1), t[1]);
        EXPECT_EQ(s.getTool(2), t[2]);
        ASSERT_TRUE(s.redoToolChange());
        EXPECT_EQ(s.getTool(0), again);
        EXPECT_EQ(s.getTool(1), t[2]);
    }

    // The two restacked; the one now at the bottom replaced too.
    s.setSelectedIndex(0);
    ASSERT_TRUE(s.moveSelectedToolUp());
    EXPECT_EQ(s.getTool(0), t[2]);
    BoxTool* restacked = new BoxTool(0, 0, 3, 3);
    ASSERT_TRUE(s.replaceInLastChange(0, restacked));
    for (int round = 0; round < 2; round++) {
        ASSERT_TRUE(s.undoToolChange());
        EXPECT_EQ(s.getTool(0), again);
        EXPECT_EQ(s.getTool(1), t[2]);
        ASSERT_TRUE(s.redoToolChange());
        EXPECT_EQ(s.getTool(0), restacked);
        EXPECT_EQ(s.getTool(1), again);
    }
}

// A change of a tool is noted by a copy the tool makes of itself, so that a
// tool whose record no reader makes again, or makes another kind of (an
// interior trace, the laser hot spot, the flat polyline, a group holding a
// trace), changes in one step like any other: Undo gives back the tool of
// its own kind exactly as it was, Redo as the change left it, and a change
// that leaves the tool as it was is no step.
TEST(ToolStack, EachRecolourAndWideningOfAnyToolIsAStepGivingBackThatTool) {
    const std::unique_ptr<CTileGeometry> square =
        testing_support::tileFromPolygon({{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}});
    const float black[3] = {0, 0, 0}, blue[3] = {0, 0, 1};
    CTileGeometry* outline = square.get();
    auto trace = [&] {
        return static_cast<CDrawTool*>(new InteriorTracePoly(0, 0, black, 1, false, false, -0.01f, outline));
    };
    auto wireRect = [&] {
        CDrawTool* t = createToolByType(kWireRectToolType, 0.1f, 0.1f, black, 1, false, false);
        t->setP2(0.3f, 0.3f);
        return t;
    };
    const struct {
        const char* what;
        std::function<CDrawTool*()> make;
        bool inGroup;  // the colour and width shown are the group's first member's
    } cases[] = {
        {"wire rectangle", wireRect, false},
        {"interior trace", trace, false},
        {"flat polyline",
         [&] {
             CDrawTool* t = new flatPolytool(0.1f, 0.1f, black, 1, false, false);
             t->dragTo(0.3f, 0.2f);
             return t;
         },
         false},
        {"laser hot spot",
         [&] {
             auto* spot = new laserHotSpotTool(0.5f, 0.5f, black, 1, false, false);
             spot->setRadius(0.02f);
             return static_cast<CDrawTool*>(spot);
         },
         false},
        {"group holding a trace",
         [&] {
             auto* g = new CGroupTool();
             g->addMember(trace(), 0);
             g->addMember(wireRect(), 1);
             return static_cast<CDrawTool*>(g);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CToolStack s;
        s.pushTool(c.make());
        auto shown = [&] {
            CDrawTool* t = s.getTool(0);
            return c.inGroup ? static_cast<CGroupTool*>(t)->getMember(0) : t;
        };
        // The tool's kind and record, its members' kinds, and the trace's offset.
        auto state = [&] {
            CDrawTool* t = s.getTool(0);
            std::string out = typeid(*t).name();
            out += "|" + writeToString([t](FILE* f) { t->writeTool(f); });
            if (c.inGroup)
                for (int i = 0; i < static_cast<CGroupTool*>(t)->getMemberCount(); i++)
                    out += std::string("|") + typeid(*static_cast<CGroupTool*>(t)->getMember(i)).name();
            if (auto* tr = dynamic_cast<InteriorTracePoly*>(shown()))
                out += "|" + std::to_string(tr->getOffset());
            return out;
        };
        std::vector<std::string> states{state()};
        s.beginToolChange(0);
        shown()->setColor(black);
        shown()->setLineWidth(1);
        EXPECT_FALSE(s.endToolChange()) << "a change that leaves the tool as it was";
        s.beginToolChange(0);
        shown()->setColor(blue);
        ASSERT_TRUE(s.endToolChange()) << "the recolour";
        states.push_back(state());
        s.beginToolChange(0);
        shown()->setLineWidth(4);
        ASSERT_TRUE(s.endToolChange()) << "the widening";
        states.push_back(state());
        ASSERT_EQ(s.getChangeUndoCount(), 2);
        ASSERT_NE(states[1], states[0]);
        ASSERT_NE(states[2], states[1]);
        for (int round = 0; round < 2; round++) {
            for (int i = 2; i > 0; i--) {
                ASSERT_TRUE(s.undoToolChange());
                EXPECT_EQ(state(), states[(size_t)i - 1]) << "undo to step " << i - 1;
            }
            for (int i = 1; i < 3; i++) {
                ASSERT_TRUE(s.redoToolChange());
                EXPECT_EQ(state(), states[(size_t)i]) << "redo to step " << i;
            }
        }
    }
}

// A move or scale of the art takes its history along: after transformTools,
// each Undo and Redo gives back the tool it gave back before, mapped the
// same way (an undone tool, the state a move gives back, a removed tool).
TEST(ToolStack, TheUndoneToolsAndTheChangesFollowAMoveOfTheArt) {
    auto rect = [](float x0, float y0, float x1, float y1) {
        CDrawTool* t = createToolByType(kWireRectToolType, x0, y0, kWhite, 1, false, false);
        t->setP2(x1, y1);
        return t;
    };
    // The same history in two stacks: three tools, the first moved, the
    // second removed; then the removal and the third tool undone.
    auto build = [&](CToolStack& s) {
        s.pushTool(rect(0.1f, 0.1f, 0.3f, 0.2f));
        s.pushTool(rect(0.4f, 0.4f, 0.6f, 0.5f));
        s.pushTool(rect(0.7f, 0.1f, 0.9f, 0.3f));
        s.beginToolChange(0);
        s.getTool(0)->setP2(0.35f, 0.25f);
        ASSERT_TRUE(s.endToolChange());
        ASSERT_TRUE(s.removeToolAt(1));
        ASSERT_TRUE(s.undoToolChange());
        ASSERT_TRUE(s.undoTool(true));
    };
    CToolStack moved, kept;
    build(moved);
    build(kept);
    Matrix3x3 m;
    makeScale(m, 0.5f);
    m[2] = 0.25f;
    m[5] = 0.125f;
    moved.transformTools(m);
    // The live tools' records, those of `kept` mapped by m.
    auto shown = [&](CToolStack& s, bool map) {
        std::string out;
        for (int i = 0; i < s.getToolCount(); i++) {
            std::unique_ptr<CDrawTool> t(s.getTool(i)->duplicate());
            if (map) t->transform(m);
            out += t->recordText() + "|";
        }
        return out;
    };
    const std::function<bool(CToolStack&)> walk[] = {
        [](CToolStack& s) { return s.redoTool(true); },
        [](CToolStack& s) { return s.redoToolChange(); },
        [](CToolStack& s) { return s.undoToolChange(); },
        [](CToolStack& s) { return s.undoToolChange(); },
        [](CToolStack& s) { return s.undoTool(true); },
    };
    EXPECT_EQ(shown(moved, false), shown(kept, true));
    for (size_t i = 0; i < sizeof walk / sizeof walk[0]; i++) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(walk[i](moved));
        ASSERT_TRUE(walk[i](kept));
        ASSERT_EQ(moved.getToolCount(), kept.getToolCount());
        EXPECT_EQ(shown(moved, false), shown(kept, true));
    }
}
