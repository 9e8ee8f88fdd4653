// The simple laser sheet: valid SVG 1.1 for square, hexagon and mirror
// types with and without a table and art; a two-square layout rendered with
// its colours where the geometry puts them and read back (shared edges
// once, the boundary closed, the kerf samples 0.0025 inch either side of
// the key tile); the page and sample placement; the attribute filter; the
// caption; a missing folder; and the same bytes under a decimal-comma
// locale.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "draw/hershey_test_support.h"
#include "export/LaserSheets.h"
#include "geometry/CEdgesList.h"
#include "draw/SvgElements.h"
#include "export/SvgTextChecks.h"
#include "export/TessellationCopies.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/DialogScript.h"
#include "support/RecordingRepeater.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using hershey_test::ProgramResult;
using hershey_test::runProgram;
using svg_text::count;
using testing_support::kSvg11Dtd;
using testing_support::Pixel;
using testing_support::pixelAt;

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const float kRed[3] = {1, 0, 0};

// A polyline with its stroke.
struct Stroke {
    // The colour is kept as written in the file, such as #ff00ff, and compared as text.
    std::string colour;
    std::vector<TilePoint> points;
};

// Pairs the nth parsed polyline with the nth polyline tag, so it relies on the parser returning
// them in document order. Each tag must carry its own stroke attribute; otherwise the search would
// run on to the next one.
std::vector<Stroke> strokes(const std::string& text) {
    std::vector<Stroke> out;
    const auto pts = svg_text::polylines(text);
    size_t at = 0;
    for (const auto& p : pts) {
        at = text.find("<polyline", at);
        // The 8 skips stroke=" itself, so s is the first character of the colour and the next
        // quote ends it.
        const size_t s = text.find("stroke=\"", at) + 8;
        out.push_back(Stroke{text.substr(s, text.find('"', s) - s), p});
        // Steps past the tag just read; without this the next search would find the same one
        // again.
        at++;
    }
    return out;
}

// A layout of a tile on its material: the copies shown are those wholly in
// the material rectangle (world = tile space, one inch per tile unit).
struct Sheet {
    std::unique_ptr<CHeeschBase> tile;
    CToolStack drawing;
    float x0, y0, x1, y1;  // the material rectangle
    std::vector<testing_support::RepeaterVisit> visits;

    // The visible copies are computed before tessellate runs, since the recording shows the copies
    // that choice leaves. visits then names the block and copy of each one, which the tests use to
    // fill attribute tables.
    Sheet(int code, float bx0, float by0, float bx1, float by1, bool art)
        : tile(createHeeschTile(code)), x0(bx0), y0(by0), x1(bx1), y1(by1) {
        tile->computeVisibleTiles(x0, y0, x1, y1, true);
        testing_support::RecordingRepeater rec;
        tile->tessellate(kIdentity, rec);
        visits = rec.visits;
        if (art) {
            TilePoint c;
            tile->getCopyCentroid(c, 0);
            polyLineTool* t = new polyLineTool(0, 0, kRed, 1, false, false);
            // A triangle 0.12 wide and 0.05 high whose first side runs level through the centroid
            // of copy 0. The pixel at the centroid is therefore covered by the stroke itself,
            // which the render test checks.
            const TilePoint pts[3] = {{c.h - 0.06f, c.v}, {c.h + 0.06f, c.v}, {c.h, c.v + 0.05f}};
            // An EXPECT because gtest's fatal ASSERT macros return from the function and cannot be
            // used in a constructor.
            EXPECT_TRUE(t->setPointsAndFlags(3, false, pts, nullptr));
            t->clipToTile(tile.get());
            drawing.pushTool(t);
        }
    }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    // W and H are the material's size in inches. Left at -1, or given as zero, they become the
    // rectangle's own size, so one tile unit is one inch. A drawing without tools is passed as
    // null.
    bool write(const std::string& path, float stroke, const char* caption,
               CTessAttributeTable* table, float W = -1, float H = -1) {
        return writeSimpleLaserSheet(
            kIdentity, tile.get(), drawing.getToolCount() ? &drawing : nullptr, path.c_str(), x0,
            y0, x1, y1, W > 0 ? W : width(), H > 0 ? H : height(), stroke, caption, table, 1);
    }
};

