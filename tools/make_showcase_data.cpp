// The data generator's part for the type explorer, the info pages and the
// sound effects: the four example tiles, the credit and game info pages
// (tool files) and the four sound effects (synthesised WAV files).  Called
// from make_data's main.
#include "make_showcase_data.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/FileHelpers.h"
#include "sound/WavFile.h"

namespace {

const int kRate = 22050;
const double kPi = 3.14159265358979323846;

// A fixed pseudo-random sequence, so every run writes the same bytes.
struct Noise {
    uint32_t state = 12345u;
    double next() {  // -1 .. 1
        state = state * 1664525u + 1013904223u;
        return (double)(state >> 8) / (double)(1u << 23) - 1.0;
    }
};

int16_t clip(double v) {
    if (v > 1) v = 1;
    if (v < -1) v = -1;
    return (int16_t)std::lround(v * 30000);
}

// Short fades at both ends keep the effects from clicking.
double edges(int i, int n) {
    const int fade = kRate / 200;
    if (i < fade) return (double)i / fade;
    if (n - i < fade) return (double)(n - i) / fade;
    return 1;
}

// `ms` milliseconds of samples, value(t) for t from 0 to 1 (called in
// order, so it may keep a phase), with the faded ends.
template <typename Value>
std::vector<int16_t> synthesise(int ms, Value value) {
    const int n = kRate * ms / 1000;
    std::vector<int16_t> s(n);
    for (int i = 0; i < n; i++) s[i] = clip(edges(i, n) * value((double)i / n));
    return s;
}

// A pop: a quick downward blip with a little noise, 70 ms.
std::vector<int16_t> pop() {
    Noise noise;
    double phase = 0;
    return synthesise(70, [&](double t) {
        phase += 2 * kPi * (900 - 600 * t) / kRate;
        return std::exp(-6 * t) * (0.8 * std::sin(phase) + 0.15 * noise.next());
    });
}

// A laugh for a finished game level: five "ha"s, each a short vowel-like
// buzz falling in pitch, 1.1 s.
std::vector<int16_t> laugh() {
    double phase = 0;
    return synthesise(1100, [&](double t) {
        const double beat = std::fmod(t * 5, 1.0);
        phase += 2 * kPi * (420 - 120 * t - 60 * beat) / kRate;
        const double env = beat < 0.6 ? std::sin(kPi * beat / 0.6) : 0;
        return env * (0.6 * std::sin(phase) + 0.25 * std::sin(3 * phase));
    });
}

// A screech: a rough tone falling from 3.2 kHz to 1.1 kHz over 0.9 s.
std::vector<int16_t> screech() {
    Noise noise;
    double phase = 0;
    return synthesise(900, [&](double t) {
        phase += 2 * kPi * (3200 - 2100 * t + 150 * std::sin(2 * kPi * 9 * t)) / kRate;
        const double env = std::sin(kPi * std::pow(t, 0.6));
        return env * (0.55 * std::sin(phase) + 0.2 * std::sin(2 * phase) +
                      0.1 * std::sin(3 * phase) + 0.12 * noise.next());
    });
}

// A croak: two bursts of a low buzzing tone near 110 Hz.
std::vector<int16_t> croak() {
    double phase = 0;
    return synthesise(600, [&](double t) {
        phase += 2 * kPi * (120 - 30 * t) / kRate;
        // Each burst: a fast pulse train under a slow swell.
        const double burst = std::max(0.0, std::sin(2 * kPi * 2 * t));
        const double pulses = 0.5 + 0.5 * std::sin(2 * kPi * 28 * t);
        return 0.5 * burst * pulses *
               (std::sin(phase) + 0.5 * std::sin(3 * phase) + 0.3 * std::sin(5 * phase));
    });
}

// A trumpet: a brassy tone that swoops up from 300 Hz to 520 Hz and down
// again, with vibrato, over 1.2 s.
std::vector<int16_t> trumpet() {
    double phase = 0;
    return synthesise(1200, [&](double t) {
        phase += 2 * kPi *
                 (300 + 220 * std::sin(kPi * std::min(1.0, 1.4 * t)) + 12 * std::sin(2 * kPi * 6 * t)) /
                 kRate;
        double v = 0;
        for (int h = 1; h <= 8; h++) v += std::sin(h * phase) / h;  // saw-like, brassy
        return 0.45 * std::min(1.0, 8 * t) * (t > 0.8 ? (1 - t) / 0.2 : 1.0) * v;
    });
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string why = writeFileReplacing(path.c_str(), [&](FILE* f) {
        return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    });
    if (!why.empty()) std::fprintf(stderr, "make_data: error: cannot write %s: %s\n", path.c_str(),
                                   why.c_str());
    return why.empty();
}

}  // namespace

