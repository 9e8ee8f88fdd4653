// PancakeBot mode of the laser-cut screen: the copies, the griddle test and
// the G-code export through the scripted save dialog.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include "ui/CLaserToolGrid.h"
#include "ui/CMyButton.h"

#include <cstdio>
#include <cstring>
#include <vector>
#include <sys/stat.h>
#include <string>

#include "base/ViewMapping.h"
#include "draw/CIsometryTool.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/LaserCutScreenFixture.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ClosedShapeTools.h"
#include "tools/FillPathTools.h"
#include "tools/polyLineTool.h"
#include "ui/CMyButton.h"

using namespace testing_support;
using platform::Answer;
using platform::DialogScript;

namespace {

// Opens the laser-cut screen with scripted dialogs before each test and adds small helpers for
// drawing, labels and files. The copies and the mode flag are read through static functions of the
// screen class, so the tests that enter the mode mostly leave it again with a second 'b'.
class LaserCutPancakes : public LaserCutScreenFixture {
protected:
    // GLTest's setup is named directly instead of LaserCutScreenFixture's, so the screen under
    // test is the one openScriptedScreen opens here.
    void SetUp() override {
        GLTest::SetUp();
        openScriptedScreen();
    }
    void draw() { displayScreen(); }
    // The text is copied into a std::string on return, so the result outlives the local buffer.
    std::string label(int widget) {
        char text[128];
        s().getButton(widget)->getLabel(text, sizeof text);
        return text;
    }
    // A file counts as present when it opens for reading, even if it is empty. Nothing is created
    // by asking.
    static bool exists(const std::string& path) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f) std::fclose(f);
        return f != nullptr;
    }
};

// Checks both ends of the copy count, the numbers on the copies and their starting places, then
// that the copy left at the end is the untouched first one.
TEST_F(LaserCutPancakes, CopiesAreNumberedOneToSixAndTheFirstStays) {
    // 'b' is a toggle: the same key enters the mode here and leaves it at the end, so an extra
    // press would reverse the state.
    s().keyPressed('b', 0, 0, 0);
    ASSERT_TRUE(s().isAltMode());
    draw();
    ASSERT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 1);
    EXPECT_FALSE(s().getButton(CMuseumLaserCutScreen::kPancakeMinus)->isEnabled());
    TilePoint first;
    CMuseumLaserCutScreen::getPancakeTool(0)->getHandlePoint(0, first);
    // Eight presses on top of the one copy would make nine, so a count of six shows that the upper
    // limit holds.
    for (int i = 0; i < 8; i++) s().keyPressed('+', 0, 0, 0);
    ASSERT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 6);
    draw();
    EXPECT_TRUE(s().getButton(CMuseumLaserCutScreen::kPancakeMinus)->isEnabled());
    for (int i = 0; i < 6; i++) {
        CIsometryToolRotateSpecial* t = CMuseumLaserCutScreen::getPancakeTool(i);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getLabelNumber(), i + 1);
        TilePoint c;
        t->getHandlePoint(0, c);
        // The added copies do not cascade. With the first at (5, 5), copies 2 to 6 all start at
        // (5.1, 5.1), so they cover one another until they are dragged.
        EXPECT_NEAR(c.h, first.h + (i ? 0.1f : 0), 1e-5) << i;
        EXPECT_NEAR(c.v, first.v + (i ? 0.1f : 0), 1e-5) << i;
    }
    // Six copies less eight presses would go below zero, but the count stops at one. The unchanged
    // handle then proves that copies were removed from the end and not from the front.
    for (int i = 0; i < 8; i++) s().keyPressed('-', 0, 0, 0);
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 1);
    TilePoint after;
    CMuseumLaserCutScreen::getPancakeTool(0)->getHandlePoint(0, after);
    EXPECT_FLOAT_EQ(after.h, first.h);
    EXPECT_FLOAT_EQ(after.v, first.v);
    s().keyPressed('b', 0, 0, 0);
    // The screen's own flag and the class-wide one must go off together.
    EXPECT_FALSE(s().isAltMode());
    EXPECT_FALSE(CMuseumLaserCutScreen::isPancakeBotMode());
}

