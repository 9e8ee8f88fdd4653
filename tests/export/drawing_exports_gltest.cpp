// The drawing as a two-panel millimetre page and the pancake screen's ']'
// export: the page's sizes and captions, its panels H apart, valid SVG that
// renders the strokes; the G-code beside it passing the printer check;
// Cancel writing nothing, an existing ".txt" replaced only on Yes, a stroke
// off the griddle said and leaving no G-code, a degenerate rectangle or
// page writing nothing.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/hershey_test_support.h"
#include "export/DrawingExports.h"
#include "export/GCodeCheck.h"
#include "export/SvgTextChecks.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CPancakePaintScreen.h"
#include "support/GLTestWindow.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "screens/CMuseumScreens.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/OvalTools.h"
#include "tools/polyLineTool.h"
#include "ui/CDrawToolGrid.h"

using hershey_test::captureOutput;
using hershey_test::runProgram;
using platform::Answer;
using platform::DialogScript;
using namespace testing_support;

namespace {

const float kBlack[3] = {0, 0, 0};
// Passing the identity as the drawing's matrix leaves stroke points and the rectangle's corners in
// the same units, so expected page positions can be worked out by hand.
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Returns a new tool as a raw pointer, which every caller here hands straight to pushTool. A
// refused point list is recorded as a test failure, but the tool is still returned, so the test
// runs on.
polyLineTool* stroke(const std::vector<TilePoint>& points) {
    polyLineTool* t = new polyLineTool(0, 0, kBlack, 3, false, false);
    EXPECT_TRUE(t->setPointsAndFlags((int)points.size(), false, points.data(), nullptr));
    return t;
}

// A file counts as existing only if it can be opened for reading. Mode "r" never creates it, so
// asking leaves the folder as it was.
bool exists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "r");
    if (f) std::fclose(f);
    return f != nullptr;
}

// The message boxes the script answered.
int messages() {
    // Scans the whole log and clears nothing. Entries of other kinds add 0, so a cancelled file
    // dialog does not raise the count.
    int n = 0;
    for (const auto& r : DialogScript::log()) n += r.kind == "message";
    return n;
}

void expectValidSvg(const std::string& path) {
    // The page is checked against the DTD named by kSvg11Dtd. With --nonet xmllint will not fetch
    // anything over the network, and --noout keeps the document itself out of the output, leaving
    // only the complaints to show on failure.
    auto valid = runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", kSvg11Dtd, path});
    EXPECT_EQ(valid.status, 0) << valid.output;
}

// The rectangle is 440 by 225 units and each panel 44 by 22.5 cm, so one drawing unit is one
// millimetre. Two stacked panels make the page 440 by 450 mm.
TEST(DrawingPage, SizesCaptionsAndPanelsOneHeightApart) {
    CToolStack drawing;
    drawing.pushTool(stroke({{10, 10}, {200, 100}, {430, 20}}));
    const std::string text = captureOutput([&](FILE* f) {
        EXPECT_TRUE(writeTileOutlineSvg(&drawing, f, kIdentity, 0, 0, 440, 225, 44.0f, 22.5f));
    });
    EXPECT_NE(text.find("width=\"440mm\""), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find("height=\"450mm\""), std::string::npos);
    // At 3.543307 page units to the millimetre (90 to the inch), 440 mm gives 1559.05 and 450 mm
    // gives 1594.49, written here as whole numbers.
    EXPECT_NE(text.find(" 0 0 1559 1594"), std::string::npos);
    // The second panel begins at 225 * 3.543307 = 797.24, so a y of 822 lies about 25 units below
    // its top.
    EXPECT_NE(text.find("y=\"822\""), std::string::npos);
    const auto lines = svg_text::polylines(text);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), lines[1].size());
    // One panel's height in page units. The drawing is written twice, and the second copy must
    // differ from the first only by this much in v. The tolerance of 0.011 leaves room for two
    // coordinates each rounded to two decimals.
    const float H = 225 * 3.543307f;
    for (size_t i = 0; i < lines[0].size(); i++) {
        EXPECT_NEAR(lines[1][i].h, lines[0][i].h, 0.011);
        EXPECT_NEAR(lines[1][i].v - lines[0][i].v, H, 0.011);
    }
    // Without a drawing each panel holds one empty group; an empty drawing
    // nests an empty group in it.
    const std::string none = captureOutput(
        [&](FILE* f) { writeTileOutlineSvg(nullptr, f, kIdentity, 0, 0, 440, 225, 44, 22.5f); });
    EXPECT_EQ(svg_text::count(none, "<g>\n</g>\n"), 2);
    CToolStack empty;
    const std::string nested = captureOutput(
        [&](FILE* f) { writeTileOutlineSvg(&empty, f, kIdentity, 0, 0, 440, 225, 44, 22.5f); });
    EXPECT_EQ(svg_text::count(nested, "<g>\n<g>\n</g>\n</g>\n"), 2);
    // Corners in either order give the same page.
    const std::string swapped = captureOutput(
        [&](FILE* f) { writeTileOutlineSvg(&drawing, f, kIdentity, 440, 225, 0, 0, 44.0f, 22.5f); });
    EXPECT_EQ(swapped, text);
}

