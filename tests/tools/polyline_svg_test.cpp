// The polyline's SVG fragments inside a whole page: one element per pen-down
// run of a clipped stroke, the blue line's alternate stroke, and a long
// pencil stroke; valid against the SVG 1.1 DTD and drawn by an outside
// renderer where the matrix puts them.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/SvgDocument.h"
#include "draw/hershey_test_support.h"
#include "draw/SvgElements.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tile/heesch_base.h"
#include "tools/PencilTools.h"
#include "tools/polyline_test_support.h"

using testing_support::kSvg11Dtd;
using testing_support::Pixel;
using testing_support::pixelAt;

using hershey_test::ProgramResult;
using hershey_test::runProgram;

namespace {

const float kBlack[3] = {0, 0, 0};
const float kBlue[3] = {0, 0, 1};

struct Page {
    std::vector<std::unique_ptr<polyLineTool>> tools;
};

// Tile units 0..1 onto 0..300 user units, y downwards.
void writeBody(FILE* f, void* data) {
    const Matrix3x3 m = {300, 0, 0, 0, -300, 300, 0, 0, 1};
    for (auto& t : static_cast<Page*>(data)->tools) t->writeSvg(f, m, "#ff0000", "#0000ff", 3.0f);
}

}  // namespace

TEST(PolyLineSvg, AClippedStrokeABlueLineAndAPencilMakeAValidPage) {
    CHeeschBase tile;
    polyline_tests::makeSquareTile(tile);
    Page page;
    // Out of the tile and back in at y 0.5 and 0.625.
    page.tools.emplace_back(new polyLineTool(0, 0, kBlack, 1, false, false));
    const TilePoint stroke[4] = {{0.5f, 0.5f}, {0.9f, 0.5f}, {0.9f, 0.625f}, {0.5f, 0.625f}};
    ASSERT_TRUE(page.tools.back()->setPointsAndFlags(4, false, stroke, nullptr));
    page.tools.back()->clipToTile(&tile);
    // A blue line at y 0.1.
    page.tools.emplace_back(new polyLineTool(0, 0, kBlue, 1, false, false));
    const TilePoint line[2] = {{0.1f, 0.1f}, {0.9f, 0.1f}};
    ASSERT_TRUE(page.tools.back()->setPointsAndFlags(2, false, line, nullptr));
    // A long pencil stroke of curve points along y 0.9.
    auto* pencil = new pencilTool(0.05f, 0.9f, kBlack, 1, false, false, true);
    page.tools.emplace_back(pencil);
    for (int i = 1; i <= 6000; i++) pencil->dragTo(0.05f + i * 0.00015f, 0.9f + 0.01f * (i % 2));

    const std::string svgPath = testing_support::tempPath("polylines.svg");
    FILE* f = std::fopen(svgPath.c_str(), "w");
    ASSERT_NE(f, nullptr);
    writeSvgPage(f, 85, 85, writeBody, &page);
    ASSERT_EQ(std::fclose(f), 0);
    const std::string text = testing_support::readWholeFile(svgPath);
    int elements = 0;
    for (size_t at = text.find("<polyline"); at != std::string::npos; at = text.find("<polyline", at + 1))
        elements++;
    EXPECT_EQ(elements, 4) << "two runs, the line, the pencil";
    EXPECT_NE(text.find(" 150.00, 150.00  225.00, 150.00 \" />"), std::string::npos)
        << "the first run ends at its crossing";
    EXPECT_NE(text.find("stroke=\"#0000ff\""), std::string::npos);

    ProgramResult valid =
        runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", kSvg11Dtd, svgPath});
    EXPECT_EQ(valid.status, 0) << valid.output;

    const std::string png = testing_support::tempPath("polylines.png");
    ProgramResult render = runProgram({"rsvg-convert", "-w", "301", "-h", "301", "-o", png, svgPath});
    ASSERT_EQ(render.status, 0) << render.output;
    GError* error = nullptr;
    GdkPixbuf* p = gdk_pixbuf_new_from_file(png.c_str(), &error);
    ASSERT_NE(p, nullptr) << (error ? error->message : "");
    auto red = [](Pixel c) { return c.a > 128 && c.r > 200 && c.g < 80 && c.b < 80; };
    auto blue = [](Pixel c) { return c.a > 128 && c.b > 200 && c.r < 80 && c.g < 80; };
    auto clear = [](Pixel c) { return c.a < 30; };
    EXPECT_TRUE(red(pixelAt(p, 180, 150)));    // inside run at y 0.5
    EXPECT_TRUE(red(pixelAt(p, 180, 113)));    // inside run at y 0.625 (112.5)
    EXPECT_TRUE(clear(pixelAt(p, 255, 150)));  // outside the tile: pen up
    EXPECT_TRUE(clear(pixelAt(p, 270, 130)));  // the outside turn
    EXPECT_TRUE(blue(pixelAt(p, 150, 270)));   // the blue line
    EXPECT_TRUE(red(pixelAt(p, 150, 29)));     // the pencil stroke near y 0.9
    g_object_unref(p);
}
