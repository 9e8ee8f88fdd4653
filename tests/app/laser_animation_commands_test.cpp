// The design screen's laser-cutter commands without a window: 453 starting
// and stopping the animation with the three materials in turn, 510 stopping
// it, script 8 waiting for it, and the laser rectangle file of 470 and 471
// (a damaged file changes nothing), whose second rectangle places the box
// sheet of 454.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/CDemoScript.h"
#include "app/CommandDispatcher.h"
#include "base/DataFolder.h"
#include "app/LaserAnimationCommands.h"
#include "app/LaserRectangleFile.h"
#include "app/ShellTestFixture.h"
#include "export/CLaserCutAnimation.h"
#include "export/LaserCutBoxSheet.h"
#include "geometry/CEdgesList.h"
#include "base/CRectF.h"
#include "support/TestSupport.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"

using platform::Answer;
using platform::DialogScript;
using testing_support::readWholeFile;

namespace {

// Runs the laser animation through processCommand and looks at the globals it leaves: the tile's
// animation, the material picture and the machine picture. The rectangle file is tested in memory
// first, by writing and reading text, and then through commands 470, 471 and 454, whose file
// dialogs take answers that must be pushed before the command is issued. The material counter,
// data folder, rectangles and tool stack outlive a test, so the fixture sets or clears them around
// each one.
const std::string kBuildData = TILVANO_BUILD_DATA_FOLDER;

class LaserCommands : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_savedFolder = getDataFolder();
        setDataFolder(kBuildData.c_str());
        // The counter chooses the material, so from zero the first start of every test takes
        // pict.txt, whatever ran before.
        laser_material_counter = 0;
        m_folder = testing_support::freshTempFolder("lasercmd");
        ASSERT_TRUE(setTileType(4010));
        current_tile->updateTile();
    }
    void TearDown() override {
        // Has to come before the frame below, which frees the machine picture only when no
        // animation is running.
        stopLaserAnimation();
        const CRectF view(view_left, view_top, view_right, view_bottom);
        drawLaserAnimationFrame(view);  // without an animation: frees the pictures
        delete laser_rectangle_tool;
        delete second_laser_rectangle_tool;
        // Opening a rectangle file fills these globals; cleared after the delete, they leave no
        // dangling pointer to the next test.
        laser_rectangle_tool = second_laser_rectangle_tool = nullptr;
        main_tool_stack.clearTools();
        setDataFolder(m_savedFolder.c_str());
        const std::string cmd = "rm -rf '" + m_folder + "'";
        (void)std::system(cmd.c_str());
        ShellTest::TearDown();
    }
    std::string file(const std::string& name) const { return m_folder + "/" + name; }

    // True when the material picture holds the same pixels as the file.
    static bool materialIs(const char* name) {
        // A cast of a null pointer gives null, so having no material picture at all answers false
        // instead of crashing.
        const bitmapTool* shown = dynamic_cast<const bitmapTool*>(laser_material_drawing);
        std::unique_ptr<CDrawTool> read(readDataToolFile(name));
        const bitmapTool* expected = dynamic_cast<const bitmapTool*>(read.get());
        if (!shown || !expected || shown->getPixelWidth() != expected->getPixelWidth() ||
            shown->getPixelHeight() != expected->getPixelHeight())
            return false;
        // Four bytes a pixel. The sizes were compared first because std::equal takes its length
        // from the first picture alone and would run past a smaller second one.
        const size_t n = (size_t)shown->getPixelWidth() * shown->getPixelHeight() * 4;
        return std::equal(shown->getPixels(), shown->getPixels() + n, expected->getPixels());
    }

    // The constructor takes one corner and setP2 the opposite one; the caller owns the result.
    static std::unique_ptr<CDrawTool> wireRect(float x0, float y0, float x1, float y1) {
        const float red[3] = {1, 0, 0};
        std::unique_ptr<CDrawTool> r(new wireRectTool(x0, y0, red, 1, false, false));
        r->setP2(x1, y1);
        return r;
    }
    static std::string rectangleFile(float zoom, CDrawTool* a, CDrawTool* b) {
        char* text = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&text, &size);
        EXPECT_TRUE(writeLaserRectangles(f, zoom, a, b));
        // The stream brings text and size up to date when it is closed, so the string is built
        // only after this; the buffer is then ours to free.
        std::fclose(f);
        std::string s(text, size);
        std::free(text);
        return s;
    }
    static bool readText(const std::string& text, LaserRectangles& out, std::string& error) {
        std::vector<char> bytes(text.begin(), text.end());
        // The extra zero keeps the buffer from being empty for an empty text. The stream is given
        // text.size() bytes, so it ends before the zero.
        bytes.push_back(0);
        FILE* f = fmemopen(bytes.data(), text.size(), "r");
        const bool ok = readLaserRectangles(f, out, error);
        std::fclose(f);
        return ok;
    }
    void writeText(const std::string& name, const std::string& text) {
        FILE* f = std::fopen(file(name).c_str(), "w");
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(f);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    std::string m_savedFolder;
    std::string m_folder;
};

}  // namespace

