// The pancake printer's G-code: the edge writer's exact text (continuation,
// dots, the early pump stop), the material stretch and truncation, whole
// tessellations (plain, turned, flipped, mirror type), a drawing alone and
// six turned and flipped pancakes read by an outside G-code parser and
// toolpath tracer (a Node check beside this file, its packages pinned by
// the tools' G-code check's lock file), and the refusals that keep the
// nozzle on the printer.
#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/ExportRepeaters.h"
#include "draw/hershey_test_support.h"
#include "export/GCodeCheck.h"
#include "export/PancakeGCode.h"
#include "geometry/CEdgesList.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/RecordingRepeater.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using hershey_test::ProgramResult;
using hershey_test::runProgram;
namespace fs = std::filesystem;

namespace {

using gcode_check::preparedCheck;

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const float kBlack[3] = {0, 0, 0};
const char* const kOn = "M106;  Turn the extruder ON \n";
const char* const kOff = "M107;  Turn the extruder OFF \n";
const char* const kDwell = "G4 P750; give it a chance to start extruding\n";
const char* const kStop = "G4 P200; give it a chance to stop extruding\n";
const std::string kHeaderAndClear =
    "G21; sets units to millimeters \nM107;  Turns extruder off \nG28;  Home all axes \n"
    "G1 F5600;  Sets the speed of Pancakebot \nM107; \n"
    ";Code to clear nozzle\nG00 X30 Y20;\nM106; PUMP ON\nG4 P750;\nG00 X30 Y90;\nG4 P250;\n"
    "M107; PUMP OFF\nG00 X30 Y100;\n;end of nozzle clear\n";
const std::string kEnd = "G28 X0 Y0;  Home all axes \nM84; Disable motors \n";

std::string captured(const std::function<void(FILE*)>& write) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    write(f);
    std::fclose(f);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

using Edge = std::vector<TilePoint>;

void fill(CEdgeLists& lists, const std::vector<Edge>& edges) {
    for (const Edge& e : edges) {
        const int i = lists.createNewEdge();
        for (const TilePoint& p : e) lists.AddPointToEdge(p.h, p.v, 0, i);
    }
}


polyLineTool* stroke(const std::vector<TilePoint>& points) {
    polyLineTool* t = new polyLineTool(0, 0, kBlack, 1, false, false);
    EXPECT_TRUE(t->setPointsAndFlags((int)points.size(), false, points.data(), nullptr));
    return t;
}

// Writes through a real file the way a caller does: open, write, close.
bool writeFile(const std::string& path, const std::function<bool(FILE*)>& write) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = write(f);
    std::fclose(f);
    return ok;
}

// A tessellation shown on a square material around copy 0, with art and a
// table of 1s and 2s.
struct Layout {
    std::unique_ptr<CHeeschBase> tile;
    CToolStack drawing;
    CTessAttributeTable table;
    float x0, y0, x1, y1;
    float cx, cy;
    std::vector<testing_support::RepeaterVisit> visits;

    Layout(int code, float grow, float showGrow = -1) : tile(createHeeschTile(code)) {
        tile->updateTile();
        float b[4];
        tile->getDisplayCopyBounds(b, 0, 0);
        cx = (b[0] + b[2]) / 2, cy = (b[1] + b[3]) / 2;
        const float h = grow * std::max(b[2] - b[0], b[3] - b[1]);
        x0 = cx - h, y0 = cy - h, x1 = cx + h, y1 = cy + h;
        const float s = (showGrow > 0 ? showGrow : grow) * std::max(b[2] - b[0], b[3] - b[1]);
        tile->computeVisibleTiles(cx - s, cy - s, cx + s, cy + s, true);
        testing_support::RecordingRepeater rec;
        tile->tessellate(kIdentity, rec);
        visits = rec.visits;
        table.fill(0);
        for (size_t i = 0; i < visits.size(); i++)
            table.setAttribute(visits[i].block, visits[i].copy, i % 3 == 2 ? 2 : 1);
        TilePoint c;
        tile->getCopyCentroid(c, 0);
        polyLineTool* t = stroke({{c.h - 0.1f, c.v}, {c.h + 0.1f, c.v}, {c.h, c.v + 0.08f}});
        t->clipToTile(tile.get());
        drawing.pushTool(t);
    }
};

// The drawing moves (after the nozzle clear), in order.
std::vector<TilePoint> drawingMoves(const std::string& text) {
    std::vector<TilePoint> out;
    size_t at = text.find(";end of nozzle clear");
    while ((at = text.find("\nG00 X", at)) != std::string::npos) {
        TilePoint p;
        if (std::sscanf(text.c_str() + at + 1, "G00 X%f Y%f", &p.h, &p.v) == 2) out.push_back(p);
        at++;
    }
    return out;
}

}  // namespace

