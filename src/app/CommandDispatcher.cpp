#include "app/CommandDispatcher.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/AppMain.h"
#include "app/CDemoScript.h"
#include "app/CInfoPages.h"
#include "app/CSlideList.h"
#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "app/DesignScreenState.h"
#include "app/ExplainCommands.h"
#include "app/FileCommands.h"
#include "app/GrowthOrderNumbering.h"
#include "app/LaserAnimationCommands.h"
#include "app/LaserRectangleFile.h"
#include "app/ScreenHost.h"
#include "app/SlideCommands.h"
#include "app/TileAnimationCommands.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "draw/CHeeschOverlay.h"
#include "draw/CTransformColorMaps.h"
#include "draw/EnclosingCircle.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/PlatformDialogs.h"
#include "platform/HeapTrim.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "export/DrawingExports.h"
#include "export/LaserCutBoxSheet.h"
#include "geometry/CSnapLattice.h"
#include "tools/CToolStack.h"
#include "app/PaintController.h"
#include "ui/CToolsPane.h"

namespace {

void installNewTile(CHeeschBase* tile);

// A tile that becomes current starts its colour variants afresh.
void newTileColourVariants(CHeeschBase* tile) {
    colorVariants.freeColorTables();
    colorVariants.setNumPixelMaps(tile->m_numberColors);
}

// ---- helpers -----------------------------------------------------------------

float readFloatArg(const void* arg, float fallback) {
    if (!arg) return fallback;
    float v;
    std::memcpy(&v, arg, sizeof v);
    return v;
}

float clampFloat(float v, float lo, float hi) {
    if (v > hi) return hi;
    if (v < lo) return lo;
    return v;
}

void markArtStale() { art_texture_stale = true; }

void toggleAndRedraw(bool& flag) {
    flag = !flag;
    postRedisplay();
}

// ---- display switches --------------------------------------------------------

void cmdColorVariants(int id, const void*) {
    if (id == 200) {
        color_variants_enabled = false;
    } else {
        color_variants_hsv = (id == 201);
        color_variants_enabled = true;
        markArtStale();
    }
    postRedisplay();
}

// Colour cycling turns the hues of the variants a little every tick; the
// hues it started from come back when it stops.  It runs only on HSV
// variants.
void cmdHueCycling(int, const void*) {
    if (color_variants_hsv) {
        hue_cycling_on = !hue_cycling_on;
        if (hue_cycling_on)
            colorVariants.saveHueShifts();
        else
            colorVariants.restoreHueShifts();
    } else {
        // Stopped by the switch to RGB steps: the hues still come back.
        if (hue_cycling_on) colorVariants.restoreHueShifts();
        hue_cycling_on = false;
    }
    markArtStale();
    postRedisplay();
}

// A hue slider moved: the colour variants, which a save writes, changed.
void cmdColorSlot(int, const void*) {
    markDocumentModified();
    if (color_variants_hsv && color_variants_enabled && show_tessellation) {
        markArtStale();
        postRedisplay();
    }
}

void cmdDisplayToggle(int id, const void*) {
    switch (id) {
        case 401: toggleAndRedraw(show_rendered_tile); break;
        case 402: toggleAndRedraw(show_triangles); break;
        case 403: toggleAndRedraw(show_associated_tiles); break;
        case 404: toggleAndRedraw(label_points); break;
        case 405: toggleAndRedraw(generic_test_flag); break;
        case 406: toggleAndRedraw(show_morph_algorithm); break;
        default: break;
    }
}

void cmdDragAnyVertex(int, const void*) {
    if (!current_tile) return;
    current_tile->setDragAnyVertex(!current_tile->getDragAnyVertex());
    postRedisplay();
}

// A pick of the width or colour the border has already changes nothing.
void cmdBorderThickness(int, const void*) {
    if (!current_tile) return;
    if (current_tile->getBorderThickness() != line_width) markDocumentModified();
    current_tile->setBorderThickness(line_width);
    postRedisplay();
}

void cmdBorderColor(int, const void*) {
    if (!current_tile) return;
    float was[3];
    current_tile->getBorderColor(was);
    if (!std::equal(paint_color, paint_color + 3, was)) markDocumentModified();
    current_tile->setBorderColor(paint_color);
    postRedisplay();
}

void cmdTextureMirror(int, const void*) {
    if (!current_tile || current_tile->getNumberMirrors() == 0) return;
    current_tile->setUseMirrorForTexture(!current_tile->getUseMirrorForTexture());
    freeArtTextures();
    markArtStale();
    markDocumentModified();
    postRedisplay();
}

void cmdIsometryRibbons(int, const void*) { show_isometry_ribbons = !show_isometry_ribbons; }

void cmdNumberColors(int id, const void*) {
    if (!current_tile) return;
    // The textures were made for the old colour count; once dropped they
    // must be captured again, whatever the tile answers.
    freeArtTextures();
    markArtStale();
    if (current_tile->setNumberColors(id - 420)) {
        postRedisplay();
        markDocumentModified();
    }
}

void cmdIsomagicSwitches(int id, const void*) {
    switch (id) {
        case 432: show_isomagic_chopsticks = !show_isomagic_chopsticks; break;
        case 433: show_isomagic_chopsticks = true; break;
        case 434: show_isomagic_chopsticks = false; break;
        case 435: show_isomagic_rulers = !show_isomagic_rulers; break;
        case 436: show_isomagic_rulers = true; break;
        case 437: show_isomagic_rulers = false; break;
        default: break;
    }
}

void cmdSetSwitch(int id, const void*) {
    switch (id) {
        case 438: show_edit_markers = true; break;
        case 439: show_edit_markers = false; break;
        case 440: two_color_pencil_trace = true; break;
        case 441: two_color_pencil_trace = false; break;
        case 442: colored_edges_tessellation = true; break;
        case 443: colored_edges_tessellation = false; break;
        case 447: hide_paint_tools = true; break;
        case 448: hide_paint_tools = false; break;
        default: break;
    }
}

// The smallest circle around the key tile, drawn over it.  No menu entry:
// a developer's overlay.
void cmdEnclosingCircle(int, const void*) { toggleAndRedraw(m_bShowEnclosingCircle); }

void cmdWholeTilesOnly(int id, const void*) {
    if (id == 449)
        whole_tiles_only = !whole_tiles_only;
    else if (id == 456 && whole_tiles_only)
        whole_tiles_only = false;
    else if (id == 457 && !whole_tiles_only)
        whole_tiles_only = true;
    postRedisplay();
}

void cmdOffscreenZoom(int, const void*) { toggleAndRedraw(use_offscreen_zoom); }

// ---- whole-tile operations ---------------------------------------------------------

// The paint tools follow the tile's scale and mirror by the matrix the tile
// reports.
void cmdRotateTile(int, const void*) {
    if (!current_tile) return;
    Matrix3x3 m;
    current_tile->rotateTile(90, m, true, true);  // the paint tools stay where they are
    postRedisplay();
}

void cmdScaleTile(int, const void*) {
    if (!current_tile) return;
    Matrix3x3 m;
    if (!current_tile->scaleTile(0.6f, m, true)) return;
    // The scale is no step of the history: the history is scaled with it.
    current_tile->transformEditHistory(m);
    main_tool_stack.transformTools(m);
    markArtStale();
    markDocumentModified();
    postRedisplay();
}

void cmdFlipTile(int id, const void*) {
    if (!current_tile) return;
    Matrix3x3 m;
    current_tile->flipTile(id == 260, m, true);
    main_tool_stack.transformTools(m);
    markArtStale();
    postRedisplay();
}

void cmdCentreTile(int, const void*) {
    if (!current_tile) return;
    const float unit[4] = {0, 0, 1, 1};
    TilePoint shift;
    current_tile->centerTileInRect(unit, shift, true);
    postRedisplay();
}

// ---- view and speed ----------------------------------------------------------

void cmdZoom(int, const void* arg) {
    view_zoom = clampFloat(readFloatArg(arg, view_zoom), kMinViewZoom, kMaxViewZoom);
    reshapeCallback(window_width, window_height);
    postRedisplay();
}

// The design screen keeps no laser layout: the box sheet is a wall's,
// placed over the second laser rectangle once one was read.
void cmdLaserBox(int, const void*) {
    leaveFullScreen();  // its file dialog shows over a window, not full screen
    float rect[4];
    const bool placed = secondLaserRectangle(rect);
    exportLaserBoxSvg(current_tile, &main_tool_stack, placed ? rect : nullptr, 0);
}

void cmdLaserRectangles(int id, const void*) {
    if (id == 470)
        writeLaserFile();
    else
        readLaserFile();
}

void cmdResetZoom(int, const void*) {
    if (view_zoom != 1.0f) {
        const float one = 1.0f;
        processCommand(450, &one);
    }
}

void cmdSpeed(int, const void* arg) {
    waitTimeMultiplier =
        clampFloat(readFloatArg(arg, waitTimeMultiplier), kMinWaitTimeMultiplier, kMaxWaitTimeMultiplier);
}

void cmdPolyGrid(int id, const void*) {
    if (id == 509) {
        show_poly_grid = !show_poly_grid;
        if (current_tile) current_tile->startFade(show_poly_grid);
    } else if (id == 521 && !show_poly_grid) {
        show_poly_grid = true;
    } else if (id == 522 && show_poly_grid) {
        show_poly_grid = false;
    }
    postRedisplay();
}

void cmdStopAnimations(int, const void*) { stopDesignAnimations(); }

void cmdLaserAnimation(int, const void*) { toggleLaserAnimation(); }
void cmdLaserAnimationPause(int, const void*) { toggleLaserAnimationPause(); }

// "Build Tile": the labels of the edges come in beside them, or stop.
void cmdExplainLabels(int, const void*) {
    if (!current_tile) return;
    if (current_tile->m_bExplainLabels)
        current_tile->stopExplainLabels();
    else
        current_tile->startExplainLabels(true);
    postRedisplay();
}
void cmdToggleMorph(int, const void*) { toggleMorph(); }

// ---- paint tools --------------------------------------------------------------

void toggleToolAnimations() {
    tool_animations_on = !tool_animations_on;
    if (tool_animations_on) {
        if (!startToolAnimations()) tool_animations_on = false;
    } else {
        stopToolAnimations();
    }
}

void toggleToolReplay() {
    if (main_tool_stack.isReplaying()) {
        main_tool_stack.stopToolReplay();
        markArtStale();
        postRedisplay();
    } else {
        main_tool_stack.startToolReplay(false, false);
    }
}

void toggleHistoryReplay(bool immediate) {
    if (undo_order.isEmpty() || !current_tile) return;
    if (undo_order.isReplaying()) {
        undo_order.stopHistoryReplay(current_tile, &main_tool_stack);
        markArtStale();
        postRedisplay();
    } else {
        undo_order.startHistoryReplay(current_tile, &main_tool_stack, immediate);
        if (immediate) markArtStale();
    }
}

void cmdToolAnimations(int, const void*) { toggleToolAnimations(); }
void cmdToolReplay(int, const void*) { toggleToolReplay(); }
void cmdHistoryReplay(int id, const void*) { toggleHistoryReplay(id == 513); }
void cmdPlayToolsOnce(int id, const void*) { main_tool_stack.startToolReplay(id == 517, true); }

void cmdPaste(int, const void*) {
    if (screen_mode == kDesignScreenMode && pasteBitmapTool()) markArtStale();
    postRedisplay();
}

void cmdRemovePaintTool(int, const void*) {
    if (screen_mode == kDesignScreenMode && removeSelectedPaintTool()) {
        markArtStale();
        postRedisplay();
    }
}

void cmdEdgeColor(int id, const void*) {
    if (!current_tile) return;
    current_tile->setEdgeColor(id - 550, paint_color);
    markDocumentModified();
    postRedisplay();
}

void cmdPaintColor(int, const void* arg) {
    if (!arg) return;
    std::memcpy(paint_color, arg, sizeof paint_color);
    postRedisplay();
}

void cmdSelectedToolStyle(int id, const void*) {
    if (id == 430)
        applyColorToSelectedTool();
    else
        applyLineWidthToSelectedTool();
}

void cmdScriptNumber(int id, const void*) { demo_script_number = id - 600; }

void cmdExplorer(int, const void*) { screenHost().enterExplorer(); }

// 792 ("Credits..." on the main menu) is 650, the overlay's switch.
void cmdInfoPages(int, const void*) { toggleInfoPages(); }

void cmdDemoScript(int id, const void*) {
    if (id == 520)
        startDemoScript();
    else if (demo_script)
        stopDemoScript();
}

// ---- history -------------------------------------------------------------------

void cmdEditReplay(int id, const void*) {
    if (!current_tile) return;
    switch (id) {
        case 507: toggleEditReplay(); break;
        case 519: current_tile->startQuickEditReplay(true); return;  // no redraw
        case 523: current_tile->startEditReplay(true); return;       // no redraw
        default: break;
    }
    postRedisplay();
}

void cmdUndoRedo(int id, const void*) {
    if (id == 700)
        undoStep();
    else
        redoStep();
}

// The drawing's latest step (a drawn tool, or a move, resize, recolour,
// restacking or removal) although a tile step came after it.
void cmdUndoRedoPaint(int id, const void*) {
    if (id == 709) {
        if (undo_order.bringUndoHistoryToTop(CUndoStack::kPaintStep)) processCommand(700);
    } else if (undo_order.bringRedoHistoryToFront(CUndoStack::kPaintStep)) {
        processCommand(701);
    }
}

void cmdUndoRedoTile(int id, const void*) {
    if (id == 711) {
        if (undo_order.bringUndoHistoryToTop(CUndoStack::kTileStep)) undoStep();
    } else {
        if (undo_order.bringRedoHistoryToFront(CUndoStack::kTileStep)) redoStep();
    }
    postRedisplay();
}

// ---- tessellation ------------------------------------------------------------

void cmdNumberCopies(int, const void*) { toggleCopyNumbering(); }

void cmdTessellation(int id, const void*) {
    if (id == 702 || (id == 706 && !show_tessellation) || (id == 707 && show_tessellation))
        toggleTessellation();
}

// ---- program -----------------------------------------------------------------

void cmdExit(int, const void*) {
    if (confirmQuit()) requestProgramExit(0);
}

// ---- files ---------------------------------------------------------------------

void cmdFullScreen(int, const void*) {
    toggleFullScreen();
    postRedisplay();
}

// The design screen's document, also from the explorer: the full-window
// screens save and open their own design before the table is reached.
void cmdSaveFile(int id, const void*) {
    if (screen_mode == kScreenManagerMode || !current_tile) return;
    // Save writes the design's own file, as on every screen; Save As asks.
    if (id == 750)
        saveFile(current_tile, main_tool_stack, undo_order, nullptr);
    else
        saveFileAs(current_tile, main_tool_stack, undo_order, nullptr);
    postRedisplay();
}

// Opened from another view (the explorer), the design is shown on the
// design screen; opened there, it keeps the view the user set up.
void cmdOpenFile(int, const void*) {
    if (screen_mode == kScreenManagerMode) return;
    if (chooseAndOpenTileFile(current_tile, main_tool_stack, undo_order, nullptr, nullptr) &&
        screen_mode != kDesignScreenMode)
        processCommand(784);
    postRedisplay();
}

void cmdGrabScreen(int, const void*) {
    grab_screen_pending = true;
    postRedisplay();
}

void cmdArtStale(int, const void*) {
    markArtStale();
    postRedisplay();
}

void cmdDesignScreen(int, const void*) { enterDesignScreen(); }

// The menu entry's promise: the tile and its art on an SVG page, as the
// full-window screens write it.
void cmdExportTileSvg(int, const void*) {
    if (!current_tile) return;
    leaveFullScreen();  // its file dialog shows over a window, not full screen
    exportTileSvgPage(current_tile, &main_tool_stack);
    postRedisplay();
}

void cmdTestFlag(int id, const void*) {
    bool& f = test_flags[id - 800];
    toggleAndRedraw(f);
}

void cmdSnapLattice(int id, const void*) {
    static const double squareSpacing[] = {0.2, 0.0625, 0.03125, 0.015625};
    static const double triangularSpacing[] = {0.125, 0.0625, 0.03125, 0.015625};
    if (id >= 903 && id <= 906)
        g_snapLattice.initSquare(squareSpacing[id - 903]);
    else if (id >= 907 && id <= 910)
        g_snapLattice.initTriangular(triangularSpacing[id - 907]);
    postRedisplay();
}

// A new tile replaces the design and its history: with unsaved changes the
// user is asked first, and No leaves everything as it was.
void cmdTileType(int id, const void*) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(id));
    if (!tile) return;  // not a type the program can make: nothing to ask
    if (documentHasUnsavedChanges()) {
        char name[kHeeschTypeNameSize];
        getHeeschTypeName(id, name);
        char text[160];
        std::snprintf(text, sizeof text,
                      "The design has changes that are not saved.\n"
                      "Start a new %s tile anyway and lose them?",
                      name);
        if (!confirmDiscard("New Tile", text)) return;
    }
    installNewTile(tile.release());
}

