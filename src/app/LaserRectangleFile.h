// The laser rectangle file: the view zoom and the two laser rectangles of
// the design screen (wire rectangles marking where the laser works), as
// written by "Save Laser Cutter Rectangles..." (command 470) and read by
// "Open Laser Cutter Rectangles..." (471).
//
// The file: "%.4f\n" the zoom, then the first rectangle's tool record,
// then the second's, as the tool records of a drawing (read as version 26).
// The reader reads and checks the whole file before anything changes: a
// damaged file is refused with a reason and the rectangles and the zoom
// stay as they were.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

class CDrawTool;

// The two laser rectangles; null until made by reading a rectangle file.
// The second one is the area the box sheet places (command 454).
extern CDrawTool* laser_rectangle_tool;
extern CDrawTool* second_laser_rectangle_tool;

struct LaserRectangles {
    float zoom = 1.0f;
    std::unique_ptr<CDrawTool> first;
    std::unique_ptr<CDrawTool> second;
};

// Writes the zoom and both records; false when either tool is missing or
// the file reports an error.
bool writeLaserRectangles(FILE* file, float zoom, CDrawTool* first, CDrawTool* second);
// Reads a whole file into `out`.  False, with the reason in `error` and
// `out` untouched, when anything is missing or out of range: a zoom the
// view cannot take, a record that is not a wire rectangle, or numbers that
// are not finite.
bool readLaserRectangles(FILE* file, LaserRectangles& out, std::string& error);

// Command 470: with both rectangles made, asks for a file and writes it
// (through a temporary file; a failure is said in a message box).
void writeLaserFile();
// Command 471: asks for a file, reads it whole and only then makes the two
// rectangles from it, sets the zoom and redoes the view.  A file that
// cannot be opened or read is said in a message box and changes nothing.
void readLaserFile();
// The second rectangle as (x0, y0, x1, y1), false when there is none.
bool secondLaserRectangle(float rect[4]);
// The area the design screen's copies are placed in while whole tiles
// only is on: (left, top - height, left + width, top) of the first
// rectangle; false when there is none.
bool laserDrawingRectangle(float& left, float& top, float& right, float& bottom);
