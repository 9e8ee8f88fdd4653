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
// question, stray one-key commands).  `hook` is called when a modal dialog
// of any kind has closed, before its caller goes on, to drop that input.
// Null removes the hook.
void setDialogClosedHook(void (*hook)());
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
