// The SVG document frames and element writers: the exact frame text, the
// two point spellings, the choice of strokes over an edge list, the chaining
// of exterior edges, the tileB paths with their cubic runs and line breaks,
// the colour text and the sheet fit; and inputs far larger than the
// writers' old fixed buffers, written whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "draw/hershey_test_support.h"
#include "export/SvgDocument.h"
#include "export/SvgEdgeLists.h"
#include "draw/SvgElements.h"
#include "export/SvgTextChecks.h"
#include "export/SvgTilePaths.h"
#include "geometry/CEdgesList.h"
#include "tile/CMorphEdgeLists.h"
#include "geometry/OffsetTile.h"
#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "support/TileFixtures.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using hershey_test::captureOutput;
using svg_text::count;
using svg_text::PathItem;
using svg_text::pathItems;
using svg_text::polylines;

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const Matrix3x3 kScale100 = {100, 0, 0, 0, 100, 0, 0, 0, 1};

// An edge list of edges given by their points, in one colour each.
void addEdge(CEdgeLists& lists, const std::vector<TilePoint>& points,
             const std::vector<unsigned char>& kinds = {}) {
    const int e = lists.createNewEdge();
    for (size_t i = 0; i < points.size(); i++)
        lists.AddPointToEdge(points[i].h, points[i].v, kinds.empty() ? 0 : kinds[i], e);
}

}  // namespace

// ---- frames ------------------------------------------------------------------------

TEST(SvgFrames, TheInchAndMillimetreFramesAreWrittenExactly) {
    const std::string inch = captureOutput([](FILE* f) {
        writeSvgInchFrame(f, 8.5f, 11.0f, kLaserSheetTitle);
        writeSvgFitComment(f, 123.25f);
        writeSvgFrameEnd(f);
    });
    EXPECT_EQ(inch,
              "<?xml version=\"1.0\" standalone=\"no\"?>\n"
              "<!-- Experimental SVG File created by Tilvano -->\n"
              "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\n"
              "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
              "<svg width=\"8.50in\" height=\"11.00in\" viewBox=\" 0 0 4250 5500\"\n"
              "xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n"
              "<title>Laser Cut Tile Trial</title>\n\n"
              "<!-- x_scale: 123.2500000, y_scale 123.2500000 -->\n"
              "</svg>");
    const std::string mm = captureOutput([](FILE* f) {
        writeSvgMillimetreFrame(f, 100, 50);
        writeSvgFrameEnd(f);
    });
    EXPECT_EQ(mm,
              "<?xml version=\"1.0\" standalone=\"no\"?>\n"
              "<!-- SVG File created by Tilvano -->\n"
              "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\n"
              "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
              "<svg width=\"100mm\" height=\"50mm\" viewBox=\" 0 0 354 177\"\n"
              "xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"\n"
              "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
              "<title>SVG Tile from Tilvano</title>\n\n"
              "</svg>");
    // The viewBox is the size times the units, truncated.
    EXPECT_NE(captureOutput([](FILE* f) {
                  writeSvgInchFrame(f, 1.0039f, 0.5f, "t");
              }).find("width=\"1.00in\" height=\"0.50in\" viewBox=\" 0 0 501 250\""),
              std::string::npos);
}

