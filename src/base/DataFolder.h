// Where the program keeps its data: the folder data/ beside the executable.
#pragma once

extern char program_path[256];
extern char data_folder[256];

// Finds the executable's own path (not trusting argv[0], which may be a bare
// name or a relative path) and sets the data folder beside it.  Paths that do
// not fit the buffers fall back to "./data/".
void initDataFolder(const char* argv0);
// The data folder, ending with a '/'.
const char* getDataFolder();
// Points the data folder somewhere else (tests).
void setDataFolder(const char* folder);
