// Tilvano: an interactive tessellation designer.
#include <cstdio>

#include "app/DataFolder.h"

int main(int argc, char** argv) {
    (void)argc;
    initDataFolder(argv[0]);
    std::printf("Tilvano: the design window is not built yet.\n");
    return 0;
}
