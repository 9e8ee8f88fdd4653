// The fuzz entry of the isometry game's level files: a tessellation file
// read with its game table, as the game opens a level.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/Assertion.h"
#include "app/CUndoStack.h"
#include "app/TessellationFile.h"
#include "draw/CTransformColorMaps.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/RoundTrip.h"
#include "platform/DialogScript.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"

namespace fuzz_entry {

#define FUZZ_RULE(expr) TV_ASSERT(expr, "fuzz entry")

void isometryLevel(const uint8_t* data, size_t size) {
    platform::DialogScript::clear();
    // The reader takes a path: the bytes go to a private file first.
    const std::string path = scratchPath("tilvano_fuzz_level_" + std::to_string(getpid()) + ".txt");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    const bool written = std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    if (!written) {
        std::remove(path.c_str());
        return;
    }
    CTransformColorMaps colours;
    colours.copySettingsFrom(colorVariants);
    TessellationDocument doc;
    std::string error;
    const bool read = readTessellationDocument(path.c_str(), doc, true, colours, &error);
    std::remove(path.c_str());
    if (!read) {
        FUZZ_RULE(!error.empty());
        return;
    }
    // What was read installs as a level: a tile, and a table whose every
    // mark lies in the table.
    CHeeschBase* tile = nullptr;
    CToolStack tools;
    CUndoStack order;
    CGameTessAttributeTable table;
    installTessellationDocument(doc, tile, tools, order, colours, &table);
    FUZZ_RULE(tile != nullptr);
    if (!tile) return;
    FUZZ_RULE(table.getAttribute(0, 0) >= -128 && table.getAttribute(kAttributeBlocks - 1, kAttributeCopies - 1) >= -128);
    float b[4];
    tile->getTessellationBounds(b);
    delete tile;
    // Shown and saved with its table, the level opens again to the same save.
    FUZZ_RULE(round_trip::document(data, size, true).same());
}

}  // namespace fuzz_entry
