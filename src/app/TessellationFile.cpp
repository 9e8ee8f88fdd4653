#include "app/TessellationFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/CScopedCLocale.h"
#include "base/FileHelpers.h"
#include "base/UserTexts.h"
#include "draw/CTransformColorMaps.h"
#include "platform/PlatformDialogs.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ToolFactory.h"

namespace {

const char* const kDamagedCaption = "File Error";
// The undo order is in files from this version on.
const int kFirstUndoOrderVersion = 8;
// The colour block is in files above this version.
const int kLastVersionWithoutColours = 4;

// The rest of the line, which must end with a line end: the last line of a
// document shows that the file was not cut short.
bool finishLastLine(FILE* file) {
    int c;
    do {
        c = std::fgetc(file);
    } while (c != '\n' && c != EOF);
    return c == '\n';
}

// Says why the file cannot be opened; answers false.
bool refuse(const std::string& why, std::string* error) {
    if (error) *error = why;
    const std::string text = "This Tilvano file is damaged and cannot be opened (" + why + ").";
    showMessage(kDamagedCaption, text.c_str());
    return false;
}

bool readSections(FILE* file, TessellationDocument& doc, bool wantTable,
                  const CTransformColorMaps& coloursNow, std::string* error) {
    // 1. The tile record (it reports its own failures to the user).
    int version = 0;
    TileReadReport report;
    doc.tile.reset(readTileFile(file, version, &report));
    if (!doc.tile) {
        if (report.status == kTileReadUnknownType)
            return refuse("tile type " + std::to_string(report.typeCode) + " is unknown", error);
        if (error) *error = "the tile record cannot be read";
        return false;
    }
    doc.version = version;

    // 2. The colour variants start from the tile's colour count.
    doc.colours->copySettingsFrom(coloursNow);
    doc.colours->setNumPixelMaps(doc.tile->m_numberColors);
    if (version > kLastVersionWithoutColours && !doc.colours->readColourMaps(file, version))
        return refuse(doc.colours->lastReadError(), error);

    // 3. The paint tools.
    if (!doc.tools->readToolStack(file, version))
        return refuse(doc.tools->lastReadError(), error);

    // 4. The undo order, and the drawing's changes its change steps undo.
    doc.undoOrder.clearUndoStack();
    if (version < kFirstUndoOrderVersion) {
        doc.undoOrder.appendUndoKinds(CUndoStack::kTileStep, doc.tile->getEditUndoCount());
        doc.undoOrder.appendUndoKinds(CUndoStack::kPaintStep, doc.tools->getToolCount());
    } else if (!doc.undoOrder.readUndoOrder(file, version)) {
        return refuse("the undo order is damaged", error);
    } else {
        if (version >= kToolChangesFileVersion) {
            if (!doc.tools->readToolChanges(file, version)) return refuse(doc.tools->lastReadError(), error);
        } else {
            // A tool passed over (an interior trace, a fill path) takes its
            // paint step along, so that every paint step still has its
            // tool.  (Files of version 27, which keep the drawing's
            // changes, left such steps out themselves.)
            const std::vector<int>& skipped = doc.tools->skippedRecords();
            doc.undoOrder.dropStepsOfSkippedTools(doc.tools->getToolCount() + (int)skipped.size(),
                                                  skipped);
        }
        // Checked like every other section: an order that steps into
        // histories that are not there would undo nothing, or leave steps
        // that no Undo reaches.
        std::string why;
        if (!doc.undoOrder.fitsHistories(doc.tile->getEditUndoCount(), doc.tile->getEditRedoCount(),
                                         *doc.tools, why))
            return refuse(why, error);
    }

    // 5. The attribute table.
    if (version > kLastDenseAttributeVersion) {
        CScopedCLocale cLocale;
        int has = 0;
        if (std::fscanf(file, "%d", &has) != 1)
            return refuse("the attribute table line is missing", error);
        if (has != 0) {
            skipLine(file);
            // Read even when nobody keeps it: a damaged table is a damaged file.
            std::unique_ptr<CGameTessAttributeTable> table(new CGameTessAttributeTable);
            if (!table->readAttributeTable(file, version))
                return refuse(table->lastReadError(), error);
            if (wantTable) doc.table = std::move(table);
        }
        if (!finishLastLine(file)) return refuse("the file ends early", error);
    }
    doc.tile->m_growthShown = -1.0f;
    return true;
}

}  // namespace

