/*
 * Checks the shared order of undo and redo steps, where each entry is only a small kind number.
 * Entries below getTop() can be undone and those from there up to getRedoTop() can be redone, so a
 * pop moves the boundary down and a redo moves it up. The tests compare both sides of it after
 * pushes, reordering, overflow, saving and refused input.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/CUndoStack.h"
#include "support/TestSupport.h"

namespace {
std::vector<int> undoPart(const CUndoStack& s) {
    std::vector<int> v;
    for (int i = 0; i < s.getTop(); i++) v.push_back(s.kindAt(i));
    return v;
}
// The next step to redo comes first, since it sits right at the boundary.
std::vector<int> redoPart(const CUndoStack& s) {
    std::vector<int> v;
    for (int i = s.getTop(); i < s.getRedoTop(); i++) v.push_back(s.kindAt(i));
    return v;
}
}  // namespace

TEST(UndoStack, NewStepDropsOnlyRedosOfItsKind) {
    CUndoStack s;
    s.pushUndoKind(1);
    s.pushUndoKind(2);
    s.pushUndoKind(1);
    EXPECT_EQ(s.popUndoKind(), 1);
    EXPECT_EQ(s.popUndoKind(), 2);
    // Before this push the order is 1 | 2 1. The redo of kind 1 goes and that of kind 2 stays,
    // giving 1 1 | 2.
    s.pushUndoKind(1);
    EXPECT_EQ(undoPart(s), (std::vector<int>{1, 1}));
    EXPECT_EQ(redoPart(s), (std::vector<int>{2}));
    EXPECT_EQ(s.takeRedoKind(), 2);
    EXPECT_FALSE(s.canRedo());
}

TEST(UndoStack, BringKindsToTopAndFront) {
    CUndoStack s;
    // The arguments are kind, then count: the two calls build 2 1 1.
    s.appendUndoKinds(2, 1);
    s.appendUndoKinds(1, 2);
    EXPECT_TRUE(s.bringUndoKindToTop(2));
    EXPECT_EQ(undoPart(s), (std::vector<int>{1, 1, 2}));

    CUndoStack r;
    r.appendRedoKinds(1, 1);
    r.appendRedoKinds(2, 1);
    EXPECT_TRUE(r.bringRedoKindToFront(2));
    EXPECT_EQ(redoPart(r), (std::vector<int>{2, 1}));
    EXPECT_FALSE(CUndoStack().bringUndoKindToTop(1));
}

TEST(UndoStack, FullStackDropsItsOldestStepAndMisuseAsserts) {
    CUndoStack s;
    for (int i = 0; i < 2005; i++) s.pushUndoKind(1 + (i % 2));
    EXPECT_EQ(s.getTop(), 2000);
    // Steps 0..4 gave way: the order holds steps 5..2004, the latest on top.
    EXPECT_EQ(s.kindAt(0), 1 + (5 % 2));
    EXPECT_EQ(s.kindAt(1999), 1 + (2004 % 2));
    s.pushUndoKind(2);
    s.pushUndoKind(2);
    EXPECT_EQ(s.kindAt(1999), 2);
    EXPECT_EQ(s.kindAt(1998), 2);
    EXPECT_EQ(s.popUndoKind(), 2);
    // With redo entries pending at the full mark, a push still fits.
    while (s.getTop() > 1990) s.popUndoKind();
    // Ten redo entries lie above 1990 here; twenty pushes need their room, so none is left to take
    // below.
    for (int i = 0; i < 20; i++) s.pushUndoKind(1);
    EXPECT_LE(s.getRedoTop(), 2000);
    EXPECT_EQ(s.getTop(), 2000);
    EXPECT_EQ(s.kindAt(1999), 1);
    testing_support::AssertionRecorder rec;
    EXPECT_EQ(s.takeRedoKind(), 0);
    EXPECT_TRUE(rec.sawExpression("redo_top > top"));
    EXPECT_EQ(s.getTop(), 2000);
}

TEST(UndoStack, SavingDropsRedoEntriesAndReadingRestores) {
    CUndoStack s;
    s.pushUndoKind(1);
    s.pushUndoKind(2);
    s.pushUndoKind(2);
    // Leaves 1 | 2 2, so both saved counts must be 1.
    s.popUndoKind();
    s.popUndoKind();
    std::string path = testing_support::tempPath("undo.txt");
    FILE* f = std::fopen(path.c_str(), "w");
    s.writeUndoOrder(f, 26);
    // Closing flushes the buffered text, which the read below depends on.
    std::fclose(f);
    EXPECT_EQ(testing_support::readWholeFile(path), "1 1 //top, redo_top\n1\n\n");
    CUndoStack t;
    f = std::fopen(path.c_str(), "r");
    EXPECT_TRUE(t.readUndoOrder(f, 26));
    std::fclose(f);
    EXPECT_EQ(t.getTop(), 1);
    EXPECT_EQ(t.getRedoTop(), 1);
    std::remove(path.c_str());
}

TEST(UndoStack, CorruptSectionsAreRefused) {
    // In turn: counts above 2000, a negative count, top above redo_top, one kind where two are
    // announced, a kind of 7, and no number.
    const char* bad[] = {"5000 5000\n", "-1 0\n", "3 2\n", "2 2\n1\n", "2 2\n1\n7\n", "x\n"};
    for (const char* text : bad) {
        std::string path = testing_support::tempPath("undo_bad.txt");
        testing_support::writeWholeFile(path, text);
        FILE* f = std::fopen(path.c_str(), "r");
        CUndoStack t;
        // Builds 2 | 1, so a partial read would show on either side.
        t.pushUndoKind(2);
        t.pushUndoKind(1);
        t.popUndoKind();
        EXPECT_FALSE(t.readUndoOrder(f, 26)) << text;
        // The order is left as it was.
        EXPECT_EQ(undoPart(t), (std::vector<int>{2})) << text;
        EXPECT_EQ(redoPart(t), (std::vector<int>{1})) << text;
        std::fclose(f);
        std::remove(path.c_str());
    }
}
