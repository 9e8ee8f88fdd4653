// The X clipboard as a carrier of DIB blocks, through GTK.
//
// Pictures travel as "image/bmp" (a BMP file: the 14-byte file header and
// the DIB block); what this program puts there is offered as "image/png"
// too.  A picture offered only in other forms GTK can read (PNG, JPEG, ...)
// is fetched through GTK's own loaders.  All calls need initPlatform to have
// succeeded.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ClipboardDib.h"

namespace platform {

// True when the clipboard offers a picture.
bool gtkClipboardHasPicture();

// Fetches the clipboard's picture as a DIB block.  False with status Ok when
// there is no picture; false with the failure when the offered BMP is bad.
bool gtkClipboardGetDib(std::vector<uint8_t>& dib, DibStatus& status);

// Takes the clipboard and offers the block (which must pass examineDib).
// False when GTK could not take the clipboard.
bool gtkClipboardPutDib(const std::vector<uint8_t>& dib);

}  // namespace platform
