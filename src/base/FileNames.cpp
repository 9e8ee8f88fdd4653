/*
 * Works on path strings alone and never touches the disk. Both extension writers find the dot
 * through extensionDot and differ in when they replace what follows it.
 */
#include "base/FileNames.h"

#include <cctype>

namespace {

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Index of the file name's last '.', or npos.
size_t extensionDot(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return dot;
    // The last '.' belongs to a folder, as in "v1.2/tile": the file name has no extension.
    if (slash != std::string::npos && dot < slash) return std::string::npos;
    return dot;
}

}  // namespace

std::string replaceExtension3(const std::string& path, const char* ext3) {
    std::string result = path;
    const size_t dot = extensionDot(result);
    // "a.txt" (dot 1, size 5) loses its ending and "a.json" (size 6) keeps it, so "svg" gives
    // "a.svg" and "a.json.svg".
    if (dot != std::string::npos && dot + 4 >= result.size()) result.erase(dot);
    const std::string ext = ext3 ? ext3 : "";
    return result + "." + ext.substr(0, 3);
}

std::string addSvgExtension(const std::string& path) { return replaceExtension3(path, "svg"); }

std::string setFileExtension(const std::string& path, const char* ext) {
    std::string result = path;
    const size_t dot = extensionDot(result);
    if (dot != std::string::npos && dot > 4) result.erase(dot);
    return result + "." + (ext ? ext : "");
}

bool isTessellationFileName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    // tolower is undefined for negative values, which a plain char holds for non-ASCII bytes where
    // char is signed.
    for (char& c : tail) c = (char)std::tolower((unsigned char)c);
    return tail == ".txt";
}

std::string windowTitleForFile(const std::string& path) {
    // No file: the program's name alone.
    if (path.empty()) return "Tilvano";
    return "Tilvano: " + fileNameOf(path).substr(0, 80);
}
