// The laser-cut screen's morphing: the morph tile ('&') read beside the
// design, its anchor picks and attribute clicks, the morph paths keys, the
// morph animation, the padding that pairs the two tiles' edges, centring on
// the morphed edges, and the live preview, whose edges are kept between
// displays and made again when what they come from changes.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "app/TessellationFile.h"
#include "base/ViewMapping.h"
#include "draw/CAnimationTimer.h"
#include "draw/OutlineDetail.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileRepeats.h"
#include "draw/hershey_test_support.h"
#include "tile/CMorphEdgeLists.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "support/LaserCutScreenFixture.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"

using namespace testing_support;
using platform::Answer;
using platform::DialogScript;

namespace {

// A tile file of the type `code` with `points` points on every edge.
std::string writeTileFile(const std::string& name, int code, int points) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
    EXPECT_NE(tile, nullptr);
    if (!tile) return std::string();
    tile->updateTile();
    if (points > 1) tile_drawing_test::makeWavyEdges(*tile, points, 0.05f);
    CToolStack tools;
    CUndoStack undo;
    const std::string path = tempPath(name);
    EXPECT_EQ(writeTessellationFile(tile.get(), tools, undo, path.c_str(), nullptr), 1);
    return path;
}

// A morph paths file of one bent path.
std::string writeMorphPathsFile(const std::string& name) {
    CToolStack stack;
    const float white[3] = {1, 1, 1};
    auto* p = new morphPathPoly(0.1f, 0.1f, white, 3, false, false);
    const TilePoint pts[3] = {{0.1f, 0.1f}, {0.2f, 0.3f}, {0.4f, 0.2f}};
    p->setPoints(3, false, pts, kCornerPoint);
    stack.pushTool(p);
    const std::string path = tempPath(name);
    FILE* f = std::fopen(path.c_str(), "w");
    EXPECT_NE(f, nullptr);
    if (!f) return path;
    std::fputs("Morph Parameters\n1\n", f);
    EXPECT_TRUE(stack.writeToolStack(f));
    std::fclose(f);
    return path;
}

class LaserCutMorph : public LaserCutScreenFixture {
protected:
    void SetUp() override {
        GLTest::SetUp();
        openScriptedScreen();
        // Wavy edges, so that a morphed edge differs from its shape.
        tile_drawing_test::makeWavyEdges(*m.getCurrentTile(), 40, 0.08f);
        displayScreen();
    }
    // Recorded copies whose centres lie inside the material, away from its
    // edges, nearest its centre first.
    std::vector<int> innerCopies() {
        const float* r = s().getMaterialRect();
        const float margin = 2 * view_cm_scale;
        std::vector<std::pair<float, int>> found;
        for (int i = 1; i < s().getCopyRecord()->getCount(); i++) {
            const TilePoint c = copyCentre(i);
            if (c.h < r[0] + margin || c.h > r[2] - margin || c.v < r[1] + margin || c.v > r[3] - margin) continue;
            const float dx = c.h - (r[0] + r[2]) / 2, dy = c.v - (r[1] + r[3]) / 2;
            found.push_back({dx * dx + dy * dy, i});
        }
        std::sort(found.begin(), found.end());
        std::vector<int> out;
        for (auto& f : found) out.push_back(f.second);
        return out;
    }
    // Every copy cut, one anchor in each set.
    void morphLayout(int a = 0, int b = 1) {
        s().getAttributeTable()->fill(1);
        const std::vector<int> inner = innerCopies();
        ASSERT_GT(inner.size(), 2u);
        s().clearAnchors();
        s().toggleAnchor(inner[a], 0);
        s().toggleAnchor(inner[b], 1);
    }
    bool loadMorphTile(int code, int points) {
        const std::string path = writeTileFile("laser_morph_tile.txt", code, points);
        DialogScript::push(Answer::Ok, path);
        s().keyPressed('&', 0, 0, 0);
        return s().getMorphTile() != nullptr;
    }
    // A point near the centre of morph-tile copy i on the screen.  Off the
    // centre's own level: the key-tile hit test casts its ray along it, and
    // through the triangle's vertex there.
    TilePoint morphCopyCentre(int i) {
        TilePoint c;
        s().getMorphTile()->getCopyCentroid(c, 0);
        c.v += 0.013f;
        Matrix3x3 mm;
        s().getMorphCopyRecord()->getCopyMatrix(i, mm);
        transformPoint(mm, c);
        return c;
    }
    // A morph-tile copy inside the material, away from its edges.
    int innerMorphCopy() {
        const float* r = s().getMaterialRect();
        const float margin = 3 * view_cm_scale;
        for (int i = 1; i < s().getMorphCopyRecord()->getCount(); i++) {
            const TilePoint c = morphCopyCentre(i);
            if (c.h > r[0] + margin && c.h < r[2] - margin && c.v > r[1] + margin && c.v < r[3] - margin) return i;
        }
        return -1;
    }
    // The drawn picture of the content area, as rows of RGB.
    std::vector<RGB> picture() {
        window().readBack();
        std::vector<RGB> out;
        for (int y = 0; y < GLTestWindow::kHeight; y += 2)
            for (int x = 0; x < GLTestWindow::kWidth; x += 2) out.push_back(window().pixel(x, y));
        return out;
    }
    static int differing(const std::vector<RGB>& a, const std::vector<RGB>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); i++) n += a[i] != b[i];
        return n;
    }
};

