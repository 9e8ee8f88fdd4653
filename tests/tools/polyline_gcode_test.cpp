// The polyline's G-code fragments read by an outside G-code parser and
// toolpath interpreter (a Node check beside this file, its packages pinned
// by its lock file): every line parses, every M106 is followed by an M107,
// and the moves follow the render points.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "draw/hershey_test_support.h"
#include "support/TestSupport.h"
#include "tile/heesch_base.h"
#include "tools/ClosedShapeTools.h"
#include "tools/OvalTools.h"
#include "tools/PencilTools.h"
#include "tools/polyline_test_support.h"
#include "tools/ToolTestHelpers.h"

using hershey_test::ProgramResult;
using hershey_test::runProgram;
namespace fs = std::filesystem;

namespace {

const float kBlack[3] = {0, 0, 0};
// Tile units onto millimetres of a 200 mm griddle.
const Matrix3x3 kGriddle = {200, 0, 10, 0, 200, 10, 0, 0, 1};

// The check and its installed packages, in the test's working folder; the
// packages are installed from the lock file when they are missing or the
// lock file changed.  Only one test uses it, so no two installs race.
std::string preparedCheck(std::string& why) {
    const fs::path source = fs::absolute(fs::path(__FILE__)).parent_path() / "polyline_gcode_check";
    const fs::path here = fs::absolute("polyline_gcode_check");
    std::error_code ec;
    fs::create_directories(here, ec);
    bool lockChanged = false;
    for (const char* name : {"package.json", "package-lock.json", "check.js"}) {
        const std::string text = testing_support::readWholeFile((source / name).string());
        if (text.empty()) {
            why = "missing " + (source / name).string();
            return "";
        }
        if (testing_support::readWholeFile((here / name).string()) != text) {
            testing_support::writeWholeFile((here / name).string(), text);
            lockChanged = lockChanged || std::string(name) != "check.js";
        }
    }
    if (lockChanged || !fs::exists(here / "node_modules" / "gcode-toolpath")) {
        ProgramResult install = runProgram({"npm", "ci", "--no-audit", "--no-fund", "--prefix", here.string()});
        if (install.status != 0) {
            why = install.output;
            return "";
        }
    }
    return (here / "check.js").string();
}

// The render path as the check reads it: mapped points and pen flags.
std::string pathJson(polyLineTool& tool) {
    std::string json = "{\"points\": [";
    const int n = tool.getRenderPointCount();
    for (int i = 0; i < n; i++) {
        const TilePoint& p = tool.getRenderPoints()[i];
        char item[80];
        std::snprintf(item, sizeof item, "%s[%.4f, %.4f]", i ? ", " : "",
                      kGriddle[0] * p.h + kGriddle[1] * p.v + kGriddle[2],
                      kGriddle[3] * p.h + kGriddle[4] * p.v + kGriddle[5]);
        json += item;
    }
    json += "], \"pens\": [";
    for (int i = 0; i < n; i++) json += std::string(i ? ", " : "") + (tool.getPenFlags()[i] ? "1" : "0");
    return json + "]}";
}

}  // namespace

