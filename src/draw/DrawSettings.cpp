#include "draw/DrawSettings.h"

bool showSplinePoints = false;
bool showMoveSymbols = true;
bool showRotationFigure = true;
bool mirrorHands = false;
