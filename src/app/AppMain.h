// The program's start-up, its one window and the routing of every window
// event to whoever owns the screen, chosen by `screen_mode`; the redraw
// request, the 17 ms animation tick and the way the program ends.
#pragma once

#include <cstdint>

#include "base/Redisplay.h"

// Who receives events: 0 the free design screen, 1 the type explorer,
// 2 the start view, 3 the slide view, 4 the full-window screens.  No
// control of the program sets 2 or 3; the start-up seam does (tests).
extern int screen_mode;
enum { kDesignScreenMode = 0, kExplorerMode = 1, kStartViewMode = 2, kSlideViewMode = 3, kScreenManagerMode = 4 };

// The one-time work of the first idle call is still to do.
extern bool first_idle_pending;
// The 17 ms animation timer has been registered.
extern bool animation_timer_armed;
// The information pages are shown over everything.
extern bool info_pages_shown;

// The program: opens the window and runs the GLUT main loop.  Returns only
// when the window system cannot be reached (exit code 1).
int runApplication(int argc, char** argv);

// The window title becomes "Tilvano: " and at most 80 characters of the
// file's name; windowTitle() answers it (also without a window).
void setWindowTitleFromFile(const char* path);
const char* windowTitle();

// The window size the reshape keeps: a window narrower or lower than the
// minimum is set back to exactly the minimum in both directions.  Answers
// whether (w, h) had to change.
bool clampWindowSize(int& w, int& h);

// ---- GLUT callbacks and their routing --------------------------------------
void displayCallback();
// Stores the size, keeps the minimum size, sets the view mapping (and, with a
// window, the GL projection).  Without a window a too small size is applied
// as the window system would: the callback runs again with the minimum.
void reshapeCallback(int w, int h);
void keyboardCallback(unsigned char key, int x, int y);
void dispatchKey(int key, int x, int y, int modifiers);
void specialKeyCallback(int key, int x, int y);
// The special keys with their modifiers (the callback reads them from GLUT).
void dispatchSpecialKey(int key, int x, int y);
void mouseCallback(int button, int state, int x, int y);
void routeMouse(int button, int state, int x, int y, int modifiers);
void motionCallback(int x, int y);
void passiveMotionCallback(int x, int y);
void idleCallback();
void animationTimerCallback(int value);

// One animation tick: the clock moves 30 ms and every running animation of
// the current screen steps; GTK's pending events are handled.
void runAnimationTick();
// The timer callback's ticks at `nowMs` of a monotonic clock: the ticks
// that fell due since the last callback (one when it comes on time, a few
// when the frame before it was slow, at most a handful), each a whole
// runAnimationTick; answers how many ran.  The frame comes after them.
int runDueAnimationTicks(uint64_t nowMs);
// Brings the animation ticks back to their full pace when they rest (see
// AppMain.cpp); every input and every frame drawn does.
void wakeAnimationTicks();
bool areAnimationTicksResting();
// The one-time work of the first idle call (runs once).
void startUpOnFirstIdle();

// Makes the start-up tile the design screen's tile.
void loadStartupTile(const char* fileName);

// The popup menu on the right mouse button.
void createPopupMenus(void (*rootCallback)(int));
// Draws the window again while a modal dialog holds the event loop: once
// when the dialog comes up, then whenever part of the window is uncovered.
// Called by the platform layer's dialog loop.
void redrawWhileDialogIsUp();
// A modal dialog has its answer (marks the window's event stream there),
// and has gone (drops the input made while it was up, see
// DialogInputFilter.h).  Called by the platform layer's dialogs.
void noteModalDialogAnswered();
void noteModalDialogClosed();
void popupMenuCommand(int value);

// ---- leaving the program ----------------------------------------------------
// The window's close button: leaves through the Exit command, which asks
// first when there are unsaved changes.
void requestWindowClose();
// A close request that arrived from the window system waits for the next
// tick (it cannot be answered inside the event reader).
bool isWindowCloseRequestPending();
void processPendingWindowClose();
// Ends the program with `code`.  Tests replace what happens.
void requestProgramExit(int code);
typedef void (*ProgramExitHandler)(int code);
ProgramExitHandler setProgramExitHandler(ProgramExitHandler handler);
