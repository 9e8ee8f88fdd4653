#include "app/AppMain.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/CDemoScript.h"
#include "app/CInfoPages.h"
#include "app/CSlideList.h"
#include "app/CUndoStack.h"
#include "app/DialogInputFilter.h"
#include "app/GrowthOrderNumbering.h"
#include "base/Clock.h"
#include "base/Redisplay.h"
#include "app/CommandDispatcher.h"
#include "base/DataFolder.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "app/LaserAnimationCommands.h"
#include "app/LaserRectangleFile.h"
#include "app/ScreenHost.h"
#include "app/SettledSignal.h"
#include "app/SlideCommands.h"
#include "app/StartCommands.h"
#include "app/TessellationFile.h"
#include "app/TileAnimationCommands.h"
#include "app/TickPacer.h"
#include "base/ViewMapping.h"
#include "draw/CTransformColorMaps.h"
#include "tools/HandDrawings.h"
#include "platform/PlatformDialogs.h"
#include "base/CRectF.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "app/PaintController.h"
#include "ui/CFileMenu.h"

int screen_mode = kDesignScreenMode;
bool first_idle_pending = true;
bool animation_timer_armed = false;
bool info_pages_shown = false;

namespace {

const int kMaxScreenWidth = 1280;
const int kMaxScreenHeight = 800;
// The window leaves this much of the screen height free (task bars).
const int kScreenHeightReserve = 70;
const unsigned int kTickMilliseconds = 17;
// The tile the program starts with, and what stands in while the type
// factory cannot make it.
const int kStartupTileType = 4040;
const int kStartupFallbackTypes[] = {4010, 4020, 4030};
// GLUT delivers a letter typed with Ctrl as its control character.
const int kCtrlY = 25;
const int kCtrlZ = 26;
const int kEscape = 27;

bool idle_registered = false;
// The start commands (a test aid) run on the first tick after the first
// picture was shown.
bool first_display_shown = false;
bool start_commands_done = false;

// Everything the user keeps is written when it is saved, so leaving needs
// only the lines on standard output and error.  The libraries' exit
// handlers are not run: Mesa's software renderer joins its worker threads
// there, and one that misses its wake-up held the program (its window still
// up after the close button or "Exit") until some signal woke it, tens of
// seconds on a busy machine.
void exitNow(int code) {
    std::fflush(nullptr);
    _exit(code);
}
ProgramExitHandler program_exit_handler = exitNow;

// X11 side of the close button (defined at the end of this file).
bool installCloseRequestGuard();
void markDialogAnswer();
void dropInputQueuedBehindDialog();
bool close_request_pending = false;
// Takes the pending exposures of the current GLUT window out of the event
// queue; answers whether there were any (defined at the end of this file).
bool takeWindowExposures();
// Whether the window system can show a rectangle of the back buffer alone,
// and doing it (defined at the end of this file).
bool canShowFrameParts();
void showBackBufferPart(const int rect[4]);

// Window events handled (input, a resize, a menu, an exposure) and the
// input among them (keys, buttons, motion), counted for the settled signal.
unsigned long window_events = 0;
unsigned long window_events_seen = 0;
unsigned long input_events = 0;

// Input, a resize, a menu or an exposure: the ticks come at full pace, and
// the next frame is drawn whole (what changed is not the screen's own
// animation, which alone knows the part of the window it changes).
void noteWindowEvent() {
    window_events++;
    requestWholeFrame();
    wakeAnimationTicks();
}
void noteInputEvent() {
    input_events++;
    noteWindowEvent();
}

// The settled signal (a test aid, see SettledSignal.h): whether it is
// published, and publishing it (defined at the end of this file).
SettledSignal settled_signal;
bool settled_signal_on = false;
bool installSettledSignal();
bool isEventQueueEmpty();
void publishSettledState(const std::string& text);

// A frame was drawn while the current modal dialog is up (reset each tick:
// no tick runs while a dialog is up).
bool dialog_frame_drawn = false;

// The popup menus' windows (freeglut numbers windows in the order it makes
// them; the menus are made right after the program's window) and whether
// a popup menu is open.
int first_menu_window = 0;
int menu_window_count = 0;
bool popup_menu_open = false;

// The pace of the ticks (see "resting" below).  A resting tick finds
// nothing to do; what it costs is the wake-up and a look at the X and
// platform event queues, so the slower they come the less a still window
// costs (a second apart: some 0.2% of a core on a shared machine).
const unsigned int kRestingTickMilliseconds = 1000;
// Half a second of quiet ticks before the ticks slow down.
const int kQuietTicksBeforeRest = 30;
int quiet_ticks = 0;
bool resting = false;
// The timer value of the tick chain that counts: a chain started before a
// wake-up ends when its next tick comes (GLUT cannot cancel a timer).
int tick_chain = 1;
// A callback that comes late runs the ticks that fell due meanwhile, at
// most this many (see TickPacer): on a renderer that takes 100 ms a frame
// the animations keep their pace, and below some 7 frames a second they
// slow down rather than leap.
const int kMostTicksPerCallback = 8;
TickPacer tick_pacer(kTickMilliseconds, kMostTicksPerCallback);
// Modal dialogs closed so far: while one is up no tick runs, and the time it
// was up is no missed ticks.
unsigned long modal_dialogs_closed = 0;
unsigned long frames_drawn = 0;
unsigned long frames_seen = 0;
unsigned long ticks_run = 0;
int buttons_held = 0;

}  // namespace