TEST_F(LaserCommands, EachStartTakesTheNextMaterialAndBluePlasticCutsInCyan) {
    struct Start {
        const char* material;
        int mode;
    };
    // Four starts for three materials, so the last row shows the choice wrapping round to the
    // first.
    const Start starts[] = {{"pict.txt", 2}, {"maple.txt", 2}, {"blue_plastic.txt", 1}, {"pict.txt", 2}};
    for (const Start& s : starts) {
        SCOPED_TRACE(s.material);
        processCommand(453);
        CLaserCutAnimation* a = current_tile->m_laserAnimation;
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(materialIs(s.material));
        EXPECT_EQ(a->getMode(), s.mode);
        EXPECT_GT(a->getEdgeCount(), 0);
        // Two units of progress for each edge and one more: 10 edges would end at 21.
        EXPECT_FLOAT_EQ(a->getEnd(), 2.0f * a->getEdgeCount() + 1);
        EXPECT_FLOAT_EQ(a->getProgress(), 0);
        EXPECT_TRUE(whole_tiles_only);
        ASSERT_NE(laser_head_drawing, nullptr);
        EXPECT_EQ(laser_head_drawing->getType(), kLaserToolType);
        processCommand(453);
        EXPECT_EQ(current_tile->m_laserAnimation, nullptr);
        EXPECT_EQ(laser_material_drawing, nullptr) << "the next start takes the next material";
        EXPECT_NE(laser_head_drawing, nullptr) << "the machine stays until a frame without animation";
    }
    EXPECT_TRUE(whole_tiles_only) << "whole tiles stay on after the animation";
}

TEST_F(LaserCommands, PicturesArePlacedBelowAndBesideTheViewCorner) {
    processCommand(453);
    const float s = view_cm_scale;
    ASSERT_NE(laser_material_drawing, nullptr);
    CDrawTool* m = laser_material_drawing;
    EXPECT_NEAR(m->getLeft(), view_left + 3.2f * s, 1e-5);
    // World y grows from view_top to view_bottom and getTop is the picture's greater y, so taking
    // off the height gives the edge nearest view_top. With view_top 0 and a scale of 0.1 that edge
    // lies at 0.22.
    EXPECT_NEAR(m->getTop() - m->getHeight(), view_top + 2.2f * s, 1e-5);
    CDrawTool* l = laser_head_drawing;
    EXPECT_NEAR(l->getLeft(), view_left + 2.3f * s, 1e-5);
    EXPECT_NEAR(l->getTop() - l->getHeight(), view_top, 1e-5);
    // Every cut edge lies on the material, inside the cutting area.
    const float right = std::fmin(view_right, m->getLeft() + m->getWidth());
    float x0, y0, x1, y1;
    // The extent covers all edge lists together, so four comparisons check the whole cut.
    current_tile->m_laserAnimation->getEdgeLists()->getExtent(x0, y0, x1, y1);
    EXPECT_GE(x0, view_left + 3 * s - 1e-4);
    EXPECT_LE(x1, right + 1e-4);
    EXPECT_GE(y0, view_top + 2 * s - 1e-4);
    EXPECT_LE(y1, view_bottom - 2 * s + 1e-4);
}

TEST_F(LaserCommands, AMissingMaterialIsARectangleOverTheCuttingArea) {
    // The slash is needed because file names are appended directly to the folder.
    setDataFolder((m_folder + "/").c_str());  // holds no pictures
    processCommand(453);
    ASSERT_NE(current_tile->m_laserAnimation, nullptr);
    EXPECT_EQ(current_tile->m_laserAnimation->getMode(), 2);
    ASSERT_NE(laser_material_drawing, nullptr);
    // A missing material does not stop the animation, since a filled rectangle takes its place;
    // the machine has no such replacement and stays null.
    EXPECT_EQ(laser_material_drawing->getType(), kFilledRectToolType);
    const float s = view_cm_scale;
    EXPECT_NEAR(laser_material_drawing->getLeft(), view_left + 3.2f * s, 1e-5);
    EXPECT_NEAR(laser_material_drawing->getLeft() + laser_material_drawing->getWidth(), view_right, 1e-5);
    EXPECT_EQ(laser_head_drawing, nullptr) << "no machine without laser.txt";
}

