/*
 * Defines the drawing switches with the values they hold at program start.
 */
#include "draw/DrawSettings.h"

bool showSplinePoints = false;
bool showMoveSymbols = true;
bool showRotationFigure = true;
bool mirrorHands = false;
bool color_variants_enabled = true;
bool color_variants_hsv = true;
bool show_morph_algorithm = false;
