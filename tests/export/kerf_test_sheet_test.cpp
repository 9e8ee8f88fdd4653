// The kerf test sheet: valid SVG 1.1 that renders, for square, hexagon and
// mirror types with and without art; its pieces and their labels read back
// pairwise apart and on the page, which is the material or, for pieces too
// large for it, larger (never the pieces smaller); the outlines rendered
// blue where they were placed; a failed write keeps the old file.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "draw/hershey_test_support.h"
#include "export/KerfTestSheet.h"
#include "export/SvgTextChecks.h"
#include "platform/DialogScript.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using hershey_test::ProgramResult;
using hershey_test::runProgram;

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const double kValues[3] = {0, -0.004, -0.007};

struct Box {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void add(const TilePoint& p) {
        x0 = std::min(x0, p.h), x1 = std::max(x1, p.h), y0 = std::min(y0, p.v), y1 = std::max(y1, p.v);
    }
};

// The polylines stroked in the given colour, in file order.
std::vector<std::vector<TilePoint>> stroked(const std::string& text, const std::string& colour) {
    std::vector<std::vector<TilePoint>> out;
    const auto all = svg_text::polylines(text);
    size_t at = 0;
    for (const auto& p : all) {
        at = text.find("<polyline", at);
        const size_t s = text.find("stroke=\"", at) + 8;
        if (text.substr(s, text.find('"', s) - s) == colour) out.push_back(p);
        at++;
    }
    return out;
}

// A tile laid out one inch per tile unit on a material just around copy 0.
struct KerfSheet {
    std::unique_ptr<CHeeschBase> tile;
    CToolStack drawing;
    float x0, y0, x1, y1;

    KerfSheet(int code, bool art) : tile(createHeeschTile(code)) {
        tile->updateTile();
        float b[4];
        tile->getDisplayCopyBounds(b, 0, 0);
        x0 = b[0] - 0.1f, y0 = b[1] - 0.1f, x1 = b[2] + 0.1f, y1 = b[3] + 0.1f;
        tile->computeVisibleTiles(x0, y0, x1, y1, true);
        if (art) {
            TilePoint c;
            tile->getCopyCentroid(c, 0);
            static const float kRed[3] = {1, 0, 0};
            polyLineTool* t = new polyLineTool(0, 0, kRed, 1, false, false);
            const TilePoint pts[3] = {{c.h - 0.06f, c.v}, {c.h + 0.06f, c.v}, {c.h, c.v + 0.05f}};
            EXPECT_TRUE(t->setPointsAndFlags(3, false, pts, nullptr));
            drawing.pushTool(t);
        }
    }
    bool write(const std::string& path, float stroke) {
        return writeKerfTestSheet(kIdentity, tile.get(), drawing.getToolCount() ? &drawing : nullptr,
                                  path.c_str(), 1, x0, y0, x1, y1, x1 - x0, y1 - y0, stroke,
                                  kValues, 3);
    }
};

bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Each outline closed; outlines and labels (a label's box from its size:
// at most 0.7 of it per character, its height above the baseline) pairwise
// apart and inside the page, each label with its value.
void expectPiecesAndLabelsApartOnThePage(const std::string& text, const std::vector<std::vector<TilePoint>>& outlines,
                                         float pageW, float pageH) {
    std::vector<Box> boxes;
    for (const auto& outline : outlines) {
        Box b;
        for (const TilePoint& p : outline) b.add(p);
        EXPECT_NEAR(outline.front().h, outline.back().h, 1e-3);
        EXPECT_NEAR(outline.front().v, outline.back().v, 1e-3);
        boxes.push_back(b);
    }
    for (size_t i = 0; i < outlines.size(); i++) {
        char label[40];
        std::snprintf(label, sizeof label, "> %0.5f </text>", kValues[i]);
        const size_t at = text.find(label);
        ASSERT_NE(at, std::string::npos) << label;
        int x = 0, y = 0, size = 0;
        const size_t t = text.rfind("<text x=", at);
        ASSERT_EQ(std::sscanf(text.c_str() + t, "<text x=\"%d\" y=\"%d\" font-family=\"Verdana\" font-size=\"%d\"", &x,
                              &y, &size),
                  3);
        EXPECT_NE(text.find("text-anchor=\"middle\"", t), std::string::npos);
        char value[40];
        std::snprintf(value, sizeof value, "%0.5f", kValues[i]);
        const float half = 0.5f * 0.7f * size * (float)std::strlen(value);
        Box b;
        b.add(TilePoint{x - half, (float)y - size});
        b.add(TilePoint{x + half, y + 0.25f * size});
        boxes.push_back(b);
    }
    for (size_t i = 0; i < boxes.size(); i++) {
        EXPECT_GE(boxes[i].x0, 0) << i;
        EXPECT_GE(boxes[i].y0, 0) << i;
        EXPECT_LE(boxes[i].x1, pageW) << i;
        EXPECT_LE(boxes[i].y1, pageH) << i;
        for (size_t j = i + 1; j < boxes.size(); j++) EXPECT_FALSE(overlap(boxes[i], boxes[j])) << i << " and " << j;
    }
}

class KerfTestSheet : public ::testing::Test {
protected:
    hershey_test::ScopedHersheyState m_fonts;
};

}  // namespace

TEST_F(KerfTestSheet, PiecesLieApartValidAndRendered) {
    for (int code : {4010, 6010, 3160}) {
        for (bool art : {false, true}) {
            SCOPED_TRACE(std::to_string(code) + (art ? " art" : ""));
            KerfSheet s(code, art);
            const std::string path =
                testing_support::tempPath("kerf_" + std::to_string(code) + (art ? "_art" : "") + ".svg");
            ASSERT_TRUE(s.write(path, 8));
            const std::string text = testing_support::readWholeFile(path);
            ProgramResult valid =
                runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", testing_support::kSvg11Dtd, path});
            EXPECT_EQ(valid.status, 0) << valid.output;

            // Three closed outlines, their boxes and their labels apart and
            // all on the page, which is the material (at least 8 x 4 inches).
            const auto outlines = stroked(text, "#0000ff");
            ASSERT_EQ(outlines.size(), 3u);
            EXPECT_EQ(stroked(text, "#ff0000").empty(), !art);
            float pageW = 0, pageH = 0;
            const size_t vb = text.find("viewBox=\"");
            ASSERT_NE(vb, std::string::npos);
            ASSERT_EQ(std::sscanf(text.c_str() + vb, "viewBox=\" 0 0 %f %f", &pageW, &pageH), 2);
            EXPECT_EQ(pageW, 4000);
            EXPECT_EQ(pageH, 2000);
            expectPiecesAndLabelsApartOnThePage(text, outlines, pageW, pageH);

            // Rendered at a fifth: the outlines blue at their left and right ends.
            const int w = (int)(pageW / 5), h = (int)(pageH / 5);
            const std::string png = path + ".png";
            ProgramResult render = runProgram({"rsvg-convert", "-w", std::to_string(w), "-h",
                                               std::to_string(h), "-o", png, path});
            ASSERT_EQ(render.status, 0) << render.output;
            GdkPixbuf* pixels = gdk_pixbuf_new_from_file(png.c_str(), nullptr);
            ASSERT_NE(pixels, nullptr);
            auto blueNear = [&](const TilePoint& p) {
                for (int dy = -2; dy <= 2; dy++)
                    for (int dx = -2; dx <= 2; dx++) {
                        const int x = (int)(p.h / 5) + dx, y = (int)(p.v / 5) + dy;
                        if (x < 0 || y < 0 || x >= w || y >= h) continue;
                        const testing_support::Pixel q = testing_support::pixelAt(pixels, x, y);
                        if (q.a > 100 && q.b > q.r + 80 && q.b > q.g + 80) return true;
                    }
                return false;
            };
            for (int i = 0; i < 3; i++) {
                const auto left = *std::min_element(outlines[i].begin(), outlines[i].end(),
                                                    [](const TilePoint& a, const TilePoint& b) { return a.h < b.h; });
                const auto right = *std::max_element(outlines[i].begin(), outlines[i].end(),
                                                     [](const TilePoint& a, const TilePoint& b) { return a.h < b.h; });
                EXPECT_TRUE(blueNear(left)) << i;
                EXPECT_TRUE(blueNear(right)) << i;
            }
            g_object_unref(pixels);
        }
    }
}

