// Pictures on the clipboard, in the system's pixels (4 bytes per pixel:
// blue, green, red, alpha; rows one after the other).
//
// The clipboard holds a device-independent bitmap (DIB).  While the dialog
// script is enabled (platform::DialogScript) it is an in-memory store that
// tests fill and read (ScriptedClipboard); otherwise it is the X clipboard.
// Failures print one line on standard output; nothing is shown to the user.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The in-memory clipboard used while the dialog script is enabled.
class ScriptedClipboard {
public:
    // Puts a DIB block there, as another program would.
    static void setDib(const std::vector<uint8_t>& dib);
    static const std::vector<uint8_t>& dib();
    static bool hasDib();
    static void clear();
};

}  // namespace platform

// The clipboard holds a picture.
bool isClipboardBitmapAvailable();

// Reads the clipboard's picture: rows in the order the DIB stores them
// (bottom-up for a positive height), alpha 255.  False, with an empty
// buffer and a line on standard output, when there is none or it cannot be
// read ("no bitmap on clipboard", "Bitmap must be in 8-bit, 16-bit, 24-bit
// or 32-bit format", ...).
bool getClipboardBitmap(int& width, int& height, std::vector<uint8_t>& pixels);

// Puts the picture (width x height pixels of 4 bytes) on the clipboard as a
// 24-bit DIB.  False when it cannot be built or the clipboard not taken.
bool putClipboardBitmap(int width, int height, const uint8_t* pixels);
