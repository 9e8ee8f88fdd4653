// The finger-jointed box: part outlines of the stated sizes, tabs, slots and
// the lid recess where they belong, the joints mating on two boxes, the
// refusal of dimensions the edge arrays cannot hold, and the face writers'
// marks, kerf outlines and slots as valid SVG that renders.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw/hershey_test_support.h"
#include "export/LaserCutBox.h"
#include "export/SvgDocument.h"
#include "export/SvgTextChecks.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"

using hershey_test::captureOutput;
using hershey_test::runProgram;

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Scales face inches by 1000, so text rounded to two decimals still resolves 0.00001 inch. At
// identity scale a 0.01 inch kerf would be a single last digit.
const Matrix3x3 kThousand = {1000, 0, 0, 0, 1000, 0, 0, 0, 1};

// Returns one face as a point list: 0 to 3 are the walls, 4 the lid, 5 the floor. The buffer of
// 400 must hold the longest outline before it is cut to the returned count; the largest box gives
// 164 points for its floor and 100 for a wall.
std::vector<TilePoint> outline(const CLaserCutBox& box, int face) {
    std::vector<TilePoint> p(400);
    p.resize(box.getFaceOutline(p.data(), face));
    return p;
}

// Projects p on the segment and clamps the parameter to 0..1, so a point beyond an end is measured
// to that end. A segment of no length takes t = 0 and gives the distance to a instead of dividing
// by zero.
double segmentDistance(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const double dx = b.h - a.h, dy = b.v - a.v, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.h - a.h) * dx + (p.v - a.v) * dy) / len2 : 0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    return std::hypot(p.h - (a.h + t * dx), p.v - (a.v + t * dy));
}

// The modulo adds the closing edge, so the list must not repeat its first point. The distance has
// no sign: a point inside and one outside give the same value, and an empty polygon gives 1e9.
double polygonDistance(const TilePoint& p, const std::vector<TilePoint>& poly) {
    double best = 1e9;
    for (size_t i = 0; i < poly.size(); i++)
        best = std::fmin(best, segmentDistance(p, poly[i], poly[(i + 1) % poly.size()]));
    return best;
}

// Shoelace sum over the closed polygon. The sign follows the winding, so callers compare absolute
// values.
double signedArea(const std::vector<TilePoint>& poly) {
    double a = 0;
    for (size_t i = 0; i < poly.size(); i++) {
        const TilePoint& p = poly[i];
        const TilePoint& q = poly[(i + 1) % poly.size()];
        a += p.h * q.v - q.h * p.v;
    }
    return a / 2;
}

// How far in from the side line the vertical edge lies in each of the 2n
// parts of the height, counted from the lid edge.
std::vector<float> sideDepths(const CLaserCutBox& box, int face, int edge) {
    TilePoint c[4];
    box.getFaceCorners(face, c);
    const TilePoint* p;
    // The box points p at its edge's points and returns how many there are; nothing here frees
    // them. Callers pass edge 1 for the side at corner 1 or edge 3 for the side at corner 0.
    const int n = box.getEdge(face, edge, &p);
    const float sideX = edge == 1 ? c[1].h : c[0].h;
    const int parts = 2 * box.fingersHeight();
    const float H = c[3].v - c[0].v;
    std::vector<float> depth;
    for (int k = 0; k < parts; k++) {
        // Samples the middle of each part, away from the steps between fingers. With 3 fingers on
        // a height of 3.75 the six parts are 0.625 high and the first sample lies 0.3125 below the
        // lid edge.
        const float y = c[0].v + (k + 0.5f) * H / parts;
        // Stays -1 when no vertical segment crosses y, which the mating test rejects before it
        // adds depths.
        float found = -1;
        for (int i = 0; i + 1 < n; i++)
            if (std::fabs(p[i].h - p[i + 1].h) < 1e-5f &&
                (y - p[i].v) * (y - p[i + 1].v) < 0)
                found = std::fabs(p[i].h - sideX);
        depth.push_back(found);
    }
    return depth;
}

