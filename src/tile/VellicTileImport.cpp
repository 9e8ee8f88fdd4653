/*
 * Reads and writes the binary tile files of the earlier programs. An import runs from the header
 * through the body to the art, which must be read in that order because each part starts where the
 * previous one ended; the finished tile is then centred and the place of its picture worked out.
 * An export first brings the derived edges up to date and checks that every coordinate fits, and
 * only then writes the same sequence. The body reader and writer branch on the same version
 * numbers, so a change to the layout has to be made in both.
 */
#include "tile/VellicTileImport.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/UserTexts.h"
#include "platform/PlatformDialogs.h"
#include "tile/CRawFile.h"
#include "tile/CTesselFile.h"
#include "tile/HeeschFactory.h"
#include "tile/TileFileChecks.h"
#include "tile/VellicBitmapReader.h"
#include "tile/heesch_base.h"

namespace {
const char kGramboliMagic[] = "Gramboli Tile File";  // version 10
const char kVellicorMagic[] = "Vellicor File";       // versions 11 and 12
const char* const kUnrecognised = "Unable to recognize Vellicor tile, sorry.";
const int kTitleBytes = 256;
const int kColourBlockBytes = 256;

bool isKnownEdgeType(int type) {
    // The range test relies on the edge types from kTranslationEdge to kGlideEdge having
    // consecutive values; kNoEdge is tested by itself.
    return (type >= kTranslationEdge && type <= kGlideEdge) || type == kNoEdge;
}

// The colour counts the earlier programs knew.
bool isFileColourCount(int n) { return n == 2 || n == 3 || n == 4 || n == 6; }

// Dividing an int16 by 256 is exact in a float, so units that are read and written again without a
// change come back the same: 128 becomes 0.5 and then 128.
float toWorld(int16_t units) { return units / kVellicUnitsPerWorld; }

// A world value in whole file units, to the nearest; false when it does not
// fit an int16.
bool toFileUnits(float world, int16_t& out) {
    // The range is tested after rounding, and halves round away from zero. A coordinate of -128
    // gives -32,768 and fits, while 128 gives 32,768 and does not. On false, out is left alone.
    const double units = std::round((double)world * kVellicUnitsPerWorld);
    if (!std::isfinite(units) || units < -32768.0 || units > 32767.0) return false;
    out = (int16_t)units;
    return true;
}

int16_t fileUnits(float world) {
    // A value that does not fit would go out as 0, so oldTileFitsFormat has to pass before this is
    // used.
    int16_t units = 0;
    toFileUnits(world, units);
    return units;
}

bool readMagic(CTesselFile& file, const char* magic) {
    for (const char* c = magic; *c; c++) {
        uint8_t b = 0;
        // Reading stops at the first byte that differs, leaving the file position just behind it;
        // the caller gives up then and does not try another magic.
        if (!file.readByte(b) || b != (uint8_t)*c) return false;
    }
    uint8_t terminator = 0;  // not compared
    return file.readByte(terminator);
}

bool skipShorts(CTesselFile& file, int n) {
    for (int i = 0; i < n; i++) {
        int16_t ignored = 0;
        if (!file.readShort(ignored)) return false;
    }
    return true;
}

void reportFailure(VellicImport& result, const char* caption, const char* text) {
    // Dropping the tile makes ok() answer false. The status is not touched here, so callers set it
    // themselves.
    result.tile.reset();
    result.picture.reset();
    result.caption = caption;
    result.message = text;
    showMessage(caption, text);
}
}  // namespace

