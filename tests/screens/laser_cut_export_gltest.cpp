// The laser-cut screen's export: the border commands, the export edge
// lists and "Export To SVG..." writing the sheet of each export mode
// through the scripted save dialog.  Every sheet is checked against the
// SVG 1.1 DTD and rendered.
#include <GL/glew.h>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "base/ViewMapping.h"
#include "draw/TileRepeats.h"
#include "draw/hershey_test_support.h"
#include "tile/CMorphEdgeLists.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/LaserCutScreenFixture.h"
#include "support/GLTestWindow.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/CDrawTool.h"
#include "tools/OvalTools.h"
#include "tools/polyLineTool.h"

using namespace testing_support;
using hershey_test::ProgramResult;
using hershey_test::runProgram;
using platform::Answer;
using platform::DialogScript;

namespace {

// Fixture shared by the export tests. Each test starts with an opened screen, and the helpers
// build on one another: innerCopy picks copies from the screen's copy record, anchorBothSets
// anchors two of them, and exportTo runs a whole export for the file checks to read.
class LaserCutExport : public LaserCutScreenFixture {
protected:
    void SetUp() override {
        GLTest::SetUp();
        openScriptedScreen();
    }
    void draw() { displayScreen(); }
    // A recorded copy whose centre lies inside the material, `where` of its
    // quarter: 0 anywhere, 1 the upper left.
    int innerCopy(int skip = 0, int where = 0) {
        const float* r = s().getMaterialRect();
        const float margin = 2 * view_cm_scale;
        const float mx = (r[0] + r[2]) / 2, my = (r[1] + r[3]) / 2;
        // The search starts at 1, so copy 0 never comes back from here; tests that need it name it
        // by its number.
        for (int i = 1; i < s().getCopyRecord()->getCount(); i++) {
            const TilePoint c = copyCentre(i);
            if (c.h < r[0] + margin || c.h > r[2] - margin || c.v < r[1] + margin || c.v > r[3] - margin) continue;
            // The middle lines get the margin too, so a copy whose centre lies near the border
            // between two quarters is passed over.
            if (where == 1 && (c.h > mx - margin || c.v > my - margin)) continue;
            // skip counts down over qualifying copies only: with skip 1 the first match compares 1
            // and lowers it to 0, and the second match is returned. When too few qualify the
            // result is -1, which callers that need a copy have to check.
            if (skip-- == 0) return i;
        }
        return -1;
    }
    // Both sets must be empty on entry, because toggling a copy that is already an anchor takes it
    // out again and the counts would not be 1. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    void anchorBothSets() {
        const int a = innerCopy(0), b = innerCopy(1);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        s().toggleAnchor(a, 0);
        s().toggleAnchor(b, 1);
        ASSERT_EQ(s().getAnchorCount(0), 1);
        ASSERT_EQ(s().getAnchorCount(1), 1);
    }
    // Exports through the 'F' key with the save dialog answering `path`.
    void exportTo(const std::string& path) {
        // The answer has to be queued before the key, since the dialog opens and is answered while
        // the key is being handled.
        DialogScript::push(Answer::Ok, path);
        s().keyPressed('F', 0, 0, 0);
    }
    static void expectValidSvg(const std::string& path) {
        // With --nonet xmllint may not fetch anything, so the sheet is judged against the DTD
        // named here. The checks are EXPECTs, so a sheet that fails validation is still rendered
        // and both results are reported.
        ProgramResult valid = runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", kSvg11Dtd, path});
        EXPECT_EQ(valid.status, 0) << path << ": " << valid.output;
        ProgramResult render = runProgram({"rsvg-convert", "-o", path + ".png", path});
        EXPECT_EQ(render.status, 0) << path << ": " << render.output;
    }
    static bool exists(const std::string& path) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f) std::fclose(f);
        return f != nullptr;
    }

};

