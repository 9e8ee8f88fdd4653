/*
 * Keeps the program's path and its data folder in two fixed buffers, filled through a bounded copy
 * that never cuts a path short.
 */
#include "base/DataFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

char program_path[256] = "";
char data_folder[256] = "";

static bool copyBounded(char (&dst)[256], const std::string& src) {
    // At most 255 characters fit beside the ending zero; a refused copy leaves dst as it was.
    if (src.size() >= sizeof dst) return false;
    std::memcpy(dst, src.c_str(), src.size() + 1);
    return true;
}

void initDataFolder(const char* argv0) {
    std::string exe;
    char buf[4096];
    // readlink writes no ending zero, so one byte is kept free for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        buf[n] = 0;
        exe = buf;
    } else if (argv0) {
        exe = argv0;
    }
    if (!copyBounded(program_path, exe)) program_path[0] = 0;
    std::string folder;
    size_t slash = exe.rfind('/');
    // The slash is kept: /opt/app/run gives /opt/app/ and then /opt/app/data/.
    folder = (slash == std::string::npos) ? std::string("./") : exe.substr(0, slash + 1);
    folder += "data/";
    if (!copyBounded(data_folder, folder)) copyBounded(data_folder, "./data/");
}

const char* getDataFolder() { return data_folder; }

void setDataFolder(const char* folder) {
    std::string f(folder ? folder : "");
    if (!f.empty() && f.back() != '/') f += '/';
    if (!copyBounded(data_folder, f)) copyBounded(data_folder, "./data/");
}