int importOldTile(CTesselFile& file, CHeeschBase*& tile) {
    tile = nullptr;
    int16_t version = 0;
    if (!file.readShort(version) || version <= 9) return kOldTileNotRecognised;
    if (!readMagic(file, version == 10 ? kGramboliMagic : kVellicorMagic))
        return kOldTileNotRecognised;
    // Tested after the magic, so that a file with a high number but other contents counts as not
    // recognised and not as newer.
    if (version > 12) return kOldTileNewer;

    int16_t code = 0;
    if (!file.readShort(code)) return kOldTileDamaged;
    CHeeschBase* made = createHeeschTile(code);
    if (!made) return kOldTileNotRecognised;
    // The body must fit the type, and its points derive without tripping a
    // check, before anything (the import's centring) derives them.
    std::string why;
    // The order matters: the points are derived only from a body that was read completely. Until
    // the tile is handed out below it belongs to this function, which deletes it on failure.
    if (!readOldTileBody(file, version, *made) || !tile_file::tileDerivesCleanly(*made, why)) {
        delete made;
        return kOldTileDamaged;
    }
    tile = made;
    return kOldTileRead;
}

bool readOldTileBody(CTesselFile& file, int version, CHeeschBase& tile) {
    // Below version 9 nothing is consumed and the tile keeps its own geometry. Past this line the
    // tests for versions above 1, 3, 5 and 7 therefore hold.
    if (version < 9) return true;

    // Everything is read into copies and stored only once the whole body
    // has been read and checked.
    std::unique_ptr<CTileGeometry> staged(new CTileGeometry(tile.m_masterTile));
    int16_t numberEdges = 0;
    if (!file.readShort(numberEdges)) return false;
    // The count also bounds the loop over the fixed-size edge arrays, so it is settled before any
    // edge is read.
    if (numberEdges != staged->numberEdges || numberEdges < 3 || numberEdges >= MAX_TILE_EDGES)
        return false;
    for (int i = 0; i < numberEdges; i++) {
        int16_t type = 0, partner = 0, count = 0;
        if (!file.readShort(type) || !file.readShort(partner) || !file.readShort(count))
            return false;
        // The staged copy still holds the type's own relations.
        std::string why;
        if (!tile_file::edgeRelationFitsType(*staged, i, type, partner, why) || count < 1 ||
            count > MAX_POINTS)
            return false;
        // Only the count and the points are stored; the type and partner from the file are
        // compared with the staged ones and then dropped. The count was limited to MAX_POINTS
        // above, which keeps the point loop inside its array.
        staged->edgePointCount[i] = count;
        for (int j = 0; j < count; j++) {
            int16_t h = 0, v = 0;
            if (!file.readShort(h) || !file.readShort(v)) return false;
            staged->edges[i][j] = TilePoint{toWorld(h), toWorld(v)};
        }
    }

    TilePoint offset = tile.m_tileOffset;
    if (version > 1) {
        int16_t h = 0, v = 0;
        if (!file.readShort(h) || !file.readShort(v)) return false;
        offset = TilePoint{toWorld(h), toWorld(v)};
    }
    int glideAxis = tile.m_mainGlideAxisDirection;
    if (version > 3) {
        int16_t axis = 0;
        if (!file.readShort(axis)) return false;
        glideAxis = axis;
        if (!tile_file::glideAxisFitsType(glideAxis, tile.m_mainGlideAxisDirection)) return false;
    }
    // One byte more than the longest title and zeroed, so 256 bytes without a 0 among them still
    // end in a terminator.
    char title[kTitleBytes + 1] = {};
    bool haveTitle = false;
    if (version > 5) {
        haveTitle = true;
        for (int k = 0; k < kTitleBytes; k++) {
            uint8_t b = 0;
            if (!file.readByte(b)) return false;
            title[k] = (char)b;
            if (b == 0) break;
        }
    }
    int16_t numberColors = 0;  // tested, not kept
    if (!file.readShort(numberColors) || !isFileColourCount(numberColors)) return false;
    uint8_t colourBlock[kColourBlockBytes];
    // The block is read only to move the file position past it; its contents are not used.
    if (!file.readBytes(colourBlock, sizeof colourBlock)) return false;
    if (version > 10 && !skipShorts(file, 1)) return false;
    if (version > 7 && !skipShorts(file, 3)) return false;
    int16_t flag = tile.m_oldFileFlag;
    if (version > 11 && !file.readShort(flag)) return false;

    // Every read and check lies above this line. A new field belongs there too, or a truncated
    // file could leave the tile half changed.
    tile.m_masterTile = *staged;
    tile.m_tileOffset = offset;
    tile.m_mainGlideAxisDirection = glideAxis;
    if (haveTitle) tile.setTitle(title);
    tile.m_oldFileFlag = flag != 0 ? 1 : 0;
    // Marks the geometry as changed, which makes the export functions call updateTile before they
    // use the points.
    tile.m_bGeometryChanged = 1;
    return true;
}