TEST_F(LaserCutExport, TheSameBorderTwiceRemovesItAndAnotherReplacesIt) {
    struct Case {
        int first, second, kind;
        // The last two columns are the state after the second command. In {490, 490, 494, false}
        // the repeat removes the border and the kind falls back to 494; in {495, 490, 490, true}
        // the second border takes the place of the first.
        bool border;
    } cases[] = {{490, 490, 494, false}, {491, 491, 494, false}, {489, 489, 494, false},
                 {492, 492, 494, false}, {493, 493, 494, false}, {495, 495, 494, false},
                 {495, 490, 490, true},  {491, 490, 490, true},  {490, 495, 495, true},
                 {490, 494, 494, false}};
    for (const Case& c : cases) {
        s().doCommand(c.first, nullptr);
        ASSERT_NE(s().getBorderTools(), nullptr) << c.first;
        EXPECT_EQ(s().getBorderKind(), c.first);
        s().doCommand(c.second, nullptr);
        EXPECT_EQ(s().getBorderTools() != nullptr, c.border) << c.first << " " << c.second;
        EXPECT_EQ(s().getBorderKind(), c.kind) << c.first << " " << c.second;
        if (s().getBorderTools()) {
            // One tool means the old border was taken out and not left under the new one.
            EXPECT_EQ(s().getBorderTools()->getToolCount(), 1);
        }
        // Every row must start without a border. After {491, 490} a 490 border stands, and the
        // next row's first command, 490 again, would remove it instead of making it.
        s().doCommand(494, nullptr);
    }
}

TEST_F(LaserCutExport, TheOffsetBorderNeedsATableAndEndsOnItsFirstPoint) {
    // 'a' toggles the attribute table: this press drops it, so 495 has nothing to work from, and
    // the later press brings a table back.
    s().keyPressed('a', 0, 0, 0);
    s().doCommand(495, nullptr);
    EXPECT_EQ(s().getBorderTools(), nullptr);
    EXPECT_EQ(s().getBorderKind(), 494);
    s().keyPressed('a', 0, 0, 0);
    draw();
    // A new table cuts nothing, so there is no outline to grow.
    EXPECT_EQ(makeOffsetBorder(s(), s().getLayoutMatrix(), m.getCurrentTile(), s().getAttributeTable(), 0.07f),
              nullptr);
    setAttributeOf(0, 1);
    setAttributeOf(innerCopy(0), 2);
    std::unique_ptr<polyLineTool> border(makeOffsetBorder(s(), s().getLayoutMatrix(), m.getCurrentTile(),
                                                          s().getAttributeTable(), 0.07f));
    ASSERT_NE(border, nullptr);
    const int n = border->getNumPoints();
    // The count includes the closing point that repeats the first, so the smallest outline
    // accepted is a triangle stored as 4 points.
    ASSERT_GT(n, 3);
    EXPECT_FLOAT_EQ(border->getPoints()[0].h, border->getPoints()[n - 1].h);
    EXPECT_FLOAT_EQ(border->getPoints()[0].v, border->getPoints()[n - 1].v);
    // '9' and '8' grow and shrink it and make it again.
    s().doCommand(495, nullptr);
    ASSERT_NE(s().getBorderTools(), nullptr);
    // Making the border again must not act like a second 495 command, which would remove it. That
    // is why the kind, the stack and its single tool are all checked after the key.
    s().keyPressed('9', 0, 0, 0);
    EXPECT_NEAR(s().getOffsetDistance(), 0.075f, 1e-6);
    EXPECT_EQ(s().getBorderKind(), 495);
    ASSERT_NE(s().getBorderTools(), nullptr);
    EXPECT_EQ(s().getBorderTools()->getToolCount(), 1);
}

