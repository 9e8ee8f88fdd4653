// The export repeaters over real tessellation walks: which copies each one
// lets through the attribute table, the edges it collects (for every tile
// type, each shared edge held once and each copy's outline rebuilt whole),
// what the SVG repeaters write, checked by the SVG 1.1 DTD and by the
// pixels an outside renderer draws, the same bytes under a decimal-comma
// locale, and outlines and label stacks beyond their old limits.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/ViewMapping.h"
#include "export/ExportRepeaters.h"
#include "draw/hershey_test_support.h"
#include "export/SvgDocument.h"
#include "draw/SvgElements.h"
#include "export/SvgTextChecks.h"
#include "geometry/CEdgesList.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/RecordingRepeater.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using hershey_test::captureOutput;
using hershey_test::ProgramResult;
using hershey_test::runProgram;
using svg_text::count;
using svg_text::polylines;
using testing_support::kSvg11Dtd;
using testing_support::Pixel;
using testing_support::pixelAt;
using testing_support::RecordingRepeater;
using testing_support::RepeaterVisit;

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const float kRed[3] = {1, 0, 0};

// A tile walked over a small view, with every visit recorded.  The key
// tile of the default square type is (0.35, 0.35)-(0.65, 0.65).
struct Patch {
    // The visits are kept in walk order. Later tests match visit i with the i-th edge or block a
    // repeater collects, which holds because every walk of the same tile takes the copies in the
    // same order.
    std::unique_ptr<CHeeschBase> tile;
    std::vector<RepeaterVisit> visits;

    explicit Patch(int code = 4010, float x0 = -0.3f, float y0 = -0.3f, float x1 = 1.3f,
                   float y1 = 1.3f)
        : tile(createHeeschTile(code)) {
        // The visible range has to be computed before tessellate, which walks the copies inside
        // it.
        tile->computeVisibleTiles(x0, y0, x1, y1, false);
        RecordingRepeater rec;
        tile->tessellate(kIdentity, rec);
        visits = rec.visits;
    }
    // The attribute of visit i: the values of Part's table in turn.
    static int attributeOf(size_t i) {
        // The values repeat every six visits: visit 1 and visit 7 both get 1, visit 4 gets 8.
        // Expected counts are derived from this rule by copiesWith, so the table and the
        // expectations cannot drift apart.
        static const int values[] = {0, 1, 2, 3, 8, 9};
        return values[i % 6];
    }
    void markAll(CTessAttributeTable& table) const {
        for (size_t i = 0; i < visits.size(); i++)
            table.setAttribute(visits[i].block, visits[i].copy, attributeOf(i));
    }
};

// A red stroke through the points, clipped to the key tile as the art of a
// design always is (which makes its pen runs).
std::unique_ptr<polyLineTool> strokeThrough(const std::vector<TilePoint>& points,
                                            CHeeschBase* tile) {
    // The caller owns the stroke; tests that push it on a tool stack release it there. clipToTile
    // has to come after the points are set, since it makes the pen runs that the repeaters read.
    std::unique_ptr<polyLineTool> t(new polyLineTool(0, 0, kRed, 1, false, false));
    EXPECT_TRUE(t->setPointsAndFlags((int)points.size(), false, points.data(), nullptr));
    t->clipToTile(tile);
    return t;
}

// The (block, copy) pairs of the block records of a list.
std::set<std::pair<int, int>> recordedCopies(const CEdgeLists& lists) {
    // Pairs and not a plain count, so a wrong copy let through in place of a right one is noticed.
    // As a set it would merge a copy recorded twice.
    std::set<std::pair<int, int>> out;
    for (int b = 0; b < lists.getNumberOfBlocks(); b++)
        out.insert({lists.getBlockNumberOfBlock(b), lists.getTileNumberOfBlock(b)});
    return out;
}

// The visited copies whose attribute is one of `wanted` (all without).
std::set<std::pair<int, int>> copiesWith(const Patch& p, std::initializer_list<int> wanted) {
    std::set<std::pair<int, int>> out;
    for (size_t i = 0; i < p.visits.size(); i++)
        if (wanted.size() == 0 ||
            std::find(wanted.begin(), wanted.end(), Patch::attributeOf(i)) != wanted.end())
            out.insert({p.visits[i].block, p.visits[i].copy});
    return out;
}

