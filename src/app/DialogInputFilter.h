// Which of the window's queued input a modal dialog leaves unanswered.
//
// While a modal dialog is up the program's window keeps receiving presses,
// keys and motion; they were meant for no one (the dialog held the user's
// attention), and acted on once the dialog closes they would ask a second
// question or run stray one-key commands.  As soon as the dialog has its
// answer the program puts a marker into its own event stream; the X server
// orders it behind every event it delivered until then.  Once the dialog is
// gone, the presses, keys and motion queued ahead of the marker are dropped
// with their releases; what comes after it (a drag begun right after the
// answer) is the user's next action and stays.  A release whose press came
// before the dialog stays too, so that the press or key which opened it
// still ends.  Without a marker in the queue everything queued counts as
// made while the dialog was up.
#pragma once

#include <vector>

struct QueuedInput {
    enum Kind {
        Other,
        PointerPress,
        PointerRelease,
        KeyDown,
        KeyUp,
        PointerMotion,
        // The input extension's events (freeglut takes the mouse through it
        // where the server has it); their button or key is not read.
        ExtensionPress,
        ExtensionRelease,
        ExtensionMotion,
        // The dialog's answer.
        Answered,
    };
    Kind kind;
    unsigned int code;  // the button or key code of a core event
};

// For each queued event in queue order, whether it is taken out (the marker
// itself included).
std::vector<bool> inputLeftByDialog(const std::vector<QueuedInput>& queue);
