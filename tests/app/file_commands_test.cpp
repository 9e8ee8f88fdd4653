// The shell's file commands on the design screen: save (750 and the
// popup's 752), open (751) with its question before anything is lost,
// import of earlier programs' tiles, full screen, and the unsaved-changes
// rule for the tile handed over by other screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/AppMain.h"
#include "app/CommandDispatcher.h"
#include "app/FileCommands.h"
#include "base/FullScreenFlag.h"
#include "app/ShellTestFixture.h"
#include "support/TestSupport.h"
#include "app/TessellationFile.h"
#include "draw/CTransformColorMaps.h"
#include "tile/HeeschFactory.h"
#include "tile/VellicTileImport.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"

using platform::Answer;
using platform::DialogScript;

namespace {

using testing_support::readWholeFile;

}  // namespace

// Drives the shell's file commands through processCommand with dialog answers queued beforehand,
// then checks the files on disk, the dialog log, the window title and the unsaved mark. The design
// lives in globals (current_tile, main_tool_stack, undo_order, colorVariants), so each test starts
// from a fresh tile of type 4010 and an own temporary folder, and the globals are put back
// afterwards. editDesign makes unsaved work, saveAs runs a save and returns the bytes written, and
// designState serialises the design in memory, so that "saved", "reloaded" and "unchanged" can be
// tested by comparing strings. Answers must be pushed before the command that shows the dialog.
class FileCommands : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // colorVariants is a global that some tests change, so its settings are copied here and
        // put back in TearDown.
        m_saved.copySettingsFrom(colorVariants);
        m_folder = testing_support::freshTempFolder("filecmd");
        ASSERT_TRUE(setTileType(4010));
        current_tile->updateTile();
    }
    // Undoes what a test left in the globals, even if an ASSERT ended it halfway; the base class
    // is torn down last, as it was set up first.
    void TearDown() override {
        main_tool_stack.clearTools();
        full_screen_on = false;
        colorVariants.copySettingsFrom(m_saved);
        const std::string cmd = "rm -rf '" + m_folder + "'";
        (void)std::system(cmd.c_str());
        ShellTest::TearDown();
    }
    std::string file(const std::string& name) const { return m_folder + "/" + name; }

    // A design with unsaved work: a tile step and a paint step.
    void editDesign() {
        // The flip records its own step in undo_order, whereas pushing a tool does not, so the
        // paint step is pushed by hand below. The order matters: the paint step ends on top, and
        // the first undo takes the tool away before it touches the tile.
        Matrix3x3 m;
        current_tile->flipTile(true, m, false);
        const float blue[3] = {0, 0, 1};
        main_tool_stack.pushTool(createToolByType(kGroupToolType, 0.1f, 0.1f, blue, 1, false, false));
        undo_order.pushUndoKind(CUndoStack::kPaintStep);
    }
    // Writes the design to memory in the file format, so a test can compare it byte for byte with
    // a saved file or with an earlier state.
    std::string designState() {
        char* buffer = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&buffer, &size);
        writeTessellationStream(f, *current_tile, main_tool_stack, undo_order, colorVariants, nullptr);
        // Closing the stream flushes it and settles buffer and size; they may be read only after
        // this. The buffer then belongs to the caller, hence the free below.
        std::fclose(f);
        std::string out(buffer, size);
        std::free(buffer);
        return out;
    }
    // Queues the chosen path, runs the save command and returns the file's bytes. It suits 750
    // only while the design has no file yet, because after that 750 writes without showing a
    // dialog. A name without the design extension is read back with ".txt" added: "design" is read
    // from design.txt.
    std::string saveAs(int id, const std::string& name) {
        DialogScript::push(Answer::Ok, file(name));
        processCommand(id);
        return readWholeFile(file(name + (isTessellationFileName(name) ? "" : ".txt")));
    }

    CTransformColorMaps m_saved;
    std::string m_folder;
};

