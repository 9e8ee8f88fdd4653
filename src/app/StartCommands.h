// A test aid: command ids that the program runs, in order, once its window
// has been drawn for the first time, read from the environment variable
// TILVANO_START_COMMANDS ("702" or "702,444"; commas or spaces between the
// ids).  End-to-end tests reach commands through it that no control of the
// running program issues yet.  Not a user feature.
#pragma once

#include <string>
#include <vector>

// The ids of the list, or false (and the reason in `error`) when any part
// of it is not a whole number.
bool parseStartCommands(const char* text, std::vector<int>& ids, std::string& error);

// Reads the variable; a malformed list is reported on standard error and
// runs nothing.
void loadStartCommandsFromEnvironment(const char* variable = "TILVANO_START_COMMANDS");
// Queues the ids (tests).
void setStartCommands(const std::vector<int>& ids);
// After the first display: passes the queued ids to processCommand, in
// order, once.  Answers how many ran.
int runStartCommands();