// The two-square layout: copy 0 of the square type and the copy beside it.
Sheet twoSquares(bool art) {
    // A temporary tile supplies the bounds of copies 0 and 1, because the Sheet needs its
    // rectangle before it builds its own tile. The margin of 0.01 keeps both copies wholly inside
    // the rectangle; callers assert that exactly two are visited.
    std::unique_ptr<CHeeschBase> probe(createHeeschTile(4010));
    probe->updateTile();
    float a[4], b[4];
    probe->getDisplayCopyBounds(a, 0, 0);
    probe->getDisplayCopyBounds(b, 0, 1);
    const float m = 0.01f;
    return Sheet(4010, std::min(a[0], b[0]) - m, std::min(a[1], b[1]) - m, std::max(a[2], b[2]) + m,
                 std::max(a[3], b[3]) + m, art);
}

// Leaves the picture beside the sheet as path + ".png", where a caller can load it. No background
// is given to the renderer, so places where nothing is drawn stay transparent.
void expectValidAndRendered(const std::string& path, int w, int h) {
    ProgramResult valid =
        runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", kSvg11Dtd, path});
    EXPECT_EQ(valid.status, 0) << valid.output;
    ProgramResult render = runProgram({"rsvg-convert", "-w", std::to_string(w), "-h",
                                       std::to_string(h), "-o", path + ".png", path});
    EXPECT_EQ(render.status, 0) << render.output;
}

// Compares in SVG units: 0.02 of a unit is 0.00004 inch at 500 units to the inch.
bool near(const TilePoint& a, const TilePoint& b) {
    return std::fabs(a.h - b.h) < 0.02f && std::fabs(a.v - b.v) < 0.02f;
}

// Clamped projection on the segment. A length of zero is allowed, as consecutive points of an
// outline may coincide, and gives the distance to a.
double distanceToSegment(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const double dx = b.h - a.h, dy = b.v - a.v, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.h - a.h) * dx + (p.v - a.v) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.h - (a.h + t * dx), p.v - (a.v + t * dy));
}

class LaserSheet : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the data folder is set anew before every body
    // and m_fonts lives for just one test.
    void SetUp() override { setDataFolder(hershey_test::kBuildDataFolder.c_str()); }
    hershey_test::ScopedHersheyState m_fonts;
};

}  // namespace

TEST_F(LaserSheet, EverySheetIsValidSvgAndRenders) {
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {{"square", 4010}, {"hexagon", 6010}, {"mirror", 3160}};
    for (const Case& c : cases) {
        for (bool art : {false, true}) {
            for (bool withTable : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (art ? " art" : "") +
                             (withTable ? " table" : ""));
                Sheet s(c.code, -0.2f, -0.2f, 1.4f, 1.0f, art);
                // More than two copies are needed so that the attributes given out below differ
                // between copies.
                ASSERT_GT(s.visits.size(), 2u);
                CTessAttributeTable table;
                for (size_t i = 0; i < s.visits.size(); i++)
                    table.setAttribute(s.visits[i].block, s.visits[i].copy, (int)(i % 4));
                // Each of the twelve combinations gets its own file, so a failing sheet is not
                // overwritten by the next.
                const std::string path = testing_support::tempPath(
                    std::string("simple_") + c.name + (art ? "_art" : "") +
                    (withTable ? "_table" : "") + ".svg");
                ASSERT_TRUE(s.write(path, 0.4f, "Tile 7", withTable ? &table : nullptr));
                const std::string text = testing_support::readWholeFile(path);
                // Red appears exactly when the drawing has art, with or without a table.
                EXPECT_EQ(count(text, "stroke=\"#ff0000\"") > 0, art);
                EXPECT_GT(count(text, "stroke=\"#00ff00\""), 0);  // the caption
                expectValidAndRendered(path, 400, 200);
            }
        }
    }
}