// Compares the border tool's written form byte for byte before and after entering the mode, so a
// change to anything the tool writes out is caught, not just its step count.
TEST_F(LaserCutPancakes, ADovetailBorderLeftFromLaserModeGivesOnePancakeAndKeepsItsSteps) {
    // Command 489 puts the dovetail border on. Sending it again while that border is on takes it
    // off, so it is sent once here.
    s().doCommand(489, nullptr);
    ASSERT_EQ(s().getBorderKind(), 489);
    std::FILE* before = std::tmpfile();
    s().getBorderTools()->getTool(0)->writeTool(before);
    // The temporary file was empty, so the position after writing equals the number of bytes
    // written.
    const long beforeSize = std::ftell(before);
    s().keyPressed('b', 0, 0, 0);
    // Twenty frames, because something added or altered once per frame would pile up and show,
    // where a single frame might hide it.
    for (int i = 0; i < 20; i++) draw();
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 1);
    std::FILE* after = std::tmpfile();
    s().getBorderTools()->getTool(0)->writeTool(after);
    // The sizes must match before the contents are compared: both reads below ask for beforeSize
    // bytes and expect to get them all.
    ASSERT_EQ(std::ftell(after), beforeSize);
    // The streams were just written. C requires a repositioning call before reading the same
    // stream, and the comparison has to start at the first byte.
    std::rewind(before), std::rewind(after);
    std::string a(beforeSize, ' '), b(beforeSize, ' ');
    ASSERT_EQ(std::fread(&a[0], 1, beforeSize, before), (size_t)beforeSize);
    ASSERT_EQ(std::fread(&b[0], 1, beforeSize, after), (size_t)beforeSize);
    EXPECT_EQ(a, b);
    std::fclose(before), std::fclose(after);
    s().keyPressed('b', 0, 0, 0);
}

// The griddle test includes its edges: a point lying exactly on the boundary fits.
TEST_F(LaserCutPancakes, APointOnTheGriddleEdgeFitsAndOneBeyondDoesNot) {
    s().keyPressed('b', 0, 0, 0);
    draw();
    // The four values are used as left, top, right and bottom, with the vertical value growing
    // downwards.
    const float* r = s().getMaterialRect();
    // Every outline point sent to one place: each edge of the griddle exactly,
    // then 0.0001 beyond it.
    struct Case {
        float x, y;
        bool fits;
    } cases[] = {{r[0], r[1], true},           {r[2], r[3], true},          {r[0], r[3], true},
                 {r[0] - 0.0001f, r[1], false}, {r[2] + 0.0001f, r[1], false}, {r[0], r[1] - 0.0001f, false},
                 {r[0], r[3] + 0.0001f, false}, {(r[0] + r[2]) / 2, (r[1] + r[3]) / 2, true}};
    for (const Case& c : cases) {
        // The linear part is all zeros, so x and y drop out and only the last column remains: any
        // outline point, say (3, 7), lands on (c.x, c.y). The whole pancake shrinks to that one
        // point and the tile's shape plays no part.
        const Matrix3x3 place = {0, 0, c.x, 0, 0, c.y, 0, 0, 1};
        s().setPancakeMatrix(0, place);
        EXPECT_EQ(s().pancakesFitOnGriddle(m.getCurrentTile()), c.fits) << c.x << ", " << c.y;
    }
    s().keyPressed('b', 0, 0, 0);
}

// Runs three exports in turn: one that succeeds, one stopped because a copy is off the griddle,
// and one whose file cannot be opened. The dialog log is cleared after each of the first two, so
// each count starts from zero.
TEST_F(LaserCutPancakes, TheGCodeGoesBesideTheChosenNameAndAPancakeOffTheGriddleWritesNothing) {
    s().keyPressed('b', 0, 0, 0);
    draw();
    s().keyPressed('+', 0, 0, 0);
    s().keyPressed('+', 0, 0, 0);
    // Copies 2 and 3 start on the same place, so copy 2 is nudged to give the export three
    // different positions.
    CMuseumLaserCutScreen::getPancakeTool(1)->moveHandles(-0.05f, 0.05f);
    draw();
    ASSERT_TRUE(s().pancakesFitOnGriddle(m.getCurrentTile()));
    const std::string folder = tempPath("pancake.folder");
    ::mkdir(folder.c_str(), 0700);
    // The name given to the dialog ends in .svg, while the file written keeps its folder and base
    // name and takes the ending .GCODE.
    const std::string chosen = folder + "/layout.svg", gcode = folder + "/layout.GCODE";
    // A file left by an earlier run would satisfy the check below even if this export wrote
    // nothing.
    std::remove(gcode.c_str());
    // The answer has to be queued before the key is pressed, because the dialog is opened and
    // answered during that call.
    DialogScript::push(Answer::Ok, chosen);
    s().keyPressed(']', 0, 0, 0);
    ASSERT_TRUE(exists(gcode));
    EXPECT_FALSE(exists(chosen));
    const std::string text = readWholeFile(gcode);
    EXPECT_NE(text.find("M106"), std::string::npos);
    EXPECT_NE(text.find("M107"), std::string::npos);
    EXPECT_NE(text.find("G00"), std::string::npos);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    DialogScript::clear();

    // Dragged far off: the message, no dialog, no file.
    std::remove(gcode.c_str());
    // 100 units puts the copy far past the griddle's right edge. The same distance is taken back
    // before the last export, so that one fails for its path and not for the copy's position.
    CMuseumLaserCutScreen::getPancakeTool(2)->moveHandles(100, 0);
    draw();
    // A valid save name is still on offer. If the save dialog were opened after all, the G-code
    // file could appear and the check below would fail.
    DialogScript::push(Answer::Ok, chosen);
    s().exportLaserFile();
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].kind, "message");
    EXPECT_EQ(DialogScript::log()[0].caption, "Batter is off the griddle!");
    EXPECT_FALSE(exists(gcode));
    DialogScript::clear();

    // A file that cannot be made says so and names it.
    CMuseumLaserCutScreen::getPancakeTool(2)->moveHandles(-100, 0);
    draw();
    // The folder in this path is not created, so the file cannot be opened for writing.
    // exportGCodeTo takes the path directly, which leaves the error message as the single entry in
    // the log.
    const std::string missing = tempPath("no such folder/layout.GCODE");
    EXPECT_FALSE(s().exportGCodeTo(missing));
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_NE(DialogScript::log()[0].text.find(missing), std::string::npos);
    s().keyPressed('b', 0, 0, 0);
}

