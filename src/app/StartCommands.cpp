#include "app/StartCommands.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/AppMain.h"
#include "app/CommandDispatcher.h"
#include "app/ScreenHost.h"

namespace {

std::vector<StartEntry> pending_start_entries;
// A list from the environment is announced on standard error once it has
// run, so that an end-to-end test waits for that rather than guessing how
// long a slow machine takes to draw its first picture.
bool announce_start_commands = false;

bool isSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n'; }

// The entries that are not command ids, by their text.
const struct {
    const char* text;
    StartEntry entry;
} kNamedEntries[] = {
    {"mode:2", {StartEntry::ScreenMode, kStartViewMode}},
    {"mode:3", {StartEntry::ScreenMode, kSlideViewMode}},
    {"screen:10", {StartEntry::ManagerScreen, kPancakePaintScreenNumber}},
};

void runEntry(const StartEntry& e) {
    switch (e.kind) {
        case StartEntry::Command:
            processCommand(e.value);
            break;
        case StartEntry::ScreenMode:
            screen_mode = e.value;
            postRedisplay();
            break;
        case StartEntry::ManagerScreen:
            screenHost().enterPancakePaintScreen();
            break;
    }
}

}  // namespace

bool parseStartCommands(const char* text, std::vector<int>& ids, std::string& error) {
    ids.clear();
    error.clear();
    if (!text) return true;
    const char* p = text;
    while (*p) {
        if (isSeparator(*p)) {
            p++;
            continue;
        }
        const char* start = p;
        while (*p && !isSeparator(*p)) p++;
        const std::string token(start, p);
        errno = 0;
        char* end = nullptr;
        const long value = std::strtol(token.c_str(), &end, 10);
        if (token.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
            error = "\"" + token + "\" is not a command id";
            ids.clear();
            return false;
        }
        ids.push_back((int)value);
    }
    return true;
}

bool parseStartEntries(const char* text, std::vector<StartEntry>& entries, std::string& error) {
    entries.clear();
    error.clear();
    if (!text) return true;
    // Each item is a named entry or a command id: the named ones are taken
    // out one by one, and what is left goes through the id reader.
    const std::string all(text);
    size_t p = 0;
    while (p < all.size()) {
        if (isSeparator(all[p])) {
            p++;
            continue;
        }
        size_t end = p;
        while (end < all.size() && !isSeparator(all[end])) end++;
        const std::string token = all.substr(p, end - p);
        p = end;
        bool named = false;
        for (const auto& n : kNamedEntries) {
            if (token == n.text) {
                entries.push_back(n.entry);
                named = true;
            }
        }
        if (named) continue;
        std::vector<int> ids;
        if (!parseStartCommands(token.c_str(), ids, error)) {
            entries.clear();
            return false;
        }
        for (int id : ids) entries.push_back({StartEntry::Command, id});
    }
    return true;
}

void loadStartCommandsFromEnvironment(const char* variable) {
    const char* text = std::getenv(variable);
    if (!text) return;
    std::vector<StartEntry> entries;
    std::string error;
    if (!parseStartEntries(text, entries, error)) {
        std::fprintf(stderr, "%s: %s; no start commands run\n", variable, error.c_str());
        return;
    }
    pending_start_entries = entries;
    announce_start_commands = !entries.empty();
}

void setStartCommands(const std::vector<int>& ids) {
    pending_start_entries.clear();
    for (int id : ids) pending_start_entries.push_back({StartEntry::Command, id});
}

void setStartEntries(const std::vector<StartEntry>& entries) { pending_start_entries = entries; }

int runStartCommands() {
    // Taken out first: a command may draw, and drawing must not run them again.
    const std::vector<StartEntry> entries = std::move(pending_start_entries);
    pending_start_entries.clear();
    for (const StartEntry& e : entries) runEntry(e);
    if (announce_start_commands && !entries.empty()) {
        announce_start_commands = false;
        std::fprintf(stderr, "start commands run\n");
        std::fflush(stderr);
    }
    return (int)entries.size();
}
