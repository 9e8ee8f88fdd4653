// The records of every tool class the factory makes: write, read, write
// gives the same bytes alone, in a stack and inside a group; damaged records
// fail with a reason and leave the stack as it was; the older forms read as
// their versions say.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "tools/CGroupTool.h"
#include "tools/CToolStack.h"
#include "tools/ClosedShapeTools.h"
#include "tools/FigureTools.h"
#include "tools/PackedPixels.h"
#include "tools/OvalTools.h"
#include "tools/PaintBucketTool.h"
#include "tools/PencilTools.h"
#include "tools/TextTool.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"
#include "tools/bitmapTool.h"
#include "tools/polyLineTool.h"

using tool_tests::patternPixels;
using tool_tests::expectCleanFailureOrStableRead;
using tool_tests::readFromString;
using tool_tests::readSection;
using tool_tests::sectionOf;
using tool_tests::writeToString;

namespace {

const float kTeal[3] = {0.1f, 0.6f, 0.5f};

// Tells the loops which ids sampleTool can be asked for. The ids 7 and 23 have no tool and are
// refused on reading, while interior traces and fill paths have records that a stack reads past
// without keeping a tool.
bool isFactoryId(int id) {
    return id >= 0 && id <= kLastToolType && id != 7 && id != 23 && id != kInteriorTraceToolType &&
           id != kFillPathToolType;
}

// Sets every 97th byte and leaves the rest zero, so byte 97 holds 3007 modulo 256, which is 191.
// The long runs of zeros between them let the packed form be told from the raw one.
std::vector<uint8_t> sampleMask() {
    std::vector<uint8_t> mask(paintBucketTool::kMaskBytes, 0);
    for (size_t i = 0; i < mask.size(); i += 97) mask[i] = (uint8_t)(i * 31);
    return mask;
}

// A tool of the id with every stored field away from its default.
CDrawTool* sampleTool(int id) {
    // The caller owns the result, which is null when the factory makes nothing for the id.
    CDrawTool* t = createToolByType(id, 0.25f, 0.75f, kTeal, 2.0f, true, false);
    if (!t) return nullptr;
    // A picture's second point follows its pixel size.
    if (!dynamic_cast<bitmapTool*>(t)) t->setP2(0.5f, 0.375f);
    t->m_rotation = 15;
    t->m_bOutline = 1;
    t->m_bClosedOutline = 1;
    const float outline[3] = {0.2f, 0.3f, 0.4f}, fill[3] = {0.9f, 0.8f, 0.7f};
    t->setOutlineColour(outline);
    t->setFillColor(fill);
    t->m_hotPoint[0] = 0.125f;
    t->m_hotPoint[1] = 0.5f;
    // These casts go by class and not by id, so a tool derived from one of the classes gets the
    // same extra data as its base.
    if (auto* p = dynamic_cast<polyLineTool*>(t)) {
        const TilePoint pts[3] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.25f}};
        const unsigned char flags[3] = {0, 1, 0};
        p->setPointsAndFlags(3, false, pts, flags);
    }
    if (auto* b = dynamic_cast<paintBucketTool*>(t)) b->setMask(sampleMask());
    if (auto* x = dynamic_cast<TextTool*>(t)) x->setText("Hello World");
    if (auto* o = dynamic_cast<OvalSpecialPolyTool*>(t)) {
        o->setNumEdgePts(7);
        o->setShapeRatio(1.2f);
    }
    if (auto* d = dynamic_cast<strokeDoveTailRectTool*>(t)) {
        // Brings the step count to 7, the number that the round-trip check and the dovetail edits
        // look for. Changing it means changing those as well.
        d->addSteps(3);
        d->setFraction(12.5f);
        d->m_dovetailAngle = 60;
    }
    if (auto* m = dynamic_cast<morphPathPoly*>(t)) m->setSegment({0.1f, 0.1f}, {0.9f, 0.2f});
    return t;
}