// Counts bare groups only: a group with an id, such as the tileB ones, does not match this text.
int groupCount(const std::string& text) { return count(text, "<g>\n"); }

}  // namespace

// ---- collecting edges --------------------------------------------------------------

TEST(ExportRepeaters, TheCollectorsLetThroughTheAttributesTheyName) {
    Patch p;
    // With more than 12 visits each of the six attribute values occurs at least twice, so no
    // filter is tested against an empty set.
    ASSERT_GT(p.visits.size(), 12u);
    CTessAttributeTable table;
    p.markAll(table);
    const int visits = (int)p.visits.size();

    // Tile edges: every copy without a table, only 1 and 2 with one.
    CEdgeLists all, some;
    CTileGenEdgeListRepeater everyCopy(&all, nullptr, true);
    p.tile->tessellate(kIdentity, everyCopy);
    EXPECT_EQ(recordedCopies(all), copiesWith(p, {}));
    CTileGenEdgeListRepeater filtered(&some, &table, false);
    p.tile->tessellate(kIdentity, filtered);
    EXPECT_EQ(recordedCopies(some), copiesWith(p, {1, 2}));

    // The block repeater: block 0 only, whatever the attributes.
    CEdgeLists block0;
    CGenTileBlockEdgeListRepeater blockOnly(&block0);
    p.tile->tessellate(kIdentity, blockOnly);
    std::set<std::pair<int, int>> firstBlock;
    for (const RepeaterVisit& v : p.visits)
        if (v.block == 0) firstBlock.insert({0, v.copy});
    EXPECT_EQ(recordedCopies(block0), firstBlock);

    // A polygon: its segments for each copy of attribute 1 or 2; a polygon
    // of 150 points keeps its first 100.
    std::vector<TilePoint> poly;
    // The points run along y 0.5 in steps of 0.004, so each has its own x and the point at which
    // the polygon is cut can be recognised.
    for (int i = 0; i < 150; i++) poly.push_back(TilePoint{0.2f + i * 0.004f, 0.5f});
    struct PolyCase {
        CTessAttributeTable* table;
        int count, perCopy, copies;
    };
    const int oneOrTwo = (int)copiesWith(p, {1, 2}).size();
    // Four points give three segments, because the polygon is not closed by a segment back to its
    // start. With no points the copies are still visited but add nothing.
    const PolyCase polyCases[] = {
        {nullptr, 4, 3, visits}, {&table, 4, 3, oneOrTwo}, {&table, 0, 0, oneOrTwo}};
    for (const PolyCase& c : polyCases) {
        CEdgeLists lists;
        CPolyGenEdgeListRepeater rep(&lists, c.table, poly.data(), c.count);
        EXPECT_EQ(rep.getPointCount(), c.count);
        p.tile->tessellate(kIdentity, rep);
        EXPECT_EQ(lists.getNumberOfEdges(), c.perCopy * c.copies) << c.count;
    }
    CEdgeLists longPoly;
    CPolyGenEdgeListRepeater first100(&longPoly, nullptr, poly.data(), 150);
    EXPECT_EQ(first100.getPointCount(), kMaxRepeatedPolygonPoints);
    // Called directly for a single copy, so the edge count below is that of one polygon: 100
    // points make 99 segments.
    first100.repeatTile(kIdentity, 0, 0, p.tile.get());
    ASSERT_EQ(longPoly.getNumberOfEdges(), kMaxRepeatedPolygonPoints - 1);
    // Record 98 is the last segment, and its second point must be point 99, the hundredth; the
    // points after it are dropped.
    EXPECT_FLOAT_EQ(longPoly.getEdgeRecord(98)->points[1].h, poly[99].h);

    // Art: nothing without a stack; each tool's pen runs for attribute 1.
    CToolStack art;
    // release gives up the unique_ptr's hold, so that the stroke is not deleted while the stack
    // still refers to it.
    art.pushTool(
        strokeThrough({{0.4f, 0.4f}, {0.5f, 0.45f}, {0.6f, 0.6f}}, p.tile.get()).release());
    CEdgeLists none, runs, everyRun;
    CTileArtGenEdgeListRepeater noArt(&none, nullptr, &table);
    p.tile->tessellate(kIdentity, noArt);
    EXPECT_EQ(none.getNumberOfEdges(), 0);
    CTileArtGenEdgeListRepeater withArt(&runs, &art, &table);
    p.tile->tessellate(kIdentity, withArt);
    // The stroke of three points lies inside the tile and gives one pen run, stored as one edge,
    // so the edges count the copies.
    EXPECT_EQ(runs.getNumberOfEdges(), (int)copiesWith(p, {1}).size());
    CTileArtGenEdgeListRepeater noTable(&everyRun, &art, nullptr);
    p.tile->tessellate(kIdentity, noTable);
    // One edge for each visit in walk order, which is what lets edges 0 and 1 stand for visits 0
    // and 1 below.
    ASSERT_EQ(everyRun.getNumberOfEdges(), visits);
    // Red, through each copy's matrix.
    float rgb[3];
    everyRun.getEdgeColor(rgb, 0);
    EXPECT_EQ(rgb[0], 1);
    EXPECT_EQ(rgb[2], 0);
    Matrix3x3 back;
    // The start stored for the first copy is taken back to key-tile coordinates and then placed by
    // the second copy's matrix. This compares the two placements without assuming the exact start
    // that clipping left in the stroke.
    invertMatrix(p.visits[0].m, back);
    const TilePoint start = everyRun.getEdgeRecord(0)->points[0];
    const TilePoint local = mapSvgPoint(back, start.h, start.v);
    const TilePoint first = mapSvgPoint(p.visits[1].m, local.h, local.v);
    EXPECT_NEAR(everyRun.getEdgeRecord(1)->points[0].h, first.h, 1e-5);
    EXPECT_NEAR(everyRun.getEdgeRecord(1)->points[0].v, first.v, 1e-5);
}

