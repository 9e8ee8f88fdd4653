// Round trips of the files the program writes: an input that a reader
// accepts is opened as the program opens it, shown, saved; the saved bytes
// are opened, shown and saved again, and the two saves must be the same
// bytes.  "Shown" is what the program does to a design on the way to the
// screen without a window: the tile derived, every paint tool's render path
// built and clipped, and the design's history replayed down and up as the
// animation screen replays it.
//
// The fuzz entries check the property on every input they are given (so the
// fuzz targets look for inputs that break it), and the round-trip test runs
// it over the kept corpora and the shipped data.  A design's saves must also
// be in the layout every design file has (version 26, tile and paint steps
// only, no section of the drawing's changes), whatever version was opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class CHeeschBase;
class CToolStack;
class CUndoStack;

namespace round_trip {

struct Outcome {
    bool accepted = false;  // the reader took the input
    std::string first;      // the first save
    std::string second;     // the save after opening the first
    // The saves are designs: both must be in the layout of every design
    // file the program writes (support/DesignFileLayout.h).
    bool design = false;
    bool same() const { return accepted && first == second && layoutFault().empty(); }
    // What is wrong with the layout of a design's saves ("" for none).
    std::string layoutFault() const;
    // Where the saves part: line number and both lines, for a message.
    std::string difference() const;
};

// A tessellation file, read from a path as the open command reads it;
// withTable reads (and writes back) a game level's table of copies.
Outcome documentFile(const std::string& path, bool withTable);
// The same from bytes (written to a private file first).
Outcome document(const uint8_t* data, size_t size, bool withTable);
// Opens the bytes as the open command opens a tessellation file (no game
// table) and hands the design to `use`; false when the reader refused them.
bool withOpenedDocument(const uint8_t* data, size_t size,
                        const std::function<void(CHeeschBase&, CToolStack&, CUndoStack&)>& use);
// A tile file of the earlier tile programs, imported as the open command
// imports it (tile and art picture), then saved as a tessellation file.
Outcome importedTile(const uint8_t* data, size_t size);
// The tile record alone, with its edit history.
Outcome tileRecord(const uint8_t* data, size_t size);
// A tool file: its version line and one tool record.
Outcome toolFile(const uint8_t* data, size_t size);
// A morph paths file, saved in the layout it is read in.
Outcome morphPaths(const uint8_t* data, size_t size);

}  // namespace round_trip
