// Where the numbered commands go.  Widgets, tools and screens send a
// command by its id and never see who carries it out: the application's
// dispatcher (app/CommandDispatcher.cpp) defines these two functions, as
// the one translation unit that knows every handler.
#pragma once

// Runs command `id`.  `arg` points at the command's value where it has one:
// one float for 450 (zoom) and 508 (speed), three floats for 561 (paint
// colour); other commands ignore it.  Ids nobody handles are ignored
// silently.  Re-entrant: handlers issue further commands through it.
void processCommand(int id, const void* arg = nullptr);

// 1 for the commands that are always available (751 open, 753 exit);
// otherwise what the current full-window screen says, -1 when no screen
// handles the id.
int isCommandAvailable(int id);
