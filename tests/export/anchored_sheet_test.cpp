// The anchored sheet: valid SVG 1.1 that renders, for square, hexagon and
// mirror types with and without a table and morph lists; each morphed piece
// read back with its inset inside it, the insets pairwise apart, and its
// guide circle centred on the piece's centroid; a lone tool outside the
// polyline family skipped; a dovetailed border rectangle's three cut paths.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "export/ExportRepeaters.h"
#include "draw/hershey_test_support.h"
#include "export/AnchoredLaserSheet.h"
#include "export/LaserLayoutFixture.h"
#include "export/SvgTextChecks.h"
#include "tile/CMorphEdgeLists.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/RecordingRepeater.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/ClosedShapeTools.h"
#include "tools/CToolStack.h"
#include "tools/FigureTools.h"
#include "tools/polyLineTool.h"

using svg_text::count;

namespace {

using laser_layout::kIdentity;
const float kBlack[3] = {0, 0, 0};

struct Path {
    std::string stroke;
    std::vector<TilePoint> points;
};

// Every writeSvgPath path: its points and stroke, in file order.
std::vector<Path> paths(const std::string& text) {
    std::vector<Path> out;
    for (size_t at = text.find("<path d=\"M"); at != std::string::npos; at = text.find("<path d=\"M", at + 1)) {
        Path p;
        const size_t end = text.find('z', at);
        const char* s = text.c_str() + at + 10;
        const char* stop = text.c_str() + end;
        while (s < stop) {
            float x, y;
            int used = 0;
            if (std::sscanf(s, " %f, %f %n", &x, &y, &used) == 2 && used > 0) {
                p.points.push_back(TilePoint{x, y});
                s += used;
            } else {
                break;
            }
        }
        const size_t st = text.find("stroke=\"", at) + 8;
        p.stroke = text.substr(st, text.find('"', st) - st);
        out.push_back(p);
    }
    return out;
}

bool inside(const std::vector<TilePoint>& poly, const TilePoint& p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const TilePoint &a = poly[i], &b = poly[j];
        if ((a.v > p.v) != (b.v > p.v) && p.h < (b.h - a.h) * (p.v - a.v) / (b.v - a.v) + a.h) in = !in;
    }
    return in;
}

struct Anchored : laser_layout::Layout {
    // The material's shape, 6 by 3: one tile unit one inch each way.
    explicit Anchored(int code) : Layout(code, 2, false) {}
    bool write(const std::string& path, bool withTable, bool withMorph, CToolStack* art = nullptr) {
        return writeAnchoredLaserSheet(kIdentity, tile.get(), art ? art : &drawing, path.c_str(), 1, x0,
                                       y0, x1, y1, 6, 3, 2, &borderTools, "Tile 5",
                                       withTable ? &table : nullptr, withMorph ? &morph : nullptr,
                                       withTable ? tile.get() : nullptr, &drawing,
                                       withTable ? &table : nullptr, kIdentity);
    }
};

void expectValidAndRendered(const std::string& path) { laser_layout::expectValidAndRendered(path, 100); }

class AnchoredSheet : public ::testing::Test {
protected:
    void SetUp() override { setDataFolder(hershey_test::kBuildDataFolder.c_str()); }
    hershey_test::ScopedHersheyState m_fonts;
};

}  // namespace

TEST_F(AnchoredSheet, EverySheetIsValidAndRenders) {
    for (int code : {4010, 6010, 3160}) {
        Anchored s(code);
        for (bool table : {false, true})
            for (bool morph : {false, true}) {
                if (morph && !table) continue;  // morph lists come from a table
                const std::string name = std::to_string(code) + (table ? "_table" : "") + (morph ? "_morph" : "");
                SCOPED_TRACE(name);
                const std::string path = testing_support::tempPath("anchored_" + name + ".svg");
                ASSERT_TRUE(s.write(path, table, morph));
                expectValidAndRendered(path);
                const std::string text = testing_support::readWholeFile(path);
                // The material, 6 inches wide, and beside it the
                // tessellation's copy and the key tile's sample, the page
                // grown to hold them.
                float pageW = 0, pageH = 0;
                ASSERT_TRUE(svg_text::pageSize(text, pageW, pageH));
                EXPECT_GT(pageW, 3000 + 125);
                EXPECT_GE(pageH, 2000);
                for (const TilePoint& q : svg_text::allPoints(text)) {
                    EXPECT_GE(q.h, -2);
                    EXPECT_LE(q.h, pageW + 2);
                    EXPECT_GE(q.v, -2);
                    EXPECT_LE(q.v, pageH + 2);
                }
                // The copy's outlines (blue polylines) all beside the material.
                size_t at = 0;
                int copies = 0;
                for (const auto& line : svg_text::polylines(text)) {
                    at = text.find("<polyline", at);
                    const bool blue = text.compare(text.find("stroke=\"", at) + 8, 7, "#0000ff") == 0;
                    at++;
                    if (!blue) continue;
                    copies++;
                    for (const TilePoint& q : line) EXPECT_GT(q.h, 3000);
                }
                EXPECT_GT(copies, 0);
                // The dovetailed border rectangle's three cut paths, each with its offset.
                int cut = 0, off = 0;
                for (const Path& p : paths(text)) {
                    cut += p.stroke == "#0000ff";
                    // The engraved guide around the patch may reach past a
                    // material the patch fills to its edges.
                    if (p.stroke == "#ffff00") continue;
                    for (const TilePoint& q : p.points) off += q.h < -2 || q.h > pageW + 2 || q.v < -2 || q.v > pageH + 2;
                }
                EXPECT_EQ(cut, 3);
                EXPECT_EQ(off, 0) << "points off the page";
            }
    }
}