TEST_F(FileCommands, SaveWritesTheDocumentClearsTheMarkAndNamesTheFile) {
    editDesign();
    ASSERT_TRUE(documentHasUnsavedChanges());
    const std::string saved = saveAs(750, "design");  // the extension is added
    // rfind with position 0 matches at the very start or not at all, so this checks how the file
    // begins.
    EXPECT_EQ(saved.rfind("development tessellation file\n26 //version #\n", 0), 0u);
    EXPECT_EQ(saved, designState());
    EXPECT_FALSE(documentHasUnsavedChanges());
    EXPECT_STREQ(windowTitle(), "Tilvano: design.txt");
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].kind, "save");

    // The popup's Save File As... writes the same bytes, offering the
    // design's own name.
    EXPECT_EQ(saveAs(752, "again.txt"), saved);
    EXPECT_STREQ(windowTitle(), "Tilvano: again.txt");
    ASSERT_EQ(DialogScript::log().size(), 2u);
    EXPECT_EQ(DialogScript::log()[1].defaultName, "design.txt");

    // Save writes the file of the last Save As again, without asking; the
    // file saved before keeps its bytes.
    editDesign();
    ASSERT_TRUE(documentHasUnsavedChanges());
    DialogScript::clear();
    processCommand(750);
    // The streamed text is evaluated only when the check fails, that is when the log has an entry,
    // so indexing [0] does not touch an empty log.
    EXPECT_TRUE(DialogScript::log().empty()) << DialogScript::log()[0].kind;
    EXPECT_FALSE(documentHasUnsavedChanges());
    EXPECT_EQ(readWholeFile(file("again.txt")), designState());
    // The second edit makes the new bytes differ from the first save; without it, a Save that
    // wrote nothing would pass unnoticed.
    EXPECT_NE(readWholeFile(file("again.txt")), saved);
    EXPECT_EQ(readWholeFile(file("design.txt")), saved);
    EXPECT_STREQ(windowTitle(), "Tilvano: again.txt");

    // Save As cancelled: nothing written, the mark stays.
    markDocumentModified();
    DialogScript::push(Answer::Cancel);
    processCommand(752);
    EXPECT_TRUE(documentHasUnsavedChanges());
    // The log was cleared before the silent Save, so the one entry is the cancelled Save As
    // dialog.
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].defaultName, "again.txt");

    // A write that fails keeps the mark, the design's file and the title,
    // and says so.
    DialogScript::clear();
    // The folder does not exist inside the fresh temporary one, so the file cannot be created.
    DialogScript::push(Answer::Ok, file("missing/folder/x.txt"));
    processCommand(752);
    EXPECT_TRUE(documentHasUnsavedChanges());
    // Two entries: the save dialog, then the message about the failure.
    ASSERT_EQ(DialogScript::log().size(), 2u);
    EXPECT_EQ(DialogScript::log()[1].kind, "message");
    EXPECT_STREQ(windowTitle(), "Tilvano: again.txt");
    EXPECT_EQ(designFilePath(), file("again.txt"));
    // A new tile is in no file: Save asks, offering the default name.
    ASSERT_TRUE(setTileType(4040));
    EXPECT_STREQ(windowTitle(), "Tilvano");
    DialogScript::clear();
    DialogScript::push(Answer::Cancel);
    processCommand(750);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].defaultName, "testTess.txt");
}

TEST_F(FileCommands, OpenAsksFirstAndNoChangesNothing) {
    editDesign();
    saveAs(750, "design.txt");
    // Kept as a pointer, because a refused open must leave the very same tile object in place and
    // not an equal copy.
    CHeeschBase* const savedTile = current_tile;
    Matrix3x3 m;
    current_tile->flipTile(false, m, false);  // unsaved again
    const std::string edited = designState();

    // The second pass queues no No, yet the outcome must be the same: one question, no chooser and
    // an untouched design.
    for (bool answered : {true, false}) {
        DialogScript::clear();
        if (answered) DialogScript::push(Answer::No);
        DialogScript::push(Answer::Ok, file("design.txt"));  // never reached
        processCommand(751);
        ASSERT_GE(DialogScript::log().size(), 1u);
        EXPECT_EQ(DialogScript::log()[0].caption, "Open File");
        EXPECT_EQ(DialogScript::log().size(), 1u) << "the chooser comes only after a Yes";
        EXPECT_EQ(current_tile, savedTile);
        EXPECT_EQ(designState(), edited);
        EXPECT_TRUE(documentHasUnsavedChanges());
    }

    // Yes, then the file: the saved design comes back, nothing to save.
    DialogScript::clear();
    DialogScript::push(Answer::Yes);
    DialogScript::push(Answer::Ok, file("design.txt"));
    // Zoomed to 2 first, so that finding 1 after the open proves a reset and not just the starting
    // value.
    const float zoom = 2.0f;
    processCommand(450, &zoom);
    processCommand(751);
    // Reading the file and writing the design again gives the same bytes, so nothing that is saved
    // gets lost on the way in.
    EXPECT_EQ(designState(), readWholeFile(file("design.txt")));
    EXPECT_FALSE(documentHasUnsavedChanges());
    EXPECT_EQ(view_zoom, 1.0f) << "a native file resets the zoom";
    EXPECT_STREQ(windowTitle(), "Tilvano: design.txt");
    // Nothing unsaved: the next open does not ask.
    DialogScript::clear();
    DialogScript::push(Answer::Ok, file("design.txt"));
    processCommand(751);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].kind, "open");
}

