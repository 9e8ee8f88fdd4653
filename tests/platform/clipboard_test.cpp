// The clipboard calls over the scripted (in-memory) clipboard.
#include <gtest/gtest.h>

#include <string>

#include "platform/Clipboard.h"
#include "platform/ClipboardDib.h"
#include "platform/DialogScript.h"
#include "platform/DibTestBlocks.h"

using platform::DialogScript;
using platform::ScriptedClipboard;

namespace {

// Drives the put, get and availability calls over a clipboard held in memory. Pixels of four bytes
// go through putClipboardBitmap into a DIB block that ScriptedClipboard keeps, and come back
// through getClipboardBitmap; some tests place a block themselves with setDib, as another program
// would. SetUp turns the script on and the real clipboard off before it clears both the script and
// the block. The get helper also returns the printed text, since read failures are told on
// standard output and not in a dialog.
class ScriptedClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogScript::enable();
        DialogScript::setRealClipboard(false);
        DialogScript::clear();
        ScriptedClipboard::clear();
    }
    void TearDown() override { ScriptedClipboard::clear(); }

    // getClipboardBitmap with what it printed.
    bool get(int& w, int& h, std::vector<uint8_t>& pixels, std::string& printed) {
        testing::internal::CaptureStdout();
        // The result is held back until the text has been fetched: a capture left open would make
        // the next CaptureStdout fail.
        const bool ok = getClipboardBitmap(w, h, pixels);
        printed = testing::internal::GetCapturedStdout();
        return ok;
    }
};

}  // namespace

TEST_F(ScriptedClipboardTest, PutThenGetGivesThePictureBack) {
    std::vector<uint8_t> pixels(3 * 2 * 4);
    // Values run from 1 to 70 without wrapping or repeating, so a misplaced byte cannot match by
    // chance.
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = (uint8_t)(3 * i + 1);
    EXPECT_FALSE(isClipboardBitmapAvailable());
    ASSERT_TRUE(putClipboardBitmap(3, 2, pixels.data()));
    EXPECT_TRUE(isClipboardBitmapAvailable());
    // A 3 x 2 picture is a 40-byte header and two 12-byte rows.
    EXPECT_EQ(ScriptedClipboard::dib().size(), 40u + 2 * 12);

    int w = 0, h = 0;
    std::vector<uint8_t> back;
    std::string printed;
    ASSERT_TRUE(get(w, h, back, printed));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    ASSERT_EQ(back.size(), pixels.size());
    for (size_t i = 0; i < back.size(); i++)
        EXPECT_EQ(back[i], i % 4 == 3 ? 255 : pixels[i]) << "byte " << i;
    EXPECT_TRUE(DialogScript::log().empty());  // nothing was shown to the user
}

TEST_F(ScriptedClipboardTest, EmptyClipboardSaysSo) {
    // The outputs start out filled, so the checks below prove that a failed read resets them all.
    int w = 7, h = 7;
    std::vector<uint8_t> pixels{1, 2};
    std::string printed;
    EXPECT_FALSE(get(w, h, pixels, printed));
    EXPECT_EQ(printed, "no bitmap on clipboard\n");
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(pixels.empty());
}

TEST_F(ScriptedClipboardTest, BadPicturesPrintOneLineAndGiveNothing) {
    struct Case {
        const char* name;
        dib_test::Dib dib;
        std::string line;
    };
    dib_test::Dib oneBit;
    // The block is complete for this depth: a two-entry table and one byte of pixels padded to 4.
    // Only the depth can be the reason to refuse.
    oneBit.bitCount = 1;
    oneBit.width = 8;
    oneBit.afterHeader = dib_test::colourTable(2);
    oneBit.rows = {0xff, 0, 0, 0};
    dib_test::Dib truncated;
    truncated.width = 4;
    // A row of 4 pixels takes 12 bytes, so 100 rows need 1200, and just one row is supplied.
    truncated.height = 100;
    truncated.rows.assign(12, 0);
    dib_test::Dib runLength;
    runLength.bitCount = 8;
    // Depth and table are valid here, which leaves the compression to be refused.
    runLength.compression = 1;
    runLength.afterHeader = dib_test::colourTable(256);
    runLength.rows = {0, 0, 0, 1};
    // The depth message is spelled out, while the other two are taken from dibStatusText; for
    // those the test fixes that the status text is printed with one line break, not its wording.
    const Case cases[] = {
        {"1 bit", oneBit, "Bitmap must be in 8-bit, 16-bit, 24-bit or 32-bit format\n"},
        {"truncated", truncated, std::string(platform::dibStatusText(platform::DibStatus::Damaged)) + "\n"},
        {"run-length", runLength,
         std::string(platform::dibStatusText(platform::DibStatus::UnsupportedCompression)) + "\n"},
    };
    for (const Case& c : cases) {
        ScriptedClipboard::setDib(c.dib.block());
        int w = 9, h = 9;
        std::vector<uint8_t> pixels{1};
        std::string printed;
        EXPECT_FALSE(get(w, h, pixels, printed)) << c.name;
        EXPECT_EQ(printed, c.line) << c.name;
        EXPECT_EQ(w, 0) << c.name;
        EXPECT_EQ(h, 0) << c.name;
        EXPECT_TRUE(pixels.empty()) << c.name;
    }
    EXPECT_TRUE(DialogScript::log().empty());
}

TEST_F(ScriptedClipboardTest, PictureAnotherProgramPutThereIsRead) {
    dib_test::Dib d;  // 8-bit, two colours, top-down
    d.bitCount = 8;
    d.width = 2;
    d.height = -2;
    d.coloursUsed = 2;
    d.afterHeader = dib_test::colourTable(2);
    // Each row is two indices and two padding bytes. The second row, 1 1, differs from the first,
    // so reading the rows in reverse would make pixel 0 come from entry 1.
    d.rows = {0, 1, 0, 0, 1, 1, 0, 0};
    ScriptedClipboard::setDib(d.block());
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    std::string printed;
    ASSERT_TRUE(get(w, h, pixels, printed));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // First stored row first: index 0, then index 1.
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 255);
    // Pixel 1 starts at byte 4 and comes from entry 1, whose blue is 1 and green 255 - 1 = 254.
    EXPECT_EQ(pixels[4], 1);
    EXPECT_EQ(pixels[5], 254);
}

TEST_F(ScriptedClipboardTest, PuttingAnImpossiblePictureLeavesTheClipboardAlone) {
    const uint8_t px[4] = {1, 2, 3, 4};
    // A good picture goes in first: with an empty clipboard, a put that cleared it before failing
    // would go unnoticed.
    ASSERT_TRUE(putClipboardBitmap(1, 1, px));
    const std::vector<uint8_t> before = ScriptedClipboard::dib();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(putClipboardBitmap(0, 5, px));
    // px holds a single pixel, so this must be refused from the sizes alone.
    EXPECT_FALSE(putClipboardBitmap(100000, 100000, px));
    EXPECT_FALSE(putClipboardBitmap(2, 2, nullptr));
    const std::string printed = testing::internal::GetCapturedStdout();
    // Shows that the three refusals together printed something; neither the wording nor a line for
    // each call is fixed here.
    EXPECT_NE(printed, "");
    EXPECT_EQ(ScriptedClipboard::dib(), before);
}
