#include "app/DialogInputFilter.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

std::vector<bool> inputLeftByDialog(const std::vector<QueuedInput>& queue) {
    std::vector<bool> drop(queue.size(), false);
    // The last marker counts: an earlier one belongs to an earlier dialog
    // whose input was sorted already.
    size_t answered = queue.size();
    for (size_t i = 0; i < queue.size(); i++)
        if (queue[i].kind == QueuedInput::Answered) answered = i;
    // The presses met and not yet released, by button, key or the input
    // extension (whose events carry no code here), each dropped or kept; a
    // release ends the latest one of its own and goes with it.  A release
    // with no press queued ends a press made before the dialog: it stays.
    enum Source { Button, Key, Extension };
    std::map<std::pair<Source, unsigned int>, std::vector<bool>> open;
    auto press = [&](size_t i, Source source, unsigned int code) {
        drop[i] = i < answered;
        open[{source, code}].push_back(drop[i]);
    };
    auto release = [&](size_t i, Source source, unsigned int code) {
        std::vector<bool>& presses = open[{source, code}];
        if (presses.empty()) return;
        drop[i] = presses.back();
        presses.pop_back();
    };
    for (size_t i = 0; i < queue.size(); i++) {
        const QueuedInput& e = queue[i];
        switch (e.kind) {
            case QueuedInput::PointerPress: press(i, Button, e.code); break;
            case QueuedInput::KeyDown: press(i, Key, e.code); break;
            case QueuedInput::ExtensionPress: press(i, Extension, 0); break;
            case QueuedInput::PointerRelease: release(i, Button, e.code); break;
            case QueuedInput::KeyUp: release(i, Key, e.code); break;
            case QueuedInput::ExtensionRelease: release(i, Extension, 0); break;
            case QueuedInput::PointerMotion:
            case QueuedInput::ExtensionMotion: drop[i] = i < answered; break;
            case QueuedInput::Answered: drop[i] = true; break;
            case QueuedInput::Other: break;
        }
    }
    return drop;
}
