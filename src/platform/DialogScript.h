// Scripted answers for every dialog of the platform layer.
//
// While the script is enabled no dialog appears on the screen: each dialog
// takes the next queued answer (or a safe default when none is queued) and
// is recorded, so tests can check what the user would have been asked.
// The real program enables it from the environment variable
// TILVANO_DIALOG_SCRIPT, which end-to-end tests use to answer dialogs that
// synthetic key presses cannot reach.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortIgnore };
enum class Answer { None, Ok, Cancel, Yes, No, Abort, Ignore };

struct DialogRecord {
    std::string kind;     // "message", "open", "save", "folder", "colour", ...
    std::string caption;
    std::string text;
    // File and folder choosers: the folder the dialog starts in and the
    // name it offers ("" when none).
    std::string folder = std::string();
    std::string defaultName = std::string();
};

// One scripted reply: a button, and for choosers the chosen path or colour.
struct ScriptedReply {
    Answer answer = Answer::Ok;
    std::string value;  // path for file and folder choosers, "r g b" for colours
};

class DialogScript {
public:
    static void enable();
    static void disable();
    static bool isEnabled();

    static void push(Answer answer, const std::string& value = std::string());
    // Takes the next reply; false when none is queued.
    static bool pop(ScriptedReply& out);
    static void clear();  // drops queued replies and the log
    static size_t queued();  // replies not yet taken

    static void record(const std::string& kind, const std::string& caption, const std::string& text);
    static const std::vector<DialogRecord>& log();
    // Whether each record also goes to standard error (set by
    // loadFromEnvironment).
    static bool echoes();
    static void setEcho(bool echo);

    // Answers a chooser (kind "open", "save", "folder" or "colour"): records
    // the request and takes the next reply.  True with `value` set when the
    // reply is OK or Yes with a value; false (cancelled) otherwise, also when
    // no reply is queued.
    static bool answerChooser(const std::string& kind, const std::string& caption,
                              const std::string& text, std::string& value);
    // The same for a request that also names a start folder or an offered
    // name.
    static bool answerChooser(const DialogRecord& request, std::string& value);

    // While the script is enabled the clipboard is an in-memory store
    // (platform/Clipboard.h) unless the real X clipboard is asked for here.
    static void setRealClipboard(bool real);
    static bool usesRealClipboard();
    // True when clipboard calls go to the in-memory store.
    static bool clipboardIsScripted();

    // A process that must never wait on a person (a test binary) refuses
    // real dialogs: while the script is off, a dialog that would open on the
    // screen is handed to `onRefused` with what it would have asked, and
    // answers as the script does with no reply queued (the default button,
    // or cancelled).  Null allows real dialogs again.
    using RefusedDialog = void (*)(const DialogRecord& request);
    static void setRealDialogsRefused(RefusedDialog onRefused);
    static RefusedDialog realDialogsRefused();
    // The dialogs call this before they open on the screen: true when the
    // request was refused (and reported) and must not open.
    static bool refuseRealDialog(const DialogRecord& request);

    // Parses "yes;no;ok;cancel;abort;ignore;path:/x/y.txt;colour:255 0 0" (';'-separated).
    // The item "xclipboard" keeps the real X clipboard while scripted.
    // An empty or missing variable leaves the script off.
    static void loadFromEnvironment(const char* variable = "TILVANO_DIALOG_SCRIPT");
};

}  // namespace platform
