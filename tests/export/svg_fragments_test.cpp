// The SVG fragments of the line, rectangle and circle tools inside a whole
// page: valid against the SVG 1.1 DTD, rendered by an outside renderer with
// their strokes where the matrix puts them; and the serpentine brush path.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/SvgDocument.h"
#include "draw/hershey_test_support.h"
#include "tools/SerpentineGrid.h"
#include "draw/SvgElements.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tools/CDrawTool.h"
#include "tools/ToolFactory.h"

using testing_support::kSvg11Dtd;
using testing_support::Pixel;
using testing_support::pixelAt;

using hershey_test::ProgramResult;
using hershey_test::runProgram;

namespace {

// One tool of each kind, in tile units 0..1 mapped onto 0..300 user units
// with y turned downwards.
struct Page {
    std::vector<std::unique_ptr<CDrawTool>> tools;
};

void writeBody(FILE* f, void* data) {
    const Matrix3x3 m = {300, 0, 0, 0, -300, 300, 0, 0, 1};
    for (auto& t : static_cast<Page*>(data)->tools) t->writeSvg(f, m, "#ff0000", "#0000ff", 2.0f);
}

CDrawTool* tool(int id, float x1, float y1, float x2, float y2) {
    const float black[3] = {0, 0, 0};
    CDrawTool* t = createToolByType(id, x1, y1, black, 1, false, false);
    t->setP2(x2, y2);
    return t;
}

}  // namespace

TEST(SvgFragments, AWholePageIsValidAndRendersEachTool) {
    Page page;
    page.tools.emplace_back(tool(kLineToolType, 0.1f, 0.9f, 0.9f, 0.9f));
    page.tools.emplace_back(tool(kWireRectToolType, 0.1f, 0.1f, 0.3f, 0.3f));
    page.tools.emplace_back(tool(kFilledRectToolType, 0.4f, 0.1f, 0.6f, 0.3f));
    page.tools.emplace_back(tool(kWireCircleToolType, 0.7f, 0.1f, 0.9f, 0.3f));
    page.tools.emplace_back(tool(kFilledCircleToolType, 0.4f, 0.5f, 0.6f, 0.7f));
    const std::string svgPath = testing_support::tempPath("tools.svg");
    FILE* f = std::fopen(svgPath.c_str(), "w");
    ASSERT_NE(f, nullptr);
    writeSvgPage(f, 85, 85, writeBody, &page);  // 85 mm: a viewBox of 301 units
    ASSERT_EQ(std::fclose(f), 0);
    const std::string text = testing_support::readWholeFile(svgPath);
    EXPECT_EQ(text.find(','), text.find(", "));  // only the points' separators
    EXPECT_NE(text.find(" 30.00, 30.00  270.00, 30.00 "), std::string::npos) << text;

    ProgramResult valid = runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", kSvg11Dtd, svgPath});
    EXPECT_EQ(valid.status, 0) << valid.output << text;

    const std::string png = testing_support::tempPath("tools.png");
    ProgramResult render = runProgram({"rsvg-convert", "-w", "301", "-h", "301", "-o", png, svgPath});
    ASSERT_EQ(render.status, 0) << render.output;
    GError* error = nullptr;
    GdkPixbuf* p = gdk_pixbuf_new_from_file(png.c_str(), &error);
    ASSERT_NE(p, nullptr) << (error ? error->message : "");
    auto red = [](Pixel c) { return c.a > 128 && c.r > 200 && c.g < 80 && c.b < 80; };
    auto blue = [](Pixel c) { return c.a > 128 && c.b > 200 && c.r < 80 && c.g < 80; };
    auto clear = [](Pixel c) { return c.a < 30; };
    EXPECT_TRUE(red(pixelAt(p, 150, 30)));     // the line at y 0.9
    EXPECT_TRUE(red(pixelAt(p, 30, 240)));     // the rectangle's left side (x 0.1)
    EXPECT_TRUE(clear(pixelAt(p, 60, 240)));   // its inside
    EXPECT_TRUE(blue(pixelAt(p, 120, 240)));   // the filled rectangle's outline, blue
    EXPECT_TRUE(clear(pixelAt(p, 150, 240)));  // not filled
    EXPECT_TRUE(red(pixelAt(p, 270, 240)));    // the circle's rightmost point
    EXPECT_TRUE(clear(pixelAt(p, 240, 240)));  // its centre
    // On a sheet the filled circle is its outline in the second colour, as
    // the filled rectangle is: a black fill would read as a cut.
    EXPECT_TRUE(clear(pixelAt(p, 150, 120)));  // the filled circle's centre
    EXPECT_TRUE(blue(pixelAt(p, 180, 120)));   // its blue rim
    g_object_unref(p);
}

TEST(SerpentineGrid, RowsRunBackAndForthWithinThePointCap) {
    struct Case {
        const char* name;
        TilePoint lower, upper;
        int maxPoints;
        int cols, rows;
    };
    const Case cases[] = {
        {"0.1 x 0.05", {0.2f, 0.3f}, {0.3f, 0.35f}, 1000, 5, 5},
        {"smaller than two spacings", {0, 0}, {0.01f, 0.005f}, 1000, 2, 2},
        {"columns drop first on a tie, then rows", {0, 0}, {0.08f, 0.04f}, 10, 3, 3},
        {"a wide rectangle keeps to the cap", {0, 0}, {100, 0.05f}, 1000, 199, 5},
    };
    std::vector<TilePoint> out(1000);
    for (const Case& c : cases) {
        float sx = 0, sy = 0;
        const int n = buildSerpentineGrid(c.lower, c.upper, {0.02f, 0.01f}, out.data(), c.maxPoints, &sx, &sy);
        ASSERT_EQ(n, c.cols * c.rows + 1) << c.name;
        EXPECT_LE(n, c.maxPoints) << c.name;
        const float dx = c.upper.h - c.lower.h, dy = c.upper.v - c.lower.v;
        EXPECT_FLOAT_EQ(sx, dx / c.cols) << c.name;
        EXPECT_FLOAT_EQ(sy, dy / c.rows) << c.name;
        // Row 0 goes right from the left edge, row 1 back from the right edge.
        EXPECT_FLOAT_EQ(out[0].h, c.lower.h) << c.name;
        EXPECT_FLOAT_EQ(out[0].v, c.lower.v + sy / 2) << c.name;
        EXPECT_FLOAT_EQ(out[c.cols].h, c.upper.h) << c.name;
        EXPECT_FLOAT_EQ(out[c.cols].v, c.lower.v + 1.5f * sy) << c.name;
        // The last point closes the last row at its far edge.
        EXPECT_FLOAT_EQ(out[n - 1].h, c.rows % 2 ? c.upper.h : c.lower.h) << c.name;
    }
    // Too small a cap for 2 x 2 cells writes nothing.
    EXPECT_EQ(buildSerpentineGrid({0, 0}, {1, 1}, {0.02f, 0.01f}, out.data(), 4, nullptr, nullptr), 0);
}
