// "Export Tile As SVG...": the page keeps the tile the way up the screens
// show it (a stroke drawn in the tile's upper half is in the page's upper
// half of the tile's path) and fills the tile in its own colour, which
// rsvg-convert's picture shows; every tool is written in its own colours
// and width (filled shapes filled), never "(null)"; a fill path made for
// the output screen is no art of the page.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "draw/hershey_test_support.h"
#include "export/DrawingExports.h"
#include "export/SvgTextChecks.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/FillPathTools.h"
#include "tools/ToolFactory.h"
#include "tools/polyLineTool.h"

using namespace testing_support;

namespace {

TEST(TileSvgPageOrientation, TheTileKeepsTheScreensWayUpAndItsFillColour) {
    for (int code : {4010, 6010}) {
        SCOPED_TRACE(code);
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        const float colour[3] = {0.2f, 0.6f, 0.4f};
        tile->m_fillColor[0][0] = colour[0], tile->m_fillColor[0][1] = colour[1], tile->m_fillColor[0][2] = colour[2];
        float r[4];
        tile->getTileBounds(r);
        const float w = r[2] - r[0], h = r[3] - r[1];
        // A short stroke across the tile's upper part: y grows downward on the screens.
        const float black[3] = {0, 0, 0};
        auto* stroke = new polyLineTool(0, 0, black, 1, false, false);
        const TilePoint points[2] = {{r[0] + 0.45f * w, r[1] + 0.15f * h}, {r[0] + 0.55f * w, r[1] + 0.15f * h}};
        ASSERT_TRUE(stroke->setPoints(2, false, points, 0));
        CToolStack drawing;
        drawing.pushTool(stroke);

        const std::string path = tempPath("tile_way_up_" + std::to_string(code) + ".svg");
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(writeTileSvgPage(tile.get(), &drawing, f));
        std::fclose(f);
        const std::string text = readWholeFile(path);

        // The text: the stroke above the middle of the tile's path.
        const auto items = svg_text::pathItems(text);
        ASSERT_FALSE(items.empty());
        double top = 1e9, bottom = -1e9;
        for (const auto& item : items)
            for (size_t i = 1; i < item.values.size(); i += 2)
                top = std::fmin(top, item.values[i]), bottom = std::fmax(bottom, item.values[i]);
        const auto lines = svg_text::polylines(text);
        ASSERT_EQ(lines.size(), 1u);
        for (const TilePoint& p : lines[0]) EXPECT_LT(p.v, (top + bottom) / 2);
        EXPECT_NE(text.find("fill=\"#339966\""), std::string::npos);

        // The picture: the tile's colour fills its middle.
        auto lint = hershey_test::runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", kSvg11Dtd, path});
        EXPECT_EQ(lint.status, 0) << lint.output;
        const std::string png = path + ".png";
        auto render = hershey_test::runProgram({"rsvg-convert", "-w", "200", "-h", "200", "-b", "white", "-o", png, path});
        ASSERT_EQ(render.status, 0) << render.output;
        GdkPixbuf* picture = gdk_pixbuf_new_from_file(png.c_str(), nullptr);
        ASSERT_NE(picture, nullptr);
        int filled = 0;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 200; x++) {
                const Pixel p = pixelAt(picture, x, y);
                if (std::abs(p.r - 51) < 4 && std::abs(p.g - 153) < 4 && std::abs(p.b - 102) < 4) filled++;
            }
        g_object_unref(picture);
        EXPECT_GT(filled, 2000);
    }
}

// The tools of both kinds of the palette, each in a colour of its own: the
// page writes each in it, filled shapes filled, at the tool's own width.
TEST(TileSvgPageColours, EveryToolInItsOwnColoursAndWidth) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4040));
    ASSERT_NE(tile, nullptr);
    tile->updateTile();
    float r[4];
    tile->getTileBounds(r);
    const float cx = (r[0] + r[2]) / 2, cy = (r[1] + r[3]) / 2, d = 0.1f * (r[2] - r[0]);
    struct Case {
        int type;
        float rgb[3];
        float width;
        const char* expected;  // the attribute the tool's colour must be written in
    } cases[] = {
        {kFilledCircleToolType, {0, 0, 1}, 1, "fill=\"#0000FF\""},
        {kWireCircleToolType, {0, 0.5f, 0}, 3, "stroke=\"#008000\" stroke-width=\"3.0\""},
        {kFilledRectToolType, {1, 0.5f, 0}, 1, "fill=\"#FF8000\""},
        {kWireRectToolType, {0.5f, 0, 0.5f}, 2, "stroke=\"#800080\" stroke-width=\"2.0\""},
        {kLineToolType, {1, 0, 0}, 4, "stroke=\"#FF0000\" stroke-width=\"4.0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CDrawTool> tool(createToolByType(c.type, cx - d, cy - d, c.rgb, c.width, false, false));
        ASSERT_NE(tool, nullptr);
        tool->setP2(cx + d, cy + d);
        CToolStack drawing;
        drawing.pushTool(tool.release());
        const std::string text = hershey_test::captureOutput([&](FILE* f) { ASSERT_TRUE(writeTileSvgPage(tile.get(), &drawing, f)); });
        EXPECT_EQ(text.find("(null)"), std::string::npos);
        EXPECT_EQ(text.find("stroke-width=\"0.0\""), std::string::npos);
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

// A scan-line fill path on the drawing changes nothing of the page.
TEST(TileSvgPageColours, AFillPathIsNoArtOfThePage) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4040));
    tile->updateTile();
    const float red[3] = {1, 0, 0}, black[3] = {0, 0, 0};
    CToolStack drawing;
    auto* stroke = new polyLineTool(0, 0, red, 1, false, false);
    float r[4];
    tile->getTileBounds(r);
    const TilePoint points[2] = {{r[0] + 0.3f * (r[2] - r[0]), (r[1] + r[3]) / 2}, {r[0] + 0.7f * (r[2] - r[0]), (r[1] + r[3]) / 2}};
    ASSERT_TRUE(stroke->setPoints(2, false, points, 0));
    drawing.pushTool(stroke);
    const std::string without = hershey_test::captureOutput([&](FILE* f) { ASSERT_TRUE(writeTileSvgPage(tile.get(), &drawing, f)); });
    auto* path = new fillPathToolScanLines(0, 0, black, 1, false, false);
    ASSERT_TRUE(path->buildScanLineFill(tile.get(), 0.05f * (r[2] - r[0])));
    ASSERT_GT(path->getRenderPointCount(), 10);
    drawing.pushTool(path);
    const std::string with = hershey_test::captureOutput([&](FILE* f) { ASSERT_TRUE(writeTileSvgPage(tile.get(), &drawing, f)); });
    EXPECT_EQ(with, without);
}

}  // namespace
