// A tile-shaped pancake's pump stops before its outline closes: the inset
// outline's G-code, read by the outside G-code check, switches the pump off
// the inset distance (2 mm on the griddle) before the end, measured along
// the path, for several tile sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/FileHelpers.h"
#include "export/GCodeCheck.h"
#include "export/PancakeGCode.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace {

TEST(PancakePumpStop, ThePumpStopsTheInsetDistanceBeforeTheOutlineCloses) {
    std::string why;
    const std::string check = gcode_check::preparedCheck(why);
    ASSERT_FALSE(check.empty()) << why;
    // (tile, pancake size in mm): the stop is 2 mm whatever the tile's size.
    const struct {
        int code;
        float sizeMm;
    } cases[] = {{4010, 50}, {4040, 80}, {6010, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(c.code));
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        float b[4];
        tile->getDisplayCopyBounds(b, 0, 0);
        const float unit = c.sizeMm / std::max(b[2] - b[0], b[3] - b[1]);
        // One pancake at the griddle's middle; the griddle's 44.5 x 21 cm
        // material is the printer's frame one to one.
        const float cx = (b[0] + b[2]) / 2, cy = (b[1] + b[3]) / 2;
        const Matrix3x3 copy = {unit, 0, 220 - unit * cx, 0, unit, 105 - unit * cy, 0, 0, 1};
        const std::string path = testing_support::tempPath("pump_stop_" + std::to_string(c.code) + ".gcode");
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(writePancakeLayoutGCode(tile.get(), nullptr, f, &copy, 1, unit, 0, 0, 445, 210, 44.5f, 21));
        std::fclose(f);
        const gcode_check::ProgramResult result = gcode_check::runProgram({"node", check, path});
        ASSERT_EQ(result.status, 0) << result.output;
        const size_t at = result.output.find("pump stop 0 ");
        ASSERT_NE(at, std::string::npos) << result.output;
        double mm = -1;
        ASSERT_EQ(std::sscanf(result.output.c_str() + at, "pump stop 0 %lf mm", &mm), 1) << result.output;
        // The written coordinates are rounded to 0.1 mm.
        EXPECT_NEAR(mm, 2.0, 0.15);
    }
}

}  // namespace