// The table, in dispatch order: each row's handler takes the ids of its range.
// Switches to a full-window screen (defined below the table).
void cmdFullWindowScreen(int id, const void*);
void cmdTileEditTestEntry(int id, const void*);

const CommandEntry kCommands[] = {
    {200, 202, cmdColorVariants, "HSV Color Model / RGB Color Space"},
    {250, 250, cmdRotateTile, ""},
    {251, 251, cmdScaleTile, ""},
    {260, 261, cmdFlipTile, ""},
    {301, 305, cmdColorSlot, "Color 1..Color 5"},
    {401, 406, cmdDisplayToggle, "Show Rendered Tile..Show Morph Algorithm"},
    {407, 407, cmdDragAnyVertex, "Drag Any Vertex"},
    {410, 410, cmdBorderThickness, ""},
    {411, 411, cmdBorderColor, ""},
    {412, 412, cmdCentreTile, ""},
    {413, 413, cmdHeeschOverlay, "Show Heesch Overlay"},
    {415, 415, cmdTextureMirror, "Toggle Texture Mirror"},
    {416, 416, cmdChooseSlideFolder, "Choose Slide Folder"},
    {417, 417, cmdIsometryRibbons, "Toggle Isometry Ribbons"},
    {418, 418, cmdToggleSlideShow, "Toggle Slide Show"},
    {419, 419, cmdCircularWipe, ""},   // circular wipe into the tessellation
    {421, 426, cmdNumberColors, "Use 1 Color..Use 6 Colors"},
    {428, 428, cmdNumberCopies, "Number Copies / End Numbering"},
    {430, 430, cmdSelectedToolStyle, ""},   // colour of the selected paint tool
    {432, 437, cmdIsomagicSwitches, "Show Isomagic Chopsticks / Rulers"},
    {438, 443, cmdSetSwitch, ""},
    {444, 444, cmdEnclosingCircle, ""},
    {447, 448, cmdSetSwitch, ""},
    {449, 449, cmdWholeTilesOnly, "Toggle Whole Tiles Only"},
    {450, 450, cmdZoom, ""},
    {451, 451, cmdResetZoom, ""},
    {453, 453, cmdLaserAnimation, ""},   // laser-cut animation
    {454, 454, cmdLaserBox, "Write Laser Cutter File..."},
    {456, 457, cmdWholeTilesOnly, ""},
    {458, 458, cmdOffscreenZoom, "Toogle Use Offscreen Zoom"},
    {459, 459, cmdLaserAnimationPause, "Pause Laser"},
    {470, 470, cmdLaserRectangles, "Save Laser Cutter Rectangles..."},
    {471, 471, cmdLaserRectangles, "Open Laser Cutter Rectangles..."},
    {480, 480, cmdSelectedToolStyle, ""},   // line width of the selected paint tool
    {501, 501, cmdExplainLabels, "Build Tile"},
    {503, 503, cmdToggleMorph, "Morph Tile"},
    {504, 504, cmdToolAnimations, "Tools"},
    {505, 505, cmdToolReplay, "Animate"},
    {506, 506, cmdHueCycling, ""},
    {507, 507, cmdEditReplay, "Animate"},
    {508, 508, cmdSpeed, ""},
    {509, 509, cmdPolyGrid, "Show Poly Grid"},
    {510, 510, cmdStopAnimations, "Kill All Anims."},
    {511, 511, cmdFullScreen, "Full Screen"},
    {512, 513, cmdHistoryReplay, "Animate"},
    {514, 516, cmdPencilTrace, "Pencil Trace"},
    {517, 518, cmdPlayToolsOnce, ""},
    {519, 519, cmdEditReplay, ""},
    {520, 520, cmdDemoScript, ""},   // start the demonstration script
    {521, 522, cmdPolyGrid, ""},
    {523, 523, cmdEditReplay, ""},
    {525, 525, cmdDemoScript, ""},   // stop the demonstration script
    {550, 555, cmdEdgeColor, "Set Edge Color 1..Set Edge Color 5"},
    {561, 561, cmdPaintColor, ""},
    {601, 609, cmdScriptNumber, ""},
    {650, 650, cmdInfoPages, ""},   // information pages
    {700, 701, cmdUndoRedo, "Undo / Redo"},
    {702, 702, cmdTessellation, "Tessellate / Single Tile"},
    {703, 705, cmdTessellationGrowth, "Build Pattern / Random Walk"},
    {706, 707, cmdTessellation, ""},
    {709, 710, cmdUndoRedoPaint, "Undo Paint / Redo Paint"},
    {711, 712, cmdUndoRedoTile, "Undo Tile / Redo Tile"},
    {713, 714, cmdTessellationGrowth, ""},   // random growth order on / off
    {750, 750, cmdSaveFile, "Save File"},
    {751, 751, cmdOpenFile, "Open File..."},
    {752, 752, cmdSaveFile, "Save File As..."},
    {753, 753, cmdExit, "Exit"},
    {765, 766, cmdStepSlide, "Next / Prev."},
    {767, 769, cmdSlideOrder, "Random Order / Alphabetical Order / Random"},
    {771, 771, cmdExplorer, "Show Zuzeve Zuzeviro"},
    {780, 780, cmdGrabScreen, ""},
    {781, 781, cmdPaste, "Paste"},
    {782, 782, cmdArtStale, ""},
    {783, 783, cmdFullWindowScreen, "Main Screen / Main Menu"},
    {784, 784, cmdDesignScreen, "Show Edit Tile Pane"},
    {785, 785, cmdSlidesOnAnimationScreen, ""},
    {786, 786, cmdRemovePaintTool, ""},
    {787, 788, cmdFullWindowScreen, ""},   // base tile choice, isometry game
    {792, 792, cmdInfoPages, ""},   // information pages
    {799, 799, cmdTileEditTestEntry, ""},  // test aid: the tile edit screen
    {800, 800, cmdTestFlag, "Flag 0"},
    {801, 801, cmdExportTileSvg, "Export Tile as SVG..."},   // not "Flag 1": the menu's export
    {802, 804, cmdTestFlag, "Flag 2..Flag 4"},
    {903, 910, cmdSnapLattice, ""},
    {kFirstTileTypeCode, kLastTileTypeCode, cmdTileType, ""},
};

