// Writes a starting corpus for the fuzz targets with the system's own
// writers: tile records of every type with an edit history made through the
// tile's own editing calls, exported tiles of the earlier programs' format,
// attribute tables in both forms, BMP and TGA files, clipboard pictures and
// whole designs whose tile and paint steps alternate.
//
//     fuzz_seeds <folder>      (makes <folder>/<reader>/<name> files)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CUndoStack.h"
#include "app/LaserRectangleFile.h"
#include "app/TessellationFile.h"
#include "base/ViewMapping.h"
#include "draw/CTransformColorMaps.h"
#include "draw/BitmapFiles.h"
#include "fuzz/FuzzEntries.h"
#include "linkern/LinKernighan.h"
#include "linkern/Tsplib.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/ClipboardDib.h"
#include "screens/LaserParameters.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/VellicBitmapReader.h"
#include "tile/VellicTileImport.h"
#include "tile/TileGestures.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"
#include "sound/WavFile.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"
#include "tools/ShapeTools.h"
#include "tools/TextTool.h"
#include "tools/ToolFactory.h"

namespace fs = std::filesystem;

namespace {

// Builds the starting inputs for the fuzz readers by running the program's own writers on tiles,
// tools, pictures, tables and tours made in memory. main stores the output folder here, prepares
// the process, and then calls one function per kind of file. Each of those gets its paths from
// pathFor, which puts files in a folder named after the reader. Tile seeds start from editedType,
// while documents also drives the shared undo_order, so it clears that stack around each design. A
// tile type that is not built, or a file that cannot be opened, is passed over and the run goes
// on.
std::string g_root;

// Makes the reader's folder before handing back the path, since fopen creates no folders. A folder
// that already exists is fine; one that cannot be made throws std::filesystem::filesystem_error,
// which nothing here catches, so the run ends.
std::string pathFor(const std::string& reader, const std::string& name) {
    fs::create_directories(g_root + "/" + reader);
    return g_root + "/" + reader + "/" + name;
}

// An empty vector still leaves a file of zero bytes, because the file is opened first and only the
// fwrite is skipped.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Fixes the last argument of dragGesture at true, so edit and documents make their drags in the
// same way.
void gesture(CHeeschBase& tile, TilePoint from, TilePoint to, int kind) {
    dragGesture(tile, from, to, kind, true);
}

// A few edits of every kind the stack records, through the tile's own calls.
void edit(CHeeschBase& tile, int variant) {
    // The geometry has to be brought up to date first, since the drag points below are taken from
    // m_masterTile.
    tile.updateTile();
    const CTileGeometry& t = tile.m_masterTile;
    const TilePoint v0 = t.edges[0][0];
    const TilePoint v1 = t.edges[1][0];
    // v0, v1 and mid are copies taken before any drag, while t is a reference that follows the
    // tile. The second drag therefore starts from where v0 stood before the first one.
    const TilePoint mid{(v0.h + v1.h) / 2, (v0.v + v1.v) / 2};
    // Odd variants drag with kind 3 and even ones with kind 1, so neighbouring entries of the type
    // table record different edits.
    gesture(tile, mid, TilePoint{mid.h + 0.02f, mid.v - 0.03f}, variant % 2 ? 3 : 1);
    gesture(tile, v0, TilePoint{v0.h + 0.01f, v0.v + 0.015f}, 0);
    // Taken after the two drags, so the third one starts from the centroid of the tile as it now
    // stands.
    const TilePoint c = keyTileVertexCentroid(tile);
    gesture(tile, c, TilePoint{c.h + 0.02f, c.v + 0.01f}, 0);
    Matrix3x3 m;
    // The remainders mix the edits over the types. Variant 0 is rotated and flipped with true;
    // variant 3 is only rotated; variant 4 is flipped with true and then reset; variant 5 gets the
    // drags alone.
    if (variant % 3 == 0) tile.rotateTile(30, m, true, false);
    if (variant % 2 == 0) tile.flipTile(variant % 4 == 0, m, false);
    // Ends any animation still running before the reset and the last update, so that the tile is
    // written at rest.
    tile.finishUndoAnimation();
    if (variant % 5 == 4) tile.resetToRegularPolygon(true);
    tile.updateTile();
}

// Type i of the type table, edited; null when its class is not built.
std::unique_ptr<CHeeschBase> editedType(int i) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(getHeeschTypeInfo(i)->code));
    if (!tile) return tile;
    // The table index doubles as the variant, which is what makes the edit history differ from
    // type to type.
    edit(*tile, i);
    tile->setTitle("seed");
    return tile;
}

