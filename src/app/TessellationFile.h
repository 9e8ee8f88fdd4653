// The tessellation file: the system's document.  One text file holds, in
// this order,
//   1. the tile record with its edit history (tile/heesch_record.h),
//   2. the colour-variant block (read from version 5 on),
//   3. the paint tools (the tool stack's section),
//   4. the undo order (read from version 8 on; rebuilt for older files as
//      every tile step, then every paint step),
//   4b. in files of version 27 only, which an earlier version of the
//      program wrote: the drawing's changes that the undo order's change
//      steps undo (moves, resizes, recolours, restackings, removals, with
//      the tools on their far side),
//   5. the attribute-table line, "1 //has attribute table" followed by a
//      game table or "0 //no attribute table" (read above version 23).
// The version on the tile record's second line gates every section.
//
// Reading never changes the open design on a failure: every section is read
// into fresh objects, and they replace the design's only once the whole file
// has been read.  Writing goes to a temporary file in the same folder that
// replaces the old file only when it is complete.
//
// The names of its files and the dialogs that ask for them are declared in
// base/FileNames.h and export/FileChoosers.h, which come with this header.
#pragma once

#include <memory>
#include <string>

#include "app/CUndoStack.h"
#include "base/FileNames.h"
#include "tile/heesch_record.h"
#include "export/FileChoosers.h"

class CHeeschBase;
class CToolStack;
class CGameTessAttributeTable;
class CTransformColorMaps;

// The version this program writes, in its own layout, which every reader
// of version 26 reads as written.
const int kTessellationFileVersion = 26;
// Files an earlier version of the program wrote for a design with changes
// of its drawing to undo: read (their changes too), never written.
const int kToolChangesFileVersion = 27;

// A document read from a file, not yet part of the design.
struct TessellationDocument {
    TessellationDocument();
    ~TessellationDocument();

    int version = 0;
    std::unique_ptr<CHeeschBase> tile;
    std::unique_ptr<CToolStack> tools;
    CUndoStack undoOrder;
    std::unique_ptr<CTransformColorMaps> colours;
    // The table when the file held one (and one was asked for).
    std::unique_ptr<CGameTessAttributeTable> table;
};

// Reads the whole file into `doc`.  On a failure the user has been told why
// (a message box) and false is answered; `error` gets the same reason.
// The colour settings start from `coloursNow` (a file older than the fixed
// colours leaves those as they are).  With wantTable false a table in the
// file is read and checked but not kept.
bool readTessellationDocument(const char* path, TessellationDocument& doc, bool wantTable,
                              const CTransformColorMaps& coloursNow, std::string* error = nullptr);

// Puts a document that was read into the given objects: the tile pointer
// gets the new tile (the old one is deleted), the tool stack and undo order
// are replaced, the colour settings are taken and the colour tables freed;
// the table is replaced when both sides have one.  The tile shows every
// copy.
void installTessellationDocument(TessellationDocument& doc, CHeeschBase*& tile,
                                 CToolStack& tools, CUndoStack& undoOrder,
                                 CTransformColorMaps& colours, CGameTessAttributeTable* table);

// readTessellationDocument and, when it succeeds, installTessellationDocument
// into the given objects and the global colour variants.
bool readTessellationFile(const char* path, CHeeschBase*& tile, CToolStack& tools,
                          CUndoStack& undoOrder, CGameTessAttributeTable* table);

// Writes the document (version 26; its history begins above the latest
// step such a file cannot give back, see HistoryInFile): 1 when written, 0
// when not (the old file is then whole, and a message box and a line on
// standard output say why).  A null table writes the "no attribute table" line.
int writeTessellationFile(CHeeschBase* tile, CToolStack& tools, const CUndoStack& undoOrder,
                          const char* path, const CGameTessAttributeTable* table);
// The same into an open file (no message); false when a section could not
// be written.
bool writeTessellationStream(FILE* file, CHeeschBase& tile, CToolStack& tools,
                             const CUndoStack& undoOrder, const CTransformColorMaps& colours,
                             const CGameTessAttributeTable* table);