// ---- presses, drags and releases ----------------------------------------------------------

// A spot that a press in PancakeBot mode may land on.
enum class Spot { Centre, TurnHandle, FlipHandle, CopyBody, EmptyGriddle, OutsideContent };

// Starts each test in PancakeBot mode with enlarged copies and supplies screen points for the
// mouse. Tool indices count from zero, so copy 1 is tool(0).
class PancakePresses : public LaserCutPancakes {
protected:
    void SetUp() override {
        LaserCutPancakes::SetUp();
        s().keyPressed('b', 0, 0, 0);
        draw();
        // Large copies: a point of the copy lies well away from its tool.
        s().setLaserZoom(3);
        // Another frame is drawn after the zoom change, before any handle or matrix is read from
        // the layout.
        draw();
    }
    void TearDown() override {
        // The key toggles, so pressing it unasked would switch the mode on if a test had already
        // left it. This runs before the base teardown, while the screen can still take keys.
        if (s().isAltMode()) s().keyPressed('b', 0, 0, 0);
        LaserCutPancakes::TearDown();
    }
    CIsometryToolRotateSpecial* tool(int i) { return CMuseumLaserCutScreen::getPancakeTool(i); }
    // Handle 0 is the tool's centre, 1 turns the copy and 2 flips it.
    TilePoint handle(int i, int which) {
        TilePoint p;
        tool(i)->getHandlePoint(which, p);
        return p;
    }
    // A point inside copy i, more than 3.5 s from its tool's centre: a
    // press there grabs the copy, not the tool.
    bool copyBodyPoint(int i, TilePoint& out) {
        CHeeschBase* tile = m.getCurrentTile();
        const CTileGeometry& d = *tile->getDisplayTile();
        TilePoint c;
        tile->getCopyCentroid(c, 0);
        const TilePoint centre = handle(i, 0);
        for (int e = 0; e < d.numberEdges; e++)
            for (int k = 0; k < d.edgePointCount[e]; k++) {
                // The shrinking is done in tile coordinates, where outline and centroid both live.
                // With the centroid at 0, an outline point at 10 becomes 8.5.
                TilePoint p{c.h + 0.85f * (d.edges[e][k].h - c.h), c.v + 0.85f * (d.edges[e][k].v - c.v)};
                // Changes p in place from tile to screen coordinates, as the tool's centre and the
                // content's limits are given there.
                transformPoint(s().getPancakeMatrix(i), p);
                if (distanceBetweenPoints(p, centre) > 3.5f * view_cm_scale && insideContent(p)) {
                    out = p;
                    return true;
                }
            }
        return false;
    }
    // The content is the view less its margins: 1.2 units at each side, 1.3 at the top and 4.25 at
    // the bottom. Points exactly on a limit count as outside.
    bool insideContent(const TilePoint& p) {
        const float u = view_cm_scale;
        return p.h > view_left + 1.2f * u && p.h < view_right - 1.2f * u && p.v > view_top + 1.3f * u &&
               p.v < view_bottom - 4.25f * u;
    }
    // Works the point out from the current layout at each call, so it must be called after the
    // frame whose handles are meant.
    TilePoint spot(Spot where) {
        const float* r = s().getMaterialRect();
        TilePoint p{0, 0};
        switch (where) {
            case Spot::Centre: return handle(0, 0);
            case Spot::TurnHandle: return handle(0, 1);
            case Spot::FlipHandle: return handle(0, 2);
            // An ASSERT macro cannot be used in a function that returns a value. If no point is
            // found the test is marked failed and carries on with (0, 0).
            case Spot::CopyBody: EXPECT_TRUE(copyBodyPoint(0, p)); return p;
            // A griddle corner, far from the copy and its tool.
            case Spot::EmptyGriddle: return TilePoint{r[0] + 0.5f * view_cm_scale, r[1] + 0.5f * view_cm_scale};
            case Spot::OutsideContent: return TilePoint{view_left + 0.2f * view_cm_scale, view_top + 0.2f * view_cm_scale};
        }
        return p;
    }
};