TEST(SvgFrames, TheSheetFitCentresAtOneScaleAndTakesCornersInEitherOrder) {
    // World 0..2 x 0..1 into a sheet 0..100 x 0..100: s = 50, centred in y.
    Matrix3x3 fit, swapped;
    float s = 0, s2 = 0;
    ASSERT_TRUE(computeSheetFit(0, 0, 2, 1, 0, 0, 100, 100, kIdentity, fit, &s));
    EXPECT_FLOAT_EQ(s, 50);
    const TilePoint lo = mapSvgPoint(fit, 0, 0), hi = mapSvgPoint(fit, 2, 1);
    EXPECT_FLOAT_EQ(lo.h, 0);
    EXPECT_FLOAT_EQ(hi.h, 100);
    EXPECT_FLOAT_EQ(lo.v, 25);
    EXPECT_FLOAT_EQ(hi.v, 75);
    ASSERT_TRUE(computeSheetFit(2, 1, 0, 0, 100, 100, 0, 0, kIdentity, swapped, &s2));
    EXPECT_FLOAT_EQ(s2, s);
    for (int k = 0; k < 9; k++) EXPECT_FLOAT_EQ(swapped[k], fit[k]) << k;
    // Applied after the view: a view doubling x halves the scale.
    const Matrix3x3 view = {2, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_TRUE(computeSheetFit(0, 0, 4, 1, 0, 0, 100, 100, view, fit, &s));
    const TilePoint far = mapSvgPoint(fit, 2, 1);
    EXPECT_FLOAT_EQ(far.h, 100);

    // Empty rectangles have no scale: refused, nothing written.
    struct Empty {
        const char* what;
        float r[8];
    };
    const Empty empties[] = {
        {"a point", {1, 1, 1, 1, 0, 0, 100, 100}},
        {"no width", {1, 0, 1, 5, 0, 0, 100, 100}},
        {"no height", {0, 2, 5, 2, 0, 0, 100, 100}},
        {"an empty sheet", {0, 0, 1, 1, 0, 0, 0, 100}},
        {"not a number", {0, 0, NAN, 1, 0, 0, 100, 100}},
    };
    for (const Empty& e : empties) {
        Matrix3x3 out = {7, 7, 7, 7, 7, 7, 7, 7, 7};
        float scale = -1;
        EXPECT_FALSE(computeSheetFit(e.r[0], e.r[1], e.r[2], e.r[3], e.r[4], e.r[5], e.r[6], e.r[7],
                                     kIdentity, out, &scale))
            << e.what;
        EXPECT_EQ(out[0], 7) << e.what;
        EXPECT_EQ(scale, -1) << e.what;
    }
}

// ---- polylines, paths and colours ------------------------------------------------

TEST(SvgElementWriters, PolylinesAndPathsSpellTheirPointsAndWidths) {
    const TilePoint tri[3] = {{0, 0}, {1, 0}, {0.5f, 1}};
    const std::string closed = captureOutput(
        [&](FILE* f) { writeSvgPolyline(f, tri, 3, kScale100, "#ff0000", 0.4f, true); });
    EXPECT_EQ(closed,
              "<polyline fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.4\" points=\"\n"
              " 0.00, 0.00  100.00, 0.00  50.00, 100.00  0.00, 0.00 \" />\n");
    const std::string path = captureOutput(
        [&](FILE* f) { writeSvgPath(f, tri, 3, kScale100, "#0000ff", 0.4f, "#ffff00"); });
    EXPECT_EQ(path,
              "<path d=\"M  0.00, 0.00  100.00, 0.00  50.00, 100.00  z\" fill=\"#ffff00\" "
              "stroke=\"#0000ff\" stroke-width=\"0.400\" />\n");
    // No points, no element: "M  z" and a repeated point that is not there.
    EXPECT_EQ(captureOutput([&](FILE* f) { writeSvgPath(f, tri, 0, kScale100, "a", 1, "b"); }), "");
    EXPECT_EQ(captureOutput([&](FILE* f) { writeSvgPolyline(f, tri, 0, kScale100, "a", 1, true); }),
              "");
}

TEST(SvgElementWriters, ColourTextsHaveSixUpperCaseDigits) {
    struct Case {
        float rgb[3];
        const char* text;
    };
    const Case cases[] = {{{1, 0.5f, 0}, "#FF8000"},
                          {{0, 0, 0}, "#000000"},
                          {{1, 1, 1}, "#FFFFFF"},
                          {{0.2f, 0.4f, 0.6f}, "#336699"},
                          {{1.5f, -0.5f, 0}, "#FF0000"}};  // held to 0..1, never wrapped
    for (const Case& c : cases) {
        char out[8];
        colorToHexString(c.rgb, out);
        EXPECT_STREQ(out, c.text);
    }
}

// ---- edge lists --------------------------------------------------------------------

TEST(SvgEdgeListWriters, StrokesFollowTheEdgeColourAndSharing) {
    // Two unit squares side by side: one shared edge, six exterior ones.
    auto sq = testing_support::tileFromPolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    struct Case {
        const char* what;
        float rgb[3];
        const char* shared;
        const char* exterior;
    };
    const Case cases[] = {{"all blue", {0, 0, 1}, "#222222", "#333333"},
                          {"nearly blue", {0, 0, 0.999f}, "#111111", "#111111"},
                          {"red", {1, 0, 0}, "#111111", "#111111"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEdgeLists lists;
        lists.setCurrentColor(c.rgb[0], c.rgb[1], c.rgb[2]);
        testing_support::placeSideBySide(lists, *sq);
        ASSERT_EQ(lists.getNumberOfEdges(), 7);
        const std::string all = captureOutput([&](FILE* f) {
            writeEdgeListsSvg(f, lists, kIdentity, "#111111", "#222222", "#333333", 0.4f, false);
        });
        EXPECT_EQ(all.rfind("<g>\n", 0), 0u);
        EXPECT_EQ(all.substr(all.size() - 6), "</g>\n\n");
        EXPECT_EQ(count(all, "stroke-width=\"0.400\""), 7);
        EXPECT_EQ(count(all, std::string("stroke=\"") + c.shared + "\""),
                  c.shared == c.exterior ? 7 : 1);
        const std::string inner = captureOutput([&](FILE* f) {
            writeEdgeListsSvg(f, lists, kIdentity, "#111111", "#222222", "#333333", 0.4f, true);
        });
        EXPECT_EQ(count(inner, "<polyline"), 1);
        const auto pts = polylines(inner);
        ASSERT_EQ(pts.size(), 1u);
        ASSERT_EQ(pts[0].size(), 2u);
        EXPECT_FLOAT_EQ(pts[0][0].h, 1);
        EXPECT_FLOAT_EQ(pts[0][1].h, 1);
        const std::string chords = captureOutput([&](FILE* f) {
            writeEdgeListChordsSvg(f, lists, kIdentity, "#111111", "#222222", "#333333", 0.4f,
                                   false);
        });
        EXPECT_EQ(count(chords, "<polyline"), 7);
        EXPECT_EQ(count(chords, "<g>"), 0);
    }
    // One tile alone, interior only: an empty group.
    CEdgeLists one;
    one.addTileEdges(*sq, kIdentity, 0, 0);
    EXPECT_EQ(captureOutput(
                  [&](FILE* f) { writeEdgeListsSvg(f, one, kIdentity, "a", "b", "c", 1, true); }),
              "<g>\n</g>\n\n");
}

TEST(SvgEdgeListWriters, ExteriorEdgesChainHeadToHeadAndRecordWhereChainsEnd) {
    CEdgeLists lists;
    // One chain of three edges, one meeting the first head to head, listed
    // with a separate piece between them.
    addEdge(lists, {{0, 0}, {1, 0}}, {2, 0});                   // 0: (0,0)->(1,0)
    addEdge(lists, {{5, 5}, {6, 5}});                           // 1: a separate piece
    addEdge(lists, {{0, 1}, {0.5f, 0.5f}, {1, 0}}, {2, 1, 2});  // 2: ends at (1,0): reversed
    addEdge(lists, {{0, 1}, {0, 0}});                           // 3: (0,1)->(0,0)
    std::vector<TilePoint> pts;
    std::vector<unsigned char> kinds;
    std::vector<int> ends;
    const int n = orderOutsideEdges(lists, pts, false, false, &kinds, &ends);
    // Edge 0 (1 point), edge 2 reversed (2 points), edge 3 (1 point), then
    // edge 1 alone (1 point), and the first point again.
    ASSERT_EQ(n, 6);
    ASSERT_EQ((int)pts.size(), n);
    const std::vector<TilePoint> want = {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 1}, {5, 5}, {0, 0}};
    for (int i = 0; i < n; i++) {
        EXPECT_FLOAT_EQ(pts[i].h, want[i].h) << i;
        EXPECT_FLOAT_EQ(pts[i].v, want[i].v) << i;
    }
    EXPECT_EQ(kinds, (std::vector<unsigned char>{2, 2, 1, 0, 0, 2}));
    EXPECT_EQ(ends, (std::vector<int>{4, 5}));
    // First points only: each entry's starting point.
    ASSERT_EQ(orderOutsideEdges(lists, pts, true, false, nullptr, nullptr), 5);
    EXPECT_FLOAT_EQ(pts[1].h, 1);  // edge 2 reversed starts at its last point
    EXPECT_FLOAT_EQ(pts[2].v, 1);
    // Two squares side by side: their six outer edges make one chain of the
    // patch's outline, the shared edge left out.
    auto sq = testing_support::tileFromPolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    CEdgeLists patch;
    testing_support::placeSideBySide(patch, *sq);
    std::vector<TilePoint> outline;
    EXPECT_EQ(orderOutsideEdges(patch, outline, false, false, nullptr, &ends), 7);
    EXPECT_EQ(ends, std::vector<int>{6});
    for (const TilePoint& p : outline) EXPECT_FALSE(p.h == 1 && p.v == 0.5f);
    // No exterior edges: nothing at all.
    std::vector<TilePoint> inner;
    CEdgeLists empty;
    EXPECT_EQ(orderOutsideEdges(empty, inner, false, false, &kinds, &ends), 0);
    EXPECT_TRUE(inner.empty());
    EXPECT_TRUE(kinds.empty());
    EXPECT_TRUE(ends.empty());
}

// Copies that do not meet along an edge have an outline each, closed on
// its first point: one list of points would join them across by a line.
TEST(SvgEdgeListWriters, OutsideChainsGiveAnOutlineForEachGroup) {
    auto sq = testing_support::tileFromPolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    CEdgeLists apart;
    const Matrix3x3 right = {1, 0, 3, 0, 1, 0, 0, 0, 1};
    apart.addTileEdges(*sq, kIdentity, 0, 0);
    apart.addTileEdges(*sq, right, 1, 0);
    const auto chains = outsideChains(apart, false);
    ASSERT_EQ(chains.size(), 2u);
    for (size_t c = 0; c < 2; c++) {
        ASSERT_EQ(chains[c].size(), 5u);
        EXPECT_FLOAT_EQ(chains[c].front().h, chains[c].back().h);
        EXPECT_FLOAT_EQ(chains[c].front().v, chains[c].back().v);
        for (const TilePoint& p : chains[c]) EXPECT_EQ(p.h >= 3, c == 1) << c;
    }
    // Side by side they are one group: one outline of six edges.
    CEdgeLists patch;
    testing_support::placeSideBySide(patch, *sq);
    const auto one = outsideChains(patch, false);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), 7u);
    CEdgeLists empty;
    EXPECT_TRUE(outsideChains(empty, false).empty());
}

