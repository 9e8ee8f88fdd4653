// The box face sheet: at least the 6.30 x 4.05-inch sheet of a 3.75-inch
// face, valid SVG that renders, the patch (the copies whole on the face) as
// an outline with its kerf copy and its copies beside the face's outline,
// every point on the page, which grows to hold them; the flipped sheet
// mirrors the face lines, marks and title about the face centre; the
// command writes the name as typed; a title on the lid at 80 percent; what
// the sheet cuts on the face lies inside the face's outline, never in the
// notches of its finger joints, and runs through none of the wall's slots.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "draw/hershey_test_support.h"
#include "export/LaserCutBoxSheet.h"
#include "export/SvgTextChecks.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/DialogScript.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/InteriorTracePoly.h"

using hershey_test::captureOutput;
using hershey_test::runProgram;

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The polylines of each stroke colour, in file order.
std::map<std::string, std::vector<std::vector<TilePoint>>> byColour(const std::string& text) {
    std::map<std::string, std::vector<std::vector<TilePoint>>> out;
    const auto all = svg_text::polylines(text);
    size_t at = 0;
    for (const auto& p : all) {
        at = text.find("<polyline", at);
        const size_t s = text.find("stroke=\"", at) + 8;
        out[text.substr(s, text.find('"', s) - s)].push_back(p);
        at++;
    }
    return out;
}

class BoxSheet : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(hershey_test::kBuildDataFolder.c_str());
        tile.reset(createHeeschTile(4010));
        tile->updateTile();
        tile->getTileBounds(rect);
        // The copies around the key tile are shown, as on the screen: more
        // than the face holds.  The rectangle placed on the face is the key
        // tile's box grown by a quarter on every side: the key tile lies a
        // sixth of the face in, clear of the notches of its finger joints.
        const float w = rect[2] - rect[0], h = rect[3] - rect[1];
        tile->computeVisibleTiles(rect[0] - w, rect[1] - h, rect[2] + w, rect[3] + h, true);
        rect[0] -= w / 4, rect[1] -= h / 4, rect[2] += w / 4, rect[3] += h / 4;
    }
    std::string write(const std::string& name, int face, bool flip, const char* title = "Trial") {
        const std::string path = testing_support::tempPath(name);
        EXPECT_TRUE(writeLaserCutSvg(box, path.c_str(), tile.get(), &drawing, rect, face, title,
                                     false, flip, 0.003f));
        return path;
    }
    hershey_test::ScopedHersheyState m_fonts;
    CLaserCutBox box{3.75f, 3.75f, 3.75f, 0.16f};
    // Where the copies beside the face start: a quarter inch right of its
    // outline, finger tabs (the material's thickness) included.
    const float besideShift = 500 * (3.75f + 0.16f + 0.25f);
    std::unique_ptr<CHeeschBase> tile;
    CToolStack drawing;
    float rect[4];
};

TEST_F(BoxSheet, FaceSheetIsValidAndHoldsEveryPart) {
    const std::string path = write("box_face.svg", 0, false);
    const std::string text = testing_support::readWholeFile(path);
    float pageW = 0, pageH = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + text.find("viewBox=\""), "viewBox=\" 0 0 %f %f", &pageW, &pageH), 2);
    // Wider than the face's 6.30 inches: the copy of the key tile beside
    // it ends five sixths of a face width further right, the page's margin
    // after it.
    EXPECT_NEAR(pageW, besideShift + 75 + 1875.0f * 5 / 6 + 75, 2);
    EXPECT_EQ(pageH, 2025);
    // Every point on the page: of the copies shown around the key tile only
    // the key tile lies whole on the face, so none is cut beyond it.
    for (const auto& line : svg_text::polylines(text))
        for (const TilePoint& p : line) {
            EXPECT_GE(p.h, 0);
            EXPECT_GE(p.v, 0);
            EXPECT_LE(p.h, pageW);
            EXPECT_LE(p.v, pageH);
        }
    auto valid = runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid",
                             testing_support::kSvg11Dtd, path});
    EXPECT_EQ(valid.status, 0) << valid.output;
    auto render = runProgram({"rsvg-convert", "-w", "630", "-h", "405", "-o", path + ".png", path});
    EXPECT_EQ(render.status, 0) << render.output;
    auto lines = byColour(text);
    EXPECT_EQ(lines["#ff6600"].size(), 1u);
    EXPECT_EQ(lines["#00ffff"].size(), 3u);
    EXPECT_GE(lines["#ff0000"].size(), 3u);  // two marks and the title's strokes
    EXPECT_GE(lines["#000000"].size(), 2u);  // the patch and the face outline
    ASSERT_EQ(lines["#ff00ff"].size() >= 2, true);
    // The key tile's box starts a sixth of the face in from its lower-left
    // corner (0.15 inch in, 75 units): its copy, kerf-grown by 1.5 units,
    // lies beside the face's outline, the only copy there.
    ASSERT_EQ(lines["#ff00ff"].size(), 2u);
    float x0 = 1e9, y0 = 1e9;
    for (const TilePoint& p : lines["#ff00ff"][1]) x0 = std::fmin(x0, p.h), y0 = std::fmin(y0, p.v);
    EXPECT_NEAR(x0, 75 + 1875.0f / 6 + besideShift - 1.5f, 0.3f);
    EXPECT_NEAR(y0, 75 + 1875.0f / 6 - 1.5f, 0.3f);
}