TEST_F(LaserCommands, StoppingAllAnimationsStopsTheLaserAndAFrameWithoutItFreesThePictures) {
    processCommand(453);
    ASSERT_NE(current_tile->m_laserAnimation, nullptr);
    processCommand(510);
    EXPECT_EQ(current_tile->m_laserAnimation, nullptr);
    EXPECT_EQ(laser_material_drawing, nullptr);
    const CRectF view(view_left, view_top, view_right, view_bottom);
    // False says that no animation was there to draw; the same call frees the machine picture that
    // command 510 leaves alone.
    EXPECT_FALSE(drawLaserAnimationFrame(view));
    EXPECT_EQ(laser_head_drawing, nullptr);
    // The tick moves a running animation on the clock.
    processCommand(453);
    EXPECT_TRUE(tickLaserAnimation());
    EXPECT_GT(current_tile->m_laserAnimation->getProgress(), 0);
}

TEST_F(LaserCommands, ScriptEightWaitsUntilTheCutIsFinished) {
    CToolStack tools;
    CUndoStack order;
    CDemoScript script(8);
    std::vector<int> issued;
    // The sink receives the script's commands in place of the dispatcher, so it has to start the
    // laser itself for the script to have a cut to wait for.
    script.setCommandSink([&](int id) {
        issued.push_back(id);
        if (id == 453) toggleLaserAnimation();
    });
    ASSERT_TRUE(script.stepDemoScript(current_tile, tools, order));
    EXPECT_EQ(issued, std::vector<int>{453});
    CLaserCutAnimation* a = current_tile->m_laserAnimation;
    ASSERT_NE(a, nullptr);
    // Progress is set by hand instead of running the clock: half a unit short the script must
    // hold, and exactly at the end it must go on.
    a->setProgress(a->getEnd() - 0.5f);
    EXPECT_FALSE(script.stepDemoScript(current_tile, tools, order));
    a->setProgress(a->getEnd());
    EXPECT_TRUE(script.stepDemoScript(current_tile, tools, order));
    EXPECT_EQ(script.getCurrentIndex(), 1) << "on to the wait";
}

// ---- the laser rectangle file ---------------------------------------------------

TEST_F(LaserCommands, RectangleFileReadsBackWhatWasWritten) {
    std::unique_ptr<CDrawTool> a = wireRect(0.1f, 0.2f, 0.9f, 0.7f);
    std::unique_ptr<CDrawTool> b = wireRect(-0.3f, 0.05f, 1.2f, 0.95f);
    const std::string text = rectangleFile(1.5f, a.get(), b.get());
    EXPECT_EQ(text.substr(0, 7), "1.5000\n");
    LaserRectangles read;
    std::string error;
    ASSERT_TRUE(readText(text, read, error)) << error;
    EXPECT_FLOAT_EQ(read.zoom, 1.5f);
    // The rectangles are compared by writing them again: equal text means that zoom and both tools
    // survived the reading.
    EXPECT_EQ(rectangleFile(read.zoom, read.first.get(), read.second.get()), text);
}

