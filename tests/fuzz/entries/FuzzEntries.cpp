#include "fuzz/FuzzEntries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

#include "base/Assertion.h"
#include "fuzz/HistoryWalks.h"
#include "fuzz/RoundTrip.h"
#include "draw/BitmapFiles.h"
#include "platform/ClipboardDib.h"
#include "platform/DialogScript.h"
#include "screens/MorphPathsFile.h"
#include "sound/WavFile.h"
#include "tile/CRawFile.h"
#include "tile/CTessAttributeTable.h"
#include "tile/VellicTileImport.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"
#include "tools/ToolFactory.h"

namespace fuzz_entry {
namespace {

// A broken rule, reported as a failed internal check.
#define FUZZ_RULE(expr) TV_ASSERT(expr, "fuzz entry")

struct StreamCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using Stream = std::unique_ptr<FILE, StreamCloser>;

// A read-only stream over a private copy of the bytes (the copy lives as
// long as the stream is used).
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : m_bytes(data, data + size) {
        m_bytes.push_back(0);  // fmemopen wants a buffer even for no bytes
        m_stream.reset(fmemopen(m_bytes.data(), size, "r"));
    }
    FILE* get() const { return m_stream.get(); }
    FILE* release() { return m_stream.release(); }

private:
    std::vector<uint8_t> m_bytes;
    Stream m_stream;
};

// The bytes a writer puts into a stream.
class WrittenText {
public:
    WrittenText() : m_stream(open_memstream(&m_text, &m_size)) {}
    ~WrittenText() {
        m_stream.reset();
        std::free(m_text);
    }
    FILE* get() const { return m_stream.get(); }
    // Closes the stream; the bytes stay readable.
    const char* finish(size_t& size) {
        m_stream.reset();
        size = m_size;
        return m_text;
    }

private:
    char* m_text = nullptr;
    size_t m_size = 0;
    Stream m_stream;
};

void startInput() {
    // The script keeps a log of every message; one input's log is enough.
    platform::DialogScript::clear();
}

// Undoes every task there is, then redoes every one, either at once or
// through the animation frames.
void undoAndRedoAll(CHeeschBase& tile, bool immediate) {
    for (int i = 0; i <= kEditStackSize && tile.getEditUndoCount() > 0; i++) {
        tile.undoEditTask(immediate);
        tile.finishUndoAnimation();
        tile.updateTile();
    }
    for (int i = 0; i <= kEditStackSize && tile.getEditRedoCount() > 0; i++) {
        tile.redoEditTask(immediate);
        tile.finishUndoAnimation();
        tile.updateTile();
    }
}

}  // namespace

void tileRecord(const uint8_t* data, size_t size) {
    startInput();
    MemoryFile file(data, size);
    int version = 0;
    TileReadReport report;
    std::unique_ptr<CHeeschBase> tile(readTileFile(file.get(), version, &report));

    // The type the chooser shows for a file is the type that opens.
    MemoryFile again(data, size);
    const int peeked = peekTileType(again.get());
    if (tile) FUZZ_RULE(peeked == tile->getTileType());
    if (!tile) return;
    tile->updateTile();

    // What was read writes back as a record that reads.
    WrittenText written;
    tile->writeTile(written.get(), kTileRecordVersion);
    size_t writtenSize = 0;
    const char* text = written.finish(writtenSize);
    MemoryFile back(reinterpret_cast<const uint8_t*>(text), writtenSize);
    int backVersion = 0;
    std::unique_ptr<CHeeschBase> reread(readTileFile(back.get(), backVersion));
    FUZZ_RULE(reread != nullptr);

    // Its history can be walked both ways, and every way the program
    // replays it.
    undoAndRedoAll(*tile, true);
    undoAndRedoAll(*tile, false);
    history_walks::walkTileHistory(*tile);

    // Saved after it was shown and replayed, it opens again to the same save.
    FUZZ_RULE(round_trip::tileRecord(data, size).same());
}

void oldTile(const uint8_t* data, size_t size) {
    startInput();
    MemoryFile file(data, size);
    CRawFile raw;
    if (!raw.adopt(file.release(), (long)size)) return;
    VellicImport result = importVellicorFile(raw);
    FUZZ_RULE(result.ok() == (result.picture != nullptr));
    FUZZ_RULE(result.ok() == result.message.empty());
    if (!result.ok()) return;
    // The imported tile is one the design view can take: its edit history
    // (none) walks, and it derives again without complaint.
    result.tile->m_bGeometryChanged = 1;
    result.tile->updateTile();
    undoAndRedoAll(*result.tile, true);
    // Imported with its picture and saved, it opens again to the same save.
    FUZZ_RULE(round_trip::importedTile(data, size).same());
}

void attributeTable(const uint8_t* data, size_t size) {
    startInput();
    if (size < 1) return;
    const int version = data[0] & 1 ? kLastDenseAttributeVersion + 1 : kLastDenseAttributeVersion;
    MemoryFile file(data + 1, size - 1);
    CTessAttributeTable table;
    table.fill(7);
    if (table.readAttributeTable(file.get(), version)) {
        FUZZ_RULE(table.lastReadError()[0] == 0);
        return;
    }
    // A table that failed to read is as it was.
    FUZZ_RULE(table.lastReadError()[0] != 0);
    FUZZ_RULE(table.countValue(7) == kAttributeBlocks * kAttributeCopies);
}

void bmp(const uint8_t* data, size_t size) {
    startInput();
    MemoryFile file(data, size);
    BmpRecord record;
    std::vector<uint8_t> pixels;
    if (!readBmpFile(file.get(), record, pixels)) {
        FUZZ_RULE(pixels.empty());
        return;
    }
    uint64_t pixelBytes = 0;
    FUZZ_RULE(bmpPixelBytes(record.header, pixelBytes));
}

