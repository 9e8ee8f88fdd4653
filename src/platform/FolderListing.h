// The text files of one folder, for slide shows.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The ".txt" files (any letter case) directly in `folder`, as folder + '/' +
// name, sorted by name ignoring letter case (ties in byte order).  Entries
// that are folders are left out, and subfolders are not entered.  False
// (with an empty list) when the folder cannot be read.
bool listFolderTxtFiles(const std::string& folder, std::vector<std::string>& paths);

}  // namespace platform

// Empties the list and fills it with the folder's text files (above).
// False when the folder cannot be read.
bool collectFolderTxtFiles(std::vector<std::string>& paths, const std::string& folder);

// Asks for a folder (title "Please select a folder.") and collects its text
// files as above.  On cancel answers false, leaving the list as it was.
bool chooseFolderTxtFiles(std::vector<std::string>& paths);