void noteModalDialogAnswered() { markDialogAnswer(); }

void noteModalDialogClosed() {
    modal_dialogs_closed++;
    tick_pacer.rest();
    dropInputQueuedBehindDialog();
}

// ---- window ---------------------------------------------------------------------

namespace {
std::string window_title = "Tilvano";
}  // namespace

void setWindowTitleFromFile(const char* path) {
    window_title = windowTitleForFile(path ? path : "");
    if (isWindowOpen()) glutSetWindowTitle(window_title.c_str());
}

const char* windowTitle() { return window_title.c_str(); }


bool clampWindowSize(int& w, int& h) {
    if (w < min_window_width || h < min_window_height) {
        w = min_window_width;
        h = min_window_height;
        return true;
    }
    return false;
}

void reshapeCallback(int w, int h) {
    noteWindowEvent();
    int keptW = w, keptH = h;
    if (clampWindowSize(keptW, keptH)) {
        if (!isWindowOpen()) {
            // No window system to call back: apply the kept size at once.
            reshapeCallback(keptW, keptH);
            return;
        }
        glutReshapeWindow(keptW, keptH);  // GLUT calls back with the new size
    }
    // The view rectangle (zoom and pan included), the pixel mapping,
    // `view_cm_scale` and `hit_tolerance` for this size.
    computeViewForWindow(w, h);
    if (!isWindowOpen()) return;
    glClearColor(1, 1, 1, 0);
    glColor3f(0, 0, 0);
    glPointSize(4);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom edge shows the larger y: world y grows downward on screen.
    gluOrtho2D(view_left, view_right, view_bottom, view_top);
    // The design screen lays out its panes for the window's size as it draws.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// ---- drawing --------------------------------------------------------------------

namespace {
// A frame is being drawn (a dialog opened while drawing must not start
// another frame from its loop).
bool drawing_frame = false;
}  // namespace

namespace {
// Screen modes 2 and 3 are owned by a view.
bool isViewMode(int mode) { return mode == kStartViewMode || mode == kSlideViewMode; }
}  // namespace

void displayCallback() {
    frames_drawn++;
    wakeAnimationTicks();
    // The overlay is drawn over whatever the screen drew, part or whole.
    if (info_pages_shown) requestWholeFrame();
    // A frame planned in part is cut to its rectangle, and not cleared: the
    // screen that planned it draws every pixel of it.
    const bool cut = beginFrameCutToPart();
    drawing_frame = true;
    const CRectF view(view_left, view_top, view_right, view_bottom);
    switch (screen_mode) {
        case kScreenManagerMode:
        case kExplorerMode:
        case kStartViewMode:
        case kSlideViewMode:
            screenHost().draw(screen_mode, window_width, window_height, view_left, view_top, view_right,
                              view_bottom, current_tile);
            break;
        case kDesignScreenMode: {
            // The copies are placed in the whole view, or in the laser
            // rectangle while whole tiles only is on.
            CRectF drawingRect = view;
            if (whole_tiles_only)
                laserDrawingRectangle(drawingRect.left, drawingRect.top, drawingRect.right,
                                      drawingRect.bottom);
            drawDesignScreen(show_tessellation, view, drawingRect);
            drawDesignScreenPanes(show_tessellation);
            break;
        }
        default:
            break;
    }
    drawInfoPagesOverlay(view_left, view_top, view_right, view_bottom);
    if (cut) glDisable(GL_SCISSOR_TEST);
    int part[4];
    if (endFrame(part))
        showBackBufferPart(part);
    else
        glutSwapBuffers();
    first_display_shown = true;
    drawing_frame = false;
}

// ---- keys -----------------------------------------------------------------------

void keyboardCallback(unsigned char key, int x, int y) {
    noteInputEvent();
    dispatchKey(key, x, y, glutGetModifiers());
}

void dispatchKey(int key, int x, int y, int modifiers) {
    (void)x;
    (void)y;
    switch (screen_mode) {
        case kExplorerMode:
            if (screenHost().keyPressed(kExplorerMode, key, x, y, modifiers)) postRedisplay();
            break;
        case kScreenManagerMode:
            screenHost().keyPressed(kScreenManagerMode, key, x, y, modifiers);
            postRedisplay();
            break;
        case kDesignScreenMode:
            // The design screen is driven by its panes and menus; of the
            // keys it knows only the undo and redo every design program
            // has, space, which holds and resumes the laser's cut as its
            // pause text says, and Escape, which ends the numbering of the
            // copies as "End Numbering" does (a way out found without
            // looking for the button).  Not while a press holds something:
            // the edit being made is not on the stack yet.
            if (key == ' ' && !modifiers && current_tile && current_tile->m_laserAnimation) {
                processCommand(459);
                break;
            }
            if (key == kEscape && isNumberingCopies() && grab_target == kGrabNothing) {
                processCommand(428);
                break;
            }
            if (!(modifiers & GLUT_ACTIVE_CTRL) || grab_target != kGrabNothing) break;
            if (key == kCtrlZ)
                processCommand(700);
            else if (key == kCtrlY)
                processCommand(701);
            break;
        case kStartViewMode:
        case kSlideViewMode:
            // The views post their own redisplays.
            screenHost().keyPressed(screen_mode, key, x, y, modifiers);
            break;
        default:
            break;
    }
}

void specialKeyCallback(int key, int x, int y) {
    noteInputEvent();
    dispatchSpecialKey(key, x, y);
}

namespace {

// Grows or shrinks the design screen's key tile about the mean of its
// vertices, as one step of the tile's edit history that Ctrl+Z takes back.
// Not while a press holds something or the history replays: the step would
// land in the middle of them.
void scaleDesignTile(float factor) {
    if (!current_tile || grab_target != kGrabNothing || current_tile->isEditReplayRunning()) return;
    if (!current_tile->scaleTileStep(factor)) return;
    art_texture_stale = true;
    markDocumentModified();
}

}  // namespace

namespace {

// The program's key codes of the arrows, as the full-window screens know
// them: left 128, right 129, up 130, down 131.
int arrowKeyCode(int glutKey) {
    switch (glutKey) {
        case GLUT_KEY_LEFT: return 128;
        case GLUT_KEY_RIGHT: return 129;
        case GLUT_KEY_UP: return 130;
        default: return 131;
    }
}

}  // namespace

void dispatchSpecialKey(int key, int x, int y) {
    (void)x;
    (void)y;
    const bool arrow = key == GLUT_KEY_LEFT || key == GLUT_KEY_RIGHT || key == GLUT_KEY_UP ||
                       key == GLUT_KEY_DOWN;
    if (!arrow) return;
    if ((key == GLUT_KEY_LEFT || key == GLUT_KEY_RIGHT) && infoPagesArrowKey(key == GLUT_KEY_RIGHT))
        return;
    // The full-window screens own their arrows: each screen steps, pans or
    // moves with them as it knows (the main menu and a slide show step the
    // slides), and an arrow a screen does not use does nothing.  Were it
    // passed on to the slide step, it would replace the design the user
    // works on with a slide.
    if (screen_mode == kScreenManagerMode) {
        if (screenHost().keyPressed(kScreenManagerMode, arrowKeyCode(key), 0, 0, 0)) postRedisplay();
        return;
    }
    if (screen_mode != kDesignScreenMode) return;
    // On the design screen the arrows act on the view: a slide step asks
    // first when the design has unsaved changes (stepSlide).
    if (view_zoom < 1.0f) {
        const float width = view_right - view_left;
        const float height = view_bottom - view_top;
        switch (key) {
            case GLUT_KEY_LEFT: view_pan_x += width / 20; break;
            case GLUT_KEY_RIGHT: view_pan_x -= width / 20; break;
            case GLUT_KEY_UP: view_pan_y += height / 20; break;
            case GLUT_KEY_DOWN: view_pan_y -= height / 20; break;
            default: break;
        }
        reshapeCallback(window_width, window_height);
    } else {
        switch (key) {
            case GLUT_KEY_LEFT: processCommand(766); break;
            case GLUT_KEY_RIGHT: processCommand(765); break;
            case GLUT_KEY_UP: scaleDesignTile(1.02f); break;
            // Not the inverse of the up arrow: up then down leaves 0.9792.
            case GLUT_KEY_DOWN: scaleDesignTile(0.96f); break;
            default: break;
        }
    }
    postRedisplay();
}

// ---- mouse ------------------------------------------------------------------------

void mouseCallback(int button, int state, int x, int y) {
    // A held button repeats on the ticks (the laser screen's arrows).
    if (state == GLUT_DOWN)
        buttons_held++;
    else if (buttons_held > 0)
        buttons_held--;
    noteInputEvent();
    routeMouse(button, state, x, y, glutGetModifiers());
}

void routeMouse(int button, int state, int x, int y, int modifiers) {
    float wx, wy;
    windowToWorld(x, y, &wx, &wy);
    if (button == GLUT_LEFT_BUTTON) {
        // A press while the info pages are up only closes them.
        if (state == GLUT_DOWN ? infoPagesLeftPress() : infoPagesLeftRelease()) return;
        // The screens and the explorer take the button first.
        // The mode is read again after each owner: one that switches it
        // passes the event on to the new mode's owner.
        ScreenHost& screens = screenHost();
        if (screen_mode == kScreenManagerMode) {
            if (state == GLUT_DOWN)
                screens.mousePressed(kScreenManagerMode, wx, wy, modifiers);
            else
                screens.mouseReleased(kScreenManagerMode, wx, wy);
            postRedisplay();
        }
        if (screen_mode == kExplorerMode) {
            if (state == GLUT_DOWN)
                screens.mousePressed(kExplorerMode, wx, wy, modifiers);
            else
                screens.mouseReleased(kExplorerMode, wx, wy);
            postRedisplay();
            return;
        }
        if (isViewMode(screen_mode)) {
            if (state == GLUT_DOWN ? screens.mousePressed(screen_mode, wx, wy, modifiers)
                                   : screens.mouseReleased(screen_mode, wx, wy))
                postRedisplay();
            return;
        }
        if (screen_mode == kDesignScreenMode) {
            // The release carries no modifiers.
            handleDesignScreenClick(button, state, x, y, wx, wy, state == GLUT_DOWN ? modifiers : 0);
        }
        return;
    }
    // Elsewhere the right button opens the popup menu before any of this.
    if (button == GLUT_RIGHT_BUTTON && screen_mode == kExplorerMode) {
        ScreenHost& screens = screenHost();
        if (state == GLUT_DOWN ? screens.rightMousePressed(kExplorerMode, wx, wy)
                               : screens.rightMouseReleased(kExplorerMode, wx, wy))
            postRedisplay();
    }
}

void motionCallback(int x, int y) {
    noteInputEvent();
    float wx, wy;
    windowToWorld(x, y, &wx, &wy);
    // Drags go to the screens and the explorer first; the design screen
    // gets those they leave.
    ScreenHost& screens = screenHost();
    if (screen_mode == kScreenManagerMode) screens.mouseDragged(kScreenManagerMode, wx, wy);
    if (screen_mode == kExplorerMode) screens.mouseDragged(kExplorerMode, wx, wy);
    if (screen_mode == kDesignScreenMode) designScreenDrag(wx, wy);
    if (isViewMode(screen_mode)) screens.mouseDragged(screen_mode, wx, wy);
    postRedisplay();
}

void passiveMotionCallback(int x, int y) {
    noteInputEvent();
    float wx, wy;
    windowToWorld(x, y, &wx, &wy);
    // Hover tracking of the screens and of the design screen's panes.
    if (screen_mode == kDesignScreenMode) designScreenHover(wx, wy);
}

// ---- idle and tick -------------------------------------------------------------------

void startUpOnFirstIdle() {
    if (!first_idle_pending) return;
    loadMainMenuSlides();
    first_idle_pending = false;
}

void idleCallback() {
    if (!animation_timer_armed) {
        if (isWindowOpen()) glutTimerFunc(kTickMilliseconds, animationTimerCallback, tick_chain);
        animation_timer_armed = true;
    }
    startUpOnFirstIdle();
    // Nothing more to do here: the timer keeps the program going, and an
    // idle callback left registered would keep a processor core busy.
    if (!first_idle_pending && isWindowOpen() && idle_registered) {
        glutIdleFunc(nullptr);
        idle_registered = false;
    }
}

namespace {

// One step of the design screen's animations; answers whether anything
// changed.  The tile's fade, growth, labels, morph and pencil trace, the
// history replay of the undo order, the paint tools' replay and animations,
// the circular wipe, hue cycling, demonstration scripts, the slide advance
// and the laser-cut animation step here too.
bool stepDesignScreen() {
    if (!current_tile) return false;
    bool changed = false;
    // The tile's edit history: its replay, or an undo or redo animation.
    if (current_tile->isEditReplayRunning())
        changed |= current_tile->stepEditReplay();
    else if (undo_order.isReplaying())
        changed |= current_tile->tickUndoAnimation();
    else
        changed |= current_tile->stepUndoAnimation();
    changed |= stepTileFade(current_tile);
    // The history replay of the undo order.
    if (undo_order.isReplaying()) changed |= undo_order.stepHistoryReplay(current_tile, &main_tool_stack);
    changed |= stepTileLabelsAndGrowth(current_tile);
    if (slideList().isAutoAdvancing() && undo_order.isReplayIdle(current_tile, &main_tool_stack)) {
        slideList().checkAutoAdvance(current_tile, demo_script != nullptr,
                                      demo_script && demo_script->isFinished(), false);
        if (!current_tile) return true;
    }
    if (current_tile->m_bMorphing) changed |= current_tile->stepMorph(nullptr, nullptr);
    // The paint tools: their replay, their phase animations and the undo
    // animation of the tool last undone or redone.
    if (main_tool_stack.stepToolReplay()) {
        art_texture_stale = true;
        changed = true;
    }
    if (tool_animations_on) {
        tickToolAnimations();
        art_texture_stale = true;
        changed = true;
    }
    changed |= stepTilePencilTrace(current_tile);
    if (main_tool_stack.stepUndoAnimation()) {
        art_texture_stale = true;
        changed = true;
    }
    changed |= stepCircularWipe(current_tile);
    changed |= designPanesSliding();
    if (hue_cycling_on && color_variants_hsv && show_tessellation) {
        colorVariants.cycleHues();
        art_texture_stale = true;
        changed = true;
    }
    changed |= tickLaserAnimation();
    return changed;
}

}  // namespace

namespace {

// The File menu, and whether it holds the free design screen's laser
// entries (before "Exit"): its box face sheet and the laser rectangles
// belong to that screen, and no other screen knows them.  The root menu,
// and whether it is attached to the right button: in the explorer the
// right button opens the explorer's own File menu, which chooses on the
// release as the program's drawn menus do.
int file_menu_id = 0;
bool file_menu_has_laser_entries = false;
int root_menu_id = 0;
bool root_menu_attached = false;

void syncPopupMenusWithScreen() {
    if (file_menu_id <= 0 || popup_menu_open) return;
    const int current = glutGetMenu();
    const bool design = screen_mode == kDesignScreenMode;
    if (design != file_menu_has_laser_entries) {
        glutSetMenu(file_menu_id);
        const int common = kFileMenuEntryCount - 1;  // the entries before "Exit"
        if (design) {
            for (int i = common; i < kDesignFileMenuEntryCount; i++) {
                const FileMenuEntry& e = kDesignFileMenuEntries[i];
                if (i == common)
                    glutChangeToMenuEntry(i + 1, e.label, e.command);
                else
                    glutAddMenuEntry(e.label, e.command);
            }
        } else {
            for (int item = kDesignFileMenuEntryCount; item > kFileMenuEntryCount; item--) glutRemoveMenuItem(item);
            const FileMenuEntry& exit = kFileMenuEntries[common];
            glutChangeToMenuEntry(kFileMenuEntryCount, exit.label, exit.command);
        }
        file_menu_has_laser_entries = design;
    }
    const bool attach = screen_mode != kExplorerMode;
    if (root_menu_id > 0 && attach != root_menu_attached && isWindowOpen()) {
        const int window = glutGetWindow();
        glutSetWindow(glut_window_id);
        glutSetMenu(root_menu_id);
        if (attach)
            glutAttachMenu(GLUT_RIGHT_BUTTON);
        else
            glutDetachMenu(GLUT_RIGHT_BUTTON);
        root_menu_attached = attach;
        if (window > 0) glutSetWindow(window);
    }
    if (current > 0) glutSetMenu(current);
}

// freeglut draws a popup menu's window for the first time right as it
// sizes and maps it, and that first frame is lost: the menu shows black
// until the pointer moves over an entry.  The open menus are drawn again on
// every tick, which also covers submenus opened later.
void repaintOpenMenus() {
    if (!popup_menu_open || !isWindowOpen() || menu_window_count <= 0) return;
    const int current = glutGetWindow();
    for (int i = 0; i < menu_window_count; i++) {
        glutSetWindow(first_menu_window + i);
        glutPostRedisplay();  // freeglut draws only the menus that are shown
    }
    if (current) glutSetWindow(current);
}

void menuStatusCallback(int status, int, int) {
    popup_menu_open = status == GLUT_MENU_IN_USE;
    noteWindowEvent();
}

}  // namespace

void redrawWhileDialogIsUp() {
    if (drawing_frame || !isWindowOpen()) return;
    if (glutGetWindow() != glut_window_id) glutSetWindow(glut_window_id);
    // Once when the dialog comes up (the window may still show a closed
    // menu), then whenever part of the window is uncovered.
    const bool exposed = takeWindowExposures();
    if (!dialog_frame_drawn || exposed) {
        requestWholeFrame();
        displayCallback();
        dialog_frame_drawn = true;
    }
}

void runAnimationTick() {
    ticks_run++;
    if (first_idle_pending) startUpOnFirstIdle();
    if (first_display_shown && !start_commands_done) {
        start_commands_done = true;
        runStartCommands();
    }
    dialog_frame_drawn = false;
    syncPopupMenusWithScreen();
    repaintOpenMenus();
    advanceClock();
    switch (screen_mode) {
        case kScreenManagerMode:
            if (screenHost().tick(kScreenManagerMode)) postRedisplay();
            break;
        case kExplorerMode:
            // The explorer posts its own redisplays.
            screenHost().tick(kExplorerMode);
            break;
        case kDesignScreenMode:
            if (stepDesignScreen()) postRedisplay();
            if (tickDemoScript()) postRedisplay();
            break;
        case kStartViewMode:
            screenHost().tick(kStartViewMode);
            break;
        case kSlideViewMode:
            // The slide view shows the design screen's tile: its steps
            // (growth, replay, the slide advance) run here too.
            screenHost().tick(kSlideViewMode);
            if (stepDesignScreen()) postRedisplay();
            if (tickDemoScript()) postRedisplay();
            break;
        default:
            break;
    }
    platform::pumpPlatformEvents();
    processPendingWindowClose();
}

// ---- resting -----------------------------------------------------------------------
//
// Every tick wakes the process, and 60 wake-ups a second cost a still
// window more than anything it draws.  Once the ticks have found nothing to
// do for a while (no frame asked for or drawn, nothing waiting for the
// clock, no button held, no menu open) they come slowly; any input, any
// frame asked for, brings back the full pace at once.  Nothing that moves
// runs on the slow ticks, so no animation's clock changes.
namespace {

bool isQuietTick(unsigned long redisplaysBefore) {
    const bool drew = frames_drawn != frames_seen;
    frames_seen = frames_drawn;
    return !drew && redisplayRequestCount() == redisplaysBefore && !isDeadlinePending() &&
           !popup_menu_open && buttons_held == 0 && start_commands_done && !close_request_pending &&
           !first_idle_pending;
}

}  // namespace

void wakeAnimationTicks() {
    quiet_ticks = 0;
    if (!resting) return;
    resting = false;
    if (isWindowOpen() && animation_timer_armed) glutTimerFunc(kTickMilliseconds, animationTimerCallback, ++tick_chain);
}

bool areAnimationTicksResting() { return resting; }

int runDueAnimationTicks(uint64_t nowMs) {
    const int due = tick_pacer.ticksDue(nowMs);
    int ran = 0;
    while (ran < due) {
        // Each a whole tick; the window's redisplay requests coalesce into
        // one frame after them.  No tick needs a frame drawn after the one
        // before it: what only a frame starts or brings up to date (a growth,
        // a capture of the art, the tile's derived geometry) keeps the step
        // that needs it waiting until the frame comes.
        const unsigned long dialogsBefore = modal_dialogs_closed;
        runAnimationTick();
        ran++;
        // A tick that held a modal dialog: the ticks that fell due while it
        // was up are none.
        if (modal_dialogs_closed != dialogsBefore) break;
    }
    return ran;
}

namespace {
uint64_t monotonicMilliseconds() {
    using namespace std::chrono;
    return (uint64_t)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void animationTimerCallback(int value) {
    if (value != tick_chain) return;
    if (settled_signal_on) settled_signal.beginTimerCallback(isEventQueueEmpty());
    const unsigned long redisplaysBefore = redisplayRequestCount();
    // A slow tick (the chain resting) runs one tick, however long the rest.
    if (resting) tick_pacer.rest();
    runDueAnimationTicks(monotonicMilliseconds());
    const bool quiet = isQuietTick(redisplaysBefore);
    if (quiet) {
        if (quiet_ticks < kQuietTicksBeforeRest) quiet_ticks++;
    } else {
        quiet_ticks = 0;
    }
    if (settled_signal_on) {
        // An exposure asks GLUT for a frame without a request the ticks see.
        settled_signal.endTimerCallback(quiet && window_events == window_events_seen);
        SettledSignal::Counts counts;
        counts.frames = frames_drawn;
        counts.ticks = ticks_run;
        counts.input = input_events;
        counts.scripts = demoScriptsStarted();
        counts.keptKb = keptAtDemoScriptStartKilobytes();
        publishSettledState(settled_signal.text(counts));
    }
    window_events_seen = window_events;
    resting = quiet_ticks >= kQuietTicksBeforeRest;
    if (resting) tick_pacer.rest();
    // At full pace the next tick is set for when it falls due, so that the
    // ticks keep their phase (the time the ticks took is not added).
    if (isWindowOpen())
        glutTimerFunc(resting ? kRestingTickMilliseconds : tick_pacer.msUntilNextTick(monotonicMilliseconds()),
                      animationTimerCallback, tick_chain);
}

// ---- start-up ----------------------------------------------------------------------

void loadStartupTile(const char* fileName) {
    // The file itself is not read: the start-up tile is always a fresh one.
    char path[512];
    std::snprintf(path, sizeof path, "%s%s", getDataFolder(), fileName ? fileName : "");
    delete current_tile;
    current_tile = nullptr;
    if (setTileType(kStartupTileType)) return;
    for (int code : kStartupFallbackTypes) {
        if (setTileType(code)) {
            std::printf("start-up tile type %d is not available, using %d\n", kStartupTileType, code);
            return;
        }
    }
    std::printf("no tile type is available for the start-up tile\n");
}

namespace {

void rootMenuCallback(int value) {
    // The root menu holds only submenus, so this is never called with an entry.
    (void)value;
}

}  // namespace

void popupMenuCommand(int value) { processCommand(value, nullptr); }

void createPopupMenus(void (*rootCallback)(int)) {
    const int menusBefore = menu_window_count;
    if (menusBefore == 0) first_menu_window = glut_window_id + 1;
    const int fileMenu = glutCreateMenu(popupMenuCommand);
    for (const FileMenuEntry& e : kFileMenuEntries) glutAddMenuEntry(e.label, e.command);
    file_menu_id = fileMenu;
    file_menu_has_laser_entries = false;
    const int editMenu = glutCreateMenu(popupMenuCommand);
    glutAddMenuEntry("Paste", 781);
    // In screen mode 4 the dispatcher offers the entries to the screen
    // manager first.
    const int root = glutCreateMenu(rootCallback ? rootCallback : rootMenuCallback);
    menu_window_count = menusBefore + 3;  // File, Edit and the root menu
    glutAddSubMenu("File", fileMenu);
    glutAddSubMenu("Edit", editMenu);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutMenuStatusFunc(menuStatusCallback);
    root_menu_id = root;
    root_menu_attached = true;
}

namespace {

void closeCallback() {
    // Reached only when the window was taken away without a close request
    // the program could answer (another client destroyed it): with no
    // window left there is nothing to keep running.
    glut_window_id = 0;
    requestProgramExit(0);
}

void initGlew() {
    if (glewInit() != GLEW_OK) showMessage("Error in Glew", "Error");
}

}  // namespace

int runApplication(int argc, char** argv) {
    // Mesa's software renderer allocates and frees its working memory every
    // frame; with glibc's default trim threshold that memory goes back to the
    // system each time and a frame costs 33-38 ms instead of about 8.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    platform::DialogScript::loadFromEnvironment();
    loadStartCommandsFromEnvironment();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "Tilvano needs a graphical display (DISPLAY is not set).\n");
        return 1;
    }
    // GTK first: its dialogs and clipboard share the process with GLUT.
    platform::initPlatform(&argc, &argv);
    glutInit(&argc, argv);
    // The depth buffer orders the batched point markers (draw/MarkerBatch.h).
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_STENCIL | GLUT_DEPTH);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);

    window_width = glutGet(GLUT_SCREEN_WIDTH);
    window_height = glutGet(GLUT_SCREEN_HEIGHT);
    if (window_width > kMaxScreenWidth) window_width = kMaxScreenWidth;
    if (window_height > kMaxScreenHeight) window_height = kMaxScreenHeight;
    min_window_width = 1024;
    min_window_height = 710;

    glutInitWindowSize(window_width, window_height - kScreenHeightReserve);
    glutInitWindowPosition(0, 0);
    glut_window_id = glutCreateWindow("Tilvano");

    initDataFolder(argc > 0 ? argv[0] : nullptr);
    loadHandSprites(getDataFolder());
    colorVariants.setNumPixelMaps(2);
    loadStartupTile("grellow_elephant.txt");
    // The program opens on the main menu of the full-window screens.
    processCommand(783);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // The close button asks before unsaved work is lost (see requestWindowClose).
    glutCloseFunc(closeCallback);
    if (!installCloseRequestGuard())
        std::printf("the close button cannot be intercepted; it ends the program\n");
    if (settledSignalRequested() && !installSettledSignal())
        std::fprintf(stderr, "TILVANO_PUBLISH_STATE: the window cannot publish its state\n");

    reshapeCallback(window_width, window_height);
    createPopupMenus(nullptr);
    platform::setDialogRedrawHook(redrawWhileDialogIsUp);
    platform::setDialogAnsweredHook(noteModalDialogAnswered);
    platform::setDialogClosedHook(noteModalDialogClosed);
    setFramePartsSupported(canShowFrameParts());

    glutDisplayFunc(displayCallback);
    glutReshapeFunc(reshapeCallback);
    glutKeyboardFunc(keyboardCallback);
    glutSpecialFunc(specialKeyCallback);
    glutMouseFunc(mouseCallback);
    glutMotionFunc(motionCallback);
    glutIdleFunc(idleCallback);
    idle_registered = true;
    glutPassiveMotionFunc(passiveMotionCallback);

    initGlew();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A fresh design holds nothing to lose.
    clearDocumentModified();
    glutMainLoop();
    return 0;
}