const int kCommandCount = (int)(sizeof kCommands / sizeof kCommands[0]);

// The main menu (783), the base shape screen (787) and the game (788) are
// full-window screens: they switch the shell to them.  No control leads
// from there back to the design screen's design (the explorer's "Edit This
// Tile" brings a tile of its own), so leaving with unsaved changes asks
// first; No stays, Yes lets the changes go (nothing asks about them again).
void cmdFullWindowScreen(int id, const void*) {
    if (screen_mode != kScreenManagerMode && documentHasUnsavedChanges()) {
        if (!confirmDiscard("Leave Design",
                            "The design has changes that are not saved.\n"
                            "Leave it anyway and lose them?"))
            return;
        clearDocumentModified();
    }
    screenHost().enterFullWindowScreen(id);
}

// A test aid for the start-up commands: the tile edit screen with a copy of
// the free design screen's tile as a fresh design, where the guided flow
// would arrive with the tile chosen on its choice screens.
void cmdTileEditTestEntry(int, const void*) {
    if (!current_tile) return;
    CHeeschBase* tile = current_tile->cloneTile();
    if (!tile) return;
    screenHost().enterTileEditScreen(tile);
}

}  // namespace

// ---- the dispatcher ------------------------------------------------------------

const CommandEntry* findCommand(int id) {
    for (const CommandEntry& e : kCommands)
        if (id >= e.first && id <= e.last) return &e;
    return nullptr;
}