// Runs the same press, drag and release on each kind of spot and compares tool, angle, flip,
// matrix and hints with the table.
TEST_F(PancakePresses, EachSpotGrabsWhatItShowsAndTheDragMovesOrTurnsOnlyThat) {
    const struct Case {
        const char* name;
        Spot where;
        int grabbed;       // the tool taken, -1 for none
        bool moves;        // the copy follows the drag
        bool turns;        // its angle changes
        bool flips;        // the press toggled the flip
        bool hintsAfter;   // the help bubbles still shown
    } cases[] = {
        {"centre", Spot::Centre, 0, true, false, false, false},
        {"turn handle", Spot::TurnHandle, 0, false, true, false, false},
        {"flip handle", Spot::FlipHandle, 0, false, false, true, false},
        {"copy body", Spot::CopyBody, 0, true, false, false, false},
        {"empty griddle", Spot::EmptyGriddle, -1, false, false, false, false},
        {"outside the content", Spot::OutsideContent, -1, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts over with a fresh tool and the hints shown, or the drag, flip and
        // dismissed hints of one case would leak into the next. The mode is entered by a direct
        // call because 'b' would toggle it off.
        CMuseumLaserCutScreen::clearPancakeTools();
        s().enterPancakeBotMode();
        draw();
        ASSERT_TRUE(s().getShowPancakeHints());
        ASSERT_NE(tool(0), nullptr);
        const float angle = tool(0)->getRotationAngle();
        const bool flipped = tool(0)->isFlippedOverY();
        TilePoint offset;
        tool(0)->getCenterOffset(offset);
        Matrix3x3 before;
        // getPancakeMatrix hands out the screen's own matrix, which the drag will change, so the
        // values are copied.
        std::memcpy(before, s().getPancakeMatrix(0), sizeof before);

        const TilePoint p = spot(c.where);
        const float d = 0.6f * view_cm_scale;
        s().mouseDown(p.h, p.v, 0);
        // These checks stand between the press and the first drag: the grab, the flip and the
        // hiding of the hints all happen on the press, not on the release.
        EXPECT_EQ(CMuseumLaserCutScreen::getGrabbedPancakeTool(), c.grabbed);
        EXPECT_EQ(s().getShowPancakeHints(), c.hintsAfter);
        EXPECT_EQ(tool(0)->isFlippedOverY(), c.flips ? !flipped : flipped);
        // The turn handle is dragged a quarter round its centre; every
        // other press is dragged straight across.
        const TilePoint centre = handle(0, 0);
        // For a centre at (10, 10) and a handle at (13, 10) the target is (10, 13), the same
        // distance from the centre but a quarter turn on.
        const TilePoint to = c.where == Spot::TurnHandle ? TilePoint{centre.h, centre.v + (p.h - centre.h)}
                                                         : TilePoint{p.h + d, p.v + d};
        // The drag goes in four equal parts, the last one ending on the release point, so movement
        // has to add up correctly over several events.
        for (int step = 1; step <= 4; step++)
            s().mouseDrag(p.h + (to.h - p.h) * step / 4, p.v + (to.v - p.v) * step / 4);
        s().mouseUp(to.h, to.v);
        draw();

        TilePoint after;
        tool(0)->getCenterOffset(after);
        if (c.moves) {
            // The offset grows by exactly the mouse's travel on each axis, so the copy stays under
            // the pointer however large the zoom is.
            EXPECT_NEAR(after.h - offset.h, d, 1e-4);
            EXPECT_NEAR(after.v - offset.v, d, 1e-4);
        } else {
            EXPECT_FLOAT_EQ(after.h, offset.h);
            EXPECT_FLOAT_EQ(after.v, offset.v);
        }
        if (c.turns)
            EXPECT_NE(tool(0)->getRotationAngle(), angle);
        else
            EXPECT_EQ(tool(0)->getRotationAngle(), angle);
        // A flip alters the matrix although neither centre nor angle changes, so all three columns
        // count towards the expected change.
        const bool matrixChanged = !matricesNearlyEqual(before, s().getPancakeMatrix(0), 1e-5f);
        EXPECT_EQ(matrixChanged, c.moves || c.turns || c.flips);
    }
}

// Overlapping tools are resolved in favour of the highest index, so the copy added last wins the
// press.
TEST_F(PancakePresses, TheLastCopyTakesAPressOnTheToolsItCovers) {
    s().keyPressed('+', 0, 0, 0);
    s().keyPressed('+', 0, 0, 0);
    draw();
    ASSERT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 3);
    // Copies 2 and 3 start on the same place, over copy 1's tool.
    const TilePoint p = handle(0, 0);
    TilePoint start2, start1;
    tool(2)->getCenterOffset(start2);
    tool(1)->getCenterOffset(start1);
    s().mouseDown(p.h, p.v, 0);
    EXPECT_EQ(CMuseumLaserCutScreen::getGrabbedPancakeTool(), 2);
    // The drag is purely sideways, so the horizontal offsets are enough to tell which copies
    // moved.
    s().mouseDrag(p.h + view_cm_scale, p.v);
    s().mouseUp(p.h + view_cm_scale, p.v);
    TilePoint moved, still0, still1;
    tool(2)->getCenterOffset(moved);
    tool(1)->getCenterOffset(still1);
    tool(0)->getCenterOffset(still0);
    EXPECT_NEAR(moved.h - start2.h, view_cm_scale, 1e-4);
    EXPECT_FLOAT_EQ(still1.h, start1.h);
    // The first copy starts with a centre offset of zero, so still being at zero means it has not
    // moved.
    EXPECT_FLOAT_EQ(still0.h, 0);
}

