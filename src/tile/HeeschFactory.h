// The type factory: turns a tile type code into a new tile object of the
// class that the type table names.  Every place where a tile comes into being
// from a number (reading a tile record, importing an earlier program's tile,
// cloning, choosing a type, building sample tiles) goes through it.
#pragma once

class CHeeschBase;

// One row of the type table.
struct HeeschTypeInfo {
    int code;                   // 3020..6130
    const char* className;      // the class the code creates
    const char* baseClassName;  // the class it derives from
    int edges;                  // edges of the key tile
    int isohedralNumber;
    // Makes a new tile of the class; null while the class is not built yet.
    CHeeschBase* (*create)();
};

// A new tile of the class for the code, owned by the caller (delete it
// through the CHeeschBase pointer), or null - allocating nothing - for a code
// that creates no tile (not in the table, 4130 and 6140 included) or whose
// class is not built yet.
CHeeschBase* createHeeschTile(int code);

// Copies the type name of the code, NUL included, into out, which holds at
// least kHeeschTypeNameSize characters.  An unknown code reports an internal
// error and gives "NULL"; 4130 gives "NULL" quietly.
const int kHeeschTypeNameSize = 13;
void getHeeschTypeName(int code, char* out);

// The row of the type table for a code, or null.
const HeeschTypeInfo* findHeeschTypeInfo(int code);
// The rows of the type table, in code order.
int getHeeschTypeCount();
const HeeschTypeInfo* getHeeschTypeInfo(int index);