TEST_F(LaserCutExport, TheOvalBorderKeysStopAtSixAndThirtyEight) {
    s().keyPressed('B', 0, 0, 0);
    ASSERT_EQ(s().getBorderKind(), 492);
    // This pointer is read again after 80 key presses, so the brace keys must change the oval in
    // place and not replace the tool. Once 'B' removes the border it is no longer used.
    auto* oval = dynamic_cast<OvalSpecialPolyTool*>(s().getBorderTools()->getTool(0));
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->getNumEdgePts(), 36);
    // Going from 36 to 6 is 30 points and from 6 to 38 is 32, so 40 presses run past either limit
    // even at one point a press.
    for (int i = 0; i < 40; i++) s().keyPressed('{', 0, 0, 0);
    EXPECT_EQ(oval->getNumEdgePts(), 6);
    for (int i = 0; i < 40; i++) s().keyPressed('}', 0, 0, 0);
    EXPECT_EQ(oval->getNumEdgePts(), 38);
    // While the oval is there the braces belong to it, so 40 presses of '}' must have left the
    // handles hidden.
    EXPECT_FALSE(s().getBorderHandles());
    s().keyPressed('B', 0, 0, 0);
    EXPECT_EQ(s().getBorderTools(), nullptr);
    // Without the oval the keys show or hide the border's handles.
    s().keyPressed('}', 0, 0, 0);
    EXPECT_TRUE(s().getBorderHandles());
}

TEST_F(LaserCutExport, TheDovetailKeysChangeItsSizeAndOtherwiseLeaveTheBorder) {
    struct Case {
        int border, key;
        float size;
    } cases[] = {{489, '9', 0.55f}, {489, '8', 0.45f}, {490, '9', 0.5f}};
    for (const Case& c : cases) {
        s().doCommand(c.border, nullptr);
        const float before = s().getDovetailSize();
        EXPECT_TRUE(s().borderKey(c.key));
        // The size carries over from row to row, so the table gives it as if each row began at
        // 0.5. The first key adds 0.05; the second row then starts from that larger size, loses
        // 0.05 and is compared as 0.45. The 490 row expects no change, though the key still counts
        // as handled.
        EXPECT_NEAR(s().getDovetailSize() - before + 0.5f, c.size, 1e-5) << c.border << " " << (char)c.key;
        EXPECT_EQ(s().getBorderKind(), c.border);
        ASSERT_NE(s().getBorderTools(), nullptr);
        s().doCommand(494, nullptr);
    }
    // Without a border they go on to the base screen.
    EXPECT_FALSE(s().borderKey('9'));
    EXPECT_EQ(s().getBorderTools(), nullptr);
}

// The conditions are met one at a time: no anchors, one set, both sets. The last call takes away
// only the table while the anchors stay, so its null result can come only from the missing table.
TEST_F(LaserCutExport, EdgeListsNeedTheTableAndBothAnchorSets) {
    CHeeschBase* tile = m.getCurrentTile();
    EXPECT_EQ(s().buildExportEdgeLists(tile, s().getAttributeTable()), nullptr);
    s().toggleAnchor(innerCopy(0), 0);
    EXPECT_EQ(s().buildExportEdgeLists(tile, s().getAttributeTable()), nullptr);
    s().toggleAnchor(innerCopy(1), 1);
    setAttributeOf(innerCopy(0), 1);
    setAttributeOf(innerCopy(1), 1);
    std::unique_ptr<CMorphEdgeLists> lists(s().buildExportEdgeLists(tile, s().getAttributeTable()));
    ASSERT_NE(lists, nullptr);
    EXPECT_GT(lists->getNumberOfAttractorsA(), 0);
    EXPECT_GT(lists->getNumberOfAttractorsB(), 0);
    EXPECT_EQ(s().buildExportEdgeLists(tile, nullptr), nullptr);
}

