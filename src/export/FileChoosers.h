// The save and open dialogs for the program's own files and exports: the
// platform's choosers with the filter and the extension each kind of file
// takes.  A name typed with the right extension, in any letter case, is
// kept as typed; otherwise the extension is put on as each dialog says.
#pragma once

#include <string>

#include "platform/FileChooser.h"

// The names the save dialog of designs and the open dialogs of designs and
// laser rectangles offer.
extern const char* const kDefaultSaveName;  // "testTess.txt"
extern const char* const kDefaultOpenName;  // "Tile"
// The name the save dialog of a design offers: the name of the file the
// design was last opened from or saved to (`designPath`), or
// kDefaultSaveName for a design of no file yet.
std::string offeredDesignName(const std::string& designPath);

// The save dialog "Export Single Tile as SVG file" with the SVG filter; a
// name without ".svg" gets the extension svg (`setFileExtension`).
bool chooseSvgSaveFile(std::string& path);
// The same for the laser-cut screen's sheets, titled after what they hold:
// "Export Laser Cut Tile Trial as SVG file".
bool chooseLaserSheetSaveFile(std::string& path);
// The box face sheet's save dialog, "Write Laser Cutter File" after its
// menu entry; a name without ".svg" gets the extension svg.
bool chooseLaserBoxSaveFile(std::string& path);
// The save dialog "Export Pancakes as G-code file" with the G-code filter;
// a name without ".gcode" gets the extension GCODE (`setFileExtension`).
bool chooseGCodeSaveFile(std::string& path);
// The save dialog with `title` (null: the dialog's own), the filter of
// `kind` and the offered name `defaultName` (may be null); a name without
// ".txt" gets the extension txt (`replaceExtension3`).
bool chooseTxtSaveFile(std::string& path, const char* title,
                       platform::FileKind kind = platform::FileKind::Design,
                       const char* defaultName = nullptr);
// The open dialog for files of `kind` (designs unless said otherwise),
// offering `defaultName` (may be null): the full path and the bare name.
bool chooseFileToOpen(std::string& path, std::string& name,
                      platform::FileKind kind = platform::FileKind::Design,
                      const char* defaultName = nullptr);
