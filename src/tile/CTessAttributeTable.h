// One small signed number per tile copy of the tiling, indexed like every
// other per-copy table by (block 0..224, copy 0..17).  The table gives the
// values no meaning; its users do (laser-cut marks, frame marks, the marks of
// the isometry game).
//
// Two text forms exist:
//   dense  - 225 lines, one per block, the 18 values of the block as "%4d";
//   sparse - a count line, then "block copy value" for every value 1 or 9
//            (written by the game table only).
//
// Reading never trusts the file: every count, block, copy and value is range
// checked.  A read that fails answers false, leaves the table exactly as it
// was and keeps a one-line reason that the caller can show
// (lastReadError()); the same reason is printed on standard output.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int kAttributeBlocks = 225;
constexpr int kAttributeCopies = 18;
// Versions of the tessellation file above this one store the sparse form.
constexpr int kLastDenseAttributeVersion = 23;

class CTessAttributeTable {
public:
    CTessAttributeTable();
    // Owners hold game tables through base pointers, so destruction must
    // reach the derived class.
    virtual ~CTessAttributeTable();

    // Every attribute becomes value (stored as a signed byte).
    void fill(int value);
    // value wherever the copy carries a tile number (tile number not -1).
    void setWhereTileNumbered(const int16_t tileNumber[kAttributeBlocks][kAttributeCopies],
                              int value);
    bool containsValue(int value) const;
    int countValue(int value) const;
    void replaceValue(int from, int to);
    // -1 when block or copy lies outside the table.
    int getAttribute(int block, int copy) const;
    // Ignored when block or copy lies outside the table.
    void setAttribute(int block, int copy, int value);

    // Dense form for the plain table; the game table writes the sparse form.
    virtual void writeAttributeTable(FILE* file) const;

    // Sparse form when version > 23, dense form otherwise.  True when the
    // whole table was read; false (table untouched, reason in
    // lastReadError()) on a malformed or truncated table.
    bool readAttributeTable(FILE* file, int version);
    // Reason of the last failed read; "" after a successful one.
    const char* lastReadError() const { return m_readError; }

    int8_t attribute[kAttributeBlocks][kAttributeCopies];

private:
    bool fail(const char* reason);
    bool readDense(FILE* file, int8_t out[kAttributeBlocks][kAttributeCopies]);
    bool readSparse(FILE* file, int8_t out[kAttributeBlocks][kAttributeCopies]);

    char m_readError[120];
};

// The isometry game's table: the attributes plus a second byte per copy for
// the game's own state.  Only the marks 1 and 9 are stored in a file.
class CGameTessAttributeTable : public CTessAttributeTable {
public:
    CGameTessAttributeTable();

    // Sparse form: the count of attributes equal to 1 or 9, then one
    // "block copy value" line for each of them in block-major order.
    void writeAttributeTable(FILE* file) const override;

    // The game state of a copy.  An index outside the table is a caller
    // error: it asserts, reads as 0 and writes nothing.
    int getGameState(int block, int copy) const;
    void setGameState(int block, int copy, int value);

private:
    int8_t m_gameState[kAttributeBlocks][kAttributeCopies];
};

// Free form of the reader, for callers that hold the table by reference.
bool readAttributeTable(CTessAttributeTable& table, FILE* file, int version);