bitmapTool* samplePicture() {
    const std::vector<uint8_t> p = patternPixels(3, 2, 5);
    const float white[3] = {1, 1, 1};
    return new bitmapTool(0.1f, 0.9f, white, 3, 2, p.data());
}

// Writes the tool alone, starting with the line that holds its id and without any version.
std::string recordOf(CDrawTool* t) {
    return writeToString([&](FILE* f) { t->writeTool(f); });
}

// Clears the error first, so that a message seen after the call comes from this read and not from
// an earlier one. The caller owns the tool, and null means the read failed.
CDrawTool* readRecord(const std::string& text, int version = kToolRecordVersion) {
    clearToolReadError();
    return readFromString<CDrawTool*>(text, [&](FILE* f) { return readToolRecord(f, version); });
}

// One tool of every factory id, a group holding one of each again, and a
// picture last (its packed stream makes every cut of the section show).
void fillEveryId(CToolStack& s) {
    CGroupTool* group = new CGroupTool();
    for (int id = 0; id <= kLastToolType; id++) {
        // The group is made by hand above, so its id is left out here to keep an empty sample
        // group from going in beside it.
        if (!isFactoryId(id) || id == kGroupToolType) continue;
        s.pushTool(sampleTool(id));
        // The stack and the group each get a sample of their own, so no tool belongs to both.
        group->addMember(sampleTool(id), id);
    }
    s.pushTool(group);
    s.pushTool(samplePicture());
}

}  // namespace

TEST(ToolRecords, EveryFactoryIdWritesReadsAndWritesTheSameBytes) {
    for (int id = 0; id <= kLastToolType; id++) {
        if (!isFactoryId(id)) continue;
        SCOPED_TRACE(id);
        std::unique_ptr<CDrawTool> t(sampleTool(id));
        ASSERT_TRUE(t);
        const std::string first = recordOf(t.get());
        // A record starts with the id on a line of its own, and the edits in later tests that swap
        // the id depend on that.
        EXPECT_EQ(first.substr(0, first.find('\n')), std::to_string(id));
        std::unique_ptr<CDrawTool> back(readRecord(first));
        ASSERT_TRUE(back) << toolReadError();
        EXPECT_EQ(back->getType(), id);
        // Compares the actual classes, since a tool of the wrong class could still report the
        // right id.
        EXPECT_EQ(typeid(*back), typeid(*t));
        // Writing the tool again and comparing bytes covers every field the record holds, without
        // naming them one by one.
        EXPECT_EQ(recordOf(back.get()), first);
    }
}

TEST(ToolRecords, AStackOfEveryIdAndAGroupOfThemRoundTrip) {
    CToolStack s;
    fillEveryId(s);
    const std::string first = sectionOf(s);
    CToolStack t;
    ASSERT_TRUE(readSection(t, first)) << t.lastReadError();
    EXPECT_EQ(t.getToolCount(), s.getToolCount());
    EXPECT_EQ(sectionOf(t), first);
    // The extras came back, not the factory's values.
    bool sawText = false, sawDovetail = false, sawBucket = false;
    // Looks only at the tools directly on the stack. Members of the group are covered by the byte
    // comparison above.
    for (int i = 0; i < t.getToolCount(); i++) {
        if (auto* x = dynamic_cast<TextTool*>(t.getTool(i))) {
            EXPECT_STREQ(x->getText(), "Hello World");
            sawText = true;
        }
        if (auto* d = dynamic_cast<strokeDoveTailRectTool*>(t.getTool(i))) {
            EXPECT_EQ(d->m_dovetailSteps, 7);
            EXPECT_FLOAT_EQ(d->m_dovetailFraction, 12.5f);
            EXPECT_EQ(d->m_dovetailAngle, 60);
            sawDovetail = true;
        }
        if (auto* b = dynamic_cast<paintBucketTool*>(t.getTool(i))) {
            EXPECT_EQ(b->getMask(), sampleMask());
            sawBucket = true;
        }
    }
    // Without these flags the loop would pass even if the stack held none of the three tools.
    EXPECT_TRUE(sawText && sawDovetail && sawBucket);
}

