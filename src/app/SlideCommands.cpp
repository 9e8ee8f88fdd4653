#include "app/SlideCommands.h"
#include "app/CDemoScript.h"

#include <cstdio>
#include <string>

#include "app/AppMain.h"
#include "app/CSlideList.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "base/DataFolder.h"
#include "app/DesignScreenState.h"
#include "app/FileCommands.h"
#include "app/ScreenHost.h"
#include "platform/PlatformDialogs.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"

namespace {

// The design a slide would replace: the screens' while they own the window,
// else the design screen's.  With unsaved changes the user is asked; No
// changes nothing and stops the automatic advance, which would only ask
// again and again.
// The free design screen's design as the question names it: its file, or
// for a design in no file yet its tile type.
std::string designScreenDesignName() {
    const std::string& path = designFilePath();
    if (!path.empty()) return "The design \"" + path.substr(path.find_last_of('/') + 1) + "\"";
    if (!current_tile) return "The design";
    char type[kHeeschTypeNameSize] = {};
    getHeeschTypeName(current_tile->getTileType(), type);
    return std::string("The ") + type + " design (in no file yet)";
}

bool slideMayReplaceDesign(bool next) {
    const bool screens = screen_mode == kScreenManagerMode;
    const bool unsaved = screens ? screenHost().hasUnsavedChanges() : documentHasUnsavedChanges();
    if (!unsaved) return true;
    // The arrows step the slides on the free design screen too: the
    // question says which design a slide would replace.
    const std::string design = screens ? std::string("The design") : designScreenDesignName();
    const std::string text = design + " has changes that are not saved.\nShow the " +
                             (next ? "next" : "previous") + " slide in its place anyway and lose them?";
    const bool yes = confirmDiscard(next ? "Next Slide" : "Previous Slide", text.c_str());
    if (yes) return true;
    slideList().stopAutoAdvance();
    if (screens) screenHost().stopSlideShow();
    return false;
}

}  // namespace

void stepSlide(bool next) {
    if (!slideMayReplaceDesign(next)) return;
    processCommand(510, nullptr);
    processCommand(451, nullptr);
    CSlideList& list = slideList();
    const std::string path = next ? list.nextSlide() : list.previousSlide();
    if (screen_mode == kScreenManagerMode) {
        if (!path.empty()) screenHost().openTileFile(path.c_str());
        postRedisplay();
        return;
    }
    if (path.empty()) {
        showMessage("Slide Show", "There is no slide to show: choose a slide folder first.");
    } else if (openDocumentFile(path, current_tile, main_tool_stack, undo_order, nullptr)) {
        art_texture_stale = true;
        clearDocumentModified();
        // A slide is no file of the user's: the title names none, as Save
        // asks for a name.
        forgetDesignFile();
    }
    // A slide show plays the chosen demonstration script on every slide.
    if (list.isAutoAdvancing()) processCommand(520, nullptr);
    postRedisplay();
}

void cmdStepSlide(int id, const void*) { stepSlide(id == 765); }

void cmdSlideOrder(int id, const void*) {
    CSlideList& list = slideList();
    if (id == 767) list.setShuffle(true);
    if (id == 768) list.setShuffle(false);
    if (id == 769) list.setShuffle(!list.getShuffle());
}

void cmdChooseSlideFolder(int, const void*) {
    leaveFullScreen();
    slideList().chooseSlideFolder();
}

void toggleSlideShow() {
    CSlideList& list = slideList();
    if (list.isAutoAdvancing()) {
        list.stopAutoAdvance();
        if (demo_script) stopDemoScript();
        show_tessellation = true;
    } else {
        list.startAutoAdvance();
    }
    postRedisplay();
}

void cmdToggleSlideShow(int, const void*) { toggleSlideShow(); }

void cmdSlidesOnAnimationScreen(int, const void*) {
    screenHost().enterSlideShowScreen();
    stepSlide(true);
}

void loadMainMenuSlides() {
    const std::string folder = std::string(getDataFolder()) + "mainMenuSlides";
    slideList().loadSlideFolder(folder);
}