TEST_F(LaserCutExport, TheMorphShapeFollowsQ) {
    anchorBothSets();
    // q 0.5 keeps the weight as it is; 0.75 shapes it as -t^2 + 2t.
    struct Case {
        float q, t, weight;
    } cases[] = {{0.5f, 0.5f, 0.5f}, {0.5f, 0.2f, 0.2f}, {0.75f, 0.5f, 0.75f}, {0.75f, 1.0f, 1.0f},
                 {0.75f, 0.2f, 0.36f}};
    // Lists are built anew after each change of q. For q 0.75, t 0.2 gives -0.04 + 0.4 = 0.36 and
    // t 0.5 gives -0.25 + 1 = 0.75, while t 1 stays at 1, so the curve still reaches the full
    // weight.
    for (const Case& c : cases) {
        s().setMorphQ(c.q);
        std::unique_ptr<CMorphEdgeLists> lists(s().buildExportEdgeLists(m.getCurrentTile(), s().getAttributeTable()));
        ASSERT_NE(lists, nullptr);
        EXPECT_NEAR(lists->shapeMorphWeight(c.t), c.weight, 1e-5) << c.q << " " << c.t;
    }
}

TEST_F(LaserCutExport, TheSimpleSheetIsTheSameWayUpAsTheScreen) {
    // Only a copy in the upper left of the material is cut.
    const int corner = innerCopy(0, 1);
    ASSERT_GE(corner, 0);
    setAttributeOf(0, 0);
    setAttributeOf(corner, 2);
    s().doCommand(496, nullptr);
    const std::string path = tempPath("laser_simple.svg");
    // A sheet left by an earlier run would satisfy the existence check even if nothing were
    // written now.
    std::remove(path.c_str());
    exportTo(path);
    ASSERT_TRUE(exists(path));
    expectValidSvg(path);
    EXPECT_FALSE(exists(tempPath("laser_simple_morph.svg")));
    // Hair-line strokes vanish at a tenth of the size: a copy with wide
    // strokes is rendered for the pixels.
    std::string text = readWholeFile(path);
    const std::string thin = "stroke-width=\"0.400\"";
    // Searching on from the same position ends because the replacement does not contain the
    // searched text. At 4000 units across 400 pixels a width of 30 draws 3 pixels wide, where 0.4
    // would cover 0.04 of a pixel.
    for (size_t at = text.find(thin); at != std::string::npos; at = text.find(thin, at))
        text.replace(at, thin.size(), "stroke-width=\"30\"");
    // Only the material: the key tile's samples stand beside it.
    const size_t svg = text.find("<svg width=");
    ASSERT_NE(svg, std::string::npos);
    const size_t box = text.find("viewBox=\"", svg);
    ASSERT_NE(box, std::string::npos);
    // The 9 is the length of the viewBox attribute's name, equals sign and opening quote, so the
    // search finds the closing quote. Size and viewBox are then replaced as one stretch, giving
    // 500 units to the inch.
    const size_t end = text.find('"', box + 9) + 1;
    text.replace(svg, end - svg, "<svg width=\"8.00in\" height=\"8.00in\" viewBox=\" 0 0 4000 4000\"");
    const std::string wide = tempPath("laser_simple_wide.svg"), png = wide + ".png";
    writeWholeFile(wide, text);
    ASSERT_EQ(runProgram({"rsvg-convert", "-w", "400", "-h", "400", "-o", png, wide}).status, 0);
    GdkPixbuf* pixels = gdk_pixbuf_new_from_file(png.c_str(), nullptr);
    ASSERT_NE(pixels, nullptr);
    // The page is the 8-inch material: the cut lines (magenta and cyan) lie
    // in its upper-left quarter only.
    int quarter[4] = {0, 0, 0, 0};
    // Four pixels on each side are left out, so marks along the page's edge do not count.
    for (int y = 4; y < 396; y++)
        for (int x = 4; x < 396; x++) {
            const Pixel p = pixelAt(pixels, x, y);
            // Both colours are strong in blue and have exactly one of red and green strong. White
            // has both strong and black has no blue, so neither counts.
            const bool cut = p.a > 100 && p.b > 150 && ((p.r > 150 && p.g < 100) || (p.g > 150 && p.r < 100));
            // The index adds 1 for the right half and 2 for the lower half: x 300, y 100 goes to 1
            // and x 100, y 300 to 2.
            if (cut) quarter[(x >= 200) + 2 * (y >= 200)]++;
        }
    g_object_unref(pixels);
    EXPECT_GT(quarter[0], 20);
    // A few stray pixels are allowed: with 400 in the upper left, up to 99 may lie elsewhere. A
    // sheet flipped either way would fail.
    EXPECT_GT(quarter[0], 4 * (quarter[1] + quarter[2] + quarter[3]));
}