TEST_F(LaserCommands, DamagedRectangleFilesAreRefusedWithAReason) {
    std::unique_ptr<CDrawTool> a = wireRect(0.1f, 0.2f, 0.9f, 0.7f);
    const std::string good = rectangleFile(1, a.get(), a.get());
    // The zoom line "1.0000" and its newline take 7 characters, and the rest is the same rectangle
    // twice, so half of it is one record. A file of 207 characters would give (207 - 7) / 2 = 100.
    const std::string record = good.substr(good.find('\n') + 1, (good.size() - 7) / 2);
    const float blue[3] = {0, 0, 1};
    std::unique_ptr<CDrawTool> line(createToolByType(kLineToolType, 0, 0, blue, 1, false, false));
    // The writer accepts a line, so it is the reader that has to refuse this one.
    const std::string withLine = rectangleFile(1, a.get(), line.get());
    std::string infinite = good;
    infinite.replace(infinite.find("0.100000"), 8, "inf");
    const std::string cases[] = {
        "",                                   // empty
        "zoom\n" + record + record,           // no zoom
        "nan\n" + record + record,            // zoom not a number
        "0.0000\n" + record + record,         // zoom the view cannot take
        "12.0000\n" + record + record,
        "1.0000\n" + record,                  // second rectangle missing
        good.substr(0, good.size() - 20),     // cut short
        withLine,                             // a line where a rectangle belongs
        infinite,                             // a corner at infinity
        "1.0000\n99\n" + record,              // no such tool
    };
    for (const std::string& text : cases) {
        LaserRectangles read;
        // A zoom found in none of the cases, so that any write to the result shows. A refused file
        // must leave it alone even when its zoom and first rectangle were good.
        read.zoom = 2.5f;
        std::string error;
        EXPECT_FALSE(readText(text, read, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_FLOAT_EQ(read.zoom, 2.5f);
        EXPECT_EQ(read.first, nullptr);
    }
}

TEST_F(LaserCommands, OpeningADamagedFileSaysSoAndChangesNothing) {
    std::unique_ptr<CDrawTool> a = wireRect(0.1f, 0.2f, 0.9f, 0.7f);
    std::string text = rectangleFile(2, a.get(), a.get());
    // Only the end is cut off, so the zoom of 2 is still readable; view_zoom staying at 1 below
    // shows that nothing is applied before the whole file has been read.
    writeText("cut.txt", text.substr(0, text.size() - 30));
    DialogScript::push(Answer::Ok, file("cut.txt"));
    processCommand(471);
    ASSERT_EQ(DialogScript::log().size(), 2u);
    EXPECT_EQ(DialogScript::log()[0].kind, "open");
    EXPECT_EQ(DialogScript::log()[1].kind, "message");
    EXPECT_EQ(laser_rectangle_tool, nullptr);
    EXPECT_EQ(second_laser_rectangle_tool, nullptr);
    EXPECT_FLOAT_EQ(view_zoom, 1.0f);
    // A missing file is said too.
    DialogScript::clear();
    DialogScript::push(Answer::Ok, file("missing.txt"));
    processCommand(471);
    // Two entries again, because the log was cleared; the first opening's two would otherwise be
    // counted as well.
    ASSERT_EQ(DialogScript::log().size(), 2u);
    EXPECT_EQ(DialogScript::log()[1].kind, "message");
    EXPECT_EQ(laser_rectangle_tool, nullptr);
}

TEST_F(LaserCommands, OpenedRectanglesSetTheZoomAndSaveBack) {
    std::unique_ptr<CDrawTool> a = wireRect(0.1f, 0.2f, 0.9f, 0.7f);
    std::unique_ptr<CDrawTool> b = wireRect(-0.3f, 0.05f, 1.2f, 0.95f);
    const std::string text = rectangleFile(0.5f, a.get(), b.get());
    writeText("rects.txt", text);
    DialogScript::push(Answer::Ok, file("rects.txt"));
    processCommand(471);
    ASSERT_NE(laser_rectangle_tool, nullptr);
    ASSERT_NE(second_laser_rectangle_tool, nullptr);
    EXPECT_FLOAT_EQ(view_zoom, 0.5f);
    float l, t, r, btm;
    // Gives the first rectangle of the file; the second serves the box sheet.
    ASSERT_TRUE(laserDrawingRectangle(l, t, r, btm));
    EXPECT_FLOAT_EQ(l, 0.1f);
    EXPECT_FLOAT_EQ(t, 0.2f);
    EXPECT_FLOAT_EQ(r, 0.9f);
    EXPECT_FLOAT_EQ(btm, 0.7f);
    DialogScript::push(Answer::Ok, file("again.txt"));
    processCommand(470);
    // The save takes its zoom from the view and its rectangles from the globals, so equal text
    // shows that opening set all three.
    EXPECT_EQ(readWholeFile(file("again.txt")), text);
}

TEST_F(LaserCommands, TheBoxSheetIsPlacedOverTheSecondRectangle) {
    // The sheet shows the copies the screen last placed.
    current_tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, true);
    std::unique_ptr<CDrawTool> a = wireRect(0.1f, 0.2f, 0.9f, 0.7f);
    std::unique_ptr<CDrawTool> b = wireRect(-0.3f, 0.05f, 1.2f, 0.95f);
    // Zoom 1 is the view's usual zoom, so opening this file should change the sheet through its
    // rectangle alone.
    writeText("rects.txt", rectangleFile(1, a.get(), b.get()));
    DialogScript::push(Answer::Ok, file("plain.svg"));
    processCommand(454);
    DialogScript::push(Answer::Ok, file("rects.txt"));
    processCommand(471);
    DialogScript::push(Answer::Ok, file("placed.svg"));
    processCommand(454);
    // The second rectangle's corners, as left, top, right and bottom.
    const float rect[4] = {-0.3f, 0.05f, 1.2f, 0.95f};
    DialogScript::push(Answer::Ok, file("direct.svg"));
    ASSERT_TRUE(exportLaserBoxSvg(current_tile, &main_tool_stack, rect, 0));
    // Each sheet under the name typed.
    const std::string placed = readWholeFile(file("placed.svg"));
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed, readWholeFile(file("direct.svg")));
    // Without this, the match above would also hold if the rectangle had no effect on the sheet.
    EXPECT_NE(placed, readWholeFile(file("plain.svg")));
}