// ---- leaving -------------------------------------------------------------------------

void requestWindowClose() { processCommand(753); }

bool isWindowCloseRequestPending() { return close_request_pending; }

void processPendingWindowClose() {
    if (!close_request_pending) return;
    close_request_pending = false;
    requestWindowClose();
}

void requestProgramExit(int code) { program_exit_handler(code); }

ProgramExitHandler setProgramExitHandler(ProgramExitHandler handler) {
    ProgramExitHandler previous = program_exit_handler;
    program_exit_handler = handler ? handler : exitNow;
    return previous;
}

// ---- the close button on X11 -------------------------------------------------------------
//
// The window manager's close button sends the window a WM_DELETE_WINDOW
// message.  GLUT answers that message by destroying the window before the
// program is asked, so "No, keep working" would leave a program without a
// window.  Instead the message is taken out of the event stream as Xlib
// converts it, and the next animation tick runs the Exit command, which asks
// when there are unsaved changes.

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xlibint.h>
#include <X11/extensions/XI2.h>

namespace {

typedef Bool (*WireToEventConverter)(Display*, XEvent*, xEvent*);
WireToEventConverter previous_client_message_converter = nullptr;
Atom wm_protocols_atom = None;
Atom wm_delete_window_atom = None;
Window guarded_window = None;

Bool convertClientMessage(Display* display, XEvent* event, xEvent* wire) {
    Bool keep = previous_client_message_converter
                    ? previous_client_message_converter(display, event, wire)
                    : False;
    if (keep && event->type == ClientMessage && event->xclient.window == guarded_window &&
        event->xclient.message_type == wm_protocols_atom && event->xclient.format == 32 &&
        (Atom)event->xclient.data.l[0] == wm_delete_window_atom) {
        close_request_pending = true;
        return False;  // not queued: GLUT never sees it
    }
    return keep;
}

bool takeWindowExposures() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return false;
    bool any = false;
    XEvent event;
    while (XCheckTypedWindowEvent(display, (Window)window, Expose, &event)) any = true;
    return any;
}

