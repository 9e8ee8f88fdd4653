/*
 * Runs the platform's save and open dialogs for each kind of file and settles the extension of the
 * name that comes back. The single-format exports share chooseExport, while the txt dialog passes
 * an offered name as well and puts its extension on by another rule. A save dialog answers false
 * as soon as the chooser does, before its extension step.
 */
#include "export/FileChoosers.h"

#include "base/FileNames.h"

const char* const kDefaultSaveName = "testTess.txt";
const char* const kDefaultOpenName = "Tile";

std::string offeredDesignName(const std::string& designPath) {
    // Only the part after the last '/' is offered: "a/b/Star.txt" gives "Star.txt", a path without
    // a slash is taken whole, and one that ends in a slash leaves an empty name and so gets the
    // default.
    const size_t slash = designPath.find_last_of('/');
    const std::string name = slash == std::string::npos ? designPath : designPath.substr(slash + 1);
    return name.empty() ? kDefaultSaveName : name;
}

namespace {

// The name as typed when it ends in the kind's extension in any letter
// case; otherwise `ext` put on by `rule`.
std::string withExtension(const std::string& typed, platform::FileKind kind,
                          std::string (*rule)(const std::string&, const char*), const char* ext) {
    // The test goes by the extension of the kind's filter; `ext` counts only when it fails, so
    // "part.gcode" stays as typed although `ext` is "GCODE".
    if (platform::hasFileExtension(typed, platform::chooserFilter(kind).extension)) return typed;
    return rule(typed, ext);
}

bool chooseExport(std::string& path, const char* title, platform::FileKind kind,
                  const char* ext) {
    if (!chooseSaveFile(path, title, kind)) return false;
    path = withExtension(path, kind, setFileExtension, ext);
    return true;
}

}  // namespace

bool chooseSvgSaveFile(std::string& path) {
    return chooseExport(path, "Export Single Tile as SVG file", platform::FileKind::Svg, "svg");
}

bool chooseLaserSheetSaveFile(std::string& path) {
    return chooseExport(path, "Export Laser Cut Tile Trial as SVG file", platform::FileKind::Svg, "svg");
}

bool chooseLaserBoxSaveFile(std::string& path) {
    return chooseExport(path, "Write Laser Cutter File", platform::FileKind::Svg, "svg");
}

bool chooseGCodeSaveFile(std::string& path) {
    return chooseExport(path, "Export Pancakes as G-code file", platform::FileKind::GCode, "GCODE");
}

bool chooseTxtSaveFile(std::string& path, const char* title, platform::FileKind kind,
                       const char* defaultName) {
    if (!chooseSaveFile(path, title, kind, defaultName)) return false;
    path = withExtension(path, kind, replaceExtension3, "txt");
    return true;
}

// No extension step follows here: path and name stay as the chooser filled them in.
bool chooseFileToOpen(std::string& path, std::string& name, platform::FileKind kind,
                      const char* defaultName) {
    return chooseOpenFile(path, name, kind, defaultName);
}
