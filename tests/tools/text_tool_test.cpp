// The text tool: Hershey strokes placed from the first control point, centred
// only when drawn from the centre, pen lifts between strokes, its record and
// its SVG (valid against the SVG 1.1 DTD).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/SvgDocument.h"
#include "base/DataFolder.h"
#include "draw/HersheyFont.h"
#include "draw/hershey_test_support.h"
#include "draw/SvgElements.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tools/TextTool.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"

namespace {

const float kBlack[3] = {0, 0, 0};
const float kBlue[3] = {0, 0, 1};

// The test framework builds a new fixture for each test. As a member, m_fonts is constructed
// before SetUp names the data folder and destroyed after the test body has finished.
class TextToolTest : public ::testing::Test {
protected:
    void SetUp() override { setDataFolder(hershey_test::kBuildDataFolder.c_str()); }
    hershey_test::ScopedHersheyState m_fonts;
};

// A text tool dragged from (0.2, 0.3) to (0.8, 0.6).
std::unique_ptr<TextTool> dragged(const char* text, bool fromCentre, const float rgb[3] = kBlack) {
    auto t = std::make_unique<TextTool>(0.2f, 0.3f, rgb, 1, false, fromCentre, text, 0.004f);
    t->dragTo(0.8f, 0.6f);
    return t;
}

// Gives the expected strokes straight from the font code, without a tool. The scale 0.004 must
// match the one in dragged, and the limit passed must match the size of both buffers, which are
// then cut to the number of points written.
std::vector<TilePoint> strokesAt(const char* text, float x, float y, std::vector<unsigned char>& pens) {
    std::vector<TilePoint> pts(6000);
    pens.assign(6000, 1);
    const int n = hersheyStringToPoints(text, x, y, 0.004f, pts.data(), pens.data(), 6000);
    pts.resize((size_t)n);
    pens.resize((size_t)n);
    return pts;
}

}  // namespace

TEST_F(TextToolTest, FromACornerTheStrokesStartAtTheFirstPointOnABaselineAThirdUp) {
    auto t = dragged("Hello World", false);
    const int n = t->getRenderPointCount();
    std::vector<unsigned char> pens;
    // The drag is 0.3 high, so a third of it puts the baseline at 0.3 + 0.1 = 0.4, while x stays
    // at the first point's 0.2.
    const std::vector<TilePoint> want = strokesAt("Hello World", 0.2f, 0.3f + 0.3f / 3, pens);
    // Guards against a pass on nothing: two empty results would agree point for point.
    ASSERT_GT(n, 20);
    ASSERT_EQ(n, (int)want.size());
    for (int i = 0; i < n; i++) {
        EXPECT_FLOAT_EQ(t->getRenderPoints()[i].h, want[(size_t)i].h) << i;
        EXPECT_FLOAT_EQ(t->getRenderPoints()[i].v, want[(size_t)i].v) << i;
        EXPECT_EQ(t->getPenFlags()[i], pens[(size_t)i]) << i;
    }
    EXPECT_STREQ(t->m_name, "Place Holder");
    EXPECT_EQ(t->getType(), kTextToolType);
    EXPECT_GT(t->getFreshPathLength(), 0.0f);
}

TEST_F(TextToolTest, FromTheCentreTheStrokesAreCentredBetweenTheTwoPoints) {
    auto corner = dragged("Hi", false);
    auto centred = dragged("Hi", true);
    const int n = corner->getRenderPointCount();
    ASSERT_EQ(centred->getRenderPointCount(), n);
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < n; i++) {
        minX = std::min(minX, corner->getRenderPoints()[i].h);
        maxX = std::max(maxX, corner->getRenderPoints()[i].h);
    }
    // Half of the width the text leaves free. Strokes 0.1 wide in this drag of 0.6 would move
    // right by 0.25. With this shift the middle of the strokes comes to minX + 0.3, which is what
    // the check of the middle below works out to as well.
    const float shift = ((0.8f - 0.2f) - (maxX - minX)) / 2;
    for (int i = 0; i < n; i++)
        EXPECT_FLOAT_EQ(centred->getRenderPoints()[i].h, corner->getRenderPoints()[i].h + shift) << i;
    // The strokes' middle lands on the drag's middle, but for the first
    // glyph's own start right of its pen.
    EXPECT_NEAR((minX + maxX) / 2 + shift, 0.5f + (minX - 0.2f), 1e-5f);
    // A text almost as wide as the drag would hardly move, and the centred and corner forms could
    // then agree by accident.
    EXPECT_GT(shift, 0.1f);
}

TEST_F(TextToolTest, EveryStrokeEndsWithAPenLiftAndAnEmptyTextHasNoStrokes) {
    auto t = dragged("Hello World", false);
    const int n = t->getRenderPointCount();
    int lifts = 0;
    // A flag of 0 marks the last point of a stroke, so counting zeros counts strokes. The loop
    // below gets the same number glyph by glyph.
    for (int i = 0; i < n; i++) lifts += t->getPenFlags()[i] == 0;
    size_t strokes = 0;
    TilePoint pen{0, 0};
    for (const char* c = "Hello World"; *c; c++) strokes += hersheyGlyphStrokes(*c, pen, 0.004f).size();
    EXPECT_EQ(lifts, (int)strokes);
    EXPECT_GE(lifts, 11);
    EXPECT_EQ(t->getPenFlags()[n - 1], 0);
    auto empty = dragged("", false);
    EXPECT_EQ(empty->getRenderPointCount(), 0);
    EXPECT_EQ(empty->m_numRenderPoints, 0) << "tried again at the next draw";
}

