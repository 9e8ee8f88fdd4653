/*
 * Each id goes to one installed callback, or to processCommand while none is set; the value form
 * records its number first, so a callback can read it while handling the id.
 */
#include "ui/UICommands.h"

#include "base/CommandSink.h"

namespace {
UICommandSink g_sink = nullptr;
void* g_context = nullptr;
float g_lastValue = 0;
}  // namespace

void sendUICommandValue(int id, float value) {
    g_lastValue = value;
    if (g_sink)
        g_sink(id, g_context);
    else
        processCommand(id, &value);
}

float lastUICommandValue() { return g_lastValue; }

void sendUICommand(int id) {
    if (g_sink)
        g_sink(id, g_context);
    else
        processCommand(id);
}

UICommandSink setUICommandSink(UICommandSink sink, void* context, void** previousContext) {
    UICommandSink old = g_sink;
    // Read before the overwrite below, for a later restore.
    if (previousContext) *previousContext = g_context;
    g_sink = sink;
    g_context = context;
    return old;
}
