// What the laser sheet tests share: a tile laid out one tile unit per inch
// on a material around its key copy, with a table over the shown copies, a
// small art stroke, a dovetailed border rectangle and morph lists of the cut
// copies; and the check that a sheet is valid SVG 1.1 that renders.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "export/ExportRepeaters.h"
#include "draw/hershey_test_support.h"
#include "tile/CMorphEdgeLists.h"
#include "support/RecordingRepeater.h"
#include "support/SvgChecks.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/ClosedShapeTools.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

namespace laser_layout {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

struct Layout {
    std::unique_ptr<CHeeschBase> tile;
    CToolStack drawing;
    CToolStack borderTools;
    CTessAttributeTable table;
    CMorphEdgeLists morph;
    float x0, y0, x1, y1;

    // The material rectangle is widthPerHeight times as wide as high; the
    // table cycles 0..3 with zeroes, else 1..3.
    Layout(int code, float widthPerHeight, bool zeroes) : tile(createHeeschTile(code)) {
        static const float kBlack[3] = {0, 0, 0}, kRed[3] = {1, 0, 0};
        tile->updateTile();
        float b[4];
        tile->getDisplayCopyBounds(b, 0, 0);
        const float s = std::max(b[2] - b[0], b[3] - b[1]);
        y0 = b[1] - s, y1 = b[3] + s;
        x0 = b[0] - s, x1 = x0 + widthPerHeight * (y1 - y0);
        tile->computeVisibleTiles(x0, y0, x1, y1, true);
        testing_support::RecordingRepeater rec;
        tile->tessellate(kIdentity, rec);
        table.fill(0);
        for (size_t i = 0; i < rec.visits.size(); i++)
            table.setAttribute(rec.visits[i].block, rec.visits[i].copy,
                               zeroes ? (int)(i % 4) : 1 + (int)(i % 3));
        TilePoint c;
        tile->getCopyCentroid(c, 0);
        polyLineTool* t = new polyLineTool(0, 0, kRed, 1, false, false);
        const TilePoint pts[4] = {{c.h - 0.06f, c.v}, {c.h + 0.06f, c.v}, {c.h, c.v + 0.05f}, {c.h - 0.06f, c.v}};
        EXPECT_TRUE(t->setPointsAndFlags(4, false, pts, nullptr));
        drawing.pushTool(t);
        strokeDoveTailRectTool* dove =
            new strokeDoveTailRectTool(x0 + 0.05f, y0 + 0.05f, true, false, kBlack, kRed, 1, false, false);
        dove->setP2(x1 - 0.05f, y1 - 0.05f);
        borderTools.pushTool(dove);
        CTileGenEdgeListRepeater collect(&morph, &table, true);
        tile->tessellate(kIdentity, collect);
        morph.computeMorphedEdges();
    }
};

// Valid against the DTD, rendered at a fifth of its viewBox, and more than
// minDrawn pixels drawn (not white).
inline void expectValidAndRendered(const std::string& path, int minDrawn) {
    hershey_test::ProgramResult valid = hershey_test::runProgram(
        {"xmllint", "--noout", "--nonet", "--dtdvalid", testing_support::kSvg11Dtd, path});
    EXPECT_EQ(valid.status, 0) << valid.output;
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char head[2048] = {0};
    const size_t got = std::fread(head, 1, sizeof head - 1, f);
    std::fclose(f);
    const std::string text(head, got);
    float w = 0, h = 0;
    const size_t vb = text.find("viewBox=\"");
    ASSERT_NE(vb, std::string::npos);
    ASSERT_EQ(std::sscanf(text.c_str() + vb, "viewBox=\" 0 0 %f %f", &w, &h), 2);
    const int pw = std::max(1, (int)(w / 5)), ph = std::max(1, (int)(h / 5));
    const std::string png = path + ".png";
    hershey_test::ProgramResult render = hershey_test::runProgram(
        {"rsvg-convert", "-w", std::to_string(pw), "-h", std::to_string(ph), "-o", png, path});
    ASSERT_EQ(render.status, 0) << render.output;
    GdkPixbuf* pixels = gdk_pixbuf_new_from_file(png.c_str(), nullptr);
    ASSERT_NE(pixels, nullptr);
    int drawn = 0;
    for (int y = 0; y < gdk_pixbuf_get_height(pixels); y++)
        for (int x = 0; x < gdk_pixbuf_get_width(pixels); x++) {
            const testing_support::Pixel p = testing_support::pixelAt(pixels, x, y);
            if (p.a > 128 && (p.r < 150 || p.g < 150 || p.b < 150)) drawn++;
        }
    EXPECT_GT(drawn, minDrawn);
    g_object_unref(pixels);
}

}  // namespace laser_layout
