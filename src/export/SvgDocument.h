// The document around the SVG elements: the two frames every SVG file of
// the system is written in, the fit of a world rectangle onto a sheet, and
// the whole-file writer that replaces a file only when everything was
// written.
//
// Inch frame (laser and box sheets): 500 user units per inch.  Millimetre
// frame (drawings): 3.543307 user units per millimetre, 90 per inch.  Both
// are closed by writeSvgFrameEnd ("</svg>", no newline).  Opening a frame
// starts a new document, so it also restarts the numbering of the tileB
// path groups (SvgTilePaths.h).
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "geometry/TilePoint.h"

// The inch frame of a sheet widthIn x heightIn inches: prologue, comment,
// DOCTYPE, the svg element (sizes with two decimals, the viewBox the sizes
// times 500 truncated) and "<title>" title "</title>" and an empty line.
void writeSvgInchFrame(FILE* file, float widthIn, float heightIn, const char* title);
// The title of the laser sheets.
extern const char* const kLaserSheetTitle;  // "Laser Cut Tile Trial"

// "<!-- x_scale: s, y_scale s -->", the sheet fit's scale written twice.
void writeSvgFitComment(FILE* file, float scale);

// The millimetre frame of a page widthMm x heightMm: the viewBox the sizes
// times 3.543307 truncated, the XLink namespace declared, and the title
// "SVG Tile from Tilvano".
void writeSvgMillimetreFrame(FILE* file, int widthMm, int heightMm);

void writeSvgFrameEnd(FILE* file);

// The map that puts the world rectangle (x0, y0)-(x1, y1) into the sheet
// rectangle (left, bottom)-(right, top), centred, at the one scale that
// fits both ways, applied after the view matrix: out = fit x view.  The
// corners of either rectangle may come in either order.  False, and out
// and scale untouched, when either rectangle has no width or no height or
// a corner is not a finite number: no scale would fit it.
bool computeSheetFit(float x0, float y0, float x1, float y1, float left, float bottom, float right,
                     float top, const Matrix3x3 view, Matrix3x3 out, float* scale);

// Writes a whole SVG file: `write` fills a temporary file beside `path`,
// which then replaces it.  When the file cannot be made, a write fails or
// `write` answers false, a message box says so and names the path, and a
// file that was there stays as it was.  True on success.
bool writeSvgFile(const char* path, const std::function<bool(FILE*)>& write);

// A whole SVG 1.1 document of width x height millimetres around a body
// written by `body`, for previews and checks of the fragments.
void writeSvgPage(FILE* file, int widthMm, int heightMm, void (*body)(FILE*, void*), void* data);
