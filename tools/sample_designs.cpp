/*
 * Builds the sample tiles by simulating mouse edits on factory-made tiles, then saves them with
 * the main menu's text. Each table entry goes through makeSampleTile, which bends edges, moves a
 * vertex and colours the result, and then through writeDesign, which derives an undo order and
 * writes the file. Slides also get a title and drawn art in between. The table index feeds the
 * variant number, so reordering a table changes the shapes and colours of its designs. Work stops
 * at the first failure, leaving the files already written in place.
 */
#include "sample_designs.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/CUndoStack.h"
#include "base/FileHelpers.h"
#include "app/TessellationFile.h"
#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/HeeschFactory.h"
#include "tile/TileGestures.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"
#include "tools/polyLineTool.h"

namespace sample_designs {

// Position matters twice: the index is the variant given to makeSampleTile, and the last
// kBaseShapeFileCount entries are written unedited. New tile type entries therefore go before the
// base shapes. A type code may appear twice, as 3020 does: CCC.txt is reshaped and triangle.txt is
// plain.
const SampleFile kMuseumFiles[] = {
    // Triangles.
    {"CCC.txt", 3020}, {"CGG.txt", 3040}, {"CC3C3.txt", 3070}, {"CC4C4.txt", 3030},
    {"CC6C6.txt", 3060},
    // Quadrilaterals.
    {"TTTT.txt", 4010}, {"CCCC.txt", 4020}, {"C3C3C3C3.txt", 4110}, {"C4C4C4C4.txt", 4040},
    {"C3C3C6C6.txt", 4120}, {"G1G1G2G2.txt", 4050}, {"G1G2G1G2.txt", 4090}, {"TCTC.txt", 4030},
    {"TGTG.txt", 4060}, {"CCGG.txt", 4070}, {"CGCG.txt", 4080},
    // Pentagons.
    {"CC4C4C4C4.txt", 5010}, {"CC3C3C6C6.txt", 5050}, {"TCTCC.txt", 5020},
    {"CG1G2G1G2.txt", 5040}, {"TCTGG.txt", 5030},
    // Hexagons.
    {"TTTTTT.txt", 6010}, {"C3C3C3C3C3C3.txt", 6110}, {"TCCTCC.txt", 6020},
    {"TG1G1TG2G2.txt", 6050}, {"TG1G2TG2G1.txt", 6060}, {"CG1CG2G1G2.txt", 6040},
    {"TCCTGG.txt", 6030},
    // Tiles with mirrors.
    {"4C_prime.txt", 3160}, {"4C3_prime.txt", 3170}, {"4C4_prime.txt", 3140},
    {"4C_double_prime.txt", 3180}, {"4G_prime.txt", 3150}, {"MCMC.txt", 4140},
    {"MCCMCC.txt", 6120}, {"MGGMGG.txt", 6130},
    // The base shapes: plain tiles.
    {"triangle.txt", 3020}, {"quadrilateral.txt", 4010}, {"pentagon.txt", 5020},
    {"hexagon.txt", 6010}, {"quad_mirror.txt", 4140},
};
// Counted here because the header declares the array without a size, so sizeof cannot be applied
// to it elsewhere. The header's extern declarations also give these constants external linkage,
// which a namespace-level const lacks by default.
const int kMuseumFileCount = (int)(sizeof kMuseumFiles / sizeof kMuseumFiles[0]);
// Must equal the number of entries under the base shapes heading above; nothing checks it.
const int kBaseShapeFileCount = 5;

// Names need two digits, an underscore and a four-character extension, because writeSampleDesigns
// cuts the title out by position.
const SampleFile kSlideFiles[] = {
    {"01_fish.txt", 4050},     {"02_birds.txt", 4010},   {"03_lizards.txt", 6110},
    {"04_stars.txt", 3030},    {"05_waves.txt", 4030},   {"06_petals.txt", 6020},
    {"07_kites.txt", 4020},    {"08_beetles.txt", 5010}, {"09_leaves.txt", 4060},
    {"10_crowns.txt", 6050},   {"11_shells.txt", 4110},  {"12_moths.txt", 3040},
    {"13_mirrors.txt", 4140},  {"14_spirals.txt", 4040}, {"15_pinwheels.txt", 3070},
    {"16_bees.txt", 6010},
};
const int kSlideFileCount = (int)(sizeof kSlideFiles / sizeof kSlideFiles[0]);

namespace {

const char* kTool = "make_data";

// The main menu's bubble lines, one for each slide of kSlideFiles in its
// order, each naming the design it stands beside.  The menu shows line k
// with slide k on its first round; from the second round on the first two
// slides get the last two lines, after which the menu's own resetting of
// the line at slides 2 and 13 keeps every slide with its line.
const char* const kBubbleLines[] = {
    "Welcome to Tilvano! These fish are one tile repeated, like every picture here.",
    "These birds are one tile moved along two directions: a translation tiling.",
    "The lizards turn about their corners by a third of a turn: C3 edges.",
    "The stars have C4 edges, which turn a quarter turn about a corner.",
    "The waves have T edges, moved copies of their partner, and C edges, which turn half way round.",
    "The petals have six edges: two T edges and four C edges.",
    "The kites have four C edges: each turns half way round about its middle point.",
    "The beetles have five edges: one C edge and four C4 edges.",
    "The leaves have G edges, mirrored and slid along: a glide reflection.",
    "The crowns have six edges: two T edges and four G edges.",
    "The shells have four C3 edges: the tile turns a third of a turn about its corners.",
    "The moths are triangles with one C edge and two G edges.",
    "The mirrors have mirror edges: their copies are reflections of one another.",
    "The spirals have four C4 edges: the tile turns a quarter turn about its corners.",
    "The pinwheels are triangles with one C edge and two C3 edges.",
    "The bees are hexagons with six T edges, moved along three directions.",
    "Each edge of these fish is tied to another edge: change one and its partner follows. "
    "Press Create Your Own Tessellation... to shape a tile of your own.",
    "These birds are only moved, never turned. Click the picture, or press the right arrow, "
    "to see the next design.",
};
// Comes to 18: sixteen slides plus the two later-round lines. Those last two entries are each two
// adjacent literals joined by the compiler, so a comma lost between entries would merge them and
// lower this count.
const int kBubbleLineCount = (int)(sizeof kBubbleLines / sizeof kBubbleLines[0]);

// A press, a drag in four steps and a release, as a person would edit.
void gesture(CHeeschBase& tile, TilePoint from, TilePoint to, int kind) {
    dragGesture(tile, from, to, kind, false);
}

// A new point on the middle of the edge pulled off the chord: toward the
// tile's inside or away from it, by `amount` of the chord's length.
void bendEdge(CHeeschBase& tile, int edge, float amount, int kind) {
    const CTileGeometry& t = tile.m_masterTile;
    // Skips an edge index past the tile's last edge, and an edge with no points, whose entry 0 is
    // read just below.
    if (edge >= t.numberEdges || t.edgePointCount[edge] < 1) return;
    const TilePoint a = t.edges[edge][0];
    // The end of an edge is the first point of the next one; the modulo joins the last edge back
    // to edge 0.
    const TilePoint b = t.edges[(edge + 1) % t.numberEdges][0];
    const TilePoint mid{(a.h + b.h) / 2, (a.v + b.v) / 2};
    // Turning (dh, dv) into (-dv, dh) gives a perpendicular of equal length. For a chord from (0,
    // 0) to (1, 0) and an amount of 0.18, the point goes from (0.5, 0) to (0.5, 0.18); a negative
    // amount pulls it to the other side.
    const float dh = b.h - a.h, dv = b.v - a.v;
    // The chord's normal, scaled by the chord's length.
    const TilePoint to{mid.h - dv * amount, mid.v + dh * amount};
    gesture(tile, mid, to, kind);
}

void fillColours(CHeeschBase& tile, int variant) {
    static const float kPalette[][3] = {
        {0.95f, 0.78f, 0.30f}, {0.35f, 0.62f, 0.85f}, {0.90f, 0.45f, 0.40f},
        {0.55f, 0.80f, 0.45f}, {0.75f, 0.55f, 0.85f}, {0.98f, 0.95f, 0.80f},
    };
    // Clamped to 1..6, the size of both colour arrays. Since n never exceeds the palette, no
    // colour repeats within a tile: with three colours and variant 5 the entries taken are 5, 0
    // and 1.
    const int n = tile.m_numberColors < 1 ? 1 : tile.m_numberColors > 6 ? 6 : tile.m_numberColors;
    float colours[6][3];
    for (int i = 0; i < n; i++)
        for (int k = 0; k < 3; k++) colours[i][k] = kPalette[(i + variant) % 6][k];
    tile.setFillColors(colours, n);
}

// A filled ellipse of radii rx, ry about (x, y).
CDrawTool* ovalTool(float x, float y, float rx, float ry, const float fill[3]) {
    // The shape is given by two opposite corners of its bounding box, the first here and the
    // second through setP2.
    filledCircleTool* tool = new filledCircleTool(x - rx, y - ry, fill, 1.0f, false, false);
    tool->setP2(x + rx, y + ry);
    return tool;
}

// An open stroke through the points.
polyLineTool* strokeTool(const TilePoint* points, int count, float width) {
    const float black[3] = {0, 0, 0};
    std::unique_ptr<polyLineTool> tool(new polyLineTool(points[0].h, points[0].v, black, width,
                                                        false, false));
    // Until release, the unique_ptr owns the tool, so a refused point list frees it and the caller
    // gets null.
    if (!tool->setPoints(count, false, points, 1)) return nullptr;
    return tool.release();
}

// A little face or creature inside the tile: eyes, a body mark and a stroke,
// placed about the tile's centre.
void addArt(CToolStack& tools, const CHeeschBase& tile, int variant) {
    const TilePoint c = keyTileVertexCentroid(tile);
    static const float kWhite[3] = {1, 1, 1};
    static const float kDark[3] = {0.1f, 0.1f, 0.15f};
    static const float kAccent[][3] = {{0.85f, 0.3f, 0.2f}, {0.2f, 0.45f, 0.8f},
                                       {0.25f, 0.6f, 0.3f}, {0.6f, 0.3f, 0.7f}};
    const float* accent = kAccent[variant % 4];
    tools.pushTool(ovalTool(c.h, c.v + 0.02f, 0.07f, 0.045f, accent));
    // Spacing cycles through 0.03, 0.035 and 0.04. Even the smallest exceeds the white's radius of
    // 0.018, so the two eyes never touch.
    const float eyeDx = 0.03f + 0.005f * (variant % 3);
    for (int side : {-1, 1}) {
        tools.pushTool(ovalTool(c.h + side * eyeDx, c.v - 0.04f, 0.018f, 0.018f, kWhite));
        tools.pushTool(ovalTool(c.h + side * eyeDx, c.v - 0.04f, 0.007f, 0.007f, kDark));
    }
    const TilePoint smile[] = {{c.h - 0.03f, c.v + 0.06f},
                               {c.h, c.v + 0.075f + 0.005f * (variant % 2)},
                               {c.h + 0.03f, c.v + 0.06f}};
    tools.pushTool(strokeTool(smile, 3, 2.0f));
}

// Creates the last path component only, so the parent must exist. When mkdir fails, an existing
// directory still counts as success, which lets the generator run again over its old output; a
// plain file of that name does not.
bool makeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeDesign(const std::string& path, CHeeschBase& tile, CToolStack& tools) {
    CUndoStack order;
    // The order is computed from the finished tile and tools, so every edit and all art must be in
    // place before this call. A fresh stack per design keeps one file's history out of the next.
    order.rebuildFromStacks(&tile, &tools);
    if (writeTessellationFile(&tile, tools, order, path.c_str(), nullptr)) return true;
    std::fprintf(stderr, "%s: error: cannot write %s\n", kTool, path.c_str());
    return false;
}

bool writeBubbleLines(const std::string& path) {
    // The file opens with its line count, "18 lines follow", taken from the table so that the two
    // agree.
    std::string text = std::to_string(kBubbleLineCount) + " lines follow\n";
    for (int i = 0; i < kBubbleLineCount; i++) text += std::string(kBubbleLines[i]) + "\n";
    // An empty result means success. A short write makes the callback answer false.
    const std::string why = writeFileReplacing(path.c_str(), [&text](FILE* f) {
        return std::fwrite(text.data(), 1, text.size(), f) == text.size();
    });
    if (why.empty()) return true;
    std::fprintf(stderr, "%s: error: cannot write %s\n", kTool, path.c_str());
    return false;
}

}  // namespace

// The caller owns the returned tile. The same type, variant and plain flag repeat the same edits;
// variant must not be negative, as it indexes tables through a remainder.
CHeeschBase* makeSampleTile(int typeCode, int variant, bool plain) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(typeCode));
    if (!tile) return nullptr;
    tile->updateTile();
    if (!plain) {
        // Gestures pick points within this distance, as the screens do.
        const float savedTolerance = hit_tolerance;
        // This is a global, so it is put back after the gestures. An early return added in between
        // would have to restore it too.
        hit_tolerance = 0.008f;
        const int edges = tile->m_masterTile.numberEdges;
        const float amounts[] = {0.18f, -0.14f, 0.12f, -0.2f};
        // Two edges, two apart, each with its own amount and kind. For variant 5 on a four-sided
        // tile: edge 1 by -0.14 with kind 3, then edge 3 by 0.12 with kind 1.
        for (int k = 0; k < 2; k++) {
            const int edge = (variant + k * 2) % edges;
            bendEdge(*tile, edge, amounts[(variant + k) % 4], (variant + k) % 2 ? 3 : 1);
        }
        // Read after the bends, and copied, so the press lands on the vertex where it now is.
        const TilePoint v0 = tile->m_masterTile.edges[0][0];
        gesture(*tile, v0, TilePoint{v0.h + 0.012f, v0.v - 0.01f}, 0);
        hit_tolerance = savedTolerance;
    }
    fillColours(*tile, variant);
    tile->updateTile();
    return tile.release();
}