TEST(LaserCutBox, OutlinesOfTheThreeAndThreeQuarterInchBoxHaveTheirSizes) {
    CLaserCutBox box(3.75f, 3.75f, 3.75f, 0.16f);
    EXPECT_EQ(box.fingersHeight(), 3);
    EXPECT_EQ(box.fingersWidth(), 3);
    EXPECT_EQ(box.fingersDepth(), 3);
    // The counts follow from 3 fingers a side: the floor has 4 sides of 4 * 3 + 1 points, which
    // makes 52, and a wall has 5 + 11 + 1 + 11 = 28, where 11 is 4 * 3 - 1.
    EXPECT_EQ(outline(box, 5).size(), 52u);
    EXPECT_EQ(outline(box, 4).size(), 20u);
    for (int wall = 0; wall < 4; wall++) EXPECT_EQ(outline(box, wall).size(), 28u) << wall;
    for (int face : {4, 5}) {
        TilePoint label, c[4];
        box.getFaceLabelPoint(label, face);
        box.getFaceCorners(face, c);
        // Lid and floor have no slots to avoid, so their label sits at the exact centre of the
        // face.
        EXPECT_FLOAT_EQ(label.h, (c[0].h + c[1].h) / 2);
        EXPECT_FLOAT_EQ(label.v, (c[0].v + c[3].v) / 2);
        TilePoint slots[10][4];
        EXPECT_EQ(box.getFaceSlots(slots, face), 0);
    }
    TilePoint c[4];
    box.getFaceCorners(5, c);
    EXPECT_FLOAT_EQ(c[0].h, -1);
    EXPECT_FLOAT_EQ(c[0].v, -1);
}

TEST(LaserCutBox, FingerCountsTruncateTheDimension) {
    struct Case {
        float height;
        int fingers;
    } cases[] = {{3.995f, 4}, {3.98f, 3}, {0.99f, 1}, {12.98f, 12}};
    // One finger per whole inch, with a little allowance for dimensions just short of the next
    // one: 3.995 already counts as 4 and 0.99 as 1, while 3.98 stays 3 and 12.98 stays 12.
    for (const Case& k : cases)
        EXPECT_EQ(CLaserCutBox(3, k.height, 3, 0.16f).fingersHeight(), k.fingers) << k.height;
}

TEST(LaserCutBox, RefusesDimensionsTheArraysCannotHold) {
    // Each row is width, height, depth. With the finger rounding these would need 11 fingers in
    // width or depth, 13 in height, or none at all; NAN is refused as well.
    const float bad[][3] = {{10.99f, 3, 3}, {3, 3, 10.99f}, {3, 12.99f, 3}, {3, 0.98f, 3},
                            {3, 0, 3},      {3, NAN, 3}};
    for (const auto& d : bad) {
        // A null result means the dimensions are accepted. The constructor must refuse the same
        // values by throwing, so no box exists with more fingers than its arrays hold.
        EXPECT_NE(CLaserCutBox::checkDimensions(d[0], d[1], d[2], 0.16f), nullptr);
        EXPECT_THROW(CLaserCutBox(d[0], d[1], d[2], 0.16f), std::invalid_argument);
    }
    EXPECT_THROW(CLaserCutBox(3, 3, 3, 0), std::invalid_argument);
    // The largest accepted size has 10 fingers in width and depth and 12 in height. That is why
    // the slot arrays in these tests have room for 10.
    EXPECT_EQ(CLaserCutBox::checkDimensions(10.98f, 12.98f, 10.98f, 0.16f), nullptr);
    CLaserCutBox largest(10.98f, 12.98f, 10.98f, 0.16f);
    EXPECT_EQ(outline(largest, 5).size(), 4u * (4 * 10 + 1));
    // 47 is 4 * 12 - 1, the points of one side edge with 12 fingers.
    EXPECT_EQ(outline(largest, 0).size(), 5u + 47 + 1 + 47);
}

