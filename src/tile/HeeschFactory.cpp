/*
 * Turns a numeric tile type code into a table row and, through the function pointer in that row,
 * into a newly allocated tile. Lookup by code, lookup by index, the row count and creation all
 * read one constant table, so a row added there reaches all of them. Type names take another path:
 * they come from CHeeschBase, so a code can have a name and still have no row.
 */
#include "tile/HeeschFactory.h"

#include <cstring>

#include "tile/heesch_base.h"

// The classes that are built.  To wire in another type: include its header
// here and put make<ItsClass> into its row of the table below in place of
// kNotBuilt.
#include "tile/types/CHeeschC3C3C.h"
#include "tile/types/CHeeschC3C3C3C3.h"
#include "tile/types/CHeeschC3C3C3C3C3C3.h"
#include "tile/types/CHeeschC3C3C6C6.h"
#include "tile/types/CHeeschC4C4C.h"
#include "tile/types/CHeeschC4C4C4C4.h"
#include "tile/types/CHeeschC4C4C4C4C.h"
#include "tile/types/CHeeschC6C6C.h"
#include "tile/types/CHeeschCC3C3C6C6.h"
#include "tile/types/CHeeschCCC.h"
#include "tile/types/CHeeschGGC.h"
#include "tile/types/CHeeschCCCC.h"
#include "tile/types/CHeeschTCTC.h"
#include "tile/types/CHeeschTTTT.h"
#include "tile/types/CHeeschCGCG.h"
#include "tile/types/CHeeschG1CG2G1G2C.h"
#include "tile/types/CHeeschG1G1G2G2.h"
#include "tile/types/CHeeschG1G2G1G2.h"
#include "tile/types/CHeeschG1G2G1G2C.h"
#include "tile/types/CHeeschGGCC.h"
#include "tile/types/CHeeschGTGT.h"
#include "tile/types/CHeeschTCCTC.h"
#include "tile/types/CHeeschTCCTCC.h"
#include "tile/types/CHeeschTG1G1TG2G2.h"
#include "tile/types/CHeeschTG1G2TG2G1.h"
#include "tile/types/CHeeschTGGTC.h"
#include "tile/types/CHeeschTGGTCC.h"
#include "tile/types/CHeeschTTTTTT.h"
#include "tile/types/CHeeschC4C4S.h"
#include "tile/types/CHeeschGGS.h"
#include "tile/types/CHeeschCCS.h"
#include "tile/types/CHeeschC3C3S.h"
#include "tile/types/CHeeschCSS.h"
#include "tile/types/CHeeschMCMC.h"
#include "tile/types/CHeeschMCCMCC.h"
#include "tile/types/CHeeschMGGMGG.h"