bool writeSampleDesigns(const std::string& folder) {
    const std::string museum = folder + "Museum/";
    const std::string slides = folder + "mainMenuSlides/";
    if (!makeFolder(museum) || !makeFolder(slides)) {
        std::fprintf(stderr, "%s: error: cannot make the sample folders in %s\n", kTool,
                     folder.c_str());
        return false;
    }
    for (int i = 0; i < kMuseumFileCount; i++) {
        // With 41 entries and 5 base shapes, indexes 36 to 40 are plain.
        const bool plain = i >= kMuseumFileCount - kBaseShapeFileCount;
        std::unique_ptr<CHeeschBase> tile(makeSampleTile(kMuseumFiles[i].typeCode, i, plain));
        CToolStack tools;
        if (!tile || !writeDesign(museum + kMuseumFiles[i].name, *tile, tools)) return false;
    }
    for (int i = 0; i < kSlideFileCount; i++) {
        std::unique_ptr<CHeeschBase> tile(makeSampleTile(kSlideFiles[i].typeCode, i + 1, false));
        if (!tile) return false;
        // The title is the file name without its number and extension.
        std::string title = kSlideFiles[i].name + 3;
        // "01_fish.txt" has become "fish.txt" by now, and dropping four characters leaves "fish".
        title = title.substr(0, title.size() - 4);
        tile->setTitle(title.c_str());
        CToolStack tools;
        // The art is centred on the tile's vertices, so it is placed only after the reshaping is
        // done.
        addArt(tools, *tile, i);
        if (!writeDesign(slides + kSlideFiles[i].name, *tile, tools)) return false;
    }
    return writeBubbleLines(folder + "MainBubbleTxt.txt");
}

}  // namespace sample_designs
