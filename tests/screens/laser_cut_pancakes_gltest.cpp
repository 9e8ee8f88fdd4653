// PancakeBot mode of the laser-cut screen: the copies, the griddle test and
// the G-code export through the scripted save dialog.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <string>

#include "app/ViewMapping.h"
#include "draw/CIsometryTool.h"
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
#include "ui/CMyButton.h"

using namespace testing_support;
using platform::Answer;
using platform::DialogScript;

namespace {

class LaserCutPancakes : public LaserCutScreenFixture {
protected:
    void SetUp() override {
        GLTest::SetUp();
        DialogScript::enable();
        DialogScript::clear();
        openScreen();
        draw();
    }
    void TearDown() override {
        DialogScript::clear();
        GLTest::TearDown();
    }
    void draw() { displayScreen(); }
    static bool exists(const std::string& path) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f) std::fclose(f);
        return f != nullptr;
    }
};

TEST_F(LaserCutPancakes, CopiesAreNumberedOneToSixAndTheFirstStays) {
    s().keyPressed('b', 0, 0, 0);
    ASSERT_TRUE(s().isAltMode());
    draw();
    ASSERT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 1);
    EXPECT_FALSE(s().getButton(CMuseumLaserCutScreen::kPancakeMinus)->isEnabled());
    TilePoint first;
    CMuseumLaserCutScreen::getPancakeTool(0)->getHandlePoint(0, first);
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
        EXPECT_NEAR(c.h, first.h + (i ? 0.1f : 0), 1e-5) << i;
        EXPECT_NEAR(c.v, first.v + (i ? 0.1f : 0), 1e-5) << i;
    }
    for (int i = 0; i < 8; i++) s().keyPressed('-', 0, 0, 0);
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 1);
    TilePoint after;
    CMuseumLaserCutScreen::getPancakeTool(0)->getHandlePoint(0, after);
    EXPECT_FLOAT_EQ(after.h, first.h);
    EXPECT_FLOAT_EQ(after.v, first.v);
    s().keyPressed('b', 0, 0, 0);
    EXPECT_FALSE(s().isAltMode());
    EXPECT_FALSE(CMuseumLaserCutScreen::isPancakeBotMode());
}

TEST_F(LaserCutPancakes, ADovetailBorderLeftFromLaserModeGivesOnePancakeAndKeepsItsSteps) {
    s().doCommand(489, nullptr);
    ASSERT_EQ(s().getBorderKind(), 489);
    std::FILE* before = std::tmpfile();
    s().getBorderTools()->getTool(0)->writeTool(before);
    const long beforeSize = std::ftell(before);
    s().keyPressed('b', 0, 0, 0);
    for (int i = 0; i < 20; i++) draw();
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 1);
    std::FILE* after = std::tmpfile();
    s().getBorderTools()->getTool(0)->writeTool(after);
    ASSERT_EQ(std::ftell(after), beforeSize);
    std::rewind(before), std::rewind(after);
    std::string a(beforeSize, ' '), b(beforeSize, ' ');
    ASSERT_EQ(std::fread(&a[0], 1, beforeSize, before), (size_t)beforeSize);
    ASSERT_EQ(std::fread(&b[0], 1, beforeSize, after), (size_t)beforeSize);
    EXPECT_EQ(a, b);
    std::fclose(before), std::fclose(after);
    s().keyPressed('b', 0, 0, 0);
}

TEST_F(LaserCutPancakes, APointOnTheGriddleEdgeFitsAndOneBeyondDoesNot) {
    s().keyPressed('b', 0, 0, 0);
    draw();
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
        const Matrix3x3 place = {0, 0, c.x, 0, 0, c.y, 0, 0, 1};
        s().setPancakeMatrix(0, place);
        EXPECT_EQ(s().pancakesFitOnGriddle(m.getCurrentTile()), c.fits) << c.x << ", " << c.y;
    }
    s().keyPressed('b', 0, 0, 0);
}

TEST_F(LaserCutPancakes, TheGCodeGoesBesideTheChosenNameAndAPancakeOffTheGriddleWritesNothing) {
    s().keyPressed('b', 0, 0, 0);
    draw();
    s().keyPressed('+', 0, 0, 0);
    s().keyPressed('+', 0, 0, 0);
    CMuseumLaserCutScreen::getPancakeTool(1)->moveHandles(-0.05f, 0.05f);
    draw();
    ASSERT_TRUE(s().pancakesFitOnGriddle(m.getCurrentTile()));
    const std::string folder = tempPath("pancake.folder");
    ::mkdir(folder.c_str(), 0700);
    const std::string chosen = folder + "/layout.svg", gcode = folder + "/layout.GCODE";
    std::remove(gcode.c_str());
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
    CMuseumLaserCutScreen::getPancakeTool(2)->moveHandles(100, 0);
    draw();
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
    const std::string missing = tempPath("no such folder/layout.GCODE");
    EXPECT_FALSE(s().exportGCodeTo(missing));
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_NE(DialogScript::log()[0].text.find(missing), std::string::npos);
    s().keyPressed('b', 0, 0, 0);
}

}  // namespace
