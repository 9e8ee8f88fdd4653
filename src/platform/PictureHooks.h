// Hooks for a picture taken with the take-picture command and for editing a
// tile's title.  Neither has anything to do yet: the picture is dropped and
// the title stays as it is.
#pragma once

#include <cstdint>

// Receives a picture grabbed from the screen (width x height pixels of 4
// bytes); returns 0.  The caller keeps and frees the pixels.
int pictureTaken(int width, int height, const uint8_t* pixels);

// Would let the user edit `title`; leaves it unchanged and returns 0 (so the
// caller stores nothing).
int editTitleDialog(char* title);
