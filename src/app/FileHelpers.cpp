/*
 * Consumes the rest of a text line, holding characters as int so EOF stays distinct.
 */
#include "app/FileHelpers.h"

void skipLine(FILE* file) {
    int c;
    do {
        c = std::fgetc(file);
    } while (c != '\n' && c != EOF);
}
