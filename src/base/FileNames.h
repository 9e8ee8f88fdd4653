// The names of the program's files: their extensions, the test for a
// tessellation file and the window title a file gives.
#pragma once

#include <string>

// When a '.' stands among the last four characters of the file name, the
// extension from it is replaced, otherwise appended: '.' and the first three
// characters of ext3.  A '.' in a folder name is never taken.
std::string replaceExtension3(const std::string& path, const char* ext3);
std::string addSvgExtension(const std::string& path);
// The last '.' of the file name, when it stands at an index above 4 of the
// path, starts the extension, which is replaced; otherwise '.' + ext is
// appended.  ext may have any length.
std::string setFileExtension(const std::string& path, const char* ext);
// Whether the path's last four characters are ".txt" in any letter case:
// a tessellation file; other files are imported as earlier programs' tiles.
bool isTessellationFileName(const std::string& path);
// "Tilvano: " and at most 80 characters of the file's name (what follows
// the last '/', or the whole path); "Tilvano" alone for an empty path.
std::string windowTitleForFile(const std::string& path);