// For every tile type, the edges of a whole window's copies: each held once,
// the shared ones owned by two different copies, and each copy's outline
// rebuilt from them equal to the copy's own display outline.
TEST(ExportRepeaters, EveryTypeWholeWindowEdgesAreUniqueAndRebuildEachCopy) {
    // The view is global state shared with other tests. It is set up for a 1024 x 768 window at
    // zoom 1 only long enough to copy its bounds, then recomputed from the saved size and zoom.
    const int oldW = window_width, oldH = window_height;
    const float oldZoom = view_zoom;
    view_zoom = 1;
    computeViewForWindow(1024, 768);
    // The view's top may be greater or smaller than its bottom, so the bounds are put in order
    // before they are used as a box.
    const float x0 = std::min(view_left, view_right), x1 = std::max(view_left, view_right);
    const float y0 = std::min(view_top, view_bottom), y1 = std::max(view_top, view_bottom);
    view_zoom = oldZoom;
    computeViewForWindow(oldW, oldH);

    int types = 0;
    for (int t = 0; t < getHeeschTypeCount(); t++) {
        const HeeschTypeInfo* info = getHeeschTypeInfo(t);
        // An entry without a create function, or one that yields no tile, is skipped; the final
        // count of 36 keeps such skips from going unnoticed.
        std::unique_ptr<CHeeschBase> tile(info->create ? info->create() : nullptr);
        if (!tile) continue;
        types++;
        SCOPED_TRACE(info->code);
        tile->computeVisibleTiles(x0, y0, x1, y1, false);
        RecordingRepeater rec;
        tile->tessellate(kIdentity, rec);
        std::unique_ptr<CEdgeLists> lists(new CEdgeLists());
        CTileGenEdgeListRepeater collect(lists.get(), nullptr, true);
        tile->tessellate(kIdentity, collect);
        const int copies = (int)rec.visits.size();
        // A copy needs a block record of its own, so the whole window has to fit the fixed number
        // of records.
        ASSERT_LE(copies, MAX_EDGE_BLOCKS);
        ASSERT_EQ(lists->getNumberOfBlocks(), copies);

        const int edges = lists->getNumberOfEdges();
        const CTileGeometry& d = tile->m_displayTile;
        // Held once: no two stored edges run between the same points.
        int shared = 0, uses = 0;
        // Counts how many copies' block records name each edge, independently of the owners that
        // the edge itself records, so that the two can be checked against each other.
        std::vector<int> references(edges, 0);
        for (int b = 0; b < copies; b++) {
            const CEdgeBlockRecord* r = lists->getBlockRecord(b);
            ASSERT_EQ(r->numTileEdges, d.numberEdges);
            for (int k = 0; k < r->numTileEdges; k++) references[r->edgeIndex[k]]++;
        }
        for (int e = 0; e < edges; e++) {
            const CEdgeRecord* r = lists->getEdgeRecord(e);
            // A second owner of -1 marks an edge with only one copy beside it, as at the rim of
            // the patch.
            const bool isShared = r->adjacentBlock[1] != -1;
            shared += isShared;
            uses += references[e];
            EXPECT_EQ(references[e], isShared ? 2 : 1) << "edge " << e;
            if (isShared) {
                // Block and copy number together identify a copy: the same copy number in two
                // blocks is two different copies.
                EXPECT_FALSE(r->adjacentBlock[0] == r->adjacentBlock[1] &&
                             r->adjacentTile[0] == r->adjacentTile[1])
                    << "edge " << e << " shared by one copy";
            }
            // Compares each edge with all later ones, so a side stored twice within the tolerance
            // is found wherever the second one sits in the list.
            for (int f = e + 1; f < edges; f++)
                if (lists->edgesMatch(e, f, 1e-3f)) ADD_FAILURE() << "edges " << e << " and " << f;
        }
        // Guards against a collector that never merges: with every edge stored for its own copy,
        // all reference counts would be 1 and the checks above would still hold.
        EXPECT_GT(shared, copies / 2);
        EXPECT_EQ(uses, copies * d.numberEdges);

        // Each copy's outline, rebuilt, is its display outline placed.
        std::vector<TilePoint> out(MAX_BLOCK_OUTLINE_POINTS);
        for (int b = 0; b < copies; b++) {
            const RepeaterVisit& v = rec.visits[b];
            ASSERT_EQ(lists->getBlockNumberOfBlock(b), v.block);
            ASSERT_EQ(lists->getTileNumberOfBlock(b), v.copy);
            // The rebuilt outline is compared point by point in order, so it must start at the
            // same vertex and run in the same direction as the display outline, also where an edge
            // is shared with a neighbour.
            const int n = lists->getBlockOutline(b, out.data(), (int)out.size());
            int k = 0;
            float worst = 0;
            for (int e = 0; e < d.numberEdges; e++)
                for (int j = 0; j < d.edgePointCount[e]; j++, k++) {
                    // Points beyond the rebuilt outline are counted but not read. k therefore ends
                    // as the full expected number, and the comparison with n reports a short
                    // outline without reading stale points.
                    if (k >= n) continue;
                    const TilePoint q = mapSvgPoint(v.m, d.edges[e][j].h, d.edges[e][j].v);
                    worst = std::max(
                        worst, std::max(std::fabs(q.h - out[k].h), std::fabs(q.v - out[k].v)));
                }
            EXPECT_EQ(n, k) << "copy " << v.block << "/" << v.copy;
            EXPECT_LT(worst, 1e-3f) << "copy " << v.block << "/" << v.copy;
        }
    }
    EXPECT_EQ(types, 36);
}

