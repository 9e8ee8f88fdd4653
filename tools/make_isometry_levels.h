// The levels of the isometry game, made by the data generator:
//   isom_levels/level01.txt .. level12.txt
//   soundON.txt, soundOFF.txt   the pictures of the game's sound switch
// Each is a tile file whose game table marks the key tile and a few given
// copies as placed (1) and the copies to rebuild as targets (9); every
// target is reachable from the key tile with one palette isometry.
#pragma once

#include <string>

struct IsometryLevelPlan {
    int typeCode;
    int variant;
    int glideAxis;            // main glide axis for type 3170, else -1
    unsigned cells;           // bit c set: palette cell c may make a target
    int targets;              // how many targets the level asks for
};

extern const IsometryLevelPlan kIsometryLevels[];
extern const int kIsometryLevelCount;

// Writes isom_levels/ below `folder` (ending in '/'); false with a message
// on standard error when a level cannot be made or written.
bool writeIsometryLevels(const std::string& folder);
