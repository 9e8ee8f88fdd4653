/*
 * Returns free heap memory to the system and reads the process's resident anonymous memory from
 * /proc.
 */
#include "platform/HeapTrim.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

void releaseFreeHeapMemory() { malloc_trim(0); }

long residentAnonymousKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "RssAnon:", 8) == 0) {
            // Skips the 8-character label; strtol passes the blanks and stops before the unit.
            kb = std::strtol(line + 8, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

}  // namespace platform