// ---- writing SVG -------------------------------------------------------------------

TEST(ExportRepeaters, TheWritersLetThroughTheirCopiesAndKeepTheirColours) {
    Patch p;
    CTessAttributeTable table;
    p.markAll(table);
    const int visits = (int)p.visits.size();
    const TilePoint square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    CEdgeLists art;
    // Three of the four points give two open edges; the factors of 2 and 3 in the counts below
    // come from here.
    art.addPolylineEdges(square, 3, kIdentity);

    // The attribute repeater: nothing at all without a table.
    const std::string noTable = captureOutput([&](FILE* f) {
        CAttributeArtRepeater rep(&art, nullptr, 3, f, 1, "#ff0000", "#0000ff", square, 4, nullptr);
        p.tile->tessellate(kIdentity, rep);
    });
    EXPECT_EQ(noTable, "");
    // With one, each copy of the wanted attribute: a group and the outline.
    const std::string wanted = captureOutput([&](FILE* f) {
        CAttributeArtRepeater rep(&art, &table, 3, f, 1, "#ff0000", "#0000ff", square, 4, nullptr);
        p.tile->tessellate(kIdentity, rep);
        // The same repeater walks again with another value, so the text holds the copies of 3
        // followed by those of 9 and the expected counts are sums.
        rep.setAttributeValue(9);
        p.tile->tessellate(kIdentity, rep);
    });
    const int threes = (int)copiesWith(p, {3}).size(), nines = (int)copiesWith(p, {9}).size();
    // (The edge lists bring a group of their own.)
    EXPECT_EQ(groupCount(wanted), 2 * (threes + nines));
    // One polyline for the outline and two for the art edges.
    EXPECT_EQ(count(wanted, "<polyline"), 3 * (threes + nines));
    // A colour index lets through that index's copies only; G-code mode
    // writes no SVG.
    int colourZero = 0;
    for (size_t i = 0; i < p.visits.size(); i++)
        colourZero += Patch::attributeOf(i) == 3 && p.tile->m_copyColor[p.visits[i].copy] == 0;
    const std::string indexed = captureOutput([&](FILE* f) {
        CAttributeArtRepeater rep(&art, &table, 3, f, 1, "#ff0000", "#0000ff", nullptr, 0, nullptr);
        rep.setColorIndex(0);
        p.tile->tessellate(kIdentity, rep);
        rep.setGCodeOutput(true);
        // This second walk goes to the same file; since it must write nothing, the group count
        // still is that of the first walk alone.
        p.tile->tessellate(kIdentity, rep);
    });
    EXPECT_EQ(groupCount(indexed), 2 * colourZero);

    // Outlines with edge lists but no table: outlines only, every copy.
    const std::string outlines = captureOutput([&](FILE* f) {
        // Without a point list the outline comes as numbered tileB groups and not as polylines.
        // The absence of polylines also shows that the art edges are left out when there is no
        // table.
        CTileAndArtRepeaterSVG rep(nullptr, 0, &art, nullptr, f, 2, "#ff0000", "#00ff00",
                                   "#000000");
        p.tile->tessellate(kIdentity, rep);
    });
    EXPECT_EQ(groupCount(outlines), visits);
    EXPECT_EQ(count(outlines, "<g id=\"tileB"), visits);
    EXPECT_EQ(count(outlines, "<polyline"), 0);
    // With the table: copies of 1 and 2, the edges for 1 only.
    const std::string withEdges = captureOutput([&](FILE* f) {
        CTileAndArtRepeaterSVG rep(square, 4, &art, &table, f, 2, "#ff0000", "#00ff00", "#000000");
        p.tile->tessellate(kIdentity, rep);
    });
    const int ones = (int)copiesWith(p, {1}).size(), twos = (int)copiesWith(p, {2}).size();
    // The text matched starts at the group, so it counts outlines that come first in their copy's
    // group.
    EXPECT_EQ(count(withEdges, "<g>\n<polyline fill=\"none\" stroke=\"#000000\""), ones + twos);
    // A copy of attribute 1 has its own group and that of the edge list; a copy of attribute 2 has
    // only its own. With 3 ones and 2 twos that makes 8.
    EXPECT_EQ(count(withEdges, "<g>\n"), 2 * ones + twos);
    EXPECT_EQ(count(withEdges, "stroke=\"#000000\""), ones + twos);
    EXPECT_EQ(count(withEdges, "stroke=\"#ff0000\""), 2 * ones);

    // The edge-list writer: attribute 1 or 3, default colours.
    CTileArtWriteEdgeListRepeater defaults(&art, &table, nullptr, 1);
    EXPECT_EQ(defaults.getEdgeColor(0), "#ff0000");
    EXPECT_EQ(defaults.getEdgeColor(1), "#0000ff");
    EXPECT_EQ(defaults.getEdgeColor(2), "#ffff00");
    const std::string edges = captureOutput([&](FILE* f) {
        CTileArtWriteEdgeListRepeater rep(&art, &table, f, 1);
        p.tile->tessellate(kIdentity, rep);
    });
    // Two groups opening directly one after the other are the copy's group and the edge list's
    // inside it, so this counts the copies that were written.
    EXPECT_EQ(count(edges, "<g>\n<g>\n"), ones + threes);
    EXPECT_EQ(count(edges, "stroke=\"#ff0000\""), 2 * (ones + threes));

    // Colour texts are cut at 9 characters, 19 for the edge-list writer.
    const char* longColour = "rgb(100,100,100) and more";
    CTileArtWriteEdgeListRepeater cut19(&art, nullptr, nullptr, 1, longColour, longColour, nullptr);
    EXPECT_EQ(cut19.getEdgeColor(0), std::string(longColour).substr(0, 19));
    CTileAndArtRepeaterSVG cut9(nullptr, 0, nullptr, nullptr, nullptr, 1, longColour, "#abc",
                                longColour);
    EXPECT_EQ(cut9.getColor(0), "rgb(100,1");
    EXPECT_EQ(cut9.getColor(1), "#abc");
    CAttributeArtRepeater cutAttr(nullptr, nullptr, 1, nullptr, 1, longColour, longColour, nullptr,
                                  0, nullptr);
    EXPECT_EQ(cutAttr.getStrokeColor().size(), 9u);
    EXPECT_EQ(cutAttr.getFillColor().size(), 9u);
}