TEST_F(FileCommands, ADamagedFileLeavesTheDesignAndItsMarkAsTheyWere) {
    editDesign();
    saveAs(750, "design.txt");
    std::string text = readWholeFile(file("design.txt"));
    // Two thirds of the text keep the opening lines, so the file still looks like a design and
    // reading fails only further on, when part of it has been read.
    text.resize(text.size() * 2 / 3);
    testing_support::writeWholeFile(file("cut.TXT"), text);
    markDocumentModified();
    const std::string before = designState();
    CHeeschBase* const tile = current_tile;
    DialogScript::clear();
    DialogScript::push(Answer::Yes);
    DialogScript::push(Answer::Ok, file("cut.TXT"));
    processCommand(751);
    EXPECT_EQ(current_tile, tile);
    EXPECT_EQ(designState(), before);
    EXPECT_TRUE(documentHasUnsavedChanges());
    // Three entries: the question about unsaved work, the file chooser and the error message.
    ASSERT_EQ(DialogScript::log().size(), 3u);
    EXPECT_EQ(DialogScript::log()[2].caption, "File Error") << "a capital .TXT is read as a native file";
    EXPECT_STREQ(windowTitle(), "Tilvano: design.txt");
}

TEST_F(FileCommands, SaveOffersTestTessOpenOffersTileAndAMissingFileIsNamed) {
    struct Case {
        int command;
        const char* kind;
        const char* offered;
    };
    for (const Case& c : {Case{750, "save", "testTess.txt"}, Case{751, "open", "Tile"}}) {
        DialogScript::clear();
        DialogScript::push(Answer::Cancel);
        processCommand(c.command);
        // For 751 a single entry also shows that a design without changes is not asked about.
        ASSERT_EQ(DialogScript::log().size(), 1u) << c.command;
        EXPECT_EQ(DialogScript::log()[0].kind, c.kind);
        EXPECT_EQ(DialogScript::log()[0].text, "Tilvano designs (*.txt)");
        EXPECT_EQ(DialogScript::log()[0].defaultName, c.offered);
    }

    // A file gone between the dialog and the read: the message names it and
    // the design stays.
    CHeeschBase* const tile = current_tile;
    const std::string gone = file("gone.txt");
    DialogScript::clear();
    DialogScript::push(Answer::Ok, gone);
    processCommand(751);
    EXPECT_EQ(current_tile, tile);
    // Two entries: the chooser, then the message; with nothing unsaved no question comes first.
    ASSERT_EQ(DialogScript::log().size(), 2u);
    EXPECT_EQ(DialogScript::log()[1].caption, "Not Found");
    EXPECT_EQ(DialogScript::log()[1].text, "Unable to open file \"" + gone + "\".");
}

TEST_F(FileCommands, AnEarlierProgramsTileStartsAFreshDocumentWithItsArt) {
    std::unique_ptr<CHeeschBase> old(createHeeschTile(4010));
    old->updateTile();
    ASSERT_TRUE(exportVellicorTile(file("old.tile").c_str(), *old, nullptr));
    editDesign();
    // The edits stay but their mark is cleared, so the open asks nothing while there are still
    // tools and undo steps for it to remove.
    clearDocumentModified();
    DialogScript::push(Answer::Ok, file("old.tile"));
    processCommand(751);
    ASSERT_EQ(main_tool_stack.getToolCount(), 1) << "the old tools are gone, the art is the only tool";
    // The cast gives null for any other kind of tool, and the ASSERT below stops the test before
    // the pointer is used.
    bitmapTool* art = dynamic_cast<bitmapTool*>(main_tool_stack.getTool(0));
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->getPixelWidth(), 256);
    EXPECT_EQ(art->getPixelHeight(), 256);
    // Undo is kept in two places, the shared order of steps and the tile's own edits; both must
    // start empty, or an undo could reach back into the replaced design.
    EXPECT_TRUE(undo_order.isEmpty());
    EXPECT_EQ(current_tile->getEditUndoCount(), 0);
    EXPECT_FALSE(documentHasUnsavedChanges());
    // The tile's file is no design file: Save asks rather than write over it.
    const std::string oldBytes = testing_support::readWholeFile(file("old.tile"));
    DialogScript::clear();
    DialogScript::push(Answer::Cancel);
    processCommand(750);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].kind, "save");
    EXPECT_EQ(DialogScript::log()[0].defaultName, "testTess.txt");
    EXPECT_EQ(testing_support::readWholeFile(file("old.tile")), oldBytes);
    EXPECT_STREQ(windowTitle(), "Tilvano");

    // A file that is neither: the design stays.
    testing_support::writeWholeFile(file("junk.bin"), "not a tile at all");
    const std::string before = designState();
    DialogScript::clear();
    DialogScript::push(Answer::Ok, file("junk.bin"));
    processCommand(751);
    EXPECT_EQ(designState(), before);
    ASSERT_EQ(DialogScript::log().size(), 2u);
    EXPECT_EQ(DialogScript::log()[1].caption, "File Format Error");
}