TEST_F(PancakePresses, ACopyDraggedOffTheGriddleStopsAtTheContentAndNoLongerFits) {
    TilePoint p;
    ASSERT_TRUE(copyBodyPoint(0, p));
    s().mouseDown(p.h, p.v, 0);
    ASSERT_EQ(CMuseumLaserCutScreen::getGrabbedPancakeTool(), 0);
    // The pointer goes 5 units past the view's right edge, well beyond where the tool's centre may
    // follow.
    s().mouseDrag(view_right + 5, p.v);
    s().mouseUp(view_right + 5, p.v);
    draw();
    // The tool keeps inside the content, the copy does not fit the griddle.
    EXPECT_LE(handle(0, 0).h, view_right - 1.2f * view_cm_scale + 1e-4f);
    EXPECT_FALSE(s().pancakesFitOnGriddle(m.getCurrentTile()));
}

// ---- the help bubbles ---------------------------------------------------------------------

TEST_F(LaserCutPancakes, TheHintsStandAtTheFirstToolsHandlesUntilAPressInsideTheContent) {
    s().keyPressed('b', 0, 0, 0);
    draw();
    ASSERT_TRUE(s().getShowPancakeHints());
    CIsometryToolRotateSpecial* first = CMuseumLaserCutScreen::getPancakeTool(0);
    ASSERT_NE(first, nullptr);
    const float u = view_cm_scale;
    TilePoint anchors[3];
    // Two bubbles sit at the flip and turn handles. The third belongs to the centre but stands 5
    // units left of it and 3 above.
    first->getHandlePoint(2, anchors[0]);
    first->getHandlePoint(1, anchors[1]);
    first->getHandlePoint(0, anchors[2]);
    anchors[2].h -= 5 * u, anchors[2].v -= 3 * u;
    // The pixels around each bubble's anchor, with and without the hints.
    auto sample = [&](std::vector<RGB> out[3]) {
        // Pixels come from the frame last read back, so this must follow the drawing that is to be
        // sampled.
        readBack();
        for (int a = 0; a < 3; a++)
            for (float dy = -4 * u; dy <= 4 * u; dy += u / 8)
                for (float dx = -4 * u; dx <= 4 * u; dx += u / 8)
                    out[a].push_back(window().worldPixel(anchors[a].h + dx, anchors[a].v + dy));
    };
    // sample appends to its vectors, so each state needs its own empty set. Both passes visit the
    // points in the same order, which makes equal indices mean the same spot.
    std::vector<RGB> shown[3], hidden[3];
    sample(shown);
    // A press outside the content keeps them.
    s().mouseDown(view_left + 0.2f * u, view_top + 0.2f * u, 0);
    s().mouseUp(view_left + 0.2f * u, view_top + 0.2f * u);
    EXPECT_TRUE(s().getShowPancakeHints());
    const float* r = s().getMaterialRect();
    s().mouseDown(r[0] + 0.5f * u, r[1] + 0.5f * u, 0);
    s().mouseUp(r[0] + 0.5f * u, r[1] + 0.5f * u);
    EXPECT_FALSE(s().getShowPancakeHints());
    draw();
    sample(hidden);
    for (int a = 0; a < 3; a++) {
        int differ = 0;
        for (size_t i = 0; i < shown[a].size(); i++) differ += shown[a][i] != hidden[a][i];
        // Each bubble is sampled at roughly 65 by 65 points, some 4200 in all, so 100 differences
        // ask for a visible bubble without depending on its exact shape.
        EXPECT_GT(differ, 100) << "bubble " << a;
    }
    // Without a first tool there is nothing to anchor them to.
    CMuseumLaserCutScreen::clearPancakeTools();
    window().clearToWhite();
    // Called on its own over a white window, so any pixel that is not white would have come from
    // the hints.
    s().drawPancakeHints(m.getCurrentTile(), s().getMaterialRect());
    readBack();
    EXPECT_EQ(window().countPixels(RGB{255, 255, 255}), GLTestWindow::kWidth * GLTestWindow::kHeight);
    s().keyPressed('b', 0, 0, 0);
}

