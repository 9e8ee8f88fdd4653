// The hand drawings: written by the data generator, read back at start-up
// from a data folder of any path length, absent when their files are.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tools/HandDrawings.h"
#include "draw/hershey_test_support.h"
#include "support/TestSupport.h"
#include "tools/CDrawTool.h"
#include "tools/ToolFactory.h"
#include "tools/polyLineTool.h"

using hershey_test::makeTempFolder;
using hershey_test::runProgram;
using testing_support::readWholeFile;

namespace {

// File names are appended to this directly, so any separator between folder and file must already
// stand at its end.
const std::string kBuildData = TILVANO_BUILD_DATA_FOLDER;

class HandDrawings : public ::testing::Test {
protected:
    // The loaded drawings belong to the loader and not to the fixture, so they are dropped here
    // before the next test runs.
    void TearDown() override { unloadHandSprites(); }
};

// A null read fails at the cast just as a tool of another kind does. The ASSERT lines leave this
// helper only, so the calling test runs on with the failure recorded. The point counts are matched
// before the loop, which keeps each index valid in both drawings.
void expectSameDrawing(CDrawTool* read, polyLineTool* made, const char* name) {
    auto* poly = dynamic_cast<polyLineTool*>(read);
    ASSERT_NE(poly, nullptr) << name << ": a polyline";
    ASSERT_EQ(poly->getNumPoints(), made->getNumPoints()) << name;
    for (int i = 0; i < made->getNumPoints(); i++) {
        EXPECT_NEAR(poly->getPoints()[i].h, made->getPoints()[i].h, 1e-6) << name << " " << i;
        EXPECT_NEAR(poly->getPoints()[i].v, made->getPoints()[i].v, 1e-6) << name << " " << i;
        EXPECT_EQ(poly->getCurveFlags()[i], made->getCurveFlags()[i]) << name << " " << i;
    }
    float a[2], b[2];
    poly->getHotPoint(a);
    made->getHotPoint(b);
    EXPECT_NEAR(a[0], b[0], 1e-6) << name;
    EXPECT_NEAR(a[1], b[1], 1e-6) << name;
}

}  // namespace

TEST_F(HandDrawings, TheBuildsFilesReadBackAsTheGeneratorMadeThem) {
    for (int i = 0; i < kHandDrawingCount; i++) {
        const HandDrawing which = (HandDrawing)i;
        const char* name = handDrawingFileName(which);
        std::unique_ptr<polyLineTool> made(makeHandDrawing(which));
        ASSERT_TRUE(made) << name;
        // Two empty drawings would pass the comparison below, so the made one must have a real
        // shape first.
        EXPECT_GE(made->getNumPoints(), 5) << name;
        std::unique_ptr<CDrawTool> read(readToolFile((kBuildData + name).c_str()));
        ASSERT_TRUE(read) << name << ": " << toolReadError();
        EXPECT_EQ(read->getType(), kPolyLineToolType) << name;
        expectSameDrawing(read.get(), made.get(), name);
    }
    // Each left hand is its right hand mirrored.
    std::unique_ptr<polyLineTool> right(makeHandDrawing(kSlidingHand)),
        left(makeHandDrawing(kSlidingHandLeft));
    // The sum is 0.2 because the mirror line stands at h = 0.1: a point at 0.03 has its image at
    // 0.17.
    EXPECT_NEAR(right->getPoints()[0].h + left->getPoints()[0].h, 0.2f, 1e-6);
}

