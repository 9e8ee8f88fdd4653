// File and folder choosers of the platform layer (GTK 3 underneath).
//
// Every chooser is modal.  While the dialog script is enabled nothing is
// shown: the request is recorded (kind "open", "save" or "folder", the
// title as caption, the filter name as text) and the next scripted reply is
// the user's choice.
#pragma once

#include <string>

namespace platform {

// One filter of a file chooser: the name shown and a glob pattern.
struct ChooserFilter {
    const char* name;
    const char* pattern;
};

// "Reruze" for tessellation files (*.txt in any letter case), or "Bitmap"
// (*.bmp in any letter case) for pictures.
ChooserFilter chooserFilter(bool pictures);

// Titles of the choosers when the caller gives none.
extern const char* const kOpenTitle;
extern const char* const kSaveTitle;

}  // namespace platform

// The open dialog for tessellation files.  On OK `path` is the chosen file's
// full path and `fileName` its bare name; on cancel both are emptied and the
// result is false.
bool chooseOpenFile(std::string& path, std::string& fileName);

// The save dialog, which asks before overwriting an existing file.  `title`
// may be null (then "Save As"); `pictures` selects the "Bitmap" filter
// instead of "Reruze".  The chosen name is returned as typed: callers add
// their extension.  On cancel the path is emptied and the result is false.
bool chooseSaveFile(std::string& path, const char* title, bool pictures);

// The folder chooser (new folders may be made in it, a path may be typed).
// On cancel the path is emptied and the result is false.
bool browseForFolder(std::string& path, const char* title);