TEST_F(FileCommands, OpeningIntoTheDesignReplacesColoursAndHistoryAtOnce) {
    colorVariants.setNumPixelMaps(3);
    // Index 2 is the last of three maps, and it falls outside the count once that is set to 2
    // below. The value can be expected back only if the file restores both the count and the map.
    colorVariants.m_hueShift[2][1] = 0.9f;
    editDesign();
    saveAs(750, "three.txt");
    // Colours, history and tools are all moved away from what was saved, so the checks after the
    // open can pass only with what the file brought in.
    colorVariants.setNumPixelMaps(2);
    undo_order.clearUndoStack();
    main_tool_stack.clearTools();
    markDocumentModified();
    DialogScript::push(Answer::Yes);
    DialogScript::push(Answer::Ok, file("three.txt"));
    processCommand(751);
    EXPECT_EQ(colorVariants.m_numPixelMaps, 3);
    EXPECT_FLOAT_EQ(colorVariants.m_hueShift[2][1], 0.9f);
    // editDesign made two steps, the flip and the paint step, and both come back from the file.
    EXPECT_EQ(undo_order.getTop(), 2);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
    // Undo goes through the history that was read.
    processCommand(700);
    // The paint step was on top, so one undo takes the count of tools from 1 to 0.
    EXPECT_EQ(main_tool_stack.getToolCount(), 0);
}

TEST_F(FileCommands, AHandedOverTileAsksBeforeUnsavedWorkIsLost) {
    editDesign();
    CHeeschBase* const tile = current_tile;
    DialogScript::push(Answer::No);
    EXPECT_FALSE(setCurrentTile(createHeeschTile(4020)));
    // After the No the old tile is still the current object; after the Yes below it is replaced
    // and its tools go with it.
    EXPECT_EQ(current_tile, tile);
    EXPECT_TRUE(documentHasUnsavedChanges());
    DialogScript::push(Answer::Yes);
    EXPECT_TRUE(setCurrentTile(createHeeschTile(4020)));
    EXPECT_EQ(current_tile->getTileType(), 4020);
    EXPECT_EQ(main_tool_stack.getToolCount(), 0);
    // One question for each of the two calls.
    EXPECT_EQ(DialogScript::log().size(), 2u);
}

TEST_F(FileCommands, ChangesThatASaveWritesMarkTheDesignAndOthersDoNot) {
    struct Case {
        const char* name;
        int id;
        bool marks;
    };
    const Case cases[] = {
        {"a hue slider moved", 302, true},
        {"the tile scaled", 251, true},
        {"the tessellation shown", 702, false},
        {"a display switch", 402, false},
        {"the view zoomed", 451, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a mark can come only from that case's own command and not
        // from the row before.
        clearDocumentModified();
        processCommand(c.id);
        EXPECT_EQ(documentHasUnsavedChanges(), c.marks) << c.name;
    }
}

TEST_F(FileCommands, FullScreenFlipsAndEveryFileDialogLeavesItFirst) {
    processCommand(511);
    EXPECT_TRUE(full_screen_on);
    processCommand(511);
    EXPECT_FALSE(full_screen_on);
    processCommand(511);
    DialogScript::push(Answer::Cancel);
    processCommand(750);
    // Full screen is off although the dialog was cancelled. The next 511 relies on this: it flips
    // the state, so starting from on it would switch full screen off and the check after 751 would
    // prove nothing.
    EXPECT_FALSE(full_screen_on);
    processCommand(511);
    DialogScript::push(Answer::Cancel);
    processCommand(751);
    EXPECT_FALSE(full_screen_on);
}
