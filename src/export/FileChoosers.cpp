#include "export/FileChoosers.h"

#include "base/FileNames.h"
#include "platform/FileChooser.h"

bool chooseSvgSaveFile(std::string& path) {
    if (!chooseSaveFile(path, "Export Single Tile as SVG file", false)) return false;
    path = setFileExtension(path, "svg");
    return true;
}

bool chooseTxtSaveFile(std::string& path, const char* title) {
    if (!chooseSaveFile(path, title, false)) return false;
    path = replaceExtension3(path, "txt");
    return true;
}

bool chooseFileToOpen(std::string& path, std::string& name) { return chooseOpenFile(path, name); }