TEST(ExportRepeaters, ALabelStackShorterThanTheColoursSkipsTheCopiesWithoutALabel) {
    Patch p(3020);  // a type whose copies have several colour indices
    std::set<int> colours;
    for (const RepeaterVisit& v : p.visits) colours.insert(p.tile->m_copyColor[v.copy]);
    // With a single colour index every copy would find the one label, and the skipping would not
    // be tested.
    ASSERT_GT(colours.size(), 1u);
    CToolStack labels;
    labels.pushTool(strokeThrough({{0.4f, 0.4f}, {0.5f, 0.4f}}, p.tile.get()).release());
    int withLabel = 0;
    // The stack holds one label, at index 0, so only the copies of colour index 0 have one.
    for (const RepeaterVisit& v : p.visits) withLabel += p.tile->m_copyColor[v.copy] == 0;
    const std::string text = captureOutput([&](FILE* f) {
        CTileNumLaserFileLabeler rep(&labels, nullptr, f, 1);
        p.tile->tessellate(kIdentity, rep);
        // Walks into the same file without a stack and must add nothing to the counts below.
        CTileNumLaserFileLabeler none(nullptr, nullptr, f, 1);
        p.tile->tessellate(kIdentity, none);
    });
    EXPECT_EQ(groupCount(text), withLabel);
    EXPECT_EQ(count(text, "stroke=\"#ff0000\""), withLabel);
}