TEST(ToolRecords, InteriorTracesAndFillPathsArePassedOverWhole) {
    std::unique_ptr<CDrawTool> line(sampleTool(kLineToolType));
    std::unique_ptr<CDrawTool> poly(sampleTool(kPolyLineToolType));
    // A trace and a fill path are polyline records under their own ids.
    std::string trace = recordOf(poly.get());
    // The polyline's id, 22, has two digits, so replacing two characters changes the id and
    // nothing else.
    trace.replace(0, 2, "37");
    std::string fill = trace;
    fill.replace(0, 2, "38");
    const std::string lineRecord = recordOf(line.get());
    CToolStack s;
    // The leading 4 counts every record in the section, including the two passed over. Two tools
    // are left, and writing the stack again gives a count of 2.
    ASSERT_TRUE(readSection(s, "4\n" + lineRecord + trace + fill + lineRecord)) << s.lastReadError();
    EXPECT_EQ(s.getToolCount(), 2);
    EXPECT_EQ(s.getTool(1)->getType(), kLineToolType);
    EXPECT_EQ(sectionOf(s), "2\n" + lineRecord + lineRecord);
    // Inside a group too.
    CGroupTool empty;
    std::string group = recordOf(&empty);
    // An empty group's record ends with its member count, so the last "0\n" is that count. It
    // becomes 2 with two records after it, of which only the line is kept as a member.
    group.replace(group.rfind("0\n"), 2, "2\n" + trace + lineRecord);
    CToolStack g;
    ASSERT_TRUE(readSection(g, "1\n" + group)) << g.lastReadError();
    EXPECT_EQ(static_cast<CGroupTool*>(g.getTool(0))->getMemberCount(), 1);
    // A damaged trace is still a damaged file; other unknown ids stay errors;
    // a tool file holding a trace gives no tool.
    std::string badTrace = trace;
    // Raises the count one past the limit of 6000. A trace is passed over by reading it in full,
    // so its fields are still checked.
    badTrace.replace(badTrace.find("\n3\n"), 3, "\n6001\n");
    CToolStack d;
    EXPECT_FALSE(readSection(d, "2\n" + badTrace + lineRecord));
    EXPECT_NE(std::string(d.lastReadError()).find("point count"), std::string::npos);
    for (const char* id : {"7", "23", "40", "-1"}) {
        std::string other = trace;
        // Ids of one digit fit too: two characters go out and one comes in, and the newline after
        // them stays.
        other.replace(0, 2, id);
        CToolStack u;
        EXPECT_FALSE(readSection(u, "1\n" + other)) << id;
        EXPECT_NE(std::string(u.lastReadError()).find("unknown type"), std::string::npos) << id;
    }
    EXPECT_EQ(readRecord(trace), nullptr);
    EXPECT_STRNE(toolReadError(), "");
}

namespace {

// One edit to a good record and the error it must cause. The texts are std::string because one
// replacement contains a NUL, which would cut a C string short.
struct Damage {
    const char* name;
    int id;
    std::string from, to;  // the first `from` after the base record becomes `to`
    const char* reason;    // part of the error
};

// The record of the sample tool of the id with one edit after its base record
// (12 lines), or anywhere when `anywhere`.
std::string damaged(const Damage& d, bool anywhere = false) {
    std::unique_ptr<CDrawTool> t(sampleTool(d.id));
    std::string r = recordOf(t.get());
    // Skipping the base record keeps the edit off values that also occur there: 0.1 is the red of
    // kTeal as well as a point coordinate, and 0.3 is part of the outline colour.
    size_t start = 0;
    if (!anywhere)
        for (int line = 0; line < 12; line++) start = r.find('\n', start) + 1;
    const size_t at = r.find(d.from, start);
    EXPECT_NE(at, std::string::npos) << d.name;
    // A row whose text is missing is reported above by name. The edit is then skipped, because
    // replace throws when given npos.
    if (at != std::string::npos) r.replace(at, d.from.size(), d.to);
    return r;
}

}  // namespace