TEST_F(AnchoredSheet, PiecesInsetApartWithCirclesAtTheirCentroids) {
    Anchored s(4010);
    const std::string path = testing_support::tempPath("anchored_pieces.svg");
    ASSERT_TRUE(s.write(path, true, true));
    const std::string text = testing_support::readWholeFile(path);
    const int blocks = s.morph.getNumberOfBlocks();
    ASSERT_GE(blocks, 2);
    const std::vector<Path> all = paths(text);
    // Each piece: a black outline, then its magenta inset.
    std::vector<std::vector<TilePoint>> pieces, insets;
    for (size_t i = 0; i + 1 < all.size() && (int)pieces.size() < blocks; i++)
        if (all[i].stroke == "#000000" && all[i + 1].stroke == "#ff00ff") {
            pieces.push_back(all[i].points);
            insets.push_back(all[i + 1].points);
            i++;
        }
    ASSERT_EQ((int)pieces.size(), blocks);
    for (int i = 0; i < blocks; i++) {
        for (const TilePoint& p : insets[i]) EXPECT_TRUE(inside(pieces[i], p)) << i;
        for (int j = 0; j < blocks; j++)
            if (j != i) {
                for (const TilePoint& p : insets[j]) EXPECT_FALSE(inside(insets[i], p)) << i << " " << j;
            }
    }
    // Each circle (117 units across at one inch per tile unit) at its piece's centroid.
    const size_t first = text.find("<path d=\"M");
    size_t at = first;
    for (int i = 0; i < blocks; i++) {
        TilePoint c;
        polygonCentroid(pieces[i].data(), (int)pieces[i].size(), c);
        at = text.find("#00ff00", text.find("stroke=\"#ff00ff\"", at));
        ASSERT_NE(at, std::string::npos);
        const size_t open = text.rfind('<', at);
        const std::string element = text.substr(open, text.find('>', open) - open);
        float cx = 0, cy = 0, rx = 0, ry = 0;
        const bool ellipse = std::sscanf(element.c_str(), "<ellipse cx= \"%f\" cy= \"%f\" rx= \"%f\" ry= \"%f\"", &cx, &cy, &rx, &ry) == 4;
        ASSERT_TRUE(ellipse) << element;
        EXPECT_NEAR(cx, c.h, 0.5f) << i;
        EXPECT_NEAR(cy, c.v, 0.5f) << i;
        EXPECT_NEAR(rx, 117, 0.5f) << i;
        at = open + 1;
    }
}

TEST_F(AnchoredSheet, ALoneToolIsGrownOnlyWhenItIsAPolyline) {
    Anchored s(4010);
    CToolStack none, spiral;
    spiralTool* o = new spiralTool(0.3f, 0.3f, kBlack, 1, false, false);
    o->setP2(0.5f, 0.45f);
    spiral.pushTool(o);
    const std::string path = testing_support::tempPath("anchored_lone.svg");
    auto grown = [&](CToolStack* art) {
        EXPECT_TRUE(s.write(path, false, false, art));
        const std::string text = testing_support::readWholeFile(path);
        return count(text, "<polyline fill=\"none\" stroke=\"#ff00ff\"");
    };
    const int withPolyline = grown(&s.drawing);
    const int withSpiral = grown(&spiral);
    const int withNone = grown(&none);
    EXPECT_EQ(withPolyline, withNone + 1);
    EXPECT_EQ(withSpiral, withNone);
}
