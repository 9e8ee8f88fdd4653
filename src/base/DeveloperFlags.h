// The developer's switches of the "Flag" menu entries: experiments and
// diagnostics that code on every level may look at.  All off at start;
// only the command dispatcher flips them.
#pragma once

extern bool generic_test_flag;
// The same switch under the name the tile model and the drawing code use.
extern bool& genericTestFlag;
// Developer flags 0..4 of the "Flag" menu entries.
const int kNumTestFlags = 5;
extern bool test_flags[kNumTestFlags];
