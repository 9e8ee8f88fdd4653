/*
 * Placeholder hooks that ignore their arguments and return 0.
 */
#include "platform/PictureHooks.h"

int pictureTaken(int, int, const uint8_t*) { return 0; }

int editTitleDialog(char*) { return 0; }