TEST(LaserCutBox, FloorTabsAndWallSlotsLieAtTheSameOffsets) {
    CLaserCutBox box(3.75f, 3.75f, 3.75f, 0.16f);
    TilePoint floor[4];
    box.getFaceCorners(5, floor);
    const TilePoint* edge;
    box.getEdge(5, 0, &edge);
    // Three tabs and the gaps around them divide the side into 7 equal parts of 3.75 / 7 = 0.5357.
    // The tabs fill the second, fourth and sixth, so the last runs from 5 to 6 parts, 2.6786 to
    // 3.2143.
    const float tabs[3][2] = {{0.5357f, 1.0714f}, {1.6071f, 2.1429f}, {2.6786f, 3.2143f}};
    for (int j = 0; j < 3; j++) {
        // Tab j occupies points 4j + 1 to 4j + 4: foot, two tip points, foot. The first and last
        // give its extent along the side and the second its reach.
        EXPECT_NEAR(edge[4 * j + 1].h - floor[0].h, tabs[j][0], 1e-3);
        EXPECT_NEAR(edge[4 * j + 4].h - floor[0].h, tabs[j][1], 1e-3);
        EXPECT_NEAR(edge[4 * j + 2].v, floor[0].v, 1e-5);  // the tab reaches the outer line
    }
    for (int wall = 0; wall < 4; wall++) {
        TilePoint c[4], slots[10][4];
        box.getFaceCorners(wall, c);
        ASSERT_EQ(box.getFaceSlots(slots, wall), 3);
        for (int j = 0; j < 3; j++) {
            EXPECT_NEAR(slots[j][0].h - c[0].h, tabs[j][0], 1e-3) << wall;
            EXPECT_NEAR(slots[j][1].h - c[0].h, tabs[j][1], 1e-3) << wall;
            // v grows from the lid edge towards the floor. The slot's two long lines lie 0.24 and
            // 0.40 from the bottom of the wall, and the difference of 0.16 is the material
            // thickness the tab must pass through.
            EXPECT_NEAR(c[3].v - slots[j][0].v, 0.24, 1e-4) << wall;
            EXPECT_NEAR(c[3].v - slots[j][2].v, 0.40, 1e-4) << wall;
        }
        TilePoint label, inner[4];
        box.getFaceLabelPoint(label, wall);
        box.getInnerCorners(wall, inner);
        // The label goes midway between the inner top and the slot's upper line, not at the centre
        // of the wall, which keeps it clear of the slots.
        EXPECT_FLOAT_EQ(label.v, (inner[0].v + slots[0][3].v) / 2);
    }
}

TEST(LaserCutBox, LidTabsFitTheWallRecess) {
    CLaserCutBox box(3.75f, 3.75f, 3.75f, 0.16f);
    TilePoint lid[4], wall[4];
    box.getFaceCorners(4, lid);
    box.getFaceCorners(0, wall);
    const TilePoint *l, *w;
    box.getEdge(4, 0, &l);
    box.getEdge(0, 0, &w);
    // The lid's tab spans the middle half of the side, from 3.75 / 4 = 0.9375 to 2.8125, and
    // stands 0.05 out from the lid's corner line.
    EXPECT_NEAR(l[2].h - lid[0].h, 0.9375, 1e-4);
    EXPECT_NEAR(l[3].h - lid[0].h, 2.8125, 1e-4);
    EXPECT_NEAR(lid[0].v - l[2].v, 0.05, 1e-5);
    // The recess is wider than the tab by 0.015 at each end, 0.9375 - 0.015 = 0.9225 and 2.8125 +
    // 0.015 = 2.8275, and as deep as the material is thick.
    EXPECT_NEAR(w[1].h - wall[0].h, 0.9225, 1e-4);
    EXPECT_NEAR(w[4].h - wall[0].h, 2.8275, 1e-4);
    EXPECT_NEAR(w[2].v - wall[0].v, 0.16, 1e-5);
}

