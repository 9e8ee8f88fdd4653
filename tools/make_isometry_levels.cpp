/*
 * Builds the isometry game's level files and its two sound switch pictures from the plan table
 * below, stopping at the first one that fails. For each plan it makes a sample tile, puts a small
 * flag drawing on it, and shrinks a frame until few enough copies are recorded. Copies inside that
 * frame are then sorted by the palette cell that can reach them, and some are marked in the game
 * table as targets or as given. The marks are block and copy numbers taken from the recorded
 * tessellation, so the frame must be settled before any copy is chosen. Tile, drawing, order and
 * table are finally written as one tessellation file.
 */
#include "make_isometry_levels.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/CUndoStack.h"
#include "app/TessellationFile.h"
#include "draw/CIsometryTool.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "sample_designs.h"
#include "screens/CMuseumIsoemtryScreen.h"
#include "tile/CTessAttributeTable.h"
#include "tile/TileGestures.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"
#include "tools/polyLineTool.h"

// By difficulty: translations, half turns, quarter turns, thirds, sixths,
// glides, reflections on both axis pairs, the type with its own axis angles,
// then mixed levels.  Cell bits: 0 translation, 1..7 turns by 60..300,
// 8..11 glides, 12..15 reflections.
const IsometryLevelPlan kIsometryLevels[] = {
    {4010, 1, -1, 1u << 0, 5},
    {4020, 2, -1, 1u << 4, 5},
    {4040, 3, -1, (1u << 2) | (1u << 4) | (1u << 6), 6},
    {6110, 4, -1, (1u << 3) | (1u << 5), 6},
    {3060, 5, -1, (1u << 1) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 7), 7},
    {4050, 6, -1, 0xF00u, 6},
    {4140, 7, -1, 0xF000u | 0xF00u, 6},
    {6120, 8, -1, 0xF000u | 0xF00u, 7},
    {3170, 9, 1, 0xFF00u | 0xFEu, 8},
    {4090, 10, -1, 0xFFFFu, 9},
    {6050, 11, -1, 0xFFFFu, 10},
    {3040, 12, -1, 0xFFFFu, 12},
};
const int kIsometryLevelCount = (int)(sizeof kIsometryLevels / sizeof kIsometryLevels[0]);