TEST_F(LaserCutExport, EachModeWritesItsSheetAndOnlyTheBorderedOneAddsTheMorphSheet) {
    setAttributeOf(innerCopy(0), 1);
    setAttributeOf(innerCopy(1), 1);
    // Border 0 means no border command and a null mark means no text is looked for. The morph
    // sheet is expected just in the 496 rows that have a border, with or without anchors.
    struct Case {
        const char* name;
        int mode, border;
        bool anchors, removeTable, morphSheet;
        const char* mark;  // a text the sheet holds
    } cases[] = {
        {"mode496", 496, 0, false, false, false, "#ff6600"},
        {"mode496b", 496, 490, false, false, true, "#00ffff"},
        {"mode496m", 496, 490, true, false, true, nullptr},
        {"mode496o", 496, 495, false, false, true, "#00ffff"},
        {"mode496d", 496, 489, true, false, true, nullptr},
        {"mode497", 497, 0, false, false, false, nullptr},
        {"mode497o", 497, 492, false, false, false, nullptr},
        {"mode498b", 498, 493, true, false, false, nullptr},
        {"mode497m", 497, 491, true, false, false, nullptr},
        {"mode498", 498, 0, false, false, false, nullptr},
        {"mode498m", 498, 0, true, false, false, nullptr},
        {"mode498a", 498, 0, false, true, false, "-0.00700"},
        {"mode499", 499, 0, false, false, false, "-0.00400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s().clearAnchors();
        // Commands and anchors toggle, so each row has to clear both first. mode496b and mode496m
        // both use 490: without this reset the second would remove the border and its morph sheet
        // would be missing.
        s().doCommand(494, nullptr);
        if (c.border) s().doCommand(c.border, nullptr);
        if (c.anchors) anchorBothSets();
        if (c.removeTable) s().keyPressed('a', 0, 0, 0);
        s().doCommand(c.mode, nullptr);
        const std::string path = tempPath(std::string(c.name) + ".svg");
        const std::string morph = tempPath(std::string(c.name) + "_morph.svg");
        std::remove(path.c_str());
        std::remove(morph.c_str());
        exportTo(path);
        ASSERT_TRUE(exists(path));
        expectValidSvg(path);
        EXPECT_EQ(exists(morph), c.morphSheet);
        if (c.morphSheet) expectValidSvg(morph);
        if (c.mark) {
            EXPECT_NE(readWholeFile(path).find(c.mark), std::string::npos);
        }
        // The table that comes back is a new one, so the attributes set before the loop are gone
        // for any row after this. Only mode499 follows; a row that needs cut copies belongs above.
        if (c.removeTable) s().keyPressed('a', 0, 0, 0), draw();
        // One save question covers both sheets, and a message box would make the log longer.
        // Clearing it afterwards keeps the count per row.
        EXPECT_TRUE(DialogScript::log().size() == 1 && DialogScript::log()[0].kind == "save");
        DialogScript::clear();
    }
}

TEST_F(LaserCutExport, TheCentreMarkIsItsDiameterInMaterialUnitsOnTheKeyTile) {
    const float* r = s().getMaterialRect();
    const float unitsPerInch = (r[2] - r[0]) / s().getMaterialWidth();
    std::unique_ptr<CDrawTool> mark(s().makeCentreMark(0.623f));
    ASSERT_NE(mark, nullptr);
    const float box[4] = {mark->getX1(), mark->getY1(), mark->getX2(), mark->getY2()};
    const float zoom = s().getZoom();
    // The mark is stored in units before the zoom, hence the division: at zoom 0.5 its stored box
    // is twice as wide as the mark appears on the material.
    EXPECT_NEAR(box[2] - box[0], 0.623f * unitsPerInch / zoom, 1e-3);
    EXPECT_NEAR(box[3] - box[1], 0.623f * unitsPerInch / zoom, 1e-3);
    TilePoint c;
    m.getCurrentTile()->getCopyCentroid(c, 0);
    EXPECT_NEAR((box[0] + box[2]) / 2, c.h, 0.05f);
    EXPECT_NEAR((box[1] + box[3]) / 2, c.v, 0.05f);
    // 'C' puts one on the drawing.
    const int before = m.getCurrentDrawing()->getToolCount();
    s().keyPressed('C', 0, 0, 0);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), before + 1);
}