// Mating edges, the floor tabs in their slots and the lid in its recesses on
// the stated box and one of unequal sides.
TEST(LaserCutBox, JointsMateOnBoxesOfEveryShape) {
    struct Case {
        // The second box has three different sides, so a width used in place of a depth shows up;
        // on the cube such a swap would go unnoticed.
        float w, h, d, t;
    } cases[] = {{3.75f, 3.75f, 3.75f, 0.16f}, {5, 3, 4, 0.25f}};
    for (const Case& k : cases) {
        CLaserCutBox box(k.w, k.h, k.d, k.t);
        // Walls 0 and 1 meet 2 and 3 at each corner: one side outer where the
        // other is inward, part by part along the height.
        const std::vector<float> widthSide = sideDepths(box, 0, 1);
        for (int wall : {0, 1})
            for (int e : {1, 3}) {
                const std::vector<float> a = sideDepths(box, wall, e);
                for (int other : {2, 3})
                    for (int f : {1, 3}) {
                        const std::vector<float> b = sideDepths(box, other, f);
                        ASSERT_EQ(a.size(), b.size());
                        for (size_t i = 0; i < a.size(); i++) {
                            ASSERT_GE(a[i], 0);
                            ASSERT_GE(b[i], 0);
                            EXPECT_NEAR(a[i] + b[i], k.t, 1e-4) << wall << e << other << f << i;
                            // The sum alone would also accept two half-deep edges of 0.08 each.
                            // Requiring one of them to be zero leaves just one arrangement: one
                            // part full, the other cut in by the whole thickness.
                            EXPECT_TRUE(a[i] < 1e-4f || b[i] < 1e-4f);
                        }
                    }
                EXPECT_EQ(a.size(), widthSide.size());
            }
        // Floor tabs: every tab of the floor's edge 0 (width) and edge 1
        // (depth) has a slot of its length at its offset.
        TilePoint floor[4];
        box.getFaceCorners(5, floor);
        for (int side : {0, 1}) {
            const TilePoint* tab;
            box.getEdge(5, side, &tab);
            const int n = side == 0 ? box.fingersWidth() : box.fingersDepth();
            for (int wall : side == 0 ? std::vector<int>{0, 1} : std::vector<int>{2, 3}) {
                TilePoint c[4], slots[10][4];
                box.getFaceCorners(wall, c);
                ASSERT_EQ(box.getFaceSlots(slots, wall), n);
                for (int j = 0; j < n; j++) {
                    // The offset is measured along the floor's own side: edge 0 runs in h from
                    // corner 0, edge 1 in v from corner 1. A wall's slots always run in h, so both
                    // kinds compare with the same slot coordinates.
                    const float a = side == 0 ? tab[4 * j + 1].h - floor[0].h
                                              : tab[4 * j + 1].v - floor[1].v;
                    const float b = side == 0 ? tab[4 * j + 4].h - floor[0].h
                                              : tab[4 * j + 4].v - floor[1].v;
                    EXPECT_NEAR(slots[j][0].h - c[0].h, a, 1e-4);
                    EXPECT_NEAR(slots[j][1].h - c[0].h, b, 1e-4);
                    EXPECT_NEAR(slots[j][0].v - slots[j][3].v, k.t, 1e-4);
                }
            }
        }
        // Lid tabs: 0.015 to spare at each end of every wall's recess.
        TilePoint lid[4];
        box.getFaceCorners(4, lid);
        for (int wall = 0; wall < 4; wall++) {
            TilePoint c[4];
            box.getFaceCorners(wall, c);
            const TilePoint *w, *l;
            box.getEdge(wall, 0, &w);
            // Walls 0 and 1 take the lid's width edge, walls 2 and 3 its depth edge, which runs in
            // v and is therefore measured from lid corner 1.
            box.getEdge(4, wall < 2 ? 0 : 1, &l);
            const float tabStart = wall < 2 ? l[2].h - lid[0].h : l[2].v - lid[1].v;
            const float tabEnd = wall < 2 ? l[3].h - lid[0].h : l[3].v - lid[1].v;
            EXPECT_NEAR(tabStart - (w[1].h - c[0].h), 0.015, 1e-4) << wall;
            EXPECT_NEAR((w[4].h - c[0].h) - tabEnd, 0.015, 1e-4) << wall;
        }
    }
}

