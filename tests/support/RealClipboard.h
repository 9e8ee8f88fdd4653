// The X clipboard in a window test: GTK started for it, and, while a
// RealClipboard lives, the clipboard calls going to X even though the
// dialogs are scripted.
#pragma once

#include "platform/DialogScript.h"
#include "platform/PlatformDialogs.h"

namespace testing_support {

// Starts GTK once; false without an X display.
inline bool startPlatformForClipboard() {
    int argc = 1;
    char name[] = "tilvano_gl_tests";
    char* args[] = {name, nullptr};
    char** argv = args;
    return platform::initPlatform(&argc, &argv);
}

struct RealClipboard {
    RealClipboard() { platform::DialogScript::setRealClipboard(true); }
    ~RealClipboard() { platform::DialogScript::setRealClipboard(false); }
};

}  // namespace testing_support