TEST(ExportRepeaters, OutlinesOfAnyLengthAreKeptAndWrittenWhole) {
    // A view smaller than the default keeps the number of copies down, since each is written twice
    // with up to 4200 points.
    Patch p(4010, 0.1f, 0.1f, 0.9f, 0.9f);
    CTessAttributeTable table;
    // Attribute 1 is let through by both repeaters used below, so each of them writes every copy.
    for (const RepeaterVisit& v : p.visits) table.setAttribute(v.block, v.copy, 1);
    for (int n : {1001, 4200}) {
        SCOPED_TRACE(n);
        std::vector<TilePoint> outline;
        // The points lie on a circle of radius 0.4 around (0.5, 0.5) without repeating the first;
        // closing the outline is left to the writers.
        for (int i = 0; i < n; i++) {
            const double a = 2 * M_PI * i / n;
            outline.push_back(
                TilePoint{(float)(0.5 + 0.4 * std::cos(a)), (float)(0.5 + 0.4 * std::sin(a))});
        }
        const std::string text = captureOutput([&](FILE* f) {
            CTileAndArtRepeaterSVG a(outline.data(), n, nullptr, &table, f, 1, "#ff0000", "#00ff00",
                                     "#000000");
            EXPECT_EQ(a.getOutlinePointCount(), n);
            p.tile->tessellate(kIdentity, a);
            CAttributeArtRepeater b(nullptr, &table, 1, f, 1, "#ff0000", "#0000ff", outline.data(),
                                    n, nullptr);
            EXPECT_EQ(b.getOutlinePointCount(), n);
            p.tile->tessellate(kIdentity, b);
        });
        const auto polys = polylines(text);
        // One polyline per copy from each of the two repeaters; an outline split into pieces would
        // raise the number.
        ASSERT_EQ(polys.size(), 2 * p.visits.size());
        for (const auto& poly : polys) {
            // The first point is repeated at the end to close the outline, so 1001 points are
            // written as 1002.
            ASSERT_EQ((int)poly.size(), n + 1);
            EXPECT_FLOAT_EQ(poly.back().h, poly.front().h);
        }
    }
}

// ---- whole documents ---------------------------------------------------------------