TEST(LaserCutBox, FaceWritersDrawMarksKerfOutlinesAndSlots) {
    CLaserCutBox box(5, 3, 4, 0.25f);
    const float kerf = 0.01f;
    for (int face = 0; face < 6; face++) {
        const std::string marks =
            captureOutput([&](FILE* f) { writeBoxFaceCornerMarks(f, box, kIdentity, "#ff0000", 0.4f, face); });
        const auto m = svg_text::polylines(marks);
        ASSERT_EQ(m.size(), 2u);
        TilePoint c[4];
        box.getFaceCorners(face, c);
        // The marks stand 0.1 outside the face's corners. The tolerance of 0.006 covers the
        // rounding to two decimals, at most 0.005.
        EXPECT_NEAR(m[0][0].h, c[0].h - 0.1, 0.006);
        EXPECT_NEAR(m[0][1].v, c[0].v - 0.1, 0.006);
        EXPECT_NEAR(m[1][0].h, c[1].h + 0.1, 0.006);

        // Written a thousand times larger so the two decimals keep the kerf.
        const std::string text = captureOutput(
            [&](FILE* f) { writeBoxFaceOutline(f, box, kThousand, "#ff6600", 0.4f, face, kerf); });
        auto lines = svg_text::polylines(text);
        ASSERT_EQ(lines.size(), 2u);
        for (auto& line : lines)
            for (TilePoint& p : line) p.h /= 1000, p.v /= 1000;
        const std::vector<TilePoint> face0 = outline(box, face);
        ASSERT_EQ(lines[0].size(), face0.size() + 1);  // closed
        EXPECT_NE(text.find("#ff6600"), std::string::npos);
        EXPECT_NE(text.find("#000000"), std::string::npos);
        // Without the repeated first point the modulo below closes the polygon. Left in, it would
        // add an edge of no length whose middle is a corner, and at an outward corner that lies
        // 1.414 kerfs away instead of one.
        lines[0].pop_back();
        // Each cut edge runs k outside its face edge: its middle lies k from
        // the outline, its corners between k and k times the root of 2.
        for (size_t i = 0; i < lines[0].size(); i++) {
            const TilePoint& a = lines[0][i];
            const TilePoint& b = lines[0][(i + 1) % lines[0].size()];
            EXPECT_NEAR(polygonDistance(TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2}, face0), kerf, 2e-5);
            EXPECT_GE(polygonDistance(a, face0), kerf - 2e-5);
            EXPECT_LE(polygonDistance(a, face0), kerf * 1.4143 + 2e-5);
        }
        // The distances above have no sign, so an outline shrunk by the kerf would pass them too;
        // the larger area shows that it lies outside.
        EXPECT_GT(std::fabs(signedArea(lines[0])), std::fabs(signedArea(face0)));

        const std::string slots = captureOutput(
            [&](FILE* f) { writeBoxFaceSlots(f, box, kIdentity, "#00ffff", 0.4f, face, kerf); });
        TilePoint s[10][4];
        const int n = box.getFaceSlots(s, face);
        EXPECT_EQ(svg_text::count(slots, "<polyline"), n);
        if (face >= 4) {
            // Lid and floor have no slots, and the writer then produces no text at all, not even
            // an empty group.
            EXPECT_TRUE(slots.empty());
        }
    }
    // No kerf: the two outlines coincide.
    const auto same = svg_text::polylines(captureOutput(
        [&](FILE* f) { writeBoxFaceOutline(f, box, kThousand, "#ff6600", 0.4f, 0, 0); }));
    ASSERT_EQ(same.size(), 2u);
    ASSERT_EQ(same[0].size(), same[1].size());
    for (size_t i = 0; i < same[0].size(); i++) {
        EXPECT_NEAR(same[0][i].h, same[1][i].h, 0.02);
        EXPECT_NEAR(same[0][i].v, same[1][i].v, 0.02);
    }
    // The floor of the stated box: its first mark.
    CLaserCutBox stated(3.75f, 3.75f, 3.75f, 0.16f);
    const auto mark = svg_text::polylines(captureOutput(
        [&](FILE* f) { writeBoxFaceCornerMarks(f, stated, kIdentity, "#ff0000", 0.4f, 5); }));
    ASSERT_EQ(mark[0].size(), 3u);
    // The mark is an L around the floor's corner at (-1, -1): it starts 0.1 to the left, turns 0.1
    // beyond the corner in v and ends level with the corner in h.
    EXPECT_NEAR(mark[0][0].h, -1.1, 1e-3);
    EXPECT_NEAR(mark[0][0].v, -1, 1e-3);
    EXPECT_NEAR(mark[0][1].v, -1.1, 1e-3);
    EXPECT_NEAR(mark[0][2].h, -1, 1e-3);
}