TEST(ToolRecords, DamagedRecordsFailWithAReasonAndLeaveTheStackAsItWas) {
    const std::string longText(256, 'x');
    // Many rows sit one step outside the accepted range, and LimitValuesAreKept holds the step
    // inside: 2 and 101 edge points against 3 and 100, 0 and 125 dovetail steps against 1 and 124,
    // angles of 0 and 180 against 1 and 179.
    const Damage cases[] = {
        {"point count over 6000", kPolyLineToolType, "3\n", "6001\n", "point count"},
        {"negative point count", kPolyLineToolType, "3\n", "-1\n", "point count"},
        {"point kind 2", kPolyLineToolType, " 1\n", " 2\n", "point kind"},
        {"point kind -1", kOvalPolyToolType, " 0\n", " -1\n", "point kind"},
        {"NaN point", kClosedPolyStrokeFillToolType, "0.100000", "nan", "not finite"},
        {"infinite point", kMirrorSpecialPolyToolType, "0.300000", "inf", "not finite"},
        {"pencil point count", kPencilToolType, "3\n", "6001\n", "point count"},
        {"text over 255 characters", kTextToolType, "Hello World", longText, "255"},
        {"text line missing", kTextToolType, "Hello World\n", "", "text"},
        {"NUL in the text", kTextToolType, "Hello", std::string("He\0lo", 5), "text"},
        {"bucket 256 x 256", kPaintBucketToolType, "512 512", "256 256", "512"},
        {"bucket 512 x 511", kPaintBucketToolType, "512 512", "512 511", "512"},
        {"scalloped 2 edge points", kOvalSpecialPolyToolType, "\n7\n", "\n2\n", "3 to 100"},
        {"scalloped 101 edge points", kOvalSpecialPolyToolType, "\n7\n", "\n101\n", "3 to 100"},
        {"scalloped ratio 0", kOvalSpecialPolyToolType, "1.200000", "0", "ratio"},
        {"scalloped ratio negative", kOvalSpecialPolyToolType, "1.200000", "-1.2", "ratio"},
        {"scalloped ratio NaN", kOvalSpecialPolyToolType, "1.200000", "nan", "ratio"},
        {"scalloped ratio infinite", kOvalSpecialPolyToolType, "1.200000", "inf", "ratio"},
        {"dovetail 0 steps", kStrokeDoveTailRectToolType, "7 12.5", "0 12.5", "step count"},
        {"dovetail 125 steps", kStrokeDoveTailRectToolType, "7 12.5", "125 12.5", "step count"},
        {"dovetail fraction 0", kStrokeDoveTailRectToolType, "12.500000", "0", "fraction"},
        {"dovetail fraction NaN", kStrokeDoveTailRectToolType, "12.500000", "nan", "fraction"},
        {"dovetail fraction -inf", kStrokeDoveTailRectToolType, "12.500000", "-inf", "fraction"},
        {"dovetail angle 0", kStrokeDoveTailRectToolType, " 60 //", " 0 //", "angle"},
        {"dovetail angle 180", kStrokeDoveTailRectToolType, " 60 //", " 180 //", "angle"},
        {"morph segment NaN", kMorphPathPolyType, "0.900000 0.200000", "nan 0.2", "not finite"},
    };
    // These faults lie in the base record itself, so their search starts at the first character.
    const Damage anywhere[] = {
        {"NaN first point", kLineToolType, "0.250000", "nan", "not finite"},
        {"infinite width", kSpiralToolType, "2.000000 \n", "inf \n", "not finite"},
        {"NaN hot point", kEyeBallToolType, "0.125000 0.500000", "0.125 nan", "not finite"},
    };
    // The stack starts with one line tool, so that a failed read can be seen to leave it alone.
    // The section text before and after must match byte for byte, which rules out both a lost tool
    // and a half-read one added.
    auto check = [](const Damage& d, const std::string& record) {
        CToolStack t;
        t.pushTool(sampleTool(kLineToolType));
        const std::string before = sectionOf(t);
        EXPECT_FALSE(readSection(t, "1\n" + record)) << d.name;
        // Asks for part of the message, so that a record refused for some other reason does not
        // count as a pass.
        EXPECT_NE(std::string(t.lastReadError()).find(d.reason), std::string::npos)
            << d.name << ": " << t.lastReadError();
        EXPECT_EQ(sectionOf(t), before) << d.name;
    };
    for (const Damage& d : cases) check(d, damaged(d));
    for (const Damage& d : anywhere) check(d, damaged(d, true));
}

