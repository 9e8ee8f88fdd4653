// Small helpers shared by every text reader of the system.
#pragma once

#include <cstdio>

// Reads and drops characters up to and including the next newline; stops
// at the end of the file as well.
void skipLine(FILE* file);