TEST_F(BoxSheet, FlippedSheetMirrorsTheFaceAboutItsCentre) {
    const std::string plain = testing_support::readWholeFile(write("plain.svg", 4, false));
    const std::string flipped = testing_support::readWholeFile(write("flipped.svg", 4, true));
    TilePoint c[4], centre;
    box.getFaceCorners(4, c);
    box.getFaceLabelPoint(centre, 4);
    const float sum = 2 * 500 * (centre.h - c[0].h + 0.15f);
    auto a = byColour(plain), b = byColour(flipped);
    for (const char* colour : {"#ff6600", "#00ffff", "#ff0000", "#ff00ff"}) {
        ASSERT_EQ(a[colour].size(), b[colour].size()) << colour;
        for (size_t i = 0; i < a[colour].size(); i++) {
            ASSERT_EQ(a[colour][i].size(), b[colour][i].size());
            for (size_t j = 0; j < a[colour][i].size(); j++) {
                const TilePoint& p = a[colour][i][j];
                const TilePoint& q = b[colour][i][j];
                const float expected = i > 0 && std::string(colour) == "#ff00ff"
                                           ? sum + 2 * besideShift  // the copies move after mirroring
                                           : sum;
                EXPECT_NEAR(p.h + q.h, expected, 0.03) << colour << i << j;
                EXPECT_NEAR(p.v, q.v, 0.02);
            }
        }
    }
}

// The command's files: Cancel writes nothing; the dialog is titled after
// the menu entry; the lid gives the plain sheet under the name as typed and
// the flipped sheet beside it, both valid.
TEST_F(BoxSheet, CommandWritesThePlainAndFlippedSheets) {
    using platform::Answer;
    using platform::DialogScript;
    testing_support::ScriptedDialogs scripted;
    const std::string chosen = testing_support::tempPath("boxcmd.svg");
    const std::string base = chosen.substr(0, chosen.size() - 4);
    DialogScript::push(Answer::Cancel);
    EXPECT_FALSE(exportLaserBoxSvg(tile.get(), &drawing, rect, 4));
    EXPECT_EQ(testing_support::readWholeFile(chosen), "");
    ASSERT_FALSE(DialogScript::log().empty());
    EXPECT_EQ(DialogScript::log().back().kind, "save");
    EXPECT_EQ(DialogScript::log().back().caption, "Write Laser Cutter File");
    DialogScript::push(Answer::Ok, chosen);
    EXPECT_TRUE(exportLaserBoxSvg(tile.get(), &drawing, rect, 4));
    EXPECT_EQ(testing_support::readWholeFile(base + "_003.svg"), "");
    for (const char* end : {".svg", "_flipped.svg"}) {
        const std::string path = base + end;
        auto valid = runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid",
                                 testing_support::kSvg11Dtd, path});
        EXPECT_EQ(valid.status, 0) << end << valid.output;
        auto render = runProgram({"rsvg-convert", "-o", path + ".png", path});
        EXPECT_EQ(render.status, 0) << render.output;
    }
    EXPECT_NE(testing_support::readWholeFile(base + "_flipped.svg").find("#00ff00"), std::string::npos);
}

TEST_F(BoxSheet, TitleOnTheLidIsFourFifthsTheSize) {
    auto width = [&](int face) {
        const auto lines = svg_text::polylines(captureOutput(
            [&](FILE* f) { writeBoxFaceTitle(f, box, kIdentity, "#ff0000", 0.4f, face, "Tile"); }));
        float x0 = 1e9, x1 = -1e9;
        for (const auto& l : lines)
            for (const TilePoint& p : l) x0 = std::fmin(x0, p.h), x1 = std::fmax(x1, p.h);
        return x1 - x0;
    };
    EXPECT_NEAR(width(4) / width(0), 0.8, 0.05);
}

// How far the point lies outside the closed outline: 0 inside or on it.
float outsideBy(const TilePoint& p, const TilePoint* outline, int count) {
    if (pointInPolygon(p, outline, count)) return 0;
    float best = 1e30f;
    for (int i = 0; i < count; i++) {
        const TilePoint& a = outline[i];
        const TilePoint& b = outline[(i + 1) % count];
        const float dx = b.h - a.h, dy = b.v - a.v, length2 = dx * dx + dy * dy;
        const float t = length2 > 0 ? std::fmax(0.0f, std::fmin(1.0f, ((p.h - a.h) * dx + (p.v - a.v) * dy) / length2)) : 0;
        best = std::fmin(best, std::hypot(p.h - a.h - t * dx, p.v - a.v - t * dy));
    }
    return best;
}