bool oldTileFitsFormat(CHeeschBase& tile) {
    const CTileGeometry& t = tile.m_masterTile;
    const int code = tile.getTileType();
    if (code < -32768 || code > 32767) return false;
    if (t.numberEdges < 3 || t.numberEdges >= MAX_TILE_EDGES) return false;
    // Receives the converted units, of which only the fit matters here.
    int16_t ignored = 0;
    for (int i = 0; i < t.numberEdges; i++) {
        if (t.edgePointCount[i] < 1 || t.edgePointCount[i] > MAX_POINTS) return false;
        if (!isKnownEdgeType(t.edgeType[i])) return false;
        if (t.associatedEdge[i] < 0 || t.associatedEdge[i] >= t.numberEdges) return false;
        for (int j = 0; j < t.edgePointCount[i]; j++)
            if (!toFileUnits(t.edges[i][j].h, ignored) || !toFileUnits(t.edges[i][j].v, ignored))
                return false;
    }
    return toFileUnits(tile.m_tileOffset.h, ignored) && toFileUnits(tile.m_tileOffset.v, ignored);
}

bool writeOldTileBody(CTesselFile& file, int version, CHeeschBase& tile) {
    // Derived points must be current before the check, since they are written along with the rest.
    if (tile.m_bGeometryChanged) tile.updateTile();
    if (!oldTileFitsFormat(tile)) return false;
    const CTileGeometry& t = tile.m_masterTile;

    // Each later write is joined to ok with &&, so after the first failure nothing more is written
    // and the failure reaches the caller.
    bool ok = file.writeShort((int16_t)tile.getTileType());
    if (version >= 9) {
        ok = ok && file.writeShort((int16_t)t.numberEdges);
        for (int i = 0; i < t.numberEdges; i++) {
            ok = ok && file.writeShort((int16_t)t.edgeType[i]) &&
                 file.writeShort((int16_t)t.associatedEdge[i]) &&
                 file.writeShort((int16_t)t.edgePointCount[i]);
            for (int j = 0; j < t.edgePointCount[i]; j++)
                ok = ok && file.writeShort(fileUnits(t.edges[i][j].h)) &&
                     file.writeShort(fileUnits(t.edges[i][j].v));
        }
    }
    if (version > 1)
        ok = ok && file.writeShort(fileUnits(tile.m_tileOffset.h)) &&
             file.writeShort(fileUnits(tile.m_tileOffset.v));
    if (version > 3) ok = ok && file.writeShort((int16_t)tile.m_mainGlideAxisDirection);
    if (version > 5) {
        // At most 255 characters and the 0 byte go out, which stays within the 256 bytes the
        // reader takes for a title.
        const size_t length = strnlen(tile.m_title, kTitleBytes - 1);
        ok = ok && file.writeBytes(tile.m_title, length) && file.writeByte(0);
    }
    // A count the earlier programs did not know (one colour) goes out as two.
    const int colours = isFileColourCount(tile.m_numberColors) ? tile.m_numberColors : 2;
    ok = ok && file.writeShort((int16_t)colours);
    const uint8_t colourBlock[kColourBlockBytes] = {};
    ok = ok && file.writeBytes(colourBlock, sizeof colourBlock);
    if (version > 10) ok = ok && file.writeShort(0);
    if (version > 7) ok = ok && file.writeShort(0) && file.writeShort(0) && file.writeShort(0);
    if (version > 11) ok = ok && file.writeShort(tile.m_oldFileFlag ? 1 : 0);
    return ok;
}