TEST(DrawingPage, NoScaleFitsADegenerateRectangleOrPage) {
    CToolStack drawing;
    drawing.pushTool(stroke({{10, 10}, {200, 100}}));
    // Each row is the rectangle's two corners, then the panel's width and height in centimetres.
    // In order: no width, no height, no page width, a panel only half a millimetre high, a corner
    // that is not a number, and an infinite page height.
    const float cases[][6] = {{0, 0, 0, 225, 44, 22.5f},   {0, 5, 440, 5, 44, 22.5f},
                              {0, 0, 440, 225, 0, 22.5f},  {0, 0, 440, 225, 44, 0.05f},
                              {0, 0, NAN, 225, 44, 22.5f}, {0, 0, 440, 225, INFINITY, 22.5f}};
    for (const auto& c : cases) {
        // Starts as true so that the check below passes only if the call really ran and returned
        // false.
        bool ok = true;
        const std::string text = captureOutput([&](FILE* f) {
            ok = writeTileOutlineSvg(&drawing, f, kIdentity, c[0], c[1], c[2], c[3], c[4], c[5]);
        });
        EXPECT_FALSE(ok);
        // The refusal has to come before the first byte is written, otherwise the caller would be
        // left with the start of a page.
        EXPECT_EQ(text, "");
    }
}

class PancakeExport : public GLTest {
protected:
    // The screen is shown and drawn once before each test, so drawAcross and the ']' key work on a
    // screen that has already been displayed. The last four arguments inset the view by 1.2 cm at
    // the sides, 1.3 cm at the top and 4.25 cm at the bottom, scaled by view_cm_scale.
    void SetUp() override {
        GLTest::SetUp();
        m.showPancakePaintScreen();
        const float u = view_cm_scale;
        s().display(GLTestWindow::kWidth, GLTestWindow::kHeight, view_left, view_top, view_right,
                    view_bottom, view_left + 1.2f * u, view_top + 1.3f * u, view_right - 1.2f * u,
                    view_bottom - 4.25f * u);
    }
    // The cast is unchecked, so screen number 10 must stay the pancake screen.
    CPancakePaintScreen& s() { return *static_cast<CPancakePaintScreen*>(m.getScreen(10)); }
    // A stroke across the griddle, from fractions of its rectangle.
    void drawAcross(float fx0, float fy0, float fx1, float fy1) {
        // The stroke is a V of three points, starting and ending at fy0 with its middle at fy1.
        // Fractions above 1 land off the griddle: 0.1 to 1.6 puts the middle at 0.85, still on it,
        // and the end at 1.6, beyond the right edge.
        const CRectF& g = s().getGriddleRect();
        auto at = [&](float fx, float fy) {
            return TilePoint{g.left + fx * (g.right - g.left), g.top + fy * (g.bottom - g.top)};
        };
        m.getCurrentDrawing()->pushTool(stroke({at(fx0, fy0), at((fx0 + fx1) / 2, fy1), at(fx1, fy0)}));
    }

    CMuseumScreenManager m;
    testing_support::ScriptedDialogs m_scripted;
};

