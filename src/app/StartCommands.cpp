#include "app/StartCommands.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/CommandDispatcher.h"

namespace {

std::vector<int> pending_start_commands;

bool isSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n'; }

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

void loadStartCommandsFromEnvironment(const char* variable) {
    const char* text = std::getenv(variable);
    if (!text) return;
    std::vector<int> ids;
    std::string error;
    if (!parseStartCommands(text, ids, error)) {
        std::fprintf(stderr, "%s: %s; no start commands run\n", variable, error.c_str());
        return;
    }
    pending_start_commands = ids;
}

void setStartCommands(const std::vector<int>& ids) { pending_start_commands = ids; }

int runStartCommands() {
    // Taken out first: a command may draw, and drawing must not run them again.
    const std::vector<int> ids = std::move(pending_start_commands);
    pending_start_commands.clear();
    for (int id : ids) processCommand(id);
    return (int)ids.size();
}
