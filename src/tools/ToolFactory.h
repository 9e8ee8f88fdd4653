// The tool record's type ids, the factory that makes a tool of a type id, and
// tool files: a text file holding one tool (its record format version on the
// first line, then the tool's record).
//
// Every reader of tool records (the tool stack, groups, tool files) goes
// through readToolRecord, so that a record the factory cannot make, or one
// cut short, fails the whole read with one clear reason instead of leaving
// the reader inside that record's lines.
#pragma once

#include <cstdio>

class CDrawTool;

// The version of the tool record this program writes (the tessellation
// file's version).
constexpr int kToolRecordVersion = 26;

enum ToolTypeId {
    kLineToolType = 0,
    kWireRectToolType = 1,
    kFilledRectToolType = 2,
    kWireCircleToolType = 3,
    kFilledCircleToolType = 4,
    kSpiralToolType = 5,
    kPencilToolType = 6,
    kWallPaperToolType = 7,  // reserved; no class is made for it
    kN2FoldToolType = 8,
    kN3FoldToolType = 9,
    kN4FoldToolType = 10,
    kN6FoldToolType = 11,
    kArrowToolType = 12,
    kTackToolType = 13,
    kScissorsToolType = 14,
    kSelectionRectToolType = 15,
    kBitmapToolType = 16,
    kColorThermometerToolType = 17,
    kEyeBallToolType = 18,
    kColorHexToolType = 19,
    kPaintBucketToolType = 20,
    kCurvedTackToolType = 21,
    kPolyLineToolType = 22,
    kTextToolType = 24,
    kPowerRectsToolType = 25,
    kGroupToolType = 26,
    kLaserToolType = 27,
    kOvalPolyToolType = 28,
    kClosedPolyStrokeFillToolType = 29,
    kOvalFillStrokePolyToolType = 30,
    kStrokeFillRectToolType = 31,
    kMirrorSpecialPolyToolType = 32,
    kOvalSpecialPolyToolType = 33,
    kMorphPathPolyType = 34,
    kStrokeFillRoundedRectToolType = 35,
    kPlaceHolderToolType = 36,
    // Written as plain polyline records, never made again from a file: a
    // reader passes over their records.
    kInteriorTraceToolType = 37,
    kFillPathToolType = 38,
    kStrokeDoveTailRectToolType = 39,
    kLastToolType = 39
};

// A new tool of the type, or null for an id no class is made for.
CDrawTool* createToolByType(int type, float x, float y, const float rgb[3], float width,
                            bool constrain, bool fromCentre);

// Reads "%d" type and the record of that tool; null (the reason in
// toolReadError()) when the id has no class here or the record is cut short
// or damaged.  The caller owns the tool.
//
// The records of interior traces and fill paths are read and dropped (their
// tools are computed from the tile, never restored): with `skipped` given,
// such a record gives null with *skipped set and no error, and the caller
// goes on with the next record; without it, it is an error.
CDrawTool* readToolRecord(FILE* file, int version, bool* skipped = nullptr);

// Whether a tool written into a drawing comes back when the drawing is
// read: not a passing effect that files leave out (isLeftOutOfFiles), nor an
// interior trace or fill path, whose records the reader passes over.
bool isRestoredFromFiles(const CDrawTool* tool);

// The reason the last tool read failed ("" after a good one).
const char* toolReadError();
void clearToolReadError();
// Keeps the reason (the first one of a read wins) and answers false, so that
// readers can `return setToolReadError(...)`.
bool setToolReadError(const char* reason);

// The reason the last tool record could not be written ("" when none
// failed since clearToolWriteError); writers go on, their callers check.
const char* toolWriteError();
void clearToolWriteError();
void setToolWriteError(const char* reason);

// Writes a tool file; false when it cannot be written (a line on standard
// output says so).  The old file is replaced only by a complete new one.
bool writeToolFile(const char* path, CDrawTool* tool, int version);
// The tool of a tool file, or null when it cannot be opened or read.
CDrawTool* readToolFile(const char* path);
// readToolFile of a file in the data folder.
CDrawTool* readDataToolFile(const char* name);
