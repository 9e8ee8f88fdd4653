// A failed check names the file and line it stands in, whatever module name
// the check passes: the derivation's checks name heesch_edges.cpp, the
// picture writer's BitmapFiles.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "draw/BitmapFiles.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using testing_support::AssertionRecorder;

TEST(AssertionSource, TheDerivationNamesItsOwnFile) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4040));
    ASSERT_TRUE(tile);
    tile->updateTile();
    AssertionRecorder rec;
    // A quarter-turn edge derives the next edge only; edge 2 is not next.
    tile->deriveC4Edge(tile->m_masterTile, 0, 2);
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.failures()[0].source, "heesch_edges.cpp");
    EXPECT_GT(rec.failures()[0].line, 0);
}

TEST(AssertionSource, ThePictureWriterIsNotTheOldTileReader) {
    BmpInfoHeader h;
    h.biWidth = 3;
    h.biHeight = 2;
    h.biBitCount = 24;
    AssertionRecorder rec;
    EXPECT_EQ(writeBmpFile(testing_support::tempPath("short.bmp").c_str(), h,
                           std::vector<uint8_t>(5)),
              -1);
    ASSERT_GE(rec.count(), 1u);
    EXPECT_EQ(rec.failures()[0].source, "BitmapFiles.cpp");
}

TEST(AssertionSource, TheMessageShowsFileAndLine) {
    const tv::AssertionFailure f{"n < 3", tv::sourceFileName("/any/where/src/tile/heesch_edges.cpp"),
                                 171};
    char text[256];
    tv::formatAssertion(f, text, sizeof text);
    EXPECT_STREQ(text, "Assertion failed: n < 3\nFile: heesch_edges.cpp\nLine: 171");
}