void tga(const uint8_t* data, size_t size) {
    startInput();
    MemoryFile file(data, size);
    int width = 0, height = 0;
    unsigned int internalFormat = 0, format = 0;
    std::vector<uint8_t> pixels;
    if (!readTgaStream(file.get(), width, height, internalFormat, format, pixels)) {
        FUZZ_RULE(pixels.empty() && width == 0 && height == 0);
        return;
    }
    FUZZ_RULE(width > 0 && height > 0);
    FUZZ_RULE(pixels.size() >= (size_t)width * height);
}

void clipboardDib(const uint8_t* data, size_t size) {
    startInput();
    platform::DibPicture picture;
    if (platform::decodeDib(data, size, picture) == platform::DibStatus::Ok) {
        FUZZ_RULE(picture.pixels.size() == (size_t)picture.width * picture.height * 4);
        // A picture that decoded goes to the clipboard as a BMP file and back.
        std::vector<uint8_t> file;
        FUZZ_RULE(platform::dibToBmpFile(data, size, file) == platform::DibStatus::Ok);
        std::vector<uint8_t> block;
        FUZZ_RULE(platform::bmpFileToDib(file.data(), file.size(), block) ==
                  platform::DibStatus::Ok);
    }
    std::vector<uint8_t> dib;
    if (platform::bmpFileToDib(data, size, dib) == platform::DibStatus::Ok) {
        platform::DibPicture fromFile;
        platform::decodeDib(dib.data(), dib.size(), fromFile);
    }
}

void wav(const uint8_t* data, size_t size) {
    startInput();
    WavSound sound;
    if (!parseWav(data, size, sound)) {
        FUZZ_RULE(sound.samples == nullptr);
        return;
    }
    // What is handed to the output lies inside the bytes, in whole frames.
    FUZZ_RULE(sound.samples >= data && sound.samples + sound.sampleBytes <= data + size);
    FUZZ_RULE(sound.bytesPerFrame() > 0 && sound.sampleBytes % sound.bytesPerFrame() == 0);
}

void toolFile(const uint8_t* data, size_t size) {
    startInput();
    MemoryFile file(data, size);
    int version = 0;
    if (!file.get() || std::fscanf(file.get(), "%d", &version) != 1) return;
    std::unique_ptr<CDrawTool> tool(readToolRecord(file.get(), version));
    if (!tool) {
        FUZZ_RULE(toolReadError()[0] != 0);
        return;
    }
    // A tool that was read can be measured, moved and written again.
    tool->updateBoundingBox();
    tool->centreIn(-1, -1, 1, 1);
    WrittenText out;
    if (out.get()) tool->writeTool(out.get());
    // Written as a tool file, it reads again to the same file.
    FUZZ_RULE(round_trip::toolFile(data, size).same());
}

void morphPaths(const uint8_t* data, size_t size) {
    startInput();
    // The reader takes a path, as the open dialog gives one.
    std::string name = scratchPath("tilvano_morph_pathsXXXXXX");
    const int fd = mkstemp(&name[0]);
    if (fd < 0) return;
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        std::remove(name.c_str());
        return;
    }
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::unique_ptr<CToolStack> paths(morph_paths::readMorphPathsFile(name));
    std::remove(name.c_str());
    if (!paths) return;
    // Morph paths only, each with its ends held, and they write again.
    FUZZ_RULE(paths->getToolCount() <= CToolStack::kMaxTools);
    for (int i = 0; i < paths->getToolCount(); i++) {
        CDrawTool* tool = paths->getTool(i);
        FUZZ_RULE(tool && tool->getType() == kMorphPathPolyType && dynamic_cast<morphPathPoly*>(tool));
    }
    WrittenText out;
    if (out.get()) paths->writeToolStack(out.get());
    FUZZ_RULE(round_trip::morphPaths(data, size).same());
}

void document(const uint8_t* data, size_t size) {
    startInput();
    const round_trip::Outcome saved = round_trip::document(data, size, false);
    if (!saved.accepted) {
        // A refused file was refused with a reason the user saw.
        FUZZ_RULE(!platform::DialogScript::log().empty());
        return;
    }
    FUZZ_RULE(saved.same());
    // Its history walks every way the program walks it, the tile's own and
    // the design's through the undo order.
    round_trip::withOpenedDocument(data, size, [](CHeeschBase& tile, CToolStack& tools,
                                                  CUndoStack& order) {
        history_walks::walkTileHistory(tile);
        history_walks::walkDesignHistory(tile, tools, order);
    });
}

Entry entryNamed(const std::string& reader) {
    if (reader == "morph_paths") return morphPaths;
    if (reader == "wav") return wav;
    if (reader == "tool_file") return toolFile;
    if (reader == "tile_record") return tileRecord;
    if (reader == "old_tile") return oldTile;
    if (reader == "attribute_table") return attributeTable;
    if (reader == "bmp") return bmp;
    if (reader == "tga") return tga;
    if (reader == "clipboard_dib") return clipboardDib;
    if (reader == "tsplib") return tsplib;
    if (reader == "tour") return tour;
    if (reader == "isometry_level") return isometryLevel;
    if (reader == "document") return document;
    if (reader == "laser_parameters") return laserParameters;
    if (reader == "laser_rectangles") return laserRectangles;
    return nullptr;
}

void prepareProcess() { platform::DialogScript::enable(); }

std::string scratchPath(const std::string& name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

}  // namespace fuzz_entry