// The piece of segment a-b inside the open rectangle (x0, y0, x1, y1):
// whether it has any length.
bool runsInside(const TilePoint& a, const TilePoint& b, const float r[4]) {
    double t0 = 0, t1 = 1;
    const double dx = b.h - a.h, dy = b.v - a.v;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.h - r[0], r[2] - a.h, a.v - r[1], r[3] - a.v};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0) {
            if (q[i] <= 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::fmax(t0, t);
        else
            t1 = std::fmin(t1, t);
    }
    return t1 - t0 > 1e-9;
}

// What the sheet cuts on the face (the patch's outline and its kerf copy)
// lies where the face has material: inside the face's outline or on it,
// never in the notches of its finger joints, and through none of the
// wall's slots (a slot lying whole inside the patch or whole outside it is
// not cut across).  For the design screen's sheet (no rectangle, the
// sheet's size placed from the origin) of several types, for rectangles
// whose copies reach the face's edges or its slots, and with an interior
// trace last in the drawing, whose offset grows the kerf copy outward.
TEST(BoxFacePatchGeometry, PatchCutsLieWhereTheFaceHasMaterial) {
    struct Case {
        int type;
        float grow;  // the key tile's box grown by this many of its sizes; 0: no rectangle
        bool trace;
    };
    const Case cases[] = {{4040, 0, false}, {4040, 0, true}, {4010, 1, true}, {3030, 0, false},
                          {5050, 0, false}, {6060, 3, false},
                          // Copies whose outline ran through the slots.
                          {6010, 0, false}, {6060, 2, false}, {5050, 3, true}, {4040, 2, false}};
    const CLaserCutBox box{3.75f, 3.75f, 3.75f, 0.16f};
    TilePoint face[4 * CLaserCutBox::kMaxEdgePoints];
    const int faceCount = box.getFaceOutline(face, 0);
    // A ten-thousandth of an inch: the placement's and the offset's rounding.
    const float tolerance = 1e-4f;
    // Each slot as the sheet cuts it (a kerf of 0.005 inch), less the
    // tolerance on every side.
    TilePoint slots[CLaserCutBox::kMaxSlots][4];
    const int slotCount = box.getFaceSlots(slots, 0);
    ASSERT_EQ(slotCount, 3);
    std::vector<std::array<float, 4>> holes;
    for (int i = 0; i < slotCount; i++) {
        TilePoint cut[4];
        boxFaceSlotCut(slots[i], 0.005f, cut);
        std::array<float, 4> r = {1e9f, 1e9f, -1e9f, -1e9f};
        for (const TilePoint& p : cut) {
            r[0] = std::fmin(r[0], p.h), r[1] = std::fmin(r[1], p.v);
            r[2] = std::fmax(r[2], p.h), r[3] = std::fmax(r[3], p.v);
        }
        holes.push_back({r[0] + tolerance, r[1] + tolerance, r[2] - tolerance, r[3] - tolerance});
    }
    const float black[3] = {0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " grown " << c.grow << " trace " << c.trace);
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(c.type));
        ASSERT_TRUE(tile);
        tile->updateTile();
        float r[4];
        tile->getTileBounds(r);
        const float w = r[2] - r[0], h = r[3] - r[1];
        const float grown[4] = {r[0] - c.grow * w, r[1] - c.grow * h, r[2] + c.grow * w, r[3] + c.grow * h};
        CToolStack drawing;
        if (c.trace)
            drawing.pushTool(new InteriorTracePoly(0, 0, black, 1, true, false, -0.01f, &tile->m_masterTile));
        BoxFacePatch patch;
        ASSERT_TRUE(boxFacePatch(box, tile.get(), &drawing, c.grow > 0 ? grown : nullptr, 0, 0.003f, patch));
        // Something is cut: the copies that fit stay.
        ASSERT_FALSE(patch.outlines.empty());
        ASSERT_EQ(patch.kerfCopies.size(), patch.outlines.size());
        for (size_t i = 0; i < patch.outlines.size(); i++) {
            EXPECT_GE(patch.outlines[i].size(), 4u);
            EXPECT_GE(patch.kerfCopies[i].size(), 3u);
            for (const auto* path : {&patch.outlines[i], &patch.kerfCopies[i]}) {
                const char* what = path == &patch.outlines[i] ? "outline " : "kerf copy ";
                std::vector<TilePoint> cut(*path);
                for (TilePoint& p : cut) transformPoint(patch.place, p);
                int outside = 0;
                float worst = 0;
                for (const TilePoint& p : cut) {
                    const float d = outsideBy(p, face, faceCount);
                    if (d > tolerance) outside++, worst = std::fmax(worst, d);
                }
                EXPECT_EQ(outside, 0) << what << i << ": of " << cut.size() << " points, up to " << worst
                                      << " inch outside the face";
                // Closed, the last point back to the first.
                for (size_t s = 0; s < holes.size(); s++) {
                    bool across = false;
                    for (size_t j = 0; j < cut.size() && !across; j++)
                        across = runsInside(cut[j], cut[(j + 1) % cut.size()], holes[s].data());
                    EXPECT_FALSE(across) << what << i << " runs through slot " << s;
                }
            }
        }
    }
}

}  // namespace