const CommandEntry* commandTable(int* count) {
    if (count) *count = kCommandCount;
    return kCommands;
}

void processCommand(int id, const void* arg) {
    // The full-window screens get every command first while they own the window.
    if (screen_mode == kScreenManagerMode && screenHost().takeCommand(id, arg)) {
        postRedisplay();
        return;
    }
    const CommandEntry* entry = findCommand(id);
    if (entry && entry->handler) entry->handler(id, arg);
}

int isCommandAvailable(int id) {
    if (id == 751 || id == 753) return 1;
    if (screen_mode == kScreenManagerMode) return screenHost().isCommandEnabled(id);
    return -1;
}

bool confirmQuit() {
    // Either design may hold the changes: the design screen's or the
    // full-window screens'.
    if (!documentHasUnsavedChanges() && !screenHost().hasUnsavedChanges()) return true;
    return confirmDiscard("Exit",
                          "The design has changes that are not saved.\nExit anyway and lose them?");
}

bool confirmDiscard(const char* caption, const char* text) {
    return platform::messageBox(caption, text, platform::Buttons::YesNo) == platform::Answer::Yes;
}

// ---- tiles ---------------------------------------------------------------------

bool setTileType(int code) {
    CHeeschBase* tile = createHeeschTile(code);
    if (!tile) return false;
    installNewTile(tile);
    return true;
}