namespace {

// A 2 x 2 inch sheet (1000 x 1000 units) showing the world square
// (-0.3, -0.3)-(1.3, 1.3), y turned downwards.
struct Sheet {
    Matrix3x3 base;
    float scale = 0;
    Sheet() {
        // Negating y turns the world range -0.3 to 1.3 into -1.3 to 0.3. The box given to
        // computeSheetFit is therefore the one after the flip, not the world square itself.
        const Matrix3x3 flip = {1, 0, 0, 0, -1, 0, 0, 0, 1};
        EXPECT_TRUE(
            computeSheetFit(-0.3f, -1.3f, 1.3f, 0.3f, 0, 0, 1000, 1000, flip, base, &scale));
    }
};

// One whole inch-frame document around the walk of one repeater.
struct WriterCase {
    const char* name;
    // Makes the repeater for the given file as a raw pointer that writeDocument takes over. It is
    // a function because each document needs a new repeater bound to its own file.
    std::function<CTileRepeater*(FILE*)> make;
    // World points, in key-tile coordinates, that each copy strokes.
    std::vector<TilePoint> stroked;
    // Whether the point (0.5, 0.6) of every copy must stay unpainted; when false, that check is
    // left out for the case.
    bool centreClear;
};

std::string writeDocument(const Patch& p, const Sheet& s, const WriterCase& c) {
    return captureOutput([&](FILE* f) {
        // The order makes the document: the frame's opening, the fit comment, the copies, then the
        // closing. The repeater is destroyed only after the closing is written, so a repeater must
        // not leave output for its destructor.
        writeSvgInchFrame(f, 2, 2, kLaserSheetTitle);
        writeSvgFitComment(f, s.scale);
        std::unique_ptr<CTileRepeater> rep(c.make(f));
        p.tile->tessellate(s.base, *rep);
        writeSvgFrameEnd(f);
    });
}

}  // namespace