// Pieces six inches wide on material that holds one: the rows run off the
// page the material would give, and the page grows to hold them at their
// true size (a kerf test drawn smaller tests another kerf).  Each piece is
// the tile's display outline at the layout's inches a tile unit, grown or
// shrunk by its value on every side (within a thousandth of an inch); the
// room they take is reported, larger than the material, and is the page.
TEST_F(KerfTestSheet, PiecesTooLargeForTheMaterialKeepTheirTrueSize) {
    KerfSheet s(4010, true);
    float b[4];
    s.tile->getDisplayCopyBounds(b, 0, 0);
    const float inchesPerUnit = 6 / (b[2] - b[0]);
    const float W = inchesPerUnit * (s.x1 - s.x0), H = inchesPerUnit * (s.y1 - s.y0);
    const std::string path = testing_support::tempPath("kerf_large.svg");
    float pieces[2] = {0, 0};
    ASSERT_TRUE(writeKerfTestSheet(kIdentity, s.tile.get(), &s.drawing, path.c_str(), 1, s.x0, s.y0, s.x1, s.y1, W,
                                   H, 8, kValues, 3, pieces));
    const std::string text = testing_support::readWholeFile(path);
    ProgramResult valid = runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", testing_support::kSvg11Dtd, path});
    EXPECT_EQ(valid.status, 0) << valid.output;
    float pageW = 0, pageH = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + text.find("viewBox=\""), "viewBox=\" 0 0 %f %f", &pageW, &pageH), 2);
    EXPECT_GT(pageW * pageH, 500 * std::max(W, 8.0f) * 500 * std::max(H, 4.0f));
    EXPECT_NEAR(pageW, 500 * std::max({W, 8.0f, pieces[0]}), 1);
    EXPECT_NEAR(pageH, 500 * std::max({H, 4.0f, pieces[1]}), 1);
    EXPECT_TRUE(pieces[0] > W || pieces[1] > H);
    const auto outlines = stroked(text, "#0000ff");
    ASSERT_EQ(outlines.size(), 3u);
    expectPiecesAndLabelsApartOnThePage(text, outlines, pageW, pageH);

    // The true size: the display outline's box in sheet units (500 an
    // inch), plus twice the kerf on each axis.
    const float unitsPerTileUnit = 500 * inchesPerUnit;
    for (int i = 0; i < 3; i++) {
        Box box;
        for (const TilePoint& p : outlines[i]) box.add(p);
        const float grow = 2 * 500 * (float)kValues[i];
        SCOPED_TRACE(kValues[i]);
        EXPECT_NEAR(box.x1 - box.x0, (b[2] - b[0]) * unitsPerTileUnit + grow, 0.5f);
        EXPECT_NEAR(box.y1 - box.y0, (b[3] - b[1]) * unitsPerTileUnit + grow, 0.5f);
    }
}

TEST_F(KerfTestSheet, AFailedWriteKeepsTheOldFile) {
    platform::DialogScript::enable();
    platform::DialogScript::clear();
    const std::string path = testing_support::tempPath("kerf_kept.svg");
    testing_support::writeWholeFile(path, "old sheet");
    // No tile: nothing to write.
    EXPECT_FALSE(writeKerfTestSheet(kIdentity, nullptr, nullptr, path.c_str(), 1, 0, 0, 1, 1, 1, 1,
                                    1, kValues, 3));
    EXPECT_EQ(testing_support::readWholeFile(path), "old sheet");
    const auto& log = platform::DialogScript::log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find(path), std::string::npos);
    platform::DialogScript::clear();
}
