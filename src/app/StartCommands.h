// A test aid: command ids that the program runs, in order, once its window
// has been drawn for the first time, read from the environment variable
// TILVANO_START_COMMANDS ("702" or "702,444"; commas or spaces between the
// ids).  End-to-end tests reach commands through it that no control of the
// running program issues yet.  Not a user feature.
//
// Besides ids the list takes entries that reach what no command reaches:
// "mode:2" the start view, "mode:3" the slide view (screen modes), and
// "screen:10" the pancake paint screen of the screen manager.
#pragma once

#include <string>
#include <vector>

// The ids of the list, or false (and the reason in `error`) when any part
// of it is not a whole number.
bool parseStartCommands(const char* text, std::vector<int>& ids, std::string& error);

// The screen manager's number of the pancake paint screen ("screen:10").
const int kPancakePaintScreenNumber = 10;

struct StartEntry {
    enum Kind { Command, ScreenMode, ManagerScreen };
    Kind kind;
    int value;
    bool operator==(const StartEntry& o) const { return kind == o.kind && value == o.value; }
};

// Ids and the entries above; false (and the reason in `error`, and no
// entries) for anything else, other modes and screens included.
bool parseStartEntries(const char* text, std::vector<StartEntry>& entries, std::string& error);

// Reads the variable; a malformed list is reported on standard error and
// runs nothing.  Once a list read here has run, "start commands run" is
// printed on standard error.
void loadStartCommandsFromEnvironment(const char* variable = "TILVANO_START_COMMANDS");
// Queues the ids or entries (tests).
void setStartCommands(const std::vector<int>& ids);
void setStartEntries(const std::vector<StartEntry>& entries);
// After the first display: passes the queued ids to processCommand and
// carries out the other entries, in order, once.  Answers how many ran.
int runStartCommands();