bool writeSoundEffects(const std::string& folder) {
    struct Effect {
        const char* name;
        std::vector<int16_t> (*make)();
    };
    const Effect effects[] = {
        {"pop.wav", pop}, {"HawkScreech.wav", screech}, {"Frog.wav", croak}, {"Elephant.wav", trumpet},
        {"laugh", laugh}};
    for (const Effect& e : effects)
        if (!writeBytes(folder + e.name, makeWav16(e.make(), kRate))) return false;
    return true;
}

// ---- example tiles ------------------------------------------------------------

#include "app/CUndoStack.h"
#include "app/TessellationFile.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CGroupTool.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"
#include "tools/bitmapTool.h"
#include "base/DataFolder.h"
#include "draw/HersheyFont.h"
#include "tools/ToolFactory.h"

namespace {

// One drag on the tile through its own mouse handlers, recorded as an edit.
void drag(CHeeschBase& tile, TilePoint from, TilePoint to, int kind) {
    uint8_t result = 255;
    if (!tile.tileMouseDown(from.h, from.v, kind, result, false)) return;
    for (int k = 1; k <= 4; k++)
        tile.tileMouseDrag(from.h + (to.h - from.h) * k / 4, from.v + (to.v - from.v) * k / 4);
    tile.tileMouseUp();
    tile.finishUndoAnimation();
    tile.updateTile();
}

// Bends every independent edge: a smooth point pulled off the middle of
// the edge, by `bulge` times the edge's length, alternately to each side.
void shapeTile(CHeeschBase& tile, float bulge) {
    tile.updateTile();
    int edges[MAX_TILE_EDGES];
    const int n = tile.getIndependentEdges(edges);
    for (int k = 0; k < n; k++) {
        const CTileGeometry& t = tile.m_masterTile;
        const int e = edges[k];
        const TilePoint a = t.edges[e][0];
        const TilePoint b = t.edges[(e + 1) % t.numberEdges][0];
        const TilePoint mid{(a.h + b.h) / 2, (a.v + b.v) / 2};
        const float s = (k % 2 ? -bulge : bulge);
        const TilePoint to{mid.h - (b.v - a.v) * s, mid.v + (b.h - a.h) * s};
        drag(tile, mid, to, 3);
    }
}

}  // namespace

bool writeExampleTiles(const std::string& folder) {
    struct Example {
        const char* name;
        int type;
        float bulge;
    };
    // A triangle, a quadrilateral, a pentagon and a hexagon, in the order of
    // the explorer's polygon boxes.
    const Example examples[] = {{"liz2C4C.txt", 3030, 0.12f},
                                {"lizQuad.txt", 4010, 0.15f},
                                {"dolphin.txt", 5020, 0.1f},
                                {"hexExample.txt", 6010, 0.12f}};
    for (const Example& e : examples) {
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(e.type));
        if (!tile) {
            std::fprintf(stderr, "make_data: error: no tile of type %d\n", e.type);
            return false;
        }
        undo_order.clearUndoStack();
        shapeTile(*tile, e.bulge);
        CToolStack tools;
        const std::string path = folder + e.name;
        if (!writeTessellationFile(tile.get(), tools, undo_order, path.c_str(), nullptr)) {
            std::fprintf(stderr, "make_data: error: cannot write %s\n", path.c_str());
            return false;
        }
    }
    undo_order.clearUndoStack();
    return true;
}

// ---- info pages ------------------------------------------------------------------

namespace {

const float kInk[3] = {0.1f, 0.1f, 0.3f};

// The page: its lines of text in the selected stroke font, drawn into a
// picture on the frame's cream (pages are shown pixel for pixel).  Rows go
// from the bottom of the picture up, 4 bytes a pixel (blue, green, red,
// alpha), as the picture tool keeps them.
const int kPageWidth = 840, kPageHeight = 500;
const uint8_t kCreamBgra[4] = {217, 247, 255, 255};  // (1, 0.97, 0.85)
const uint8_t kInkBgra[4] = {77, 26, 26, 255};       // kInk

void stamp(std::vector<uint8_t>& px, float x, float y) {
    // A disc of radius 1.2 pixels; y counts down from the picture's top.
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) {
            const int ix = (int)std::lround(x) + dx, iy = (int)std::lround(y) + dy;
            const float ddx = ix - x, ddy = iy - y;
            if (ddx * ddx + ddy * ddy > 1.44f) continue;
            if (ix < 0 || ix >= kPageWidth || iy < 0 || iy >= kPageHeight) continue;
            const size_t at = ((size_t)(kPageHeight - 1 - iy) * kPageWidth + ix) * 4;
            std::copy(kInkBgra, kInkBgra + 4, px.begin() + at);
        }
}