// ---- exposures and frames shown in part ----------------------------------------------
//
// A frame shown in part leaves the rest of the window as the frame before
// showed it, which holds only while nothing else drew there.  An exposure
// (a dialog or menu window taken away) lost what was under it: the next
// frame is drawn whole.  The exposure is noted as Xlib converts it and
// then passed on, so GLUT still asks for its redraw.

WireToEventConverter previous_expose_converter = nullptr;

Bool convertExpose(Display* display, XEvent* event, xEvent* wire) {
    const Bool keep = (previous_expose_converter ? previous_expose_converter : _XWireToEvent)(
        display, event, wire);
    if (keep && event->type == Expose) requestWholeFrame();
    return keep;
}

typedef void (*CopySubBufferFunction)(Display*, GLXDrawable, int, int, int, int);
CopySubBufferFunction copy_sub_buffer = nullptr;

bool canShowFrameParts() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return false;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return false;
    copy_sub_buffer = reinterpret_cast<CopySubBufferFunction>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    if (!copy_sub_buffer) return false;
    // Without the exposures seen, a part shown could leave a lost picture
    // around it.
    previous_expose_converter = XESetWireToEvent(display, Expose, convertExpose);
    return true;
}

void showBackBufferPart(const int rect[4]) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!copy_sub_buffer || !display || !window) {
        glutSwapBuffers();
        return;
    }
    // The back buffer stays as it is: only the rectangle goes to the window
    // (nothing when the frame changed nothing).
    if (rect[2] > 0 && rect[3] > 0)
        copy_sub_buffer(display, window, rect[0], rect[1], rect[2], rect[3]);
}