TEST_F(TextToolTest, TheTextRecordReadsBackAndBuildsItsStrokesAgain) {
    auto t = dragged("Hello World", false);
    // The record does not hold its own version, so the version goes in front of it here and is
    // read first, then handed to readToolRecord.
    const std::string record = tool_tests::writeToString([&](FILE* f) {
        std::fprintf(f, "%d\n", kToolRecordVersion);
        t->writeTool(f);
    });
    EXPECT_NE(record.find("\nHello World\n"), std::string::npos);
    std::unique_ptr<CDrawTool> back(tool_tests::readFromString<CDrawTool*>(record, [](FILE* f) {
        int version = 0;
        return std::fscanf(f, "%d", &version) == 1 ? readToolRecord(f, version) : nullptr;
    }));
    // The cast gives null both for a failed read and for a tool of another class, so one assertion
    // covers the two.
    auto* text = dynamic_cast<TextTool*>(back.get());
    ASSERT_NE(text, nullptr) << toolReadError();
    EXPECT_STREQ(text->getText(), "Hello World");
    // Reading restores the text but no strokes. The field has to be looked at before
    // getRenderPointCount, which builds them on demand.
    EXPECT_EQ(text->m_numRenderPoints, 0);
    EXPECT_EQ(text->getRenderPointCount(), t->getRenderPointCount());
    // A text of 255 characters, and a constructor given more, keep 255.
    TextTool longest(0, 0, kBlack, 1, false, false, std::string(300, 'q').c_str(), 0.004f);
    EXPECT_EQ(std::string(longest.getText()), std::string(255, 'q'));
    // A null text is taken as an empty one.
    TextTool none(0, 0, kBlack, 1, false, false, nullptr, 0.004f);
    EXPECT_STREQ(none.getText(), "");
}

TEST_F(TextToolTest, ABlueTextWritesEveryStrokeInTheAlternateColourAndEndsWithAnEmptyPolyline) {
    auto t = dragged("Hi", false, kBlue);
    // Scales the unit square to 300 and turns it upside down, because y grows downwards in SVG:
    // the point (0.2, 0.4) goes to (60, 180).
    const Matrix3x3 m = {300, 0, 0, 0, -300, 300, 0, 0, 1};
    const std::string fragment =
        tool_tests::writeToString([&](FILE* f) { t->writeSvg(f, m, "#ff0000", "#00ffff", 2.0f); });
    int lifts = 0;
    for (int i = 0; i < t->getRenderPointCount(); i++) lifts += t->getPenFlags()[i] == 0;
    int elements = 0;
    for (size_t at = fragment.find("<polyline"); at != std::string::npos; at = fragment.find("<polyline", at + 1))
        elements++;
    // Each pen lift closes one polyline and opens the next, so the lift after the last stroke
    // leaves one more element with no points in it.
    EXPECT_EQ(elements, lifts + 1);
    EXPECT_EQ(fragment.find("#ff0000"), std::string::npos);
    const std::string opening = "<polyline fill=\"none\" stroke=\"#00ffff\" stroke-width=\"2.0\" points=\"\n";
    // The 5 is the length of the closing text: quote, space, slash, angle bracket and newline.
    EXPECT_EQ(fragment.substr(fragment.size() - opening.size() - 5), opening + "\" />\n");
    // The first point, mapped.
    char first[40];
    std::snprintf(first, sizeof first, " %0.2f, %0.2f ", 300 * t->getRenderPoints()[0].h,
                  300 - 300 * t->getRenderPoints()[0].v);
    // Finding the text at exactly opening.size() checks the place as well as the numbers: the
    // first point follows the first opening tag directly.
    EXPECT_EQ(fragment.find(first), opening.size());

    // The same text in black, inside a whole page, is valid SVG 1.1.
    auto black = dragged("Hello World", true);
    const std::string path = testing_support::tempPath("text.svg");
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The callback captures nothing, so the tool reaches it through the void pointer. It must be
    // cast back to TextTool, the type that black.get() has when it is passed in.
    writeSvgPage(f, 85, 85, [](FILE* file, void* data) {
        const Matrix3x3 page = {300, 0, 0, 0, -300, 300, 0, 0, 1};
        static_cast<TextTool*>(data)->writeSvg(file, page, "#000000", "#0000ff", 1.0f);
    }, black.get());
    // Closing flushes the page to disk, which has to happen before xmllint opens the file by its
    // path.
    ASSERT_EQ(std::fclose(f), 0);
    const hershey_test::ProgramResult valid = hershey_test::runProgram(
        {"xmllint", "--noout", "--nonet", "--dtdvalid", testing_support::kSvg11Dtd, path});
    EXPECT_EQ(valid.status, 0) << valid.output;
}
