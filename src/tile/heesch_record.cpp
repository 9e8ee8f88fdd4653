// The tile record: writing it, reading it back with every version gate, and
// peeking at the tile type of a file.
//
// Fields added in later versions are read only when the file's version is
// above the version that introduced them; the writer always writes the full
// current layout.  Everything read comes from a file a user chose, so every
// count and index is checked before it is used, and a record that is
// malformed or cut short is refused as a whole.
#include "tile/heesch_record.h"

#include <cstring>
#include <memory>
#include <string>

#include "base/FileHelpers.h"
#include "base/RecordNumbers.h"
#include "base/UserTexts.h"
#include "platform/PlatformDialogs.h"
#include "tile/CRecordReader.h"
#include "base/CScopedCLocale.h"
#include "tile/HeeschFactory.h"
#include "tile/TileFileChecks.h"
#include "tile/heesch_base.h"
#include "tile/heesch_stack_file.h"

const char* const kTileFileMagic = "development tessellation file";

namespace {
const int kMagicLength = 29;  // characters of the magic text that count
const char* const kFileErrorCaption = "File Error";
const char* const kNotATileFile = "This does not appear to be a Tilvano file";
// One label offset per key-tile point at most.
const int kMaxDotToDotOffsets = MAX_TILE_EDGES * MAX_POINTS;

// The record keeps these values in 16 bits.
int as16(int value) {
    return (int16_t)value;
}

// A title or file name is one line of the record: a line break inside it
// would shift every line after it, so it is written as a blank.
void writeTextLine(FILE* file, const char* text) {
    char line[256];
    std::strncpy(line, text, sizeof line - 1);
    line[sizeof line - 1] = 0;
    for (char* c = line; *c; c++)
        if (*c == '\n' || *c == '\r') *c = ' ';
    std::fprintf(file, "%s\n", line);
}

void writeColorLine(FILE* file, const float rgb[3], const char* format) {
    std::fprintf(file, format, rgb[0], rgb[1], rgb[2]);
}

void reportDamage(const std::string& why) {
    const std::string text = "This Tilvano file is damaged and cannot be opened (" + why + ").";
    showMessage(kFileErrorCaption, text.c_str());
}

// Reads the first line and compares its first 29 characters with the magic
// text; the rest of a longer line is dropped.
bool readMagicLine(FILE* file) {
    char line[kMagicLength + 1];
    int n = 0;
    int c = std::fgetc(file);
    while (c != EOF && c != '\n' && n < kMagicLength) {
        line[n++] = (char)c;
        c = std::fgetc(file);
    }
    line[n] = 0;
    if (c != EOF && c != '\n') skipLine(file);
    return n == kMagicLength && std::memcmp(line, kTileFileMagic, kMagicLength) == 0;
}
// After the header (readTileHeader): the rest of the version line, the
// comment line of later versions and the type code.  The reader and the
// peek share it, so that the type a chooser shows is the type that opens.
bool readTypeCode(CRecordReader& in, int version, int& code) {
    if (version < 1)
        return in.fail("version " + std::to_string(version) + " is not a version number");
    in.skipLine();
    if (version > 24) in.skipCommentLine("comment line");
    return in.readInt(code, INT16_MIN, INT16_MAX, "tile type");
}
}  // namespace

// ---- writing ------------------------------------------------------------------