TessellationDocument::TessellationDocument()
    : tools(new CToolStack), colours(new CTransformColorMaps) {}

TessellationDocument::~TessellationDocument() = default;

bool readTessellationDocument(const char* path, TessellationDocument& doc, bool wantTable,
                              const CTransformColorMaps& coloursNow, std::string* error) {
    FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file) {
        if (error) *error = "unable to open file";
        showMessage("Not Found", unableToOpenFileText(path ? path : "").c_str());
        return false;
    }
    const bool ok = readSections(file, doc, wantTable, coloursNow, error);
    std::fclose(file);
    return ok;
}

void installTessellationDocument(TessellationDocument& doc, CHeeschBase*& tile,
                                 CToolStack& tools, CUndoStack& undoOrder,
                                 CTransformColorMaps& colours, CGameTessAttributeTable* table) {
    if (!doc.tile) return;
    if (tile != doc.tile.get()) delete tile;
    tile = doc.tile.release();
    // The tools with the changes the order's steps undo.
    tools.moveContentsFrom(*doc.tools);
    undoOrder = doc.undoOrder;
    colours.freeColorTables();
    colours.copySettingsFrom(*doc.colours);
    if (table && doc.table) std::memcpy(table->attribute, doc.table->attribute, sizeof table->attribute);
}

bool readTessellationFile(const char* path, CHeeschBase*& tile, CToolStack& tools,
                          CUndoStack& undoOrder, CGameTessAttributeTable* table) {
    TessellationDocument doc;
    if (!readTessellationDocument(path, doc, table != nullptr, colorVariants)) return false;
    installTessellationDocument(doc, tile, tools, undoOrder, colorVariants, table);
    return true;
}

bool writeTessellationStream(FILE* file, CHeeschBase& tile, CToolStack& tools,
                             const CUndoStack& undoOrder, const CTransformColorMaps& colours,
                             const CGameTessAttributeTable* table) {
    CScopedCLocale cLocale;
    // The order as the file can give its steps back, beside the tasks and
    // tools written, which the reader checks it against.
    const HistoryInFile history =
        undoOrder.historyForFile(std::max(0, std::min(tile.getEditUndoCount(), kEditStackSize)), tools);
    tile.writeTile(file, kTessellationFileVersion, history.tileTasksLeftOut);
    bool ok = colours.writeColourMaps(file, kTessellationFileVersion);
    ok = tools.writeToolStack(file) && ok;
    history.order.writeUndoOrder(file, kTessellationFileVersion);
    if (table) {
        std::fprintf(file, "1 //has attribute table\n");
        table->writeAttributeTable(file);
    } else {
        std::fprintf(file, "0 //no attribute table\n");
    }
    return ok && !std::ferror(file);
}

int writeTessellationFile(CHeeschBase* tile, CToolStack& tools, const CUndoStack& undoOrder,
                          const char* path, const CGameTessAttributeTable* table) {
    std::string why = "there is no tile";
    if (tile && path) {
        why = writeFileReplacing(path, [&](FILE* file) {
            return writeTessellationStream(file, *tile, tools, undoOrder, colorVariants, table);
        });
        if (why.empty()) return 1;
    }
    std::printf("unable to open file: %s\n", path ? path : "");
    const std::string text = "The design could not be saved to\n" + std::string(path ? path : "") +
                             "\n(" + why + ").\nA file that was there is unchanged.";
    showMessage("Save Error", text.c_str());
    return 0;
}
