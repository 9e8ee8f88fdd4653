/*
 * Keeps one process-wide script state that the dialogs and the clipboard consult. Replies form a
 * first-in, first-out queue, and requests are logged whether or not a reply is waiting. Enabling,
 * echoing, the choice of clipboard and the refusal callback are separate switches, so changing one
 * leaves the others and the queue as they were. There is no locking, so calls must not overlap
 * across threads.
 */
#include "platform/DialogScript.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {
struct ScriptState {
    bool enabled = false;
    bool realClipboard = false;
    // Scripted from the environment: every record also goes to standard
    // error, where a test driving the real program reads what was asked.
    bool echo = false;
    DialogScript::RefusedDialog refuse = nullptr;
    std::deque<ScriptedReply> replies;
    std::vector<DialogRecord> log;
};
// Built on first use, so it is ready even when called during static initialisation.
ScriptState& state() {
    static ScriptState s;
    return s;
}
}  // namespace

void DialogScript::enable() { state().enabled = true; }
void DialogScript::disable() { state().enabled = false; }
bool DialogScript::isEnabled() { return state().enabled; }

void DialogScript::push(Answer answer, const std::string& value) {
    state().replies.push_back(ScriptedReply{answer, value});
}

bool DialogScript::pop(ScriptedReply& out) {
    auto& q = state().replies;
    if (q.empty()) return false;
    out = q.front();
    q.pop_front();
    return true;
}

size_t DialogScript::queued() { return state().replies.size(); }

// Only the queue and the log are emptied; the switches and the refusal callback carry over to
// whatever runs next.
void DialogScript::clear() {
    state().replies.clear();
    state().log.clear();
}

namespace {
// Logs first, then echoes one line if asked, such as: scripted open "Open": Text files (*.txt) in
// "/x". Folder and offered name are left out when empty.
void keep(const DialogRecord& r) {
    state().log.push_back(r);
    if (!state().echo) return;
    std::string line = "scripted " + r.kind + " \"" + r.caption + "\": " + r.text;
    if (!r.folder.empty()) line += " in \"" + r.folder + "\"";
    if (!r.defaultName.empty()) line += " offering \"" + r.defaultName + "\"";
    std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

void DialogScript::record(const std::string& kind, const std::string& caption, const std::string& text) {
    keep(DialogRecord{kind, caption, text});
}

const std::vector<DialogRecord>& DialogScript::log() { return state().log; }
bool DialogScript::echoes() { return state().echo; }
void DialogScript::setEcho(bool echo) { state().echo = echo; }

bool DialogScript::answerChooser(const std::string& kind, const std::string& caption,
                                 const std::string& text, std::string& value) {
    return answerChooser(DialogRecord{kind, caption, text}, value);
}

// The request is logged before a reply is looked for, so it shows up even when the queue is empty.
// A reply that means cancel is still used up, which keeps later replies lined up with later
// dialogs.
bool DialogScript::answerChooser(const DialogRecord& request, std::string& value) {
    keep(request);
    value.clear();
    ScriptedReply reply;
    if (!pop(reply)) return false;
    if (reply.answer != Answer::Ok && reply.answer != Answer::Yes) return false;
    // An OK without a value chooses nothing, so it counts as cancelled.
    if (reply.value.empty()) return false;
    value = reply.value;
    return true;
}

void DialogScript::setRealClipboard(bool real) { state().realClipboard = real; }
bool DialogScript::usesRealClipboard() { return state().realClipboard; }
bool DialogScript::clipboardIsScripted() { return state().enabled && !state().realClipboard; }

void DialogScript::setRealDialogsRefused(RefusedDialog onRefused) { state().refuse = onRefused; }
DialogScript::RefusedDialog DialogScript::realDialogsRefused() { return state().refuse; }

bool DialogScript::refuseRealDialog(const DialogRecord& request) {
    // With the script on, the dialog is answered from the queue instead, so there is nothing to
    // refuse.
    if (!state().refuse || state().enabled) return false;
    std::fprintf(stderr, "refused a real %s dialog \"%s\": %s\n", request.kind.c_str(),
                 request.caption.c_str(), request.text.c_str());
    state().refuse(request);
    return true;
}

// Enables the script, then turns each item into a queued reply in the order written. Matching is
// exact and case-sensitive, and an item that matches nothing is skipped silently. A path cannot
// contain ';', as that ends the item.
void DialogScript::loadFromEnvironment(const char* variable) {
    const char* env = std::getenv(variable);
    if (!env || !*env) return;
    enable();
    state().echo = true;
    std::string all(env);
    size_t start = 0;
    // For "ok;cancel" the items start at 0 and 3; after the last one start becomes 10, past the
    // size of 9, and the loop ends.
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        if (end == std::string::npos) end = all.size();
        std::string item = all.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        if (item == "ok") push(Answer::Ok);
        else if (item == "cancel") push(Answer::Cancel);
        else if (item == "yes") push(Answer::Yes);
        else if (item == "no") push(Answer::No);
        else if (item == "abort") push(Answer::Abort);
        else if (item == "ignore") push(Answer::Ignore);
        else if (item == "xclipboard") setRealClipboard(true);
        else if (item.rfind("path:", 0) == 0) push(Answer::Ok, item.substr(5));
        else if (item.rfind("colour:", 0) == 0) push(Answer::Ok, item.substr(7));
    }
}

}  // namespace platform
