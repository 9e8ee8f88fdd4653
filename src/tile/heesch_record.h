// The tile record: the first section of a tessellation file, the text form
// of one tile (type, display settings, key tile, dot-to-dot offsets, edit
// history, colours, bounds, title and sound file name).
//
// Writing: tile->writeTile(file, kTileRecordVersion) writes the whole record;
// the document writer goes on with its further sections in the same file.
//
// Reading, for the document reader and every other place that opens a file
// a user chose:
//
//     int version = 0;
//     TileReadReport report;
//     CHeeschBase* tile = readTileFile(file, version, &report);
//     if (!tile) { ...keep the open design; see report.status... }
//     else       { ...read the further sections with `version`, then make
//                  `tile` the current tile (the caller owns it)... }
//
// readTileFile reads into a tile it creates itself and hands it over only
// when the whole record has been read; on any failure it deletes it and
// answers null, so the design that is open stays as it was.  Every failure
// but an unknown tile type has already been shown to the user ("File Error"
// or "Newer File"); for kTileReadUnknownType the caller reports the code.
// The file position after a failure is unspecified: stop reading the file.
#pragma once

#include <cstdio>

class CHeeschBase;

// The version that writeTile writes.
const int kTileRecordVersion = 26;
// The newest version the reader accepts: documents of version 27 add the
// drawing's changes after the undo order; their tile record is that of 26.
const int kNewestFileVersion = 27;
// The first line of every tessellation file.
extern const char* const kTileFileMagic;

enum TileReadStatus {
    kTileReadOk = 0,
    kTileReadNotATileFile,  // the first line is not the magic line (message shown)
    kTileReadNewerVersion,  // written by a newer version (message shown)
    kTileReadUnknownType,   // no tile class for the type code (no message)
    kTileReadDamaged,       // malformed or cut short (message shown)
};

struct TileReadReport {
    TileReadStatus status = kTileReadOk;
    int typeCode = 0;  // the type code once its line was read
};

// Reads the magic line and the version number; 0 when the first line does
// not begin with the magic text (or no version follows it).  Leaves the rest
// of the version line unread.
int readTileHeader(FILE* file);

// Reads a whole tile record into a new tile (see above).  version receives
// the file's version number once it is read.
CHeeschBase* readTileFile(FILE* file, int& version, TileReadReport* report = nullptr);

// The type code of the record at the start of the file without reading the
// rest; 0 when the file is not a tile file or is newer than this program.
int peekTileType(FILE* file);
