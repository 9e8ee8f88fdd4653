// Saving a captured picture as a BMP file chosen by the user.
#pragma once

#include <cstdint>

// Asks for a file (save dialog titled "capture as bitmap", "Bitmap" filter),
// gives it the extension "bmp" and writes the picture (width x height pixels
// of blue, green, red, alpha, rows bottom-up) as a 24-bit BMP.  Answers 1
// also when the dialog is cancelled or the file cannot be written (a line on
// standard output then says so); 0 only when the picture cannot be held.
int saveCaptureAsBitmap(int width, int height, const uint8_t* pixels);