void CHeeschBase::writeTile(FILE* file, int version, int oldestLeftOut) {
    if (!file) return;
    CScopedCLocale cLocale;
    // While a morph runs the key tile holds a frame (at the middle, every
    // edge reduced to its vertex): the tile itself is the saved source.
    CTileGeometry& t = m_bMorphing ? m_morphSource : m_masterTile;

    std::fprintf(file, "%s\n", kTileFileMagic);
    std::fprintf(file, "%d //version #\n", version);
    std::fprintf(file, "// Tilvano tessellation file: open it with Tilvano\n");
    std::fprintf(file, "%d //tile type\n", as16(getTileType()));
    std::fprintf(file, "%s //tile type\n", getTypeName());
    std::fprintf(file, "%d //main glide axis\n", as16(m_mainGlideAxisDirection));
    std::fprintf(file, "%.1f //tile border thickness\n", m_borderThickness);
    writeColorLine(file, m_borderColor, "%.6f %.6f %.6f//tile border color\n");
    std::fprintf(file, "%d //num colors\n", as16(m_numberColors));
    if (m_numberMirrors != 0)
        std::fprintf(file, "%d //m_bUseMirrorForTexture\n", as16(m_bUseMirrorForTexture));
    std::fprintf(file, "%d // ClockwiseWinding\n", as16(m_bClockwiseWinding));
    for (int i = 0; i < MAX_TILE_EDGES; i++)
        writeColorLine(file, m_edgeColor[i], "%0.5f %0.5f %0.5f //edge color\n");

    int edges = t.numberEdges;
    if (edges < 0) edges = 0;
    if (edges > MAX_TILE_EDGES) edges = MAX_TILE_EDGES;
    std::fprintf(file, "%d //number of edges\n", as16(t.numberEdges));
    for (int e = 0; e < edges; e++) {
        int count = t.edgePointCount[e];
        if (count < 0) count = 0;
        if (count > MAX_POINTS) count = MAX_POINTS;
        std::fprintf(file, "%d //edge type\n", as16(t.edgeType[e]));
        std::fprintf(file, "%d //assoc. edge\n", as16(t.associatedEdge[e]));
        std::fprintf(file, "%d //edge point count\n", as16(count));
        for (int j = 0; j < count; j++)
            std::fprintf(file, "%.8f  %.8f %d\n", t.edges[e][j].h, t.edges[e][j].v,
                         as16(t.pointType[e][j]));
        if (e == 1) std::fprintf(file, m_bEdge1Flag ? "10 /\n" : "11 /\n");
        std::fprintf(file, "\n");
    }

    if (!m_dotToDotOffsets) m_numDotToDotOffsets = 0;
    std::fprintf(file, "%d //length of dot-to-dot offsets\n", m_numDotToDotOffsets);
    for (int i = 0; i < m_numDotToDotOffsets; i++)
        std::fprintf(file, "%.8f  %.8f\n", m_dotToDotOffsets[i].h, m_dotToDotOffsets[i].v);

    if (version > 6) writeEditStack(file, version, oldestLeftOut);

    std::fprintf(file, "%d //has fill colors\n", m_bHasFillColors);
    if (m_bHasFillColors)
        for (int i = 0; i < MAX_TILE_EDGES; i++)
            writeColorLine(file, m_fillColor[i], "%.6f %.6f %.6f\n");
    writeColorLine(file, m_frameColor, "%.6f %.6f %.6f //frame color\n");
    std::fprintf(file, "%.4f %.4f %.4f %.4f // tessellation Bounds \n", m_tessellationBounds[0],
                 m_tessellationBounds[1], m_tessellationBounds[2], m_tessellationBounds[3]);
    std::fprintf(file, "//title String follows\n");
    writeTextLine(file, m_title);
    std::fprintf(file, "//sound file name follows\n");
    writeTextLine(file, m_soundFileName);
}

// ---- reading ------------------------------------------------------------------

int readTileHeader(FILE* file) {
    if (!file || !readMagicLine(file)) return 0;
    CRecordReader in(file);
    int version = 0;
    if (!in.readInt(version, INT32_MIN, INT32_MAX, "version")) return 0;
    return version;
}

