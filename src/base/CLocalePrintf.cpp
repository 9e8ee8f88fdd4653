/*
 * Holds the thread in the C locale for the length of one vfprintf call.
 */
#include "base/CLocalePrintf.h"

#include <cstdarg>

#include "base/CScopedCLocale.h"

int cPrintf(FILE* file, const char* format, ...) {
    CScopedCLocale c;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(file, format, args);
    va_end(args);
    return n;
}