TEST_F(LaserCutMorph, TheMorphTileIsReadBesideTheDesignAndTheSameKeyDropsIt) {
    CHeeschBase* design = m.getCurrentTile();
    const std::string damaged = tempPath("laser_morph_damaged.txt");
    writeWholeFile(damaged, "not a tile\n");
    struct Case {
        const char* name;
        Answer answer;
        std::string path;
        bool loaded;
        bool message;
    } cases[] = {
        {"cancel", Answer::Cancel, "", false, false},
        {"damaged", Answer::Ok, damaged, false, true},
        {"square", Answer::Ok, writeTileFile("laser_morph_square.txt", 4040, 20), true, false},
        {"triangle", Answer::Ok, writeTileFile("laser_morph_triangle.txt", 3020, 1), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScript::clear();
        DialogScript::push(c.answer, c.path);
        EXPECT_TRUE(s().keyPressed('&', 0, 0, 0));
        EXPECT_EQ(s().getMorphTile() != nullptr, c.loaded);
        EXPECT_EQ(s().getMorphAttributeTable() != nullptr, c.loaded);
        bool told = false;
        for (const auto& r : DialogScript::log()) told = told || r.kind == "message";
        EXPECT_EQ(told, c.message);
        // The design is neither replaced nor renamed.
        EXPECT_EQ(m.getCurrentTile(), design);
        if (!c.loaded) continue;
        // A fresh table: nothing of the morph tile is cut.
        for (int b = 0; b < kAttributeBlocks; b++)
            for (int k = 0; k < kAttributeCopies; k++) ASSERT_EQ(s().getMorphAttributeTable()->getAttribute(b, k), 0);
        displayScreen();
        ASSERT_NE(s().getMorphCopyRecord(), nullptr);
        EXPECT_GT(s().getMorphCopyRecord()->getCount(), 1);
        // '&' again drops it, with its table and its anchors.
        const int i = innerMorphCopy();
        ASSERT_GE(i, 0);
        s().keyPressed('0', 0, 0, 0);
        const TilePoint p = morphCopyCentre(i);
        EXPECT_TRUE(s().morphMouseDown(p.h, p.v, 0));
        EXPECT_EQ(s().getMorphAnchorCount(0), 1);
        s().keyPressed('&', 0, 0, 0);
        EXPECT_EQ(s().getMorphTile(), nullptr);
        EXPECT_EQ(s().getMorphAttributeTable(), nullptr);
        EXPECT_EQ(s().getMorphAnchorCount(0), 0);
        displayScreen();
    }
}

TEST_F(LaserCutMorph, MorphTileCopiesTakeAnchorPicksAndModifierClicks) {
    ASSERT_TRUE(loadMorphTile(4040, 1));
    displayScreen();
    const int i = innerMorphCopy();
    ASSERT_GE(i, 0);
    const TilePoint p = morphCopyCentre(i);
    int block = 0, copy = 0;
    s().getMorphCopyRecord()->getBlockAndTile(i, block, copy);
    // Each row: the key before (0 none), the modifiers, then the attribute
    // and the two anchor counts after, and whether the press was taken.
    struct Case {
        int key, modifiers;
        int attribute, set0, set1;
        bool taken;
    } cases[] = {
        {0, 0, 0, 0, 0, false},    // a plain click goes on to the layout
        {0, 1, 1, 0, 0, true},     // Shift: 1
        {0, 1, 0, 0, 0, true},     // any modifier on 1, 2 or 3: 0
        {0, 2, 2, 0, 0, true},     // Ctrl: 2
        {0, 3, 0, 0, 0, true},
        {0, 3, 3, 0, 0, true},     // Shift and Ctrl: 3
        {0, 2, 0, 0, 0, true},
        {'0', 0, 0, 1, 0, true},   // an armed pick records the copy
        {0, 0, 0, 1, 0, false},    // and is used up
        {'1', 3, 0, 1, 1, true},   // a pick goes before the modifiers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (char)(c.key ? c.key : '-') << " " << c.modifiers);
        if (c.key) {
            EXPECT_TRUE(s().keyPressed(c.key, 0, 0, 0));
        }
        EXPECT_EQ(s().morphMouseDown(p.h, p.v, c.modifiers), c.taken);
        EXPECT_EQ(s().getMorphAttributeTable()->getAttribute(block, copy), c.attribute);
        EXPECT_EQ(s().getMorphAnchorCount(0), c.set0);
        EXPECT_EQ(s().getMorphAnchorCount(1), c.set1);
        EXPECT_FALSE(s().getPickAnchor(0) || s().getPickAnchor(1));
    }
    EXPECT_EQ(s().getMorphAnchor(0, 0), i);
    EXPECT_EQ(s().getMorphAnchor(1, 0), i);
    // A full set takes no more, and the pick is used up all the same.
    for (int k = 1; k < CMuseumLaserCutScreen::kMaxAnchors; k++) {
        s().keyPressed('0', 0, 0, 0);
        ASSERT_TRUE(s().morphMouseDown(p.h, p.v, 0));
    }
    EXPECT_EQ(s().getMorphAnchorCount(0), CMuseumLaserCutScreen::kMaxAnchors);
    s().keyPressed('0', 0, 0, 0);
    EXPECT_TRUE(s().morphMouseDown(p.h, p.v, 0));
    EXPECT_EQ(s().getMorphAnchorCount(0), CMuseumLaserCutScreen::kMaxAnchors);
    EXPECT_FALSE(s().getPickAnchor(0));
    // The screen's press takes the same route; 'k' empties all four sets.
    s().keyPressed('k', 0, 0, 0);
    EXPECT_EQ(s().getMorphAnchorCount(0) + s().getMorphAnchorCount(1), 0);
    s().keyPressed('1', 0, 0, 0);
    EXPECT_TRUE(s().mouseDown(p.h, p.v, 0));
    EXPECT_EQ(s().getMorphAnchorCount(1), 1);
    // Outside the content, or without a morph tile, nothing is taken.
    s().keyPressed('1', 0, 0, 0);
    EXPECT_FALSE(s().morphMouseDown(view_left - 1, view_top - 1, 1));
    s().keyPressed('&', 0, 0, 0);
    EXPECT_FALSE(s().morphMouseDown(p.h, p.v, 1));
}

TEST_F(LaserCutMorph, AMorphTileWithFewerEdgesIsPaddedOnItsOwnEdgesOnly) {
    // The design: four edges of 40 points.  The morph tile: three straight
    // edges, and a stale count in the slot of a fourth edge it does not have.
    ASSERT_TRUE(loadMorphTile(3020, 1));
    CHeeschBase* tile = m.getCurrentTile();
    CTileGeometry& morph = *s().getMorphTile()->getDisplayTile();
    ASSERT_EQ(morph.numberEdges, 3);
    ASSERT_EQ(tile->getDisplayTile()->numberEdges, 4);
    morph.edgePointCount[3] = 500;
    int longest = 0;
    for (int e = 0; e < 4; e++) longest = std::max(longest, (int)tile->getDisplayTile()->edgePointCount[e]);
    for (int e = 0; e < 3; e++) longest = std::max(longest, (int)morph.edgePointCount[e]);
    ASSERT_LT(longest, 500);
    displayScreen();
    morphLayout();
    std::unique_ptr<CMorphEdgeLists> lists(s().buildExportEdgeLists(tile, s().getAttributeTable()));
    ASSERT_NE(lists, nullptr);
    for (int e = 0; e < 4; e++) EXPECT_EQ(tile->getDisplayTile()->edgePointCount[e], longest) << e;
    for (int e = 0; e < 3; e++) EXPECT_EQ(morph.edgePointCount[e], longest) << e;
    EXPECT_EQ(morph.edgePointCount[3], 500);
    // Without morph-tile anchors the edges morph towards the morph tile's.
    EXPECT_GT(lists->getNumberOfEdges(), 0);
    lists->computeMorphedEdges();
    // Padding with equal counts already changes nothing.
    padMorphEdgePairs(*tile, s().getMorphTile());
    for (int e = 0; e < 3; e++) EXPECT_EQ(morph.edgePointCount[e], longest) << e;
    // A tile alone is left as it is.
    const CTileGeometry before = *tile->getDisplayTile();
    padMorphEdgePairs(*tile, nullptr);
    for (int e = 0; e < 4; e++) EXPECT_EQ(tile->getDisplayTile()->edgePointCount[e], before.edgePointCount[e]);
}

TEST_F(LaserCutMorph, MorphPathKeys) {
    const std::string good = writeMorphPathsFile("laser_morph_paths.txt");
    const std::string bad = tempPath("laser_morph_paths_bad.txt");
    writeWholeFile(bad, "Morph Parameterz\n1\n");
    CHeeschBase* tile = m.getCurrentTile();
    const bool pathMode = tile->m_bMorphPathMode;
    // Each row: the key, the dialog answer ('R' only), then paths read, the
    // use flag and whether a message box came.
    struct Case {
        int key;
        Answer answer;
        std::string path;
        bool paths, use, message;
    } cases[] = {
        {'R', Answer::Cancel, "", false, true, false},
        {'m', Answer::None, "", false, false, false},
        {'R', Answer::Ok, bad, false, true, true},
        {'R', Answer::Ok, good, true, true, false},
        {'m', Answer::None, "", true, false, false},
        {'R', Answer::None, "", false, false, false},  // drops them, asks nothing
        {'m', Answer::None, "", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (char)c.key << " " << c.path);
        DialogScript::clear();
        if (c.answer != Answer::None) DialogScript::push(c.answer, c.path);
        EXPECT_TRUE(s().keyPressed(c.key, 0, 0, 0));
        EXPECT_EQ(s().getMorphPaths() != nullptr, c.paths);
        EXPECT_EQ(s().getUseMorphPaths(), c.use);
        bool told = false, asked = false;
        for (const auto& r : DialogScript::log()) {
            told = told || r.kind == "message";
            asked = asked || r.kind == "open";
        }
        EXPECT_EQ(told, c.message);
        EXPECT_EQ(asked, c.answer != Answer::None);
    }
    EXPECT_TRUE(s().keyPressed('V', 0, 0, 0));
    EXPECT_EQ(tile->m_bMorphPathMode, !pathMode);
    s().keyPressed('V', 0, 0, 0);
    EXPECT_EQ(tile->m_bMorphPathMode, pathMode);
    // Paths in use morph the export edges along them.
    DialogScript::push(Answer::Ok, good);
    s().keyPressed('R', 0, 0, 0);
    ASSERT_NE(s().getMorphPaths(), nullptr);
    morphLayout();
    std::unique_ptr<CMorphEdgeLists> lists(s().buildExportEdgeLists(tile, s().getAttributeTable()));
    ASSERT_NE(lists, nullptr);
    displayScreen();
}

TEST_F(LaserCutMorph, TheQuestionMarkRunsTheMorphAnimationAndKStopsIt) {
    EXPECT_FALSE(s().isAnimating());
    EXPECT_TRUE(s().keyPressed('?', 0, 0, 0));
    ASSERT_NE(s().getMorphTimer(), nullptr);
    EXPECT_TRUE(s().isAnimating());
    EXPECT_TRUE(s().isMorphAnimating());
    // The timer moves on the tick once its 30 ms have passed, not while paused.
    const float start = s().getMorphTimer()->getValue();
    advanceClock(40);
    EXPECT_TRUE(s().repeatHeldButton());
    EXPECT_GT(s().getMorphTimer()->getValue(), start);
    s().keyPressed(' ', 0, 0, 0);
    advanceClock(40);
    const float paused = s().getMorphTimer()->getValue();
    EXPECT_FALSE(s().repeatHeldButton());
    EXPECT_EQ(s().getMorphTimer()->getValue(), paused);
    s().keyPressed(' ', 0, 0, 0);
    // The least weight of the exported edges follows the timer.
    morphLayout();
    std::unique_ptr<CMorphEdgeLists> lists(s().buildExportEdgeLists(m.getCurrentTile(), s().getAttributeTable()));
    ASSERT_NE(lists, nullptr);
    EXPECT_FLOAT_EQ(lists->getMinMorphWeight(), s().getMorphTimer()->getValue());
    // 'k' cancels the morph: anchors gone, animation stopped.
    EXPECT_TRUE(s().keyPressed('k', 0, 0, 0));
    EXPECT_EQ(s().getMorphTimer(), nullptr);
    EXPECT_FALSE(s().isAnimating());
    EXPECT_EQ(s().getAnchorCount(0) + s().getAnchorCount(1), 0);
    // '?' twice leaves no timer; without one the tick asks for no redraw.
    s().keyPressed('?', 0, 0, 0);
    s().keyPressed('?', 0, 0, 0);
    EXPECT_EQ(s().getMorphTimer(), nullptr);
    advanceClock(40);
    EXPECT_FALSE(s().repeatHeldButton());
}

TEST_F(LaserCutMorph, TheCentreKeyCentresWhatTheExportCuts) {
    float c[2] = {0, 0};
    // No table: nothing computed, nothing moved.
    s().keyPressed('a', 0, 0, 0);
    const float shift[2] = {s().getOriginShift()[0], s().getOriginShift()[1]};
    EXPECT_FALSE(s().getExportCentre(m.getCurrentTile(), s().getAttributeTable(), c));
    s().keyPressed(';', 0, 0, 0);
    EXPECT_EQ(s().getOriginShift()[0], shift[0]);
    EXPECT_EQ(s().getOriginShift()[1], shift[1]);
    s().keyPressed('a', 0, 0, 0);
    displayScreen();
    // Without anchors: the middle of the cut copies' bounds.
    const std::vector<int> inner = innerCopies();
    ASSERT_GT(inner.size(), 2u);
    setAttributeOf(0, 0);
    setAttributeOf(inner[0], 1);
    float b[4];
    ASSERT_TRUE(s().getTessellationBounds(b));
    ASSERT_TRUE(s().getExportCentre(m.getCurrentTile(), s().getAttributeTable(), c));
    EXPECT_FLOAT_EQ(c[0], (b[0] + b[2]) / 2);
    EXPECT_FLOAT_EQ(c[1], (b[1] + b[3]) / 2);
    // With both anchor sets: the middle of the morphed export edges.
    morphLayout();
    std::unique_ptr<CMorphEdgeLists> lists(s().buildExportEdgeLists(m.getCurrentTile(), s().getAttributeTable()));
    ASSERT_NE(lists, nullptr);
    float minX, minY, maxX, maxY;
    lists->getExtent(minX, minY, maxX, maxY);
    ASSERT_TRUE(s().getExportCentre(m.getCurrentTile(), s().getAttributeTable(), c));
    EXPECT_FLOAT_EQ(c[0], (minX + maxX) / 2);
    EXPECT_FLOAT_EQ(c[1], (minY + maxY) / 2);
    s().keyPressed(';', 0, 0, 0);
    const float* r = s().getMaterialRect();
    EXPECT_FLOAT_EQ(s().getOriginShift()[0], (r[0] + r[2]) / 2 - c[0]);
    EXPECT_FLOAT_EQ(s().getOriginShift()[1], (r[1] + r[3]) / 2 - c[1]);
    // Centring on the material's centre gives no shift.
    const float middle[2] = {(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
    s().centreLayoutOn(middle);
    EXPECT_EQ(s().getOriginShift()[0], 0);
    EXPECT_EQ(s().getOriginShift()[1], 0);
}

TEST_F(LaserCutMorph, ThePreviewIsKeptUntilTheAnchorsChangeAndThenDrawnAgain) {
    s().getAttributeTable()->fill(1);
    displayScreen();
    const std::vector<RGB> plain = picture();
    morphLayout(0, 1);
    displayScreen();
    const int builds = s().getMorphPreviewBuilds();
    const std::vector<RGB> first = picture();
    // The morph preview shows over the layout.
    EXPECT_GT(differing(plain, first), 1000);
    // Unchanged: the same picture from the kept edges.
    displayScreen();
    EXPECT_EQ(s().getMorphPreviewBuilds(), builds);
    EXPECT_EQ(differing(first, picture()), 0);
    // The anchors swapped: made again, and the morph moves.
    morphLayout(1, 0);
    displayScreen();
    EXPECT_EQ(s().getMorphPreviewBuilds(), builds + 1);
    const std::vector<RGB> swapped = picture();
    EXPECT_GT(differing(first, swapped), 100);
    // Back again: the first picture.
    morphLayout(0, 1);
    displayScreen();
    EXPECT_EQ(s().getMorphPreviewBuilds(), builds + 2);
    EXPECT_EQ(differing(first, picture()), 0);
    // One anchor set emptied: no morph layout, no preview and no edges
    // made; both emptied: the plain layout again.
    const int before = s().getMorphPreviewBuilds();
    s().toggleAnchor(s().getAnchor(1, 0), 1);
    displayScreen();
    EXPECT_EQ(s().getMorphPreviewBuilds(), before);
    EXPECT_GT(differing(first, picture()), 1000);
    s().clearAnchors();
    displayScreen();
    EXPECT_EQ(differing(plain, picture()), 0);
    morphLayout(0, 1);
    displayScreen();
    // Other changes that make the edges again: a copy's attribute, the
    // morph weight, the algorithm, the tile.
    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"attribute", [&] { setAttributeOf(innerCopies()[3], 0); }},
        {"q", [&] { s().keyPressed('5', 0, 0, 0); }},
        {"algorithm", [&] { s().keyPressed('M', 0, 0, 0); }},
        {"tile", [&] { tile_drawing_test::makeWavyEdges(*m.getCurrentTile(), 40, 0.04f); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const int before = s().getMorphPreviewBuilds();
        c.apply();
        displayScreen();
        EXPECT_EQ(s().getMorphPreviewBuilds(), before + 1);
        displayScreen();
        EXPECT_EQ(s().getMorphPreviewBuilds(), before + 1);
    }
}

TEST_F(LaserCutMorph, TheAnimatedPreviewFollowsTheTimerAndShowsItsSlider) {
    morphLayout();
    displayScreen();
    const std::vector<RGB> still = picture();
    s().keyPressed('?', 0, 0, 0);
    displayScreen();
    const int builds = s().getMorphPreviewBuilds();
    const std::vector<RGB> start = picture();
    // The slider line and its "t=" text come with the timer.
    EXPECT_GT(differing(still, start), 0);
    for (int k = 0; k < 10; k++) {
        advanceClock(40);
        s().repeatHeldButton();
    }
    displayScreen();
    // The gathered edges stay; only their morphed copies are made again.
    EXPECT_EQ(s().getMorphPreviewBuilds(), builds);
    EXPECT_GT(differing(start, picture()), 100);
    s().keyPressed('?', 0, 0, 0);
}

// The preview is kept as a picture and the copies' outlines as their level
// of detail: after each change the very next frame must be the frame drawn
// with both forgotten, every pixel of the window.
TEST_F(LaserCutMorph, EveryChangeShowsInTheVeryNextFrameAsInAFrameDrawnAfresh) {
    tile_drawing_test::makeWavyEdges(*m.getCurrentTile(), 300, 0.06f);
    morphLayout();
    displayScreen();
    const auto frame = [&] {
        window().readBack();
        return window().pixels();
    };
    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"nothing", [] {}},
        {"q", [&] { s().keyPressed('5', 0, 0, 0); }},
        {"animation step",
         [&] {
             s().keyPressed('?', 0, 0, 0);
             for (int k = 0; k < 10; k++) {
                 advanceClock(40);
                 s().repeatHeldButton();
             }
         }},
        {"another animation step",
         [&] {
             for (int k = 0; k < 5; k++) {
                 advanceClock(40);
                 s().repeatHeldButton();
             }
         }},
        {"animation stopped", [&] { s().keyPressed('?', 0, 0, 0); }},
        {"tile", [&] { tile_drawing_test::makeWavyEdges(*m.getCurrentTile(), 300, 0.03f); }},
        {"anchors swapped", [&] { morphLayout(1, 0); }},
        {"no anchors", [&] { s().clearAnchors(); }},
        {"tile without anchors", [&] { tile_drawing_test::makeWavyEdges(*m.getCurrentTile(), 300, 0.07f); }},
        {"zoom without anchors", [&] { s().setLaserZoom(s().getZoom() * 0.8f); }},
        {"anchors again", [&] { morphLayout(0, 2); }},
    };
    std::vector<RGB> previous = frame();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        displayScreen();
        const std::vector<RGB> next = frame();
        s().forgetMorphPreview();
        OutlineDetail::forgetAll();
        displayScreen();
        const std::vector<RGB> afresh = frame();
        EXPECT_EQ(differing(next, afresh), 0);
        if (std::string(c.name) != "nothing") {
            EXPECT_GT(differing(previous, afresh), 0);
        }
        previous = afresh;
    }
}

