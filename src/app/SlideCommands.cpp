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
#include "tools/CToolStack.h"

void stepSlide(bool next) {
    processCommand(510, nullptr);
    processCommand(451, nullptr);
    CSlideList& list = slideList();
    if (screen_mode == kScreenManagerMode) {
        const std::string path = next ? list.nextSlide() : list.previousSlide();
        if (!path.empty()) screenHost().openTileFile(path.c_str());
        postRedisplay();
        return;
    }
    if (documentHasUnsavedChanges() &&
        !confirmDiscard("Next Slide",
                        "The design has changes that are not saved.\n"
                        "Show the next slide anyway and lose them?")) {
        list.stopAutoAdvance();
        return;
    }
    const std::string path = next ? list.nextSlide() : list.previousSlide();
    if (path.empty()) {
        showMessage("Slide Show", "There is no slide to show: choose a slide folder first.");
    } else if (openDocumentFile(path, current_tile, main_tool_stack, undo_order, nullptr)) {
        art_texture_stale = true;
        clearDocumentModified();
        setWindowTitleFromFile(path.c_str());
    }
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

void cmdToggleSlideShow(int, const void*) {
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

void cmdSlidesOnAnimationScreen(int, const void*) {
    screenHost().enterSlideShowScreen();
    stepSlide(true);
}

void loadMainMenuSlides() {
    const std::string folder = std::string(getDataFolder()) + "mainMenuSlides";
    std::printf("%s \n", folder.c_str());
    slideList().loadSlideFolder(folder);
}