void tileRecords() {
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        std::unique_ptr<CHeeschBase> tile = editedType(i);
        if (!tile) continue;
        const std::string path =
            pathFor("tile_record", "type_" + std::to_string(tile->getTileType()));
        FILE* f = std::fopen(path.c_str(), "w");
        if (!f) continue;
        tile->writeTile(f, kTileRecordVersion);
        std::fclose(f);
    }
}

// Fills the art with a repeatable pseudo-random sequence, so each run writes the same seed. The
// unsigned product wraps modulo 2^32 by design.
std::vector<uint8_t> noisePicture(uint32_t seed) {
    std::vector<uint8_t> indices(kVellicArtIndices);
    for (int i = 0; i < kVellicArtIndices; i++) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are used because the low bits of such a generator repeat after short
        // periods. From seed 99 the first state is 1873839200, which gives index 176.
        indices[i] = (uint8_t)(seed >> 16);
    }
    std::vector<uint8_t> picture(kVellicArtPictureBytes);
    vellicIndicesToPicture(indices.data(), picture.data());
    return picture;
}

std::vector<uint8_t> bandPicture() {
    std::vector<uint8_t> indices(kVellicArtIndices);
    // Each value fills a run of 700 indices: 0 to 699 hold 0, 700 to 1399 hold 1, and after 255
    // the values start again at 0.
    for (int i = 0; i < kVellicArtIndices; i++) indices[i] = (uint8_t)((i / 700) % 256);
    std::vector<uint8_t> picture(kVellicArtPictureBytes);
    vellicIndicesToPicture(indices.data(), picture.data());
    return picture;
}

void oldTiles() {
    const std::vector<uint8_t> bands = bandPicture();
    const std::vector<uint8_t> noise = noisePicture(99);
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        std::unique_ptr<CHeeschBase> tile = editedType(i);
        if (!tile) continue;
        // White art mostly (short run-length art), some bands, one noise
        // picture (raw art).
        const uint8_t* picture = i == 0 ? noise.data() : i % 6 == 1 ? bands.data() : nullptr;
        exportVellicorTile(
            pathFor("old_tile", "type_" + std::to_string(tile->getTileType())).c_str(), *tile,
            picture);
    }
}

void attributeTables() {
    CTessAttributeTable dense;
    // Gives every cell a value from -2 to 2, so negative, zero and positive entries all occur:
    // block 0, copy 0 gets -2, and block 1, copy 0 gets 7 % 5 - 2 = 0.
    for (int b = 0; b < kAttributeBlocks; b++)
        for (int c = 0; c < kAttributeCopies; c++) dense.setAttribute(b, c, (b * 7 + c) % 5 - 2);
    CGameTessAttributeTable sparse;
    sparse.setAttribute(0, 0, 1);
    sparse.setAttribute(3, 17, 9);
    sparse.setAttribute(224, 5, 1);
    struct Case {
        const char* name;
        const CTessAttributeTable* table;
        uint8_t formByte;
    } cases[] = {{"dense", &dense, 0}, {"sparse", &sparse, 1}};
    for (const Case& c : cases) {
        const std::string path = pathFor("attribute_table", c.name);
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) continue;
        // The form byte goes ahead of the table's own output: 0 marks the dense form and 1 the
        // sparse one.
        std::fputc(c.formByte, f);
        c.table->writeAttributeTable(f);
        std::fclose(f);
    }
}

