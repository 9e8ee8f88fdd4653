// Reads the tile of a tessellation file for a thumbnail.  The file format
// belongs to the application, which defines readDocumentTile
// (app/DocumentTileReader.cpp), the way its dispatcher defines processCommand.
#pragma once

#include <memory>
#include <string>

class CHeeschBase;

// The tile of the tessellation file at `path`; the file's paint tools, undo
// order, colours and table are read and dropped (they are nobody's design).
// Null when the file cannot be read: the user has been told why (a message
// box) and `error` gets the same reason.
std::unique_ptr<CHeeschBase> readDocumentTile(const char* path, std::string* error);