CDrawTool* textPage(const std::vector<std::string>& lines) {
    std::vector<uint8_t> px((size_t)kPageWidth * kPageHeight * 4);
    for (size_t i = 0; i < px.size(); i += 4) std::copy(kCreamBgra, kCreamBgra + 4, px.begin() + i);
    const float scale = 0.7f;  // pixels per font unit
    float y = 40;
    for (const std::string& line : lines) {
        TilePoint pen{20, y};
        for (char c : line)
            for (const std::vector<TilePoint>& stroke :
                 hersheyGlyphStrokes((unsigned char)c, pen, scale))
                for (size_t k = 0; k + 1 < stroke.size(); k++) {
                    const TilePoint a = stroke[k], b = stroke[k + 1];
                    const float len = std::hypot(b.h - a.h, b.v - a.v);
                    const int n = 1 + (int)(len / 0.4f);
                    for (int j = 0; j <= n; j++)
                        stamp(px, a.h + (b.h - a.h) * j / n, a.v + (b.v - a.v) * j / n);
                }
        y += 48;
    }
    const float black[3] = {0, 0, 0};
    return new bitmapTool(0, 0, black, kPageWidth, kPageHeight, px.data());
}

// The frame under every page: a cream card with a dark border.
CDrawTool* infoFrame() {
    const float cream[3] = {1.0f, 0.97f, 0.85f};
    CGroupTool* group = new CGroupTool;
    filledRectTool* card = new filledRectTool(-0.9f, -0.6f, cream, 1, false, false);
    card->setP2(0.9f, 0.6f);
    card->updateBoundingBox();
    if (!group->addMember(card, 0)) delete card;
    wireRectTool* border = new wireRectTool(-0.9f, -0.6f, kInk, 3, false, false);
    border->setP2(0.9f, 0.6f);
    border->updateBoundingBox();
    if (!group->addMember(border, 1)) delete border;
    group->updateBoundingBox();
    return group;
}

bool writeTool(const std::string& path, CDrawTool* tool) {
    std::unique_ptr<CDrawTool> owned(tool);
    if (!writeToolFile(path.c_str(), tool, kToolRecordVersion)) {
        std::fprintf(stderr, "make_data: error: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool writeInfoPages(const std::string& folder) {
    // The text is drawn in the stroke font the build converted into its
    // data folder beforehand.
    setDataFolder(MAKE_DATA_FONT_FOLDER);
    loadSelectedHersheyFont();
    if (!hersheyGlyphs['A']) {
        std::fprintf(stderr, "make_data: error: no stroke font in %s: %s\n", MAKE_DATA_FONT_FOLDER,
                     lastHersheyReadError());
        return false;
    }
    const std::vector<std::string> credits = {
        "Tilvano",
        "",
        "An interactive tessellation designer.",
        "Pick a Heesch type, shape its tile, and watch it fill the plane.",
        "",
        "Made by the Tilvano developers.",
        "Fonts: the Hershey stroke fonts.",
        "Sounds and drawings: made by Tilvano's own data generator."};
    // The isometry game's "Rules..." page: how the game is played.
    const std::vector<std::string> game = {
        "The Dadodaze Zaro Deva",
        "",
        "Rebuild the tessellation from its key tile.",
        "Pick an isometry from the palette, press on a",
        "placed tile to make a copy of it under that",
        "isometry, and drag the copy onto a target cell.",
        "A copy on a target scores its isometry's points;",
        "a copy thrown away costs a penalty.",
        "The level is complete when no target is left."};
    struct Folder {
        const char* name;
        const std::vector<std::string>* page;
    };
    const Folder folders[] = {{"credit_info", &credits}, {"game_info", &game}};
    for (const Folder& f : folders) {
        const std::string dir = folder + f.name;
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "make_data: error: cannot make %s\n", dir.c_str());
            return false;
        }
        if (!writeTool(dir + "/screen00.txt", infoFrame())) return false;
        if (!writeTool(dir + "/screen01.txt", textPage(*f.page)))
            return false;
    }
    return true;
}