void bmps() {
    struct Case {
        const char* name;
        int bits;
        uint32_t compression;
        int width, height;
    } cases[] = {{"rgb24", 24, 0, 5, 3},   {"pal8", 8, 0, 6, 4},  {"pal4", 4, 0, 7, 2},
                 {"mono1", 1, 0, 9, 3},    {"rgb32", 32, 0, 3, 3}, {"fields16", 16, 3, 4, 2},
                 {"topdown24", 24, 0, 3, -2}};
    for (const Case& c : cases) {
        BmpInfoHeader h;
        h.biWidth = c.width;
        h.biHeight = c.height;
        h.biBitCount = (uint16_t)c.bits;
        h.biCompression = c.compression;
        uint64_t pixelBytes = 0, headerBytes = 0;
        // Both sizes come from the header fields set above, so those must be filled in first. BMP
        // rows are padded to four bytes: an rgb24 row of 5 pixels is 15 bytes of colour and takes
        // 16.
        if (!bmpPixelBytes(h, pixelBytes) || !bmpHeaderBytes(h, headerBytes)) continue;
        std::vector<uint8_t> pixels((size_t)pixelBytes);
        for (size_t i = 0; i < pixels.size(); i++) pixels[i] = (uint8_t)(i * 37 + 11);
        // This is what lies between the info header and the pixels, such as a palette or colour
        // masks. The subtraction relies on headerBytes counting the info header too.
        std::vector<uint8_t> after((size_t)(headerBytes - kBmpInfoHeaderBytes));
        for (size_t i = 0; i < after.size(); i++) after[i] = (uint8_t)(i * 13);
        // Compression 3 means the colour masks follow the header, so the filler is overwritten
        // with real 5-5-5 masks, low byte first: 0x7c00 becomes 00 7c 00 00.
        if (c.compression == 3 && after.size() >= 12) {
            const uint32_t masks[3] = {0x7c00, 0x03e0, 0x001f};
            for (int m = 0; m < 3; m++)
                for (int k = 0; k < 4; k++) after[m * 4 + k] = (uint8_t)(masks[m] >> (8 * k));
        }
        writeBmpFile(pathFor("bmp", c.name).c_str(), h, pixels, after);
    }
}

void tgas() {
    const int sizes[][2] = {{1, 1}, {4, 3}, {17, 5}};
    for (const auto& s : sizes) {
        // Three bytes a pixel with no row padding, so 17x5 takes 255 bytes. The cast comes first
        // so that the product is worked out in size_t.
        std::vector<uint8_t> pixels((size_t)s[0] * s[1] * 3);
        for (size_t i = 0; i < pixels.size(); i++) pixels[i] = (uint8_t)(i * 29 + 3);
        writeTgaFile(pathFor("tga", "rgb24_" + std::to_string(s[0]) + "x" + std::to_string(s[1]))
                         .c_str(),
                     s[0], s[1], pixels);
    }
}

void clipboardPictures() {
    const int sizes[][2] = {{1, 1}, {5, 3}, {8, 8}};
    for (const auto& s : sizes) {
        // The encoder is given four bytes a pixel, although the block it makes is named for 24
        // bits.
        std::vector<uint8_t> pixels((size_t)s[0] * s[1] * 4);
        for (size_t i = 0; i < pixels.size(); i++) pixels[i] = (uint8_t)(i * 41 + 7);
        std::vector<uint8_t> block;
        if (!platform::encodeDib24(s[0], s[1], pixels.data(), block)) continue;
        const std::string size = std::to_string(s[0]) + "x" + std::to_string(s[1]);
        writeBytes(pathFor("clipboard_dib", "dib24_" + size), block);
        std::vector<uint8_t> file;
        // The same picture is also kept as a whole BMP file, but only when the block converts with
        // status Ok; the bare block is written either way.
        if (platform::dibToBmpFile(block.data(), block.size(), file) == platform::DibStatus::Ok)
            writeBytes(pathFor("clipboard_dib", "bmpfile24_" + size), file);
    }
}

// Short WAV files in the one format the generator writes, and tool files
// of a text line and of a rectangle through the tool writers.
void soundsAndToolFiles() {
    // Zero samples gives a sound with no data, and one and seven give odd counts. The seven
    // samples run from -3000 to 2982, so both signs occur.
    for (int n : {0, 1, 7}) {
        std::vector<int16_t> samples;
        for (int i = 0; i < n; i++) samples.push_back((int16_t)(i * 997 - 3000));
        writeBytes(pathFor("wav", "mono16_" + std::to_string(n)), makeWav16(samples, 8000));
    }
    const float ink[3] = {0.1f, 0.2f, 0.3f};
    TextTool text(0.1f, 0.2f, ink, 1, false, false, "Tilvano", 0.002f);
    writeToolFile(pathFor("tool_file", "text").c_str(), &text, kToolRecordVersion);
    wireRectTool rect(-0.5f, -0.25f, ink, 2, false, false);
    // The constructor takes only the first point; the second must be set before the record is
    // written.
    rect.setP2(0.5f, 0.25f);
    writeToolFile(pathFor("tool_file", "rect").c_str(), &rect, kToolRecordVersion);
}