TEST(ToolRecords, LimitValuesAreKept) {
    // The largest counts and the text of 255 characters are whole records.
    std::unique_ptr<polyLineTool> full(new polyLineTool(0, 0, kTeal, 1, false, false));
    std::vector<TilePoint> pts(polyLineTool::MAX_POINTS);
    std::vector<unsigned char> flags(polyLineTool::MAX_POINTS);
    // Alternating point kinds and a different x for each point fill the record to its limit, the
    // last point being at 0.5999.
    for (int i = 0; i < polyLineTool::MAX_POINTS; i++) {
        pts[i] = TilePoint{i * 0.0001f, 0.5f};
        flags[i] = (unsigned char)(i % 2);
    }
    full->setPointsAndFlags(polyLineTool::MAX_POINTS, false, pts.data(), flags.data());
    std::unique_ptr<CDrawTool> back(readRecord(recordOf(full.get())));
    ASSERT_TRUE(back) << toolReadError();
    EXPECT_EQ(static_cast<polyLineTool*>(back.get())->getNumPoints(), polyLineTool::MAX_POINTS);

    const float c[3] = {0, 0, 0};
    TextTool text(0, 0, c, 1, false, false, std::string(255, 'y').c_str(), 0.004f);
    std::unique_ptr<CDrawTool> t(readRecord(recordOf(&text)));
    ASSERT_TRUE(t) << toolReadError();
    EXPECT_EQ(std::string(static_cast<TextTool*>(t.get())->getText()), std::string(255, 'y'));
    // The constructor keeps at most 255 characters, so what it writes reads.
    TextTool longer(0, 0, c, 1, false, false, std::string(400, 'z').c_str(), 0.004f);
    EXPECT_EQ(std::string(longer.getText()).size(), TextTool::kMaxTextLength);
    // A line ended by a carriage return and line feed reads the same.
    std::string crlf = recordOf(&text);
    // The text is the last line of the record, so the carriage return goes in just before the
    // final newline. It must not become part of the text, which is already at its full 255
    // characters.
    crlf.insert(crlf.size() - 1, "\r");
    std::unique_ptr<CDrawTool> t2(readRecord(crlf));
    ASSERT_TRUE(t2) << toolReadError();
    EXPECT_EQ(std::string(static_cast<TextTool*>(t2.get())->getText()), std::string(255, 'y'));
    // An empty text line is valid, unlike a missing one, which the damage cases expect to fail.
    TextTool empty(0, 0, c, 1, false, false, "", 0.004f);
    std::unique_ptr<CDrawTool> e(readRecord(recordOf(&empty)));
    ASSERT_TRUE(e) << toolReadError();
    EXPECT_STREQ(static_cast<TextTool*>(e.get())->getText(), "");

    struct Range {
        int id;
        const char* from;
        std::string to;
    };
    const Range ok[] = {
        {kOvalSpecialPolyToolType, "\n7\n", "\n3\n"},     {kOvalSpecialPolyToolType, "\n7\n", "\n100\n"},
        {kStrokeDoveTailRectToolType, "7 12.5", "1 12.5"}, {kStrokeDoveTailRectToolType, "7 12.5", "124 12.5"},
        {kStrokeDoveTailRectToolType, " 60 //", " 1 //"}, {kStrokeDoveTailRectToolType, " 60 //", " 179 //"},
    };
    for (const Range& r : ok) {
        // Uses damaged for the edit alone. The reason is left empty because these records have to
        // read.
        std::unique_ptr<CDrawTool> got(
            readRecord(damaged(Damage{"limit", r.id, r.from, r.to, ""})));
        EXPECT_TRUE(got) << r.id << " " << r.to << ": " << toolReadError();
    }
}