TEST(SvgEdgeListWriters, MorphListsWriteAndChainTheirMorphedEdges) {
    // A bent edge morphed fully becomes its chord, then a straight edge
    // back: the morphed shapes are written and chained.
    CMorphEdgeLists lists;
    lists.setMinMorphWeight(1);
    addEdge(lists, {{0, 0}, {0.5f, 0.5f}, {1, 0}}, {2, 1, 2});
    addEdge(lists, {{0, 0}, {1, 0}});
    const auto polys = polylines(captureOutput([&](FILE* f) {
        writeEdgeListsSvg(f, lists, kScale100, "#ff0000", "#00ff00", "#0000ff", 1, false);
    }));
    ASSERT_EQ(polys.size(), 2u);
    ASSERT_EQ(polys[0].size(), 2u);
    EXPECT_FLOAT_EQ(polys[0][1].h, 100);
    EXPECT_FLOAT_EQ(polys[0][1].v, 0);
    std::vector<TilePoint> own, morphed;
    std::vector<unsigned char> kinds;
    ASSERT_EQ(orderOutsideEdges(lists, own, false, false, &kinds, nullptr), 4);
    EXPECT_FLOAT_EQ(own[1].v, 0.5f);
    EXPECT_EQ(kinds, (std::vector<unsigned char>{2, 1, 0, 2}));
    ASSERT_EQ(orderOutsideEdges(lists, morphed, false, true, &kinds, nullptr), 3);
    EXPECT_FLOAT_EQ(morphed[1].h, 1);  // the second edge, reversed
    EXPECT_FLOAT_EQ(morphed[1].v, 0);
    EXPECT_TRUE(kinds.empty()) << "no kinds for morphed points";
}

