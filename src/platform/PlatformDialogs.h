// Message boxes of the platform layer (GTK 3 underneath).
#pragma once

#include "platform/DialogScript.h"

namespace platform {

// Must be called once before the first dialog, before glutInit.  Answers
// false when no display is available; dialogs then print their text and
// take their safe default.
bool initPlatform(int* argc, char*** argv);

// True once initPlatform has opened the display.
bool isPlatformReady();

// Lets GTK handle its pending events; called from the animation tick.
void pumpPlatformEvents();

// While a modal dialog runs GTK's own loop the program's window gets no
// events: nothing redraws it, and it keeps whatever was last on it (the
// popup menu just closed, a dialog moved away).  `hook` is called about
// every 30 ms while a modal dialog of any kind is up, so the program can
// redraw its window; it must not open a dialog itself.  Not while an
// Abort / Ignore box is up: internal errors are reported from the middle of
// operations.  Null removes the hook.
void setDialogRedrawHook(void (*hook)());

// The program's window keeps receiving presses and keys while a modal
// dialog is up, and would act on them once the dialog closes (a second
// question, stray one-key commands), while what the user does after
// answering is meant.  The answered hook is called as soon as a modal
// dialog of any kind has its answer, before it is taken away; the closed
// hook once it has gone, before its caller goes on, to drop the input made
// while it was up.  Null removes a hook.  A scripted dialog is never up:
// neither runs.
void setDialogAnsweredHook(void (*hook)());
void setDialogClosedHook(void (*hook)());
// Runs a modal GTK dialog (a GtkDialog) until it has its answer, then the
// answered hook; answers the dialog's response.
int runModalDialog(void* gtkDialog);
// What every modal dialog does once it is destroyed: GTK takes the window
// away, then the closed hook runs.
void endModalDialog();

// A modal message with the given buttons.  Answers the button pressed.
Answer messageBox(const char* caption, const char* text, Buttons buttons);

// The safe answer of a message box nobody can answer: OK, Cancel, No or Ignore.
Answer defaultAnswer(Buttons buttons);

}  // namespace platform

// A modal message with an OK button; returns 0.
int showMessage(const char* caption, const char* text);