namespace {

// Makes `tile`, fresh from the type factory, the design screen's tile.
void installNewTile(CHeeschBase* tile) {
    if (current_tile) stopDesignAnimations();
    closeHeeschOverlay();  // it shows the tile deleted here
    delete current_tile;
    current_tile = tile;
    newTileColourVariants(tile);
    clearPaintTools();
    undo_order.clearUndoStack();
    const float view[4] = {view_left, view_top, view_right, view_bottom};
    TilePoint shift;
    tile->centerTileInRect(view, shift, false);
    shown_copy_index = 0;
    markArtStale();
    // A fresh default tile holds nothing to lose, and is in no file yet.
    clearDocumentModified();
    forgetDesignFile();
    postRedisplay();
}

}  // namespace

bool setCurrentTile(CHeeschBase* tile) {
    if (!tile) return false;
    if (tile != current_tile && documentHasUnsavedChanges() &&
        !confirmDiscard("New Tile",
                        "The design has changes that are not saved.\n"
                        "Replace it anyway and lose them?")) {
        delete tile;
        return false;
    }
    if (tile != current_tile) {
        stopDesignAnimations();
        closeHeeschOverlay();  // it shows the tile deleted here
        delete current_tile;
    }
    current_tile = tile;
    newTileColourVariants(tile);
    clearPaintTools();
    undo_order.clearUndoStack();
    // Another design: Save asks for its own file.
    forgetDesignFile();
    const int n = tile->getEditUndoCount();
    if (n > 0) {
        undo_order.appendUndoKinds(CUndoStack::kTileStep, n);
        // The tile arrives with edits that are in no file yet.
        markDocumentModified();
    } else {
        clearDocumentModified();
    }
    markArtStale();
    postRedisplay();
    return true;
}

