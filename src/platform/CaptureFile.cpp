/*
 * Rewrites the end of a path string to carry a short extension; it works on text alone and opens
 * no file.
 */
#include "platform/CaptureFile.h"

#include <cstdio>
#include <algorithm>
#include <cstring>


namespace platform {

std::string withExtension3(const std::string& path, const char* ext3) {
    std::string result = path;
    const size_t first = result.size() >= 4 ? result.size() - 4 : 0;
    const size_t dot = result.find_last_of('.');
    // A longer extension stays: in "b.tiff" the dot is at 1 but first is 2, so "png" gives
    // "b.tiff.png".
    if (dot != std::string::npos && dot >= first) result.erase(dot);
    result += '.';
    result.append(ext3 ? ext3 : "", ext3 ? std::min<size_t>(3, std::strlen(ext3)) : 0);
    return result;
}

}  // namespace platform
