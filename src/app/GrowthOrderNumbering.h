// The growth order numbered by hand on the free design screen.  "Number
// Copies" in the tools pane (command 428) shows the tessellation and starts
// a tool mode in which each click on a copy gives it the next number of the
// order the tessellation grows in ("Show Tessellating"); the key tile is 0.
// The first number given starts the order afresh and locks it, so that the
// growth keeps it instead of making its own; copies left without a number
// do not grow.  The numbers stand on the copies while the mode lasts; the
// button again ("End Numbering"), another tool, or the growth ends it.
#pragma once

class CHeeschBase;

// Command 428: starts numbering (the tessellation shown, no growth running)
// or ends it.
void toggleCopyNumbering();
// Whether the numbering mode is on.
bool isNumberingCopies();
// Ends the numbering mode when it is on (the paint-edit mode follows).
void endCopyNumbering();
// A press at (wx, wy) in the numbering mode: the shown copy under it gets
// the next number unless it has one (the key tile always has 0).  True when
// a copy was numbered.
bool numberCopyAt(CHeeschBase* tile, float wx, float wy);
// The number the next numbered copy gets (1 when none was given since the
// mode started).
int nextCopyNumber();
// While numbering: each shown copy with a number shows it, boxed, at its
// centre.
void drawCopyOrderNumbers(CHeeschBase* tile);