// ---- handlers called from elsewhere ----------------------------------------------

void toggleTessellation() {
    show_tessellation = !show_tessellation;
    if (show_tessellation) markArtStale();
    // Switched off, the tessellation stops its growth and stays off, and
    // there are no copies left to number.
    else {
        if (current_tile && current_tile->m_bGrowing) current_tile->stopTessellationGrowth();
        endCopyNumbering();
    }
    postRedisplay();
}

void enterDesignScreen() {
    leaveFullScreen();
    // A running slide show stops, its script with it: the design screen
    // starts still.
    if (slideList().isAutoAdvancing()) toggleSlideShow();
    screen_mode = kDesignScreenMode;
    colored_edges_tessellation = false;
    hide_paint_tools = false;
    view_zoom = 1.0f;
    waitTimeMultiplier = 1.0f;
    two_color_pencil_trace = false;
    show_tessellation = false;
    reshapeCallback(window_width, window_height);
    if (tools_pane) tools_pane->selectToolMode(kPaintEditToolMode);
    endCopyNumbering();  // also before the panes exist
    // The title names the file Save writes here.
    showDesignFileInTitle();
    platform::releaseFreeHeapMemory();
    postRedisplay();
}

void stopDesignAnimations() {
    stopLaserAnimation();
    if (current_tile && current_tile->m_bMorphing) toggleMorph();
    if (current_tile && current_tile->isEditReplayRunning()) toggleEditReplay();
    if (tool_animations_on) toggleToolAnimations();
    if (main_tool_stack.isReplaying()) toggleToolReplay();
    if (current_tile && current_tile->m_bGrowing) toggleTessellationGrowth(false);
    if (current_tile && current_tile->m_bExplainLabels) toggleExplainLabels();
    if (hue_cycling_on) cmdHueCycling(506, nullptr);
    if (current_tile && current_tile->m_bCollectLabels) current_tile->stopCollectLabels();
    if (undo_order.isReplaying()) toggleHistoryReplay(false);
    if (current_tile && current_tile->m_bPencilTrace) processCommand(514);
    postRedisplay();
}