TEST_F(PancakeExport, BracketWritesThePageAndItsGCode) {
    drawAcross(0.1f, 0.2f, 0.9f, 0.8f);
    const std::string svg = tempPath("pancake.svg"), gcode = tempPath("pancake.txt");
    // One answer is enough here: only the page's path is asked for, the G-code takes the same name
    // with ".txt", and with no such file yet there is nothing to confirm.
    DialogScript::push(Answer::Ok, svg);
    EXPECT_EQ(s().keyPressed(']', 0, 0, 0), 1);
    ASSERT_TRUE(exists(svg));
    ASSERT_TRUE(exists(gcode));
    EXPECT_EQ(messages(), 0);
    expectValidSvg(svg);
    // Rendering 440 by 450 pixels gives one pixel per millimetre of the page, so the panels meet
    // at row 225.
    auto render = runProgram({"rsvg-convert", "-w", "440", "-h", "450", "-b", "white", "-o",
                              svg + ".png", svg});
    ASSERT_EQ(render.status, 0) << render.output;
    GdkPixbuf* p = gdk_pixbuf_new_from_file((svg + ".png").c_str(), nullptr);
    ASSERT_NE(p, nullptr);
    // The stroke starts a tenth in from the left in both panels.
    int dark[2] = {0, 0};
    for (int y = 0; y < 450; y++)
        for (int x = 40; x <= 400; x++) {
            // The comparison is the index: dark[1] counts the upper panel and dark[0] the lower. A
            // pixel is dark when its channels sum to less than 500 of a possible 765.
            const Pixel px = pixelAt(p, x, y);
            if (px.r + px.g + px.b < 500) dark[y < 225]++;
        }
    EXPECT_GT(dark[0], 50);
    EXPECT_GT(dark[1], 50);
    g_object_unref(p);
    const std::string text = readWholeFile(gcode);
    EXPECT_NE(text.find("M106"), std::string::npos);
    std::string why;
    // An empty result means the check could not be prepared, and the reason is then in why.
    // Otherwise it is the script that node runs on the G-code file, with exit status 0 for a pass.
    const std::string check = gcode_check::preparedCheck(why);
    ASSERT_FALSE(check.empty()) << why;
    auto checked = runProgram({"node", check, gcode});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST_F(PancakeExport, CancelWritesNothingAndAnExistingTxtIsReplacedOnlyOnYes) {
    drawAcross(0.2f, 0.3f, 0.8f, 0.7f);
    const std::string svg = tempPath("again.svg"), gcode = tempPath("again.txt");
    DialogScript::push(Answer::Cancel);
    s().keyPressed(']', 0, 0, 0);
    EXPECT_FALSE(exists(svg));
    EXPECT_FALSE(exists(gcode));

    // A file already at the ".txt" path brings up the replace question. Its exact text is compared
    // afterwards, so even a partial overwrite would show.
    const std::string design = "a design of that name\n";
    writeWholeFile(gcode, design);
    DialogScript::push(Answer::Ok, svg);
    // Answers are used in the order pushed: Ok for the path, then No for the replacement. The page
    // is still written after No, and the question itself is the one message counted.
    DialogScript::push(Answer::No);
    s().keyPressed(']', 0, 0, 0);
    EXPECT_TRUE(exists(svg));
    EXPECT_EQ(readWholeFile(gcode), design);
    EXPECT_EQ(messages(), 1);

    DialogScript::push(Answer::Ok, svg);
    DialogScript::push(Answer::Yes);
    s().keyPressed(']', 0, 0, 0);
    EXPECT_NE(readWholeFile(gcode).find("M106"), std::string::npos);
}

TEST_F(PancakeExport, AStrokeOffTheGriddleIsSaidAndLeavesNoGCode) {
    drawAcross(0.1f, 0.2f, 1.6f, 0.8f);
    const std::string svg = tempPath("off.svg"), gcode = tempPath("off.txt");
    DialogScript::push(Answer::Ok, svg);
    s().keyPressed(']', 0, 0, 0);
    EXPECT_TRUE(exists(svg));
    EXPECT_FALSE(exists(gcode));
    // Must stop the test on failure, because the next line takes the last log entry and an empty
    // log has none.
    ASSERT_EQ(messages(), 1);
    EXPECT_NE(DialogScript::log().back().text.find("off the griddle"), std::string::npos);
}

TEST_F(PancakeExport, AFileThatCannotBeWrittenIsSaid) {
    drawAcross(0.1f, 0.2f, 0.9f, 0.8f);
    DialogScript::push(Answer::Ok, "/nonexistent-folder/x.svg");
    // The failed page does not stop the G-code attempt, so each file reports its own failure.
    s().keyPressed(']', 0, 0, 0);
    EXPECT_EQ(messages(), 2);  // the page and the G-code
}

// "Export Tile As SVG..." on a full-window screen: enabled with a tile,
// Cancel writes nothing, OK writes a valid page whose tile outline and
// drawing render inside the margins; no tile, no page.
class TileSvgPage : public GLTest {
protected:
    CMuseumScreenManager m;
    testing_support::ScriptedDialogs m_scripted;
};

TEST_F(TileSvgPage, CommandWritesTheTileAndItsDrawing) {
    CHeeschBase* tile = createHeeschTile(4010);
    tile->updateTile();
    m.setCurrentTile(tile);
    m.showArtEditScreenOnly();
    // The bounds and the stroke below come from this pointer, so the screen must still hold the
    // same object, not a replacement.
    ASSERT_EQ(m.getCurrentTile(), tile);
    float r[4];
    tile->getTileBounds(r);
    m.getCurrentDrawing()->pushTool(
        stroke({{r[0], r[1]}, {(r[0] + r[2]) / 2, (r[1] + r[3]) / 2}, {r[2], r[1]}}));
    CMuseumScreens* screen = m.getScreen(CMuseumScreenManager::kArtEditScreen);
    EXPECT_EQ(screen->isCommandEnabled(801), 1);

    // The cancelled run uses the same path as the real one and goes first, while the file's
    // absence can still prove that nothing was written.
    const std::string path = tempPath("tile_page.svg");
    DialogScript::push(Answer::Cancel);
    screen->doCommand(801, nullptr);
    EXPECT_FALSE(exists(path));

    DialogScript::push(Answer::Ok, path);
    EXPECT_EQ(screen->doCommand(801, nullptr), 1);
    ASSERT_TRUE(exists(path));
    EXPECT_EQ(messages(), 0);
    expectValidSvg(path);
    const std::string text = readWholeFile(path);
    EXPECT_NE(text.find("width=\"200mm\""), std::string::npos);
    // The stroke is the page's only polyline; the tile's shape is written as paths.
    EXPECT_EQ(svg_text::count(text, "<polyline"), 1);
    EXPECT_GE(svg_text::count(text, "<path"), 1);
    auto render = runProgram({"rsvg-convert", "-w", "200", "-h", "200", "-b", "white", "-o",
                              path + ".png", path});
    ASSERT_EQ(render.status, 0) << render.output;
    GdkPixbuf* p = gdk_pixbuf_new_from_file((path + ".png").c_str(), nullptr);
    ASSERT_NE(p, nullptr);
    int inMargin = 0, inside = 0;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++) {
            // The page is 200 mm wide and drawn 200 pixels wide, so pixels are millimetres.
            // Near-white pixels, with a sum above 700, are skipped, and any other pixel in the
            // outer 9 rows or columns counts as ink in the margin.
            const Pixel px = pixelAt(p, x, y);
            if (px.r + px.g + px.b > 700) continue;
            if (x < 9 || y < 9 || x > 190 || y > 190)
                inMargin++;
            else
                inside++;
        }
    EXPECT_EQ(inMargin, 0);
    EXPECT_GT(inside, 200);
    g_object_unref(p);
}

