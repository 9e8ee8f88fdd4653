// Helpers of the tile record tests: text in and out of FILE streams, tiles
// with every record field set, and edit histories.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tile/TestTiles.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"

namespace record_test {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

// A temporary stream holding text, positioned at its start.
inline File openText(const std::string& text) {
    File f(std::tmpfile());
    if (f) {
        if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f.get());
        std::rewind(f.get());
    }
    return f;
}

// Everything written to a temporary stream by `write`.
template <typename W>
std::string captureText(W write) {
    File f(std::tmpfile());
    if (!f) return std::string();
    write(f.get());
    std::fflush(f.get());
    std::string text;
    std::rewind(f.get());
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) text.append(buffer, n);
    return text;
}

inline std::string writeTileText(CHeeschBase& tile, int version = kTileRecordVersion) {
    return captureText([&](FILE* f) { tile.writeTile(f, version); });
}

// Reads a whole record from text; the stream is left where the reader
// stopped (rest receives what follows, when given).
inline std::unique_ptr<CHeeschBase> readTileText(const std::string& text, int& version,
                                                 TileReadReport* report = nullptr,
                                                 std::string* rest = nullptr) {
    File f = openText(text);
    std::unique_ptr<CHeeschBase> tile(readTileFile(f.get(), version, report));
    if (rest) {
        rest->clear();
        int c;
        while ((c = std::fgetc(f.get())) != EOF) rest->push_back((char)c);
    }
    return tile;
}

struct TaskSpec {
    int desc, edge, point, glide;
    float x1, y1, x2, y2;
    int type;
    bool snapshot;
};

// One task of every kind, as the editing operations fill them.
inline std::vector<TaskSpec> sampleTasks() {
    return {
        {0, 0, 1, -1, 0.41f, 0.36f, 0.43f, 0.31f, 0, true},
        {1, 2, 0, -1, 0.65f, 0.65f, 0.7f, 0.66f, 2, false},
        {2, 1, 1, -1, 0.65f, 0.45f, 0.7f, 0.47f, 1, false},
        {3, -1, -1, 2, 0.35f, 0.35f, 0.05f, -0.02f, 2, false},
        {4, 0, 2, -1, 0.5f, 0.35f, 0.51f, 0.3f, 0, false},
        {5, 3, 1, 0, 0.35f, 0.5f, 0.35f, 0.5f, 1, false},
        {6, 0, 90, 1, 0.5f, 0.5f, 0.5f, 0.5f, 0, true},
        {7, 0, 0, 3, 0.5f, 0.5f, 0.5f, 0.9f, 0, true},
        {8, 0, 0, -1, 0, 0, 0, 0, 0, true},
    };
}

// Pushes tasks on the tile's edit stack as the editing operations do; a task
// with a snapshot keeps the tile's present shape.  An edge point drag ends
// where its point is found when the tasks after it are undone, as the
// reader checks (the end an entry gives stands for a point the tile may not
// have there).  One walk down the stack finds every end: a task's end is
// set before the task itself is undone, and undoing a task reads only its
// own entry.
inline void appendTasks(CHeeschBase& tile, const std::vector<TaskSpec>& tasks) {
    tile.saveEditSnapshot();
    for (const TaskSpec& s : tasks)
        tile.pushEditTask(s.desc, s.edge, s.point, s.glide, s.x1, s.y1, s.x2, s.y2, s.type,
                          s.snapshot ? &tile.m_masterTile : nullptr);
    const CTileGeometry shape = tile.m_masterTile;
    const int top = tile.m_editUndoTop, axis = tile.m_mainGlideAxisDirection;
    const int winding = tile.m_bClockwiseWinding;
    int lowest = top;
    for (int i = 0; i < top; i++)
        if (tile.m_editStack[i].desc == 2) {
            lowest = i;
            break;
        }
    if (lowest == top) return;
    for (int i = top - 1; i >= lowest; i--) {
        CEditTask& t = tile.m_editStack[i];
        while (tile.m_editUndoTop > i + 1) {
            tile.undoEditTask(true);
            tile.updateTile();
        }
        if (t.desc != 2) continue;
        const CTileGeometry& g = tile.m_masterTile;
        if (t.edge >= 0 && t.edge < g.numberEdges && t.pointNum >= 0 &&
            t.pointNum < g.edgePointCount[t.edge]) {
            t.x2 = g.edges[t.edge][t.pointNum].h;
            t.y2 = g.edges[t.edge][t.pointNum].v;
        }
    }
    tile.m_masterTile = shape;
    tile.m_editUndoTop = top;
    tile.m_mainGlideAxisDirection = axis;
    tile.m_bClockwiseWinding = winding;
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
}

// Sets every field the record holds to something other than its default.
inline void decorate(CHeeschBase& tile) {
    test_tiles::shapeIndependentEdges(tile, 3, 0.3f, true);
    tile.updateTile();
    tile.m_bEdge1Flag = 1;
    tile.m_borderThickness = 3.5f;
    const float border[3] = {0.1f, 0.2f, 0.3f};
    tile.setBorderColor(border);
    for (int n = 6; n >= 1; n--)
        if (n != tile.m_numberColors && tile.setNumberColors(n)) break;
    tile.m_bClockwiseWinding = tile.m_bClockwiseWinding ? 0 : 1;
    for (int i = 0; i < MAX_TILE_EDGES; i++) {
        const float c[3] = {0.1f * i, 0.5f, 1.0f - 0.1f * i};
        tile.setEdgeColor(i, c);
        const float f[3] = {0.25f, 0.05f * i, 0.75f};
        tile.setFillColor(f, i);
    }
    tile.m_bHasFillColors = 1;
    const float frame[3] = {0.3f, 0.6f, 0.9f};
    tile.setFrameColor(frame);
    tile.setTessellationBounds(-1.25f, -0.5f, 2.125f, 1.75f);
    tile.setTitle("A tile, with a title: 100% \"quoted\"");
    std::snprintf(tile.m_soundFileName, sizeof tile.m_soundFileName, "sounds/pop two.wav");
    tile.m_numDotToDotOffsets = 5;
    tile.m_dotToDotOffsets = new TilePoint[5];
    for (int i = 0; i < 5; i++) tile.m_dotToDotOffsets[i] = TilePoint{0.01f * i, -0.02f * i};
    appendTasks(tile, sampleTasks());
}

// Splits text into lines without their line ends; a last line without one
// is kept.
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Index of the first line containing `marker` at or after `from`; -1 if none.
inline int findLine(const std::vector<std::string>& lines, const std::string& marker,
                    int from = 0) {
    for (int i = from; i < (int)lines.size(); i++)
        if (lines[i].find(marker) != std::string::npos) return i;
    return -1;
}

}  // namespace record_test
