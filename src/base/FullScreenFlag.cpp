/*
 * Holds the shared full-screen switch, which starts off.
 */
#include "base/FullScreenFlag.h"

bool full_screen_on = false;
