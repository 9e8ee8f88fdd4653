// Small helpers shared by every text reader of the system.
#pragma once

#include <cstdio>

// Reads and drops characters up to and including the next newline; stops
// at the end of the file as well.
void skipLine(FILE* file);

#include <functional>
#include <string>

// Writes a file in one piece: `write` fills a temporary file in the same
// folder, which then replaces `path` (keeping the old file's permissions).
// When anything fails the temporary file is removed and the old file stays
// whole.  Answers "" on success, otherwise why it failed.
std::string writeFileReplacing(const char* path, const std::function<bool(FILE*)>& write);