TEST_F(LaserCutMorph, TheAnchoredAndAttributeSheetsTakeTheMorphTileAlong) {
    ASSERT_TRUE(loadMorphTile(4040, 20));
    displayScreen();
    // Two morph-tile copies cut, one anchor in each set of both tiles.
    const int i = innerMorphCopy();
    ASSERT_GE(i, 0);
    const TilePoint p = morphCopyCentre(i);
    ASSERT_TRUE(s().morphMouseDown(p.h, p.v, 1));
    s().keyPressed('0', 0, 0, 0);
    ASSERT_TRUE(s().morphMouseDown(p.h, p.v, 0));
    s().keyPressed('1', 0, 0, 0);
    const TilePoint q = morphCopyCentre(0);
    s().morphMouseDown(q.h, q.v, 0);
    morphLayout();
    for (int mode : {497, 498}) {
        SCOPED_TRACE(mode);
        s().doCommand(mode, nullptr);
        const std::string path = tempPath("laser_morph_sheet_" + std::to_string(mode) + ".svg");
        std::remove(path.c_str());
        DialogScript::push(Answer::Ok, path);
        s().keyPressed('F', 0, 0, 0);
        const std::string text = readWholeFile(path);
        ASSERT_FALSE(text.empty());
        const hershey_test::ProgramResult valid =
            hershey_test::runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", kSvg11Dtd, path});
        EXPECT_EQ(valid.status, 0) << valid.output;
        EXPECT_EQ(hershey_test::runProgram({"rsvg-convert", "-o", path + ".png", path}).status, 0);
    }
}

}  // namespace
