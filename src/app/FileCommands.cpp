/*
 * Saves, opens and imports the design document and switches full screen. Opening reads into a
 * separate document first and installs it only once the read succeeded, so a failure leaves the
 * current design alone. Saving and opening both update the remembered path, the window title and
 * the unsaved-changes mark, which have to agree with each other. The file choosers are reached
 * only after full screen has been left.
 */
#include "app/FileCommands.h"

#include <GL/freeglut.h>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "base/FullScreenFlag.h"
#include "app/TessellationFile.h"
#include "draw/CTransformColorMaps.h"
#include "tile/VellicTileImport.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "app/PaintController.h"
#include "tools/bitmapTool.h"

namespace {

// The window as it was before full screen.
int kept_width = 0, kept_height = 0, kept_x = 0, kept_y = 0;

const int kArtSide = 256;

// Empty means that the design has no file, which sends Save to the file chooser.
std::string design_file_path;

// Makes the file the design's, names it in the title and marks the
// document as saved.
void documentIsFile(const std::string& path) {
    design_file_path = path;
    setWindowTitleFromFile(path.c_str());
    clearDocumentModified();
}

}  // namespace

const std::string& designFilePath() { return design_file_path; }

void forgetDesignFile() {
    design_file_path.clear();
    setWindowTitleFromFile("");
}

void showDesignFileInTitle() { setWindowTitleFromFile(design_file_path.c_str()); }

int saveFileAs(CHeeschBase* tile, CToolStack& tools, const CUndoStack& undoOrder,
               const CGameTessAttributeTable* table) {
    leaveFullScreen();
    std::string path;
    // Cancelling returns before anything is written or renamed, though full screen has already
    // been left.
    if (!chooseTxtSaveFile(path, nullptr, platform::FileKind::Design,
                           offeredDesignName(design_file_path).c_str()))
        return 0;
    if (!writeTessellationFile(tile, tools, undoOrder, path.c_str(), table)) return 0;
    // Reached only after a successful write, so a failed one keeps the old name and the unsaved
    // mark.
    documentIsFile(path);
    return 1;
}

int saveFile(CHeeschBase* tile, CToolStack& tools, const CUndoStack& undoOrder,
             const CGameTessAttributeTable* table) {
    if (design_file_path.empty()) return saveFileAs(tile, tools, undoOrder, table);
    leaveFullScreen();
    // A copy: a failed write leaves the name as it was.
    const std::string path = design_file_path;
    if (!writeTessellationFile(tile, tools, undoOrder, path.c_str(), table)) return 0;
    documentIsFile(path);
    return 1;
}

// Builds the document piece by piece from the imported parts, where a design file would supply
// them all. On failure it returns before touching the document.
bool importVellicorTile(const char* path, TessellationDocument& doc) {
    VellicImport imported = importVellicorTile(path);
    if (!imported.ok()) return false;
    doc.version = kTessellationFileVersion;
    doc.tile = std::move(imported.tile);
    doc.tile->m_growthShown = -1.0f;
    doc.colours->copySettingsFrom(colorVariants);
    // The tile has been moved into the document by now, so its colour count is read from there and
    // no longer from the import result.
    doc.colours->setNumPixelMaps(doc.tile->m_numberColors);
    doc.undoOrder.clearUndoStack();
    static const float white[3] = {1, 1, 1};
    const TilePoint at = imported.picturePosition;
    bitmapTool* art = new bitmapTool(at.h, at.v, white, kArtSide, kArtSide, imported.picture.get());
    // The earlier programs drew their 256-pixel art at twice its size.
    art->setZoom(2.0f);
    doc.tools->pushTool(art);
    return true;
}

// The file name alone picks the reader; the contents are not examined here.
bool readDocumentFile(const std::string& path, TessellationDocument& doc, bool wantTable) {
    if (isTessellationFileName(path))
        return readTessellationDocument(path.c_str(), doc, wantTable, colorVariants);
    return importVellicorTile(path.c_str(), doc);
}

// For example, "a.txt" gives "a.txt" back, while a name with another extension gives an empty
// string.
std::string designFileOpenedFrom(const std::string& path) {
    return isTessellationFileName(path) ? path : std::string();
}

bool openDocumentFile(const std::string& path, CHeeschBase*& tile, CToolStack& tools,
                      CUndoStack& undoOrder, CGameTessAttributeTable* table) {
    // Filled before anything of the current design is touched, so the early return below leaves it
    // whole.
    TessellationDocument doc;
    if (!readDocumentFile(path, doc, table != nullptr)) return false;
    const std::string designFile = designFileOpenedFrom(path);
    const bool native = !designFile.empty();
    // Nothing may still run on the design that is replaced.
    stopDesignAnimations();
    delete kept_selection;
    // Nulled at once, so that nothing called from here on finds the deleted selection.
    kept_selection = nullptr;
    if (native) processCommand(451);
    // From here on the caller's tile pointer, tools and undo order are those of the opened
    // document.
    installTessellationDocument(doc, tile, tools, undoOrder, colorVariants, table);
    shown_copy_index = 0;
    // The paint tools have been replaced, so the captured art still shows the previous design.
    art_texture_stale = true;
    if (native) {
        documentIsFile(designFile);
    } else {
        // An earlier program's tile file is no design file: Save asks for
        // one rather than write a design over it.
        forgetDesignFile();
        // Forgetting the file does not reset the unsaved mark, so it is cleared separately; the
        // other branch does this inside documentIsFile.
        clearDocumentModified();
    }
    postRedisplay();
    return true;
}

bool chooseAndOpenTileFile(CHeeschBase*& tile, CToolStack& tools, CUndoStack& undoOrder,
                           CGameTessAttributeTable* table, std::string* pathOut) {
    // The question comes before the chooser and is skipped when nothing would be lost.
    if (documentHasUnsavedChanges() &&
        !confirmDiscard("Open File",
                        "The design has changes that are not saved.\n"
                        "Open another design anyway and lose them?"))
        return false;
    leaveFullScreen();
    std::string path, name;
    if (!chooseFileToOpen(path, name, platform::FileKind::Design, kDefaultOpenName)) return false;
    // Set before the file is opened, so the caller gets the chosen path even when reading it
    // fails.
    if (pathOut) *pathOut = path;
    return openDocumentFile(path, tile, tools, undoOrder, table);
}

// ---- full screen ------------------------------------------------------------------

void toggleFullScreen() {
    full_screen_on = !full_screen_on;
    // Without a window only the flag flips; there is no geometry to keep or restore.
    if (!isWindowOpen()) return;
    if (full_screen_on) {
        // Measured before the switch: afterwards these calls would report the full-screen
        // geometry, and leaving would restore that.
        kept_height = glutGet(GLUT_WINDOW_HEIGHT);
        kept_width = glutGet(GLUT_WINDOW_WIDTH);
        kept_x = glutGet(GLUT_WINDOW_X);
        kept_y = glutGet(GLUT_WINDOW_Y);
        glutFullScreen();
    } else {
        glutReshapeWindow(kept_width, kept_height);
        glutPositionWindow(kept_x, kept_y);
    }
}

void leaveFullScreen() {
    // The check keeps this from entering full screen when it is off, so file commands can call it
    // freely.
    if (full_screen_on) toggleFullScreen();
}