namespace {

// A constructor's address cannot be taken, so each class gets its own instance of this function,
// all with the one signature the table column needs. The return converts T* to CHeeschBase*, so a
// class that does not derive from CHeeschBase fails to compile in its row.
template <class T>
CHeeschBase* make() {
    // new releases the memory itself when the constructor throws.
    return new T;
}

// A code whose class is not built yet creates no tile.
CHeeschBase* (*const kNotBuilt)() = nullptr;

// The type table: every code that creates a tile, with its class, the class
// it derives from, its edges and its isohedral number.  4130 and 6140 have
// type names but no class, and are not here.
const HeeschTypeInfo kTypeTable[] = {
    {3020, "CHeeschCCC", "CHeeschBase", 3, 84, make<CHeeschCCC>},
    {3030, "CHeeschC4C4C", "CHeeschBase", 3, 79, make<CHeeschC4C4C>},
    {3040, "CHeeschGGC", "CHeeschBase", 3, 86, make<CHeeschGGC>},
    {3060, "CHeeschC6C6C", "CHeeschC3C3C3C3", 3, 88, make<CHeeschC6C6C>},
    {3070, "CHeeschC3C3C", "CHeeschC3C3C3C3", 3, 39, make<CHeeschC3C3C>},
    {3140, "CHeeschC4C4S", "CHeeschC4C4C4C4", 4, 71, make<CHeeschC4C4S>},
    {3150, "CHeeschGGS", "CHeeschG1G1G2G2", 4, 68, make<CHeeschGGS>},
    {3160, "CHeeschCCS", "CHeeschCCCC", 4, 69, make<CHeeschCCS>},
    {3170, "CHeeschC3C3S", "CHeeschC3C3C3C3", 4, 36, make<CHeeschC3C3S>},
    {3180, "CHeeschCSS", "CHeeschCCCC", 4, 74, make<CHeeschCSS>},
    {4010, "CHeeschTTTT", "CHeeschBase", 4, 41, make<CHeeschTTTT>},
    {4020, "CHeeschCCCC", "CHeeschBase", 4, 46, make<CHeeschCCCC>},
    {4030, "CHeeschTCTC", "CHeeschBase", 4, 47, make<CHeeschTCTC>},
    {4040, "CHeeschC4C4C4C4", "CHeeschBase", 4, 55, make<CHeeschC4C4C4C4>},
    {4050, "CHeeschG1G1G2G2", "CHeeschBase", 4, 44, make<CHeeschG1G1G2G2>},
    {4060, "CHeeschGTGT", "CHeeschBase", 4, 43, make<CHeeschGTGT>},
    {4070, "CHeeschGGCC", "CHeeschBase", 4, 53, make<CHeeschGGCC>},
    {4080, "CHeeschCGCG", "CHeeschBase", 4, 51, make<CHeeschCGCG>},
    {4090, "CHeeschG1G2G1G2", "CHeeschBase", 4, 52, make<CHeeschG1G2G1G2>},
    {4110, "CHeeschC3C3C3C3", "CHeeschBase", 4, 33, make<CHeeschC3C3C3C3>},
    {4120, "CHeeschC3C3C6C6", "CHeeschC3C3C3C3", 4, 31, make<CHeeschC3C3C6C6>},
    {4140, "CHeeschMCMC", "CHeeschTCTC", 4, 66, make<CHeeschMCMC>},
    {5010, "CHeeschC4C4C4C4C", "CHeeschBase", 5, 28, make<CHeeschC4C4C4C4C>},
    {5020, "CHeeschTCCTC", "CHeeschTCCTCC", 5, 23, make<CHeeschTCCTC>},
    {5030, "CHeeschTGGTC", "CHeeschTGGTCC", 5, 25, make<CHeeschTGGTC>},
    {5040, "CHeeschG1G2G1G2C", "CHeeschBase", 5, 27, make<CHeeschG1G2G1G2C>},
    {5050, "CHeeschCC3C3C6C6", "CHeeschC3C3C6C6", 5, 21, make<CHeeschCC3C3C6C6>},
    {6010, "CHeeschTTTTTT", "CHeeschBase", 6, 1, make<CHeeschTTTTTT>},
    {6020, "CHeeschTCCTCC", "CHeeschBase", 6, 4, make<CHeeschTCCTCC>},
    {6030, "CHeeschTGGTCC", "CHeeschBase", 6, 5, make<CHeeschTGGTCC>},
    {6040, "CHeeschG1CG2G1G2C", "CHeeschBase", 6, 6, make<CHeeschG1CG2G1G2C>},
    {6050, "CHeeschTG1G1TG2G2", "CHeeschBase", 6, 2, make<CHeeschTG1G1TG2G2>},
    {6060, "CHeeschTG1G2TG2G1", "CHeeschBase", 6, 3, make<CHeeschTG1G2TG2G1>},
    {6110, "CHeeschC3C3C3C3C3C3", "CHeeschC3C3C3C3", 6, 7, make<CHeeschC3C3C3C3C3C3>},
    {6120, "CHeeschMCCMCC", "CHeeschTCCTCC", 6, 13, make<CHeeschMCCMCC>},
    {6130, "CHeeschMGGMGG", "CHeeschTG1G1TG2G2", 6, 12, make<CHeeschMGGMGG>},
};

// Taken from the array itself, so adding or removing a row needs no second edit.
const int kTypeCount = (int)(sizeof kTypeTable / sizeof kTypeTable[0]);

}  // namespace

// Compares the codes row by row, so the result does not depend on the rows being sorted; were a
// code entered twice, the upper row would win. The returned row is static constant data: it stays
// valid for the whole run and must not be deleted.
const HeeschTypeInfo* findHeeschTypeInfo(int code) {
    // The row is bound by reference because its address is returned; a copy would be gone once the
    // loop ends.
    for (const HeeschTypeInfo& row : kTypeTable)
        if (row.code == code) return &row;
    return nullptr;
}

int getHeeschTypeCount() { return kTypeCount; }

// The index is a row position, not a type code: 0 gives the row of 3020, while passing 3020 itself
// is out of range and gives null.
const HeeschTypeInfo* getHeeschTypeInfo(int index) {
    if (index < 0 || index >= kTypeCount) return nullptr;
    return &kTypeTable[index];
}

CHeeschBase* createHeeschTile(int code) {
    const HeeschTypeInfo* row = findHeeschTypeInfo(code);
    // The row is tested before its create pointer, which is read through it. The second test
    // catches a row that holds kNotBuilt.
    if (!row || !row->create) return nullptr;
    // Every call makes a separate object, and an exception from its constructor passes on to the
    // caller.
    return row->create();
}

void getHeeschTypeName(int code, char* out) {
    if (!out) return;
    const char* name = CHeeschBase::getTypeCodeName(code);
    // The four letters are ordinary text, so the caller can print the result without a null test.
    if (!name) name = "NULL";
    // strncpy fills the rest of its 12 characters with zeros after a short name, but writes no
    // terminator when the name has 12 or more. "NULL" takes indices 0 to 3 and zeros follow; a
    // longer name is cut at 12 characters, and the zero stored at index 12 ends it.
    std::strncpy(out, name, kHeeschTypeNameSize - 1);
    out[kHeeschTypeNameSize - 1] = 0;
}
