/*
 * Keeps one signed byte per block and copy, and moves the whole table to and from text. A read
 * goes through readAttributeTable, which picks the dense or the sparse reader by the version; both
 * take their numbers from readNumber, fill a scratch table and report through fail, and only a
 * complete read is copied into attribute. Writing is virtual: the base class writes every cell,
 * the game table only the marks 1 and 9. The game state bytes are a separate table that is neither
 * written nor read.
 */
#include "tile/CTessAttributeTable.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "base/Assertion.h"

namespace {

const char* const kAssertSource = "tile source/heesch_base";
// 225 x 18 = 4050 cells, which is also the largest entry count readSparse accepts.
constexpr int kTableSize = kAttributeBlocks * kAttributeCopies;

bool inTable(int block, int copy) {
    return block >= 0 && block < kAttributeBlocks && copy >= 0 && copy < kAttributeCopies;
}

bool fitsAttribute(long value) { return value >= INT8_MIN && value <= INT8_MAX; }

enum class NumberStatus { Ok, End, NotANumber, TooLarge };

// Reads one decimal integer as "%d" would (leading white space, optional
// sign, digits) without the undefined behaviour of scanf on numbers that do
// not fit an int: those answer TooLarge.  The character after the number
// stays in the file.
NumberStatus readNumber(FILE* file, long& out) {
    int c;
    do {
        c = std::fgetc(file);
    } while (c != EOF && std::isspace(c));
    if (c == EOF) return NumberStatus::End;

    bool negative = false;
    if (c == '+' || c == '-') {
        negative = (c == '-');
        c = std::fgetc(file);
    }
    long long magnitude = 0;
    int digits = 0;
    bool tooLarge = false;
    while (c != EOF && std::isdigit(c)) {
        if (!tooLarge) {
            magnitude = magnitude * 10 + (c - '0');
            // One above INT_MAX is let through here because INT_MIN needs it: 2147483648 is right
            // with a minus sign, while without one the test after the loop refuses it. Once the
            // number is too large it stops growing, so magnitude cannot overflow, but its
            // remaining digits are still consumed.
            if (magnitude > (long long)INT_MAX + 1) tooLarge = true;
        }
        digits++;
        c = std::fgetc(file);
    }
    // Put back because it may begin the next number: the dense form writes 5 and then -128 as "
    // 5-128", with only the minus sign to part them.
    if (c != EOF) std::ungetc(c, file);
    // A sign without digits ends here too; the sign itself is already consumed.
    if (digits == 0) return NumberStatus::NotANumber;
    long long value = negative ? -magnitude : magnitude;
    if (tooLarge || value > INT_MAX || value < INT_MIN) return NumberStatus::TooLarge;
    out = (long)value;
    return NumberStatus::Ok;
}

const char* describe(NumberStatus status) {
    switch (status) {
        case NumberStatus::End: return "file ends early";
        case NumberStatus::NotANumber: return "not a number";
        case NumberStatus::TooLarge: return "number too large";
        default: return "";
    }
}

}  // namespace

// ------------------------------------------------------------ CTessAttributeTable

CTessAttributeTable::CTessAttributeTable() {
    fill(0);
    m_readError[0] = '\0';
}

CTessAttributeTable::~CTessAttributeTable() = default;

void CTessAttributeTable::fill(int value) {
    for (int b = 0; b < kAttributeBlocks; b++)
        for (int c = 0; c < kAttributeCopies; c++) attribute[b][c] = (int8_t)value;
}

void CTessAttributeTable::setWhereTileNumbered(
    const int16_t tileNumber[kAttributeBlocks][kAttributeCopies], int value) {
    for (int b = 0; b < kAttributeBlocks; b++)
        for (int c = 0; c < kAttributeCopies; c++)
            if (tileNumber[b][c] != -1) attribute[b][c] = (int8_t)value;
}

bool CTessAttributeTable::containsValue(int value) const { return countValue(value) > 0; }

int CTessAttributeTable::countValue(int value) const {
    // Cells are compared as ints, so a value outside -128..127 matches none and the count is 0.
    int n = 0;
    for (int b = 0; b < kAttributeBlocks; b++)
        for (int c = 0; c < kAttributeCopies; c++)
            if (attribute[b][c] == value) n++;
    return n;
}

void CTessAttributeTable::replaceValue(int from, int to) {
    for (int b = 0; b < kAttributeBlocks; b++)
        for (int c = 0; c < kAttributeCopies; c++)
            if (attribute[b][c] == from) attribute[b][c] = (int8_t)to;
}

int CTessAttributeTable::getAttribute(int block, int copy) const {
    if (!inTable(block, copy)) return -1;
    return attribute[block][copy];
}

void CTessAttributeTable::setAttribute(int block, int copy, int value) {
    if (!inTable(block, copy)) return;
    attribute[block][copy] = (int8_t)value;
}

void CTessAttributeTable::writeAttributeTable(FILE* file) const {
    for (int b = 0; b < kAttributeBlocks; b++) {
        for (int c = 0; c < kAttributeCopies; c++) std::fprintf(file, "%4d", attribute[b][c]);
        std::fprintf(file, "\n");
    }
}

