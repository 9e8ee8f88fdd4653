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
    kBitmapToolType = 16,
    kPolyLineToolType = 22,
    kGroupToolType = 26,
    kLastToolType = 39
};

// A new tool of the type, or null for an id no class is made for.
CDrawTool* createToolByType(int type, float x, float y, const float rgb[3], float width,
                            bool constrain, bool fromCentre);

// Reads "%d" type and the record of that tool; null (the reason in
// toolReadError()) when the id has no class here or the record is cut short
// or damaged.  The caller owns the tool.
CDrawTool* readToolRecord(FILE* file, int version);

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