bool CHeeschBase::readTileBody(FILE* file, int version) {
    CScopedCLocale cLocale;
    CRecordReader in(file);
    CTileGeometry& t = m_masterTile;
    int value = 0;

    in.skipLine();  // the type name
    if (version > 3) {
        if (in.readInt(value, kNoGlideAxis, kXEqsNegYGlide, "main glide axis")) {
            if (tile_file::glideAxisFitsType(value, m_mainGlideAxisDirection))
                m_mainGlideAxisDirection = value;
            else
                in.fail("no main glide axis for a type that has one");
        }
        in.skipLine();
    }
    if (version > 5) {
        in.readFloat(m_borderThickness, "border thickness");
        in.skipLine();
        in.readFloats(m_borderColor, 3, "border colour");
        in.skipLine();
    }
    if (version > 7) {
        if (in.readInt(value, 1, 6, "number of colours")) {
            m_numberColors = value;
            setNumberColors(value);
        }
        in.skipLine();
    }
    if (m_numberMirrors != 0 && version > 8) {
        if (in.readInt(value, INT32_MIN, INT32_MAX, "mirror texture flag"))
            m_bUseMirrorForTexture = value != 0;
        in.skipLine();
    }
    if (version > 9) {
        if (in.readInt(value, INT32_MIN, INT32_MAX, "winding")) m_bClockwiseWinding = value != 0;
        in.skipLine();
    }
    if (version > 12) {
        for (int i = 0; i < MAX_TILE_EDGES; i++) {
            in.readFloats(m_edgeColor[i], 3, "edge colour");
            in.skipLine();
        }
    }

    // The key tile.  The type's own code relies on its number of edges, so
    // the file must agree with the class it names.
    int edges = 0;
    if (in.readInt(edges, 3, 7, "number of edges") && edges != t.numberEdges)
        in.fail("the tile has " + std::to_string(edges) + " edges, its type " +
                std::to_string(t.numberEdges));
    in.skipLine();
    if (in.failed()) {
        reportDamage(in.error());
        return false;
    }
    // Each edge's relation must be the one the type fixes (the key tile
    // still holds the type's own relations here), and every point a kind
    // the editing code gives: the derivation relies on both.
    std::string why;
    for (int e = 0; e < edges && !in.failed(); e++) {
        int type = 0, partner = 0, count = 0;
        if (in.readInt(type, kTranslationEdge, kNoEdge, "edge type") && type == 6)
            in.fail("edge type 6 is unknown");
        in.skipLine();
        in.readInt(partner, 0, edges - 1, "partner edge");
        in.skipLine();
        if (!in.failed() && !tile_file::edgeRelationFitsType(t, e, type, partner, why))
            in.fail(why);
        in.readInt(count, 1, MAX_POINTS, "edge point count");
        in.skipLine();
        if (in.failed()) break;
        t.edgePointCount[e] = count;
        for (int j = 0; j < count; j++) {
            TilePoint p{0, 0};
            in.readFloat(p.h, "point");
            in.readFloat(p.v, "point");
            int pointType = j == 0 ? kVertexPoint : kCornerPoint;
            if (version >= 3 && in.readInt(pointType, 0, kSplinePoint, "point type") &&
                !tile_file::pointTypeFitsPlace(j, pointType, why))
                in.fail("edge " + std::to_string(e) + ": " + why);
            if (in.failed()) break;
            // As the record writes it again: the dependent edges and the
            // vertex rules start from the same values after every save.
            t.edges[e][j] = TilePoint{asWrittenFixed(p.h, 8), asWrittenFixed(p.v, 8)};
            t.pointType[e][j] = (uint8_t)pointType;
        }
        if (e == 1 && version > 25) {
            if (in.readInt(value, INT32_MIN, INT32_MAX, "edge flag")) m_bEdge1Flag = value == 10;
            in.skipLine();
        }
    }

    // Dot-to-dot label offsets.
    delete[] m_dotToDotOffsets;
    m_dotToDotOffsets = nullptr;
    m_numDotToDotOffsets = 0;
    m_selectedDot = -1;
    if (version > 16 && !in.failed()) {
        int count = 0;
        in.readInt(count, 0, kMaxDotToDotOffsets, "number of dot-to-dot offsets");
        in.skipLine();
        if (count > 0 && !in.failed()) {
            m_dotToDotOffsets = new TilePoint[count];
            m_numDotToDotOffsets = count;
            for (int i = 0; i < count; i++) {
                TilePoint p{0, 0};
                in.readFloat(p.h, "dot-to-dot offset");
                in.readFloat(p.v, "dot-to-dot offset");
                m_dotToDotOffsets[i] = p;
            }
            in.finishLine();
        }
    }

    // The points must fit the type before the history is tried on them.
    if (!in.failed() && !tile_file::tileDerivesCleanly(*this, why)) in.fail(why);
    if (version > 6 && !in.failed()) readEditStackSection(*this, in, version);

    if (version > 20) {
        if (in.readInt(value, INT32_MIN, INT32_MAX, "fill colour flag"))
            m_bHasFillColors = value != 0;
        in.skipLine();
        if (m_bHasFillColors) {
            for (int i = 0; i < MAX_TILE_EDGES; i++)
                in.readFloats(m_fillColor[i], 3, "fill colour");
            in.finishLine();
        }
    }
    if (version > 22) {
        in.readFloats(m_frameColor, 3, "frame colour");
        in.skipLine();
    }
    if (version > 21) {
        in.readFloats(m_tessellationBounds, 4, "tessellation bounds");
        in.skipLine();
    }
    if (version > 11) {
        in.skipCommentLine("title heading");
        in.readLine(m_title, sizeof m_title, "title");
    }
    if (version > 23) {
        in.skipCommentLine("sound file heading");
        in.readLine(m_soundFileName, sizeof m_soundFileName, "sound file name");
    }

    if (in.failed()) {
        reportDamage(in.error());
        return false;
    }
    m_edgeLabels[0][0] = 0;
    // The vertices as the file holds them: the rules leave them there when
    // they keep them up to the file's decimals.
    settleVertices();
    m_bGeometryChanged = 1;
    m_bDisplayDirty = 1;
    return true;
}

CHeeschBase* readTileFile(FILE* file, int& version, TileReadReport* report) {
    TileReadReport local;
    TileReadReport& r = report ? *report : local;
    r = TileReadReport();

    version = readTileHeader(file);
    if (version == 0) {
        r.status = kTileReadNotATileFile;
        showMessage(kFileErrorCaption, kNotATileFile);
        return nullptr;
    }
    if (version > kNewestFileVersion) {
        r.status = kTileReadNewerVersion;
        const std::string text =
            std::string("This Tilvano file was created by a newer version, check ") +
            kProductWebSite + " for updates";
        showMessage("Newer File", text.c_str());
        return nullptr;
    }
    CRecordReader in(file);
    int code = 0;
    if (readTypeCode(in, version, code)) r.typeCode = code;
    in.skipLine();
    if (in.failed()) {
        r.status = kTileReadDamaged;
        reportDamage(in.error());
        return nullptr;
    }

    std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
    if (!tile) {
        r.status = kTileReadUnknownType;
        return nullptr;
    }
    if (!tile->readTileBody(file, version)) {
        r.status = kTileReadDamaged;
        return nullptr;
    }
    return tile.release();
}

int peekTileType(FILE* file) {
    if (!file) return 0;
    const int version = readTileHeader(file);
    if (version == 0) return 0;
    if (version > kNewestFileVersion) {
        std::printf("newer file version number\n");
        return 0;
    }
    CRecordReader in(file);
    int code = 0;
    return readTypeCode(in, version, code) ? code : 0;
}
