#pragma once
// Saves the open design (tile, paint tools, undo order) and opens it again,
// as Save and Open do, for tests of what a reopened design keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/CUndoStack.h"
#include "app/DesignScreenState.h"
#include "app/PaintController.h"
#include "app/TessellationFile.h"
#include "support/DesignFileLayout.h"
#include "support/TestSupport.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"

// True when the design was written, in the layout of every design file
// (support/DesignFileLayout.h), and read back; the file is removed.
inline bool saveAndReopenDesign(const std::string& fileName) {
    const std::string path = testing_support::tempPath(fileName);
    if (writeTessellationFile(current_tile, main_tool_stack, undo_order, path.c_str(), nullptr) != 1)
        return false;
    const std::string fault = testing_support::designLayoutFault(testing_support::readWholeFile(path));
    if (!fault.empty()) {
        ADD_FAILURE() << fileName << ": " << fault;
        std::remove(path.c_str());
        return false;
    }
    clearPaintTools();
    undo_order.clearUndoStack();
    const bool read = readTessellationFile(path.c_str(), current_tile, main_tool_stack, undo_order, nullptr);
    std::remove(path.c_str());
    if (read) current_tile->updateTile();
    return read;
}
