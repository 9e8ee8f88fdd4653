// "Export Tile As SVG...": the page keeps the tile the way up the screens
// show it (a stroke drawn in the tile's upper half is in the page's upper
// half of the tile's path) and fills the tile in its own colour, which
// rsvg-convert's picture shows.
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

}  // namespace
