/*
 * Moves pictures between the caller's 4-byte pixels and a DIB held either in a process-wide store
 * or on the GTK clipboard. The public calls ask DialogScript which of the two is in use, so the
 * scripted route needs no display. Reading fetches a block and then decodes it. Writing encodes
 * the block before touching either clipboard, so a picture that cannot be encoded leaves the old
 * contents alone.
 */
#include "platform/Clipboard.h"

#include <cstdio>

#include "platform/ClipboardDib.h"
#include "platform/DialogScript.h"
#include "platform/GtkClipboard.h"
#include "platform/PlatformDialogs.h"

namespace platform {
namespace {

std::vector<uint8_t>& scriptedStore() {
    static std::vector<uint8_t> store;
    return store;
}

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

}  // namespace

void ScriptedClipboard::setDib(const std::vector<uint8_t>& dib) { scriptedStore() = dib; }
const std::vector<uint8_t>& ScriptedClipboard::dib() { return scriptedStore(); }
bool ScriptedClipboard::hasDib() { return !scriptedStore().empty(); }
void ScriptedClipboard::clear() { scriptedStore().clear(); }

}  // namespace platform

bool isClipboardBitmapAvailable() {
    // A non-empty store is enough here; the block is not decoded, so getClipboardBitmap can still
    // fail after a true answer.
    if (platform::DialogScript::clipboardIsScripted()) return platform::ScriptedClipboard::hasDib();
    if (!platform::isPlatformReady()) return false;
    return platform::gtkClipboardHasPicture();
}

bool getClipboardBitmap(int& width, int& height, std::vector<uint8_t>& pixels) {
    using namespace platform;
    width = height = 0;
    pixels.clear();

    std::vector<uint8_t> fetched;
    // Points at the local buffer or at the scripted store, so the store is decoded in place
    // without a copy.
    const std::vector<uint8_t>* dib = &fetched;
    if (DialogScript::clipboardIsScripted()) {
        if (!ScriptedClipboard::hasDib()) {
            say("no bitmap on clipboard");
            return false;
        }
        dib = &ScriptedClipboard::dib();
    } else {
        if (!isPlatformReady()) {
            say("can not open clipboard");
            return false;
        }
        DibStatus status = DibStatus::Ok;
        if (!gtkClipboardGetDib(fetched, status)) {
            // A failed fetch with the status still Ok means there was no picture; dibStatusText
            // would give an empty line for it.
            say(status == DibStatus::Ok ? "no bitmap on clipboard" : dibStatusText(status));
            return false;
        }
    }

    DibPicture picture;
    const DibStatus status = decodeDib(dib->data(), dib->size(), picture);
    if (status != DibStatus::Ok) {
        say(dibStatusText(status));
        return false;
    }
    width = picture.width;
    height = picture.height;
    pixels.swap(picture.pixels);
    return true;
}

bool putClipboardBitmap(int width, int height, const uint8_t* pixels) {
    using namespace platform;
    std::vector<uint8_t> dib;
    if (!encodeDib24(width, height, pixels, dib)) {
        say("could not make a clipboard bitmap");
        return false;
    }
    if (DialogScript::clipboardIsScripted()) {
        ScriptedClipboard::setDib(dib);
        return true;
    }
    if (!isPlatformReady()) {
        say("can not open clipboard");
        return false;
    }
    if (!gtkClipboardPutDib(dib)) {
        say("could not put the bitmap on the clipboard");
        return false;
    }
    return true;
}
