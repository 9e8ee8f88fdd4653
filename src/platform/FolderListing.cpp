/*
 * Lists one folder's text files in a fixed order, either for a given folder or for one the user
 * picks. Names are filtered and sorted first, and the folder prefix is added last, so the order
 * depends on names alone. The list is emptied before the folder is opened, but a cancelled chooser
 * returns before that point.
 */
#include "platform/FolderListing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/FileChooser.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

bool hasTxtExtension(const std::string& name) {
    if (name.size() < 4) return false;
    const char* ext = name.c_str() + name.size() - 4;
    return ext[0] == '.' && std::tolower((unsigned char)ext[1]) == 't' &&
           std::tolower((unsigned char)ext[2]) == 'x' && std::tolower((unsigned char)ext[3]) == 't';
}

// Equal names apart from case fall through to byte order, so "A.txt" sorts before "a.txt" on every
// run.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++) {
        const int ca = std::tolower((unsigned char)a[i]);
        const int cb = std::tolower((unsigned char)b[i]);
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

}  // namespace

bool listFolderTxtFiles(const std::string& folder, std::vector<std::string>& paths) {
    paths.clear();
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec) return false;
    std::vector<std::string> names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (!hasTxtExtension(name)) continue;
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;
        names.push_back(name);
    }
    // A failed increment turns the iterator into the end one, so the loop may finish normally and
    // the error shows only here.
    if (ec) return false;
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    // An empty folder reads "." but yields bare names; "/a" and "/a/" both give "/a/x.txt".
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const std::string& name : names) paths.push_back(prefix + name);
    return true;
}

}  // namespace platform

bool collectFolderTxtFiles(std::vector<std::string>& paths, const std::string& folder) {
    return platform::listFolderTxtFiles(folder, paths);
}

bool chooseFolderTxtFiles(std::vector<std::string>& paths) {
    std::string folder;
    if (!browseForFolder(folder, "Please select a folder.")) return false;
    return collectFolderTxtFiles(paths, folder);
}
