// The number formatter of every writer of outside files (SVG, G-code,
// sheets): printf into an open file with numbers in the C locale, whatever
// locale the desktop (and GTK, which adopts it) has set.
#pragma once

#include <cstdio>

#if defined(__GNUC__)
#define TILVANO_PRINTF_LIKE(f, a) __attribute__((format(printf, f, a)))
#else
#define TILVANO_PRINTF_LIKE(f, a)
#endif

// fprintf under the C locale; the result is fprintf's.
int cPrintf(FILE* file, const char* format, ...) TILVANO_PRINTF_LIKE(2, 3);
