// The type factory and its type table.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "support/SanitizerHooks.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using testing_support::AssertionRecorder;


namespace {

// Bytes held by the heap right now.
size_t heapBytesInUse() {
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The codes that create tiles, with their isohedral numbers.
const struct {
    int code;
    int isohedral;
} kTypeCodes[] = {
    {3020, 84}, {3030, 79}, {3040, 86}, {3060, 88}, {3070, 39}, {3140, 71}, {3150, 68},
    {3160, 69}, {3170, 36}, {3180, 74}, {4010, 41}, {4020, 46}, {4030, 47}, {4040, 55},
    {4050, 44}, {4060, 43}, {4070, 53}, {4080, 51}, {4090, 52}, {4110, 33}, {4120, 31},
    {4140, 66}, {5010, 28}, {5020, 23}, {5030, 25}, {5040, 27}, {5050, 21}, {6010, 1},
    {6020, 4},  {6030, 5},  {6040, 6},  {6050, 2},  {6060, 3},  {6110, 7},  {6120, 13},
    {6130, 12},
};

// The thousands digit, except for the four-edged mirror types 3140..3180.
int edgesOfCode(int code) { return (code >= 3140 && code <= 3180) ? 4 : code / 1000; }

}  // namespace

TEST(TypeFactory, TableHoldsEveryCodeOnce) {
    ASSERT_EQ(getHeeschTypeCount(), 36);
    std::set<int> seen;
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const HeeschTypeInfo* row = getHeeschTypeInfo(i);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(seen.insert(row->code).second) << "code " << row->code << " twice";
        EXPECT_EQ(findHeeschTypeInfo(row->code), row);
        EXPECT_EQ(row->edges, edgesOfCode(row->code)) << "code " << row->code;
        EXPECT_EQ(std::strncmp(row->className, "CHeesch", 7), 0) << row->className;
    }
    for (const auto& c : kTypeCodes) {
        const HeeschTypeInfo* row = findHeeschTypeInfo(c.code);
        ASSERT_NE(row, nullptr) << "code " << c.code;
        EXPECT_EQ(row->isohedralNumber, c.isohedral) << "code " << c.code;
    }
    EXPECT_EQ(getHeeschTypeInfo(-1), nullptr);
    EXPECT_EQ(getHeeschTypeInfo(36), nullptr);
}

// For every code: a built class gives a tile of that code, edges and
// isohedral number; a class not built yet gives null.
TEST(TypeFactory, CreatesEveryBuiltType) {
    int built = 0;
    for (const auto& c : kTypeCodes) {
        const HeeschTypeInfo* row = findHeeschTypeInfo(c.code);
        ASSERT_NE(row, nullptr);
        // Owned by the caller and deleted through the base pointer.
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(c.code));
        if (!row->create) {
            EXPECT_EQ(tile, nullptr) << "code " << c.code << " is not built yet";
            continue;
        }
        built++;
        ASSERT_NE(tile, nullptr) << "code " << c.code;
        EXPECT_EQ(tile->getTileType(), c.code);
        EXPECT_EQ(tile->m_masterTile.numberEdges, edgesOfCode(c.code)) << "code " << c.code;
        EXPECT_STREQ(tile->getTypeName(), CHeeschBase::getTypeCodeName(c.code));
        // A new tile is derived by its first reader.
        EXPECT_EQ(tile->m_bGeometryChanged, 1) << "code " << c.code;
        tile->updateTile();
        EXPECT_EQ(tile->getIsohedralNumber(), c.isohedral) << "code " << c.code;
        EXPECT_EQ(tile->m_bGeometryChanged, 0);
    }
    // The quadrilaterals with translations and half turns are built.
    for (int code : {4010, 4020, 4030}) EXPECT_NE(findHeeschTypeInfo(code)->create, nullptr);
    EXPECT_GE(built, 3);
}

TEST(TypeFactory, UnknownCodesAnswerNullAndAllocateNothing) {
    const int codes[] = {4130, 6140, 0, 3050, 7000, -4010, 4011, 6111};
    CHeeschBase* made[sizeof codes / sizeof codes[0]];
    const size_t before = heapBytesInUse();
    for (size_t i = 0; i < sizeof codes / sizeof codes[0]; i++) made[i] = createHeeschTile(codes[i]);
    const size_t after = heapBytesInUse();
    for (size_t i = 0; i < sizeof codes / sizeof codes[0]; i++)
        EXPECT_EQ(made[i], nullptr) << "code " << codes[i];
    EXPECT_EQ(after, before);
    // The two named codes without a class are not in the table either.
    EXPECT_EQ(findHeeschTypeInfo(4130), nullptr);
    EXPECT_EQ(findHeeschTypeInfo(6140), nullptr);
}

TEST(TypeFactory, TypeNamesGoIntoTheCallersBuffer) {
    const struct {
        int code;
        const char* name;
    } cases[] = {{4070, "CCGG"},          {4130, "NULL"},   {6110, "C3C3C3C3C3C3"},
                 {3030, "CC4C4"},         {4060, "TGTG"},   {5030, "TCTGG"},
                 {6140, "T1T2T3T1T3T2"},  {4010, "TTTT"}};
    for (const auto& c : cases) {
        char buffer[kHeeschTypeNameSize + 3];
        std::memset(buffer, 'x', sizeof buffer);
        getHeeschTypeName(c.code, buffer);
        EXPECT_STREQ(buffer, c.name);
        // Nothing is written past the 13 characters the buffer must hold.
        for (size_t k = kHeeschTypeNameSize; k < sizeof buffer; k++) EXPECT_EQ(buffer[k], 'x');
    }
    // A code without a name reports the internal error and gives "NULL".
    AssertionRecorder rec;
    char buffer[kHeeschTypeNameSize];
    getHeeschTypeName(1234, buffer);
    EXPECT_STREQ(buffer, "NULL");
    EXPECT_TRUE(rec.sawExpression("false"));
}
