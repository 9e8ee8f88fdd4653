// The colourings of the tile types that colour the copies of one block from
// fixed tables, one table per number of colours.
#pragma once

#include <initializer_list>

class CHeeschBase;

// The colour of every copy of a block for one number of colours.
struct BlockColouring {
    int colours;
    const int* copyColours;
};

// Sets n colours over a block of `copies` copies (at most kMaxTileCopies):
// copy i takes the colour the colouring for n gives it, or colour 0 when the
// type lists none for n.  Answers false, changing nothing, when the type does
// not allow n colours (m_allowedColorCounts).
bool setBlockColouring(CHeeschBase& tile, int n, int copies,
                       std::initializer_list<BlockColouring> colourings);

// The colourings shared by the hexagon types whose block is six copies in
// the layout of TCCTCC (also TG1G1TG2G2 and TG1G2TG2G1): three colours
// alternating along the rows, or one colour per copy.
bool setSixCopyHexagonColouring(CHeeschBase& tile, int n);