TEST(SvgEdgeListWriters, TwoHundredLongExteriorEdgesChainWhole) {
    // 250 exterior edges of 1000 points round a circle, listed backwards.
    CEdgeLists lists;
    const int edges = 250, per = 1000;
    for (int e = edges - 1; e >= 0; e--) {
        std::vector<TilePoint> pts;
        for (int j = 0; j < per; j++) {
            const double a = 2 * M_PI * (e + (double)j / (per - 1)) / edges;
            pts.push_back(TilePoint{(float)(10 * std::cos(a)), (float)(10 * std::sin(a))});
        }
        addEdge(lists, pts);
    }
    std::vector<TilePoint> out;
    std::vector<int> ends;
    const int n = orderOutsideEdges(lists, out, false, false, nullptr, &ends);
    EXPECT_EQ(n, edges * (per - 1) + 1);
    EXPECT_EQ(ends, std::vector<int>{edges * (per - 1)});
}

// ---- tileB paths -------------------------------------------------------------------

TEST(SvgTilePathWriters, CornersAreLinesAndSmoothRunsAreCubicSegments) {
    resetTileGroupIds();
    // A square of corners.
    const double square[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const unsigned char corners[5] = {2, 0, 2, 0, 2};
    const std::string flat = captureOutput([&](FILE* f) {
        writeTilePathGroup(square, corners, 5, kScale100, f, 0.5f, "#ff0000", "none", true);
    });
    EXPECT_EQ(flat,
              "<g id=\"tileB\">\n<path d = \" M0.00,0.00  L100.00,0.00  L100.00,100.00  "
              "L0.00,100.00  L0.00,0.00  z \n \" stroke-width=\"0.500\" stroke=\"#ff0000\" "
              "fill=\"none\" />\n</g>\n");
    // Three smooth points between two corners on a straight line, evenly
    // spaced: four C segments, each ending on its point, the spline itself a
    // straight line so the controls sit at the thirds.
    const double line[5][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    const unsigned char kinds[5] = {2, 1, 1, 1, 2};
    const std::string smooth = captureOutput([&](FILE* f) {
        writeTilePathGroup(line, kinds, 5, kScale100, f, 1, "#000000", "none", false);
    });
    EXPECT_NE(smooth.find("<g id=\"tileB-2\">"), std::string::npos);
    const std::vector<PathItem> items = pathItems(smooth);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].command, 'M');
    for (int k = 1; k <= 4; k++) {
        ASSERT_EQ(items[k].command, 'C');
        ASSERT_EQ(items[k].values.size(), 6u);
        const double x0 = 100.0 * (k - 1);
        EXPECT_NEAR(items[k].values[0], x0 + 100.0 / 3, 0.011);
        EXPECT_NEAR(items[k].values[2], x0 + 200.0 / 3, 0.011);
        EXPECT_DOUBLE_EQ(items[k].values[4], 100.0 * k);
        EXPECT_DOUBLE_EQ(items[k].values[5], 0);
    }
    EXPECT_EQ(smooth.find(" z "), std::string::npos);
    // A run still open at the end is left out.
    const unsigned char open[5] = {2, 0, 1, 1, 1};
    const std::vector<PathItem> cut = pathItems(captureOutput([&](FILE* f) {
        writeTilePathGroup(line, open, 5, kIdentity, f, 1, "#000000", "none", false);
    }));
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1].command, 'L');
    // No points: no group.
    EXPECT_EQ(captureOutput([&](FILE* f) {
                  writeTilePathGroup(line, kinds, 0, kIdentity, f, 1, "a", "b", true);
              }),
              "");
}