// ---- keys and modes ---------------------------------------------------------------------------

TEST_F(LaserCutPancakes, KeyIMakesTheFirstCopyAtTheTileCentreOnlyWhenThereIsNone) {
    // This test stays in laser mode: 'i' works there too, but needs an empty list to create
    // anything.
    CMuseumLaserCutScreen::clearPancakeTools();
    s().keyPressed('i', 0, 0, 0);
    ASSERT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 1);
    CIsometryToolRotateSpecial* first = CMuseumLaserCutScreen::getPancakeTool(0);
    TilePoint c, at;
    m.getCurrentTile()->getTileCenter(c);
    first->getHandlePoint(0, at);
    EXPECT_FLOAT_EQ(at.h, c.h);
    EXPECT_FLOAT_EQ(at.v, c.v);
    // The copy made by 'i' carries the number 0, whereas the six copies of the first test are
    // numbered from 1.
    EXPECT_EQ(first->getLabelNumber(), 0);
    EXPECT_TRUE(first->isHandleVisible(1));
    s().keyPressed('i', 0, 0, 0);
    // Comparing the pointers shows that the second press kept the existing tool and did not swap
    // it for a new one in the same place.
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeTool(0), first);
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 1);
}

TEST_F(LaserCutPancakes, PlusAndMinusFollowTheModeAndADovetailBorderTakesThem) {
    CMuseumLaserCutScreen::clearPancakeTools();
    // Laser mode: '+' still adds copies, up to six; '-' turns the layout.
    for (int i = 0; i < 8; i++) s().keyPressed('+', 0, 0, 0);
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 6);
    s().keyPressed('-', 0, 0, 0);
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 6);
    // One press of '-' turns the layout by one degree in the negative direction.
    EXPECT_FLOAT_EQ(s().getRotationDegrees(), -1);
    s().keyPressed('^', 0, 0, 0);
    // A dovetail border: the keys change its steps, in both modes.
    s().doCommand(489, nullptr);
    // Turns the border tool into text by way of a temporary file, so its state can be compared
    // without knowing its fields. The resize trims the buffer to what was read.
    auto steps = [&]() {
        std::FILE* f = std::tmpfile();
        s().getBorderTools()->getTool(0)->writeTool(f);
        std::rewind(f);
        std::string text(std::ftell(f) + 4096, '\0');
        text.resize(std::fread(&text[0], 1, text.size(), f));
        std::fclose(f);
        return text;
    };
    const std::string start = steps();
    s().keyPressed('+', 0, 0, 0);
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 6);
    EXPECT_NE(steps(), start);
    s().keyPressed('b', 0, 0, 0);
    s().keyPressed('-', 0, 0, 0);
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 6);
    // '+' in laser mode followed by '-' in PancakeBot mode brings back the starting text, so both
    // modes act on the same border and the two keys undo each other.
    EXPECT_EQ(steps(), start);
    s().keyPressed('b', 0, 0, 0);
    // The second 489 takes the border off. With it gone, '-' in PancakeBot mode goes back to
    // removing copies, from six to five.
    s().doCommand(489, nullptr);
    ASSERT_EQ(s().getBorderTools(), nullptr);
    s().keyPressed('b', 0, 0, 0);
    s().keyPressed('-', 0, 0, 0);
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 5);
    s().keyPressed('b', 0, 0, 0);
}

// The zoom slider's "-" and "+" stand half a unit beyond its ends, u/4 each
// way: clear of the tool grid and of "Cancel Morph" or "+ Pancake" (the
// "+" hid behind "+ Pancake").
TEST_F(LaserCutPancakes, TheSlidersSignsStandClearOfTheButtonsBesideIt) {
    // The first pass looks at laser mode, the second at PancakeBot mode, since a different button
    // stands to the right of the slider in each.
    for (bool griddle : {false, true}) {
        if (griddle) s().keyPressed('b', 0, 0, 0);
        draw();
        draw();
        const float u = view_cm_scale;
        CMyButton* slider = s().getButton(CMuseumLaserCutScreen::kSlider);
        float x = 0, y = 0;
        slider->getOrigin(&x, &y);
        // With the slider at 10, a width of 6 and a unit of 1, the '+' covers 16.25 to 16.75 and
        // the '-' covers 9.25 to 9.75.
        const float plus[2] = {x + slider->getWidth() + u / 4, x + slider->getWidth() + 3 * u / 4};
        const float minus[2] = {x - 3 * u / 4, x - u / 4};
        const int beside = griddle ? CMuseumLaserCutScreen::kPancakePlus : CMuseumLaserCutScreen::kCancelMorphButton;
        float bx = 0, by = 0;
        s().getButton(beside)->getOrigin(&bx, &by);
        EXPECT_LT(plus[1], bx) << (griddle ? "'+ Pancake'" : "'Cancel Morph'") << " covers the slider's '+'";
        // Without a tool grid there is nothing on the left to collide with, and that check is
        // skipped.
        if (CLaserToolGrid* grid = s().getToolGrid()) {
            float gx = 0, gy = 0;
            grid->getOrigin(&gx, &gy);
            EXPECT_GT(minus[0], gx + grid->getColumns() * grid->getCellWidth()) << "the tool grid covers the '-'";
        }
    }
}

