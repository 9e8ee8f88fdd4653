// File and folder choosers of the platform layer (GTK 3 underneath).
//
// Every chooser is modal.  It starts in the folder of the last file or
// folder chosen in this run of the program, or in the user's home folder
// before the first choice (or when that folder has gone).  While the dialog
// script is enabled nothing is shown: the request is recorded (kind "open",
// "save" or "folder", the title as caption, the filter name as text, the
// start folder and the offered name) and the next scripted reply is the
// user's choice.
#pragma once

#include <string>

namespace platform {

// What a file chooser lists, and so the name of its filter and the
// extension its files take.
enum class FileKind {
    Design,   // the program's tessellation files (.txt)
    Text,     // other text files the program writes and reads back (.txt)
    Picture,  // BMP pictures
    Svg,      // SVG drawings
    GCode,    // G-code for the pancake printer
};

// One filter of a file chooser: the name shown, a glob pattern that
// matches the extension in any letter case, and that extension.
struct ChooserFilter {
    const char* name;
    const char* pattern;
    const char* extension;
};

ChooserFilter chooserFilter(FileKind kind);
// Open dialogs also offer every file under this filter, second: a design
// may be imported from another program's file of any name.
ChooserFilter allFilesFilter();

// Whether the file name ends in '.' + ext, in any letter case.
bool hasFileExtension(const std::string& path, const char* ext);

// The folder the next chooser starts in: the folder of the last choice
// while it still exists, otherwise the user's home folder ("" when neither
// is known).
std::string chooserStartFolder();
// Forgets the last choice: the next chooser starts in the home folder
// again, as at the start of a run.
void forgetChooserFolder();

// Titles of the choosers when the caller gives none.
extern const char* const kOpenTitle;
extern const char* const kSaveTitle;

}  // namespace platform

// The open dialog.  On OK `path` is the chosen file's full path and
// `fileName` its bare name; on cancel both are emptied and the result is
// false.  `defaultName` (may be null) is the file offered: it is selected
// when the start folder holds a file of that name.
bool chooseOpenFile(std::string& path, std::string& fileName,
                    platform::FileKind kind = platform::FileKind::Design,
                    const char* defaultName = nullptr);

// The save dialog, which asks before overwriting an existing file.  `title`
// may be null (then "Save As"); `kind` names the filter; `defaultName` (may
// be null) is the name the dialog offers.  The chosen name is returned as
// typed: callers add their extension.  On cancel the path is emptied and
// the result is false.
bool chooseSaveFile(std::string& path, const char* title, platform::FileKind kind,
                    const char* defaultName = nullptr);
// The same with the tessellation filter, or the picture filter when
// `pictures` is set.
bool chooseSaveFile(std::string& path, const char* title, bool pictures);

// The folder chooser (new folders may be made in it, a path may be typed).
// On cancel the path is emptied and the result is false.
bool browseForFolder(std::string& path, const char* title);
