// Texts the user reads in the messages of more than one layer, kept in one
// place so that they read the same wherever they appear.
#pragma once

#include <string>

// The product's web site, where newer versions are found.
inline constexpr const char* kProductWebSite = "https://www.tilvano.example/";

// The message for a file that cannot be opened for reading: it names the
// file, so that a wrong folder or a typing mistake shows.
inline std::string unableToOpenFileText(const std::string& path) {
    return "Unable to open file \"" + path + "\".";
}