TEST(SvgTilePathWriters, LongPathsBreakAfterTwoHundredFortyCharacters) {
    resetTileGroupIds();
    std::vector<double> raw;
    const int n = 300;
    std::unique_ptr<double[][2]> pts(new double[n][2]);
    std::vector<unsigned char> kinds(n, 0);
    std::vector<unsigned char> smoothKinds(n, 1);
    smoothKinds[0] = smoothKinds[n - 1] = 2;
    for (int i = 0; i < n; i++) pts[i][0] = i * 1.5, pts[i][1] = 1000 + (i % 7);
    for (const auto* k : {&kinds, &smoothKinds}) {
        const std::string text = captureOutput([&](FILE* f) {
            writeTilePathGroup(pts.get(), k->data(), n, kIdentity, f, 1, "#000000", "none", false);
        });
        const auto lines = svg_text::lines(text);
        // The path data runs from the line with "d = " to the one before the
        // attributes; every line but its last is a little over 240.
        size_t first = 0, last = 0;
        for (size_t i = 0; i < lines.size(); i++) {
            if (lines[i].find("d = ") != std::string::npos) first = i;
            if (lines[i].find("stroke-width") != std::string::npos) last = i - 1;
        }
        ASSERT_GT(last, first + 3) << text;
        for (size_t i = first; i < last; i++) {
            const size_t len =
                lines[i].size() - (i == first ? std::string("<path d = \"").size() : 0);
            EXPECT_GT(len, 240u) << i;
            EXPECT_LT(len, 240u + (k == &kinds ? 20u : 60u)) << i;
        }
        // An item per point: M, then an L or a C segment ending on each.
        EXPECT_EQ(pathItems(text).size(), (size_t)n);
    }
}