TEST(ToolRecords, EveryTruncationAndRandomEditFailsCleanlyOrReadsTheSame) {
    CToolStack sample;
    // A few tools with extra data of different shapes stand in for all ids, since the loop below
    // reads the section once for every possible cut.
    for (int id : {kPolyLineToolType, kTextToolType, kOvalSpecialPolyToolType,
                   kStrokeDoveTailRectToolType, kMorphPathPolyType, kPaintBucketToolType,
                   kWireCircleToolType})
        sample.pushTool(sampleTool(id));
    sample.pushTool(samplePicture());
    const std::string good = sectionOf(sample);
    // Cuts stop before the last character that is not a newline or a space. A section that lost
    // only blanks at its end would still hold all its data and could rightly be read.
    const size_t lastDigit = good.find_last_not_of("\n ");
    for (size_t cut = 0; cut < lastDigit; cut++) {
        CToolStack t;
        t.pushTool(sampleTool(kLineToolType));
        const std::string before = sectionOf(t);
        // The count in front still promises every tool, so tools read whole before the cut must
        // not be kept either.
        EXPECT_FALSE(readSection(t, good.substr(0, cut))) << "cut at " << cut;
        EXPECT_STRNE(t.lastReadError(), "") << "cut at " << cut;
        EXPECT_EQ(sectionOf(t), before) << "cut at " << cut;
    }
    // The fixed seed gives the same edits on every run, so the number k in a failure message is
    // enough to find the edit again.
    std::mt19937 rng(2024);
    for (int k = 0; k < 600; k++) {
        std::string text = good;
        const size_t at = rng() % text.size();
        // Digits, signs and letters turn numbers into other numbers or into near misses, and
        // blanks move the borders between fields. The last two bytes do not belong in any number.
        // The modulus below takes one off the size to leave out the closing NUL.
        const char bytes[] = "0123456789ABCDEF-.enai \n\r\x01\xff";
        text[at] = bytes[rng() % (sizeof bytes - 1)];
        // An edit may hit a harmless spot or put back the same character, so a successful read is
        // accepted too, as long as it is stable.
        expectCleanFailureOrStableRead(text, [] { return sampleTool(kLineToolType); },
                                       "edit " + std::to_string(k));
    }
}