bool CTessAttributeTable::fail(const char* reason) {
    // A reason built by the readers is not cut: the prefix takes 17 characters and their buffers
    // hold at most 95, which with the ending zero makes 113 of the 120.
    std::snprintf(m_readError, sizeof m_readError, "attribute table: %s", reason);
    std::printf("%s\n", m_readError);
    return false;
}

bool CTessAttributeTable::readDense(FILE* file, int8_t out[kAttributeBlocks][kAttributeCopies]) {
    char reason[96];
    for (int b = 0; b < kAttributeBlocks; b++) {
        for (int c = 0; c < kAttributeCopies; c++) {
            long value = 0;
            NumberStatus status = readNumber(file, value);
            if (status != NumberStatus::Ok) {
                std::snprintf(reason, sizeof reason, "%s at block %d copy %d", describe(status), b,
                              c);
                return fail(reason);
            }
            // Tested before the narrowing cast, which would turn 200 into -56 without notice.
            if (!fitsAttribute(value)) {
                std::snprintf(reason, sizeof reason,
                              "value %ld at block %d copy %d outside -128..127", value, b, c);
                return fail(reason);
            }
            out[b][c] = (int8_t)value;
        }
    }
    return true;
}

bool CTessAttributeTable::readSparse(FILE* file, int8_t out[kAttributeBlocks][kAttributeCopies]) {
    char reason[96];
    // The scratch table comes in uninitialised, and a copy that no entry names must read as 0.
    for (int b = 0; b < kAttributeBlocks; b++)
        for (int c = 0; c < kAttributeCopies; c++) out[b][c] = 0;

    long count = 0;
    NumberStatus status = readNumber(file, count);
    if (status != NumberStatus::Ok) {
        std::snprintf(reason, sizeof reason, "entry count: %s", describe(status));
        return fail(reason);
    }
    // Each entry names a distinct copy when the table is written by this
    // program; a larger count cannot come from a sound file.
    if (count < 0 || count > kTableSize) {
        std::snprintf(reason, sizeof reason, "entry count %ld outside 0..%d", count, kTableSize);
        return fail(reason);
    }
    for (long i = 0; i < count; i++) {
        long field[3] = {0, 0, 0};
        for (int f = 0; f < 3; f++) {
            status = readNumber(file, field[f]);
            if (status != NumberStatus::Ok) {
                std::snprintf(reason, sizeof reason, "%s in entry %ld of %ld", describe(status),
                              i + 1, count);
                return fail(reason);
            }
        }
        // An entry outside the table is skipped, as older files may hold them.
        if (field[0] < 0 || field[0] >= kAttributeBlocks || field[1] < 0 ||
            field[1] >= kAttributeCopies)
            continue;
        // Only entries inside the table have their value checked; a skipped one may hold any int.
        if (!fitsAttribute(field[2])) {
            std::snprintf(reason, sizeof reason, "value %ld in entry %ld outside -128..127",
                          field[2], i + 1);
            return fail(reason);
        }
        // When two entries name the same copy, the later one wins.
        out[field[0]][field[1]] = (int8_t)field[2];
    }
    return true;
}

bool CTessAttributeTable::readAttributeTable(FILE* file, int version) {
    m_readError[0] = '\0';
    if (file == nullptr) return fail("no file");
    // Read into a scratch table so that a bad file leaves this one as it was.
    int8_t scratch[kAttributeBlocks][kAttributeCopies];
    // Version 23 is still dense; 24 is the first sparse one.
    bool ok = (version > kLastDenseAttributeVersion) ? readSparse(file, scratch)
                                                     : readDense(file, scratch);
    if (!ok) return false;
    // The one step of a read that changes the attributes, reached only when the reader has taken
    // the whole table.
    std::memcpy(attribute, scratch, sizeof attribute);
    return true;
}

bool readAttributeTable(CTessAttributeTable& table, FILE* file, int version) {
    return table.readAttributeTable(file, version);
}

// ------------------------------------------------------------ CGameTessAttributeTable

CGameTessAttributeTable::CGameTessAttributeTable() {
    // The base constructor has already set the attributes to 0; this clears the second table.
    std::memset(m_gameState, 0, sizeof m_gameState);
}

void CGameTessAttributeTable::writeAttributeTable(FILE* file) const {
    // The count has to equal the number of lines the loop below writes, since readSparse takes
    // exactly that many entries. A further mark to be stored must be added both here and in the
    // loop's test.
    std::fprintf(file, "%d\n", countValue(1) + countValue(9));
    for (int b = 0; b < kAttributeBlocks; b++)
        for (int c = 0; c < kAttributeCopies; c++)
            if (attribute[b][c] == 1 || attribute[b][c] == 9)
                std::fprintf(file, "%d %d %d\n", b, c, attribute[b][c]);
}

int CGameTessAttributeTable::getGameState(int block, int copy) const {
    TV_ASSERT(inTable(block, copy), kAssertSource);
    // Tested again after the assertion, so that the array is not indexed out of range if execution
    // goes on past it.
    if (!inTable(block, copy)) return 0;
    return m_gameState[block][copy];
}

void CGameTessAttributeTable::setGameState(int block, int copy, int value) {
    TV_ASSERT(inTable(block, copy), kAssertSource);
    if (!inTable(block, copy)) return;
    m_gameState[block][copy] = (int8_t)value;
}
