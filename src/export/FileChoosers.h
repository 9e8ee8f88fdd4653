// The save and open dialogs for the program's own files and exports: the
// platform's choosers with the extension each kind of file takes.
#pragma once

#include <string>

// The save dialog "Export Single Tile as SVG file"; the extension becomes svg.
bool chooseSvgSaveFile(std::string& path);
// The save dialog with `title` (null: the dialog's own); the extension
// becomes txt.
bool chooseTxtSaveFile(std::string& path, const char* title);
// The tile open dialog: the full path and the bare file name.
bool chooseFileToOpen(std::string& path, std::string& name);