TEST_F(LaserCutPancakes, TheModeIsTheGriddleAndLeavingItGivesTheLaserMaterialBack) {
    // The size must be set before the mode is entered, because entering saves it. These values
    // differ clearly from the griddle's, so the restored size cannot be mistaken for it.
    s().setMaterialSize(10.25f, 6.5f);
    s().keyPressed('b', 0, 0, 0);
    EXPECT_FLOAT_EQ(s().getMaterialWidth(), 44.5f);
    EXPECT_FLOAT_EQ(s().getMaterialHeight(), 21.0f);
    // The area asked for a tile is 80 in this mode and 3 in laser mode. It is only pending here;
    // the layout's real area is checked after the next frame.
    EXPECT_DOUBLE_EQ(CMuseumLaserCutScreen::getPendingTileArea(), 80);
    EXPECT_EQ(label(CMuseumLaserCutScreen::kPancakeBotButton), "Laser SVG");
    EXPECT_EQ(label(CMuseumLaserCutScreen::kExportButton), "Export To G-Code...");
    const int laserOnly[] = {CMuseumLaserCutScreen::kWidthMinus, CMuseumLaserCutScreen::kHeightPlus,
                             CMuseumLaserCutScreen::kOptionsButton, CMuseumLaserCutScreen::kCenterButton,
                             CMuseumLaserCutScreen::kCancelMorphButton};
    for (int i : laserOnly) EXPECT_FALSE(s().getButton(i)->isVisible()) << i;
    EXPECT_TRUE(s().getButton(CMuseumLaserCutScreen::kPancakePlus)->isVisible());
    draw();
    EXPECT_NEAR(s().getMaterialTileArea(), 80, 0.5);
    // The status line counts the copies the griddle's layout would show.
    int tiles = 0;
    // A result of 1 means that a number followed the word, so tiles really was filled in.
    ASSERT_EQ(std::sscanf(s().getStatusText(), "Tiles %d", &tiles), 1) << s().getStatusText();
    EXPECT_GT(tiles, 0);
    ASSERT_NE(s().getToolGrid(), nullptr);
    EXPECT_EQ(s().getToolGrid()->getColumns(), 1);
    // A new tile keeps the mode and the griddle, and asks for a pancake's
    // area again; the laser size saved on entering stays.
    CHeeschBase* next = createHeeschTile(4010);
    next->updateTile();
    m.setCurrentTile(next);
    // The screen is told of the new tile explicitly, after the tile has been updated and made
    // current.
    s().tileChanged();
    EXPECT_TRUE(s().isAltMode());
    EXPECT_FLOAT_EQ(s().getMaterialWidth(), 44.5f);
    EXPECT_DOUBLE_EQ(CMuseumLaserCutScreen::getPendingTileArea(), 80);
    // The griddle cuts nothing: the new tile comes without an attribute
    // table, and leaving the mode does not bring one.
    EXPECT_EQ(s().getAttributeTable(), nullptr);
    draw();
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 1);
    s().keyPressed('b', 0, 0, 0);
    EXPECT_EQ(s().getToolGrid()->getColumns(), CLaserToolGrid::kColumns);
    EXPECT_FLOAT_EQ(s().getMaterialWidth(), 10.25f);
    EXPECT_FLOAT_EQ(s().getMaterialHeight(), 6.5f);
    EXPECT_DOUBLE_EQ(CMuseumLaserCutScreen::getPendingTileArea(), 3);
    EXPECT_EQ(label(CMuseumLaserCutScreen::kPancakeBotButton), "PancakeBot");
    for (int i : laserOnly) EXPECT_TRUE(s().getButton(i)->isVisible()) << i;
    EXPECT_FALSE(s().getButton(CMuseumLaserCutScreen::kPancakePlus)->isVisible());
    EXPECT_FALSE(s().getButton(CMuseumLaserCutScreen::kSaveButton)->isVisible());
    EXPECT_EQ(s().getAttributeTable(), nullptr);
}