TEST_F(LaserSheet, ATwoSquareLayoutRendersAndReadsBackAsItsGeometry) {
    Sheet s = twoSquares(true);
    ASSERT_EQ(s.visits.size(), 2u);
    const std::string path = testing_support::tempPath("two_squares.svg");
    // Far wider than the 0.4 of the other tests, so that at one pixel per 2 units the pixel on a
    // line's middle takes the full colour and not a blend.
    const float stroke = 6;
    ASSERT_TRUE(s.write(path, stroke, nullptr, nullptr));
    const std::string text = testing_support::readWholeFile(path);
    LaserSheetLayout l;
    // Repeats the layout with the same arguments as the write, so l.sheet maps tile space to where
    // the writer put things. All later positions are computed through it.
    ASSERT_TRUE(
        computeLaserSheetLayout(kIdentity, s.x0, s.y0, s.x1, s.y1, s.width(), s.height(), 1, l));
    EXPECT_FLOAT_EQ(l.inchesPerTileUnit, 1);
    EXPECT_FLOAT_EQ(l.kerf, 0.0025f);
    const float materialRight = 500 * s.width();

    // The tile edges inside the material: one shared (magenta), six
    // exterior (cyan), no edge twice.
    std::vector<Stroke> shared, exterior, samples;
    for (const Stroke& st : strokes(text)) {
        // Magenta is used both for shared edges and for the kerf samples; only the place of the
        // first point, inside the material or to its right, tells them apart.
        const bool beside = st.points[0].h > materialRight;
        if (st.colour == "#ff00ff" && beside)
            samples.push_back(st);
        else if (st.colour == "#ff00ff")
            shared.push_back(st);
        else if (st.colour == "#00ffff")
            exterior.push_back(st);
    }
    // Two squares have eight edges. The one between them is drawn once, which leaves 1 + 6 = 7
    // strokes.
    ASSERT_EQ(shared.size(), 1u);
    ASSERT_EQ(exterior.size(), 6u);
    std::vector<Stroke> all = exterior;
    all.push_back(shared[0]);
    for (size_t i = 0; i < all.size(); i++)
        for (size_t j = i + 1; j < all.size(); j++) {
            const auto& a = all[i].points;
            const auto& b = all[j].points;
            // Compares the ends in both directions, since a neighbour would trace the same edge
            // backwards.
            const bool same = (near(a.front(), b.front()) && near(a.back(), b.back())) ||
                              (near(a.front(), b.back()) && near(a.back(), b.front()));
            EXPECT_FALSE(same) << i << " " << j;
        }
    // The exterior edges chain end to end back to where they began.
    std::vector<bool> used(exterior.size(), false);
    TilePoint start = exterior[0].points.front(), at = exterior[0].points.back();
    used[0] = true;
    size_t chained = 1;
    // Each pass uses up one edge or fails the test, so the loop ends. An edge may be stored in
    // either direction, so it is joined by whichever end touches the current point.
    while (!near(at, start)) {
        bool found = false;
        for (size_t i = 0; i < exterior.size() && !found; i++) {
            if (used[i]) continue;
            const auto& p = exterior[i].points;
            if (near(p.front(), at))
                at = p.back(), found = true;
            else if (near(p.back(), at))
                at = p.front(), found = true;
            if (found) used[i] = true, chained++;
        }
        ASSERT_TRUE(found) << "the boundary is open";
    }
    // A loop that closed early would also end the walk; the count shows that all six edges belong
    // to the one boundary.
    EXPECT_EQ(chained, exterior.size());

    // The kerf samples: the key tile's display outline placed the same way,
    // every sample point 0.0025 inch inside it (first) or outside (second).
    ASSERT_EQ(samples.size(), 2u);
    const CTileGeometry& d = *s.tile->getDisplayTile();
    // Joins the points of the tile's edges in order into one closed outline, still in tile space.
    std::vector<TilePoint> outline;
    for (int e = 0; e < d.numberEdges; e++)
        for (int j = 0; j < d.edgePointCount[e]; j++) outline.push_back(d.edges[e][j]);
    // The outline's box on the sheet: a sample's box is it moved, less the
    // kerf all round (first) or more (second).
    float key[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const TilePoint& o : outline) {
        const TilePoint q = mapSvgPoint(l.sheet, o.h, o.v);
        key[0] = std::min(key[0], q.h), key[1] = std::min(key[1], q.v);
        key[2] = std::max(key[2], q.h), key[3] = std::max(key[3], q.v);
    }
    // 0.0025 inch at 500 units to the inch is 1.25 units.
    const float kerf = 0.0025f * 500;
    float sampleLeft[2], sampleRight[2];
    for (int k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        ASSERT_GT(samples[k].points.size(), 4u);
        float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
        for (const TilePoint& q : samples[k].points) {
            box[0] = std::min(box[0], q.h), box[1] = std::min(box[1], q.v);
            box[2] = std::max(box[2], q.h), box[3] = std::max(box[3], q.v);
        }
        // The first sample lies inside the key tile and the second outside, so the sign turns. Its
        // box is 2 * 1.25 = 2.5 units narrower or wider than the key tile's.
        const float inset = k == 0 ? kerf : -kerf;
        // With the kerf taken off, what remains is how far the sample was moved on the page.
        // Undoing that move is what allows it to be compared with the key tile below.
        const float shift[2] = {box[0] - key[0] - inset, box[1] - key[1] - inset};
        EXPECT_NEAR(box[2] - box[0], key[2] - key[0] - 2 * inset, 0.1);
        sampleLeft[k] = box[0], sampleRight[k] = box[2];
        // On the page, beside the material.
        EXPECT_GE(box[0], materialRight + 100);
        EXPECT_GE(box[1], 0);
        EXPECT_LE(box[2], 8 * 500);
        EXPECT_LE(box[3], 4 * 500);
        for (const TilePoint& q : samples[k].points) {
            // Back to tile space: S is the fit's scale and translation.
            const TilePoint p{(q.h - shift[0] - l.sheet[2]) / l.sheet[0],
                              (q.v - shift[1] - l.sheet[5]) / l.sheet[4]};
            double dist = 1e9;
            for (size_t i = 0; i < outline.size(); i++)
                dist = std::min(
                    dist, distanceToSegment(p, outline[i], outline[(i + 1) % outline.size()]));
            EXPECT_NEAR(dist * l.inchesPerTileUnit, 0.0025, 0.00015);
            // The distance has no sign, so this tells the inner sample from the outer one. The
            // convex test suffices because the tile is a square.
            EXPECT_EQ(pointInConvexPolygon(outline.data(), (int)outline.size(), p.h, p.v), k == 0);
        }
    }
    EXPECT_GE(sampleLeft[1], sampleRight[0] + 100) << "the samples overlap";

    // The render: 1 pixel per 2 SVG units.
    const int pw = (int)(8 * 500) / 2, ph = (int)(4 * 500) / 2;
    expectValidAndRendered(path, pw, ph);
    GError* error = nullptr;
    GdkPixbuf* pic = gdk_pixbuf_new_from_file((path + ".png").c_str(), &error);
    ASSERT_NE(pic, nullptr) << (error ? error->message : "");
    auto px = [&](float x, float y) { return pixelAt(pic, (int)(x / 2), (int)(y / 2)); };
    auto tilePx = [&](float x, float y) {
        const TilePoint q = mapSvgPoint(l.sheet, x, y);
        return px(q.h, q.v);
    };
    // Alpha must be nearly full and each channel within 40 of the target, which leaves room for
    // antialiasing but still separates the colours used here.
    auto is = [](Pixel p, int r, int g, int b) {
        return p.a > 200 && std::abs(p.r - r) < 40 && std::abs(p.g - g) < 40 &&
               std::abs(p.b - b) < 40;
    };
    // Uses the two end points only; that gives a point on the line because the square's edges are
    // straight.
    auto mid = [](const Stroke& st) {
        const TilePoint a = st.points.front(), b = st.points.back();
        return TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
    };
    const TilePoint m = mid(shared[0]);
    EXPECT_TRUE(is(px(m.h, m.v), 255, 0, 255)) << "shared edge";
    int cyan = 0;
    for (const Stroke& e : exterior) {
        const TilePoint c = mid(e);
        cyan += is(px(c.h, c.v), 0, 255, 255);
    }
    EXPECT_EQ(cyan, 6) << "boundary";
    TilePoint centre;
    s.tile->getCopyCentroid(centre, 0);
    EXPECT_TRUE(is(tilePx(centre.h, centre.v), 255, 0, 0)) << "art";
    EXPECT_TRUE(is(px(materialRight, 500 * s.height() / 2), 255, 102, 0)) << "border";
    // The render has no background, so an almost transparent pixel 60 units under the border shows
    // that nothing was drawn there.
    EXPECT_TRUE(px(materialRight / 2, 500 * s.height() + 60).a < 30) << "below the material";
    g_object_unref(pic);
}