TEST(ExportRepeaterDocuments, EveryWriterMakesAValidSheetDrawnOnTheCopies) {
    Patch p;
    const Sheet sheet;
    // Every copy gets attribute 1, which all the writers below let through, so each sample point
    // of each copy can be expected to be painted.
    CTessAttributeTable ones;
    for (const RepeaterVisit& v : p.visits) ones.setAttribute(v.block, v.copy, 1);
    // The art: one stroke across the key tile, as a tool and as edges.
    const std::vector<TilePoint> strokePts = {{0.4f, 0.5f}, {0.6f, 0.5f}};
    CToolStack art;
    art.pushTool(strokeThrough(strokePts, p.tile.get()).release());
    // One label for each colour index the copies use.
    CToolStack labels;
    int colours = 0;
    for (const RepeaterVisit& v : p.visits)
        colours = std::max(colours, p.tile->m_copyColor[v.copy] + 1);
    for (int i = 0; i < colours; i++)
        labels.pushTool(strokeThrough(strokePts, p.tile.get()).release());
    CEdgeLists artEdges;
    art.getTool(0)->addPenRunsToEdgeLists(&artEdges, kIdentity, kRed, kRed);
    // Sized generously first, because the number of points is known only after the call; it is
    // then cut to that number so that the loops and repeaters see no unused points.
    std::vector<TilePoint> outline(4200);
    const int n = p.tile->getDisplayOutline(true, outline.data(), (int)outline.size());
    ASSERT_GT(n, 3);
    outline.resize(n);
    std::vector<TilePoint> sides;  // the midpoints of the outline's sides
    for (int i = 0; i < n; i++)
        sides.push_back(TilePoint{(outline[i].h + outline[(i + 1) % n].h) / 2,
                                  (outline[i].v + outline[(i + 1) % n].v) / 2});
    // Points well inside the stroke from x 0.4 to 0.6, away from its ends.
    const std::vector<TilePoint> strokeMid = {{0.45f, 0.5f}, {0.5f, 0.5f}, {0.55f, 0.5f}};
    // Given to every writer as its line width. The picture has 0.4 pixel per sheet unit, so 12
    // units are 4.8 pixels and a sample rounded to the nearest pixel still falls on the line.
    const float w = 12;

    // The functions hold references to the local art, labels, outline and table. These must stay
    // alive and unchanged until the last document is written, at the end of the locale comparison.
    const std::vector<WriterCase> cases = {
        {"outline paths",
         [&](FILE* f) {
             return new CTileAndArtRepeaterSVG(nullptr, 0, &artEdges, &ones, f, w, "#ff0000",
                                               "#ff0000", "#ff0000");
         },
         sides, false},
        {"outline polylines",
         [&](FILE* f) {
             return new CTileAndArtRepeaterSVG(outline.data(), n, nullptr, nullptr, f, w, "#ff0000",
                                               "#ff0000", "#ff0000");
         },
         sides, true},
        {"attribute outlines and art",
         [&](FILE* f) {
             return new CAttributeArtRepeater(nullptr, &ones, 1, f, w, "#ff0000", "#ff0000",
                                              outline.data(), n, &art);
         },
         sides, true},
        {"art edges",
         [&](FILE* f) { return new CTileArtWriteEdgeListRepeater(&artEdges, &ones, f, w); },
         strokeMid, true},
        {"labels", [&](FILE* f) { return new CTileNumLaserFileLabeler(&labels, &ones, f, w); },
         strokeMid, true},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = writeDocument(p, sheet, c);
        const std::string path =
            testing_support::tempPath(std::string("repeater_") + c.name + ".svg");
        testing_support::writeWholeFile(path, text);
        ProgramResult valid =
            runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", kSvg11Dtd, path});
        EXPECT_EQ(valid.status, 0) << valid.output;
        const std::string png = path + ".png";
        ProgramResult render =
            runProgram({"rsvg-convert", "-w", "400", "-h", "400", "-o", png, path});
        ASSERT_EQ(render.status, 0) << render.output;
        GError* error = nullptr;
        GdkPixbuf* pic = gdk_pixbuf_new_from_file(png.c_str(), &error);
        ASSERT_NE(pic, nullptr) << (error ? error->message : "");
        int checked = 0, red = 0, clear = 0, centres = 0;
        for (const RepeaterVisit& v : p.visits) {
            Matrix3x3 m;
            // The copy's own placement applies first and the sheet's map second; the other order
            // would place the copies wrongly.
            multiplyMatrix(sheet.base, v.m, m);
            auto pixelOf = [&](const TilePoint& q, int& x, int& y) {
                const TilePoint s = mapSvgPoint(m, q.h, q.v);
                // 400 pixels for 1000 sheet units give the factor 0.4: a point at sheet x 500 is
                // looked up in column 200.
                x = (int)std::lround(s.h * 0.4f), y = (int)std::lround(s.v * 0.4f);
                // Samples within 4 pixels of the picture's border, or outside it, are dropped: the
                // copies reach past the sheet, and a line there may be cut off.
                return x >= 4 && y >= 4 && x < 396 && y < 396;
            };
            int x, y;
            for (const TilePoint& q : c.stroked) {
                if (!pixelOf(q, x, y)) continue;
                const Pixel px = pixelAt(pic, x, y);
                checked++;
                // The limits leave room for the softened borders of a line while still requiring a
                // mostly opaque, clearly red pixel.
                red += px.a > 128 && px.r > 200 && px.g < 60 && px.b < 60;
            }
            if (c.centreClear && pixelOf(TilePoint{0.5f, 0.6f}, x, y)) {
                centres++;
                // Nothing paints a background, so an untouched pixel is nearly transparent;
                // testing alpha catches paint of any colour.
                clear += pixelAt(pic, x, y).a < 30;
            }
        }
        g_object_unref(pic);
        // Makes sure that the comparison of red with checked is not passed by having sampled next
        // to nothing.
        EXPECT_GT(checked, 10);
        EXPECT_EQ(red, checked);
        // For a case without the centre check both numbers are 0 and this holds trivially.
        EXPECT_EQ(clear, centres);
    }

    // Many numbered tileB groups in one document, and the same bytes under
    // a decimal-comma locale.
    const WriterCase& paths = cases[0];
    const std::string cText = writeDocument(p, sheet, paths);
    EXPECT_GT(count(cText, "id=\"tileB-"), 10);
    locale_t comma =
        hershey_test::makeCommaLocale(hershey_test::makeTempFolder("svg_comma_locale"));
    ASSERT_NE(comma, (locale_t)0);
    // uselocale changes the locale of this thread only and returns the one it replaces, which is
    // kept to be put back.
    locale_t previous = uselocale(comma);
    char probe[16];
    // Proves that number formatting really uses the comma now; otherwise equal texts below would
    // show nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5") << "the comma locale is in force";
    std::vector<std::string> commaTexts;
    for (const WriterCase& c : cases) commaTexts.push_back(writeDocument(p, sheet, c));
    // The earlier locale is put back before the comma locale is freed, because a locale that is
    // still in use must not be freed.
    uselocale(previous);
    freelocale(comma);
    for (size_t i = 0; i < cases.size(); i++)
        EXPECT_EQ(commaTexts[i], writeDocument(p, sheet, cases[i])) << cases[i].name;
}