// Input that reached the window while a modal dialog was up (see
// DialogInputFilter.h).  The marker is a client message the program sends
// its own window as the dialog answers; the X server puts it behind every
// event delivered until then.

Atom dialog_answer_atom = None;

// The program's window, also before the close guard is in.
Window programWindow() {
    return guarded_window != None ? guarded_window : (Window)glXGetCurrentDrawable();
}

void markDialogAnswer() {
    Display* display = glXGetCurrentDisplay();
    if (!display) return;
    const Window window = programWindow();
    if (window == None) return;
    if (dialog_answer_atom == None) dialog_answer_atom = XInternAtom(display, "_TILVANO_DIALOG_ANSWERED", False);
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = dialog_answer_atom;
    event.xclient.format = 32;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

struct QueuedInputWalk {
    int inputOpcode = -1;
    std::vector<const XEvent*> events;
    std::vector<QueuedInput> kinds;
    std::set<const XEvent*> drop;
};

QueuedInput::Kind kindOf(const XEvent* event, int inputOpcode) {
    switch (event->type) {
        case ButtonPress: return QueuedInput::PointerPress;
        case ButtonRelease: return QueuedInput::PointerRelease;
        case KeyPress: return QueuedInput::KeyDown;
        case KeyRelease: return QueuedInput::KeyUp;
        case MotionNotify: return QueuedInput::PointerMotion;
        case ClientMessage:
            return dialog_answer_atom != None && event->xclient.message_type == dialog_answer_atom
                       ? QueuedInput::Answered
                       : QueuedInput::Other;
        case GenericEvent:
            if (event->xcookie.extension != inputOpcode) return QueuedInput::Other;
            switch (event->xcookie.evtype) {
                case XI_ButtonPress: case XI_KeyPress: case XI_TouchBegin: return QueuedInput::ExtensionPress;
                case XI_ButtonRelease: case XI_KeyRelease: case XI_TouchEnd: return QueuedInput::ExtensionRelease;
                case XI_Motion: case XI_TouchUpdate: return QueuedInput::ExtensionMotion;
                default: return QueuedInput::Other;
            }
        default: return QueuedInput::Other;
    }
}

Bool noteQueuedInput(Display*, XEvent* event, XPointer arg) {
    QueuedInputWalk& q = *reinterpret_cast<QueuedInputWalk*>(arg);
    const QueuedInput::Kind kind = kindOf(event, q.inputOpcode);
    unsigned int code = 0;
    if (event->type == ButtonPress || event->type == ButtonRelease) code = event->xbutton.button;
    if (event->type == KeyPress || event->type == KeyRelease) code = event->xkey.keycode;
    q.events.push_back(event);
    q.kinds.push_back({kind, code});
    return False;  // a look only: nothing is taken out here
}

Bool takeMarkedInput(Display*, XEvent* event, XPointer arg) {
    return reinterpret_cast<QueuedInputWalk*>(arg)->drop.erase(event) > 0;
}

void dropInputQueuedBehindDialog() {
    Display* display = glXGetCurrentDisplay();
    if (!display) return;
    XSync(display, False);
    QueuedInputWalk q;
    int firstEvent = 0, firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &q.inputOpcode, &firstEvent, &firstError))
        q.inputOpcode = -1;
    // One walk over the queue in its order decides, the next takes out.
    XEvent event;
    XCheckIfEvent(display, &event, noteQueuedInput, reinterpret_cast<XPointer>(&q));
    const std::vector<bool> drop = inputLeftByDialog(q.kinds);
    for (size_t i = 0; i < drop.size(); i++)
        if (drop[i]) q.drop.insert(q.events[i]);
    while (!q.drop.empty() &&
           XCheckIfEvent(display, &event, takeMarkedInput, reinterpret_cast<XPointer>(&q))) {
        if (event.type == GenericEvent) XFreeEventData(display, &event.xcookie);
    }
}