TEST(SvgTilePathWriters, GroupIdsAreNumberedFromEachFrame) {
    const double p[2][2] = {{0, 0}, {1, 1}};
    const unsigned char k[2] = {2, 0};
    const std::string text = captureOutput([&](FILE* f) {
        writeSvgInchFrame(f, 1, 1, "t");
        for (int i = 0; i < 3; i++) writeTilePathGroup(p, k, 2, kIdentity, f, 1, "a", "b", false);
        writeSvgFrameEnd(f);
        writeSvgMillimetreFrame(f, 10, 10);
        writeTilePathGroup(p, k, 2, kIdentity, f, 1, "a", "b", false);
    });
    EXPECT_EQ(count(text, "id=\"tileB\""), 2);
    EXPECT_EQ(count(text, "id=\"tileB-2\""), 1);
    EXPECT_EQ(count(text, "id=\"tileB-3\""), 1);
    EXPECT_EQ(count(text, "id=\"tileB-4\""), 0);
}

// ---- inputs beyond the old fixed buffers ------------------------------------------

TEST(SvgLargeInputs, EveryPointOfLongEdgesOutlinesAndRunsIsWritten) {
    resetTileGroupIds();
    // Tile edges of 600 points (601 stored) and an art stroke of 2000.
    auto wave = testing_support::waveSquare();
    CEdgeLists lists;
    lists.addTileEdges(*wave, kIdentity, 0, 0);
    std::vector<TilePoint> stroke;
    for (int i = 0; i < MAX_EDGE_POINTS; i++) stroke.push_back(TilePoint{i * 0.001f, 0.5f});
    addEdge(lists, stroke);
    const auto polys = polylines(captureOutput([&](FILE* f) {
        writeEdgeListsSvg(f, lists, kIdentity, "#ff0000", "#00ff00", "#0000ff", 1, false);
    }));
    ASSERT_EQ(polys.size(), 5u);
    for (int e = 0; e < 4; e++) EXPECT_EQ(polys[e].size(), 601u);
    EXPECT_EQ(polys[4].size(), (size_t)MAX_EDGE_POINTS);
    EXPECT_NEAR(polys[4].back().h, stroke.back().h, 0.005);
    // The same edges as tileB paths: one M and an L per further point.
    const std::string paths = captureOutput([&](FILE* f) {
        writeEdgeListsPathSvg(f, lists, kIdentity, "#ff0000", "x", "y", 1, false);
    });
    EXPECT_EQ(count(paths, "<g id=\"tileB"), 5);
    EXPECT_EQ(count(paths, " L"), 4 * 600 + MAX_EDGE_POINTS - 1);

    // A key tile of 7 x 600 points: all 4200 and the closing point.
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(6010));
    ASSERT_TRUE(tile);
    tile->m_masterTile = *testing_support::roundTile(7, MAX_POINTS);
    const std::vector<PathItem> outline = pathItems(captureOutput(
        [&](FILE* f) { writeTileOutlinePath(tile.get(), kScale100, f, 1, "#000000", "none"); }));
    ASSERT_EQ(outline.size(), 7u * MAX_POINTS + 1);
    EXPECT_EQ(outline.back().values, outline.front().values);
    // A smooth edge of 600 points: one run of 599 intervals and the corner
    // that closes it.
    for (int e = 0; e < 7; e++)
        for (int j = 1; j < MAX_POINTS; j++) tile->m_masterTile.pointType[e][j] = kSmoothPoint;
    const std::vector<PathItem> smooth = pathItems(captureOutput(
        [&](FILE* f) { writeTileOutlinePath(tile.get(), kScale100, f, 1, "#000000", "none"); }));
    ASSERT_EQ(smooth.size(), 7u * MAX_POINTS + 1);
    EXPECT_EQ(smooth[MAX_POINTS].command, 'C');
    EXPECT_EQ(smooth[MAX_POINTS].values.size(), 6u);

    // An offset outline of more than 1000 points, all written, closed.
    const std::unique_ptr<CTileGeometry> ringTile = testing_support::roundTile(6, 200);
    const std::vector<TilePoint> offset = offsetTileOutline(*ringTile, 0.01f);
    ASSERT_GT(offset.size(), 1000u);
    const auto ring = polylines(captureOutput(
        [&](FILE* f) { writeOffsetTileOutlineSvg(f, *ringTile, kIdentity, "#ff0000", 1, 0.01f); }));
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0].size(), offset.size() + 1);
    // An inset deeper than the tile leaves nothing, and nothing is written.
    EXPECT_EQ(captureOutput([&](FILE* f) {
                  writeOffsetTileOutlineSvg(f, *ringTile, kIdentity, "#ff0000", 1, -5);
              }),
              "");
}

