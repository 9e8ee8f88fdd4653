// The Node check of written G-code files (pancake_gcode_check/check.js)
// with its packages, shared by the G-code tests.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "draw/hershey_test_support.h"
#include "support/TestSupport.h"

namespace gcode_check {

using hershey_test::ProgramResult;
using hershey_test::runProgram;

// The check and its packages in the test's working folder, installed from
// the tools' G-code check's lock file when missing or changed.
inline std::string preparedCheck(std::string& why) {
    const std::filesystem::path here = std::filesystem::absolute(std::filesystem::path(__FILE__)).parent_path();
    const std::filesystem::path packages = here.parent_path() / "tools" / "polyline_gcode_check";
    const std::filesystem::path work = std::filesystem::absolute("pancake_gcode_check");
    std::error_code ec;
    std::filesystem::create_directories(work, ec);
    bool lockChanged = false;
    const std::pair<std::filesystem::path, const char*> files[] = {{packages / "package.json", "package.json"},
                                                      {packages / "package-lock.json", "package-lock.json"},
                                                      {here / "pancake_gcode_check" / "check.js", "check.js"}};
    for (const auto& f : files) {
        const std::string text = testing_support::readWholeFile(f.first.string());
        if (text.empty()) {
            why = "missing " + f.first.string();
            return "";
        }
        if (testing_support::readWholeFile((work / f.second).string()) != text) {
            testing_support::writeWholeFile((work / f.second).string(), text);
            lockChanged = lockChanged || std::string(f.second) != "check.js";
        }
    }
    if (lockChanged || !std::filesystem::exists(work / "node_modules" / "gcode-toolpath")) {
        ProgramResult install = runProgram({"npm", "ci", "--no-audit", "--no-fund", "--prefix", work.string()});
        if (install.status != 0) {
            why = install.output;
            return "";
        }
    }
    return (work / "check.js").string();
}

}  // namespace gcode_check