TEST(ToolRecords, OlderVersionsReadAsGated) {
    // A pencil of version 15: points without kinds, which take the pencil's.
    const std::string pencil15 =
        "6\n0.1 0.2\n0.3 0.4\n1 0 0\n2 \n1\n0\n"  // version 15 has no rotation line
        "3\n0.1 0.2\n0.2 0.3\n0.3 0.4\n";
    std::unique_ptr<CDrawTool> p(readRecord(pencil15, 15));
    ASSERT_TRUE(p) << toolReadError();
    auto* pencil = static_cast<pencilTool*>(p.get());
    ASSERT_EQ(pencil->getNumPoints(), 3);
    EXPECT_FLOAT_EQ(pencil->getPoints()[2].v, 0.4f);
    // The point lines hold coordinates only, so each of the three points must be given kind 1.
    for (int i = 0; i < 3; i++) EXPECT_EQ(pencil->getCurveFlags()[i], 1);
    EXPECT_EQ(pencil->getRotation(), 0);
    // Comes from the 1 in the sixth line of the record, after the width.
    EXPECT_TRUE(pencil->getConstrain());
    // Version 10: the base record only; the pencil keeps its one point.
    std::unique_ptr<CDrawTool> p10(readRecord("6\n0.1 0.2\n0.3 0.4\n1 0 0\n2 \n0\n0\n", 10));
    ASSERT_TRUE(p10) << toolReadError();
    // The record ends after the seven base lines, so no points are read and the one from the
    // constructor remains.
    EXPECT_EQ(static_cast<pencilTool*>(p10.get())->getNumPoints(), 1);
    // Version 10 polyline: no point lines, the two constructor points.
    std::unique_ptr<CDrawTool> l10(readRecord("22\n0.1 0.2\n0.3 0.4\n1 0 0\n2 \n0\n0\n", 10));
    ASSERT_TRUE(l10) << toolReadError();
    EXPECT_EQ(static_cast<polyLineTool*>(l10.get())->getNumPoints(), 2);

    // A bucket of version 13: the mask as 32,768 raw hexadecimal pairs.
    const std::vector<uint8_t> mask = sampleMask();
    // Seven base lines and the size of the mask. At one bit for each of 512 by 512 pixels the mask
    // is 262,144 / 8 = 32,768 bytes.
    std::string bucket13 = "20\n0.5 0.5\n0.5 0.5\n1 0 0\n1 \n0\n0\n512 512\n";
    static const char hex[] = "0123456789ABCDEF";
    for (uint8_t b : mask) {
        // The high half of each byte comes first, so 191 is written as BF.
        bucket13 += hex[b >> 4];
        bucket13 += hex[b & 15];
    }
    bucket13 += "\n";
    std::unique_ptr<CDrawTool> b(readRecord(bucket13, 13));
    ASSERT_TRUE(b) << toolReadError();
    EXPECT_EQ(static_cast<paintBucketTool*>(b.get())->getMask(), mask);
    // Short by one pair, or a pair with a character between its digits.
    std::string shortMask = bucket13;
    // The last character is the newline, so going back three and erasing two takes away the final
    // pair and keeps the line end.
    shortMask.erase(shortMask.size() - 3, 2);
    EXPECT_EQ(readRecord(shortMask, 13), nullptr);
    EXPECT_NE(std::string(toolReadError()).find("mask"), std::string::npos) << toolReadError();
    std::string spaced = bucket13;
    // The size line is 8 characters long with its newline, so an offset of 9 lands between the two
    // digits of the first pair.
    spaced.insert(spaced.find("512 512\n") + 9, " ");
    EXPECT_EQ(readRecord(spaced, 13), nullptr);
    // From version 14 the packed form, which must hold exactly the mask.
    std::unique_ptr<CDrawTool> b26(sampleTool(kPaintBucketToolType));
    std::string packed = recordOf(b26.get());
    // Between two set bytes the sample mask has 96 zero bytes, which the raw form would show as
    // 192 zeros in a row. A run of 64 would therefore give it away.
    EXPECT_EQ(packed.find(std::string(64, '0')), std::string::npos);  // not raw
    // The present form of the base record has twelve lines, five more than the version 13 record
    // above, with the mask size after them.
    std::string smaller = "20\n0.5 0.5\n0.5 0.5\n1 0 0\n1 \n0\n0\n0\n0 0 0\n0 0 0\n0 0 0\n0 0\n512 512\n";
    smaller += writeToString([&](FILE* f) {
        // The packed data is well formed but unpacks to 32,767 bytes, one short of the mask, so
        // only the check on the length can refuse it.
        std::vector<uint8_t> less(paintBucketTool::kMaskBytes - 1, 0);
        ASSERT_TRUE(stuffHexBitsBuffer(f, less.data(), less.size(), nullptr));
    });
    smaller += "\n";
    EXPECT_EQ(readRecord(smaller), nullptr);
    EXPECT_STRNE(toolReadError(), "");
}