TEST(PancakeGCode, EdgeListsGiveTheirExactText) {
    // Tile units onto millimetres: 100 per unit, offset by 50.
    const Matrix3x3 m = {100, 0, 50, 0, 100, 50, 0, 0, 1};
    const std::string two = std::string(";start of edge 0, 2 points\nG00 X50.0 Y50.0\n") + kOn + kDwell +
                            kOff + kStop + "G00 X150.0 Y100.0\n";
    struct Case {
        const char* name;
        std::vector<Edge> edges;
        std::string text;
    };
    const Case cases[] = {
        {"empty list", {}, std::string(kOff) + ";number of points 0\n"},
        {"a two-point edge", {{{0, 0}, {1, 0.5f}}}, two + ";number of points 2\n"},
        {"an edge without points is skipped", {{}, {{0, 0}, {1, 0.5f}}},
         std::string(";start of edge 1, 2 points\nG00 X50.0 Y50.0\n") + kOn + kDwell + kOff + kStop +
             "G00 X150.0 Y100.0\n;number of points 2\n"},
        {"a continuation",
         {{{0, 0}, {1, 0}, {1, 1}}, {{1, 1}, {0, 1}}},
         std::string(";start of edge 0, 3 points\nG00 X50.0 Y50.0\n") + kOn + kDwell +
             "G00 X150.0 Y50.0\nG00 X150.0 Y150.0\n;start of edge 1, 2 points\n" + kOff + kStop +
             "G00 X50.0 Y150.0\n;number of points 4\n"},
        {"0.0001 breaks the continuation",
         {{{0, 0}, {1, 0}, {1, 1}}, {{1.0001f, 1}, {0, 1}}},
         std::string(";start of edge 0, 3 points\nG00 X50.0 Y50.0\n") + kOn + kDwell +
             "G00 X150.0 Y50.0\n" + kOff + kStop + "G00 X150.0 Y150.0\n;start of edge 1, 2 points\n" +
             "G00 X150.0 Y150.0\n" + kOn + kDwell + kOff + kStop + "G00 X50.0 Y150.0\n;number of points 5\n"},
        {"a dot, whatever its point count",
         {{{1, 1}, {1.01f, 1}, {1.0f, 1.01f}, {1.01f, 1.01f}}},
         std::string("G00 X150.5 Y150.5 ;special for a dot\n") + kOn + kDwell + kOff +
             "G00 X150.5 Y150.5\nG4 P250; give it a chance to stop extruding\n" + kOff +
             ";number of points 0\n"},
        {"a path keeps the pump on into a dot; the next edge starts anew",
         {{{0, 0}, {1, 0}}, {{1, 0}, {1.01f, 0.01f}}, {{0, 1}, {1, 1}}},
         std::string(";start of edge 0, 2 points\nG00 X50.0 Y50.0\n") + kOn + kDwell +
             "G00 X150.0 Y50.0\nG00 X150.5 Y50.5 ;special for a dot\n" + kOn + kDwell + kOff +
             "G00 X150.5 Y50.5\nG4 P250; give it a chance to stop extruding\n" +
             ";start of edge 2, 2 points\nG00 X50.0 Y150.0\n" + kOn + kDwell + kOff + kStop +
             "G00 X150.0 Y150.0\n;number of points 4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEdgeLists lists;
        fill(lists, c.edges);
        EXPECT_EQ(captured([&](FILE* f) { writeEdgeListsGCode(f, lists, m); }), c.text);
    }
}

// A desktop with a decimal comma writes the same bytes (and the frame
// check reads its own numbers back the same way).
TEST(PancakeGCode, ACommaLocaleWritesTheSameBytes) {
    Layout l(6010, 1.6f);
    auto write = [&]() {
        bool ok = false;
        const std::string text = captured([&](FILE* f) {
            ok = writeTessellationGCode(l.tile.get(), &l.drawing, f, kIdentity, 1, l.x0, l.y0,
                                        l.x1, l.y1, 44.5f, 21, &l.table, nullptr);
        });
        EXPECT_TRUE(ok);
        return text;
    };
    const std::string cText = write();
    ASSERT_NE(cText.find(".5"), std::string::npos);
    locale_t comma =
        hershey_test::makeCommaLocale(hershey_test::makeTempFolder("gcode_comma_locale"));
    ASSERT_NE(comma, (locale_t)0);
    locale_t previous = uselocale(comma);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");
    const std::string commaText = write();
    uselocale(previous);
    freelocale(comma);
    EXPECT_EQ(commaText, cText);
}

// A drawing alone: the material stretched onto the frame in x and y, sizes
// truncated to whole millimetres, the last segment split 3 mm before its end.
TEST(PancakeGCode, DrawingAloneIsStretchedOntoTheFrame) {
    struct Case {
        const char* name;
        float widthCm, heightCm;
        float xmax, ymax;
        std::vector<TilePoint> a, b;
        std::string moves;
    };
    const Case cases[] = {
        {"44 x 22.5 cm stretched by 445/440 and 210/225", 44, 22.5f, 440, 225,
         {{0, 112.5f}, {440, 112.5f}}, {{220, 0}, {220, 225}},
         std::string(";start of edge 0, 3 points\nG00 X40.0 Y105.0\n") + kOn + kDwell +
             "G00 X482.0 Y105.0\n" + kOff + kStop + "G00 X485.0 Y105.0\n" +
             ";start of edge 1, 3 points\nG00 X262.5 Y210.0\n" + kOn + kDwell +
             "G00 X262.5 Y2.8\n" + kOff + kStop + "G00 X262.5 Y0.0\n;number of points 6\n"},
        {"44.59 cm counts as 445 mm", 44.59f, 21, 445, 210, {{0, 10}, {100, 10}}, {},
         std::string(";start of edge 0, 3 points\nG00 X40.0 Y200.0\n") + kOn + kDwell +
             "G00 X137.0 Y200.0\n" + kOff + kStop + "G00 X140.0 Y200.0\n;number of points 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CToolStack tools;
        tools.pushTool(stroke(c.a));
        if (!c.b.empty()) tools.pushTool(stroke(c.b));
        std::string text;
        bool ok = false;
        text = captured([&](FILE* f) {
            ok = writeTessellationGCode(nullptr, &tools, f, kIdentity, 1, 0, 0, c.xmax, c.ymax,
                                        c.widthCm, c.heightCm, nullptr, nullptr);
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(text, kHeaderAndClear + c.moves + kEnd);
        // The rectangle's corners may come in either order.
        const std::string swapped = captured([&](FILE* f) {
            writeTessellationGCode(nullptr, &tools, f, kIdentity, 1, c.xmax, c.ymax, 0, 0,
                                   c.widthCm, c.heightCm, nullptr, nullptr);
        });
        EXPECT_EQ(swapped, text);
    }
}

// Whole tessellations, plain, turned a quarter and flipped, and six turned
// and flipped pancakes: every file read by the outside parser and tracer.
TEST(PancakeGCode, FilesParseStayOnTheGriddleAndEndWithThePumpOff) {
    std::string why;
    const std::string check = preparedCheck(why);
    ASSERT_FALSE(check.empty()) << why;
    std::vector<std::string> files;

    for (int code : {4010, 6010, 3160}) {
        Layout l(code, 1.6f);
        ASSERT_GT(l.visits.size(), 2u);
        Matrix3x3 turn, flip = {-1, 0, 2 * l.cx, 0, 1, 0, 0, 0, 1};
        makeRotation(turn, 90, TilePoint{l.cx, l.cy});
        const std::pair<const char*, const float*> layouts[] = {
            {"plain", kIdentity}, {"turned", turn}, {"flipped", flip}};
        std::vector<TilePoint> plainMoves;
        for (const auto& lay : layouts) {
            SCOPED_TRACE(std::to_string(code) + " " + lay.first);
            const std::string path = testing_support::tempPath(
                "tess_" + std::to_string(code) + "_" + lay.first + ".gcode");
            ASSERT_TRUE(writeFile(path, [&](FILE* f) {
                return writeTessellationGCode(l.tile.get(), &l.drawing, f, lay.second, 1, l.x0,
                                              l.y0, l.x1, l.y1, 44.5f, 21, &l.table, nullptr);
            }));
            const std::string text = testing_support::readWholeFile(path);
            EXPECT_EQ(text.find("\n:"), std::string::npos);
            EXPECT_EQ(text.find("inf"), std::string::npos);
            EXPECT_EQ(text.find("nan"), std::string::npos);
            EXPECT_NE(text.find(";\n;end of tiles edges\n;\n;\n;start of art edges\n;\n"), std::string::npos);
            EXPECT_NE(text.find(";\n;end of art edges\n;\n" + kEnd), std::string::npos);
            int exterior = -1, interior = -1;
            std::sscanf(text.c_str() + text.find(";Start of exterior"), ";Start of exterior tiles edges %d", &exterior);
            std::sscanf(text.c_str() + text.find(";Start of interior"), ";Start of interior tiles edges %d", &interior);
            EXPECT_GT(exterior, 0);
            EXPECT_GT(interior, 0);
            files.push_back(path);

            // On the 44.5 x 21 cm griddle the stretch is 1 both ways, so a
            // turned or flipped layout moves through the plain one's points
            // turned or flipped about the material's centre (262.5, 105):
            // the same points kept, and the early stop 3 mm inside each edge.
            const std::vector<TilePoint> moves = drawingMoves(text);
            if (lay.second == kIdentity) {
                plainMoves = moves;
                continue;
            }
            ASSERT_EQ(moves.size(), plainMoves.size());
            for (size_t i = 0; i < moves.size(); i++) {
                const TilePoint& p = plainMoves[i];
                const TilePoint want = lay.second == turn
                                           ? TilePoint{262.5f + (p.v - 105), 105 - (p.h - 262.5f)}
                                           : TilePoint{525 - p.h, p.v};
                ASSERT_NEAR(moves[i].h, want.h, 0.11f) << i;
                ASSERT_NEAR(moves[i].v, want.v, 0.11f) << i;
            }
        }
    }

    // Six pancakes of 50 mm tiles, turned and flipped, on the 44.5 x 21 cm griddle.
    Layout l(4010, 1.6f);
    float b[4];
    l.tile->getDisplayCopyBounds(b, 0, 0);
    const float size = std::max(b[2] - b[0], b[3] - b[1]);
    const float unit = 50 / size;
    std::vector<std::array<float, 9>> copies;
    const float centres[6][2] = {{90, 60}, {220, 60}, {350, 60}, {90, 150}, {220, 150}, {350, 150}};
    for (int r = 0; r < 6; r++) {
        const float a = (float)(r * 0.7), flipX = r % 2 ? -1.0f : 1.0f;
        const float c = std::cos(a) * unit, s = std::sin(a) * unit;
        // Turn and flip about the tile's centre, then place.
        std::array<float, 9> m = {c * flipX, -s, 0, s * flipX, c, 0, 0, 0, 1};
        m[2] = centres[r][0] - (m[0] * l.cx + m[1] * l.cy);
        m[5] = centres[r][1] - (m[3] * l.cx + m[4] * l.cy);
        copies.push_back(m);
    }
    std::vector<float> flat;
    for (const auto& m : copies) flat.insert(flat.end(), m.begin(), m.end());
    const Matrix3x3* matrices = reinterpret_cast<const Matrix3x3*>(flat.data());
    const std::string pancakes = testing_support::tempPath("pancakes.gcode");
    ASSERT_TRUE(writeFile(pancakes, [&](FILE* f) {
        return writePancakeLayoutGCode(l.tile.get(), &l.drawing, f, matrices, 6, unit, 0, 0, 445,
                                       210, 44.5f, 21);
    }));
    const std::string text = testing_support::readWholeFile(pancakes);
    size_t blocks = 0;
    for (size_t at = 0; (at = text.find(";Start of inset tile outline", at)) != std::string::npos; at++)
        blocks++;
    EXPECT_EQ(blocks, 6u);
    files.push_back(pancakes);

    // A drawing alone.
    CToolStack tools;
    tools.pushTool(stroke({{10, 10}, {200, 100}, {300, 20}}));
    const std::string drawing = testing_support::tempPath("drawing.gcode");
    ASSERT_TRUE(writeFile(drawing, [&](FILE* f) {
        return writeTessellationGCode(nullptr, &tools, f, kIdentity, 1, 0, 0, 445, 210, 44.5f, 21,
                                      nullptr, nullptr);
    }));
    files.push_back(drawing);

    std::vector<std::string> argv = {"node", check};
    argv.insert(argv.end(), files.begin(), files.end());
    ProgramResult result = runProgram(argv);
    EXPECT_EQ(result.status, 0) << result.output;
}

// Art reaching past the tile's outline is poured on its pancake only, as
// the screen shows it: a stroke from the tile's centre to two tile widths
// beyond it ends at the outline, 2 mm outside the inset outline's moves.
TEST(PancakeGCode, ArtEndsAtThePancakesOutline) {
    Layout l(4010, 1.6f);
    float b[4];
    l.tile->getDisplayCopyBounds(b, 0, 0);
    const float size = std::max(b[2] - b[0], b[3] - b[1]);
    CToolStack drawing;
    drawing.pushTool(stroke({{l.cx, l.cy}, {l.cx + 2 * size, l.cy}}));
    const float unit = 50 / size;
    const Matrix3x3 copy = {unit, 0, 220 - unit * l.cx, 0, unit, 100 - unit * l.cy, 0, 0, 1};
    const std::string text = captured([&](FILE* f) {
        EXPECT_TRUE(writePancakeLayoutGCode(l.tile.get(), &drawing, f, &copy, 1, unit, 0, 0, 445, 210, 44.5f, 21));
    });
    const size_t art = text.find(";End of inset tile outline");
    ASSERT_NE(art, std::string::npos);
    float right = -1e9f, artRight = -1e9f;
    for (const TilePoint& p : drawingMoves(text.substr(0, art))) right = std::max(right, p.h);
    const std::vector<TilePoint> artMoves = drawingMoves(";end of nozzle clear" + text.substr(art));
    ASSERT_FALSE(artMoves.empty());
    for (const TilePoint& p : artMoves) artRight = std::max(artRight, p.h);
    EXPECT_NEAR(artRight, right + 2, 0.5f);
}

// Moves that would leave the frame, a material under a millimetre or a
// pancake inset to nothing: nothing written (or no outline block).
TEST(PancakeGCode, LayoutsThatLeaveThePrinterAreRefused) {
    // Copies shown beyond the material rectangle.
    Layout off(4010, 1.6f, 3.0f);
    std::string text = captured([&](FILE* f) {
        EXPECT_FALSE(writeTessellationGCode(off.tile.get(), &off.drawing, f, kIdentity, 1, off.x0,
                                            off.y0, off.x1, off.y1, 44.5f, 21, &off.table, nullptr));
    });
    EXPECT_EQ(text, "");

    // The same material under 1 mm.
    Layout l(4010, 1.6f);
    for (float w : {0.05f, 44.5f}) {
        const float h = w < 1 ? 21 : 0.09f;
        text = captured([&](FILE* f) {
            EXPECT_FALSE(writeTessellationGCode(l.tile.get(), &l.drawing, f, kIdentity, 1, l.x0, l.y0,
                                                l.x1, l.y1, w, h, &l.table, nullptr));
        });
        EXPECT_EQ(text, "");
    }

    // A pancake placed half off the griddle.
    const Matrix3x3 beyond = {100, 0, 440, 0, 100, 100, 0, 0, 1};
    text = captured([&](FILE* f) {
        EXPECT_FALSE(writePancakeLayoutGCode(l.tile.get(), nullptr, f, &beyond, 1, 100, 0, 0, 445,
                                             210, 44.5f, 21));
    });
    EXPECT_EQ(text, "");

    // A tile a millimetre across: its 2 mm inset leaves nothing, so no
    // outline block, but the file is written.
    const Matrix3x3 tiny = {1, 0, 200, 0, 1, 100, 0, 0, 1};
    text = captured([&](FILE* f) {
        EXPECT_TRUE(writePancakeLayoutGCode(l.tile.get(), nullptr, f, &tiny, 1, 1, 0, 0, 445, 210,
                                            44.5f, 21));
    });
    EXPECT_EQ(text, kHeaderAndClear + kEnd);
}

// The art repeater in G-code mode: the edge writer's text for each copy of
// the wanted attribute, through that copy's matrix, and nothing else.
TEST(PancakeGCode, AttributeArtRepeaterWritesEachWantedCopy) {
    Layout l(4010, 1.6f);
    ASSERT_GT(l.visits.size(), 3u);
    CTessAttributeTable table;
    table.fill(3);
    table.setAttribute(l.visits[1].block, l.visits[1].copy, 1);
    table.setAttribute(l.visits[3].block, l.visits[3].copy, 1);
    CEdgeLists art;
    fill(art, {{{0.1f, 0.1f}, {0.3f, 0.2f}}, {{0.5f, 0.5f}, {0.505f, 0.5f}}});
    const Matrix3x3 base = {100, 0, 200, 0, 100, 100, 0, 0, 1};
    const std::string text = captured([&](FILE* f) {
        CAttributeArtRepeater writer(&art, &table, 1, f, 0, nullptr, nullptr, nullptr, 0, nullptr);
        writer.setGCodeOutput(true);
        l.tile->tessellate(base, writer);
    });
    std::string expected;
    for (int i : {1, 3}) {
        Matrix3x3 m;
        multiplyMatrix(base, l.visits[i].m, m);
        expected += captured([&](FILE* f) { writeEdgeListsGCode(f, art, m); });
    }
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.find('<'), std::string::npos);
}
