// The laser-cut screen's parameter file: zoom and tile area, shift, window
// and material size, rotation, flip, box side, attribute table, border tool
// stack and the PancakeBot pancake records, one value group a line, each
// followed by a "//" comment.  Versions 1 to 5 are read; 5 is written.
//
// The reader reads and checks the whole file into a LaserParameters before
// the screen applies any of it: a damaged file gives a reason and changes
// nothing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "tile/CTessAttributeTable.h"

class CToolStack;

struct LaserPancakeRecord {
    float pt0[2] = {0, 0};
    float pt1[2] = {0, 0};
    float startCentre[2] = {0, 0};
    bool flipOverY = false;
};

struct LaserParameters {
    static constexpr int kVersion = 5;
    static constexpr int kMaxPancakes = 6;

    int version = kVersion;
    bool wholeTiles = true;
    float zoom = 1;
    bool hasTileArea = false;  // version 5 or more
    double tileArea = 0;
    float shift[2] = {0, 0};
    bool hasWindowSize = false;  // version 2 or more
    int windowWidth = 0, windowHeight = 0;
    float materialWidth = 8, materialHeight = 8;
    float degrees = 0;
    bool flip = false;
    int boxSide = -1;  // -1: not a box face
    bool hasTable = false;
    CTessAttributeTable table;
    // The border line: -1 absent (before version 3), 0 none, 1 a stack follows.
    int borderFlag = -1;
    std::shared_ptr<CToolStack> borderTools;
    bool hasPancakes = false;  // version 4 or more
    int numPancakes = 0;
    LaserPancakeRecord pancakes[kMaxPancakes];
};

class CIsometryToolRotateSpecial;

// A pancake's record from its tool, and a record into a tool, through the
// tool's own record writer and checked reader.  False when the record cannot
// be made or taken (the tool is then unchanged).
bool pancakeRecordOf(const CIsometryToolRotateSpecial& tool, LaserPancakeRecord& out);
bool applyPancakeRecord(const LaserPancakeRecord& record, CIsometryToolRotateSpecial& tool);

// Writes version 5 in the C locale; false when a write fails.
bool writeLaserParameters(FILE* file, const LaserParameters& p);

// Reads and checks a whole file into `out` (changed only on success).  The
// window must lie within maxWindowWidth x maxWindowHeight pixels.  On a
// fault answers false with the reason in `error`.
bool readLaserParameters(FILE* file, LaserParameters& out, std::string& error, int maxWindowWidth,
                         int maxWindowHeight);
