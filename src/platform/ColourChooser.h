// The colour chooser of the platform layer (GTK 3 underneath).
#pragma once

namespace platform {

// Parses a scripted colour "r g b" (three integers 0..255).  False when the
// text is not such a colour.
bool parseColourText(const char* text, int& red, int& green, int& blue);

}  // namespace platform

// Asks for a colour, starting from the one given (components 0..255; values
// outside are clamped).  On OK the components receive the chosen colour and
// the result is true; on cancel they are left as they were.  While the
// dialog script is enabled the request is recorded as kind "colour" (title
// as caption, the starting colour "r g b" as text) and the scripted reply's
// value "r g b" is the choice.
bool chooseColour(int& red, int& green, int& blue, const char* title = nullptr);
