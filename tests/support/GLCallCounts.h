// How often the code under test switched OpenGL into feedback or selection
// mode.  The test binaries link their own glRenderMode, which counts each
// such switch and passes every call on to the GL library: no seam in the
// program, and every path counts (Mesa's software renderer keeps memory
// from every feedback round trip, so the program never takes one).
#pragma once

namespace testing_support {

// glRenderMode(GL_FEEDBACK) calls since the binary started.
unsigned long feedbackModeEntries();
// glRenderMode(GL_SELECT) calls since the binary started.
unsigned long selectionModeEntries();

}  // namespace testing_support