// ---- the settled signal on X11 ---------------------------------------------------------
//
// The ping is taken out of the event stream as Xlib reads it: by then every
// event the server made before it is in the queue ahead of it.  It wakes
// the ticks, so that a resting program answers at once.

Display* settled_display = nullptr;
Window settled_window = None;
Atom ping_atom = None;
Atom state_atom = None;
WireToEventConverter previous_ping_converter = nullptr;
WireToEventConverter previous_counted_expose_converter = nullptr;
std::string published_state;

Bool convertPing(Display* display, XEvent* event, xEvent* wire) {
    const Bool keep = (previous_ping_converter ? previous_ping_converter : _XWireToEvent)(display, event, wire);
    if (keep && event->type == ClientMessage && event->xclient.window == settled_window &&
        event->xclient.message_type == ping_atom && event->xclient.format == 32) {
        settled_signal.notePing((unsigned long)event->xclient.data.l[0] & 0xffffffffUL);
        wakeAnimationTicks();
        return False;  // not queued: GLUT never sees it
    }
    return keep;
}

Bool countExpose(Display* display, XEvent* event, xEvent* wire) {
    const Bool keep = (previous_counted_expose_converter ? previous_counted_expose_converter : _XWireToEvent)(
        display, event, wire);
    if (keep && event->type == Expose) window_events++;
    return keep;
}

bool installSettledSignal() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return false;
    settled_display = display;
    settled_window = (Window)window;
    ping_atom = XInternAtom(display, "_TILVANO_PING", False);
    state_atom = XInternAtom(display, "_TILVANO_STATE", False);
    previous_ping_converter = XESetWireToEvent(display, ClientMessage, convertPing);
    previous_counted_expose_converter = XESetWireToEvent(display, Expose, countExpose);
    settled_signal_on = true;
    return true;
}

bool isEventQueueEmpty() { return !settled_display || XEventsQueued(settled_display, QueuedAlready) == 0; }

void publishSettledState(const std::string& text) {
    if (!settled_display || text == published_state) return;
    published_state = text;
    XChangeProperty(settled_display, settled_window, state_atom, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), (int)text.size());
    XFlush(settled_display);
}

bool installCloseRequestGuard() {
    Display* display = glXGetCurrentDisplay();
    GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return false;
    wm_protocols_atom = XInternAtom(display, "WM_PROTOCOLS", False);
    wm_delete_window_atom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    guarded_window = (Window)window;
    previous_client_message_converter = XESetWireToEvent(display, ClientMessage, convertClientMessage);
    return previous_client_message_converter != nullptr;
}

}  // namespace
