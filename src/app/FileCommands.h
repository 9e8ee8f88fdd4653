// The shell's file commands on the design screen's document (its tile, the
// paint layer, the undo order and the colour variants): save as, open
// (tessellation files, or earlier programs' tiles imported with their art)
// and the full-screen switch that every file dialog leaves first.
#pragma once

#include <string>

class CHeeschBase;
class CToolStack;
class CUndoStack;
class CGameTessAttributeTable;
struct TessellationDocument;

// Asks for a file (default title, offering the name of the design's file
// when it has one) and writes the document there; the extension becomes
// txt.  1 when written, 0 when cancelled or not written.  On success the
// unsaved-changes mark is cleared, the file becomes the design's file and
// the window title names it.
int saveFileAs(CHeeschBase* tile, CToolStack& tools, const CUndoStack& undoOrder,
               const CGameTessAttributeTable* table);
// Save: writes the document to the design's file without asking; a design
// of no file yet asks for one as saveFileAs does.  1 when written.
int saveFile(CHeeschBase* tile, CToolStack& tools, const CUndoStack& undoOrder,
             const CGameTessAttributeTable* table);
// The file the free design screen's design was last opened from or saved
// to ("" for a new design, a slide or a sample).
const std::string& designFilePath();
// The design has no file of the user's (a new tile, a slide): Save asks for
// a name.  The window title names no file.
void forgetDesignFile();
// The window title names the design's file (or none), as when the free
// design screen is shown again.
void showDesignFileInTitle();

// Asks whether unsaved changes may be lost (when there are any), then for a
// file, reads or imports it and on success makes it the document: tile,
// paint tools, undo order and colour variants.  The chosen path goes to
// `pathOut` when given.  False, with the document unchanged, on No, cancel
// or a file that cannot be read.
bool chooseAndOpenTileFile(CHeeschBase*& tile, CToolStack& tools, CUndoStack& undoOrder,
                           CGameTessAttributeTable* table, std::string* pathOut);

// Reads `path` into `doc` as Open does on every screen: a tessellation file
// (".txt" in any letter case) is read, anything else imported as an earlier
// program's tile.  False when it cannot be read (the user was told why).
bool readDocumentFile(const std::string& path, TessellationDocument& doc, bool wantTable);
// The file Save writes without asking once `path` was opened: the path
// itself for a tessellation file, none ("") for an earlier program's tile,
// whose file a design is never written over.
std::string designFileOpenedFrom(const std::string& path);

// Opens `path` as the document (readDocumentFile).  Does not ask.  False,
// with the document unchanged, when it cannot be read.
bool openDocumentFile(const std::string& path, CHeeschBase*& tile, CToolStack& tools,
                      CUndoStack& undoOrder, CGameTessAttributeTable* table);

// An earlier program's tile as a fresh document: the tile, its art picture
// as the only paint tool (256 x 256 pixels covering the tile's art frame, no
// undo step), an empty undo order and the current colour settings.  False
// when the file is not such a tile (the user was told).
bool importVellicorTile(const char* path, TessellationDocument& doc);

// Flips the full-screen switch: on entry the window's size and place are
// kept, on exit they come back.
void toggleFullScreen();
// Leaves full screen when it is on.
void leaveFullScreen();