// Art reaching past the tile's outline ends at the pancake's outline, as
// the G-code pours it: a thick magenta stroke from the tile's centre to a
// tile width beyond its right side shows inside the pancake only.
TEST_F(LaserCutPancakes, ArtEndsAtThePancakesOutline) {
    CHeeschBase* tile = m.getCurrentTile();
    // The bounds are used as left, top, right and bottom of the tile's own copy, in tile
    // coordinates.
    float b[4];
    tile->getDisplayCopyBounds(b, 0, 0);
    const float cy = (b[1] + b[3]) / 2, w = b[2] - b[0];
    if (!m.getCurrentDrawing()) m.newDrawing();
    const float magenta[3] = {1, 0, 1};
    auto* stroke = new polyLineTool(0, 0, magenta, 4, false, false);
    const TilePoint points[2] = {{(b[0] + b[2]) / 2, cy}, {b[2] + w, cy}};
    ASSERT_TRUE(stroke->setPoints(2, false, points, 0));
    m.getCurrentDrawing()->pushTool(stroke);
    s().keyPressed('b', 0, 0, 0);
    draw();
    draw();
    readBack();
    const float* M = s().getPancakeMatrix(0);
    // Takes a point at the tile's mid height, maps it to the screen with the first two rows of the
    // pancake's matrix and tests the pixel there. The wide limit on green lets the stroke count
    // when a pale layer is blended over it.
    auto magentaAt = [&](float x) {
        const float sx = M[0] * x + M[1] * cy + M[2], sy = M[3] * x + M[4] * cy + M[5];
        // Magenta, or magenta under the pancake tool's pale disc.
        const RGB p = window().worldPixel(sx, sy);
        return p.r > 200 && p.g < 140 && p.b > 180;
    };
    int inside = 0, outside = 0;
    // For a tile 10 wide, the inside points run from 0.4 to 3.6 right of the centre, short of the
    // side at 5. The outside points run from 1 to 9 past that side, where the stroke would show if
    // it were not cut off.
    for (int i = 1; i < 10; i++) {
        inside += magentaAt((b[0] + b[2]) / 2 + 0.04f * i * w);
        outside += magentaAt(b[2] + 0.1f * i * w);
    }
    // One of the nine inside points may miss, for instance under a line drawn on top, but no
    // outside point may be magenta.
    EXPECT_GE(inside, 8);
    EXPECT_EQ(outside, 0);
    s().keyPressed('b', 0, 0, 0);
}

// A fill path belongs to the output: the layout shows it, every other
// screen leaves it out of the art (the drawing draws it only while the
// layout asks for it).
TEST_F(LaserCutPancakes, AFillPathIsDrawnByTheLayoutOnly) {
    CHeeschBase* tile = m.getCurrentTile();
    if (!m.getCurrentDrawing()) m.newDrawing();
    CToolStack* drawing = m.getCurrentDrawing();
    const float black[3] = {0, 0, 0};
    auto* path = new fillPathToolScanLines(0, 0, black, 1, false, false);
    float b[4];
    tile->getDisplayCopyBounds(b, 0, 0);
    ASSERT_TRUE(path->buildScanLineFill(tile, 0.05f * (b[2] - b[0])));
    drawing->pushTool(path);
    // Drawn by the drawing alone: nothing; with the layout's leave, the path.
    auto drawn = [&](bool layout) {
        window().clearToWhite();
        LayoutPathsShown shown(layout ? drawing : nullptr);
        drawing->drawTools(tile, false, 0, nullptr, nullptr);
        readBack();
        return GLTestWindow::kWidth * GLTestWindow::kHeight - window().countPixels(RGB{255, 255, 255});
    };
    EXPECT_EQ(drawn(false), 0);
    EXPECT_GT(drawn(true), 100);
    // The leave must not outlast its guard, or other screens would begin to show the path.
    EXPECT_FALSE(drawing->showsLayoutPaths());
    // Nor is it picked where it is not shown.
    const TilePoint* r = path->getRenderPoints();
    // The second render point lies on the path itself, so a miss here comes from the path being
    // hidden and not from the position. The same point is hit below while the guard is alive.
    EXPECT_FALSE(drawing->selectToolAt(r[1].h, r[1].v, false));
    {
        LayoutPathsShown shown(drawing);
        EXPECT_TRUE(drawing->selectToolAt(r[1].h, r[1].v, false));
    }
    // The layout itself shows it.
    window().clearToWhite();
    displayScreen();
    readBack();
    const int with = GLTestWindow::kWidth * GLTestWindow::kHeight - window().countPixels(RGB{255, 255, 255});
    // takeToolAt removes the tool and leaves its deletion to the caller. The path was pushed last,
    // so it is at the end; path and r must not be used after this.
    delete drawing->takeToolAt(drawing->getToolCount() - 1);
    displayScreen();
    readBack();
    const int without = GLTestWindow::kWidth * GLTestWindow::kHeight - window().countPixels(RGB{255, 255, 255});
    // The two frames differ only by the path, so comparing their counts leaves out the buttons,
    // the material and the rest of the screen.
    EXPECT_GT(with - without, 100);
}

}  // namespace