TEST_F(HandDrawings, TheGeneratorWritesTheSameBytesOnEveryRun) {
    const std::string first = makeTempFolder("hands_first"), second = makeTempFolder("hands_second");
    ASSERT_EQ(runProgram({DATA_GENERATOR, "--out", first}).status, 0);
    ASSERT_EQ(runProgram({DATA_GENERATOR, "--out", second}).status, 0);
    for (int i = 0; i < kHandDrawingCount; i++) {
        const char* name = handDrawingFileName((HandDrawing)i);
        const std::string text = readWholeFile(first + name);
        // Without this, two empty files would count as equal.
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_EQ(text, readWholeFile(second + name)) << name;
        // The build's own files must match as well, so a data folder left over from older drawings
        // fails here.
        EXPECT_EQ(text, readWholeFile(kBuildData + name)) << name;
    }
    // A folder that cannot be written and a missing folder argument must both show in the exit
    // status, which a build step can act on.
    EXPECT_NE(runProgram({DATA_GENERATOR, "--out", "/nonexistent/folder/"}).status, 0);
    EXPECT_NE(runProgram({DATA_GENERATOR}).status, 0);
}

TEST_F(HandDrawings, ADeepDataFolderIsReadWhole) {
    // A folder path well beyond 200 characters, holding the drawings.
    std::string relative = "deep";
    std::string folder = makeTempFolder(relative);
    while (folder.size() < 320) {
        // The number is the length of the path so far, 4 for "deep" and 32 in the next round, so
        // every level gets its own name.
        relative += "/a_rather_long_folder_name_" + std::to_string(relative.size());
        folder = makeTempFolder(relative);
    }
    ASSERT_GT(folder.size(), 300u);
    ASSERT_EQ(runProgram({DATA_GENERATOR, "--out", folder}).status, 0);
    loadHandSprites(folder.c_str());
    for (int i = 0; i < kHandDrawingCount; i++) {
        const HandDrawing which = (HandDrawing)i;
        ASSERT_NE(getHandDrawing(which), nullptr) << handDrawingFileName(which);
        std::unique_ptr<polyLineTool> made(makeHandDrawing(which));
        expectSameDrawing(getHandDrawing(which), made.get(), handDrawingFileName(which));
    }
    TilePoint hot;
    getSlidingHandHotPoint(hot);
    float want[2];
    getHandDrawing(kSlidingHand)->getHotPoint(want);
    // Both values come from the same loaded drawing, with no file between them, so they are
    // compared exactly.
    EXPECT_EQ(hot.h, want[0]);
    EXPECT_EQ(hot.v, want[1]);
    getPincherHotPoint(hot);
    getHandDrawing(kRightPincher)->getHotPoint(want);
    EXPECT_EQ(hot.h, want[0]);
    EXPECT_EQ(hot.v, want[1]);
}

TEST_F(HandDrawings, MissingFilesLeaveTheDrawingsAbsent) {
    // Loading real drawings first makes the later nulls prove a replacement and not just an
    // untouched start.
    loadHandSprites(kBuildData.c_str());
    ASSERT_NE(getHandDrawing(kSlidingHand), nullptr);
    // Loading again from a folder without the files replaces them by none.
    const std::string empty = makeTempFolder("no_hands");
    loadHandSprites(empty.c_str());
    for (int i = 0; i < kHandDrawingCount; i++)
        EXPECT_EQ(getHandDrawing((HandDrawing)i), nullptr) << handDrawingFileName((HandDrawing)i);
    // Neither 5 is an expected value, so a call that left its argument alone would fail.
    TilePoint hot{5, 5};
    getSlidingHandHotPoint(hot);
    EXPECT_EQ(hot.h, 0);
    EXPECT_EQ(hot.v, 1);
    hot = TilePoint{5, 5};
    getPincherHotPoint(hot);
    EXPECT_EQ(hot.h, 0);
    EXPECT_EQ(hot.v, 1);
    loadHandSprites(nullptr);
    EXPECT_EQ(getHandDrawing(kSlidingHand), nullptr);
    // The count is one past the last drawing: as an index it gives null, and as a file name the
    // empty string.
    EXPECT_EQ(getHandDrawing(kHandDrawingCount), nullptr);
    EXPECT_STREQ(handDrawingFileName(kHandDrawingCount), "");
}
