/*
 * Looks a caption up by number in a fixed table and hands out either the static string itself or a
 * copy cut to the caller's buffer.
 */
#include "ui/UIStrings.h"

#include "base/UserTexts.h"
#include "ui/CMyButton.h"

const char* uiString(int id) {
    static const char* const kStrings[] = {
        nullptr,
        kProductWebSite,
        "Step 1: Choose a base shape for your tile.",
        "Step 2: Choose the geometry of your tile.",
        "Step 3: Shape your tile using the tools to drag an edge or vertex.",
        "Step 4: Add interior detail using the art tools.",
        "Step 5: Set the options for laser cutting",
        "Next",
        "Previous",
        "Undo",
        "Redo",
        "Step 5:  Animate Your Tessellation",
        "Anim. Screen",
        "Tessellating",
        "Tessellating",
        "Big Bang",
        "Big Bang",
        "Pencil Fun",
        "Pencil Fun",
        "Build Tile",
        "Build Tile",
        " ",
        "Isometry Scr.",
        "Laser Cutter.",
        "The Dadodaze Zaro Deva",
        "Morph",
        "Morph",
        "Morph Editor",
    };
    const int count = (int)(sizeof(kStrings) / sizeof(kStrings[0]));
    // Slot 0 is null, so ids start at 1. The table has 28 entries: 27 is the last id that finds a
    // text, 28 gets the error string.
    if (id < 1 || id >= count) return "Error String Not Found!!!";
    return kStrings[id];
}

void getUIString(int id, char* dst, int len) {
    if (!dst) return;
    copyWidgetText(dst, len, uiString(id));
}