// The page shows what the screen shows: a paint-bucket fill of the tile
// (made by the art edit screen's bucket, over the art as drawn) covers the
// tile's own colour in the bucket's colour, and art reaching past the
// tile's outline ends there.
TEST_F(TileSvgPage, TheBucketsColourAndArtClippedToTheTile) {
    CHeeschBase* tile = createHeeschTile(4040);
    tile->updateTile();
    const float green[3] = {0.2f, 0.6f, 0.4f};
    // Set before the bucket is poured, so that any green left in the render shows the old fill
    // coming through.
    tile->setFillColor(green, 0);
    m.setCurrentTile(tile);
    m.showArtEditScreenOnly();
    auto* screen = static_cast<CMuseumArtEditScreen*>(m.getScreen(CMuseumScreenManager::kArtEditScreen));
    float r[4];
    tile->getTileBounds(r);
    const float w = r[2] - r[0], h = r[3] - r[1];
    // A magenta oval from the tile's middle to well past its right edge.
    const float magenta[3] = {0.9f, 0.2f, 0.6f};
    // The oval runs from 0.5 to 1.4 of the tile's width, so the part from 1.0 to 1.4 must be cut
    // away while five ninths of its width remains to be counted.
    auto* oval = new OvalFillStrokePolyTool(r[0] + 0.5f * w, r[1] + 0.3f * h, true, true, kBlack, magenta, 1,
                                            false, false);
    oval->dragTo(r[2] + 0.4f * w, r[1] + 0.7f * h);
    m.getCurrentDrawing()->pushTool(oval);
    // The bucket poured on the tile's bare fill, left of the oval.
    screen->selectToolColumn(CDrawToolGrid::kBucketColumn);
    // The oval must already be in the drawing, since the bucket fills around the art as drawn. The
    // pour point at 0.2 of the width is clear of the oval's left edge at 0.5.
    CDrawTool* bucket = screen->createToolAt(0, 0, r[0] + 0.2f * w, r[1] + 0.5f * h, false, false);
    ASSERT_NE(bucket, nullptr);
    m.getCurrentDrawing()->pushTool(bucket);
    float pour[3];
    // The colour is read from the tool rather than written into the test, so the test does not
    // depend on which colour the screen has selected.
    bucket->getColor(pour);

    const std::string path = tempPath("tile_page_bucket.svg");
    DialogScript::push(Answer::Ok, path);
    ASSERT_EQ(screen->doCommand(801, nullptr), 1);
    ASSERT_TRUE(exists(path));
    expectValidSvg(path);
    const std::string text = readWholeFile(path);
    // The tile's square on the page, in rendered pixels.
    const auto items = svg_text::pathItems(text);
    ASSERT_FALSE(items.empty());
    // The box starts inside out so that the first point replaces all four limits. Values are taken
    // in x, y pairs, and the check above ensures there is at least one path to read.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& item : items)
        for (size_t i = 0; i + 1 < item.values.size(); i += 2) {
            x0 = std::fmin(x0, item.values[i]), x1 = std::fmax(x1, item.values[i]);
            y0 = std::fmin(y0, item.values[i + 1]), y1 = std::fmax(y1, item.values[i + 1]);
        }
    // 200 mm is about 708 page units and is rendered as 200 pixels, so page x 354 falls at pixel
    // 100.
    const double toPixels = 200.0 / 708.0;
    auto render = runProgram({"rsvg-convert", "-w", "200", "-h", "200", "-b", "white", "-o", path + ".png", path});
    ASSERT_EQ(render.status, 0) << render.output;
    GdkPixbuf* p = gdk_pixbuf_new_from_file((path + ".png").c_str(), nullptr);
    ASSERT_NE(p, nullptr);
    auto near = [](const Pixel& px, const float rgb[3]) {
        return std::abs(px.r - rgb[0] * 255) < 12 && std::abs(px.g - rgb[1] * 255) < 12 &&
               std::abs(px.b - rgb[2] * 255) < 12;
    };
    // If the poured colour passed for magenta, the fill would be counted as oval and the counts
    // below would mean nothing.
    ASSERT_FALSE(near(Pixel{(int)(pour[0] * 255), (int)(pour[1] * 255), (int)(pour[2] * 255), 255}, magenta));
    int redOutside = 0, redInside = 0, greenInside = 0, poured = 0;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++) {
            const Pixel px = pixelAt(p, x, y);
            // Edge pixels blend two colours, so a band around the outline is left out. For a right
            // edge at page x 660, or pixel 186.4, outside starts at column 188 and wellInside ends
            // at column 183.
            const bool outside = x < x0 * toPixels - 1 || x > x1 * toPixels + 1 || y < y0 * toPixels - 1 ||
                                 y > y1 * toPixels + 1;
            const bool wellInside = x > x0 * toPixels + 3 && x < x1 * toPixels - 3 && y > y0 * toPixels + 3 &&
                                    y < y1 * toPixels - 3;
            // The conditional picks which counter to increment. Magenta in the edge band counts as
            // inside, since only pixels more than one beyond the box are outside.
            if (near(px, magenta)) (outside ? redOutside : redInside)++;
            if (wellInside && near(px, green)) greenInside++;
            if (wellInside && near(px, pour)) poured++;
        }
    g_object_unref(p);
    EXPECT_GT(redInside, 300) << "the oval is not on the page";
    EXPECT_EQ(redOutside, 0) << "the oval runs past the tile's outline";
    EXPECT_GT(poured, 5000) << "the bucket's fill is not on the page";
    EXPECT_EQ(greenInside, 0) << "the tile's colour from before the bucket shows";
}

TEST_F(TileSvgPage, NoTileWritesNothing) {
    // With no tile the writer returns false and must leave the file empty, without even a page
    // header.
    const std::string text = captureOutput([&](FILE* f) { EXPECT_FALSE(writeTileSvgPage(nullptr, nullptr, f)); });
    EXPECT_EQ(text, "");
}

}  // namespace