TEST(PolyLineGCode, FragmentsParseSwitchTheExtruderOffAndFollowThePath) {
    std::string why;
    const std::string check = preparedCheck(why);
    ASSERT_FALSE(check.empty()) << why;

    CHeeschBase tile;
    polyline_tests::makeSquareTile(tile);
    struct Case {
        const char* name;
        std::vector<TilePoint> points;
        bool curves;
        bool clip;
        std::vector<int> pens;  // set over the render path when given
    };
    const Case cases[] = {
        {"out of the tile and back in", {{0.5f, 0.5f}, {0.9f, 0.5f}, {0.9f, 0.625f}, {0.5f, 0.625f}}, false, true, {}},
        {"a curve across the tile", {{0.1f, 0.3f}, {0.4f, 0.6f}, {0.6f, 0.4f}, {0.9f, 0.7f}}, true, true, {}},
        {"an isolated pen-down point", {{0.1f, 0.1f}, {0.2f, 0.1f}, {0.3f, 0.1f}, {0.4f, 0.1f}, {0.5f, 0.1f}}, false, false, {0, 1, 0, 1, 1}},
        {"a whole stroke", {{0.1f, 0.1f}, {0.3f, 0.2f}}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        polyLineTool tool(0, 0, kBlack, 1, false, false);
        const std::vector<unsigned char> flags(c.points.size(), c.curves ? 1 : 0);
        ASSERT_TRUE(tool.setPointsAndFlags((int)c.points.size(), false, c.points.data(), flags.data()));
        if (c.clip) tool.clipToTile(&tile);
        ASSERT_GT(tool.getRenderPointCount(), 1);
        for (size_t i = 0; i < c.pens.size(); i++) tool.m_penDown[i] = (unsigned char)c.pens[i];
        const std::string gcodePath = testing_support::tempPath("fragment.gcode");
        const std::string jsonPath = testing_support::tempPath("fragment.json");
        testing_support::writeWholeFile(
            gcodePath, tool_tests::writeToString([&](FILE* f) { tool.writeGCode(f, kGriddle, 0); }));
        testing_support::writeWholeFile(jsonPath, pathJson(tool));
        ProgramResult result = runProgram({"node", check, gcodePath, jsonPath});
        EXPECT_EQ(result.status, 0) << result.output << testing_support::readWholeFile(gcodePath);
    }

    // The box-driven shapes: a dot, a filled rectangle and a scalloped oval.
    static const float kRedFill[3] = {1, 0, 0};
    std::unique_ptr<polyLineTool> shapes[] = {
        std::unique_ptr<polyLineTool>(new OvalPolyTool(0.3f, 0.3f, kBlack, 1, false, false)),
        std::unique_ptr<polyLineTool>(new strokeFillRectTool(0.1f, 0.1f, true, true, kBlack, kRedFill, 1, false, false)),
        std::unique_ptr<polyLineTool>(new OvalSpecialPolyTool(0.5f, 0.5f, kBlack, 1, false, false, 12)),
    };
    shapes[0]->setP2(0.34f, 0.33f);
    shapes[1]->setP2(0.4f, 0.2f);
    shapes[2]->setP2(0.8f, 0.7f);
    for (auto& shape : shapes) {
        SCOPED_TRACE(shape->getType());
        std::string json = pathJson(*shape);
        if (shape.get() == shapes[0].get())
            json = "{\"points\": [[74.0, 73.0], [74.0, 73.0]], \"pens\": [1, 1]}";
        const std::string gcodePath = testing_support::tempPath("shape.gcode");
        const std::string jsonPath = testing_support::tempPath("shape.json");
        testing_support::writeWholeFile(
            gcodePath, tool_tests::writeToString([&](FILE* f) { shape->writeGCode(f, kGriddle, 0); }));
        testing_support::writeWholeFile(jsonPath, json);
        ProgramResult result = runProgram({"node", check, gcodePath, jsonPath});
        EXPECT_EQ(result.status, 0) << result.output << testing_support::readWholeFile(gcodePath);
    }

    // The check itself finds an extruder left on (one test: the packages are
    // installed once, never by two tests at the same time).
    const std::string gcodePath = testing_support::tempPath("broken.gcode");
    const std::string jsonPath = testing_support::tempPath("broken.json");
    testing_support::writeWholeFile(gcodePath, "G00 X0.0 Y0.0\nM106\nG00 X5.0 Y0.0\n");
    testing_support::writeWholeFile(jsonPath, "{\"points\": [[0, 0], [5, 0]], \"pens\": [1, 1]}");
    ProgramResult result = runProgram({"node", check, gcodePath, jsonPath});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("extruder on"), std::string::npos) << result.output;
}
