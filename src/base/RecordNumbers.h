// Numbers of the text records that must read back as a value their reader
// keeps.  The records write "%f" (six decimals); a reader that takes only a
// positive number refuses the "0.000000" that "%f" makes of a positive
// value below 5e-7, so such a value is written exactly instead.
//
// A value that others are made from when the design is shown (a tool's
// outline from its corners, a tile's dependent edges from its points) is
// read as the record's writer will write it again: a file with more digits
// than the writer keeps would otherwise show one shape and, saved and read
// again, another.  For a file of the writer's own digits this changes
// nothing.
#pragma once

#include <string>

// The text of a number the reader takes only when positive: "%f" as the
// records write it, unless that would read back as zero or less while the
// value is positive; then the shortest text that reads back as the value
// itself ("%.9g", e.g. "1.00000001e-07"), which every "%f" reader takes.
// Written in the C locale.
std::string positiveRecordNumber(float value);

// The value as "%.<decimals>f" writes it and a reader reads that text.
float asWrittenFixed(float value, int decimals);
// The value as positiveRecordNumber writes it and a reader reads that text.
float asWrittenPositive(float value);
