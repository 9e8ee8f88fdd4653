#include "screens/MorphPathsFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/TessellationFile.h"
#include "base/CScopedCLocale.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"
#include "tools/ToolFactory.h"

namespace morph_paths {
namespace {

// The tool records follow the rules of the tessellation file version the
// system writes.
const int kToolRecordVersion = 26;

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

// One line of at most room - 1 characters without its line end (a line
// feed, then a carriage return before it); false at the end of the file.
bool readLine(FILE* file, char* line, int room) {
    if (!std::fgets(line, room, file)) return false;
    size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
    if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
    return true;
}

// A whole number alone on its line (blanks around it allowed).
bool isVersionLine(const char* line) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(line, &end, 10);
    (void)v;
    if (end == line || errno == ERANGE) return false;
    while (*end && std::isspace((unsigned char)*end)) end++;
    return *end == '\0';
}

}  // namespace

CToolStack* readMorphPathsFile(const std::string& path) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    if (!file) {
        std::printf("unable to open   morph paths: %s\n", path.c_str());
        return nullptr;
    }
    CScopedCLocale cLocale;
    char line[25];
    if (!readLine(file.get(), line, sizeof line) || std::strcmp(line, "Morph Parameters") != 0) {
        std::printf("not morph Parameters file\n");
        return nullptr;
    }
    // Without a number here the tool reader would start mid-line.
    char version[64];
    if (!readLine(file.get(), version, sizeof version) || !isVersionLine(version)) {
        std::printf("morph paths: no version number in %s\n", path.c_str());
        return nullptr;
    }
    CToolStack read;
    if (!read.readToolStack(file.get(), kToolRecordVersion)) {
        std::printf("morph paths: %s in %s\n", read.lastReadError(), path.c_str());
        return nullptr;
    }
    CToolStack* paths = new CToolStack();
    int index = 0;
    while (CDrawTool* tool = read.removeBottomTool()) {
        // Only a morph path has the ends a path morph holds fixed.
        morphPathPoly* p = tool->getType() == kMorphPathPolyType ? dynamic_cast<morphPathPoly*>(tool) : nullptr;
        if (p) {
            p->setLockEndPoints(true);
            paths->pushTool(p);
        } else {
            std::printf("morph paths: tool %d is no morph path and is left out\n", index + 1);
            delete tool;
        }
        index++;
    }
    return paths;
}

CToolStack* loadMorphPaths() {
    std::string path, name;
    if (!chooseFileToOpen(path, name, platform::FileKind::Text)) return nullptr;
    return readMorphPathsFile(path);
}

}  // namespace morph_paths