TEST_F(LaserSheet, ThePageGrowsToEightByFourAndHoldsTheSamplesBesideTheMaterial) {
    struct Case {
        float W, H;
        const char* page;
        float pageW, pageH;  // SVG units
    };
    // The samples are the key tile at the material's scale, side by side a
    // quarter inch right of the material: the page grows wider than the
    // material and 8 inches to hold them.
    const Case cases[] = {
        {6, 3, "width=\"9.77in\" height=\"4.00in\" viewBox=\" 0 0 4884 2000\"", 4884, 2000},
        {10, 7, "width=\"15.77in\" height=\"7.00in\" viewBox=\" 0 0 7884 3500\"", 7884, 3500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Sheet s(4010, -0.2f, -0.2f, 1.0f, 0.4f, false);
        const std::string path = testing_support::tempPath("page.svg");
        ASSERT_TRUE(s.write(path, 0.4f, nullptr, nullptr, c.W, c.H));
        const std::string text = testing_support::readWholeFile(path);
        EXPECT_NE(text.find(c.page), std::string::npos) << text.substr(text.find("<svg"), 80);
        EXPECT_NE(text.find("<!-- x_scale: "), std::string::npos);
        std::vector<Stroke> border, samples;
        for (const Stroke& st : strokes(text)) {
            if (st.colour == "#ff6600") border.push_back(st);
            if (st.colour == "#ff00ff" && st.points[0].h > 500 * c.W) samples.push_back(st);
        }
        ASSERT_EQ(border.size(), 1u);
        // The border is a closed rectangle of four corners with the first repeated, so point 2 is
        // the corner opposite the start and gives the material's size.
        ASSERT_EQ(border[0].points.size(), 5u);
        EXPECT_FLOAT_EQ(border[0].points[2].h, 500 * c.W);
        EXPECT_FLOAT_EQ(border[0].points[2].v, 500 * c.H);
        ASSERT_EQ(samples.size(), 2u);
        LaserSheetLayout l;
        ASSERT_TRUE(computeLaserSheetLayout(kIdentity, s.x0, s.y0, s.x1, s.y1, c.W, c.H, 1, l));
        // Each sample is the key tile moved: its points' mean less the
        // placed key tile's is the same shift on either axis for both
        // (within the kerf), the first right of the material, the second
        // right of the first, both on the page.
        TilePoint centre;
        // The mean of a sample's points is compared with the placed centroid of copy 0. The
        // difference is the sample's shift, without having to match single points.
        s.tile->getCopyCentroid(centre, 0);
        const TilePoint placed = mapSvgPoint(l.sheet, centre.h, centre.v);
        float shift[2][2], right[2];
        for (int k = 0; k < 2; k++) {
            const auto& p = samples[k].points;
            float sx = 0, sy = 0, lo = 1e9f;
            right[k] = -1e9f;
            // Leaves out the last point, which repeats the first to close the outline and would
            // pull the mean towards that corner.
            for (size_t i = 0; i + 1 < p.size(); i++) {
                sx += p[i].h, sy += p[i].v;
                lo = std::min(lo, p[i].h), right[k] = std::max(right[k], p[i].h);
                EXPECT_TRUE(p[i].v >= 0 && p[i].v <= c.pageH && p[i].h <= c.pageW) << k << " off the page";
            }
            shift[k][0] = sx / (p.size() - 1) - placed.h;
            shift[k][1] = sy / (p.size() - 1) - placed.v;
            // 125 units are a quarter inch. The first sample is measured from the material's right
            // side, the second from the right side of the first, which the previous pass has
            // stored.
            EXPECT_GE(lo, k == 0 ? 500 * c.W + 125 : right[0] + 125) << k;
        }
        EXPECT_NEAR(shift[0][1], shift[1][1], 3);
        // Both samples are the same shape apart from the kerf, so the distance between their right
        // sides must equal the difference of their shifts. The 3 units allow for the 1.25 units of
        // kerf on each side.
        EXPECT_NEAR(shift[1][0] - shift[0][0], right[1] - right[0], 3);
        expectValidAndRendered(path, 200, 100);
    }
}

TEST_F(LaserSheet, TheTableChoosesEdgesAndArtAndTheCaptionIsOptional) {
    Sheet s = twoSquares(true);
    ASSERT_EQ(s.visits.size(), 2u);
    CTessAttributeTable table;
    table.setAttribute(s.visits[0].block, s.visits[0].copy, 2);  // edges only
    table.setAttribute(s.visits[1].block, s.visits[1].copy, 3);  // art only
    const std::string path = testing_support::tempPath("table.svg");
    ASSERT_TRUE(s.write(path, 0.4f, nullptr, &table));
    expectValidAndRendered(path, 200, 100);
    std::string text = testing_support::readWholeFile(path);
    int red = 0, cyan = 0, magentaInside = 0;
    TilePoint c1;
    s.tile->getCopyCentroid(c1, s.visits[1].copy);
    for (const Stroke& st : strokes(text)) {
        if (st.colour == "#00ffff") cyan++;
        if (st.colour == "#ff00ff" && st.points[0].h < 500 * s.width()) magentaInside++;
    }
    // The art is that of the art-only copy: one art group.
    red = count(text, "stroke=\"#ff0000\"");
    // All four edges of the edges-only copy count as exterior, including the one towards its
    // neighbour, because the art-only neighbour draws no edges. So there is no shared edge, and no
    // magenta inside the material.
    EXPECT_EQ(cyan, 4);
    EXPECT_EQ(magentaInside, 0);
    EXPECT_EQ(count(text, "</g>\n\n<g>\n</g>") + 0, 0);
    // The number of groups with a null caption, kept for comparison with the empty caption at the
    // end.
    const int groupsNoCaption = count(text, "<g>\n");
    EXPECT_GT(red, 0);
    // Attribute 0 for both: no art, no edges.
    table.setAttribute(s.visits[0].block, s.visits[0].copy, 0);
    table.setAttribute(s.visits[1].block, s.visits[1].copy, 0);
    ASSERT_TRUE(s.write(path, 0.4f, nullptr, &table));
    expectValidAndRendered(path, 200, 100);
    text = testing_support::readWholeFile(path);
    int inside = 0;
    for (const Stroke& st : strokes(text))
        if (st.colour != "#ff6600" && st.points[0].h < 500 * s.width()) inside++;
    EXPECT_EQ(inside, 0);
    // An empty caption writes an empty group; a null one none.
    table.setAttribute(s.visits[0].block, s.visits[0].copy, 2);
    table.setAttribute(s.visits[1].block, s.visits[1].copy, 3);
    ASSERT_TRUE(s.write(path, 0.4f, "", &table));
    expectValidAndRendered(path, 200, 100);
    text = testing_support::readWholeFile(path);
    EXPECT_EQ(count(text, "<g>\n"), groupsNoCaption + 1);
    EXPECT_EQ(count(text, "#00ff00"), 0);
}

TEST_F(LaserSheet, AMissingFolderSaysSoAndWritesNothing) {
    // Message boxes go to a log instead of the screen, where the test can read them.
    testing_support::ScriptedDialogs scripted;
    Sheet s = twoSquares(false);
    const std::string path = testing_support::tempPath("no_such_folder/sheet.svg");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(s.write(path, 0.4f, "x", nullptr));
    const std::string out = testing::internal::GetCapturedStdout();
    // rfind from position 0 finds the text only at the very start, so the message must come first
    // in the output.
    EXPECT_EQ(out.rfind("unable to open file", 0), 0u) << out;
    const auto& log = platform::DialogScript::log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, "message");
    EXPECT_NE(log[0].text.find(path), std::string::npos);
    // Opening for reading creates nothing, so a null result shows that the refused write left no
    // file behind.
    FILE* f = std::fopen(path.c_str(), "r");
    EXPECT_EQ(f, nullptr);
    if (f) std::fclose(f);
}

