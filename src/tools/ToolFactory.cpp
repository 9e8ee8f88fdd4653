#include "tools/ToolFactory.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/DataFolder.h"
#include "tile/CScopedCLocale.h"
#include "tools/CDrawTool.h"
#include "tools/CGroupTool.h"
#include "tools/bitmapTool.h"

namespace {

thread_local char read_error[200] = "";
thread_local char write_error[200] = "";

}  // namespace

const char* toolReadError() { return read_error; }

void clearToolReadError() { read_error[0] = '\0'; }

bool setToolReadError(const char* reason) {
    if (read_error[0] == '\0') std::snprintf(read_error, sizeof read_error, "%s", reason);
    return false;
}

const char* toolWriteError() { return write_error; }

void clearToolWriteError() { write_error[0] = '\0'; }

void setToolWriteError(const char* reason) {
    if (write_error[0] == '\0') std::snprintf(write_error, sizeof write_error, "%s", reason);
}

CDrawTool* createToolByType(int type, float x, float y, const float rgb[3], float width,
                            bool constrain, bool fromCentre) {
    (void)width;
    (void)constrain;
    (void)fromCentre;
    switch (type) {
        case kBitmapToolType: return new bitmapTool(x, y, rgb, 0, 0, nullptr);
        case kGroupToolType: return new CGroupTool();
        default: return nullptr;
    }
}

CDrawTool* readToolRecord(FILE* file, int version) {
    int type = 0;
    if (std::fscanf(file, "%d", &type) != 1) {
        setToolReadError("a tool record is missing (the file ends early)");
        return nullptr;
    }
    static const float black[3] = {0, 0, 0};
    CDrawTool* tool = createToolByType(type, 0, 0, black, 1.0f, false, false);
    if (!tool) {
        char reason[80];
        std::snprintf(reason, sizeof reason, "a tool record of unknown type %d", type);
        setToolReadError(reason);
        return nullptr;
    }
    if (!tool->readTool(file, version)) {
        delete tool;
        return nullptr;
    }
    return tool;
}

bool writeToolFile(const char* path, CDrawTool* tool, int version) {
    if (!path || !tool) return false;
    const std::string temp = std::string(path) + ".part";
    FILE* file = std::fopen(temp.c_str(), "w");
    if (!file) {
        std::printf("unable to open file: %s\n", path);
        return false;
    }
    bool ok;
    {
        CScopedCLocale c;
        clearToolWriteError();
        ok = std::fprintf(file, "%d\n", version) > 0;
        tool->writeTool(file);
        ok = ok && !std::ferror(file) && toolWriteError()[0] == '\0';
    }
    ok = (std::fclose(file) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path) != 0) {
        std::remove(temp.c_str());
        std::printf("unable to write file: %s\n", path);
        return false;
    }
    return true;
}

CDrawTool* readToolFile(const char* path) {
    if (!path) return nullptr;
    FILE* file = std::fopen(path, "r");
    if (!file) return nullptr;
    CScopedCLocale c;
    clearToolReadError();
    int version = 0;
    CDrawTool* tool = nullptr;
    if (std::fscanf(file, "%d", &version) == 1)
        tool = readToolRecord(file, version);
    else
        setToolReadError("a tool file without its version line");
    std::fclose(file);
    if (!tool) std::printf("%s: %s\n", path, toolReadError());
    return tool;
}

CDrawTool* readDataToolFile(const char* name) {
    char folder[201];
    std::snprintf(folder, sizeof folder, "%s", getDataFolder());
    const std::string path = std::string(folder) + (name ? name : "");
    return readToolFile(path.c_str());
}