// ---- files -----------------------------------------------------------------------

TEST(SvgFiles, AFailedWriteSaysSoAndLeavesTheOldFileWhole) {
    testing_support::ScriptedDialogs scripted;
    const std::string path = testing_support::tempPath("sheet.svg");
    ASSERT_TRUE(writeSvgFile(path.c_str(), [](FILE* f) {
        writeSvgInchFrame(f, 1, 1, kLaserSheetTitle);
        writeSvgFrameEnd(f);
        return true;
    }));
    const std::string old = testing_support::readWholeFile(path);
    EXPECT_EQ(old.substr(old.size() - 6), "</svg>");
    EXPECT_TRUE(platform::DialogScript::log().empty());
    EXPECT_FALSE(writeSvgFile(path.c_str(), [](FILE* f) {
        writeSvgInchFrame(f, 2, 2, kLaserSheetTitle);
        return false;  // the writer found it could not finish
    }));
    EXPECT_EQ(testing_support::readWholeFile(path), old);
    const std::string missing = testing_support::tempPath("no/such/folder/sheet.svg");
    EXPECT_FALSE(writeSvgFile(missing.c_str(), [](FILE*) { return true; }));
    const auto& log = platform::DialogScript::log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, "message");
    EXPECT_NE(log[0].text.find(path), std::string::npos);
    EXPECT_NE(log[1].text.find(missing), std::string::npos);
}
