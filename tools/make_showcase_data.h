// The data generator's part for the type explorer, the info pages and the
// sound effects.  Each writes its files into `folder` (ending in '/') and
// answers false, having said why on standard error, when one could not be
// written.
#pragma once

#include <string>

bool writeSoundEffects(const std::string& folder);
bool writeExampleTiles(const std::string& folder);
bool writeInfoPages(const std::string& folder);