TEST_F(LaserSheet, AWriteThatRunsOutOfRoomLeavesTheOldSheetWholeAndSaysSo) {
    testing_support::ScriptedDialogs scripted;
    Sheet s = twoSquares(true);
    const std::string path = testing_support::tempPath("full.svg");
    ASSERT_TRUE(s.write(path, 0.4f, "old", nullptr));
    const std::string old = testing_support::readWholeFile(path);
    // The sheet must be well above the 2000 bytes allowed below, or the second write would fit and
    // nothing would fail.
    ASSERT_GT(old.size(), 3000u);
    expectValidAndRendered(path, 200, 100);
    // Files may grow to 2000 bytes only, as on a disk that is nearly full;
    // the write past it fails instead of ending the process.
    struct rlimit was;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    // By default the signal for exceeding the size limit ends the process; ignored, it lets the
    // write return an error instead.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = was;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = s.write(path, 0.4f, "a much longer caption than before", nullptr);
    // The limit and the signal handler are put back before any check, so a failure cannot carry
    // them into later tests.
    setrlimit(RLIMIT_FSIZE, &was);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    // The bytes are those of the first write: a failed write neither shortens the existing sheet
    // nor replaces it.
    EXPECT_EQ(testing_support::readWholeFile(path), old);
    const auto& log = platform::DialogScript::log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "Export Error");
    EXPECT_NE(log[0].text.find(path), std::string::npos);
}

