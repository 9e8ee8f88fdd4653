/*
 * Checks the base tool's record, the factory that makes tools from type ids and files, and the
 * behaviour that tools inherit: picking, dragging, phase and transforms. Record tests feed text of
 * a chosen version to a tool and compare its fields, or write a tool and read it back. Behaviour
 * tests press, drag and transform a tool directly, mostly in world coordinates, and read its
 * points, handles and drag mode. view_cm_scale and the data folder are global, so the tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <sys/stat.h>

#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "support/TestSupport.h"
#include "tools/CDrawTool.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"

using tool_tests::BoxTool;
using tool_tests::readFromString;
using tool_tests::writeToString;

namespace {

const float kRed[3] = {1, 0, 0};

// A snapshot of the fields the base record can set, taken before and after a failed read. It holds
// only floats and ints of four bytes, so there is no padding; a member of another size could bring
// in unset bytes that the byte comparison would then see.
struct Fields {
    float p1[2], p2[2], color[3], width;
    int constrain, fromCentre, rotation, outline, fill, closed;
    float outlineColor[3], fillColor[3], hot[2];
};

Fields fieldsOf(const CDrawTool& t) {
    Fields f;
    std::memcpy(f.p1, t.m_p1, sizeof f.p1);
    std::memcpy(f.p2, t.m_p2, sizeof f.p2);
    std::memcpy(f.color, t.m_color, sizeof f.color);
    f.width = t.m_lineWidth;
    f.constrain = t.m_bConstrain, f.fromCentre = t.m_bFromCentre, f.rotation = t.m_rotation;
    f.outline = t.m_bOutline, f.fill = t.m_bFill, f.closed = t.m_bClosedOutline;
    std::memcpy(f.outlineColor, t.m_outlineColor, sizeof f.outlineColor);
    std::memcpy(f.fillColor, t.m_fillColor, sizeof f.fillColor);
    std::memcpy(f.hot, t.m_hotPoint, sizeof f.hot);
    return f;
}

// Compares bits, not values: 0 and -0 count as different, which suits a check that nothing was
// written.
bool sameFields(const Fields& a, const Fields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The text starts after the type line, because readTool expects the type to have been read
// already.
bool readRecord(CDrawTool& t, const std::string& text, int version) {
    return readFromString<bool>(text, [&](FILE* f) { return t.readTool(f, version); });
}

}  // namespace

// Every version gate of the base record: what each version reads and what it
// leaves at the factory's values.
TEST(DrawToolRecord, VersionGates) {
    // Pieces of the record in file order, joined below as each version needs them: the two points,
    // the colour and the width come first.
    const std::string v1 = "0.1 0.2\n0.3 0.4\n0.5 0.25 1\n2.5 \n";
    // The constrain flag and the from-centre flag. The 7 shows that a flag other than 0 is stored
    // as 1.
    const std::string mods = "7\n0\n";
    const std::string rot = "45\n";
    // Outline, fill and closed flags, then the outline colour and the fill colour. The red parts
    // 0.1 and 0.4 differ from the defaults 0.0 and 0.5, so the check tells a colour that was read
    // from one that was left.
    const std::string style = "3 0 1\n0.1 0.2 0.3\n0.4 0.5 0.6\n";
    const std::string hot = "0.7 0.8\n";
    struct Case {
        int version;
        std::string text;
        int constrain, rotation, outline, closed;
        float outlineR, fillR, hotX;
    };
    // Fields are added at versions 2, 16, 19 and 20. Versions 15 and 18 stand just before a gate
    // and must still read the shorter text, so a gate moved by one would fail here.
    const Case cases[] = {
        // Version 1: points, colour and width only; outline black, fill = colour.
        {1, v1, 0, 0, 0, 0, 0.0f, 0.5f, 0.0f},
        {2, v1 + mods, 1, 0, 0, 0, 0.0f, 0.5f, 0.0f},
        {15, v1 + mods, 1, 0, 0, 0, 0.0f, 0.5f, 0.0f},
        {16, v1 + mods + rot, 1, 45, 0, 0, 0.0f, 0.5f, 0.0f},
        {18, v1 + mods + rot, 1, 45, 0, 0, 0.0f, 0.5f, 0.0f},
        // Version 19 reads the style but not the hot point (the creation point).
        {19, v1 + mods + rot + style, 1, 45, 1, 1, 0.1f, 0.4f, 0.0f},
        {20, v1 + mods + rot + style + hot, 1, 45, 1, 1, 0.1f, 0.4f, 0.7f},
        {26, v1 + mods + rot + style + hot, 1, 45, 1, 1, 0.1f, 0.4f, 0.7f},
    };
    for (const Case& c : cases) {
        CDrawTool t(0, 0, nullptr, 1, false, false);
        ASSERT_TRUE(readRecord(t, c.text, c.version)) << c.version;
        EXPECT_FLOAT_EQ(t.m_p1[0], 0.1f);
        EXPECT_FLOAT_EQ(t.m_p2[1], 0.4f);
        EXPECT_FLOAT_EQ(t.m_color[1], 0.25f);
        EXPECT_FLOAT_EQ(t.m_lineWidth, 2.5f);
        EXPECT_EQ(t.m_bConstrain, c.constrain) << c.version;  // non-zero reads as 1
        EXPECT_EQ(t.m_bFromCentre, 0);
        EXPECT_EQ(t.m_rotation, c.rotation) << c.version;
        EXPECT_EQ(t.m_bOutline, c.outline) << c.version;
        EXPECT_EQ(t.m_bFill, 0);
        EXPECT_EQ(t.m_bClosedOutline, c.closed) << c.version;
        EXPECT_FLOAT_EQ(t.m_outlineColor[0], c.outlineR) << c.version;
        EXPECT_FLOAT_EQ(t.m_fillColor[0], c.fillR) << c.version;
        EXPECT_FLOAT_EQ(t.m_hotPoint[0], c.hotX) << c.version;

        // Every text cut before its last number fails and changes nothing
        // (a cut inside the last number may leave a shorter number).
        const size_t lastNumber = c.text.find_last_of(" \n", c.text.find_last_not_of(" \n")) + 1;
        // For version 1 the last number, 2.5, starts at position 27, so the cuts 0 to 26 are
        // tried. Each loses at least that number.
        for (size_t cut = 0; cut < lastNumber; cut++) {
            // These starting values differ from the ones in the text, so a field written before
            // the read failed would show in the comparison.
            CDrawTool u(0.9f, 0.9f, kRed, 3, false, false);
            const Fields before = fieldsOf(u);
            const std::string shortText = c.text.substr(0, cut);
            EXPECT_FALSE(readRecord(u, shortText, c.version)) << c.version << " cut " << cut;
            EXPECT_TRUE(sameFields(before, fieldsOf(u))) << c.version << " cut " << cut;
        }
    }
}

// Compares the two texts rather than the fields, so only what the record prints has to survive the
// trip.
TEST(DrawToolRecord, WrittenRecordReadsBackAndWritesTheSame) {
    CDrawTool t(0.125f, 0.25f, kRed, 3, true, false);
    t.setP2(0.5f, 0.75f);
    t.m_rotation = 35;
    t.m_bOutline = 1;
    t.m_bFill = 1;
    t.m_hotPoint[0] = 0.3f;
    const std::string text = writeToString([&](FILE* f) { t.writeTool(f); });
    EXPECT_EQ(text.substr(0, text.find('\n')), std::to_string(t.getType()));
    CDrawTool u;
    ASSERT_TRUE(readRecord(u, text.substr(text.find('\n') + 1), kToolRecordVersion));
    // The type line was cut off before reading, so the type has to be copied by hand or the first
    // lines could differ.
    u.m_type = t.m_type;
    EXPECT_EQ(writeToString([&](FILE* f) { u.writeTool(f); }), text);
}

TEST(ToolFactory, MakesOnlyTheClassesItKnows) {
    const float black[3] = {0, 0, 0};
    // Starts below 0 and goes on past the last type, so that ids outside the range are tried at
    // both ends.
    for (int id = -3; id <= 45; id++) {
        std::unique_ptr<CDrawTool> t(createToolByType(id, 0, 0, black, 1, false, false));
        // Every id from 0 to 39 but the reserved wallpaper (7), the unused
        // 23 and the never-restored interior trace (37) and fill path (38).
        const bool made = id >= 0 && id <= kLastToolType && id != 7 && id != 23 &&
                          id != kInteriorTraceToolType && id != kFillPathToolType;
        EXPECT_EQ(t != nullptr, made) << id;
        if (t) {
            EXPECT_EQ(t->getType(), id);
        }
    }
}

TEST(ToolFactory, ToolFilesRoundTripAndUnknownTypesGiveNull) {
    const std::string path = testing::TempDir() + "/tool_file.txt";
    {
        std::unique_ptr<CDrawTool> t(createToolByType(kGroupToolType, 0, 0, kRed, 1, false, false));
        ASSERT_TRUE(writeToolFile(path.c_str(), t.get(), kToolRecordVersion));
    }
    std::unique_ptr<CDrawTool> back(readToolFile(path.c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getType(), kGroupToolType);
    // A type id without a class (7: the wallpaper tool) gives null.
    FILE* f = std::fopen(path.c_str(), "w");
    // A tool file is the version, the type id and then the record: here version 26, type 7, two
    // points, a colour and a width.
    std::fputs("26\n7\n0 0\n0 0\n0 0 0\n1 \n", f);
    std::fclose(f);
    EXPECT_EQ(readToolFile(path.c_str()), nullptr);
    // The reason names the type, so a null for an unknown class can be told from one for a file
    // that is not there.
    EXPECT_NE(std::string(toolReadError()).find("type 7"), std::string::npos);
    EXPECT_EQ(readToolFile((path + ".missing").c_str()), nullptr);
    // A folder that cannot be written to fails without touching anything.
    std::unique_ptr<CDrawTool> g(createToolByType(kGroupToolType, 0, 0, kRed, 1, false, false));
    EXPECT_FALSE(writeToolFile("/nonexistent-folder/tool.txt", g.get(), kToolRecordVersion));
    std::remove(path.c_str());
}

TEST(ToolFactory, DataToolFilesAreFoundInADeepDataFolder) {
    // A data folder path of more than 200 characters is used whole.
    std::string folder = testing_support::tempPath("deep_data_folder");
    // The result is not looked at, since the folder may remain from an earlier run. A folder that
    // really is missing makes writeToolFile fail below.
    mkdir(folder.c_str(), 0700);
    // Each level adds 23 characters and is made on its own, because mkdir does not create parents.
    // The loop therefore ends at 252 characters at most, unless the temporary path was already
    // longer than that.
    while (folder.size() < 230) {
        folder += "/deep_data_folder_level";
        mkdir(folder.c_str(), 0700);
    }
    // The file name is joined on without a separator, so the folder has to end in a slash.
    folder += "/";
    ASSERT_LT(folder.size(), sizeof data_folder);
    {
        std::unique_ptr<CDrawTool> t(createToolByType(kGroupToolType, 0, 0, kRed, 1, false, false));
        ASSERT_TRUE(writeToolFile((folder + "icon.txt").c_str(), t.get(), kToolRecordVersion));
    }
    const std::string saved = getDataFolder();
    setDataFolder(folder.c_str());
    std::unique_ptr<CDrawTool> back(readDataToolFile("icon.txt"));
    // Put back before the first check that can leave the test, so that a failure does not send
    // later tests to this folder.
    setDataFolder(saved.c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getType(), kGroupToolType);
}

// ---- the base behaviour ---------------------------------------------------------------

TEST(DrawTool, PressPicksHotPointThenBodyThenTheLowestHandle) {
    view_cm_scale = 0.08f;  // handles of half-size 0.01, body margin 0.008
    BoxTool t(0.2f, 0.6f, 0.6f, 0.2f);
    // Handle 0 lies 0.01 outside the top-left corner (0.2, 0.6).
    EXPECT_FLOAT_EQ(t.getHandles()[0][0], 0.19f);
    EXPECT_FLOAT_EQ(t.getHandles()[0][1], 0.61f);
    // A handle's mode is 2 plus its number, so handles 0, 1 and 4 give 2, 3 and 6. The body grown
    // by 0.008 reaches from 0.192 to 0.608, so (0.195, 0.605) still counts as the body, while x =
    // 0.19 lies outside it and picks the handle.
    struct Case {
        float x, y;
        bool keepAspect, rotate;
        bool hit;
        int mode;
    } cases[] = {
        {0.4f, 0.4f, false, false, true, 1},    // inside: move
        {0.195f, 0.605f, false, false, true, 1},  // a handle inside the grown box: move
        {0.19f, 0.611f, false, false, true, 2},   // handle 0
        {0.4f, 0.61f, false, false, true, 3},     // handle 1
        {0.61f, 0.19f, false, false, true, 6},    // handle 4
        {0.61f, 0.19f, false, true, true, 10},    // with rotate: rotation
        {0.9f, 0.9f, false, false, false, 0},
    };
    for (const Case& c : cases) {
        // Cleared so that the miss in the last case is seen as 0 and not as the mode of the case
        // before.
        t.m_dragMode = 0;
        EXPECT_EQ(t.mouseDown(c.x, c.y, c.keepAspect, c.rotate), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(t.getDragMode(), c.mode) << c.x << "," << c.y;
    }
    // The hot point comes first when shown.
    t.showHotPoint(true);
    // The hot point lies in the middle of the body, where a press would otherwise give mode 1.
    t.m_hotPoint[0] = 0.4f, t.m_hotPoint[1] = 0.4f;
    EXPECT_TRUE(t.mouseDown(0.41f, 0.41f, false, false));
    EXPECT_EQ(t.getDragMode(), 11);
    EXPECT_TRUE(t.mouseDrag(0.51f, 0.31f, false, false));
    // The press was 0.01 off the hot point and that distance is kept: the pointer moves by (0.1,
    // -0.1), and so does the point, from (0.4, 0.4) to (0.5, 0.3).
    EXPECT_NEAR(t.m_hotPoint[0], 0.5f, 1e-6);
    EXPECT_NEAR(t.m_hotPoint[1], 0.3f, 1e-6);
    view_cm_scale = 0.01f;
}

TEST(DrawTool, DragsMoveResizeKeepAspectAndRotate) {
    view_cm_scale = 0.08f;
    BoxTool t(0.2f, 0.6f, 0.6f, 0.2f);
    ASSERT_TRUE(t.mouseDown(0.4f, 0.4f, false, false));
    // The pointer moves by (0.1, 0.05), and both points follow: x1 goes from 0.2 to 0.3 and y2
    // from 0.2 to 0.25.
    EXPECT_TRUE(t.mouseDrag(0.5f, 0.45f, false, false));
    EXPECT_NEAR(t.getX1(), 0.3f, 1e-6);
    EXPECT_NEAR(t.getY2(), 0.25f, 1e-6);
    EXPECT_NEAR(t.getBox()[0][0], 0.3f, 1e-6);
    t.mouseUp(0.5f, 0.45f);
    EXPECT_EQ(t.getDragMode(), 0);
    // The release ended the drag, so a further move is refused.
    EXPECT_FALSE(t.mouseDrag(0.6f, 0.6f, false, false));

    // The bottom-right handle, keeping the box's slope: (0.65 - 0.25) /
    // (0.3 - 0.7) = -1, so dy = -dx whatever the pointer's y.
    const float* h4 = t.getHandles()[4];
    ASSERT_TRUE(t.mouseDown(h4[0], h4[1], true, false));
    // Keeping the slope was asked for at the press and holds although the drag passes false. Only
    // dx = 0.1 counts: x2 goes from 0.7 to 0.8 and y2 down by 0.1, not up by 0.3.
    EXPECT_TRUE(t.mouseDrag(h4[0] + 0.1f, h4[1] + 0.3f, false, false));
    EXPECT_NEAR(t.getX2(), 0.8f, 1e-5);
    EXPECT_NEAR(t.getY2(), 0.25f - 0.1f, 1e-5);

    // Rotation: a quarter turn about the centre, snapped to 5 degrees.
    BoxTool r(0.2f, 0.6f, 0.6f, 0.2f);
    const float* h2 = r.getHandles()[2];
    ASSERT_TRUE(r.mouseDown(h2[0], h2[1], false, true));
    const float cx = r.getCentre()[0], cy = r.getCentre()[1];
    // Turns the handle's offset (dx, dy) from the centre into (-dy, dx). The offset is (0.21,
    // 0.21) from (0.4, 0.4), so the pointer goes to (0.19, 0.61).
    EXPECT_TRUE(r.mouseDrag(cx - (h2[1] - cy), cy + (h2[0] - cx), false, false));
    EXPECT_EQ(r.getRotation(), 90);
    // A current point on the centre gives 0.
    EXPECT_TRUE(r.mouseDrag(cx, cy, false, false));
    EXPECT_EQ(r.getRotation(), 0);
    view_cm_scale = 0.01f;
}

TEST(DrawTool, BaseEdgeCases) {
    CDrawTool t(0.1f, 0.1f, kRed, 1, false, false);
    t.setP2(0.3f, 0.2f);
    t.updateBoundingBox();
    // The base hit test answers nothing, so the base pick never succeeds.
    EXPECT_FALSE(t.pick(0.2f, 0.15f));
    // Not cloneable: no copy.
    EXPECT_EQ(t.cloneTool(), nullptr);
    // Replay speeds out of range are put right and kept.
    const float speeds[][2] = {{0, 0.005f}, {0.00005f, 0.005f}, {0.2f, 0.2f}, {0.7f, 0.1f}};
    // A speed that is too low becomes 0.005 and one that is too high becomes 0.1, although 0.2 is
    // accepted as it is. The getter also writes the new value into the field, which the second
    // check looks at.
    for (const auto& s : speeds) {
        t.m_replaySpeed = s[0];
        EXPECT_FLOAT_EQ(t.getReplaySpeed(), s[1]);
        EXPECT_FLOAT_EQ(t.m_replaySpeed, s[1]);
    }
    // The points lie 0.2 apart across and 0.1 up, so the size falls between the two limits.
    EXPECT_TRUE(t.isBiggerThan(0.15f));
    EXPECT_FALSE(t.isBiggerThan(0.25f));
    float p[2] = {0.305f, 0.2f};
    // The point is 0.005 from the second end, within the reach of 0.01, and is changed in place to
    // lie on it.
    EXPECT_TRUE(t.snapToEndPoint(p, 0.01f));
    EXPECT_FLOAT_EQ(p[0], 0.3f);
    float far[2] = {0.5f, 0.5f};
    EXPECT_FALSE(t.snapToEndPoint(far, 0.01f));
    // moveTo puts the box's bottom-left corner on the point.
    t.moveTo(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(t.getBox()[3][0], 0.5f);
    EXPECT_FLOAT_EQ(t.getBox()[3][1], 0.5f);
    // The first point was itself the bottom-left corner, so it ends on the target too.
    EXPECT_FLOAT_EQ(t.getX1(), 0.5f);
    EXPECT_FLOAT_EQ(t.getY1(), 0.5f);
}

TEST(DrawTool, PhaseRunsPingPongOrWraps) {
    CDrawTool t;
    // 0.04 - 0.05 would fall below 0, so the phase stops at 0 and the step changes sign. The new
    // step stays for the calls that follow, so the order of these cases matters.
    t.m_phase = 0.04;
    t.m_phaseStep = -0.05;
    t.advancePhase();
    EXPECT_DOUBLE_EQ(t.getPhase(), 0.0);
    EXPECT_DOUBLE_EQ(t.m_phaseStep, 0.05);
    // With the step now at 0.05 the phase would reach 1.03; it stops at 1 and turns back.
    t.m_phase = 0.98;
    t.advancePhase();
    EXPECT_DOUBLE_EQ(t.getPhase(), 1.0);
    EXPECT_DOUBLE_EQ(t.m_phaseStep, -0.05);
    // Without ping-pong, running below 0 with the step of -0.05 still stops at 0 and makes the
    // step positive.
    t.m_bPingPong = 0;
    t.m_phase = 0.02;
    t.advancePhase();
    EXPECT_DOUBLE_EQ(t.getPhase(), 0.0);
    EXPECT_DOUBLE_EQ(t.m_phaseStep, 0.05);
    // The difference shows at the upper end: 1.03 starts again at 0 instead of stopping at 1.
    t.m_phase = 0.98;
    t.advancePhase();
    EXPECT_DOUBLE_EQ(t.getPhase(), 0.0);
}

TEST(DrawTool, TransformsActOnBothPoints) {
    CDrawTool t(0.1f, 0.2f, kRed, 1, false, false);
    t.setP2(0.3f, 0.4f);
    const Matrix3x3 flip = {-1, 0, 1, 0, 1, 0, 0, 0, 1};
    // Maps x to 1 - x, so 0.1 becomes 0.9 and 0.3 becomes 0.7, while y stays.
    t.transform(flip);
    EXPECT_FLOAT_EQ(t.getX1(), 0.9f);
    EXPECT_FLOAT_EQ(t.getX2(), 0.7f);
    // Doubles the distance from (0.8, 0.3): x1 goes from 0.9 to 0.8 + 2 * 0.1 = 1.0, and y2 from
    // 0.4 to 0.3 + 2 * 0.1 = 0.5.
    t.scaleAbout(2, 0.8f, 0.3f);
    EXPECT_FLOAT_EQ(t.getX1(), 1.0f);
    EXPECT_FLOAT_EQ(t.getY2(), 0.5f);
    // Has to come before transformFromSaved, which starts from these points on each call. Two
    // shifts by 0.5 therefore give 1.5; added up they would give 2.0.
    t.savePosition();
    const Matrix3x3 shift = {1, 0, 0.5f, 0, 1, 0, 0, 0, 1};
    t.transformFromSaved(shift);
    t.transformFromSaved(shift);  // from the saved points, not cumulative
    EXPECT_FLOAT_EQ(t.getX1(), 1.5f);
}
