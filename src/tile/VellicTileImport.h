// Tile files of the two earlier tile programs: a binary header and tile
// body followed by the tile's art bitmap (VellicBitmapReader.h).  The open
// command imports them; the export writes the same format.
//
// Layout, little-endian: int16 version (10, 11 or 12 are read); for versions
// above 9 the magic text ("Gramboli Tile File" in version 10, "Vellicor
// File" after it) and one terminating byte; int16 type code; int16 number of
// edges; per edge int16 edge type, partner edge and point count followed by
// that edge's points as int16 h, v; int16 tile offset h, v; int16 glide axis;
// the title up to and including its 0 byte (at most 256 bytes); int16 colour
// count; a 256-byte colour block; one reserved int16 (version > 10); three
// reserved int16 (version > 7); int16 flag (version > 11); then the art.
//
// The earlier programs measured tiles in whole units of their 256-pixel art
// frame, this system in world units of the unit square: the import divides
// every coordinate and the offset by 256 and the export multiplies by 256,
// rounding to the nearest whole unit, so that an imported tile can be edited
// at once and an exported one keeps its shape.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geometry/TilePoint.h"

class CHeeschBase;
class CRawFile;
class CTesselFile;

// Whole file units per world unit.
const float kVellicUnitsPerWorld = 256.0f;
// The version the export writes.
const int kVellicExportVersion = 12;

// Answers of importOldTile.
enum {
    kOldTileRead = 0,           // a tile came back; the art follows in the file
    kOldTileNotRecognised = 1,  // not such a file, or a type code that makes no tile
    kOldTileNewer = 2,          // written by a version newer than 12
    kOldTileDamaged = 3,        // recognised, but the body is malformed or truncated
};

// Reads the header and the body and creates the tile of the stored type
// (owned by the caller).  tile is null unless the answer is kOldTileRead.
int importOldTile(CTesselFile& file, CHeeschBase*& tile);

// Reads the body from the number of edges on into the tile.  Every value is
// checked: the number of edges must be the type's, each edge's type and
// partner the ones the type fixes, point counts 1..MAX_POINTS, the glide
// axis one of 0..3 (or none, for a type without a glide axis), the colour
// count 2, 3, 4 or 6.  False, with the tile unchanged, on a bad value or a
// truncated file.  Nothing below version 9.
bool readOldTileBody(CTesselFile& file, int version, CHeeschBase& tile);

// Writes version 12, the magic with its 0 byte and the body.  The dependent
// edges are derived first when the tile changed.  False, with nothing
// written, when a coordinate or a count does not fit the format's int16
// values, or when a write failed.
bool exportOldTile(CTesselFile& file, CHeeschBase& tile);
// The body from the type code on, in the layout of the version.
bool writeOldTileBody(CTesselFile& file, int version, CHeeschBase& tile);
// Whether every value of the tile fits the format.
bool oldTileFitsFormat(CHeeschBase& tile);

// The result of importing a file for the open command.
struct VellicImport {
    int status = kOldTileNotRecognised;
    std::unique_ptr<CHeeschBase> tile;
    // 256 x 256 pixels of (blue, green, red, alpha), bottom row first.
    std::unique_ptr<uint8_t[]> picture;
    // World point where the picture's bitmap tool goes: vertex 0 less the
    // art offset (offset h, offset v - 1) stored with the tile.
    TilePoint picturePosition{0, 0};
    // What the user was shown on failure; empty on success.
    std::string caption;
    std::string message;

    bool ok() const { return tile != nullptr; }
};

// Imports a file: the tile, centred in the unit square with the unit square
// as its allowed area, and its art picture.  A file that cannot be opened,
// is not recognised, or whose body or art is damaged makes no tile and shows
// a message; nothing else is changed.
VellicImport importVellicorTile(const char* path);
// The same from a file already open for reading (closed on return).
VellicImport importVellicorFile(CRawFile& raw);

// Writes a tile and its picture (null: a white picture) as a file of the
// format.  False when the tile does not fit the format or the file cannot be
// written; a partly written file is removed.
bool exportVellicorTile(const char* path, CHeeschBase& tile, const uint8_t* picture);