namespace {

const char* kTool = "make_data";
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Most copies a level's bounds may frame.
const int kMaxLevelCopies = 60;

// Tries mkdir first and looks at the path only when that fails, so a folder left by an earlier run
// counts as success while a plain file of that name does not. One level is made at a time: the
// parent must already exist.
bool makeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The key tile's vertices' box: min x, min y, max x, max y.
void keyTileBox(const CHeeschBase& tile, float box[4]) {
    const CTileGeometry& t = tile.m_masterTile;
    // The box starts inside out, so the first vertex replaces all four values.
    box[0] = box[1] = 1e9f;
    box[2] = box[3] = -1e9f;
    for (int e = 0; e < t.numberEdges; e++)
        for (int i = 0; i < t.edgePointCount[e]; i++) {
            const TilePoint p = t.edges[e][i];
            box[0] = std::min(box[0], p.h), box[1] = std::min(box[1], p.v);
            box[2] = std::max(box[2], p.h), box[3] = std::max(box[3], p.v);
        }
}

// The copy's outline lies wholly inside the bounds.
bool copyInside(const CHeeschBase& tile, const Matrix3x3 m, const float b[4]) {
    const CTileGeometry& t = tile.m_masterTile;
    for (int e = 0; e < t.numberEdges; e++)
        for (int i = 0; i < t.edgePointCount[e]; i++) {
            // The point is a copy because transformPoint changes it in place. A point exactly on
            // the bounds still counts as inside.
            TilePoint p = t.edges[e][i];
            transformPoint(m, p);
            if (p.h < b[0] || p.h > b[2] || p.v < b[1] || p.v > b[3]) return false;
        }
    return true;
}

// A small drawing that is not symmetric, so that every copy shows how it lies.
void addFlag(CToolStack& tools, const CHeeschBase& tile, float size) {
    const TilePoint c = keyTileVertexCentroid(tile);
    const float s = size / 8;
    // For a tile of size 8, s is 1 and the corners lie at (-1, 1), (-1, -1), (1, -0.6) and (-1,
    // -0.2) from the centroid, a shape that no turn or reflection maps onto itself.
    const TilePoint flag[] = {{c.h - s, c.v + s}, {c.h - s, c.v - s}, {c.h + s, c.v - 0.6f * s},
                              {c.h - s, c.v - 0.2f * s}};
    const float black[3] = {0, 0, 0};
    std::unique_ptr<polyLineTool> tool(new polyLineTool(flag[0].h, flag[0].v, black, 2, false, false));
    // The stack gets the tool only once its points are accepted; otherwise the unique_ptr still
    // owns it and deletes it, and the level goes on without a flag.
    if (tool->setPoints(4, false, flag, 1)) tools.pushTool(tool.release());
}

bool makeLevel(int index, const std::string& path) {
    const IsometryLevelPlan& plan = kIsometryLevels[index];
    std::unique_ptr<CHeeschBase> tile(sample_designs::makeSampleTile(plan.typeCode, plan.variant, false));
    if (!tile) return false;
    // A plan value of -1 keeps the axis the sample tile came with. The palette angles further down
    // are taken from this same field, so they agree with the tile.
    if (plan.glideAxis >= 0) tile->m_mainGlideAxisDirection = plan.glideAxis;
    tile->updateTile();
    float box[4];
    keyTileBox(*tile, box);
    const float size = std::max(box[2] - box[0], box[3] - box[1]);
    CToolStack tools;
    addFlag(tools, *tile, size);
    TilePoint grab;
    if (!CMuseumIsoemtryScreen::pressPointInKeyTile(*tile, grab)) return false;
    const TilePoint c = keyTileVertexCentroid(*tile);
    // The widest frame about the key tile that touches at most 60 copies,
    // about as wide for its height as the game's playing area.
    CInverseRepeater record;
    float b[4] = {0, 0, 0, 0};
    // Each try is 8% smaller, which gives at most 14 tries between 3 and 1 times the tile's size.
    // With size 10 the first frame is 108 wide and 60 high. If no try gets down to the limit, b
    // and record keep the last one.
    for (float half = 3.0f * size; half > size; half *= 0.92f) {
        b[0] = c.h - 1.8f * half, b[1] = c.v - half, b[2] = c.h + 1.8f * half, b[3] = c.v + half;
        tile->setTessellationBounds(b[0], b[1], b[2], b[3]);
        record.clear();
        tile->computeVisibleTiles(b[0], b[1], b[2], b[3], false);
        tile->tessellate(kIdentity, record);
        if (record.getCount() <= kMaxLevelCopies) break;
    }
    int angles[4];
    CMuseumIsoemtryScreen::paletteAxisAngles(tile->getTileType(), tile->m_mainGlideAxisDirection,
                                             angles);
    // Targets: copies wholly inside whose isometry from the key tile is one
    // of the level's cells, taking the cells in turn so that each is used.
    std::vector<std::vector<int>> byCell(16);
    std::vector<int> others;
    // Copy 0 is passed over; the key tile gets its own mark at (0, 0) below.
    for (int i = 1; i < record.getCount(); i++) {
        Matrix3x3 m;
        record.getCopyMatrix(i, m);
        if (!copyInside(*tile, m, b)) continue;
        TilePoint drop;
        // The plan's cell bits are passed along, and a negative answer sends the copy to the
        // others, from which the given copies are drawn.
        const int cell = CMuseumIsoemtryScreen::cellReachingCopy(tile.get(), record, i, grab, angles, drop,
                                                                plan.cells);
        if (cell >= 0)
            byCell[cell].push_back(i);
        else
            others.push_back(i);
    }
    CGameTessAttributeTable table;
    table.fill(0);
    table.setAttribute(0, 0, 1);
    int made = 0;
    // Each round takes at most one copy from every cell. With six targets and cells holding 1, 5
    // and 1 copies, round 0 takes three and rounds 1 to 3 take one each from the fuller cell. The
    // limit on rounds ends the loop when the lists run out early.
    for (int round = 0; made < plan.targets && round < kMaxLevelCopies; round++)
        for (int cell = 0; cell < 16 && made < plan.targets; cell++)
            if (round < (int)byCell[cell].size()) {
                int block, copy;
                record.getBlockAndTile(byCell[cell][round], block, copy);
                table.setAttribute(block, copy, 9);
                made++;
            }
    // Falling short of the plan's number is accepted down to four targets; below that the level
    // fails and no file is written.
    if (made < 4) {
        std::fprintf(stderr, "%s: error: level %d of type %d has only %d reachable targets\n", kTool,
                     index + 1, plan.typeCode, made);
        return false;
    }
    // Two given copies besides the key tile.
    for (int k = 0; k < 2 && k < (int)others.size(); k++) {
        int block, copy;
        // Takes the first and the middle entry, so seven others give entries 0 and 3. With a
        // single entry only one copy is given.
        record.getBlockAndTile(others[k * (others.size() / 2)], block, copy);
        if (table.getAttribute(block, copy) == 0) table.setAttribute(block, copy, 1);
    }
    CUndoStack order;
    order.rebuildFromStacks(tile.get(), &tools);
    if (writeTessellationFile(tile.get(), tools, order, path.c_str(), &table)) return true;
    std::fprintf(stderr, "%s: error: cannot write %s\n", kTool, path.c_str());
    return false;
}

// The sound switch's pictures: a speaker with sound waves, or with a cross.
bool writeSoundPicture(const std::string& path, bool on) {
    const int n = 40;
    std::vector<uint8_t> px((size_t)n * n * 4, 255);
    auto ink = [&](int x, int y) {
        if (x < 0 || x >= n || y < 0 || y >= n) return;
        // The picture is worked out with y counted downwards, so the row is flipped here: y = 0
        // lands in row 39, at byte 6240.
        const size_t at = ((size_t)(n - 1 - y) * n + x) * 4;  // rows bottom-up, BGRA
        px[at] = px[at + 1] = px[at + 2] = 0;
        px[at + 3] = 255;
    };
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            const bool box = x >= 6 && x < 13 && y >= 15 && y < 25;
            // The cone widens from the box to the right.
            const bool cone = x >= 13 && x < 21 && std::abs(y - 20) <= 5 + (x - 13);
            if (box || cone) ink(x, y);
            if (on) {
                const float r = std::hypot(x - 21.0f, y - 20.0f);
                // Keeps only the part of the two rings, of radius 8 and 13 about (21, 20), that
                // lies within 45 degrees of straight right, which turns them into arcs.
                const bool right = x > 23 && std::abs(y - 20) < (x - 21);
                if (right && (std::fabs(r - 8) < 1.0f || std::fabs(r - 13) < 1.0f)) ink(x, y);
            } else if (x >= 25 && x <= 35 && (std::abs((x - 25) - (y - 15)) <= 1 || std::abs((x - 25) - (25 - y)) <= 1)) {
                ink(x, y);
            }
        }
    const float black[3] = {0, 0, 0};
    std::unique_ptr<bitmapTool> picture(new bitmapTool(0, 0, black, n, n, px.data()));
    if (writeToolFile(path.c_str(), picture.get(), kToolRecordVersion)) return true;
    std::fprintf(stderr, "%s: error: cannot write %s\n", kTool, path.c_str());
    return false;
}

}  // namespace

bool writeIsometryLevels(const std::string& folder) {
    const std::string levels = folder + "isom_levels/";
    if (!makeFolder(levels)) {
        std::fprintf(stderr, "%s: error: cannot make %s\n", kTool, levels.c_str());
        return false;
    }
    // Levels are numbered from 1, so plan 0 becomes level01.txt. A failure ends the run, but the
    // levels already written stay in the folder.
    for (int i = 0; i < kIsometryLevelCount; i++) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.txt", i + 1);
        if (!makeLevel(i, levels + name)) return false;
    }
    return writeSoundPicture(folder + "soundON.txt", true) &&
           writeSoundPicture(folder + "soundOFF.txt", false);
}