// A slot widened by the kerf at both ends and grown by a fifth of it all round.
TEST(LaserCutBox, SlotsAreWidenedByTheKerf) {
    CLaserCutBox box(3.75f, 3.75f, 3.75f, 0.16f);
    TilePoint s[10][4];
    box.getFaceSlots(s, 0);
    // The kerf is large here so that its fifth, 0.01, survives two decimals. The slot of 0.5357 by
    // 0.16 becomes 0.5357 + 0.1 + 0.02 = 0.6557 long and 0.18 high.
    const auto lines = svg_text::polylines(captureOutput(
        [&](FILE* f) { writeBoxFaceSlots(f, box, kIdentity, "#00ffff", 0.4f, 0, 0.05f); }));
    ASSERT_EQ(lines.size(), 3u);
    float x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const TilePoint& p : lines[0])
        x0 = std::fmin(x0, p.h), x1 = std::fmax(x1, p.h), y0 = std::fmin(y0, p.v), y1 = std::fmax(y1, p.v);
    EXPECT_NEAR(x1 - x0, (s[0][1].h - s[0][0].h) + 2 * 0.05 + 2 * 0.01, 0.011);
    EXPECT_NEAR(y1 - y0, 0.16 + 2 * 0.01, 0.011);
}

// All six faces on one inch-frame sheet: valid SVG 1.1 that renders with
// the outlines where the layout puts them.
TEST(LaserCutBox, SheetOfAllFacesIsValidSvg) {
    CLaserCutBox box(3.75f, 3.75f, 3.75f, 0.16f);
    const float W = 3 * 3.75f + 1 + 0.6f, H = 2 * 3.75f + 1 + 0.6f;
    // 500 units to the inch with v turned upwards. The floor's corner at (-1, -1) lands at (-1 +
    // 1.3) * 500 = 150 units, 0.3 inch from the left, and equally far from the bottom; the pixel
    // checks below rely on this.
    const Matrix3x3 m = {500, 0, 500 * 1.3f, 0, -500, 500 * (H - 1.3f), 0, 0, 1};
    const std::string path = testing_support::tempPath("box_faces.svg");
    ASSERT_TRUE(writeSvgFile(path.c_str(), [&](FILE* f) {
        writeSvgInchFrame(f, W, H, kLaserSheetTitle);
        for (int face = 0; face < 6; face++) {
            writeBoxFaceCornerMarks(f, box, m, "#ff0000", 0.4f, face);
            writeBoxFaceSlots(f, box, m, "#00ffff", 0.4f, face, 0.005f);
            writeBoxFaceOutline(f, box, m, "#ff6600", 0.4f, face, 0.005f);
        }
        writeSvgFrameEnd(f);
        return true;
    }));
    // The DTD is a local file and --nonet keeps xmllint off the network, so the check does not
    // depend on a connection.
    auto valid = runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid",
                             testing_support::kSvg11Dtd, path});
    EXPECT_EQ(valid.status, 0) << valid.output;
    const int dpi = 300, pw = static_cast<int>(W * dpi), ph = static_cast<int>(H * dpi);
    auto render = runProgram({"rsvg-convert", "-w", std::to_string(pw), "-h", std::to_string(ph),
                              "-b", "white", "-o", path + ".png", path});
    ASSERT_EQ(render.status, 0) << render.output;
    GdkPixbuf* p = gdk_pixbuf_new_from_file((path + ".png").c_str(), nullptr);
    ASSERT_NE(p, nullptr);
    // The floor's tabs reach its left side at sheet x 0.3 inch, along the
    // bottom inch and more; a pixel in the middle of the floor stays white.
    int marked = 0;
    // Goes through the bottom 3 inches of the floor's left side, 900 rows, and takes the darkest
    // of four columns around x = 90, since antialiasing may put the line in a neighbouring pixel.
    // White sums to 765, so below 750 counts as marked.
    for (int y = ph - dpi * 3 / 10 - dpi * 3; y < ph - dpi * 3 / 10; y++) {
        int least = 765;
        for (int x = dpi * 3 / 10 - 2; x <= dpi * 3 / 10 + 1; x++) {
            const auto px = testing_support::pixelAt(p, x, y);
            least = std::min(least, px.r + px.g + px.b);
        }
        if (least < 750) marked++;
    }
    // The side steps in and out with its tabs, so the outer line is drawn on part of the rows
    // only; more than 300 of the 900 must show it.
    EXPECT_GT(marked, dpi);
    // 15 / 8 inch is half of 3.75, so this pixel is the centre of the floor.
    const auto inside = testing_support::pixelAt(p, dpi * 3 / 10 + dpi * 15 / 8, ph - dpi * 3 / 10 - dpi * 15 / 8);
    EXPECT_EQ(inside.r + inside.g + inside.b, 765);
    g_object_unref(p);
}

}  // namespace