TEST_F(LaserSheet, ACommaLocaleWritesTheSameBytes) {
    Sheet s = twoSquares(true);
    const std::string path = testing_support::tempPath("comma.svg");
    ASSERT_TRUE(s.write(path, 0.4f, "Tile 7", nullptr));
    const std::string cText = testing_support::readWholeFile(path);
    locale_t comma =
        hershey_test::makeCommaLocale(hershey_test::makeTempFolder("sheet_comma_locale"));
    ASSERT_NE(comma, (locale_t)0);
    locale_t previous = uselocale(comma);
    char probe[16];
    // Shows that the comma locale is really in force. Without this the comparison of bytes could
    // pass without testing anything.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");
    const bool ok = s.write(path, 0.4f, "Tile 7", nullptr);
    // The previous locale is restored before the new one is freed, because a locale in use must
    // not be freed, and before the ASSERT, which would leave the test early.
    uselocale(previous);
    freelocale(comma);
    ASSERT_TRUE(ok);
    EXPECT_EQ(testing_support::readWholeFile(path), cText);
    expectValidAndRendered(path, 200, 100);
}

TEST_F(LaserSheet, ArtEdgesAreAddedOnceOrAlsoMirrored) {
    const float red[3] = {1, 0, 0}, blue[3] = {0, 0, 1};
    for (int code : {4010, 3160}) {
        SCOPED_TRACE(code);
        Sheet s(code, -0.2f, -0.2f, 1.0f, 0.8f, true);
        s.tile->updateTile();
        polyLineTool* plain = new polyLineTool(0, 0, red, 1, false, false);
        const TilePoint pts[2] = {{0.1f, 0.2f}, {0.3f, 0.2f}};
        ASSERT_TRUE(plain->setPointsAndFlags(2, false, pts, nullptr));
        s.drawing.pushTool(plain);
        // Moves h by 5, since the translation sits in elements 2 and 5 of the matrix. A point at
        // 0.1 must come out at 5.1.
        const Matrix3x3 shift = {1, 0, 5, 0, 1, 0, 0, 0, 1};
        CEdgeLists edges;
        gatherArtEdges(s.tile.get(), &s.drawing, shift, &edges, red, blue);
        const int tools = s.drawing.getToolCount();
        const bool mirrored = s.tile->getNumberMirrors() != 0;
        // The drawing holds the triangle and the plain line, so a tile without mirrors gives 2
        // edges and one with mirrors 4.
        ASSERT_EQ(edges.getNumberOfEdges(), mirrored ? 2 * tools : tools);
        // The plain stroke through the matrix; its mirror image follows it.
        TilePoint got[4];
        // The plain line was pushed last. With mirrors the order is stroke, image, stroke, image,
        // so of 4 edges it is number 2; without them it is simply the last.
        const int last = edges.getNumberOfEdges() - (mirrored ? 2 : 1);
        ASSERT_EQ(edges.getEdgeByIndex(last, got, 4), 2);
        EXPECT_FLOAT_EQ(got[0].h, 5.1f);
        EXPECT_FLOAT_EQ(got[1].h, 5.3f);
        // No tile: no mirror.
        CEdgeLists alone;
        // The tile is what supplies the mirrors, so with null each tool gives one edge whatever
        // the type.
        gatherArtEdges(nullptr, &s.drawing, kIdentity, &alone, red, blue);
        EXPECT_EQ(alone.getNumberOfEdges(), tools);
    }
}

