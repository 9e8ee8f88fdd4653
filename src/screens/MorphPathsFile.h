// The morph paths file: the line "Morph Parameters", a line with the format
// version (a whole number; this format writes 1, any is read), then the
// paint-tool section as CToolStack::writeToolStack writes it, every tool a
// morph path.  The laser-cut screen and the morph editor read it.
#pragma once

#include <string>

class CToolStack;

namespace morph_paths {

// The morph paths of the file at `path`, end points locked; the caller owns
// the stack.  Tools of other types are dropped, each with a line on standard
// output.  Null, with a line on standard output, when the file cannot be
// opened, its first line is not "Morph Parameters" (line feed or carriage
// return and line feed), the version line holds no whole number, or the
// tool section is damaged.
CToolStack* readMorphPathsFile(const std::string& path);

// The open dialog, then readMorphPathsFile; null when cancelled.
CToolStack* loadMorphPaths();

}  // namespace morph_paths