bool exportOldTile(CTesselFile& file, CHeeschBase& tile) {
    // Update and check also happen in writeOldTileBody, but by then the version and magic would be
    // in the file; doing them here keeps an unsuitable tile from writing anything.
    if (tile.m_bGeometryChanged) tile.updateTile();
    if (!oldTileFitsFormat(tile)) return false;
    return file.writeShort(kVellicExportVersion) &&
           file.writeBytes(kVellicorMagic, sizeof kVellicorMagic - 1) && file.writeByte(0) &&
           writeOldTileBody(file, kVellicExportVersion, tile);
}

VellicImport importVellicorTile(const char* path) {
    VellicImport result;
    CRawFile raw;
    if (!raw.open(path, true)) {
        reportFailure(result, "Not Found", unableToOpenFileText(path ? path : "").c_str());
        return result;
    }
    return importVellicorFile(raw);
}

VellicImport importVellicorFile(CRawFile& raw) {
    VellicImport result;
    CTesselFile file(raw);
    CHeeschBase* made = nullptr;
    result.status = importOldTile(file, made);
    result.tile.reset(made);
    if (result.tile) {
        // The art begins right after the body, so it can be read only when the body was read to
        // its end. A tile without readable art is refused as damaged.
        result.picture = readVellicArtBitmap(file);
        if (!result.picture) result.status = kOldTileDamaged;
    }
    // Closed before any message appears, so the file is not held open while the user reads it.
    raw.close();
    if (!result.tile || !result.picture) {
        reportFailure(result, "File Format Error", kUnrecognised);
        return result;
    }

    // The art offset was stored with the tile; the tile itself moves to the
    // centre of the unit square, where the design view can edit it.  The
    // move changes every point a little, so it is tried on a copy first:
    // a mirror line only just on its direction can slip off it.
    CHeeschBase& tile = *result.tile;
    // A copy taken ahead of the move, for use once the tile has been centred.
    const TilePoint artOffset = tile.m_tileOffset;
    const float unitSquare[4] = {0, 0, 1, 1};
    TilePoint shift{0, 0};
    auto centre = [&](CHeeschBase& t) {
        t.centerTileInRect(unitSquare, shift, false);
        t.setAllowedArea(0, 0, 1, 1);
    };
    std::string why;
    if (!tile_file::workIsSound(tile, centre, why)) {
        result.status = kOldTileDamaged;
        reportFailure(result, "File Format Error", kUnrecognised);
        return result;
    }
    centre(tile);
    const TilePoint vertex0 = tile.m_masterTile.edges[0][0];
    // Uses vertex 0 after centring. With the vertex at (0.25, 0.25) and an offset of (0.125,
    // 0.75), the position is (0.125, 0.5), because 0.25 - (0.75 - 1) = 0.5.
    result.picturePosition = TilePoint{vertex0.h - artOffset.h, vertex0.v - (artOffset.v - 1)};
    return result;
}

bool exportVellicorTile(const char* path, CHeeschBase& tile, const uint8_t* picture) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    // Tested before the file is opened, so a tile that does not fit leaves whatever is at the path
    // untouched.
    if (!path || !oldTileFitsFormat(tile)) return false;
    CRawFile raw;
    if (!raw.open(path, false)) return false;
    CTesselFile file(raw);
    const bool ok = exportOldTile(file, tile) && writeVellicArtBitmap(file, picture);
    // The file is closed before a failed export is removed, since some systems refuse to delete an
    // open file.
    raw.close();
    if (!ok) std::remove(path);
    return ok;
}