// Problems as the fill path writes them and as published ones number their
// nodes, and the tours the solver writes for them (the first byte of a tour
// seed is its lattice's point count).
void tours() {
    const int sizes[] = {0, 1, 2, 5, 40};
    for (int n : sizes) {
        linkern::Problem problem;
        std::string text = "NAME : tessel.tsp\nCOMMENT : Tilvano fill problem\nTYPE : TSP\nDIMENSION : " +
                           std::to_string(n) + "\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n";
        for (int i = 0; i < n; i++) {
            // The coordinates are whole numbers, so the casts to int below lose nothing and the
            // text describes the same problem the solver gets. Node 3 lies at 1000 + 111 % 101 =
            // 1010 and 1000 + 159 % 97 = 1062.
            problem.nodes.push_back(linkern::Point{1000.0 + (i * 37) % 101, 1000.0 + (i * 53) % 97});
            // Adding (n == 5) numbers that one problem's nodes from 1, as published files do; the
            // others start at 0.
            text += std::to_string(i + (n == 5)) + " " + std::to_string((int)problem.nodes.back().x) + " " +
                    std::to_string((int)problem.nodes.back().y) + "\n";
        }
        text += "EOF\n";
        writeBytes(pathFor("tsplib", "nodes_" + std::to_string(n)), std::vector<uint8_t>(text.begin(), text.end()));
        char* written = nullptr;
        size_t length = 0;
        FILE* out = open_memstream(&written, &length);
        if (!out) continue;
        linkern::writeEdgeListTour(out, problem, linkern::solveTour(problem, linkern::SolveOptions{}));
        // open_memstream settles the buffer and its length only on a flush or close, so written
        // and length must not be read before this. The buffer then belongs to this function, which
        // frees it below.
        std::fclose(out);
        // The braces make a vector of one byte holding n, not n bytes. The count has to stay below
        // 256 to fit.
        std::vector<uint8_t> bytes{(uint8_t)n};
        bytes.insert(bytes.end(), written, written + length);
        std::free(written);
        writeBytes(pathFor("tour", "nodes_" + std::to_string(n)), bytes);
    }
}

// Morph paths files as the format lays them out: the header, the version,
// then the tool stack's own writer; with no path, with bent paths, and with
// a carriage return and line feed after the header.
void morphPathFiles() {
    const float white[3] = {1, 1, 1};
    for (int n : {0, 2}) {
        CToolStack paths;
        for (int i = 0; i < n; i++) {
            morphPathPoly* p = new morphPathPoly(0.1f * i, 0.2f, white, 3, false, false);
            // The first point repeats the one given to the constructor, and the other two do not
            // lie in line with it, which makes the path bent.
            const TilePoint pts[3] = {{0.1f * i, 0.2f}, {0.1f * i + 0.05f, 0.3f}, {0.1f * i + 0.2f, 0.25f}};
            p->setPoints(3, false, pts, kCornerPoint);
            paths.pushTool(p);
        }
        // The same stack is written twice, so the two files differ only in the line ends of their
        // header and version.
        for (const char* header : {"Morph Parameters\n1\n", "Morph Parameters\r\n1\r\n"}) {
            char* written = nullptr;
            size_t length = 0;
            FILE* out = open_memstream(&written, &length);
            if (!out) continue;
            std::fputs(header, out);
            paths.writeToolStack(out);
            std::fclose(out);
            // "Morph Parameters" is 16 characters long, so index 16 is the first character of the
            // line end. Changing the header text means changing this index.
            const std::string name = std::string(header[16] == '\r' ? "crlf_" : "lf_") + std::to_string(n);
            writeBytes(pathFor("morph_paths", name), std::vector<uint8_t>(written, written + length));
            std::free(written);
        }
    }
}