TEST_F(LaserCutExport, HashWritesOneKerfTestAndKeepsTheMode) {
    // A mode is chosen first so that the check at the end can tell whether '#' put it back or left
    // it alone.
    s().doCommand(497, nullptr);
    const std::string path = tempPath("laser_hash.svg");
    std::remove(path.c_str());
    DialogScript::push(Answer::Ok, path);
    s().keyPressed('#', 0, 0, 0);
    ASSERT_TRUE(exists(path));
    expectValidSvg(path);
    EXPECT_NE(readWholeFile(path).find("-0.00700"), std::string::npos);
    EXPECT_EQ(s().getExportMode(), 497);
}

// Kerf test pieces larger than the material keep their size: the sheet is
// written as large as they need and a message says the material is too
// small; pieces that fit say nothing.
TEST_F(LaserCutExport, AKerfTestTooLargeForTheMaterialIsWrittenTrueSizeAndSaysSo) {
    for (const double area : {30.0, 1.0}) {
        SCOPED_TRACE(area);
        s().setMaterialTileArea(area);
        draw();
        const std::string path = tempPath("laser_kerf_" + std::to_string((int)area) + ".svg");
        std::remove(path.c_str());
        // The log keeps growing until cleared, and the counts below are for this round alone.
        DialogScript::clear();
        DialogScript::push(Answer::Ok, path);
        s().keyPressed('#', 0, 0, 0);
        ASSERT_TRUE(exists(path));
        expectValidSvg(path);
        const auto& log = DialogScript::log();
        // The 8 only tells the two rounds apart. The large pieces log the save question and then
        // the message; the small ones log the question alone.
        if (area > 8) {
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[1].kind, "message");
            EXPECT_EQ(log[1].caption, "Kerf Test Sheet");
            EXPECT_NE(log[1].text.find("true size"), std::string::npos) << log[1].text;
        } else {
            EXPECT_EQ(log.size(), 1u);
        }
    }
}

TEST_F(LaserCutExport, CancelWritesNothingAndAFailedWriteSaysSo) {
    s().doCommand(496, nullptr);
    DialogScript::push(Answer::Cancel);
    // Called directly and not through the 'F' key, so that the return value for a cancelled dialog
    // can be seen.
    EXPECT_FALSE(s().exportLaserFile());
    ASSERT_EQ(DialogScript::log().size(), 1u);
    DialogScript::clear();
    // The folder does not exist, so the file cannot be opened for writing. The save question is
    // logged first and the message second, and its text must name the path.
    const std::string path = tempPath("no such folder/sheet.svg");
    exportTo(path);
    const auto& log = DialogScript::log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].kind, "message");
    EXPECT_NE(log[1].text.find(path), std::string::npos);
    EXPECT_FALSE(exists(path));
}

}  // namespace