void toggleEditReplay() {
    if (!current_tile) return;
    if (current_tile->isEditReplayRunning())
        current_tile->stopEditReplay();
    else {
        if (current_tile->m_bMorphing) toggleMorph();
        current_tile->startEditReplay(false);
    }
}

void toggleMorph() {
    if (!current_tile) return;
    if (!current_tile->m_bMorphing) {
        if (current_tile->isEditReplayRunning()) toggleEditReplay();
        current_tile->startMorph(false, false, false);
    } else {
        current_tile->restoreMorphSource();
    }
    postRedisplay();
}

void undoStep() {
    if (undo_order.isEmpty()) return;
    const int kind = undo_order.popUndoKind();
    // The design now differs from what was last saved.
    markDocumentModified();
    if (kind == CUndoStack::kTileStep && current_tile) {
        current_tile->undoEditTask(false);
        postRedisplay();
    } else if ((kind == CUndoStack::kPaintStep && undoPaintTool()) ||
               (kind == CUndoStack::kToolChangeStep && undoToolChange())) {
        postRedisplay();
        markArtStale();
    }
}

void redoStep() {
    if (!undo_order.canRedo()) return;
    const int kind = undo_order.takeRedoKind();
    markDocumentModified();
    if (kind == CUndoStack::kTileStep && current_tile) {
        current_tile->redoEditTask(false);
        postRedisplay();
    } else if ((kind == CUndoStack::kPaintStep && redoPaintTool()) ||
               (kind == CUndoStack::kToolChangeStep && redoToolChange())) {
        postRedisplay();
        markArtStale();
    }
}
