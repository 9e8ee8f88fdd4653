// Saving a captured picture as a BMP file chosen in the save dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/CaptureFile.h"
#include "draw/CaptureBitmap.h"
#include "platform/DialogScript.h"
#include "platform/PictureHooks.h"
#include "support/TestSupport.h"

using platform::Answer;
using platform::DialogScript;

namespace {

// Runs saveCaptureAsBitmap against a scripted save dialog and reads the written file back, then
// checks the extension helper and the picture hooks by direct calls. A dialog answer is pushed
// before the save that consumes it, and the script's log afterwards shows whether a dialog was
// asked for. The fixture supplies a 3 x 2 picture of four bytes per pixel and clears the script
// around each test, so no answer leaks into the next one. Header fields are compared through le32,
// which builds little-endian values whatever the byte order of the host.
uint32_t le32(const std::string& s, size_t at) {
    return (uint32_t)(uint8_t)s[at] | (uint32_t)(uint8_t)s[at + 1] << 8 |
           (uint32_t)(uint8_t)s[at + 2] << 16 | (uint32_t)(uint8_t)s[at + 3] << 24;
}

class CaptureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogScript::enable();
        DialogScript::clear();
        // Bytes run from 1 to 24: none is zero, so padding cannot pass for picture data, and none
        // repeats, so a swapped row or channel shows up.
        for (size_t i = 0; i < m_pixels.size(); i++) m_pixels[i] = (uint8_t)(i + 1);
    }
    void TearDown() override { DialogScript::clear(); }
    std::vector<uint8_t> m_pixels = std::vector<uint8_t>(3 * 2 * 4);
};

}  // namespace

TEST_F(CaptureFileTest, WritesATwentyFourBitBmpWithTheBmpExtension) {
    const std::string chosen = testing_support::tempPath("capture");
    DialogScript::push(Answer::Ok, chosen);
    EXPECT_EQ(saveCaptureAsBitmap(3, 2, m_pixels.data()), 1);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].kind, "save");
    EXPECT_EQ(DialogScript::log()[0].caption, "capture as bitmap");
    EXPECT_EQ(DialogScript::log()[0].text, "BMP pictures (*.bmp)");

    const std::string file = testing_support::readWholeFile(chosen + ".bmp");
    ASSERT_EQ(file.size(), 14u + 40 + 24);  // two rows of 9 bytes padded to 12
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(le32(file, 2), file.size());
    EXPECT_EQ(le32(file, 10), 54u);
    EXPECT_EQ(le32(file, 14), 40u);
    EXPECT_EQ(le32(file, 18), 3u);
    // A positive height means bottom-up rows in a BMP, yet the checks below find picture row 1
    // second in the file. Rows are therefore written in buffer order, without a flip.
    EXPECT_EQ(le32(file, 22), 2u);
    EXPECT_EQ(le32(file, 34), 24u);  // image size
    EXPECT_EQ(le32(file, 38), 2952u);
    EXPECT_EQ(le32(file, 42), 2592u);
    // Row 1, pixel 0: the first three bytes of the picture's pixel (0, 1).
    EXPECT_EQ((uint8_t)file[54 + 12], m_pixels[12]);
    // The fourth byte of each pixel is not stored, so the next pixel would start at 54 + 15.
    EXPECT_EQ((uint8_t)file[54 + 14], m_pixels[14]);
    EXPECT_EQ((uint8_t)file[54 + 9], 0);  // padding
    std::remove((chosen + ".bmp").c_str());
}

TEST_F(CaptureFileTest, ANameTypedWithTheExtensionInAnyCaseIsKept) {
    const std::string prefix = testing_support::tempPath("");
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"Shot.BMP", "Shot.BMP"}, {"shot.Bmp", "shot.Bmp"}, {"shot.txt", "shot.bmp"}};
    for (const auto& c : cases) {
        DialogScript::push(Answer::Ok, prefix + c.typed);
        EXPECT_EQ(saveCaptureAsBitmap(3, 2, m_pixels.data()), 1);
        EXPECT_TRUE(std::filesystem::exists(prefix + c.written)) << c.typed;
        std::remove((prefix + c.written).c_str());
    }
}

TEST_F(CaptureFileTest, CancelWritesNothingAndStillAnswersOne) {
    DialogScript::push(Answer::Cancel);
    // The answer 1 does not mean that a file exists: cancelling and a failed write give it too.
    EXPECT_EQ(saveCaptureAsBitmap(3, 2, m_pixels.data()), 1);
    EXPECT_EQ(DialogScript::log().size(), 1u);
}

TEST_F(CaptureFileTest, UnwritableFileIsReportedOnStandardOutput) {
    DialogScript::push(Answer::Ok, "/nonexistent folder/capture");
    testing::internal::CaptureStdout();
    EXPECT_EQ(saveCaptureAsBitmap(3, 2, m_pixels.data()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "could not write the bitmap file /nonexistent folder/capture.bmp\n");
}

TEST_F(CaptureFileTest, PictureThatCannotBeHeldAnswersZeroWithoutAsking) {
    EXPECT_EQ(saveCaptureAsBitmap(0, 2, m_pixels.data()), 0);
    // At four bytes a pixel this would be 40,000,000,000 bytes, while m_pixels holds 24, so the
    // refusal has to come before any pixel is read.
    EXPECT_EQ(saveCaptureAsBitmap(100000, 100000, m_pixels.data()), 0);
    EXPECT_TRUE(DialogScript::log().empty());
}

TEST(CaptureExtension, ReplacesAnExtensionInTheLastFourCharactersOrAppends) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // Only a dot within the last four characters starts an extension. In "/a/capture.jpeg" those
    // are "jpeg", so the new one is appended; in "/a/capture.bm" the dot is third from the end and
    // the rest is replaced.
    const Case cases[] = {
        {"/a/capture", "/a/capture.bmp"},       {"/a/capture.txt", "/a/capture.bmp"},
        {"/a/capture.bm", "/a/capture.bmp"},    {"/a/capture.", "/a/capture.bmp"},
        {"/a/capture.jpeg", "/a/capture.jpeg.bmp"}, {"/a.b/capture", "/a.b/capture.bmp"},
        {"", ".bmp"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::withExtension3(c.path, "bmp"), c.expected) << c.path;
    // An extension longer than three characters is cut to three.
    EXPECT_EQ(platform::withExtension3("x.svg", "txtx"), "x.txt");
}

TEST(PictureHooks, DropThePictureAndKeepTheTitle) {
    const uint8_t px[4] = {1, 2, 3, 4};
    EXPECT_EQ(pictureTaken(1, 1, px), 0);
    char title[16] = "My Tile";
    EXPECT_EQ(editTitleDialog(title), 0);
    EXPECT_STREQ(title, "My Tile");
}