TEST_F(LaserSheet, ALayoutWithNoScaleIsRefusedWithAMessage) {
    testing_support::ScriptedDialogs scripted;
    Sheet s = twoSquares(false);
    struct Case {
        const char* what;
        float x1, W, scale;
    };
    // Each case spoils one value: an x1 of -1 stands for a rectangle of no width, built below from
    // x0 twice, then a material width of 0, then a layout scale of 0.
    const Case cases[] = {{"no material rectangle", -1, 1, 1},
                          {"no material", 1, 0, 1},
                          {"no layout scale", 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = testing_support::tempPath("refused.svg");
        // Removes a file left from an earlier run, so that its absence afterwards says something
        // about this call.
        std::remove(path.c_str());
        testing::internal::CaptureStdout();
        const bool ok = writeSimpleLaserSheet(kIdentity, s.tile.get(), nullptr, path.c_str(), s.x0,
                                              s.y0, c.x1 < 0 ? s.x0 : s.x1, s.y1, c.W, 1, 0.4f,
                                              nullptr, nullptr, c.scale);
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok);
        FILE* f = std::fopen(path.c_str(), "r");
        EXPECT_EQ(f, nullptr);
        if (f) std::fclose(f);
    }
    // One message for each refused layout.
    EXPECT_EQ(platform::DialogScript::log().size(), 3u);
}
