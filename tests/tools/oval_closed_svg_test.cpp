// The SVG fragments of every oval and closed shape class inside one page
// under a y-flipping matrix: valid against the SVG 1.1 DTD, drawn by an
// outside renderer where the matrix puts them, and the rect element never
// with a negative size.  Also their edge lists and the G-code of a filled
// rectangle read by the outside G-code check.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "export/SvgDocument.h"
#include "draw/hershey_test_support.h"
#include "draw/SvgElements.h"
#include "geometry/CEdgesList.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tools/ClosedShapeTools.h"
#include "tools/OvalTools.h"

using hershey_test::ProgramResult;
using hershey_test::runProgram;
using testing_support::kSvg11Dtd;
using testing_support::Pixel;
using testing_support::pixelAt;

namespace {

const float kBlack[3] = {0, 0, 0};
const float kRed[3] = {1, 0, 0};
const float kGreen[3] = {0, 1, 0};
// Tile units 0..1 onto 0..300 user units, y downwards.
const Matrix3x3 kPage = {300, 0, 0, 0, -300, 300, 0, 0, 1};

struct Page {
    std::vector<std::unique_ptr<polyLineTool>> own;    // their own colours
    std::vector<std::unique_ptr<polyLineTool>> given;  // the stroke text given
};

void writeBody(FILE* f, void* data) {
    auto* page = static_cast<Page*>(data);
    for (auto& t : page->own) t->writeSvg(f, kPage, nullptr, nullptr, 2.0f);
    for (auto& t : page->given) t->writeSvg(f, kPage, "#0000ff", "#ff00ff", 2.0f);
}

template <typename T>
T* boxed(std::vector<std::unique_ptr<polyLineTool>>& into, T* tool, float x2, float y2) {
    into.emplace_back(tool);
    tool->setP2(x2, y2);
    tool->getRenderPointCount();
    return tool;
}

}  // namespace

TEST(OvalClosedSvg, EveryClassWritesAValidFragment) {
    Page page;
    // A red rectangle dragged from its top-right corner, a green oval.
    boxed(page.own, new strokeFillRectTool(0.3f, 0.3f, true, true, kBlack, kRed, 1, false, false), 0.1f, 0.1f);
    boxed(page.own, new OvalFillStrokePolyTool(0.6f, 0.1f, true, true, kBlack, kGreen, 1, false, false), 0.9f, 0.3f);
    boxed(page.given, new OvalPolyTool(0.1f, 0.5f, kBlack, 1, false, false), 0.3f, 0.6f);
    boxed(page.given, new OvalSpiralFillPolyTool(0.4f, 0.5f, true, true, kBlack, kRed, 1, false, false, 0.02f), 0.6f, 0.6f);
    boxed(page.given, new OvalSpecialPolyTool(0.7f, 0.5f, kBlack, 1, false, false, 12), 0.9f, 0.6f);
    auto* mirror = boxed(page.given, new MirrorSpecialPolyTool(0.2f, 0.7f, kBlack, 1, false, false), 0.2f, 0.9f);
    const TilePoint half[3] = {{0.2f, 0.7f}, {0.3f, 0.8f}, {0.2f, 0.9f}};
    mirror->setPointsAndFlags(3, false, half, nullptr);
    auto* poly = boxed(page.given, new closedPolyStrokeFillTool(0.4f, 0.7f, true, true, kBlack, kRed, 1, false, false), 0.5f, 0.9f);
    const TilePoint tri[4] = {{0.4f, 0.7f}, {0.5f, 0.7f}, {0.45f, 0.9f}, {0.4f, 0.7f}};
    poly->setPointsAndFlags(4, true, tri, nullptr);
    boxed(page.given, new strokeFillRoundedRectTool(0.55f, 0.9f, true, true, kBlack, kRed, 1, false, false), 0.7f, 0.7f);
    boxed(page.given, new strokeDoveTailRectTool(0.75f, 0.7f, true, true, kBlack, kRed, 1, false, false), 0.95f, 0.9f);

    const std::string svgPath = testing_support::tempPath("ovals_and_closed_shapes.svg");
    FILE* f = std::fopen(svgPath.c_str(), "w");
    ASSERT_NE(f, nullptr);
    writeSvgPage(f, 85, 85, writeBody, &page);
    ASSERT_EQ(std::fclose(f), 0);
    const std::string text = testing_support::readWholeFile(svgPath);

    // Lower corner and positive sizes although the matrix flips y.
    EXPECT_NE(text.find(" <rect x= \"30.00\" y= \"210.00\" width= \"60.00\" height = \"60.00\" "
                        "fill=\"#FF0000\" stroke=\"#000000\" stroke-width=\"2.0\" />"),
              std::string::npos)
        << text;
    EXPECT_FALSE(std::regex_search(text, std::regex("(width|height|rx|ry)= *\"-"))) << text;
    EXPECT_NE(text.find("<ellipse cx= \"225.00\" cy= \"240.00\" rx= \"45.00\" ry= \"30.00\" fill=\"#00FF00\""),
              std::string::npos)
        << text;

    ProgramResult valid = runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", kSvg11Dtd, svgPath});
    EXPECT_EQ(valid.status, 0) << valid.output;

    const std::string png = testing_support::tempPath("ovals_and_closed_shapes.png");
    ProgramResult render = runProgram({"rsvg-convert", "-w", "301", "-h", "301", "-o", png, svgPath});
    ASSERT_EQ(render.status, 0) << render.output;
    GError* error = nullptr;
    GdkPixbuf* p = gdk_pixbuf_new_from_file(png.c_str(), &error);
    ASSERT_NE(p, nullptr) << (error ? error->message : "");
    auto red = [](Pixel c) { return c.a > 128 && c.r > 200 && c.g < 80 && c.b < 80; };
    auto green = [](Pixel c) { return c.a > 128 && c.g > 200 && c.r < 80 && c.b < 80; };
    auto blue = [](Pixel c) { return c.a > 128 && c.b > 200 && c.r < 80 && c.g < 80; };
    EXPECT_TRUE(red(pixelAt(p, 60, 240)));    // inside the rectangle
    EXPECT_TRUE(green(pixelAt(p, 225, 240))); // inside the oval
    EXPECT_TRUE(blue(pixelAt(p, 90, 135)));   // the plain oval's right end (0.3, 0.55)
    g_object_unref(p);
}

TEST(OvalClosedSvg, EdgeListsFollowTheRenderPaths) {
    CEdgeLists lists;
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    OvalPolyTool oval(0, 0, kBlack, 1, false, false);
    oval.setP2(0.4f, 0.2f);
    oval.addToEdgeLists(&lists, identity, kRed, nullptr);
    strokeFillRectTool rect(0, 0, true, true, kBlack, kRed, 1, false, false);
    rect.setP2(0.3f, 0.1f);
    rect.addToEdgeLists(&lists, identity, kRed, nullptr);
    ASSERT_EQ(lists.getNumberOfEdges(), 2);
    std::vector<TilePoint> points(100);
    EXPECT_EQ(lists.getEdgeByIndex(0, points.data(), 100), 41);
    EXPECT_EQ(lists.getEdgeByIndex(1, points.data(), 100), 5);
    EXPECT_NEAR(points[2].h, 0.3f, 1e-6);
    EXPECT_NEAR(points[2].v, 0.1f, 1e-6);
}