// Whole designs as the free design screen saves them: tile edits and paint
// tools of many kinds made in turn, so that the undo order alternates.
void documents() {
    const int types[] = {4040, 4050, 6120, 3020};
    for (int code : types) {
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
        if (!tile) continue;
        // undo_order is shared by the whole process, so steps left by earlier tiles must go or
        // they would be saved as part of this design.
        undo_order.clearUndoStack();
        tile->updateTile();
        CToolStack tools;
        const float ink[3] = {0.3f, 0.1f, 0.6f};
        auto paint = [&](CDrawTool* tool, float x2, float y2) {
            // A tool that could not be made adds neither a tool nor a step. The two must stay
            // paired, because a paint step without its tool does not fit the drawing's history.
            if (!tool) return;
            tool->setP2(x2, y2);
            tools.pushTool(tool);
            undo_order.pushUndoKind(CUndoStack::kPaintStep);
        };
        const int kinds[] = {kLineToolType, kOvalSpecialPolyToolType, kStrokeDoveTailRectToolType,
                             kTextToolType, kMirrorSpecialPolyToolType, kPolyLineToolType};
        for (int k = 0; k < 6; k++) {
            // The vertex is read afresh on each pass, so it includes what earlier drags did. The
            // remainder wraps round on tiles with fewer than six edges.
            const CTileGeometry& t = tile->m_masterTile;
            const TilePoint v = t.edges[k % t.numberEdges][0];
            // The drag grows with k: at k = 0 it ends where it began, at k = 1 it moves by (0.01,
            // -0.007), and at k = 5 by (0.02, -0.035).
            gesture(*tile, v, TilePoint{v.h + 0.01f * (k % 3), v.v - 0.007f * k}, 0);
            paint(createToolByType(kinds[k], 0.1f * k, 0.2f, ink, 1 + k % 2, false, false),
                  0.1f * k + 0.2f, 0.45f);
        }
        tile->finishUndoAnimation();
        tile->updateTile();
        CTransformColorMaps colours;
        // The colour maps must match the number of colours of the tile they are written with.
        colours.setNumPixelMaps(tile->m_numberColors);
        const std::string path = pathFor("document", "type_" + std::to_string(code));
        if (FILE* f = std::fopen(path.c_str(), "w")) {
            writeTessellationStream(f, *tile, tools, undo_order, colours, nullptr);
            std::fclose(f);
        }
        // Then the drawing's changes, each a step: a move, a restacking and
        // a removal (a file holds the drawing as it stands, its history
        // beginning above the latest change).
        tools.beginToolChange(1);
        tools.getTool(1)->translate(0.02f, 0.03f);
        // The step is pushed only when endToolChange reports a change, so that no change step
        // stands without its change.
        if (tools.endToolChange()) undo_order.pushUndoKind(CUndoStack::kToolChangeStep);
        tools.setSelectedIndex(2);
        // Restacking and removal act on the selected tool and go through undo_order itself, so no
        // step is pushed by hand here. Selecting index 2 needs at least three tools on the stack.
        undo_order.restackSelectedTool(tools, true);
        tools.setSelectedIndex(0);
        undo_order.removeSelectedTool(tools);
        const std::string changed = pathFor("document", "changes_" + std::to_string(code));
        if (FILE* f = std::fopen(changed.c_str(), "w")) {
            writeTessellationStream(f, *tile, tools, undo_order, colours, nullptr);
            std::fclose(f);
        }
        // Leaves the shared stack empty for whatever runs next, since this design's tile and tools
        // end with this pass.
        undo_order.clearUndoStack();
    }
}

}  // namespace

void laserParameterFiles() {
    LaserParameters p;
    p.hasTileArea = p.hasWindowSize = p.hasPancakes = true;
    p.windowWidth = 1280, p.windowHeight = 730;
    p.tileArea = 3;
    p.hasTable = true;
    p.table.setAttribute(0, 0, 1);
    // The count must agree with the entries filled in: one pancake, at index 0.
    p.numPancakes = 1;
    p.pancakes[0] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, true};
    const std::string path = pathFor("laser_parameters", "v5");
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        writeLaserParameters(f, p);
        std::fclose(f);
    }
}

void laserRectangleFiles() {
    const float red[3] = {1, 0, 0};
    // These tools go on no stack, so the unique_ptrs own them; the writer below is only lent the
    // pointers.
    std::unique_ptr<CDrawTool> a(createToolByType(kWireRectToolType, 0.1f, 0.2f, red, 1, false, false));
    std::unique_ptr<CDrawTool> b(createToolByType(kWireRectToolType, -0.3f, 0.05f, red, 1, false, false));
    a->setP2(0.9f, 0.7f);
    b->setP2(1.2f, 0.95f);
    const std::string path = pathFor("laser_rectangles", "seed");
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        writeLaserRectangles(f, 1.5f, a.get(), b.get());
        std::fclose(f);
    }
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    g_root = argv[1];
    // This and the hit tolerance are set before the first seed function, because the tiles are
    // dragged from the very first one on.
    fuzz_entry::prepareProcess();
    hit_tolerance = 0.008f;
    tileRecords();
    oldTiles();
    attributeTables();
    bmps();
    tgas();
    clipboardPictures();
    soundsAndToolFiles();
    tours();
    morphPathFiles();
    documents();
    laserParameterFiles();
    laserRectangleFiles();
    return 0;
}
