/*
 * Takes input bytes through a reader, does to the result what showing it would do, saves it, then
 * reads that save into fresh objects and saves once more. The two saves, not the input and a save,
 * are what gets compared, so an input may be spelled differently from what the writers produce. An
 * Outcome is accepted once the input has been read, and its second save stays empty when the first
 * one cannot be read back. Showing comes before saving on both passes, so both saves have the same
 * work behind them. withOpenedDocument stands apart: it lends the opened design to a callback and
 * saves nothing.
 */
#include "fuzz/RoundTrip.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/CUndoStack.h"
#include "app/FileCommands.h"
#include "app/TessellationFile.h"
#include "draw/CTransformColorMaps.h"
#include "fuzz/FuzzEntries.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/MorphPathsFile.h"
#include "support/DesignFileLayout.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ToolFactory.h"
#include "tools/polyLineTool.h"

namespace round_trip {
namespace {

// The bytes a writer puts into a stream.
class Written {
public:
    Written() : m_stream(open_memstream(&m_text, &m_size)) {}
    ~Written() {
        if (m_stream) std::fclose(m_stream);
        // The buffer of open_memstream belongs to the caller and outlives the stream, so it is
        // freed separately, after the close.
        std::free(m_text);
    }
    FILE* get() const { return m_stream; }
    std::string finish() {
        // Closing flushes the stream and settles m_text and m_size, so the string is built only
        // afterwards. The null then keeps the destructor from closing twice.
        if (m_stream) std::fclose(m_stream);
        m_stream = nullptr;
        return std::string(m_text ? m_text : "", m_size);
    }

private:
    // These two stand before m_stream because members initialise in declaration order: the other
    // way round, their initialisers would wipe what open_memstream had stored.
    char* m_text = nullptr;
    size_t m_size = 0;
    FILE* m_stream;
};

struct Closer {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using Stream = std::unique_ptr<FILE, Closer>;

// A read-only stream over a copy of the bytes.
class Reading {
public:
    explicit Reading(const std::string& bytes) : m_bytes(bytes.begin(), bytes.end()) {
        m_bytes.push_back(0);  // fmemopen wants a buffer even for no bytes
        // The length given is that of the input, without the added zero, so a reader meets the end
        // of the file right after the last real byte.
        m_stream.reset(fmemopen(m_bytes.data(), bytes.size(), "r"));
    }
    FILE* get() const { return m_stream.get(); }

private:
    // Declared before m_stream, so it is destroyed after it: the stream reads straight from this
    // buffer.
    std::vector<char> m_bytes;
    Stream m_stream;
};

// A private file holding the bytes, removed with the object.
class ScratchFile {
public:
    ScratchFile(const std::string& bytes, const char* extension) {
        // The process id keeps parallel runs apart and the serial keeps files within one run
        // apart: document() still holds its file while again() makes another.
        static int serial = 0;
        m_path = fuzz_entry::scratchPath("tilvano_round_trip_") + std::to_string(getpid()) + "_" +
                 std::to_string(serial++) + extension;
        FILE* f = std::fopen(m_path.c_str(), "wb");
        if (!f) {
            // An empty path marks a file that was never opened, so ok() is false and the
            // destructor removes nothing.
            m_path.clear();
            return;
        }
        m_written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // The close stands on the left of && so that it happens even after a short write. Its
        // result counts too, as buffered bytes may fail to reach the disk only then.
        m_written = std::fclose(f) == 0 && m_written;
    }
    ~ScratchFile() {
        if (!m_path.empty()) std::remove(m_path.c_str());
    }
    bool ok() const { return !m_path.empty() && m_written; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    bool m_written = false;
};

// A design held as the shell holds one.
struct Design {
    // The design owns its tile through a plain pointer, which may still be null if opening failed.
    // The other members are destroyed after this body has run.
    ~Design() { delete tile; }
    CHeeschBase* tile = nullptr;
    CToolStack tools;
    CUndoStack order;
    CTransformColorMaps colours;
    std::unique_ptr<CGameTessAttributeTable> table;
};

// The paint tools on the way to the screen: their render paths built and
// clipped to the tile, their boxes placed, an SVG of each written.
void showTools(CToolStack& tools, CHeeschBase* tile) {
    Written svg;
    Matrix3x3 m;
    setIdentity(m);
    for (int i = 0; i < tools.getToolCount(); i++) {
        CDrawTool* tool = tools.getTool(i);
        // Called for the work it does on the path; the count itself is not used. The SVG text is
        // likewise thrown away with its buffer.
        if (polyLineTool* p = dynamic_cast<polyLineTool*>(tool)) p->getRenderPointCount();
        if (svg.get()) tool->writeSvg(svg.get(), m, "black", "blue", 1.0f);
        tool->updateBoundingBox();
    }
    // Morph paths come without a tile, and their tools are not clipped.
    if (tile) tools.clipToolsToTile(tile);
}

// A design on the way to the screen: the tile derived, the tools shown,
// and the history replayed down to its start and up again at once, as the
// animation screen replays it.
void show(Design& d) {
    // The tile is derived before the tools are clipped to it, and again at the end because the
    // replay has changed it in between. The tile must not be null here, which open() makes sure
    // of.
    d.tile->updateTile();
    showTools(d.tools, d.tile);
    if (!d.order.isEmpty()) {
        d.order.startHistoryReplay(d.tile, &d.tools, true);
        d.order.stopHistoryReplay(d.tile, &d.tools);
    }
    d.tile->updateTile();
}

std::string save(Design& d) {
    Written out;
    if (!out.get()) return std::string();
    writeTessellationStream(out.get(), *d.tile, d.tools, d.order, d.colours, d.table.get());
    return out.finish();
}

// Every open starts from the same colour settings.
const CTransformColorMaps& startingColours() {
    static const CTransformColorMaps colours;
    return colours;
}

bool open(const std::string& path, bool withTable, Design& d) {
    TessellationDocument doc;
    if (!readTessellationDocument(path.c_str(), doc, withTable, startingColours())) return false;
    // The table exists only if the document brought one; otherwise a null goes to the install here
    // and to the writer in save().
    if (doc.table) d.table.reset(new CGameTessAttributeTable);
    installTessellationDocument(doc, d.tile, d.tools, d.order, d.colours, d.table.get());
    return d.tile != nullptr;
}

// Opens, shows and saves the saved bytes again.
std::string again(const std::string& saved, bool withTable) {
    ScratchFile file(saved, ".txt");
    Design d;
    // A save that cannot be opened again gives an empty string, which then shows up as a
    // difference from a first save that has any bytes.
    if (!file.ok() || !open(file.path(), withTable, d)) return std::string();
    show(d);
    return save(d);
}

// The tool on the way to the screen, then its file as the tool file writer
// writes it.
std::string saveTool(CDrawTool& tool) {
    if (polyLineTool* p = dynamic_cast<polyLineTool*>(&tool)) p->getRenderPointCount();
    tool.updateBoundingBox();
    Written out;
    if (!out.get()) return std::string();
    // The version goes on a line of its own ahead of the record, because readTool() takes that
    // number off first and hands it to the record reader.
    std::fprintf(out.get(), "%d\n", kToolRecordVersion);
    tool.writeTool(out.get());
    return out.finish();
}

std::unique_ptr<CDrawTool> readTool(const std::string& bytes) {
    Reading in(bytes);
    int version = 0;
    if (!in.get() || std::fscanf(in.get(), "%d", &version) != 1) return nullptr;
    return std::unique_ptr<CDrawTool>(readToolRecord(in.get(), version));
}

std::unique_ptr<CToolStack> readMorphPaths(const std::string& bytes) {
    ScratchFile file(bytes, ".txt");
    if (!file.ok()) return nullptr;
    // The reader wants a path, so the bytes pass through a scratch file that is gone once this
    // returns; the stack returned is owned by the caller.
    return std::unique_ptr<CToolStack>(morph_paths::readMorphPathsFile(file.path()));
}

std::string saveMorphPaths(CToolStack& paths) {
    showTools(paths, nullptr);
    Written out;
    if (!out.get()) return std::string();
    // These header lines go ahead of the tool stack so that readMorphPaths() can take the text
    // back.
    std::fputs("Morph Parameters\n1\n", out.get());
    paths.writeToolStack(out.get());
    return out.finish();
}

std::unique_ptr<CHeeschBase> readTile(const std::string& bytes) {
    Reading in(bytes);
    int version = 0;
    if (!in.get()) return nullptr;
    return std::unique_ptr<CHeeschBase>(readTileFile(in.get(), version));
}

std::string saveTile(CHeeschBase& tile) {
    tile.updateTile();
    // The replay is run only when there is at least one step to undo or redo. The tile is derived
    // once more afterwards, before it is written.
    if (tile.getEditRedoCount() + tile.getEditUndoCount() > 0) {
        tile.startEditReplay(true);
        tile.stopEditReplay();
    }
    tile.updateTile();
    Written out;
    if (!out.get()) return std::string();
    tile.writeTile(out.get(), kTileRecordVersion);
    return out.finish();
}

std::string bytesOf(const uint8_t* data, size_t size) {
    // The explicit size keeps zero bytes inside the input, where a plain C string would end.
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

std::string Outcome::layoutFault() const {
    // Only whole designs have this layout; tile, tool and morph path outcomes leave the flag unset
    // and report no fault.
    if (!design) return std::string();
    for (const std::string* save : {&first, &second}) {
        const std::string fault = testing_support::designLayoutFault(*save);
        if (!fault.empty()) return (save == &first ? "the first save: " : "the second save: ") + fault;
    }
    return std::string();
}

std::string Outcome::difference() const {
    if (!accepted) return "the input was refused";
    if (!layoutFault().empty()) return layoutFault();
    size_t line = 1, a = 0, b = 0;
    while (a < first.size() && b < second.size()) {
        const size_t ea = first.find('\n', a), eb = second.find('\n', b);
        const std::string la = first.substr(a, ea == std::string::npos ? ea : ea - a);
        const std::string lb = second.substr(b, eb == std::string::npos ? eb : eb - b);
        if (la != lb)
            return "line " + std::to_string(line) + ": \"" + la + "\" then \"" + lb + "\"";
        // One save has run out of newlines, so the lines so far agree and only length can tell
        // them apart: "x" and "x\n" are reported as 1 and 2 bytes long.
        if (ea == std::string::npos || eb == std::string::npos) break;
        a = ea + 1, b = eb + 1, line++;
    }
    if (first.size() != second.size())
        return "the saves are " + std::to_string(first.size()) + " and " +
               std::to_string(second.size()) + " bytes long";
    return first == second ? "the same" : "they differ";
}

Outcome documentFile(const std::string& path, bool withTable) {
    Outcome o;
    Design d;
    if (!open(path, withTable, d)) return o;
    o.accepted = true;
    o.design = true;
    show(d);
    o.first = save(d);
    o.second = again(o.first, withTable);
    return o;
}

Outcome document(const uint8_t* data, size_t size, bool withTable) {
    ScratchFile file(bytesOf(data, size), ".txt");
    if (!file.ok()) return Outcome();
    return documentFile(file.path(), withTable);
}

bool withOpenedDocument(const uint8_t* data, size_t size,
                        const std::function<void(CHeeschBase&, CToolStack&, CUndoStack&)>& use) {
    ScratchFile file(bytesOf(data, size), ".txt");
    Design d;
    if (!file.ok() || !open(file.path(), false, d)) return false;
    // The callback gets the design as installed, before show() has touched it. The references die
    // with d, so they must not be kept.
    use(*d.tile, d.tools, d.order);
    return true;
}

Outcome importedTile(const uint8_t* data, size_t size) {
    Outcome o;
    ScratchFile file(bytesOf(data, size), ".til");
    TessellationDocument doc;
    if (!file.ok() || !importVellicorTile(file.path().c_str(), doc)) return o;
    Design d;
    installTessellationDocument(doc, d.tile, d.tools, d.order, d.colours, nullptr);
    if (!d.tile) return o;
    o.accepted = true;
    o.design = true;
    show(d);
    o.first = save(d);
    // The import reader is used for the input alone; its save is an ordinary design file and is
    // opened again as one, without a table.
    o.second = again(o.first, false);
    return o;
}

Outcome tileRecord(const uint8_t* data, size_t size) {
    Outcome o;
    std::unique_ptr<CHeeschBase> tile = readTile(bytesOf(data, size));
    if (!tile) return o;
    o.accepted = true;
    o.first = saveTile(*tile);
    std::unique_ptr<CHeeschBase> back = readTile(o.first);
    // If the tile's own record is refused, the second save stays empty while accepted remains
    // true, so the failure is not mistaken for a refused input.
    if (back) o.second = saveTile(*back);
    return o;
}

Outcome toolFile(const uint8_t* data, size_t size) {
    Outcome o;
    std::unique_ptr<CDrawTool> tool = readTool(bytesOf(data, size));
    if (!tool) return o;
    o.accepted = true;
    o.first = saveTool(*tool);
    std::unique_ptr<CDrawTool> back = readTool(o.first);
    if (back) o.second = saveTool(*back);
    return o;
}

Outcome morphPaths(const uint8_t* data, size_t size) {
    Outcome o;
    std::unique_ptr<CToolStack> paths = readMorphPaths(bytesOf(data, size));
    if (!paths) return o;
    o.accepted = true;
    o.first = saveMorphPaths(*paths);
    std::unique_ptr<CToolStack> back = readMorphPaths(o.first);
    if (back) o.second = saveMorphPaths(*back);
    return o;
}

}  // namespace round_trip
