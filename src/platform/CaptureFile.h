// The extension rule of the files a captured picture is saved as.
#pragma once

#include <string>

namespace platform {

// The path with its extension replaced by '.' and the first three
// characters of `ext3` when a '.' stands among its last four characters,
// or with them appended otherwise.
std::string withExtension3(const std::string& path, const char* ext3);

}  // namespace platform
